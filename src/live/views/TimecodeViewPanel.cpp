/*
 * Shows a controller's timecode, its source and the audio input level, and sends the transport and
 * source commands. Each reply is drawn by PopulateUI and leads to the next request, so polling
 * runs as fast as the device answers, limited by a minimum gap. A repeating timer, restarted by
 * each reply, asks again when an answer stays away. Two counters carry state from reply to reply:
 * one keeps the radio buttons still after a user's choice, the other is the place in a ring of
 * level readings that AudioSteps averages.
 */
#include "live/views/TimecodeViewPanel.h"

#include "common/text/StringConversions.h"
#include "common/values/ArrayExtensions.h"
#include "controls/SuperRadioButton.h"
#include "controls/deviceviews/LCDView.h"
#include "controls/deviceviews/LEDIndicator.h"
#include "controls/drawing/Pictures.h"
#include "controls/graphs/BarGraph.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/SMPTEInfo.h"
#include "live/LiveTexts.h"
#include "live/views/AudioScale.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <limits>

namespace {

// The device's LED colours and the LCD's failure backlight.
constexpr QRgb kGreen = 0x00FF44;
constexpr QRgb kDark = 0x181818;
constexpr QRgb kYellow = 0xFFFF22;
constexpr QRgb kFailure = 0x804000;
constexpr QRgb kMeterOn = 0x00FF44;
constexpr QRgb kMeterOff = 0x222222;
constexpr QRgb kDesignBacklight = 0xF2FAFF;
// Hue 0 at saturation 0.4 and full value is a light red, RGB 255, 153, 153.
const QColor kFailureBacklight = QColor::fromHsvF(0.0f, 0.4f, 1.0f);

// Puts the LED's colour into words, so that the state can be told without seeing it. A colour not
// named here, such as the 0x000000 set at construction, counts as "Dark".
QString LEDState(QRgb colour)
{
    switch (colour) {
    case kGreen:
        return QStringLiteral("Green");
    case kYellow:
        return QStringLiteral("Yellow");
    case kFailure:
        return QStringLiteral("Failure");
    default:
        return QStringLiteral("Dark");
    }
}

// Sets colour and description together so that they cannot disagree. QColor ignores the alpha of a
// QRgb, so constants without an alpha byte are still opaque.
void SetLED(LEDIndicator *led, QRgb colour)
{
    led->setOnColor(QColor(colour));
    led->setStateDescription(LEDState(colour));
}

} // namespace

TimecodeViewPanel::TimecodeViewPanel(QWidget *parent)
    : LiveViewPanel(parent)
    , mNextRequest(new QTimer(this))
    , mDisplay(new LCDView(this))
    , mSourceInternal(new SuperRadioButton(QString(), this))
    , mSourceAudio(new SuperRadioButton(QString(), this))
    , mSourceLED(new LEDIndicator(this))
    , mAudioMeter(new SegmentedBarGraph(this))
    , mAudioLabel(new QLabel(QStringLiteral("No Signal"), this))
{
    setObjectName(QStringLiteral("TimecodeViewPanel"));
    resize(468, 159);
    QLabel *timecode = HelpedHeading(QStringLiteral("TimecodeLabel"), QStringLiteral("Timecode:"),
                               QStringLiteral("TimecodeHelpRegion"), QStringLiteral("status-timecode"));
    QLabel *source = HelpedHeading(QStringLiteral("SourceLabel"), QStringLiteral("Source:"),
                             QStringLiteral("TimecodeHelpRegion1"), QStringLiteral("status-timecode-source"));
    mDisplay->setObjectName(QStringLiteral("TimecodeDisplay"));
    mDisplay->setSize(3);
    mDisplay->setBacklight(255);
    mDisplay->setBacklightColor(QColor(kDesignBacklight));
    mDisplay->setFixedSize(217, 44);

    auto *buttons = new QGridLayout;
    buttons->setHorizontalSpacing(4);
    buttons->setVerticalSpacing(0);
    // One row for each button; the loop below makes the button, its caption and its connection
    // from it, so another button needs only another row and its handler.
    const struct
    {
        const char *name, *picture, *caption, *label;
        void (TimecodeViewPanel::*pressed)();
    } kinds[] = {
        { "ClearButton", "SMPTE_Clear", "Clear", "Label1", &TimecodeViewPanel::ClearButton_Pressed },
        { "StopButton", "SMPTE_Stop", "Stop", "Label2", &TimecodeViewPanel::StopButton_Pressed },
        { "StartButton", "SMPTE_Play", "Start", "Label3", &TimecodeViewPanel::StartButton_Pressed },
    };
    int column = 0;
    for (const auto &kind : kinds) {
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(kind.name));
        // Tab reaches each; a click leaves the keys where they were.
        button->setFocusPolicy(Qt::TabFocus);
        // A framed face the style draws, its edge at 3:1 as every button's;
        // the picture is the glyph alone.
        button->setAutoRaise(false);
        Pictures::SetIcon(button, QLatin1String(kind.picture));
        button->setIconSize(QSize(40, 40));
        button->setFixedSize(44, 44);
        auto *label = new QLabel(QLatin1String(kind.caption), this);
        label->setObjectName(QLatin1String(kind.label));
        label->setAlignment(Qt::AlignCenter);
        label->setBuddy(button);
        buttons->addWidget(button, 0, column);
        buttons->addWidget(label, 1, column++);
        connect(button, &QToolButton::clicked, this, kind.pressed);
    }

    mSourceInternal->setObjectName(QStringLiteral("SourceInternal"));
    mSourceInternal->setText(QStringLiteral("Internal"));
    mSourceAudio->setObjectName(QStringLiteral("SourceAudio"));
    mSourceAudio->setText(QStringLiteral("Audio In"));
    // Makes the two radio buttons exclude each other for the user; PopulateUI lifts this for a
    // moment while it shows the device's source.
    mSourceGroup = new QButtonGroup(this);
    mSourceGroup->addButton(mSourceInternal);
    mSourceGroup->addButton(mSourceAudio);
    mSourceLED->setObjectName(QStringLiteral("SourceLED"));
    mSourceLED->setFixedSize(20, 20);
    mSourceLED->setAccessibleName(QStringLiteral("Source"));
    SetLED(mSourceLED, 0x000000);
    mSourceLED->setOffColor(QColor(Qt::black));
    mAudioMeter->setObjectName(QStringLiteral("AudioMeter"));
    mAudioMeter->setAccessibleName(QStringLiteral("Audio level"));
    // The scale is in dBFS, as the label shows it. AudioSteps calls a level low up to -14, one
    // above the bottom of this range.
    mAudioMeter->setMinimum(-15.0);
    mAudioMeter->setMaximum(0.0);
    mAudioMeter->setSegments(32);
    mAudioMeter->onColor = QColor(kMeterOn);
    mAudioMeter->offColor = QColor(kMeterOff);
    mAudioMeter->border = true;
    mAudioMeter->setFixedSize(133, 18);
    mAudioLabel->setObjectName(QStringLiteral("AudioLabel"));
    mAudioLabel->setAlignment(Qt::AlignCenter);
    mAudioLabel->setMinimumWidth(74);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(12, 8, 12, 12);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(4);
    // Headings start in this narrow column and the controls in the next, which sets the controls
    // in by 12 plus the spacing of 12.
    layout->setColumnMinimumWidth(0, 12);
    layout->addWidget(timecode, 0, 0, 1, 3);
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(mDisplay, 0, Qt::AlignTop | Qt::AlignLeft);
    top->addLayout(buttons);
    top->setAlignment(buttons, Qt::AlignLeft);
    top->addStretch(1);
    layout->addLayout(top, 1, 1);
    mTop = top;
    layout->addWidget(source, 2, 0, 1, 3);
    auto *sourceRow = new QHBoxLayout;
    sourceRow->setSpacing(8);
    sourceRow->addWidget(mSourceInternal);
    sourceRow->addWidget(mSourceAudio);
    sourceRow->addSpacing(8);
    sourceRow->addWidget(mSourceLED);
    sourceRow->addSpacing(4);
    sourceRow->addWidget(mAudioMeter);
    sourceRow->addWidget(mAudioLabel);
    sourceRow->addStretch(1);
    layout->addLayout(sourceRow, 3, 1);
    layout->setRowMinimumHeight(2, 28);
    layout->setRowStretch(4, 1);
    // Measured once, after all rows are filled and while the top row still runs left to right.
    // Taken later from a stacked row it would be too small, and resizeEvent would compare with the
    // wrong limit.
    mSideBySideWidth = layout->minimumSize().width();

    // Fires once for each start, to send a request held back by the minimum gap;
    // HTTP_ReceiveResponse starts it.
    mNextRequest->setSingleShot(true);
    connect(mNextRequest, &QTimer::timeout, this, &TimecodeViewPanel::RequestSMPTEInfo);
    connect(mSourceInternal, &SuperRadioButton::UserSelected, this, &TimecodeViewPanel::SourceInternal_UserSelected);
    connect(mSourceAudio, &SuperRadioButton::UserSelected, this, &TimecodeViewPanel::SourceAudio_UserSelected);
}

void TimecodeViewPanel::resizeEvent(QResizeEvent *event)
{
    LiveViewPanel::resizeEvent(event);
    // Puts the buttons under the display when the view is narrower than the side-by-side layout
    // needs; a width equal to that limit still keeps them beside it.
    const QBoxLayout::Direction direction
        = width() < mSideBySideWidth ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (mTop && mTop->direction() != direction)
        mTop->setDirection(direction);
}

// The result need not be finite; AudioSteps tests for that before it makes an integer of it.
double TimecodeViewPanel::GetVolumeFromRange(quint8 lowLevel, quint8 highLevel)
{
    return AudioScale::GetVolumeFromRange(lowLevel, highLevel);
}

void TimecodeViewPanel::ActivatePanel(bool active)
{
    if (!active) {
        if (mTimer)
            mTimer->stop();
        return;
    }
    // The first request goes out at once instead of after a full timer interval; its reply then
    // keeps the polling going.
    RestartTimer(mTimer, kTimerMs, &TimecodeViewPanel::TimerAction);
    TimerAction();
    // Forgets the old readings, so the next audio reply fills the ring anew instead of averaging
    // with levels from an earlier activation.
    mVolumesIndex = -1;
    mAudioMeter->setEnabled(false);
    mAudioLabel->hide();
    // The radio buttons stay disabled until a valid reply has told the real source; PopulateUI
    // enables them.
    mSourceInternal->setEnabled(false);
    mSourceAudio->setEnabled(false);
}

void TimecodeViewPanel::TimerAction()
{
    if (!Gone())
        RequestSMPTEInfo();
}

void TimecodeViewPanel::RequestSMPTEInfo()
{
    if (Gone() || !morvantis())
        return;
    // Drops a request still waiting for its gap, as this one takes its place; otherwise two would
    // follow each other. The clock starts with the request, so the gap is measured from request to
    // request and not from the reply.
    mNextRequest->stop();
    mSinceRequest.start();
    morvantis()->RequestSMPTEInfo(this, QVariant());
}

void TimecodeViewPanel::HTTP_ReceiveResponse(const QByteArray &reply, qint64, const QVariant &, qint64 errorCode)
{
    if (Gone())
        return;
    // Any reply, even a failed one, starts the interval again, so the timer fires only after
    // kTimerMs without an answer.
    if (mTimer && mTimer->isActive())
        mTimer->start();
    SMPTEInfo info;
    if (errorCode == 0) {
        info = SMPTEInfo::FromReply(reply);
    } else {
        LogReplyError("TimecodeViewPanel", errorCode);
        // An error travels as an info too: its signature marks the failure and its version holds
        // the error code, which PopulateUI prints after "HTTP:".
        info = SMPTEInfo::Failure(errorCode);
    }
    PopulateUI(info);
    // At once, but never closer than a frame after the last request.
    const qint64 waited = mSinceRequest.isValid() ? mSinceRequest.elapsed() : kMinimumGapMs;
    // If the gap were 40 ms and the reply came after 15, the next request would wait another 25;
    // after 40 or more it goes out directly. A wait already running is not started again, so
    // further replies cannot push it back.
    if (waited >= kMinimumGapMs)
        RequestSMPTEInfo();
    else if (!mNextRequest->isActive())
        mNextRequest->start(int(kMinimumGapMs - waited));
}

void TimecodeViewPanel::PopulateUI(const SMPTEInfo &info)
{
    // A reply that cannot be used changes only the display and the LED. The radio buttons, the
    // meter, the ring and the lockout count keep their state for the next valid reply.
    if (!info.IsValid()) {
        if (info.signature() == SMPTEInfo::kFailureSignature)
            mDisplay->setText(QStringLiteral("HTTP: %1").arg(info.version()));
        else if (info.OtherVersion())
            mDisplay->setText(QStringLiteral("Format: %1").arg(info.version()));
        else
            mDisplay->setText(QStringLiteral("   Error   "));
        mDisplay->setBacklightColor(kFailureBacklight);
        mDisplay->update();
        SetLED(mSourceLED, kFailure);
        return;
    }
    mDisplay->setText(StringConversions::LTCString(info.timecode()));
    // Opaque black: the LCD's own colour of the appearance.
    mDisplay->setBacklightColor(QColor(Qt::black));
    mDisplay->update();
    // After the user picks a source, this many valid replies leave the radio buttons alone, since
    // an answer that still names the old source would switch them back. Failed replies do not
    // count down.
    if (mSourceMenuLockout != 0) {
        --mSourceMenuLockout;
    } else {
        if (!mSourceInternal->isEnabled()) {
            mSourceInternal->setEnabled(true);
            mSourceAudio->setEnabled(true);
        }
        // A source other than the two selects neither.
        mSourceGroup->setExclusive(false);
        // An exclusive QButtonGroup does not let its checked button be unchecked, so with
        // exclusivity on, a source of 2 would leave the last choice showing.
        mSourceInternal->setSelected(info.source() == 0);
        mSourceAudio->setSelected(info.source() == 1);
        mSourceGroup->setExclusive(true);
    }
    // For the internal source the LED tells whether the clock runs; for audio, AudioSteps sets it
    // from the signal.
    if (info.source() == 0)
        SetLED(mSourceLED, info.internalRunning() != 0 ? kGreen : kDark);
    if (info.source() == 1) {
        AudioSteps(info);
    } else {
        mAudioMeter->setEnabled(false);
        mAudioLabel->hide();
        // Coming back to the audio source then begins with a fresh ring.
        mVolumesIndex = -1;
    }
}

void TimecodeViewPanel::AudioSteps(const SMPTEInfo &info)
{
    mAudioMeter->setEnabled(true);
    mAudioLabel->show();
    const double level = GetVolumeFromRange(info.lowLevel(), info.highLevel());
    // Converting an infinite or NaN value to an integer is undefined in C++, so such a level
    // becomes the lowest qint64 instead. Finite levels lose their fraction towards zero: -12.7
    // becomes -12.
    const qint64 reading = std::isfinite(level) ? qint64(level) : std::numeric_limits<qint64>::min();
    if (mVolumesIndex < 0) {
        // The first reading fills the whole ring, so the average equals it at once instead of
        // starting from stale values.
        mVolumes.fill(float(reading));
        mVolumesIndex = 0;
    } else {
        mVolumes[size_t(mVolumesIndex)] = float(reading);
        // Wraps to 0 after the last slot, so each new reading replaces the oldest.
        mVolumesIndex = mVolumesIndex < kRingSize - 1 ? mVolumesIndex + 1 : 0;
    }
    const double average = ArrayExtensions::Average(QList<float>(mVolumes.begin(), mVolumes.end()));
    mAudioMeter->setValue(float(average));
    // The signal flag outranks the level: with bit 0 clear the label says "No Signal" whatever the
    // average. Otherwise an average of exactly -14 is still low, while -13.5 is shown as a number
    // with a green LED. One non-finite reading pulls the average far below -14 until it leaves the
    // ring.
    if ((info.signalFlags() & 1) == 0) {
        SetLED(mSourceLED, kDark);
        mAudioLabel->setText(QStringLiteral("No Signal"));
    } else if (average <= -14.0) {
        SetLED(mSourceLED, kYellow);
        mAudioLabel->setText(QStringLiteral("Low Signal"));
    } else {
        SetLED(mSourceLED, kGreen);
        mAudioLabel->setText(LiveTexts::OneDecimal(average) + QStringLiteral(" dBFS"));
    }
}

// Does nothing without a controller. The transport buttons change nothing on the panel themselves;
// their effect shows with a later reply.
void TimecodeViewPanel::Send(const QString &command)
{
    if (morvantis())
        morvantis()->SendDravish(command, nullptr, QVariant(), -1);
}

void TimecodeViewPanel::SendSetting(const QString &command)
{
    if (morvantis())
        morvantis()->SendDravishSetting(command);
}

void TimecodeViewPanel::SourceInternal_UserSelected()
{
    // The number sent is the one a reply gives back as source(): 0 for internal, 1 for audio.
    SendSetting(QStringLiteral("SMPTE IN 0"));
    mSourceMenuLockout = kSourceLockout;
}

void TimecodeViewPanel::SourceAudio_UserSelected()
{
    SendSetting(QStringLiteral("SMPTE IN 1"));
    // Each choice sets the full count again, so a quick second change is protected as long as the
    // first.
    mSourceMenuLockout = kSourceLockout;
}

void TimecodeViewPanel::StopButton_Pressed()
{
    Send(QStringLiteral("SMPTE STOP"));
}

void TimecodeViewPanel::StartButton_Pressed()
{
    Send(QStringLiteral("SMPTE START"));
}

void TimecodeViewPanel::ClearButton_Pressed()
{
    Send(QStringLiteral("SMPTE CLEAR"));
}
