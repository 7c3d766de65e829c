/*
 * Routes typing and pasting through the TimecodeTyping rules instead of the line edit's own
 * editing. State() takes a snapshot of text and selection, the rules change that snapshot, Show()
 * writes it back, and Finish() turns changed text into the stored number and reports it. Finish()
 * compares with the text as it was before the edit, so callers must take that text before they
 * call Show().
 */
#include "controls/fields/TimecodeTextField.h"

#include "common/text/StringConversions.h"
#include "common/SystemHooks.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>

TimecodeTextField::TimecodeTextField(QWidget *parent)
    : QLineEdit(parent)
{
    setAccessibleName(QStringLiteral("Timecode"));
    setAcceptDrops(false);
    setDragEnabled(false);
    setText(StringConversions::LTCString(mTimecode));
}

void TimecodeTextField::setTimecode(quint32 timecode)
{
    mTimecode = timecode;
    // Taken before setText, which drops the selection and moves the cursor to the end.
    const TimecodeTyping::State before = State();
    setText(StringConversions::LTCString(timecode));
    TimecodeTyping::State after = before;
    after.text = text();
    Show(after);
}

TimecodeTyping::State TimecodeTextField::State() const
{
    TimecodeTyping::State state;
    state.text = text();
    // selectionStart() is -1 when nothing is selected, so the cursor position stands in as an
    // empty selection's start.
    state.selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    state.selLength = hasSelectedText() ? int(selectedText().size()) : 0;
    return state;
}

void TimecodeTextField::Show(const TimecodeTyping::State &state)
{
    if (state.text != text())
        setText(state.text);
    // The remembered selection may come from a longer text, so both its start and its length are
    // cut to what the text now holds.
    const int start = qBound(0, state.selStart, int(text().size()));
    if (state.selLength > 0)
        setSelection(start, qMin(state.selLength, int(text().size()) - start));
    else
        setCursorPosition(start);
}

// Ends a user's edit. An edit that leaves the text as it was, such as typing a digit over the same
// digit or only moving the cursor, raises no signal. Otherwise the text is read as a number and
// shown again from it, so field and mTimecode agree before the owner hears of the change.
void TimecodeTextField::Finish(const QString &before)
{
    if (text() == before)
        return;
    setTimecode(TimecodeTyping::StringToTimecode(text()));
    emit UserChanged();
}

// Changes only the text and cursor; mTimecode follows when the key handler calls Finish().
void TimecodeTextField::InsertKey(QChar key)
{
    TimecodeTyping::State state = State();
    if (!TimecodeTyping::InsertKey(state, key)) {
        SystemHooks::Beep();
        return;
    }
    Show(state);
}

void TimecodeTextField::PasteText(const QString &text, bool hasText)
{
    TimecodeTyping::State state = State();
    // The tests run left to right, so a read-only field or a clipboard without text is refused
    // before the rules touch the snapshot.
    if (isReadOnly() || !hasText || !TimecodeTyping::Paste(state, text)) {
        SystemHooks::Beep();
        return;
    }
    const QString before = this->text();
    Show(state);
    Finish(before);
}

bool TimecodeTextField::MenuEditPaste()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    PasteText(data && data->hasText() ? data->text() : QString(), data && data->hasText());
    return true;
}

void TimecodeTextField::keyPressEvent(QKeyEvent *event)
{
    // A read-only field moves, selects and copies as any line does, and types nothing.
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event == QKeySequence::Paste) {
        MenuEditPaste();
        event->accept();
        return;
    }
    // These leave the text alone, so the base class may handle them. Cut is not among them, as it
    // would remove characters.
    if (event == QKeySequence::Copy || event == QKeySequence::SelectAll) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Keys that move, leave or confirm go to the base class. Anything that could edit the text
    // stays here, because the base class would insert or remove characters and break the fixed
    // layout.
    switch (event->key()) {
    case Qt::Key_Home:
    case Qt::Key_Enter:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Escape:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        QLineEdit::keyPressEvent(event);
        return;
    case Qt::Key_Backspace:
        event->accept();
        {
            const QString before = text();
            // Character 8 is what the typing rules take for Backspace.
            InsertKey(QChar(8));
            Finish(before);
        }
        return;
    case Qt::Key_Delete:
        event->accept();
        SystemHooks::Beep();
        return;
    default:
        break;
    }
    // Accepted even when nothing is typed or the key is refused, so the key does not travel on to
    // the parent widget.
    event->accept();
    const QString typed = event->text();
    // A modifier alone types nothing.
    if (typed.isEmpty())
        return;
    const QString before = text();
    InsertKey(typed.front());
    Finish(before);
}

void TimecodeTextField::contextMenuEvent(QContextMenuEvent *event)
{
    // The standard menu is replaced because its Cut, Delete and Paste edit the text directly.
    // popup() returns at once, so the menu has to delete itself on closing.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("Copy"), this, &QLineEdit::copy)->setEnabled(hasSelectedText());
    menu->addAction(tr("Paste"), this, [this] { MenuEditPaste(); });
    menu->addSeparator();
    menu->addAction(tr("Select All"), this, &QLineEdit::selectAll);
    menu->popup(event->globalPos());
}

void TimecodeTextField::mousePressEvent(QMouseEvent *event)
{
    // The press is swallowed, so the cursor stays put and the paste on release goes in at the
    // current cursor or selection.
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void TimecodeTextField::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        // The selection clipboard's text, through the paste rule.
        event->accept();
        const QClipboard *clipboard = QApplication::clipboard();
        // Platforms without a selection clipboard use the ordinary one.
        const QMimeData *data = clipboard->mimeData(clipboard->supportsSelection() ? QClipboard::Selection
                                                                                   : QClipboard::Clipboard);
        PasteText(data && data->hasText() ? data->text() : QString(), data && data->hasText());
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}
