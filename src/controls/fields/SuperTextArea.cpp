#include "controls/fields/SuperTextArea.h"

#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/InertWindows.h"

#include "controls/SuperTextField.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QSignalBlocker>
#include <QTextBlock>
#include <algorithm>

namespace {

// The length is known without building the text, and most changes change it.
bool Holds(const QTextDocument &document, const QString &text)
{
    return document.characterCount() - 1 == text.size() && document.toPlainText() == text;
}

} // namespace

SuperTextArea::SuperTextArea(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setAccessibleName(QStringLiteral("Text"));
    connect(this, &QPlainTextEdit::selectionChanged, this, &SuperTextArea::Area_SelectionChanged);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &SuperTextArea::Area_SelectionChanged);
    connect(this, &QPlainTextEdit::textChanged, this, &SuperTextArea::Area_TextChanged);
}

void SuperTextArea::setMText(const QString &text)
{
    ++mDisableTextChange;
    ++mDisableSelChange;
    if (!Holds(*document(), text)) {
        const QSignalBlocker blocker(this);
        setPlainText(text);
        RestoreSelection(int(text.size()));
    }
    mAccepted = text;
    --mDisableTextChange;
    --mDisableSelChange;
}

void SuperTextArea::setMText(const QString &text, quintptr key)
{
    // A few texts of thousands of lines are each a document built line by
    // line: the widget switches between the kept ones instead.
    constexpr size_t kKept = 4;
    auto found = std::find_if(mKept.begin(), mKept.end(), [key](const auto &kept) { return kept.first == key; });
    QPointer<QTextDocument> kept = found == mKept.end() ? nullptr : found->second;
    if (found != mKept.end())
        mKept.erase(found);
    if (!kept) {
        kept = new QTextDocument(this);
        kept->setDocumentLayout(new QPlainTextDocumentLayout(kept));
    }
    mKept.insert(mKept.begin(), { key, kept });
    while (mKept.size() > kKept) {
        if (mKept.back().second && mKept.back().second != document())
            delete mKept.back().second.data();
        mKept.pop_back();
    }
    if (kept == document()) {
        setMText(text);
        return;
    }
    ++mDisableTextChange;
    ++mDisableSelChange;
    {
        const QSignalBlocker blocker(this);
        // The kept document takes the area's look; its text is checked, as
        // edits or another setter may have changed it since.
        kept->setDefaultTextOption(document()->defaultTextOption());
        if (kept->defaultFont() != font())
            kept->setDefaultFont(font());
        // Attaching a document lays out all its lines again, so a long text
        // goes into its document once attached, where only the lines shown
        // are laid out. A short one is attached filled: attached empty, its
        // scroll bar would be drawn again for nothing.
        constexpr qsizetype kLongTextLines = 1000;
        const bool differs = !Holds(*kept, text);
        const bool fillAttached = differs && text.count(QChar(10)) >= kLongTextLines;
        if (fillAttached)
            kept->clear();
        else if (differs)
            kept->setPlainText(text);
        setDocument(kept);
        if (fillAttached)
            kept->setPlainText(text);
        RestoreSelection(int(text.size()));
    }
    mAccepted = text;
    --mDisableTextChange;
    --mDisableSelChange;
}

void SuperTextArea::RestoreSelection(int end)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(qMin(mLastSelStart, end));
    cursor.setPosition(qMin(mLastSelStart + mLastSelLength, end), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void SuperTextArea::setAllowAutomaticTextSubstitution(bool allow)
{
    mAllowAutomaticTextSubstitution = allow;
    mSwitches.fill(allow);
}

bool SuperTextArea::MenuEditClear()
{
    return EditClear && EditClear();
}

bool SuperTextArea::MenuEditCopy()
{
    return EditCopy && EditCopy();
}

bool SuperTextArea::MenuEditCut()
{
    return EditCut && EditCut();
}

bool SuperTextArea::MenuEditPaste()
{
    return EditPaste && EditPaste();
}

void SuperTextArea::RecordSelection()
{
    const QTextCursor cursor = textCursor();
    mLastSelStart = cursor.selectionStart();
    mLastSelLength = cursor.selectionEnd() - cursor.selectionStart();
}

void SuperTextArea::Area_SelectionChanged()
{
    if (mDisableSelChange > 0)
        return;
    RecordSelection();
    emit SelectionChanged();
}

void SuperTextArea::Area_TextChanged()
{
    if (mDisableTextChange > 0)
        return;
    // No key or paste reaches a window under its question or one that has
    // closed; a reader's dictation on the bus does (Qt's own text interface
    // writes the document directly): the text is put back, no owner hears it.
    if (!isReadOnly() && InertWindows::Inert(this)) {
        ++mDisableTextChange;
        {
            const QSignalBlocker blocker(this);
            setPlainText(mAccepted);
        }
        --mDisableTextChange;
        return;
    }
    mAccepted = toPlainText();
    RecordSelection();
    emit TextChanged();
}

// The cursor in the area shows as a list's focus does: a ring just inside
// the frame, over the area's own ground (the frame's focus colour alone
// differs from its grey by hue, and the cursor blinks).
void SuperTextArea::paintEvent(QPaintEvent *event)
{
    QPlainTextEdit::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(viewport());
    GraphicsExtensions::DrawFocusOutline(painter, viewport()->rect(),
                                         { viewport()->palette().color(viewport()->backgroundRole()) });
}

void SuperTextArea::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    viewport()->update();
}

void SuperTextArea::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    viewport()->update();
}

void SuperTextArea::showEvent(QShowEvent *event)
{
    QPlainTextEdit::showEvent(event);
    if (mOpened)
        return;
    mOpened = true;
    const QString text = toPlainText();
    // QTextDocument keeps a CR inside its block; the area's line end is LF.
    if (!text.isEmpty() && text.contains(QChar(13))) {
        QString normalised = text;
        normalised.replace(QChar(13), QChar(10));
        setPlainText(normalised);
    }
    emit Opening();
}

void SuperTextArea::keyPressEvent(QKeyEvent *event)
{
    bool handled = false;
    const QChar key = SuperTextField::KeyCharacter(event);
    if (KeyDown && !key.isNull() && KeyDown(key))
        handled = true;
    else if (event == QKeySequence::Copy)
        handled = MenuEditCopy();
    else if (event == QKeySequence::Cut)
        handled = MenuEditCut();
    else if (event == QKeySequence::Paste)
        handled = MenuEditPaste();
    if (handled) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
