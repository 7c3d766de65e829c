// The monitor on the Status page with each kind's sub-panel filled, saved in
// the light and the dark appearance for a person to look at; and what
// assistive technology reads of it.
#include "MonitorFixture.h"
#include "controls/deviceviews/ModuleChooser.h"
#include "controls/lists/SuperListBox.h"
#include "device/controller/messages/ModuleStatusRecords.h"
#include "editor/panels/EditorPanelView.h"
#include "live/modules/IODMXSubpanel.h"
#include "live/modules/IOStationSubpanel.h"
#include "live/status/StatusEditorPanel.h"

#include <QAccessible>
#include <QLabel>

namespace {

using namespace ModuleMessages;

TEST_F(MonitorAtTheDouble, EachSubpanelOnTheStatusPageInEachAppearance)
{
    auto *page = new StatusEditorPanel;
    page->setEditorWindow(host.get());
    Host(page, QSize(1280, 800));
    page->ShowPanelByName(QStringLiteral("I/O Modules"));
    // monitor is the fixture's own pointer. Aiming it at the panel the page made lets the rest of
    // the test drive that one. The cast gives null if the page shows another kind of panel, so the
    // assertion has to come before the first use.
    monitor = qobject_cast<IOModuleViewPanel *>(page->currentPanel());
    ASSERT_TRUE(monitor);
    // Its sub-panels reach it as their parent panel.
    EXPECT_EQ(monitor->ScrollView()->parentPanel.data(), monitor);
    // The window was handed to the page alone, so the monitor can only have it through the page.
    EXPECT_EQ(monitor->editorWindow(), host.get());
    // Before any status: eight empty slots, nothing picked.
    TestSupport::saveInEachAppearance(*window, QStringLiteral("modules-start"));
    // The index is the slot and the value its module number. Slot 2 takes MIDI, serial and relay
    // messages below under the one number 1, so the sub-panel follows the message and not this
    // map.
    const QList<quint8> map = { 8, 4, 1, 7, 8, 8, 8, 255 };
    monitor->WebSocketMessage(WebSocketMessages::STAT, StatusWithMap(map));
    monitor->WebSocketMessage(WebSocketMessages::FPIN, PanelInfoWithLEDs({ 4, 2, 4, 6, 5, 0, 0, 0 }));
    const quint32 today = quint32(QDateTime(QDate(2026, 1, 15), QTime(9, 5, 7), Qt::UTC).toSecsSinceEpoch());
    const quint32 earlier = today - 3 * 86400;

    QList<Channel> channels(8);
    // Odd n are inputs, and n % 4 == 1 closes channels 2 and 6, so the list shows outputs beside
    // inputs in both states. The readings climb from 0 to 140 in steps of 20.
    for (int n = 0; n < 8; ++n)
        channels[n] = { quint8(n % 2), quint8(n % 3 == 0), quint8(n % 4 == 1), quint8(20 * n), today, earlier,
                        today, earlier };
    QList<LogEntry> midi;
    const char *events[] = { "903C64", "803C00", "B0077F", "C50A", "E00040", "F8", "", "F043 10F7" };
    // Times step back a second per entry, newest first. The empty string passes length 0, the form
    // a log shows as Receive Error.
    for (int i = 0; i < 8; ++i)
        midi << LogEntry { i, today - quint32(i), quint8(i % 2),
                           QByteArray::fromHex(QByteArray(events[i]).replace(' ', "")), events[i][0] ? -1 : 0 };
    QList<LogEntry> serial = { { 0, today, 1, QByteArray("Hello\r\n") }, { 1, today, 0, QByteArray("GO 12\r") },
                               { 2, earlier, 1, {}, 0 } };
    // The order counts: the accessibility checks after the loop take the stations message as
    // shots[5], so a row put in ahead of it would shift that index.
    const struct
    {
        const char *name;
        qint64 slot;
        QByteArray message;
    } shots[] = {
        { "dmx", 0, DMX(0, 1, 1234567, 513, QByteArray(1, '\0') + QByteArray::fromHex("ff80400000102030") + QByteArray(504, '\x7f')) },
        { "io8", 1, IO8(98, channels) },
        { "midi", 2, Log(24, 1532, 88, 2, 0, 8, midi) },
        { "serial", 2, Log(22, 1234567, 4321, 1, 0, 3, serial) },
        { "relay", 2, Relays({ { 1, earlier, today }, { 0, today, earlier }, { 0 }, { 1, 0, today } }) },
        { "stations", 3,
          Stations({ { 1, 0x03, 6, 2, 10199, 0, 0, today, today, 2400, 1200 },
                     { 2, 0x03, 8, 5, 10051, 3, today, today, today, 2300, 1350 },
                     { 7, 0x02, 0, 0, 10124, 0, 0, 0, earlier, 0, 0 },
                     { 12, 0x03, 4, 1, 10150, 0, 0, 0, today, 0, StationStatus::Calibrating },
                     { 30, 0x03, 0, 0, 0, 0, 0, 0, today, 0, 4200 } }) },
        { "notice", 7, Message(0) },
    };
    for (const auto &shot : shots) {
        SCOPED_TRACE(shot.name);
        monitor->ModuleList()->setSelectedIndex(int(shot.slot));
        monitor->SelectModule(shot.slot);
        Deliver(shot.message);
        // Widgets given to deleteLater wait for the event loop. Sending those events now destroys
        // them before the picture is taken.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TestSupport::saveInEachAppearance(*window, QStringLiteral("modules-") + QLatin1String(shot.name));
    }

    // What a reader hears: the strip's kinds and LEDs, the lists' cells, the value labels.
    monitor->SelectModule(3);
    Deliver(shots[5].message);
    QAccessibleInterface *strip = QAccessible::queryAccessibleInterface(monitor->ModuleList());
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->text(QAccessible::Name), QStringLiteral("Modules"));
    EXPECT_TRUE(strip->text(QAccessible::Description).contains(QStringLiteral("LED on"))) << strip->text(QAccessible::Description).toStdString();
    IOStationSubpanel *stations = monitor->stationSubpanel();
    ASSERT_TRUE(stations);
    QAccessibleInterface *field = QAccessible::queryAccessibleInterface(stations->ProtocolField());
    EXPECT_EQ(field->text(QAccessible::Name), QStringLiteral("2-Wire Station Bus"));
    QCoreApplication::processEvents();
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(stations->List());
    ASSERT_TRUE(list && list->tableInterface());
    EXPECT_EQ(list->tableInterface()->rowCount(), 5);
    EXPECT_EQ(list->tableInterface()->columnCount(), 7);
    // Row 1, column 2 is the model cell of the second record, where 8 buttons and model 10051 join
    // into one text.
    QAccessibleInterface *cell = list->tableInterface()->cellAt(1, 2);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("8 Button Brevond"));
}

} // namespace
