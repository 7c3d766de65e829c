// The program's arguments, read before the application object is made: a
// refused one then ends the start with the usage even where no display can be
// opened. Qt's own options (one dash or two, a value after a space or, for the
// program's own, after "=") are set apart for the application object, the web
// engine's after --webEngineArgs with them; "--" ends the options, and what
// follows is file names whatever its dashes.
#pragma once

#include "app/PageWalk.h"

#include <QString>
#include <QStringList>

namespace CommandLine {

// Begins with the README's synopsis line; --help prints it, a refusal writes it
// on the error output.
extern const char *const kUsage;

enum class Action { Start, Help, Version, Refuse };

struct Arguments
{
    Action action = Action::Start;
    QString refused; // why, for Refuse: "unknown option -x", "--walk needs a value"
    QStringList appearance; // "--dark" and "--light" as given
    QString screenshots;
    PageWalk::Options walk;
    QStringList shows;
    // For the application object: Qt's options as Qt reads them (one dash, the
    // value as the next word), then --webEngineArgs and all after it.
    QStringList qt;
};

// items: the command line without the program's name. The first of --help,
// -h, --version and a refused argument decides, in their order.
Arguments Read(const QStringList &items);

} // namespace CommandLine
