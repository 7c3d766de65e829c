// A strip of equal tiles, one per I/O module slot of a show controller: slot
// letter, module picture, optional LED and name pill, and the module kind in
// words. The host fills the arrays and repaints; the strip only reads them.
#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QStringList>
#include <QWidget>

class ModuleChooser : public QWidget
{
    Q_OBJECT

public:
    explicit ModuleChooser(QWidget *parent = nullptr);

    int moduleCount = 0;
    // Per tile; a tile past the end is kind -1.
    QList<quint8> moduleType;
    // Per tile; a tile past the end has no LED.
    QList<QColor> ledColors;
    // Empty: no pills; a tile past the end gets an empty pill.
    QStringList label;
    // Read-only look: LED at the top, letter at the bottom, no kind text, no selection by mouse.
    bool displayMode = false;
    // The selection lasts while the mouse is down; the event comes on release.
    bool buttonMode = false;

    int selectedIndex() const { return mSelectedIndex; }
    // No range check, no event.
    void setSelectedIndex(int index);

    void LayoutModules();
    QRectF tileRect(int index) const;
    // The first tile holding the point, else -1; laid out from the current
    // size, so a click before the first paint finds its tile.
    int IndexForCoordinates(int x, int y);

signals:
    void SelectionChanged(int index);
    void DoublePressed(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void paintTile(QPainter &g, int i, bool dark);

    QList<QRectF> mButton;
    int mSelectedIndex = -1;
};
