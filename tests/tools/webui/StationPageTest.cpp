// The station layout page in the real web engine, as the program loads it,
// through WebLibViewer and its bridge over an offline show: the stored layout
// opened at its viewport, edits through the page's own pointer and key
// events, what is written and when, the messages to its owner and their
// order, unreadable layouts, revert and undo; and the page's own decisions as
// JavaScript tables of cases.
#include "StationPageSupport.h"
#include "WebLibTestSupport.h"

#include "common/colors/Appearance.h"
#include "controls/web/SuperHTMLViewer.h"
#include "show/records/StationResource.h"
#include "tools/webui/WebLibFiles.h"
#include "tools/webui/WebLibViewer.h"

#include <QAccessible>
#include <QFile>

using namespace WebLibTest;
using namespace StationPage;

namespace {

QByteArray StationConfig(const QString &style, qint64 buttons)
{
    StationResource station(3);
    station.setName(QStringLiteral("Desk"));
    station.setDriverID(4);
    station.setStyle(style);
    station.setButtons(buttons);
    station.setColorID(2);
    return station.StringValue();
}

QJsonObject Parsed(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

class Station : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WebLibViewer::SetEntryPage(QUrl());
        ASSERT_TRUE(show.start(live, card));
        viewer.setEditorWindow(show.host.get());
        QObject::connect(&viewer, &WebLibPage::WebLibMessage, &viewer,
                         [this](const QString &type, const QJsonObject &data) {
                             owner << type + QLatin1Char(' ')
                                     + QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact));
                         });
        viewer.resize(900, 700);
        viewer.show();
        viewer.Launch(QString(), QStringLiteral("station"));
        ASSERT_TRUE(TestSupport::waitFor([&] { return viewer.view()->title() == "Station layout"; }))
            << viewer.view()->title().toStdString();
        ASSERT_TRUE(Ready(page()));
    }
    void TearDown() override { EXPECT_TRUE(show.host->waitForIdle()); }

    QWebEnginePage *page() { return viewer.view()->page(); }
    // Opens the layout and waits until the page shows it.
    void edit(qint64 station, qint64 pageNumber, qint64 width = 640, qint64 height = 400, qint64 mode = 4)
    {
        Evaluate(page(), "stationPage.layout = null; 0");
        viewer.SendMessage("editLayout", EditLayout(station, pageNumber, width, height, mode));
        ASSERT_TRUE(WaitFor(page(), "stationPage.layout"));
    }
    QString status() { return Evaluate(page(), "stationPage.status.textContent").toString(); }
    bool saved()
    {
        viewer.SendMessage("saveLayout");
        return TestSupport::waitFor([&] { return owner.filter("layoutSaved").size() > savedCount; })
            && (++savedCount, show.host->waitForIdle());
    }
    // The owner's messages since the last call.
    QStringList told()
    {
        show.host->waitForIdle();
        // The page's messages travel one channel: a probe request comes back behind them.
        Evaluate(page(), "window.probe = 0; WebLibApp.request('probe').then(() => { window.probe = 1; }); 0");
        WaitFor(page(), "window.probe");
        QStringList since = owner.mid(toldCount);
        since.removeAll(QStringLiteral("probe {}"));
        toldCount = owner.size();
        return since;
    }

    // Offline unless a fixture below says otherwise, with what the device double's card answers.
    bool live = false;
    DeviceDoubleOptions card;
    ShowFixtureOf<WebHost> show;
    WebLibViewer viewer;
    RecordingHooks hooks;
    QStringList owner;
    qsizetype toldCount = 0;
    qsizetype savedCount = 0;
};

const char *const kStoredLayout
    = R"({"background":"#203040","grid":{"snap":true},"controls":[{"x":40,"y":48,"type":"mvButton","width":96,)"
      R"("height":48,"buttonID":2,"label":"Lights","style":{"radius":4}},{"x":200,"y":40,"type":"mvImage",)"
      R"("width":120,"height":80,"src":"logo.png"}],"version":7})";

} // namespace

TEST_F(Station, ThePagesOwnDecisionsHoldInTheirTablesOfCases)
{
    QFile tests(TestSupport::dataPath("weblib/station-tests.js"));
    ASSERT_TRUE(tests.open(QIODevice::ReadOnly));
    const QString failures = Evaluate(page(), QString::fromUtf8(tests.readAll())).toString();
    EXPECT_EQ(failures, "[]") << failures.toStdString();
}

TEST_F(Station, OpensTheStoredPageAddsAMovesAndStoresOnlyOnSaveKeepingWhatItDoesNotKnow)
{
    ASSERT_TRUE(show.write("stations/3/station.cfg", StationConfig("Veyra", -1)));
    ASSERT_TRUE(show.write("stations/3/html/2.layout", kStoredLayout));
    for (const char *file : { "stations/3/p2/1.button", "stations/3/p2/2.button", "stations/3/p2/5.button" })
        ASSERT_TRUE(show.write(file, "name = \"x\";\n"));
    ASSERT_TRUE(show.write("stations/3/4.button", "name = \"another folder\";\n"));
    edit(3, 2, 640, 400, 2);

    EXPECT_EQ(DrawnNames(page()),
              QJsonArray({ "Button 2, at 40, 48, 96 by 48", "mvImage, at 200, 40, 120 by 80" }));
    EXPECT_EQ(Evaluate(page(), "getComputedStyle(stationPage.viewport).backgroundColor").toString(),
              "rgb(32, 48, 64)");
    // Fit from the centre: one scale, the viewport centred in the stage.
    const QJsonObject view = Value(page(), R"((() => { const s = stationPage.stage.getBoundingClientRect();
        const v = stationPage.viewport.getBoundingClientRect();
        return { scale: v.width / 640, ratio: (v.width / v.height).toFixed(3), left: Math.round(v.left - s.left),
                 right: Math.round(s.right - v.right), fits: v.width <= s.width + 1 && v.height <= s.height + 1 }; })())")
                                 .toObject();
    EXPECT_TRUE(view.value("fits").toBool());
    EXPECT_EQ(view.value("ratio").toString(), "1.600");
    EXPECT_NEAR(view.value("left").toDouble(), view.value("right").toDouble(), 2.0);
    EXPECT_TRUE(told().isEmpty()) << "opening is no edit";

    // Files 1, 2 and 5 of the page's folder and button 2 of the layout are taken; 4 is another folder's.
    Click(page(), "Add Button");
    EXPECT_EQ(told(),
              QStringList({ R"(touchedChanged {"value":true})", R"(createButtonResource {"buttonID":3})" }));
    const double scale = view.value("scale").toDouble();
    Drag(page(), 0, qRound(21 * scale), qRound(-10 * scale));
    EXPECT_EQ(DrawnNames(page()).toArray().at(0), "Button 2, at 64, 40, 96 by 48")
        << "dragged, on the grid of 8";
    Drag(page(), 1, qRound(30 * scale), qRound(30 * scale), true);
    EXPECT_EQ(DrawnNames(page()).toArray().at(1), "mvImage, at 200, 40, 152 by 112") << "resized on the grid";
    EXPECT_TRUE(told().isEmpty()) << "touched once";
    EXPECT_EQ(show.read("stations/3/html/2.layout"), QByteArray(kStoredLayout))
        << "nothing written before the save";

    ASSERT_TRUE(saved());
    EXPECT_EQ(told(), QStringList({ R"(touchedChanged {"value":false})", "layoutSaved {}" }))
        << "touched cleared before the save is reported";
    QJsonObject expected = Parsed(kStoredLayout);
    QJsonArray controls = expected.value("controls").toArray();
    QJsonObject lights = controls.at(0).toObject();
    lights["x"] = 64;
    lights["y"] = 40;
    QJsonObject image = controls.at(1).toObject();
    image["width"] = 152;
    image["height"] = 112;
    controls = { lights, image,
                 // The first place the two controls leave free, on the first row.
                 QJsonObject { { "x", 320 },
                               { "y", 16 },
                               { "type", "mvButton" },
                               { "width", 96 },
                               { "height", 48 },
                               { "buttonID", 3 } } };
    expected["controls"] = controls;
    const QByteArray stored = show.read("stations/3/html/2.layout");
    EXPECT_EQ(Parsed(stored), expected) << stored.toStdString();
    EXPECT_TRUE(stored.startsWith(R"({"background":"#203040","grid":{"snap":true},"controls":[{"x":64,)"))
        << "members in the order read";

    // Saving again without an edit writes nothing and still reports.
    ASSERT_TRUE(show.write("stations/3/html/2.layout", "kept"));
    ASSERT_TRUE(saved());
    EXPECT_EQ(show.read("stations/3/html/2.layout"), "kept");
    EXPECT_EQ(told(), QStringList({ R"(touchedChanged {"value":false})", "layoutSaved {}" }));
}

TEST_F(Station, AnUnreadableLayoutIsToldAndEditingStartsFromTheBlankOneOfTheStyle)
{
    struct Case
    {
        const char *content; // nullptr: no file
        const char *style;
        const char *reason;
        QJsonArray drawn;
    };
    const QJsonArray brevond { "Brevond station, at 16, 16, 196 by 324" };
    const Case cases[] = {
        { nullptr, "Brevond", "it is missing", brevond },
        { "{\"controls\":[", "Brevond", "it is not JSON", brevond },
        { "[]", "Quarn", "it is not a layout object", { "Quarn station, at 16, 16, 196 by 324" } },
        { "{\"controls\":{}}", "Custom", "its \"controls\" member is not a list", {} },
    };
    qint64 pageNumber = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reason);
        const qint64 station = 10 + pageNumber;
        const QString folder = QStringLiteral("stations/%1/").arg(station);
        ASSERT_TRUE(show.write(folder + "station.cfg", StationConfig(c.style, 6)));
        if (c.content) {
            ASSERT_TRUE(show.write(folder + "html/0.layout", c.content));
        }
        edit(station, pageNumber++ % 2 ? -1 : 0);
        EXPECT_EQ(DrawnNames(page()), c.drawn);
        EXPECT_TRUE(status().contains(folder + "html/0.layout cannot be used: " + c.reason))
            << status().toStdString();
        EXPECT_TRUE(status().contains(QStringLiteral("the blank layout of a %1 station").arg(c.style)))
            << status().toStdString();
        EXPECT_EQ(show.read(folder + "html/0.layout"), c.content ? QByteArray(c.content) : "<missing>");
    }
    EXPECT_TRUE(told().isEmpty());

    // The blank layout is the station's: its buttons and colour, and written once edited and saved.
    Click(page(), "Add Button");
    ASSERT_TRUE(saved());
    const QJsonObject written = Parsed(show.read("stations/13/html/0.layout"));
    EXPECT_EQ(written.value("background"), "#69c");
    EXPECT_EQ(written.value("controls").toArray().size(), 1);

    ASSERT_TRUE(show.write("stations/10/html/0.layout", "not json"));
    edit(10, 0);
    EXPECT_EQ(
        Layout(page()).toObject(),
        Parsed(R"({ "background":"#fff", "controls":[{ "x":16, "y":16, "type":"mvBrevond", "width":196,)"
               R"( "height":324, "numButtons":6, "stationColor":2, "stationNumber":1,)"
               R"( "svg_id":"MorvantisStudioSvg1" }] })"));
}

TEST_F(Station, RevertAndUndoDropEditsAndADefinitionGoesOnlyWithTheLayoutThatNoLongerHoldsIt)
{
    ASSERT_TRUE(show.write("stations/3/station.cfg", StationConfig("Veyra", -1)));
    ASSERT_TRUE(show.write("stations/3/html/0.layout", kStoredLayout));
    ASSERT_TRUE(show.write("stations/3/2.button", "name = \"Lights\";\n"));
    edit(3, 0);

    // A move and an added button reverted: the stored layout again, the new definition dropped.
    Drag(page(), 0, 80, 80);
    Click(page(), "Add Button");
    EXPECT_EQ(told(),
              QStringList({ R"(touchedChanged {"value":true})", R"(createButtonResource {"buttonID":1})" }));
    viewer.SendMessage("revertLayout");
    EXPECT_EQ(told(), QStringList({ R"(deleteButtonResource {"buttonID":1})" }));
    EXPECT_EQ(Layout(page()).toObject(), Parsed(kStoredLayout));
    EXPECT_EQ(DrawnNames(page()).toArray().at(0), "Button 2, at 40, 48, 96 by 48");

    // Removing button 2 tells nothing until the save; undone, nothing is lost.
    Evaluate(page(), "stationPage.viewport.children[0].focus(); 0");
    Key(page(), "Delete");
    EXPECT_EQ(told(), QStringList({ R"(touchedChanged {"value":true})" }));
    Key(page(), "z", "ctrl");
    EXPECT_EQ(DrawnNames(page()).toArray().size(), 2);
    Key(page(), "Delete");
    Click(page(), "Add Button");
    Click(page(), "Undo");
    EXPECT_EQ(told(), QStringList({ R"(createButtonResource {"buttonID":1})" })) << "2 is still a definition";
    ASSERT_TRUE(saved());
    EXPECT_EQ(
        told(),
        QStringList({ R"(deleteButtonResource {"buttonID":1})", R"(deleteButtonResource {"buttonID":2})",
                      R"(touchedChanged {"value":false})", "layoutSaved {}" }))
        << "the definitions go once the layout without them is stored";
    EXPECT_EQ(Parsed(show.read("stations/3/html/0.layout")).value("controls").toArray().size(), 1);
}

TEST_F(Station, TheKeyboardAloneSelectsMovesResizesRemovesOpensAndUndoes)
{
    ASSERT_TRUE(show.write("stations/3/station.cfg", StationConfig("Veyra", -1)));
    ASSERT_TRUE(show.write("stations/3/html/0.layout", kStoredLayout));
    edit(3, 0);
    EXPECT_EQ(Value(page(), "Array.from(stationPage.viewport.children, n => n.tabIndex)"),
              QJsonArray({ 0, 0 }))
        << "every control is reached with Tab";
    Evaluate(page(), "stationPage.viewport.children[0].focus(); 0");
    EXPECT_EQ(Value(page(), "Array.from(stationPage.viewport.children, n => n.getAttribute('aria-current'))"),
              QJsonArray({ "true", "false" }))
        << "the focused control is the selected one";

    struct Step
    {
        const char *key;
        const char *modifiers;
        const char *after;
    };
    const Step steps[] = {
        { "ArrowRight", "", "Button 2, at 48, 48, 96 by 48" },
        { "ArrowDown", "", "Button 2, at 48, 56, 96 by 48" },
        { "ArrowLeft", "alt", "Button 2, at 47, 56, 96 by 48" },
        { "ArrowLeft", "", "Button 2, at 40, 56, 96 by 48" },
        { "ArrowRight", "shift", "Button 2, at 40, 56, 104 by 48" },
        { "ArrowUp", "shift", "Button 2, at 40, 56, 104 by 40" },
        { "ArrowUp", "shift,alt", "Button 2, at 40, 56, 104 by 39" },
        { "z", "ctrl", "Button 2, at 40, 56, 104 by 40" },
        { "z", "ctrl", "Button 2, at 40, 56, 104 by 48" },
    };
    for (const Step &step : steps) {
        Key(page(), step.key, step.modifiers);
        EXPECT_EQ(DrawnNames(page()).toArray().at(0), step.after) << step.key << " " << step.modifiers;
    }
    // At the viewport's edge a move stops there.
    for (int n = 0; n < 10; ++n)
        Key(page(), "ArrowUp");
    EXPECT_EQ(DrawnNames(page()).toArray().at(0), "Button 2, at 40, 0, 104 by 48");

    told();
    Key(page(), "Enter");
    EXPECT_EQ(told(), QStringList({ R"(showButton {"buttonID":2})" }));
    Evaluate(
        page(),
        "stationPage.viewport.children[0].dispatchEvent(new MouseEvent('dblclick', { bubbles: true })); 0");
    EXPECT_EQ(told(), QStringList({ R"(showButton {"buttonID":2})" }));
    Key(page(), "Delete");
    EXPECT_EQ(DrawnNames(page()), QJsonArray({ "mvImage, at 200, 40, 120 by 80" }));
    EXPECT_EQ(Value(page(), "document.activeElement.getAttribute('aria-label')"),
              "mvImage, at 200, 40, 120 by 80")
        << "the selection goes on to the next control";
}

TEST_F(Station, AStoreThatFailsIsToldAndNotReportedAsSaved)
{
    ASSERT_TRUE(show.write("stations/3/station.cfg", StationConfig("Veyra", -1)));
    ASSERT_TRUE(show.write("stations/3/html/0.layout", kStoredLayout));
    edit(3, 0);
    Evaluate(page(), "stationPage.viewport.children[0].focus(); 0");
    Key(page(), "ArrowRight");
    Key(page(), "ArrowRight");
    told();
    show.host->disconnected = true;
    viewer.SendMessage("saveLayout");
    ASSERT_TRUE(WaitFor(page(), "stationPage.status.textContent.includes('could not be stored')"));
    EXPECT_TRUE(status().contains("stations/3/html/0.layout (error 901)")) << status().toStdString();
    EXPECT_TRUE(told().isEmpty()) << "still touched, no save reported";
    show.host->disconnected = false;
    ASSERT_TRUE(saved());
    EXPECT_EQ(
        Parsed(show.read("stations/3/html/0.layout")).value("controls").toArray().at(0).toObject().value("x"),
        56);
}

// A number a double cannot hold is shown, moved and stored as read, and a
// button of such a number is never named to the program: opening it is
// refused and told, removing it asks no definition to go.
TEST_F(Station, NumbersPastWhatADoubleHoldsAreStoredAsReadAndSuchAButtonIsNeverNamed)
{
    const QByteArray layout = R"({"serial":9007199254740993,"scale":1e400,"controls":[{"x":40,"y":48,)"
                              R"("type":"mvButton","width":96,"height":48,"buttonID":9007199254740993},)"
                              R"({"x":200,"y":40,"type":"mvButton","width":96,"height":48,"buttonID":2}]})";
    ASSERT_TRUE(show.write("stations/3/station.cfg", StationConfig("Veyra", -1)));
    ASSERT_TRUE(show.write("stations/3/html/0.layout", layout));
    edit(3, 0);
    EXPECT_EQ(DrawnNames(page()),
              QJsonArray({ "Button 9007199254740993, at 40, 48, 96 by 48", "Button 2, at 200, 40, 96 by 48" }));
    EXPECT_EQ(Evaluate(page(), "stationPage.viewport.children[0].textContent").toString(), "9007199254740993");

    Evaluate(page(), "stationPage.viewport.children[0].focus(); 0");
    Key(page(), "Enter");
    EXPECT_TRUE(told().isEmpty()) << "no other definition is opened";
    EXPECT_TRUE(status().contains("Button 9007199254740993 cannot be opened")) << status().toStdString();
    Key(page(), "ArrowRight");
    ASSERT_TRUE(saved());
    QByteArray moved = layout;
    moved.replace(R"({"x":40,)", R"({"x":48,)");
    EXPECT_EQ(show.read("stations/3/html/0.layout"), moved + "\n");

    Key(page(), "Delete");
    ASSERT_TRUE(saved());
    EXPECT_EQ(told(), QStringList({ R"(touchedChanged {"value":true})", R"(touchedChanged {"value":false})",
                                    "layoutSaved {}", R"(touchedChanged {"value":true})",
                                    R"(touchedChanged {"value":false})", "layoutSaved {}" }))
        << "no definition is asked to go";
    EXPECT_EQ(show.read("stations/3/html/0.layout"),
              R"({"serial":9007199254740993,"scale":1e400,"controls":[{"x":200,"y":40,"type":"mvButton",)"
              R"("width":96,"height":48,"buttonID":2}]})"
              "\n");
}

// A store that cannot even be written (a member nested 100,000 deep) is told
// in the page and in the program's log; the edits stay and nothing is written.
TEST_F(Station, ALayoutThatCannotBeWrittenIsToldAndLoggedAndStaysAsEdited)
{
    LogLines log;
    const QByteArray layout
        = R"({"controls":[{"x":40,"y":48,"type":"mvButton","width":96,"height":48,"buttonID":2}],"deep":)"
        + QByteArray(100000, '[') + QByteArray(100000, ']') + "}";
    ASSERT_TRUE(show.write("stations/3/station.cfg", StationConfig("Veyra", -1)));
    ASSERT_TRUE(show.write("stations/3/html/0.layout", layout));
    edit(3, 0);
    Evaluate(page(), "stationPage.viewport.children[0].focus(); 0");
    Key(page(), "ArrowRight");
    EXPECT_EQ(told(), QStringList({ R"(touchedChanged {"value":true})" }));
    viewer.SendMessage("saveLayout");
    ASSERT_TRUE(WaitFor(page(), "stationPage.status.textContent.includes('could not be stored')"));
    EXPECT_EQ(status(), "The layout could not be stored in stations/3/html/0.layout: it nests too deep to be "
                        "written; it is still as edited here.");
    EXPECT_TRUE(told().isEmpty()) << "still touched, no save reported";
    EXPECT_EQ(show.read("stations/3/html/0.layout"), layout);
    EXPECT_EQ(DrawnNames(page()), QJsonArray({ "Button 2, at 48, 48, 96 by 48" }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !log.lines.filter("Script error in the page").isEmpty(); }))
        << log.lines.join('\n').toStdString();
    EXPECT_TRUE(log.lines.filter("Script error in the page").first().contains(
        "The layout stations/3/html/0.layout could not be stored: RangeError"))
        << log.lines.join('\n').toStdString();
}

// A layout that is there but more than the page takes is told and never
// replaced: past the controls it draws, and past what the program hands it.
TEST_F(Station, ALayoutPastWhatThePageTakesIsToldAndKeptAsStored)
{
    // Buttons, after as many station controls of 64 keys.
    const auto controls = [](int count, int stations = 0) {
        QByteArrayList list;
        for (int n = 0; n < stations; ++n)
            list << R"({"x":16,"y":16,"type":"mvQuarn","width":196,"height":324,"numButtons":64})";
        for (int n = 0; n < count; ++n)
            list << QByteArray(R"({"x":)") + QByteArray::number(n % 600)
                    + R"(,"y":16,"type":"mvButton","width":8,"height":8,"buttonID":)" + QByteArray::number(n + 1)
                    + "}";
        return QByteArray(R"({"controls":[)") + list.join(',') + "]}";
    };
    const QByteArray tooLarge = R"({"controls":[],"pad":")" + QByteArray(WebLibFiles::kMaxBytes, 'a') + "\"}";
    struct Case
    {
        QByteArray content;
        QString reason;
    };
    const Case cases[] = {
        { controls(5001), "its 5001 controls and station keys are more than the 5000 this page draws" },
        { controls(4936, 1), "its 5001 controls and station keys are more than the 5000 this page draws" },
        { tooLarge, "it is larger than 64 MiB, more than the program hands this page" },
    };
    qint64 station = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        const QString folder = QStringLiteral("stations/%1/").arg(++station);
        ASSERT_TRUE(show.write(folder + "station.cfg", StationConfig("Brevond", 6)));
        ASSERT_TRUE(show.write(folder + "html/0.layout", c.content));
        viewer.SendMessage("editLayout", EditLayout(station, 0, 640, 400, 4));
        ASSERT_TRUE(WaitFor(page(), "stationPage.status.textContent.includes('is not shown')")) << status().toStdString();
        EXPECT_EQ(status(), QStringLiteral("The layout %1html/0.layout is not shown: %2. It is kept as stored; "
                                           "nothing is written.")
                                .arg(folder, c.reason));
        EXPECT_EQ(DrawnNames(page()), QJsonArray());
        EXPECT_TRUE(Evaluate(page(), "stationPage.addButton.disabled").toBool());
        told();
        ASSERT_TRUE(saved());
        EXPECT_EQ(told(), QStringList({ R"(touchedChanged {"value":false})", "layoutSaved {}" }));
        EXPECT_TRUE(show.read(folder + "html/0.layout") == c.content) << "kept as stored";
    }

    // At the bound every control is drawn.
    ASSERT_TRUE(show.write("stations/3/station.cfg", StationConfig("Veyra", -1)));
    ASSERT_TRUE(show.write("stations/3/html/0.layout", controls(4935, 1)));
    edit(3, 0);
    EXPECT_EQ(DrawnNames(page()).toArray().size(), 4936);
    EXPECT_EQ(Evaluate(page(), "stationPage.viewport.querySelectorAll('.station-key').length").toInt(), 64);
    EXPECT_EQ(status(), "");
}

// At the device double, whose card fails to hand over the layouts of two
// stations (storing them would still succeed).
class StationAtTheCard : public Station
{
protected:
    StationAtTheCard()
    {
        live = true;
        card.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'GET'\">")
                            << QStringLiteral("Redirect 500 /sdcard/shows/Gala/stations/11/html/0.layout")
                            << QStringLiteral("Redirect 403 /sdcard/shows/Gala/stations/12/html/0.layout")
                            << QStringLiteral("</If>");
    }
};

// A layout that could not be read may still be stored: it is told and never
// replaced by a blank one; only a missing one starts from the blank layout.
TEST_F(StationAtTheCard, ALayoutThatCouldNotBeReadIsToldAndNeverReplaced)
{
    struct Case
    {
        qint64 station;
        bool lost; // the connection is lost while the page reads
        const char *reason;
    };
    const Case cases[] = {
        { 11, false, "it could not be read (error 500)" },
        { 12, false, "it could not be read (error 403)" },
        { 13, true, "it could not be read (error 901)" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reason);
        const QString folder = QStringLiteral("stations/%1/").arg(c.station);
        ASSERT_TRUE(show.write(folder + "station.cfg", StationConfig("Brevond", 6)));
        ASSERT_TRUE(show.write(folder + "html/0.layout", kStoredLayout));
        show.host->disconnected = c.lost;
        viewer.SendMessage("editLayout", EditLayout(c.station, 0, 640, 400, 4));
        ASSERT_TRUE(WaitFor(page(), QStringLiteral("stationPage.status.textContent.includes('%1')").arg(folder)));
        show.host->disconnected = false;
        EXPECT_EQ(status().toStdString(),
                  QStringLiteral("The layout %1html/0.layout is not shown: %2. It is kept as stored; "
                                 "nothing is written.")
                      .arg(folder, c.reason)
                      .toStdString());
        EXPECT_EQ(DrawnNames(page()), QJsonArray());
        EXPECT_TRUE(Evaluate(page(), "stationPage.addButton.disabled").toBool());
        // What a user would do with a blank page: add a button and apply.
        told();
        Click(page(), "Add Button");
        ASSERT_TRUE(saved());
        EXPECT_EQ(told(), QStringList({ R"(touchedChanged {"value":false})", "layoutSaved {}" }))
            << "no definition made, nothing stored";
        EXPECT_EQ(show.read(folder + "html/0.layout").toStdString(), kStoredLayout) << "kept as stored";
        viewer.SendMessage("revertLayout");
        EXPECT_TRUE(status().contains("is not shown")) << status().toStdString();
    }

    // A layout the card does not have (404) is missing: editing starts from the blank one.
    ASSERT_TRUE(show.write("stations/14/station.cfg", StationConfig("Brevond", 6)));
    edit(14, 0);
    EXPECT_TRUE(status().contains("stations/14/html/0.layout cannot be used: it is missing"))
        << status().toStdString();
    EXPECT_EQ(DrawnNames(page()), QJsonArray({ "Brevond station, at 16, 16, 196 by 324" }));
}

// The web engine builds a page's tree for assistive tools only when asked
// before it starts: every test program asks before its first case, as the
// program does (a case that asked for itself came too late after any case
// that showed a page in the same process).
class StationHeard : public Station
{
};

// What a screen reader hears of the object of that name below an accessible
// object: its role and its items' roles, names and focus; and every role and
// name on its way there. The engine's objects are built without type
// information, which the sanitizer's type check cannot follow.
struct HeardList
{
    bool found = false;
    QAccessible::Role role = QAccessible::NoRole;
    QStringList items;
    QStringList walked;
};

__attribute__((no_sanitize("vptr"))) void Walk(QAccessibleInterface *face, const QString &name,
                                               HeardList &heard, int depth = 0)
{
    if (!face || heard.found || depth > 50)
        return;
    heard.walked << QStringLiteral("%1 %2").arg(int(face->role())).arg(face->text(QAccessible::Name));
    if (face->text(QAccessible::Name) != name) {
        for (int i = 0; i < face->childCount(); ++i)
            Walk(face->child(i), name, heard, depth + 1);
        return;
    }
    heard.found = true;
    heard.role = face->role();
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface *item = face->child(i);
        heard.items << QStringLiteral("%1%2: %3")
                           .arg(item->role() == QAccessible::ListItem
                                    ? "item"
                                    : "role " + QString::number(item->role()))
                           .arg(item->state().focused ? QStringLiteral(", focused") : QString())
                           .arg(item->text(QAccessible::Name));
    }
}

TEST_F(StationHeard, TheControlsOfThePageAreAnnouncedAsAListOfThem)
{
    ASSERT_TRUE(show.write("stations/3/station.cfg", StationConfig("Veyra", -1)));
    ASSERT_TRUE(show.write("stations/3/html/0.layout", kStoredLayout));
    edit(3, 0);
    Evaluate(page(), "stationPage.viewport.children[1].focus(); 0");
    // A reader starts listening while the program runs, as Orca does.
    QAccessible::setActive(true);
    HeardList heard;
    const bool found = TestSupport::waitFor(
        [&] {
            heard = {};
            Walk(QAccessible::queryAccessibleInterface(viewer.view()), "Controls of the page", heard);
            return heard.items.size() == 2;
        });
    QAccessible::setActive(false);
    ASSERT_TRUE(found) << qPrintable(heard.walked.join(" | "));
    EXPECT_EQ(heard.role, QAccessible::List) << "not a combo box: " << int(heard.role);
    EXPECT_EQ(heard.items.join(" | ").toStdString(),
              "item: Button 2, at 40, 48, 96 by 48 | item, focused: mvImage, at 200, 40, 120 by 80");
}

// A label longer than its control is cut inside the control's box, and is no
// box that scrolls: the engine keeps a scrolling area for each such box, which
// made the open of 5,000 buttons slower by a tenth.
TEST_F(Station, ALongLabelIsCutInsideItsControlAndNeverScrolls)
{
    ASSERT_TRUE(show.write("stations/3/station.cfg", StationConfig("Veyra", -1)));
    ASSERT_TRUE(
        show.write("stations/3/html/0.layout",
                   R"({"controls":[{"x":16,"y":16,"type":"mvButton","width":48,"height":24,"buttonID":1,)"
                   R"("label":"A label far longer than its button"}]})"));
    edit(3, 0, 640, 400, 0);
    const QJsonObject label = Value(page(), R"((() => {
        const label = stationPage.viewport.querySelector('.station-label');
        const text = document.createRange();
        text.selectNodeContents(label);
        const box = label.getBoundingClientRect(), control = label.parentNode.getBoundingClientRect();
        label.scrollLeft = 40;
        return { inside: box.left >= control.left && box.right <= control.right,
                 cut: text.getBoundingClientRect().width > box.width, scrolled: label.scrollLeft }; })())")
                                  .toObject();
    EXPECT_TRUE(label.value("inside").toBool());
    EXPECT_TRUE(label.value("cut").toBool());
    EXPECT_EQ(label.value("scrolled").toDouble(), 0.0);
}

TEST_F(Station, FollowsTheAppearanceInItsFrameAndKeepsTheTouchscreensColours)
{
    ASSERT_TRUE(show.write("stations/3/station.cfg", StationConfig("Veyra", -1)));
    ASSERT_TRUE(show.write("stations/3/html/0.layout", kStoredLayout));
    edit(3, 0, 640, 400, 2);
    Evaluate(page(), "stationPage.viewport.children[0].focus(); 0");
    QStringList seen;
    TestSupport::saveInEachAppearance(viewer, QStringLiteral("weblib-station"), [&] {
        const QString look = Appearance::IsDark() ? QStringLiteral("dark") : QStringLiteral("light");
        ASSERT_TRUE(WaitFor(page(), QStringLiteral("document.body.className === '%1'").arg(look)));
        seen << look + ": "
                + Evaluate(page(),
                           "[getComputedStyle(document.querySelector('.station-tool')).backgroundColor,"
                           " getComputedStyle(stationPage.viewport).backgroundColor,"
                           " getComputedStyle(stationPage.viewport.children[0]).color].join(' / ')")
                      .toString();
        // The picture once the page has drawn the new colours.
        Evaluate(page(),
                 "window.drawn = false; requestAnimationFrame(() => requestAnimationFrame(() => { "
                 "window.drawn = true; })); 0");
        ASSERT_TRUE(WaitFor(page(), "window.drawn"));
    });
    EXPECT_EQ(seen,
              QStringList({ "light: rgb(243, 243, 243) / rgb(32, 48, 64) / rgb(255, 255, 255)",
                            "dark: rgb(42, 42, 42) / rgb(32, 48, 64) / rgb(255, 255, 255)" }));
}
