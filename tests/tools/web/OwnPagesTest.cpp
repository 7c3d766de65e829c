// Every web view of the program keeps to its own pages (SuperHTMLPage): a
// script's move, a link, a form, a frame, window.open and a redirect to
// another site load nothing of it; a link out the user clicks goes to the
// system's browser, a script's move or window unasked does not; a program's
// load sent away says so with Load Again; and what is the view's own still
// loads (its site's links and redirects, the interface's launch sent on
// within its origin, and only that document of the interface's).
#include "CaseNames.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "webui/PageFileServer.h"

#include "controls/web/HelpPopoverHelper.h"
#include "controls/web/PageStoppedNotice.h"
#include "controls/web/SuperHTMLViewer.h"
#include "tools/web/ConsolePageView.h"
#include "tools/web/FixturePreviewView.h"
#include "tools/web/FunctionHelpView.h"
#include "tools/web/MOTDPageView.h"
#include "tools/web/ReadmeView.h"
#include "tools/webui/WebLibViewer.h"

#include <QFile>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineScript>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

const QString kMark = QStringLiteral("The view's own page");

// The debug log's lines while it lives.
class DebugLog
{
public:
    DebugLog()
    {
        Current() = this;
        QLoggingCategory::setFilterRules(QStringLiteral("ov.debug.debug=true"));
        mPrevious
            = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &context, const QString &text) {
                  if (Current() && QLatin1String(context.category) == QLatin1String("ov.debug"))
                      Current()->lines << text;
              });
    }
    ~DebugLog()
    {
        qInstallMessageHandler(mPrevious);
        QLoggingCategory::setFilterRules(QString());
        Current() = nullptr;
    }
    QStringList lines;

private:
    static DebugLog *&Current()
    {
        static DebugLog *current = nullptr;
        return current;
    }
    QtMessageHandler mPrevious;
};

// A view as its owner holds it: what shows it, the engine's view, and how
// the owner gives it a page (an address or a text).
struct Held
{
    std::shared_ptr<QWidget> shown;
    SuperHTMLViewer *view = nullptr;
    std::function<void(const QUrl &)> load;
    std::function<void(const QString &)> show;
};

struct ViewCase
{
    const char *name;
    std::function<Held()> make;
    // The name its notices give its page.
    const char *pageName;
    // Its page may open windows (window.open is not refused by its settings).
    bool opensWindows;
    // Its own pages are its site's: a link there stays in the view.
    bool ownSite;
};

void PrintTo(const ViewCase &c, std::ostream *out)
{
    *out << c.name;
}

Held Plain(SuperHTMLViewer *view)
{
    Held held;
    held.shown.reset(view);
    held.view = view;
    held.load = [view](const QUrl &url) {
        view->LoadURL(url);
    };
    held.show = [view](const QString &html) {
        view->ShowHTML(html);
    };
    return held;
}

const ViewCase kViews[] = {
    { "the device interface",
      [] {
          auto viewer = std::make_shared<WebLibViewer>();
          Held held;
          held.shown = viewer;
          held.view = viewer->view();
          held.load = [viewer = viewer.get()](const QUrl &url) {
              WebLibViewer::SetEntryPage(url);
              viewer->Launch(QStringLiteral("127.0.0.1"), QStringLiteral("cue-editor"));
          };
          return held;
      },
      "The device page \"cue-editor\"", true, false },
    { "the console page", [] { return Plain(new ConsolePageView); }, "The console page", true, true },
    { "the message of the day", [] { return Plain(new MOTDPageView); }, "The message of the day", false,
      true },
    { "the function help",
      [] {
          auto *view = new FunctionHelpView;
          Held held = Plain(view);
          held.load = nullptr;
          held.show = [view](const QString &html) {
              view->ShowPage(html);
          };
          return held;
      },
      "The function help", true, false },
    { "a plug-in's readme",
      [] {
          Held held = Plain(new ReadmeView);
          held.load = nullptr;
          return held;
      },
      "The plug-in's readme", true, false },
    { "the add-fixture preview",
      [] {
          Held held = Plain(new FixturePreviewView);
          held.load = nullptr;
          return held;
      },
      "The fixture preview", false, false },
    { "the popover's page",
      [] {
          HelpPopoverHelper *helper = HelpPopoverHelper::Shared();
          Held held;
          held.shown.reset(helper);
          held.view = helper->HTMLView();
          held.show = [helper](const QString &html) {
              helper->ShowPage(html);
          };
          return held;
      },
      "The popover's page", true, false },
};

// A way a page could leave its own pages, as its script would take it; run
// in the page's own world of the program, so that it runs in the pages that
// run no script of theirs too. %1 is the other site's page.
struct Way
{
    const char *name;
    const char *script;
    // The address goes to the system's browser (in a view whose page may open
    // windows, for window.open): none does, no user having asked.
    bool opensOutside;
    bool isWindow;
};

const Way kWays[] = {
    { "a script's move", "location.href = '%1'; ''", false, false },
    { "a link the script clicks",
      "const a = document.body.appendChild(document.createElement('a')); a.href = '%1'; a.click(); ''", false,
      false },
    { "a form posted",
      "const f = document.body.appendChild(document.createElement('form')); f.action = '%1'; f.method = "
      "'post'; "
      "f.submit(); ''",
      false, false },
    { "a frame", "document.body.appendChild(document.createElement('iframe')).src = '%1'; ''", false, false },
    { "window.open", "window.open('%1') ? 'opened' : 'refused'", false, true },
};

} // namespace

// The view's site and another one, each a server of its own.
class PageServers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ownFolder.isValid() && otherFolder.isValid());
        // The address views' page (the console's functions beside the mark),
        // the interface's test page with the mark, and another page of the site.
        Write(ownFolder, "page.html",
              "<html><head><title>own</title><script>window.calls = []; function sendCommand(t) { "
              "window.calls.push(t); }</script></head><body><p>"
                  + kMark + "</p></body></html>");
        QFile entry(TestSupport::dataPath("weblib/index.html"));
        ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
        Write(ownFolder, "index.html",
              QString::fromUtf8(entry.readAll()).replace("<body>", "<body><p>" + kMark + "</p>"));
        Write(ownFolder, "second.html", "<html><body><p>Second " + kMark + "</p></body></html>");
        Write(otherFolder, "foreign.html", "<html><body><p>Another site's page</p></body></html>");
        ASSERT_TRUE(own.start() && other.start());
        own.Redirect("away", other.url("foreign.html"));
        own.Redirect("inside", own.url("page.html"));
        own.Redirect("moved", own.url("index.html"));
    }
    void TearDown() override { WebLibViewer::SetEntryPage(QUrl()); }

    static void Write(QTemporaryDir &folder, const char *name, const QString &text)
    {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    static QString Text(QWebEnginePage *page)
    {
        auto text = std::make_shared<std::optional<QString>>();
        page->toPlainText([text](const QString &shown) { *text = shown; });
        TestSupport::waitFor([&] { return text->has_value(); });
        return text->value_or(QString());
    }

    // Runs script in the page's own world and waits for its value.
    static QString Evaluate(QWebEnginePage *page, const QString &script)
    {
        auto value = std::make_shared<std::optional<QString>>();
        page->runJavaScript(script, [value](const QVariant &result) { *value = result.toString(); });
        EXPECT_TRUE(TestSupport::waitFor([&] { return value->has_value(); })) << script.toStdString();
        return value->value_or(QString());
    }

    // Runs script in the program's world of the page and waits for its value.
    static QString Run(QWebEnginePage *page, const QString &script)
    {
        auto value = std::make_shared<std::optional<QString>>();
        page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                            [value](const QVariant &result) { *value = result.toString(); });
        EXPECT_TRUE(TestSupport::waitFor([&] { return value->has_value(); })) << script.toStdString();
        return value->value_or(QString());
    }

    // The view shows its own page, given as the owner gives it (the
    // interface's: its test page, which hears the bridge).
    bool GiveOwnPage(const Held &held)
    {
        const QString file = dynamic_cast<WebLibViewer *>(held.shown.get()) ? QStringLiteral("index.html")
                                                                            : QStringLiteral("page.html");
        QSignalSpy finished(held.view, &QWebEngineView::loadFinished);
        if (held.load)
            held.load(own.url(file));
        else
            held.show(QStringLiteral("<html><body><p>") + kMark + QStringLiteral("</p></body></html>"));
        return TestSupport::waitForSignal(finished, 1)
            && TestSupport::waitFor([&] { return Text(held.view->page()).contains(kMark); });
    }

    bool NoticeUp(const Held &held) const
    {
        PageStoppedNotice *notice = held.view->stoppedNotice();
        return held.view->pageFailed() && notice && notice->isVisible()
            && notice->loadAgainButton()->isVisible();
    }

    QTemporaryDir ownFolder;
    QTemporaryDir otherFolder;
    PageFileServer own { ownFolder.path() };
    PageFileServer other { otherFolder.path() };
    RecordingHooks hooks;
};

class EveryView : public PageServers, public ::testing::WithParamInterface<ViewCase>
{
};

TEST_P(EveryView, NoWayOutLoadsAnotherSitesPageOrOpensTheBrowserUnasked)
{
    const ViewCase &c = GetParam();
    const QString foreign = other.url("foreign.html").toString();
    Held held = c.make();
    held.shown->resize(400, 300);
    held.shown->show();
    QWebEnginePage *page = held.view->page();
    for (const Way &way : kWays) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(GiveOwnPage(held)) << "its own page never showed";
        const QUrl before = held.view->url();
        DebugLog log;
        hooks.openedUrls.clear();
        other.ForgetRequests();
        QSignalSpy completed(held.view, &SuperHTMLViewer::DocumentComplete);
        const QString ran = Run(page, QString::fromLatin1(way.script).arg(foreign));
        const bool opens = way.opensOutside && (!way.isWindow || c.opensWindows);
        // Settled once the view refused, the browser was asked, or the page went.
        const bool windowRefused = way.isWindow && ran == QLatin1String("refused");
        EXPECT_TRUE(TestSupport::waitFor(
            [&] {
                return windowRefused || log.lines.join('\n').contains("did not go to")
                    || log.lines.join('\n').contains("in the browser: no click")
                    || !hooks.openedUrls.isEmpty() || !other.requests().isEmpty()
                    || held.view->url() != before;
            }));
        if (opens) {
            EXPECT_TRUE(TestSupport::waitFor([&] { return !hooks.openedUrls.isEmpty(); }));
            EXPECT_EQ(hooks.openedUrls, QList<QUrl> { QUrl(foreign) });
        } else {
            EXPECT_TRUE(hooks.openedUrls.isEmpty()) << hooks.openedUrls.value(0).toString().toStdString();
        }
        // Nothing of the other site was loaded, in the view or in a frame of it.
        EXPECT_EQ(other.requests(), QStringList());
        EXPECT_EQ(held.view->url(), before);
        EXPECT_TRUE(Text(page).contains(kMark));
        // No document completed for the owner (whose record would go to the page again).
        EXPECT_EQ(completed.size(), 0);
        if (log.lines.join('\n').contains("did not go to")) {
            EXPECT_EQ(log.lines.filter("did not go to").value(0).toStdString(),
                      std::string(c.pageName) + " did not go to " + foreign.toStdString()
                          + ": not its own page");
        }
        // The interface's page still hears its owner.
        if (auto *viewer = dynamic_cast<WebLibViewer *>(held.shown.get())) {
            viewer->SendMessage(QStringLiteral("loadPath"), QString::fromLatin1(way.name));
            EXPECT_TRUE(TestSupport::waitFor(
                [&] {
                    return Evaluate(page, "JSON.stringify(window.received.filter(m => m[0] === 'loadPath'))")
                        .contains(QString::fromLatin1(way.name));
                }))
                << "the owner's message never reached its page";
        }
    }
}

TEST_P(EveryView, ARedirectToAnotherSiteIsRefusedAndSaidWithLoadAgain)
{
    const ViewCase &c = GetParam();
    Held held = c.make();
    held.shown->resize(400, 300);
    held.shown->show();
    DebugLog log;
    if (!held.load) {
        // A given page sends itself to an address that answers with a redirect.
        QSignalSpy finished(held.view, &QWebEngineView::loadFinished);
        held.show(
            QStringLiteral("<html><head><meta http-equiv='refresh' content='0; url=%1'></head><body><p>%2</p>"
                           "</body></html>")
                .arg(own.url("away").toString(), kMark));
        ASSERT_TRUE(TestSupport::waitForSignal(finished, 1));
        const QUrl before = held.view->url();
        EXPECT_TRUE(TestSupport::waitFor(
            [&] { return log.lines.join('\n').contains("did not go to") || held.view->url() != before; }));
        EXPECT_EQ(held.view->url(), before);
        EXPECT_TRUE(Text(held.view->page()).contains(kMark));
        EXPECT_EQ(own.requests().filter("/away"), QStringList());
        EXPECT_EQ(other.requests(), QStringList());
        EXPECT_FALSE(held.view->pageFailed()) << "a given page's own refused move is no failed load";
        return;
    }
    // The owner's load is answered by a redirect to another site.
    held.load(own.url("away"));
    const QString notice
        = QStringLiteral("%1 cannot be shown: its address sent it on to another site, %2.")
              .arg(QString::fromUtf8(c.pageName), other.url("").adjusted(QUrl::RemovePath).toString());
    ASSERT_TRUE(TestSupport::waitFor([&] { return NoticeUp(held); }))
        << "the view stayed empty: " << log.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(held.view->stoppedNotice()->text(), notice);
    EXPECT_EQ(own.requests().filter("/away").size(), 1);
    // Load Again asks again, and is refused again.
    QTest::mouseClick(held.view->stoppedNotice()->loadAgainButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor(
        [&] { return own.requests().filter("/away").size() == 2 && NoticeUp(held); }))
        << "Load Again left the view empty: " << own.requests().join(' ').toStdString() << " failed "
        << held.view->pageFailed() << " url " << held.view->url().toString().toStdString() << " asked "
        << held.view->page()->requestedUrl().toString().toStdString() << " "
        << log.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(held.view->stoppedNotice()->text(), notice);
    EXPECT_EQ(other.requests(), QStringList());
    if (auto *viewer = dynamic_cast<WebLibViewer *>(held.shown.get())) {
        EXPECT_EQ(viewer->failureText(), notice);
        EXPECT_FALSE(viewer->loading());
    }
}

// The views that load an address: their site's pages (the console's, the
// message of the day's) load in the view by a link, a form and a redirect;
// the interface's launch sent on within its origin comes, and hears its owner.
TEST_F(PageServers, APageOfItsOwnSiteLoadsInTheView)
{
    for (const ViewCase &c : kViews) {
        Held held = c.make();
        if (!held.load)
            continue;
        SCOPED_TRACE(c.name);
        held.shown->resize(400, 300);
        held.shown->show();
        QWebEnginePage *page = held.view->page();
        hooks.openedUrls.clear();
        if (auto *viewer = dynamic_cast<WebLibViewer *>(held.shown.get())) {
            held.load(own.url("moved"));
            ASSERT_TRUE(TestSupport::waitFor([&] { return held.view->title() == "ready:cue-editor"; }))
                << "the launch sent on within its origin never came";
            EXPECT_EQ(held.view->url().adjusted(QUrl::RemoveFragment), own.url("index.html"));
            viewer->SendMessage(QStringLiteral("loadPath"), QStringLiteral("zones"));
            EXPECT_TRUE(TestSupport::waitFor(
                [&] {
                    return Evaluate(page, "JSON.stringify(window.received)")
                        .contains(R"(["loadPath","zones"])");
                }))
                << "the page that came never heard its owner";
            EXPECT_FALSE(held.view->pageFailed());
            continue;
        }
        const struct
        {
            const char *name;
            const char *script;
        } ways[] = {
            { "a link to its site",
              "const a = document.body.appendChild(document.createElement('a')); a.href = '%1'; a.click(); "
              "''" },
            { "a form posted to its site",
              "const f = document.body.appendChild(document.createElement('form')); f.action = '%1'; "
              "f.method = 'post'; f.submit(); ''" },
        };
        for (const auto &way : ways) {
            SCOPED_TRACE(way.name);
            ASSERT_TRUE(GiveOwnPage(held));
            Run(page, QString::fromLatin1(way.script).arg(own.url("second.html").toString()));
            EXPECT_TRUE(TestSupport::waitFor([&] { return Text(page).contains("Second"); }));
            EXPECT_EQ(held.view->url(), own.url("second.html"));
        }
        SCOPED_TRACE("a redirect within its site");
        held.load(own.url("inside"));
        EXPECT_TRUE(TestSupport::waitFor([&] { return held.view->url() == own.url("page.html"); }));
        EXPECT_TRUE(TestSupport::waitFor([&] { return Text(page).contains(kMark); }));
        EXPECT_FALSE(held.view->pageFailed());
        EXPECT_TRUE(hooks.openedUrls.isEmpty());
    }
}

// Only the user's click sends an address to the browser: unasked, twenty
// moves and windows of the page's script open nothing, each refused and
// logged (they opened it twenty times); a link out the user clicks opens
// once, and the script's move after it is refused again.
TEST_P(EveryView, OnlyTheUsersClickSendsALinkOutToTheBrowser)
{
    const ViewCase &c = GetParam();
    const QString foreign = other.url("foreign.html").toString();
    Held held = c.make();
    held.shown->resize(400, 300);
    held.shown->show();
    QWebEnginePage *page = held.view->page();
    ASSERT_TRUE(GiveOwnPage(held)) << "its own page never showed";
    const QUrl before = held.view->url();
    DebugLog log;
    hooks.openedUrls.clear();
    const QString refused
        = QStringLiteral("%1 did not open %2 in the browser: no click or key of the user's asked for it")
              .arg(QString::fromUtf8(c.pageName), foreign);
    for (int move = 0; move < 10; ++move) {
        Run(page, QStringLiteral("location.href = '%1'; ''").arg(foreign));
        Run(page, QStringLiteral("window.open('%1'); ''").arg(foreign));
    }
    const qsizetype unasked = c.opensWindows ? 20 : 10;
    EXPECT_TRUE(TestSupport::waitFor([&] { return log.lines.filter(refused).size() >= unasked; }))
        << log.lines.join('\n').toStdString();
    EXPECT_EQ(hooks.openedUrls, QList<QUrl>());

    // A link over the whole view, clicked by the user: the engine takes a
    // click once it has drawn the page, so a click it missed is made again
    // (the user's second click asks for no second address).
    Run(page,
        QStringLiteral("const a = document.body.appendChild(document.createElement('a')); a.href = '%1'; "
                       "a.textContent = 'out'; a.style.cssText = 'position:fixed;left:0;top:0;width:100%;"
                       "height:100%;display:block'; ''")
            .arg(foreign));
    ASSERT_TRUE(TestSupport::waitFor([&] { return held.view->focusProxy() != nullptr; }));
    for (int click = 0; click < 20 && hooks.openedUrls.isEmpty(); ++click) {
        QTest::mouseClick(held.view->focusProxy(), Qt::LeftButton, {}, QPoint(200, 150));
        TestSupport::waitFor([&] { return !hooks.openedUrls.isEmpty(); }, 2000);
    }
    EXPECT_EQ(hooks.openedUrls, QList<QUrl> { QUrl(foreign) });
    const qsizetype logged = log.lines.filter(refused).size();
    Run(page, QStringLiteral("location.href = '%1'; ''").arg(foreign));
    EXPECT_TRUE(TestSupport::waitFor([&] { return log.lines.filter(refused).size() > logged; }))
        << "the script's move after the click went out on it";
    EXPECT_EQ(hooks.openedUrls.size(), 1);
    EXPECT_EQ(other.requests(), QStringList());
    EXPECT_EQ(held.view->url(), before);
}

// The device interface's page is its one document: within its own origin
// too, a script's move, a link, a form or a frame to another document
// loads nothing (an origin's rule let them all through unseen).
TEST_F(PageServers, TheDeviceInterfaceKeepsToItsOneDocumentWithinItsOrigin)
{
    const struct
    {
        const char *name;
        const char *script;
    } ways[] = {
        { "a script's move", "location.href = '%1'; ''" },
        { "a link the script clicks",
          "const a = document.body.appendChild(document.createElement('a')); a.href = '%1'; a.click(); ''" },
        { "a form posted",
          "const f = document.body.appendChild(document.createElement('form')); f.action = '%1'; "
          "f.method = 'post'; f.submit(); ''" },
        { "a frame", "document.body.appendChild(document.createElement('iframe')).src = '%1'; ''" },
    };
    const ViewCase &c = kViews[0];
    ASSERT_EQ(std::string(c.name), "the device interface");
    Held held = c.make();
    held.shown->resize(400, 300);
    held.shown->show();
    QWebEnginePage *page = held.view->page();
    const QString second = own.url("second.html").toString();
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(GiveOwnPage(held)) << "its own page never showed";
        const QUrl before = held.view->url();
        DebugLog log;
        own.ForgetRequests();
        Run(page, QString::fromLatin1(way.script).arg(second));
        EXPECT_TRUE(TestSupport::waitFor(
            [&] { return log.lines.join('\n').contains("did not go to " + second); }))
            << log.lines.join('\n').toStdString();
        EXPECT_EQ(own.requests().filter("second.html"), QStringList());
        EXPECT_EQ(held.view->url(), before);
        EXPECT_FALSE(Text(page).contains("Second"));
    }
}

INSTANTIATE_TEST_SUITE_P(Views, EveryView, ::testing::ValuesIn(kViews),
                         TestSupport::NamedBy<&ViewCase::name>());
