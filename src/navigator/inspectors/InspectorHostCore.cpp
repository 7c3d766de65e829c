#include "navigator/inspectors/InspectorHostCore.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "common/values/Variant.h"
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
    SystemHooks::Message question = UnsavedChangesQuestion();
    question.cancelButton = 1;
    mQuestionOpen = true;
    QPointer<InspectorHostCore> self(this);
    QPointer<Device> asked(inspected);
    SystemHooks::ShowWindowMessage(question, mWindow.data(), [self, asked](int answer) {
        if (!self)
            return;
        self->mQuestionOpen = false;
        self->mRebuildWaiting = false;
        DebugExtensions::AtTop("Inspector", [&] {
            if (asked) {
                if (answer == 0)
                    asked->InspectorApply();
                else
                    ValueController::RevertAllValues(asked.data());
            }
            self->Rebuild();
        });
    });
}

void InspectorHostCore::InspectorMayClose(std::function<void(bool)> done)
{
    if (mQuestionOpen) {
        done(false);
        return;
    }
    Device *inspected = deviceToAskAbout();
    if (!inspected) {
        done(true);
        return;
    }
    SystemHooks::Message question = UnsavedChangesQuestion();
    question.buttons.append(QStringLiteral("Cancel"));
    question.cancelButton = 2;
    mQuestionOpen = true;
    QPointer<InspectorHostCore> self(this);
    QPointer<Device> asked(inspected);
    // A window that stays shows what changed while it asked.
    const auto answered = [self, done](bool go) {
        if (!go && self && std::exchange(self->mRebuildWaiting, false))
            self->Rebuild();
        done(go);
    };
    SystemHooks::ShowWindowMessage(question, mWindow.data(), [self, asked, done = answered](int answer) {
        if (!self)
            return;
        self->mQuestionOpen = false;
        if (!asked || (answer != 0 && answer != 1)) {
            done(!asked);
            return;
        }
        if (answer == 1) {
            ValueController::RevertAllValues(asked.data());
            done(true);
            return;
        }
        // The close waits for the device's answer; what it did not take keeps
        // the window, and so does an Apply that failed on its way (logged).
        const auto told = std::make_shared<bool>(false);
        const auto once = [told, done](bool applied) {
            if (!std::exchange(*told, true))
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
    return IsOnline(inspected) && ValueController::CheckStateAll(inspected, 0) == 1 ? inspected : nullptr;
}

SystemHooks::Message InspectorHostCore::UnsavedChangesQuestion()
{
    SystemHooks::Message question;
    question.icon = SystemHooks::MessageIcon::Caution;
    question.text = QStringLiteral("Do you want to Apply the unsaved changes?");
    question.explanation = QStringLiteral("Unsaved changes must either be applied or discarded before moving to "
                                          "a different device or screen.");
    question.buttons = { QStringLiteral("Apply"), QStringLiteral("Discard") };
    return question;
}

void InspectorHostCore::Rebuild()
{
    Device *device = mSelection ? mSelection() : nullptr;
    ShowInspectorButtons(0);
    const bool connected = IsOnline(device);
    if (device && !connected)
        ValueController::ResetAllValues(device, 0);
    QPointer<Device> previous = mInspected;

    const InspectorKind kind = KindOf(device);
    if (kind == InspectorKind::None) {
        SetDetails(QStringLiteral("Nothing Selected"), true);
        if (mTabs.ShowInspectorCategory(0, true))
            emit TabsChanged();
        SwitchToInspector(nullptr, nullptr, true);
    } else {
        SetDetails(Variant::ToString(device->deviceName->value()), false);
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
        SetDetails(Variant::ToString(device->deviceName->value()), false);
}

void InspectorHostCore::SetDetails(const QString &text, bool dimmed)
{
    if (text == mDetailsText && dimmed == mDetailsDimmed)
        return;
    mDetailsText = text;
    mDetailsDimmed = dimmed;
    emit DetailsChanged(text, dimmed);
}
