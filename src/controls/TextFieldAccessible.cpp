/*
 * Gives assistive tools a text and editable-text interface on a QLineEdit. Install registers a
 * factory that makes one TextFieldInterface for a line edit, and its methods answer from the live
 * field and keep no copy of its text. Reading splits on the echo mode: a field not shown as typed
 * hands out no characters through the text calls. Character positions come from the
 * SuperTextField's own painting where there is one, otherwise from the cursor rectangle and font
 * metrics. Changes to the text pass writable() before they touch the field.
 */
#include "controls/TextFieldAccessible.h"

#include "controls/SuperTextField.h"
#include "controls/drawing/InertWindows.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>

namespace {

class TextFieldInterface : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    // The parameter type is what lets field() cast widget() back without a check, so keep it a
    // QLineEdit.
    explicit TextFieldInterface(QLineEdit *field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    { }

    QLineEdit *field() const { return static_cast<QLineEdit *>(widget()); }
    // The program's field places its characters as it paints them (a
    // long-text field at a scroll of its own).
    SuperTextField *paintedField() const { return qobject_cast<SuperTextField *>(widget()); }
    // Only the Normal echo mode counts: a field that shows its characters just while being edited
    // is treated as masked throughout.
    bool shownAsTyped() const { return field()->echoMode() == QLineEdit::Normal; }
    // The bus may write: the field takes text, and its window takes actions.
    bool writable() const { return !field()->isReadOnly() && !InertWindows::Inert(field()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The two text interfaces are separate base classes, each at its own address within the
        // object. The cast must come before the conversion to void*, because the caller turns the
        // pointer straight back into the interface type it asked for.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // The base state covers the general widget flags. These two are then set from the one
        // read-only flag, so they are always opposite.
        state.editable = !field()->isReadOnly();
        state.readOnly = field()->isReadOnly();
        state.passwordEdit = !shownAsTyped();
        state.selectableText = true;
        return state;
    }

    // A password is read as its dots, as the field shows it.
    QString text(QAccessible::Text kind) const override
    {
        QString text;
        if (kind == QAccessible::Value) {
            // A three-character password gives "***". With NoEcho the text stays empty here, so
            // not even the length is told through this call.
            if (shownAsTyped())
                text = field()->text();
            else if (field()->echoMode() != QLineEdit::NoEcho)
                text = QString(field()->text().size(), QLatin1Char('*'));
        }
        if (text.isEmpty())
            text = QAccessibleWidget::text(kind);
        // The placeholder serves only as a last resort, when the widget has no description of its
        // own.
        if (text.isEmpty() && kind == QAccessible::Description)
            text = field()->placeholderText();
        return text;
    }

    void setText(QAccessible::Text kind, const QString &text) override
    {
        if (kind != QAccessible::Value) {
            QAccessibleWidget::setText(kind, text);
            return;
        }
        if (!writable())
            return;
        // validate takes its text by reference and may rewrite it, so the copy is what is checked
        // and also what is set. An Intermediate result is refused too: the text arrives whole,
        // with no further typing to complete it.
        QString candidate = text;
        int position = 0;
        if (field()->validator()
            && field()->validator()->validate(candidate, position) != QValidator::Acceptable)
            return;
        field()->setText(candidate);
    }

    // --- text
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        // QLineEdit holds a single selection, so 0 is the only index with an answer; others get
        // the empty range 0 to 0.
        if (index == 0 && field()->hasSelectedText()) {
            *start = field()->selectionStart();
            *end = field()->selectionEnd();
        }
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    // With one selection at most, adding one replaces what was selected.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            field()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        // The interface speaks of start and end, QLineEdit of start and length: 2 to 5 becomes
        // start 2, length 3.
        if (index == 0)
            field()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int start, int end) const override
    {
        // The end is exclusive, so 1 to 3 of "abcd" gives "bc". A masked field gives nothing,
        // which also covers callers that build words or lines from this method.
        if (start > end || !shownAsTyped())
            return QString();
        return field()->text().mid(start, end - start);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                             int *end) const override
    {
        if (!shownAsTyped()) {
            *start = *end = -1;
            return QString();
        }
        // An offset of -2 means the cursor; it is replaced by the real position before the base
        // class looks for the boundary. The same holds for the two methods below.
        return QAccessibleTextInterface::textBeforeOffset(offset == -2 ? cursorPosition() : offset, boundary,
                                                          start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                            int *end) const override
    {
        if (!shownAsTyped()) {
            *start = *end = -1;
            return QString();
        }
        return QAccessibleTextInterface::textAfterOffset(offset == -2 ? cursorPosition() : offset, boundary,
                                                         start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                         int *end) const override
    {
        if (!shownAsTyped()) {
            *start = *end = -1;
            return QString();
        }
        return QAccessibleTextInterface::textAtOffset(offset == -2 ? cursorPosition() : offset, boundary,
                                                      start, end);
    }
    int characterCount() const override { return int(field()->text().size()); }
    QRect characterRect(int offset) const override
    {
        QRect rect;
        if (SuperTextField *painted = paintedField()) {
            rect = painted->ShownCharacterRect(offset);
        } else if (offset >= 0 && offset < field()->text().size()) {
            // From the cursor, which the field places: the advance between it
            // and the character along the line.
            const QString all = field()->text();
            const QFontMetrics metrics(field()->font());
            // Working from the cursor's rectangle takes in the field's margins, alignment and
            // scroll without knowing them. With characters 8 wide, the cursor at 5 with x 42 and
            // offset 2, the left edge is 42 + 16 - 40 = 18.
            const QRect cursor = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            const int at = field()->cursorPosition();
            const int left = cursor.x() + metrics.horizontalAdvance(all.left(offset))
                - metrics.horizontalAdvance(all.left(at));
            // At least one pixel wide, so a character without an advance still has a rectangle.
            rect = QRect(left, cursor.y(), qMax(1, metrics.horizontalAdvance(all.mid(offset, 1))),
                         cursor.height());
        }
        // A null rectangle means no such character and is returned unshifted; moving it to screen
        // coordinates would make it look like a place.
        return rect.isNull() ? rect : rect.translated(field()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        if (SuperTextField *painted = paintedField())
            return painted->ShownCharacterAt(painted->mapFromGlobal(point));
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override
    {
        // The field scrolls to keep its cursor in view, so visiting the end and then the start
        // brings the start into view last. The cursor stays at the start.
        field()->setCursorPosition(end);
        field()->setCursorPosition(start);
    }
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        return QString();
    }

    // --- editing, as typing would; none into a window under its question or closed
    void deleteText(int start, int end) override
    {
        if (!writable())
            return;
        field()->setSelection(start, end - start);
        field()->del();
    }
    void insertText(int offset, const QString &text) override
    {
        if (!writable())
            return;
        field()->setCursorPosition(offset);
        field()->insert(text);
    }
    void replaceText(int start, int end, const QString &text) override
    {
        if (!writable())
            return;
        // Replacing the selection keeps the field's undo history, which setText would clear.
        field()->setSelection(start, end - start);
        field()->insert(text);
    }
};

// Asked before Qt's own factory at QLineEdit's name: every line edit,
// the program's subclasses included (none has an interface of its own).
QAccessibleInterface *Make(const QString &key, QObject *object)
{
    // Qt asks with each class name up the inheritance chain. Null for the others leaves them to
    // the remaining factories.
    if (key != QLatin1String("QLineEdit"))
        return nullptr;
    auto *field = qobject_cast<QLineEdit *>(object);
    return field ? new TextFieldInterface(field) : nullptr;
}

} // namespace

namespace TextFieldAccessible {

void Install()
{
    // The static initialiser runs on the first call only, so a call from every field's constructor
    // registers the factory once.
    static const bool installed = [] {
        QAccessible::installFactory(Make);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace TextFieldAccessible
