#include "navigator/inspectors/InspectorHostCore.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "common/text/CaptionText.h"
#include "common/values/Variant.h"
#include "controls/actions/QuitWhenClosed.h"
#include "controls/containers/ScrollContainer.h"
#include "device/Touchscreen.h"
#include "device/UnknownDevice.h"
#include "device/controller/Morvantis.h"
#include "device/node/Node.h"
#include "device/values/ValueController.h"
#include "navigator/inspectors/InspectorPane.h"

#include <memory>
#include <utility>

InspectorHostCore::InspectorHostCore(InspectorHost *host, ScrollContainer *inspector, QWidget *window,
                                     QObject *parent)
    : QObject(parent)
    , mHost(host)
    , mInspector(inspector)
    , mWindow(window)
    , mTable(&InspectorPaneTable::Shared())
{ }

InspectorHostCore::~InspectorHostCore()
{
    // The embedded pane stops listening to the device it was bound to.
    if (auto *listener = dynamic_cast<ValueDelegate *>(currentPane()); listener && mInspected)
        mInspected->RemoveValueListener(listener);
}

Device *InspectorHostCore::inspectedDevice() const
{
    return mInspected.data();
}

InspectorPane *InspectorHostCore::currentPane() const
{
    return mInspector ? qobject_cast<InspectorPane *>(mInspector->currentPanel()) : nullptr;
}

InspectorKind InspectorHostCore::KindOf(Device *device)
{
    if (dynamic_cast<Morvantis *>(device))
        return InspectorKind::Controller;
    if (dynamic_cast<Node *>(device))
        return InspectorKind::Node;
    if (dynamic_cast<Touchscreen *>(device))
        return InspectorKind::Touchscreen;
    if (dynamic_cast<UnknownDevice *>(device))
        return InspectorKind::Unknown;
    return InspectorKind::None;
}

bool InspectorHostCore::IsOnline(Device *device)
{
    return device && device->onlineState == Device::kStateOnline;
}

bool InspectorHostCore::IsLocked(Device *device)
{
    auto *controller = dynamic_cast<Morvantis *>(device);
    return controller && Variant::ToBool(controller->hasPassword->value()) && !controller->httpUnlocked();
}

// ---- Rebuilds

void InspectorHostCore::ShowInspectorForSelectedItem()
{
    // The answer's callback reads the selection again, so a rebuild asked for
    // meanwhile is already covered.
    if (mQuestionOpen) {
        mRebuildWaiting = true;
        return;
    }
    Device *inspected = deviceToAskAbout();
    if (!inspected) {
        Rebuild();
        return;
    }
    SystemHooks::Message question = QuestionAbout(inspected, false);
    mQuestionOpen = true;
    mLeavingQuestion = true;
    QPointer<InspectorHostCore> self(this);
    QPointer<Device> asked(inspected);
    SystemHooks::ShowWindowMessage(question, mWindow.data(), [self, asked, question](int answer) {
        if (self)
            self->LeavingAnswered(asked, AnswerOf(question, answer));
    });
}

void InspectorHostCore::InspectedStateChanged()
{
    if (mQuestionOpen) {
        mRebuildWaiting = true;
        return;
    }
    // The user did not leave: whatever the new state, nothing is asked and the
    // edits stay pending.
    Device *device = mSelection ? mSelection() : nullptr;
    if (!device || device != mInspected.data()) {
        ShowInspectorForSelectedItem();
        return;
    }
    Rebuild();
}

void InspectorHostCore::LeavingAnswered(QPointer<Device> asked, Answer answer)
{
    mQuestionOpen = false;
    mLeavingQuestion = false;
    mRebuildWaiting = false;
    std::function<void(bool)> waiting = std::exchange(mCloseWaiting, {});
    if (answer == Answer::Stay && asked) {
        StayOnPage();
        // A quit that waited for the answer asks what it asks, as after any answer.
        if (waiting)
            InspectorMayClose(std::move(waiting));
        return;
    }
    // A quit under way ends only once the device has taken the Apply, as
    // after the quit's own question.
    if (answer == Answer::Apply && asked && (waiting || QuitWhenClosed::Quitting())) {
        mCloseWaiting = std::move(waiting);
        mApplying = true;
        mApplyRefused = false;
        QPointer<InspectorHostCore> self(this);
        const auto told = std::make_shared<bool>(false);
        const auto heard = [self, told](bool applied) {
            if (std::exchange(*told, true) || !self)
                return;
            self->mApplying = false;
            std::function<void(bool)> close = std::exchange(self->mCloseWaiting, {});
            if (!close)
                self->mApplyRefused = !applied;
            else if (applied)
                self->InspectorMayClose(std::move(close));
            else
                close(false);
        };
        bool ran = false;
        DebugExtensions::AtTop("Inspector", [&] {
            asked->InspectorApplyThen(heard);
            ran = true;
            Rebuild();
        });
        if (!ran)
            heard(false);
        return;
    }
    DebugExtensions::AtTop("Inspector", [&] {
        if (asked) {
            if (answer == Answer::Apply)
                asked->InspectorApply();
            else
                ValueController::RevertAllValues(asked.data());
        }
        Rebuild();
    });
    // The close asks now what it would have asked.
    if (waiting)
        InspectorMayClose(std::move(waiting));
}

void InspectorHostCore::StayOnPage()
{
    if (mTabs.selectedIndex() != mShownTab && mTabs.setSelectedIndex(mShownTab))
        emit TabsChanged();
    mLastModuleIndex = mShownModuleIndex;
    Device *inspected = mInspected.data();
    if (inspected && mRestoreSelection && (!mSelection || mSelection() != inspected))
        mRestoreSelection(inspected);
}

void InspectorHostCore::InspectorMayClose(std::function<void(bool)> done)
{
    // The leaving question, or the Apply it chose, decides first.
    if ((mQuestionOpen && mLeavingQuestion) || mApplying) {
        mCloseWaiting = std::move(done);
        return;
    }
    if (mQuestionOpen || std::exchange(mApplyRefused, false)) {
        done(false);
        return;
    }
    if (AwaitAnswers(done))
        return;
    Device *inspected = deviceToAskAboutAtClose();
    if (!inspected) {
        done(true);
        return;
    }
    SystemHooks::Message question = QuestionAbout(inspected, true);
    mQuestionOpen = true;
    QPointer<InspectorHostCore> self(this);
    QPointer<Device> asked(inspected);
    // A window that stays shows what changed while it asked.
    const auto answered = [self, done](bool go) {
        if (!go && self && std::exchange(self->mRebuildWaiting, false))
            self->Rebuild();
        done(go);
    };
    SystemHooks::ShowWindowMessage(question, mWindow.data(), [self, asked, question, done = answered](int answer) {
        if (!self)
            return;
        self->mQuestionOpen = false;
        const Answer meant = AnswerOf(question, answer);
        if (!asked || meant == Answer::Stay) {
            done(!asked);
            return;
        }
        // Another device may hold edits too: the close asks again.
        if (meant == Answer::Discard) {
            ValueController::RevertAllValues(asked.data());
            self->InspectorMayClose(done);
            return;
        }
        // The close waits for the device's answer; what it did not take keeps
        // the window, and so does an Apply that failed on its way (logged).
        const auto told = std::make_shared<bool>(false);
        const auto once = [self, told, done](bool applied) {
            if (std::exchange(*told, true))
                return;
            if (applied && self)
                self->InspectorMayClose(done);
            else
                done(applied);
        };
        bool ran = false;
        DebugExtensions::AtTop("Inspector", [&] {
            asked->InspectorApplyThen(once);
            ran = true;
        });
        if (!ran)
            once(false);
    });
}

Device *InspectorHostCore::deviceToAskAbout() const
{
    Device *inspected = mInspected.data();
    return inspected && ValueController::CheckStateAll(inspected, 0) != 0 ? inspected : nullptr;
}

Device *InspectorHostCore::deviceToAskAboutAtClose() const
{
    if (Device *inspected = deviceToAskAbout())
        return inspected;
    if (!mDevices)
        return nullptr;
    for (Device *device : mDevices())
        if (device && ValueController::CheckStateAll(device, 0) != 0)
            return device;
    return nullptr;
}

bool InspectorHostCore::AwaitAnswers(std::function<void(bool)> &done)
{
    QList<Device *> devices = mDevices ? mDevices() : QList<Device *>();
    if (Device *inspected = mInspected.data(); inspected && !devices.contains(inspected))
        devices.prepend(inspected);
    QPointer<InspectorHostCore> self(this);
    for (Device *device : std::as_const(devices)) {
        const bool awaited = device && device->InspectorAnswersThen([self] {
            if (!self)
                return;
            self->mApplying = false;
            if (std::function<void(bool)> close = std::exchange(self->mCloseWaiting, {}))
                self->InspectorMayClose(std::move(close));
        });
        if (awaited) {
            // Held as the quit's own Apply holds it: a later close joins it.
            mApplying = true;
            mCloseWaiting = std::move(done);
            return true;
        }
    }
    return false;
}

SystemHooks::Message InspectorHostCore::QuestionAbout(Device *device, bool atClose)
{
    SystemHooks::Message question
        = ValueController::CheckStateAll(device, 0) != 1 ? NotApplicableQuestion(device) : ApplyQuestion(atClose);
    // Which device asks, also when it is not the one shown.
    question.title = device->LastReadName();
    return question;
}

SystemHooks::Message InspectorHostCore::ApplyQuestion(bool)
{
    SystemHooks::Message question;
    question.icon = SystemHooks::MessageIcon::Caution;
    question.text = QStringLiteral("Do you want to Apply the unsaved changes?");
    question.explanation = QStringLiteral("Unsaved changes must either be applied or discarded before moving to "
                                          "a different device or screen.");
    // Leaving a page asks as the close does: Cancel stays on the page with
    // the edits (the Search field's first letter asked with Apply and
    // Discard alone, and the box closed without an answer dropped the edits).
    question.buttons = { QStringLiteral("Apply"), QStringLiteral("Discard"), QStringLiteral("Cancel") };
    question.cancelButton = 2;
    return question;
}

SystemHooks::Message InspectorHostCore::NotApplicableQuestion(Device *device)
{
    const QList<ValueController *> rejected = ValueController::RejectedAll(device, 0);
    QStringList names;
    for (const ValueController *controller : rejected)
        if (const QString name = controller->fieldName(); !names.contains(name))
            names.append(name);
    const QString fields = CaptionText::Listed(names);
    SystemHooks::Message question;
    question.icon = SystemHooks::MessageIcon::Caution;
    question.text = QStringLiteral("%1 cannot be applied.").arg(fields);
    QString explanation;
    if (!rejected.isEmpty() && rejected.first()->validationType() == ValueController::IPAddress)
        explanation = QStringLiteral("“%1” is not an IP address: type four numbers of 0 to 255 separated by "
                                     "points (as 10.1.2.3). ")
                          .arg(Variant::ToString(rejected.first()->invalidValue()));
    explanation += names.size() > 1
        ? QStringLiteral("Correct them and apply, or discard the unsaved changes. Nothing was sent.")
        : QStringLiteral("Correct it and apply, or discard the unsaved changes. Nothing was sent.");
    question.explanation = explanation;
    question.buttons = { QStringLiteral("Cancel"), QStringLiteral("Discard") };
    question.cancelButton = 0;
    return question;
}

InspectorHostCore::Answer InspectorHostCore::AnswerOf(const SystemHooks::Message &question, int answer)
{
    // A question closed without a button means its cancel button.
    if (answer < 0 || answer >= question.buttons.size())
        answer = question.cancelButton;
    const QString button = question.buttons.value(answer);
    if (button == QLatin1String("Apply"))
        return Answer::Apply;
    if (button == QLatin1String("Discard"))
        return Answer::Discard;
    return Answer::Stay;
}

void InspectorHostCore::Rebuild()
{
    // A build changes what the device holds, never what the user typed.
    const ValueController::NotTheUser building;
    Device *device = mSelection ? mSelection() : nullptr;
    ShowInspectorButtons(0);
    const bool connected = IsOnline(device);
    // A device rebuilt for its new state, or come back to, keeps what the
    // user typed: its Apply sends in every state, and an unanswered one is
    // told. Only a device that is not online is walked for an edit.
    if (device && !connected && ValueController::CheckStateAll(device, 0) == 0)
        ValueController::ResetAllValues(device, 0);
    QPointer<Device> previous = mInspected;

    const InspectorKind kind = KindOf(device);
    if (kind == InspectorKind::None) {
        SetDetails(QStringLiteral("Nothing Selected"), true);
        if (mTabs.ShowInspectorCategory(0, true))
            emit TabsChanged();
        SwitchToInspector(nullptr, nullptr, true);
    } else {
        SetDetails(device->LastReadName(), false);
        const bool flag = kind == InspectorKind::Unknown ? true : connected;
        if (mTabs.ShowInspectorCategory(int(kind), flag))
            emit TabsChanged();
        const int tab = mTabs.selectedIndex();
        const InspectorKind lookup
            = kind == InspectorKind::Controller && tab > 0 && IsLocked(device) ? InspectorKind::LockedController
                                                                               : kind;
        if (const InspectorPaneEntry *entry = mTable ? mTable->Find(lookup, tab) : nullptr) {
            InspectorPane *pane = currentPane();
            if (!pane || pane->paneClass() != entry->paneClass) {
                pane = entry->create();
                pane->setPaneClass(entry->paneClass);
            }
            pane->setInspectorHost(mHost);
            SwitchToInspector(device, pane, entry->scrollable);
            if (entry->takesModuleIndex)
                pane->InitializeInspectorForModule(device, mLastModuleIndex);
            else
                pane->InitializeInspector(device);
        }
    }
    mShownTab = mTabs.selectedIndex();
    mShownModuleIndex = mLastModuleIndex;

    if (previous && previous.data() != device) {
        previous->setTouchedDelegate(nullptr);
        ValueController::UnlinkAllValues(previous.data(), nullptr, 0);
        // Hidden edits that failed validation would come back on a later Apply.
        if (ValueController::CheckStateAll(previous.data(), 0) == 2)
            ValueController::RevertAllValues(previous.data());
    }
    emit InspectorRebuilt();
}

void InspectorHostCore::SwitchToInspector(Device *device, InspectorPane *pane, bool scrollable)
{
    if (auto *listener = dynamic_cast<ValueDelegate *>(currentPane()); listener && mInspected)
        mInspected->RemoveValueListener(listener);
    if (mInspector)
        mInspector->SwitchToPanel(pane, scrollable);
    mInspected = device;
    if (auto *listener = dynamic_cast<ValueDelegate *>(pane); listener && device)
        device->AddValueListener(listener);
}

void InspectorHostCore::ShowInspectorTab(int tab)
{
    if (mTabs.setSelectedIndex(tab))
        emit TabsChanged();
    ShowInspectorForSelectedItem();
}

void InspectorHostCore::ShowInspectorForNodePort(qint64 moduleIndex)
{
    mLastModuleIndex = moduleIndex;
    ShowInspectorTab(1);
}

void InspectorHostCore::ShowInspectorButtons(qint64 state)
{
    const bool apply = state == 1;
    const bool cancel = state != 0;
    if (apply == mApplyEnabled && cancel == mCancelEnabled)
        return;
    mApplyEnabled = apply;
    mCancelEnabled = cancel;
    emit ButtonsChanged(apply, cancel);
}

void InspectorHostCore::SetInspectorContentHeight(qint64 height)
{
    if (mInspector)
        mInspector->setContentHeight(height);
}

void InspectorHostCore::InspectorApply()
{
    if (InspectorPane *pane = currentPane(); pane && pane->HasOwnApply())
        pane->InspectorApply();
    if (mInspected)
        mInspected->InspectorApply();
}

void InspectorHostCore::InspectorCancel()
{
    if (InspectorPane *pane = currentPane(); pane && pane->HasOwnApply())
        pane->InspectorCancel();
    if (mInspected)
        mInspected->InspectorCancel();
}

void InspectorHostCore::DeviceNameChanged(Device *device)
{
    if (device && device == mInspected.data())
        SetDetails(device->LastReadName(), false);
}

void InspectorHostCore::SetDetails(const QString &text, bool dimmed)
{
    if (text == mDetailsText && dimmed == mDetailsDimmed)
        return;
    mDetailsText = text;
    mDetailsDimmed = dimmed;
    emit DetailsChanged(text, dimmed);
}
