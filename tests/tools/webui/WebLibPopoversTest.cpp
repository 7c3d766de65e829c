// Popovers a page asks for: the script picker and its replies, HTML popovers
// in the one shared helper window (reused while open, made anew once closed),
// the requests of the popover's page, "relay", an unknown kind, and a helper
// page that shows only what it was given.
#include "WebLibTestSupport.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/help/HelpExtensions.h"
#include "controls/web/HelpPopoverHelper.h"
#include "pickers/MVScriptWindow.h"
#include "tools/webui/WebLibPopovers.h"

#include <QApplication>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>

using namespace WebLibTest;

namespace {

// Joins the GoogleTest fixture to BridgeFixture, which supplies the view, the bridge, Ask and the
// recorded replies, log lines and opened addresses that the tests compare.
class Popovers : public ::testing::Test, public BridgeFixture
{
protected:
    Popovers() { view.show(); }
    void TearDown() override
    {
        // Current() is shared by the whole process, so a helper left open would be picked up by
        // the next test, with the last one's identifier and size. It is null when nothing is open.
        if (HelpPopoverHelper *helper = HelpPopoverHelper::Current())
            helper->close();
        // Deletions put off with deleteLater wait for an event loop, and none runs between tests.
        // Sending them here finishes them while the fixture's view and bridge still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

TEST_F(Popovers, AScriptPopoverRepliesItsScriptWithLineFeedsThenItsClosing)
{
    // The first round presses OK, the second Cancel, both on a picker opened by the same request.
    for (const bool ok : { true, false }) {
        replies.clear();
        EXPECT_EQ(Ask("popover", { { "uuid", 12 }, { "type", 1 },
                                   { "payload", QJsonObject { { "script", "Go 1" }, { "enableTest", true }, { "x", 5 } } } }),
                  "");
        // The opening is reported before Ask returns, so no wait is needed, and it carries no
        // identifier.
        EXPECT_EQ(replies, QStringList { "handlePopoverDidOpen" });
        MVScriptWindow *window = bridge.popovers().scriptWindow();
        ASSERT_TRUE(window);
        // The page sent the number 12; it is kept as text, and the replies below give it back as
        // "12" in quotes.
        EXPECT_EQ(window->userData.toString(), "12");
        EXPECT_EQ(window->scriptTextArea()->toPlainText(), "Go 1");
        // Nothing here runs a test: the button stays hidden.
        EXPECT_TRUE(window->testButton()->isHidden());
        auto *popover = qobject_cast<Popover *>(window->parentWidget());
        ASSERT_TRUE(popover);
        EXPECT_TRUE(popover->isVisible());
        // Mixes a CR LF pair with a lone CR. Each must reach the page as one line feed, so the
        // pair may not turn into two, and the apostrophes must arrive unchanged.
        window->scriptTextArea()->setPlainText(QStringLiteral("Go 1\r\nGo 'two'\rGo 3"));
        if (ok)
            window->OKButton_Pressed();
        else
            window->CancelButton_Pressed();
        // The closing reply may come after the button's handler has returned. OK leads to three
        // replies in all, Cancel to two.
        ASSERT_TRUE(TestSupport::waitFor([&] { return replies.size() >= (ok ? 3 : 2); }));
        // The "-1" reply marks the closing and comes on both paths. After OK the script goes first
        // under the same identifier, so the page hears handlePopoverDidClose twice; after Cancel
        // it hears it once.
        const QStringList expected = ok ? QStringList { "handlePopoverDidOpen",
                                                        "handlePopoverDidClose [\"12\",\"Go 1\\nGo 'two'\\nGo 3\"]",
                                                        "handlePopoverDidClose [\"12\",\"-1\"]" }
                                        : QStringList { "handlePopoverDidOpen", "handlePopoverDidClose [\"12\",\"-1\"]" };
        EXPECT_EQ(replies, expected);
    }
}

TEST_F(Popovers, HTMLPopoversShareOneHelperUntilItClosesAndItsPageIsServed)
{
    EXPECT_EQ(Ask("popover", { { "uuid", "first" }, { "type", 2 }, { "payload", QJsonObject { { "content", "<b>Hi</b>" } } } }),
              "");
    HelpPopoverHelper *helper = HelpPopoverHelper::Current();
    ASSERT_TRUE(helper);
    EXPECT_EQ(helper->userData, "first");
    ASSERT_TRUE(helper->popover());
    EXPECT_TRUE(helper->popover()->isVisible());
    // The payload named no size and no location, so these are the defaults: 300 by 90, below.
    EXPECT_EQ(helper->popover()->contentSize(), QSize(300, 90));
    EXPECT_EQ(helper->popover()->side(), Popover::Bottom);
    // A second request reuses it, with its own size, side and identifier.
    EXPECT_EQ(Ask("popover", { { "uuid", 2 }, { "type", 3 },
                               { "payload", QJsonObject { { "width", 200 }, { "height", 120 }, { "location", "TOP" } } } }),
              "");
    EXPECT_EQ(HelpPopoverHelper::Current(), helper);
    // The later request's identifier replaces "first", and it is the one reported when the popover
    // closes.
    EXPECT_EQ(helper->userData, "2");
    EXPECT_EQ(helper->popover()->contentSize(), QSize(200, 120));
    // Reuse reports a second opening but no closing for "first", so openings and closings do not
    // pair up.
    EXPECT_EQ(replies, (QStringList { "handlePopoverDidOpen", "handlePopoverDidOpen" }));

    // The popover page's requests: a web address goes to the browser on the
    // user's click in the popover (one each), never unasked.
    QSignalSpy resolved(helper->channel(), &HelpPopoverChannel::resolved);
    helper->channel()->request("openURL", { "https://example.com/unasked" });
    EXPECT_EQ(hooks.openedUrls, QList<QUrl>()) << "no click of the user's asked for it";
    // The web view passes its input to an inner widget that the engine makes later. Until then
    // focusProxy() is null, and a click sent to the view itself would not reach the page.
    ASSERT_TRUE(TestSupport::waitFor([&] { return helper->HTMLView()->focusProxy() != nullptr; }));
    QTest::mouseClick(helper->HTMLView()->focusProxy(), Qt::LeftButton, {}, QPoint(5, 5));
    helper->channel()->request("openURL", { "https://example.com/a" });
    helper->channel()->request("openURL", { "https://example.com/again" });
    helper->channel()->request("OPENURL", { "file:///etc/passwd" });
    helper->channel()->request("openurl", { "javascript:alert(1)" });
    // One click pays for one address: "a" uses it up, and the three requests after it add nothing
    // to the list.
    EXPECT_EQ(hooks.openedUrls, QList<QUrl> { QUrl(QStringLiteral("https://example.com/a")) });
    // A request the popover host does not handle itself goes on to the main page under its own
    // name, with the first argument alone; "dropped" is missing from the reply.
    helper->channel()->request("myMessage", { "it's {", "dropped" });
    EXPECT_EQ(replies.last(), "myMessage [\"it's {\"]");
    // Queued before the request because the menu holds up the caller until it is closed; the timer
    // fires while the menu is open. An ASSERT in here leaves the lambda, not the test.
    QTimer::singleShot(0, [] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        menu->actions().at(1)->trigger();
        menu->close();
    });
    const QJsonArray menu { QJsonObject { { "name", "One" } }, QJsonObject { { "name", "Two" }, { "tag", "t2" } } };
    // The description travels as JSON text inside the argument list, not as an object.
    helper->channel()->request(
        "popupMenu", { QString::fromUtf8(QJsonDocument(QJsonObject { { "x", -1 }, { "y", 5 }, { "menu", menu } }).toJson()) });
    ASSERT_EQ(resolved.size(), 1);
    // The action at index 1 is "Two", and the answer is its tag "t2", not its name or position.
    EXPECT_EQ(resolved.at(0).at(0).value<QJsonValue>(), QJsonValue("t2"));

    // The page's "close": the main page hears the latest identifier, once.
    replies.clear();
    helper->channel()->request("close", {});
    EXPECT_EQ(replies, QStringList { "handlePopoverDidClose [\"2\"]" });
    // Current() is cleared at once, even though the object itself may be deleted later.
    EXPECT_EQ(HelpPopoverHelper::Current(), nullptr);
    // Runs the put-off deletion, so the helper pointer may not be used from here on. The next
    // request must then make a new one, even with an empty payload.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Ask("popover", { { "uuid", 3 }, { "type", 2 }, { "payload", QJsonObject() } }), "");
    ASSERT_TRUE(HelpPopoverHelper::Current());
    EXPECT_EQ(HelpPopoverHelper::Current()->userData, "3");
}

// A page's size is bounded to the view's screen, whatever it asks.
TEST_F(Popovers, AnHTMLPopoverIsNeverLargerThanTheScreen)
{
    const QSize screen = view.screen()->availableGeometry().size();
    // Sizes are JSON values so that a row can hold a number or a text. The first row is cut to the
    // screen both ways, the second starts from the largest int, and 1e300 does not fit an int at
    // all. Values of -7 and 0 are raised to 1, and 250 by 130 passes unchanged.
    const struct
    {
        QJsonValue width, height;
        QSize content;
    } cases[] = {
        { 100000, 100000, screen },
        { 2147483647.0, 40, QSize(screen.width(), 40) },
        // A text number out of range is no number: the default height.
        { 1e300, "99999999999999999999", QSize(screen.width(), 90) },
        { -7, 0, QSize(1, 1) },
        { 250, 130, QSize(250, 130) },
    };
    // The popover stays open between rows, so each size must replace the one before: the last row
    // grows from 1 by 1 to 250 by 130.
    for (const auto &c : cases) {
        EXPECT_EQ(Ask("popover",
                      { { "uuid", 1 },
                        { "type", 2 },
                        { "payload", QJsonObject { { "width", c.width }, { "height", c.height } } } }),
                  "");
        HelpPopoverHelper *helper = HelpPopoverHelper::Current();
        ASSERT_TRUE(helper && helper->popover());
        EXPECT_EQ(helper->popover()->contentSize(), c.content) << c.width.toDouble();
        // The limit applies to the content; the popover around it may be wider by its arrow.
        EXPECT_LE(helper->popover()->width(), screen.width() + Popover::kArrow);
    }
}

TEST_F(Popovers, AnUnknownKindShowsNothingAndARelayReachesTheHelperPage)
{
    // A kind that is out of range and one that is absent are treated alike: one log line, no reply
    // and no helper.
    for (const QJsonObject &data : { QJsonObject { { "type", 4 } }, QJsonObject { { "uuid", 1 } } }) {
        log.lines.clear();
        EXPECT_EQ(Ask("popover", data), "");
        EXPECT_EQ(log.lines, QStringList { "Received popover message from WebLib with invalid 'type' parameter" });
    }
    EXPECT_TRUE(replies.isEmpty());
    EXPECT_EQ(HelpPopoverHelper::Current(), nullptr);
    // A relay with no popover open makes the hidden helper for its message.
    EXPECT_EQ(Ask("relay", { { "type", "update" }, { "payload", QJsonObject { { "a", "'" } } } }), "");
    HelpPopoverHelper *helper = HelpPopoverHelper::Current();
    ASSERT_TRUE(helper);
    EXPECT_FALSE(helper->isVisible());
    // The channel exists once the first relay has made the helper, so the spy starts here and
    // counts "again" but not "update".
    QSignalSpy messages(helper->channel(), &HelpPopoverChannel::message);
    EXPECT_EQ(Ask("relay", { { "type", "again" }, { "payload", QJsonArray { 1 } } }), "");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.at(0).at(0).toString(), "again");
    // The payload is passed on as JSON text in a list of one: the array holding 1 becomes the
    // single argument "[1]".
    EXPECT_EQ(messages.at(0).at(1).value<QJsonArray>(), QJsonArray { "[1]" });
}

TEST_F(Popovers, TheHelperPageShowsOnlyWhatItWasGivenAndSendsWebLinksToTheBrowser)
{
    // Shared() makes the helper when there is none, while Current() would return null here.
    HelpPopoverHelper *helper = HelpPopoverHelper::Shared();
    QWebEnginePage *page = helper->HTMLView()->page();
    QSignalSpy loaded(page, &QWebEnginePage::loadFinished);
    helper->ShowPage(
        QStringLiteral("<a id=l href='https://example.com/link' style='position:fixed;left:0;top:0;"
                       "width:100%;height:100%;display:block'>link</a>"));
    ASSERT_TRUE(TestSupport::waitForSignal(loaded, 1));
    // Kept to show later that neither the scripts nor the clicks moved the page elsewhere.
    const QUrl given = page->url();
    // The script runs asynchronously, so its effect is judged by the address compared after the
    // clicks below.
    page->runJavaScript(QStringLiteral("location.href = 'file:///etc/passwd';"));
    // The user's click on the link: the engine takes one once it has drawn the page.
    helper->resize(300, 200);
    helper->show();
    ASSERT_TRUE(TestSupport::waitFor([&] { return helper->HTMLView()->focusProxy() != nullptr; }));
    const QPoint middle = helper->HTMLView()->rect().center();
    // A click that lands before the page is drawn is lost, so it is repeated up to 20 times. The
    // loop ends with the first address, which keeps a second click from adding another.
    for (int click = 0; click < 20 && hooks.openedUrls.isEmpty(); ++click) {
        QTest::mouseClick(helper->HTMLView()->focusProxy(), Qt::LeftButton, {}, middle);
        TestSupport::waitFor([&] { return !hooks.openedUrls.isEmpty(); }, 2000);
    }
    ASSERT_FALSE(hooks.openedUrls.isEmpty());
    EXPECT_EQ(hooks.openedUrls, QList<QUrl> { QUrl(QStringLiteral("https://example.com/link")) })
        << hooks.openedUrls.value(0).toString().toStdString() << " " << hooks.openedUrls.value(1).toString().toStdString();
    EXPECT_EQ(page->url(), given);
    // Nor does a page of its own.
    page->runJavaScript(QStringLiteral("location.href = 'data:text/html,<title>Other</title>';"));
    // A second opened address also proves that the original page is still there, since the page
    // titled "Other" has no link to click.
    for (int click = 0; click < 20 && hooks.openedUrls.size() < 2; ++click) {
        QTest::mouseClick(helper->HTMLView()->focusProxy(), Qt::LeftButton, {}, middle);
        TestSupport::waitFor([&] { return hooks.openedUrls.size() == 2; }, 2000);
    }
    ASSERT_EQ(hooks.openedUrls.size(), 2);
    EXPECT_EQ(page->url(), given);
    EXPECT_NE(page->title(), "Other");
}

TEST_F(Popovers, TheHelperMeasuresItsPagesWrapper)
{
    HelpPopoverHelper *helper = HelpPopoverHelper::Shared();
    QSignalSpy loaded(helper->HTMLView()->page(), &QWebEnginePage::loadFinished);
    helper->ShowPage(HelpExtensions::HelpTextTemplate(QStringLiteral("<p style='height:130px'>Tall</p>")));
    ASSERT_TRUE(TestSupport::waitForSignal(loaded, 1));
    // No measured height is negative, so -1 means that the callback has not run yet. It writes to
    // this local, which therefore has to outlive the wait.
    int height = -1;
    helper->MeasureContentHeight([&height](int measured) { height = measured; });
    ASSERT_TRUE(TestSupport::waitFor([&] { return height >= 0; }));
    EXPECT_GE(height, 130);
    // The paragraph takes 130, which leaves less than 70 for the template's own spacing.
    EXPECT_LT(height, 200);
}

TEST_F(Popovers, AnOpenHTMLPopoverTakesTheColoursOfAFlippedAppearance)
{
    // The appearance is shared by the process. The guard resets it even when an ASSERT returns
    // early.
    const auto restore = qScopeGuard([] { Appearance::instance().setOverride(Appearance::Mode::FollowPalette); });
    Appearance::instance().setOverride(Appearance::Mode::Light);
    // Fetched before the request so that the spy is in place when the page loads; the check after
    // Ask confirms that the popover uses this same helper.
    HelpPopoverHelper *helper = HelpPopoverHelper::Shared();
    QWebEnginePage *page = helper->HTMLView()->page();
    QSignalSpy loaded(page, &QWebEnginePage::loadFinished);
    EXPECT_EQ(Ask("popover", { { "uuid", "c" }, { "type", 2 }, { "payload", QJsonObject { { "content", "<b>Hi</b>" } } } }),
              "");
    ASSERT_EQ(HelpPopoverHelper::Current(), helper);
    // The page's background, as the page itself paints it.
    const auto background = [&] {
        QString colour;
        page->runJavaScript(QStringLiteral("getComputedStyle(document.body).backgroundColor"),
                            [&colour](const QVariant &value) { colour = value.toString(); });
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns a
        // string.
        EXPECT_TRUE(TestSupport::waitFor([&] { return !colour.isEmpty(); }));
        return colour;
    };
    // The colour is looked up at each call, so it follows the appearance set at that moment. The
    // text has the form a computed style gives an opaque colour.
    const auto expected = [] {
        const QColor colour = ColorExtensions::UIColor(25);
        return QStringLiteral("rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
    };
    ASSERT_TRUE(TestSupport::waitForSignal(loaded, 1));
    const QString light = background();
    EXPECT_EQ(light, expected());
    QStringList shown;
    // Starts with Dark because Light is already set, so both steps are real changes and each must
    // cause a load.
    for (const Appearance::Mode mode : { Appearance::Mode::Dark, Appearance::Mode::Light }) {
        // Counted before the switch, so that a quick reload is not missed: with one load so far,
        // the wait is for the second.
        const qsizetype loads = loaded.size();
        Appearance::instance().setOverride(mode);
        ASSERT_TRUE(TestSupport::waitForSignal(loaded, int(loads) + 1)) << "the page is made again";
        shown << background();
        EXPECT_EQ(shown.last(), expected());
    }
    EXPECT_NE(shown.first(), light) << "the dark page has a background of its own";
}
