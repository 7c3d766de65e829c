#include "common/SystemHooks.h"

#include "common/HookTable.h"
#include "common/LocalTime.h"

#include <QPointer>
#include <QTimer>

namespace SystemHooks {
namespace {

struct Hooks
{
    MessageHandler message;
    WindowMessageHandler windowMessage;
    BeepHandler beep;
    UrlOpener urlOpener;
    FileChooserHandler fileChooser;
    ColorChooserHandler colorChooser;
    Clock clock;
    AssertHandler assertHandler;
};

// No stand-ins: each call below answers quietly where nothing is installed.
Hooks NoneInstalled()
{
    return {};
}

using Table = HookTable<Hooks, NoneInstalled>;

} // namespace

void SetMessageHandler(MessageHandler handler)
{
    Table::Install(&Hooks::message, std::move(handler));
}
void SetWindowMessageHandler(WindowMessageHandler handler)
{
    Table::Install(&Hooks::windowMessage, std::move(handler));
}
void SetBeepHandler(BeepHandler handler)
{
    Table::Install(&Hooks::beep, std::move(handler));
}
void SetUrlOpener(UrlOpener opener)
{
    Table::Install(&Hooks::urlOpener, std::move(opener));
}
void SetFileChooser(FileChooserHandler chooser)
{
    Table::Install(&Hooks::fileChooser, std::move(chooser));
}
void SetColorChooser(ColorChooserHandler chooser)
{
    Table::Install(&Hooks::colorChooser, std::move(chooser));
}
void SetClock(Clock clock)
{
    Table::Install(&Hooks::clock, std::move(clock));
}
void SetAssertHandler(AssertHandler handler)
{
    Table::Install(&Hooks::assertHandler, std::move(handler));
}

void ResetAll()
{
    Table::Reset();
}

int ShowMessage(const Message &message)
{
    // Without a desktop there is nobody to ask: take the default button.
    return Table::Current().message ? Table::Current().message(message) : 0;
}

void ShowWindowMessage(const Message &message, QObject *window, MessageDone done)
{
    if (Table::Current().windowMessage) {
        Table::Current().windowMessage(message, window, std::move(done));
        return;
    }
    const int answer = ShowMessage(message);
    QPointer<QObject> guard(window);
    const bool hadWindow = window != nullptr;
    QTimer::singleShot(0, [guard, hadWindow, answer, done = std::move(done)] {
        if (done && (!hadWindow || guard))
            done(answer);
    });
}

void Beep()
{
    if (Table::Current().beep)
        Table::Current().beep();
}

bool OpenUrl(const QUrl &url)
{
    return Table::Current().urlOpener ? Table::Current().urlOpener(url) : false;
}

QString ChooseFile(const FileChooser &chooser)
{
    return Table::Current().fileChooser ? Table::Current().fileChooser(chooser) : QString();
}

std::optional<QColor> ChooseColor(const QColor &initial, const QString &prompt)
{
    return Table::Current().colorChooser ? Table::Current().colorChooser(initial, prompt) : std::nullopt;
}

FileChooser OpenFileRequest(const QString &title, const QString &prompt, const QString &actionButton,
                            const QString &filter)
{
    FileChooser chooser;
    chooser.title = title;
    chooser.prompt = prompt;
    chooser.actionButton = actionButton;
    chooser.filter = filter;
    return chooser;
}

FileChooser FolderRequest(const QString &title, const QString &prompt, const QString &actionButton)
{
    FileChooser chooser = OpenFileRequest(title, prompt, actionButton);
    chooser.kind = FileChooser::Kind::Folder;
    return chooser;
}

QDateTime Now()
{
    return Table::Current().clock ? Table::Current().clock() : QDateTime::currentDateTime();
}

qint64 NowMSecsSinceEpoch()
{
    return Table::Current().clock ? Table::Current().clock().toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
}

QDateTime LocalNow()
{
    return LocalTime::ToLocal(Table::Current().clock ? Table::Current().clock() : QDateTime::currentDateTimeUtc());
}

const AssertHandler &assertHandler()
{
    return Table::Current().assertHandler;
}

} // namespace SystemHooks
