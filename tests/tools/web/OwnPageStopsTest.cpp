// The program's own pages (the plug-in's views: the console page, the message
// of the day, the function help, a plug-in's readme, the add-fixture preview,
// small and past one data address) whose process ends at any moment of their
// load: each ends showing the page its owner gave, or on its notice, whose
// Load Again brings that page.
#include "CaseNames.h"
#include "ProcessHandle.h"
#include "TestSupport.h"
#include "webui/PageFileServer.h"

#include "controls/web/PageStoppedNotice.h"
#include "tools/web/ConsolePageView.h"
#include "tools/web/FixturePreviewView.h"
#include "tools/web/FunctionHelpView.h"
#include "tools/web/MOTDPageView.h"
#include "tools/web/ReadmeView.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <signal.h>

namespace {

const QString kMark = QStringLiteral("The page its owner gave");

QString GivenPage(qsizetype padding = 0)
{
    return QStringLiteral("<html><body><!--") + QString(padding, QLatin1Char('x')) + QStringLiteral("--><p>") + kMark
        + QStringLiteral("</p></body></html>");
}

// One of the views, and how its owner gives it its page: as text, or as the
// address of the page the test serves.
struct ViewCase
{
    const char *name;
    std::function<SuperHTMLViewer *()> make;
    // Empty: the page goes as an address.
    std::function<void(SuperHTMLViewer &)> give;
};

// A moment of the load that the page's process ends at.
struct Moment
{
    const char *name;
    // The page showed, then stopped, and Load Again loads it.
    bool loadAgain;
    // An address's page is held back when the process ends (else: the process
    // ends as the load starts, or, for a page that showed, at once).
    bool held;
    // The held page comes after the end; else it never comes.
    bool answerComes;
    // The process ends as the load starts.
    bool atStart;
};

// Each view is a case of its own; every moment is walked in it.
const ViewCase kViews[] = {
    { "the console page", [] { return new ConsolePageView; }, nullptr },
    { "the message of the day", [] { return new MOTDPageView; }, nullptr },
    { "the function help", [] { return new FunctionHelpView; },
      [](SuperHTMLViewer &view) { static_cast<FunctionHelpView &>(view).ShowPage(GivenPage()); } },
    { "a plug-in's readme", [] { return new ReadmeView; }, [](SuperHTMLViewer &view) { view.ShowHTML(GivenPage()); } },
    { "the add-fixture preview", [] { return new FixturePreviewView; },
      [](SuperHTMLViewer &view) { view.ShowHTML(GivenPage()); } },
    { "the add-fixture preview past one data address", [] { return new FixturePreviewView; },
      [](SuperHTMLViewer &view) { view.ShowHTML(GivenPage(1200 * 1024)); } },
};

void PrintTo(const ViewCase &view, std::ostream *out)
{
    *out << view.name;
}

const Moment kMoments[] = {
    { "as its load started", false, false, false, true },
    { "before its page came, which came after", false, true, true, false },
    { "before its page came, which never came", false, true, false, false },
    { "during Load Again, as its load started", true, false, false, true },
    { "during Load Again, before its page came, which came after", true, true, true, false },
    { "once the page showed", false, false, false, false },
};

} // namespace

class OwnPageEnding : public ::testing::TestWithParam<ViewCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QFile page(folder.filePath(QStringLiteral("page.html")));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(GivenPage().toUtf8());
        page.close();
        ASSERT_TRUE(server.start());
    }

    QTemporaryDir folder;
    PageFileServer server { folder.path() };
};

TEST_P(OwnPageEnding, AtAnyMomentEndsOnTheGivenPageOrOnLoadAgainWhichBringsIt)
{
    const QUrl address = server.url(QStringLiteral("page.html"));
    const ViewCase &c = GetParam();
    for (const Moment &m : kMoments) {
        // Only an address's page can be held back.
        if (m.held && c.give)
            continue;
        SCOPED_TRACE(m.name);
        server.Reset();
        std::unique_ptr<SuperHTMLViewer> view(c.make());
        view->resize(400, 300);
        view->show();
        QWebEnginePage *page = view->page();
        const auto give = [&] {
            if (c.give)
                c.give(*view);
            else
                view->LoadURL(address);
        };
        const auto onNotice = [&] {
            PageStoppedNotice *notice = view->stoppedNotice();
            return notice && notice->isVisible() && notice->loadAgainButton()->isVisible();
        };
        const auto onPage = [&] {
            if (onNotice() || view->pageStopped() || page->isLoading())
                return false;
            // The answer may come only as the page goes: it holds its own copy.
            auto text = std::make_shared<std::optional<QString>>();
            page->toPlainText([text](const QString &shown) { *text = shown; });
            TestSupport::waitFor([&] { return text->has_value() || view->pageStopped(); });
            return text->value_or(QString()).contains(kMark);
        };
        // Ends the page's process once it has one other than gone; its id.
        const auto end = [&](qint64 gone) {
            qint64 pid = 0;
            EXPECT_TRUE(TestSupport::waitFor(
                [&] {
                    pid = page->renderProcessPid();
                    return pid > 0 && pid != gone;
                }));
            QSignalSpy stops(view.get(), &SuperHTMLViewer::PageStopped);
            EXPECT_TRUE(TestSupport::SignalOwnDescendant(pid, SIGKILL));
            EXPECT_TRUE(TestSupport::waitForSignal(stops, 1));
            return pid;
        };
        // Ends the process the next load starts with, once it is there (at
        // the load's start, else at its first progress).
        bool endedAtStart = false;
        QSignalSpy stops(view.get(), &SuperHTMLViewer::PageStopped);
        const auto endAtStart = [&] {
            const auto endNow = [&] {
                const qint64 pid = page->renderProcessPid();
                if (!endedAtStart && pid > 0 && page->isLoading())
                    endedAtStart = TestSupport::SignalOwnDescendant(pid, SIGKILL);
            };
            QObject::connect(view.get(), &QWebEngineView::loadStarted, view.get(), endNow);
            QObject::connect(view.get(), &QWebEngineView::loadProgress, view.get(), endNow);
        };

        qint64 gone = 0;
        if (m.held && !m.loadAgain)
            server.HoldNext(QStringLiteral("page.html"));
        if (m.atStart && !m.loadAgain)
            endAtStart();
        give();
        if (m.loadAgain || (!m.held && !m.atStart)) {
            ASSERT_TRUE(TestSupport::waitFor(onPage)) << "the page never showed";
            gone = end(0);
        }
        if (m.loadAgain) {
            ASSERT_TRUE(TestSupport::waitFor(onNotice));
            if (m.held)
                server.HoldNext(QStringLiteral("page.html"));
            if (m.atStart)
                endAtStart();
            QTest::mouseClick(view->stoppedNotice()->loadAgainButton(), Qt::LeftButton);
        }
        if (m.held) {
            ASSERT_TRUE(TestSupport::waitFor([&] { return server.holding(); }));
            QSignalSpy finished(view.get(), &QWebEngineView::loadFinished);
            end(gone);
            if (m.answerComes) {
                server.ReleaseHeld();
                ASSERT_TRUE(TestSupport::waitForSignal(finished, 1)) << "the cut load's own end";
            }
        }
        if (m.atStart) {
            ASSERT_TRUE(TestSupport::waitFor([&] { return endedAtStart; })) << "no process to end";
            ASSERT_TRUE(TestSupport::waitForSignal(stops, m.loadAgain ? 2 : 1));
        }
        ASSERT_TRUE(TestSupport::waitFor([&] { return onPage() || onNotice(); }))
            << "the view shows neither its page nor Load Again";
        if (onPage())
            continue;
        QTest::mouseClick(view->stoppedNotice()->loadAgainButton(), Qt::LeftButton);
        EXPECT_TRUE(TestSupport::waitFor(onPage)) << "Load Again brought no page";
    }
}

INSTANTIATE_TEST_SUITE_P(Views, OwnPageEnding, ::testing::ValuesIn(kViews), TestSupport::NamedBy<&ViewCase::name>());
