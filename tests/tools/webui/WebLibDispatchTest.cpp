// The bridge's method table: every handled name with a wrong parameter count
// and with a parameter that is no JSON object (its log line, the empty answer,
// no reply); names it does not handle going to the owner; zoom; navigation.
#include "WebLibTestSupport.h"

#include "device/controller/Morvantis.h"
#include "tools/webui/WebLibDispatch.h"

#include <QSignalSpy>
#include <limits>

using namespace WebLibTest;

namespace {

// GoogleTest builds a new Dispatch, its BridgeFixture base included, for each TEST_F, so what one
// test leaves in the fixture cannot reach the next.
class Dispatch : public ::testing::Test, public BridgeFixture
{ };

} // namespace

TEST_F(Dispatch, EveryHandledNameLogsAWrongCountAndAnUnreadableParameterAndAnswersNothing)
{
    // One row per handled name, with texts compared whole: a spelling such as "occured", or
    // "popoverRelay" for the method "relay", has to match the logged line exactly.
    const struct
    {
        const char *method;
        const char *wrongCount;
        const char *parseFailure; // empty: none
    } cases[] = {
        { "relay", "Received popoverRelay message from WebLib with wrong number of parameters",
          "Error occured while parsing JSON popover data from WebLib" },
        { "popover", "Received popover message from WebLib with wrong number of parameters",
          "Error occured while parsing JSON popover data from WebLib" },
        { "popupMenu", "Received popupMenu message from WebLib with wrong number of parameters",
          "Error occurred while parsing JSON menu data from WebLib" },
        { "displayDialog", "Received displayDialog message from WebLib with wrong number of parameters",
          "Error occured while parsing JSON dialog data from WebLib" },
        { "createDirectory", "Received createDirectory message from WebLib with wrong number of parameters",
          "Error occurred while parsing JSON createDirectory data from WebLib" },
        { "saveFile", "Received saveFile message from WebLib with wrong number of parameters",
          "Error occurred while parsing JSON saveFile data from WebLib" },
        { "loadFile", "Received loadFile message from WebLib with wrong number of parameters",
          "Error occurred while parsing JSON loadFile data from WebLib" },
        { "deleteFile", "Received deleteFile message from WebLib with wrong number of parameters",
          "Error occurred while parsing JSON deleteFile data from WebLib" },
        { "getDirectory", "Received getDirectory message from WebLib with wrong number of parameters",
          "Error occurred while parsing JSON getDirectory data from WebLib" },
        { "chooseFile", "Received chooseFile message from WebLib with wrong number of parameters",
          "Error occurred while parsing JSON chooseFile data from WebLib" },
        { "getFonts", "Received getFonts message from WebLib with wrong number of parameters",
          "Error occurred while parsing JSON getFonts data from WebLib" },
        { "navigateTo", "Received navigateTo message from WebLib with wrong number of parameters", "" },
    };
    for (const auto &row : cases) {
        const QString method = QString::fromLatin1(row.method);
        // None and two lie on either side of the one parameter these names take. Both strings in
        // the pair are readable objects, so only the count can be what is refused.
        for (const QJsonArray &parameters : { QJsonArray(), QJsonArray { QStringLiteral("{}"), QStringLiteral("{}") } }) {
            // Lines pile up across requests, so without this clear the comparison below would also
            // see those of earlier passes.
            log.lines.clear();
            // Qt compares a null QString equal to an empty one, so this accepts either as
            // "nothing".
            EXPECT_EQ(bridge.request(method, parameters), QString()) << row.method;
            EXPECT_EQ(log.lines, QStringList { QString::fromLatin1(row.wrongCount) }) << row.method;
        }
        // One text that is no JSON at all, then two that are valid JSON but hold an array and a
        // number where an object is needed.
        for (const QString &bad : { QStringLiteral("not json"), QStringLiteral("[1, 2]"), QStringLiteral("7") }) {
            log.lines.clear();
            // The upper-case name, "RELAY" for "relay", must still find its entry: handled names
            // match in any case.
            EXPECT_EQ(bridge.request(method.toUpper(), { bad }), QString()) << row.method;
            // Tests the first character, so the "" of navigateTo gives an empty list, meaning no
            // log line. A list holding one empty string would have size 1 and never equal an empty
            // log.
            const QStringList expected = *row.parseFailure ? QStringList { QString::fromLatin1(row.parseFailure) }
                                                           : QStringList();
            EXPECT_EQ(log.lines, expected) << row.method << " " << bad.toStdString();
        }
    }
    // A payload or menu of the wrong kind is unreadable too.
    log.lines.clear();
    EXPECT_EQ(Ask(QStringLiteral("popover"), { { "type", 2 }, { "payload", 5 } }), QString());
    EXPECT_EQ(Ask(QStringLiteral("popupMenu"), { { "menu", "text" } }), QString());
    // The log is not cleared between the two requests, so this also fixes their order and that
    // each wrote one line.
    EXPECT_EQ(log.lines, (QStringList { QStringLiteral("Error occured while parsing JSON popover data from WebLib"),
                                        QStringLiteral("Error occurred while parsing JSON menu data from WebLib") }));
    // These lists are not cleared in the loops, so the checks cover all 62 requests: 12 rows of
    // five, and the two above.
    EXPECT_TRUE(replies.isEmpty()) << replies.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(owner.isEmpty());
    EXPECT_TRUE(hooks.messages.isEmpty());
    EXPECT_TRUE(hooks.fileChoosers.isEmpty());
}

TEST_F(Dispatch, NamesItDoesNotHandleGoToTheOwnerAsThePageWroteThem)
{
    // A spy records only what is emitted after it is built, so it has to precede the requests.
    QSignalSpy unreadable(&bridge, &WebLibBridge::UnreadableMessage);
    EXPECT_EQ(Ask(QStringLiteral("currentCueData"), { { "cue", 3 } }), QString());
    EXPECT_EQ(bridge.request(QStringLiteral("touchedChanged"), {}), QString());
    // Two parameters are no error for a name passed on: no count line is logged, and the owner
    // sees {} just as it does with none.
    EXPECT_EQ(bridge.request(QStringLiteral("Two"), { QStringLiteral("{}"), QStringLiteral("{}") }), QString());
    EXPECT_EQ(bridge.request(QStringLiteral("broken"), { QStringLiteral("{") }), QString());
    // What is no object is told to the owner by its name alone.
    EXPECT_EQ(bridge.request(QStringLiteral("CurrentCueData"), { QStringLiteral("[1]") }), QString());
    // A bare JSON number rather than a string holding one; it is unreadable all the same.
    EXPECT_EQ(bridge.request(QStringLiteral("currentCueData"), { 7 }), QString());
    EXPECT_EQ(owner, (QStringList { QStringLiteral("currentCueData {\"cue\":3}"), QStringLiteral("touchedChanged {}"),
                                    QStringLiteral("Two {}") }));
    EXPECT_EQ(log.lines, QStringList(3, QStringLiteral("Error occurred while parsing JSON message from WebLib")));
    // ASSERT ends the test here on a wrong count, since at(2) below would be out of range on a
    // shorter list.
    ASSERT_EQ(unreadable.size(), 3);
    EXPECT_EQ(unreadable.at(0).at(0).toString(), "broken");
    // The capital C survives, so the name is passed as written and not folded to one case.
    EXPECT_EQ(unreadable.at(1).at(0).toString(), "CurrentCueData");
    EXPECT_EQ(unreadable.at(2).at(0).toString(), "currentCueData");
}

TEST_F(Dispatch, ZoomIgnoresItsParametersAndTheCaseOfItsName)
{
    QList<int> steps;
    // The callback holds a reference to the local steps, so no zoom request may come after this
    // body ends.
    bridge.setZoom([&steps](int step) { steps << step; });
    // Two parameters, one not even a string, would earn a handled name from the table above a log
    // line; here the log stays empty.
    EXPECT_EQ(bridge.request(QStringLiteral("ZOOMIN"), { QStringLiteral("{}"), 4 }), QString());
    EXPECT_EQ(bridge.request(QStringLiteral("zoomOut"), {}), QString());
    EXPECT_EQ(steps, (QList<int> { 1, -1 }));
    EXPECT_TRUE(log.lines.isEmpty());
}

TEST_F(Dispatch, NavigationAnswersWhetherTheDestinationNamedSomething)
{
    // Declared before window, which is given its address, so that it is destroyed after it.
    Morvantis controller;
    WebHost window(&controller, QStringLiteral("shows/Gala/"));
    // A palette window: no editor window.
    EXPECT_EQ(Ask(QStringLiteral("navigateTo"), { { "destination", "DMX" } }), "-2");
    // From here the answer depends on the window: the same kind of request that gave -2 now gives
    // 0 or -1.
    host = &window;
    EXPECT_EQ(Ask(QStringLiteral("navigateTo"), { { "destination", "Show/DMX/Fixture Patch" } }), "0");
    EXPECT_EQ(Ask(QStringLiteral("navigateTo"), { { "destination", "Layouts" } }), "0");
    // Nothing of that name: a failure, not "done".
    EXPECT_EQ(Ask(QStringLiteral("navigateTo"), { { "destination", "Show/Nowhere" } }), "-1");
    // With no destination the answer is -1 without the window being asked, which is why
    // navigations below has three entries, while "Show/Nowhere" was asked for and is among them.
    EXPECT_EQ(Ask(QStringLiteral("navigateTo"), QJsonObject()), "-1");
    EXPECT_EQ(window.navigations, (QStringList { QStringLiteral("Show/DMX/Fixture Patch"), QStringLiteral("Layouts"),
                                                 QStringLiteral("Show/Nowhere") }));
}

// A page's number, however large, saturates rather than wrapping: 2^63 has no
// 64-bit integer to be cast to.
TEST(WebLibJSON, NumbersSaturateAtTheEndsOfTheRange)
{
    constexpr qint64 kMost = std::numeric_limits<qint64>::max();
    constexpr qint64 kLeast = std::numeric_limits<qint64>::min();
    const struct
    {
        // Fractions drop toward zero: 3.99 gives 3 and -3.99 gives -3. 0x1p63 is one more than
        // kMost, while -0x1p63 is exactly kLeast; 9.2e18 still fits and must come through
        // unchanged. A string counts if it holds a whole number, spaces around it allowed, so
        // "4.5" gets the fallback, as do null and true.
        QJsonValue value;
        qint64 integer;
    } cases[] = {
        { 3.99, 3 },      { -3.99, -3 },       { 0x1p63, kMost },    { 1e19, kMost },
        { 1e300, kMost }, { -0x1p63, kLeast }, { -1e300, kLeast },   { 9.2e18, 9200000000000000000 },
        { " 42 ", 42 },   { "4.5", -9 },       { QJsonValue(), -9 }, { true, -9 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(WebLibJSON::Integer(c.value, -9), c.integer) << c.value.toDouble();
}
