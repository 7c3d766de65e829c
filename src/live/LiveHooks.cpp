#include "live/LiveHooks.h"

#include "common/DebugExtensions.h"
#include "common/HookTable.h"

namespace {

void Record(const QString &line)
{
    LiveHooks::Recorded() << line;
    DebugExtensions::Log(QStringLiteral("Live view asked: ") + line);
}

struct Hooks
{
    LiveHooks::LogDebugOpener logDebug;
};

Hooks Defaults()
{
    Hooks hooks;
    hooks.logDebug = [](QWidget *, Morvantis *, qint64 flags) { Record(QStringLiteral("Log debug %1").arg(flags)); };
    return hooks;
}

using Table = HookTable<Hooks, Defaults>;

} // namespace

namespace LiveHooks {

void SetLogDebugOpener(LogDebugOpener opener)
{
    Table::Install(&Hooks::logDebug, std::move(opener));
}

void ResetAll()
{
    Table::Reset();
    Recorded().clear();
}

void OpenLogDebugWindow(QWidget *window, Morvantis *device, qint64 flags)
{
    Table::Current().logDebug(window, device, flags);
}

QStringList &Recorded()
{
    static QStringList recorded;
    return recorded;
}

} // namespace LiveHooks
