/*
 * Keeps panels in a gapless vertical layout that grows at the bottom and is emptied from the
 * front.
 */
#include "navigator/inspectors/node/ports/EndpointPanelList.h"

#include <QWidget>

EndpointPanelList::EndpointPanelList()
{
    setContentsMargins(0, 0, 0, 0);
    // The placards make the gaps and arrows between panels.
    setSpacing(0);
}

void EndpointPanelList::Append(QWidget *panel)
{
    addWidget(panel);
    panel->show();
}

void EndpointPanelList::Clear()
{
    // takeAt closes the gap, so index 0 is the next item until null ends the loop.
    while (QLayoutItem *item = takeAt(0)) {
        if (QWidget *panel = item->widget()) {
            panel->hide();
            panel->deleteLater();
        }
        // A taken item belongs to the caller; deleting it leaves its widget alone.
        delete item;
    }
}

QWidget *EndpointPanelList::panelAt(int index) const
{
    QLayoutItem *item = itemAt(index);
    return item ? item->widget() : nullptr;
}
