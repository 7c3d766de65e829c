// The steps that bring a station folder from its stored counts and web access
// to the edited ones, and the blank page layout of each style.
#include "editors/stations/StationFolder.h"
#include "show/records/StationResource.h"

#include <gtest/gtest.h>

namespace {

// Turns the steps into their text, so a whole list can be compared at once, order included, and a
// failure prints readable lines.
QStringList Described(const QList<StationFolder::Step> &steps)
{
    QStringList lines;
    for (const StationFolder::Step &step : steps)
        lines << step.Describe();
    return lines;
}

// Fills in the four counts only. Web access and password keep their defaults, so cases built from
// this alone differ in nothing but numbers.
StationFolder::Counts Counts(qint64 buttons, qint64 contacts = 0, qint64 outputs = 0, qint64 ports = 0)
{
    StationFolder::Counts counts;
    counts.buttons = buttons;
    counts.contacts = contacts;
    counts.outputs = outputs;
    counts.ports = ports;
    return counts;
}

} // namespace

TEST(StationFolder, CountChangesBecomeStepsFromTheTopOfEachRange)
{
    const QString s = QStringLiteral("stations/3/");
    // One change from stored to wanted. Button steps are made once for each entry of
    // buttonFolders, while contacts, outputs and ports go by the station folder itself.
    struct Case
    {
        const char *name;
        StationFolder::Counts stored;
        StationFolder::Counts wanted;
        QStringList buttonFolders;
        bool variable;
        QStringList steps;
    };
    // Both sides of the password case have 8 buttons and web access on. The password is their only
    // difference, so any step must come from it.
    StationFolder::Counts access = Counts(8);
    access.webAccess = true;
    StationFolder::Counts caseOnly = access;
    caseOnly.password = QStringLiteral("Secret");
    StationFolder::Counts lower = access;
    lower.password = QStringLiteral("secret");
    // Files are deleted from the highest number down, 8 then 7, and stored from the lowest up, 3
    // then 4. Within one change the order is contacts, outputs, ports.
    const QList<Case> cases {
        { "8 to 6 buttons",
          Counts(8),
          Counts(6),
          { s },
          false,
          { "delete stations/3/8.button", "delete stations/3/7.button" } },
        { "contacts 2 to 4",
          Counts(0, 2),
          Counts(0, 4),
          { s },
          false,
          { "store stations/3/3.contact", "store stations/3/4.contact" } },
        { "a variable-button station has no button steps", Counts(3), Counts(9), { s }, true, {} },
        { "every page folder of a paged station",
          Counts(2),
          Counts(3),
          { s + "p1/", s + "p4/" },
          false,
          { "store stations/3/p1/3.button", "store stations/3/p4/3.button" } },
        { "outputs and ports after contacts",
          Counts(0, 1, 0, 2),
          Counts(0, 0, 1, 1),
          { s },
          false,
          { "delete stations/3/1.contact", "store stations/3/1.output", "delete stations/3/2.port" } },
        // Decision: a change of letter case alone is a new password.
        { "a password that differs in case only",
          lower,
          caseOnly,
          { s },
          false,
          { "delete stations/3/html/.htaccess", "delete stations/3/htpasswd" } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(
            Described(StationFolder::ResourceChanges(c.stored, c.wanted, s, c.buttonFolders, c.variable)),
            c.steps)
            << c.name;

    // A new station 8 with web access on, 8 buttons: the deletions, then buttons 1 to 8.
    StationFolder::Counts fresh = Counts(8);
    // Compared with empty counts, web access is a change, so the two web-access files are deleted
    // first. With 8 buttons that makes 10 steps: 0 and 1 delete, 2 to 9 store.
    fresh.webAccess = true;
    const auto steps = StationFolder::ResourceChanges({}, fresh, "stations/8/", { "stations/8/" }, false);
    ASSERT_EQ(steps.size(), 10);
    EXPECT_EQ(steps[0].Describe(), "delete stations/8/html/.htaccess");
    EXPECT_EQ(steps[2].Describe(), "store stations/8/1.button");
    EXPECT_EQ(steps[9].Describe(), "store stations/8/8.button");
    // A store step carries the record to be written. Its type is 0 for a button and, further down,
    // 3 for a port.
    EXPECT_EQ(steps[9].record->resType, 0);
    // The folder just made for it holds no web-access files: only the buttons are stored.
    const auto made = StationFolder::ResourceChanges(StationFolder::Counts::MadeFor(fresh), fresh,
                                                     "stations/8/", { "stations/8/" }, false);
    // MadeFor() gives the counts of a folder just created for these settings. The two deletions
    // fall away and the 8 buttons remain, starting at index 0.
    ASSERT_EQ(made.size(), 8);
    EXPECT_EQ(made[0].Describe(), "store stations/8/1.button");
    // No button folders are needed here, as no buttons are wanted.
    const auto ports = StationFolder::ResourceChanges({}, Counts(0, 0, 0, 1), "stations/8/", {}, false);
    ASSERT_EQ(ports.size(), 1);
    EXPECT_EQ(ports[0].record->resType, 3);
}

TEST(StationFolder, BlankLayoutPerStyle)
{
    // The button count 8 and colour 5 turn up in the layouts below. The number 3 does not: the
    // blank layout has stationNumber 1.
    StationResource station(3);
    station.setButtons(8);
    station.setColorID(5);
    // Brevond and Quarn get one control drawn from the station's values, custom and Veyra get an
    // empty page, and KPX-204 gets no layout text at all.
    const struct
    {
        const char *style;
        QByteArray layout;
    } cases[] = {
        { "Brevond",
          R"({ "background":"#fff", "controls":[{ "x":16, "y":16, "type":"mvBrevond", "width":196, )"
          R"("height":324, "numButtons":8, "stationColor":5, "stationNumber":1, )"
          R"("svg_id":"MorvantisStudioSvg1" }] })"
          "\n" },
        { "Quarn",
          R"({ "background":"#fff", "controls":[{ "x":16, "y":16, "type":"mvQuarn", "resource":"mvBrevond", )"
          R"("width":196, "height":324, "numButtons":8, "stationColor":5, "stationNumber":1, )"
          R"("svg_id":"MorvantisStudioSvg1" }] })"
          "\n" },
        { "custom", "{ \"background\":\"#69c\", \"controls\":[] }\n" },
        { "Veyra", "{ \"background\":\"#69c\", \"controls\":[] }\n" },
        { "KPX-204", "" },
    };
    // One station serves all cases, and only its style changes between them.
    for (const auto &c : cases) {
        station.setStyle(QLatin1String(c.style));
        EXPECT_EQ(StationFolder::BlankLayout(station), c.layout) << c.style;
    }
    // The style is written in small letters here, and "Custom" with a capital below, so both calls
    // must ignore case. Applying the defaults writes the viewport size and scale mode into the
    // station itself.
    station.setStyle(QStringLiteral("veyra"));
    EXPECT_TRUE(StationFolder::ApplyStyleDefaults(station));
    EXPECT_EQ(station.viewportWidth(), 640);
    EXPECT_EQ(station.viewportHeight(), 400);
    EXPECT_EQ(station.viewportScaleMode(), 4);
    EXPECT_TRUE(StationFolder::StyleIsPaged("Custom"));
    EXPECT_FALSE(StationFolder::StyleIsPaged("Brevond"));
}
