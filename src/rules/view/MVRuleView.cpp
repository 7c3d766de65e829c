// The view itself: the edited object, the layout that fixes the height, the
// paint that places the parts, and the routing of pointer, keys, focus and
// the Edit menu to the parts.
#include "rules/view/MVRuleView.h"

#include "common/colors/ColorExtensions.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/actions/CommandChain.h"
#include "pickers/MVScriptWindow.h"
#include "rules/actions/RuleActions.h"
#include "show/records/TimerResource.h"
#include "show/records/TriggerResource.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr int kMargin = 12;
// The 20 pixels of MVRulePart::kRowHeight and 6 between rows.
constexpr int kRowStep = 26;
constexpr int kGap = 8;
// The height LayoutParts would give a single row, 26 + 18.
constexpr int kEmptyHeight = 44;

} // namespace

MVRuleView::MVRuleView(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    // Hover needs move events while no mouse button is held.
    setMouseTracking(true);
    setFixedHeight(kEmptyHeight);
}

MVRuleView::~MVRuleView()
{
    if (mScriptWindow) {
        // Disconnected first, so that nothing the window emits while closing reaches a view that
        // is being destroyed.
        mScriptWindow->disconnect(this);
        mScriptWindow->close();
        mScriptWindow->deleteLater();
    }
}

// LayoutParts looks at the rule before the trigger and the timer, so a rule set here hides either
// of those; a null rule lets them show again.
void MVRuleView::setRule(const MVRulePtr &rule)
{
    mRule = rule;
    LayoutParts();
    update();
}

// Reading has a side effect: the edits made on the phrase are merged into the shared record first.
// resIndex must still name the action that the phrase was made from, or the merge lands on another
// one.
std::shared_ptr<TimerResource> MVRuleView::timer()
{
    if (mTimer && mTimerPhrase)
        RuleActions::MergePhraseIntoTimer(*mTimer, resIndex, *mTimerPhrase);
    return mTimer;
}

void MVRuleView::setTimer(const std::shared_ptr<TimerResource> &timer)
{
    mTimer = timer;
    // A null timer keeps the old phrase, which does no harm because timer() checks both before
    // merging.
    if (mTimer)
        mTimerPhrase = std::make_shared<MVRulePhrase>(RuleActions::ConvertTimerToPhrase(*mTimer, resIndex));
    LayoutParts();
    update();
}

// As with timer(), the edits reach the record when it is read through here, not while the user
// types.
std::shared_ptr<TriggerResource> MVRuleView::trigger()
{
    if (mTrigger && mTriggerPhrase)
        RuleActions::ConvertPhraseToTrigger(*mTriggerPhrase, *mTrigger);
    return mTrigger;
}

void MVRuleView::setTrigger(const std::shared_ptr<TriggerResource> &trigger)
{
    mTrigger = trigger;
    if (mTrigger)
        mTriggerPhrase = std::make_shared<MVRulePhrase>(RuleActions::ConvertTriggerToPhrase(*mTrigger));
    LayoutParts();
    update();
}

// Moves the keyboard to a part, or ends editing when part is null. The old part is unlit before
// the new one is lit, so passing the current part again leaves it lit.
void MVRuleView::setFocusPart(const MVRulePart::Ptr &part)
{
    if (part)
        setFocus(Qt::OtherFocusReason);
    if (mFocusPart)
        mFocusPart->highlighted = false;
    if (part)
        part->highlighted = true;
    mFocusPart = part;
    update();
    // Copy and Paste follow the focused field.
    CommandChain::StateChanged();
}

// Rebuilds the parts from the edited object and derives the height from a row count, without
// measuring. The count has to agree with the rows that the AddParts methods start through newLine,
// as PlaceParts breaks rows by that flag.
void MVRuleView::LayoutParts()
{
    // A part that is still focused or tracked is held by its own pointer and outlives this.
    mParts.clear();
    const int before = height();
    qint64 rows = 0;
    if (mRule) {
        AddPartsForPhrase(mRule->whenever, 0, nullptr);
        for (qsizetype i = 0; i < mRule->conditions.size(); ++i)
            AddPartsForPhrase(mRule->conditions[i], i + 1, mRule.get());
        // The sign of the index tells the rows apart: 0 for the whenever phrase, 1 and up for
        // conditions, -1 and down for actions, so the third action gets -3.
        for (qsizetype j = 0; j < mRule->actions.size(); ++j)
            AddPartsForPhrase(mRule->actions[j], -1 - j, nullptr);
        rows = 1 + mRule->conditions.size() + mRule->actions.size();
    } else if (mTrigger) {
        AddPartsForTrigger();
        const qint64 flags = mTrigger->optionFlags;
        // Bits 8 and 16 share one row. Flags of 26 (2 + 8 + 16) with a visible indicator give 4
        // rows and a height of 26 * 4 + 18 = 122.
        rows = 1 + ((flags & 2) ? 1 : 0) + (RuleActions::IsIndicatorVisibleForTrigger(*mTrigger) ? 1 : 0)
               + ((flags & (8 | 16)) ? 1 : 0);
    } else if (mTimer) {
        AddPartsForTimer();
        // An index outside the timer's list counts as no options, which leaves one row.
        const quint8 flags = resIndex >= 0 && resIndex < qint64(mTimer->optionFlags.size())
                                 ? mTimer->optionFlags[size_t(resIndex)]
                                 : 0;
        rows = 1 + ((flags & 2) ? 1 : 0) + ((flags & (8 | 16)) ? 1 : 0);
    }
    UpdateDescription();
    // The parts' widths changed with them.
    updateGeometry();
    // The signal carries the change in height, not the height, and is sent here even when the
    // change is 0.
    if (rows == 0) {
        setFixedHeight(kEmptyHeight);
        emit SizeChanged(kEmptyHeight - before);
        return;
    }
    // The last row starts at 12 + 26 * (rows - 1) and is 20 high; with the margin of 12 below it
    // that makes 26 * rows + 18, so 96 for three rows.
    const int wanted = int(kRowStep * rows + 18);
    if (wanted != before) {
        setFixedHeight(wanted);
        emit SizeChanged(wanted - before);
    }
}

// The fixed names for codes 111 to 116; other codes give an empty string.
QString MVRuleView::StaticObjectName(qint64 code) const
{
    switch (code) {
    case 111:
        return QStringLiteral("This Button");
    case 112:
        return QStringLiteral("This Contact");
    case 113:
        return cueIdiom ? QStringLiteral("This Cue") : QStringLiteral("This Preset");
    case 114:
        return QStringLiteral("This DMX Trigger");
    case 115:
        return QStringLiteral("This Page");
    case 116:
        return QStringLiteral("This Control");
    default:
        return QString();
    }
}

bool MVRuleView::TestScript(const QString &script)
{
    // Without a handler the result is false, the same as a handler that returns false.
    return handlers.TestScript ? handlers.TestScript(script) : false;
}

bool MVRuleView::TestScriptHandler(const QString &script)
{
    return TestScript(script);
}

bool MVRuleView::IsEventImplemented(const QString &name) const
{
    return name == QLatin1String("TestScript") && bool(handlers.TestScript);
}

// Compares addresses and never reads the phrase. A menu's late choice is dropped when this returns
// false, so a phrase replaced meanwhile is not edited. Null would match any part that has no
// phrase, such as a static text.
bool MVRuleView::ShowsPhrase(const MVRulePhrase *phrase) const
{
    for (const MVRulePart::Ptr &part : mParts) {
        if (part->phrase.get() == phrase)
            return true;
    }
    return false;
}

QStringList MVRuleView::RowTexts() const
{
    QStringList rows;
    QStringList words;
    for (qsizetype i = 0; i < mParts.size(); ++i) {
        // The first part may carry newLine as well, and must not produce an empty row ahead of it.
        if (mParts[i]->newLine && i > 0) {
            rows << words.join(u' ');
            words.clear();
        }
        const QString shown = mParts[i]->ShownText().trimmed();
        if (!shown.isEmpty())
            words << shown;
    }
    // No newLine follows the last row, so it is added here.
    if (!mParts.isEmpty())
        rows << words.join(u' ');
    return rows;
}

void MVRuleView::UpdateDescription()
{
    setAccessibleDescription(RowTexts().join(u'\n'));
}

const MVRulePart::Fonts &MVRuleView::PartFonts() const
{
    if (!mFonts || mFonts->base != font()) {
        // One set per font for every view, with the widths measured so far.
        static QHash<QString, std::shared_ptr<MVRulePart::Fonts>> shared;
        // Views with the same font share the entry and its caches, which stay for the life of the
        // program.
        std::shared_ptr<MVRulePart::Fonts> &fonts = shared[font().key()];
        if (!fonts)
            fonts = std::make_shared<MVRulePart::Fonts>(font());
        mFonts = fonts;
    }
    return *mFonts;
}

qint64 MVRuleView::PlaceParts(const std::function<void(MVRulePart &, qint64, qint64)> &place) const
{
    qint64 x = kMargin;
    qint64 y = kMargin;
    qint64 widest = 0;
    for (qsizetype i = 0; i < mParts.size(); ++i) {
        MVRulePart &part = *mParts[i];
        if (part.newLine && i > 0) {
            y += kRowStep;
            x = kMargin;
        }
        place(part, x, y);
        widest = qMax(widest, x + part.width);
        x += part.width + kGap;
    }
    // Qt accepts no widget size above this limit, and a long script or name could pass it.
    return qMin<qint64>(widest + kMargin, QWIDGETSIZE_MAX);
}

QSize MVRuleView::minimumSizeHint() const
{
    const MVRulePart::Fonts &fonts = PartFonts();
    // The width is remembered so that paintEvent can tell when the parts have outgrown it or
    // shrunk.
    mHintWidth = int(PlaceParts([&fonts](MVRulePart &part, qint64 x, qint64 y) {
        if (part.height == 0 || part.x != x || part.y != y)
            part.Measure(fonts, x, y);
    }));
    return QSize(mHintWidth, height());
}

void MVRuleView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Another font measures the parts again.
    if (event->type() == QEvent::FontChange) {
        // A height of 0 marks a part as not measured, even if its place stays the same.
        for (const MVRulePart::Ptr &part : std::as_const(mParts))
            part->height = 0;
        updateGeometry();
    }
}

void MVRuleView::paintEvent(QPaintEvent *event)
{
    const MVRulePart::Fonts &fonts = PartFonts();
    // Rows outside the painted area are only measured, and only once: what
    // changes a part's size repaints its row (a typed key) or the whole view.
    const QRect exposed = event->rect();
    QPainter g(this);
    // Disabled (no record shown) it takes the grey of the disabled fields around it.
    g.fillRect(rect(), isEnabled() ? ColorExtensions::UIColor(2) : palette().color(QPalette::Disabled, QPalette::Base));
    g.setPen(ColorExtensions::UIColor(42));
    g.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
    // Keeps long rows from painting over the border drawn just before.
    g.setClipRect(1, 1, width() - 2, height() - 2);
    g.setFont(font());
    // Draw measures as well, so the width is current when PlaceParts moves on, whichever branch
    // runs.
    const qint64 wide = PlaceParts([&](MVRulePart &part, qint64 x, qint64 y) {
        // The test reaches a little beyond the row: with an exposed top of 140, a row at y = 116
        // is still drawn, since 142 lies below it.
        if (y + kRowStep > exposed.top() && y - kMargin < exposed.bottom())
            part.Draw(g, fonts, x, y);
        else if (part.height == 0 || part.x != x || part.y != y)
            part.Measure(fonts, x, y);
    });
    // Drawn wider or narrower than the layout was told: it asks again.
    if (mHintWidth >= 0 && wide != mHintWidth)
        updateGeometry();
}

void MVRuleView::mousePressEvent(QMouseEvent *event)
{
    trackPart.reset();
    // Editing ends before the press is handed out; if it hits a text field, that field takes the
    // focus again and selects its whole text.
    if (mFocusPart) {
        mFocusPart->highlighted = false;
        mFocusPart.reset();
        update();
        CommandChain::StateChanged();
    }
    const QPoint at = event->position().toPoint();
    // A copy, since what a press sets off may lay the view out again and replace mParts during the
    // loop.
    const QList<MVRulePart::Ptr> parts = mParts;
    for (const MVRulePart::Ptr &part : parts) {
        if (part->MouseDown(at.x(), at.y())) {
            event->accept();
            return;
        }
    }
    event->ignore();
}

void MVRuleView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // While a pressed button is tracked, it alone gets the moves, and hover stands still for the
    // other parts.
    if (trackPart && (event->buttons() & Qt::LeftButton)) {
        const MVRulePart::Ptr part = trackPart;
        part->MouseDrag(at.x(), at.y());
        return;
    }
    for (const MVRulePart::Ptr &part : mParts) {
        // Passing true keeps the row buttons of all rows visible while the pointer is in the view;
        // the position just decides which one is lit.
        part->TestHover(at.x(), at.y(), true);
        part->hoverButtonsVisible = true;
    }
}

void MVRuleView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!trackPart)
        return;
    const QPoint at = event->position().toPoint();
    // MouseUp resets trackPart, so this copy keeps the part alive until the call returns.
    const MVRulePart::Ptr part = trackPart;
    part->MouseUp(at.x(), at.y());
}

void MVRuleView::enterEvent(QEnterEvent *)
{
    for (const MVRulePart::Ptr &part : mParts) {
        // No part lies at -1, so the buttons appear without one being lit.
        part->TestHover(-1, -1, true);
        part->hoverButtonsVisible = true;
    }
    // Script labels get shorter once hoverButtonsVisible is set, which TestHover knows nothing
    // about.
    update();
}

void MVRuleView::leaveEvent(QEvent *)
{
    for (const MVRulePart::Ptr &part : mParts) {
        part->TestHover(-1, -1, false);
        part->hoverButtonsVisible = false;
    }
}

void MVRuleView::TabToField(bool forward)
{
    // After a new layout the focused part may no longer be in the list; Tab then does nothing.
    const qsizetype at = mParts.indexOf(mFocusPart);
    if (at < 0)
        return;
    const qsizetype count = mParts.size();
    qsizetype p = at;
    for (qsizetype step = 0; step < count; ++step) {
        // Adding count - 1 steps back without going negative. With five parts and fields at 1 and
        // 4, forward from 4 visits 0 and stops at 1. A sole field is reached again after a full
        // round.
        p = forward ? (p + 1) % count : (p + count - 1) % count;
        if (mParts[p]->type == MVRulePart::TextField)
            break;
    }
    const MVRulePart::Ptr reached = mParts[p];
    setFocusPart(reached);
    // The next typed key then replaces the whole value.
    reached->selectAllText = true;
}

// Translates keys into the control codes that MVRulePart::KeyDown tests: 8 deletes, 13 and 3 end
// editing, and the codes for moving, Escape and Delete are ignored there. Keys without a focused
// part go on to the parent.
void MVRuleView::keyPressEvent(QKeyEvent *event)
{
    if (!mFocusPart) {
        event->ignore();
        return;
    }
    const bool control = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    QString key;
    switch (event->key()) {
    case Qt::Key_Tab:
        TabToField(!(event->modifiers() & Qt::ShiftModifier));
        return;
    case Qt::Key_Backtab:
        TabToField(false);
        return;
    case Qt::Key_Backspace:
        key = QChar(8);
        break;
    case Qt::Key_Return:
        key = QChar(13);
        break;
    case Qt::Key_Enter:
        key = QChar(3);
        break;
    case Qt::Key_Home:
        key = QChar(1);
        break;
    case Qt::Key_End:
        key = QChar(4);
        break;
    case Qt::Key_PageUp:
        key = QChar(11);
        break;
    case Qt::Key_PageDown:
        key = QChar(12);
        break;
    case Qt::Key_Escape:
        key = QChar(27);
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        key = QChar(28);
        break;
    case Qt::Key_Delete:
        key = QChar(127);
        break;
    case Qt::Key_C:
    case Qt::Key_V:
        if (control) {
            // As the Edit menu's Copy and Paste, when no menu bar took the keys.
            RunCommand(event->key() == Qt::Key_C ? QStringLiteral("EditCopy") : QStringLiteral("EditPaste"), -1);
            return;
        }
        key = event->text();
        break;
    default:
        // Other Control letters are commands of the window, not text.
        if (control)
            return;
        key = event->text();
    }
    // Return makes the part clear mFocusPart through setFocusPart, so a copy holds it during the
    // call.
    const MVRulePart::Ptr part = mFocusPart;
    // One character at most; a key without text gives an empty string, which KeyDown ignores.
    part->KeyDown(key.left(1));
}

void MVRuleView::focusOutEvent(QFocusEvent *event)
{
    if (mFocusPart) {
        // Nothing has to be saved here, as each keystroke has already been passed on through
        // ChangeData.
        mFocusPart->highlighted = false;
        update();
        mFocusPart.reset();
    }
    QWidget::focusOutEvent(event);
}

// Returning false makes Qt deliver Tab to keyPressEvent, where TabToField picks the next field.
// With no field focused, Tab leaves the view as usual.
bool MVRuleView::focusNextPrevChild(bool next)
{
    // Tab walks the fields while one has the keyboard.
    if (mFocusPart)
        return false;
    return QWidget::focusNextPrevChild(next);
}

bool MVRuleView::HandlesCommand(const QString &name) const
{
    return name == QLatin1String("EditCopy") || name == QLatin1String("EditPaste");
}

bool MVRuleView::RunCommand(const QString &name, int)
{
    // Pasting calls ChangeData, which may replace mParts, so the loop runs over a copy. Each part
    // is asked, and those that are not a highlighted text field ignore the command.
    const QList<MVRulePart::Ptr> parts = mParts;
    for (const MVRulePart::Ptr &part : parts) {
        if (name == QLatin1String("EditCopy"))
            part->HandleCopy();
        else if (name == QLatin1String("EditPaste"))
            part->HandlePaste();
        else
            return false;
    }
    return true;
}

// Enables the Edit menu's items to match the focused field: Paste needs a highlighted text field,
// Copy one with text in it.
void MVRuleView::MenuBarSelected()
{
    bool paste = false;
    bool copy = false;
    for (const MVRulePart::Ptr &part : mParts) {
        if (part->isTextField && part->highlighted) {
            paste = true;
            copy = copy || !part->value.isEmpty();
        }
    }
    if (QAction *action = ActionRegistry::Action(QStringLiteral("EditCopy")))
        action->setEnabled(copy);
    if (QAction *action = ActionRegistry::Action(QStringLiteral("EditPaste")))
        action->setEnabled(paste);
}
