// A live show controller's timecode reader: the timecode on an LCD, its source
// (internal clock or audio input) with a selector, the source LED and the
// audio level meter, and the Clear, Stop and Start commands. It asks
// "/get.cgi?req=smpte" again as each reply is handled (at most every 16 ms),
// and a 2 s timer starts the chain again when replies stop coming.
#pragma once

#include "live/LiveViewPanel.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <array>

class LCDView;
class LEDIndicator;
class QBoxLayout;
class QButtonGroup;
class QLabel;

class SegmentedBarGraph;
class SMPTEInfo;
class SuperRadioButton;

class TimecodeViewPanel : public LiveViewPanel
{
    Q_OBJECT

public:
    static constexpr int kTimerMs = 2000;
    static constexpr int kMinimumGapMs = 16;
    static constexpr int kRingSize = 6;
    // Valid records after a source choice before the selector follows the device again.
    static constexpr qint64 kSourceLockout = 3;

    explicit TimecodeViewPanel(QWidget *parent = nullptr);

    void ActivatePanel(bool active) override;
    void HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                              qint64 errorCode) override;
    void TimerAction();
    void RequestSMPTEInfo();
    void PopulateUI(const SMPTEInfo &info);
    static double GetVolumeFromRange(quint8 lowLevel, quint8 highLevel);

    void SourceInternal_UserSelected();
    void SourceAudio_UserSelected();
    void StopButton_Pressed();
    void StartButton_Pressed();
    void ClearButton_Pressed();

    LCDView *TimecodeDisplay() const { return mDisplay; }
    SuperRadioButton *SourceInternal() const { return mSourceInternal; }
    SuperRadioButton *SourceAudio() const { return mSourceAudio; }
    LEDIndicator *SourceLED() const { return mSourceLED; }
    SegmentedBarGraph *AudioMeter() const { return mAudioMeter; }
    QLabel *AudioLabel() const { return mAudioLabel; }
    qint64 sourceMenuLockout() const { return mSourceMenuLockout; }
    QTimer *timer() const { return mTimer; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Send(const QString &command);
    // The input source: a quick second choice waits for the first one's answer.
    void SendSetting(const QString &command);
    void AudioSteps(const SMPTEInfo &info);

    QPointer<QTimer> mTimer;
    QTimer *mNextRequest;
    QElapsedTimer mSinceRequest;
    qint64 mSourceMenuLockout = 0;
    std::array<float, kRingSize> mVolumes {};
    qint64 mVolumesIndex = 0;
    LCDView *mDisplay;
    // The display and its buttons: side by side, or the buttons under the
    // display where the view is too narrow for both (at twice the scale the
    // buttons stood over the display).
    QBoxLayout *mTop = nullptr;
    int mSideBySideWidth = 0;
    SuperRadioButton *mSourceInternal;
    SuperRadioButton *mSourceAudio;
    QButtonGroup *mSourceGroup;
    LEDIndicator *mSourceLED;
    SegmentedBarGraph *mAudioMeter;
    QLabel *mAudioLabel;
};
