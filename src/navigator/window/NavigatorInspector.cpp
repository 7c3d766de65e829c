// The inspector area: the window hands the core its scroll container and the
// selection, forwards the panes' host calls, and mirrors what the core
// reports in the label, the tab bar, the View menu and Apply/Cancel.
#include "navigator/window/NavigatorWindow.h"

#include "common/colors/ColorExtensions.h"
#include "controls/TabChain.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/containers/ScrollContainer.h"
#include "device/registry/DeviceManager.h"
#include "navigator/devicelist/MVDeviceListBox.h"
#include "navigator/inspectors/InspectorHostCore.h"
#include "navigator/inspectors/InspectorPane.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>

void NavigatorWindow::BindInspector()
{
    mInspectorCore = new InspectorHostCore(this, Inspector(), this, this);
    mInspectorCore->setSelectionSource([this] { return FirstSelectedDevice(); });
    // A device left with a refused Apply holds pending edits a close asks about.
    mInspectorCore->setDeviceSource([this] {
        QList<Device *> devices;
        if (mManager)
            for (const std::shared_ptr<Device> &device : mManager->devices)
                devices << device.get();
        return devices;
    });
    // Staying on a page whose edits cannot be applied selects its device again.
    mInspectorCore->setSelectionRestorer([this](Device *device) {
        if (const int row = DeviceList()->RowForDevice(device); row >= 0) {
            DeviceList()->setSelectedRow(row);
            return;
        }
        // The letter typed into Search (a filter) took its row: the row comes
        // back, chosen, as long as the page shows it (the list read "No
        // matches." beside the device's page and its edit).
        mKeptListed = device;
        mSelectKept = true;
        UpdateDeviceList();
    });
    connect(mInspectorCore, &InspectorHostCore::ButtonsChanged, this, [this](bool apply, bool cancel) {
        Button("InspectorApplyButton")->setEnabled(apply);
        Button("InspectorCancelButton")->setEnabled(cancel);
        KeepInspectorKeysWhileAway();
        // Rows a pane adds once its device answers end the window's chain.
        ChainInspectorButtons();
    });
    connect(mInspectorCore, &InspectorHostCore::InspectorRebuilt, this, [this] {
        // The user left the page kept listed: the filters decide its row again.
        if (mKeptListed && mKeptListed != inspectedDevice()) {
            mKeptListed = nullptr;
            RequestDeviceListUpdate();
        }
        KeepInspectorKeysWhileAway();
        ChainInspectorButtons();
    });
    connect(mInspectorCore, &InspectorHostCore::DetailsChanged, this, [this](const QString &text, bool) {
        DetailsLabel()->setText(text);
        PlaceHelpAgain(DetailsLabel());
        ColourDetailsLabel();
    });
    connect(mInspectorCore, &InspectorHostCore::TabsChanged, this, &NavigatorWindow::SyncInspectorTabs);
    connect(Button("InspectorApplyButton"), &SuperPushButton::Pressed, mInspectorCore,
            &InspectorHostCore::InspectorApply);
    connect(Button("InspectorCancelButton"), &SuperPushButton::Pressed, mInspectorCore,
            &InspectorHostCore::InspectorCancel);
    // Only the user's choice of a tab rebuilds; the mirror sets it quietly.
    connect(InspectorSelectorButton(), &QTabBar::currentChanged, this, [this](int index) {
        if (!mSyncingTabs && index >= 0)
            ShowInspectorTab(index);
    });
    connect(qApp, &QApplication::focusChanged, this, &NavigatorWindow::KeepInspectorKeys);
    MVDeviceListBox *list = DeviceList();
    connect(list, &SuperListBox::SelectionChanged, this, &NavigatorWindow::FollowSelection);
    connect(list, &MVDeviceListBox::RowRemoved, this, [this](int, Device *) { FollowSelection(); });
    ColourDetailsLabel();
    RebuildViewMenu();
}

void NavigatorWindow::ColourDetailsLabel()
{
    QLabel *label = DetailsLabel();
    const bool dimmed = !mInspectorCore || mInspectorCore->detailsDimmed();
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ColorExtensions::UIColor(dimmed ? 18 : 22));
    label->setPalette(palette);
}

void NavigatorWindow::ChainInspectorButtons()
{
    // A pane is embedded after the window was built: its controls end the
    // window's chain unless Cancel and Apply are put after them.
    InspectorPane *pane = currentInspectorPane();
    if (!pane)
        return;
    // The same pane with no widget made since stands where it was put: the
    // walk goes over the whole window's chain, a fifth of a switch
    // between two devices that share the pane.
    if (pane == mChainedPane && window()->previousInFocusChain() == mChainedTail)
        return;
    TabChain::AfterForm(pane, { Button("InspectorCancelButton"), Button("InspectorApplyButton") });
    mChainedPane = pane;
    mChainedTail = window()->previousInFocusChain();
}

namespace {

bool TakesKeys(const QWidget *control)
{
    return control && control->isVisible() && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus);
}

} // namespace

void NavigatorWindow::KeepInspectorKeys(QWidget *old, QWidget *now)
{
    QWidget *area = Named<QWidget>("InspectorArea");
    InspectorPane *pane = currentInspectorPane();
    if (now && pane && pane->isAncestorOf(now))
        mInspectorKeys = now;
    if (now && now->window() == this) {
        mKeysInInspector = area && area->isAncestorOf(now);
        mKeysOnInspectorButton = now == Button("InspectorApplyButton") || now == Button("InspectorCancelButton");
    }
    // Only a control of the inspector that can no longer hold the keys (Apply
    // and Cancel off after an Apply, a page replaced, a control a change of
    // state hides) lets Qt hand them on: to the window's next Tab stop, the
    // Search field, or to nothing.
    if (!area || !old || !area->isAncestorOf(old) || (now && area->isAncestorOf(now)) || TakesKeys(old))
        return;
    if (!isActiveWindow() || (now && now->window() != this))
        return;
    const bool wasButton = old == Button("InspectorApplyButton") || old == Button("InspectorCancelButton");
    QPointer<QWidget> landed = now;
    // After Qt has finished moving them (a page is replaced in steps).
    QMetaObject::invokeMethod(
        this,
        [this, landed, wasButton] {
            if (QApplication::focusWidget() != landed.data())
                return;
            if (QWidget *target = InspectorKeysAfter(wasButton))
                target->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

bool NavigatorWindow::focusNextPrevChild(bool next)
{
    // A Tab press comes from a control that can hold the keys; Qt's hand-off
    // of one hidden (its page replaced) or turned off (Apply after an Apply)
    // would stop at the Search field first, which a reader speaks.
    QWidget *keys = QApplication::focusWidget();
    QWidget *area = findChild<QWidget *>(QStringLiteral("InspectorArea"));
    if (keys && area && area->isAncestorOf(keys) && !TakesKeys(keys)) {
        const bool wasButton = keys == Button("InspectorApplyButton") || keys == Button("InspectorCancelButton");
        if (QWidget *target = InspectorKeysAfter(wasButton); target && target != keys && TakesKeys(target)) {
            target->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QMainWindow::focusNextPrevChild(next);
}

void NavigatorWindow::KeepInspectorKeysWhileAway()
{
    // Qt would give the window's keys back, once it is active again, to the
    // control they left if it is still there, else to its first Tab stop.
    if (isActiveWindow() || !mKeysInInspector || !mOpened)
        return;
    QWidget *area = findChild<QWidget *>(QStringLiteral("InspectorArea"));
    QWidget *keys = focusWidget();
    if (keys && (!area || !area->isAncestorOf(keys) || TakesKeys(keys)))
        return;
    if (QWidget *target = InspectorKeysAfter(mKeysOnInspectorButton); target && TakesKeys(target))
        target->setFocus(Qt::OtherFocusReason);
}

QWidget *NavigatorWindow::InspectorKeysAfter(bool wasButton) const
{
    InspectorPane *pane = currentInspectorPane();
    // Apply or Cancel went off: back to the page's control the user left for them.
    if (wasButton && pane && TakesKeys(mInspectorKeys) && pane->isAncestorOf(mInspectorKeys))
        return mInspectorKeys;
    // The page replaced, or its control taken away: the page's tabs.
    if (QTabBar *tabs = InspectorSelectorButton(); TakesKeys(tabs))
        return tabs;
    return DeviceList();
}

void NavigatorWindow::FollowSelection()
{
    if (!mInspectorCore || !mOpened)
        return;
    // A pane left without its device (removed from the list) goes as well.
    if (FirstSelectedDevice() != inspectedDevice() || (!inspectedDevice() && currentInspectorPane()))
        ShowInspectorForSelectedItem();
}

// ---- InspectorHost

void NavigatorWindow::ShowInspectorForSelectedItem()
{
    mInspectedChangedState = false;
    mInspectorCore->ShowInspectorForSelectedItem();
}

void NavigatorWindow::ShowInspectorTab(int tab)
{
    mInspectorCore->ShowInspectorTab(tab);
}

void NavigatorWindow::ShowInspectorForNodePort(qint64 moduleIndex)
{
    mInspectorCore->ShowInspectorForNodePort(moduleIndex);
}

void NavigatorWindow::SetLastModuleIndex(qint64 moduleIndex)
{
    mInspectorCore->SetLastModuleIndex(moduleIndex);
}

void NavigatorWindow::ShowInspectorButtons(qint64 state)
{
    mInspectorCore->ShowInspectorButtons(state);
}

void NavigatorWindow::SetInspectorContentHeight(qint64 height)
{
    mInspectorCore->SetInspectorContentHeight(height);
}

Device *NavigatorWindow::inspectedDevice() const
{
    return mInspectorCore ? mInspectorCore->inspectedDevice() : nullptr;
}

InspectorPane *NavigatorWindow::currentInspectorPane() const
{
    return mInspectorCore ? mInspectorCore->currentPane() : nullptr;
}

// ---- Tabs and the View menu

void NavigatorWindow::SyncInspectorTabs()
{
    const InspectorTabs &model = mInspectorCore->tabs();
    QTabBar *bar = InspectorSelectorButton();
    mSyncingTabs = true;
    // With nothing selected the bar hides and keeps its last tabs.
    if (model.visible()) {
        bool same = bar->count() == model.tabs().size();
        for (int i = 0; same && i < bar->count(); ++i)
            same = bar->tabText(i) == model.tabs().at(i).caption;
        if (!same) {
            while (bar->count() > 0)
                bar->removeTab(bar->count() - 1);
            for (const InspectorTabs::Tab &tab : model.tabs())
                bar->addTab(tab.caption);
        }
        for (int i = 0; i < model.tabs().size(); ++i)
            bar->setTabEnabled(i, model.tabs().at(i).enabled);
    }
    bar->setVisible(model.visible());
    if (model.selectedIndex() < bar->count())
        bar->setCurrentIndex(model.selectedIndex());
    mSyncingTabs = false;
    RebuildViewMenu();
}

void NavigatorWindow::RebuildViewMenu()
{
    QMenu *menu = ViewMenu();
    if (!menu || !mInspectorCore)
        return;
    menu->clear();
    qDeleteAll(mViewItems);
    mViewItems.clear();
    for (const InspectorTabs::ViewItem &item : mInspectorCore->tabs().viewMenu()) {
        // Owned by the window: the menu's clear() leaves them to qDeleteAll.
        auto *action = new QAction(item.text, this);
        if (item.separator) {
            action->setSeparator(true);
        } else if (item.tag < 0) {
            // "No Tabs Available" leads nowhere.
            action->setEnabled(false);
        } else {
            const int tag = item.tag;
            action->setData(tag);
            action->setCheckable(true);
            action->setShortcut(ActionRegistry::ShortcutFromText(QStringLiteral("Cmd+") + item.key));
            connect(action, &QAction::triggered, this, [this, tag] { ShowInspectorTab(tag); });
        }
        menu->addAction(action);
        mViewItems.append(action);
    }
    CheckViewMenu();
}

void NavigatorWindow::CheckViewMenu()
{
    const InspectorTabs &model = mInspectorCore->tabs();
    for (QAction *action : std::as_const(mViewItems)) {
        if (action->isSeparator())
            break;
        if (!action->isCheckable())
            continue;
        InspectorTabs::ViewItem item { action->text(), action->data().toInt(), QString(), false };
        action->setChecked(model.IsViewItemChecked(item));
    }
}

// ---- Controls of the inspector area

QLabel *NavigatorWindow::DetailsLabel() const
{
    return Label("DetailsLabel");
}

QTabBar *NavigatorWindow::InspectorSelectorButton() const
{
    return findChild<QTabBar *>(QStringLiteral("InspectorSelectorButton"));
}

ScrollContainer *NavigatorWindow::Inspector() const
{
    return findChild<ScrollContainer *>(QStringLiteral("Inspector"));
}

QMenu *NavigatorWindow::ViewMenu() const
{
    return menuBar() ? ActionRegistry::ChildMenu(menuBar(), QStringLiteral("ViewMenu")) : nullptr;
}
