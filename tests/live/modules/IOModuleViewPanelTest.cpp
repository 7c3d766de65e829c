// The monitor itself: the strip from "STAT" and "FPIN", the one slot it
// subscribes, the dispatch of the picked slot's messages, the row and date
// helpers, and a "MODD" behind a pause in its frame.
#include "MonitorFixture.h"
#include "PaintCounter.h"
#include "PinnedLocale.h"
#include "common/text/LocaleFormat.h"
#include "controls/deviceviews/ModuleChooser.h"
#include "controls/lists/SuperListBox.h"
#include "editor/panels/EditorPanelView.h"
#include "live/modules/IODMXSubpanel.h"
#include "live/modules/IOIO8Subpanel.h"
#include "live/modules/IOMIDISubpanel.h"
#include "live/modules/IORelaySubpanel.h"
#include "live/modules/IOSerialSubpanel.h"
#include "live/modules/IOStationSubpanel.h"

#include <QLabel>
#include <QSignalSpy>

namespace {

using namespace ModuleMessages;

// Messages reach the monitor in two ways here. What goes through send() arrives later, so waitFor
// polls until its effect shows, while a direct WebSocketMessage call has taken effect when it
// returns and is checked on the next line.
TEST_F(MonitorAtTheDouble, TheStripFollowsTheModuleMapAndTheLEDs)
{
    Open();
    ModuleChooser *strip = monitor->ModuleList();
    EXPECT_EQ(strip->moduleCount, 8);
    EXPECT_EQ(strip->selectedIndex(), -1);
    EXPECT_FALSE(monitor->NoModuleLabel()->isVisible());
    ASSERT_TRUE(send(QStringLiteral("STAT"),
                     { { "boardID", 0x2010 }, { "moduleMap", QJsonArray { 8, 255, 255, 4, 255, 255, 255, 255 } } }));
    // The strip holds translated types, not the raw map bytes: 8 becomes 14, 4 becomes 20 and 255
    // becomes 0. The size is tested first because the poll may run before the list has eight
    // entries to index.
    ASSERT_TRUE(TestSupport::waitFor([&] { return strip->moduleType.size() == 8 && strip->moduleType[3] == 20; }));
    EXPECT_EQ(strip->moduleType, QList<quint8>({ 14, 0, 0, 20, 0, 0, 0, 0 }));
    EXPECT_TRUE(strip->accessibleDescription().startsWith(QStringLiteral("Slot 1: ")));
    // The same map again repaints nothing.
    QCoreApplication::processEvents();
    // Pending events are run before the counter is attached, so repaints still owed to the first
    // status are not charged to the repeated one.
    PaintCounter paints(strip);
    monitor->WebSocketMessage(WebSocketMessages::STAT, StatusWithMap({ 8, 255, 255, 4, 255, 255, 255, 255 }));
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.paints, 0);
    // A board without the module bits leaves the map alone.
    monitor->WebSocketMessage(WebSocketMessages::STAT, StatusWithMap({ 1, 1, 1, 1, 1, 1, 1, 1 }, 0x0ABC));
    // moduleMap() gives the raw byte, so the 8 from the first status is still there although this
    // one carried 1 in every slot. 0x0ABC has nothing set above its low twelve bits, unlike 0x2010
    // before it and 0x1ABC below.
    EXPECT_EQ(monitor->moduleMap(0), 8);
    // Outside the running show every changed slot reads "Unknown", and goes on changing.
    host->active = false;
    // The first pass stores 240 for each slot instead of the 1 received. On the second pass the
    // same 1 therefore still differs from what is stored, counts as a change and fills the cleared
    // list with 255 again.
    for (int twice = 0; twice < 2; ++twice) {
        strip->moduleType.clear();
        monitor->WebSocketMessage(WebSocketMessages::STAT, StatusWithMap({ 1, 1, 1, 1, 1, 1, 1, 1 }, 0x1ABC));
        EXPECT_EQ(strip->moduleType, QList<quint8>(8, 255));
        EXPECT_EQ(monitor->moduleMap(0), 240);
    }
    host->active = true;

    // LEDs: indicator 4 is a steady green, 2 a fast-flashing red, 3 a slow red, 0 dark.
    ASSERT_TRUE(send(QStringLiteral("FPIN"), { { "pcbIndicators", QJsonArray { 0, 0, 0, 0, 4, 2, 3, 0 } } }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return monitor->liveLEDColor(0) != IOModuleViewPanel::DarkLEDColor(); }));
    const QColor green = monitor->liveLEDColor(0);
    // Red is sampled before the clock is stepped, while the flashing slot is in its lit phase. The
    // comparisons in the loop below depend on that.
    const QColor red = monitor->liveLEDColor(1);
    const QColor dark = IOModuleViewPanel::DarkLEDColor();
    EXPECT_NE(green, dark);
    EXPECT_NE(red, dark);
    EXPECT_EQ(monitor->liveLEDColor(3), dark);
    EXPECT_EQ(strip->ledColors.value(1), red);
    QList<bool> fast, slow;
    for (int step = 1; step <= 8; ++step) {
        BlinkClock::instance().Step();
        fast << (monitor->liveLEDColor(1) == red);
        slow << (monitor->liveLEDColor(2) == red);
        EXPECT_EQ(monitor->liveLEDColor(0), green);
        // The strip keeps its own copy of the colors, which has to follow the monitor at each step
        // and not just when a message arrives.
        EXPECT_EQ(strip->ledColors.value(1), monitor->liveLEDColor(1));
    }
    // Phases 1 to 7, then 0.
    EXPECT_EQ(fast, QList<bool>({ false, true, false, true, false, true, false, true }));
    // Fast is lit on even phases, slow on phases 0 to 3. The eight steps visit 1, 2, 3, 4, 5, 6,
    // 7, 0, so slow gives three lit, four dark, then lit again as the phase wraps.
    EXPECT_EQ(slow, QList<bool>({ true, true, true, false, false, false, false, true }));
    // All indicator bytes 0: every slot dark and steady.
    monitor->WebSocketMessage(WebSocketMessages::FPIN, PanelInfoWithLEDs({}));
    // One more step shows that no blink is left over from the earlier indicators to light a slot
    // again.
    BlinkClock::instance().Step();
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(monitor->liveLEDColor(k), dark) << k;
}

TEST_F(MonitorAtTheDouble, TheMonitorSubscribesThePickedSlotAlone)
{
    Open();
    monitor->SelectModule(2);
    // Slot indexes count from 0 but the message ID carries the slot number from 1, added to
    // 0x04000000: index 2 gives 0x04000003, index 5 gives 0x04000006.
    EXPECT_EQ(monitor->registeredMessageID(), 0x04000003u);
    ASSERT_TRUE(TestSupport::waitFor([&] { return subscribedSlots() == QList<int>({ 3 }); }));
    monitor->SelectModule(2);
    monitor->SelectModule(5);
    EXPECT_EQ(monitor->registeredMessageID(), 0x04000006u);
    // The list must be exactly 6: slot 3 has to be dropped when the pick moves, and picking index
    // 2 twice may not leave a second registration behind.
    ASSERT_TRUE(TestSupport::waitFor([&] { return subscribedSlots() == QList<int>({ 6 }); }));
    // No slot: no registration at all.
    monitor->SelectModule(-1);
    EXPECT_EQ(monitor->registeredMessageID(), 0u);
    ASSERT_TRUE(TestSupport::waitFor([&] { return subscribedSlots().isEmpty(); }));
    monitor->SelectModule(5);
    // A name that is no slot selects nothing.
    for (const char *name : { "0", "-2", "9", "x", "" }) {
        // Names are slot numbers from 1 to 8. "0" matters most: taken as a number less one it
        // would be -1, which clears the selection instead of leaving index 5 picked.
        monitor->SelectSubpanel(QLatin1String(name));
        EXPECT_EQ(monitor->selectedModuleIndex(), 5) << name;
    }
    monitor->SelectSubpanel(QStringLiteral("4"));
    EXPECT_EQ(monitor->ModuleList()->selectedIndex(), 3);
    EXPECT_EQ(monitor->registeredMessageID(), 0x04000004u);
    ASSERT_TRUE(TestSupport::waitFor([&] { return subscribedSlots() == QList<int>({ 4 }); }));
    // Inactive, none; active again, the picked slot once more.
    monitor->ActivatePanel(false);
    EXPECT_EQ(monitor->registeredMessageID(), 0u);
    ASSERT_TRUE(TestSupport::waitFor([&] { return subscribedSlots().isEmpty(); }));
    monitor->ActivatePanel(true);
    // The pick itself outlives deactivation, so slot 4 is subscribed again without another
    // SelectModule call.
    ASSERT_TRUE(TestSupport::waitFor([&] { return subscribedSlots() == QList<int>({ 4 }); }));
    // A double press opens the port's settings.
    monitor->ModuleList_DoublePressed(3);
    // value(0) yields an empty string when nothing was navigated to, so a missing navigation fails
    // the comparison instead of indexing past the end. Index 3 becomes port 4 in the path.
    EXPECT_EQ(host->navigations.value(0), QStringLiteral("Settings/Hardware/Ports/4"));
}

TEST_F(MonitorAtTheDouble, EachMessageShowsItsKindOrANotice)
{
    Open();
    const QString none = QStringLiteral("There is no module installed in this slot.");
    const QString off = QStringLiteral("This module is off.");
    const QString unknown = QStringLiteral("There is no information to show about this module.");
    const QByteArray dmx = DMX(0, 0, 1, 1, QByteArray(1, '\0'));
    const struct
    {
        const char *name;
        // The map byte for the slot, which is weighed together with the message: 255 gives the "no
        // module" notice even for a complete DMX message, while 0 leaves the choice to the
        // message.
        quint8 module;
        QByteArray message;
        const char *subpanel; // class, or none for a notice
        QString notice;
    } cases[] = {
        { "DMX output", 8, dmx, "IODMXSubpanel", {} },
        { "no module whatever the head says", 255, dmx, nullptr, none },
        { "off", 8, Message(0), nullptr, off },
        { "DMX input", 8, DMX(1, 0, 1, 1, QByteArray(1, '\0'), 1), "IODMXSubpanel", {} },
        { "eight channels", 4, IO8(0, {}), "IOIO8Subpanel", {} },
        { "relays", 0, Relays({}), "IORelaySubpanel", {} },
        { "MIDI", 0, Log(24, 0, 0, 0, 0, 0, {}), "IOMIDISubpanel", {} },
        { "RS-232", 0, Log(22, 0, 0, 0, 0, 0, {}), "IOSerialSubpanel", {} },
        { "RS-485", 0, Log(23, 0, 0, 0, 0, 0, {}), "IOSerialSubpanel", {} },
        { "station bus", 7, Stations({}), "IOStationSubpanel", {} },
        { "code 31", 0, Message(31), nullptr, unknown },
        { "code 3", 0, Message(3), nullptr, unknown },
        { "code 25", 0, Message(25), nullptr, unknown },
        // The map all 0 (no status seen yet): the head alone decides.
        { "MIDI head alone", 0, Message(24), "IOMIDISubpanel", {} },
    };
    // The cases share one monitor and run in order, so each starts from what the last one left. A
    // notice after a sub-panel has to take that panel down, and a panel after a notice has to hide
    // the label.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Pick(1, c.module);
        Deliver(c.message);
        MVEditorPanel *shown = monitor->ScrollView()->currentPanel();
        if (c.subpanel) {
            // A fatal assertion, because the next line dereferences the panel.
            ASSERT_TRUE(shown);
            EXPECT_STREQ(shown->metaObject()->className(), c.subpanel);
            EXPECT_TRUE(monitor->ScrollView()->isVisible());
            EXPECT_FALSE(monitor->NoModuleLabel()->isVisible());
        } else {
            EXPECT_EQ(shown, nullptr);
            EXPECT_FALSE(monitor->ScrollView()->isVisible());
            EXPECT_TRUE(monitor->NoModuleLabel()->isVisible());
            EXPECT_EQ(monitor->NoModuleLabel()->text(), c.notice);
        }
        // At most one sub-panel lives.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_LE(monitor->findChildren<MVEditorPanel *>().size(), 1);
    }

    // The same kind reuses its sub-panel, whichever slot sent it; another kind replaces it.
    Pick(1, 8);
    Deliver(DMX(0, 0, 1, 1, QByteArray(1, '\0'), 1));
    // QPointer turns null when its object is destroyed, which lets the end of this block tell a
    // deleted panel from one that was merely taken out of view.
    const QPointer<IODMXSubpanel> first = monitor->dmxSubpanel();
    Deliver(dmx);
    Pick(4, 8);
    Deliver(dmx);
    EXPECT_EQ(monitor->dmxSubpanel(), first.data());
    Deliver(IO8(0, {}));
    // The accessor must stop returning the old panel at once, although the object may exist until
    // the deferred deletes are delivered below.
    EXPECT_EQ(monitor->dmxSubpanel(), nullptr);
    EXPECT_TRUE(monitor->io8Subpanel());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    // Nothing picked, or a head cut short: nothing changes.
    auto *fresh = new IOModuleViewPanel;
    fresh->setEditorWindow(host.get());
    fresh->WebSocketMessage(0x04000000, dmx);
    EXPECT_EQ(fresh->ScrollView()->currentPanel(), nullptr);
    // This goes to the first monitor again: fifteen bytes are too few for a head, so its
    // eight-channel panel has to stay.
    Deliver(dmx.left(15));
    EXPECT_TRUE(monitor->io8Subpanel());
    delete fresh;
}

TEST_F(MonitorAtTheDouble, AModuleMessageBehindAPauseIsShown)
{
    Open();
    monitor->SelectModule(0);
    ASSERT_TRUE(send(QStringLiteral("STAT"), { { "boardID", 0x2010 }, { "moduleMap", QJsonArray { 8, 255, 255, 255, 255, 255, 255, 255 } } }));
    // Waiting for the map first means the module message meets a slot already known to hold type
    // 8.
    ASSERT_TRUE(TestSupport::waitFor([&] { return monitor->moduleMap(0) == 8; }));
    // Both messages travel in one sendAll, the pause first. Slot 1 in the message is index 0, the
    // one picked above.
    ASSERT_TRUE(sendAll({ QStringLiteral("PSUS"),
                          QJsonObject { { "name", "MODD" }, { "slot", 1 }, { "moduleOn", 2 }, { "kind", 2 },
                                        { "packetCount", 1234 } } }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return monitor->dmxSubpanel() != nullptr; }));
    // The expected text is built by the same grouping helper, so the check holds whatever
    // thousands separator the locale uses.
    EXPECT_EQ(monitor->dmxSubpanel()->PacketCountField()->text(), LocaleFormat::Grouped(1234));
    EXPECT_EQ(monitor->dmxSubpanel()->ProtocolField()->text(), QStringLiteral("DMX-512 Output"));
}

TEST(IOModuleViewPanelRows, RowsAreAddedAndRemovedAtTheEndOnly)
{
    SuperListBox list;
    // The columns are set before the spy exists, so nothing this call signals is counted against
    // the row helpers.
    list.setColumnCount(2);
    // Rows change in place: the list is never reset.
    QSignalSpy resets(list.model(), &QAbstractItemModel::modelReset);
    IOModuleViewPanel::SetRowCount(&list, 5);
    for (int row = 0; row < 5; ++row)
        IOModuleViewPanel::SetRowText(&list, row, { QString::number(row), QStringLiteral("x") });
    IOModuleViewPanel::SetRowCount(&list, 2);
    ASSERT_EQ(list.RowCount(), 2);
    // Going from five rows to two must cut rows 2 to 4 and leave row 1 with its text.
    EXPECT_EQ(list.CellText(1, 0), QStringLiteral("1"));
    IOModuleViewPanel::SetRowCount(&list, 5);
    ASSERT_EQ(list.RowCount(), 5);
    EXPECT_EQ(list.CellText(0, 0), QStringLiteral("0"));
    // Row 4 held "4" before the cut; a row added again comes back blank.
    EXPECT_TRUE(list.CellText(4, 0).isEmpty());
    // A null list is accepted and ignored.
    IOModuleViewPanel::SetRowCount(nullptr, 3);
    EXPECT_EQ(resets.count(), 0);
}

TEST(IOModuleViewPanelDates, NeverTheTimeAloneOrDateAndTime)
{
    RecordingHooks hooks; // now: 2026-01-15 12:00 UTC
    PinnedLocale locale(QStringLiteral("en_US"));
    EXPECT_EQ(IOModuleViewPanel::MakeDateString(quint32(0)), QStringLiteral("Never"));
    const quint32 today = quint32(QDateTime(QDate(2026, 1, 15), QTime(9, 5, 7), Qt::UTC).toSecsSinceEpoch());
    const QString time = IOModuleViewPanel::MakeDateString(today);
    // Only the start is compared, since the am or pm text and the space before it depend on the
    // locale data Qt carries.
    EXPECT_TRUE(time.startsWith(QStringLiteral("9:05:07"))) << time.toStdString();
    const quint32 yesterday = today - 86400;
    EXPECT_TRUE(IOModuleViewPanel::MakeDateString(yesterday).startsWith(QStringLiteral("1/14/26 9:05:07")))
        << IOModuleViewPanel::MakeDateString(yesterday).toStdString();
    // Same day and month, one year back: a check for today that left out the year would print the
    // time alone here.
    const quint32 lastYear = quint32(QDateTime(QDate(2025, 1, 15), QTime(9, 5, 7), Qt::UTC).toSecsSinceEpoch());
    EXPECT_TRUE(IOModuleViewPanel::MakeDateString(lastYear).startsWith(QStringLiteral("1/15/25")));
    // One second after 1970 began, at offset zero.
    EXPECT_TRUE(IOModuleViewPanel::MakeDateString(quint32(1)).startsWith(QStringLiteral("1/1/70 12:00:01")))
        << IOModuleViewPanel::MakeDateString(quint32(1)).toStdString();

    // Against a day read once: the same texts, the kept one never standing for another time, day or locale.
    const QDate day(2026, 1, 15);
    // The order is deliberate. today twice running can reuse the kept text, 0 comes between two
    // uses of it, and yesterday and lastYear share its 9:05:07 but need different dates.
    for (const quint32 seconds : { today, today, quint32(0), today, yesterday, lastYear, quint32(1) })
        EXPECT_EQ(IOModuleViewPanel::MakeDateString(seconds, day), IOModuleViewPanel::MakeDateString(seconds));
    // The same seconds against a later day now need their date, so the kept text has to depend on
    // the day as well as the time.
    EXPECT_TRUE(IOModuleViewPanel::MakeDateString(today, day.addDays(1)).startsWith(QStringLiteral("1/15/26")));
    PinnedLocale german(QStringLiteral("de_DE"));
    EXPECT_EQ(IOModuleViewPanel::MakeDateString(today, day), IOModuleViewPanel::MakeDateString(today));
    // The German text has no am or pm part, so it can be compared whole.
    EXPECT_EQ(IOModuleViewPanel::MakeDateString(today, day.addDays(1)), QStringLiteral("15.01.26 09:05:07"));
}

// Every locale's times as Qt writes them with its short time format and its
// seconds: the written-in clock formats and their quotes, twelve-hour clocks
// and their am and pm texts, other digits.
TEST(IOModuleViewPanelDates, EveryLocaleWritesItsTimesAsQtDoes)
{
    const QDate today(2026, 1, 15);
    const qint64 midnight = QDateTime(today, QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    std::vector<quint32> times;
    // A step one second short of an hour changes hour, minute and second together: 0:00:00,
    // 0:59:59, 1:59:58 and so on to 23:59:36.
    for (int second = 0; second < 24 * 3600; second += 3599)
        times.push_back(quint32(midnight + second));
    // Exact noon, where twelve-hour clocks change their am or pm text and write 12 rather than 0.
    times.push_back(quint32(midnight + 12 * 3600));
    // 23:59:59 of the day before, the nearest time that must carry a date.
    times.push_back(quint32(midnight - 1));
    // 400 days back at 03:04:05, where single digits show whether each field is padded as the
    // locale asks.
    times.push_back(quint32(midnight - 86400 * 400 + 3 * 3600 + 4 * 60 + 5));
    const QList<QLocale> locales
        = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // Without this, an empty or very short locale list would let the loop pass having compared
    // almost nothing.
    ASSERT_GT(locales.size(), 100);
    int mismatches = 0;
    for (const QLocale &locale : locales) {
        QString format = locale.timeFormat(QLocale::ShortFormat);
        // Short formats often leave seconds out, so they are put in after the minutes: "HH:mm"
        // becomes "HH:mm:ss". A format that already has them is kept.
        if (!format.contains(QLatin1String("ss")))
            format.replace(QLatin1String("mm"), QLatin1String("mm:ss"));
        for (const quint32 seconds : times) {
            const QDateTime time = QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC);
            QString expected = locale.toString(time.time(), format);
            if (time.date() != today)
                expected = locale.toString(time.date(), QLocale::ShortFormat) + QLatin1Char(' ') + expected;
            const QString written = IOModuleViewPanel::MakeDateString(seconds, today, locale);
            // The counter rises only on a mismatch, through the short-circuit. The first five are
            // reported in detail and the rest are just counted, so one broad error does not flood
            // the log.
            if (written != expected && ++mismatches <= 5)
                ADD_FAILURE() << locale.name().toStdString() << " " << format.toStdString() << ": "
                              << written.toStdString() << " for " << expected.toStdString();
        }
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
