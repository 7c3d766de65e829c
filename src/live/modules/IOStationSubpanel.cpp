/*
 * Shows a station bus module as a list of the stations present, and passes button presses and
 * selections on to the monitor found through host(). Take turns a complete message into labels,
 * calibration bounds and rows, and keeps each row's last inputs and texts so that unchanged texts
 * are not made again. CellColor and PaintCalibration work from the list's texts and from trimLow
 * and trimHigh, so the wording of a cell also decides how it is drawn. Take reads the calibration
 * run's state from the monitor without changing it.
 */
#include "live/modules/IOStationSubpanel.h"

#include "common/colors/ColorExtensions.h"
#include "common/text/LocaleFormat.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/lists/SuperListBox.h"
#include "device/controller/messages/ModuleStatusMessage.h"
#include "live/modules/IOModuleLists.h"
#include "live/modules/IOModuleViewPanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QScopeGuard>

namespace {

// The module map's two-wire station bus module.
constexpr quint8 kTwoWire = 7;
// A calibration low from here up is a state and not a measured value: 4094 still counts as a
// bound, 4095 does not.
constexpr quint16 kFirstStateCode = 4095;
// The date columns are wider than designed: a date and a time fit.
const QString kTwoWireWidths = QStringLiteral("50,60,120,150,170,150,*");
// A width of 0 hides the calibration column.
const QString kFiveWireWidths = QStringLiteral("50,60,120,150,170,150,0");

bool Same(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

IOStationSubpanel::IOStationSubpanel(QWidget *parent)
    : MVEditorPanel(parent)
    , mProtocolField(IOModuleLists::Value(this, QStringLiteral("ProtocolField")))
    , mThresholdLabel(
          IOModuleLists::Caption(this, QStringLiteral("ThresholdLabel"), QStringLiteral("Rx Threshold:")))
    , mThresholdField(IOModuleLists::Value(this, QStringLiteral("ThresholdField")))
    , mSetThresholdButton(
          IOModuleLists::Button(this, QStringLiteral("SetThresholdButton"), QStringLiteral("Set Threshold")))
    , mDiscoverButton(
          IOModuleLists::Button(this, QStringLiteral("DiscoverButton"), QStringLiteral("Rediscover All")))
    , mCalibrateButton(
          IOModuleLists::Button(this, QStringLiteral("CalibrateButton"), QStringLiteral("Calibrate All")))
    , mResetButton(
          IOModuleLists::Button(this, QStringLiteral("ResetButton"), QStringLiteral("Reset Statistics")))
{
    setObjectName(QStringLiteral("IOStationSubpanel"));
    resize(564, 303);
    mList = IOModuleLists::Make(
        this, QStringLiteral("List"),
        { QStringLiteral("Station"), QStringLiteral("Status"), QStringLiteral("Type"),
          QStringLiteral("Last Seen"), QStringLiteral("Last Press"), QStringLiteral("Receive Errors"),
          QStringLiteral("Calibration") },
        kTwoWireWidths, { 0, 1 },
        [this](int row, int column, const QString &text) { return CellColor(row, column, text); },
        [this](QPainter *g, int row, int column, int x, int y) {
            return column == 6 && PaintCalibration(g, row, x, y);
        });
    // These three belong to the two-wire bus alone and stay hidden until Take has seen which
    // module the slot holds.
    mThresholdLabel->setVisible(false);
    mThresholdField->setVisible(false);
    mCalibrateButton->setVisible(false);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(8);
    layout->addWidget(
        IOModuleLists::Caption(this, QStringLiteral("ProtocolLabel"), QStringLiteral("Protocol:")), 0, 0);
    layout->addWidget(mProtocolField, 0, 1);
    layout->addWidget(mThresholdLabel, 1, 0);
    layout->addWidget(mThresholdField, 1, 1);
    layout->addWidget(mSetThresholdButton, 0, 3);
    layout->addWidget(mDiscoverButton, 0, 4);
    layout->addWidget(mCalibrateButton, 1, 3);
    layout->addWidget(mResetButton, 1, 4);
    layout->addWidget(mList, 2, 0, 1, 5);
    layout->setRowMinimumHeight(1, mResetButton->sizeHint().height());
    layout->setRowMinimumHeight(2, 120);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(2, 1);
    layout->setColumnMinimumWidth(0, 80);

    connect(mList, &SuperListBox::SelectionChanged, this, [this] {
        if (IOModuleViewPanel *monitor = host())
            monitor->DoSelectionChanged(mList->selectedRow());
    });
    connect(mResetButton, &SuperPushButton::Pressed, this, [this] {
        if (IOModuleViewPanel *monitor = host())
            monitor->DoResetStatistics();
    });
    connect(mCalibrateButton, &SuperPushButton::Pressed, this, [this] {
        IOModuleViewPanel *monitor = host();
        if (!monitor)
            return;
        const int row = mList->selectedRow();
        // The station number comes from the row's first cell, because absent stations have no row:
        // with only stations 1 and 3 present, row 1 is station 3. Without a selection 0 is passed.
        monitor->DoCalibrate(row < 0 ? 0 : qint64(mList->CellText(row, 0).toDouble()));
    });
    connect(mDiscoverButton, &SuperPushButton::Pressed, this, [this] {
        if (IOModuleViewPanel *monitor = host())
            monitor->DoRescan();
    });
    connect(mSetThresholdButton, &SuperPushButton::Pressed, this, [this] {
        if (IOModuleViewPanel *monitor = host())
            monitor->DoShowSetThresholdWindow();
    });
}

// Null when there is no parent panel or it is of another class; each button and selection handler
// tests for that and then does nothing.
IOModuleViewPanel *IOStationSubpanel::host() const
{
    return qobject_cast<IOModuleViewPanel *>(parentPanel.data());
}

// Read off the widths Take last set, so the calibration column counts only while it has a width.
int IOStationSubpanel::shownColumns() const
{
    return mList->columnWidths() == kTwoWireWidths ? 7 : 6;
}

// Narrows low and high to the range all calibrated stations share: the highest low and the lowest
// high. From 0 and 4096, stations with 1000|1800 and 1200|2000 give 1200 and 1800. Absent
// stations, those with both values 0 and those reporting a state are passed over; if none is left,
// the caller's values stand.
void IOStationSubpanel::Bounds(const QList<StationStatus> &stations, qint64 &low, qint64 &high)
{
    for (const StationStatus &station : stations) {
        const quint16 calibrationLow = station.calibrationLow();
        const quint16 calibrationHigh = station.calibrationHigh();
        if (!station.present() || (calibrationLow == 0 && calibrationHigh == 0)
            || calibrationLow >= kFirstStateCode)
            continue;
        low = qMax<qint64>(low, calibrationLow);
        high = qMin<qint64>(high, calibrationHigh);
    }
}

// An ID not listed here still gets a text, so the Type cell is never empty.
QString IOStationSubpanel::ModelText(quint16 modelID)
{
    switch (modelID) {
    case 10051:
    case 10150:
        return QStringLiteral("Brevond");
    case 10099:
    case 10199:
        return QStringLiteral("Quarn");
    case 10124:
        return QStringLiteral("KPX-204");
    default:
        return QStringLiteral("Unknown");
    }
}

// An incomplete message is refused before anything is changed, so the panel keeps its last full
// picture. After that the order matters: the bounds and the row count must be settled before the
// rows are written.
bool IOStationSubpanel::Take(IOModuleViewPanel &monitor, const ModuleStatusMessage &message)
{
    if (!message.complete)
        return false;
    const qint64 slot = monitor.selectedModuleIndex();
    // A slot from 0 to 7 must be picked by now, as moduleMap indexes its eight entries with it.
    const bool twoWire = monitor.moduleMap(int(slot)) == kTwoWire;
    mProtocolField->setText(twoWire ? QStringLiteral("2-Wire Station Bus")
                                    : QStringLiteral("5-Wire Station Bus"));
    mSetThresholdButton->setVisible(twoWire);
    mCalibrateButton->setVisible(twoWire);
    mThresholdLabel->setVisible(twoWire);
    mThresholdField->setVisible(twoWire);
    const QString widths = twoWire ? kTwoWireWidths : kFiveWireWidths;
    if (mList->columnWidths() != widths)
        mList->setColumnWidths(widths);
    mThresholdField->setText(QString::number(monitor.ConfiguredThreshold()));

    const qint64 oldTrimLow = trimLow;
    const qint64 oldTrimHigh = trimHigh;
    // Bounds can only narrow, so each message starts again from the widest range; otherwise a
    // station that left or was calibrated anew could never widen it.
    trimLow = 0;
    trimHigh = 4096;
    Bounds(message.stations, trimLow, trimHigh);
    // Other bounds colour every calibration cell: those rows repaint whether their texts changed or not.
    const bool boundsChanged = trimLow != oldTrimLow || trimHigh != oldTrimHigh;
    const QDate today = IOModuleViewPanel::Today();
    int count = 0;
    for (const StationStatus &station : message.stations)
        count += station.present() ? 1 : 0;
    IOModuleViewPanel::SetRowCount(mList, count);

    // A time's text follows the day and the locale: on another, every row is made again.
    const QLocale locale = LocaleFormat::Current();
    if (today != mRowsToday || locale != mRowsLocale) {
        // With no kept inputs every row below counts as fresh and has all its texts made.
        mRowInputs.clear();
        mRowsToday = today;
        mRowsLocale = locale;
    }
    // Drops the kept inputs of rows the list no longer has. If five rows become three and later
    // four, the fourth is fresh and gets all its texts, instead of being compared with a row that
    // was removed.
    mRowInputs.resize(size_t(qMin(int(mRowInputs.size()), mList->RowCount())));

    // Second pass: the rows (64 of them up to 60 times a second). A cell's text
    // is made again only when what it shows of the record changed; the rest
    // keep the texts they show (most of a row stays while Last Seen moves on).
    int row = 0;
    // Last Seen moves on in every row at once: the list hears of it once.
    SuperListModel *model = mList->listModel();
    model->HoldChangeNotices();
    // Pairs the hold above with its release on whatever way the function is left.
    const auto release = qScopeGuard([model] { model->ReleaseChangeNotices(); });
    for (int k = 0; k < message.stations.size(); ++k) {
        const StationStatus &station = message.stations[k];
        if (!station.present())
            continue;
        // The number is the record's place in the message, absent stations included, while row
        // counts only those present.
        const qint64 number = k + 1;
        const bool waiting = monitor.calibrateStations().contains(number);
        const bool starting = monitor.calibrateStarting() == number;
        const bool calibrating = monitor.calibrateStation() == number;
        // The row's inputs and texts are changed in place: a copy of each a message was most of the step.
        const bool fresh = size_t(row) >= mRowInputs.size();
        if (fresh)
            mRowInputs.push_back({ 0, station, false, false, false, QStringList(7, QString()) });
        // Taken after the push_back, which may move the vector's elements and would leave an
        // earlier reference dangling.
        RowInputs &kept = mRowInputs[size_t(row)];
        const StationStatus &was = kept.station;
        // Counts and reports a cell to be made again. A fresh row was filled with the new record
        // itself, so its comparisons find no difference in the record; fresh forces all seven
        // texts.
        auto remake = [&](bool changed) {
            changed = fresh || changed;
            mCellTextsMade += changed ? 1 : 0;
            return changed;
        };
        // When a station leaves, the rows below move up and are compared with another station's
        // record. That works because each text depends only on the inputs compared for it.
        const bool numberChanged = remake(kept.number != number);
        const bool activeChanged = remake(was.active() != station.active());
        const bool typeChanged
            = remake(was.modelID() != station.modelID() || was.buttonCount() != station.buttonCount());
        const bool seenChanged = remake(was.lastSeenTime() != station.lastSeenTime());
        const bool pressChanged
            = remake(was.lastPressTime() != station.lastPressTime() || was.lastButton() != station.lastButton());
        const bool errorChanged
            = remake(was.errorCount() != station.errorCount() || was.lastErrorTime() != station.lastErrorTime());
        const bool calibrationChanged = remake(was.calibrationLow() != station.calibrationLow()
                                               || was.calibrationHigh() != station.calibrationHigh()
                                               || kept.waiting != waiting || kept.starting != starting
                                               || kept.calibrating != calibrating);
        // Only now may the kept inputs be replaced: was refers to kept.station, so an earlier copy
        // would make old and new equal and no change would be seen.
        kept.number = number;
        kept.station = station;
        kept.waiting = waiting;
        kept.starting = starting;
        kept.calibrating = calibrating;
        QStringList &texts = kept.texts;
        // The Last Seen cell takes its colour from the Status cell.
        const QString statusBefore = fresh ? mList->CellText(row, 1) : texts[1];
        if (numberChanged)
            texts[0] = QString::number(number);
        if (activeChanged)
            texts[1] = station.active() ? QStringLiteral("Active") : QStringLiteral("Offline");
        if (typeChanged) {
            texts[2] = ModelText(station.modelID());
            // Four buttons on an unlisted model read "4 Button Unknown"; without buttons the model
            // stands alone.
            if (station.buttonCount() > 0)
                texts[2] = QString::number(station.buttonCount()) + QLatin1String(" Button ") + texts[2];
        }
        if (seenChanged)
            texts[3] = IOModuleViewPanel::MakeDateString(station.lastSeenTime(), today, locale);
        // Tested here because MakeDateString would give "Never" for 0. A press of button 3 reads
        // "#3 @ " and its time.
        if (pressChanged)
            texts[4] = station.lastPressTime() == 0
                ? QStringLiteral("-")
                : QLatin1Char('#') + QString::number(station.lastButton()) + QLatin1String(" @ ")
                    + IOModuleViewPanel::MakeDateString(station.lastPressTime(), today, locale);
        // CellColor colours every text in this column but "-", so a station without errors must
        // show exactly that.
        if (errorChanged)
            texts[5] = station.errorCount() == 0
                ? QStringLiteral("-")
                : QString::number(station.errorCount()) + QLatin1String(" @ ")
                    + IOModuleViewPanel::MakeDateString(station.lastErrorTime(), today, locale);
        // Reads the run's flags from kept, which therefore had to be updated first.
        if (calibrationChanged)
            texts[6] = CalibrationText(kept);
        IOModuleViewPanel::SetRowText(mList, row, texts);
        if (boundsChanged || statusBefore != texts[1])
            mList->InvalidateRow(row);
        // Moves on for present stations only, which keeps the list's rows and mRowInputs in step.
        ++row;
    }
    // Both buttons are off while stations still wait or one is starting.
    const bool busy = !monitor.calibrateStations().isEmpty() || monitor.calibrateStarting() > 0;
    mSetThresholdButton->setEnabled(!busy);
    mCalibrateButton->setEnabled(!busy);
    return true;
}

// The order of the tests decides: a waiting station says so even if it has an older result, and a
// starting one hides its old values. Otherwise 1200 and 1800 become "1200|1800", the form
// PaintCalibration splits again.
QString IOStationSubpanel::CalibrationText(const RowInputs &in)
{
    if (in.waiting)
        return QStringLiteral("Waiting");
    if (in.station.calibrationLow() == 0 && in.station.calibrationHigh() == 0)
        return QStringLiteral("-");
    if (in.station.calibrationLow() < kFirstStateCode)
        return in.starting ? QStringLiteral("Starting")
                           : QString::number(in.station.calibrationLow()) + QLatin1Char('|')
                + QString::number(in.station.calibrationHigh());
    if (in.station.calibrationLow() == StationStatus::Calibrating)
        return QStringLiteral("Calibrating");
    // The station being calibrated may still report a state other than Calibrating; that reads as
    // Starting, and for any other station as Error.
    if (in.calibrating)
        return QStringLiteral("Starting");
    return QStringLiteral("Error");
}

// The limits are exclusive: 501 takes the first colour, 500 and 101 the second, 100 and anything
// lower, negative widths included, the last.
QColor IOStationSubpanel::WindowColor(qint64 width)
{
    if (width > 500)
        return ColorExtensions::UIColor(38);
    if (width > 100)
        return ColorExtensions::UIColor(41);
    return ColorExtensions::UIColor(40);
}

QColor IOStationSubpanel::CellColor(int row, int column, const QString &text) const
{
    switch (column) {
    case 1:
        return Same(text, "Offline") ? ColorExtensions::UIColor(40) : QColor();
    case 3:
        // This colour depends on another cell, so a changed status needs the whole row repainted,
        // which Take asks for.
        return Same(mList->CellText(row, 1), "Offline") ? ColorExtensions::UIColor(40) : QColor();
    case 5:
        return text != QLatin1String("-") ? ColorExtensions::UIColor(40) : QColor();
    case 6:
        if (Same(text, "Error"))
            return ColorExtensions::UIColor(40);
        if (Same(text, "Calibrating") || Same(text, "Starting"))
            return ColorExtensions::UIColor(41);
        if (Same(text, "Waiting"))
            return ColorExtensions::UIColor(37);
        // A pair of numbers gets no colour here, since PaintCalibration picks one for each part.
        return QColor();
    default:
        return QColor();
    }
}

// Draws only a pair such as "1200|1800" and returns false for words and "-", before touching the
// painter.
bool IOStationSubpanel::PaintCalibration(QPainter *g, int row, int x, int y) const
{
    const QString text = mList->CellText(row, 6);
    if (text.indexOf(QLatin1Char('|')) < 1)
        return false;
    // drawText does not stop at the cell's edge by itself, so the clip comes before the first
    // text.
    mList->ClipToCell(g);
    const QStringList fields = text.split(QLatin1Char('|'));
    const qint64 low = fields.value(0).toLongLong();
    const qint64 high = fields.value(1).toLongLong();
    const QColor window = WindowColor(high - low);
    const QColor grey = ColorExtensions::UIColor(37);
    // A value is coloured only where this station sets the shared bound. With 1000|1800 and
    // 1200|2000, the first row's 1800 and the second's 1200 are coloured, each by its own row's
    // width of 800; the other two stay grey.
    g->setPen(low == trimLow ? window : grey);
    g->drawText(x, y, fields.value(0));
    // Each part has its own pen and is drawn separately, so x moves on by the width of the text
    // just drawn.
    x += g->fontMetrics().horizontalAdvance(fields.value(0));
    const QString arrow = QStringLiteral(" \u2192 ");
    g->setPen(ColorExtensions::UIColor(22));
    g->drawText(x, y, arrow);
    x += g->fontMetrics().horizontalAdvance(arrow);
    g->setPen(high == trimHigh ? window : grey);
    g->drawText(x, y, fields.value(1));
    return true;
}
