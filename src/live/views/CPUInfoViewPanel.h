// The processor information of a live show controller: its processes (from
// "STAT"), uptime, loads, memory and temperature (polled every 5 s with
// "/get.cgi?req=cpu") and its versions. The Option key shows the processes'
// own names in place of their captions.
#pragma once

#include "live/LiveViewPanel.h"

#include <QPointer>
#include <QTimer>

class BarGraph;
class CPUInfo;
class FrameGate;
class LEDIndicator;
class QGridLayout;
class QLabel;

class StatusWheel;

class CPUInfoViewPanel : public LiveViewPanel
{
    Q_OBJECT

public:
    static constexpr int kPollMs = 5000;
    static constexpr int kProcesses = 13;

    explicit CPUInfoViewPanel(QWidget *parent = nullptr);

    void ActivatePanel(bool active) override;
    void HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                              qint64 errorCode) override;
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override;
    // Its frame gate keeps only the newest message of each kind.
    bool HearsNewestOnly() const override { return true; }
    void TimerAction();
    void KeyDetector_OptionDown();
    void KeyDetector_OptionUp();

    quint16 boardID() const { return mBoardID; }
    QTimer *timer() const { return mTimer; }
    // The caption or process name a label shows while the key is up or down.
    static QString ProcessCaption(int process, bool thirdGeneration);
    static QString ProcessName(int process, bool thirdGeneration);
    // A load per core as the label shows it ("45.7%"); "-" without cores.
    static QString LoadText(quint32 load, quint16 cores);

protected:
    bool event(QEvent *event) override;

private:
    struct Process
    {
        LEDIndicator *led;
        QLabel *label;
    };
    void StatusMessage(const QByteArray &data);
    void ShowInfo(const CPUInfo &info);
    void ResetFigures();
    QLabel *Value(const QString &name, bool bold = true);
    // The facts go in two pairs a row where the view is wide enough, else one.
    void FlowFacts();
    // The processes go in three columns where the view is wide enough, else in two or one.
    void FlowProcesses();
    int Room() const;

    quint16 mBoardID = 0;
    bool mNamesShown = false;
    QPointer<QTimer> mTimer;
    // The LEDs follow the newest status at most once a frame.
    FrameGate *mGate;
    StatusWheel *mLoadIndicator;
    QLabel *mUptime;
    QLabel *mLoadLabels[3];
    BarGraph *mLoadBars[3];
    QLabel *mMemoryLabel;
    BarGraph *mMemoryBar;
    QLabel *mTempTitle;
    BarGraph *mTempBar;
    QLabel *mTempValue;
    Process mProcesses[kProcesses];
    QGridLayout *mProcessGrid;
    int mProcessColumns = 3;
    static constexpr int kFacts = 10;
    QGridLayout *mFacts;
    QLabel *mFactLabels[kFacts][2];
    int mFactColumns = 2;
};
