// A station bus module's live data: the bus kind, the receive threshold of a
// two-wire bus as the show configuration holds it, and a row per known button
// station with its calibration; trimLow to trimHigh is the range of receive
// levels every calibrated station can use, which colours the bounds.
#pragma once

#include "device/controller/messages/ModuleStatusRecords.h"
#include "editor/panels/MVEditorPanel.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QStringList>
#include <vector>

class IOModuleViewPanel;
class QLabel;
class QPainter;
class SuperListBox;
class StationStatus;
class SuperPushButton;
struct ModuleStatusMessage;

class IOStationSubpanel : public MVEditorPanel
{
    Q_OBJECT

public:
    explicit IOStationSubpanel(QWidget *parent = nullptr);

    // The station step (the run's part is the monitor's TrackCalibration): a
    // message without all 64 stations changes nothing.
    bool Take(IOModuleViewPanel &host, const ModuleStatusMessage &message);
    // The highest low end and the lowest high end of the calibrated stations' ranges.
    static void Bounds(const QList<StationStatus> &stations, qint64 &low, qint64 &high);
    // "Brevond", "Quarn", "KPX-204" or "Unknown".
    static QString ModelText(quint16 modelID);
    // The colour of a calibration window's bounds: green above 500, yellow above 100, else red.
    static QColor WindowColor(qint64 width);
    // The painted colour of a cell's text; invalid for the label colour.
    QColor CellColor(int row, int column, const QString &text) const;

    qint64 trimLow = 0;
    qint64 trimHigh = 0;

    QLabel *ProtocolField() const { return mProtocolField; }
    QLabel *ThresholdLabel() const { return mThresholdLabel; }
    QLabel *ThresholdField() const { return mThresholdField; }
    SuperPushButton *SetThresholdButton() const { return mSetThresholdButton; }
    SuperPushButton *DiscoverButton() const { return mDiscoverButton; }
    SuperPushButton *CalibrateButton() const { return mCalibrateButton; }
    SuperPushButton *ResetButton() const { return mResetButton; }
    SuperListBox *List() const { return mList; }
    // The cell texts made so far: a cell whose part of the record stays keeps its text.
    qint64 cellTextsMade() const { return mCellTextsMade; }
    // Columns shown: 7 on a two-wire bus, 6 on a five-wire one.
    int shownColumns() const;

private:
    // What a row's texts were made from: a cell is made again only when its part changes.
    struct RowInputs
    {
        qint64 number = 0;
        StationStatus station;
        // The monitor's calibration run, for this station.
        bool waiting = false;
        bool starting = false;
        bool calibrating = false;
        // The row's texts made from them.
        QStringList texts;
    };
    static QString CalibrationText(const RowInputs &in);
    IOModuleViewPanel *host() const;
    bool PaintCalibration(QPainter *g, int row, int x, int y) const;

    QLabel *mProtocolField;
    QLabel *mThresholdLabel;
    QLabel *mThresholdField;
    SuperPushButton *mSetThresholdButton;
    SuperPushButton *mDiscoverButton;
    SuperPushButton *mCalibrateButton;
    SuperPushButton *mResetButton;
    SuperListBox *mList;
    std::vector<RowInputs> mRowInputs;
    qint64 mCellTextsMade = 0;
    QDate mRowsToday;
    QLocale mRowsLocale;
};
