// Everything a panel, a list or a queue step asks of the show editor window
// that holds it: the file requests and queue of ShowFileHost, the show's state
// and configuration, its observers, the source list's cue stacks and zones,
// navigation, the console and the resource managers. The window implements it
// and is a QObject; panels hold it as a QPointer<QObject> and reach it through
// EditorHostOf, so a closed window is simply gone for them.
#pragma once

#include "show/async/AsyncItem.h"
#include "show/async/ShowFileHost.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

class FixtureResourceManager;
class FunctionResourceManager;
class Morvantis;
class PluginResourceManager;
class QThread;
class QWidget;
class ShowConfig;
class SourceListItem;

namespace LibConfig {
class Config;
}

// Told the window's show configuration whenever it changes.
class ConfigChangedObserver
{
public:
    virtual ~ConfigChangedObserver() = default;
    virtual void ConfigChanged(LibConfig::Config *config) = 0;
};

// Told the show's warning flags (4 channels, 8 model, 16 ports).
class WarningsChangedObserver
{
public:
    virtual ~WarningsChangedObserver() = default;
    virtual void WarningsChanged(quint32 flags) = 0;
};

// A general listener of the window ("ISACTIVE_CHANGED").
class SuperDelegate
{
public:
    virtual ~SuperDelegate() = default;
    virtual void Notify(const QVariant &sender, const QString &name, const QVariant &value) = 0;
};

class EditorHost;

// A control that takes the device connection and the editor window from the
// panel that holds it.
class MVController
{
public:
    virtual ~MVController() = default;
    virtual Morvantis *morvantis() const = 0;
    virtual void setMorvantis(Morvantis *morvantis) = 0;
    virtual EditorHost *editorWindow() const = 0;
    virtual void setEditorWindow(EditorHost *window) = 0;
};

// The pages and sub-panels a window remembers for the panels it makes anew.
struct EditorPages
{
    qint64 lastDMXSection = -1;
    qint64 lastDMXItem = -1;
    QString lastGeneralPanelName;
    QString lastHardwarePanelName;
    QString lastHardwareSubpanelName;
    QString lastStatusPanelName;
    QString lastStatusSubpanelName;
    QString selectStackAfterRefresh;
    bool selectZoneSettings = false;
};

class EditorHost : public virtual ShowFileHost
{
public:
    // The show warning of a channel count below what the universes use.
    static constexpr quint32 kChannelWarning = 4;

    // ---- File requests beyond ShowFileHost's
    virtual bool RequestCopyFile(const QString &source, const QString &destination, MVWebDAVListener *listener,
                                 const QVariant &userData)
        = 0;
    // doNotReplace: an existing destination stays and the request fails.
    virtual bool RequestMoveFile(const QString &source, const QString &destination, MVWebDAVListener *listener,
                                 const QVariant &userData, bool doNotReplace)
        = 0;
    using ShowFileHost::RequestMoveFile;
    // The queue's progress window over parent (none: the window itself).
    virtual void AsyncOpenProgressModal(const QString &title, QWidget *parent) = 0;
    // Queues the upload of a local folder tree to a show folder; done runs last.
    virtual void AsyncUpload(const QString &localPath, const QString &remotePath,
                             AsyncItem::CallbackDelegate done)
        = 0;

    // ---- The show
    virtual Morvantis *morvantis() const = 0;
    // The show open in the window is the device's running show.
    virtual bool isActive() const = 0;
    // From the user's close of the window until its closing sequence has run:
    // a panel leaving then leaves for good, not for a suspension.
    virtual bool isClosing() const = 0;
    virtual bool isRealDevice() const = 0;
    virtual QString showPath() const = 0;
    virtual QString bundlePath() const = 0;
    // The offline archive is packed again when the window closes.
    virtual void MarkChanged() = 0;

    // ---- Show configuration, observers and warnings
    // The current tree of show.cfg; none until it has loaded.
    virtual ShowConfig *showConfig() const = 0;
    // A new tree from the text; configuration and warnings observers are told.
    virtual void UpdateShowConfig(const QByteArray &text) = 0;
    // Stores the current tree as show.cfg, then has the device reload it.
    virtual void StoreConfig() = 0;
    virtual quint32 GetWarningFlags() const = 0;
    // Each Add tells the observer at once, then keeps it (weakly).
    virtual void ConfigChangedObserverAdd(ConfigChangedObserver *observer) = 0;
    virtual void ConfigChangedObserverRemove(ConfigChangedObserver *observer) = 0;
    virtual void WarningsChangedObserverAdd(WarningsChangedObserver *observer) = 0;
    virtual void WarningsChangedObserverRemove(WarningsChangedObserver *observer) = 0;
    virtual void DelegateAdd(SuperDelegate *delegate) = 0;
    virtual void DelegateRemove(SuperDelegate *delegate) = 0;
    virtual void DelegatesNotify(const QVariant &sender, const QString &name, const QVariant &value) = 0;

    // ---- Cue stacks, zones and the source list
    virtual QStringList stackList() const = 0;
    virtual QStringList zoneList() const = 0;
    virtual void RefreshCueStacks() = 0;
    virtual void HandleCueStackPathDeleted(const QString &path) = 0;
    virtual bool IsCueStackSelected() const = 0;
    virtual void MarkZoneDirty(const QString &zoneName) = 0;
    virtual void SelectRecentlyUsedZone() = 0;
    virtual void SelectItemByName(const QString &name, const QString &parentName) = 0;
    // "Section/Item/Page/Detail", "//" for a literal slash.
    virtual void NavigateTo(const QString &path) = 0;
    virtual SourceListItem *SelectedSourceListItem() const = 0;
    // True while a key on the sidebar chooses the page being shown: the keys
    // stay on the sidebar, where the user moves on by keys.
    virtual bool SidebarChoosingByKeys() const = 0;

    // ---- Console
    virtual bool SendDravish(const QString &text) = 0;
    virtual bool IsConsoleVisible() const = 0;
    // Gives the keyboard focus to a console input: 1 Dravish, 2 JavaScript,
    // -1 the kind chosen last.
    virtual void FocusConsole(int kind) = 0;

    // ---- Remembered pages and the show's resources
    virtual EditorPages &pages() = 0;
    virtual FunctionResourceManager *functions() const = 0;
    virtual FunctionResourceManager *handlers() const = 0;
    virtual PluginResourceManager *plugins() const = 0;
    virtual FixtureResourceManager *fixtures() const = 0;
    // The thread that rebuilds the fixture library (the window gets it from
    // the application at start-up).
    virtual QThread *fixtureLoader() const = 0;
};

// The window behind a weak reference; none when it is gone or is no editor window.
inline EditorHost *EditorHostOf(const QPointer<QObject> &window)
{
    return dynamic_cast<EditorHost *>(window.data());
}

// The QObject through which a window is held weakly.
inline QObject *EditorHostObject(EditorHost *host)
{
    return dynamic_cast<QObject *>(host);
}
