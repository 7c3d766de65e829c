/*
 * Edits and paints the cells of the variables list. createEditor marks an editor as a name editor
 * or not, and eventFilter, which the view installs on the editors it opens, reads that mark to
 * decide whether a key press is checked. A refused key beeps and goes no further; other events
 * take the base delegate's path. Painting is separate: initStyleOption reads two model roles and
 * adjusts font and colour.
 */
#include "editors/variables/VariablesCellDelegate.h"

#include "common/SystemHooks.h"
#include "common/colors/ColorExtensions.h"
#include "editors/variables/VariablesListModel.h"

#include <QKeyEvent>

namespace {

const char *const kNameEditor = "variableNameEditor";

// ASCII only, so an accented letter is refused although Unicode counts it as a letter.
bool IsNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '-';
}

} // namespace

// The key decides first, then the text it types. Empty text passes, since all_of holds for an
// empty range.
bool VariablesCellDelegate::NameKeyAllowed(int key, const QString &text)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Backspace:
    case Qt::Key_Escape:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Enter:
        return true;
    // Not among a name's keys, although they type no character.
    case Qt::Key_Return:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return false;
    default:
        break;
    }
    // Modifier and function keys type nothing and pass; a typed character must be a name's.
    return std::all_of(text.begin(), text.end(), IsNameCharacter);
}

QWidget *VariablesCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editor)
        editor->setProperty(kNameEditor, index.column() == VariablesListModel::NameColumn);
    return editor;
}

void VariablesCellDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Having no value is tested first, so such a cell is never bold.
    if (index.data(VariablesListModel::NoValueRole).toBool()) {
        option->font.setItalic(true);
        option->palette.setColor(QPalette::Text, ColorExtensions::UIColor(18));
    } else if (index.data(VariablesListModel::DiffersFromDefaultRole).toBool()) {
        option->font.setBold(true);
    }
}

bool VariablesCellDelegate::eventFilter(QObject *object, QEvent *event)
{
    // An object without the property yields an invalid QVariant, which reads as false.
    if (event->type() == QEvent::KeyPress && object->property(kNameEditor).toBool()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!NameKeyAllowed(key->key(), key->text())) {
            SystemHooks::Beep();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
