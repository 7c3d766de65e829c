// The device navigator, the application's main window: the filter side bar,
// the device list and the inspector area in three columns. One instance,
// reached through Instance(); closing it quits the application.
//
// Until the inspector host lands, the inspector area is an empty pane.
#pragma once

#include "controls/actions/CommandTarget.h"
#include "device/registry/DeviceManagerDelegate.h"
#include "navigator/DeviceColumns.h"
#include "navigator/DeviceFilter.h"
#include "navigator/DeviceGroups.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class CollapseGroup;
class Device;
class DeviceManager;
class QAction;
class QLabel;
class QMenu;
class QTimer;
class SuperCheckbox;
class MVDeviceListBox;
class SuperListBox;
class SuperPopupMenu;
class SuperPushButton;
class SuperTextField;
class TagFilterButton;

class NavigatorWindow : public QMainWindow, public CommandTarget, public DeviceManagerDelegate
{
    Q_OBJECT

public:
    // groupFolder: where "Groups.csv" lies, empty for the device list's folder.
    explicit NavigatorWindow(DeviceManager *manager, const QString &groupFolder = QString(),
                             QWidget *parent = nullptr);
    ~NavigatorWindow() override;

    // The one navigator, none before it is made or after it closed.
    static NavigatorWindow *Instance();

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
    bool IsDeviceFiltered(Device &device) const;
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
    // Where Export and Import ask for their file; none uses the file dialog.
    std::function<QString(bool save)> chooseFile;
    // Shows the context menu and answers the chosen item; none runs it at the pointer.
    std::function<QAction *(QMenu *menu)> contextMenuRunner;
    void ShowDeviceContextMenu(const QPoint &pos);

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

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    QWidget *BuildSideBar();
    QWidget *BuildListArea();
    QWidget *BuildInspectorArea();
    void BindFilterHandlers();
    void OpenColumnChooserWindow();
    void ColourCountLabel();
    void LastSeenMenu_SelectionChanged();
    void FilterGroupListbox_CellAction(int row, int column);
    bool GroupRowChecked(int row) const;
    void SetGroupRowChecked(int row, bool checked);
    void ToggleGroupRow(int row);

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
