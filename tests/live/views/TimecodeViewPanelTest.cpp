// The timecode view: the chain of requests against the double, the record's
// signatures and versions, the audio ring, the source lockout and the commands.
#include "LiveFixture.h"
#include "ProgramWait.h"
#include "MVHTTPSocketTestAccess.h"
#include "controls/SuperRadioButton.h"
#include "controls/deviceviews/LCDView.h"
#include "controls/deviceviews/LEDIndicator.h"
#include "controls/drawing/EdgeReading.h"
#include "controls/drawing/OutlineStyle.h"
#include "controls/graphs/BarGraph.h"
#include "device/controller/messages/SMPTEInfo.h"
#include "live/views/TimecodeViewPanel.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

SMPTEInfo Record(quint8 source, quint8 low = 0, quint8 high = 0, quint8 flags = 1, quint8 running = 0)
{
    SMPTEInfo info;
    info.setSignature(SMPTEInfo::kSignature);
    info.setVersion(1);
    info.setTimecode(0x01020304);
    info.setSource(source);
    info.setLowLevel(low);
    info.setHighLevel(high);
    info.setSignalFlags(flags);
    info.setInternalRunning(running);
    return info;
}

class TimecodeAtTheDouble : public ControllerAtTheDouble
{
protected:
    QString lcd() const { return view->TimecodeDisplay()->text(); }
    TimecodeViewPanel *view = nullptr;
};

TEST_F(TimecodeAtTheDouble, EachReplyAsksAgainAndFailuresShowOnTheDisplay)
{
    ASSERT_TRUE(setReply(QStringLiteral("smpte_hex"), QString::fromLatin1(Record(1, 100, 228).StringValue(true).toHex())));
    view = Host(new TimecodeViewPanel);
    EXPECT_FALSE(view->SourceInternal()->isEnabled());
    ASSERT_TRUE(TestSupport::waitFor([&] { return lcd() == QLatin1String("01:02:03:04"); }));
    EXPECT_TRUE(view->SourceAudio()->isEnabled() && view->SourceAudio()->selected());
    EXPECT_TRUE(view->AudioMeter()->isEnabled());
    // -5.987 dBFS enters the ring as -5; the first audio record fills all six.
    EXPECT_EQ(view->AudioLabel()->text(), QStringLiteral("-5.0 dBFS"));
    EXPECT_EQ(view->SourceLED()->onColor(), QColor(0x00FF44));
    // The chain goes on by itself.
    ASSERT_TRUE(TestSupport::waitFor([&] { return gets(QStringLiteral("smpte")) >= 4; }));

    // A refused answer is no record, whatever its page says: its status is shown.
    ASSERT_TRUE(device_double.setHttpBehaviour(QStringLiteral("/get.cgi?req=smpte"),
                                               { { "status", 500 }, { "body", "<html>oops</html>" } }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return lcd() == QLatin1String("HTTP: 500"); }));
    EXPECT_EQ(view->SourceLED()->onColor(), QColor(0x804000));
    EXPECT_EQ(view->TimecodeDisplay()->backlightColor(), QColor::fromHsvF(0.0f, 0.4f, 1.0f));
    // An answer taken that is no record at all.
    ASSERT_TRUE(device_double.setHttpBehaviour(QStringLiteral("/get.cgi?req=smpte"), { { "body", "<html>oops</html>" } }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return lcd() == QLatin1String("   Error   "); }));
    EXPECT_EQ(view->SourceLED()->onColor(), QColor(0x804000));
    // A short reply leaves its missing bytes zero: not a record of this format.
    ASSERT_TRUE(device_double.setHttpBehaviour(QStringLiteral("/get.cgi?req=smpte"), { { "body", "MV" } }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return lcd() == QLatin1String("Format: 0"); }));
}

TEST_F(TimecodeAtTheDouble, ATimedOutReplyShowsHTTP110)
{
    ASSERT_TRUE(device_double.setHttpBehaviour(QStringLiteral("/get.cgi?req=smpte"), { { "delay_ms", 4000 } }));
    view = Host(new TimecodeViewPanel);
    ASSERT_TRUE(TestSupport::waitFor([&] { return lcd() == QLatin1String("HTTP: 110"); }));
}

TEST_F(TimecodeAtTheDouble, TheButtonsSendTheirCommandsAndAChosenSourceLocksTheSelector)
{
    view = Host(new TimecodeViewPanel);
    view->PopulateUI(Record(0));
    ASSERT_TRUE(view->SourceInternal()->selected());
    for (const char *name : { "StartButton", "StopButton", "ClearButton" }) {
        const int before = int(commands().size());
        QTest::mouseClick(view->Control<QToolButton>(QLatin1String(name)), Qt::LeftButton);
        ASSERT_TRUE(commandArrives(before));
    }
    QTest::mouseClick(view->SourceAudio(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return commands().size() == 4; }));
    // The source already shown sends nothing.
    QTest::mouseClick(view->SourceAudio(), Qt::LeftButton);
    EXPECT_EQ(view->sourceMenuLockout(), 3);
    ASSERT_TRUE(answered());
    EXPECT_EQ(commands(), (QStringList { "SMPTE START", "SMPTE STOP", "SMPTE CLEAR", "SMPTE IN 1" }));
}

// Every button of the view is the keys' too: Tab reaches Start, Stop and
// Clear, and Space presses the one it reached.
TEST_F(TimecodeAtTheDouble, TabReachesEachButtonAndSpacePressesIt)
{
    view = Host(new TimecodeViewPanel);
    view->PopulateUI(Record(0));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, TestSupport::kProgramWaitMs));
    for (const char *name : { "StartButton", "StopButton", "ClearButton" }) {
        auto *button = view->Control<QToolButton>(QLatin1String(name));
        // Once around the window's chain at most.
        for (int step = 0; step < 64 && QApplication::focusWidget() != button; ++step)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.data(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), button) << name << " is never reached by Tab";
        const int before = int(commands().size());
        QTest::keyClick(button, Qt::Key_Space);
        ASSERT_TRUE(commandArrives(before)) << name;
    }
    ASSERT_TRUE(answered());
    EXPECT_EQ(commands(), (QStringList { "SMPTE START", "SMPTE STOP", "SMPTE CLEAR" }));
}

// Audio, then Internal chosen while the device holds its answer to the first:
// the second choice follows that answer, so the device ends on Internal.
TEST_F(TimecodeAtTheDouble, ASourceChosenBeforeTheAnswerReachesTheDeviceAfterIt)
{
    ASSERT_TRUE(device_double.setHttpBehaviour(QStringLiteral("/exe.cgi?usr=-1&cmd=SMPTE+IN+1"),
                                               { { "hold", "audio" }, { "times", 1 } }));
    view = Host(new TimecodeViewPanel);
    view->PopulateUI(Record(0));
    QTest::mouseClick(view->SourceAudio(), Qt::LeftButton);
    ASSERT_TRUE(commandArrives(0));
    QTest::mouseClick(view->SourceInternal(), Qt::LeftButton);
    EXPECT_TRUE(view->SourceInternal()->selected());
    EXPECT_EQ(MVHTTPSocketTestAccess::underWay(*device, QStringLiteral("SMPTE+IN")).size(), 1)
        << "SMPTE IN 0 waits for the answer to SMPTE IN 1";
    // Another command goes out at once meanwhile.
    QTest::mouseClick(view->Control<QToolButton>(QLatin1String("StartButton")), Qt::LeftButton);
    ASSERT_TRUE(commandArrives(1));
    EXPECT_EQ(commands(), (QStringList { "SMPTE IN 1", "SMPTE START" }));

    ASSERT_TRUE(device_double.release(QStringLiteral("audio")));
    ASSERT_TRUE(commandArrives(2));
    EXPECT_EQ(commands(), (QStringList { "SMPTE IN 1", "SMPTE START", "SMPTE IN 0" }));
    qint64 released = -1, internal = -1;
    for (const QJsonObject &entry : device_double.record()) {
        if (entry.value(QStringLiteral("kind")).toString() == QLatin1String("released"))
            released = entry.value(QStringLiteral("seq")).toInteger();
        if (entry.value(QStringLiteral("command")).toString() == QLatin1String("SMPTE IN 0"))
            internal = entry.value(QStringLiteral("seq")).toInteger();
    }
    EXPECT_GT(internal, released) << "SMPTE IN 0 left only once SMPTE IN 1 was answered";
}

TEST(TimecodeViewPanel, RecordsShowTheirSignatureVersionSourceAndLevel)
{
    TimecodeViewPanel view;
    // Not valid: the text, and nothing else changes.
    const struct
    {
        quint16 signature, version;
        const char *text;
    } invalid[] = { { 99, 110, "HTTP: 110" }, { SMPTEInfo::kSignature, 2, "Format: 2" }, { 0x3C68, 1, "   Error   " } };
    for (const auto &c : invalid) {
        SMPTEInfo info;
        info.setSignature(c.signature);
        info.setVersion(c.version);
        view.PopulateUI(info);
        EXPECT_EQ(view.TimecodeDisplay()->text(), QLatin1String(c.text));
    }
    EXPECT_EQ(SMPTEInfo::Failure(70000).version(), 4464);
    // A good head cut short is no record: the failure text, not its timecode.
    for (const int length : { 4, 15 }) {
        view.PopulateUI(Record(0, 0, 0, 0, 1));
        ASSERT_EQ(view.TimecodeDisplay()->text(), QLatin1String("01:02:03:04"));
        view.PopulateUI(SMPTEInfo::FromReply(Record(0, 0, 0, 0, 1).StringValue(true).left(length)));
        EXPECT_EQ(view.TimecodeDisplay()->text(), QLatin1String("   Error   ")) << length;
        EXPECT_EQ(view.SourceLED()->onColor(), QColor(0x804000)) << length;
    }

    view.PopulateUI(Record(0, 0, 0, 0, 1));
    EXPECT_EQ(view.SourceLED()->onColor(), QColor(0x00FF44));
    EXPECT_FALSE(view.AudioLabel()->isVisibleTo(&view));
    view.PopulateUI(Record(0, 0, 0, 0, 0));
    EXPECT_EQ(view.SourceLED()->onColor(), QColor(0x181818));
    // Source 2 selects neither and leaves the LED.
    view.PopulateUI(Record(2));
    EXPECT_FALSE(view.SourceInternal()->selected() || view.SourceAudio()->selected());
    EXPECT_EQ(view.SourceLED()->onColor(), QColor(0x181818));

    // Audio: the ring's average against the label's bands.
    view.PopulateUI(Record(1, 0, 255, 1)); // 0 dBFS fills the ring
    EXPECT_EQ(view.AudioLabel()->text(), QStringLiteral(".0 dBFS"));
    view.PopulateUI(Record(1, 0, 255, 0));
    EXPECT_EQ(view.AudioLabel()->text(), QStringLiteral("No Signal"));
    EXPECT_EQ(view.SourceLED()->onColor(), QColor(0x181818));
    // No positive span: the smallest reading for six records, then real ones again.
    view.PopulateUI(Record(1, 9, 9, 1));
    EXPECT_EQ(view.AudioLabel()->text(), QStringLiteral("Low Signal"));
    EXPECT_EQ(view.SourceLED()->onColor(), QColor(0xFFFF22));
    for (int i = 0; i < 5; ++i)
        view.PopulateUI(Record(1, 0, 255, 1));
    EXPECT_EQ(view.AudioLabel()->text(), QStringLiteral("Low Signal"));
    view.PopulateUI(Record(1, 0, 255, 1));
    EXPECT_EQ(view.AudioLabel()->text(), QStringLiteral(".0 dBFS"));
    EXPECT_EQ(view.SourceLED()->onColor(), QColor(0x00FF44));
}

TEST(TimecodeViewPanel, AChosenSourceHoldsForThreeValidRecords)
{
    TimecodeViewPanel view;
    view.PopulateUI(Record(0));
    view.SourceAudio_UserSelected();
    view.SourceAudio()->setSelected(true);
    for (int i = 0; i < 3; ++i) {
        view.PopulateUI(Record(0));
        // Records that are not valid do not count.
        view.PopulateUI(SMPTEInfo::Failure(110));
        EXPECT_TRUE(view.SourceAudio()->selected()) << i;
    }
    view.PopulateUI(Record(0));
    EXPECT_TRUE(view.SourceInternal()->selected());
    EXPECT_FALSE(view.SourceAudio()->selected());
}

} // namespace

// Clear, Stop and Start are framed buttons whose edge reads at 3:1 against
// the page and their face in either appearance, as the walk reads every
// button's (their raised-on-hover faces showed a picture's grey frame at
// 1.06-1.11:1); every other edge of the view holds it too.
TEST(TimecodeViewPanel, ItsButtonsEdgesReadAtThreeToOne)
{
    OutlineStyle::Install();
    TestSupport::inEachAppearance([&](const QString &look) {
        SCOPED_TRACE(look.toStdString());
        TimecodeViewPanel view;
        view.setAutoFillBackground(true);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, TestSupport::kProgramWaitMs));
        QStringList read;
        for (const EdgeReading::Reading &reading : EdgeReading::ReadPainted(&view)) {
            read << reading.control;
            if (reading.enabled) {
                EXPECT_GE(reading.contrast, 3.0) << qPrintable(EdgeReading::Describe(reading));
            }
        }
        for (const char *name : { "ClearButton", "StopButton", "StartButton" })
            EXPECT_TRUE(read.join(u'\n').contains(QLatin1String(name))) << name << " not read among\n"
                                                                        << qPrintable(read.join(u'\n'));
    });
}

// Narrower than the display and its buttons side by side (the status host at
// twice the scale), the buttons go under the display, not over it; wide
// enough, they stand beside it.
TEST(TimecodeViewPanel, ItsButtonsNeverStandOverTheDisplay)
{
    // Placed as the status host places its page: its bounds set, whatever its least size.
    QWidget host;
    host.resize(600, 300);
    auto *view = new TimecodeViewPanel(&host);
    view->show();
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host, TestSupport::kProgramWaitMs));
    for (const int width : { 280, 520 }) {
        SCOPED_TRACE(width);
        view->setGeometry(0, 0, width, 240);
        QCoreApplication::processEvents();
        const QRect display = view->TimecodeDisplay()->geometry();
        for (const char *name : { "ClearButton", "StopButton", "StartButton" }) {
            const auto *button = view->findChild<QToolButton *>(QLatin1String(name));
            ASSERT_TRUE(button) << name;
            EXPECT_FALSE(button->geometry().intersects(display)) << name << " over the display";
            if (width == 520) {
                EXPECT_GT(button->geometry().left(), display.right()) << name << " beside the display";
            } else {
                EXPECT_GT(button->geometry().top(), display.bottom()) << name << " under the display";
            }
        }
    }
}
