/*
 * Walks the running application page by page, taking a picture of each and checking it. Plan()
 * queues the first steps; as each page comes up, its step may add the pages found inside it.
 * Everything runs from the event loop: Next() starts a step and the timer, Poll() waits until the
 * page has settled, PageShown() checks and pictures it, and Next() is scheduled again. A failure
 * is printed and counted and the walk goes on; Finish() ends the program with 1 if there were
 * failures, else 0.
 */
#include "app/PageWalk.h"

#include "app/App.h"
#include "app/AppWindows.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/SuperPopupMenu.h"
#include "controls/drawing/EdgeReading.h"
#include "controls/lists/SuperListBox.h"
#include "controls/sourcelist/SourceList.h"
#include "controls/web/WebLibPage.h"
#include "device/controller/Morvantis.h"
#include "device/registry/DeviceManager.h"
#include "editor/config/DMXEditorPanel.h"
#include "editor/panels/MVEditorPanel.h"
#include "editor/window/EditorWindow.h"
#include "editors/fixtures/AddFixtureWindow.h"
#include "editors/functions/FunctionChooserHook.h"
#include "editors/functions/FunctionsEditorPanel.h"
#include "editors/patch/DMXFixtureEditorPanel.h"
#include "editors/stations/StationsEditorPanel.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/lists/MVStationMenu.h"
#include "editor/lists/ResourceListBox.h"
#include "live/status/StatusEditorPanel.h"
#include "navigator/devicelist/MVDeviceListBox.h"
#include "navigator/inspectors/controller/MorvantisShowInspector.h"
#include "navigator/window/NavigatorWindow.h"
#include "settings/SettingsSectionPanel.h"
#include "tools/functions/FunctionsAddEventWindow.h"
#include "tools/plugins/PluginsEditorPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <cstdio>
#include <deque>
#include <functional>

namespace PageWalk {

namespace {

// Polls of the settled state: a page counts as shown once it has held for kSteadyPolls.
constexpr int kPollMs = 40;
// These must come in a row: at 40 ms apart, the fourth good poll is about 120 ms after the first,
// and one bad poll starts the count again.
constexpr int kSteadyPolls = 4;
// Counted from just before the step's act, so a slow act uses up part of it.
constexpr int kStepTimeoutMs = 20000;
// What a control's edge needs against each of its sides.
constexpr double kEdgeContrast = 3.0;

// Popups and tool tips are left out, so that a menu or a tip coming up is not taken for a new
// window.
QList<QWidget *> Windows()
{
    QList<QWidget *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->isWindow() && !(widget->windowType() == Qt::Popup)
            && !(widget->windowType() == Qt::ToolTip) && !(widget->windowType() == Qt::Desktop))
            windows.append(widget);
    return windows;
}

template<typename T> QList<T *> Shown()
{
    QList<T *> found;
    for (QWidget *window : Windows()) {
        if (auto *self = qobject_cast<T *>(window))
            found.append(self);
        // isVisible() is false when any parent is hidden, so widgets on the unshown pages of a
        // stack are left out too.
        for (T *child : window->findChildren<T *>())
            if (child->isVisible())
                found.append(child);
    }
    return found;
}

// Without a predicate the first visible window of the type is taken; null when there is none.
template<typename T> T *FirstWindow(const std::function<bool(T *)> &matches = nullptr)
{
    for (QWidget *window : Windows())
        if (auto *self = qobject_cast<T *>(window); self && (!matches || matches(self)))
            return self;
    return nullptr;
}

QString FileNameOf(int number, const QString &name)
{
    QString plain;
    for (const QChar c : name)
        plain += c.isLetterOrNumber() ? c : QLatin1Char('-');
    // Number 7 with the name "Live › LIVE" gives "007-Live---LIVE.png": both spaces and the mark
    // become dashes. The number keeps two names apart that are alike once cut to 80 characters.
    return QStringLiteral("%1-%2.png").arg(number, 3, 10, QLatin1Char('0')).arg(plain.left(80));
}

// A person's left click at a point of the widget.
void Click(QWidget *widget, QPointF at)
{
    // Both events are sent, not posted, so the widget's handlers have run by the time this
    // returns. The release names no button as still held, as a real one does.
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

// A person's click in the middle of one of the row's cells (the first by default).
void ClickRow(SuperListBox *list, int row, int column = 0)
{
    const QRect cell = list->CellRect(row, column);
    // A cell that does not exist or is scrolled out of view cannot be hit by a click. The row is
    // then selected directly, and the signal for a person's change is emitted by hand.
    if (!cell.isValid() || !list->viewport()->rect().contains(cell.center())) {
        list->setSelectedRow(row);
        emit list->UserChanged();
        return;
    }
    Click(list->viewport(), cell.center());
}

// A person's click on the tab: its owner hears the click, not only a new current tab.
void ClickTab(QTabBar *tabs, int tab)
{
    Click(tabs, tabs->tabRect(tab).center());
    // When the click did not make the tab current, it is set directly, so that the step's test can
    // still come true.
    if (tabs->currentIndex() != tab)
        tabs->setCurrentIndex(tab);
}

// The match is exact and in the same case, but for spaces around the cell's text. Of equal rows
// the first is taken; -1 when none fits.
int RowNamed(SuperListBox *list, const QString &text)
{
    for (int row = 0; row < list->RowCount(); ++row)
        if (list->CellText(row, 0).trimmed() == text)
            return row;
    return -1;
}

// The sidebar item under these names (section first), none when it has gone.
SourceListItem::Ptr ItemAt(SourceList *list, const QStringList &names)
{
    // Goes down one level for each name and takes the first child that bears it. Steps keep names
    // and look the item up again each time, so they hold no item of a tree that has since been
    // rebuilt. No names at all give the root.
    SourceListItem::Ptr node = list->Root();
    for (const QString &name : names) {
        SourceListItem::Ptr next;
        for (const SourceListItem::Ptr &child : node->Children)
            if (child->Name == name) {
                next = child;
                break;
            }
        if (!next)
            return nullptr;
        node = next;
    }
    return node;
}

SourceList *SidebarOf(QWidget *window)
{
    return window ? window->findChild<SourceList *>() : nullptr;
}

class Walker : public QObject
{
public:
    // One page of the walk. act and ready must be set, as they are called without a test; then and
    // window may be empty. The functions run long after the planning code has returned, so they
    // must capture by value or through guarded pointers.
    struct Step
    {
        // Heads the printed lines about the step and becomes part of its picture's file name.
        QString name;
        std::function<void()> act;
        // Asked again at each poll, so it has to be cheap and bear being repeated.
        std::function<bool()> ready;
        // Runs once the page has settled and been checked: adds the pages it leads to.
        std::function<void()> then;
        // The window the page is in, raised for the picture.
        std::function<QWidget *()> window;
        // Windows the step opened are closed after their picture.
        bool closeNewWindows = false;
    };

    // The App is the parent and deletes the walker with itself. Plan() runs here, before any step
    // is running, so its steps are queued in the order written.
    Walker(App *app, const Options &options)
        : QObject(app)
        , mApp(app)
        , mOptions(options)
    {
        QDir().mkpath(options.folder);
        mPoll.setInterval(kPollMs);
        connect(&mPoll, &QTimer::timeout, this, &Walker::Poll);
        Plan();
    }

    // Puts the first step off to the event loop, so Start() returns before anything is clicked.
    void Begin() { QTimer::singleShot(0, this, &Walker::Next); }

private:
    // ---- The walk
    void Plan()
    {
        // Nothing to do but wait: the later steps need a completed launch and a visible navigator.
        // This wait has the same time limit as any other step.
        Add({ QStringLiteral("Navigator"), [] {}, [this] { return mApp->launchComplete && AppWindows::Navigator()->isVisible(); }, {},
              [] { return AppWindows::Navigator(); } });
        if (!mOptions.show.isEmpty())
            PlanOfflineShow();
        AddWindow(QStringLiteral("Legal Notices"), [this] { mApp->HelpLegalNotices(); });
        if (!mOptions.device.isEmpty())
            PlanLiveShow();
        AddWindow(QStringLiteral("Preferences"), [this] { mApp->HelpPreferences(); });
        AddWindow(QStringLiteral("About"), [this] { mApp->AboutMenuItem(); });
    }

    void PlanOfflineShow()
    {
        const QString show = mOptions.show;
        // Finds the window anew at each call, as it does not exist yet when the step is planned.
        // The path is compared as text, so the option has to be spelled as the window's
        // bundlePath() gives it.
        auto offline = [show]() -> EditorWindow * {
            return FirstWindow<EditorWindow>([show](EditorWindow *w) { return w->bundlePath() == show; });
        };
        Add({ QStringLiteral("Offline show"), [this, show] { mApp->OpenOfflineShowFile(show); },
              [offline] { return offline() != nullptr; },
              [this, offline] { PlanSidebar(QStringLiteral("Offline"), offline, {}); },
              [offline] { return offline(); } });
    }

    void PlanLiveShow()
    {
        const QString address = mOptions.device;
        // Gives the controller only while it is online under this address, else null. The bare
        // pointer is good for the moment of the call, so the steps ask again instead of keeping
        // it.
        auto controller = [this, address]() -> Morvantis * {
            for (const std::shared_ptr<Device> &device : mApp->deviceManager->devices)
                if (auto *c = dynamic_cast<Morvantis *>(device.get());
                    c && c->externalAddress->value().toString() == address && c->onlineState == Device::kStateOnline)
                    return c;
            return nullptr;
        };
        auto navigator = [] { return qobject_cast<NavigatorWindow *>(AppWindows::Navigator()); };
        // controller() is tested before the comparison, because a window without a controller
        // would otherwise match a controller that is not there: null equals null.
        auto live = [controller]() -> EditorWindow * {
            return FirstWindow<EditorWindow>([controller](EditorWindow *w) {
                return w->isActive() && controller() && w->morvantis() == controller();
            });
        };
        // Ready only when the new device has come online, as controller() passes over it until
        // then. A device that does not answer in time fails this step, and the later ones then
        // fail for want of it.
        Add({ QStringLiteral("Device added by address"),
              [this, address] { mApp->deviceManager->CreateNewUnknownDevice(address); },
              [controller] { return controller() != nullptr; }, {}, navigator });
        // The inspector's tabs are read in the last function, after the page has settled with more
        // than one tab. Reading them while planning would find no device selected.
        Add({ QStringLiteral("Device selected"),
              [navigator, controller] {
                  navigator()->raise();
                  MVDeviceListBox *list = navigator()->DeviceList();
                  if (controller())
                      ClickRow(list, list->RowForDevice(controller()));
              },
              [navigator] { return navigator()->InspectorSelectorButton()->count() > 1; },
              [this, navigator] { PlanTabs(QStringLiteral("Navigator"), navigator()->InspectorSelectorButton(), navigator); },
              navigator });
        // Looked up through what is visible, so it is null while another tab of the inspector is
        // in front.
        auto shows = []() -> MorvantisShowInspector * {
            const QList<MorvantisShowInspector *> found = Shown<MorvantisShowInspector>();
            return found.isEmpty() ? nullptr : found.first();
        };
        auto running = [controller] {
            // The last part of the path that is not empty: "/shows/Opera/" gives "Opera". Without
            // the flag, the slash at the end would give an empty name.
            return controller() ? controller()->activeShowPath().section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty)
                                : QString();
        };
        // The tab steps added by "Device selected" run before this one and leave another tab in
        // front, so the pane is chosen again here.
        Add({ QStringLiteral("Shows pane"),
              [navigator] {
                  QTabBar *tabs = navigator()->InspectorSelectorButton();
                  for (int tab = 0; tab < tabs->count(); ++tab)
                      if (tabs->tabText(tab) == QLatin1String("Shows"))
                          tabs->setCurrentIndex(tab);
              },
              [shows, running] {
                  // Waits for the running show's own row, not only for the list, since the next
                  // step clicks that row.
                  SuperListBox *list = shows() ? shows()->findChild<SuperListBox *>(QStringLiteral("ShowList")) : nullptr;
                  return list && !running().isEmpty() && RowNamed(list, running()) >= 0;
              },
              {}, navigator });
        Add({ QStringLiteral("Running show"),
              [shows, running] {
                  auto *list = shows() ? shows()->findChild<SuperListBox *>(QStringLiteral("ShowList")) : nullptr;
                  // Without a list nothing is clicked, and the step ends as a page that did not
                  // come in time.
                  if (!list)
                      return;
                  ClickRow(list, RowNamed(list, running()));
                  shows()->EditButton()->click();
              },
              [live] { return live() != nullptr; },
              [this, live, controller] {
                  // The live window shares its panels with the offline one, so only the LIVE
                  // section is walked in full, with two items of RESOURCES. PlanSidebar() asks
                  // Wants() itself; PlanItem() does not, hence the test below.
                  PlanSidebar(QStringLiteral("Live"), live, { QStringLiteral("LIVE") });
                  if (Wants(QStringLiteral("RESOURCES"))) {
                      PlanItem(QStringLiteral("Live"), live, { QStringLiteral("RESOURCES"), QStringLiteral("Cues") });
                      PlanItem(QStringLiteral("Live"), live,
                               { QStringLiteral("RESOURCES"), QStringLiteral("Stage Layouts") });
                  }
                  if (Wants(QStringLiteral("WINDOWS")))
                      PlanLiveWindows(live, controller);
              },
              live });
    }

    void PlanLiveWindows(const std::function<EditorWindow *()> &live, const std::function<Morvantis *()> &controller)
    {
        // Pairs each step's name with the member function that opens its window. The loop copies
        // the function pointer into the step, because this table is gone when the step runs.
        const struct
        {
            const char *name;
            void (Morvantis::*open)();
        } palettes[] = {
            { "Live Stage window", &Morvantis::ShowStageWindow },
            { "Live Playbacks window", &Morvantis::ShowPlaybacksWindow },
            { "Live Zones window", &Morvantis::ShowZonesWindow },
        };
        for (const auto &palette : palettes)
            AddWindow(QString::fromLatin1(palette.name), [controller, open = palette.open] {
                // With the controller gone no window opens, and the step runs into its time limit.
                if (Morvantis *device = controller())
                    (device->*open)();
            });
        // The editor's two consoles, as its Edit menu opens them.
        for (const char *command : { "EditDravish", "EditJavaScript" }) {
            // mid(4) drops "Edit": the steps are called "Console Dravish" and "Console
            // JavaScript", while the whole name stays the command.
            const QString name = QString::fromLatin1(command);
            Add({ QStringLiteral("Console ") + name.mid(4),
                  [live, name] {
                      if (live())
                          live()->RunCommand(name, 0);
                  },
                  [live] { return live() && live()->IsConsoleVisible(); }, {}, live });
        }
        AddWindow(QStringLiteral("sACN monitor"), [this] { mApp->DiagnosticsSACN(); });
        AddWindow(QStringLiteral("Network monitor"), [this] { mApp->DiagnosticsShowNetworkInfo(); });
        AddWindow(QStringLiteral("Opalink monitor"), [this] { mApp->DiagnosticsOpalink(); });
    }

    // Every item of the sidebar's sections (all when none are named), each
    // item's children after it, and the pages inside each item's panel.
    void PlanSidebar(const QString &prefix, const std::function<EditorWindow *()> &window, const QStringList &sections)
    {
        // Reads the sidebar as it is now, so this must be called when the window is up, as the
        // steps' then functions do.
        SourceList *list = window() ? SidebarOf(window()) : nullptr;
        if (!list) {
            Fail(prefix, QStringLiteral("the window has no sidebar"));
            return;
        }
        for (const SourceListItem::Ptr &section : list->Root()->Children) {
            // Two filters apply: the sections the caller limits the walk to, and the parts asked
            // for in the options. An empty list lets everything through in both.
            if ((!sections.isEmpty() && !sections.contains(section->Name)) || !Wants(section->Name))
                continue;
            for (const SourceListItem::Ptr &item : section->Children)
                PlanItem(prefix, window, { section->Name, item->Name });
        }
    }

    // path runs from the section down to the item. The children are not queued here but in the
    // step's then, so each item's whole branch is walked before its next sibling.
    void PlanItem(const QString &prefix, const std::function<EditorWindow *()> &window, const QStringList &path)
    {
        const QString name = prefix + QStringLiteral(" › ") + path.join(QStringLiteral(" › "));
        Add({ name,
              [window, path] {
                  // The item is looked up again by its names. If it has gone, nothing is selected,
                  // and the test below stays false until the time limit.
                  SourceList *list = SidebarOf(window());
                  SourceListItem::Ptr item = list ? ItemAt(list, path) : nullptr;
                  if (!item)
                      return;
                  // An item below another item needs its parent opened first; one directly below a
                  // section does not.
                  if (auto parent = item->Parent.lock(); parent && !parent->Section)
                      list->ExpandItem(parent);
                  list->SelectItem(item);
              },
              // The item, or the child it opens on (Presets opens its last zone).
              [window, path] {
                  SourceList *list = SidebarOf(window());
                  const SourceListItem::Ptr item = list ? ItemAt(list, path) : nullptr;
                  // Climbs from the selected item through its parents, so the step is also ready
                  // when a descendant of the item was selected in its place.
                  for (SourceListItem::Ptr node = list ? list->SelectedItem() : nullptr; item && node;
                       node = node->Parent.lock())
                      if (node == item)
                          return true;
                  return false;
              },
              [this, prefix, name, window, path] {
                  SourceList *list = SidebarOf(window());
                  SourceListItem::Ptr item = list ? ItemAt(list, path) : nullptr;
                  // A child it opened on is gone into under its own name.
                  const SourceListItem::Ptr shown = list ? list->SelectedItem() : nullptr;
                  // When the selection moved on to a direct child, the panel in view is the
                  // child's. It is planned by the child's own step, and planning it here too would
                  // walk it twice.
                  if (!item || !shown || shown->Parent.lock() != item)
                      PlanPanel(name, window);
                  // Queued after the panel's own pages, since steps added by a running step keep
                  // their order.
                  if (item)
                      for (const SourceListItem::Ptr &child : item->Children)
                          PlanItem(prefix, window, path + QStringList { child->Name });
              },
              window });
    }

    // The panel's own pages: its tabs, its list of sections, the windows it opens.
    void PlanPanel(const QString &name, const std::function<EditorWindow *()> &window)
    {
        // The panel is read while its page is up; what it holds now decides which steps are added.
        MVEditorPanel *panel = window() ? window()->currentPanel() : nullptr;
        if (!panel)
            return;
        auto panelOf = [window] { return window() ? window()->currentPanel() : nullptr; };
        // A record list's tabs show its first record, as they do once a person picks one.
        MVResourceListBox *records = nullptr;
        // Takes the first visible record list that has rows. An empty one could not make its first
        // row the selected one, and its step would time out.
        for (MVResourceListBox *list : panel->findChildren<MVResourceListBox *>())
            if (list->isVisible() && list->RowCount() > 0 && !records)
                records = list;
        // Guarded pointers, because the panel and its bars may be gone by the time their steps
        // run.
        QList<QPointer<QTabBar>> tabBars;
        for (QTabBar *tabs : panel->findChildren<QTabBar *>())
            if (tabs->isVisible())
                tabBars << tabs;
        // With a record list, the tabs wait until its first row is selected and are planned from
        // that step; otherwise they are planned at once.
        if (records && !tabBars.isEmpty()) {
            QPointer<MVResourceListBox> list(records);
            const QString page = name + QStringLiteral(" › first record");
            Add({ page,
                  // Past the first cell, which plays a live cue.
                  [list] {
                      if (list)
                          ClickRow(list, 0, list->ColumnCount() > 1 ? 1 : 0);
                  },
                  [list] { return list && list->selectedRow() == 0; },
                  [this, page, tabBars, window] {
                      for (const QPointer<QTabBar> &tabs : tabBars)
                          if (tabs)
                              PlanTabs(page, tabs, window);
                  },
                  window });
        } else {
            for (const QPointer<QTabBar> &tabs : tabBars)
                PlanTabs(name, tabs, window);
        }
        // A panel with a list of sections is walked through that list alone; the kinds tested
        // below are those that need a way of their own.
        SuperListBox *sections = SectionList(panel);
        if (sections) {
            // Its rows are planned below.
        } else if (auto *stations = qobject_cast<StationsEditorPanel *>(panel)) {
            PlanStations(name, stations, window);
        } else if (auto *plugins = qobject_cast<PluginsEditorPanel *>(panel)) {
            // The first plug-in's tabs.
            ResourceListBox *list = plugins->List();
            // With no plug-in there is no row to click, so no step is added.
            if (list->RowCount() > 0) {
                QPointer<PluginsEditorPanel> guarded(plugins);
                const QString page = name + QStringLiteral(" › ") + list->CellText(0, 0);
                Add({ page,
                      [guarded] {
                          if (guarded)
                              ClickRow(guarded->List(), 0);
                      },
                      [guarded] { return guarded && guarded->shownPlugin() != nullptr; },
                      [this, page, guarded, window] {
                          if (guarded)
                              PlanTabs(page, guarded->TabButtons(), window);
                      },
                      window });
            }
        } else if (qobject_cast<FunctionsEditorPanel *>(panel)) {
            // The ready test names the window's type, which is also one of the two that Expected()
            // lets stand when modal.
            AddWindow(
                name + QStringLiteral(" › function help"),
                [window] {
                    // The handler for the choice is empty: the window is opened for its picture,
                    // and a choice made in it would have no effect.
                    if (window())
                        FunctionChooserHook::Open(window(), window(), false, [](const FunctionChooserHook::Choice &) {});
                },
                [] { return FirstWindow<FunctionsAddEventWindow>() != nullptr; });
        }
        // The empty list asks for all rows.
        if (sections)
            PlanRows(name, sections, {}, window);
        PlanInner(name, panelOf);
    }

    // The rows named (all that have a text when none are), each clicked in turn.
    void PlanRows(const QString &name, SuperListBox *sections, const QStringList &rows,
                  const std::function<EditorWindow *()> &window)
    {
        auto panelOf = [window] { return window() ? window()->currentPanel() : nullptr; };
        QPointer<SuperListBox> list(sections);
        // The texts are copied now and the rows found by text later, so a list that is filled anew
        // or reordered still gets the right row clicked.
        QStringList texts = rows;
        if (texts.isEmpty())
            for (int row = 0; row < sections->RowCount(); ++row)
                if (const QString text = sections->CellText(row, 0).trimmed();
                    !text.isEmpty() && !text.startsWith(QLatin1Char('-')))
                    texts << text;
        for (const QString &text : texts) {
            const QString page = name + QStringLiteral(" › ") + text;
            // The list may still be filling: the row is clicked once it is there.
            auto select = [list, text] {
                // Serves as both act and ready: while the row is missing it answers false, and the
                // next poll tries again.
                const int row = list ? RowNamed(list, text) : -1;
                if (row < 0)
                    return false;
                // Each poll comes through here, so a row already selected must not be clicked
                // again; the repeated clicks could keep the page from settling.
                if (list->selectedRow() != row)
                    ClickRow(list, row);
                return list->selectedRow() == row;
            };
            Add({ page, [select] { select(); }, select, [this, page, panelOf] { PlanInner(page, panelOf); },
                  window });
        }
    }

    // Each station of the menu, then its settings, its pages' settings and its layout.
    void PlanStations(const QString &name, StationsEditorPanel *panel, const std::function<EditorWindow *()> &window)
    {
        // Steps keep the station's text and not its place in the menu, as the menu may have
        // changed before they run.
        QPointer<StationsEditorPanel> stations(panel);
        for (int row = 0; row < panel->StationMenu()->count(); ++row) {
            const QString station = panel->StationMenu()->itemText(row);
            const QString page = name + QStringLiteral(" › ") + station;
            Add({ page,
                  [stations, station] {
                      SuperPopupMenu *menu = stations ? stations->StationMenu() : nullptr;
                      const int at = menu ? menu->findText(station) : -1;
                      // A station that is gone or already current is left alone. For the current
                      // one the ready test can come true without a change.
                      if (at < 0 || menu->currentIndex() == at)
                          return;
                      menu->setCurrentIndex(at);
                      // The signal that stands for a person's choice is emitted by hand, since the
                      // index was set from code.
                      emit menu->activated(at);
                  },
                  [stations, station] {
                      return stations && stations->StationMenu()->currentText() == station
                          && RowNamed(stations->NavigationList(), QStringLiteral("Station Settings")) >= 0;
                  },
                  [this, page, stations, window] {
                      if (!stations)
                          return;
                      // Only rows the station has are passed on; a missing one would make its step
                      // wait for the whole time limit.
                      QStringList rows;
                      for (const char *row : { "Station Settings", "Page Settings", "Layout" })
                          if (RowNamed(stations->NavigationList(), QLatin1String(row)) >= 0)
                              rows << QLatin1String(row);
                      // The test matters: an empty list tells PlanRows() to take every row.
                      if (!rows.isEmpty())
                          PlanRows(page, stations->NavigationList(), rows, window);
                  },
                  window });
        }
    }

    // What a page shows inside: the fixture patch's Add Fixtures window.
    void PlanInner(const QString &name, const std::function<MVEditorPanel *()> &panelOf)
    {
        // The panel is asked for at the moment of planning, so it is the one the page just showed;
        // null when its window has closed.
        MVEditorPanel *panel = panelOf();
        if (!panel)
            return;
        for (DMXFixtureEditorPanel *patch : panel->findChildren<DMXFixtureEditorPanel *>()) {
            // A hidden patch or button could not be reached by a person either, so no step is made
            // for it.
            if (!patch->isVisible() || !patch->NewButton()->isVisible())
                continue;
            QPointer<SuperSpriteButton> button(patch->NewButton());
            AddWindow(
                name + QStringLiteral(" › Add Fixtures"),
                [button] {
                    // The window this opens is modal. Expected() knows its type, otherwise Poll()
                    // would dismiss it as a stray message.
                    if (button)
                        button->Press();
                },
                [] { return FirstWindow<AddFixtureWindow>() != nullptr; });
        }
    }

    void PlanTabs(const QString &name, QTabBar *tabs, const std::function<QWidget *()> &window)
    {
        QPointer<QTabBar> bar(tabs);
        for (int tab = 0; tab < tabs->count(); ++tab) {
            // Such a tab cannot be chosen by a click, so it gets no step.
            if (!tabs->isTabEnabled(tab) || !tabs->isTabVisible(tab))
                continue;
            // A tab that shows only a picture goes by its tool tip.
            const QString text = tabs->tabText(tab).isEmpty() ? tabs->tabToolTip(tab) : tabs->tabText(tab);
            Add({ name + QStringLiteral(" › tab ") + text,
                     [bar, tab] {
                         if (bar)
                             ClickTab(bar, tab);
                     },
                     [bar, tab] { return bar && bar->currentIndex() == tab; }, {}, window });
        }
    }

    // Whether the group is one of the parts asked for (all when none were).
    bool Wants(const QString &group) const
    {
        // The names are compared without regard to case, so "resources" selects RESOURCES.
        return mOptions.parts.isEmpty() || mOptions.parts.contains(group, Qt::CaseInsensitive);
    }

    // ---- Running the steps
    // A step is ready once a window came that was not there before it began.
    std::function<bool()> NewWindow()
    {
        // mBefore is read when the test is called, not when it is made. One made while planning
        // therefore compares with the windows noted at the start of its own step.
        return [this] {
            for (QWidget *window : Windows())
                if (!mBefore.contains(window))
                    return true;
            return false;
        };
    }

    // A step that opens a window, closed again after its picture; by default
    // the page has come once a window is there that was not before.
    void AddWindow(const QString &name, std::function<void()> act, std::function<bool()> ready = {})
    {
        // The step names no window, so PageShown() looks for the one that is new. The last value
        // has that window closed after its picture.
        Add({ name, std::move(act), ready ? std::move(ready) : NewWindow(), {}, {}, true });
    }

    // At the end while planning; while a step runs, right after it, in the order given.
    void Add(Step step)
    {
        // With X and Y waiting, a running step that adds A and then B leaves A, B, X, Y. Without
        // the count both would go in at the front, as B, A, X, Y.
        if (mRunning)
            mSteps.insert(mSteps.begin() + mInserted++, std::move(step));
        else
            mSteps.push_back(std::move(step));
    }

    void Next()
    {
        if (mSteps.empty()) {
            Finish();
            return;
        }
        // Stays set from the first step on: whatever is added later goes in front of the waiting
        // steps.
        mRunning = true;
        mStep = std::move(mSteps.front());
        mSteps.pop_front();
        mInserted = 0;
        mSteady = 0;
        // The windows are noted before the act; whatever is not among them afterwards was opened
        // by this step.
        mBefore.clear();
        for (QWidget *window : Windows())
            mBefore.insert(window);
        // Which window has the keys, and its native window, must be read before the act, which may
        // change both. internalWinId() does not create a native window and gives 0 when there is
        // none.
        mKeysBefore = QApplication::activeWindow();
        mWinIdBefore = mKeysBefore ? mKeysBefore->internalWinId() : 0;
        mClock.start();
        // Started before the act, because an act that opens a message with an event loop of its
        // own does not return until Poll() has answered it.
        mPoll.start();
        mActing = true;
        try {
            mStep.act();
        } catch (const std::exception &error) {
            // The poll goes on after this: the page may still come, or the step also counts a
            // second failure when its time is up.
            Fail(mStep.name, QString::fromUtf8(error.what()));
        }
        mActing = false;
    }

    void Poll()
    {
        // Comes before the test of mActing, as a message may be just what holds the act up.
        // Dialogs from before the step are left alone.
        if (QWidget *modal = QApplication::activeModalWidget(); modal && !mBefore.contains(modal) && !Expected(modal)) {
            Dismiss(modal);
            return;
        }
        // The act is still running and this poll comes from an event loop inside it, so the page
        // is not judged yet, nor its time limit.
        if (mActing)
            return;
        if (mClock.hasExpired(kStepTimeoutMs)) {
            mPoll.stop();
            // Tells a lost keyboard focus from a page that did not come. KeysStayed() answers true
            // when there is no noted window, so mKeysBefore may be used in the message.
            if (!KeysStayed())
                Fail(mStep.name,
                     QStringLiteral("the window \"%1\" lost the keys (its native window %2, now %3)")
                         .arg(mKeysBefore->windowTitle())
                         .arg(mWinIdBefore)
                         .arg(mKeysBefore->internalWinId()));
            else
                Fail(mStep.name,
                     QStringLiteral("the page did not come within %1 s").arg(kStepTimeoutMs / 1000));
            // The next step begins in a fresh turn of the event loop, not inside this timer's
            // call.
            QTimer::singleShot(0, this, &Walker::Next);
            return;
        }
        bool ready = false;
        try {
            // The step's own test comes first; the wider ones are asked only once it holds. An
            // exception from any of them counts as not ready, and the next poll tries again.
            ready = mStep.ready() && Settled() && KeysStayed();
        } catch (const std::exception &) {
        }
        // Good, good, bad leaves 0, so four more good polls are then needed.
        mSteady = ready ? mSteady + 1 : 0;
        if (mSteady < kSteadyPolls)
            return;
        // Stopped before the page is handled: Picture() processes events, and a running timer
        // could get in there and show the same page twice.
        mPoll.stop();
        PageShown();
        QTimer::singleShot(0, this, &Walker::Next);
    }

    // A page opened in the window that had the keys leaves them there (a
    // page's web view may make Qt build the window's native window anew,
    // which no window manager on a bare X server gives the keys to). The
    // pictures activate every window, so this is read before them. Only a
    // window built anew is judged: without a window manager the keys also
    // move where the walk's own pictures and closed windows leave them, at
    // whatever moment the X server gets to it.
    bool KeysStayed()
    {
        // A step that opened a window may rightly have moved the keys to it, and a window that has
        // closed or is hidden cannot hold them.
        if (!mKeysBefore || !mKeysBefore->isVisible() || NewWindow()())
            return true;
        // Only the case where the step's page lies in the very window that had the keys goes on to
        // the tests below.
        if (!mStep.window || mStep.window() != mKeysBefore)
            return true;
        if (mKeysBefore->internalWinId() == mWinIdBefore)
            return true;
        const QWindow *keys = QGuiApplication::focusWindow();
        // keys is tested as well, since with no focused window and no handle two nulls would
        // compare as equal.
        return keys && keys == mKeysBefore->windowHandle();
    }

    // A window the step asked for (an Add Fixtures sheet is modal).
    bool Expected(QWidget *modal) const
    {
        // Both conditions are needed: even these two kinds count as stray when the running step
        // was not meant to open a window.
        return mStep.closeNewWindows && (qobject_cast<AddFixtureWindow *>(modal) || qobject_cast<FunctionsAddEventWindow *>(modal));
    }

    // Looks at all visible windows, not only the step's own, so background work in one editor
    // holds up a step in another until it is done or time runs out.
    static bool Settled()
    {
        for (WebLibPage *page : ::PageWalk::Shown<WebLibPage>())
            if (page->loading())
                return false;
        // "Presets" opens on its last zone a moment after it is chosen.
        for (EditorWindow *window : ::PageWalk::Shown<EditorWindow>())
            if (!window->asyncIdle() || window->listingStacks() || window->recentZoneTimer().isActive())
                return false;
        // A live list's rows come from the device after its page is up.
        for (MVResourceListBox *list : ::PageWalk::Shown<MVResourceListBox>())
            if (list->listing())
                return false;
        return true;
    }

    // A message the walk did not ask for: told, pictured and answered with its default.
    void Dismiss(QWidget *modal)
    {
        // The visible labels are gathered so that the printed line says what the message was
        // about.
        QStringList texts;
        for (QLabel *label : modal->findChildren<QLabel *>())
            if (label->isVisible() && !label->text().isEmpty())
                texts << label->text();
        std::printf("walk: dialog in %s: \"%s\" %s\n", qPrintable(mStep.name), qPrintable(modal->windowTitle()),
                    qPrintable(texts.join(QStringLiteral(" | "))));
        // Output to a pipe or file is held in a buffer; flushing gets the line out even if the
        // program ends badly afterwards.
        std::fflush(stdout);
        Picture(mStep.name + QStringLiteral(" dialog"), modal);
        // A dialog is turned down as by Escape; any other modal window is simply closed. Poll()
        // then returns, and a further message is met at the next poll.
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }

    void PageShown()
    {
        // A step without a window function is pictured in the window it opened. With several new
        // ones, the last in the list is taken.
        QWidget *window = mStep.window ? mStep.window() : nullptr;
        if (!window)
            for (QWidget *candidate : Windows())
                if (!mBefore.contains(candidate))
                    window = candidate;
        // Runs ahead of Picture(), which raises the window and lets events through, so the places
        // are judged as the page left them.
        Check();
        Picture(mStep.name, window);
        std::printf("walk: page %s\n", qPrintable(mStep.name));
        std::fflush(stdout);
        // Runs while the page is still up and before new windows are closed, as it reads the
        // page's widgets to plan the next steps.
        if (mStep.then) {
            try {
                mStep.then();
            } catch (const std::exception &error) {
                Fail(mStep.name, QString::fromUtf8(error.what()));
            }
        }
        // Editor windows stay open even when new, because later steps go on working in them.
        if (mStep.closeNewWindows)
            for (QWidget *opened : Windows())
                if (!mBefore.contains(opened) && !qobject_cast<EditorWindow *>(opened))
                    opened->close();
    }

    void Check()
    {
        // The area of all screens together. The frame counts, not only the content: on 1920x1080,
        // a frame at 1800,100 of 200x300 would end at 2000 and fails.
        const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
        for (QWidget *window : Windows()) {
            const QRect frame = window->frameGeometry();
            if (!screen.contains(frame))
                Fail(mStep.name, QStringLiteral("the window \"%1\" at %2,%3 %4x%5 lies outside the screen %6x%7")
                                     .arg(window->windowTitle())
                                     .arg(frame.x())
                                     .arg(frame.y())
                                     .arg(frame.width())
                                     .arg(frame.height())
                                     .arg(screen.width())
                                     .arg(screen.height()));
        }
        // A web page that has finished with an error counts as settled, so its failure is picked
        // up here.
        for (WebLibPage *page : ::PageWalk::Shown<WebLibPage>())
            if (const QString failure = page->failureText(); !failure.isEmpty())
                Fail(mStep.name, failure);
    }

    void Picture(const QString &name, QWidget *window)
    {
        if (window) {
            window->raise();
            window->activateWindow();
        }
        // Lets the raising and any waiting repaints be handled before the screen is read.
        QCoreApplication::processEvents();
        // Grabs the screen and not the widget, so the picture shows what a person would see, with
        // anything that lies on top.
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        screen.save(QDir(mOptions.folder).filePath(FileNameOf(++mPictures, name)));
        // The edges are read from the same image that was saved, so a reported edge can be looked
        // up in the picture. Without a window there is nothing to read.
        if (window)
            CheckEdges(name, window, screen.toImage());
    }

    // Every control's edge as the screen shows it: an enabled one's at 3:1
    // against its ground and its face (a disabled one's is dimmed, as its
    // caption is).
    void CheckEdges(const QString &page, QWidget *window, const QImage &screen)
    {
        for (const EdgeReading::Reading &reading : EdgeReading::Read({ window }, screen)) {
            std::printf("walk: edge %s: %s\n", qPrintable(page), qPrintable(EdgeReading::Describe(reading)));
            // Only a value below the limit fails: 2.9 does, exactly 3.0 does not. Disabled
            // controls are printed but not judged.
            if (reading.enabled && reading.contrast < kEdgeContrast)
                Fail(page,
                     QStringLiteral("an edge below %1:1: %2")
                         .arg(kEdgeContrast)
                         .arg(EdgeReading::Describe(reading)));
        }
    }

    // Counts findings, not pages: one page with two bad edges adds 2. Nothing is stopped here.
    void Fail(const QString &page, const QString &why)
    {
        ++mFailures;
        std::printf("walk: FAIL %s: %s\n", qPrintable(page), qPrintable(why));
        std::fflush(stdout);
    }

    void Finish()
    {
        // The first number counts the pictures taken, those of dismissed dialogs included; a step
        // that timed out has none of its own.
        std::printf("walk: %d pages, %d failed\n", mPictures, mFailures);
        std::fflush(stdout);
        // Ends the event loop; the exit code tells a calling script whether the walk was without
        // failures.
        QCoreApplication::exit(mFailures ? 1 : 0);
    }

    App *mApp;
    Options mOptions;
    // Taken from the front, and added to at the front while the walk runs, hence a deque.
    std::deque<Step> mSteps;
    // How many steps the running one has added so far, which is where its next one goes in.
    qsizetype mInserted = 0;
    Step mStep;
    QTimer mPoll;
    QElapsedTimer mClock;
    // Used only to compare addresses; the pointers are not followed, as their windows may have
    // been deleted since.
    QSet<QWidget *> mBefore;
    // Guarded, because the step may close this window; KeysStayed() then has nothing to judge.
    QPointer<QWidget> mKeysBefore;
    WId mWinIdBefore = 0;
    // True only while the step's act is on the stack.
    bool mActing = false;
    bool mRunning = false;
    int mSteady = 0;
    int mPictures = 0;
    int mFailures = 0;
};

} // namespace

// Null for any other kind of panel, and for a null one, since qobject_cast passes null through.
// PlanPanel() then tries its other kinds.
SuperListBox *SectionList(QWidget *panel)
{
    if (auto *settings = qobject_cast<SettingsSectionPanel *>(panel))
        return settings->SettingListBox();
    if (auto *dmx = qobject_cast<DMXEditorPanel *>(panel))
        return dmx->UniverseListBox();
    if (auto *status = qobject_cast<StatusEditorPanel *>(panel))
        return status->SourceListBox();
    return nullptr;
}

// Returns at once; the steps need the application's event loop to run. The walker belongs to app,
// so nobody has to keep or delete it.
void Start(App *app, const Options &options)
{
    (new Walker(app, options))->Begin();
}

} // namespace PageWalk
