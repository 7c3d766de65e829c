#include "controls/SuperTextField.h"

#include "common/SystemHooks.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <algorithm>

namespace {

QIcon *gClearIcon = nullptr;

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
    connect(this, &QLineEdit::textChanged, this, &SuperTextField::Field_TextChanged);
    connect(this, &QLineEdit::selectionChanged, this, &SuperTextField::Field_SelectionChanged);
    connect(this, &QLineEdit::cursorPositionChanged, this, &SuperTextField::Field_SelectionChanged);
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
    UpdateLongTextFont();
}

void SuperTextField::UpdateLongTextFont()
{
    if (!mLongPlainText)
        return;
    // Every font has ASCII: asking the fallback fonts about each character of
    // the text at each layout, measure and paint finds nothing.
    const QString current = text();
    const bool ascii = std::all_of(current.cbegin(), current.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (mLongTextFontSet && ascii == mLongTextAscii)
        return;
    mLongTextFontSet = true;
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
        UpdateLongTextFont();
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
    if (outcome.text != mLastGoodText) {
        // Pinned: the bound becomes the restore point, the caret after it.
        mLastGoodText = outcome.text;
        mLastSelStart = int(outcome.text.size());
        mLastSelLength = 0;
    }
    SystemHooks::Beep();
    const int start = mLastSelStart, length = mLastSelLength;
    ++mDisableTextChange;
    setText(mLastGoodText);
    --mDisableTextChange;
    SetSelection(start, length);
    // The restore point stays where it was for the next rejected key.
    mSelStart = mLastSelStart = start;
    mSelLength = mLastSelLength = length;
    HandleTextChanged();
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
    mLastCommittedText = text();
    if (selectAllOnFocus)
        selectAll();
}

void SuperTextField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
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
    QLineEdit::mousePressEvent(event);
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
