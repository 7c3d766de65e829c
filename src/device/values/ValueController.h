// One device-facing setting: the value last read from or committed to the device,
// the user's pending edit and the last rejected entry. It validates entries,
// pushes the shown value into its linked control, colours the control's caption
// label (unchanged, edited in system blue, rejected in system red) and tells the
// owner of the graph (the device) after each push.
//
// The shared operations below act on every controller of an object graph: they
// walk the members that a ValueWalkable registered (see ValueWalkable.h), depth
// first, entering children up to depth 5 where the walk carries a depth.
#pragma once

#include "device/values/RequestMember.h"
#include "device/values/ValueWalkable.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <memory>
#include <utility>

class ValueValidator;
class ValueControl;

// Owned by the member slot that holds it (no QObject parent); controls keep a
// QPointer to it. parentObject() is the object whose member holds it.
class ValueController : public QObject
{
    Q_OBJECT

public:
    // Which built-in test an entry must pass; any other stored value behaves as None.
    enum VALIDATION : qint64 {
        None = 0,
        IPAddress = 1,
        IPOrFQDN = 2,
        Integer0to512 = 3,
        Integer1to512 = 4,
        Integer1to512orBlank = 5,
        Integer1to999 = 6,
        CString15NZ = 7,
        CString64NZ = 8,
    };
    // The look of a caption label.
    enum APPEARANCE : qint64 { Normal = 0, Changed = 1, Invalid = 2 };

    ValueController(ValueWalkable *rootObject, ValueWalkable *parent, const QString &name);
    ~ValueController() override;

    // --- fields
    bool autoUpdateControl() const { return mAutoUpdateControl; }
    void setAutoUpdateControl(bool on) { mAutoUpdateControl = on; }
    bool changed() const { return mChanged; }
    qint64 index() const { return mIndex; }
    void setIndex(qint64 index) { mIndex = index; }
    QObject *linkedControl() const { return mLinkedControl; }
    QObject *linkedLabel() const { return mLinkedLabel; }
    const QString &name() const { return mName; }
    // What the page calls the setting: its linked control's accessible name,
    // else its caption as read; unlinked, the one read when the user last
    // entered a value; else name().
    QString fieldName() const;
    bool needsUpdate() const { return mNeedsUpdate; }
    void setNeedsUpdate(bool on)
    {
        if (on)
            MarkDue();
        else
            mNeedsUpdate = false;
    }
    ValueWalkable *parentObject() const { return mParent; }
    ValueWalkable *rootObject() const { return mRootObject; }
    qint64 validationType() const { return mValidationType; }
    void setValidationType(qint64 type) { mValidationType = type; }
    const std::shared_ptr<ValueValidator> &validator() const { return mValidator; }
    void setValidator(std::shared_ptr<ValueValidator> validator) { mValidator = std::move(validator); }

    // The rejected entry (nil when none is held) and the stored user value,
    // which after a commit holds the committed value.
    const QVariant &invalidValue() const { return mInvalidValue; }
    // The device value as held, without a copy (value() may be overridden).
    const QVariant &storedValue() const { return mValue; }
    const QVariant &storedUserValue() const { return mUserValue; }
    bool holdsInvalidValue() const;

    // --- the device side: no validation
    virtual QVariant value() const;
    virtual void setValue(QVariant value);

    // --- the user side
    // The pending edit while changed is set, else the device value.
    virtual QVariant userValue() const;
    // The user's entry, a refused Apply's edit put back, or what follows from
    // an entry. Inside a NotTheUser scope every write is dropped: a report
    // or a build makes no edit, and a pending edit or a rejected entry stays
    // as the user left it.
    virtual void setUserValue(bool validate, const QVariant &entry);

    // Held while a device's report, a page's build or rebuild, or an answer
    // read at the build is written: these change what the device holds,
    // never what the user typed. Only the user's entry (and what follows from
    // it), a successful Apply, Cancel and Discard change a pending edit.
    class NotTheUser
    {
    public:
        NotTheUser();
        ~NotTheUser();
        NotTheUser(const NotTheUser &) = delete;
        NotTheUser &operator=(const NotTheUser &) = delete;
        static bool Held();
    };

    // The value UpdateValue pushes: the rejected entry, else the pending edit,
    // else the device value.
    QVariant shownValue() const;

    // --- what a request may send
    // Every request that carries several settings sends, of each, the user's
    // edit, else the device's value as last read. A value never read holds
    // nil; so does one a reading found unreadable or not among the page's
    // choices (forgetValue). Such a member is never sent as a guess.
    bool valueKnown() const;
    // A reading that failed, could not be read or named a value the page does
    // not offer: the device value is no longer known. A pending edit stays.
    void forgetValue();
    // What the device was last read to hold: the device value, else the one
    // a reading since forgot (nil when none was ever held). Only what shows
    // or stores a device's identity reads it (its list row, the heading, the
    // stored device list, the address a node is reached at); no request
    // carries it.
    const QVariant &lastReadValue() const;
    using Member = RequestMember;
    // The members whose user value is nil (neither edited nor read), each
    // name once, in order: a request with any is not made.
    static QList<Member> UnknownAmong(const QList<Member> &members);
    static QStringList Names(const QList<Member> &members);
    // The text as a request's form carries it: at most bytes of UTF-8, cut
    // before a whole character (bytes 0: whole).
    static QString CutText(const QString &text, qsizetype bytes);
    // The bounded members whose text as the device gave it (not edited) is
    // longer than the form carries: a request with any is not made, since it
    // would cut the device's own text unsaid. An edited text goes cut.
    static QList<Member> CutAmong(const QList<Member> &members);

    // Settings that mean one thing together (a zone's region and location;
    // the time source, its server and interval) are one pending value: an
    // edit of any makes the whole the user's, each member held as it stood,
    // and the edit ends only when every member equals the device's value
    // again (or at a commit, Cancel or Discard). A report that moves one
    // member leaves the others as the user left them.
    static void OnePendingValue(const QList<ValueController *> &members);
    // A refused Apply puts its sent edit back (unless a newer one was typed):
    // pending again over what the device reported, also one that equals it
    // where another member of its pending value differs. An entry refused
    // since stays as typed, the sent edit pending under it.
    void PutBackEdit(const QVariant &sent);

    // Binds the controller to a control and its caption label (either may be
    // missing); a bound control of the custom control library takes this
    // controller as its valueController.
    virtual void LinkToControl(QObject *control, QObject *label);
    // Pushes the shown value when needsUpdate is set.
    virtual void UpdateValue();
    // Colours a caption label (a ValueControl of kind TextLabel); others are left alone.
    virtual void SetLabelChangedAppearance(QObject *label, qint64 appearance);

    // --- entry tests
    static bool ValidateIPAddress(const QVariant &entry);
    static bool ValidateIPOrFQDN(const QVariant &entry);
    static bool ValidateInteger0to512(const QVariant &entry);
    static bool ValidateInteger1to512(const QVariant &entry);
    static bool ValidateInteger1to512orBlank(const QVariant &entry);
    static bool ValidateInteger1to999(const QVariant &entry);
    static bool ValidateCString15NZ(const QVariant &entry);
    static bool ValidateCString64NZ(const QVariant &entry);

    // --- walks: initialise, update, unlink, check
    // A missing root or parent becomes the object itself.
    static void InitializeAllValues(ValueWalkable *object, ValueWalkable *root = nullptr,
                                    ValueWalkable *parent = nullptr);
    // 2 when a rejected entry is held anywhere, else 1 when an edit is pending, else 0.
    static qint64 CheckStateAll(ValueWalkable *object, qint64 depth);
    // The controllers that hold a rejected entry, in the walk's order.
    static QList<ValueController *> RejectedAll(ValueWalkable *object, qint64 depth);
    // What the pages called every controller holding an edit or a rejected
    // entry (none a page never showed), each once, in the walk's order.
    static QStringList PendingFieldNames(ValueWalkable *object, qint64 depth);
    // The sentence that says what goes with an object removed while it holds
    // edits: "Its unapplied changes to Name and … are discarded with it.", the
    // names as PendingFieldNames gives them (unnamed: edits no page named);
    // empty when nothing is held.
    static QString DiscardedSentence(const QStringList &names, bool unnamed);
    static QString DiscardedSentence(ValueWalkable *object);
    static void UpdateAllValues(ValueWalkable *object, bool updateAll, qint64 depth);
    // Detaches the controllers whose root is root (the object itself when missing).
    static void UnlinkAllValues(ValueWalkable *object, ValueWalkable *root, qint64 depth);

    // --- walks: commit, reset, revert, change test
    // An element of a list: a controller, a walkable object, or missing.
    struct Item
    {
        Item(std::nullptr_t = nullptr) { }
        Item(ValueController *c)
            : controller(c)
        { }
        Item(ValueWalkable *o)
            : object(o)
        { }
        Item(const ValueControllerSlot &c)
            : controller(c.get())
        { }
        ValueController *controller = nullptr;
        ValueWalkable *object = nullptr;
    };
    using ItemList = QList<Item>;

    static void CommitList(const ItemList *list);
    static void CommitList(const ItemList &list) { CommitList(&list); }
    static void CommitAllValues(ValueWalkable *object, qint64 depth);
    static void RevertAllValues(ValueWalkable *object);
    static void ResetList(const ItemList *list);
    static void ResetList(const ItemList &list) { ResetList(&list); }
    static void ResetAllValues(ValueWalkable *object, qint64 depth);
    static bool IsChanged(const ItemList *list);
    static bool IsChanged(const ItemList &list) { return IsChanged(&list); }
    static bool IsChanged(Item item);

    // --- dump: one line per controller to the debug log
    static void PrintAllValues(ValueWalkable *object, bool onlyPending);

signals:
    // Raised by the value setter after the device value was replaced.
    void ValueChanging(ValueController *controller, const QVariant &previous, const QVariant &value);

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    // Sets needsUpdate and tells the root that a walk has work again.
    void MarkDue()
    {
        mNeedsUpdate = true;
        if (mRootObject)
            ++mRootObject->mDueMarks;
    }
    static void UpdateWalk(ValueWalkable *object, bool updateAll, qint64 depth, ValueWalkable *root,
                           bool &oneRoot);
    void SetValueControllerToSelf(QObject *control);
    // The name the linked control or caption gives now; empty when unlinked.
    QString LinkedFieldName() const;
    void KeepFieldName();
    bool IsEventImplemented(const QString &name) const;
    static void UnlinkValue(ValueController *controller, ValueWalkable *root);
    static void CommitValue(Item item);
    static void RevertValue(ValueController *controller);
    static void ResetValue(Item item);
    static void PrintValue(ValueController *controller, bool onlyPending);
    // Makes every other member of this one's pending value an edit, as it stands.
    void HoldPartners();
    // Ends the pending value's edit once no member differs from the device.
    void SettleTogether();

    bool mAutoUpdateControl = true;
    bool mChanged = false;
    qint64 mIndex = 0;
    QPointer<QObject> mLinkedControl;
    QPointer<QObject> mLinkedLabel;
    QVariant mInvalidValue;
    QVariant mUserValue;
    QVariant mValue;
    // The device value forgetValue dropped, until a value is set again.
    QVariant mForgotten;
    QString mName;
    QString mFieldName;
    bool mNeedsUpdate = false;
    // Set once anything was connected to ValueChanging: until then the setter
    // spares itself the look-up of the signal's listeners.
    bool mChangingConnected = false;
    ValueWalkable *mParent = nullptr;
    ValueWalkable *mRootObject = nullptr;
    qint64 mValidationType = None;
    std::shared_ptr<ValueValidator> mValidator;
    // The members of this one's pending value (itself among them), or none.
    std::shared_ptr<QList<QPointer<ValueController>>> mTogether;
};
