#include "navigator/inspectors/node/ports/PortsControls.h"

#include "common/values/Variant.h"
#include "controls/CaptionLabel.h"
#include "controls/MenuLabel.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"

#include <QStringList>
#include <QVBoxLayout>

namespace PortsControls {

QColor HeaderTint()
{
    return QColor(14, 121, 254);
}

QColor StreamTint()
{
    return QColor(46, 203, 70);
}

QColor StationTint()
{
    return QColor(218, 57, 233);
}

CaptionLabel *Caption(const QString &text, QWidget *parent)
{
    auto *label = new FixedSizeHints<CaptionLabel>(text, parent);
    QFont font = label->font();
    font.setPointSize(10);
    label->setFont(font);
    label->setFixedHeight(14);
    return label;
}

CaptionLabel *Heading(const QString &text, QWidget *parent)
{
    auto *label = new FixedSizeHints<CaptionLabel>(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setFixedHeight(20);
    return label;
}

SuperPopupMenu *Menu(const QString &name, int width, const QString &list, QWidget *parent)
{
    auto *menu = new FixedSizeHints<SuperPopupMenu>(parent);
    MenuLabel::Name(menu, name);
    menu->setFixedSize(width, 20);
    // Built now, not from an item list at the first opening, which would undo
    // the rows a pane builds for the module before the menu first shows.
    if (!list.isEmpty())
        menu->BuildMenu(list);
    return menu;
}

SuperTextField *Field(const QString &name, int width, QWidget *parent)
{
    auto *field = new FixedSizeHints<SuperTextField>(parent);
    field->setAccessibleName(name);
    field->setFixedSize(width, 22);
    return field;
}

QBoxLayout *Column(QWidget *caption, QWidget *control, int captionGap)
{
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (caption)
        column->addWidget(caption);
    // A caption that says the menu's name is what names it for readers.
    auto *label = qobject_cast<QLabel *>(caption);
    if (auto *menu = qobject_cast<QComboBox *>(control); label && menu)
        MenuLabel::ByCaptionIfSame(label, menu);
    column->addSpacing(captionGap);
    if (control)
        column->addWidget(control, 0, Qt::AlignLeft);
    return column;
}

QString Lines(const QStringList &lines)
{
    return lines.join(QChar(13));
}

QStringList WithHeld(QStringList lines, const QVariant &held, const QStringList &names,
                     const QString &fallback)
{
    if (Variant::IsNil(held))
        return lines;
    const QString id = QString::number(Variant::ToInt64(held));
    const auto idOf = [](const QString &line) {
        return line.section(QLatin1Char('|'), 0, 0);
    };
    for (const QString &line : std::as_const(lines))
        if (line.contains(QLatin1Char('|')) && idOf(line) == id)
            return lines;
    QString label = fallback.arg(id);
    for (const QString &line : names)
        if (idOf(line) == id)
            label = line.section(QLatin1Char('|'), 1);
    lines << QStringLiteral("-") << id + QLatin1Char('|') + label + QStringLiteral(" (held by the node)");
    return lines;
}

} // namespace PortsControls
