/*
 * Shows what an SACNReceiver hears: its universes, the sources of the selected one, and the levels
 * and figures of the one source displayed. Selections go down to the receiver, which answers with
 * signals that rebuild the lists or hand over a packet. Packets of the displayed universe are read
 * in Frame, driven by one timer; what they change is noted first and put on the list and the
 * visualizer later in the same frame. Rebuilding a list blocks its signals, so that restoring a
 * selection is not taken for a user's choice.
 */
#include "tools/monitors/SACNMonitorWindow.h"

#include "common/DebugExtensions.h"
#include "common/colors/ColorExtensions.h"
#include "controls/SuperPopupMenu.h"
#include "controls/deviceviews/UniverseVisualizer.h"
#include "controls/display/BorderBox.h"
#include "controls/drawing/DesktopUIExtensions.h"
#include "controls/lists/SuperListBox.h"
#include "controls/progress/BusyIndicator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <utility>

namespace {

// Becomes null by itself when the window is destroyed, which closing brings about, so Open knows
// when to make a new one.
QPointer<SACNMonitorWindow> gMonitor;

SuperListBox *PlainList(const QStringList &headings, QWidget *parent)
{
    auto *list = new SuperListBox(parent);
    list->setColumnCount(int(headings.size()));
    list->setHeadings(headings);
    list->setDefaultRowHeight(18);
    // The headings neither sort nor select.
    list->header()->setSectionsClickable(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

} // namespace

SACNMonitorWindow::SACNMonitorWindow(const SACNReceiver::Settings &settings, SACNReceiver::Namer namer, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , mReceiver(new SACNReceiver(settings, std::move(namer), this))
{
    // Closing destroys the window with its children: the receiver, and through it the sockets and
    // the groups they joined.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("sACN Network Monitor"));
    setMinimumSize(600, 350);
    resize(600, 350);

    mUniverseList = PlainList({ QStringLiteral("sACN Universes") }, this);
    mUniverseList->setAccessibleName(QStringLiteral("sACN Universes"));
    mUniverseList->setFixedWidth(100);
    mUniverseList->handlers.PaintCellText = [this](QPainter *g, int row, int column, int x, int y, bool) {
        return PaintUniverseCell(g, row, column, x, y);
    };
    // Turned in the frames, so that it paints with the levels and rows.
    mSpinner = new BusyIndicator(this, false);
    mSpinner->setFixedSize(16, 16);
    mSpinner->setAccessibleName(QStringLiteral("Listening"));
    mSourceList = PlainList({ QStringLiteral("Source"), QStringLiteral("Priority"), QStringLiteral("Seq. #"),
                              QStringLiteral("Source Name") },
                            this);
    mSourceList->setAccessibleName(QStringLiteral("Sources"));
    mSourceList->setColumnWidths(QStringLiteral("40%,50,50"));
    mSourceLabel = DesktopUIExtensions::BoldLabel(QStringLiteral("No sACN Universe Selected"), this);

    auto *frame = new BorderBox(this);
    // Shown in the rows' frames: one paint for the levels and the rows.
    mVisualizer = new UniverseVisualizer(frame, false);
    mVisualizer->setAccessibleName(QStringLiteral("Levels"));
    mVisualizer->setFixedSize(516, 39);
    mVisualizer->setMode(0);
    mViewPopupMenu = new SuperPopupMenu(frame);
    // ModeOfRow depends on this order. The "-" takes row 1, so "RGB Pixels" is row 2 and gives
    // mode 1. A row added or moved here needs its case changed there.
    for (const char *row : { "Bar Graph", "-", "RGB Pixels", "RGBW Pixels", "RGBA Pixels", "RGBAW Pixels" })
        mViewPopupMenu->AddRow(QString::fromLatin1(row));
    mViewPopupMenu->setItemIndex(0);
    auto *viewAs = new QLabel(QStringLiteral("View As:"), frame);
    viewAs->setBuddy(mViewPopupMenu);
    mChannelsField = new QLabel(frame);
    mStartCodesField = new QLabel(frame);
    mUpdateRateField = new QLabel(frame);
    auto *fields = new QGridLayout;
    const QString captions[] = { QStringLiteral("Channels:"), QStringLiteral("Start Codes:"),
                                 QStringLiteral("Update Rate:") };
    QLabel *values[] = { mChannelsField, mStartCodesField, mUpdateRateField };
    for (int i = 0; i < 3; ++i) {
        auto *caption = new QLabel(captions[i], frame);
        caption->setBuddy(values[i]);
        // The value is what a reader reads ("512"); the caption describes it.
        values[i]->setAccessibleDescription(captions[i].chopped(1));
        fields->addWidget(caption, i, 0);
        fields->addWidget(values[i], i, 1);
    }
    fields->setColumnMinimumWidth(0, 120);
    fields->setColumnStretch(1, 1);
    fields->addWidget(viewAs, 0, 2);
    fields->addWidget(mViewPopupMenu, 0, 3);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(8, 2, 8, 8);
    frameLayout->addWidget(DesktopUIExtensions::BoldLabel(QStringLiteral("Source Display:"), frame));
    auto *visualizerRow = new QHBoxLayout;
    visualizerRow->addStretch(1);
    visualizerRow->addWidget(mVisualizer);
    visualizerRow->addStretch(1);
    frameLayout->addLayout(visualizerRow);
    frameLayout->addLayout(fields);

    auto *headings = new QHBoxLayout;
    auto *network = DesktopUIExtensions::BoldLabel(QStringLiteral("Network:"), this);
    network->setFixedWidth(100);
    headings->addWidget(network);
    headings->addSpacing(12);
    headings->addWidget(mSourceLabel, 1);
    headings->addWidget(mSpinner);
    auto *lists = new QHBoxLayout;
    lists->addWidget(mUniverseList);
    lists->addSpacing(12);
    lists->addWidget(mSourceList, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(headings);
    layout->addLayout(lists, 1);
    layout->addWidget(frame);

    // The connections all stand before the receiver starts, so none of its signals goes unheard.
    connect(mUniverseList, &SuperListBox::SelectionChanged, this, &SACNMonitorWindow::UniverseList_SelectionChanged);
    connect(mSourceList, &SuperListBox::SelectionChanged, this,
            [this] { mReceiver->DisplaySource(mSourceList->selectedRow()); });
    connect(mViewPopupMenu, &SuperPopupMenu::activated, this, [this](int row) {
        if (const std::optional<qint64> mode = ModeOfRow(row))
            mVisualizer->setMode(*mode);
    });
    connect(mReceiver, &SACNReceiver::UniversesChanged, this, &SACNMonitorWindow::RebuildUniverses);
    connect(mReceiver, &SACNReceiver::SourcesChanged, this, &SACNMonitorWindow::RebuildSources);
    connect(mReceiver, &SACNReceiver::SourceUpdated, this, &SACNMonitorWindow::UpdateSourceRow);
    connect(mReceiver, &SACNReceiver::DisplayedSourceData, this, &SACNMonitorWindow::ShowSourceData);
    mReceiver->Start();
    // No universe is displayed yet, so the slow clock will do. Frame compares against mFrameMs,
    // which must match the interval the timer really runs at.
    mFrameMs = kIdleFrameMs;
    mFrames.start(mFrameMs, Qt::PreciseTimer, this);
}

SACNMonitorWindow::~SACNMonitorWindow() = default;

void SACNMonitorWindow::timerEvent(QTimerEvent *event)
{
    // Other timers of this widget are left to the base class.
    if (event->timerId() != mFrames.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    Frame();
}

// The order matters: reading the packets raises the signals that fill mChangedRows and
// mLevelsChanged, and ShowChangedRows empties both right after, so a packet is seen in the frame
// that read it.
void SACNMonitorWindow::Frame()
{
    mReceiver->ReadDisplayed();
    ShowChangedRows();
    mSpinner->TurnToNow();
    // With a universe displayed the interval is 1000 / 30, which is 33 ms in whole numbers;
    // otherwise it is 100 ms. The timer is started again only on a change, since each start begins
    // the wait anew.
    const int frameMs = mReceiver->displayedUniverse() > 0 ? kFrameMs : kIdleFrameMs;
    if (frameMs != mFrameMs) {
        mFrameMs = frameMs;
        mFrames.start(mFrameMs, Qt::PreciseTimer, this);
    }
}

SACNMonitorWindow *SACNMonitorWindow::Open(const SACNReceiver::Settings &settings, const SACNReceiver::Namer &namer)
{
    // The settings and the namer count only when a window is made; one that is already open keeps
    // those it began with.
    if (!gMonitor)
        gMonitor = new SACNMonitorWindow(settings, namer);
    gMonitor->show();
    gMonitor->raise();
    return gMonitor;
}

std::optional<qint64> SACNMonitorWindow::ModeOfRow(int row)
{
    switch (row) {
    case 0: return 0;
    case 2: return 1;
    case 3: return 2;
    case 4: return 3;
    case 5: return 4;
    // Row 1, the separator, and any index outside the popup end here; the caller then leaves the
    // visualizer's mode as it was.
    default: return std::nullopt;
    }
}

// The selection is found again by universe number, because rows move: with 5 displayed in row 0,
// finding 2 puts 5 in row 1. If the displayed universe is not listed, nothing is selected.
void SACNMonitorWindow::RebuildUniverses()
{
    const qint64 selected = mReceiver->displayedUniverse();
    std::vector<SuperListModel::Row> rows;
    int selectedRow = -1;
    for (const SACNUniverse &universe : mReceiver->universes()) {
        SuperListModel::Row row;
        row.cells = { QString::number(universe.number) };
        // PaintUniverseCell reads this tag to choose the dot's colour.
        row.tags = { qint64(universe.active ? 1 : 0) };
        if (universe.number == selected)
            selectedRow = int(rows.size());
        rows.push_back(row);
    }
    // Without this, the reset and the new selection could reach UniverseList_SelectionChanged and
    // switch the receiver to another universe or to none.
    const QSignalBlocker quiet(mUniverseList);
    mUniverseList->listModel()->ResetRows(std::move(rows));
    if (selectedRow >= 0)
        mUniverseList->setSelectedRow(selectedRow);
}

void SACNMonitorWindow::RebuildSources()
{
    std::vector<SuperListModel::Row> rows;
    for (const SACNSource &source : mReceiver->sources()) {
        SuperListModel::Row row;
        row.cells = SACNReceiver::Cells(source);
        rows.push_back(row);
    }
    const QSignalBlocker quiet(mSourceList);
    mSourceList->listModel()->ResetRows(std::move(rows));
    // When the first source of a universe arrives, the list is rebuilt before that source is
    // displayed, so there may be no row to select yet; ShowChangedRows selects it later.
    const int shown = mReceiver->displayedSource();
    if (shown >= 0 && shown < mSourceList->RowCount())
        mSourceList->setSelectedRow(shown);
    // No sources means the universe was left, so the levels and figures of its last source must
    // not linger.
    if (mReceiver->sources().isEmpty()) {
        mVisualizer->setData(QByteArray());
        mVisualizer->ShowData();
        mChannelsField->clear();
        mStartCodesField->clear();
        mUpdateRateField->clear();
    }
}

void SACNMonitorWindow::UpdateSourceRow(int row)
{
    // A source that sends several packets within one frame is noted once and costs one row update.
    if (!mChangedRows.contains(row))
        mChangedRows.append(row);
}

void SACNMonitorWindow::ShowChangedRows()
{
    // Flag and list are emptied as they are taken, so whatever is noted from here on waits for the
    // next frame.
    if (std::exchange(mLevelsChanged, false))
        mVisualizer->ShowData();
    const QList<int> rows = std::exchange(mChangedRows, {});
    for (const int row : rows) {
        // The sources are cleared when the universe changes, so a row noted before that may be
        // past the end.
        if (row < 0 || row >= mReceiver->sources().size() || row >= mSourceList->RowCount())
            continue;
        const QStringList cells = SACNReceiver::Cells(mReceiver->sources()[row]);
        // Only the sequence number and the source name can change in a row. Address and priority
        // are what the receiver tells sources apart by, so columns 0 and 1 stay as they were
        // built.
        mSourceList->setCellText(row, 2, cells[2]);
        mSourceList->setCellText(row, 3, cells[3]);
        // Catches up with a source the receiver displayed by itself, as it does with the first one
        // heard. The signals are blocked because the receiver already knows.
        if (row == mReceiver->displayedSource() && !mSourceList->RowSelected(row)) {
            const QSignalBlocker quiet(mSourceList);
            mSourceList->setSelectedRow(row);
        }
    }
}

void SACNMonitorWindow::UniverseList_SelectionChanged()
{
    const int row = mUniverseList->selectedRow();
    // The number is read back from the cell, so its text must stay a plain number. No selection
    // gives 0, which the receiver takes as no universe.
    const qint64 universe = row >= 0 ? mUniverseList->CellText(row, 0).toLongLong() : 0;
    if (universe == mReceiver->displayedUniverse())
        return;
    mReceiver->DisplayUniverse(universe);
    mSourceLabel->setText(universe > 0 ? QStringLiteral("sACN Universe %1:").arg(universe)
                                       : QStringLiteral("No sACN Universe Selected"));
}

void SACNMonitorWindow::ShowSourceData(const SACNSource &source, const QString &rate, bool startCodesChanged)
{
    // The first property value is the start code, not a channel: a count of 513 means 512
    // channels.
    const int channels = qMax(0, int(source.packet.propertyValueCount()) - 1);
    // Only start code 0 replaces the levels. A packet with another code leaves them standing but
    // still updates the channel count and the rate below.
    if (source.packet.startCode() == 0) {
        mVisualizer->setData(source.packet.data().left(channels));
        mLevelsChanged = true;
    }
    if (startCodesChanged)
        mStartCodesField->setText(SACNReceiver::StartCodesString(source.startCode));
    mChannelsField->setText(QString::number(channels));
    // The rate is empty until enough samples are in for an average; the field keeps its last text
    // until then.
    if (!rate.isEmpty())
        mUpdateRateField->setText(rate);
}

bool SACNMonitorWindow::PaintUniverseCell(QPainter *g, int row, int, int x, int y)
{
    const bool active = mUniverseList->CellTag(row, 0).toLongLong() >= 1;
    // Saved and restored so that the pen, brush and smoothing set here do not carry over to
    // whatever is painted next.
    g->save();
    g->setRenderHint(QPainter::Antialiasing);
    g->setPen(Qt::NoPen);
    g->setBrush(ColorExtensions::UIColor(active ? 38 : 40));
    g->drawEllipse(QRectF(2, 2, 12, 12));
    g->setPen(QPen(ColorExtensions::UIColor(28), 2));
    g->setBrush(Qt::NoBrush);
    // A pen 2 wide on this 14 wide circle covers 0 to 16, its inner edge at 2, just where the 12
    // wide dot begins. The text starts 22 to the right to clear both.
    g->drawEllipse(QRectF(1, 1, 14, 14));
    g->setPen(ColorExtensions::UIColor(22));
    g->drawText(x + 22, y, mUniverseList->CellText(row, 0));
    g->restore();
    return true;
}

bool SACNMonitorWindow::HandlesCommand(const QString &name) const
{
    // Must name the same commands that RunCommand accepts.
    return name == QLatin1String("FileClose");
}

bool SACNMonitorWindow::RunCommand(const QString &name, int)
{
    if (name != QLatin1String("FileClose"))
        return false;
    // The deletion that follows a close waits for the event loop, so returning from here still has
    // a live object.
    close();
    return true;
}
