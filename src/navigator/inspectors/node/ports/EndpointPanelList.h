// The stack of a module's data-flow panels under the ports pane's "Data Flow
// Settings": sources, the module's header, destinations, edge to edge. The
// layout places them and sums their heights; Clear takes every panel out,
// whichever slot of the pane named it, and lets it go by deleteLater, so a
// panel whose handler is still running outlives the rebuild it asked for.
#pragma once

#include <QVBoxLayout>

class EndpointPanelList : public QVBoxLayout
{
    Q_OBJECT

public:
    EndpointPanelList();

    // At the bottom of the stack.
    void Append(QWidget *panel);
    // Hides every panel and deletes it on a later turn of the event loop.
    void Clear();
    int panelCount() const { return count(); }
    QWidget *panelAt(int index) const;
};
