// A page of the web interface whose process ends while it loads, in each
// owner of one: the page's notice shows in its place with Load Again, named
// as the user knows the page, whether or not the page had named itself; Load
// Again and the owner's next message each bring a fresh page, however often
// the process ends on the way. A load that fails offers Load Again the same.
#include "WebLibTestSupport.h"

#include "controls/web/PageStoppedNotice.h"
#include "controls/web/SuperHTMLViewer.h"
#include "editors/stations/LayoutEditorPanel.h"
#include "tools/liveview/LiveWebViewPanel.h"
#include "tools/webui/WebLibViewer.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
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
        ::kill(pid_t(pid), SIGSTOP);
        mEnded = ::kill(pid_t(pid), SIGKILL) == 0;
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
            ASSERT_TRUE(TestSupport::waitForSignal(stops, 1, 30000)) << c.name << ", " << step;
            ASSERT_TRUE(end.ended()) << c.name << ", " << step;
            // The cut load's own end comes after the process's.
            ASSERT_TRUE(TestSupport::waitForSignal(finished, 1, 30000)) << c.name << ", " << step;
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
        EXPECT_TRUE(TestSupport::waitFor([&] { return view->title() == "ready:" + route; }, 30000))
            << c.name << ": the page is named \"" << view->title().toStdString() << "\"";
        EXPECT_TRUE(TestSupport::waitFor([&] { return !viewer.loading(); }, 30000)) << c.name;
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
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    viewer->setPageName(QStringLiteral("The Zones page"));
    WebLibViewer::SetEntryPage(QUrl(QStringLiteral("qrc:/no-such-folder/index.html")));
    QSignalSpy failed(viewer, &WebLibPage::LoadFailed);
    viewer->Launch(QString(), QStringLiteral("zones"));
    ASSERT_TRUE(TestSupport::waitForSignal(failed, 1, 30000));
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
    ASSERT_TRUE(TestSupport::waitForSignal(failed, 2, 30000));
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(button->hasFocus());
    // The owner's next launch brings the page from where it is now.
    WebLibViewer::SetEntryPage(QUrl::fromLocalFile(TestSupport::dataPath("weblib/index.html")));
    viewer->Launch(QString(), QStringLiteral("zones"));
    EXPECT_TRUE(TestSupport::waitFor([&] { return viewer->view()->title() == "ready:zones"; }, 30000));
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
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    viewer->setPageName(QStringLiteral("The cue's Contents page"));
    SuperHTMLViewer *view = viewer->view();
    const auto focusName = [] {
        QWidget *focus = QApplication::focusWidget();
        return std::string(focus ? focus->metaObject()->className() : "nothing");
    };
    const auto ready = [&] {
        return TestSupport::waitFor(
            [&] { return view->title() == "ready:cue-editor" && !viewer->loading() && !view->page()->isLoading(); },
            30000);
    };
    const auto endPage = [&] {
        QSignalSpy stops(viewer, &WebLibPage::PageStopped);
        const qint64 pid = view->page()->renderProcessPid();
        ASSERT_GT(pid, 0);
        ::kill(pid_t(pid), SIGKILL);
        ASSERT_TRUE(TestSupport::waitForSignal(stops, 1, 30000));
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
