/*
 * Holds one table of three callbacks and forwards every navigator request to the entry installed
 * at that moment. Defaults fills all three entries, so a request made before the application
 * installs its own still finds something to call. Each setter replaces a single entry and leaves
 * the others alone; ResetAll drops them together.
 */
#include "navigator/NavigatorHooks.h"

#include "common/DebugExtensions.h"
#include "common/HookTable.h"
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
        // False is the answer of a prompt that was not confirmed, so callers do not go on as if
        // credentials had been stored.
        return false;
    };
    hooks.semaphore = [](int) { };
    return hooks;
}

using Table = HookTable<Hooks, Defaults>;

} // namespace

namespace NavigatorHooks {

void SetChangePasswordOpener(ChangePasswordOpener opener)
{
    Table::Install(&Hooks::changePassword, std::move(opener));
}

void SetPasswordPrompt(PasswordPrompt prompt)
{
    Table::Install(&Hooks::password, std::move(prompt));
}

void SetTimerSemaphoreAdjuster(TimerSemaphoreAdjuster adjuster)
{
    Table::Install(&Hooks::semaphore, std::move(adjuster));
}

void ResetAll()
{
    Table::Reset();
}

void OpenChangePassword(Morvantis *controller)
{
    Table::Current().changePassword(controller);
}

bool AskPassword(Morvantis *controller, const QString &title)
{
    return Table::Current().password(controller, title);
}

void AdjustTimerSemaphore(int delta)
{
    Table::Current().semaphore(delta);
}

} // namespace NavigatorHooks
