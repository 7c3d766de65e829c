// The zone list's list box: a row whose values have not arrived is drawn in
// grey, names sort in natural order ("Zone 2" before "Zone 10"), and an empty
// list shows how to add a zone.
#pragma once

#include "controls/lists/SuperListBox.h"

class ZoneListModel;

class ZoneListBox : public SuperListBox
{
    Q_OBJECT

public:
    explicit ZoneListBox(QWidget *parent = nullptr);
    ZoneListModel *zones() const { return mZones; }

protected:
    bool RowComparison(int row1, int row2, int column, int &result) override;
    bool PaintCellText(QPainter *g, int row, int column, int x, int y, bool drag) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ZoneListModel *mZones;
};
