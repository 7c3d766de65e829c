// Paints the device list's cells: row colours, status pictures and the
// spinner, warnings (the texts and colours DeviceListCells decides), the drop
// highlight, row separators and the empty-list banner.
#pragma once

#include <QObject>

class MVDeviceListBox;
class QPainter;

class DeviceListDelegate : public QObject
{
    Q_OBJECT

public:
    explicit DeviceListDelegate(MVDeviceListBox *list);

    // In cell coordinates; true when the cell was drawn here.
    bool PaintText(QPainter &g, int row, int column, int x, int y, bool selected);
    bool PaintBackground(QPainter &g, int row, int column);
    // In viewport coordinates; devicesKnown picks the yellow "No matches." banner.
    void PaintBanner(QPainter &g, int listWidth, bool devicesKnown);

private:
    MVDeviceListBox *mList;
};
