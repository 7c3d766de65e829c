#include "controls/SuperTextField.h"

#include "common/SystemHooks.h"
#include "controls/CaptionLabel.h"
#include "controls/TextFieldAccessible.h"

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <algorithm>
#include <limits>

namespace {

QIcon *gClearIcon = nullptr;

// Below this many characters QLineEdit's own painting costs little.
constexpr qsizetype kShownPartFrom = 4096;
// QLineEdit's margins around its line of text.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;
// QLineEdit::cursorRect() starts this far left of the cursor.
constexpr int kCursorRectLead = 5;
// The text is measured in blocks of this many characters.
constexpr qsizetype kBlock = 1024;

// Read once for every field that shows it (opening a window pays no file
// reads), and let go with the application, before the pixmaps may not be.
const QIcon &ClearIcon()
{
    if (!gClearIcon) {
        gClearIcon = new QIcon;
        for (const char *size : { "16", "32" })
            gClearIcon->addFile(QStringLiteral(":/qt-project.org/styles/commonstyle/images/cleartext-%1.png")
                                    .arg(QLatin1String(size)));
        qAddPostRoutine([] {
            delete gClearIcon;
            gClearIcon = nullptr;
        });
    }
    return *gClearIcon;
}

} // namespace

SuperTextField::SuperTextField(QWidget *parent)
    : QLineEdit(parent)
{
    TextFieldAccessible::Install();
    connect(this, &QLineEdit::textChanged, this, &SuperTextField::Field_TextChanged);
    connect(this, &QLineEdit::selectionChanged, this, &SuperTextField::Field_SelectionChanged);
    connect(this, &QLineEdit::cursorPositionChanged, this, &SuperTextField::Field_SelectionChanged);
    connect(this, &QLineEdit::textChanged, this, &SuperTextField::UpdateHint);
}

void SuperTextField::setPlaceholderText(const QString &hint)
{
    mHint = hint;
    UpdateHint();
}

QString SuperTextField::placeholderText() const
{
    return mNotRead ? NotReadText() : mHint;
}

QString SuperTextField::NotReadText()
{
    return QStringLiteral("Not read");
}

void SuperTextField::setValueText(const QString &text)
{
    mNotRead = false;
    setMText(text);
    UpdateHint();
}

void SuperTextField::setNoValue()
{
    mNotRead = true;
    setMText(QString());
    UpdateHint();
}

void SuperTextField::UpdateHint()
{
    const QString shown = text().isEmpty() ? placeholderText() : QString();
    if (QLineEdit::placeholderText() != shown)
        QLineEdit::setPlaceholderText(shown);
}

void SuperTextField::ShowClearButton()
{
    if (mClearButton)
        return;
    mClearButton = addAction(ClearIcon(), QLineEdit::TrailingPosition);
    mClearButton->setText(QStringLiteral("Clear"));
    connect(mClearButton, &QAction::triggered, this, [this] {
        // As QLineEdit's own: an edit by the user.
        if (text().isEmpty())
            return;
        clear();
        emit textEdited(QString());
    });
    connect(this, &QLineEdit::textChanged, this, &SuperTextField::UpdateClearButton);
    UpdateClearButton();
}

void SuperTextField::ForLongPlainText()
{
    if (mLongPlainText)
        return;
    mLongPlainText = true;
    // A direction of its own, not one found by reading the whole text at every
    // change: the key that sets it, as a keyboard would send it.
    QKeyEvent leftToRight(QEvent::KeyPress, Qt::Key_Direction_L, Qt::NoModifier);
    QLineEdit::keyPressEvent(&leftToRight);
    connect(this, &QLineEdit::textChanged, this, &SuperTextField::UpdateLongTextFont);
    connect(this, &QLineEdit::textChanged, this, &SuperTextField::LongText_Changed);
    connect(this, &QLineEdit::cursorPositionChanged, this, &SuperTextField::LongText_Changed);
    connect(this, &QLineEdit::selectionChanged, this, &SuperTextField::LongText_Changed);
    UpdateLongTextFont();
}

bool SuperTextField::paintsShownPartOnly() const
{
    return mLongPlainText && mLongTextPrintable && !mComposing && text().size() >= kShownPartFrom
        && echoMode() == QLineEdit::Normal && inputMask().isEmpty() && actions().isEmpty()
        && layoutDirection() == Qt::LeftToRight && !style()->inherits("QStyleSheetStyle")
        && (QStyle::visualAlignment(Qt::LeftToRight, alignment()) & Qt::AlignLeft);
}

void SuperTextField::LongText_Changed()
{
    if (!paintsShownPartOnly()) {
        mBlink.stop();
        mBlinkOn = true;
        return;
    }
    // As QLineEdit's own cursor: shown at once after each change, then blinking.
    mBlinkOn = true;
    const int period = QGuiApplication::styleHints()->cursorFlashTime() / 2;
    if (hasFocus() && period > 0)
        mBlink.start(period, this);
    else
        mBlink.stop();
    // QLineEdit places its own updates by its scroll, which stands still here.
    update();
}

void SuperTextField::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != mBlink.timerId()) {
        QLineEdit::timerEvent(event);
        return;
    }
    if (!paintsShownPartOnly() || !hasFocus()) {
        mBlink.stop();
        mBlinkOn = true;
        return;
    }
    mBlinkOn = !mBlinkOn;
    update();
}

void SuperTextField::paintEvent(QPaintEvent *event)
{
    if (paintsShownPartOnly()) {
        PaintShownPart();
        return;
    }
    mShown = false;
    QLineEdit::paintEvent(event);
}

qreal SuperTextField::LongTextX(qsizetype position)
{
    // Where each block of the text starts in the whole line, kept while the
    // text before it stays the same: a keystroke measures one block again.
    const QString all = text();
    const qsizetype same = std::mismatch(all.cbegin(), all.cend(), mMeasuredText.cbegin(), mMeasuredText.cend()).first
        - all.cbegin();
    mMeasuredText = all;
    mBlockStarts.resize(qMin<qsizetype>(mBlockStarts.size(), same / kBlock + 1));
    if (mBlockStarts.isEmpty())
        mBlockStarts << 0.0;
    while ((mBlockStarts.size() - 1) * kBlock < position) {
        const qsizetype from = (mBlockStarts.size() - 1) * kBlock;
        QTextLayout block(all.mid(from, kBlock), font(), this);
        block.beginLayout();
        QTextLine line = block.createLine();
        block.endLayout();
        mBlockStarts << mBlockStarts.last() + line.cursorToX(int(qMin<qsizetype>(kBlock, all.size() - from)));
    }
    return mBlockStarts.at(position / kBlock);
}

int SuperTextField::ShownX(qsizetype position)
{
    // The whole line's advance to position, from the start of its block.
    const auto lineX = [this](qsizetype at) {
        const qsizetype from = at / kBlock * kBlock;
        QTextLayout block(text().mid(from, kBlock), font(), this);
        block.beginLayout();
        QTextLine line = block.createLine();
        block.endLayout();
        return LongTextX(from) + line.cursorToX(int(at - from));
    };
    // Measured from the cursor, which both QLineEdit and this field's own
    // painting place, the latter mShownShift further right.
    const qsizetype cursor = cursorPosition();
    const int cursorX = cursorRect().x() + kCursorRectLead + (paintsShownPartOnly() && mShown ? mShownShift : 0);
    return cursorX + qRound(lineX(position)) - qRound(lineX(cursor));
}

QRect SuperTextField::ShownCharacterRect(int offset)
{
    if (offset < 0 || offset >= text().size())
        return QRect();
    const int left = ShownX(offset);
    const QRect cursor = cursorRect();
    return QRect(left, cursor.y(), qMax(1, ShownX(offset + 1) - left), cursor.height());
}

int SuperTextField::ShownCharacterAt(QPoint point)
{
    if (!rect().contains(point) || text().isEmpty())
        return -1;
    const int shift = paintsShownPartOnly() && mShown ? mShownShift : 0;
    const qsizetype nearest = cursorPositionAt(point - QPoint(shift, 0));
    qsizetype offset = ShownX(nearest) > point.x() ? nearest - 1 : nearest;
    if (offset >= 0 && offset < text().size() && ShownCharacterRect(int(offset)).contains(point))
        return int(offset);
    return -1;
}

// QLineEdit's picture of its line, from the characters around the cursor
// only: every printable ASCII character is at least a pixel wide, so a
// line's width of them on either side covers the line wherever the cursor is.
// Their glyphs stand where QLineEdit puts them, from the start of the line.
void SuperTextField::PaintShownPart()
{
    QPainter painter(this);
    const QPalette colors = palette();
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    painter.setClipRect(contents);
    const QFontMetrics metrics = fontMetrics();
    const QString all = text();
    const qsizetype cursor = cursorPosition();
    const int width = contents.width() - 2 * kHorizontalMargin;
    const qsizetype reach = qMax(width, 1) + 2;
    const qsizetype from = qMax<qsizetype>(0, cursor - reach) / kBlock * kBlock;
    const qsizetype to = qMin<qsizetype>(all.size(), cursor + reach);
    const qreal fromX = LongTextX(from);

    QTextLayout layout(all.mid(from, to - from), font(), this);
    QTextOption option = layout.textOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    const auto xOf = [&line, from, fromX](qsizetype position) {
        return qRound(fromX + line.cursorToX(int(position - from)));
    };

    // QLineEdit's scroll: the cursor stays inside the line, and the text's
    // end does not leave the line's end empty.
    const int cursorX = xOf(cursor);
    const bool endShown = to == all.size();
    const int used = endShown ? xOf(to) + 1 : std::numeric_limits<int>::max();
    int &scroll = mShownScroll;
    if (from == 0 && used <= width)
        scroll = -qMax(0, -metrics.minLeftBearing());
    else if (cursorX - scroll >= width)
        scroll = cursorX - width + 1;
    else if (cursorX - scroll < 0 && scroll < used)
        scroll = cursorX;
    else if (endShown && used - scroll < width)
        scroll = used - width + 1;
    else
        scroll = qMax(0, scroll);

    const int lineHeight = qMax(metrics.height(), metrics.boundingRect(layout.text()).height());
    int top = contents.y() + (contents.height() - lineHeight + 1) / 2;
    switch (QStyle::visualAlignment(Qt::LeftToRight, alignment()) & Qt::AlignVertical_Mask) {
    case Qt::AlignBottom: top = contents.y() + contents.height() - lineHeight - kVerticalMargin; break;
    case Qt::AlignTop: top = contents.y() + kVerticalMargin; break;
    default: break;
    }
    const int left = contents.x() + kHorizontalMargin;
    const QPointF origin(left - scroll + fromX, top - (qRound(line.ascent()) - metrics.ascent()));
    // QLineEdit maps the mouse by the scroll it last painted with.
    mShownShift = left + cursorX - scroll - (cursorRect().x() + kCursorRectLead);
    mShown = true;

    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        const qsizetype start = qMax<qsizetype>(selectionStart(), from);
        const qsizetype end = qMin<qsizetype>(selectionEnd(), to);
        if (start < end) {
            QTextLayout::FormatRange range;
            range.start = int(start - from);
            range.length = int(end - start);
            range.format.setBackground(colors.brush(QPalette::Highlight));
            range.format.setForeground(colors.brush(QPalette::HighlightedText));
            selections << range;
        }
    }
    painter.setPen(colors.text().color());
    layout.draw(&painter, origin, selections, contents);
    if (hasFocus() && !isReadOnly() && mBlinkOn)
        layout.drawCursor(&painter, origin, int(cursor - from), style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel));
}

void SuperTextField::ForwardMouse(QMouseEvent *event)
{
    if (!paintsShownPartOnly() || !mShown) {
        ForwardMouseUnmoved(event);
        return;
    }
    const QPointF shift(mShownShift, 0);
    QMouseEvent moved(event->type(), event->position() - shift, event->scenePosition() - shift,
                      event->globalPosition() - shift, event->button(), event->buttons(), event->modifiers(),
                      event->pointingDevice());
    moved.setTimestamp(event->timestamp());
    moved.setAccepted(event->isAccepted());
    ForwardMouseUnmoved(&moved);
    event->setAccepted(moved.isAccepted());
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        LongText_Changed();
}

void SuperTextField::ForwardMouseUnmoved(QMouseEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: QLineEdit::mousePressEvent(event); break;
    case QEvent::MouseMove: QLineEdit::mouseMoveEvent(event); break;
    case QEvent::MouseButtonRelease: QLineEdit::mouseReleaseEvent(event); break;
    case QEvent::MouseButtonDblClick: QLineEdit::mouseDoubleClickEvent(event); break;
    default: break;
    }
}

void SuperTextField::dragMoveEvent(QDragMoveEvent *event)
{
    if (!paintsShownPartOnly() || !mShown) {
        QLineEdit::dragMoveEvent(event);
        return;
    }
    QDragMoveEvent moved(event->position().toPoint() - QPoint(mShownShift, 0), event->possibleActions(), event->mimeData(),
                         event->buttons(), event->modifiers());
    QLineEdit::dragMoveEvent(&moved);
    event->setDropAction(moved.dropAction());
    event->setAccepted(moved.isAccepted());
    LongText_Changed();
}

void SuperTextField::dropEvent(QDropEvent *event)
{
    if (!paintsShownPartOnly() || !mShown) {
        QLineEdit::dropEvent(event);
        return;
    }
    QDropEvent moved(event->position() - QPointF(mShownShift, 0), event->possibleActions(), event->mimeData(),
                     event->buttons(), event->modifiers());
    QLineEdit::dropEvent(&moved);
    event->setDropAction(moved.dropAction());
    event->setAccepted(moved.isAccepted());
}

void SuperTextField::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    // An inactive window shows no cursor.
    if (event->type() == QEvent::ActivationChange)
        LongText_Changed();
}

void SuperTextField::mouseMoveEvent(QMouseEvent *event)
{
    ForwardMouse(event);
}

void SuperTextField::mouseReleaseEvent(QMouseEvent *event)
{
    ForwardMouse(event);
}

void SuperTextField::mouseDoubleClickEvent(QMouseEvent *event)
{
    ForwardMouse(event);
}

void SuperTextField::inputMethodEvent(QInputMethodEvent *event)
{
    // The text being composed is QLineEdit's alone: it paints the line meanwhile.
    mComposing = !event->preeditString().isEmpty();
    QLineEdit::inputMethodEvent(event);
    update();
}

QVariant SuperTextField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    QVariant value = QLineEdit::inputMethodQuery(query);
    if ((query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle) && mShown
        && paintsShownPartOnly()) {
        if (value.typeId() == QMetaType::QRectF)
            value = value.toRectF().translated(mShownShift, 0);
        else
            value = value.toRect().translated(mShownShift, 0);
    }
    return value;
}

void SuperTextField::UpdateLongTextFont()
{
    if (!mLongPlainText)
        return;
    // Every font has ASCII: asking the fallback fonts about each character of
    // the text at each layout, measure and paint finds nothing.
    bool ascii = true;
    mLongTextPrintable = true;
    for (const QChar c : text()) {
        if (c.unicode() >= 0x80) {
            ascii = mLongTextPrintable = false;
            break;
        }
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            mLongTextPrintable = false;
    }
    if (mLongTextAscii == ascii)
        return;
    mLongTextAscii = ascii;
    // Only the strategy is set: family and size still come from the parent.
    QFont plain;
    plain.setStyleStrategy(ascii ? QFont::StyleStrategy(QFont::PreferNoShaping | QFont::NoFontMerging)
                                 : QFont::PreferNoShaping);
    setFont(plain);
}

void SuperTextField::UpdateClearButton()
{
    if (mClearButton)
        mClearButton->setVisible(!text().isEmpty());
}

void SuperTextField::setValueController(ValueController *controller)
{
    mValueController = controller;
}

void SuperTextField::setMText(const QString &text)
{
    // Case-sensitive, so that a case-only change of the device value, or the
    // revert of a case-only edit, is shown.
    ++mDisableTextChange;
    ++mDisableSelChange;
    if (text != QLineEdit::text()) {
        const QSignalBlocker blocker(this);
        setText(text);
        UpdateClearButton();
        UpdateHint();
        UpdateLongTextFont();
        LongText_Changed();
    }
    --mDisableTextChange;
    --mDisableSelChange;
}

void SuperTextField::setValueTextColor(const QColor &color)
{
    QPalette palette;
    if (color.isValid())
        palette.setColor(QPalette::Text, color);
    // An empty palette resolves every role from the parent: the text colour of
    // the current appearance.
    setPalette(palette);
}

TextFieldFilter::Options SuperTextField::FilterOptions() const
{
    return { allowNumbersOnly, allowDecimals, allowHexadecimal, allowNegatives, pinDuringEntry, pinMin, pinMax,
             finiteSingle };
}

int SuperTextField::SelStart() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

int SuperTextField::SelLength() const
{
    return hasSelectedText() ? int(selectedText().size()) : 0;
}

void SuperTextField::SetSelection(int start, int length)
{
    if (length > 0)
        setSelection(start, length);
    else
        setCursorPosition(start);
}

void SuperTextField::Field_TextChanged()
{
    if (mDisableTextChange > 0)
        return;
    if (!allowNumbersOnly) {
        mLastSelStart = mSelStart = SelStart();
        mLastSelLength = mSelLength = SelLength();
        HandleTextChanged();
        return;
    }
    const QString current = text();
    if (allowHexadecimal && current != current.toUpper()) {
        // Not silenced: the nested run filters the upper-cased text and is
        // the one that reports it.
        const int start = SelStart();
        setText(current.toUpper());
        setCursorPosition(start);
        return;
    }
    const TextFieldFilter::Options options = FilterOptions();
    const TextFieldFilter::Outcome outcome = TextFieldFilter::Apply(options, current, mLastGoodText);
    if (outcome.accepted) {
        mLastGoodText = current;
        mLastSelStart = mSelStart = SelStart();
        mLastSelLength = mSelLength = SelLength();
        HandleTextChanged();
        return;
    }
    // What the edit put in: the edited text past what it shares with the
    // last accepted one at either end.
    qsizetype same = 0;
    while (same < current.size() && same < mLastGoodText.size() && current.at(same) == mLastGoodText.at(same))
        ++same;
    qsizetype sameEnd = 0;
    while (sameEnd < current.size() - same && sameEnd < mLastGoodText.size() - same
           && current.at(current.size() - 1 - sameEnd)
               == mLastGoodText.at(mLastGoodText.size() - 1 - sameEnd))
        ++sameEnd;
    const bool pasted = current.size() - same - sameEnd > 1;
    const bool pinned = outcome.text != mLastGoodText;
    if (pinned) {
        // Pinned: the bound becomes the restore point, the caret after it.
        mLastGoodText = outcome.text;
        mLastSelStart = int(outcome.text.size());
        mLastSelLength = 0;
    }
    SystemHooks::Beep();
    // The field as it stood before the edit, its selection too: the next key
    // replaces a selected text as it would have.
    const int start = pinned ? mLastSelStart : mSelStart, length = pinned ? mLastSelLength : mSelLength;
    ++mDisableTextChange;
    setText(mLastGoodText);
    --mDisableTextChange;
    SetSelection(start, length);
    // The restore point stays where it was for the next rejected key.
    mSelStart = mLastSelStart = start;
    mSelLength = mLastSelLength = length;
    HandleTextChanged();
    // The field reads as its last accepted text again, which its owner takes
    // as the entry; a refused paste is the owner's to explain.
    if (!pinned)
        emit EditRefused(pasted);
}

void SuperTextField::Field_SelectionChanged()
{
    if (mDisableSelChange > 0 || mDisableTextChange > 0)
        return;
    const int start = SelStart(), length = SelLength();
    if (start == mSelStart && length == mSelLength)
        return;
    mLastSelStart = mSelStart;
    mLastSelLength = mSelLength;
    mSelStart = start;
    mSelLength = length;
    emit SelectionChanged();
}

void SuperTextField::HandleTextChanged()
{
    if (const QPointer<ValueController> controller = mValueController) {
        controller->setUserValue(true, text());
        if (controller)
            controller->UpdateValue();
    }
    emit TextChanged();
}

qint64 SuperTextField::numericValue() const
{
    return TextFieldFilter::Clamp(FilterOptions(), TextFieldFilter::ReadValue(text(), allowHexadecimal));
}

void SuperTextField::setNumericValue(qint64 value)
{
    setMText(TextFieldFilter::ValueText(value, allowHexadecimal));
}

void SuperTextField::setUncommittedText(const QString &text)
{
    mUncommittedText = text;
    mHasUncommittedText = true;
}

void SuperTextField::ClearUncommittedText()
{
    mHasUncommittedText = false;
    mUncommittedText.clear();
}

bool SuperTextField::ShouldCommitText(const QString &candidate)
{
    if (text().compare(candidate, Qt::CaseInsensitive) == 0) {
        ClearUncommittedText();
        mLastCommittedText = candidate;
        return true;
    }
    setUncommittedText(text());
    return false;
}

void SuperTextField::SetTextWithUncommittedOverride(const QString &text)
{
    if (mHasUncommittedText) {
        setMText(mUncommittedText);
        setValueTextColor(QColor(255, 0, 0));
    } else {
        setMText(text);
        setValueTextColor(QColor());
    }
}

void SuperTextField::StoreTextChanges()
{
    mLastGoodText = text();
    mLastSelStart = mSelStart = SelStart();
    mLastSelLength = mSelLength = SelLength();
}

bool SuperTextField::CheckKey_IPv4(QChar key)
{
    const char16_t c = key.unicode();
    const bool allowed = (c >= u'0' && c <= u'9') || c == u'.' || c == 3 || c == 8 || c == 9 || c == 13 || c == 27
        || (c >= 28 && c <= 31) || c == 127;
    if (allowed)
        return false;
    SystemHooks::Beep();
    return true;
}

void SuperTextField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    LongText_Changed();
    mLastCommittedText = text();
    if (selectAllOnFocus)
        selectAll();
}

void SuperTextField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    LongText_Changed();
    mHandleMouseDown = false;
    if (mHasUncommittedText) {
        mHasUncommittedText = false;
        setMText(mLastCommittedText);
        setValueTextColor(QColor());
    }
    emit FocusLost();
}

void SuperTextField::mousePressEvent(QMouseEvent *event)
{
    if (selectAllOnFocus && !mHandleMouseDown) {
        mHandleMouseDown = true;
        if (!hasFocus())
            setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    ForwardMouse(event);
}

QChar SuperTextField::KeyCharacter(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Enter: return QChar(3);
    case Qt::Key_Backspace: return QChar(8);
    case Qt::Key_Tab: return QChar(9);
    case Qt::Key_Return: return QChar(13);
    case Qt::Key_Escape: return QChar(27);
    case Qt::Key_Left: return QChar(28);
    case Qt::Key_Right: return QChar(29);
    case Qt::Key_Up: return QChar(30);
    case Qt::Key_Down: return QChar(31);
    case Qt::Key_Delete: return QChar(127);
    default: break;
    }
    // A shortcut types no character: Control+V pastes, it is no key 22.
    if (event->text().isEmpty() || event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)
        || event->text().front().unicode() < 32)
        return QChar();
    return event->text().front();
}

void SuperTextField::keyPressEvent(QKeyEvent *event)
{
    const QChar key = KeyCharacter(event);
    // Shortcuts (a modifier, no character) are no keys of the field.
    if (!key.isNull() && ((ipv4Keys && CheckKey_IPv4(key)) || (KeyDown && KeyDown(key)))) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SuperTextField::setCaptionState(qint64 appearance)
{
    CaptionLabel::DescribeState(this, appearance);
}
