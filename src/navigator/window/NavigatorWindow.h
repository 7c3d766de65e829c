// The device navigator, the application's main window: the filter side bar,
// the device list and the inspector area in three columns. One instance,
// reached through Instance(); closing it quits the application.
//
// The window is the inspector host the panes see (InspectorHost); the host's
// logic lies in InspectorHostCore, which the window feeds with the selection
// and mirrors in its tab bar, View menu, label and Apply/Cancel buttons.
#pragma once

#include "controls/actions/CommandTarget.h"
#include "device/registry/DeviceManagerDelegate.h"
#include "navigator/inspectors/InspectorHost.h"
#include "navigator/DeviceColumns.h"
#include "navigator/DeviceFilter.h"
#include "navigator/DeviceGroups.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class CollapseGroup;
class Device;
class DeviceManager;
class QAction;
class QDrag;
class QLabel;
class QMenu;
class QTimer;
class SuperCheckbox;
class MVDeviceListBox;
struct MVDeviceListRowData;
class InspectorHostCore;
class InspectorPane;
class NavigatorClearDeviceCacheWindow;
class QTabBar;
class ScrollContainer;
class SendCommandWindow;
class SuperListBox;
class SuperPopupMenu;
class SuperPushButton;
class SuperTextField;
class TagFilterButton;
class ValueController;

class NavigatorWindow : public QMainWindow,
                        public CommandTarget,
                        public DeviceManagerDelegate,
                        public InspectorHost
{
    Q_OBJECT

public:
    // groupFolder: where "Groups.csv" lies, empty for the device list's folder.
    explicit NavigatorWindow(DeviceManager *manager, const QString &groupFolder = QString(),
                             QWidget *parent = nullptr);
    ~NavigatorWindow() override;

    // The one navigator, none before it is made or after it closed.
    static NavigatorWindow *Instance();
    // Its size when no stored size says otherwise.
    static constexpr QSize kOpeningSize { 1300, 550 };

    // ---- Lifecycle
    // Restores size, sort, filters and groups, and fills the list.
    void Open();
    // Stores size, sort, filters and groups. Run by closeEvent.
    void StoreState();

    // ---- Filters
    qint64 filterType() const { return mFilterType; }
    qint64 filterTag() const { return mFilterTag; }
    qint64 filterConnected() const { return mFilterConnected; }
    qint64 filterRemote() const { return mFilterRemote; }
    QString filterGroup() const { return mFilterGroup; }
    void setFilterType(qint64 value);
    void setFilterTag(qint64 value);
    void setFilterConnected(qint64 value);
    void setFilterRemote(qint64 value);
    void setFilterGroup(const QString &value);
    qint64 excludeFromCounting() const { return mExcludeFromCounting; }

    void UpdateFilterType();
    void UpdateFilterTag();
    void UpdateFilterConnected();
    void UpdateFilterRemote();
    void UpdateFilterGroup();
    void UpdateClearFilterButton();
    void ClearFilters();
    DeviceFilter::State FilterState() const;

    // ---- The list
    virtual void UpdateDeviceList();
    void UpdateFilterAvailability();
    void RebuildColumns();
    // A notification asks for a rebuild: one deferred rebuild for a burst.
    void RequestDeviceListUpdate();
    const QList<Device *> &visibleDevices() const { return mVisibleDevices; }
    const QList<DeviceListColumn> &columnID() const { return mColumnID; }
    Device *DeviceForRow(int row) const;
    Device *FirstSelectedDevice() const;
    // Opens every selected row's device, first row to last.
    void DoOpenSelectedDevices();
    int rebuildCount() const { return mRebuildCount; }

    // ---- Groups
    DeviceGroups &groups() { return mGroups; }
    void UpdateGroupList();
    // Create, rename, change or delete a group (the dialog's answer and the
    // list's delete key), then write the file.
    void StoreGroup(const QString &oldName, const QString &newName, const QString &members);
    void OpenGroupSelectorWindow(const QString &name, const QString &members);
    // Stands in for the group dialog in tests; none opens the dialog.
    std::function<void(NavigatorWindow *, const QString &name, const QString &members)> groupSelector;

    // ---- Menus
    bool HandlesCommand(const QString &name) const override;
    bool RunCommand(const QString &name, int index) override;
    void MenuBarSelected() override;
    void SetTag(Device *device, qint64 tag);
    // Export of the visible devices; a failed write tells the user the file.
    bool ExportDevices(const QString &file);
    void ImportDevices(const QString &file);
    // Shows the context menu and answers the chosen item; none runs it at the pointer.
    std::function<QAction *(QMenu *menu)> contextMenuRunner;
    void ShowDeviceContextMenu(const QPoint &pos);
    // A show row's drag: "mv2.show", the controller's serial, code 30, the show path.
    bool DragShowRow(QDrag *drag, int row);

    // ---- Inspector host (InspectorHost, forwarded to the core)
    void ShowInspectorForSelectedItem() override;
    void ShowInspectorTab(int tab) override;
    void ShowInspectorForNodePort(qint64 moduleIndex) override;
    void SetLastModuleIndex(qint64 moduleIndex) override;
    void ShowInspectorButtons(qint64 state) override;
    void SetInspectorContentHeight(qint64 height) override;
    InspectorHostCore *inspectorCore() const { return mInspectorCore; }
    Device *inspectedDevice() const;
    InspectorPane *currentInspectorPane() const;
    QLabel *DetailsLabel() const;
    QTabBar *InspectorSelectorButton() const;
    ScrollContainer *Inspector() const;
    QMenu *ViewMenu() const;

    // ---- Menu rules: the first selected row's device (a show row gives its controller)
    bool MenuEnableIdentify() const;
    bool MenuEnableSetPassword() const;
    bool MenuEnableSendCommand() const;
    bool MenuEnableUpdateFirmware() const;
    bool MenuEnableReboot() const;
    bool MenuEnableOpenWeb() const;
    bool MenuEnableNewShow() const;
    // Rules no menu consults yet: show rows and offline mode.
    bool MenuEnableDeleteShow() const;
    bool MenuEnableSetActive() const;
    bool MenuEnableRenameShow() const;
    bool MenuEnableDownloadShow() const;
    bool MenuEnableUploadShow() const;
    bool MenuEnableDisable() const;
    bool MenuCheckedSetActive() const;
    bool MenuCheckedDisable() const;

    // ---- Device actions (none: the first selected row's device)
    void HandleIdentify(Device *device) override;
    void HandleSetPassword(Device *device) override;
    void HandleUpdateFirmware(Device *device) override;
    void HandleOpenWeb(Device *device);
    void HandleReboot(Device *device);
    void HandleSendCommand(Device *device);
    void SendCommandHandler(SendCommandWindow *sheet, const QString &text);
    // Sends the text once to every show controller among the selected rows.
    void DoSendCommand(const QString &text);
    void HandleSetTag(qint64 tag, Device *device);
    // Offline mode on or off for the selected devices.
    void HandleDisable(bool disable);
    // The first selected controller's web page, or telnet with Option held.
    void DoOpenURL();
    void DoAddRemoteDevice();
    void OpenClearDeviceCacheWindow();
    // The clear-cache dialog's answer: removes the devices the scope selects.
    void ClearCache(NavigatorClearDeviceCacheWindow *dialog, int scope);

    // ---- Controls, looked up by name
    SuperTextField *MainSearchField() const;
    SuperCheckbox *Checkbox(const char *name) const;
    QLabel *Label(const char *name) const;
    TagFilterButton *FilterTagButton(int index) const;
    SuperPopupMenu *LastSeenMenu() const;
    SuperListBox *FilterGroupListbox() const;
    MVDeviceListBox *DeviceList() const;
    SuperPushButton *Button(const char *name) const;
    CollapseGroup *FilterTypeUnknownGroup() const;
    QLabel *DeviceCountLabel() const;

    // ---- DeviceManagerDelegate
    void DeviceChangedState(Device *device) override;
    void DeviceListUpdated() override;
    void DeviceTimedOut(Device *device) override;
    void DeviceUpdated(Device *device) override;
    void EnableNoDevicesMessage() override { }
    // A device's value changed: its row repaints when the value's column is shown.
    void ValueUpdated(ValueController *controller);
    // Repaints the list; rows and counts stay.
    void RefreshDeviceList();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Qt hands the keys of a control being hidden or turned off on from
    // here: the inspector's go straight where they belong (no stray stop).
    bool focusNextPrevChild(bool next) override;

private:
    // The child named name, remembered after the first search: each rebuild
    // asks for its controls by name many times over.
    template <typename T>
    T *Named(const char *name) const
    {
        const QByteArray key = QByteArray::fromRawData(name, qsizetype(qstrlen(name)));
        if (const auto found = mNamedChildren.constFind(key); found != mNamedChildren.cend())
            if (T *child = qobject_cast<T *>(found->data()))
                return child;
        T *child = findChild<T *>(QLatin1String(name));
        mNamedChildren.insert(QByteArray(name), child);
        return child;
    }
    // The counts from facts already read; all: every device's.
    void UpdateFilterAvailability(const QList<DeviceFilter::Facts> &visible, const QList<DeviceFilter::Facts> &all,
                                  const DeviceFilter::State &state);
    void BuildControls();
    QWidget *BuildSideBar();
    QWidget *BuildListArea();
    QWidget *BuildInspectorArea();
    void BindFilterHandlers();
    void OpenColumnChooserWindow();
    void ColourCountLabel();
    void ColourDetailsLabel();
    void LastSeenMenu_SelectionChanged();
    void FilterGroupListbox_CellAction(int row, int column);
    bool GroupRowChecked(int row) const;
    void SetGroupRowChecked(int row, bool checked);
    void ToggleGroupRow(int row);
    // Inspector area
    void BindInspector();
    void SyncInspectorTabs();
    void RebuildViewMenu();
    void CheckViewMenu();
    // Tab from the shown pane's last control reaches Cancel and then Apply.
    void ChainInspectorButtons();
    void AddHelp();
    void PlaceHelpAgain(QLabel *label);
    // The keys stay in the inspector when the control that has them goes.
    void KeepInspectorKeys(QWidget *old, QWidget *now);
    QWidget *InspectorKeysAfter(bool wasButton) const;
    // The window not active (a question over it): its keys, left in the
    // inspector, are put where they belong before it is active again.
    void KeepInspectorKeysWhileAway();
    // Rebuilds when the selection's device is not the inspected one.
    void FollowSelection();
    // The close's question about the inspector's unapplied edits: true when
    // nothing is asked; false while the answer (or the device's, after Apply)
    // is awaited, which a quit waits for, and when the user stays.
    bool InspectorLetsClose();
    Device *TargetDevice(Device *device) const;
    std::shared_ptr<MVDeviceListRowData> FirstSelectedRowData() const;
    int SelectedRowCount() const;

    mutable QHash<QByteArray, QPointer<QObject>> mNamedChildren;
    InspectorHostCore *mInspectorCore = nullptr;
    // The pane last chained before Cancel and Apply, and the window chain's
    // last widget then: a widget made later joins the chain there.
    QPointer<QWidget> mChainedPane;
    QPointer<QWidget> mChainedTail;
    QList<QAction *> mViewItems;
    bool mSyncingTabs = false;
    // The page's control that last had the keys.
    QPointer<QWidget> mInspectorKeys;
    // The window's keys were last in the inspector area; on Apply or Cancel.
    bool mKeysInInspector = false;
    bool mKeysOnInspectorButton = false;
    bool mInspectedChangedState = false;
    // The device whose page the user stayed on (Cancel on the leaving
    // question) though the filters had taken its row: listed whatever they
    // say while the inspector shows it, so list and inspector agree.
    QPointer<Device> mKeptListed;
    bool mSelectKept = false;
    // From the close's question until its answer and the device's are in.
    bool mInspectorAsking = false;
    bool mRecountAll = false;

    DeviceManager *mManager;
    DeviceGroups mGroups;
    qint64 mFilterType = 0;
    qint64 mFilterTag = 0;
    qint64 mFilterConnected = 0;
    qint64 mFilterRemote = 0;
    QString mFilterGroup;
    qint64 mExcludeFromCounting = DeviceFilter::kCountAll;
    QList<Device *> mVisibleDevices;
    QList<DeviceListColumn> mColumnID;
    QString mHeaderLine;
    DeviceColumns::Sort mInitialSort;
    QTimer *mLastSeenTimer = nullptr;
    bool mUpdateQueued = false;
    bool mOpened = false;
    int mRebuildCount = 0;
    bool mCountFiltered = false;

    // ---- Show actions on a controller (NavigatorShowActions.cpp) ----
    // The class keys declare the types where this block first names them.
public:
    void ShowNewShowDialog();
    void CreateNewShowCallback(class NewOrRenameShowWindow *dialog, class Morvantis *device, const QString &oldName,
                               const QString &newName);
    void DoCreateNewDeviceShow(Morvantis *device, const QString &name);
    void DoSetActiveShow(Morvantis *device, const QString &name);
    void DoDeleteShow(Morvantis *device, const QString &name);
    void ShowRenameShowDialog(QWidget *control);
    void RenameShowCallback(NewOrRenameShowWindow *dialog, Morvantis *device, const QString &oldName,
                            const QString &newName);
    void DoRenameShow(Morvantis *device, const QString &oldName, const QString &newName);
    void HandleEditorWindowClosedForMorvantis(Morvantis *device);
    // A new show on the local disk from the templates: a destination ending
    // "/" becomes a folder, any other an archive. False when it failed.
    bool DoCreateNewOfflineShow(const QString &destination);
    void HandleDownloadShow();
    void DoDownloadShow(Morvantis *device, const QString &showPath, const QString &folder);
    void HandleUploadShow(bool chooseFolder);
    void DoUploadShow(Morvantis *device, const QString &item);
    class ShowCommands *showCommands() const { return mShowActions.commands; }

private:
    // Made with the window: the commands' answers come back here, and device
    // drops reach DoUploadShow while the window lives.
    struct ShowActions
    {
        explicit ShowActions(NavigatorWindow *window);
        ~ShowActions();
        ShowActions(const ShowActions &) = delete;
        ShowActions &operator=(const ShowActions &) = delete;
        ShowCommands *commands = nullptr;
    };
    Morvantis *SelectedController(int *row = nullptr) const;
    void ShowCommand_Activated(Morvantis *controller);
    void ShowCommand_ListChanged(Morvantis *controller, bool markRows);
    ShowActions mShowActions { this };
    // ---- end of the show actions ----
};
