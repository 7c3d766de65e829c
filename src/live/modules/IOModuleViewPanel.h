// The live I/O module monitor of a third-generation controller: the strip of
// its eight module slots with each slot's kind ("STAT") and LED ("FPIN",
// stepped by BlinkClock), and below it the live data ("MODD") of the picked
// slot in a sub-panel of the module's kind, or a one-line notice. The monitor
// is its device's only module observer: it holds the registration of the
// picked slot alone, and none while inactive or suspended. Commands go out as
// Dravish texts through the editor window (IOModuleCommands.cpp); the data
// message's dispatch is IOModuleDispatch.cpp. Every data message moves the
// calibration run on; what it shows goes through a FrameGate, so under heavy
// traffic the sub-panel is written at most once a frame, with the newest.
#pragma once

#include "controls/drawing/IndicatorCore.h"
#include "live/LiveViewPanel.h"

#include <QColor>
#include <QDateTime>
#include <QLocale>
#include <QPointer>
#include <array>

class EditorPanelView;
class FrameGate;
class IODMXSubpanel;
class IOIO8Subpanel;
class IOMIDISubpanel;
class IORelaySubpanel;
class IOSerialSubpanel;
class IOStationSubpanel;
class ModuleChooser;
class SuperListBox;
struct ModuleStatusMessage;

class IOModuleViewPanel : public LiveViewPanel
{
    Q_OBJECT

public:
    static constexpr int kSlots = 8;
    // A station's calibration that has no result 60 s after its request ends the run.
    static constexpr int kStationTimeoutMs = 60000;

    explicit IOModuleViewPanel(QWidget *parent = nullptr);
    ~IOModuleViewPanel() override;

    void ActivatePanel(bool active) override;
    void SelectSubpanel(const QString &name) override;
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override;

    // ---- Slots and LEDs
    void SelectModule(qint64 index);
    qint64 selectedModuleIndex() const { return mSelectedModuleIndex; }
    quint32 registeredMessageID() const { return mOldMessageID; }
    quint8 moduleMap(int index) const { return mModuleMap[size_t(index)]; }
    QColor liveLEDColor(int index) const { return mLEDs.shown(index); }
    static QColor DarkLEDColor();
    void ModuleList_SelectionChanged(int index);
    void ModuleList_DoublePressed(int index);
    void DoConfigure();

    // ---- The data message (IOModuleDispatch.cpp)
    // Shows the message: its notice, or its kind's sub-panel written from it.
    void HandlePortStatusMessage(const QByteArray &data);
    void CloseAllSubpanels();
    // Messages handled so far, whatever they showed (benchmark).
    qint64 messagesHandled() const { return mMessagesHandled; }

    // ---- Commands and the calibration run (IOModuleCommands.cpp)
    void DoRescan();
    void DoResetStatistics();
    void DoCalibrate(qint64 station);
    void CalibrateNextStation();
    void DoSetThreshold(qint64 threshold);
    void DoShowSetThresholdWindow();
    void DoSelectionChanged(int row);
    // The requested station gave no result in time: the run ends with a message naming it.
    void StationTimedOut();
    bool stationTimerRunning() const;
    // A station message's part in the run, for every message whether shown or
    // not: the step the last one asked for, the bounds, the flags.
    void TrackCalibration(const ModuleStatusMessage &message);
    // The bounds of the last station message (0 and 4096 without a calibrated station).
    qint64 trimLow() const { return mTrimLow; }
    qint64 trimHigh() const { return mTrimHigh; }
    const QList<qint64> &calibrateStations() const { return mCalibrateStations; }
    qint64 calibrateStation() const { return mCalibrateStation; }
    qint64 calibrateStarting() const { return mCalibrateStarting; }
    bool calibratingSeen() const { return mCalibratingSeen; }
    bool calibrateOnNextUpdate() const { return mCalibrateOnNextUpdate; }

    // ---- Shared by the sub-panels' steps
    // Removes rows from the end or adds empty ones, the others kept as they are.
    static void SetRowCount(SuperListBox *list, int count);
    static void SetRowText(SuperListBox *list, int row, const QStringList &texts);
    // The current local day, read again only when the clock shows another
    // minute than at the last read (a day starts at a minute's start in every
    // zone): each read converts to the zone, and a busy port's rows ask for the
    // day up to 60 times a second.
    static QDate Today();
    // "Never" for 0; the time alone on the current day, else date and time.
    static QString MakeDateString(const QDateTime &time);
    // The device's seconds since 1970, shown at offset zero.
    static QString MakeDateString(quint32 seconds);
    // The same against a current day read once for a whole message.
    static QString MakeDateString(quint32 seconds, const QDate &today);
    // And against the locale read with it; a list's rows often share one
    // time, so the last text is kept for the next row.
    static QString MakeDateString(quint32 seconds, const QDate &today, const QLocale &locale);
    // The show configuration's receive threshold of the picked slot, 1800 without one.
    qint64 ConfiguredThreshold() const;

    // ---- Controls
    ModuleChooser *ModuleList() const { return mModuleList; }
    QLabel *NoModuleLabel() const { return mNoModuleLabel; }
    EditorPanelView *ScrollView() const { return mScrollView; }
    IODMXSubpanel *dmxSubpanel() const;
    IOIO8Subpanel *io8Subpanel() const;
    IOMIDISubpanel *midiSubpanel() const;
    IORelaySubpanel *relaySubpanel() const;
    IOSerialSubpanel *serialSubpanel() const;
    IOStationSubpanel *stationSubpanel() const;

protected:
    void Opening() override;
    void PanelDidResume() override;
    bool PanelWillBeSuspended() override;

private:
    void TakePortStatusMessage(const QByteArray &data);
    void StatusMessage(const QByteArray &data);
    void PanelInfo(const QByteArray &data);
    void LEDTimer(int phase);
    void RefreshStrip();
    void SpeakStrip();
    void ShowNotice(const QString &text);
    template<class Subpanel> Subpanel *Place(QPointer<Subpanel> &slot);
    void SendCommand(const QString &text) const;
    QString SlotCommand() const;
    void EndRunWithDialog(qint64 low, qint64 high);
    void EndRun();
    void SetThresholdFor(qint64 slotIndex, qint64 threshold);

    std::array<quint8, kSlots> mModuleMap {};
    qint64 mSelectedModuleIndex = -1;
    quint32 mOldMessageID = 0;
    IndicatorCore::SlotLEDs mLEDs;
    bool mActive = false;
    qint64 mMessagesHandled = 0;
    FrameGate *mGate = nullptr;
    qint64 mTrimLow = 0;
    qint64 mTrimHigh = 4096;

    ModuleChooser *mModuleList;
    QLabel *mNoModuleLabel;
    EditorPanelView *mScrollView;
    QPointer<IODMXSubpanel> mDMXSubpanel;
    QPointer<IOIO8Subpanel> mIO8Subpanel;
    QPointer<IOMIDISubpanel> mMIDISubpanel;
    QPointer<IORelaySubpanel> mRelaySubpanel;
    QPointer<IOSerialSubpanel> mSerialSubpanel;
    QPointer<IOStationSubpanel> mStationSubpanel;

    QList<qint64> mCalibrateStations;
    qint64 mCalibrateStation = 0;
    qint64 mCalibrateStarting = 0;
    bool mCalibratingSeen = false;
    bool mCalibrateOnNextUpdate = false;
    // The slot the run calibrates; a change of slot ends it.
    qint64 mCalibrateSlot = -1;
    QTimer *mStationTimer;
};
