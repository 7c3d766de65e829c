// Every live view, the status page, the clock view and each window kind with
// data in them, saved in the light and the dark appearance for a person to look
// at; and what assistive technology reads of the painted controls.
#include "LiveFixture.h"
#include "LiveMessages.h"
#include "TestEditorHost.h"
#include "controls/deviceviews/LCDView.h"
#include "controls/deviceviews/LEDIndicator.h"
#include "controls/graphs/BarGraph.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/lists/SuperListBox.h"
#include "device/DeviceServices.h"
#include "device/controller/MorvantisMonitorWindows.h"
#include "device/controller/messages/SMPTEInfo.h"
#include "device/controller/messages/TimeStatusData.h"
#include "live/status/ClockViewPanel.h"
#include "live/status/LiveMonitorWindow.h"
#include "live/status/LiveMonitorWindows.h"
#include "live/status/StatusEditorPanel.h"
#include "live/views/CPUInfoViewPanel.h"
#include "live/views/LogViewPanel.h"
#include "live/views/StatusViewPanel.h"
#include "live/views/TimecodeViewPanel.h"
#include "live/views/VariableViewPanel.h"

#include <QAccessible>
#include <QLabel>

namespace {

using DeviceServices::MonitorKind;

class LiveScreens : public ControllerAtTheDouble
{
protected:
    // The replies are in place before any view asks, so a first poll already brings data. Binary
    // records travel as hex, under names ending in "_hex"; the log is plain text.
    QJsonObject knobs() const override
    {
        TimeStatusData record = LiveMessages::TimeRecord();
        record.setLightState(5);
        const QByteArray peers = "     remote           refid      st t when poll reach   delay   offset  jitter\n"
                                 "==============================================================================\n"
                                 "*192.168.1.1     .GPS.            1 u   33   64  377    0.512    0.021   0.011\n"
                                 "+10.0.0.1        192.168.1.1      2 u   12   64  377    1.001   -0.120   0.050\n"
                                 "10.0.0.2         .INIT.          16 u    -   64    0    0.000    0.000   0.000\n";
        SMPTEInfo smpte;
        smpte.setSignature(SMPTEInfo::kSignature);
        smpte.setVersion(1);
        // One byte for each part, read as hex digits: 0x01020304 shows as 01:02:03:04. The tests
        // wait for the leading "01" and later compare the whole text.
        smpte.setTimecode(0x01020304);
        smpte.setSource(1);
        smpte.setHighLevel(200);
        smpte.setLowLevel(10);
        smpte.setSignalFlags(1);
        // The variables are strings that each end in a zero byte, so the length of 37 must be
        // given, or the array would stop after "house". It counts the literal's own closing zero.
        // The literal is split before "57" because "\0" followed directly by those digits would be
        // read as one octal character. The tests wait for three rows from these four pairs.
        return { { "replies",
                   QJsonObject { { "ts_hex", QString::fromLatin1((record.StringValue(true) + peers).toHex()) },
                                 { "smpte_hex", QString::fromLatin1(smpte.StringValue(true).toHex()) },
                                 { "log", "System started\nShow Demo loaded\nTimer 3 fired\n" },
                                 { "var_hex", QString::fromLatin1(QByteArray("house\0" "on\0" "level\0" "57\0" "*\0" "*\0"
                                                                             "scene\0" "Finale\0\0", 37).toHex()) } } } };
    }
    void SetUp() override
    {
        // A fatal failure in the base class only leaves the base's SetUp. The macro stops this one
        // as well, before it goes on with a half-built fixture.
        ASSERT_NO_FATAL_FAILURE(ControllerAtTheDouble::SetUp());
        DeviceServices::SetMonitorWindowFactory(LiveMonitorWindows::Make);
    }
    void TearDown() override
    {
        // The windows are closed first, while the device they belong to is still there to be
        // asked; the base class's teardown comes after. The factory is shared by the whole
        // process, so it is emptied last for the tests that follow.
        device->monitorWindows().CloseAll();
        ControllerAtTheDouble::TearDown();
        DeviceServices::SetMonitorWindowFactory({});
    }
    // Shows the window of that kind and looks it up again. The tests call this repeatedly for one
    // kind and go on using panels from earlier calls, so they count on Show keeping the window
    // that is already open. The result is null if the window is of another class.
    LiveMonitorWindow *Open(MonitorKind kind)
    {
        device->monitorWindows().Show(kind);
        return qobject_cast<LiveMonitorWindow *>(device->monitorWindows().window(kind).data());
    }
};

TEST_F(LiveScreens, EveryWindowKindWithItsViewInEachAppearance)
{
    const struct
    {
        MonitorKind kind;
        const char *name;
    } kinds[] = {
        { MonitorKind::FrontPanel, "front-panel" }, { MonitorKind::SystemClock, "system-clock" },
        { MonitorKind::Timecode, "timecode" },      { MonitorKind::Variables, "variables" },
        { MonitorKind::CPUInfo, "cpu-info" },       { MonitorKind::SystemLog, "system-log" },
    };
    // All six windows are open before the messages below are sent, so each view is there to
    // receive what concerns it.
    for (const auto &k : kinds) {
        LiveMonitorWindow *monitor = Open(k.kind);
        ASSERT_TRUE(monitor) << k.name;
        EXPECT_TRUE(monitor->isVisible());
        // Takes everything after the first bracket, so a title of the form "Clock (Stage)" leaves
        // "Stage)". The check is about the device's name and not the part in front.
        EXPECT_EQ(monitor->windowTitle().section(QLatin1Char('('), 1), QStringLiteral("Stage)"));
    }
    ASSERT_TRUE(send(QStringLiteral("FPIN"), { { "portCount", 4 }, { "pcbIndicators", QJsonArray { 4, 4, 5, 0, 16, 4, 1, 21 } } }));
    ASSERT_TRUE(send(QStringLiteral("VARC")));
    auto *clock = qobject_cast<ClockViewPanel *>(Open(MonitorKind::SystemClock)->panel());
    auto *cpu = qobject_cast<CPUInfoViewPanel *>(Open(MonitorKind::CPUInfo)->panel());
    auto *variables = qobject_cast<VariableViewPanel *>(Open(MonitorKind::Variables)->panel());
    auto *timecode = qobject_cast<TimecodeViewPanel *>(Open(MonitorKind::Timecode)->panel());
    // The views fill independently, so there is one sign for each: a time, an uptime that is no
    // longer the "-" placeholder, three variables and the expected timecode. Pictures taken sooner
    // could show empty views.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        return !clock->Field(QStringLiteral("TimeField"))->text().isEmpty()
            && cpu->Control<QLabel>(QStringLiteral("UptimeLabel"))->text() != QLatin1String("-")
            && variables->VariableTable()->RowCount() == 3 && timecode->TimecodeDisplay()->text().startsWith(QLatin1String("01"));
    }));
    for (const auto &k : kinds)
        TestSupport::saveInEachAppearance(*Open(k.kind), QStringLiteral("live-window-") + QLatin1String(k.name));

    // Painted controls name themselves and read their state.
    auto *front = qobject_cast<StatusViewPanel *>(Open(MonitorKind::FrontPanel)->panel());
    // Asks for the interface that assistive technology would be given, so the checks cover what is
    // read aloud and not merely what is painted.
    QAccessibleInterface *power = QAccessible::queryAccessibleInterface(front->Indicator(0));
    ASSERT_TRUE(power);
    EXPECT_EQ(power->text(QAccessible::Name), QStringLiteral("Power"));
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(cpu->Control<BarGraph>(QStringLiteral("LoadBar1")));
    EXPECT_EQ(bar->text(QAccessible::Name), QStringLiteral("CPU Load (1 min)"));
    QAccessibleInterface *uptime = QAccessible::queryAccessibleInterface(cpu->Control<QLabel>(QStringLiteral("UptimeLabel")));
    // Compared with the label's own text, because the test sets no uptime that it could expect.
    EXPECT_EQ(uptime->text(QAccessible::Name), cpu->Control<QLabel>(QStringLiteral("UptimeLabel"))->text());
    QAccessibleInterface *lcd = QAccessible::queryAccessibleInterface(timecode->TimecodeDisplay());
    EXPECT_EQ(lcd->text(QAccessible::Name), QStringLiteral("01:02:03:04")) << "the painted text is what readers hear";
}

TEST_F(LiveScreens, TheStatusPageWithEachViewInEachAppearance)
{
    TestEditorHost host(device.get(), QStringLiteral("shows/Gala/"));
    auto *page = new StatusEditorPanel;
    page->setEditorWindow(&host);
    Host(page, QSize(820, 560));
    // Through the double, so the device caches it and every view that registers sees it.
    ASSERT_TRUE(send(QStringLiteral("STAT"), { { "processRunningMask", 0x0FFE }, { "logAlertCount", 2 },
                                               { "logMessageCount", 3 }, { "debugFlags", 5 } }));
    // The badge on the "CPU Info" row shows that the status has come all the way through to the
    // page, so the pictures include it.
    ASSERT_TRUE(TestSupport::waitFor([&] { return page->SourceListBox()->BadgeList(page->SourceListBox()->FindRowByName("CPU Info", 0)).size() == 1; }));
    ASSERT_TRUE(send(QStringLiteral("FPIN"), { { "portCount", 2 }, { "pcbIndicators", QJsonArray { 4, 4, 5, 0, 16, 4 } } }));
    for (const char *name : { "Front Panel", "System Clock", "Timecode", "Variables", "CPU Info", "I/O Modules", "System Log" }) {
        // The page shows one view at a time, so each is opened, given its data and saved before
        // the next takes its place.
        page->ShowPanelByName(QLatin1String(name));
        // The casts below choose the wait: one that does not match gives null and is passed over.
        // The front panel and the I/O modules match none and are saved without a wait.
        MVEditorPanel *view = page->currentPanel();
        // Each view's first answer is in before the picture is taken.
        if (auto *log = qobject_cast<LogViewPanel *>(view)) {
            ASSERT_TRUE(TestSupport::waitFor([&] { return !log->LogField()->toPlainText().isEmpty(); }));
        }
        if (auto *clock = qobject_cast<ClockViewPanel *>(view)) {
            ASSERT_TRUE(TestSupport::waitFor([&] { return !clock->Field(QStringLiteral("TimeField"))->text().isEmpty(); }));
        }
        // The "-" stands in the label until the first answer, so an empty check like the clock's
        // would end the wait too soon.
        if (auto *cpu = qobject_cast<CPUInfoViewPanel *>(view)) {
            ASSERT_TRUE(TestSupport::waitFor([&] { return cpu->Control<QLabel>(QStringLiteral("UptimeLabel"))->text() != QLatin1String("-"); }));
        }
        if (auto *timecode = qobject_cast<TimecodeViewPanel *>(view)) {
            ASSERT_TRUE(TestSupport::waitFor([&] { return timecode->TimecodeDisplay()->text().startsWith(QLatin1String("01")); }));
        }
        if (auto *variables = qobject_cast<VariableViewPanel *>(view)) {
            // Sent only now, with the variables view open to hear it; the wait that follows is for
            // the rows this brings.
            ASSERT_TRUE(send(QStringLiteral("VARC")));
            ASSERT_TRUE(TestSupport::waitFor([&] { return variables->VariableTable()->RowCount() == 3; }));
        }
        // "I/O Modules" becomes "live-status-io-modules". The slash has to go, since in a file
        // name it would point into another folder.
        QString file = QStringLiteral("live-status-") + QString::fromLatin1(name).toLower();
        file.replace(QLatin1Char(' '), QLatin1Char('-')).replace(QLatin1Char('/'), QString());
        // The picture is of the whole window, so the list with its badges is in it beside the
        // view.
        TestSupport::saveInEachAppearance(*window, file);
    }
}

} // namespace
