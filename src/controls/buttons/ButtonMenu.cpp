/*
 * Shows a menu just below its button without blocking, then runs the caller's callback as the menu
 * hides and schedules its deletion.
 */
#include "controls/buttons/ButtonMenu.h"

#include "controls/PopupPresses.h"

#include <QMenu>
#include <QWidget>

namespace ButtonMenu {

void PopUnder(QWidget *button, QMenu *menu, std::function<void()> hidden)
{
    // Flags are passed because setParent without them would embed the menu as a child widget.
    if (!menu->parent())
        menu->setParent(button, Qt::Popup);
    PopupPresses::OpenedBy(menu, button);
    QObject::connect(menu, &QMenu::aboutToHide, button, [menu, hidden = std::move(hidden)] {
        if (hidden)
            hidden();
        menu->deleteLater();
    });
    menu->popup(button->mapToGlobal(QPoint(0, button->height() + 3)));
}

} // namespace ButtonMenu
