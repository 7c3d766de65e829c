// What the MIDI and serial editor panels share past the numbered-record
// base: the form embedded in the scroll view with its events bound, and the
// Details cell painted (the red bullet of a disabled event, then the runs).
#pragma once

#include "editors/SummaryRuns.h"

#include <functional>
#include <memory>

class InputEventPropertiesPanel;
class MVResourceListBox;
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

} // namespace InputEventPanels
