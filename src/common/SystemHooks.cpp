#include "common/SystemHooks.h"

namespace SystemHooks {
namespace {

struct Hooks
{
    MessageHandler message;
    BeepHandler beep;
    UrlOpener urlOpener;
    Clock clock;
    AssertHandler assertHandler;
};

Hooks &hooks()
{
    static Hooks instance;
    return instance;
}

} // namespace

void SetMessageHandler(MessageHandler handler)
{
    hooks().message = std::move(handler);
}
void SetBeepHandler(BeepHandler handler)
{
    hooks().beep = std::move(handler);
}
void SetUrlOpener(UrlOpener opener)
{
    hooks().urlOpener = std::move(opener);
}
void SetClock(Clock clock)
{
    hooks().clock = std::move(clock);
}
void SetAssertHandler(AssertHandler handler)
{
    hooks().assertHandler = std::move(handler);
}

void ResetAll()
{
    hooks() = Hooks {};
}

int ShowMessage(const Message &message)
{
    // Without a desktop there is nobody to ask: take the default button.
    return hooks().message ? hooks().message(message) : 0;
}

void Beep()
{
    if (hooks().beep)
        hooks().beep();
}

bool OpenUrl(const QUrl &url)
{
    return hooks().urlOpener ? hooks().urlOpener(url) : false;
}

QDateTime Now()
{
    return hooks().clock ? hooks().clock() : QDateTime::currentDateTime();
}

const AssertHandler &assertHandler()
{
    return hooks().assertHandler;
}

} // namespace SystemHooks
