/*
 * Supplies the macros page with cell texts and with fresh macro records, and keeps no state
 * between calls.
 */
#include "editors/functions/MacroTexts.h"

#include "controls/drawing/MorvantisUIHelpers.h"
#include "show/records/MacroResource.h"

namespace MacroTexts {

QString CellText(const MacroResource &macro, int column)
{
    if (column == Name)
        return macro.name;
    if (column == Script)
        return MorvantisUIHelpers::MakeSingleLineDravish(macro.action);
    // Live and Number fall through to here.
    return QString();
}

std::shared_ptr<MacroResource> NewMacro(qint64 number, bool example)
{
    // Built under -1, the record gets its real number through resID; valid is set by hand, since
    // nothing is read into it here.
    auto macro = std::make_shared<MacroResource>(-1);
    macro->valid = true;
    macro->resID = number;
    macro->enabled = true;
    if (example) {
        macro->name = QStringLiteral("Example Macro");
        macro->note = QStringLiteral("This example Macro will play Cue 1 in Playback 1 and clear Playback 2.");
        macro->action = QStringLiteral("Playback 1 Cue 1 Go\nPlayback 2 Clear");
        macro->showInMenu = 1;
    } else {
        macro->name = QStringLiteral("Untitled Macro");
    }
    return macro;
}

} // namespace MacroTexts
