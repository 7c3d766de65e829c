// The ports table's rows, read to assistive tools as painted: a row's cells
// show no text of their own, so the page gives what each cell shows (the LED
// state and the module's name included).
#pragma once

#include "controls/lists/SuperListModel.h"

#include <functional>

class PortListModel : public SuperListModel
{
public:
    using SpokenText = std::function<QString(int row)>;
    using SuperListModel::SuperListModel;
    void setSpokenText(SpokenText spoken) { mSpoken = std::move(spoken); }

    QString AccessibleText(int row, int column) const override
    {
        const QString text = mSpoken ? mSpoken(row) : QString();
        return text.isEmpty() ? SuperListModel::AccessibleText(row, column) : text;
    }

private:
    SpokenText mSpoken;
};
