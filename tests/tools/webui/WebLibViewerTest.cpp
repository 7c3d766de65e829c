// The viewer with a real page: the launch address, the channel both ways
// (answers as the request's promise, replies as values however their text
// reads), requests for the owner, the program's own interface page, and the
// keyboard walking into the page and out of it.
#include "PageFileServer.h"
#include "ReaderListening.h"
#include "StationPageSupport.h"
#include "WebLibTestSupport.h"

#include "controls/web/SuperHTMLViewer.h"
#include "tools/webui/WebLibViewer.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <optional>
#include <string_view>

using namespace WebLibTest;

namespace {

class Viewer : public ::testing::Test
{
protected:
    void SetUp() override { WebLibViewer::SetEntryPage(QUrl::fromLocalFile(TestSupport::dataPath("weblib/index.html"))); }
    void TearDown() override { WebLibViewer::SetEntryPage(QUrl()); }

    // Launched and shown, once its page says it is ready.
    void Open(WebLibViewer &viewer, const QString &address, const QString &route)
    {
        viewer.resize(640, 400);
        viewer.show();
        QSignalSpy titles(&viewer, &WebLibPage::TitleChanged);
        viewer.Launch(address, route);
        ASSERT_TRUE(TestSupport::waitFor([&] { return viewer.view()->title() == "ready:" + route; }))
            << viewer.view()->title().toStdString();
    }

    RecordingHooks hooks;
};

} // namespace

TEST_F(Viewer, TheLaunchAddressCarriesRouteDeviceAndShowPathOfItsWindow)
{
    Morvantis controller;
    WebHost window(&controller, QStringLiteral("shows/Gala Night/"));
    WebLibViewer viewer;
    const QString page = QUrl::fromLocalFile(TestSupport::dataPath("weblib/index.html")).toString();
    EXPECT_EQ(viewer.LaunchURL(QString(), "cue-editor").toString(), page + "#/cue-editor?ip=0&path=%2F");
    viewer.setEditorWindow(&window);
    EXPECT_EQ(viewer.LaunchURL("10.0.0.5", "stage").toString(QUrl::FullyEncoded), page + "#/stage?ip=10.0.0.5&path=shows%2FGala%20Night%2F")
        << viewer.LaunchURL("10.0.0.5", "stage").toString(QUrl::FullyEncoded).toStdString();
    EXPECT_EQ(viewer.LaunchURL("0", "stage").toString(), page + "#/stage?ip=0&path=%2F");
    WebLibViewer::SetEntryPage(QUrl());
    EXPECT_EQ(viewer.LaunchURL("", "zones").toString(), "qrc:/weblib/index.html#/zones?ip=0&path=%2F");
}

TEST_F(Viewer, RepliesReachThePageAsValuesAndItsRequestsAreAnsweredThroughTheChannel)
{
    WebLibViewer viewer;
    ASSERT_NO_FATAL_FAILURE(Open(viewer, "127.0.0.1", "cue-editor"));
    QWebEnginePage *page = viewer.view()->page();
    EXPECT_EQ(Evaluate(page, "window.query").toString(), "ip=127.0.0.1&path=%2F");
    // What the test sends, without the appearance the page is told on loading.
    Evaluate(page, "window.mine = () => received.filter(m => m[0] !== 'colorScheme'); 0");

    // Texts that would break or run as script built as text arrive as they were.
    const QString tricky = QStringLiteral("it's \\ </script> {\"a\":1} \n");
    viewer.SendMessage("loadPath", tricky);
    viewer.SendMessage("editCueData", QJsonObject { { "name", "Cue 'one'" } });
    viewer.SendMessage("{alert(1)}");
    viewer.bridge()->Reply("handleLoadFile", { 7, "a'b.txt", "", "0" });
    ASSERT_TRUE(TestSupport::waitFor([&] { return Evaluate(page, "mine().length").toInt() == 4; }))
        << Json(page, "mine()").toStdString();
    EXPECT_EQ(Json(page, "mine()"),
              QStringLiteral("[[\"loadPath\",\"it's \\\\ </script> {\\\"a\\\":1} \\n\"],"
                             "[\"editCueData\",{\"name\":\"Cue 'one'\"}],[\"{alert(1)}\"],"
                             "[\"handleLoadFile\",7,\"a'b.txt\",\"\",\"0\"]]"));

    // The page's requests: an owner's message, an answer of the table, a reply.
    QSignalSpy owner(&viewer, &WebLibPage::WebLibMessage);
    Evaluate(page, "drive('touchedChanged', [JSON.stringify({touched: true})]); 0");
    Evaluate(page, "drive('navigateTo', [JSON.stringify({destination: 'DMX'})]); 0");
    hooks.answerNextMessages({ 1 });
    Evaluate(page, "drive('displayDialog', [JSON.stringify({uuid: 'q', payload: {cancelButton: \"Don't\"}})]); 0");
    ASSERT_TRUE(TestSupport::waitFor([&] { return Evaluate(page, "answers.length").toInt() == 3; }));
    EXPECT_EQ(Json(page, "answers"), "[\"\",\"-2\",\"\"]");
    ASSERT_EQ(owner.size(), 1);
    EXPECT_EQ(owner.at(0).at(0).toString(), "touchedChanged");
    EXPECT_EQ(owner.at(0).at(1).value<QJsonObject>(), (QJsonObject { { "touched", true } }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return Evaluate(page, "mine().length").toInt() == 5; }));
    EXPECT_EQ(Json(page, "mine()[4]"), "[\"handleDialogResult\",\"q\",\"Don't\"]");
}

TEST_F(Viewer, ContentsSentInPiecesReachThePageWholeAndBeforeTheMessagesAfterThem)
{
    WebLibViewer viewer;
    ASSERT_NO_FATAL_FAILURE(Open(viewer, "127.0.0.1", "cue-editor"));
    QWebEnginePage *page = viewer.view()->page();
    Evaluate(page, "window.mine = () => received.filter(m => m[0] !== 'colorScheme'); 0");
    QByteArray contents(3 * 1024 * 1024 + 1, Qt::Uninitialized);
    for (qsizetype i = 0; i < contents.size(); ++i)
        contents[i] = char(i * 7 % 256);
    viewer.bridge()->ReplyWithContents("handleLoadFile", { 7, "big.bin", QString(), "0" }, 2, contents, {});
    viewer.SendMessage("after");
    ASSERT_TRUE(TestSupport::waitFor([&] { return Evaluate(page, "mine().length").toInt() == 2; }))
        << Evaluate(page, "mine().length").toInt();
    EXPECT_EQ(
        Json(page, "[mine()[0].length, mine()[0][0], mine()[0][1], mine()[0][2], mine()[0][4], mine()[1]]"),
        "[5,\"handleLoadFile\",7,\"big.bin\",\"0\",[\"after\"]]");
    EXPECT_TRUE(Evaluate(page, "mine()[0][3]").toString() == QString::fromLatin1(contents.toBase64()));
}

TEST_F(Viewer, MessagesSentWhileThePageLoadsReachItInOrder)
{
    WebLibViewer viewer;
    viewer.resize(640, 400);
    viewer.show();
    viewer.Launch("127.0.0.1", "cue-editor");
    // At once, as a panel pushes its cue: the page's channel does not listen yet.
    viewer.SendMessage("editCueData", QJsonObject { { "n", 1 } });
    viewer.SendMessage("requestCueData");
    QWebEnginePage *page = viewer.view()->page();
    ASSERT_TRUE(TestSupport::waitFor([&] { return viewer.view()->title() == "ready:cue-editor"; }));
    ASSERT_TRUE(TestSupport::waitFor(
        [&] { return Evaluate(page, "received.filter(m => m[0] !== 'colorScheme').length").toInt() == 2; }))
        << Json(page, "received").toStdString();
    EXPECT_EQ(Json(page, "received.filter(m => m[0] !== 'colorScheme')"),
              "[[\"editCueData\",{\"n\":1}],[\"requestCueData\"]]");
}

// The view shows only the document it launched: a page of another origin,
// reached by any way a page can go, is never loaded, in the main frame or in
// a frame of the page, so none has the bridge (the show's files among it),
// and the system's browser is not asked unless the user clicked (OwnPagesTest).
TEST_F(Viewer, APageOfAnotherOriginIsNeverLoadedAndGetsNoBridge)
{
    PageFileServer other { TestSupport::dataPath("weblib") };
    ASSERT_TRUE(other.start());
    const QString away = other.url("index.html").toString() + "#/cue-editor";
    const struct
    {
        const char *name;
        const char *script;
        bool opensOutside;
    } cases[] = {
        // The engine tells a script's move as a link's: unasked by the user, neither opens the browser.
        { "the page's script goes there", "location.href = '%1'; 0", false },
        { "a link the script clicks",
          "const a = document.body.appendChild(document.createElement('a')); a.href = '%1'; a.click(); 0",
          false },
        { "a frame of the page", "document.body.appendChild(document.createElement('iframe')).src = '%1'; 0",
          false },
        { "a form sent there",
          "const f = document.body.appendChild(document.createElement('form')); f.action = '%1'; f.method = "
          "'post'; "
          "f.submit(); 0",
          false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LogLines log;
        hooks.openedUrls.clear();
        WebLibViewer viewer;
        ASSERT_NO_FATAL_FAILURE(Open(viewer, "127.0.0.1", "cue-editor"));
        QWebEnginePage *page = viewer.view()->page();
        const QUrl own = viewer.view()->url();
        Evaluate(page, QString::fromLatin1(c.script).arg(away));
        ASSERT_TRUE(
            TestSupport::waitFor([&] { return log.lines.join("\n").contains("did not go to"); }))
            << "the page went to " << viewer.view()->url().toString().toStdString();
        EXPECT_EQ(log.lines.filter("did not go to").value(0).toStdString(),
                  "The device page \"cue-editor\" did not go to " + other.url("index.html").toString().toStdString()
                      + ": not its own page");
        // The page is still the one launched, listening as before.
        EXPECT_EQ(viewer.view()->url(), own);
        EXPECT_EQ(Evaluate(page, "window.route").toString(), "cue-editor");
        EXPECT_EQ(Evaluate(page,
                           "document.querySelectorAll('iframe').length ? "
                           "String(document.querySelector('iframe').contentWindow.WebLibHost) : 'none'")
                      .toString()
                      .toStdString(),
                  std::string(std::string_view(c.name) == "a frame of the page" ? "undefined" : "none"));
        EXPECT_EQ(hooks.openedUrls.size(), c.opensOutside ? 1 : 0);
        if (c.opensOutside && !hooks.openedUrls.isEmpty()) {
            EXPECT_EQ(hooks.openedUrls[0].toString(), away);
        }
    }
}

// The bridge's messages held while a new document loads go to that document:
// the page it replaces, telling late that it listens (its next load already
// under way), takes none of them.
TEST_F(Viewer, APageWhoseNextLoadBeganTakesNothingHeldForTheNext)
{
    PageFileServer next { TestSupport::dataPath("weblib") };
    ASSERT_TRUE(next.start());
    WebLibViewer viewer;
    ASSERT_NO_FATAL_FAILURE(Open(viewer, "127.0.0.1", "cue-editor"));
    QWebEnginePage *page = viewer.view()->page();
    Evaluate(page, "window.mine = () => received.filter(m => m[0] !== 'colorScheme'); 0");

    // Another document is launched; it is held at its server, the old one stays shown.
    WebLibViewer::SetEntryPage(next.url("index.html"));
    next.HoldNext("index.html");
    viewer.Launch("127.0.0.1", "zones");
    ASSERT_TRUE(TestSupport::waitFor([&] { return next.holding(); }));
    viewer.SendMessage("loadPath", QStringLiteral("zones"));
    // The old document says it listens, as its script says it, then asks
    // something: its answer comes after anything its readiness let go.
    Evaluate(page,
             "WebLibHost.ready.then(b => b.pageConnected(location.href.split('#')[0])); "
             "drive('navigateTo', [JSON.stringify({destination: 'DMX'})]); 0");
    ASSERT_TRUE(TestSupport::waitFor([&] { return Evaluate(page, "answers.length").toInt() == 1; }));
    EXPECT_EQ(Json(page, "mine()"), "[]") << "the old page took what was held for the next";

    next.ReleaseHeld();
    ASSERT_TRUE(TestSupport::waitFor([&] { return viewer.view()->title() == "ready:zones"; }))
        << viewer.view()->title().toStdString();
    const QString mine = "received.filter(m => m[0] !== 'colorScheme')";
    ASSERT_TRUE(TestSupport::waitFor([&] { return Evaluate(page, mine + ".length").toInt() >= 1; }));
    EXPECT_EQ(Json(page, mine), "[[\"loadPath\",\"zones\"]]");
}

namespace {

// Each names its page as the editor's sidebar does (the row that opens it),
// not by its route; a route the program does not know is named as it stands.
const struct AbsentPage
{
    const char *route;
    const char *sentence;
} kAbsentPages[] = {
    { "stage", "The device\u2019s own Stage page is not part of this program." },
    { "playbacks", "The device\u2019s own Playbacks page is not part of this program." },
    { "zones", "The device\u2019s own Zones page is not part of this program." },
    { "layouts", "The device\u2019s own Stage Layouts page is not part of this program." },
    { "lighting", "The device\u2019s own page for \u201clighting\u201d is not part of this program." },
};

QString AbsentSentence(const QString &route)
{
    for (const AbsentPage &page : kAbsentPages)
        if (route == QLatin1String(page.route))
            return QString::fromUtf8(page.sentence);
    return QStringLiteral("The device\u2019s own page for \u201c%1\u201d is not part of this program.").arg(route);
}

} // namespace

TEST_F(Viewer, TheRoutesThisProgramDoesNotCarrySayTheDevicesOwnPageIsNotPartOfIt)
{
    WebLibViewer::SetEntryPage(QUrl());
    for (const AbsentPage &absent : kAbsentPages) {
        const QString route = QLatin1String(absent.route);
        WebLibViewer viewer;
        viewer.resize(640, 400);
        viewer.show();
        QSignalSpy titles(&viewer, &WebLibPage::TitleChanged);
        viewer.Launch(QString(), route);
        ASSERT_TRUE(TestSupport::waitFor([&] { return viewer.view()->title() == route; }))
            << viewer.view()->title().toStdString();
        EXPECT_FALSE(titles.isEmpty());
        EXPECT_EQ(Evaluate(viewer.view()->page(), "document.getElementById('app').innerText").toString().toStdString(),
                  absent.sentence);
    }
}

// As a live view moves from item to item: "loadPath" mounts the route's page,
// the device and show kept; the route shown stays as it is.
TEST_F(Viewer, LoadPathMountsThePageTheRouteNamesAndKeepsTheOneShown)
{
    WebLibViewer::SetEntryPage(QUrl());
    WebLibViewer viewer;
    viewer.resize(640, 400);
    viewer.show();
    viewer.Launch(QStringLiteral("10.0.0.5"), QStringLiteral("stage"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return viewer.view()->title() == "stage"; }));
    QWebEnginePage *page = viewer.view()->page();
    const auto shown = [&] { return Evaluate(page, "document.getElementById('app').innerText").toString(); };
    const auto absent = [](const char *route) { return AbsentSentence(QString::fromUtf8(route)); };
    for (const char *route : { "playbacks", "zones", "layouts" }) {
        viewer.SendMessage(QStringLiteral("loadPath"), QString::fromLatin1(route));
        ASSERT_TRUE(TestSupport::waitFor([&] { return viewer.view()->title() == route; }))
            << route << ": " << viewer.view()->title().toStdString();
        EXPECT_EQ(shown().toStdString(), absent(route).toStdString());
        EXPECT_EQ(Evaluate(page, "location.hash").toString(), QStringLiteral("#/%1?ip=10.0.0.5&path=%2F").arg(route));
    }
    viewer.SendMessage(QStringLiteral("loadPath"), QStringLiteral("cue-editor"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return Evaluate(page, "!!CueEditor.current").toBool(); }));
    viewer.SendMessage(QStringLiteral("editCueData"), QJsonObject { { "streamDuration", 40 } });
    ASSERT_TRUE(TestSupport::waitFor([&] { return Evaluate(page, "CueEditor.current.kind()").toString() == "stream"; }));
    Evaluate(page, "CueEditor.current.kept = true");
    // Its own route again, or no route: the same page goes on.
    viewer.SendMessage(QStringLiteral("loadPath"), QStringLiteral("cue-editor"));
    viewer.SendMessage(QStringLiteral("loadPath"));
    viewer.SendMessage(QStringLiteral("editCueData"), QJsonObject { { "streamDuration", 80 } });
    ASSERT_TRUE(TestSupport::waitFor(
        [&] { return Evaluate(page, "document.querySelector('.cue-duration').textContent").toString().contains("80 frames"); }));
    EXPECT_TRUE(Evaluate(page, "CueEditor.current.kept === true").toBool());
    // A route that is no plain name stays one route of the same device.
    viewer.SendMessage(QStringLiteral("loadPath"), QStringLiteral("a?ip=1#b"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return viewer.view()->title() == "a?ip=1#b"; }))
        << viewer.view()->title().toStdString();
    EXPECT_EQ(Json(page, "WebLibApp.parseLocation(location.hash)"),
              "{\"route\":\"a?ip=1#b\",\"ip\":\"10.0.0.5\",\"path\":\"/\"}");
    EXPECT_EQ(shown().toStdString(), absent("a?ip=1#b").toStdString());
}

TEST_F(Viewer, MessagesSentBeforeThePageListensReachItInTheirOrder)
{
    WebLibViewer viewer;
    viewer.resize(640, 400);
    viewer.show();
    viewer.Launch(QString(), "station");
    // As a panel does at once, before the page's channel is up.
    viewer.SendMessage("first", QJsonObject { { "n", 1 } });
    viewer.SendMessage("second");
    ASSERT_TRUE(TestSupport::waitFor([&] { return viewer.view()->title() == "ready:station"; }));
    QWebEnginePage *page = viewer.view()->page();
    ASSERT_TRUE(TestSupport::waitFor(
        [&] { return Evaluate(page, "received.filter(m => m[0] !== 'colorScheme').length").toInt() == 2; }))
        << Json(page, "received").toStdString();
    viewer.SendMessage("third");
    ASSERT_TRUE(TestSupport::waitFor(
        [&] { return Evaluate(page, "received.filter(m => m[0] !== 'colorScheme').length").toInt() == 3; }));
    EXPECT_EQ(Json(page, "received.filter(m => m[0] !== 'colorScheme')"),
              "[[\"first\",{\"n\":1}],[\"second\"],[\"third\"]]");
}

TEST_F(Viewer, ALaunchIsLoadingUntilItsPageHasComeOrFailed)
{
    WebLibViewer viewer;
    struct Case
    {
        const char *name;
        QString route; // launched on the page the case before left
        QUrl entry; // empty: the test's page
        bool fails;
    };
    const Case cases[] = {
        { "a first launch", QStringLiteral("stage"), {}, false },
        { "another route of the same page", QStringLiteral("playbacks"), {}, false },
        { "the same route again", QStringLiteral("playbacks"), {}, false },
        { "a page that is not there", QStringLiteral("zones"), QUrl(QStringLiteral("qrc:/no-such-folder/index.html")),
          true },
    };
    viewer.resize(640, 400);
    viewer.show();
    for (const Case &c : cases) {
        if (!c.entry.isEmpty())
            WebLibViewer::SetEntryPage(c.entry);
        viewer.Launch(QString(), c.route);
        EXPECT_TRUE(viewer.loading()) << c.name;
        ASSERT_TRUE(TestSupport::waitFor([&] { return !viewer.loading(); })) << c.name;
        EXPECT_EQ(!viewer.failureText().isEmpty(), c.fails) << c.name << ": " << viewer.failureText().toStdString();
    }
}

namespace {

// A window of a field before the viewer (when asked), the viewer with the
// tests' page of two controls, and a field after it.
struct PageInAWindow
{
    explicit PageInAWindow(bool fieldBefore)
    {
        auto *layout = new QVBoxLayout(&window);
        if (fieldBefore) {
            before = new QLineEdit;
            before->setObjectName("field before");
            layout->addWidget(before);
        }
        viewer = new WebLibViewer;
        after = new QLineEdit;
        after->setObjectName("field after");
        layout->addWidget(viewer);
        layout->addWidget(after);
        window.resize(640, 400);
        window.show();
        window.activateWindow();
    }
    // Active, with the page ready (it names itself so); a failure says which
    // of the two never came.
    testing::AssertionResult open(const QString &route = QStringLiteral("controls"),
                                  const QString &ready = QStringLiteral("ready:controls"))
    {
        if (!TestSupport::waitFor([&] { return window.isActiveWindow(); }))
            return testing::AssertionFailure() << "the window never became active";
        viewer->Launch(QString(), route);
        if (!TestSupport::waitFor([&] { return viewer->view()->title() == ready; }))
            return testing::AssertionFailure() << "the page is named \"" << viewer->view()->title().toStdString()
                                               << "\", not \"" << ready.toStdString() << "\"";
        return testing::AssertionSuccess();
    }
    QWebEnginePage *page() const { return viewer->view()->page(); }

    QWidget window;
    QLineEdit *before = nullptr;
    WebLibViewer *viewer = nullptr;
    QLineEdit *after = nullptr;
};

// Keys from a field into the page: the stops they reach one after another.
struct KeyWalk
{
    const char *name;
    QLineEdit *start;
    Qt::KeyboardModifiers modifiers;
    QStringList stops;
};

} // namespace

// The keys walk through a page where the window's layout put it: Tab from the
// field before the page reaches its first control and past its last the field
// after it; Shift+Tab the same way back.
TEST_F(Viewer, TabAndShiftTabLeaveAndEnterThePageWhereItStandsInTheWindow)
{
    PageInAWindow w(true);
    ASSERT_TRUE(w.open());
    // Where the keys go: a field, or the page's focused control.
    const auto where = [&]() -> QString {
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            return QStringLiteral("nowhere");
        if (focus == w.viewer || w.viewer->isAncestorOf(focus))
            return QStringLiteral("page: ") + Evaluate(w.page(), "document.activeElement.id || 'no control'").toString();
        return focus->objectName();
    };

    const KeyWalk cases[] = {
        { "Tab", w.before, Qt::NoModifier, { "page: first", "page: last", "field after" } },
        { "Shift+Tab", w.after, Qt::ShiftModifier, { "page: last", "page: first", "field before" } },
    };
    for (const KeyWalk &c : cases) {
        c.start->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), c.start) << c.name;
        for (const QString &stop : c.stops) {
            QTest::keyClick(w.window.windowHandle(), Qt::Key_Tab, c.modifiers);
            EXPECT_TRUE(TestSupport::waitFor([&] { return where() == stop; }))
                << c.name << ": " << stop.toStdString() << " expected, the keys are at " << where().toStdString();
        }
    }
}

// Tab past the page's last control after a click on it: the field the keys
// reach draws their focus, as after any Tab (the styles draw it when the
// window marks the focus as the keyboard's, which a click takes back).
TEST_F(Viewer, TheFieldTheKeysReachFromThePageShowsTheKeyboardFocus)
{
    PageInAWindow w(false);
    ASSERT_TRUE(w.open());
    QWidget *engine = w.viewer->view()->focusProxy();
    ASSERT_TRUE(engine);
    const QRectF last = BoxOf(w.page(), "last");
    ASSERT_FALSE(last.isEmpty());
    QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, engine->mapTo(&w.window, last.center().toPoint()));
    ASSERT_TRUE(TestSupport::waitFor([&] { return Evaluate(w.page(), "document.activeElement.id").toString() == "last"; }));
    ASSERT_FALSE(w.window.testAttribute(Qt::WA_KeyboardFocusChange)) << "a click is no keyboard's move";

    QTest::keyClick(w.window.windowHandle(), Qt::Key_Tab);
    ASSERT_TRUE(TestSupport::waitFor([&] { return QApplication::focusWidget() == w.after; }));
    EXPECT_TRUE(w.window.testAttribute(Qt::WA_KeyboardFocusChange));
}

// The program starts without Qt's shared contexts (the web engine comes
// later): one key into the page lands on its nearest control and shows it
// there, Tab on the first and Shift+Tab on the last, with no stop between.
// (Only an X display shows the fault: offscreen the engine's widget keeps its scene.)
TEST_F(Viewer, OneKeyIntoThePageFocusesAndShowsItsNearestControl)
{
    // Given back however the case ends: the later cases share the application.
    struct Restore
    {
        const bool shared = QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts);
        ~Restore() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, shared); }
    } restore;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, false);
    PageInAWindow w(true);
    ASSERT_TRUE(w.open());
    // What keeps the scene on a display; offscreen only this shows its loss.
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts))
        << "the first viewer leaves the page's scene to be rebuilt in its window";
    const auto focused = [&] {
        return Evaluate(w.page(), "(document.activeElement.id || 'no control')"
                                  " + (document.activeElement.matches(':focus-visible') ? ', shown' : ', not shown')")
            .toString();
    };
    const KeyWalk cases[] = {
        { "Tab from the field before", w.before, Qt::NoModifier, { "first, shown" } },
        { "Shift+Tab from the field after", w.after, Qt::ShiftModifier, { "last, shown" } },
        { "Tab again from the field before", w.before, Qt::NoModifier, { "first, shown" } },
    };
    for (const KeyWalk &c : cases) {
        c.start->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w.window.windowHandle(), Qt::Key_Tab, c.modifiers);
        const QString reached = c.stops.first();
        EXPECT_TRUE(TestSupport::waitFor([&] { return focused() == reached; }))
            << c.name << ": " << reached.toStdString() << " expected, the page has " << focused().toStdString();
    }
}

namespace {

// What a screen reader is told has the focus: ReaderListening, which every
// test program puts where the platform stands before its first case, so a
// case hears the same whichever cases ran before it in the process.
class ViewerHeard : public Viewer
{
};

// The engine's focus event for one of its objects, made as the engine makes
// its own (its object and identifier): Qt's inline constructor asks the
// object through the type check that the engine's objects fail.
class EngineFocusEvent : public QAccessibleEvent
{
public:
    EngineFocusEvent(QObject *object, QAccessible::Id id)
        : QAccessibleEvent(object, QAccessible::Focus)
    {
        m_uniqueId = id;
    }
};

// The page's document below the view, and the name of the control its focus
// is in ("" for none).
struct FocusedPage
{
    QAccessibleInterface *document = nullptr;
    QString control;
};

__attribute__((no_sanitize("vptr"))) FocusedPage FocusOf(QWidget *view)
{
    FocusedPage page;
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(view);
    for (int i = 0; face && i < face->childCount() && !page.document; ++i)
        if (QAccessibleInterface *child = face->child(i); child && child->role() == QAccessible::WebDocument)
            page.document = child;
    QAccessibleInterface *focused = nullptr;
    for (QAccessibleInterface *next = page.document ? page.document->focusChild() : nullptr;
         next && next != focused && next != page.document; next = next->focusChild())
        focused = next;
    if (focused)
        page.control = focused->text(QAccessible::Name);
    return page;
}

__attribute__((no_sanitize("vptr"))) EngineFocusEvent DocumentFocus(QAccessibleInterface *document)
{
    return EngineFocusEvent(document->object(), QAccessible::uniqueId(document));
}

} // namespace

// Tab from the field before a device page moves the keyboard onto the page's
// first control. On a display with a reader listening, the focus events come
// for the engine's widget, the page's control and, last, the page's document;
// a screen reader names the last, and must name the control that holds the
// keys. Offscreen Qt passes no event on, so the test hands that last event,
// the document's, to what stands before the platform.
TEST_F(ViewerHeard, ThePageTheKeysEnterIsHeardAsTheControlTheyReachNotAsItsDocument)
{
    WebLibViewer::SetEntryPage(QUrl());
    // The cue editor shows its fields once it has a cue.
    const QJsonObject cue { { "levels", QString::fromLatin1(QByteArray(2048, '\0').toBase64()) },
                            { "mask", QString::fromLatin1(QByteArray(256, '\0').toBase64()) },
                            { "type", "0" } };
    // The station page edits a layout of an offline show's.
    ShowFixtureOf<WebHost> show;
    ASSERT_TRUE(show.start(false));
    ASSERT_TRUE(show.write("stations/3/html/0.layout", R"({"controls":[]})"));
    const struct
    {
        const char *route;
        const char *document;
        const char *open;
        QJsonObject message;
        const char *shown;
        const char *control;
    } cases[] = {
        { "cue-editor", "cue-editor", "editCueData", cue, "document.getElementById('cue-channels').offsetParent !== null",
          "Channels" },
        { "station", "Station layout", "editLayout", StationPage::EditLayout(3, 0, 640, 400, 4),
          "!!stationPage.layout", "Add Button" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.route);
        PageInAWindow w(true);
        w.viewer->setEditorWindow(show.host.get());
        ASSERT_TRUE(w.open(c.route, c.document));
        w.viewer->SendMessage(QString::fromLatin1(c.open), c.message);
        ASSERT_TRUE(TestSupport::waitFor([&] { return Evaluate(w.page(), c.shown).toBool(); }))
            << "the page never showed what " << c.open << " opens";
        // A reader starts listening while the program runs, as Orca does.
        std::optional<ReaderListening> reader(std::in_place);
        w.before->setFocus(Qt::OtherFocusReason);
        ReaderListening::clear();
        QTest::keyClick(w.window.windowHandle(), Qt::Key_Tab);
        FocusedPage page;
        const bool reached = TestSupport::waitFor(
            [&] {
                page = FocusOf(w.viewer->view());
                return page.control == c.control;
            });
        ASSERT_TRUE(reached) << "the page's focus is in \"" << page.control.toStdString() << "\"";

        EngineFocusEvent document = DocumentFocus(page.document);
        const QAccessible::UpdateHandler standing = QAccessible::installUpdateHandler(nullptr);
        QAccessible::installUpdateHandler(standing);
        ASSERT_TRUE(standing) << "no handler stands before the platform";
        standing(&document);
        EXPECT_EQ(ReaderListening::last().toStdString(), c.control)
            << "heard: " << ReaderListening::heard().join(" | ").toStdString();
        reader.reset();
    }
}

// A device page this program does not carry takes the keys where it stands
// in the window: its one Tab stop is its sentence, heard by what it says and
// outlined while it has the keys, and the next Tab leaves the page.
TEST_F(ViewerHeard, AnAbsentPagesTabStopIsItsSentenceHeardAndOutlined)
{
    WebLibViewer::SetEntryPage(QUrl());
    PageInAWindow w(true);
    ASSERT_TRUE(w.open(QStringLiteral("stage"), QStringLiteral("stage")));
    std::optional<ReaderListening> reader(std::in_place);
    w.before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Tab);
    FocusedPage page;
    const QString sentence = AbsentSentence(QStringLiteral("stage"));
    const bool reached = TestSupport::waitFor(
        [&] {
            page = FocusOf(w.viewer->view());
            return page.control == sentence;
        });
    EXPECT_TRUE(reached) << "the page's focus is in \"" << page.control.toStdString() << "\"";
    EXPECT_EQ(Evaluate(w.page(), "document.activeElement.matches(':focus-visible') && "
                                 "getComputedStyle(document.activeElement).outlineStyle !== 'none'")
                  .toBool(),
              true)
        << "the Tab stop shows that it has the keys";
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Tab);
    EXPECT_TRUE(TestSupport::waitFor([&] { return QApplication::focusWidget() == w.after; }))
        << "the next Tab leaves the page";
    reader.reset();
}
