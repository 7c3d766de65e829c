#include "navigator/NavigatorHooks.h"

#include "common/DebugExtensions.h"
#include "common/values/Variant.h"
#include "device/controller/Morvantis.h"
#include "device/values/ValueController.h"

namespace {

QString NameOf(Morvantis *controller)
{
    return controller ? Variant::ToString(controller->deviceName->value()) : QStringLiteral("none");
}

struct Hooks
{
    NavigatorHooks::ChangePasswordOpener changePassword;
    NavigatorHooks::PasswordPrompt password;
    NavigatorHooks::TimerSemaphoreAdjuster semaphore;
};

Hooks Defaults()
{
    Hooks hooks;
    hooks.changePassword = [](Morvantis *controller) {
        DebugExtensions::Log(QStringLiteral("Change password asked for ") + NameOf(controller));
    };
    hooks.password = [](Morvantis *controller, const QString &title) {
        DebugExtensions::Log(QStringLiteral("Password prompt \"%1\" asked for %2").arg(title, NameOf(controller)));
        return false;
    };
    hooks.semaphore = [](int) { };
    return hooks;
}

Hooks &TheHooks()
{
    static Hooks hooks = Defaults();
    return hooks;
}

template <typename F> void Set(F &slot, F value, F fallback)
{
    slot = value ? std::move(value) : std::move(fallback);
}

} // namespace

namespace NavigatorHooks {

void SetChangePasswordOpener(ChangePasswordOpener opener)
{
    Set(TheHooks().changePassword, std::move(opener), Defaults().changePassword);
}

void SetPasswordPrompt(PasswordPrompt prompt)
{
    Set(TheHooks().password, std::move(prompt), Defaults().password);
}

void SetTimerSemaphoreAdjuster(TimerSemaphoreAdjuster adjuster)
{
    Set(TheHooks().semaphore, std::move(adjuster), Defaults().semaphore);
}

void ResetAll()
{
    TheHooks() = Defaults();
}

void OpenChangePassword(Morvantis *controller)
{
    TheHooks().changePassword(controller);
}

bool AskPassword(Morvantis *controller, const QString &title)
{
    return TheHooks().password(controller, title);
}

void AdjustTimerSemaphore(int delta)
{
    TheHooks().semaphore(delta);
}

} // namespace NavigatorHooks
