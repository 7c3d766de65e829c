/*
 * Presents a SuperTextField meant for long plain text to assistive tools as editable text, with
 * its caret, selection and character positions. Make decides by class name and by the field's own
 * flag, then builds the interface. The interface stores no text of its own: calls go to the live
 * field, positions are converted between field and screen, and edits are refused while the field
 * is read-only.
 */
#include "controls/LongTextAccessible.h"

#include "controls/SuperTextField.h"

#include <QAccessibleWidget>

namespace {

class LongTextInterface : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface
{
public:
    explicit LongTextInterface(SuperTextField *field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    {
    }

    SuperTextField *field() const { return static_cast<SuperTextField *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The casts matter: each base sits at its own address within the object, and the caller
        // gets a bare void pointer that can no longer be adjusted.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !field()->isReadOnly();
        state.readOnly = field()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return field()->text();
        return QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString &text) override
    {
        if (kind == QAccessible::Value && !field()->isReadOnly())
            field()->setText(text);
        else
            QAccessibleWidget::setText(kind, text);
    }

    // --- text
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        // There is one selection at most, so for an index other than 0, or with nothing selected,
        // the range stays 0 to 0.
        if (index == 0 && field()->hasSelectedText()) {
            *start = field()->selectionStart();
            *end = field()->selectionEnd();
        }
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            field()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        // The caller gives an end, the field takes a length: 3 to 8 becomes start 3, length 5.
        if (index == 0)
            field()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int start, int end) const override { return field()->text().mid(start, end - start); }
    int characterCount() const override { return int(field()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QRect rect = field()->ShownCharacterRect(offset);
        // A null rectangle is passed on unshifted; others move from the field's coordinates to the
        // screen's.
        return rect.isNull() ? rect : rect.translated(field()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return field()->ShownCharacterAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override
    {
        // The order counts: the caret visits the end first, and the second move leaves it at the
        // start.
        field()->setCursorPosition(end);
        field()->setCursorPosition(start);
    }
    // Reports no formatting: an empty string over an empty range at offset.
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        return QString();
    }

    // --- editing, as typing would
    void deleteText(int start, int end) override
    {
        // Tested before the selection is set, so a read-only field keeps its selection and caret
        // too.
        if (field()->isReadOnly())
            return;
        field()->setSelection(start, end - start);
        field()->del();
    }
    void insertText(int offset, const QString &text) override
    {
        if (field()->isReadOnly())
            return;
        field()->setCursorPosition(offset);
        field()->insert(text);
    }
    void replaceText(int start, int end, const QString &text) override
    {
        if (field()->isReadOnly())
            return;
        field()->setSelection(start, end - start);
        // Relies on insert writing over the selection just made, so no separate delete is needed.
        field()->insert(text);
    }
};

} // namespace

namespace LongTextAccessible {

QAccessibleInterface *Make(const QString &key, QObject *object)
{
    if (key != QLatin1String("SuperTextField"))
        return nullptr;
    auto *field = qobject_cast<SuperTextField *>(object);
    // Null for an object of another type and for a SuperTextField not set up for long plain text.
    if (!field || !field->isForLongPlainText())
        return nullptr;
    return new LongTextInterface(field);
}

} // namespace LongTextAccessible
