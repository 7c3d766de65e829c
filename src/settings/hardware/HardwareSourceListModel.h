// The rows of the hardware settings' source list, read to assistive tools as
// they are painted: the model tile's rows hold one blank each and the Ports
// row shows another label than its name, so the panel gives those texts.
#pragma once

#include "controls/lists/SuperListModel.h"

#include <functional>
#include <optional>

class HardwareSourceListModel : public SuperListModel
{
public:
    // The painted text of a row; none where the cell's own text is shown.
    using SpokenText = std::function<std::optional<QString>(int row)>;
    void setSpokenText(SpokenText spoken) { mSpoken = std::move(spoken); }

    QString AccessibleText(int row, int column) const override
    {
        if (column == 0 && mSpoken)
            if (std::optional<QString> text = mSpoken(row))
                return *text;
        return SuperListModel::AccessibleText(row, column);
    }

private:
    SpokenText mSpoken;
};
