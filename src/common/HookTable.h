// A folder's hooks in one table: the functions that app/ installs at start-up
// in place of the stand-ins that Defaults() makes (an empty function where the
// caller checks for none). Installing an empty function puts the slot's
// stand-in back, so a test can undo what it installed.
#pragma once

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

