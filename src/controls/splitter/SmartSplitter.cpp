/*
 * Extends QSplitter with a bar that has limits, snaps to them and can keep its proportion when the
 * window changes. The handle turns mouse events into bar coordinates and passes them to the Event_
 * methods, which go through moveDistance, as setPosition and behave do. moveDistance settles the
 * target and adjustAttachedControls hands it to QSplitter, then shows or hides the content of the
 * panes in mRows. Until then mBarPosition and mBarAhead hold a position the real handle hasn't
 * reached. Set-up has to precede any use of limits, so most entry points call it themselves.
 */
#include "controls/splitter/SmartSplitter.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <cmath>

namespace {

QColor Grey(double value)
{
    // Callers may pass more than 1: a table entry of 100 becomes 1.1 and is drawn as white.
    return QColor::fromHsvF(0, 0, std::clamp(value, 0.0, 1.0));
}

// A one-pixel line with both end points, straight or at 45 degrees.
void PixelLine(QPainter &painter, int x1, int y1, int x2, int y2, const QColor &color)
{
    if (x1 == x2 || y1 == y2) {
        // A QRect made from two corner points includes both, so a line from 3 to 7 is 5 pixels
        // long and 1 thick.
        painter.fillRect(QRect(QPoint(qMin(x1, x2), qMin(y1, y2)), QPoint(qMax(x1, x2), qMax(y1, y2))), color);
        return;
    }
    // The steps are counted along x and y advances at the same rate, so a slanted line must span
    // as many pixels down as across.
    const int steps = qAbs(x2 - x1);
    const int dx = x2 > x1 ? 1 : -1, dy = y2 > y1 ? 1 : -1;
    for (int i = 0; i <= steps; ++i)
        painter.fillRect(x1 + i * dx, y1 + i * dy, 1, 1, color);
}

// Reads the numbers row by row into table[column][row], with indexes from 1. An entry of 49
// becomes 49 / 100 * 1.1 = 0.539, and -1 stays negative, which drawHandle takes as "leave this
// pixel alone". Missing entries become 0, which is drawn as black.
void FillTable(double table[6][6], const QString &text)
{
    const QStringList fields = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    int i = 0;
    for (int row = 1; row <= 5; ++row)
        for (int column = 1; column <= 5; ++column, ++i)
            table[column][row] = i < fields.size() ? fields[i].trimmed().toDouble() / 100 * 1.1 : 0;
}

} // namespace

// Keeps no state of its own besides the pointer to its splitter; the drag is tracked there, so
// every handle of one splitter shares it.
class SmartSplitterHandle : public QSplitterHandle
{
public:
    SmartSplitterHandle(Qt::Orientation orientation, SmartSplitter *parent)
        : QSplitterHandle(orientation, parent), mBar(parent)
    {
        setAccessibleName(QStringLiteral("Splitter bar"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // For a horizontal bar a splitter lying above its parent's top passes its negative y on; a
        // vertical bar passes 0.
        mBar->drawHandle(painter, width(), height(), qMin(0, mBar->isVertical ? 0 : int(mBar->y())));
        emit mBar->Paint(&painter);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton || mBar->concealed()) {
            // An ignored press goes on to the parent widget, and mouseDownTriggered stays false,
            // so the moves and the release that follow do nothing here.
            event->ignore();
            return;
        }
        const QPoint p = barPoint(event);
        mBar->Event_MouseDown(p.x(), p.y());
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || !mBar->mouseDownTriggered)
            return;
        const QPoint p = barPoint(event);
        mBar->Event_MouseDrag(p.x(), p.y());
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (!mBar->mouseDownTriggered)
            return;
        const QPoint p = barPoint(event);
        mBar->Event_MouseUp(p.x(), p.y());
    }
    void enterEvent(QEnterEvent *) override { mBar->Event_MouseEnter(); }

private:
    // The pointer in the bar's own coordinates: relative to where the bar
    // stands, which runs ahead of the handle during a drag without live panes.
    QPoint barPoint(QMouseEvent *event) const
    {
        // Without live panes the handle stays put while the bar moves on. Press at 4 and drag to
        // 24: the bar is 20 ahead. The next event at 25 has to read as 5, a step of 1 from the
        // press point; the raw 25 would add the first 20 again.
        QPoint p = event->position().toPoint();
        const qint64 ahead = mBar->position() - mBar->actualPosition();
        if (mBar->isVertical)
            p.rx() -= int(ahead);
        else
            p.ry() -= int(ahead);
        return p;
    }

    SmartSplitter *mBar;
};

SmartSplitter::SmartSplitter(Qt::Orientation orientation, QWidget *parent) : QSplitter(orientation, parent)
{
    setChildrenCollapsible(true);
    setHandleWidth(10);
    setAccessibleName(QStringLiteral("Splitter"));
    // Names the direction of the bar, not of the splitter: Qt::Horizontal sets panes side by side,
    // with an upright bar between them.
    isVertical = orientation == Qt::Horizontal;
}

SmartSplitter::~SmartSplitter() = default;

QSplitterHandle *SmartSplitter::createHandle()
{
    return new SmartSplitterHandle(orientation(), this);
}

void SmartSplitter::setLockedToFarEdge(bool locked)
{
    LockedToFarEdge = locked;
    if (count() >= 2) {
        // QSplitter gives extra room to the pane with the higher stretch factor. Locked to the far
        // edge, the first pane grows and the second keeps its extent. With fewer than two panes
        // just the flag is stored, which resetPosition reads.
        setStretchFactor(0, locked ? 1 : 0);
        setStretchFactor(1, locked ? 0 : 1);
    }
}

void SmartSplitter::showEvent(QShowEvent *event)
{
    QSplitter::showEvent(event);
    initializeSmartSplitter();
}

void SmartSplitter::closeEvent(QCloseEvent *event)
{
    // The rows are cleared before Closing is emitted, so its handlers find nothing attached.
    unAttachAllControls();
    emit Closing();
    QSplitter::closeEvent(event);
}

// --- geometry

qint64 SmartSplitter::barExtent() const
{
    return handleWidth();
}

qint64 SmartSplitter::windowExtent() const
{
    // Limits and positions are measured in the parent's coordinates, so its extent counts; a
    // splitter without a parent uses its own.
    const QWidget *window = parentWidget() ? parentWidget() : this;
    return isVertical ? window->width() : window->height();
}

qint64 SmartSplitter::actualPosition() const
{
    // QSplitter numbers a handle for each pane and keeps handle 0 hidden, so handle 1 is the bar
    // between the first two panes.
    const QSplitterHandle *bar = count() >= 2 ? handle(1) : nullptr;
    const QPoint origin = pos();
    if (!bar)
        return isVertical ? origin.x() : origin.y();
    // A splitter at 10 whose handle stands at 150 gives 160.
    return isVertical ? origin.x() + bar->x() : origin.y() + bar->y();
}

qint64 SmartSplitter::position() const
{
    return mBarAhead ? mBarPosition : actualPosition();
}

qint64 SmartSplitter::objectPosition(QWidget *object) const
{
    if (!object)
        return 0;
    // mapTo needs the parent to be an ancestor of the object; an object from another part of the
    // window can't be measured here.
    const QPoint p = parentWidget() ? object->mapTo(parentWidget(), QPoint(0, 0)) : object->pos();
    return isVertical ? p.x() : p.y();
}

qint64 SmartSplitter::objectExtent(QWidget *object) const
{
    if (!object)
        return 0;
    return isVertical ? object->width() : object->height();
}

// Looks for the control that stands for the pane: the first widget in its layout, else its first
// child widget, else the pane itself. The result is never null for a valid pane.
QWidget *SmartSplitter::mainWidget(QWidget *pane) const
{
    if (QLayout *layout = pane->layout()) {
        for (int i = 0; i < layout->count(); ++i)
            if (QWidget *w = layout->itemAt(i)->widget())
                return w;
    }
    for (QObject *child : pane->children())
        if (auto *w = qobject_cast<QWidget *>(child))
            return w;
    return pane;
}

// --- set-up

void SmartSplitter::initializeSmartSplitter()
{
    // The second flag stops recursion: attach and the setters called during set-up start by
    // calling this method again.
    if (mInitialized || mInitializing)
        return;
    mInitializing = true;
    isVertical = orientation() == Qt::Horizontal;
    // Noted before the defaults below overwrite the limits. 0 counts as "not set", so a limit of 0
    // can't be told from a missing one.
    mMaxLimitPropSet = MaxLimit != 0;
    mMinLimitPropSet = MinLimit != 0;
    mMaxLimitOffsetPropSet = MaxLimitOffset != 0;
    mMinLimitOffsetPropSet = MinLimitOffset != 0;
    if (Debug)
        setDebug(true);
    mBarAhead = false;
    positionAtOpen = position();
    windowSizeAtOpen = windowExtent();
    windowSizeLast = windowSizeAtOpen;
    setFocusPolicy(Qt::NoFocus);
    showWarningsDialogs = false;
    MaxLimitOffset = qMax<qint64>(0, MaxLimitOffset);
    MinLimitOffset = qMax<qint64>(0, MinLimitOffset);
    mAtMaxLimit = false;
    mAtMinLimit = false;
    // 9999 marks a minimum not worked out yet; assignLimits and moveDistance turn it into 0.
    if (!mMinLimitPropSet)
        MinLimit = 9999;
    colorLight = Grey(0.75);
    colorMedium = Grey(0.62);
    colorDark = Grey(0.55);
    colorLightDisabled = Grey(0.87);
    colorMediumDisabled = Grey(0.82);
    colorDarkDisabled = Grey(0.7);
    assignCursor();
    if (!mMaxLimitPropSet)
        MaxLimit = windowExtent() - barExtent();
    setHandleType(HandleType);
    FillTable(dimplePixelValue, QStringLiteral("-1,49, 9,48,-1,48, 2,22,29,56,11,37,64,75,65,57,64,100,100,83,-1,75,96,84,-1"));
    FillTable(dimplePixelValueDisabled, QStringLiteral("-1,62,42,62,-1,61,38,48,51,65,44,57,71,76,72,67,70,88,89,80,-1,77,87,81,-1"));
    // A handler of Opening may attach panes itself. The rows are emptied before it runs and filled
    // automatically afterwards just when it left them empty.
    unAttachAllControls();
    emit Opening();
    if (mRows.empty())
        attachNearbyControls(5);
    // Has to follow the attaching, since the attached panes supply both ends of the span used for
    // the proportion.
    assignLimits();
    const double span = double(mProportionMax - mProportionMin);
    // An empty span has no proportion; 0 keeps it finite.
    proportionValue = span == 0 ? 0 : (double(position()) - double(mProportionMin)) / span;
    proportionAtOpen = proportionValue;
    mInitialized = true;
    mInitializing = false;
}

void SmartSplitter::reInitializeSmartSplitter()
{
    // Set-up drops all rows and attaches the panes afresh, so behaviours set on single panes are
    // lost unless an Opening handler sets them again.
    mInitialized = false;
    initializeSmartSplitter();
}

void SmartSplitter::assignLimits()
{
    if (MinLimit == 9999)
        MinLimit = 0;
    if (mMinAttachedControl) {
        // One bar's extent before the pane, so that the bar can close the pane completely.
        mProportionMin = objectPosition(mMinAttachedControl) - barExtent();
        if (!mMinLimitPropSet)
            MinLimit = mProportionMin;
    }
    if (mMaxAttachedControl) {
        mProportionMax = objectPosition(mMaxAttachedControl) + objectExtent(mMaxAttachedControl);
        if (!mMaxLimitPropSet)
            MaxLimit = mProportionMax;
    } else {
        // With no pane to measure, the far end moves by as much as the window grew: a limit of 790
        // becomes 890 when the window goes from 800 to 900.
        mProportionMax = windowExtent() + MaxLimit - windowSizeLast;
        if (!mMaxLimitPropSet)
            MaxLimit = mProportionMax;
    }
    // Stored last, because the line above needs the former extent to find the growth.
    windowSizeLast = windowExtent();
    emit UpdateLimits();
}

void SmartSplitter::assignCursor()
{
    for (int i = 0; i < count(); ++i) {
        QSplitterHandle *bar = handle(i);
        if (mConceal || !isEnabled())
            bar->setCursor(Qt::ArrowCursor);
        else
            bar->setCursor(isVertical ? Qt::SplitHCursor : Qt::SplitVCursor);
    }
}

// --- warnings

void SmartSplitter::warn(const QString &line) const
{
    DebugExtensions::Log(line);
    SystemHooks::Message message;
    message.icon = SystemHooks::MessageIcon::Caution;
    message.text = line;
    SystemHooks::ShowMessage(message);
}

bool SmartSplitter::warningIfNonAttached(const QString &operation)
{
    if (!mRows.empty())
        return false;
    // The switch governs the message alone; the caller is told to stop either way.
    if (showWarningsDialogs)
        warn(QStringLiteral("Calling ") + operation + QStringLiteral(" before control is attached"));
    return true;
}

void SmartSplitter::warningForControlNotAttached(QWidget *object, const QString &operation)
{
    if (!showWarningsDialogs)
        return;
    const QString bar = objectName();
    if (!object)
        warn(QStringLiteral("The object passed to the SmartSplitter '") + bar + QStringLiteral("' method '") + operation
             + QStringLiteral("' is NIL"));
    else if (object->layout())
        warn(QStringLiteral("The object passed to the SmartSplitter '") + bar + QStringLiteral("' method '") + operation
             + QStringLiteral("' has not been attached"));
    else
        warn(QStringLiteral("The control '") + object->objectName() + QStringLiteral("' passed to the SmartSplitter '")
             + bar + QStringLiteral("' method '") + operation + QStringLiteral("' has not been attached"));
}

void SmartSplitter::refreshDebugCanvas(bool)
{
    // No overlay is ever connected to a bar.
}

void SmartSplitter::setDebug(bool on)
{
    // The flag ends up false whichever value comes in; asking for it to be on just shows the
    // message.
    Debug = false;
    if (!on)
        return;
    SystemHooks::Message message;
    message.icon = SystemHooks::MessageIcon::Caution;
    message.text = QStringLiteral("SmartSplitter '") + objectName()
                   + QStringLiteral("' enableDebugCanvasCode is set to False so it cannot connect to CanvasSmartSplitterDebugger.");
    SystemHooks::ShowMessage(message);
}

// --- attached panes

SmartSplitter::Row *SmartSplitter::rowOf(QWidget *pane)
{
    if (!pane)
        return nullptr;
    // The pointer leads into mRows, so it must not be kept across an attach or unAttach.
    for (Row &row : mRows)
        if (row.control == pane)
            return &row;
    return nullptr;
}

bool SmartSplitter::suggestWhetherControlShouldResize(QWidget *pane) const
{
    // A pane fills its slot, as a control locked to both ends of its extent.
    const auto *other = qobject_cast<SmartSplitter *>(mainWidget(pane));
    // A nested splitter with bars in the same direction is not stretched by default;
    // applyPaneRules then aligns it to one side instead.
    return !(other && other->isVertical == isVertical);
}

// Gives the extent below which a pane's content is hidden. Checks that name isVertical concern
// width alone; for a horizontal bar those controls fall through to 2.
qint64 SmartSplitter::suggestMinSizeControlShouldBeVisible(QWidget *pane) const
{
    QWidget *w = mainWidget(pane);
    if (qobject_cast<QAbstractItemView *>(w))
        return 20;
    if (isVertical && (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)))
        return 18;
    if (isVertical && (qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)))
        return 20;
    if (isVertical && qobject_cast<QComboBox *>(w))
        return 18;
    if (qobject_cast<QGroupBox *>(w) || qobject_cast<QTabWidget *>(w) || qobject_cast<QStackedWidget *>(w))
        return 28;
    return 2;
}

qint64 SmartSplitter::suggestOffsetSizeForControl(QWidget *pane) const
{
    QWidget *w = mainWidget(pane);
    if (qobject_cast<QTabWidget *>(w))
        return 140;
    if (qobject_cast<QGroupBox *>(w) || qobject_cast<QStackedWidget *>(w))
        return 100;
    // Item views are scroll areas too, so they are handled before the general scroll area test
    // below.
    if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
        if (isVertical)
            return 86;
        if (view->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            return 66;
        return 30;
    }
    if (isVertical && qobject_cast<QLineEdit *>(w))
        return 60;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(w);
        area && (qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w))) {
        // A text field keeps 20 more pixels when its vertical scroll bar may appear: 80 instead of
        // 60.
        if (isVertical)
            return area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff ? 80 : 60;
        if (area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            return 46;
        return 30;
    }
    if (isVertical && (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)))
        return 60;
    if (isVertical && (qobject_cast<QComboBox *>(w) || qobject_cast<QLabel *>(w)))
        return 40;
    return 30;
}

void SmartSplitter::attach(QWidget *pane)
{
    // May already attach every pane, this one included; the request then ends at the test for an
    // existing row.
    initializeSmartSplitter();
    if (!pane || pane == this)
        return;
    // Only this splitter's panes can follow the bar.
    if (indexOf(pane) < 0)
        return;
    if (rowOf(pane)) {
        if (showWarningsDialogs) {
            SystemHooks::Message message;
            message.icon = SystemHooks::MessageIcon::Caution;
            // A pane is a container: its message names no control.
            message.text = QStringLiteral("The control is already attached to smartSplitter '") + objectName()
                           + QStringLiteral("'. This attach request will be ignored.");
            SystemHooks::ShowMessage(message);
        }
        return;
    }
    Row row;
    row.control = pane;
    // The first pane lies behind the bar and stays at its place; the panes after it start out as
    // moving with the bar.
    row.behind = indexOf(pane) == 0;
    row.move = !row.behind;
    row.resize = suggestWhetherControlShouldResize(pane);
    row.normallyVisible = true;
    row.minSizeVisible = suggestMinSizeControlShouldBeVisible(pane);
    row.size = objectExtent(pane);
    mRows.push_back(row);
    // "If further" lets the outermost pane win, whatever the order of attaching.
    if (row.behind)
        setMinAttachedControl(pane, true);
    else
        setMaxAttachedControl(pane, true);
    const qint64 offset = suggestOffsetSizeForControl(pane);
    // The offset grows to the largest suggestion among the panes on this side, unless one was set
    // before set-up.
    if (row.behind && !mMinLimitOffsetPropSet)
        MinLimitOffset = qMax(MinLimitOffset, offset);
    if (!row.behind && !mMaxLimitOffsetPropSet)
        MaxLimitOffset = qMax(MaxLimitOffset, offset);
}

void SmartSplitter::attachNearbyControls(qint64)
{
    initializeSmartSplitter();
    // The argument is not used: every pane of the splitter is offered, and attach ignores those
    // that have a row.
    for (int i = 0; i < count(); ++i)
        attach(widget(i));
}

void SmartSplitter::setAttachedControlBehavior(QWidget *pane, qint64 code)
{
    Row *row = rowOf(pane);
    if (!row)
        return warningForControlNotAttached(pane, QStringLiteral("setAttachedControlBehavior"));
    // The three rules exclude one another here: 1 resizes, 2 moves, 3 centres, and any other code
    // clears them all.
    row->resize = code == 1;
    row->move = code == 2;
    row->center = code == 3;
}

void SmartSplitter::setAttachedControlMinSizeVisible(QWidget *pane, qint64 pixels)
{
    Row *row = rowOf(pane);
    if (!row)
        return warningForControlNotAttached(pane, QStringLiteral("setAttachedControlMinSizeVisible"));
    row->minSizeVisible = pixels;
}

void SmartSplitter::setAttachedControlNormallyVisible(QWidget *pane, bool visible)
{
    Row *row = rowOf(pane);
    if (!row)
        return warningForControlNotAttached(pane, QStringLiteral("setAttachedControlNormallyVisible"));
    row->normallyVisible = visible;
}

void SmartSplitter::setAttachedControlShouldCenter(QWidget *pane, bool center)
{
    Row *row = rowOf(pane);
    if (!row)
        return warningForControlNotAttached(pane, QStringLiteral("setAttachedControlShouldCenter"));
    row->center = center;
    if (center)
        row->resize = false;
    // Takes effect at once, while the resize and move setters wait for the next adjustment of the
    // panes.
    assignLimits();
    adjustAttachedControls(0, false);
}

void SmartSplitter::setAttachedControlShouldMove(QWidget *pane, bool move)
{
    Row *row = rowOf(pane);
    if (!row)
        return warningForControlNotAttached(pane, QStringLiteral("setAttachedControlShouldMove"));
    row->move = move;
}

void SmartSplitter::setAttachedControlShouldResize(QWidget *pane, bool resize)
{
    Row *row = rowOf(pane);
    if (!row)
        return warningForControlNotAttached(pane, QStringLiteral("setAttachedControlShouldResize"));
    row->resize = resize;
    if (resize)
        row->center = false;
}

void SmartSplitter::unAttach(QWidget *pane, bool quiet)
{
    for (auto it = mRows.begin(); it != mRows.end(); ++it) {
        // A null pane matches no row, even one whose control is null; it ends in the warning
        // unless quiet is set.
        if (pane && it->control == pane) {
            mRows.erase(it);
            return;
        }
    }
    if (!quiet)
        warningForControlNotAttached(pane, QStringLiteral("unAttach"));
}

void SmartSplitter::unAttachAllControls()
{
    mRows.clear();
    mMinAttachedControl = nullptr;
    mMaxAttachedControl = nullptr;
}

bool SmartSplitter::controlCommonlyHasEmbeddedControls(const QObject *object)
{
    return qobject_cast<const QTabWidget *>(object) || qobject_cast<const QStackedWidget *>(object)
           || qobject_cast<const QGroupBox *>(object) || qobject_cast<const QLineEdit *>(object)
           || qobject_cast<const QTextEdit *>(object) || qobject_cast<const QPlainTextEdit *>(object)
           || qobject_cast<const QAbstractItemView *>(object);
}

// --- moving

void SmartSplitter::moveDistance(qint64 distance, bool relayout)
{
    // Moves the bar by a distance or, on a relayout, finds its place again. The target p + a is
    // first tested against the snapping points, then held at the offsets, then kept within the
    // hard limits. With a minimum of 0 and an offset of 100, a target of 80 is held at 100, while
    // 40 lies below half the offset and snaps to 0.
    initializeSmartSplitter();
    if (MinLimit == 9999)
        MinLimit = 0;
    const qint64 p = position();
    qint64 a = distance;
    // Replaces the distance by the way to the stored proportion: span 0 to 500, proportion 0.3 and
    // bar at 100 give 150 - 100 = 50.
    if (relayout && StayProportional)
        a = qint64(double(mProportionMin) + double(mProportionMax - mProportionMin) * proportionValue - double(p));
    // The flag keeps a closed side closed through a relayout, where the window's new size might
    // otherwise open it again.
    if ((double(MinLimit) + double(MinLimitOffset) / 2 > double(p + a) || (mAtMinLimit && relayout))
        && !StopAtMinOffset) {
        mAtMinLimit = true;
        a = MinLimit - p;
    } else {
        mAtMinLimit = false;
        if (p + a < MinLimit + MinLimitOffset)
            a = MinLimit + MinLimitOffset - p;
    }
    // Mirrors the near side: with a maximum of 800 and an offset of 100, a target of 760 snaps to
    // 800 and 740 is held at 700.
    if ((double(p + a) > double(MaxLimit) - double(MaxLimitOffset) / 2 || (mAtMaxLimit && relayout))
        && !StopAtMaxOffset) {
        mAtMaxLimit = true;
        a = MaxLimit - p;
    } else {
        mAtMaxLimit = false;
        if (p + a > MaxLimit - MaxLimitOffset)
            a = MaxLimit - MaxLimitOffset - p;
    }
    // The maximum is applied last, so it wins when the window is too small for both limits.
    if (p + a < MinLimit)
        a = MinLimit - p;
    if (p + a > MaxLimit)
        a = MaxLimit - p;
    const double span = double(mProportionMax - mProportionMin);
    const double value = span == 0 ? 0 : (double(p + a) - double(mProportionMin)) / span;
    // Stored even if the bar doesn't move, since the next proportional relayout starts from it.
    proportionValue = std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0);
    // A relayout goes on with a distance of 0, because the panes may still need adjusting to a new
    // size.
    if (a == 0 && !relayout)
        return;
    // From here position() reports the target, although the handle moves later, in
    // applyBarPosition.
    mBarPosition = p + a;
    mBarAhead = true;
    // Without live panes a drag shows just QSplitter's rubber band. The panes and the Moved signal
    // wait for Event_MouseUp, while a relayout adjusts the panes here and emits nothing.
    if (DisableLiveDrag) {
        if (mouseDownTriggered && !relayout)
            setRubberBand(int(mBarPosition - (isVertical ? x() : y())));
        if (relayout)
            adjustAttachedControls(a, relayout);
        return;
    }
    adjustAttachedControls(a, relayout);
    emit Moved(a);
    if (mouseDownTriggered)
        emit UserMoved(a);
}

void SmartSplitter::applyBarPosition()
{
    if (!mBarAhead)
        return;
    // Cleared before setSizes, so that code run by the resizing reads the real handle position
    // again.
    mBarAhead = false;
    if (count() < 2)
        return;
    const qint64 origin = isVertical ? x() : y();
    const qint64 total = isVertical ? contentsRect().width() : contentsRect().height();
    // Turns the parent's coordinates into pane sizes: bar 160, origin 10, total 600 and a bar of
    // 10 give 150 before and 440 after. QSplitter may still adjust them to the panes' minimum
    // sizes.
    const qint64 before = qMax<qint64>(0, mBarPosition - origin);
    const qint64 after = qMax<qint64>(0, total - before - barExtent());
    setSizes({ int(before), int(after) });
}

void SmartSplitter::applyPaneRules(const Row &row)
{
    QLayout *layout = row.control->layout();
    if (!layout)
        return;
    // Moving, resizing and centring of the pane's content become its alignment.
    Qt::Alignment alignment;
    if (row.center)
        alignment = isVertical ? Qt::AlignHCenter : Qt::AlignVCenter;
    else if (!row.resize) {
        // The side that touches the bar differs: a moving pane after the bar holds its content
        // left or top, a moving first pane right or bottom. Content that doesn't move holds to the
        // opposite, outer side.
        const bool nearSide = row.behind ? !row.move : row.move;
        alignment = isVertical ? (nearSide ? Qt::AlignLeft : Qt::AlignRight) : (nearSide ? Qt::AlignTop : Qt::AlignBottom);
    }
    if (layout->alignment() != alignment)
        layout->setAlignment(alignment);
}

void SmartSplitter::adjustAttachedControls(qint64, bool relayout)
{
    // The bar goes first, because the extents and positions read below decide what is shown. The
    // distance argument is not used.
    applyBarPosition();
    // A negative position removes QSplitter's rubber band.
    setRubberBand(-1);
    const qint64 bar = actualPosition();
    const qint64 barFar = bar + barExtent();
    for (Row &row : mRows) {
        if (!row.control)
            continue;
        applyPaneRules(row);
        const qint64 extent = objectExtent(row.control);
        bool show = extent >= 1 && extent >= row.minSizeVisible;
        // Content that neither moves nor resizes counts as covered once the bar cuts into its
        // pane. With an upright bar and a pane ending at 160, a bar at 159 is tolerated and one at
        // 158 hides the content.
        if (!row.move && !row.resize) {
            const qint64 tolerance = isVertical ? 1 : 2;
            const qint64 q = objectPosition(row.control);
            if (row.behind && bar + tolerance < q + extent)
                show = false;
            if (!row.behind && q < barFar - tolerance)
                show = false;
        }
        const bool hidden = !row.hidden.isEmpty();
        if (show && hidden && row.normallyVisible) {
            // Brings back just the children hidden by this method, so a child hidden elsewhere
            // stays hidden. QPointer turns null for a child deleted meanwhile.
            for (const QPointer<QWidget> &child : row.hidden)
                if (child)
                    child->setVisible(true);
            row.hidden.clear();
        } else if (!show && !hidden) {
            // The children are hidden rather than the pane, because QSplitter would take a hidden
            // pane and its handle out of the layout.
            for (QObject *object : row.control->children()) {
                auto *child = qobject_cast<QWidget *>(object);
                // isVisibleTo asks whether the child would show if its pane did, so it also works
                // while the window isn't on screen.
                if (child && !child->isWindow() && child->isVisibleTo(row.control)) {
                    child->setVisible(false);
                    row.hidden.append(child);
                }
            }
        }
    }
    // A nested splitter in the same direction changed its extent with this bar and has to find its
    // own place again. A relayout doesn't pass this on.
    if (!relayout) {
        for (Row &row : mRows) {
            auto *inner = row.control ? qobject_cast<SmartSplitter *>(mainWidget(row.control)) : nullptr;
            if (inner && inner->isVertical == isVertical)
                inner->behave();
        }
    }
}

// Fits the bar to the present geometry. The limits come first, since moveDistance places the bar
// between them.
void SmartSplitter::behave()
{
    initializeSmartSplitter();
    assignLimits();
    moveDistance(0, true);
    refreshDebugCanvas(false);
}

void SmartSplitter::setPosition(qint64 target)
{
    initializeSmartSplitter();
    if (warningIfNonAttached(QStringLiteral("setPosition")))
        return;
    const qint64 before = position();
    // The target is in the parent's coordinates, like position(), and may be altered by the limits
    // and snapping.
    moveDistance(target - position(), false);
    // Without live panes moveDistance merely noted the target; this call carries it out, as no
    // mouse release will follow.
    if (DisableLiveDrag)
        adjustAttachedControls(position() - before, true);
    refreshDebugCanvas(true);
}

void SmartSplitter::setProportion(const QVariant &value)
{
    initializeSmartSplitter();
    if (warningIfNonAttached(QStringLiteral("setProportion")))
        return;
    const bool isDouble = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
    // The whole numbers 0 and 1 pass, as they mean the same in either type. With the warnings off,
    // values of other types are converted without a message.
    if (showWarningsDialogs && !isDouble && value.toLongLong() != 0 && value.toLongLong() != 1) {
        SystemHooks::Message message;
        message.icon = SystemHooks::MessageIcon::Caution;
        message.text = QStringLiteral("The value type passed to the SmartSplitter '") + objectName()
                       + QStringLiteral("' method 'setProportion' is not a single or double.\n\n")
                       + QStringLiteral("Proportion must be referenced as a single or double - double is preferred as that is how it is referenced internally.");
        SystemHooks::ShowMessage(message);
        return;
    }
    proportionValue = value.toDouble();
    // A bar still marked as closed would be held at its limit by the relayout, whatever the new
    // proportion.
    mAtMinLimit = false;
    mAtMaxLimit = false;
    const bool stay = StayProportional;
    // Switched on for this one call, because moveDistance reads the proportion only when it is
    // set; the caller's choice is put back afterwards.
    StayProportional = true;
    behave();
    StayProportional = stay;
    refreshDebugCanvas(true);
}

void SmartSplitter::resetPosition()
{
    initializeSmartSplitter();
    if (StayProportional) {
        setProportion(proportionAtOpen);
        return;
    }
    // Keeps the distance from the far edge: opened at 600 in a window of 800, the bar returns to
    // 800 when the window is 1000.
    if (LockedToFarEdge)
        setPosition(windowExtent() + positionAtOpen - windowSizeAtOpen);
    else
        setPosition(positionAtOpen);
}

// --- limits

void SmartSplitter::setLimits(qint64 minimum, qint64 maximum, qint64 minimumOffset, qint64 maximumOffset)
{
    initializeSmartSplitter();
    MinLimit = minimum;
    // Letting go of the pane keeps the number: assignLimits would otherwise derive the minimum
    // from that pane again.
    mMinAttachedControl = nullptr;
    MinLimitOffset = minimumOffset;
    MaxLimit = maximum;
    mMaxAttachedControl = nullptr;
    MaxLimitOffset = maximumOffset;
    refreshDebugCanvas(true);
}

void SmartSplitter::setMinLimit(qint64 value)
{
    initializeSmartSplitter();
    MinLimit = value;
    mMinAttachedControl = nullptr;
    refreshDebugCanvas(true);
}

void SmartSplitter::setMaxLimit(qint64 value)
{
    initializeSmartSplitter();
    MaxLimit = value;
    // With no pane attached, assignLimits moves the maximum with the window's growth, unless it
    // was set before set-up.
    mMaxAttachedControl = nullptr;
    refreshDebugCanvas(true);
}

void SmartSplitter::setMinLimitOffset(qint64 value)
{
    initializeSmartSplitter();
    MinLimitOffset = qMax<qint64>(0, value);
    refreshDebugCanvas(true);
}

void SmartSplitter::setMaxLimitOffset(qint64 value)
{
    initializeSmartSplitter();
    MaxLimitOffset = qMax<qint64>(0, value);
    refreshDebugCanvas(true);
}

void SmartSplitter::setMinLimitOffset(QWidget *object)
{
    initializeSmartSplitter();
    assignLimits();
    // Puts the nearest open position at the object's far edge: an object at 10, 120 wide, with a
    // minimum of 0 gives 130. assignLimits runs first so that MinLimit is current.
    MinLimitOffset = objectPosition(object) + objectExtent(object) - MinLimit;
    refreshDebugCanvas(true);
}

void SmartSplitter::setMaxLimitOffset(QWidget *object)
{
    initializeSmartSplitter();
    assignLimits();
    // Leaves room for the bar before the object: maximum 800, object at 700 and a bar of 10 give
    // 110, so the bar stops at 690 and ends at 700.
    MaxLimitOffset = MaxLimit - objectPosition(object) + barExtent();
    refreshDebugCanvas(true);
}

void SmartSplitter::setMinAttachedControl(QWidget *object, bool ifFurther)
{
    initializeSmartSplitter();
    // Nearest to the start wins here; the maximum compares far edges instead, so a wide pane can
    // beat one that starts later.
    if (!ifFurther || !mMinAttachedControl || objectPosition(object) < objectPosition(mMinAttachedControl))
        mMinAttachedControl = object;
    refreshDebugCanvas(true);
}

void SmartSplitter::setMaxAttachedControl(QWidget *object, bool ifFurther)
{
    initializeSmartSplitter();
    if (!ifFurther || !mMaxAttachedControl
        || objectPosition(object) + objectExtent(object)
               > objectPosition(mMaxAttachedControl) + objectExtent(mMaxAttachedControl))
        mMaxAttachedControl = object;
    refreshDebugCanvas(true);
}

void SmartSplitter::setConceal(bool conceal)
{
    initializeSmartSplitter();
    // A concealed bar keeps its place and extent; it draws no grip, shows an arrow and ignores
    // presses.
    mConceal = conceal;
    assignCursor();
    for (int i = 0; i < count(); ++i)
        handle(i)->update();
}

void SmartSplitter::setHandleType(qint64 style)
{
    const QSplitterHandle *bar = count() >= 2 ? handle(1) : nullptr;
    // Before the first layout the handle may have no size, so the splitter's own measures stand
    // in.
    const qint64 w = bar && bar->width() > 0 ? bar->width() : (isVertical ? barExtent() : width());
    const qint64 h = bar && bar->height() > 0 ? bar->height() : (isVertical ? height() : barExtent());
    switch (style) {
    case 0:
        handleDimple = false;
        if (isVertical) {
            // Chosen by size: a bar 8 wide gets 2 lines, one of 10 gets 3, and one 14 wide and 200
            // long gets 2 large ones.
            handleLarge = w > 12 && h > 120;
            handleCount = handleLarge || w < 10 ? 2 : 3;
        } else {
            handleLarge = h > 12 && w > 120;
            handleCount = handleLarge || h < 10 ? 2 : 3;
        }
        break;
    case 1:
        handleDimple = false;
        handleLarge = false;
        handleCount = 3;
        break;
    case 2:
        handleDimple = false;
        handleLarge = true;
        handleCount = 2;
        break;
    case 3:
        handleDimple = true;
        handleLarge = false;
        handleCount = 3;
        break;
    case 4:
        handleDimple = true;
        handleLarge = true;
        handleCount = 1;
        break;
    default:
        // A count of 0 makes both loops in drawHandle end before their first pass, so an unknown
        // style leaves the bar bare.
        handleCount = 0;
        break;
    }
    for (int i = 0; i < count(); ++i)
        handle(i)->update();
}

// --- mouse

void SmartSplitter::Event_MouseDown(qint64 x, qint64 y)
{
    if (mConceal)
        return;
    initializeSmartSplitter();
    // Panes may have moved since the last relayout, so the limits are read afresh before the drag
    // uses them.
    assignLimits();
    mouseDownTriggered = true;
    mouseDownX = x;
    mouseDownY = y;
    positionAtMouseDown = position();
    refreshDebugCanvas(true);
    emit MouseDown(x, y);
}

void SmartSplitter::Event_MouseDrag(qint64 x, qint64 y)
{
    // The coordinates are relative to the bar, which follows the pointer, so the difference is the
    // step since the last move, not the whole way from the press.
    moveDistance(isVertical ? x - mouseDownX : y - mouseDownY, false);
    emit MouseDrag(x, y);
}

void SmartSplitter::Event_MouseUp(qint64 x, qint64 y)
{
    if (DisableLiveDrag) {
        // The whole drag is settled in one go: the panes are adjusted first, then the signals
        // carry the total distance.
        const qint64 d = position() - positionAtMouseDown;
        adjustAttachedControls(d, false);
        emit Moved(d);
        if (mouseDownTriggered)
            emit UserMoved(d);
    }
    // Cleared after the signals, since the flag is what makes UserMoved go out along with Moved.
    mouseDownTriggered = false;
    if (DisableLiveDrag && window())
        window()->update();
    refreshDebugCanvas(true);
    emit MouseUp(x, y);
}

void SmartSplitter::Event_MouseEnter()
{
    // Set again on each entry, so a splitter enabled or disabled meanwhile shows the right cursor.
    assignCursor();
    emit MouseEnter();
}

// --- drawing

bool SmartSplitter::activeLook() const
{
    return !mInitialized || (isActiveWindow() && isEnabled());
}

void SmartSplitter::drawHandle(QPainter &painter, int w, int h, int top) const
{
    if (mConceal)
        return;
    const int cx = int(w / 2.0), cy = int(h / 2.0);
    const bool active = activeLook();
    if (DisableLiveDrag && mouseDownTriggered) {
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillRect(1, top + 1, w - 2, h - top - 2, Qt::transparent);
        painter.restore();
        painter.setPen(colorMedium);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(0, top, w - 1, h - top - 1);
    }
    const qint64 n = handleCount;
    if (handleDimple) {
        const int u = handleLarge ? 5 : 3;
        // Spaces the dimples evenly around the middle: three small ones, with u = 3, sit at -6, 0
        // and 6, and a single large one at 0.
        for (qint64 m = u - n * u; m <= n * u; m += 2 * u) {
            const int x = isVertical ? cx : int(cx - m);
            const int y = isVertical ? int(cy - m) : cy;
            if (handleLarge) {
                const auto &table = active ? dimplePixelValue : dimplePixelValueDisabled;
                // The 5 by 5 table is centred on x and y, from 2 pixels before to 2 after;
                // negative entries let the ground show.
                for (int r = 1; r <= 5; ++r)
                    for (int c = 1; c <= 5; ++c)
                        if (table[c][r] >= 0)
                            painter.fillRect(x + c - 3, y + r - 3, 1, 1, Grey(table[c][r]));
            } else {
                const double d = ((!isActiveWindow() && isEnabled()) || !mInitialized) ? 0.2 : 0;
                // Painted from the ground up: the square first, the two slanted edges over it and
                // the dark centre pixel last.
                painter.fillRect(x - 1, y - 1, 3, 3, Grey(0.8 + d));
                PixelLine(painter, x - 1, y, x, y - 1, Grey(0.44 + d));
                PixelLine(painter, x, y + 1, x + 1, y, Grey(0.6 + d));
                painter.fillRect(x, y, 1, 1, Grey(0.3 + d));
            }
        }
        return;
    }
    const double u = handleLarge ? 1.5 : 1;
    const int half = handleLarge ? 9 : 5;
    const QColor light = active ? colorLight : colorLightDisabled;
    const QColor medium = active ? colorMedium : colorMediumDisabled;
    const QColor darkColor = active ? colorDark : colorDarkDisabled;
    // The cast cuts towards zero: two large lines start at 1.5 - 3 = -1.5, cut to -1, and the next
    // is at 2. Three small ones sit at -2, 0 and 2.
    for (qint64 m = qint64(u - double(n) * u); double(m) <= double(n) * u; m = qint64(double(m) + 2 * u)) {
        const int x = isVertical ? int(cx + m) : cx;
        const int y = isVertical ? cy : int(cy + m);
        if (!handleLarge) {
            if (isVertical)
                PixelLine(painter, x, y - half, x, y + half, darkColor);
            else
                PixelLine(painter, x - half, y, x + half, y, darkColor);
        } else if (isVertical) {
            // A large line is 2 pixels wide and 19 long: a light stroke with a medium one beside
            // it, both ends closed in medium.
            PixelLine(painter, x, y - half, x, y + half, light);
            PixelLine(painter, x - 1, y - half, x - 1, y + half, medium);
            PixelLine(painter, x - 1, y - half, x, y - half, medium);
            PixelLine(painter, x - 1, y + half, x, y + half, medium);
        } else {
            PixelLine(painter, x - half, y, x + half, y, light);
            PixelLine(painter, x - half, y - 1, x + half, y - 1, medium);
            PixelLine(painter, x - half, y - 1, x - half, y, medium);
            PixelLine(painter, x + half, y - 1, x + half, y, medium);
        }
    }
}
