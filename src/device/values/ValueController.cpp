#include "device/values/ValueController.h"

#include "common/DebugExtensions.h"
#include "common/Exception.h"
#include "common/colors/ColorExtensions.h"
#include "common/text/CaptionText.h"
#include "common/text/StringExtensions.h"
#include "common/values/Variant.h"
#include "common/values/VariantExtensions.h"
#include "device/values/ValueCheckTouchedDelegate.h"
#include "device/values/ValueControl.h"
#include "device/values/ValueDelegate.h"
#include "device/values/ValueValidator.h"

#include <QMetaMethod>
#include <QRegularExpression>
#include <type_traits>
#include <utility>

namespace {

using VariantExtensions::StrictlyEquals;

constexpr qint64 kMaxDepth = 5;

[[noreturn]] void ThrowNilObject(const char *where)
{
    throw RuntimeException(QStringLiteral("NilObjectException: %1").arg(QLatin1String(where)));
}

ValueControl *AsValueControl(QObject *object)
{
    return object ? dynamic_cast<ValueControl *>(object) : nullptr;
}

bool InRange(const QVariant &entry, bool blankAllowed, qint64 high)
{
    const QString text = Variant::ToString(entry);
    if (text.isEmpty())
        return blankAllowed;
    if (!StringExtensions::IsAnInteger(text))
        return false;
    // Digits only with an optional "-": a value beyond 64 bits fails to convert.
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    return ok && number >= 1 && number <= high;
}

bool PassesBuiltInTest(qint64 type, const QVariant &entry)
{
    switch (type) {
    case ValueController::IPAddress:
        return ValueController::ValidateIPAddress(entry);
    case ValueController::IPOrFQDN:
        return ValueController::ValidateIPOrFQDN(entry);
    case ValueController::Integer0to512:
        return ValueController::ValidateInteger0to512(entry);
    case ValueController::Integer1to512:
        return ValueController::ValidateInteger1to512(entry);
    case ValueController::Integer1to512orBlank:
        return ValueController::ValidateInteger1to512orBlank(entry);
    case ValueController::Integer1to999:
        return ValueController::ValidateInteger1to999(entry);
    case ValueController::CString15NZ:
        return ValueController::ValidateCString15NZ(entry);
    case ValueController::CString64NZ:
        return ValueController::ValidateCString64NZ(entry);
    default:
        return true;
    }
}

bool Entered(ValueWalkable *object, qint64 depth)
{
    return object && depth <= kMaxDepth;
}

// What a walk's callback asks for next; a callback that returns nothing goes on.
enum class Step { Next, EndArray, Stop };
// Where a controller stands: a member of its own or an element of an array.
enum class Slot { Single, Element };

template<class Callback, class... Args> Step Call(Callback &callback, Args &&...args)
{
    if constexpr (std::is_void_v<std::invoke_result_t<Callback &, Args...>>) {
        callback(std::forward<Args>(args)...);
        return Step::Next;
    } else {
        return callback(std::forward<Args>(args)...);
    }
}

// The walks' one traversal of an object's members, in registration order.
// perController sees each controller (nil where a slot is empty; EndArray
// passes over the rest of its array), or, when it takes a ValueMember, each
// controller and controller array member whole. perChild sees each child (nil
// where one is missing); a failure while a container's children are read or
// walked skips the rest of that container. True when a callback stopped.
template<class PerController, class PerChild>
bool ForEachMember(ValueWalkable *object, PerController &&perController, PerChild &&perChild)
{
    constexpr bool kWholeMembers = std::is_invocable_v<PerController &, const ValueMember &>;
    for (const ValueMember &member : object->valueMembers()) {
        switch (member.kind) {
        case ValueMember::Kind::Controller:
            if constexpr (kWholeMembers) {
                if (Call(perController, member) == Step::Stop)
                    return true;
            } else if (Call(perController, member.controller->get(), Slot::Single) == Step::Stop) {
                return true;
            }
            break;
        case ValueMember::Kind::ControllerArray:
            if constexpr (kWholeMembers) {
                if (Call(perController, member) == Step::Stop)
                    return true;
            } else {
                // By index with the size read each time: a listener that an
                // update reaches may resize the array.
                const ValueControllerArray &array = *member.controllers;
                for (std::size_t i = 0; i < array.size(); ++i) {
                    const Step step = Call(perController, array[i].get(), Slot::Element);
                    if (step == Step::Stop)
                        return true;
                    if (step == Step::EndArray)
                        break;
                }
            }
            break;
        case ValueMember::Kind::Child:
            if (Call(perChild, object->childOf(member)) == Step::Stop)
                return true;
            break;
        case ValueMember::Kind::Children:
            try {
                for (ValueWalkable *child : object->childrenOf(member))
                    if (Call(perChild, child) == Step::Stop)
                        return true;
            } catch (const std::exception &) {
                // The rest of the container is skipped.
            }
            break;
        }
    }
    return false;
}

// Every controller of the object and its children, down to the depth bound;
// missing members are passed over.
template<class Apply> void ForEveryControllerBelow(ValueWalkable *object, qint64 depth, const Apply &apply)
{
    if (!Entered(object, depth))
        return;
    ForEachMember(
        object,
        [&](ValueController *controller, Slot) {
            if (controller)
                apply(controller);
        },
        [&](ValueWalkable *child) { ForEveryControllerBelow(child, depth + 1, apply); });
}

// The list forms: each item in order, a controller or a walkable object.
template<class PerItem> bool ForEachItem(const ValueController::ItemList *list, PerItem &&perItem)
{
    if (!list)
        return false;
    for (qsizetype i = 0; i < list->size(); ++i)
        if (Call(perItem, list->at(i)) == Step::Stop)
            return true;
    return false;
}

} // namespace

ValueController::ValueController(ValueWalkable *rootObject, ValueWalkable *parent, const QString &name)
    : mName(name)
    , mParent(parent)
    , mRootObject(rootObject)
{ }

ValueController::~ValueController() = default;

namespace {
// The open NotTheUser scopes; the values live on the GUI thread alone.
int gNotTheUser = 0;
} // namespace

ValueController::NotTheUser::NotTheUser()
{
    ++gNotTheUser;
}

ValueController::NotTheUser::~NotTheUser()
{
    --gNotTheUser;
}

bool ValueController::NotTheUser::Held()
{
    return gNotTheUser > 0;
}

bool ValueController::holdsInvalidValue() const
{
    return !Variant::IsNil(mInvalidValue);
}

QVariant ValueController::value() const
{
    return mValue;
}

void ValueController::setValue(QVariant value)
{
    // A value set replaces what a reading forgot.
    mForgotten = QVariant();
    // Nil equals only nil: a controller that holds nothing yet, as every
    // setting of a new device does, needs no comparison.
    if (Variant::IsNil(mValue) ? Variant::IsNil(value) : StrictlyEquals(value, mValue))
        return;
    static const QMetaMethod changing = QMetaMethod::fromSignal(&ValueController::ValueChanging);
    const bool heard = mChangingConnected && isSignalConnected(changing);
    if (heard) {
        const QVariant previous = std::exchange(mValue, value);
        emit ValueChanging(this, previous, value);
    } else {
        mValue = std::move(value);
    }
    // The value set: a listener told of it may have set another since.
    const QVariant &set = heard ? value : mValue;
    if (!mChanged) {
        MarkDue();
    } else if (mTogether) {
        // One member caught up: the pending value ends only as a whole.
        MarkDue();
        SettleTogether();
    } else if (StrictlyEquals(set, mUserValue)) {
        // The device has caught up with the edit.
        mChanged = false;
        MarkDue();
    }
}

void ValueController::connectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&ValueController::ValueChanging))
        mChangingConnected = true;
}

QVariant ValueController::userValue() const
{
    return mChanged ? mUserValue : mValue;
}

void ValueController::setUserValue(bool validate, const QVariant &entry)
{
    // A report, a build or an answer writes the device's side only: it
    // neither replaces the user's edit nor makes one.
    if (NotTheUser::Held())
        return;
    KeepFieldName();
    if (validate && (mValidationType != None || mValidator)) {
        bool accepted = PassesBuiltInTest(mValidationType, entry);
        if (accepted && mValidator)
            accepted = mValidator->Validate(entry);
        if (!accepted) {
            if (!StrictlyEquals(entry, mInvalidValue)) {
                mInvalidValue = entry;
                MarkDue();
            }
            return;
        }
    }
    if (holdsInvalidValue()) {
        mInvalidValue = QVariant();
        MarkDue();
    }
    // Only a pending edit is compared: after a commit the stored user value is
    // stale once the device reports another value, and typing it again is an edit.
    if (mChanged && StrictlyEquals(entry, mUserValue))
        return;
    if (StrictlyEquals(entry, mValue)) {
        if (mChanged && mTogether) {
            // The device's value again, beside a member that may still differ.
            mUserValue = entry;
            MarkDue();
            SettleTogether();
        } else if (mChanged) {
            MarkDue();
            mChanged = false;
            mUserValue = QVariant();
        }
        return;
    }
    mUserValue = entry;
    mChanged = true;
    MarkDue();
    HoldPartners();
}

bool ValueController::valueKnown() const
{
    return !Variant::IsNil(mValue);
}

void ValueController::forgetValue()
{
    if (Variant::IsNil(mValue))
        return;
    mForgotten = std::exchange(mValue, QVariant());
    MarkDue();
}

const QVariant &ValueController::lastReadValue() const
{
    return Variant::IsNil(mValue) ? mForgotten : mValue;
}

QList<ValueController::Member> ValueController::UnknownAmong(const QList<Member> &members)
{
    QList<Member> unknown;
    for (const Member &member : members)
        if (member.controller && Variant::IsNil(member.controller->userValue())
            && !Names(unknown).contains(member.name))
            unknown.append(member);
    return unknown;
}

QString ValueController::CutText(const QString &text, qsizetype bytes)
{
    if (bytes <= 0)
        return text;
    QString cut = text;
    while (cut.toUtf8().size() > bytes) {
        qsizetype drop = 1;
        if (cut.size() >= 2 && cut.back().isLowSurrogate() && cut.at(cut.size() - 2).isHighSurrogate())
            drop = 2;
        cut.chop(drop);
    }
    return cut;
}

QList<ValueController::Member> ValueController::CutAmong(const QList<Member> &members)
{
    QList<Member> cut;
    for (const Member &member : members) {
        if (!member.controller || member.bytes <= 0 || member.controller->changed())
            continue;
        const QString text = Variant::ToString(member.controller->userValue());
        if (text.toUtf8().size() > member.bytes)
            cut.append(member);
    }
    return cut;
}

QStringList ValueController::Names(const QList<Member> &members)
{
    QStringList names;
    for (const Member &member : members)
        names.append(member.name);
    return names;
}

void ValueController::OnePendingValue(const QList<ValueController *> &members)
{
    auto together = std::make_shared<QList<QPointer<ValueController>>>();
    for (ValueController *member : members)
        together->append(member);
    for (ValueController *member : members)
        member->mTogether = together;
}

void ValueController::HoldPartners()
{
    if (!mTogether)
        return;
    for (const QPointer<ValueController> &partner : std::as_const(*mTogether)) {
        if (!partner || partner == this || partner->mChanged || partner->holdsInvalidValue())
            continue;
        partner->mUserValue = partner->mValue;
        partner->mChanged = true;
        partner->MarkDue();
    }
}

void ValueController::SettleTogether()
{
    const auto differs = [](const ValueController *member) {
        return member->holdsInvalidValue()
            || (member->mChanged && !StrictlyEquals(member->mUserValue, member->mValue));
    };
    for (const QPointer<ValueController> &member : std::as_const(*mTogether))
        if (member && differs(member))
            return;
    for (const QPointer<ValueController> &member : std::as_const(*mTogether)) {
        if (!member || !member->mChanged)
            continue;
        member->mChanged = false;
        member->mUserValue = QVariant();
        member->MarkDue();
    }
}

void ValueController::PutBackEdit(const QVariant &sent)
{
    // An entry refused while the answer was on its way is newer than what
    // was sent: it stays shown, the sent edit pending under it.
    const QVariant typed = mInvalidValue;
    if (!mTogether || !StrictlyEquals(sent, mValue)) {
        setUserValue(false, sent);
    } else {
        // Equal to the device's value, it is still the part of the whole the user sent.
        mUserValue = sent;
        mChanged = true;
        MarkDue();
        HoldPartners();
        SettleTogether();
    }
    if (!Variant::IsNil(typed) && !holdsInvalidValue()) {
        mInvalidValue = typed;
        MarkDue();
    }
}

QVariant ValueController::shownValue() const
{
    if (holdsInvalidValue())
        return mInvalidValue;
    return mChanged ? mUserValue : mValue;
}

void ValueController::LinkToControl(QObject *control, QObject *label)
{
    mLinkedControl = control;
    mLinkedLabel = label;
    SetValueControllerToSelf(control);
    MarkDue();
}

QString ValueController::LinkedFieldName() const
{
    if (mLinkedControl)
        if (const QString name = mLinkedControl->property("accessibleName").toString(); !name.isEmpty())
            return name;
    if (mLinkedLabel)
        return CaptionText::AsRead(mLinkedLabel->property("text").toString());
    return QString();
}

// A pending edit outlives its page: what the page called it is kept, from the
// entry on, for whoever must name it later. Linking alone reads nothing (a
// switch of devices links every setting).
void ValueController::KeepFieldName()
{
    if (!mLinkedControl && !mLinkedLabel)
        return;
    if (const QString name = LinkedFieldName(); !name.isEmpty())
        mFieldName = name;
}

QString ValueController::fieldName() const
{
    if (const QString name = LinkedFieldName(); !name.isEmpty())
        return name;
    return mFieldName.isEmpty() ? mName : mFieldName;
}

void ValueController::SetValueControllerToSelf(QObject *control)
{
    ValueControl *bound = AsValueControl(control);
    if (!bound)
        return;
    switch (bound->valueControlKind()) {
    case ValueControl::Kind::Checkbox:
    case ValueControl::Kind::PopupMenu:
    case ValueControl::Kind::RadioGroup:
    case ValueControl::Kind::TextField:
        bound->setValueController(this);
        break;
    default:
        break;
    }
}

bool ValueController::IsEventImplemented(const QString &name) const
{
    if (name.compare(QLatin1String("ValueChanging"), Qt::CaseInsensitive) != 0)
        return false;
    return isSignalConnected(QMetaMethod::fromSignal(&ValueController::ValueChanging));
}

void ValueController::UpdateValue()
{
    if (!mNeedsUpdate)
        return;
    mNeedsUpdate = false;
    // A listener may drop this controller (its device going away).
    const QPointer<ValueController> self(this);
    if (auto *delegate = dynamic_cast<ValueDelegate *>(mRootObject))
        delegate->ValueUpdated(this);
    if (!self)
        return;

    if (mAutoUpdateControl) {
        if (ValueControl *control = AsValueControl(mLinkedControl)) {
            const QVariant shown = shownValue();
            switch (control->valueControlKind()) {
            case ValueControl::Kind::TextLabel:
                control->setValueText(Variant::ToString(shown));
                control->setValueAppearance(mChanged ? Changed : Normal);
                break;
            case ValueControl::Kind::LEDIndicator:
                control->SetFromPCBIndicatorValue(quint8(quint32(Variant::ToInt64(shown)) & 0xFFu), false);
                break;
            case ValueControl::Kind::Checkbox:
                // Clear would read as the device's "off", and a click on it make no edit.
                if (Variant::IsNil(shown))
                    control->setValueStateNotKnown();
                else
                    control->setValueState(Variant::ToBool(shown));
                break;
            case ValueControl::Kind::PopupMenu:
                // Nothing known is no row: the first one would read as the device's.
                if (Variant::IsNil(shown))
                    control->setNoValue();
                else if (Variant::TypeCode(shown) == Variant::String)
                    control->selectValueText(Variant::ToString(shown));
                else
                    control->setValueIndex(Variant::ToInt64(shown));
                break;
            case ValueControl::Kind::RadioGroup:
                // Nor is it a button (none carries -1): the user's press on any is a choice.
                if (Variant::IsNil(shown))
                    control->setNoValue();
                else
                    control->setValueIndex(Variant::ToInt64(shown));
                break;
            case ValueControl::Kind::TextField:
                // Nor is it an empty text: the field says it was not read.
                if (Variant::IsNil(shown))
                    control->setNoValue();
                else
                    control->setValueText(Variant::ToString(shown));
                control->setValueTextColor(holdsInvalidValue() ? ColorExtensions::UIColor(40) : QColor());
                break;
            case ValueControl::Kind::Other:
                break;
            }
        }
        if (!self)
            return;
        const qint64 appearance = holdsInvalidValue() ? Invalid : mChanged ? Changed : Normal;
        SetLabelChangedAppearance(mLinkedLabel, appearance);
        // The control hears what its caption shows.
        if (self && mLinkedLabel)
            if (ValueControl *control = AsValueControl(mLinkedControl))
                control->setCaptionState(appearance);
    }
    if (!self)
        return;
    if (auto *delegate = dynamic_cast<ValueCheckTouchedDelegate *>(mRootObject))
        delegate->ValueCheckTouched();
}

void ValueController::SetLabelChangedAppearance(QObject *label, qint64 appearance)
{
    ValueControl *control = AsValueControl(label);
    if (!control || control->valueControlKind() != ValueControl::Kind::TextLabel)
        return;
    control->setValueAppearance(appearance);
}

// --- entry tests

bool ValueController::ValidateIPAddress(const QVariant &entry)
{
    // Four numbers 0 to 255 of ASCII digits without a leading zero, split by
    // single dots, nothing before or after. Read by hand, not by a pattern:
    // every discovery reply checks three addresses.
    const QString text = Variant::ToString(entry);
    qsizetype at = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0 && (at >= text.size() || text[at++] != u'.'))
            return false;
        const qsizetype start = at;
        int number = 0;
        while (at < text.size() && at - start < 4 && text[at] >= u'0' && text[at] <= u'9')
            number = number * 10 + (text[at++].unicode() - u'0');
        const qsizetype digits = at - start;
        if (digits == 0 || digits > 3 || number > 255 || (digits > 1 && text[start] == u'0'))
            return false;
    }
    return at == text.size();
}

bool ValueController::ValidateIPOrFQDN(const QVariant &entry)
{
    if (ValidateIPAddress(entry))
        return true;
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("(?=^.{4,253}$)(^((?!-)[a-zA-Z0-9-]{1,63}(?<!-)\\.)+[a-zA-Z]{2,63}$)")));
    return pattern.match(Variant::ToString(entry)).hasMatch();
}

bool ValueController::ValidateInteger0to512(const QVariant &entry)
{
    return InRange(entry, false, 512);
}

bool ValueController::ValidateInteger1to512(const QVariant &entry)
{
    return InRange(entry, false, 512);
}

bool ValueController::ValidateInteger1to512orBlank(const QVariant &entry)
{
    return InRange(entry, true, 512);
}

bool ValueController::ValidateInteger1to999(const QVariant &entry)
{
    return InRange(entry, false, 999);
}

bool ValueController::ValidateCString15NZ(const QVariant &entry)
{
    const QString text = Variant::ToString(entry);
    return !text.isEmpty() && text.toUtf8().size() <= 15;
}

bool ValueController::ValidateCString64NZ(const QVariant &entry)
{
    const QString text = Variant::ToString(entry);
    return !text.isEmpty() && text.toUtf8().size() <= 63;
}

// --- walks: initialise, update, unlink, check

void ValueController::InitializeAllValues(ValueWalkable *object, ValueWalkable *root, ValueWalkable *parent)
{
    if (!object)
        return;
    if (!root)
        root = object;
    if (!parent)
        parent = object;
    // Its own root: UpdateAllValues may pass over it while nothing is due.
    object->mValuesRoot = root == object;
    object->mCleanAtMark = object->mDueMarks - 1;
    ForEachMember(
        object,
        [&](const ValueMember &member) {
            // Every device of a kind names its controllers alike: each name
            // refers to its member's literal, never copied or counted.
            const QString name
                = QString::fromRawData(reinterpret_cast<const QChar *>(member.name),
                                       qsizetype(std::char_traits<char16_t>::length(member.name)));
            if (member.kind == ValueMember::Kind::Controller) {
                *member.controller = std::make_unique<ValueController>(root, parent, name);
                return;
            }
            // The whole array is replaced, a missing element included.
            ValueControllerArray fresh(member.controllers->size());
            for (auto &element : fresh)
                element = std::make_unique<ValueController>(root, parent, name);
            *member.controllers = std::move(fresh);
        },
        [&](ValueWalkable *child) {
            if (child)
                InitializeAllValues(child, root, child);
        });
}

qint64 ValueController::CheckStateAll(ValueWalkable *object, qint64 depth)
{
    if (!Entered(object, depth))
        return 0;
    bool rejected = false;
    bool edited = false;
    // No early exit: every member is read, whatever the state found so far.
    ForEachMember(
        object,
        [&](const ValueController *controller, Slot slot) {
            // A missing element ends the scan of this array only.
            if (!controller)
                return slot == Slot::Element ? Step::EndArray : Step::Next;
            rejected = rejected || controller->holdsInvalidValue();
            edited = edited || controller->mChanged;
            return Step::Next;
        },
        [&](ValueWalkable *child) {
            const qint64 state = CheckStateAll(child, depth + 1);
            rejected = rejected || state == 2;
            edited = edited || state == 1;
        });
    return rejected ? 2 : edited ? 1 : 0;
}

QList<ValueController *> ValueController::RejectedAll(ValueWalkable *object, qint64 depth)
{
    QList<ValueController *> rejected;
    ForEveryControllerBelow(object, depth, [&](ValueController *controller) {
        if (controller->holdsInvalidValue())
            rejected.append(controller);
    });
    return rejected;
}

QStringList ValueController::PendingFieldNames(ValueWalkable *object, qint64 depth)
{
    QStringList names;
    ForEveryControllerBelow(object, depth, [&](ValueController *controller) {
        if (!controller->mChanged && !controller->holdsInvalidValue())
            return;
        // One no page showed follows another's edit (a mirrored address).
        QString name = controller->LinkedFieldName();
        if (name.isEmpty())
            name = controller->mFieldName;
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    });
    return names;
}

QString ValueController::DiscardedSentence(const QStringList &names, bool unnamed)
{
    if (!names.isEmpty())
        return QStringLiteral("Its unapplied changes to %1 are discarded with it.")
            .arg(CaptionText::Listed(names));
    return unnamed ? QStringLiteral("Its unapplied changes are discarded with it.") : QString();
}

QString ValueController::DiscardedSentence(ValueWalkable *object)
{
    return DiscardedSentence(PendingFieldNames(object, 0), CheckStateAll(object, 0) != 0);
}

void ValueController::UpdateAllValues(ValueWalkable *object, bool updateAll, qint64 depth)
{
    if (!Entered(object, depth))
        return;
    // A root whose controllers have all been pushed since the last of them
    // became due needs no walk: the path a discovery tick takes for every device.
    const bool root = object->mValuesRoot;
    if (root && !updateAll && object->mCleanAtMark == object->mDueMarks)
        return;
    const quint64 marks = object->mDueMarks;
    bool oneRoot = true;
    UpdateWalk(object, updateAll, depth, object, oneRoot);
    // Reached only when the walk ended normally; marks made during it keep the root due.
    if (root && oneRoot)
        object->mCleanAtMark = marks;
    else if (root)
        object->mValuesRoot = false; // a controller of another root lives here: always walk
}

void ValueController::UpdateWalk(ValueWalkable *object, bool updateAll, qint64 depth, ValueWalkable *root,
                                 bool &oneRoot)
{
    if (!Entered(object, depth))
        return;
    ForEachMember(
        object,
        [&](ValueController *controller, Slot slot) {
            if (!controller) {
                if (slot == Slot::Element)
                    ThrowNilObject("UpdateAllValues");
                return;
            }
            oneRoot = oneRoot && controller->mRootObject == root;
            if (updateAll || controller->mNeedsUpdate)
                controller->UpdateValue();
        },
        [&](ValueWalkable *child) { UpdateWalk(child, updateAll, depth + 1, root, oneRoot); });
}

void ValueController::UnlinkAllValues(ValueWalkable *object, ValueWalkable *root, qint64 depth)
{
    if (!Entered(object, depth))
        return;
    if (!root)
        root = object;
    ForEachMember(
        object, [&](ValueController *controller, Slot) { UnlinkValue(controller, root); },
        [&](ValueWalkable *child) { UnlinkAllValues(child, root, depth + 1); });
}

void ValueController::UnlinkValue(ValueController *controller, ValueWalkable *root)
{
    if (!controller)
        ThrowNilObject("UnlinkValue");
    if (controller->mRootObject == root) {
        // Only a linked one has a name to keep: a switch of devices unlinks
        // every setting, most of them never shown.
        if ((controller->mLinkedControl || controller->mLinkedLabel)
            && (controller->mChanged || controller->holdsInvalidValue()))
            controller->KeepFieldName();
        controller->mLinkedControl = nullptr;
        controller->mLinkedLabel = nullptr;
    }
}

// --- walks: commit, reset, revert, change test

void ValueController::CommitValue(Item item)
{
    ValueController *controller = item.controller;
    if (!controller) {
        CommitAllValues(item.object, 0);
        return;
    }
    if (controller->mChanged) {
        controller->mValue = controller->mUserValue;
        controller->mChanged = false;
        controller->MarkDue();
    }
    if (controller->holdsInvalidValue()) {
        controller->mInvalidValue = QVariant();
        controller->MarkDue();
    }
}

void ValueController::CommitList(const ItemList *list)
{
    ForEachItem(list, [](Item item) { CommitValue(item); });
}

void ValueController::CommitAllValues(ValueWalkable *object, qint64 depth)
{
    ForEveryControllerBelow(object, depth, [](ValueController *controller) { CommitValue(controller); });
}

void ValueController::RevertValue(ValueController *controller)
{
    if (!controller)
        ThrowNilObject("RevertValue");
    if (!controller->mChanged && !controller->holdsInvalidValue())
        return;
    controller->mChanged = false;
    controller->mUserValue = QVariant();
    controller->mInvalidValue = QVariant();
    controller->MarkDue();
}

void ValueController::RevertAllValues(ValueWalkable *object)
{
    if (!object)
        return;
    ForEachMember(
        object, [](ValueController *controller, Slot) { RevertValue(controller); },
        [](ValueWalkable *child) { RevertAllValues(child); });
}

void ValueController::ResetValue(Item item)
{
    ValueController *controller = item.controller;
    if (!controller) {
        ResetAllValues(item.object, 0);
        return;
    }
    // A build resets only what no user typed.
    if (!NotTheUser::Held()) {
        controller->mChanged = false;
        controller->mUserValue = QVariant();
        controller->mInvalidValue = QVariant();
    }
    controller->mLinkedControl = nullptr;
    controller->mLinkedLabel = nullptr;
    controller->mNeedsUpdate = false;
}

void ValueController::ResetList(const ItemList *list)
{
    ForEachItem(list, [](Item item) { ResetValue(item); });
}

void ValueController::ResetAllValues(ValueWalkable *object, qint64 depth)
{
    ForEveryControllerBelow(object, depth, [](ValueController *controller) { ResetValue(controller); });
}

bool ValueController::IsChanged(Item item)
{
    if (item.controller)
        return item.controller->mChanged;
    ValueWalkable *object = item.object;
    if (!object)
        return false;
    // The first edit found ends the walk.
    return ForEachMember(
        object,
        [](ValueController *controller, Slot slot) {
            if (!controller) {
                if (slot == Slot::Element)
                    ThrowNilObject("IsChanged");
                return Step::Next;
            }
            return controller->mChanged ? Step::Stop : Step::Next;
        },
        [](ValueWalkable *child) { return IsChanged(Item(child)) ? Step::Stop : Step::Next; });
}

bool ValueController::IsChanged(const ItemList *list)
{
    return ForEachItem(list, [](Item item) { return IsChanged(item) ? Step::Stop : Step::Next; });
}

// --- dump

void ValueController::PrintAllValues(ValueWalkable *object, bool onlyPending)
{
    if (!object)
        return;
    ForEachMember(
        object, [&](ValueController *controller, Slot) { PrintValue(controller, onlyPending); },
        [&](ValueWalkable *child) { PrintAllValues(child, onlyPending); });
}

void ValueController::PrintValue(ValueController *controller, bool onlyPending)
{
    if (!controller)
        ThrowNilObject("PrintValue");
    const ValueController &c = *controller;
    if (!c.mChanged && onlyPending && !c.holdsInvalidValue() && !c.mNeedsUpdate)
        return;
    QString prefix;
    if (c.mParent)
        if (const auto endpointIndex = c.mParent->valueDumpEndpointIndex())
            prefix = QString::number(*endpointIndex);
    QString line = c.mName + QLatin1Char('(') + prefix + QLatin1Char('.') + QString::number(c.mIndex)
        + QLatin1String(") = ") + VariantExtensions::MakeString(c.value());
    if (c.mChanged)
        line += QLatin1String(" -> ") + VariantExtensions::MakeString(c.userValue());
    if (c.mLinkedControl)
        line += QLatin1String(" [L]");
    if (c.mNeedsUpdate)
        line += QLatin1String(" [U]");
    if (c.holdsInvalidValue())
        line += QLatin1String(" [I]");
    DebugExtensions::Log(line);
}
