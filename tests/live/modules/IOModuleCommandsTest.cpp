// The module commands as the double receives them, the calibration run played
// by the double's station messages, the threshold dialogs, and the run's
// mends: another slot ends it, and the monitor may go while its dialog is open.
#include "MonitorFixture.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/deviceviews/ModuleChooser.h"
#include "controls/lists/SuperListBox.h"
#include "device/controller/messages/ModuleStatusRecords.h"
#include "editor/panels/EditorPanelView.h"
#include "live/modules/IODMXSubpanel.h"
#include "live/modules/IOStationSubpanel.h"

#include <QLabel>

namespace {

using namespace ModuleMessages;

// Drives a module monitor against the device double and checks the Dravish commands the double
// records, the thresholds the host stores and the dialogs that open. Each test first puts a slot
// in place through the module map and station records, then acts on the monitor or its subpanel. A
// calibration run moves on with the station messages, so a test plays it by sending the same
// station's records in turn: calibrating, result, result again. The command list runs from the
// test's start, and slots are counted from 0 in the monitor and from 1 in commands and messages.
class CommandsAtTheDouble : public MonitorAtTheDouble
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the base's SetUp returns from that function alone; this macro
        // stops here too, before a host that may not exist is used.
        ASSERT_NO_FATAL_FAILURE(MonitorAtTheDouble::SetUp());
        // Five ports without a threshold: a lookup with the default -1 answers -1 until a test's
        // own action stores one, at the slot's index counted from 0.
        host->UpdateShowConfig("dmx = { ports = ( { }, { }, { }, { }, { } ); };\n");
        Open();
    }
    // The double sends the slot's station records; the monitor has handled them on return.
    bool stations(int slotNumber, const QList<Station> &list)
    {
        // Read before the send: a message handled quickly would otherwise be in the count already,
        // and the wait for a higher one would run out.
        const qint64 before = monitor->messagesHandled();
        return send(QStringLiteral("MODD"), { { "slot", slotNumber },
                                              { "moduleOn", 30 },
                                              { "kind", 30 },
                                              { "records_hex", QString::fromLatin1(StationRecords(list).toHex()) } })
            && TestSupport::waitFor([&] { return monitor->messagesHandled() > before; })
            && LiveMessages::GatesIdle(*monitor);
    }
    bool commandsAre(const QStringList &expected)
    {
        // Compares the whole list, order included, and is true at the first moment it matches. A
        // surplus command that arrives later shows only in a later check.
        return TestSupport::waitFor([&] { return commands() == expected; });
    }
    // Slot 3 (index 2) holds a two-wire bus with stations 2, 5 and 64.
    void StationSlot()
    {
        ASSERT_TRUE(send(QStringLiteral("STAT"),
                         { { "boardID", 0x2010 }, { "moduleMap", QJsonArray { 255, 255, 7, 255, 8, 255, 255, 255 } } }));
        // The double's message comes over the socket, so the map is awaited before the slot is
        // picked by it.
        ASSERT_TRUE(TestSupport::waitFor([&] { return monitor->moduleMap(2) == 7; }));
        monitor->ModuleList()->setSelectedIndex(2);
        monitor->ModuleList_SelectionChanged(2);
        // Index 2 is subscribed as slot 3. The records are sent once the subscription is seen, and
        // the station subpanel is looked for after they are handled.
        ASSERT_TRUE(TestSupport::waitFor([&] { return subscribedSlots() == QList<int>({ 3 }); }));
        ASSERT_TRUE(stations(3, { { 2 }, { 5 }, { 64 } }));
        ASSERT_TRUE(monitor->stationSubpanel());
    }
};

TEST_F(CommandsAtTheDouble, EachButtonSendsItsCommandForThePickedSlot)
{
    // Index 0 is slot 1, hence MOD1CL below.
    Pick(0, 8);
    Deliver(DMX(0, 0, 1, 1, QByteArray(1, '\0')));
    monitor->dmxSubpanel()->ResetButton()->click();
    ASSERT_TRUE(commandsAre({ "MOD1CL" }));

    StationSlot();
    IOStationSubpanel *panel = monitor->stationSubpanel();
    // One at a time: the device's sockets are few.
    panel->DiscoverButton()->click();
    // One command, MOD1CL, is there already, so this waits for a second, and the next wait for a
    // third.
    ASSERT_TRUE(commandArrives(1));
    panel->ResetButton()->click();
    ASSERT_TRUE(commandArrives(2));
    // Station 12 is not among the listed 2, 5 and 64: the number given is sent as it is.
    monitor->DoCalibrate(12);
    ASSERT_TRUE(commandsAre({ "MOD1CL", "MOD3;\"module.rescan\"=1", "MOD3CL", "MOD3;\"module.calibrate\"=12" }));
    // One station alone is no run.
    EXPECT_EQ(monitor->calibrateStation(), 0);
    EXPECT_TRUE(monitor->calibrateStations().isEmpty());
    // Slot index 7.
    monitor->SelectModule(7);
    monitor->DoRescan();
    ASSERT_TRUE(commandsAre({ "MOD1CL", "MOD3;\"module.rescan\"=1", "MOD3CL", "MOD3;\"module.calibrate\"=12",
                              "MOD8;\"module.rescan\"=1" }));
    // Thresholds outside 0 to 4095 do nothing; 4095 is sent and stored.
    monitor->SelectModule(2);
    // The first values beyond either end of the range. The store count is still 0 after both, so
    // the single store counted below belongs to 4095.
    monitor->DoSetThreshold(4096);
    monitor->DoSetThreshold(-1);
    EXPECT_EQ(host->storeConfigCalls, 0);
    monitor->DoSetThreshold(4095);
    ASSERT_TRUE(TestSupport::waitFor([&] { return commands().last() == "MOD3;\"module.threshold\"=4095"; }));
    EXPECT_EQ(host->showConfig()->GetIntValue(QStringLiteral("dmx,ports,2,threshold"), -1), 4095);
    EXPECT_EQ(host->storeConfigCalls, 1);

    // The calibrate button's caption follows the selection.
    panel->List()->setSelectedRow(0);
    EXPECT_EQ(panel->CalibrateButton()->text(), QStringLiteral("Calibrate #2"));
    // Counted before the click, so that the wait sees the click's own command; last() could
    // otherwise still be an earlier one.
    const int before = int(commands().size());
    panel->CalibrateButton()->click();
    ASSERT_TRUE(commandArrives(before));
    EXPECT_EQ(commands().last(), QStringLiteral("MOD3;\"module.calibrate\"=2"));
    panel->List()->setSelectedRow(-1);
    EXPECT_EQ(panel->CalibrateButton()->text(), QStringLiteral("Calibrate All"));
}

TEST_F(CommandsAtTheDouble, ARunCalibratesEveryStationThenOffersTheThreshold)
{
    StationSlot();
    IOStationSubpanel *panel = monitor->stationSubpanel();
    ASSERT_TRUE(panel->CalibrateButton()->isEnabled());
    // No row is selected, so the button starts a run over the whole list.
    panel->CalibrateButton()->click();
    ASSERT_TRUE(commandsAre({ "MOD3;\"module.calibrate\"=2" }));
    // The stations still to come are kept in reverse and taken from the end: with 2 asked, 5 is
    // next and 64 last.
    EXPECT_EQ(monitor->calibrateStations(), QList<qint64>({ 64, 5 }));
    // Station 2 has an old result while the request is not seen running: "Starting".
    ASSERT_TRUE(stations(3, { { 2, 3, 0, 0, 0, 0, 0, 0, 0, 2000, 1000 }, { 5 }, { 64 } }));
    // The old 2000 and 1000 must not pass for this run's result. If they did, the lowest upper
    // bound would be 2000, and the dialog at the end would not name 2300.
    EXPECT_EQ(panel->List()->CellText(0, 6), QStringLiteral("Starting"));
    EXPECT_EQ(panel->List()->CellText(1, 6), QStringLiteral("Waiting"));
    EXPECT_FALSE(panel->CalibrateButton()->isEnabled());
    EXPECT_FALSE(panel->SetThresholdButton()->isEnabled());
    // The last field holds the calibrating mark here, where a finished station has the lower bound
    // of its range.
    const Station calibrating { 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, StationStatus::Calibrating };
    ASSERT_TRUE(stations(3, { calibrating, { 5 }, { 64 } }));
    EXPECT_EQ(panel->List()->CellText(0, 6), QStringLiteral("Calibrating"));
    EXPECT_EQ(monitor->calibrateStarting(), 0);
    // Its result; the next message asks for station 5 before it is read.
    const Station two { 2, 3, 0, 0, 0, 0, 0, 0, 0, 2400, 1200 };
    ASSERT_TRUE(stations(3, { two, { 5 }, { 64 } }));
    EXPECT_TRUE(monitor->calibrateOnNextUpdate());
    // The same records again, on purpose: the first message with a result only marks the next
    // request as due, and the message after it sends that request.
    ASSERT_TRUE(stations(3, { two, { 5 }, { 64 } }));
    ASSERT_TRUE(commandsAre({ "MOD3;\"module.calibrate\"=2", "MOD3;\"module.calibrate\"=5" }));
    const Station five { 5, 3, 0, 0, 0, 0, 0, 0, 0, 2300, 1350 };
    ASSERT_TRUE(stations(3, { two, { 5, 3, 0, 0, 0, 0, 0, 0, 0, 0, StationStatus::Calibrating }, { 64 } }));
    ASSERT_TRUE(stations(3, { two, five, { 64 } }));
    ASSERT_TRUE(stations(3, { two, five, { 64 } }));
    ASSERT_TRUE(commandsAre({ "MOD3;\"module.calibrate\"=2", "MOD3;\"module.calibrate\"=5",
                              "MOD3;\"module.calibrate\"=64" }));
    const Station last { 64, 3, 0, 0, 0, 0, 0, 0, 0, 3000, 1000 };
    ASSERT_TRUE(stations(3, { two, five, { 64, 3, 0, 0, 0, 0, 0, 0, 0, 0, StationStatus::Calibrating } }));
    ASSERT_TRUE(stations(3, { two, five, last }));
    // The last station's result alone opens no dialog; as with the others, it takes one more
    // message to move on.
    EXPECT_TRUE(hooks.messages.isEmpty());
    // The message after the last result ends the run; its dialog opens once the message is handled.
    ASSERT_TRUE(stations(3, { two, five, last }));
    EXPECT_EQ(monitor->calibrateStation(), 0);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !hooks.messages.isEmpty(); }));
    EXPECT_EQ(hooks.messages[0].text, QStringLiteral("All Stations Calibrated."));
    // The range is what all three stations share: the highest lower bound of 1200, 1350 and 1000,
    // and the lowest upper bound of 2400, 2300 and 3000. The recommendation is its middle, (1350 +
    // 2300) / 2 = 1825.
    EXPECT_EQ(hooks.messages[0].explanation,
              QStringLiteral("Reliable communication was established with all stations between 1350 and 2300.\n\n"
                             "The recommended Receive Threshold is 1825.  Do you want to set it now?"));
    EXPECT_EQ(hooks.messages[0].buttons, QStringList({ "Set Threshold", "Cancel" }));
    // "Set Threshold" (the recording's default answer) sends and stores it.
    ASSERT_TRUE(TestSupport::waitFor([&] { return commands().last() == "MOD3;\"module.threshold\"=1825"; }));
    EXPECT_EQ(host->showConfig()->GetIntValue(QStringLiteral("dmx,ports,2,threshold"), -1), 1825);
    EXPECT_EQ(host->storeConfigCalls, 1);
    ASSERT_TRUE(stations(3, { two, five, last }));
    EXPECT_TRUE(panel->CalibrateButton()->isEnabled());
}

TEST_F(CommandsAtTheDouble, TheRecommendationTruncatesAndCancelSendsNothing)
{
    StationSlot();
    // (1350 + 2301) / 2 is 1825.5 and is cut to 1825. In the second case the upper bound, 4096,
    // lies above the largest threshold that can be sent, yet the middle, 2048, is within the
    // limits.
    const struct
    {
        Station result;
        const char *range;
        int recommended;
    } cases[] = {
        { { 2, 3, 0, 0, 0, 0, 0, 0, 0, 2301, 1350 }, "between 1350 and 2301.", 1825 },
        { { 2, 3, 0, 0, 0, 0, 0, 0, 0, 4096, 0 }, "between 0 and 4096.", 2048 },
    };
    for (const auto &c : cases) {
        hooks.messages.clear();
        // Answers are button indexes: 0 is "Set Threshold", 1 is "Cancel".
        hooks.answerNextMessages({ 1 });
        // Leaves station 2 alone in the list and without a result, so that the run over all
        // stations is a run of one and the previous case's figures are gone.
        ASSERT_TRUE(stations(3, { { 2 } }));
        monitor->DoCalibrate(0);
        ASSERT_TRUE(stations(3, { { 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, StationStatus::Calibrating } }));
        ASSERT_TRUE(stations(3, { c.result }));
        ASSERT_TRUE(stations(3, { c.result }));
        ASSERT_TRUE(TestSupport::waitFor([&] { return !hooks.messages.isEmpty(); }));
        EXPECT_TRUE(hooks.messages[0].explanation.contains(QLatin1String(c.range))) << c.range;
        EXPECT_TRUE(hooks.messages[0].explanation.contains(QStringLiteral("Threshold is %1.").arg(c.recommended)));
    }
    // Lets anything the answer queued run before its absence is checked.
    QCoreApplication::processEvents();
    for (const QString &command : commands())
        EXPECT_FALSE(command.contains(QLatin1String("threshold"))) << command.toStdString();
    EXPECT_EQ(host->storeConfigCalls, 0);
}

TEST_F(CommandsAtTheDouble, TheThresholdDialogStartsAtTheFieldAndSetsItsOwnSlot)
{
    StationSlot();
    IOStationSubpanel *panel = monitor->stationSubpanel();
    EXPECT_EQ(panel->ThresholdField()->text(), QStringLiteral("1800"));
    // The dialog stays open while another slot is picked: its value goes to the slot it was opened for.
    std::function<void(qint64)> pending;
    LiveHooks::SetThresholdOpener([&](QWidget *anchor, Morvantis *forDevice, qint64 start, std::function<void(qint64)> done) {
        EXPECT_EQ(anchor, panel->SetThresholdButton());
        EXPECT_EQ(forDevice, device.get());
        EXPECT_EQ(start, 1800);
        pending = std::move(done);
    });
    panel->SetThresholdButton()->click();
    ASSERT_TRUE(pending);
    monitor->SelectModule(4);
    pending(1500);
    ASSERT_TRUE(commandsAre({ "MOD3;\"module.threshold\"=1500" }));
    EXPECT_EQ(host->showConfig()->GetIntValue(QStringLiteral("dmx,ports,2,threshold"), -1), 1500);
    // Slot 5, picked when the value came, has stored nothing.
    EXPECT_EQ(host->showConfig()->GetIntValue(QStringLiteral("dmx,ports,4,threshold"), -1), -1);
    LiveHooks::SetThresholdOpener({});

    // The stand-in: a field without a number starts at 1800; its scripted answer is set.
    monitor->SelectModule(2);
    panel->ThresholdField()->setText(QStringLiteral("-"));
    LiveHooks::ScriptThreshold(1700);
    monitor->DoShowSetThresholdWindow();
    // A single entry: the dialog that went to the test's own opener is not recorded here.
    EXPECT_EQ(LiveHooks::Recorded(), QStringList({ "Threshold 1800" }));
    ASSERT_TRUE(commandsAre({ "MOD3;\"module.threshold\"=1500", "MOD3;\"module.threshold\"=1700" }));
}

TEST_F(CommandsAtTheDouble, AnotherSlotEndsTheRun)
{
    StationSlot();
    monitor->DoCalibrate(0);
    ASSERT_TRUE(commandsAre({ "MOD3;\"module.calibrate\"=2" }));
    // Slot 5 holds a two-wire bus too; its messages move nothing on.
    ASSERT_TRUE(send(QStringLiteral("STAT"),
                     { { "boardID", 0x2010 }, { "moduleMap", QJsonArray { 255, 255, 7, 255, 7, 255, 255, 255 } } }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return monitor->moduleMap(4) == 7; }));
    // Picking the slot drops the run at once, before any message for it arrives.
    monitor->SelectModule(4);
    EXPECT_TRUE(monitor->calibrateStations().isEmpty());
    EXPECT_EQ(monitor->calibrateStation(), 0);
    const Station done { 2, 3, 0, 0, 0, 0, 0, 0, 0, 2400, 1200 };
    const Station calibrating { 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, StationStatus::Calibrating };
    // The sequence that would carry a live run from station 2 to station 5.
    for (const Station &station : { calibrating, done, done })
        ASSERT_TRUE(stations(5, { station }));
    QCoreApplication::processEvents();
    EXPECT_EQ(commands(), QStringList({ "MOD3;\"module.calibrate\"=2" }));
    EXPECT_TRUE(hooks.messages.isEmpty());
    EXPECT_TRUE(monitor->stationSubpanel()->CalibrateButton()->isEnabled());
}

TEST_F(CommandsAtTheDouble, AStationWithoutAResultEndsTheRunWithAMessage)
{
    StationSlot();
    monitor->DoCalibrate(0);
    ASSERT_TRUE(commandsAre({ "MOD3;\"module.calibrate\"=2" }));
    EXPECT_TRUE(monitor->stationTimerRunning());
    // What the 60 s timer does when it fires.
    monitor->StationTimedOut();
    EXPECT_FALSE(monitor->stationTimerRunning());
    EXPECT_TRUE(monitor->calibrateStations().isEmpty());
    EXPECT_EQ(monitor->calibrateStation(), 0);
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].text, QStringLiteral("Station 2 did not finish its calibration."));
    ASSERT_TRUE(stations(3, { { 2 }, { 5 }, { 64 } }));
    EXPECT_TRUE(monitor->stationSubpanel()->CalibrateButton()->isEnabled());
    // Once every request begun has been answered, a command missing from the double's record was
    // not sent, so the count of 1 holds.
    ASSERT_TRUE(answered());
    EXPECT_EQ(commands().size(), 1);
}

TEST_F(CommandsAtTheDouble, TheMonitorMayCloseWhileItsDialogIsOpen)
{
    const Station calibrating { 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, StationStatus::Calibrating };
    const Station result { 2, 3, 0, 0, 0, 0, 0, 0, 0, 2400, 1200 };
    // Stops one message short of the run's end, so that each half below chooses how that message
    // arrives.
    auto runToItsLastMessage = [&] {
        StationSlot();
        ASSERT_TRUE(stations(3, { { 2 } }));
        monitor->DoCalibrate(0);
        ASSERT_TRUE(stations(3, { calibrating }));
        ASSERT_TRUE(stations(3, { result }));
    };
    // The message that ends the run is handled before its dialog opens; the
    // window closed in between opens none.
    runToItsLastMessage();
    // Handed over directly, because stations() waits while events run, and the dialog could open
    // before the window is deleted.
    monitor->WebSocketMessage(0x04000000, Stations({ result }));
    EXPECT_EQ(monitor->calibrateStation(), 0);
    EXPECT_TRUE(hooks.messages.isEmpty());
    delete window;
    // A dialog still queued would open here.
    QCoreApplication::processEvents();
    EXPECT_TRUE(hooks.messages.isEmpty());

    // Closed with the dialog open: the answer then sends and stores nothing.
    SystemHooks::MessageDone pending;
    // Holds the answer back so that it can be given after the window is gone. The handler refers
    // to a local and is removed at the end of the test.
    SystemHooks::SetWindowMessageHandler([&](const SystemHooks::Message &, QObject *, SystemHooks::MessageDone done) {
        pending = std::move(done);
    });
    Open();
    runToItsLastMessage();
    ASSERT_TRUE(stations(3, { result }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return bool(pending); }));
    const qsizetype sent = commands().size();
    delete window;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // 0 is "Set Threshold", the answer that sends and stores while the monitor lives.
    pending(0);
    ASSERT_TRUE(answered());
    EXPECT_EQ(commands().size(), sent);
    EXPECT_EQ(host->storeConfigCalls, 0);
    SystemHooks::SetWindowMessageHandler({});
}

} // namespace
