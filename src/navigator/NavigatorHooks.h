// What the navigator asks of the application above it: the windows that later
// parts of the program build (the change-password dialog and a controller's
// password prompt) and the discovery pause while one of them is open. The
// application installs the real answers at start-up; until then the stand-ins
// write their arguments to the debug log, open nothing and answer no.
#pragma once

#include <QString>
#include <functional>

class Morvantis;

namespace NavigatorHooks {

// Shows the modal change-password dialog for the controller; returns when it closed.
using ChangePasswordOpener = std::function<void(Morvantis *controller)>;
// The modal password prompt titled as given; true when the user pressed OK
// (the prompt stored the credentials).
using PasswordPrompt = std::function<bool(Morvantis *controller, const QString &title)>;
// App.timerSemaphore += delta: discovery pauses while it is above 0.
using TimerSemaphoreAdjuster = std::function<void(int delta)>;

void SetChangePasswordOpener(ChangePasswordOpener opener);
void SetPasswordPrompt(PasswordPrompt prompt);
void SetTimerSemaphoreAdjuster(TimerSemaphoreAdjuster adjuster);
// Back to the stand-ins.
void ResetAll();

void OpenChangePassword(Morvantis *controller);
bool AskPassword(Morvantis *controller, const QString &title);
void AdjustTimerSemaphore(int delta);

// Discovery pauses for the lifetime of this object.
class DiscoveryPause
{
public:
    DiscoveryPause() { AdjustTimerSemaphore(1); }
    ~DiscoveryPause() { AdjustTimerSemaphore(-1); }
    DiscoveryPause(const DiscoveryPause &) = delete;
    DiscoveryPause &operator=(const DiscoveryPause &) = delete;
};

} // namespace NavigatorHooks
