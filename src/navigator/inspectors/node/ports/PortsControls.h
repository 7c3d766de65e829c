// The small builders the node ports panels share: captions in the small
// system font, bold headings, bound menus and fields of a fixed design width,
// and the panels' tints. Every control they make carries an accessible name.
#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

class CaptionLabel;
class QBoxLayout;
class QLabel;
class QWidget;
class SuperPopupMenu;
class SuperTextField;

namespace PortsControls {

// A control of a fixed size gives that size as its hints: the layout bounds
// it to that size anyway, and asking the control itself would measure its
// text, or every row of a menu, for each panel a rebuild makes.
template <class Control>
class FixedSizeHints : public Control
{
public:
    using Control::Control;
    QSize sizeHint() const override { return fixed() ? this->minimumSize() : Control::sizeHint(); }
    QSize minimumSizeHint() const override { return fixed() ? this->minimumSize() : Control::minimumSizeHint(); }

private:
    bool fixed() const { return this->minimumSize() == this->maximumSize(); }
};

// The placard tints of the data-flow panels.
QColor HeaderTint();
QColor StreamTint();
QColor StationTint();

// A caption a value colours by its edit state, in the small system font.
CaptionLabel *Caption(const QString &text, QWidget *parent);
// A bold heading in the system font.
CaptionLabel *Heading(const QString &text, QWidget *parent);
// A menu of the width; list is an item list ("id|label" lines joined by CR).
SuperPopupMenu *Menu(const QString &name, int width, const QString &list, QWidget *parent);
SuperTextField *Field(const QString &name, int width, QWidget *parent);
// A caption above its control, as the panels stack them; returns the column.
QBoxLayout *Column(QWidget *caption, QWidget *control, int captionGap = 4);

// Lines joined by the menus' line separator (CR).
QString Lines(const QStringList &lines);

// A menu's "id|label" lines and, when the value the node holds is none of
// their ids, a last row that names it (its label among names, else
// fallback), so that the page shows the node's value as it holds it and an
// Apply sends it back as read. held: the device value; nil adds nothing.
QStringList WithHeld(QStringList lines, const QVariant &held, const QStringList &names,
                     const QString &fallback);

} // namespace PortsControls
