#include "app/DisplayWatch.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct HeldMessage
{
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

QtMessageHandler sPrevious = nullptr;
bool sWatching = false;
std::vector<HeldMessage> sHeld;

void GiveOn(const HeldMessage &message)
{
    const QMessageLogContext context(message.file.isNull() ? nullptr : message.file.constData(), message.line,
                                     message.function.isNull() ? nullptr : message.function.constData(),
                                     message.category.isNull() ? nullptr : message.category.constData());
    if (sPrevious)
        sPrevious(message.type, context, message.text);
}

void GiveOnHeld()
{
    std::vector<HeldMessage> held;
    held.swap(sHeld);
    for (const HeldMessage &message : held)
        GiveOn(message);
}

void Watch(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    HeldMessage message { type, QByteArray(context.file), QByteArray(context.function), QByteArray(context.category),
                          context.line, text };
    if (type != QtFatalMsg) {
        sHeld.push_back(std::move(message));
        return;
    }
    // Qt names its platform once one has started: a fatal message before
    // that is its account of none starting, after which it aborts.
    if (QGuiApplication::platformName().isEmpty()) {
        if (qEnvironmentVariableIntValue("QT_DEBUG_PLUGINS") > 0) {
            GiveOnHeld();
            std::fprintf(stderr, "%s\n", qPrintable(text));
        }
        std::fprintf(stderr, "%s\n", DisplayWatch::NoDisplayLine());
        std::fflush(stderr);
        std::_Exit(1);
    }
    GiveOnHeld();
    GiveOn(message);
}

} // namespace

DisplayWatch::DisplayWatch()
{
    sHeld.clear();
    sWatching = true;
    sPrevious = qInstallMessageHandler(&Watch);
}

DisplayWatch::~DisplayWatch()
{
    Release();
}

void DisplayWatch::Release()
{
    if (!sWatching)
        return;
    sWatching = false;
    qInstallMessageHandler(sPrevious);
    GiveOnHeld();
}

const char *DisplayWatch::NoDisplayLine()
{
    // The variables that chose the platform and its display, where set.
    QByteArray chosen;
    for (const char *name : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY" })
        if (const QByteArray value = qgetenv(name); !value.isEmpty())
            chosen += (chosen.isEmpty() ? " (" : ", ") + QByteArray(name) + '=' + value;
    if (!chosen.isEmpty())
        chosen += ')';
    static QByteArray line;
    line = "Ostrand Vavazi: no display was found" + chosen
        + "; set DISPLAY (or WAYLAND_DISPLAY) to one, or run --screenshot with QT_QPA_PLATFORM=offscreen.";
    return line.constData();
}
