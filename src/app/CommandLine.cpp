/*
 * Sorts the command-line words into show archives, the program's own options and the words to hand
 * on to Qt, or ends in a refusal with its reason. Read walks the list once from left to right and
 * asks the program's own table before Qt's, so an own name wins. Two words end the option reading
 * early: "--" makes the rest shows, and "--webEngineArgs" passes the rest on. Nothing is printed
 * or opened here; the caller acts on the returned Arguments. The list must not contain the
 * program's name, which would count as a show.
 */
#include "app/CommandLine.h"

#include <optional>

namespace CommandLine {

const char *const kUsage
    = "Usage: ostrand-vavazi [--dark | --light] [--screenshot FOLDER] [--] [SHOW.mv2 ...]\n"
      "       ostrand-vavazi --help | -h | --version\n"
      "\n"
      "  --dark, --light      the dark or the light appearance, whatever the desktop\n"
      "                       prefers (else OV_APPEARANCE=dark|light, else the desktop's)\n"
      "  --screenshot FOLDER  save the main, Legal Notices and Preferences windows as\n"
      "                       PNG files into FOLDER and end (or --screenshot=FOLDER)\n"
      "  --                   the end of the options: what follows is show archives\n"
      "  SHOW.mv2             show archives to open offline, each in its own editor\n"
      "                       window; a running instance takes them (OV_NO_FORWARD=1:\n"
      "                       start a second one)\n"
      "  --help, -h           print this and end\n"
      "  --version            print the version and end\n"
      "\n"
      "Qt's own options are Qt's (-style NAME, -platform NAME, -reverse, ...), and the\n"
      "web engine's come after --webEngineArgs. Anything else is refused.\n";

namespace {

// Names are stored without dashes. takesValue decides whether the next word is consumed: with
// false for style, "-style fusion" would leave "fusion" to be taken as a show.
struct QtOption
{
    const char *name;
    bool takesValue;
};

// What Qt 6.4 takes out of the command line itself: QCoreApplication,
// QGuiApplication, QApplication and the xcb platform, each with one dash or
// two. Qt honours -geometry, -title and -icon on xcb only.
constexpr QtOption kQtOptions[] = {
    { "platform", true },
    { "platformpluginpath", true },
    { "platformtheme", true },
    { "plugin", true },
    { "qwindowgeometry", true },
    { "geometry", true },
    { "qwindowtitle", true },
    { "title", true },
    { "qwindowicon", true },
    { "icon", true },
    { "session", true },
    { "style", true },
    { "stylesheet", true },
    { "display", true },
    { "name", true },
    { "visual", true },
    { "qmljsdebugger", true },
    { "reverse", false },
    { "testability", false },
    { "widgetcount", false },
    { "nograb", false },
    { "dograb", false },
};

// From Screenshots on, each takes a value.
enum class Own { Help, Version, Appearance, Screenshots, Walk, WalkShow, WalkDevice, WalkPart };

struct OwnOption
{
    const char *name;
    Own what;
};

// Stored with their dashes and matched whole, so "-dark" is not "--dark" and ends up refused as
// unknown.
constexpr OwnOption kOwnOptions[] = {
    { "--help", Own::Help },
    { "-h", Own::Help },
    { "--version", Own::Version },
    { "--dark", Own::Appearance },
    { "--light", Own::Appearance },
    { "--screenshot", Own::Screenshots },
    { "--walk", Own::Walk },
    { "--walk-show", Own::WalkShow },
    { "--walk-device", Own::WalkDevice },
    { "--walk-part", Own::WalkPart },
};

// A lone "-" is a name, as it is to most programs.
bool IsOption(const QString &item)
{
    // Also true for "--", which Read therefore handles before it looks up names.
    return item.size() > 1 && item.startsWith(QLatin1Char('-'));
}

const QtOption *QtOptionNamed(const QString &word)
{
    // Both "-style" and "--style" come down to "style".
    const qsizetype dashes = word.startsWith(QLatin1String("--")) ? 2 : 1;
    const QStringView name = QStringView(word).mid(dashes);
    for (const QtOption &option : kQtOptions)
        if (name == QLatin1String(option.name))
            return &option;
    return nullptr;
}

const OwnOption *OwnOptionNamed(const QString &word)
{
    for (const OwnOption &option : kOwnOptions)
        if (word == QLatin1String(option.name))
            return &option;
    return nullptr;
}

// A refused word as the refusal shows it: its start, and where it was cut (a
// word of 100,000 characters filled the terminal).
QString Echoed(const QString &word)
{
    constexpr qsizetype kShown = 64;
    if (word.size() <= kShown)
        return word;
    return word.left(kShown) + QStringLiteral("... (cut: %1 characters)").arg(word.size());
}

} // namespace

Arguments Read(const QStringList &items)
{
    Arguments arguments;
    // Keeps what was read so far and sets only the action and the reason, so a caller must look at
    // action before the other fields.
    const auto refuse = [&arguments](const QString &why) {
        arguments.action = Action::Refuse;
        arguments.refused = why;
        return arguments;
    };
    for (qsizetype at = 0; at < items.size(); ++at) {
        const QString &item = items[at];
        if (!IsOption(item)) {
            arguments.shows << item;
            continue;
        }
        if (item == QLatin1String("--")) {
            arguments.shows += items.mid(at + 1);
            break;
        }
        if (item == QLatin1String("--webEngineArgs")) {
            // Keeps --webEngineArgs itself in the list, unlike "--" above, which is dropped.
            arguments.qt += items.mid(at);
            break;
        }
        // Cuts at the first equals sign: "--walk-show=a=b" gives the value "a=b". An unset value
        // means no sign at all, while "--screenshot=" sets an empty one.
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        const QString word = equals < 0 ? item : item.left(equals);
        std::optional<QString> value;
        if (equals >= 0)
            value = item.mid(equals + 1);

        if (const OwnOption *own = OwnOptionNamed(word)) {
            const bool takesValue = own->what >= Own::Screenshots;
            if (!takesValue && value)
                return refuse(word + QStringLiteral(" takes no value"));
            // A following option is not swallowed: "--screenshot --dark" is refused for lack of a
            // folder, while "--screenshot=--dark" does name one.
            if (takesValue && !value && at + 1 < items.size() && !IsOption(items[at + 1]))
                value = items[++at];
            if (takesValue && (!value || value->isEmpty()))
                return refuse(word
                              + (own->what == Own::Screenshots ? QStringLiteral(" needs a folder")
                                                               : QStringLiteral(" needs a value")));
            switch (own->what) {
            case Own::Help:
                // Returns at once, so later words go unchecked: "--help --bogus" gives help, but
                // "--bogus --help" is refused.
                arguments.action = Action::Help;
                return arguments;
            case Own::Version:
                arguments.action = Action::Version;
                return arguments;
            case Own::Appearance:
                arguments.appearance << word;
                break;
            case Own::Screenshots:
                arguments.screenshots = *value;
                break;
            case Own::Walk:
                arguments.walk.folder = *value;
                break;
            case Own::WalkShow:
                arguments.walk.show = *value;
                break;
            case Own::WalkDevice:
                arguments.walk.device = *value;
                break;
            case Own::WalkPart:
                // Repeats add up and empty pieces are dropped: "a,,b" and then "c" give a, b and
                // c.
                arguments.walk.parts += value->split(QLatin1Char(','), Qt::SkipEmptyParts);
                break;
            }
            continue;
        }

        const QtOption *qt = QtOptionNamed(word);
        if (!qt)
            return refuse(QStringLiteral("unknown option ") + Echoed(word));
        if (!qt->takesValue && value)
            return refuse(word + QStringLiteral(" takes no value"));
        // Qt takes the next word as the value whatever it is (a geometry may
        // begin with a dash).
        if (qt->takesValue && !value && at + 1 < items.size())
            value = items[++at];
        // Only a missing value is refused here; an empty one, as in "-title=", is passed on,
        // unlike for the program's own options.
        if (qt->takesValue && !value)
            return refuse(word + QStringLiteral(" needs a value"));
        // Rewritten to one form, a single dash and the value as its own word: "--style=fusion"
        // becomes "-style", "fusion".
        arguments.qt << QLatin1Char('-') + QLatin1String(qt->name);
        if (value)
            arguments.qt << *value;
    }
    return arguments;
}

} // namespace CommandLine
