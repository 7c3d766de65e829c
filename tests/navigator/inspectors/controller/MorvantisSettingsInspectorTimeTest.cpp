// The settings pane's date and time: the clock text, the time source, the
// time-information reply with the time-zone menus, Set…, and what Apply
// sends of the time settings.
#include "CaseNames.h"
#include "DeviceDouble.h"
#include "MVHTTPSocketTestAccess.h"
#include "MulticastListener.h"
#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "SettingsPaneFixture.h"
#include "TestFont.h"
#include "TestSupport.h"
#include "common/colors/ColorExtensions.h"
#include "common/values/Variant.h"
#include "controls/CaptionLabel.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperRadioButton.h"
#include "controls/SuperRadioGroup.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/display/RoundedPlacard.h"
#include "device/controller/Morvantis.h"
#include "device/values/ValueController.h"
#include "navigator/inspectors/InspectorHost.h"
#include "navigator/inspectors/controller/MorvantisSettingsInspector.h"
#include "navigator/inspectors/controller/SetTimeWindow.h"
#include "navigator/inspectors/controller/TimeZoneList.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QTest>
#include <gtest/gtest.h>
#include <list>

namespace {

constexpr qint64 kSecondGeneration = 200;
constexpr qint64 kThirdGeneration = 0x2010;

// Day 31 cannot be taken for a month, hour 23 reads differently on the two clocks, and one second
// more would turn every field over. Configure() gives this moment to its controllers, so the
// literal clock texts, query fields and datagrams further down depend on it.
const QDateTime kNewYearsEve(QDate(1999, 12, 31), QTime(23, 59, 59));

// A connected controller with two static ports, as its discovery replies leave
// it; the time server and the zone come only with the time-information reply.
void Configure(Morvantis &m, qint64 model = kSecondGeneration)
{
    // externalAddress is left unset here. A test that expects HTTP traffic sets it to its
    // DeviceDouble's address after Configure() and before bind(); the tests that leave it unset
    // and then Apply a complete time group look for a multicast datagram instead.
    m.model = model;
    m.onlineState = Device::kStateOnline;
    // The serial is the second field of the time datagram, so "10456" comes back in the expected
    // "#TIME|10456|..." texts.
    m.serial = QStringLiteral("10456");
    m.phyCount = 2;
    // setValue() stores what the controller itself reports, not what a user edits: after
    // Configure() and bind() the tests expect CheckStateAll() to find 0, nothing to apply.
    m.deviceName->setValue(QStringLiteral("Stage"));
    m.interfaceCount->setValue(qint64(2));
    m.ipAddressA->setValue(QStringLiteral("192.168.1.50"));
    m.subnetMaskA->setValue(QStringLiteral("255.255.255.0"));
    m.gateway->setValue(QStringLiteral("192.168.1.1"));
    m.dhcpA->setValue(qint64(0));
    m.ipAddressB->setValue(QStringLiteral("10.0.0.5"));
    m.subnetMaskB->setValue(QStringLiteral("255.0.0.0"));
    m.dhcpB->setValue(qint64(0));
    m.setNetOptionsValue(0);
    // Flags of 0 mean date format 0 (M/D/YY) and the 12-hour clock, so a freshly configured
    // controller shows "12/31/99 @ 11:59:59 PM".
    m.setFormatFlagsValue(0);
    m.time->setValue(kNewYearsEve);
}

// The zone list handed to the base class fills both zone menus. The region menu has one row for a
// run of the same region, so America stands in it twice, while the location menu collects a
// region's places from both runs: New York, the two Argentine ones, then Denver.
class SettingsTime : public SettingsPaneFixture
{
protected:
    // Three-part names, a region in two separate runs and a region without locations.
    SettingsTime()
        : SettingsPaneFixture(QStringLiteral("America/New_York\n"
                                             "America/Argentina/Buenos_Aires\n"
                                             "America/Argentina/Cordoba\n"
                                             "Europe/Berlin\n"
                                             "Europe/Isle_of_Man\n"
                                             "Etc\n"
                                             "America/Denver\n"))
    { }

    // Until the time-information reply has reached the controller's settings.
    static bool awaitReply(Morvantis &device)
    {
        // The region serves as the sign that the reply was read, because Configure() sets none.
        // This works for a controller whose region is still null and for a reply that carries a
        // readable zone. With a region set beforehand it would return at once, and with a zone
        // that cannot be read it would run into its timeout.
        return TestSupport::waitFor([&] { return !device.timezoneRegion->value().isNull(); });
    }
    // Chooses a menu row as the user does, stepping to it with the arrow keys.
    static void choose(SuperPopupMenu *menu, const QString &text)
    {
        // findText() gives the first match, so "America" means the upper of its two rows. A text
        // that is not in the menu gives -1 and fails here, before the loop looks for a row that
        // does not exist.
        const int target = menu->findText(text);
        ASSERT_GE(target, 0) << qPrintable(text);
        menu->setFocus();
        // The rows in between become current one after another, as they do for a user. From no
        // choice (-1) to row 0 takes one Down; from row 3 to row 0 it takes three Ups.
        while (menu->currentIndex() != target) {
            const int before = menu->currentIndex();
            QTest::keyClick(menu, before < target ? Qt::Key_Down : Qt::Key_Up);
            // A key that moves nothing would keep the loop running for good, so a standstill is a
            // fatal failure. ASSERT leaves this helper alone and not the calling test, which is
            // why callers that must stop too wrap the call in ASSERT_NO_FATAL_FAILURE.
            ASSERT_NE(menu->currentIndex(), before) << qPrintable(text);
        }
    }
    static QStringList rows(const SuperPopupMenu *menu)
    {
        QStringList texts;
        for (int row = 0; row < menu->count(); ++row)
            texts.append(menu->itemText(row));
        return texts;
    }
    // The colour of a caption without an edit, read from the application's palette at the time of
    // the call. Tests compare it with Tone::Edited to see whether a setting is shown as pending.
    static QColor plain() { return QApplication::palette().color(QPalette::WindowText); }
    QString clock() const { return date().DateCurrentCaption->text(); }
    const MorvantisSettingsDateControls &date() const { return pane.dateControls(); }
};

// A record keeps its query as an array of name and value pairs. In the map a repeated name keeps
// its last value, so a field sent twice is not noticed here, and a record without a query gives an
// empty map.
QMap<QString, QString> QueryOf(const QJsonObject &entry)
{
    QMap<QString, QString> fields;
    for (const QJsonValue &pair : entry.value(QLatin1String("query")).toArray())
        fields.insert(pair.toArray().at(0).toString(), pair.toArray().at(1).toString());
    return fields;
}

// Both path and dst are compared, because other settings go through /set.cgi too, with a dst of
// their own such as "net". An empty object means that no such request came; tests assert on that
// first, since QueryOf() would turn it into a map whose lookups all give empty strings.
QJsonObject NextTimeRequest(const DeviceDouble &device)
{
    return device.waitForRecord([](const QJsonObject &entry) {
        return entry.value(QLatin1String("path")).toString() == QLatin1String("/set.cgi")
            && entry.value(QLatin1String("dst")).toString() == QLatin1String("time");
    });
}

// The text answers the "ti" request and has the form source list, bar, zone. "|Europe/Berlin" has
// nothing before the bar, which the pane reads as time set by hand;
// "time.example.com+2000|Europe/Berlin" names a server and an interval in seconds.
QJsonObject Knobs(const QString &timeInfo)
{
    return QJsonObject { { QStringLiteral("replies"), QJsonObject { { QStringLiteral("ti"), timeInfo } } } };
}

} // namespace

// ---- Clock text

TEST_F(SettingsTime, ClockTextsForEveryDateFormatInBothClocks)
{
    struct Moment
    {
        QDateTime when;
        QStringList dates; // by date format 0 to 7
        QString h12, h24;
    };
    // The first moment has one-digit month, day, hour, minute and second, which shows where a
    // format pads with zeros: "3/5/24" against "05/03/2024". The last one lies half an hour after
    // midnight, which the 12-hour clock calls 12:30 AM and the 24-hour clock 00:30, in a year
    // whose two digits are 00.
    const Moment moments[] = {
        { QDateTime(QDate(2024, 3, 5), QTime(9, 7, 8)),
          { "3/5/24", "5/3/24", "05/03/2024", "05.03.2024", "05-03-2024", "2024/3/5", "2024.03.05",
            "2024-03-05" },
          "9:07:08 AM",
          "09:07:08" },
        { kNewYearsEve,
          { "12/31/99", "31/12/99", "31/12/1999", "31.12.1999", "31-12-1999", "1999/12/31", "1999.12.31",
            "1999-12-31" },
          "11:59:59 PM",
          "23:59:59" },
        { QDateTime(QDate(2000, 1, 1), QTime(0, 30)),
          { "1/1/00", "1/1/00", "01/01/2000", "01.01.2000", "01-01-2000", "2000/1/1", "2000.01.01",
            "2000-01-01" },
          "12:30:00 AM",
          "00:30:00" },
    };
    Morvantis controller;
    Configure(controller);
    bind(controller);
    for (const Moment &moment : moments) {
        controller.time->setValue(moment.when);
        for (int format = 0; format < 8; ++format) {
            for (int hours24 = 0; hours24 < 2; ++hours24) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                                 .arg(moment.when.toString())
                                 .arg(format)
                                 .arg(hours24)
                                 .toStdString());
                // The low part of the flags is the date format and 16 stands for the 24-hour
                // clock: format 5 with 24 hours is 5 + 16 = 21.
                controller.setFormatFlagsValue(quint8(format + 16 * hours24));
                // The time keeps its value through the 16 turns of the two inner loops while the
                // flags alone change. It is marked by hand so that the update pass writes the
                // clock text again.
                controller.time->setNeedsUpdate(true);
                ValueController::UpdateAllValues(&controller, false, 0);
                EXPECT_EQ(clock(), moment.dates[format] + " @ " + (hours24 ? moment.h24 : moment.h12));
                EXPECT_EQ(date().FormatDateMenu->itemIndex(), format);
                EXPECT_EQ(date().FormatTimeMenu->itemIndex(), hours24);
            }
        }
    }
    // A format outside the table has no date part; any clock above 0 is the 24-hour one.
    controller.formatDate->setValue(qint64(9));
    controller.formatTime->setValue(qint64(2));
    ValueController::UpdateAllValues(&controller, false, 0);
    // The controller still holds the last moment of the table, 2000-01-01 00:30. Without a date
    // part the separator stays, so the text begins with a blank and "@".
    EXPECT_EQ(clock(), " @ 00:30:00");
    EXPECT_EQ(date().FormatDateMenu->itemIndex(), -1);

    Morvantis neverReported;
    Configure(neverReported);
    // A null time replaces the whole clock text, separator included, although the formats are
    // known.
    neverReported.time->setValue(QVariant());
    bind(neverReported);
    EXPECT_EQ(clock(), "n/a");
}

TEST_F(SettingsTime, AChosenFormatShowsAtOnceAndApplySendsTheFlags)
{
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    // The reply has to carry a zone, because the time request sends date, zone and format together
    // and an Apply without a known zone is held back.
    ASSERT_TRUE(device.setKnobs(Knobs(QStringLiteral("|Europe/Berlin"))));
    Morvantis controller;
    Configure(controller, kThirdGeneration);
    controller.externalAddress->setValue(device.address());
    bind(controller);
    ASSERT_TRUE(awaitReply(controller));
    ASSERT_EQ(clock(), "12/31/99 @ 11:59:59 PM");

    choose(date().FormatDateMenu, QStringLiteral("YYYY/M/D"));
    EXPECT_EQ(clock(), "1999/12/31 @ 11:59:59 PM");
    // The caption's colour and the state reported to the host follow the choice at once, before
    // anything is sent. In these tests state 0 means nothing pending, 1 means edits to apply and 2
    // means an entry that was refused.
    EXPECT_EQ(textColor(date().FormatDateLabel), ColorExtensions::ToneColor(ColorExtensions::Tone::Edited));
    EXPECT_EQ(lastState(), 1);
    choose(date().FormatTimeMenu, QStringLiteral("24-hour"));
    EXPECT_EQ(clock(), "1999/12/31 @ 23:59:59");
    // The choice lives in the user value. The controller's own value stays at 0 until Apply
    // commits it, which is what lets a Cancel return to it.
    EXPECT_EQ(Variant::ToInt64(controller.formatDate->value()), 0);

    controller.InspectorApply();
    const QJsonObject request = NextTimeRequest(device);
    ASSERT_FALSE(request.isEmpty());
    // The whole map is compared, so a field too many fails as well as one missing: with time set
    // by hand there is no ntpList. The format is YYYY/M/D (5) plus the 24-hour flag (16), 21
    // together.
    const QMap<QString, QString> expected { { "dst", "time" },  { "year", "1999" },
                                            { "month", "12" },  { "day", "31" },
                                            { "hour", "23" },   { "minute", "59" },
                                            { "second", "59" }, { "timezone", "Europe/Berlin" },
                                            { "format", "21" } };
    EXPECT_EQ(QueryOf(request), expected);
    EXPECT_EQ(lastState(), 0);
    EXPECT_EQ(textColor(date().FormatDateLabel), plain());
}

// ---- Time source

TEST_F(SettingsTime, TheTimeSourceChoiceShowsItsRows)
{
    Morvantis controller;
    Configure(controller);
    controller.ntpMode->setValue(qint64(1));
    bind(controller);
    const RoundedPlacard *placard = date().DatePlacard;
    const QWidget *advanced = pane.advancedControls().AdvancedPlacard;
    ASSERT_EQ(placard->height(), 325);
    // Positions are taken before the first click, so that the later checks measure how far the
    // rows moved and do not depend on where the pane's layout starts.
    const int advancedTop = top(advanced);
    const int clockTop = top(date().DateCurrentCaption);
    EXPECT_FALSE(date().DateSourceGroup->isVisible());
    EXPECT_FALSE(date().DateSetButton->isVisible());

    // DateSetManualButton1 is the Advanced choice, which opens the server and interval rows;
    // DateSetManualButton without the 1 is Manual, which shows the Set… button.
    QTest::mouseClick(date().DateSetManualButton1, Qt::LeftButton);
    settle();
    EXPECT_TRUE(date().DateSourceField->isVisible());
    EXPECT_EQ(top(date().DateSourceLabel), 526);
    // The two extra rows take 52 pixels: the placard grows from 325 to 377 and the placard below
    // moves down by the same amount.
    EXPECT_EQ(placard->height(), 377);
    EXPECT_EQ(top(advanced), advancedTop + 52);
    EXPECT_EQ(textColor(date().SetDateLabel), ColorExtensions::ToneColor(ColorExtensions::Tone::Edited));

    QTest::mouseClick(date().DateSetManualButton, Qt::LeftButton);
    settle();
    EXPECT_FALSE(date().DateSourceGroup->isVisible());
    EXPECT_TRUE(date().DateSetButton->isVisible());
    EXPECT_EQ(placard->height(), 325);

    // Automatic is what the controller reported, so choosing it again takes the edit back: the
    // layout returns to its first measures and the state to 0, with no Cancel needed.
    QTest::mouseClick(date().DateSetAutoButton, Qt::LeftButton);
    settle();
    EXPECT_FALSE(date().DateSetButton->isVisible());
    EXPECT_EQ(top(advanced), advancedTop);
    EXPECT_EQ(top(date().DateCurrentCaption), clockTop);
    EXPECT_EQ(lastState(), 0);
}

// ---- The time-information reply

TEST_F(SettingsTime, TheReplySetsTheTimeSourceWithoutAnEdit)
{
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    struct Case
    {
        QString reply;
        // The mode tells the source apart: 0 is time set by hand, 1 a server of the public pool
        // and 2 another server. Both "0.pool.ntp.org" and "pool.ntp.org" count as the pool.
        qint64 mode;
        QString source;
        // The interval is kept as a power of two in seconds: 12 stands for 4096 s, shown as "1
        // hour", and 11 for 2048 s, shown as "34 minutes". -1 marks a reply that names none.
        qint64 interval;
        // A null text means that the source and interval are not compared at all, as for the
        // manual case; an empty text means that the menu must show no choice.
        const char *intervalText;
    };
    const Case cases[] = {
        { QStringLiteral("0.pool.ntp.org+4096|Europe/Berlin"), 1, "0.pool.ntp.org", 12, "1 hour" },
        // 2000 seconds round up to 2048.
        { QStringLiteral("time.example.com+2000|Europe/Berlin"), 2, "time.example.com", 11, "34 minutes" },
        { QStringLiteral("server pool.ntp.org iburst minpoll 6 maxpoll 12\n|Europe/Berlin"), 1,
          "pool.ntp.org", 12, "1 hour" },
        // No maxpoll: the interval is not known, and the menu shows no choice.
        { QStringLiteral("server time.example.com iburst\n|Europe/Berlin|ignored"), 2, "time.example.com", -1,
          "" },
        { QStringLiteral("|Europe/Berlin"), 0, QString(), -1, nullptr },
    };
    // The controllers of earlier turns live on until the test ends, and a list does not move them
    // when another is added, so pointers to them stay good while the pane is bound to the next
    // one. A new one per case is also needed because awaitReply() waits for a region that is still
    // null.
    std::list<Morvantis> controllers;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        // The reply must be in place before bind(), since the pane asks for the time information
        // when it is bound.
        ASSERT_TRUE(device.setKnobs(Knobs(c.reply)));
        Morvantis &controller = controllers.emplace_back();
        Configure(controller);
        controller.externalAddress->setValue(device.address());
        bind(controller);
        ASSERT_TRUE(awaitReply(controller));
        settle();
        EXPECT_EQ(Variant::ToInt64(controller.ntpMode->value()), c.mode);
        EXPECT_EQ(date().SetDateRadioGroup->value(), c.mode);
        // The server rows belong to mode 2 and the Set… button to mode 0; in mode 1 neither is
        // shown.
        EXPECT_EQ(date().DateSourceGroup->isVisible(), c.mode == 2);
        EXPECT_EQ(date().DateSetButton->isVisible(), c.mode == 0);
        if (c.intervalText) {
            EXPECT_EQ(Variant::ToString(controller.ntpSource->value()), c.source);
            if (c.interval < 0)
                EXPECT_FALSE(controller.ntpInterval->valueKnown());
            else
                EXPECT_EQ(Variant::ToInt64(controller.ntpInterval->value()), c.interval);
            EXPECT_EQ(date().DateSourceField->text(), c.source);
            EXPECT_EQ(date().DateIntervalMenu->currentText(), c.intervalText);
        }
        EXPECT_EQ(date().TimeZoneLocationMenu->currentText(), "Berlin");
        // What a reply brings becomes the controller's own values. If it were stored as user
        // values, opening the pane would already leave something to apply.
        EXPECT_EQ(ValueController::CheckStateAll(&controller, 0), 0);
        EXPECT_NE(lastState(), 1);
    }
}

// A request that reached nobody (its reply timer ran out) and a reply that
// names no controller change nothing; a reply of the controller's that holds
// no reading (no zone after the list) leaves what an earlier build read not
// known, shown as no choice.
TEST_F(SettingsTime, AFailedRequestChangesNothingAndAShortReplyLeavesItNotKnown)
{
    QStringList logged;
    QLoggingCategory::setFilterRules(QStringLiteral("ov.debug.debug=true"));
    static QStringList *sink = nullptr;
    // qInstallMessageHandler() takes a plain function pointer, so the lambda can capture nothing
    // and reaches the local list through this static pointer.
    sink = &logged;
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
              if (sink)
                  sink->append(text);
          });

    Morvantis controller;
    Configure(controller);
    // The list gives the controller a known source, mode 2 and an interval. Together with the zone
    // set below, all five settings have something to lose, which the first two replies must leave
    // alone and the third must take away.
    controller.setNtpSourceListValue(QStringLiteral("time.example.com+2000"));
    controller.timezoneRegion->setValue(QStringLiteral("Europe"));
    controller.timezoneLocation->setValue(QStringLiteral("Berlin"));
    bind(controller);
    // The reply carries along the controller it was asked for, as a QPointer in a QVariant. The
    // pane stores by this and not by what it is showing, and an empty QVariant belongs to no
    // controller.
    const QVariant sentFor = QVariant::fromValue(QPointer<QObject>(&controller));
    pane.HTTP_ReceiveResponse(QByteArray(), 11, sentFor, MVHTTPListener::kReplyTimedOut);
    // A reply that names no controller of its own is nobody's.
    pane.HTTP_ReceiveResponse("pool.ntp.org+4096|America/Denver", 11, QVariant(), 0);

    // Handler, sink and filter rules are put back before the first check. The list is local to
    // this test, so a message that arrived after its end would otherwise be appended to a list
    // that is gone.
    qInstallMessageHandler(previous);
    sink = nullptr;
    QLoggingCategory::setFilterRules(QString());
    EXPECT_EQ(Variant::ToString(controller.ntpSource->value()), "time.example.com");
    EXPECT_EQ(Variant::ToInt64(controller.ntpMode->value()), 2);
    EXPECT_EQ(controller.timezoneValue(), "Europe/Berlin");
    EXPECT_EQ(date().TimeZoneLocationMenu->currentText(), "Berlin");
    EXPECT_TRUE(logged.contains("Received error 110 in MorvantisSettingsInspector HTTP_ReceiveResponse"))
        << qPrintable(logged.join(QLatin1Char('\n')));

    // This reply has a readable server but no bar and no zone. It is still taken as no reading at
    // all, so the source, mode and interval are forgotten together with the zone.
    pane.HTTP_ReceiveResponse("pool.ntp.org+4096", 11, sentFor, 0);
    settle();
    for (const ValueControllerSlot *setting : { &controller.ntpSource, &controller.ntpMode,
                                                &controller.ntpInterval, &controller.timezoneRegion,
                                                &controller.timezoneLocation })
        EXPECT_FALSE((*setting)->valueKnown()) << qPrintable((*setting)->name());
    // Without a known setting the radio group stands at -1 and the menus at row -1, and going from
    // known to not known makes no edit.
    EXPECT_EQ(date().SetDateRadioGroup->value(), -1);
    EXPECT_EQ(date().TimeZoneRegionMenu->currentIndex(), -1);
    EXPECT_EQ(date().TimeZoneLocationMenu->currentIndex(), -1);
    EXPECT_EQ(ValueController::CheckStateAll(&controller, 0), 0);
}

TEST_F(SettingsTime, AThreePartZoneKeepsItsWholeLocation)
{
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    // The zone is split at its first slash: region "America", location "Argentina/Buenos Aires"
    // with the underscore shown as a blank. Splitting at the last slash would lose the middle
    // part, and the request has to turn the blank back into an underscore.
    ASSERT_TRUE(device.setKnobs(Knobs(QStringLiteral("pool.ntp.org+4096|America/Argentina/Buenos_Aires"))));
    Morvantis controller;
    Configure(controller);
    controller.externalAddress->setValue(device.address());
    bind(controller);
    ASSERT_TRUE(awaitReply(controller));
    settle();

    EXPECT_EQ(rows(date().TimeZoneRegionMenu), (QStringList { "America", "Europe", "Etc", "America" }));
    EXPECT_EQ(date().TimeZoneRegionMenu->currentText(), "America");
    EXPECT_EQ(rows(date().TimeZoneLocationMenu),
              (QStringList { "New York", "Argentina/Buenos Aires", "Argentina/Cordoba", "Denver" }));
    EXPECT_EQ(date().TimeZoneLocationMenu->currentText(), "Argentina/Buenos Aires");
    EXPECT_EQ(Variant::ToString(controller.timezoneLocation->value()), "Argentina/Buenos Aires");
    EXPECT_EQ(ValueController::CheckStateAll(&controller, 0), 0);

    // Any date setting sends the zone along, whole.
    QTest::mouseClick(date().DateSetManualButton, Qt::LeftButton);
    // The zone itself was not edited. The click on Manual is the edit that makes the Apply send
    // the time group, and the zone goes out with it.
    controller.InspectorApply();
    const QJsonObject request = NextTimeRequest(device);
    ASSERT_FALSE(request.isEmpty());
    EXPECT_EQ(QueryOf(request).value(QStringLiteral("timezone")), "America/Argentina/Buenos_Aires");
}

TEST_F(SettingsTime, ARegionChosenBeforeAnyReplyIsStoredAsItsName)
{
    Morvantis controller;
    Configure(controller);
    bind(controller);
    // Binding alone leaves nothing to apply.
    EXPECT_EQ(ValueController::CheckStateAll(&controller, 0), 0);
    ASSERT_EQ(rows(date().TimeZoneRegionMenu), (QStringList { "America", "Europe", "Etc", "America" }));

    choose(date().TimeZoneRegionMenu, QStringLiteral("Europe"));
    // The user value has to be the region's name and not its row number: rows come from the zone
    // list, so with America in two rows a number would say nothing about the zone to send.
    const QVariant region = controller.timezoneRegion->userValue();
    EXPECT_EQ(region.metaType().id(), QMetaType::QString);
    EXPECT_EQ(region.toString(), "Europe");
    // A new region fills the location menu afresh and takes its first row, so one choice edits
    // both settings: Europe gives "Europe/Berlin" and the location's caption turns to the edit
    // colour as well.
    EXPECT_EQ(rows(date().TimeZoneLocationMenu), (QStringList { "Berlin", "Isle of Man" }));
    EXPECT_EQ(date().TimeZoneLocationMenu->currentText(), "Berlin");
    EXPECT_EQ(controller.timezoneUserValue(), "Europe/Berlin");
    EXPECT_EQ(lastState(), 1);
    EXPECT_EQ(textColor(date().TimeZoneLocationLabel),
              ColorExtensions::ToneColor(ColorExtensions::Tone::Edited));

    choose(date().TimeZoneLocationMenu, QStringLiteral("Isle of Man"));
    EXPECT_EQ(Variant::ToString(controller.timezoneLocation->userValue()), "Isle of Man");
    // A region without locations leaves the location empty.
    choose(date().TimeZoneRegionMenu, QStringLiteral("Etc"));
    EXPECT_TRUE(rows(date().TimeZoneLocationMenu).isEmpty());
    // The user's zone is put together as region, slash, location, so an empty location leaves the
    // slash at the end.
    EXPECT_EQ(controller.timezoneUserValue(), "Etc/");
}

TEST_F(SettingsTime, TheControllersOwnZoneShowsWithoutAnEdit)
{
    Morvantis controller;
    Configure(controller);
    controller.timezoneRegion->setValue(QStringLiteral("Europe"));
    controller.timezoneLocation->setValue(QStringLiteral("Isle of Man"));
    bind(controller);
    // Binding a second time fills the menus again. Neither filling may count as a choice of the
    // user's, or the location would fall back to Berlin, the first of its region, as an edit.
    bind(controller);
    EXPECT_EQ(date().TimeZoneRegionMenu->currentText(), "Europe");
    EXPECT_EQ(date().TimeZoneLocationMenu->currentText(), "Isle of Man");
    EXPECT_EQ(ValueController::CheckStateAll(&controller, 0), 0);
    // Another region starts at its first location; back at the controller's
    // own, the controller's location returns.
    choose(date().TimeZoneRegionMenu, QStringLiteral("America"));
    EXPECT_EQ(Variant::ToString(controller.timezoneLocation->userValue()), "New York");
    choose(date().TimeZoneRegionMenu, QStringLiteral("Europe"));
    // Coming back to the controller's region brings back "Isle of Man" and not the first row,
    // Berlin. Both user values then equal the controller's own, and nothing is left to apply.
    EXPECT_EQ(date().TimeZoneLocationMenu->currentText(), "Isle of Man");
    EXPECT_EQ(ValueController::CheckStateAll(&controller, 0), 0);
}

TEST_F(SettingsTime, AReplyAfterRebindingStaysWithItsController)
{
    // The two replies differ in server, interval, region and location, so a value that ended up in
    // the wrong controller or in the wrong pane fields shows in at least one of the checks.
    DeviceDouble first, second;
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(second.start());
    // The first controller answers last, while the pane shows the second one.
    ASSERT_TRUE(
        first.setHttpBehaviour(QStringLiteral("/get.cgi?req=ti"), { { QStringLiteral("delay_ms"), 300 } }));
    ASSERT_TRUE(first.setKnobs(Knobs(QStringLiteral("a.example.com+2000|Europe/Isle_of_Man"))));
    ASSERT_TRUE(second.setKnobs(Knobs(QStringLiteral("b.example.com+8192|America/Denver"))));
    Morvantis a, b;
    Configure(a);
    Configure(b);
    a.externalAddress->setValue(first.address());
    b.externalAddress->setValue(second.address());
    bind(a);
    bind(b);
    // The second controller is awaited first, then the delayed first one. The fields are looked at
    // after both, when the late reply has had its chance to overwrite what the pane shows.
    ASSERT_TRUE(awaitReply(b));
    ASSERT_TRUE(awaitReply(a));
    settle();

    EXPECT_EQ(date().DateSourceField->text(), "b.example.com");
    // 8192 seconds are 2 to the power of 13, the row "2 hours".
    EXPECT_EQ(date().DateIntervalMenu->currentText(), "2 hours");
    EXPECT_EQ(date().TimeZoneRegionMenu->currentText(), "America");
    EXPECT_EQ(date().TimeZoneLocationMenu->currentText(), "Denver");
    EXPECT_EQ(b.timezoneValue(), "America/Denver");
    EXPECT_EQ(Variant::ToString(b.ntpSource->value()), "b.example.com");
    // The first answer went to the first controller, as its own values.
    EXPECT_EQ(a.timezoneValue(), "Europe/Isle_of_Man");
    EXPECT_EQ(Variant::ToString(a.ntpSource->value()), "a.example.com");
    EXPECT_EQ(ValueController::CheckStateAll(&a, 0), 0);
    EXPECT_EQ(ValueController::CheckStateAll(&b, 0), 0);
}

TEST_F(SettingsTime, AFirstGenerationReplyActsOnItsClockRowOnly)
{
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    ASSERT_TRUE(device.setKnobs(Knobs(QStringLiteral("0.pool.ntp.org+4096|Europe/Berlin"))));
    Morvantis controller;
    Configure(controller, 50);
    // Model 50 alone is not what this case sets up: the online state is changed as well, from what
    // Configure() gave it.
    controller.onlineState = Device::kStateFirstGeneration;
    controller.externalAddress->setValue(device.address());
    // Bound as bind() does, but looked at before any event is handled: the
    // reply may come within the first turn of the event loop.
    bound = &controller;
    controller.AddValueListener(&pane);
    pane.InitializeInspector(&controller);
    // No event has been handled since binding, so the reply cannot have been read and the source
    // is still not known to be automatic. After bind() this state might already be over.
    ASSERT_TRUE(date().DateSetButton->isVisible());
    ASSERT_TRUE(awaitReply(controller));
    settle();
    // Automatic time leaves nothing to set by hand.
    EXPECT_FALSE(date().DateSetButton->isVisible());
    EXPECT_FALSE(date().DateSourceGroup->isVisible());
    // This controller's placard holds the clock row without the source, format and zone rows,
    // hence 97 pixels where the others have 325. The zone of the reply is stored all the same, as
    // the next check shows.
    EXPECT_EQ(date().DatePlacard->height(), 97);
    EXPECT_EQ(controller.timezoneValue(), "Europe/Berlin");
    EXPECT_EQ(ValueController::CheckStateAll(&controller, 0), 0);
}

// ---- Set…

TEST_F(SettingsTime, SetLeavesAPendingTimeInBlueUntilCancel)
{
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    ASSERT_TRUE(device.setKnobs(Knobs(QStringLiteral("|Europe/Berlin"))));
    Morvantis controller;
    Configure(controller);
    controller.externalAddress->setValue(device.address());
    bind(controller);
    ASSERT_TRUE(awaitReply(controller));
    settle();
    ASSERT_TRUE(date().DateSetButton->isVisible());

    QTest::mouseClick(date().DateSetButton, Qt::LeftButton);
    auto *dialog = pane.window()->findChild<SetTimeWindow *>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    // Field 3 is the hour. Its old text is selected first so that the typed digit replaces it and
    // is not added to it.
    dialog->Field(3)->selectAll();
    QTest::keyClicks(dialog->Field(3), "8");
    QTest::mouseClick(dialog->SetButton(), Qt::LeftButton);
    settle();
    // The sheet works on the 12-hour clock here and keeps the PM it was filled with: 8 typed over
    // 11 becomes 8:59:59 PM, sent later as hour 20.
    EXPECT_EQ(clock(), "12/31/99 @ 8:59:59 PM");
    EXPECT_EQ(textColor(date().DateCurrentCaption),
              ColorExtensions::ToneColor(ColorExtensions::Tone::Edited));
    EXPECT_EQ(textColor(date().DateCurrentLabel), ColorExtensions::ToneColor(ColorExtensions::Tone::Edited));
    EXPECT_EQ(lastState(), 1);

    controller.InspectorCancel();
    // The update pass draws the clock again from the controller's own value once the Cancel has
    // dropped the user's.
    ValueController::UpdateAllValues(&controller, false, 0);
    EXPECT_EQ(clock(), "12/31/99 @ 11:59:59 PM");
    EXPECT_EQ(textColor(date().DateCurrentCaption), plain());
    EXPECT_EQ(textColor(date().DateCurrentLabel), plain());
    EXPECT_EQ(lastState(), 0);

    // Set again, then Apply: the hand-set time goes out.
    QTest::mouseClick(date().DateSetButton, Qt::LeftButton);
    dialog = nullptr;
    // The first sheet may still be a child of the window after it was closed, and findChild()
    // could return it. The visible one is the sheet just opened.
    for (SetTimeWindow *open : pane.window()->findChildren<SetTimeWindow *>())
        if (open->isVisible())
            dialog = open;
    ASSERT_TRUE(dialog);
    dialog->Field(3)->selectAll();
    QTest::keyClicks(dialog->Field(3), "8");
    QTest::mouseClick(dialog->SetButton(), Qt::LeftButton);
    controller.InspectorApply();
    const QJsonObject request = NextTimeRequest(device);
    ASSERT_FALSE(request.isEmpty());
    EXPECT_EQ(QueryOf(request).value(QStringLiteral("hour")), "20");
    EXPECT_EQ(QueryOf(request).value(QStringLiteral("timezone")), "Europe/Berlin");
    EXPECT_EQ(textColor(date().DateCurrentLabel), plain());
}

// ---- Apply on the local network

TEST_F(SettingsTime, ApplyMulticastsTheTimeDatagramWithTheWholeZone)
{
    PrivateNetwork network;
    ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
    // The listener's callback writes into this list, so it is declared first and outlives the
    // listener. Reports with other than three parts are passed over; the third part is the
    // datagram's content in hex.
    QList<QByteArray> heard;
    MulticastListener listener([&](const QList<QByteArray> &parts) {
        if (parts.size() == 3)
            heard.append(QByteArray::fromHex(parts[2]));
    });
    ASSERT_TRUE(listener.start(MulticastListener::kDravishGroupListener, { QStringLiteral("127.0.0.1") }))
        << qPrintable(listener.errorString());
    // A datagram sent before the group is joined is lost and not repeated, so the test waits for
    // the join before the first Apply.
    ASSERT_TRUE(listener.waitForJoined()) << listener.readAllStandardError().constData();

    struct Case
    {
        qint64 model;
        // The edit is a function because it needs the controls of a bound pane; it is run after
        // bind(), once in its case.
        std::function<void()> edit;
        QByteArray datagram;
    };
    // The fields after the serial are year, month, day, hour, minute, second, source, zone and
    // format. The interval of 4096 s is 2 to the power of 12, so the second-generation line says
    // maxpoll 12, and the last field of that case is 7 for YYYY-MM-DD.
    const Case cases[] = {
        // The zone as the reply left it, sent with a format edit.
        { kSecondGeneration, [this] { choose(date().FormatDateMenu, QStringLiteral("YYYY-MM-DD")); },
          "#TIME|10456|1999|12|31|23|59|59|server pool.ntp.org iburst minpoll 6 maxpoll 12\n"
          "|America/Argentina/Buenos_Aires|7" },
        { kThirdGeneration,
          [this] {
              choose(date().TimeZoneRegionMenu, QStringLiteral("Europe"));
              choose(date().TimeZoneLocationMenu, QStringLiteral("Isle of Man"));
          },
          "#TIME|10456|1999|12|31|23|59|59|pool.ntp.org+4096|Europe/Isle_of_Man|0" },
        { kThirdGeneration,
          [this] {
              QTest::mouseClick(date().DateSetManualButton1, Qt::LeftButton);
              QTest::keyClicks(date().DateSourceField, "x");
          },
          "#TIME|10456|1999|12|31|23|59|59|pool.ntp.orgx+4096|America/Argentina/Buenos_Aires|0" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.datagram.constData());
        Morvantis controller;
        Configure(controller, c.model);
        controller.setNtpSourceListValue(QStringLiteral("pool.ntp.org+4096"));
        // The reply is handed over before the pane shows this controller. It is stored by the
        // controller it names, so bind() then finds source and zone known and needs no HTTP
        // device.
        pane.HTTP_ReceiveResponse("pool.ntp.org+4096|America/Argentina/Buenos_Aires", 11,
                                  QVariant::fromValue(QPointer<QObject>(&controller)), 0);
        bind(controller);
        ASSERT_EQ(date().TimeZoneLocationMenu->currentText(), "Argentina/Buenos Aires");
        c.edit();
        ASSERT_EQ(lastState(), 1);
        // Emptied right before the Apply, so that the first datagram heard is the one of this
        // case.
        heard.clear();
        controller.InspectorApply();
        ASSERT_TRUE(listener.waitFor([&] { return !heard.isEmpty(); }));
        EXPECT_EQ(heard.first(), c.datagram);
        EXPECT_EQ(lastState(), 0);
        EXPECT_TRUE(hooks.messages.isEmpty());
    }
}

// ---- A zone the build did not read

namespace {

// The build's time information as it came, or did not.
struct ZoneAnswer
{
    const char *name;
    const char *reply;
    // 0 is a reply that arrived, whose text is then read; the other two values stand for an answer
    // that was refused or did not come.
    qint64 errorCode;
};

// The last four arrive without an error and still give no zone to show: no bar, nothing after the
// bar, a name that is not in the menus' list, and a region of the list with a place it lacks. In
// the last one the region menu stays empty too, though it does have Europe.
const ZoneAnswer kZoneAnswers[] = {
    { "Refused500", "", 500 },
    { "NotAnswered", "", MVHTTPListener::kReplyTimedOut },
    { "Garbage", "garbage", 0 },
    { "OnlyTheBar", "|", 0 },
    { "UTCTheMenusLack", "pool.ntp.org+4096|UTC", 0 },
    { "LocationTheRegionLacks", "pool.ntp.org+4096|Europe/Paris", 0 },
};

// GoogleTest finds this function by the argument's type and uses it for the parameter in its
// messages; without it the struct would be printed as raw bytes.
void PrintTo(const ZoneAnswer &answer, std::ostream *out)
{
    *out << answer.name;
}

class ZoneNotRead : public SettingsTime, public ::testing::WithParamInterface<ZoneAnswer>
{
};

} // namespace

// The menus show no zone for one not read, and an Apply of the date format
// alone sends nothing in its place: it says the zone could not be read and
// keeps the edit, until the user chooses one.
TEST_P(ZoneNotRead, ShowsNoZoneAndAnApplyOfAFormatSendsNoGuess)
{
    const ZoneAnswer &answer = GetParam();
    Morvantis controller;
    Configure(controller);
    bind(controller);
    const QVariant sentFor = QVariant::fromValue(QPointer<QObject>(&controller));
    pane.HTTP_ReceiveResponse(QByteArray(answer.reply), 11, sentFor, answer.errorCode);

    EXPECT_EQ(date().TimeZoneRegionMenu->currentIndex(), -1)
        << qPrintable(date().TimeZoneRegionMenu->currentText());
    EXPECT_EQ(date().TimeZoneLocationMenu->currentIndex(), -1);
    // Clearing the menus must not write back to the controller. An edit made here would be sent as
    // if the user had chosen it.
    EXPECT_FALSE(controller.timezoneRegion->changed()) << "the build makes no edit";
    ASSERT_NO_FATAL_FAILURE(choose(date().FormatDateMenu, QStringLiteral("YYYY/M/D")));
    ASSERT_TRUE(controller.formatDate->changed());

    // The time request carries the zone whatever was edited, so a format alone cannot go without
    // one. The message names the setting that is lacking, and the format's edit is kept for
    // another Apply.
    controller.InspectorApply();
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].text, QStringLiteral("The time settings were not sent."));
    EXPECT_TRUE(hooks.messages[0].explanation.contains(QLatin1String("Time Zone")))
        << qPrintable(hooks.messages[0].explanation);
    EXPECT_TRUE(controller.formatDate->changed()) << "still pending";
}

// The name member becomes the last part of the test's name, so within one table the names must
// differ and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ZoneNotRead, ::testing::ValuesIn(kZoneAnswers),
                         TestSupport::NamedBy<&ZoneAnswer::name>());

// ---- A setting of the time group not known

namespace {

// Counted once every request is answered (MVHTTPSocketTestAccess::waitUntilAnswered):
// a request of its own connection sent earlier may come after a later one.
int TimeRequestsOf(const DeviceDouble &device)
{
    // NextTimeRequest() is content with a single match. Counting shows that an Apply which was
    // held back did not send a request of its own as well.
    int count = 0;
    for (const QJsonObject &entry : device.recordOf(QStringLiteral("http")))
        if (entry.value(QLatin1String("path")).toString() == QLatin1String("/set.cgi")
            && entry.value(QLatin1String("dst")).toString() == QLatin1String("time"))
            ++count;
    return count;
}

// A member of the time group, the control and caption that show it, and the
// choice a default would have shown in its place.
struct UnreadMember
{
    const char *name;
    // Pointers to members let the table stand before there is a controller or a pane; the test
    // applies them to its own, as in controller.*member.setting.
    ValueControllerSlot Morvantis::*setting;
    SuperPopupMenu *MorvantisSettingsDateControls::*menu; // none: the time source's buttons
    CaptionLabel *MorvantisSettingsDateControls::*caption;
    const char *reply; // the time information, before the member is forgotten
    // Choosing what a default would have shown is the hard case: if the setting silently held that
    // default, the press would change nothing and no edit would come of it.
    const char *choice;
    bool byKeys = false; // the button reached by Tab and pressed with Space
};

// Max Interval needs a reply with a server, since its row is hidden unless the source is Advanced.
// maxpoll 17 is 2 to the power of 17, or 131072 s, about 36 hours, hence the choice. The other
// rows make do with a reply that has a zone alone.
const UnreadMember kUnreadMembers[] = {
    { "TimeSource", &Morvantis::ntpMode, nullptr, &MorvantisSettingsDateControls::SetDateLabel,
      "|America/New_York", "Manual" },
    { "TimeSourceByKeys", &Morvantis::ntpMode, nullptr, &MorvantisSettingsDateControls::SetDateLabel,
      "|America/New_York", "Automatic", true },
    { "MaxInterval", &Morvantis::ntpInterval, &MorvantisSettingsDateControls::DateIntervalMenu,
      &MorvantisSettingsDateControls::DateIntervalLabel,
      "server ntp.example.org iburst minpoll 11 maxpoll 17\n|America/New_York", "36 hours" },
    { "DateFormat", &Morvantis::formatDate, &MorvantisSettingsDateControls::FormatDateMenu,
      &MorvantisSettingsDateControls::FormatDateLabel, "|America/New_York", "M/D/YY" },
    { "TimeFormat", &Morvantis::formatTime, &MorvantisSettingsDateControls::FormatTimeMenu,
      &MorvantisSettingsDateControls::FormatTimeLabel, "|America/New_York", "12-hour" },
    { "ZoneRegion", &Morvantis::timezoneRegion, &MorvantisSettingsDateControls::TimeZoneRegionMenu,
      &MorvantisSettingsDateControls::TimeZoneRegionLabel, "|America/New_York", "America" },
    { "ZoneLocation", &Morvantis::timezoneLocation, &MorvantisSettingsDateControls::TimeZoneLocationMenu,
      &MorvantisSettingsDateControls::TimeZoneLocationLabel, "|America/New_York", "New York" },
};

void PrintTo(const UnreadMember &member, std::ostream *out)
{
    *out << member.name;
}

class TimeGroupNotKnown : public SettingsTime, public ::testing::WithParamInterface<UnreadMember>
{
};

} // namespace

// Every menu and the radio group of the time group, its setting not known:
// no row or button is shown as the controller's, and a press on the one a
// default would have shown is the user's edit.
TEST_P(TimeGroupNotKnown, ShowsNoChoiceAndAChoiceIsTheUsersEdit)
{
    const UnreadMember &member = GetParam();
    Morvantis controller;
    Configure(controller);
    pane.HTTP_ReceiveResponse(QByteArray(member.reply), 11,
                              QVariant::fromValue(QPointer<QObject>(&controller)), 0);
    const ValueControllerSlot &setting = controller.*member.setting;
    // The reply first makes the whole group known and then this one member is forgotten, so what
    // the pane shows can be put down to that member. It has to happen before bind(), which draws
    // the controls.
    setting->forgetValue();
    bind(controller);
    ASSERT_FALSE(setting->valueKnown());
    CaptionLabel *caption = date().*member.caption;
    ASSERT_TRUE(caption->isVisible());
    EXPECT_EQ(ValueController::CheckStateAll(&controller, 0), 0) << "binding makes no edit";
    EXPECT_EQ(textColor(caption), plain());

    if (!member.menu) {
        EXPECT_EQ(date().SetDateRadioGroup->value(), -1);
        // The group's value and the buttons are checked separately, because a group at -1 could
        // still have a button drawn as checked.
        for (QAbstractButton *button : date().SetDateRadioGroup->buttons())
            EXPECT_FALSE(button->isChecked()) << qPrintable(button->text());
        EXPECT_FALSE(date().DateSetButton->isVisible()) << "Manual's Set… is not shown as chosen";
        EXPECT_FALSE(date().DateSourceGroup->isVisible());
        QAbstractButton *pressed = nullptr;
        for (QAbstractButton *button : date().SetDateRadioGroup->buttons())
            if (button->text() == QLatin1String(member.choice))
                pressed = button;
        ASSERT_TRUE(pressed);
        if (member.byKeys) {
            // None checked, Tab lands on the first of the row.
            date().DateHeading->window()->activateWindow();
            pane.nameControls().DeviceNameField->setFocus(Qt::TabFocusReason);
            // The limit of 40 steps ends the loop if the button cannot be reached by Tab; the
            // check after it then fails, where the loop alone would go round the pane without end.
            for (int step = 0; step < 40 && !pressed->hasFocus(); ++step)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_TRUE(pressed->hasFocus());
            QTest::keyClick(pressed, Qt::Key_Space);
        } else {
            QTest::mouseClick(pressed, Qt::LeftButton);
        }
        settle();
        EXPECT_TRUE(pressed->isChecked());
        // Manual brings its Set… button and Automatic does not, so the expected visibility follows
        // from the row's choice.
        EXPECT_EQ(date().DateSetButton->isVisible(), QLatin1String(member.choice) == QLatin1String("Manual"));
    } else {
        SuperPopupMenu *menu = date().*member.menu;
        EXPECT_EQ(menu->currentIndex(), -1) << qPrintable(menu->currentText());
        // Open, it names no value of the controller's either.
        menu->showPopup();
        EXPECT_EQ(rows(menu).filter(QStringLiteral("Undefined")), QStringList());
        menu->hidePopup();
        settle();
        ASSERT_NO_FATAL_FAILURE(choose(menu, QLatin1String(member.choice)));
        settle();
        EXPECT_EQ(menu->currentText(), QLatin1String(member.choice));
    }
    EXPECT_TRUE(setting->changed()) << "the choice is the user's edit";
    EXPECT_EQ(textColor(caption), ColorExtensions::ToneColor(ColorExtensions::Tone::Edited));
    EXPECT_EQ(lastState(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, TimeGroupNotKnown, ::testing::ValuesIn(kUnreadMembers),
                         TestSupport::NamedBy<&UnreadMember::name>());

namespace {

// What the user changes besides the formats: a zone, or the clock set by hand.
struct FormatsNotReadEdit
{
    const char *name;
    bool setTime;
};

const FormatsNotReadEdit kFormatsNotReadEdits[] = { { "Region", false }, { "SetTime", true } };

void PrintTo(const FormatsNotReadEdit &edit, std::ostream *out)
{
    *out << edit.name;
}

class FormatsNotRead : public SettingsTime, public ::testing::WithParamInterface<FormatsNotReadEdit>
{
};

} // namespace

// A reply cut before its format flags: neither menu shows a format, the clock
// reads year first over 24 hours, and neither a zone's nor a clock's Apply sets
// the controller to the 12-hour clock: nothing goes until the user chooses.
TEST_P(FormatsNotRead, ShowNoFormatAndAnApplySendsNoneUntilChosen)
{
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    ASSERT_TRUE(device.setKnobs(Knobs(QStringLiteral("|Europe/Berlin"))));
    Morvantis controller;
    Configure(controller, kThirdGeneration);
    controller.externalAddress->setValue(device.address());
    // Configure() has set both formats by its flags of 0. They are forgotten here, before bind(),
    // so the menus have no format to show from the start.
    controller.formatDate->forgetValue();
    controller.formatTime->forgetValue();
    bind(controller);
    ASSERT_TRUE(awaitReply(controller));
    settle();
    EXPECT_EQ(date().FormatTimeMenu->currentIndex(), -1) << qPrintable(date().FormatTimeMenu->currentText());
    EXPECT_EQ(date().FormatDateMenu->currentIndex(), -1) << qPrintable(date().FormatDateMenu->currentText());
    // Without formats the clock falls back to a form that cannot be misread, 1999-12-31 over 24
    // hours. This is display alone; the two settings stay not known.
    EXPECT_EQ(clock(), "1999-12-31 @ 23:59:59");

    if (GetParam().setTime) {
        QTest::mouseClick(date().DateSetButton, Qt::LeftButton);
        auto *dialog = pane.window()->findChild<SetTimeWindow *>();
        ASSERT_TRUE(dialog);
        // The sheet follows the same fallback as the clock, year first and 24 hours, so "20" can
        // be typed as the hour without AM or PM.
        EXPECT_TRUE(dialog->use24HourTime());
        EXPECT_EQ(dialog->Caption(0)->text(), "Year");
        dialog->Field(3)->selectAll();
        QTest::keyClicks(dialog->Field(3), "20");
        QTest::mouseClick(dialog->SetButton(), Qt::LeftButton);
        settle();
    } else {
        ASSERT_NO_FATAL_FAILURE(choose(date().TimeZoneRegionMenu, QStringLiteral("America")));
    }
    ASSERT_EQ(lastState(), 1);
    controller.InspectorApply();
    // One message names both formats, and the Apply stops before sending. Without this stop the
    // request would need some value for the flags and would set the controller to it.
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].text, "The time settings were not sent.");
    EXPECT_TRUE(hooks.messages[0].explanation.startsWith(
        QLatin1String("Date Format and Time Format could not be read")))
        << qPrintable(hooks.messages[0].explanation);
    EXPECT_EQ(lastState(), 1) << "still pending";

    // Both must be chosen before the group can go. D/M/YY is format 1, and with 16 for the 24-hour
    // clock the request carries 17.
    ASSERT_NO_FATAL_FAILURE(choose(date().FormatTimeMenu, QStringLiteral("24-hour")));
    ASSERT_NO_FATAL_FAILURE(choose(date().FormatDateMenu, QStringLiteral("D/M/YY")));
    EXPECT_EQ(clock(), GetParam().setTime ? "31/12/99 @ 20:59:59" : "31/12/99 @ 23:59:59");
    controller.InspectorApply();
    const QJsonObject request = NextTimeRequest(device);
    ASSERT_FALSE(request.isEmpty());
    EXPECT_EQ(QueryOf(request).value(QStringLiteral("format")), "17");
    EXPECT_EQ(QueryOf(request).value(QStringLiteral("hour")), GetParam().setTime ? "20" : "23");
    // The count is taken when no request is outstanding. A request from the first Apply could
    // otherwise still be on its way and be missed.
    ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(controller));
    EXPECT_EQ(TimeRequestsOf(device), 1) << "the first Apply sent nothing";
    EXPECT_EQ(hooks.messages.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, FormatsNotRead, ::testing::ValuesIn(kFormatsNotReadEdits),
                         TestSupport::NamedBy<&FormatsNotReadEdit::name>());

// An NTP line without its interval, on the local network: Max Interval shows
// none (not "36 hours"), and a format's Apply writes no "maxpoll 17": the
// first datagram is the one with the interval the user chose.
TEST_F(SettingsTime, AnIntervalNotReadShowsNoneAndTheDatagramWaitsForTheUsers)
{
    PrivateNetwork network;
    ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
    QList<QByteArray> heard;
    MulticastListener listener([&](const QList<QByteArray> &parts) {
        // Same reading as for the other datagram test: three parts, the last one the content in
        // hex.
        if (parts.size() == 3)
            heard.append(QByteArray::fromHex(parts[2]));
    });
    ASSERT_TRUE(listener.start(MulticastListener::kDravishGroupListener, { QStringLiteral("127.0.0.1") }))
        << qPrintable(listener.errorString());
    ASSERT_TRUE(listener.waitForJoined()) << listener.readAllStandardError().constData();

    Morvantis controller;
    Configure(controller);
    pane.HTTP_ReceiveResponse("server ntp.example.org iburst\n|Europe/Berlin", 11,
                              QVariant::fromValue(QPointer<QObject>(&controller)), 0);
    // What the reader hands on once it knows the line named no interval.
    controller.ntpInterval->forgetValue();
    bind(controller);
    ASSERT_TRUE(date().DateSourceGroup->isVisible());
    // With no external address the Apply goes out as a datagram, which carries the interval, so
    // the menu stays usable although it shows no choice.
    EXPECT_TRUE(date().DateIntervalMenu->isEnabled());
    EXPECT_EQ(date().DateIntervalMenu->currentIndex(), -1)
        << qPrintable(date().DateIntervalMenu->currentText());

    ASSERT_NO_FATAL_FAILURE(choose(date().FormatDateMenu, QStringLiteral("YYYY-MM-DD")));
    controller.InspectorApply();
    ASSERT_EQ(hooks.messages.size(), 1);
    // The format was edited, but the datagram writes source, zone and format together. An interval
    // that is not known therefore holds back the format too.
    EXPECT_TRUE(hooks.messages[0].explanation.startsWith(QLatin1String("Max Interval could not be read")))
        << qPrintable(hooks.messages[0].explanation);
    EXPECT_EQ(lastState(), 1);

    ASSERT_NO_FATAL_FAILURE(choose(date().DateIntervalMenu, QStringLiteral("2 hours")));
    controller.InspectorApply();
    ASSERT_TRUE(listener.waitFor([&] { return !heard.isEmpty(); }));
    // "2 hours" is power 13, written as maxpoll 13 with a minpoll 6 below it, 7. Being the first
    // datagram heard, it also shows that the Apply before it sent none.
    EXPECT_EQ(heard.first(),
              QByteArray("#TIME|10456|1999|12|31|23|59|59|server ntp.example.org iburst minpoll 7 "
                         "maxpoll 13\n|Europe/Berlin|7"));
    EXPECT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(lastState(), 0);
}

namespace {

// A time source the user chooses where none was read, and what the request carries of it.
struct SourceChoice
{
    const char *name;
    SuperRadioButton *MorvantisSettingsDateControls::*button;
    const char *server; // typed into Source; none: nothing typed
    const char *field; // the query field that shows the choice
    // Empty does not mean an empty field in the request: the test then expects what
    // Morvantis::publicNTPPool() returns.
    const char *value; // its value (empty: the public pool)
};

// Manual is recognised by the year in the request, the two others by ntpList. Manual is in the
// table because pressing it must count as a choice even though a source not read might pass for
// it.
const SourceChoice kSourceChoices[] = {
    { "Manual", &MorvantisSettingsDateControls::DateSetManualButton, nullptr, "year", "1999" },
    { "Automatic", &MorvantisSettingsDateControls::DateSetAutoButton, nullptr, "ntpList", "" },
    { "Advanced", &MorvantisSettingsDateControls::DateSetManualButton1, "ntp.example.org", "ntpList",
      "ntp.example.org" },
};

void PrintTo(const SourceChoice &choice, std::ostream *out)
{
    *out << choice.name;
}

class SourceNotRead : public SettingsTime, public ::testing::WithParamInterface<SourceChoice>
{
};

} // namespace

// The time information refused: no source is shown (not Manual), a format's
// Apply asks for the Time Source, and a press on any source, Manual too, is
// the choice an Apply sends.
TEST_P(SourceNotRead, ShowsNoneAndAnyPressIsTheChoiceSent)
{
    const SourceChoice &choice = GetParam();
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    // The connection closed with no answer: nothing is read.
    ASSERT_TRUE(
        device.setHttpBehaviour(QStringLiteral("/get.cgi?req=ti"), { { QStringLiteral("drop"), true } }));
    Morvantis controller;
    Configure(controller);
    // The zone is the user's: the refused reading makes what it carried not known,
    // and an edit stays.
    controller.setTimezoneUserValue(QStringLiteral("Europe/Berlin"));
    controller.externalAddress->setValue(device.address());
    bind(controller);
    // awaitReply() cannot serve here, since the dropped connection brings no region. The device's
    // record shows that the request was made, and settle() then lets the pane handle its failure.
    ASSERT_FALSE(device
                     .waitForRecord([](const QJsonObject &entry) {
                         return entry.value(QLatin1String("req")).toString() == QLatin1String("ti");
                     })
                     .isEmpty());
    settle();
    ASSERT_FALSE(controller.ntpMode->valueKnown());
    EXPECT_EQ(date().SetDateRadioGroup->value(), -1);
    EXPECT_FALSE(date().DateSetButton->isVisible());
    EXPECT_FALSE(date().DateSourceGroup->isVisible());

    ASSERT_NO_FATAL_FAILURE(choose(date().FormatDateMenu, QStringLiteral("YYYY-MM-DD")));
    // With the zone given by the user and the formats known, the source is the one thing lacking,
    // so the message begins with it.
    controller.InspectorApply();
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_TRUE(hooks.messages[0].explanation.startsWith(QLatin1String("Time Source could not be read")))
        << qPrintable(hooks.messages[0].explanation);
    // Cleared so that the check at the end sees messages of the second Apply alone.
    hooks.messages.clear();

    QTest::mouseClick(date().*choice.button, Qt::LeftButton);
    settle();
    EXPECT_TRUE(controller.ntpMode->changed());
    EXPECT_EQ(textColor(date().SetDateLabel), ColorExtensions::ToneColor(ColorExtensions::Tone::Edited));
    if (choice.server) {
        ASSERT_TRUE(date().DateSourceField->isVisible());
        QTest::keyClicks(date().DateSourceField, QLatin1String(choice.server));
    }
    controller.InspectorApply();
    const QJsonObject request = NextTimeRequest(device);
    ASSERT_FALSE(request.isEmpty());
    // The first character decides: an empty C string starts with its terminator, which counts as
    // false and selects the pool.
    const QString expected = *choice.value ? QLatin1String(choice.value) : Morvantis::publicNTPPool();
    EXPECT_EQ(QueryOf(request).value(QLatin1String(choice.field)), expected);
    EXPECT_EQ(QueryOf(request).value(QStringLiteral("format")), "7");
    EXPECT_TRUE(hooks.messages.isEmpty()) << qPrintable(hooks.messages.value(0).explanation);
    ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(controller));
    EXPECT_EQ(TimeRequestsOf(device), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, SourceNotRead, ::testing::ValuesIn(kSourceChoices),
                         TestSupport::NamedBy<&SourceChoice::name>());

namespace {

// Advanced with no server: chosen over Manual, or over a source not read
// (blanks alone before the "+"), with the field left empty.
struct EmptyServer
{
    const char *name;
    // In " +600" the host is a single blank, so the source is not known, while the reply's zone
    // still is and ends awaitReply(). With nothing before the bar the source is known to be
    // manual. Choosing Advanced leads to an empty field either way.
    const char *timeInfo;
};

const EmptyServer kEmptyServers[] = {
    { "OverAHostNotRead", " +600|Europe/Berlin" },
    { "LeftEmpty", "|Europe/Berlin" },
};

void PrintTo(const EmptyServer &server, std::ostream *out)
{
    *out << server.name;
}

class AdvancedWithoutServer : public SettingsTime, public ::testing::WithParamInterface<EmptyServer>
{
};

} // namespace

TEST_P(AdvancedWithoutServer, IsSaidToBeEmptyAndGoesOnceOneIsTyped)
{
    const EmptyServer &server = GetParam();
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    ASSERT_TRUE(device.setKnobs(Knobs(QLatin1String(server.timeInfo))));
    Morvantis controller;
    Configure(controller);
    controller.externalAddress->setValue(device.address());
    bind(controller);
    ASSERT_TRUE(awaitReply(controller));
    settle();
    QTest::mouseClick(date().DateSetManualButton1, Qt::LeftButton);
    settle();
    ASSERT_TRUE(date().DateSourceField->isVisible());
    EXPECT_EQ(date().DateSourceField->text(), "");
    // A second edit next to the source. It shows that the empty server holds back the whole group,
    // format included, and not the source alone.
    ASSERT_NO_FATAL_FAILURE(choose(date().FormatDateMenu, QStringLiteral("YYYY-MM-DD")));

    controller.InspectorApply();
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].text, "The time settings were not sent.");
    // The user did choose a source, so the message speaks of an empty field and not of a setting
    // that could not be read.
    EXPECT_TRUE(hooks.messages[0].explanation.startsWith(QLatin1String("Source is empty")))
        << qPrintable(hooks.messages[0].explanation);
    EXPECT_EQ(lastState(), 1) << "still pending";

    QTest::keyClicks(date().DateSourceField, "ntp.example.org");
    controller.InspectorApply();
    // The field was empty, so the typed server is the complete text. The pending choices of
    // Advanced and the format go out with it in this one request.
    const QJsonObject request = NextTimeRequest(device);
    ASSERT_FALSE(request.isEmpty());
    EXPECT_EQ(QueryOf(request).value(QStringLiteral("ntpList")), "ntp.example.org");
    ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(controller));
    EXPECT_EQ(TimeRequestsOf(device), 1) << "the first Apply sent nothing";
}

INSTANTIATE_TEST_SUITE_P(Table, AdvancedWithoutServer, ::testing::ValuesIn(kEmptyServers),
                         TestSupport::NamedBy<&EmptyServer::name>());

// By address the request carries the server alone: Max Interval shows the
// controller's and offers no other; on the local network it is chosen.
TEST_F(SettingsTime, MaxIntervalIsOfferedOnlyWhereTheRequestCarriesIt)
{
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    ASSERT_TRUE(device.setKnobs(Knobs(QStringLiteral("time.example.com+2000|Europe/Berlin"))));
    Morvantis byAddress;
    Configure(byAddress);
    byAddress.externalAddress->setValue(device.address());
    bind(byAddress);
    ASSERT_TRUE(awaitReply(byAddress));
    settle();
    ASSERT_TRUE(date().DateIntervalMenu->isVisible());
    EXPECT_EQ(date().DateIntervalMenu->currentText(), "34 minutes");
    // The interval is shown, 2000 s rounded up to 2048 s or "34 minutes", but cannot be changed,
    // since a choice made here would not reach the controller. The tool tip is there just while
    // the menu is disabled.
    EXPECT_FALSE(date().DateIntervalMenu->isEnabled());
    EXPECT_FALSE(date().DateIntervalMenu->toolTip().isEmpty());

    // The same reply, but with no external address. Binding the pane to this controller has to
    // enable the menu again and clear the tool tip left from the one before.
    Morvantis local;
    Configure(local);
    pane.HTTP_ReceiveResponse("time.example.com+2000|Europe/Berlin", 11,
                              QVariant::fromValue(QPointer<QObject>(&local)), 0);
    bind(local);
    EXPECT_TRUE(date().DateIntervalMenu->isEnabled());
    EXPECT_TRUE(date().DateIntervalMenu->toolTip().isEmpty());
    ASSERT_NO_FATAL_FAILURE(choose(date().DateIntervalMenu, QStringLiteral("2 hours")));
    EXPECT_TRUE(local.ntpInterval->changed());
}

// ---- The Set Time sheet's moment

namespace {

// (The fields left as the sheet filled them are the controller's own clock:
// no edit, nothing to send.)
struct SheetWait
{
    const char *name;
    const char *hour; // typed into Hour
    // The other way to set the time: the button is pressed 3 s after opening and the sheet
    // confirmed 4 s later, so the fields were last filled at the press and not at the opening.
    bool localTime; // else Set to Local Time pressed 3 s in
};

const SheetWait kSheetWaits[] = {
    { "HourTyped", "8", false },
    { "LocalTimeLater", nullptr, true },
};

void PrintTo(const SheetWait &wait, std::ostream *out)
{
    *out << wait.name;
}

class SetTimeSheetOpen : public SettingsTime, public ::testing::WithParamInterface<SheetWait>
{
};

} // namespace

// The sheet stands open 7 s: the time sent is the one the user set, moved on
// from when the sheet filled its fields, so the controller's clock does not
// end 7 s behind.
TEST_P(SetTimeSheetOpen, TheTimeSentRunsOnFromWhenTheFieldsWereFilled)
{
    const SheetWait &wait = GetParam();
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    ASSERT_TRUE(device.setKnobs(Knobs(QStringLiteral("|Europe/Berlin"))));
    Morvantis controller;
    Configure(controller);
    // On the 24-hour clock the typed 8 is eight in the morning. On the 12-hour clock the PM of the
    // filled fields would make it 20.
    controller.formatTime->setValue(qint64(1));
    controller.externalAddress->setValue(device.address());
    bind(controller);
    ASSERT_TRUE(awaitReply(controller));
    settle();

    QTest::mouseClick(date().DateSetButton, Qt::LeftButton);
    auto *dialog = pane.window()->findChild<SetTimeWindow *>();
    ASSERT_TRUE(dialog);
    QDateTime expected;
    if (wait.localTime) {
        // The hooks' clock is moved on, so the 7 s pass without the test having to wait for them.
        hooks.advanceMs(3000);
        QTest::mouseClick(dialog->LocalTimeButton(), Qt::LeftButton);
        hooks.advanceMs(4000);
        // Taken 4 s after the press: local time then plus those 4 s is simply the local time now,
        // which is what the request has to carry.
        expected = SystemHooks::Now().toLocalTime();
    } else {
        hooks.advanceMs(7000);
    }
    if (wait.hour) {
        dialog->Field(3)->selectAll();
        QTest::keyClicks(dialog->Field(3), QLatin1String(wait.hour));
        // The digit is typed after the 7 s, yet they count, because the time runs from when the
        // fields were filled. 08:59:59 and 7 s give 09:00:06, so the seconds carry over into
        // minute and hour.
        expected = QDateTime(QDate(1999, 12, 31), QTime(8, 59, 59)).addSecs(7);
    }
    QTest::mouseClick(dialog->SetButton(), Qt::LeftButton);
    settle();
    ASSERT_TRUE(controller.time->changed());
    controller.InspectorApply();
    const QJsonObject request = NextTimeRequest(device);
    ASSERT_FALSE(request.isEmpty()) << qPrintable(hooks.messages.value(0).explanation);
    const QMap<QString, QString> query = QueryOf(request);
    const QDateTime sent(
        QDate(query.value("year").toInt(), query.value("month").toInt(), query.value("day").toInt()),
        QTime(query.value("hour").toInt(), query.value("minute").toInt(), query.value("second").toInt()));
    // The query holds whole seconds, while the expected local time may have milliseconds. It is
    // built again without them, or the two could not be equal.
    EXPECT_EQ(sent,
              QDateTime(expected.date(),
                        QTime(expected.time().hour(), expected.time().minute(), expected.time().second())))
        << qPrintable(sent.toString(Qt::ISODate));
}

INSTANTIATE_TEST_SUITE_P(Table, SetTimeSheetOpen, ::testing::ValuesIn(kSheetWaits),
                         TestSupport::NamedBy<&SheetWait::name>());

// ---- A refused Apply and an entry typed while it was on its way

namespace {

// An edit whose Apply the controller holds and then refuses, and a field the
// user types a rejected entry into meanwhile.
struct RefusedWhileTyping
{
    const char *name;
    const char *destination; // set.cgi's dst
    // True for the server that Advanced takes over from Automatic: the user has typed nothing into
    // it, but it counts as changed because the new source is sent with it.
    bool held; // the field's setting is a part the edit held (the server of Advanced)
    const char *typed;
};

const RefusedWhileTyping kRefusedWhileTyping[] = {
    { "HeldServer", "time", true, "bad host!" },
    { "Gateway", "net", false, "garbage" },
};

void PrintTo(const RefusedWhileTyping &row, std::ostream *out)
{
    *out << row.name;
}

class RefusedApply : public SettingsTime, public ::testing::WithParamInterface<RefusedWhileTyping>
{
};

} // namespace

// The refusal puts the sent edit back as pending (the server held at the
// controller's own value among them), and the entry typed since stays as
// typed, refused, over it.
TEST_P(RefusedApply, PutsTheSentEditBackUnderTheEntryTypedSince)
{
    const RefusedWhileTyping &row = GetParam();
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    ASSERT_TRUE(device.setKnobs(Knobs(QStringLiteral("0.pool.ntp.org+4096|Europe/Berlin"))));
    // The device keeps back its answer under the name "set" until release() is called, and then
    // answers 500. That gives the test a stretch in which the edit is sent and not yet decided.
    ASSERT_TRUE(device.setHttpBehaviour(
        QStringLiteral("/set.cgi?dst=") + QLatin1String(row.destination),
        { { QStringLiteral("hold"), QStringLiteral("set") }, { QStringLiteral("status"), 500 } }));
    Morvantis controller;
    Configure(controller);
    controller.externalAddress->setValue(device.address());
    bind(controller);
    ASSERT_TRUE(awaitReply(controller));
    settle();

    SuperTextField *field = row.held ? date().DateSourceField : pane.ipControls().GatewayField;
    // Both branches are slots of the controller, so the reference follows what happens to the
    // setting later and is no snapshot.
    const ValueControllerSlot &setting = row.held ? controller.ntpSource : controller.gateway;
    QVariant sent;
    if (row.held) {
        // Advanced over Automatic: the pool's server is held as it stands.
        QTest::mouseClick(date().DateSetManualButton1, Qt::LeftButton);
        settle();
        ASSERT_EQ(field->text(), "0.pool.ntp.org");
        // The server's text is the controller's own, "0.pool.ntp.org", and it is still marked as
        // changed. The refusal has to bring back this mark, not just a text that differs.
        ASSERT_TRUE(setting->changed());
        sent = setting->value();
    } else {
        field->selectAll();
        QTest::keyClicks(field, "192.168.1.2");
        sent = QStringLiteral("192.168.1.2");
    }
    controller.InspectorApply();
    // The request must have reached the device before the next entry is typed; otherwise the entry
    // could still be there when the Apply collects its values.
    ASSERT_FALSE(device
                     .waitForRecord([&](const QJsonObject &entry) {
                         return entry.value(QLatin1String("dst")).toString()
                             == QLatin1String(row.destination);
                     })
                     .isEmpty());
    ASSERT_FALSE(setting->changed()) << "committed while the answer is awaited";
    field->selectAll();
    QTest::keyClicks(field, QLatin1String(row.typed));
    // The typed text is not a valid value. The setting remembers that it holds such an entry,
    // apart from the last good user value.
    ASSERT_TRUE(setting->holdsInvalidValue());

    ASSERT_TRUE(device.release(QStringLiteral("set")));
    // The message is the sign that the refusal has been handled; before it, the checks below could
    // see the state of the pending request.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !hooks.messages.isEmpty(); }));
    settle();
    EXPECT_TRUE(hooks.messages[0].text.contains(QLatin1String("not applied")))
        << qPrintable(hooks.messages[0].text);
    EXPECT_EQ(field->text(), QLatin1String(row.typed)) << "the entry typed since stays";
    EXPECT_TRUE(setting->holdsInvalidValue());
    EXPECT_TRUE(setting->changed()) << "the sent edit is pending again";
    EXPECT_EQ(setting->userValue(), sent);
    // The invalid entry outweighs the pending edit in the state reported to the host: 2, where an
    // edit alone would give 1.
    EXPECT_EQ(lastState(), 2);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedApply, ::testing::ValuesIn(kRefusedWhileTyping),
                         TestSupport::NamedBy<&RefusedWhileTyping::name>());
