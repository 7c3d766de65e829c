/*
 * Drives the monitor window with real datagrams sent to its group from two station addresses, and
 * with events added straight to its capture where many are needed. A datagram is decoded into an
 * event, stored by the capture and, if the filters let it through, shown as a row. The sender
 * cannot know when a datagram has been read, so the tests end each batch with settle, which sends
 * a known press and waits for it. That press is an event too and is part of the expected counts.
 */
#include "PrivateNetwork.h"
#include "TwoSenders.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "common/colors/Appearance.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/lists/SuperListBox.h"
#include "device/UnknownDevice.h"
#include "device/values/ValueController.h"
#include "tools/monitors/OpalinkMonitorWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QUdpSocket>
#include <gtest/gtest.h>

namespace {

// The monitor in a namespace of its own: a station at 10.1.2.30, known to the
// device list under a name with "|" and brackets, and one at 10.1.2.31 that is not.
class OpalinkNetwork : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The network has to stand before the window is made, because the window's capture binds
        // its port inside it.
        const QString failure = mNet.SetUp();
        ASSERT_TRUE(failure.isEmpty()) << qPrintable(failure);
        auto station = std::make_shared<UnknownDevice>();
        station->ipAddress->setValue(QStringLiteral("10.1.2.30"));
        station->deviceName->setValue(QStringLiteral("Lobby | Station [East]"));
        mDevices << station;
        // The window gets a function and not a list, so it reads mDevices through this fixture
        // whenever it asks.
        window = new OpalinkMonitorWindow([this] { return mDevices; });
        window->show();
    }
    // A test may have closed the window already. The QPointer is then null, and deleting null does
    // nothing.
    void TearDown() override { delete window; }

    void send(int station, const QByteArray &payload, const char *group = OpalinkCapture::kGroup)
    {
        ASSERT_EQ(mNet.senders[station].writeDatagram(payload, QHostAddress(QLatin1String(group)), OpalinkCapture::kPort),
                  payload.size());
    }
    // A last press that must arrive: everything sent before it has been read.
    void settle()
    {
        // The count is compared as well as the content, because an earlier settle may have left
        // the same press as the last event. The capture must be running, or the wait fails.
        const qsizetype before = window->capture()->events().size();
        send(1, "xBD3F3F3F");
        ASSERT_TRUE(TestSupport::waitFor([&] {
            const QList<OpalinkEvent> &events = window->capture()->events();
            return events.size() > before && events.last().station == 0x3F;
        }));
    }
    QStringList row(int index) const
    {
        // Column 0 is left out here and is checked apart, by its ending only.
        QStringList cells;
        for (int column = 1; column < 6; ++column)
            cells << window->eventList()->CellText(index, column);
        return cells;
    }

    TwoSenders mNet;
    QList<std::shared_ptr<Device>> mDevices;
    QPointer<OpalinkMonitorWindow> window;
    RecordingHooks hooks;
};

} // namespace

TEST_F(OpalinkNetwork, EachKindOfDatagramBecomesOneRowAndOthersNone)
{
    // Another group on the same port (the devices' discovery) is joined on this host too.
    QUdpSocket discovery;
    ASSERT_TRUE(discovery.bind(QHostAddress::AnyIPv4, OpalinkCapture::kPort, QUdpSocket::ShareAddress));
    ASSERT_TRUE(discovery.joinMulticastGroup(QHostAddress("239.255.204.2"), PrivateNetwork::loopback()));
    // The pairs after the kind are hexadecimal: 0A0305 gives 10, 3 and 5. An indicator has its
    // value first, so IS0A010203 is value 10 and then 1, 2 and 3. Pairs after the third of a hold
    // or release do not reach the row, and the kind may be in lower case.
    send(0, "xBD0A0305");
    send(1, "xIS0A010203");
    send(1, "xbm01020304");
    send(0, "xBU0102030405");
    // zz reads 0 as the value, 01 gives 1, and the two pairs that are missing read 0.
    send(1, "xISzz01");
    send(1, "#PING#");
    send(1, "xXX01020304");
    send(1, "x");
    // This is a well-formed press, so only the group it was sent to can keep it out of the list.
    send(0, "xBD0A0305", "239.255.204.2");
    settle();
    const struct
    {
        QStringList cells;
    } rows[] = {
        { { "P~Press", "10", "3", "5", "Lobby | Station [East] [10.1.2.30]" } },
        { { "10~Indicator", "1", "2", "3", "10.1.2.31" } },
        { { "H~Hold", "1", "2", "3", "10.1.2.31" } },
        { { "R~Release", "1", "2", "3", "Lobby | Station [East] [10.1.2.30]" } },
        // Pairs that are not hex digits, or missing, read 0.
        { { "0~Indicator", "1", "0", "0", "10.1.2.31" } },
        { { "P~Press", "63", "63", "63", "10.1.2.31" } },
    };
    // Five of the nine datagrams make a row, and the sixth row is the press from settle.
    ASSERT_EQ(window->eventList()->RowCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(row(i), rows[i].cells) << i;
    EXPECT_TRUE(window->eventList()->CellText(0, 0).endsWith(": "));
    EXPECT_EQ(window->eventLabel()->text(), "Showing All 6 Events");
    // The source filter matches the address of a name holding brackets.
    window->valueField(0)->setText("10.1.2.30");
    EXPECT_TRUE(window->valueBox(0)->isChecked());
    EXPECT_EQ(window->eventList()->RowCount(), 2);
    EXPECT_EQ(window->eventLabel()->text(), "Showing 2 of 6 Events");
    EXPECT_TRUE(window->showAllButton()->isEnabled());
}

TEST_F(OpalinkNetwork, FiltersMarksAndTheDoubleClick)
{
    // With the press from settle and the mark these make six rows. The release ends in 05, but its
    // hub is the third pair, 3, so it must not pass the filter for hub 5 below.
    send(0, "xBD0A0305");
    send(1, "xIS00010205");
    send(1, "xIS07010203");
    send(1, "xBU01020305");
    settle();
    QTest::mouseClick(window->markButton(), Qt::LeftButton);
    ASSERT_EQ(window->eventList()->RowCount(), 6);
    // Indicator values 0 and 7 both go with the box.
    window->kindBox(3)->setChecked(false);
    EXPECT_EQ(window->eventList()->RowCount(), 4);
    window->kindBox(3)->setChecked(true);
    // The press and the first indicator have hub 5. The mark is not subject to the filters and
    // stays as the third row.
    QTest::keyClicks(window->valueField(1), "5");
    EXPECT_TRUE(window->valueBox(1)->isChecked());
    EXPECT_EQ(window->eventList()->RowCount(), 3); // two with hub 5 and the mark
    window->valueField(1)->clear();
    EXPECT_FALSE(window->valueBox(1)->isChecked());
    EXPECT_EQ(window->eventList()->RowCount(), 6);

    // A double-click on the indicator row: only indicators from that station's button and hub.
    window->eventList()->setSelectedRow(1);
    window->EventList_DoublePressed();
    EXPECT_FALSE(window->kindBox(0)->isChecked());
    EXPECT_TRUE(window->kindBox(3)->isChecked());
    EXPECT_EQ(window->valueField(0)->text(), "10.1.2.31");
    EXPECT_EQ(window->valueField(1)->text(), "5");
    EXPECT_EQ(window->valueField(2)->text(), "1");
    EXPECT_EQ(window->valueField(3)->text(), "2");
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(window->valueBox(i)->isChecked()) << i;
    EXPECT_EQ(window->eventList()->RowCount(), 2); // the indicator and the mark
    EXPECT_EQ(window->eventLabel()->text(), "Showing 2 of 6 Events");
    // On the mark nothing changes.
    window->eventList()->setSelectedRow(1);
    window->EventList_DoublePressed();
    EXPECT_EQ(window->eventList()->RowCount(), 2);
    QTest::mouseClick(window->showAllButton(), Qt::LeftButton);
    EXPECT_EQ(window->eventList()->RowCount(), 6);
    // Show All lifts the filtering but keeps the typed text, so the fields can be used again.
    EXPECT_EQ(window->valueField(1)->text(), "5");
    EXPECT_FALSE(window->showAllButton()->isEnabled());

    // Stopped: datagrams change nothing, a mark is still stored.
    QTest::mouseClick(window->startButton(), Qt::LeftButton);
    EXPECT_EQ(window->startButton()->text(), "Start");
    EXPECT_FALSE(window->progressIndicator()->isVisibleTo(window));
    send(0, "xBD0A0305");
    // A stopped capture still empties its socket. A datagram left there would turn up as an event
    // after the next Start.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !window->capture()->socket()->hasPendingDatagrams(); }));
    QTest::mouseClick(window->markButton(), Qt::LeftButton);
    EXPECT_EQ(window->capture()->events().size(), 7);
    QTest::mouseClick(window->startButton(), Qt::LeftButton);
    settle();
    // Seven events and the new press from settle make eight, so the press sent while stopped was
    // dropped and not held back.
    EXPECT_EQ(window->capture()->events().size(), 8);
}

TEST_F(OpalinkNetwork, TheStoreHolds9999EventsThenStopsCapture)
{
    OpalinkCapture *capture = window->capture();
    OpalinkEvent press = *OpalinkCapture::Decode("xBD010203", "10.1.2.31", QTime(12, 0));
    // This adds 9998 events. The next one fills the store and is still accepted without a notice;
    // only the one after that is refused, shows the limit and stops the capture.
    for (int i = 0; i < OpalinkCapture::kLimit - 1; ++i)
        ASSERT_TRUE(capture->Add(press));
    EXPECT_TRUE(capture->Add(press));
    EXPECT_EQ(window->eventLabel()->text(), "Showing All 9999 Events");
    EXPECT_FALSE(window->limitLabel()->isVisibleTo(window));
    EXPECT_FALSE(capture->Add(press));
    EXPECT_TRUE(window->limitLabel()->isVisibleTo(window));
    EXPECT_EQ(window->limitLabel()->text(), "Reached Limit of 9999 Events");
    EXPECT_EQ(window->startButton()->text(), "Start");
    EXPECT_EQ(capture->events().size(), OpalinkCapture::kLimit);
    // With a full store, Start beeps and the capture stays stopped.
    QTest::mouseClick(window->startButton(), Qt::LeftButton);
    EXPECT_EQ(hooks.beeps, 1);
    EXPECT_EQ(window->startButton()->text(), "Start");
    // Clearing makes room again but does not restart the capture; that takes a click on Start.
    QTest::mouseClick(window->clearButton(), Qt::LeftButton);
    EXPECT_EQ(window->eventLabel()->text(), "No Events Captured");
    EXPECT_FALSE(window->limitLabel()->isVisibleTo(window));
    EXPECT_EQ(window->startButton()->text(), "Start");
    QTest::mouseClick(window->startButton(), Qt::LeftButton);
    EXPECT_EQ(window->startButton()->text(), "Stop");
    // The capture must really be receiving again, not just show the other button text.
    settle();
}

TEST_F(OpalinkNetwork, LooksAndNames)
{
    send(0, "xBD0A0305");
    send(1, "xIS80010203");
    send(1, "xBM01020304");
    settle();
    QTest::mouseClick(window->markButton(), Qt::LeftButton);
    send(1, "xBU01020304");
    settle();
    // A screen reader needs a name for each of these controls. The casts give the list one common
    // element type.
    for (QWidget *field : { static_cast<QWidget *>(window->valueField(0)), static_cast<QWidget *>(window->progressIndicator()),
                            static_cast<QWidget *>(window->eventList()) }) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(field);
        EXPECT_FALSE(face->text(QAccessible::Name).isEmpty());
    }
    TestSupport::saveScreenshot(*window, TestSupport::screenshotFolder() + "/opalink-light.png");
    const QPalette light = QApplication::palette();
    QApplication::setPalette(Appearance::DarkPalette());
    {
        // This window's events are added directly with fixed times, so its rows do not depend on
        // the network or the clock. The list takes in a press, a mark and an indicator with value
        // C8, which is 200.
        OpalinkMonitorWindow dark([] { return QList<std::shared_ptr<Device>>(); });
        // The window is on the stack, so it must not delete itself when closed.
        dark.setAttribute(Qt::WA_DeleteOnClose, false);
        dark.capture()->Add(*OpalinkCapture::Decode("xBD0A0305", "10.1.2.31", QTime(9, 5, 1)));
        dark.capture()->Add(OpalinkEvent::Mark(QTime(9, 5, 2)));
        dark.capture()->Add(*OpalinkCapture::Decode("xISC8010203", "10.1.2.31", QTime(9, 5, 3)));
        dark.show();
        TestSupport::saveScreenshot(dark, TestSupport::screenshotFolder() + "/opalink-dark.png");
    }
    // The palette belongs to the whole application and would otherwise carry over into later
    // tests.
    QApplication::setPalette(light);
    EXPECT_TRUE(window->RunCommand("FileClose", -1));
    EXPECT_TRUE(TestSupport::waitFor([&] { return window.isNull(); }));
}

TEST(OpalinkMonitor, CaptionsAndIndicatorColours)
{
    const struct
    {
        qint64 captured, shown;
        const char *caption;
    } captions[] = {
        { 0, 0, "No Events Captured" },     { 1, 1, "Showing All 1 Events" }, { 1, 0, "Showing 0 of 1 Event" },
        { 2, 1, "Showing 1 of 2 Events" },  { 12, 3, "Showing 3 of 12 Events" },
    };
    // In the "of" form the word follows the number captured: 0 of 1 Event, but 1 of 2 Events. The
    // "All" form says Events even for one.
    for (const auto &row : captions)
        EXPECT_EQ(OpalinkMonitorWindow::EventCaption(row.captured, row.shown), row.caption);
    const struct
    {
        qint64 value;
        QRgb rgb;
    } colours[] = { { 0, 0x000000 }, { 7, 0x000000 }, { 8, 0x660000 }, { 72, 0x990000 }, { 100, 0x999900 },
                    { 136, 0xCC0000 }, { 200, 0xFF0000 }, { 255, 0xFFFFFF }, { -9, 0x000000 } };
    // The mask drops the alpha byte that rgb() includes. The colour goes by ranges, so 7 is still
    // black and 8 is already dark red, and a negative value is black as well.
    for (const auto &row : colours)
        EXPECT_EQ(OpalinkMonitorWindow::GetColorFromValue(row.value).rgb() & 0xFFFFFF, row.rgb) << row.value;
}

TEST(OpalinkMonitor, AFilterChangeOverAFullStoreRebuildsTheListOnce)
{
    // The window's capture binds the discovery port inside it.
    PrivateNetwork network;
    OpalinkMonitorWindow window([] { return QList<std::shared_ptr<Device>>(); });
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    // Even indexes add an indicator and odd ones a press. Of the indexes 0 to 9998, 5000 are even
    // and 4999 odd, so hiding the indicators leaves 4999 rows, which is also what the integer
    // division of the limit by 2 gives.
    for (int i = 0; i < OpalinkCapture::kLimit; ++i)
        window.capture()->Add(*OpalinkCapture::Decode(i % 2 ? "xBD010203" : "xIS05010203", "10.1.2.31", QTime(1, 0)));
    window.kindBox(3)->setChecked(false);
    EXPECT_EQ(window.eventList()->RowCount(), OpalinkCapture::kLimit / 2);
    EXPECT_EQ(window.eventLabel()->text(), "Showing 4999 of 9999 Events");
}
