// A page of the web interface whose process ends while it loads, in each
// owner of one: the page's notice shows in its place with Load Again, named
// as the user knows the page, whether or not the page had named itself; Load
// Again and the owner's next message each bring a fresh page, however often
// the process ends on the way. A load that fails offers Load Again the same.
// Whatever moment of its load the process ends at, the page ends showing its
// owner's record or on its notice, whose Load Again brings the record.
#include "../../editors/FormInput.h"
#include "CaseNames.h"
#include "EditorFixture.h"
#include "PageFileServer.h"
#include "ProcessHandle.h"
#include "StationPageSupport.h"
#include "WebLibTestSupport.h"

#include "controls/web/PageStoppedNotice.h"
#include "controls/web/SuperHTMLViewer.h"
#include "editor/filequeue/FileQueue.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/lists/MVStationMenu.h"
#include "editors/cues/CuesEditorPanel.h"
#include "editors/stations/LayoutEditorPanel.h"
#include "editors/stations/StationFolder.h"
#include "editors/stations/StationsEditorPanel.h"
#include "show/records/CueResource.h"
#include "show/records/StationResource.h"
#include "show/records/ZoneResource.h"
#include "tools/liveview/LiveWebViewPanel.h"
#include "tools/webui/WebLibViewer.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <algorithm>
#include <functional>
#include <memory>
#include <signal.h>

using namespace WebLibTest;

namespace {

// Ends the page's process when its next load starts, before anything of the
// page can have come: paused at once, then killed.
class EndAtNextLoad
{
public:
    explicit EndAtNextLoad(WebLibViewer &viewer)
        : mViewer(viewer)
    {
        QWebEnginePage *page = viewer.view()->page();
        mStarted = QObject::connect(page, &QWebEnginePage::loadingChanged, page,
                                    [this](const QWebEngineLoadingInfo &info) {
                                        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
                                            End(mViewer.view()->page()->renderProcessPid());
                                    });
        // A new process may not be there yet when the load starts: it is by
        // the load's first progress.
        mProcess = QObject::connect(page, &QWebEnginePage::loadProgress, page,
                                    [this] { End(mViewer.view()->page()->renderProcessPid()); });
    }
    ~EndAtNextLoad() { Disarm(); }
    bool ended() const { return mEnded; }

private:
    void End(qint64 pid)
    {
        if (mEnded || pid <= 0 || !mViewer.view()->page()->isLoading())
            return;
        TestSupport::SignalOwnDescendant(pid, SIGSTOP);
        mEnded = TestSupport::SignalOwnDescendant(pid, SIGKILL);
        if (mEnded)
            Disarm();
    }
    void Disarm()
    {
        QObject::disconnect(mStarted);
        QObject::disconnect(mProcess);
    }

    WebLibViewer &mViewer;
    QMetaObject::Connection mStarted;
    QMetaObject::Connection mProcess;
    bool mEnded = false;
};

// One owner of a page: made around the real viewer, launched, and told to
// send the page its next message.
struct Owner
{
    std::unique_ptr<QWidget> widget;
    WebLibViewer *viewer = nullptr;
    std::function<void()> launch;
    std::function<void()> nextMessage;
};

struct OwnerCase
{
    const char *name;
    std::function<Owner()> make;
    QString pageName; // as the notice names it
};

WebLibViewer *TheViewer(WebLibPage *page)
{
    auto *viewer = dynamic_cast<WebLibViewer *>(page);
    EXPECT_TRUE(viewer);
    return viewer;
}

} // namespace

class PageEndingWhileItLoads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WebLibViewer::SetEntryPage(QUrl::fromLocalFile(TestSupport::dataPath("weblib/index.html")));
        WebLibPage::SetMaker([](QWidget *parent) { return new WebLibViewer(parent); });
    }
    void TearDown() override
    {
        WebLibPage::SetMaker({});
        WebLibViewer::SetEntryPage(QUrl());
    }

    RecordingHooks hooks;
};

TEST_F(PageEndingWhileItLoads, EveryOwnerShowsLoadAgainAndItsNextMessageGetsAFreshPage)
{
    const OwnerCase cases[] = {
        { "the live pages, moved to Playbacks",
          [] {
              Owner owner;
              auto *panel = new LiveWebViewPanel(QStringLiteral("stage"));
              owner.widget.reset(panel);
              owner.viewer = TheViewer(panel->WebLibView());
              owner.launch = [panel] {
                  panel->initialized = true;
                  panel->NotifyEmbedded();
                  panel->resize(640, 420);
                  panel->show();
                  panel->LoadPath(QStringLiteral("playbacks"));
              };
              owner.nextMessage = [panel] { panel->LoadPath(QStringLiteral("playbacks")); };
              return owner;
          },
          QStringLiteral("The Playbacks page") },
        { "the station layout page",
          [] {
              Owner owner;
              auto *panel = new LayoutEditorPanel;
              owner.widget.reset(panel);
              owner.viewer = TheViewer(panel->StationView());
              owner.launch = [panel] {
                  panel->resize(640, 420);
                  panel->show();
                  panel->StationView()->Launch(QString(), QStringLiteral("station"));
              };
              owner.nextMessage = [panel] { panel->DoRevert(); };
              return owner;
          },
          QStringLiteral("The station's Layout page") },
        { "a viewer its owner names",
          [] {
              Owner owner;
              auto *viewer = new WebLibViewer;
              owner.widget.reset(viewer);
              owner.viewer = viewer;
              viewer->setPageName(QStringLiteral("The cue's Contents page"));
              owner.launch = [viewer] {
                  viewer->resize(640, 420);
                  viewer->show();
                  viewer->Launch(QString(), QStringLiteral("cue-editor"));
              };
              owner.nextMessage = [viewer] { viewer->SendMessage(QStringLiteral("editCueData"), QJsonObject()); };
              return owner;
          },
          QStringLiteral("The cue's Contents page") },
    };
    for (const OwnerCase &c : cases) {
        Owner owner = c.make();
        ASSERT_TRUE(owner.viewer) << c.name;
        WebLibViewer &viewer = *owner.viewer;
        SuperHTMLViewer *view = viewer.view();
        const QString stopped = c.pageName + " stopped unexpectedly.";
        // The process ends while the page loads: the notice shows, whatever
        // the page had shown of itself.
        const auto endsWhileLoading = [&](const char *step, const std::function<void()> &load) {
            EndAtNextLoad end(viewer);
            QSignalSpy stops(&viewer, &WebLibPage::PageStopped);
            QSignalSpy finished(view, &QWebEngineView::loadFinished);
            load();
            ASSERT_TRUE(TestSupport::waitForSignal(stops, 1)) << c.name << ", " << step;
            ASSERT_TRUE(end.ended()) << c.name << ", " << step;
            // The cut load's own end comes after the process's.
            ASSERT_TRUE(TestSupport::waitForSignal(finished, 1)) << c.name << ", " << step;
            EXPECT_FALSE(viewer.loading()) << c.name << ", " << step;
            EXPECT_EQ(viewer.failureText().toStdString(), stopped.toStdString()) << c.name << ", " << step;
            PageStoppedNotice *notice = view->stoppedNotice();
            ASSERT_TRUE(notice) << c.name << ", " << step;
            EXPECT_TRUE(notice->isVisible()) << c.name << ", " << step << ": the notice is not shown";
            EXPECT_TRUE(notice->loadAgainButton()->isVisible()) << c.name << ", " << step;
        };
        endsWhileLoading("the first load", owner.launch);
        // Load Again as a reader presses it.
        endsWhileLoading("Load Again", [&] {
            QAccessibleInterface *button = QAccessible::queryAccessibleInterface(view->stoppedNotice()->loadAgainButton());
            ASSERT_TRUE(button && button->actionInterface());
            EXPECT_EQ(button->text(QAccessible::Name), "Load Again");
            button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        });
        endsWhileLoading("the owner's next message", owner.nextMessage);

        const QString route = view->url().fragment().section(QLatin1Char('?'), 0, 0).mid(1);
        owner.nextMessage();
        EXPECT_TRUE(TestSupport::waitFor([&] { return view->title() == "ready:" + route; }))
            << c.name << ": the page is named \"" << view->title().toStdString() << "\"";
        EXPECT_TRUE(TestSupport::waitFor([&] { return !viewer.loading(); })) << c.name;
        EXPECT_EQ(viewer.failureText().toStdString(), "") << c.name;
        EXPECT_FALSE(view->stoppedNotice()->isVisible()) << c.name;
        EXPECT_TRUE(view->isVisible()) << c.name;
    }
}

// A load that fails says why, in the page's place, and offers Load Again: by
// Tab from the field before, heard as a button, pressed from the keyboard.
TEST_F(PageEndingWhileItLoads, AFailedLoadOffersLoadAgainByTabAndBringsThePage)
{
    QWidget window;
    auto *before = new QLineEdit(&window);
    auto *viewer = new WebLibViewer(&window);
    auto *after = new QLineEdit(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(viewer, 1);
    layout->addWidget(after);
    window.resize(640, 420);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, TestSupport::kProgramWaitMs));
    viewer->setPageName(QStringLiteral("The Zones page"));
    WebLibViewer::SetEntryPage(QUrl(QStringLiteral("qrc:/no-such-folder/index.html")));
    QSignalSpy failed(viewer, &WebLibPage::LoadFailed);
    viewer->Launch(QString(), QStringLiteral("zones"));
    ASSERT_TRUE(TestSupport::waitForSignal(failed, 1));
    EXPECT_TRUE(viewer->failureText().startsWith("The Zones page cannot be shown: "))
        << viewer->failureText().toStdString();
    PageStoppedNotice *notice = viewer->view()->stoppedNotice();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), viewer->failureText());
    QPushButton *button = notice->loadAgainButton();
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_TRUE(button->hasFocus()) << "Tab reached "
                                    << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                                    : "nothing");
    QAccessibleInterface *press = QAccessible::queryAccessibleInterface(button);
    ASSERT_TRUE(press);
    EXPECT_EQ(press->role(), QAccessible::Button);
    EXPECT_EQ(press->text(QAccessible::Name), "Load Again");
    EXPECT_TRUE(press->state().focusable && press->state().focused);
    QAccessibleInterface *text = QAccessible::queryAccessibleInterface(notice->label());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(QAccessible::Name), notice->text());

    // Space on Load Again tries the same page again, which fails again.
    QTest::keyClick(button, Qt::Key_Space);
    ASSERT_TRUE(TestSupport::waitForSignal(failed, 2));
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(button->hasFocus());
    // The owner's next launch brings the page from where it is now.
    WebLibViewer::SetEntryPage(QUrl::fromLocalFile(TestSupport::dataPath("weblib/index.html")));
    viewer->Launch(QString(), QStringLiteral("zones"));
    EXPECT_TRUE(TestSupport::waitFor([&] { return viewer->view()->title() == "ready:zones"; }));
    EXPECT_TRUE(viewer->failureText().isEmpty()) << viewer->failureText().toStdString();
    EXPECT_FALSE(notice->isVisible());
}

// The engine gives a page that comes back after its process ended the
// keyboard, wherever it was: the page brought by its owner's next message (a
// row chosen in the list beside it) leaves the keys where the user has them.
TEST_F(PageEndingWhileItLoads, APageBroughtBackByItsOwnerLeavesTheKeysWhereTheyAre)
{
    QWidget window;
    auto *before = new QLineEdit(&window);
    auto *viewer = new WebLibViewer(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(viewer, 1);
    window.resize(640, 420);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, TestSupport::kProgramWaitMs));
    viewer->setPageName(QStringLiteral("The cue's Contents page"));
    SuperHTMLViewer *view = viewer->view();
    const auto focusName = [] {
        QWidget *focus = QApplication::focusWidget();
        return std::string(focus ? focus->metaObject()->className() : "nothing");
    };
    const auto ready = [&] {
        return TestSupport::waitFor(
            [&] { return view->title() == "ready:cue-editor" && !viewer->loading() && !view->page()->isLoading(); });
    };
    const auto endPage = [&] {
        QSignalSpy stops(viewer, &WebLibPage::PageStopped);
        const qint64 pid = view->page()->renderProcessPid();
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(TestSupport::SignalOwnDescendant(pid, SIGKILL));
        ASSERT_TRUE(TestSupport::waitForSignal(stops, 1));
    };
    viewer->Launch(QString(), QStringLiteral("cue-editor"));
    ASSERT_TRUE(ready());

    endPage();
    before->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(before->hasFocus());
    viewer->SendMessage(QStringLiteral("editCueData"), QJsonObject());
    ASSERT_TRUE(ready());
    // The engine's move and its undoing both come by the page's load.
    EXPECT_TRUE(TestSupport::waitFor([&] { return before->hasFocus(); }))
        << "the page brought back by its owner took the keys to " << focusName();
}

// ---- every moment of a load, in every owner that hands its page a record

namespace {

// An owner that hands its page a record: started as the user brings it (which
// launches the page), and whether its page shows the record.
class RecordOwner
{
public:
    virtual ~RecordOwner() = default;
    virtual void Start() = 0;
    virtual WebLibViewer *viewer() const = 0;
    virtual bool RecordShown() = 0;
    virtual QString pageName() const = 0;
};

// The cue list editor with cue 1, or the preset editor with preset 7, chosen
// on its Contents tab, over an offline show.
class CueOwner : public RecordOwner
{
public:
    explicit CueOwner(bool preset)
        : mPreset(preset)
    {
    }
    ~CueOwner() override
    {
        delete mPanel.data();
        if (mShow.host) {
            EXPECT_TRUE(mShow.host->waitForIdle());
        }
    }
    void Start() override
    {
        ASSERT_TRUE(mShow.start(false));
        CueResource record(100);
        record.name = QStringLiteral("Opening");
        record.valid = true;
        record.levels = QByteArray(2048, char(90));
        record.mask = QByteArray(256, char(0xF0));
        record.effectStr = mPreset ? QStringLiteral("FX P") : QStringLiteral("FX 1");
        if (mPreset) {
            ZoneResource zone(0);
            zone.mask[0] = char(0xFF);
            ASSERT_TRUE(mShow.write("presets/Front/0.zone", zone.StringValue()));
            record.resID = 7;
            record.type = CueResource::Preset;
            ASSERT_TRUE(mShow.write("presets/Front/7.preset", record.StringValue()));
        } else {
            ASSERT_TRUE(mShow.write("cues/Main/1.00.cue", record.StringValue()));
        }
        mPanel = new CuesEditorPanel(!mPreset, &mForm);
        mPanel->setMorvantis(&mShow.controller);
        mPanel->setEditorWindow(mShow.host.get());
        mPanel->data = mPreset ? QStringLiteral("Front") : QStringLiteral("Main");
        mForm.resize(1100, 700);
        mPanel->resize(1100, 700);
        mForm.show();
        mPanel->show();
        mPanel->NotifyPanelDidBecomeActive();
        MVResourceListBox *list = mPanel->ObjectList();
        ASSERT_TRUE(TestSupport::waitFor([&] { return list->RowCount() == 1 && !list->rowData(0)->dirty; }));
        if (mPreset) {
            ASSERT_TRUE(TestSupport::waitFor([&] { return mPanel->zone() && mPanel->zone()->valid; }));
        }
        list->setSelectedRow(0);
        mPanel->ObjectList_UserChanged();
        mPanel->ShowTabPanel(CuesEditorPanel::kContentsTab);
    }
    WebLibViewer *viewer() const override { return dynamic_cast<WebLibViewer *>(mPanel->WebLibView()); }
    bool RecordShown() override
    {
        return Evaluate(viewer()->view()->page(),
                        "!!window.CueEditor && !!CueEditor.current && CueEditor.current.kind() + ' '"
                        " + document.getElementById('cue-effects').value")
                   .toString()
            == (mPreset ? "preset FX P" : "cue FX 1");
    }
    QString pageName() const override
    {
        return mPreset ? QStringLiteral("The preset's Contents page") : QStringLiteral("The cue's Contents page");
    }

private:
    bool mPreset;
    RecordingHooks mHooks;
    ShowFixtureOf<TestEditorHost> mShow;
    QWidget mForm;
    QPointer<CuesEditorPanel> mPanel;
};

// The stations editor with the Desk's Layout chosen, over an offline show.
class StationOwner : public RecordOwner
{
public:
    ~StationOwner() override { delete mPanel; }
    void Start() override
    {
        mF.form.resize(1100, 700);
        ASSERT_TRUE(mF.start(false));
        mF.view->resize(1100, 700);
        StationResource lobby(0);
        lobby.setName(QStringLiteral("Lobby"));
        StationResource desk(1);
        desk.setName(QStringLiteral("Desk"));
        desk.setDriverID(4);
        desk.setStyle(QStringLiteral("Brevond"));
        desk.setButtons(-1);
        desk.setViewportWidth(196);
        desk.setViewportHeight(324);
        desk.setViewportScaleMode(2);
        mLayout = StationFolder::BlankLayout(desk);
        ASSERT_TRUE(mF.show.write("stations/0/station.cfg", lobby.StringValue()));
        ASSERT_TRUE(mF.show.write("stations/1/station.cfg", desk.StringValue()));
        ASSERT_TRUE(mF.show.write("stations/1/html/0.layout", mLayout));
        mPanel = new StationsEditorPanel;
        mF.view->ShowPanel(mPanel, {});
        ASSERT_TRUE(TestSupport::waitFor([&] { return mPanel->StationMenu()->count() == 2; }));
        ASSERT_TRUE(Settled());
        FormInput::Choose(mPanel->StationMenu(), 1);
        ASSERT_TRUE(Settled());
        MVResourceListBox *nav = mPanel->NavigationList();
        const int row = nav->FindRowByName(QStringLiteral("Layout"), 0);
        ASSERT_GE(row, 0);
        viewer()->setEditorWindow(&mF.host());
        nav->setSelectedRow(row);
        emit nav->UserChanged();
    }
    WebLibViewer *viewer() const override
    {
        return static_cast<WebLibViewer *>(mPanel->LayoutEditor()->StationView());
    }
    bool RecordShown() override
    {
        return StationPage::Layout(viewer()->view()->page()).toObject() == QJsonDocument::fromJson(mLayout).object();
    }
    QString pageName() const override { return QStringLiteral("The station's Layout page"); }

private:
    // Every request answered, every row loaded: no late row moves the choice.
    bool Settled()
    {
        return TestSupport::waitFor(
            [&] {
                if (!mF.host().waitForIdle(0) || !mPanel->fileQueue()->idle() || mPanel->buttonListingPending()
                    || mPanel->propertiesHeld())
                    return false;
                for (int row = 0; row < mPanel->StationMenu()->count(); ++row)
                    if (mPanel->StationMenu()->rowData(row)->dirty)
                        return false;
                MVResourceListBox *nav = mPanel->NavigationList();
                for (int row = 0; row < nav->RowCount(); ++row) {
                    const auto data = nav->RowData(row).value<MVResourceListRowDataRef>();
                    if (data && (data->dirty || data->loading))
                        return false;
                }
                return true;
            });
    }

    EditorFixture mF;
    StationsEditorPanel *mPanel = nullptr;
    QByteArray mLayout;
};

// A live page: opened on one item and, while its first load runs, moved to another.
class LiveOwner : public RecordOwner
{
public:
    LiveOwner(const char *route, const char *movedTo, const char *name)
        : mPanel(QString::fromLatin1(route))
        , mShown(QString::fromLatin1(movedTo ? movedTo : route))
        , mMoved(movedTo != nullptr)
        , mName(QString::fromLatin1(name))
    {
    }
    void Start() override
    {
        mPanel.initialized = true;
        mPanel.NotifyEmbedded();
        mPanel.resize(640, 420);
        mPanel.show();
        if (mMoved)
            mPanel.LoadPath(mShown);
    }
    WebLibViewer *viewer() const override { return dynamic_cast<WebLibViewer *>(mPanel.WebLibView()); }
    // The interface's title is its route's.
    bool RecordShown() override { return viewer()->view()->title() == mShown; }
    QString pageName() const override { return mName; }

private:
    RecordingHooks mHooks;
    LiveWebViewPanel mPanel;
    QString mShown;
    bool mMoved;
    QString mName;
};

struct RecordOwnerCase
{
    const char *name;
    std::function<std::unique_ptr<RecordOwner>()> make;
};

void PrintTo(const RecordOwnerCase &owner, std::ostream *out)
{
    *out << owner.name;
}

const RecordOwnerCase kRecordOwners[] = {
    { "Cue", [] { return std::make_unique<CueOwner>(false); } },
    { "Preset", [] { return std::make_unique<CueOwner>(true); } },
    { "StationLayout", [] { return std::make_unique<StationOwner>(); } },
    { "LivePlaybacks", [] { return std::make_unique<LiveOwner>("stage", "playbacks", "The Playbacks page"); } },
    { "StageLayouts", [] { return std::make_unique<LiveOwner>("layouts", nullptr, "The Stage Layouts page"); } },
};

// One moment of a load that the page's process ends at (or a load that fails).
struct Moment
{
    const char *name;
    // The page showed the record, then stopped, and Load Again loads it.
    bool loadAgain;
    // The file whose answer is held back when the process ends; none: the
    // process ends once the record shows.
    const char *held;
    // The held answer comes after the end; else it never comes.
    bool answerComes;
    // No process ends: the page's document is refused.
    bool refused;
};

} // namespace

class PageEndingAtAnyMoment : public ::testing::TestWithParam<RecordOwnerCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        WebLibViewer::SetEntryPage(server.url(QStringLiteral("index.html")));
        WebLibPage::SetMaker([](QWidget *parent) { return new WebLibViewer(parent); });
    }
    void TearDown() override
    {
        WebLibPage::SetMaker({});
        WebLibViewer::SetEntryPage(QUrl());
    }

    // The interface's own files, as the program carries them.
    PageFileServer server { TestSupport::sourceDir() + QStringLiteral("/resources/weblib") };
};

TEST_P(PageEndingAtAnyMoment, EndsOnTheOwnersRecordOrOnLoadAgainWhichBringsIt)
{
    const Moment moments[] = {
        { "before its document came, which came after", false, "index.html", true, false },
        { "before its document came, which never came", false, "index.html", false, false },
        { "while its scripts loaded, before the first paint", false, "cue-editor.js", true, false },
        { "during Load Again, before its document came, which came after", true, "index.html", true, false },
        { "during Load Again, before its document came, which never came", true, "index.html", false, false },
        { "during Load Again, while its scripts loaded", true, "cue-editor.js", true, false },
        { "once the owner's record showed", false, nullptr, false, false },
        { "no end: a load refused", false, nullptr, false, true },
    };
    const RecordOwnerCase &owned = GetParam();
    for (const Moment &m : moments) {
        SCOPED_TRACE(m.name);
        server.Reset();
        std::unique_ptr<RecordOwner> owner = owned.make();
        if (m.held && !m.loadAgain)
            server.HoldNext(QString::fromLatin1(m.held));
        if (m.refused)
            server.RefuseNext(QStringLiteral("index.html"));
        owner->Start();
        ASSERT_FALSE(HasFatalFailure());
        WebLibViewer *viewer = owner->viewer();
        ASSERT_TRUE(viewer);
        SuperHTMLViewer *view = viewer->view();
        const auto onNotice = [&] {
            PageStoppedNotice *notice = view->stoppedNotice();
            return notice && notice->isVisible() && notice->loadAgainButton()->isVisible();
        };
        const auto onRecord = [&] {
            return !onNotice() && !view->pageStopped() && !view->pageFailed() && !viewer->loading()
                && owner->RecordShown();
        };
        // Ends the page's process once it has one other than gone; its id.
        const auto end = [&](qint64 gone) {
            qint64 pid = 0;
            EXPECT_TRUE(TestSupport::waitFor(
                [&] {
                    pid = view->page()->renderProcessPid();
                    return pid > 0 && pid != gone;
                }));
            QSignalSpy stops(viewer, &WebLibPage::PageStopped);
            EXPECT_TRUE(TestSupport::SignalOwnDescendant(pid, SIGKILL));
            EXPECT_TRUE(TestSupport::waitForSignal(stops, 1));
            return pid;
        };
        qint64 gone = 0;
        if ((!m.held && !m.refused) || m.loadAgain) {
            ASSERT_TRUE(TestSupport::waitFor(onRecord)) << "the record never showed";
            gone = end(0);
        }
        if (m.loadAgain) {
            ASSERT_TRUE(TestSupport::waitFor(onNotice));
            if (m.held)
                server.HoldNext(QString::fromLatin1(m.held));
            QTest::mouseClick(view->stoppedNotice()->loadAgainButton(), Qt::LeftButton);
        }
        if (m.held) {
            ASSERT_TRUE(TestSupport::waitFor([&] { return server.holding(); }));
            QSignalSpy finished(view, &QWebEngineView::loadFinished);
            end(gone);
            if (m.answerComes) {
                server.ReleaseHeld();
                // The cut load's own end, in whichever process the engine ended it.
                ASSERT_TRUE(TestSupport::waitForSignal(finished, 1));
            }
        }
        ASSERT_TRUE(TestSupport::waitFor([&] { return onRecord() || onNotice(); }))
            << "the page shows neither the owner's record nor Load Again";
        if (onRecord())
            continue;
        EXPECT_TRUE(viewer->failureText().startsWith(owner->pageName())) << viewer->failureText().toStdString();
        QTest::mouseClick(view->stoppedNotice()->loadAgainButton(), Qt::LeftButton);
        EXPECT_TRUE(TestSupport::waitFor(onRecord)) << "Load Again brought no record";
    }
}

INSTANTIATE_TEST_SUITE_P(Owners, PageEndingAtAnyMoment, ::testing::ValuesIn(kRecordOwners),
                         TestSupport::NamedBy<&RecordOwnerCase::name>());

// ---- the owner's message to a page whose load broke off

namespace {

// A cue as its owner hands it to the cue editor's page.
QJsonObject CueWithEffects(const QString &effects)
{
    return { { "levels", QString::fromLatin1(QByteArray(8, char(40)).toBase64()) },
             { "mask", QString::fromLatin1(QByteArray(1, char(0xFF)).toBase64()) },
             { "type", "0" },
             { "effects", effects } };
}

} // namespace

class OwnersMessageAfterABrokenLoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        WebLibViewer::SetEntryPage(server.url(QStringLiteral("index.html")));
        viewer.setPageName(QStringLiteral("The cue's Contents page"));
        viewer.resize(640, 420);
        viewer.show();
    }
    void TearDown() override { WebLibViewer::SetEntryPage(QUrl()); }

    bool Shows(const QString &effects)
    {
        return TestSupport::waitFor(
            [&] {
                return !viewer.loading() && !view->pageStopped() && !view->pageFailed()
                    && Evaluate(view->page(), "!!window.CueEditor && !!CueEditor.current && CueEditor.current.kind()"
                                              " + ' ' + document.getElementById('cue-effects').value")
                           .toString()
                    == "cue " + effects;
            });
    }

    RecordingHooks hooks;
    PageFileServer server { TestSupport::sourceDir() + QStringLiteral("/resources/weblib") };
    WebLibViewer viewer;
    SuperHTMLViewer *view = viewer.view();
};

// Not only a stopped page: one whose load failed loads again at the owner's
// next message, and gets it.
TEST_F(OwnersMessageAfterABrokenLoad, AFailedLoadIsLoadedAgainByTheOwnersNextMessageAndGetsIt)
{
    QSignalSpy failed(&viewer, &WebLibPage::LoadFailed);
    server.RefuseNext(QStringLiteral("index.html"));
    viewer.Launch(QString(), QStringLiteral("cue-editor"));
    ASSERT_TRUE(TestSupport::waitForSignal(failed, 1));
    ASSERT_TRUE(view->pageFailed());
    viewer.SendMessage(QStringLiteral("editCueData"), CueWithEffects(QStringLiteral("FX 9")));
    EXPECT_TRUE(Shows(QStringLiteral("FX 9"))) << "the failed page stays: " << viewer.failureText().toStdString();
    EXPECT_FALSE(view->stoppedNotice()->isVisible());
}

namespace {

// Holds what the program's channel sends the engine's own page for a failed
// load until the test lets it in; that page then asks "errorPageListened",
// after whatever its listening sent the program.
const char *const kErrorPageGate = R"JS(
(function () {
  if (location.protocol !== 'chrome-error:' || typeof qt === 'undefined' || !qt.webChannelTransport)
    return;
  var transport = qt.webChannelTransport, pass = transport.onmessage, held = [];
  transport.onmessage = function (message) { held.push(message); };
  window.letChannelIn = function () {
    transport.onmessage = pass;
    held.forEach(function (message) { pass(message); });
    window.WebLibHost.request('errorPageListened', {});
  };
})();
)JS";

struct ErrorPageListeningCase
{
    const char *name;
    // The owner's message comes with the reload of the page held at the server.
    bool afterTheReloadBegan;
};

void PrintTo(const ErrorPageListeningCase &moment, std::ostream *out)
{
    *out << moment.name;
}

const ErrorPageListeningCase kErrorPageListening[] = {
    { "BeforeTheOwnersMessage", false },
    { "AfterTheReloadBegan", true },
};

} // namespace

class ErrorPageListeningLate : public OwnersMessageAfterABrokenLoad,
                               public ::testing::WithParamInterface<ErrorPageListeningCase>
{
protected:
    void SetUp() override
    {
        OwnersMessageAfterABrokenLoad::SetUp();
        QWebEngineScript gate;
        gate.setName(QStringLiteral("error-page-gate"));
        gate.setSourceCode(QString::fromUtf8(kErrorPageGate));
        gate.setInjectionPoint(QWebEngineScript::DocumentCreation);
        gate.setWorldId(QWebEngineScript::MainWorld);
        view->page()->scripts().insert(gate);
    }

    // The engine's page for the failure listens now, and the program has heard all it said.
    bool LetErrorPageListen()
    {
        QSignalSpy messages(&viewer, &WebLibPage::WebLibMessage);
        view->page()->runJavaScript(QStringLiteral("window.letChannelIn && letChannelIn()"));
        return TestSupport::waitFor(
            [&] {
                return std::any_of(messages.cbegin(), messages.cend(), [](const QList<QVariant> &message) {
                    return message.value(0).toString() == QLatin1String("errorPageListened");
                });
            });
    }
};

// The engine shows a failed load its own page, which listens on the channel
// as ours do, whenever it gets to: what the owner sent meanwhile is held for
// the page that loads next, and reaches it.
TEST_P(ErrorPageListeningLate, TheOwnersRecordReachesThePageThatLoadsNext)
{
    QSignalSpy failed(&viewer, &WebLibPage::LoadFailed);
    server.RefuseNext(QStringLiteral("index.html"));
    viewer.Launch(QString(), QStringLiteral("cue-editor"));
    ASSERT_TRUE(TestSupport::waitForSignal(failed, 1));
    ASSERT_TRUE(view->pageFailed());
    if (GetParam().afterTheReloadBegan) {
        // The reload waits for its answer: the failure's page stays the one shown meanwhile.
        server.HoldNext(QStringLiteral("index.html"));
        viewer.SendMessage(QStringLiteral("editCueData"), CueWithEffects(QStringLiteral("FX 9")));
        ASSERT_TRUE(TestSupport::waitFor([&] { return server.holding(); }));
        ASSERT_TRUE(LetErrorPageListen());
        server.ReleaseHeld();
    } else {
        ASSERT_TRUE(LetErrorPageListen());
        viewer.SendMessage(QStringLiteral("editCueData"), CueWithEffects(QStringLiteral("FX 9")));
    }
    EXPECT_TRUE(Shows(QStringLiteral("FX 9")))
        << "the failed page stays: " << viewer.failureText().toStdString();
    EXPECT_FALSE(view->stoppedNotice()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Moments, ErrorPageListeningLate, ::testing::ValuesIn(kErrorPageListening),
                         TestSupport::NamedBy<&ErrorPageListeningCase::name>());

// A load that the page's process took with it, its scripts still loading,
// completed no document and failed nothing: the page says it stopped, and
// an owner that hands its record to each completed document loses none of it
// to that load's end. Load Again brings the page with the record.
TEST_F(OwnersMessageAfterABrokenLoad, ALoadCutByTheProcesssEndCompletesNoDocumentAndFailsNothing)
{
    QSignalSpy failed(&viewer, &WebLibPage::LoadFailed);
    QSignalSpy completed(&viewer, &WebLibPage::DocumentComplete);
    QStringList notices;
    QObject::connect(&viewer, &WebLibPage::DocumentComplete, &viewer, [&] {
        viewer.SendMessage(QStringLiteral("editCueData"), CueWithEffects(QStringLiteral("FX 9")));
    });
    server.HoldNext(QStringLiteral("cue-editor.js"));
    viewer.Launch(QString(), QStringLiteral("cue-editor"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return server.holding(); }));
    QSignalSpy stops(&viewer, &WebLibPage::PageStopped);
    QSignalSpy finished(view, &QWebEngineView::loadFinished);
    const qint64 pid = view->page()->renderProcessPid();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(TestSupport::SignalOwnDescendant(pid, SIGKILL));
    ASSERT_TRUE(TestSupport::waitForSignal(stops, 1));
    ASSERT_TRUE(TestSupport::waitForSignal(finished, 1)) << "the cut load's own end";
    EXPECT_EQ(completed.size(), 0);
    EXPECT_EQ(failed.size(), 0) << failed.value(0).value(1).toString().toStdString();
    EXPECT_EQ(viewer.failureText().toStdString(), "The cue's Contents page stopped unexpectedly.");
    ASSERT_TRUE(view->stoppedNotice() && view->stoppedNotice()->isVisible());

    QTest::mouseClick(view->stoppedNotice()->loadAgainButton(), Qt::LeftButton);
    EXPECT_TRUE(Shows(QStringLiteral("FX 9")));
    EXPECT_EQ(failed.size(), 0);
}
