// What the MIDI and serial editor panels share past the numbered-record
// base: the form embedded in the scroll view with its events bound, and the
// Details cell painted (the red bullet of a disabled event, then the runs).
#pragma once

#include "editor/lists/MVResourceListBox.h"
#include "editors/SummaryRuns.h"
#include "editors/inputs/InputEventDetails.h"

#include <functional>
#include <memory>

class InputEventPropertiesPanel;
class NumberedRecordEditorPanel;
class QPainter;
class Resource;

namespace InputEventPanels {

// The form goes into the panel's scroll view at its own height; its edits
// reach changed, Enter in its note apply, and Test asks the panel's device.
void Embed(NumberedRecordEditorPanel *panel, InputEventPropertiesPanel *form,
           const std::function<void(const std::shared_ptr<Resource> &, bool)> &changed,
           const std::function<void()> &apply);
// The Details cell of a row whose record has arrived.
void PaintDetails(QPainter *g, MVResourceListBox *list, int row, int x, int y, bool disabled,
                  const SummaryRuns &runs);

// The list's columns past the number (no live column).
enum Column { Name = 1, Details = 2 };

template<class Record> QString RecordName(const std::shared_ptr<Resource> &res)
{
    const auto event = std::dynamic_pointer_cast<Record>(res);
    return event ? QString(event->name) : QString();
}

// The stored text of a column: the name, and the action under Details (the
// line itself is painted).
template<class Record> QString CellText(const std::shared_ptr<Resource> &res, int column)
{
    const auto event = std::dynamic_pointer_cast<Record>(res);
    if (!event)
        return QString();
    if (column == Name)
        return QString(event->name);
    if (column == Details)
        return QString(event->action);
    return QString();
}

// Paints the Details cell (true) from the fields the record holds, read or
// not, once it has arrived; any other column is the list's (false).
template<class Record> bool PaintCell(QPainter *g, MVResourceListBox *list, int row, int column, int x, int y)
{
    if (column != Details)
        return false;
    const MVResourceListRowDataRef data = list->rowData(row);
    const auto event = data ? std::dynamic_pointer_cast<Record>(data->res) : nullptr;
    if (event && !data->loading)
        PaintDetails(g, list, row, x, y, event->disabled, InputEventDetails::Runs(*event));
    return true;
}

} // namespace InputEventPanels
