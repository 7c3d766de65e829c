// The desktop's own dialogs, beep and browser behind the system hooks.
#pragma once

namespace DesktopHooks {
void Install();
}
