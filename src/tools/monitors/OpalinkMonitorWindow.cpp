/*
 * Keeps a filtered list in step with the capture object it owns. A new event arrives through
 * EventAdded, gets a row in mRows and enters the list if the filters let it through; a filter
 * change makes RefreshLines rebuild the list from those rows. mRows and the store must have the
 * same length and order, because one index serves both and each row carries it as rowData. The
 * painters and the double-click use that index to get back to the event. mBlockRefreshing holds
 * off rebuilds while several controls change at once.
 */
#include "tools/monitors/OpalinkMonitorWindow.h"

#include "common/SystemHooks.h"
#include "controls/SuperCheckbox.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/drawing/DesktopUIExtensions.h"
#include "controls/drawing/Pictures.h"
#include "controls/lists/SuperListBox.h"
#include "controls/progress/BusyIndicator.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A QPointer turns null when its window is deleted, and WA_DeleteOnClose has that happen after
// closing, so a later Open makes a new window instead of using a dead one.
QPointer<OpalinkMonitorWindow> gMonitor;

} // namespace

OpalinkMonitorWindow::OpalinkMonitorWindow(DeviceListSource devices, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , mCapture(new OpalinkCapture(std::move(devices), this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Opalink Network Monitor"));
    setMinimumSize(540, 200);
    resize(540, 400);

    // The position in these arrays ties a control to its meaning: Filters and
    // EventList_DoublePressed use the same indexes 0 to 3, so a new order has to be carried
    // through there too.
    const char *kinds[] = { "Press Events", "Hold Events", "Release Events", "Indicator Events" };
    const char *values[] = { "Source:", "Hub ID:", "Station:", "Button:" };
    // Placeholders only; no validator holds the typed text to these ranges.
    const char *hints[] = { "IP Address", "1..255", "1..64", "1..1024" };
    auto *kindColumn = new QVBoxLayout;
    kindColumn->addWidget(DesktopUIExtensions::BoldLabel(QStringLiteral("Show:"), this));
    for (int i = 0; i < 4; ++i) {
        mKinds[i] = new SuperCheckbox(QString::fromLatin1(kinds[i]), this);
        // Ticked before the connect below, so RefreshLines does not run while the other controls
        // and the list are still unset.
        mKinds[i]->setChecked(true);
        kindColumn->addWidget(mKinds[i]);
        connect(mKinds[i], &QCheckBox::toggled, this, &OpalinkMonitorWindow::RefreshLines);
    }
    auto *valueGrid = new QGridLayout;
    valueGrid->addWidget(DesktopUIExtensions::BoldLabel(QStringLiteral("Filters:"), this), 0, 0, 1, 2);
    for (int i = 0; i < 4; ++i) {
        mValueBoxes[i] = new SuperCheckbox(QString::fromLatin1(values[i]), this);
        mValueFields[i] = new QLineEdit(this);
        mValueFields[i]->setPlaceholderText(QString::fromLatin1(hints[i]));
        // Drops the colon: "Hub ID:" is announced as "Hub ID".
        mValueFields[i]->setAccessibleName(QString::fromLatin1(values[i]).chopped(1));
        mValueFields[i]->setFixedWidth(i == 0 ? 110 : 70);
        valueGrid->addWidget(mValueBoxes[i], i + 1, 0);
        valueGrid->addWidget(mValueFields[i], i + 1, 1, Qt::AlignLeft);
        connect(mValueBoxes[i], &QCheckBox::toggled, this, &OpalinkMonitorWindow::RefreshLines);
        QCheckBox *box = mValueBoxes[i];
        connect(mValueFields[i], &QLineEdit::textChanged, this, [this, box](const QString &text) {
            // Typing ticks the box and emptying the field unticks it. With the box's signals
            // blocked, its toggled does not rebuild the list as well, and one edit costs one
            // rebuild.
            const QSignalBlocker quiet(box);
            box->setChecked(!text.isEmpty());
            RefreshLines();
        });
    }
    mLimitLabel = DesktopUIExtensions::BoldLabel(QString(), this);
    QPalette red = mLimitLabel->palette();
    red.setColor(QPalette::WindowText, QColor(0xFF, 0, 0));
    mLimitLabel->setPalette(red);
    mLimitLabel->hide();
    mProgressIndicator = new BusyIndicator(this);
    mProgressIndicator->setFixedSize(16, 16);
    mProgressIndicator->setAccessibleName(QStringLiteral("Capturing"));
    mStartButton = new SuperPushButton(QStringLiteral("Stop"), this);
    mMarkButton = new SuperPushButton(QStringLiteral("Add Mark"), this);
    mClearButton = new SuperPushButton(QStringLiteral("Clear"), this);
    mShowAllButton = new SuperPushButton(QStringLiteral("Show All"), this);
    mShowAllButton->setEnabled(false);
    auto *buttonColumn = new QVBoxLayout;
    auto *startRow = new QHBoxLayout;
    startRow->addWidget(mLimitLabel, 1, Qt::AlignRight);
    startRow->addWidget(mProgressIndicator);
    startRow->addWidget(mStartButton);
    buttonColumn->addLayout(startRow);
    for (SuperPushButton *button : { mMarkButton, mClearButton, mShowAllButton }) {
        button->setFixedWidth(92);
        buttonColumn->addWidget(button, 0, Qt::AlignRight);
    }
    mStartButton->setFixedWidth(92);
    buttonColumn->addStretch(1);

    mEventList = new SuperListBox(this);
    mEventList->setAccessibleName(QStringLiteral("Events"));
    mEventList->setColumnCount(6);
    mEventList->setHeadings({ QStringLiteral("Time"), QStringLiteral("Event"), QStringLiteral("Station"),
                              QStringLiteral("Button"), QStringLiteral("Hub ID"), QStringLiteral("Source") });
    // Five widths for six columns: the last one, Source, stretches over the space that is left.
    mEventList->setColumnWidths(QStringLiteral("74,20%,50,50,50"));
    mEventList->setDefaultRowHeight(18);
    mEventList->header()->setSectionsClickable(false);
    mEventList->header()->setSectionResizeMode(QHeaderView::Fixed);
    mEventList->header()->setStretchLastSection(true);
    mEventList->handlers.PaintCellText = [this](QPainter *g, int row, int column, int x, int y, bool) {
        return PaintEventCell(g, row, column, x, y);
    };
    mEventList->handlers.PaintCellBackground = [this](QPainter *g, int row, int column) {
        return PaintMarkRule(g, row, column);
    };
    connect(mEventList, &SuperListBox::DoublePressed, this, &OpalinkMonitorWindow::EventList_DoublePressed);
    mEventLabel = new QLabel(this);

    auto *top = new QHBoxLayout;
    top->addLayout(kindColumn);
    top->addSpacing(12);
    top->addLayout(valueGrid);
    top->addStretch(1);
    top->addLayout(buttonColumn);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 6);
    layout->addLayout(top);
    layout->addWidget(mEventList, 1);
    layout->addWidget(mEventLabel);

    connect(mStartButton, &QPushButton::clicked, this, &OpalinkMonitorWindow::StartButton_Pressed);
    // Add does not look at the stopped flag, so a mark can be set while capturing is off. On a
    // full store it leads to ReachedLimit instead.
    connect(mMarkButton, &QPushButton::clicked, this,
            [this] { mCapture->Add(OpalinkEvent::Mark(QTime::currentTime())); });
    connect(mClearButton, &QPushButton::clicked, this, [this] {
        // The store and mRows are emptied together, because RefreshLines reads mRows by store
        // index. Capturing is not resumed: after the limit was reached, Start has to be pressed as
        // well.
        mCapture->Clear();
        mRows.clear();
        mLimitLabel->hide();
        RefreshLines();
    });
    connect(mShowAllButton, &QPushButton::clicked, this, [this] {
        // Up to eight boxes change here, and without the block each change would rebuild the list.
        // The texts in the fields stay, only their boxes are unticked.
        mBlockRefreshing = true;
        for (QCheckBox *box : mKinds)
            box->setChecked(true);
        for (QCheckBox *box : mValueBoxes)
            box->setChecked(false);
        mBlockRefreshing = false;
        RefreshLines();
    });
    // The signal comes after the append, so the new event is the last one and its index is the
    // size less one: 0 for the first event.
    connect(mCapture, &OpalinkCapture::EventAdded, this, [this](const OpalinkEvent &event) {
        AddRow(event, int(mCapture->events().size()) - 1);
        UpdateEventCaption();
    });
    connect(mCapture, &OpalinkCapture::ReachedLimit, this, &OpalinkMonitorWindow::HandleReachedLimit);

    // Done last, when the list, the labels and the connections that an event needs are in place.
    mCapture->OpenOpalinkSocket();
    UpdateEventCaption();
}

OpalinkMonitorWindow::~OpalinkMonitorWindow() = default;

OpalinkMonitorWindow *OpalinkMonitorWindow::Open(const DeviceListSource &devices)
{
    // The argument counts only when a window is made; an open monitor keeps the device source it
    // started with.
    if (!gMonitor)
        gMonitor = new OpalinkMonitorWindow(devices);
    gMonitor->show();
    gMonitor->raise();
    return gMonitor;
}

OpalinkFilters OpalinkMonitorWindow::Filters() const
{
    OpalinkFilters filters;
    filters.press = mKinds[0]->isChecked();
    filters.hold = mKinds[1]->isChecked();
    filters.release = mKinds[2]->isChecked();
    filters.indicator = mKinds[3]->isChecked();
    filters.source = mValueBoxes[0]->isChecked();
    filters.hubID = mValueBoxes[1]->isChecked();
    filters.station = mValueBoxes[2]->isChecked();
    filters.button = mValueBoxes[3]->isChecked();
    filters.sourceText = mValueFields[0]->text();
    filters.hubIDText = mValueFields[1]->text();
    filters.stationText = mValueFields[2]->text();
    filters.buttonText = mValueFields[3]->text();
    return filters;
}

void OpalinkMonitorWindow::AddRow(const OpalinkEvent &event, int index)
{
    // Each event's row is made once; a rebuild copies the made rows.
    SuperListModel::Row made;
    made.cells = event.cells();
    // With filters on, list row and store position differ: if only events 0 and 2 are shown, list
    // row 1 carries 2. EventOfRow relies on this value.
    made.rowData = index;
    // Stored before the filters are asked, so that hidden events have a row too and mRows stays
    // aligned with the store.
    mRows.push_back(made);
    // One hidden event is enough to give Show All something to do. The shown count is left alone,
    // and the caller updates the caption in both cases.
    if (!Filters().Shows(event)) {
        mShowAllButton->setEnabled(true);
        return;
    }
    mEventList->listModel()->InsertRow(mEventList->RowCount(), made);
    // One scroll for a burst of rows, once the loop is free again.
    if (!mScrollPending) {
        mScrollPending = true;
        // With the window as context object, the call is dropped if the window is destroyed first.
        QTimer::singleShot(0, this, [this] {
            mScrollPending = false;
            mEventList->scrollToBottom();
        });
    }
    ++mEventsShown;
}

void OpalinkMonitorWindow::RefreshLines()
{
    // Whoever sets the block has to call this again after lifting it, or the list keeps the rows
    // of the old filters.
    if (mBlockRefreshing)
        return;
    const OpalinkFilters filters = Filters();
    std::vector<SuperListModel::Row> rows;
    bool hidden = false;
    const QList<OpalinkEvent> &events = mCapture->events();
    rows.reserve(size_t(events.size()));
    for (int i = 0; i < events.size(); ++i) {
        if (!filters.Shows(events[i])) {
            hidden = true;
            continue;
        }
        // Needs a made row for every stored event; the copy brings its store index along in
        // rowData.
        rows.push_back(mRows[size_t(i)]);
    }
    // Counted before the move below, after which the size of rows can no longer be relied on.
    mEventsShown = qint64(rows.size());
    mEventList->listModel()->ResetRows(std::move(rows));
    mShowAllButton->setEnabled(hidden);
    UpdateEventCaption();
}

QString OpalinkMonitorWindow::EventCaption(qint64 captured, qint64 shown)
{
    // Tested first, since with nothing captured both numbers are 0 and the next case would also
    // apply.
    if (captured == 0)
        return QStringLiteral("No Events Captured");
    if (captured == shown)
        return QStringLiteral("Showing All %1 Events").arg(captured);
    // The plural follows the captured number: 0 of 1 gives "Showing 0 of 1 Event", 3 of 12 gives
    // "Showing 3 of 12 Events".
    return QStringLiteral("Showing %1 of %2 Event").arg(shown).arg(captured) + (captured > 1 ? QStringLiteral("s") : QString());
}

void OpalinkMonitorWindow::UpdateEventCaption()
{
    mEventLabel->setText(EventCaption(mCapture->events().size(), mEventsShown));
}

void OpalinkMonitorWindow::HandleReachedLimit()
{
    // The capture has already stopped itself; this brings the controls into line with it. The
    // label stays until Clear hides it.
    mLimitLabel->setText(QStringLiteral("Reached Limit of %1 Events").arg(OpalinkCapture::kLimit));
    mLimitLabel->show();
    mProgressIndicator->hide();
    mStartButton->setText(QStringLiteral("Start"));
    UpdateEventCaption();
}

void OpalinkMonitorWindow::StartButton_Pressed()
{
    if (!mCapture->stopped()) {
        // The socket stays open and is still read; arriving events are dropped, not kept for
        // later.
        mCapture->setStopped(true);
        mStartButton->setText(QStringLiteral("Start"));
        mProgressIndicator->hide();
        return;
    }
    // A full store would stop the capture again at the next event, so it stays stopped until Clear
    // has made room.
    if (mCapture->full()) {
        SystemHooks::Beep();
        return;
    }
    mCapture->setStopped(false);
    mStartButton->setText(QStringLiteral("Stop"));
    mProgressIndicator->show();
}

const OpalinkEvent *OpalinkMonitorWindow::EventOfRow(int row) const
{
    if (!mEventList->listModel()->ValidRow(row))
        return nullptr;
    // Goes by the stored index, not the row number. The returned pointer leads into the store's
    // own list and holds only until that list changes, so it is for use at once.
    const int index = mEventList->RowData(row).toInt();
    const QList<OpalinkEvent> &events = mCapture->events();
    return index >= 0 && index < events.size() ? &events[index] : nullptr;
}

void OpalinkMonitorWindow::EventList_DoublePressed()
{
    const OpalinkEvent *event = EventOfRow(mEventList->selectedRow());
    // A mark has no values that could become filters.
    if (!event || event->isMark())
        return;
    const OpalinkEvent copy = *event;
    // Each setText that changes a field runs its textChanged handler, which ticks the box and
    // calls RefreshLines. Under the block these calls return at once, and the single call at the
    // end does the work.
    mBlockRefreshing = true;
    const QString code = copy.code.toUpper();
    mKinds[0]->setChecked(code == QLatin1String("P"));
    mKinds[1]->setChecked(code == QLatin1String("H"));
    mKinds[2]->setChecked(code == QLatin1String("R"));
    // Any code other than the three letters counts as an indicator. Its value does not become a
    // filter, so indicator events with other values stay visible if the four fields match.
    mKinds[3]->setChecked(code != QLatin1String("P") && code != QLatin1String("H") && code != QLatin1String("R"));
    // The source filter compares bare addresses, so the "Name [address]" text would not match; it
    // is used only when there is no address.
    mValueFields[0]->setText(copy.address.isEmpty() ? copy.source : copy.address);
    mValueFields[1]->setText(QString::number(copy.hubID));
    mValueFields[2]->setText(QString::number(copy.station));
    mValueFields[3]->setText(QString::number(copy.button));
    mBlockRefreshing = false;
    RefreshLines();
}

QColor OpalinkMonitorWindow::GetColorFromValue(qint64 value)
{
    // The value is split in two: each step of 8 picks the next base colour, and each 64 raises the
    // brightness. 10 gives 10 / 8 = 1, red, at level 0, so (102, 0, 0); 200 gives 25 % 8 = 1, red
    // again, at level 3 and full strength.
    static const QRgb bases[8] = { 0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0xFFFFFF };
    const qint64 hue = (value / 8) % 8;
    // Also keeps a negative remainder from indexing in front of the table. Colour 0 is black at
    // every level, so 0 to 7 look the same.
    const QColor base = hue > 0 ? QColor(bases[hue]) : QColor(Qt::black);
    const qint64 level = value / 64;
    const double factor = level == 0 ? 0.4 : level == 1 ? 0.6 : level == 2 ? 0.8 : 1.0;
    return QColor(int(base.red() * factor), int(base.green() * factor), int(base.blue() * factor));
}

bool OpalinkMonitorWindow::PaintEventCell(QPainter *g, int row, int column, int x, int y)
{
    // Only the Event column is drawn here, where an icon and the label take the place of the
    // "P~Press" cell text. The other columns and marks are declined with false.
    if (column != 1)
        return false;
    const OpalinkEvent *event = EventOfRow(row);
    if (!event || event->isMark())
        return false;
    const QString code = event->code.toUpper();
    QPixmap icon;
    if (code == QLatin1String("P") || code == QLatin1String("H") || code == QLatin1String("R")) {
        // The picture is asked for at the device's pixel ratio, so that it stays sharp on a scaled
        // screen.
        icon = Pictures::Get(code == QLatin1String("P")   ? QStringLiteral("Bullet_Arrow_Down")
                             : code == QLatin1String("H") ? QStringLiteral("Bullet_Elipsis")
                                                          : QStringLiteral("Bullet_Arrow_Up"),
                             g->device() ? g->device()->devicePixelRatioF() : 1.0);
        g->drawPixmap(x, 1, icon);
    } else {
        g->save();
        g->setRenderHint(QPainter::Antialiasing);
        g->setPen(Qt::NoPen);
        // An indicator's code is its value in decimal, as Decode wrote it, so it converts straight
        // to a number.
        g->setBrush(GetColorFromValue(code.toLongLong()));
        g->drawEllipse(QRectF(x + 2, 2, 12, 12));
        g->setPen(QPen(Qt::black, 2));
        g->setBrush(Qt::NoBrush);
        // The ring's pen is 2 wide and reaches 1 beyond this rectangle, so it covers x to x + 16
        // and leaves 6 before the label at x + 22.
        g->drawEllipse(QRectF(x + 1, 1, 14, 14));
        g->restore();
    }
    g->drawText(x + 22, y, event->label);
    return true;
}

bool OpalinkMonitorWindow::PaintMarkRule(QPainter *g, int row, int column)
{
    const OpalinkEvent *event = EventOfRow(row);
    // Column 0 is declined because it shows the time of the mark.
    if (!event || !event->isMark() || column == 0)
        return false;
    // The cell's own area is the clip the list set.
    const QRectF cell = g->clipBoundingRect();
    g->save();
    // The line has to stand out from the highlight of a selected row; restore below gives the
    // painter its earlier pen back.
    if (mEventList->RowSelected(row))
        g->setPen(Qt::white);
    // Each cell draws its own piece at half height, and the pieces of columns 1 to 5 together form
    // the rule across the row.
    g->drawLine(QPointF(0, cell.height() / 2), QPointF(cell.width(), cell.height() / 2));
    g->restore();
    return true;
}

bool OpalinkMonitorWindow::HandlesCommand(const QString &name) const
{
    return name == QLatin1String("FileClose");
}

bool OpalinkMonitorWindow::RunCommand(const QString &name, int)
{
    if (name != QLatin1String("FileClose"))
        return false;
    // With WA_DeleteOnClose, Qt deletes the window later from the event loop, so the object still
    // exists when this returns.
    close();
    return true;
}
