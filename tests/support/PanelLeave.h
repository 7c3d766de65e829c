// Whether a panel lets its user leave it (NotifyPanelMayLeave), for a panel
// that answers at once: none while it is still asking.
#pragma once

#include "editor/panels/MVEditorPanel.h"

#include <optional>

namespace TestSupport {

inline std::optional<bool> MayLeave(MVEditorPanel *panel)
{
    std::optional<bool> answer;
    panel->NotifyPanelMayLeave([&answer](bool go) { answer = go; });
    return answer;
}

} // namespace TestSupport
