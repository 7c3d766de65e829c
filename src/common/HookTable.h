// A folder's hooks in one table: the functions that app/ installs at start-up
// in place of the stand-ins that Defaults() makes (an empty function where the
// caller checks for none). Installing an empty function puts the slot's
// stand-in back, so a test can undo what it installed.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

template<typename Hooks, Hooks (*Defaults)()> class HookTable
{
public:
    static Hooks &Current()
    {
        static Hooks hooks = Defaults();
        return hooks;
    }

    template<typename F> static void Install(F Hooks::*slot, F value)
    {
        Current().*slot = value ? std::move(value) : Defaults().*slot;
    }

    // Every slot back to its stand-in.
    static void Reset() { Current() = Defaults(); }
};

// The memory of a stand-in that opens a window a test cannot click: a line for
// each opening, and the answers a test scripted, handed out in order.
template<typename Answer> class ScriptedStandIn
{
public:
    void Script(const Answer &answer) { mScript << answer; }
    void Record(const QString &line) { mRecorded << line; }
    // The next scripted answer, or none when the script is used up.
    std::optional<Answer> Next()
    {
        if (mScript.isEmpty())
            return std::nullopt;
        return mScript.takeFirst();
    }
    QStringList recorded() const { return mRecorded; }

private:
    QList<Answer> mScript;
    QStringList mRecorded;
};
