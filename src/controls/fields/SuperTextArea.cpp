#include "controls/fields/SuperTextArea.h"

#include "controls/SuperTextField.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTextBlock>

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
    if (text != toPlainText()) {
        const QSignalBlocker blocker(this);
        setPlainText(text);
        QTextCursor cursor = textCursor();
        const int end = int(text.size());
        cursor.setPosition(qMin(mLastSelStart, end));
        cursor.setPosition(qMin(mLastSelStart + mLastSelLength, end), QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    }
    --mDisableTextChange;
    --mDisableSelChange;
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
    RecordSelection();
    emit TextChanged();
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
