/*
 * Turns key presses in a one-line field into submitted lines and steps through a list of earlier
 * ones. Return hands the text out by signal; the line joins the history only when Record is
 * called, which also puts the browsing position back to -1, the empty line below the newest entry.
 * Browse moves that position and shows the entry found there. Focus changes save and restore the
 * caret independently of the history.
 */
#include "tools/consoles/ConsoleInputField.h"

#include "controls/drawing/MorvantisUIHelpers.h"

#include <QKeyEvent>

ConsoleInputField::ConsoleInputField(Kind kind, QWidget *parent)
    : QLineEdit(parent)
    , mKind(kind)
{
    setFrame(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    QFont font(MorvantisUIHelpers::CODE_FONT());
    font.setPointSize(12);
    setFont(font);
    // The consoles keep one dark look in both appearances.
    setStyleSheet(QStringLiteral("QLineEdit { background-color:#222222; color:#00E100; border:none; "
                                 "selection-background-color:#555555; }"));
}

void ConsoleInputField::Record(const QString &line)
{
    if (mKind == Kind::JavaScript && line.isEmpty())
        return;
    mHistory.prepend(line);
    while (mHistory.size() > kHistoryLimit)
        mHistory.removeLast();
    mHistoryIndex = -1;
}

void ConsoleInputField::setSavedSelection(qint64 start, qint64 length)
{
    mSavedStart = start;
    mSavedLength = length;
}

void ConsoleInputField::Browse(bool up)
{
    const qint64 last = mHistory.size() - 1;
    if (mKind == Kind::Dravish) {
        // Passes over the empty lines that the Dravish history keeps.
        if (up) {
            // With the history "", "a" and the position at -1, Up steps over entry 0 and stops at
            // 1, showing "a".
            while (mHistoryIndex < last) {
                ++mHistoryIndex;
                if (!mHistory.at(mHistoryIndex).isEmpty())
                    break;
            }
        } else {
            // Down from entry 1 of that history passes entry 0 and ends at -1, which empties the
            // field.
            while (mHistoryIndex != -1) {
                --mHistoryIndex;
                if (mHistoryIndex == -1 || !mHistory.at(mHistoryIndex).isEmpty())
                    break;
            }
        }
    } else if (up && mHistoryIndex < last) {
        ++mHistoryIndex;
    } else if (!up && mHistoryIndex >= 0) {
        --mHistoryIndex;
    }
    mHistoryIndex = qMax<qint64>(mHistoryIndex, -1);
    setText(mHistoryIndex < 0 ? QString() : mHistory.at(mHistoryIndex));
    setCursorPosition(qMin(9999, int(text().size())));
}

void ConsoleInputField::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const QString line = text();
        emit Submitted(line);
        clear();
        return;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!mHistory.isEmpty())
            Browse(event->key() == Qt::Key_Up);
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        break;
    default:
        // Other keys drop the browsing position, so the next Up starts from the newest line; Left
        // and Right keep it.
        mHistoryIndex = -1;
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void ConsoleInputField::focusInEvent(QFocusEvent *event)
{
    // The base class may select the whole text on a Tab, so the saved caret or selection is put
    // back after it.
    QLineEdit::focusInEvent(event);
    if (mKind == Kind::Dravish && mSavedLength >= 0) {
        const int start = int(mSavedStart);
        if (mSavedLength > 0)
            setSelection(start, int(mSavedLength));
        else
            setCursorPosition(start);
    }
}

void ConsoleInputField::focusOutEvent(QFocusEvent *event)
{
    if (mKind == Kind::Dravish) {
        // Read before the base class runs, since that can drop the selection. Length 0 stands for
        // a bare caret.
        const bool selected = hasSelectedText();
        mSavedStart = selected ? selectionStart() : cursorPosition();
        mSavedLength = selected ? selectedText().size() : 0;
    }
    QLineEdit::focusOutEvent(event);
    emit FocusLost();
}
