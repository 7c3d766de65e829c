// The module commands, each one Dravish text through the editor window, and
// the station calibration run: a queue of the listed stations, one request
// after the other as the station messages report results, then the dialog
// that recommends the receive threshold all of them can use. The run belongs
// to the slot it started on: another slot ends it, and a threshold chosen in a
// dialog goes to the slot the dialog was opened for.
#include "live/modules/IOModuleViewPanel.h"

#include "common/SystemHooks.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/lists/SuperListBox.h"
#include "editor/EditorHost.h"
#include "live/LiveHooks.h"
#include "device/controller/messages/ModuleStatusMessage.h"
#include "live/modules/IOStationSubpanel.h"
#include "show/config/ShowConfig.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr qint64 kMaximumThreshold = 4095;
// calibrationLow from here on is a state code, not a result.
constexpr quint16 kFirstStateCode = 4095;
constexpr qint64 kDefaultThreshold = 1800;

QString SlotName(qint64 slotIndex)
{
    return QStringLiteral("MOD%1").arg(slotIndex + 1);
}

} // namespace

QString IOModuleViewPanel::SlotCommand() const
{
    return SlotName(mSelectedModuleIndex);
}

void IOModuleViewPanel::SendCommand(const QString &text) const
{
    // What the module does shows in its next messages; the answer is not awaited.
    if (EditorHost *host = editorWindow())
        host->SendDravish(text);
}

void IOModuleViewPanel::DoRescan()
{
    SendCommand(SlotCommand() + QStringLiteral(";\"module.rescan\"=1"));
}

void IOModuleViewPanel::DoResetStatistics()
{
    SendCommand(SlotCommand() + QStringLiteral("CL"));
}

void IOModuleViewPanel::DoCalibrate(qint64 station)
{
    if (station > 0) {
        // One station alone is no run: no queue, no dialog.
        SendCommand(SlotCommand() + QStringLiteral(";\"module.calibrate\"=%1").arg(station));
        return;
    }
    if (!mStationSubpanel)
        return;
    mCalibrateStations.clear();
    SuperListBox *list = mStationSubpanel->List();
    for (int row = 0; row < list->RowCount(); ++row)
        mCalibrateStations.prepend(qint64(list->CellText(row, 0).toDouble()));
    mCalibrateSlot = mSelectedModuleIndex;
    CalibrateNextStation();
}

void IOModuleViewPanel::CalibrateNextStation()
{
    if (!mCalibrateStations.isEmpty()) {
        const qint64 station = mCalibrateStations.takeLast();
        mCalibrateStation = station;
        mCalibrateStarting = station;
        SendCommand(SlotCommand() + QStringLiteral(";\"module.calibrate\"=%1").arg(station));
        mCalibratingSeen = false;
        mStationTimer->start();
        return;
    }
    const qint64 low = mTrimLow;
    const qint64 high = mTrimHigh;
    const qint64 slotIndex = mCalibrateSlot >= 0 ? mCalibrateSlot : mSelectedModuleIndex;
    EndRun();
    // The dialog waits until the message that ended the run has been handled.
    QTimer::singleShot(0, this, [this, low, high, slotIndex] {
        const qint64 recommended = qint64((double(low) + double(high)) / 2.0);
        SystemHooks::Message message;
        message.text = QStringLiteral("All Stations Calibrated.");
        message.explanation = QStringLiteral("Reliable communication was established with all stations between "
                                             "%1 and %2.\n\nThe recommended Receive Threshold is %3.  Do you want "
                                             "to set it now?")
                                  .arg(low)
                                  .arg(high)
                                  .arg(recommended);
        message.buttons = { QStringLiteral("Set Threshold"), QStringLiteral("Cancel") };
        message.cancelButton = 1;
        QPointer<IOModuleViewPanel> self(this);
        SystemHooks::ShowWindowMessage(message, window(), [self, slotIndex, recommended](int answer) {
            if (answer == 0 && self && !self->Gone())
                self->SetThresholdFor(slotIndex, recommended);
        });
    });
}

void IOModuleViewPanel::StationTimedOut()
{
    const qint64 station = mCalibrateStation;
    if (station == 0)
        return;
    EndRun();
    SystemHooks::Message message;
    message.icon = SystemHooks::MessageIcon::Caution;
    message.text = QStringLiteral("Station %1 did not finish its calibration.").arg(station);
    message.explanation = QStringLiteral("No result came from station %1 within 60 seconds, so the calibration "
                                         "of the remaining stations was stopped.")
                              .arg(station);
    SystemHooks::ShowWindowMessage(message, window(), {});
}

bool IOModuleViewPanel::stationTimerRunning() const
{
    return mStationTimer->isActive();
}

void IOModuleViewPanel::EndRun()
{
    mCalibrateStations.clear();
    mCalibrateStation = 0;
    mCalibrateStarting = 0;
    mCalibrateOnNextUpdate = false;
    mCalibrateSlot = -1;
    mStationTimer->stop();
}

void IOModuleViewPanel::TrackCalibration(const ModuleStatusMessage &message)
{
    // The step the last message asked for comes first, with that message's bounds.
    if (mCalibrateOnNextUpdate) {
        mCalibrateOnNextUpdate = false;
        CalibrateNextStation();
    }
    qint64 low = 0;
    qint64 high = 4096;
    IOStationSubpanel::Bounds(message.stations, low, high);
    for (int k = 0; k < message.stations.size(); ++k) {
        const StationStatus &station = message.stations[k];
        if (!station.present())
            continue;
        const quint16 calibrationLow = station.calibrationLow();
        if (calibrationLow == 0 && station.calibrationHigh() == 0)
            continue;
        if (calibrationLow < kFirstStateCode) {
            if (mCalibratingSeen && k + 1 == mCalibrateStation)
                mCalibrateOnNextUpdate = true;
        } else if (calibrationLow == StationStatus::Calibrating) {
            mCalibratingSeen = true;
        }
    }
    mTrimLow = low;
    mTrimHigh = high;
    // A station seen calibrating has started, unless it still waits in the queue.
    for (int k = 0; k < message.stations.size(); ++k) {
        const StationStatus &station = message.stations[k];
        if (station.present() && station.calibrationLow() == StationStatus::Calibrating
            && !mCalibrateStations.contains(k + 1))
            mCalibrateStarting = 0;
    }
}

void IOModuleViewPanel::DoSetThreshold(qint64 threshold)
{
    SetThresholdFor(mSelectedModuleIndex, threshold);
}

void IOModuleViewPanel::SetThresholdFor(qint64 slotIndex, qint64 threshold)
{
    if (threshold < 0 || threshold > kMaximumThreshold || slotIndex < 0)
        return;
    SendCommand(SlotName(slotIndex) + QStringLiteral(";\"module.threshold\"=%1").arg(threshold));
    EditorHost *host = editorWindow();
    ShowConfig *config = host ? host->showConfig() : nullptr;
    if (!config)
        return;
    config->SetIntValue(QStringLiteral("dmx,ports,%1,threshold").arg(slotIndex), threshold);
    host->StoreConfig();
}

void IOModuleViewPanel::DoShowSetThresholdWindow()
{
    if (!mStationSubpanel)
        return;
    bool ok = false;
    qint64 start = mStationSubpanel->ThresholdField()->text().toLongLong(&ok);
    // The field shows "-" before the first station message.
    if (!ok)
        start = kDefaultThreshold;
    const qint64 slotIndex = mSelectedModuleIndex;
    QPointer<IOModuleViewPanel> self(this);
    LiveHooks::OpenThresholdWindow(mStationSubpanel->SetThresholdButton(), morvantis(), start,
                                   [self, slotIndex](qint64 threshold) {
                                       if (self && !self->Gone())
                                           self->SetThresholdFor(slotIndex, threshold);
                                   });
}

void IOModuleViewPanel::DoSelectionChanged(int row)
{
    if (!mStationSubpanel)
        return;
    mStationSubpanel->CalibrateButton()->setText(
        row < 0 ? QStringLiteral("Calibrate All")
                : QStringLiteral("Calibrate #") + mStationSubpanel->List()->CellText(row, 0));
}
