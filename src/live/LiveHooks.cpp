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
    LiveHooks::ThresholdOpener threshold;
    ScriptedStandIn<qint64> thresholdStandIn;
};

// Declared ahead because the table type takes this function as its argument, while the body below
// already uses the table.
Hooks Defaults();
using Table = HookTable<Hooks, Defaults>;

Hooks Defaults()
{
    Hooks hooks;
    hooks.logDebug = [](QWidget *, Morvantis *, qint64 flags) { Record(QStringLiteral("Log debug %1").arg(flags)); };
    hooks.threshold = [](QWidget *, Morvantis *, qint64 start, const std::function<void(qint64)> &done) {
        Record(QStringLiteral("Threshold %1").arg(start));
        // The request is recorded before the answer is taken, and done runs before the opening
        // call returns. Without a scripted answer done is never called.
        const std::optional<qint64> answer = Table::Current().thresholdStandIn.Next();
        if (answer && done)
            done(*answer);
    };
    return hooks;
}

} // namespace

namespace LiveHooks {

void SetLogDebugOpener(LogDebugOpener opener)
{
    Table::Install(&Hooks::logDebug, std::move(opener));
}

void SetThresholdOpener(ThresholdOpener opener)
{
    Table::Install(&Hooks::threshold, std::move(opener));
}

void OpenThresholdWindow(QWidget *anchor, Morvantis *device, qint64 start, std::function<void(qint64)> done)
{
    Table::Current().threshold(anchor, device, start, std::move(done));
}

void ScriptThreshold(qint64 threshold)
{
    Table::Current().thresholdStandIn.Script(threshold);
}

void ResetAll()
{
    Table::Reset();
    // The record is a static outside the table, so it needs its own clearing.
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
