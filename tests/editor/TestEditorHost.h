// The editor window as the panels see it, until the window exists: the show
// tests' queue over a real Morvantis (live at the device double or offline),
// with the window's configuration, observers, remembered pages and the calls
// panels make recorded for the tests.
#pragma once

#include "async/ShowTestHost.h"
#include "common/WeakRef.h"
#include "editor/EditorHost.h"
#include "show/config/ShowConfig.h"

#include <QList>
#include <QStringList>
#include <memory>

// Stands in for the editor window by joining the show tests' queue with the EditorHost interface.
// A test sets the public fields to choose what the window reports, opens a panel on it, and
// afterwards reads the counters and lists to see what the panel asked for. Configuration and
// warnings are live: UpdateShowConfig replaces the configuration and tells both kinds of
// observers. The device, the fixture manager and the loader thread are plain pointers that the
// test must keep alive.
class TestEditorHost : public ShowTestHost, public EditorHost
{
public:
    // The controller must outlive the host, which neither copies nor deletes it. The base path
    // also becomes showPath() and is the path handed to the device with copy and move requests.
    TestEditorHost(Morvantis *controller, const QString &basePath);
    ~TestEditorHost() override;

    bool RequestCopyFile(const QString &source, const QString &destination, MVWebDAVListener *listener,
                         const QVariant &userData) override;
    // Declaring this overload hides the other RequestMoveFile forms of ShowTestHost by name. The
    // using declaration after it makes them callable again.
    bool RequestMoveFile(const QString &source, const QString &destination, MVWebDAVListener *listener,
                         const QVariant &userData, bool doNotReplace) override;
    using ShowTestHost::RequestMoveFile;
    void AsyncOpenProgressModal(const QString &title, QWidget *parent) override;
    void AsyncUpload(const QString &localPath, const QString &remotePath, AsyncItem::CallbackDelegate done) override;

    Morvantis *morvantis() const override { return mDevice; }
    bool isActive() const override { return active; }
    bool isClosing() const override { return closing; }
    bool isRealDevice() const override;
    QString showPath() const override { return mShowPath; }
    QString bundlePath() const override { return bundle; }
    void MarkChanged() override { ++changedMarks; }

    // Null until the first UpdateShowConfig. The pointer holds only until the next one, so callers
    // should fetch it again instead of keeping it.
    ShowConfig *showConfig() const override { return mConfig.get(); }
    void UpdateShowConfig(const QByteArray &text) override;
    // Only counts the request; no file is written.
    void StoreConfig() override { ++storeConfigCalls; }
    quint32 GetWarningFlags() const override { return warningFlags; }
    void ConfigChangedObserverAdd(ConfigChangedObserver *observer) override;
    void ConfigChangedObserverRemove(ConfigChangedObserver *observer) override;
    void WarningsChangedObserverAdd(WarningsChangedObserver *observer) override;
    void WarningsChangedObserverRemove(WarningsChangedObserver *observer) override;
    void DelegateAdd(SuperDelegate *delegate) override;
    void DelegateRemove(SuperDelegate *delegate) override;
    void DelegatesNotify(const QVariant &sender, const QString &name, const QVariant &value) override;
    // Tells every warnings observer the current flags, as the window does.
    void WarningsChangedObserversNotify();
    // The number of list entries, so an observer added twice counts twice.
    int warningsObserverCount() const { return int(mWarningsObservers.size()); }

    QStringList stackList() const override { return stacks; }
    QStringList zoneList() const override { return zones; }
    void RefreshCueStacks() override { ++cueStackRefreshes; }
    void HandleCueStackPathDeleted(const QString &path) override { deletedStackPaths << path; }
    bool IsCueStackSelected() const override { return cueStackSelected; }
    void MarkZoneDirty(const QString &zoneName) override { dirtyZones << zoneName; }
    void SelectRecentlyUsedZone() override { ++recentZoneSelections; }
    void SelectItemByName(const QString &name, const QString &parentName) override;
    // Sets the DMX page memory as the window does, then records the path.
    void NavigateTo(const QString &path) override;
    // There is no source list here, so nothing is ever selected in it.
    SourceListItem *SelectedSourceListItem() const override { return nullptr; }
    bool SidebarChoosingByKeys() const override { return sidebarKeys; }

    bool SendDravish(const QString &text) override;
    bool IsConsoleVisible() const override { return consoleVisible; }
    void FocusConsole(int kind) override { consoleFocused << kind; }

    // Returned by reference, so what a panel changes is still there for the next panel opened on
    // the same host.
    EditorPages &pages() override { return mPages; }
    // The function, handler and plugin managers are always null here. The fixture manager can be
    // supplied through its field.
    FunctionResourceManager *functions() const override { return nullptr; }
    FunctionResourceManager *handlers() const override { return nullptr; }
    PluginResourceManager *plugins() const override { return nullptr; }
    FixtureResourceManager *fixtures() const override { return fixtureManager; }
    QThread *fixtureLoader() const override { return loader; }

    // What a test gives the window (none by default; the test owns them).
    FixtureResourceManager *fixtureManager = nullptr;
    QThread *loader = nullptr;
    bool active = true;
    bool closing = false;
    QString bundle;
    // Assigning this tells nobody. Follow it with WarningsChangedObserversNotify(), or observers
    // keep the flags they last heard.
    quint32 warningFlags = 0;
    // Handed out by stackList(). Fill it before opening a panel that builds its choices when it is
    // created.
    QStringList stacks;
    QStringList zones;
    bool cueStackSelected = false;
    bool consoleVisible = false;
    bool sidebarKeys = false;
    QList<int> consoleFocused; // each FocusConsole kind, in order
    int changedMarks = 0;
    int storeConfigCalls = 0;
    int cueStackRefreshes = 0;
    int recentZoneSelections = 0;
    QStringList deletedStackPaths;
    QStringList dirtyZones;
    // Each entry is "parent/name", so an item without a parent starts with a slash.
    QStringList selectedItems;
    // Every path passed to NavigateTo, including those that leave the page memory alone.
    QStringList navigations;
    QStringList progressTitles;
    // Each entry reads "local -> remote", in the order the uploads were asked for.
    QStringList uploads;
    // The texts handed to UpdateShowConfig, in order.
    QList<QByteArray> updatedConfigs;

private:
    Morvantis *mDevice;
    QString mShowPath;
    std::unique_ptr<ShowConfig> mConfig;
    EditorPages mPages;
    // Weak references do not keep observers alive. One destroyed without being removed is passed
    // over when the others are told.
    QList<WeakRef<ConfigChangedObserver>> mConfigObservers;
    QList<WeakRef<WarningsChangedObserver>> mWarningsObservers;
    QList<WeakRef<SuperDelegate>> mDelegates;
};
