// The capture panel against the device double: what reaches the controller's
// exe.cgi and get.cgi, and what the user sees on the Snapshot and Stream pages.
#include "editors/capture/CueCapturePanel.h"
#include "EditorFixture.h"
#include "TestSupport.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/TabBarAccessible.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/deviceviews/LCDView.h"
#include "controls/deviceviews/StatusWheel.h"
#include "controls/graphs/BarGraph.h"
#include "editor/lists/ResourceListBox.h"
#include "show/records/CueResource.h"

#include "editor/panels/MVEditorPanel.h"

#include <QAccessible>
#include <QJsonArray>
#include <QFontMetrics>
#include <QLayout>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <functional>
#include <vector>

namespace {

// The default show of open(). Its 512 channels are the limit for a trigger channel and the count
// that makes a cue's mask full; its 3 playbacks make source 3 valid and source 4 not.
const QByteArray kShow = "dmx = {\n  channelCount = 512;\n  playbackCount = 3;\n};\n";

// The first maskChannels channels are set in the mask. frames is the stored stream length at 40
// frames a second, so 600 shows as 15 seconds.
std::shared_ptr<CueResource> MakeCue(qint64 id, qint64 type, int maskChannels = 0, qint64 frames = 0)
{
    auto cue = std::make_shared<CueResource>(id);
    cue->valid = true;
    cue->type = type;
    // 2048 bytes hold one bit for each of 16384 channels, so a mask can also reach past the show's
    // 512.
    cue->mask = QByteArray(2048, '\0');
    // The first channel is the top bit of byte 0. With c = 9 the byte is 1 and the bit 0x80 >> 1,
    // which is 0x40.
    for (int c = 0; c < maskChannels; ++c)
        cue->mask[c / 8] = char(quint8(cue->mask[c / 8]) | (0x80 >> (c % 8)));
    cue->streamDuration = frames;
    return cue;
}

QVariant Value(const std::shared_ptr<CueResource> &cue)
{
    // The conversion comes first because a QVariant keeps the exact type it is given: a pointer to
    // CueResource would be stored as another type than ResourcePtr.
    return QVariant::fromValue(ResourcePtr(cue));
}

// A status record: "MV", version, frames, state.
QString Status(quint32 frames, quint8 state, const char *signature = "MV", qint16 version = 1)
{
    QByteArray bytes(16, '\0');
    bytes[0] = signature[0];
    bytes[1] = signature[1];
    qToLittleEndian<qint16>(version, bytes.data() + 2);
    qToLittleEndian<quint32>(frames, bytes.data() + 4);
    bytes[12] = char(state);
    // The hex text has 32 characters, two for a byte, so cutting it to 30 drops the record's last
    // byte.
    return QString::fromLatin1(bytes.toHex());
}

// Each test starts its own device double and opens a panel through open(). The device's record of
// requests runs from the start of the test and is not emptied when a panel is replaced, so command
// counts add up over the panels of one test.
class CapturePanel : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(f.start(true)); }
    void TearDown() override
    {
        // The panel goes first because its destruction can itself send "Record Stop", and the wait
        // then comes after that request.
        delete panel;
        EXPECT_TRUE(f.host().waitForIdle());
    }

    // An editor window of the running show, then the panel as the host makes it.
    void open(bool cueIdiom, const QByteArray &config = kShow, bool active = true)
    {
        f.host().UpdateShowConfig(config);
        if (active)
            f.show.controller.activeEditorWindow = EditorHostObject(&f.host());
        panel = new CueCapturePanel(cueIdiom, &f.show.controller, cueIdiom ? "Main" : "Front", &f.form);
        panel->resize(454, int(panel->contentHeight()));
        panel->show();
    }
    void show(const std::shared_ptr<CueResource> &cue, bool touched = false, bool isNew = false)
    {
        // The record comes before the touched state, which decides with it whether the capture
        // buttons are enabled; the defaults describe a saved, unchanged record.
        panel->CopyToFields(Value(cue), false);
        panel->ChangeTouchedState(touched, isNew);
    }

    // The user's choice of the row carrying tag.
    static void choose(SuperPopupMenu *popup, qint64 tag)
    {
        popup->showPopup();
        popup->hidePopup();
        // Rows are found by tag because separators take up rows too: with three playbacks Live has
        // tag 254 but sits in row 6.
        for (int row = 0; row < popup->count(); ++row)
            if (popup->RowTag(row) == tag) {
                popup->setCurrentIndex(row);
                // Setting the row from code does not count as a choice. The signal does, and it is
                // what makes the panel remember the source.
                emit popup->activated(row);
                return;
            }
        ADD_FAILURE() << "no row " << tag;
    }

    QList<QJsonObject> exe() const
    {
        QList<QJsonObject> sent;
        for (const QJsonObject &entry : f.show.device.recordOf(QStringLiteral("http")))
            if (entry.value("path").toString() == "/exe.cgi")
                sent << entry;
        return sent;
    }
    int statusRequests() const
    {
        int count = 0;
        for (const QJsonObject &entry : f.show.device.recordOf(QStringLiteral("http")))
            if (entry.value("path").toString() == "/get.cgi" && entry.value("req").toString() == "rs")
                ++count;
        return count;
    }
    bool waitForCommands(int count) const
    {
        // At least count commands, not exactly: a command too many passes here, so tests that rule
        // one out compare the size of exe() themselves.
        return TestSupport::waitFor([&] { return exe().size() >= count; });
    }
    // One poll tick, answered.
    void poll()
    {
        // The handler is called directly, so a test need not wait for the 250 ms timer. If a
        // request is already out, the tick sends none and the wait ends with that one.
        panel->StreamInfoTimerActionHandler();
        ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->statusRequestOutstanding(); }));
    }
    // The recorder reports rsHex. Polled twice: a tick of the page's own timer
    // may have asked just before the double took the new reply.
    void reply(const QString &rsHex)
    {
        // A request still out could bring the old reply after the new one was set, so it has to
        // end first.
        ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->statusRequestOutstanding(); }));
        ASSERT_TRUE(f.show.device.setKnobs({ { "replies", QJsonObject { { "rs_hex", rsHex } } } }));
        poll();
        poll();
    }
    // This tells that the wheel is gone, not how the capture ended; the icon and the failure label
    // tell that.
    bool snapshotFinished() const { return panel->SnapshotProgress()->isHidden(); }

    EditorFixture f;
    // A test that deletes the panel sets this to null or opens another panel, since TearDown
    // deletes whatever it points to.
    CueCapturePanel *panel = nullptr;
};

} // namespace

TEST_F(CapturePanel, OfflineShowsOnlyTheNoticeAndSendsNothing)
{
    open(true, kShow, false);
    EXPECT_TRUE(panel->offline());
    // isHidden reads the label's own state. isVisible would also depend on the window and the page
    // around it being on screen, which matters for controls on the tab that is not in front.
    EXPECT_FALSE(panel->OfflineLabel()->isHidden());
    EXPECT_EQ(panel->OfflineLabel()->text(), "Capture is only available to active shows.");
    EXPECT_TRUE(panel->Panel()->isHidden());
    EXPECT_EQ(panel->streamInfoTimer(), nullptr);
    // With an active show these calls would turn to the Stream page and raise the save warning.
    // Offline they must do nothing, down to the deletion, which comes before the device's record
    // is read.
    show(MakeCue(100, CueResource::StreamCue), true, true);
    panel->ClearFields();
    panel->HandlePanelSuspended();
    EXPECT_TRUE(panel->SaveWarningLabel()->isHidden());
    EXPECT_EQ(panel->contentHeight(), 279);
    delete panel;
    panel = nullptr;
    ASSERT_TRUE(f.show.answered());
    EXPECT_TRUE(exe().isEmpty());
}

TEST_F(CapturePanel, SourceRowsFollowThePlaybackCountAndPresetsHaveNoStream)
{
    open(true, "dmx = { channelCount = 512; playbackCount = 4; };");
    QStringList rows;
    for (int row = 0; row < panel->SourcePopup()->count(); ++row)
        rows << (panel->SourcePopup()->IsSeparatorRow(row)
                     ? QString("-")
                     : QString::number(panel->SourcePopup()->RowTag(row)) + " " + panel->SourcePopup()->itemText(row));
    EXPECT_EQ(rows, QStringList({ "0 DMX Input", "-", "1 Playback 1", "2 Playback 2", "3 Playback 3", "4 Playback 4",
                                  "-", "254 Live", "255 DMX Output" }));
    EXPECT_EQ(panel->Panel()->count(), 2);
    delete panel;

    open(false, "dmx = { channelCount = 512; };");
    EXPECT_EQ(panel->Panel()->count(), 1);
    EXPECT_EQ(panel->Panel()->tabText(0), "Snapshot");
    // A preset has no choice of channels, so the menu and its label go, while the caption still
    // says what will be captured.
    EXPECT_TRUE(panel->ChannelsPopup()->isHidden());
    EXPECT_TRUE(panel->ChannelsLabel()->isHidden());
    EXPECT_FALSE(panel->ChannelsCaption()->isHidden());
    EXPECT_EQ(panel->SourcePopup()->count(), 5) << "no playback rows without a playback count";
}

TEST_F(CapturePanel, SnapshotSendsTheCommandWithUserNumberZero)
{
    const struct
    {
        bool cueIdiom;
        qint64 id;
        // The row's tag in the channels menu: 0 all, 2 the channels already in the cue, 3 active,
        // 5 merge active. -1 leaves the menu alone, as it is hidden for a preset, and the command
        // then says All.
        qint64 mode;
        qint64 source;
        QString command;
    } cases[] = {
        { true, 100, 0, 0, R"(Update Stack "Main" All Input Cue 1)" },
        { true, 150, 3, 2, R"(Update Stack "Main" Active Playback 2 Cue 1.5)" },
        { true, 1000, 2, 255, R"(Update Stack "Main" Cue 10)" },
        { true, 100, 5, 254, R"(Update Stack "Main" Merge Active Live Cue 1)" },
        { false, 7, -1, 3, R"(Update Zone "Front" All Playback 3 Preset 7)" },
    };
    int sent = 0;
    for (const auto &c : cases) {
        open(c.cueIdiom);
        show(MakeCue(c.id, c.cueIdiom ? CueResource::Cue : CueResource::Preset));
        if (c.mode >= 0)
            choose(panel->ChannelsPopup(), c.mode);
        choose(panel->SourcePopup(), c.source);
        EXPECT_EQ(f.show.controller.lastCaptureSource, c.source) << "the user's choice is remembered";
        QTest::mouseClick(panel->SnapshotButton(), Qt::LeftButton);
        // The wheel must show as soon as the click returns, before the device has answered.
        EXPECT_FALSE(panel->SnapshotProgress()->isHidden());
        ASSERT_TRUE(waitForCommands(++sent));
        EXPECT_EQ(exe().last().value("command").toString(), c.command);
        EXPECT_EQ(exe().last().value("user").toString(), "0");
        ASSERT_TRUE(TestSupport::waitFor([&] { return snapshotFinished(); }));
        delete panel;
        panel = nullptr;
    }
}

TEST_F(CapturePanel, SnapshotSuccessShowsTheMarkForThreeSecondsThenGoes)
{
    open(true);
    show(MakeCue(100, CueResource::Cue));
    QTest::mouseClick(panel->SnapshotButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return snapshotFinished(); }));
    EXPECT_FALSE(panel->SnapshotSuccessIcon()->isHidden());
    EXPECT_FALSE(panel->SnapshotSuccessLabel()->isHidden());
    EXPECT_EQ(panel->SnapshotSuccessLabel()->text(), "Captured");
    EXPECT_TRUE(panel->SnapshotFailureLabel()->isHidden());
    ASSERT_NE(panel->successTimer(), nullptr);
    EXPECT_TRUE(panel->successTimer()->isActive());
    EXPECT_TRUE(panel->successTimer()->isSingleShot());
    EXPECT_EQ(panel->successTimer()->interval(), 3000);

    // Pressing again within the three seconds hides the mark at once.
    QTest::mouseClick(panel->SnapshotButton(), Qt::LeftButton);
    EXPECT_TRUE(panel->SnapshotSuccessIcon()->isHidden());
    // The old timer has to go with the mark; left running, it would hide the mark of the second
    // capture too early.
    EXPECT_EQ(panel->successTimer(), nullptr);
    ASSERT_TRUE(TestSupport::waitFor([&] { return snapshotFinished(); }));
    panel->SuccessTimerActionHandler();
    EXPECT_TRUE(panel->SnapshotSuccessIcon()->isHidden());
    EXPECT_TRUE(panel->SnapshotSuccessLabel()->isHidden());
}

// Every outcome ends the wheel; a failure says so in place of the success mark.
TEST_F(CapturePanel, FailedSnapshotEndsTheWheelWithAFailureLine)
{
    open(true);
    show(MakeCue(100, CueResource::Cue));
    const struct
    {
        // The first two cases are answered normally but with a text that begins with "Error" in
        // either spelling, which the panel quotes. The third fails as an HTTP request and only its
        // status is quoted.
        QJsonObject knobs;
        QString line;
    } cases[] = {
        { { { "replies", QJsonObject { { "exe", "Error: Unknown stack" } } } }, "Capture failed (Error: Unknown stack)." },
        { { { "replies", QJsonObject { { "exe", "ERROR: no card" } } } }, "Capture failed (ERROR: no card)." },
        { { { "http", QJsonArray { QJsonObject { { "match", "/exe.cgi" }, { "status", 500 } } } } },
          "Capture failed (error 500)." },
    };
    for (const auto &c : cases) {
        // Knobs of the case before would otherwise still be in force, such as the canned reply
        // while the 500 is tested.
        ASSERT_TRUE(f.show.device.resetKnobs());
        ASSERT_TRUE(f.show.device.setKnobs(c.knobs));
        QTest::mouseClick(panel->SnapshotButton(), Qt::LeftButton);
        ASSERT_TRUE(TestSupport::waitFor([&] { return snapshotFinished(); })) << c.line.toStdString();
        EXPECT_EQ(panel->SnapshotFailureLabel()->text(), c.line);
        EXPECT_FALSE(panel->SnapshotFailureLabel()->isHidden());
        EXPECT_TRUE(panel->SnapshotSuccessIcon()->isHidden());
    }
    TestSupport::inEachAppearance([&](const QString &look) {
        EXPECT_GE(TestSupport::shownContrast(panel->SnapshotFailureLabel()), 4.5) << qPrintable(look);
    });

    // A controller that cannot be reached.
    f.show.controller.externalAddress->setValue(QStringLiteral("127.0.0.1:1"));
    QTest::mouseClick(panel->SnapshotButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return snapshotFinished(); }));
    EXPECT_TRUE(panel->SnapshotFailureLabel()->text().startsWith("Capture failed (error "));
    EXPECT_TRUE(panel->SnapshotSuccessIcon()->isHidden());

    // No address at all: the request never starts.
    f.show.controller.externalAddress->setValue(QString());
    f.show.controller.ipAddress->setValue(QString());
    QTest::mouseClick(panel->SnapshotButton(), Qt::LeftButton);
    // There is no wait here: with nothing sent, no answer will come to end the wheel, so it has to
    // be hidden when the click returns.
    EXPECT_TRUE(snapshotFinished());
    EXPECT_EQ(panel->SnapshotFailureLabel()->text(), "Capture failed (not sent).");
}

TEST_F(CapturePanel, StreamPageFollowsTheRecordersStatus)
{
    open(true);
    show(MakeCue(250, CueResource::StreamCue, 0, 600));
    EXPECT_EQ(panel->Panel()->currentIndex(), 1);
    EXPECT_TRUE(panel->streamInfoTimer()->isActive()) << "the Stream page polls";
    EXPECT_EQ(panel->streamInfoTimer()->interval(), 250);
    EXPECT_EQ(panel->LCDDisplay()->text(), "00:00:15.00") << "the cue's stored length";
    // A length of 30 seconds is 1200 frames, which gives the time bar its full scale: the report
    // of 600 frames later fills it to 0.5.
    panel->RecordLengthField()->setText("30");

    const QColor red = QColor::fromHsvF(0.0f, 0.4f, 1.0f);
    // The order of the steps matters, as the panel carries state from one to the next. The three
    // bad replies claim state 0 straight after a recording, so "Recording" and " Stop" show that
    // they were ignored. A report of 0 frames shows the cue's own 15 seconds at first and, after
    // the recording, the 30 seconds of the 1200 frames recorded.
    const struct
    {
        QString rs;
        QString lcd;
        QColor backlight;
        QString caption;
        QString button;
        bool bar;
    } steps[] = {
        { Status(0, 0), "00:00:15.00", Qt::black, "Ready to Record (Will stop after 30 seconds)", " Record", false },
        { Status(40, 2), "00:00:01.00", QColor::fromHsvF(0.166f, 0.4f, 1.0f), "Waiting for Trigger Channel", " Stop", false },
        { Status(600, 1), "00:00:15.00", red, "Recording", " Stop", true },
        // A bad signature, a wrong version and a cut reply leave the state alone.
        { Status(700, 0, "VM"), "Com Error", QColor::fromHsvF(0.083f, 0.4f, 1.0f), "Recording", " Stop", false },
        { Status(700, 0, "MV", 2), "Com Error", QColor::fromHsvF(0.083f, 0.4f, 1.0f), "Recording", " Stop", false },
        { Status(700, 0).left(30), "Com Error", QColor::fromHsvF(0.083f, 0.4f, 1.0f), "Recording", " Stop", false },
        { Status(1200, 0), "00:00:30.00", Qt::black, "Ready to Record (Will stop after 30 seconds)", " Record", false },
        // Later ready reports keep the new recording's length until the cue comes again.
        { Status(0, 0), "00:00:30.00", Qt::black, "Ready to Record (Will stop after 30 seconds)", " Record", false },
        { Status(0, 3), "Card Error", QColor::fromHsvF(0.083f, 0.4f, 1.0f), "Stopped Due To Error", " Reset", false },
        { Status(80, 7), "00:00:02.00", QColor::fromHsvF(0.833f, 0.4f, 1.0f), "Unknown Status (7)", "?", false },
    };
    for (const auto &s : steps) {
        reply(s.rs);
        EXPECT_EQ(panel->LCDDisplay()->text(), s.lcd) << s.rs.toStdString();
        // Compared as RGB, since two QColor values of the same colour differ when one was made
        // from HSV and the other from RGB.
        EXPECT_EQ(panel->LCDDisplay()->backlightColor().rgb(), s.backlight.rgb()) << s.rs.toStdString();
        EXPECT_EQ(panel->StatusCaption()->text(), s.caption) << s.rs.toStdString();
        EXPECT_EQ(panel->RecordButton()->text(), s.button) << s.rs.toStdString();
        EXPECT_EQ(!panel->RecordTimeGraph()->isHidden(), s.bar) << s.rs.toStdString();
        if (s.bar) {
            EXPECT_FLOAT_EQ(panel->RecordTimeGraph()->value(), 0.5f);
        }
    }

    // Pressing the button in any state but ready stops the recorder.
    const int before = int(exe().size());
    // The last step left state 7, where the button reads "?", and a press still sends the stop.
    QTest::mouseClick(panel->RecordButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForCommands(before + 1));
    EXPECT_EQ(exe().last().value("command").toString(), "Record Stop");
    EXPECT_EQ(exe().last().value("user").toString(), "-1");

    // Back on the Snapshot page the poll stops and the recorder is told to stop.
    panel->Panel()->setCurrentIndex(0);
    EXPECT_FALSE(panel->streamInfoTimer()->isActive());
    ASSERT_TRUE(waitForCommands(before + 2));
    EXPECT_EQ(exe().last().value("command").toString(), "Record Stop");
}

// A slow controller never holds more than one status request.
TEST_F(CapturePanel, OneStatusRequestIsOutstandingAtATime)
{
    // The delay of 1000 ms is four times the poll interval. It matches only the status request, so
    // commands are not held up.
    ASSERT_TRUE(f.show.device.setKnobs(
        { { "http", QJsonArray { QJsonObject { { "match", "/get.cgi?req=rs" }, { "delay_ms", 1000 } } } } }));
    open(true);
    show(MakeCue(250, CueResource::StreamCue));
    // The test ticks by hand; the page's own timer would add requests of its own.
    panel->streamInfoTimer()->stop();
    for (int tick = 0; tick < 8; ++tick)
        panel->StreamInfoTimerActionHandler();
    // Eight ticks came without the event loop running, so the first request cannot have been
    // answered in between.
    EXPECT_TRUE(panel->statusRequestOutstanding());
    ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->statusRequestOutstanding(); }));
    EXPECT_EQ(statusRequests(), 1);
    poll();
    EXPECT_EQ(statusRequests(), 2);

    // Sockets stay free for "Record Stop" while the recorder is slow.
    panel->StreamInfoTimerActionHandler();
    // The recorder is at ready here, so the press starts a recording; its command goes out while a
    // status request is still waiting.
    QTest::mouseClick(panel->RecordButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForCommands(1));
    EXPECT_EQ(exe().last().value("command").toString(), R"(Update Stack "Main" Stream 2.5)");
}

TEST_F(CapturePanel, AStatusRequestWithoutAnswerEndsAtItsLimit)
{
    ASSERT_TRUE(f.show.device.setKnobs(
        { { "http", QJsonArray { QJsonObject { { "match", "/get.cgi?req=rs" }, { "never", true } } } } }));
    open(true);
    show(MakeCue(250, CueResource::StreamCue, 0, 40));
    // With the page's timer running, a new request could go out as soon as this one ends, and the
    // count of 1 would not hold.
    panel->streamInfoTimer()->stop();
    panel->StreamInfoTimerActionHandler();
    panel->StreamInfoTimerActionHandler();
    // The double never answers, so only the panel's own time limit can end this wait.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->statusRequestOutstanding(); }));
    EXPECT_EQ(statusRequests(), 1);
    EXPECT_EQ(panel->LCDDisplay()->text(), "00:00:01.00") << "no answer changes no display";
    EXPECT_EQ(panel->StatusCaption()->text(), "Ready to Record");
}

// The trigger channel is a number from 1 to the show's channel count, or nothing.
TEST_F(CapturePanel, TriggerChannelTakesDigitsOnly)
{
    open(true);
    show(MakeCue(250, CueResource::StreamCue));
    const struct
    {
        QString typed;
        // What the field keeps: a letter is refused as it is typed, while the digits of 0 and 513
        // stay and are refused only by the range check.
        QString shown;
        QString caption;
        QString command; // empty: nothing is sent, the system beeps
    } cases[] = {
        { "12", "12", "Ready to Record (Will wait for Channel 12)", R"(Update Stack "Main" Channel 12 Stream 2.5)" },
        { "", "", "Ready to Record", R"(Update Stack "Main" Stream 2.5)" },
        { "x", "", "Ready to Record", R"(Update Stack "Main" Stream 2.5)" },
        { "0", "0", "The trigger channel must be a channel from 1 to 512", "" },
        { "513", "513", "The trigger channel must be a channel from 1 to 512", "" },
    };
    int sent = 0;
    for (const auto &c : cases) {
        panel->TriggerChannelField()->clear();
        panel->TriggerChannelField()->setFocus();
        QTest::keyClicks(panel->TriggerChannelField(), c.typed);
        EXPECT_EQ(panel->TriggerChannelField()->text(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(panel->StatusCaption()->text(), c.caption) << c.typed.toStdString();
        const int beeps = int(f.hooks.beeps);
        QTest::mouseClick(panel->RecordButton(), Qt::LeftButton);
        if (c.command.isEmpty()) {
            EXPECT_EQ(int(f.hooks.beeps), beeps + 1);
            continue;
        }
        // Each accepted press sends a new Stream command and not a stop, so the state is still
        // ready when the next case starts.
        ASSERT_TRUE(waitForCommands(++sent));
        EXPECT_EQ(exe().last().value("command").toString(), c.command);
        EXPECT_EQ(exe().last().value("user").toString(), "-1");
    }
    EXPECT_EQ(int(exe().size()), sent);
}

TEST_F(CapturePanel, ShownRecordChoosesPageCaptureAndSource)
{
    open(true);
    const struct
    {
        std::shared_ptr<CueResource> cue;
        qint64 lastSource;
        int page;
        // The tag in the channels menu. An empty mask and one with exactly the show's 512 channels
        // give 0, all channels; 1 and 12 give 2, the cue's own channels, and so does 513, which
        // reaches one past the show. The stream cue gives 0 despite its 12 channels.
        qint64 capture;
        // The remembered source is used where the show has it; playback 4 of three falls back to
        // 255. The stream cue takes 255 although 0 was remembered.
        qint64 source;
    } cases[] = {
        { MakeCue(100, CueResource::Cue, 0), 255, 0, 0, 255 },
        { MakeCue(100, CueResource::Cue, 512), 0, 0, 0, 0 },
        { MakeCue(100, CueResource::Cue, 12), 254, 0, 2, 254 },
        { MakeCue(100, CueResource::Cue, 513), 3, 0, 2, 3 },  // three playbacks in the show
        { MakeCue(100, CueResource::Cue, 1), 4, 0, 2, 255 },  // no playback 4: DMX Output
        { MakeCue(100, CueResource::StreamCue, 12), 0, 1, 0, 255 },
    };
    for (const auto &c : cases) {
        f.show.controller.lastCaptureSource = c.lastSource;
        show(c.cue);
        EXPECT_EQ(panel->Panel()->currentIndex(), c.page);
        EXPECT_EQ(panel->ChannelsPopup()->itemIndex(), c.capture);
        EXPECT_EQ(panel->SourcePopup()->itemIndex(), c.source);
        EXPECT_EQ(f.show.controller.lastCaptureSource, c.lastSource) << "code never writes the remembered source";
    }
    show(MakeCue(100, CueResource::Cue, 12));
    EXPECT_EQ(panel->ChannelsCaption()->text(), "The 12 existing channels in the cue will be captured");
}

namespace {

// What the label's text needs, wrapped at its width, beyond what it shows
// within the first `width` of the page ("" when it shows whole).
std::string Cut(QLabel *label, QWidget *page, int width)
{
    const QRect room = label->contentsRect();
    // The height of 100000 keeps the room from limiting the measured text. With word wrap the
    // width can still come out larger than the room, when one word is too long, so both are
    // compared.
    const QRect needed = QFontMetrics(label->font())
                             .boundingRect(QRect(0, 0, room.width(), 100000), int(label->alignment()) | Qt::TextWordWrap,
                                           label->text());
    // topRight lies on the last pixel inside the rectangle, so 1 is added to get the edge: a label
    // at 10 that is 100 wide ends at 110 and just fits a width of 110.
    const int end = label->mapTo(page, room.topRight()).x() + 1;
    if (needed.width() <= room.width() && needed.height() <= room.height() && end <= width)
        return {};
    return label->text().toStdString() + " needs " + std::to_string(needed.width()) + " x "
           + std::to_string(needed.height()) + " in " + std::to_string(room.width()) + " x "
           + std::to_string(room.height()) + ", ending at " + std::to_string(end) + " of the page's "
           + std::to_string(width);
}

} // namespace

// The page's warnings wrap where the page is narrow (the cue editor's
// capture tab at 800 x 600 and at 1,280 x 800 alike): nothing of them is
// cut, and none widens the page past what the window gives it.
TEST_F(CapturePanel, WarningsWrapWhereThePageIsNarrow)
{
    // The device's reason as long as the line takes it (60 characters).
    const QString reason = QStringLiteral("Error: The cue stack Main has no cue 1 that could be captured from its output");
    const struct
    {
        const char *name;
        std::function<void()> raise;
        // A function and not a pointer, because the panel is made anew for each width and its
        // label with it.
        std::function<QLabel *()> label;
        std::vector<int> widths;
    } warnings[] = {
        { "apply or save first", [&] { show(MakeCue(100, CueResource::Cue), true, false); },
          [&] { return panel->SaveWarningLabel(); }, { 454, 300, 240 } },
        { "the capture's failure",
          [&] {
              show(MakeCue(100, CueResource::Cue));
              ASSERT_TRUE(f.show.device.setKnobs({ { "replies", QJsonObject { { "exe", reason } } } }));
              QTest::mouseClick(panel->SnapshotButton(), Qt::LeftButton);
              ASSERT_TRUE(TestSupport::waitFor([&] { return snapshotFinished(); }));
              ASSERT_FALSE(panel->SnapshotFailureLabel()->isHidden());
          },
          // Narrower, the Snapshot page's menus hold it wider than the window.
          [&] { return panel->SnapshotFailureLabel(); }, { 454, 300 } },
    };
    for (const auto &warning : warnings)
        for (const int width : warning.widths) {
            SCOPED_TRACE(std::string(warning.name) + " at " + std::to_string(width));
            open(true);
            // The height gets 200 to spare, so wrapped lines have room and only the width is
            // tight.
            panel->resize(width, int(panel->contentHeight()) + 200);
            warning.raise();
            // A wrapped label's height depends on its width, so the first pass may ask for another
            // layout; the second turn carries that out before anything is measured.
            for (int turn = 0; turn < 2; ++turn) {
                panel->layout()->activate();
                QCoreApplication::processEvents();
            }
            EXPECT_EQ(Cut(warning.label(), panel, width), "");
            // resize cannot go below the minimum size, so a label that does not wrap would show
            // here as a panel wider than asked.
            EXPECT_LE(panel->width(), width) << "the page is held wider than the window gives it";
            delete panel;
            panel = nullptr;
        }
}

TEST_F(CapturePanel, TouchedStateBlocksCapturingWithAWarning)
{
    open(true);
    const struct
    {
        bool hasRecord;
        bool touched;
        bool isNew;
        // Expected of both the Snapshot and the Record button. Without a record they are off even
        // when nothing is touched, and then no warning says why.
        bool buttons;
        QString warning; // empty: hidden
    } cases[] = {
        { true, false, false, true, "" },
        { true, true, true, false, "You must save this new Cue before capturing" },
        { true, true, false, false, "You must apply changes to this Cue before capturing" },
        { false, false, false, false, "" },
        { false, true, false, false, "You must apply changes to this Cue before capturing" },
    };
    for (const auto &c : cases) {
        if (c.hasRecord)
            show(MakeCue(100, CueResource::Cue), c.touched, c.isNew);
        else {
            panel->ClearFields();
            panel->ChangeTouchedState(c.touched, c.isNew);
        }
        EXPECT_EQ(panel->SnapshotButton()->isEnabled(), c.buttons);
        EXPECT_EQ(panel->RecordButton()->isEnabled(), c.buttons);
        EXPECT_EQ(!panel->SaveWarningLabel()->isHidden(), !c.warning.isEmpty());
        if (!c.warning.isEmpty()) {
            EXPECT_EQ(panel->SaveWarningLabel()->text(), c.warning);
            // The warning reads at 4.5:1 on the panel, in both appearances and after a flip.
            TestSupport::inEachAppearance([&](const QString &look) {
                EXPECT_GE(TestSupport::shownContrast(panel->SaveWarningLabel()), 4.5) << qPrintable(look);
            });
        }
    }
    panel->ClearFields();
    EXPECT_FALSE(panel->ChannelsPopup()->isEnabled());
    EXPECT_EQ(panel->ChannelsPopup()->itemIndex(), -1);
    EXPECT_EQ(panel->StatusCaption()->text(), "No Cue");
    EXPECT_EQ(panel->LCDDisplay()->text(), "--:--:--.--");
    EXPECT_EQ(panel->RecordButton()->text(), " Record");
    delete panel;

    open(false);
    show(MakeCue(7, CueResource::Preset), true, true);
    EXPECT_EQ(panel->SaveWarningLabel()->text(), "You must save this new Preset before capturing");
    EXPECT_FALSE(panel->SnapshotButton()->isEnabled());
}

// Leaving a recording, in any way the host can, tells the recorder to stop.
TEST_F(CapturePanel, LeavingARecordingSendsRecordStop)
{
    open(true);
    show(MakeCue(250, CueResource::StreamCue));
    reply(Status(40, 1));
    panel->CopyToFields(Value(MakeCue(300, CueResource::StreamCue)), false);
    ASSERT_TRUE(waitForCommands(1));
    EXPECT_EQ(exe().last().value("command").toString(), "Record Stop");

    // Showing the other cue put the state back to ready, so the recording has to be reported again
    // before the suspend can stop it.
    reply(Status(40, 1));
    panel->HandlePanelSuspended();
    ASSERT_TRUE(waitForCommands(2));
    EXPECT_FALSE(panel->streamInfoTimer()->isActive()) << "no poll while the host is suspended";
    panel->HandlePanelResumed();
    EXPECT_TRUE(panel->streamInfoTimer()->isActive());

    reply(Status(0, 3));
    panel->ClearFields();
    ASSERT_TRUE(waitForCommands(3)) << "ClearFields stops in state 3";
    panel->CopyToFields(Value(MakeCue(300, CueResource::StreamCue)), false);
    // No event has run since the call, so no poll can have changed the state yet.
    EXPECT_EQ(panel->recordState(), 0) << "the record shown starts at ready";

    show(MakeCue(300, CueResource::StreamCue));
    reply(Status(40, 2));
    delete panel;
    panel = nullptr;
    // State 2, waiting for its trigger, counts as a recording to stop. The request has to outlive
    // the panel that sent it, which is already gone here.
    ASSERT_TRUE(waitForCommands(4));
    EXPECT_EQ(exe().last().value("command").toString(), "Record Stop");
    // Snapshots go out as user 0 and recorder commands as user -1, so a snapshot sent by mistake
    // would show up here.
    for (const QJsonObject &entry : exe())
        EXPECT_EQ(entry.value("user").toString(), "-1");
}

TEST_F(CapturePanel, ControlsAreNamedForAssistiveReaders)
{
    // The tab bars' interface, as the start-up installs it before any bar is made.
    TabBarAccessible::Install();
    open(true);
    show(MakeCue(100, CueResource::StreamCue));
    for (QWidget *control : std::initializer_list<QWidget *> { panel->ChannelsPopup(), panel->SourcePopup(),
                                                               panel->RecordLengthField(), panel->TriggerChannelField(),
                                                               panel->LCDDisplay(), panel->RecordTimeGraph(),
                                                               panel->SnapshotButton(), panel->RecordButton() }) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(face, nullptr);
        // Trimmed, so that a name made of blanks counts as none.
        EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty()) << control->metaObject()->className();
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(panel->TriggerChannelField())->text(QAccessible::Name),
              "Trigger Channel:");
    // No text beside the Snapshot / Stream bar: it is the cue's Capture page.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(panel->Panel()->tabBar())->text(QAccessible::Name),
              "Capture");
}
