// The clock view: the poll against the double, good, foreign and short
// records, the NTP text's three cases, the sun row at any width and the map.
#include "LiveFixture.h"
#include "LiveMessages.h"
#include "PinnedLocale.h"
#include "common/files/PreferencesModule.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/display/BorderBox.h"
#include "controls/lists/SuperListBox.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/TimeStatusData.h"
#include "live/status/ClockViewPanel.h"
#include "live/status/NTPServerStatus.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

// Handed out by value, so a test can change the version, the offset or the light state without
// touching the record the next call gives.
TimeStatusData Good()
{
    return LiveMessages::TimeRecord();
}

// Two heading lines, then three peers and a line too short to be one. The peers differ on purpose
// in their first character and in the type column: "u" and "A" have words of their own, while "p"
// is shown as it stands, and the third line has no mark in front.
const char *const kPeers = "     remote           refid      st t when poll reach   delay   offset  jitter\n"
                           "==============================================================================\n"
                           "*192.168.1.1     .GPS.            1 u   33   64  377    0.512    0.021   0.011\n"
                           "+10.0.0.1        192.168.1.1      2 A   12   64  377    1.001   -0.120   0.050\n"
                           "10.0.0.2         .INIT.          16 p    -   64    0    0.000    0.000   0.000\n"
                           "short line\n";

class ClockAtTheDouble : public ControllerAtTheDouble
{
protected:
    // Reads what the view shows at this moment, so the test must have set the view and waited for
    // an answer first.
    QString field(const char *name) const { return view->Field(QLatin1String(name))->text(); }
    ClockViewPanel *view = nullptr;
};

TEST_F(ClockAtTheDouble, AGoodReplyFillsEveryFieldAndAFailureClearsThem)
{
    PinnedLocale english(QStringLiteral("en_GB"));
    // The reply is the binary record with the peer text straight after it, written as hex so that
    // it can travel as a string. It is set before the view opens, so the first poll already finds
    // it.
    ASSERT_TRUE(setReply(QStringLiteral("ts_hex"), QString::fromLatin1((Good().StringValue(true) + kPeers).toHex())));
    view = Host(new ClockViewPanel, QSize(730, 532));
    EXPECT_EQ(view->ShowOnMapButton()->text(), QStringLiteral("Show in Apple Maps"));
    // The time field is the sign that an answer has arrived. The other fields are then read
    // without a wait of their own, so they must be filled in the same step.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !field("TimeField").isEmpty(); }));
    EXPECT_EQ(field("DateField"), QStringLiteral("Friday, March 7, 2025"));
    EXPECT_EQ(field("TimeZoneField"), QStringLiteral("America New York (EST)"));
    EXPECT_EQ(field("OffsetField"), QStringLiteral("-5.0 Hours"));
    EXPECT_EQ(field("DSTField"), QStringLiteral("Yes"));
    EXPECT_EQ(field("LocationField"), QStringLiteral("Lat: 40.5, Lon: -73.25"));
    EXPECT_EQ(field("LightField"), QStringLiteral("Dark"));
    EXPECT_FALSE(view->isLight());
    EXPECT_EQ(field("NTPStatusField"), QStringLiteral("Synchronized"));
    // Four lines follow the headings in the peer text, but the short one makes no row.
    EXPECT_EQ(view->NTPServerList()->RowCount(), 3);
    EXPECT_TRUE(view->ShowOnMapButton()->isEnabled());
    // One request a second while active, none once inactive.
    ASSERT_TRUE(TestSupport::waitFor([&] { return gets(QStringLiteral("ts")) >= 2; }));
    // No new poll starts from here on, so the fields that the failure further down clears are not
    // filled again by a fresh request.
    view->ActivatePanel(false);
    EXPECT_FALSE(view->timer()->isActive());

    // Pressing the map button opens the platform's map; with Option held, the web's.
    view->ShowOnMapButton_Pressed();
    // The query stands in for the real keyboard, and the Tick after it makes the detector take the
    // new answer at once instead of at its next turn.
    ModifierKeyDetector::instance().setQuery([] { return true; });
    ModifierKeyDetector::instance().Tick();
    view->ShowOnMapButton_Pressed();
    ModifierKeyDetector::instance().setQuery([] { return false; });
    ModifierKeyDetector::instance().Tick();
    ModifierKeyDetector::instance().setQuery({});
    // An ASSERT, because the next two lines index the list and must not run on a shorter one.
    ASSERT_EQ(hooks.openedUrls.size(), 2);
    EXPECT_EQ(hooks.openedUrls.at(0).toString(), QStringLiteral("https://maps.apple.com/?ll=40.5,-73.25&q=40.5,-73.25"));
    EXPECT_EQ(hooks.openedUrls.at(1).toString(), QStringLiteral("https://maps.google.com/maps?q=40.5,-73.25"));

    // The failure is handed straight to the view, with an empty body and 110 as the error. That
    // number comes back in the time field, and all else from the good reply must go: the texts,
    // the peer rows, the map button.
    view->HTTP_ReceiveResponse(QByteArray(), 17, QVariant(), 110);
    EXPECT_EQ(field("TimeField"), QStringLiteral("An HTTP Error 110 Has Occurred"));
    EXPECT_TRUE(field("DateField").isEmpty() && field("NTPStatusField").isEmpty());
    EXPECT_EQ(view->NTPServerList()->RowCount(), 0);
    EXPECT_FALSE(view->ShowOnMapButton()->isEnabled());
    EXPECT_FALSE(view->isLight());
}

// A failure the double's reply gives stands in the system red, which reads
// on the page at 4.5:1 in both appearances, as measured from the painted text.
TEST_F(ClockAtTheDouble, AFailureReadsOnThePageInBothAppearances)
{
    // The reply arrives, but its bytes are not a time record, so the view has to report the
    // failure itself.
    ASSERT_TRUE(setReply(QStringLiteral("ts_hex"), QString::fromLatin1(QByteArray("<html>").toHex())));
    view = Host(new ClockViewPanel, QSize(730, 532));
    ASSERT_TRUE(TestSupport::waitFor([&] { return field("TimeField") == QLatin1String("An Unknown Error Occurred"); }));
    // With the polls stopped, the message stays put while both appearances are photographed.
    view->ActivatePanel(false);
    QLabel *message = view->Field(QStringLiteral("TimeField"));
    TestSupport::inEachAppearance([&](const QString &look) {
        const QImage shot = window->grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        // The label's place is worked out in the window's coordinates, since the picture is of the
        // whole window.
        const QRect text(message->mapTo(window, QPoint(0, 0)), message->size());
        // The picture is in device pixels and the label in logical ones. At a ratio of 2, a label
        // at (10, 20) of 100 by 16 covers the pixels from (20, 40), 200 by 32.
        const QRect pixels(text.topLeft() * ratio, text.size() * ratio);
        EXPECT_GE(TestSupport::strongestContrast(shot, pixels), 4.5) << look.toStdString();
    });
}

// A controller that takes every request and answers none.
class SilentController : public Morvantis
{
public:
    // Returning true tells the view that the request is under way. The listener is never called,
    // so the request stays open until the test itself hands the view a response.
    bool RequestTimeStatus(MVHTTPListener *, const QVariant &) override
    {
        ++asked;
        return true;
    }
    int asked = 0;
};

TEST(ClockViewPanel, APollWaitsForTheAnswerToTheLastOne)
{
    SilentController controller;
    ClockViewPanel view;
    view.setMorvantis(&controller);
    view.ActivatePanel(true);
    // Activating the panel asks at once, without waiting for the first tick; the counts below
    // build on this one request.
    ASSERT_EQ(controller.asked, 1);
    // The ticks are called by hand, so the test needs no real seconds to pass. Each one finds the
    // first request still open and must not ask again.
    for (int tick = 0; tick < 3; ++tick)
        view.TimerAction();
    EXPECT_EQ(controller.asked, 1) << "a dead controller holds one socket, not one a second";
    EXPECT_TRUE(view.requestInFlight());
    // An error counts as an answer too. It frees the view to ask again, so the next tick brings
    // the count from 1 to 2.
    view.HTTP_ReceiveResponse(QByteArray(), 17, QVariant(), 110);
    EXPECT_FALSE(view.requestInFlight());
    view.TimerAction();
    EXPECT_EQ(controller.asked, 2);
    view.ActivatePanel(false);
}

TEST(ClockViewPanel, ForeignAndShortRecordsShowWhyAndOffsetsTheirHours)
{
    ClockViewPanel view;
    auto time = [&] { return view.Field(QStringLiteral("TimeField"))->text(); };
    TimeStatusData two = Good();
    // Only the version differs from the good record, so the message can name the number it found.
    two.setVersion(2);
    view.PopulateUI(two, QString());
    EXPECT_EQ(time(), QStringLiteral("Data Format 2 Not Understood"));
    view.PopulateUI(TimeStatusData::FromReply("<html>"), QString());
    EXPECT_EQ(time(), QStringLiteral("An Unknown Error Occurred"));
    // Cut short: the missing bytes stay zero, and a good head alone is not a
    // good record.
    view.PopulateUI(TimeStatusData::FromReply("M"), QString());
    EXPECT_EQ(time(), QStringLiteral("An Unknown Error Occurred"));
    // A good record first, so that the daylight field holds text. Without it, the check below for
    // an empty field would pass even if the short record had cleared nothing.
    view.PopulateUI(Good(), QString());
    ASSERT_TRUE(view.Field(QStringLiteral("DSTField"))->text().size() > 0);
    // The first 40 bytes are genuine, head included, so only the missing rest can make the view
    // refuse this record.
    view.PopulateUI(TimeStatusData::FromReply(Good().StringValue(true).left(40)), QString());
    EXPECT_EQ(time(), QStringLiteral("An Unknown Error Occurred"));
    EXPECT_EQ(view.Field(QStringLiteral("DSTField"))->text(), QString());
    // The version keeps 16 bits of the code: 70000 - 65536 = 4464.
    EXPECT_EQ(TimeStatusData::Failure(70000).version(), 4464);
    EXPECT_EQ(TimeStatusData::NTPText(QByteArray(76, 'x')), QString());

    // One decimal is always shown, the singular goes with both 1 and -1, and zero has no digit
    // before the point.
    const struct
    {
        float offset;
        const char *text;
    } offsets[] = { { -5, "-5.0 Hours" }, { 1, "1.0 Hour" }, { -1, "-1.0 Hour" }, { 5.5f, "5.5 Hours" }, { 0, ".0 Hours" } };
    for (const auto &c : offsets) {
        TimeStatusData record = Good();
        record.setUtcOffset(c.offset);
        record.setLightState(6);
        view.PopulateUI(record, QString());
        EXPECT_EQ(view.Field(QStringLiteral("OffsetField"))->text(), QLatin1String(c.text));
    }
    // These two read what the last pass of the loop left behind. Light state 6 counts as light
    // although the view has no word for it.
    EXPECT_TRUE(view.isLight());
    EXPECT_EQ(view.Field(QStringLiteral("LightField"))->text(), QStringLiteral("Unknown"));
}

TEST(NTPServerStatus, ThreeCasesInEveryOrder)
{
    using NTPServerStatus::Kind;
    // Up to two lines mean disabled, and so does an inactive service, even beside a "yes" for the
    // clock. A third line makes it a peer list, though a short one adds no row. For peers the word
    // depends on two things: with a "*" line and synced at 1 it is "Synchronized", with synced at
    // 0 "Working", and with synced at 1 but no "*" line "Establishing".
    const struct
    {
        QString text;
        quint8 synced;
        Kind kind;
        int rows;
        QString word;
    } cases[] = {
        { QString(), 1, Kind::Disabled, 1, "Disabled" },
        { "h1\nh2", 1, Kind::Disabled, 1, "Disabled" },
        { "h1\nh2\nshort", 1, Kind::Peers, 0, QStringLiteral("Initializing\u2026") },
        { "a\nSystem clock synchronized: yes\nNTP service: INACTIVE", 1, Kind::Disabled, 1, "Disabled" },
        { "  Local time: x  \n\nSystem clock synchronized: yes", 0, Kind::Listing, 3, QStringLiteral("Establishing\u2026") },
        { QString::fromLatin1(kPeers), 1, Kind::Peers, 3, "Synchronized" },
        { QString::fromLatin1(kPeers), 0, Kind::Peers, 3, QStringLiteral("Working\u2026") },
        { "h\nh\n+1.2.3.4 a 2 u 1 2 3 4 5 6\n-1.2.3.5 a 2 u 1 2 3 4 5 6", 1, Kind::Peers, 2, QStringLiteral("Establishing\u2026") },
    };
    for (const auto &c : cases) {
        const NTPServerStatus::Result result = NTPServerStatus::Parse(c.text, c.synced);
        // The text is added to the message because the checks share one loop, and the line number
        // alone would not tell which case failed.
        EXPECT_EQ(result.kind, c.kind) << c.text.toStdString();
        EXPECT_EQ(result.rows.size(), c.rows) << c.text.toStdString();
        EXPECT_EQ(result.statusWord, c.word) << c.text.toStdString();
    }
    // The mark in front of the address becomes a column of its own, so the ten columns of the text
    // give eleven cells.
    const NTPServerStatus::Result peers = NTPServerStatus::Parse(QString::fromLatin1(kPeers), 1);
    EXPECT_EQ(peers.rows.at(0), (QStringList { "*", "192.168.1.1", ".GPS.", "1", "Unicast", "33", "64", "377", "0.512",
                                                "0.021", "0.011" }));
    EXPECT_EQ(peers.rows.at(1).at(4), QStringLiteral("Manycast"));
    // A line without a mark gets a single space, not an empty string, so the cells after it keep
    // their places.
    EXPECT_EQ(peers.rows.at(2).at(0), QStringLiteral(" "));
    EXPECT_EQ(peers.rows.at(2).at(4), QStringLiteral("p"));
    // A blank line in a listing is kept as a row with one empty cell; it is not skipped.
    EXPECT_EQ(NTPServerStatus::Parse("a\n\n  System clock synchronized  ", 1).rows.at(1), QStringList { QString() });
    EXPECT_EQ(NTPServerStatus::TallyColor(QStringLiteral(" ")), QColor(0xBB, 0, 0));
}

TEST(ClockViewPanel, TheSunRowSpreadsOverAnyWidth)
{
    // Both margins and both gaps are 12, so 48 comes off the width and the rest is split in three,
    // with the last box taking what is left over. For 730 that is 682, giving 227, 227 and 228;
    // for 422 it is 374, giving 124, 124 and 126. Under 48 the boxes shrink to zero and never go
    // negative, while their left edges still step by 12.
    const struct
    {
        int width;
        std::array<int, 3> left, size;
    } cases[] = {
        { 730, { 12, 251, 490 }, { 227, 227, 228 } },
        { 422, { 12, 148, 284 }, { 124, 124, 126 } },
        { 733, { 12, 252, 492 }, { 228, 228, 229 } },
        { 60, { 12, 28, 44 }, { 4, 4, 4 } },
        { 40, { 12, 24, 36 }, { 0, 0, 0 } },
        { 0, { 12, 24, 36 }, { 0, 0, 0 } },
    };
    for (const auto &c : cases) {
        const ClockViewPanel::SunRow row = ClockViewPanel::LayoutSunRow(c.width, 12, 12);
        EXPECT_EQ(row.left, c.left) << c.width;
        EXPECT_EQ(row.width, c.size) << c.width;
    }
    ClockViewPanel view;
    view.resize(730, 532);
    view.show();
    view.initialized = true;
    view.NotifyEmbedded();
    // The layout may settle only after events have run, hence the wait. 228 is the third box of
    // the 730 case above, so the real view is held to the same numbers as the calculation.
    ASSERT_TRUE(TestSupport::waitFor([&] { return view.SunBorder(2)->width() == 228; }));
    // Mapped to the view because a widget's own x counts from its parent, which need not be the
    // view.
    EXPECT_EQ(view.SunBorder(1)->mapTo(&view, QPoint()).x(), 251);
}

TEST(ClockViewPanel, TheDisclosureCarriesItsChoiceToTheNextView)
{
    // Set up only if nothing in this process has done so before, so the test can run alone or
    // after others.
    if (!PreferencesModule::Preferences())
        PreferencesModule::Initialize(QStringLiteral("LiveTests"));
    // The starting state is written out, since a stored value could otherwise open the list and
    // turn the click below into a close.
    PreferencesModule::SetIntegerValue(QStringLiteral("ShowNTPServerStatus"), 0);
    {
        // The block destroys this view before the next one is made, so the choice can reach the
        // second view only through the stored preference.
        ClockViewPanel view;
        view.show();
        view.initialized = true;
        view.NotifyEmbedded();
        EXPECT_FALSE(view.NTPServerList()->isVisibleTo(&view));
        QTest::mouseClick(view.Control<QLabel>(QStringLiteral("NTPServerLabel")), Qt::LeftButton);
        EXPECT_TRUE(view.NTPServerList()->isVisibleTo(&view));
    }
    ClockViewPanel next;
    next.show();
    next.initialized = true;
    next.NotifyEmbedded();
    EXPECT_TRUE(next.NTPServerTriangle()->isChecked());
    EXPECT_TRUE(next.NTPServerList()->isVisibleTo(&next));
    // Puts the value back to hidden, so that later tests do not start with the list open.
    PreferencesModule::SetIntegerValue(QStringLiteral("ShowNTPServerStatus"), 0);
}

} // namespace
