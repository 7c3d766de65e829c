// The device table of the viewport chooser and its rules as plain functions:
// the stored rows (landscape, the aspect as a decimal number), the ratio
// labels, the width-height swap of portrait, the search, and the rows' model,
// which gives readers the texts the list paints.
#pragma once

#include "controls/lists/SuperListModel.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace ViewportTable {

enum Column { Aspect = 0, Devices = 1, Viewport = 2, NativeResolutions = 3, ColumnCount = 4 };

// The seven device lines, cells joined by tabs, in table order (the titles dropped).
QStringList Rows();
// "4:3" for "1.333" and so on; the stored text for any other value.
QString RatioLabel(const QString &aspect);
// Every "WxH" of three to five digits each becomes "HxW"; twice restores the text.
QString SwapOrientationStr(const QString &text);
// The lines that hold the search text anywhere, ignoring case (all for an empty one).
QStringList Filter(const QStringList &rows, const QString &search);
// The first size in the text as width and height.
std::optional<std::pair<qint64, qint64>> FirstSize(const QString &text);

} // namespace ViewportTable

// The chooser's rows; the Aspect column reads as a ratio while showRatios holds.
class ViewportRowsModel : public SuperListModel
{
    Q_OBJECT

public:
    using SuperListModel::SuperListModel;

    bool showRatios = true;

    // What a cell shows.
    QString DisplayText(int row, int column) const;
    QString AccessibleText(int row, int column) const override { return DisplayText(row, column); }
};
