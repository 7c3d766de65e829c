/*
 * Two streams of data meet in this panel. Status messages arrive in WebSocketMessage, pass the
 * frame gate and end in StatusMessage, which colours the process LEDs; the polled record is asked
 * for by TimerAction, comes back through HTTP_ReceiveResponse and goes to ShowInfo, or to
 * ResetFigures when it gives no reading. ActivatePanel starts and stops both. StatusMessage also
 * stores the board ID, from which the Option key handlers choose the names to show. Apart from the
 * data, layout and resize events re-flow the two lower grids between column counts.
 */
#include "live/views/CPUInfoViewPanel.h"

#include "common/text/StringConversions.h"
#include "common/values/Variant.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/deviceviews/LEDIndicator.h"
#include "controls/deviceviews/StatusWheel.h"
#include "controls/graphs/BarGraph.h"
#include "device/DeviceExtensions.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/CPUInfo.h"
#include "device/controller/messages/SystemStatus.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "editor/panels/PanelLabels.h"
#include "live/FrameGate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace {

// The state colours of a process LED (the device's own LED colours).
constexpr QRgb kRunning = 0x00FF44;
// StateText switches on these values, so the colour is itself the state: two states must not share
// one. They carry no alpha byte, which QColor ignores when it is built from a QRgb.
constexpr QRgb kStopped = 0xFF0022;
constexpr QRgb kNotExpected = 0x7A7A7A;
constexpr QRgb kUnknown = 0x666666;
// The memory bar's own colour below the warning levels.
constexpr QRgb kMemoryBar = 0x00FF00;

// One monitored process. Its index in kProcessRows is its identity elsewhere: mProcesses,
// ProcessCaption and the three index constants below all count in the same order.
struct ProcessRow
{
    const char *key; // the part of the control names after LED_ and Label_
    // Tested against both masks of a status: the monitor mask says whether the process is
    // expected, the running mask whether it is up.
    quint32 bit;
    const char *caption;
    const char *name;
    // The starting cell only. It agrees with what FlowProcesses computes for three columns, row =
    // index % 5 and column = index / 5: entry 8 sits at row 3, column 1. A new order of the table
    // must keep that agreement.
    int row, column;
};

// In the grid's order of the form: three columns of up to five rows.
const ProcessRow kProcessRows[CPUInfoViewPanel::kProcesses] = {
    { "mv", 0x0001, "Dravish Parser", "(mv)", 0, 0 },
    { "mvfaded", 0x0002, "Fade Engine", "(mvfaded)", 1, 0 },
    { "mvstreamd", 0x0010, "Stream Recorder", "(mvstreamd)", 2, 0 },
    { "mvshowd", 0x0080, "Show Database", "(mvshowd)", 3, 0 },
    { "mvtriggerd", 0x0200, "Event Server", "(mvtriggerd)", 4, 0 },
    { "mvnetd", 0x0020, "Network Daemon", "(mvnetd)", 0, 1 },
    { "mvtimerd", 0x0100, "Timer Server", "(mvtimerd)", 1, 1 },
    { "mvltcd", 0x0400, "Timecode Processor", "(mvltcd)", 2, 1 },
    { "mvfpuid", 0x0004, "Front-Panel UI", "(mvfpuid)", 3, 1 },
    { "mvportd", 0x0040, "Serial Port Driver", "(mvportd)", 4, 1 },
    { "mvi2cd", 0x0008, "System Bus", "(mvi2cd)", 0, 2 },
    { "mvwsd", 0x0800, "Opalink Server", "(mvwsd)", 1, 2 },
    { "mvjsd", 0x1000, "JavaScript Server", "(mvjsd)", 2, 2 },
};
// Indexes into kProcessRows of the rows that get special treatment; they have to move along when
// the table's order changes.
constexpr int kFrontPanelUI = 8;
constexpr int kPortDriver = 9;
constexpr int kSystemBus = 10;
// The front-panel process of a third-generation board reports in this bit.
constexpr quint32 kGUIApplicationBit = 0x2000;

// Takes a fraction, not a percentage: 0.457 gives "45.7%". QString::number ignores the locale, so
// the decimal sign is a point everywhere.
QString Percent(double fraction)
{
    return QString::number(fraction * 100.0, 'f', 1) + QLatin1Char('%');
}

// Turns a colour back into its state in words. The whole 32-bit value is compared, so a colour
// with its alpha byte set, such as 0xFF00FF44, would fall through to "Unknown".
QString StateText(QRgb colour)
{
    switch (colour) {
    case kRunning:
        return QStringLiteral("Running");
    case kStopped:
        return QStringLiteral("Not running");
    case kNotExpected:
        return QStringLiteral("Not expected");
    default:
        return QStringLiteral("Unknown");
    }
}

// Colour and spoken state are set together, so that a reader of the description never hears a
// state other than the one painted.
void SetLED(LEDIndicator *led, QRgb colour)
{
    led->setOnColor(QColor(colour));
    led->setStateDescription(StateText(colour));
}

} // namespace

// Builds the controls with placeholder values and without any request to the device; the data
// starts with ActivatePanel. The gate's callback drops the message identifier, which is enough
// because STAT is the one kind this panel subscribes to.
CPUInfoViewPanel::CPUInfoViewPanel(QWidget *parent)
    : LiveViewPanel(parent)
    , mGate(new FrameGate(this, [this](quint32, const QByteArray &data) { StatusMessage(data); }))
    , mLoadIndicator(new StatusWheel(this))
{
    setObjectName(QStringLiteral("CPUInfoViewPanel"));
    resize(620, 511);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(12, 8, 12, 12);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(4);
    layout->setColumnMinimumWidth(0, 12);
    layout->setColumnStretch(2, 1);

    QLabel *title = HelpedHeading(QStringLiteral("CPUInfoLabel"), QStringLiteral("CPU Info:"),
                                  QStringLiteral("CPUInfoHelpRegion"), QStringLiteral("status-cpu"));
    mLoadIndicator->setObjectName(QStringLiteral("LoadIndicator"));
    mLoadIndicator->setFixedSize(16, 16);
    mLoadIndicator->hide();
    layout->addWidget(title, 0, 0, 1, 3);
    layout->addWidget(mLoadIndicator, 0, 3, Qt::AlignRight);

    // The two lambdas below capture this counter by reference and place their widget on the
    // current row without advancing it. The value label, added last on a line, does the row++, so
    // caption, bar and value must be created in that order.
    int row = 1;
    auto caption = [&](const QString &name, const QString &text) {
        auto *label = new QLabel(text, this);
        label->setObjectName(name);
        layout->addWidget(label, row, 1);
        return label;
    };
    // A painted graph has no text of its own: it is named for readers by the
    // quantity it shows ("CPU Load (5 min)", where its caption says "(5 min):").
    auto bar = [&](const QString &name, const QString &spokenName, float yellow, float red) {
        auto *graph = new BarGraph(this);
        graph->setObjectName(name);
        graph->setAccessibleName(spokenName);
        graph->levelYellow = yellow;
        graph->levelRed = red;
        graph->setFixedHeight(18);
        graph->setMinimumWidth(120);
        layout->addWidget(graph, row, 2);
        return graph;
    };
    caption(QStringLiteral("UptimeTitleLabel"), QStringLiteral("Uptime:"));
    mUptime = Value(QStringLiteral("UptimeLabel"));
    // Uptime has no bar, so its value spans the bar column and the value column.
    layout->addWidget(mUptime, row++, 2, 1, 2);
    const char *loadTitles[3] = { "CPU Load (1 min):", "(5 min):", "(15 min):" };
    const char *loadNames[3] = { "LoadAverage1Label", "LoadAverage5Label", "LoadAverage15Label" };
    const char *loadBars[3] = { "CPU Load (1 min)", "CPU Load (5 min)", "CPU Load (15 min)" };
    for (int i = 0; i < 3; ++i) {
        QLabel *loadCaption = caption(QLatin1String(loadNames[i]), QLatin1String(loadTitles[i]));
        if (i > 0)
            loadCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The warning levels are fractions of full load per core, the same scale ShowInfo passes
        // to setValue.
        mLoadBars[i] = bar(QStringLiteral("LoadBar%1").arg(i + 1), QLatin1String(loadBars[i]), 0.6f, 0.85f);
        mLoadLabels[i] = Value(QStringLiteral("LoadLabel%1").arg(i + 1));
        layout->addWidget(mLoadLabels[i], row++, 3);
    }
    caption(QStringLiteral("RAMUsageLabel"), QStringLiteral("RAM Usage:"));
    mMemoryBar = bar(QStringLiteral("MemoryBar"), QStringLiteral("RAM Usage"), 0.6f, 0.85f);
    mMemoryLabel = Value(QStringLiteral("MemoryLabel"));
    layout->addWidget(mMemoryLabel, row++, 3);
    mTempTitle = caption(QStringLiteral("CPUTempLabel"), QStringLiteral("CPU Temperature:"));
    // These levels lie on the bar's own scale, where 0 is 30 °C and 1 is 100 °C (see ShowInfo):
    // 0.5 stands for 65 °C and 0.71 for about 80 °C.
    mTempBar = bar(QStringLiteral("CPUTempBar"), QStringLiteral("CPU Temperature"), 0.5f, 0.71f);
    mTempValue = Value(QStringLiteral("CPUTempValue"));
    layout->addWidget(mTempValue, row, 3);
    // The row keeps its room while hidden.
    layout->setRowMinimumHeight(row++, 20);
    // The temperature controls stay hidden until a record brings a temperature other than zero.
    for (QWidget *control : { static_cast<QWidget *>(mTempTitle), static_cast<QWidget *>(mTempBar),
                              static_cast<QWidget *>(mTempValue) })
        control->hide();
    for (QLabel *label : mLoadLabels)
        label->setMinimumWidth(60);

    layout->setRowMinimumHeight(row++, 4);
    QLabel *processTitle = PanelLabels::Bold(QStringLiteral("Process Status:"), this);
    processTitle->setObjectName(QStringLiteral("ProcessStatusLabel"));
    layout->addWidget(processTitle, row++, 0, 1, 4);
    auto *grid = mProcessGrid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    for (int i = 0; i < kProcesses; ++i) {
        const ProcessRow &p = kProcessRows[i];
        auto *led = new LEDIndicator(this);
        led->setObjectName(QStringLiteral("LED_") + QLatin1String(p.key));
        led->setFixedSize(20, 20);
        // A process LED changes at every status: filling its own background
        // (the window colour the view shows beneath it), it repaints alone,
        // where a see-through one repainted the view and the window beneath
        // it first.
        led->setAutoFillBackground(true);
        // The grey of an unknown state stays until the first status has been taken.
        led->setOnColor(QColor(kUnknown));
        led->setOffColor(QColor(Qt::black));
        led->setAccessibleName(QLatin1String(p.caption));
        auto *label = new QLabel(QLatin1String(p.caption), this);
        label->setObjectName(QStringLiteral("Label_") + QLatin1String(p.key));
        // A process takes two grid columns, the LED at 2 * column and its label right after it;
        // FlowProcesses relies on the same pairing.
        grid->addWidget(led, p.row, 2 * p.column);
        grid->addWidget(label, p.row, 2 * p.column + 1);
        mProcesses[i] = { led, label };
    }
    // Column 5 is the label column of the third pair. It takes the slack, so the pairs stay
    // together on the left.
    grid->setColumnStretch(5, 1);
    layout->addLayout(grid, row++, 1, 1, 3);

    layout->setRowMinimumHeight(row++, 4);
    QLabel *versions = PanelLabels::Bold(QStringLiteral("Additonal Information:"), this);
    versions->setObjectName(QStringLiteral("VersionsLabel"));
    layout->addWidget(versions, row++, 0, 1, 4);
    mFacts = new QGridLayout;
    mFacts->setHorizontalSpacing(12);
    mFacts->setVerticalSpacing(4);
    // Entry i belongs with entry i of the values below. Even entries form the left pair and odd
    // ones the right, so entry 5, "CPU Type:", lands in row 2 on the right. Both arrays must hold
    // kFacts entries.
    const char *pairs[10][2] = {
        { "VersionStudioTitle", "Vavazi Application:" }, { "ModelTitle", "Model Identifier:" },
        { "VersionSystemTitle", "System Firmware:" },    { "RevisionTitle", "Hardware Revision:" },
        { "CoreVersionLabel", "Core Image:" },           { "CPUCoresTitle", "CPU Type:" },
        { "WebLibTitle", "WebLib Version:" },            { "CPUSpeedLabel", "CPU Frequency:" },
        { "VersionIOPTitle", "IOP Firmware:" },          { "IOPSpeedLabel", "IOP Frequency:" },
    };
    const char *values[10] = { "VersionStudioValue", "ModelValue",     "VersionSystemValue", "RevisionValue",
                               "CoreVersionValue",   "CPUCoresValue",  "WebLibValue",        "CPUSpeedValue",
                               "VersionIOPValue",    "IOPSpeedValue" };
    for (int i = 0; i < 10; ++i) {
        auto *factTitle = new QLabel(QLatin1String(pairs[i][1]), this);
        factTitle->setObjectName(QLatin1String(pairs[i][0]));
        QLabel *value = Value(QLatin1String(values[i]));
        factTitle->setBuddy(value);
        mFactLabels[i][0] = factTitle;
        mFactLabels[i][1] = value;
        mFacts->addWidget(factTitle, i / 2, (i % 2) * 2);
        mFacts->addWidget(value, i / 2, (i % 2) * 2 + 1);
    }
    mFacts->setColumnStretch(1, 1);
    mFacts->setColumnStretch(3, 2);
    layout->addLayout(mFacts, row++, 1, 1, 3);
    // The row after the last one takes the spare height, which keeps the content at the top.
    layout->setRowStretch(row, 1);

    ModifierKeyDetector::instance().Listen(this);
    connect(&ModifierKeyDetector::instance(), &ModifierKeyDetector::OptionDown, this,
            &CPUInfoViewPanel::KeyDetector_OptionDown);
    connect(&ModifierKeyDetector::instance(), &ModifierKeyDetector::OptionUp, this,
            &CPUInfoViewPanel::KeyDetector_OptionUp);
}

bool CPUInfoViewPanel::event(QEvent *event)
{
    // A new value text or a new width may no longer fit the facts' columns.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize) {
        // Moving widgets in a grid causes further layout requests. Both methods return early while
        // their column count is unchanged, and that ends the cycle.
        FlowProcesses();
        FlowFacts();
    }
    return LiveViewPanel::event(event);
}

// The width left for the two flowing grids, which start in column 1 of the main layout. The two
// 12s are the minimum width of column 0 and the spacing after it: a view 620 wide leaves 620 - 24
// - 24 = 572.
int CPUInfoViewPanel::Room() const
{
    // The view less its margins and the indent column.
    const QMargins margins = layout()->contentsMargins();
    return width() - margins.left() - margins.right() - 12 - 12;
}

// Finds the largest column count, from three down, whose widest labels fit into Room(), then moves
// the widgets if that count is new. A single column is taken even when it doesn't fit.
void CPUInfoViewPanel::FlowProcesses()
{
    // Column by column as the device lists them: five a column in three columns.
    const int spacing = mProcessGrid->horizontalSpacing();
    int columns = 3;
    for (; columns > 1; --columns) {
        // Rounds up, so that the last column is the short one: 13 processes need 5 rows in three
        // columns, 7 in two and 13 in one.
        const int rows = (kProcesses + columns - 1) / columns;
        int needed = (columns - 1) * spacing;
        for (int column = 0; column < columns; ++column) {
            int widest = 0;
            for (int i = column * rows; i < std::min(kProcesses, (column + 1) * rows); ++i)
                widest = std::max(widest, mProcesses[i].label->sizeHint().width());
            // The width of one pair: LED, gap and widest label. The gaps between pairs were
            // counted at the start.
            needed += mProcesses[0].led->width() + spacing + widest;
        }
        if (needed <= Room())
            break;
    }
    // Also the usual way out, since most events leave the count as it was.
    if (columns == mProcessColumns)
        return;
    mProcessColumns = columns;
    const int rows = (kProcesses + columns - 1) / columns;
    for (const Process &process : mProcesses) {
        mProcessGrid->removeWidget(process.led);
        mProcessGrid->removeWidget(process.label);
    }
    // Fills downwards first. With two columns and 7 rows, process 8 goes to row 1 of the second
    // pair, its LED in grid column 2 and its label in 3. A hidden process keeps its cell, so the
    // others don't shift.
    for (int i = 0; i < kProcesses; ++i) {
        mProcessGrid->addWidget(mProcesses[i].led, i % rows, 2 * (i / rows));
        mProcessGrid->addWidget(mProcesses[i].label, i % rows, 2 * (i / rows) + 1);
    }
    // All six columns are set afresh, because a column that is no longer used would otherwise keep
    // its stretch and take space from the last label column in use.
    for (int column = 0; column < 6; ++column)
        mProcessGrid->setColumnStretch(column, column == 2 * columns - 1 ? 1 : 0);
}

// Measures the four columns of the two-pair form and falls back to one pair a row when they are
// wider than the room. The measure is the same whichever form is in place, so the choice doesn't
// depend on the current one.
void CPUInfoViewPanel::FlowFacts()
{
    const int room = Room();
    int twoColumns = 3 * mFacts->horizontalSpacing();
    for (int column = 0; column < 4; ++column) {
        int widest = 0;
        // column / 2 selects the facts of the left (even) or right (odd) pair, and column % 2 the
        // title or the value: column 2 measures the titles of facts 1, 3, 5, 7 and 9.
        for (int i = column / 2; i < kFacts; i += 2)
            widest = std::max(widest, mFactLabels[i][column % 2]->sizeHint().width());
        twoColumns += widest;
    }
    const int columns = twoColumns <= room ? 2 : 1;
    if (columns == mFactColumns)
        return;
    mFactColumns = columns;
    for (int i = 0; i < kFacts; ++i)
        for (QLabel *label : mFactLabels[i])
            mFacts->removeWidget(label);
    // Unlike the processes, the facts run across first: fact 3 is on the right of row 1 with two
    // pairs a row, and in row 3 with one.
    for (int i = 0; i < kFacts; ++i) {
        mFacts->addWidget(mFactLabels[i][0], i / columns, (i % columns) * 2);
        mFacts->addWidget(mFactLabels[i][1], i / columns, (i % columns) * 2 + 1);
    }
    // With one pair a row this column is empty and must not claim a share of the width; column 1
    // keeps the stretch given in the constructor.
    mFacts->setColumnStretch(3, columns == 2 ? 2 : 0);
}

// Makes a value label that shows "-", the panel's sign for a value not known. ActivatePanel and
// ShowInfo later find some of these labels by the object name given here, so a renamed label would
// no longer be filled.
QLabel *CPUInfoViewPanel::Value(const QString &name, bool bold)
{
    QLabel *label = bold ? PanelLabels::Bold(QStringLiteral("-"), this) : new QLabel(QStringLiteral("-"), this);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

// The index must lie between 0 and kProcesses - 1, as the table is read without a check.
// Third-generation boards differ in two entries, here and in ProcessName, and the two methods must
// treat the same entries alike.
QString CPUInfoViewPanel::ProcessCaption(int process, bool thirdGeneration)
{
    if (thirdGeneration && process == kFrontPanelUI)
        return QStringLiteral("GUI Application");
    if (thirdGeneration && process == kSystemBus)
        return QStringLiteral("I/O Coprocessor");
    return QLatin1String(kProcessRows[process].caption);
}

QString CPUInfoViewPanel::ProcessName(int process, bool thirdGeneration)
{
    if (thirdGeneration && process == kFrontPanelUI)
        return QStringLiteral("(mvui)");
    if (thirdGeneration && process == kSystemBus)
        return QStringLiteral("(mviod)");
    return QLatin1String(kProcessRows[process].name);
}

// The load is a fixed-point number with 16 fraction bits, so 65536 means 1.0. A load of 131072 on
// 4 cores is 2.0 / 4 and reads "50.0%"; more waiting work than cores gives a text above 100%.
QString CPUInfoViewPanel::LoadText(quint32 load, quint16 cores)
{
    // Zero cores would make the division below meaningless.
    if (cores == 0)
        return QStringLiteral("-");
    return Percent(float((double(load) / 65536.0) / cores));
}

void CPUInfoViewPanel::ActivatePanel(bool active)
{
    Morvantis *device = morvantis();
    if (!device)
        return;
    if (!active) {
        // The same message list as in the subscription further down; the two have to stay in step.
        device->WebSocketObserverRemove(this, { WebSocketMessages::STAT });
        if (mTimer)
            mTimer->stop();
        return;
    }
    device->WebSocketObserverAdd(this, HostWindow(), { WebSocketMessages::STAT });
    RestartTimer(mTimer, kPollMs, &CPUInfoViewPanel::TimerAction);
    // Asks at once, so that the first figures don't wait a whole poll interval.
    TimerAction();
    if (auto *studio = Control<QLabel>(QStringLiteral("VersionStudioValue")))
        studio->setText(QCoreApplication::applicationVersion());
    // A firmware field not read is no version.
    if (auto *system = Control<QLabel>(QStringLiteral("VersionSystemValue")))
        system->setText(device->firmware && device->firmware->valueKnown()
                            ? StringConversions::UInt32ToVersionString(
                                quint32(Variant::ToInt64(device->firmware->value())))
                            : QStringLiteral("-"));
}

void CPUInfoViewPanel::TimerAction()
{
    // The device is looked up again at each tick, since it may have gone after the timer was
    // started.
    if (Gone() || !morvantis())
        return;
    // Stays visible until ShowInfo or ResetFigures hides it.
    mLoadIndicator->show();
    morvantis()->RequestCPUInfo(this, 0);
}

void CPUInfoViewPanel::HTTP_ReceiveResponse(const QByteArray &reply, qint64, const QVariant &, qint64 errorCode)
{
    if (Gone())
        return;
    // Errors for which AnsweredWithoutReading is false leave the last figures and the load
    // indicator standing; the next poll may replace them.
    if (errorCode != 0) {
        LogReplyError("CPUInfoViewPanel", errorCode);
        // An answer that ended without a reading (refused, empty, cut, past
        // the size bound) says the figures are not to be had: none is shown.
        if (MVHTTPListener::AnsweredWithoutReading(errorCode))
            ResetFigures();
        return;
    }
    // A reply that is no record (an error page sent as a reply, a record cut
    // short, figures no controller has) is no reading: it shows no figures.
    const std::optional<CPUInfo> info = CPUInfo::FromReply(reply);
    if (!info) {
        ResetFigures();
        return;
    }
    ShowInfo(*info);
}

// Clears what changes from poll to poll and leaves the versions and other facts as last read. The
// load bars drop to 0, under the 0.02 that ShowInfo keeps as a minimum, so an empty load bar
// differs from an idle one.
void CPUInfoViewPanel::ResetFigures()
{
    mUptime->setText(QStringLiteral("-"));
    for (int i = 0; i < 3; ++i) {
        mLoadLabels[i]->setText(QStringLiteral("-"));
        mLoadBars[i]->setValue(0);
    }
    mMemoryLabel->setText(QStringLiteral("-"));
    mMemoryBar->setValue(0);
    mTempTitle->hide();
    mTempValue->hide();
    mTempBar->hide();
    mLoadIndicator->hide();
}

void CPUInfoViewPanel::ShowInfo(const CPUInfo &info)
{
    mUptime->setText(StringConversions::SecondsToDuration(qint64(qint32(info.uptime())), false, false));
    const quint16 cores = info.cpuCores();
    for (int i = 0; i < 3; ++i) {
        mLoadLabels[i]->setText(LoadText(info.loads(i), cores));
        // The same quotient as in LoadText, with 0 instead of a dash when no cores are reported.
        const float load = cores == 0 ? 0.0f : float((double(info.loads(i)) / 65536.0) / cores);
        // An idle processor still shows a sliver of the bar.
        mLoadBars[i]->setValue(qMax(load, 0.02f));
    }
    mMemoryBar->setBarColor(QColor(kMemoryBar));
    if (const std::optional<double> inUse = info.memoryInUse()) {
        mMemoryBar->setValue(float(*inUse));
        // The text is read back from the bar, so the value has to be set first; bar and label then
        // show the same number.
        mMemoryLabel->setText(Percent(mMemoryBar->value()));
    } else {
        mMemoryBar->setValue(0);
        mMemoryLabel->setText(QStringLiteral("-"));
    }
    // A temperature of zero means none was reported, and the whole line is hidden. It is looked at
    // again with each record, so the line can come and go.
    if (info.cpuTemperature() != 0) {
        mTempTitle->show();
        mTempValue->show();
        // Processor type 3 turns yellow later: 0.6 on this scale is 72 °C, where 0.5 is 65 °C.
        mTempBar->levelYellow = info.cpuType() == 3 ? 0.6f : 0.5f;
        mTempBar->show();
        // The record counts in thousandths of a degree: 52500 becomes 52.5, which the 'g' format
        // below prints without trailing zeros.
        const float t = float(info.cpuTemperature() / 1000.0);
        mTempValue->setText(QString::number(t, 'g', 7) + QStringLiteral("\u00B0C"));
        // Maps 30 to 100 °C onto 0 to 1, 1.4286 being 1 / 0.7: 52.5 °C gives (0.525 - 0.3) *
        // 1.4286, about 0.32. The bound keeps a sliver below roughly 31 °C and a full bar above
        // 100 °C.
        float v = t / 100.0f;
        v = v - 0.3f;
        v = v * 1.4286f;
        mTempBar->setValue(qBound(0.02f, v, 1.0f));
    } else {
        mTempTitle->hide();
        mTempValue->hide();
        mTempBar->hide();
    }
    QString kind;
    // Counts without a word of their own are written as a number, so 8 gives "8 Core". The type
    // text is appended directly, without a separator added here.
    switch (cores) {
    case 1:
        kind = QStringLiteral("Single Core");
        break;
    case 2:
        kind = QStringLiteral("Dual Core");
        break;
    case 4:
        kind = QStringLiteral("Quad Core");
        break;
    default:
        kind = QString::number(cores) + QStringLiteral(" Core");
    }
    // A name that finds no label is passed over, so a misspelt one shows up only as a value that
    // stays "-".
    auto set = [this](const char *name, const QString &text) {
        if (auto *label = Control<QLabel>(QLatin1String(name)))
            label->setText(text);
    };
    auto orDash = [](const QString &text) { return text.isEmpty() ? QStringLiteral("-") : text; };
    set("CPUCoresValue", kind + CPUInfo::CPUTypeText(info.cpuType()));
    // Equal limits give a single figure, "1000 MHz"; differing ones give a range with the lower
    // first, "600~1000 MHz".
    const quint16 maxMHz = quint16(info.cpuMaxMHz());
    const quint16 minMHz = quint16(info.cpuMinMHz());
    set("CPUSpeedValue", maxMHz == minMHz ? QStringLiteral("%1 MHz").arg(maxMHz)
                                          : QStringLiteral("%1~%2 MHz").arg(minMHz).arg(maxMHz));
    set("VersionIOPValue", orDash(info.iopFirmware()));
    set("IOPSpeedValue", info.iopMHz() == 0 ? QStringLiteral("-") : QStringLiteral("%1 MHz").arg(info.iopMHz()));
    // The device may have gone while the request was under way; the model then counts as 0.
    const qint64 model = morvantis() ? morvantis()->model : 0;
    set("ModelValue", DeviceExtensions::GetModelFromID(model) + QStringLiteral(" (")
                          + StringConversions::Hex16(quint16(model)) + QLatin1Char(')'));
    set("RevisionValue", DeviceExtensions::GetRevisionFromID(model));
    set("CoreVersionValue", orDash(info.coreVersion()));
    set("WebLibValue", orDash(info.webLibVersion()));
    mLoadIndicator->hide();
}

void CPUInfoViewPanel::WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data)
{
    // The gate may hold the message and hand it on later, which is why StatusMessage asks Gone()
    // again.
    if (!Gone() && data)
        mGate->Take(identifier, *data);
}

void CPUInfoViewPanel::StatusMessage(const QByteArray &data)
{
    if (Gone())
        return;
    SystemStatus status;
    status.SetStringValue(false, data);
    // Kept for KeyDetector_OptionDown, which has no status of its own to take the board from.
    mBoardID = status.boardID();
    const bool third = DeviceExtensions::IsMorvantis3(mBoardID);
    mProcesses[kFrontPanelUI].label->setText(ProcessCaption(kFrontPanelUI, third));
    mProcesses[kPortDriver].label->setVisible(!third);
    mProcesses[kSystemBus].label->setText(ProcessCaption(kSystemBus, third));
    const quint32 enabled = status.processMonitorMask();
    const quint32 running = status.processRunningMask();
    // Meant for expected processes only: a clear running bit gives red, which would be wrong for a
    // process nobody expects.
    auto colour = [&](quint32 bit) { return (running & bit) ? kRunning : kStopped; };
    // With a monitor mask of 0x0003 and a running mask of 0x0001, "mv" is green, "mvfaded" red and
    // the others grey, save the port driver, which is hidden.
    for (int i = 0; i < kProcesses; ++i) {
        const quint32 bit = kProcessRows[i].bit;
        LEDIndicator *led = mProcesses[i].led;
        // This process can report in either of two bits, and its own is asked first. With 0x0004
        // clear and 0x2000 set in the monitor mask, bit 0x2000 of the running mask decides the
        // colour.
        if (i == kFrontPanelUI) {
            if (enabled & bit)
                SetLED(led, colour(bit));
            else if (enabled & kGUIApplicationBit)
                SetLED(led, colour(kGUIApplicationBit));
            else
                SetLED(led, kNotExpected);
        } else if (i == kPortDriver) {
            // Shown again by every status that expects the driver.
            const bool expected = (enabled & bit) != 0;
            led->setVisible(expected);
            if (!expected)
                mProcesses[i].label->hide();
            else
                SetLED(led, colour(bit));
        } else {
            // A process that runs without being expected is grey too, since the monitor mask is
            // asked first.
            SetLED(led, (enabled & bit) ? colour(bit) : kNotExpected);
        }
    }
}

// Swaps the captions for process names. The tool tip stores the caption meanwhile, so it can also
// be read by hovering, and KeyDetector_OptionUp takes it back from there.
void CPUInfoViewPanel::KeyDetector_OptionDown()
{
    if (Gone())
        return;
    mNamesShown = true;
    const bool third = DeviceExtensions::IsMorvantis3(mBoardID);
    for (int i = 0; i < kProcesses; ++i) {
        QLabel *label = mProcesses[i].label;
        // Must come before setText, which overwrites the caption.
        label->setToolTip(label->text());
        label->setText(ProcessName(i, third));
    }
}

void CPUInfoViewPanel::KeyDetector_OptionUp()
{
    // A release without a press this view saw has no captions to restore.
    if (Gone() || !std::exchange(mNamesShown, false))
        return;
    // Without the flag tested above, the tool tips would be empty here and every caption would be
    // wiped. Clearing them ends their use as a store.
    for (const Process &process : mProcesses) {
        process.label->setText(process.label->toolTip());
        process.label->setToolTip(QString());
    }
}
