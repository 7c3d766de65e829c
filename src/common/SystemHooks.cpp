#include "common/SystemHooks.h"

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
void SetWindowMessageHandler(WindowMessageHandler handler)
{
    hooks().windowMessage = std::move(handler);
}
void SetBeepHandler(BeepHandler handler)
{
    hooks().beep = std::move(handler);
}
void SetUrlOpener(UrlOpener opener)
{
    hooks().urlOpener = std::move(opener);
}
void SetFileChooser(FileChooserHandler chooser)
{
    hooks().fileChooser = std::move(chooser);
}
void SetColorChooser(ColorChooserHandler chooser)
{
    hooks().colorChooser = std::move(chooser);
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

void ShowWindowMessage(const Message &message, QObject *window, MessageDone done)
{
    if (hooks().windowMessage) {
        hooks().windowMessage(message, window, std::move(done));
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
    if (hooks().beep)
        hooks().beep();
}

bool OpenUrl(const QUrl &url)
{
    return hooks().urlOpener ? hooks().urlOpener(url) : false;
}

QString ChooseFile(const FileChooser &chooser)
{
    return hooks().fileChooser ? hooks().fileChooser(chooser) : QString();
}

std::optional<QColor> ChooseColor(const QColor &initial, const QString &prompt)
{
    return hooks().colorChooser ? hooks().colorChooser(initial, prompt) : std::nullopt;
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
    return hooks().clock ? hooks().clock() : QDateTime::currentDateTime();
}

QDateTime LocalNow()
{
    return LocalTime::ToLocal(hooks().clock ? hooks().clock() : QDateTime::currentDateTimeUtc());
}

const AssertHandler &assertHandler()
{
    return hooks().assertHandler;
}

} // namespace SystemHooks
