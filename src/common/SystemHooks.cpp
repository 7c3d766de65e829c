#include "common/SystemHooks.h"

#include "common/HookTable.h"
#include "common/LocalTime.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <memory>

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

// ---- the questions open now

struct OpenQuestion
{
    quint64 id = 0;
    QList<QPointer<QObject>> over;
    // Answered inside its call: its caller's stack waits under it.
    bool inCall = false;
};

QList<OpenQuestion> &Questions()
{
    static QList<OpenQuestion> open;
    return open;
}

bool AnyInCall()
{
    for (const OpenQuestion &question : Questions())
        if (question.inCall)
            return true;
    return false;
}

// Widgets whose deferred deletion came while a question answered inside its
// call: a window's Cancel pressed meanwhile (by a reader) would otherwise free
// it inside the question's loop, under the handler that asked.
class HeldDeletions : public QObject
{
public:
    static HeldDeletions *Get()
    {
        static QPointer<HeldDeletions> held;
        if (!held && QCoreApplication::instance()) {
            held = new HeldDeletions;
            QCoreApplication::instance()->installEventFilter(held);
        }
        return held;
    }

    void Release()
    {
        const QList<QPointer<QObject>> held = std::exchange(mHeld, {});
        for (const QPointer<QObject> &object : held)
            if (object)
                object->deleteLater();
    }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        // Every object's deferred deletion in the program passes here: outside
        // a question the receiver is not looked at at all.
        if (event->type() != QEvent::DeferredDelete || !AnyInCall() || !IsWidget(receiver))
            return false;
        if (!mHeld.contains(receiver))
            mHeld.append(receiver);
        return true;
    }

private:
    // The flag Qt keeps on every object, read without the sanitizer's check of
    // the receiver's class: the web engine frees its own objects (its URL
    // jobs) this way, and its library is built without type information, so
    // that check cannot be made on them and would stop the program.
    __attribute__((no_sanitize("vptr"))) static bool IsWidget(const QObject *object)
    {
        return object->isWidgetType();
    }

    QList<QPointer<QObject>> mHeld;
};

quint64 Open(QList<QPointer<QObject>> over, bool inCall)
{
    static quint64 next = 0;
    Questions().append({ ++next, std::move(over), inCall });
    if (inCall)
        HeldDeletions::Get();
    return next;
}

void Close(quint64 id)
{
    Questions().removeIf([id](const OpenQuestion &question) { return question.id == id; });
    if (!AnyInCall())
        if (HeldDeletions *held = HeldDeletions::Get())
            held->Release();
}

// A question answered inside its call, over every window there is.
class AskedInCall
{
public:
    AskedInCall()
    {
        QList<QPointer<QObject>> windows;
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            for (QWindow *window : QGuiApplication::topLevelWindows())
                windows.append(window);
        mId = Open(std::move(windows), true);
    }
    ~AskedInCall() { Close(mId); }
    AskedInCall(const AskedInCall &) = delete;
    AskedInCall &operator=(const AskedInCall &) = delete;

private:
    quint64 mId = 0;
};

// A window's question: open until its answer is delivered, or dropped with
// the last copy of its callback.
class AskedOverWindow
{
public:
    explicit AskedOverWindow(QObject *window)
        : mId(Open({ QPointer<QObject>(window) }, false))
    { }
    ~AskedOverWindow() { End(); }
    AskedOverWindow(const AskedOverWindow &) = delete;
    AskedOverWindow &operator=(const AskedOverWindow &) = delete;

    void End()
    {
        if (mId)
            Close(std::exchange(mId, 0));
    }

private:
    quint64 mId = 0;
};

} // namespace

QList<QObject *> UnderOpenQuestions()
{
    QList<QObject *> under;
    for (const OpenQuestion &question : Questions())
        for (const QPointer<QObject> &object : question.over)
            if (object && !under.contains(object.data()))
                under.append(object.data());
    return under;
}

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
    const AskedInCall asked;
    // Without a desktop there is nobody to ask: take the default button.
    return Table::Current().message ? Table::Current().message(message) : 0;
}

void ShowWindowMessage(const Message &message, QObject *window, MessageDone answered)
{
    // The window takes its answer as the question ends: what it then does may ask again.
    const auto asked = std::make_shared<AskedOverWindow>(window);
    MessageDone done = [asked, answered = std::move(answered)](int answer) {
        asked->End();
        if (answered)
            answered(answer);
    };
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
    const AskedInCall asked;
    return Table::Current().fileChooser ? Table::Current().fileChooser(chooser) : QString();
}

std::optional<QColor> ChooseColor(const QColor &initial, const QString &prompt)
{
    const AskedInCall asked;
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
    return Table::Current().clock ? Table::Current().clock().toMSecsSinceEpoch()
                                  : QDateTime::currentMSecsSinceEpoch();
}

QDateTime LocalNow()
{
    return LocalTime::ToLocal(Table::Current().clock ? Table::Current().clock()
                                                     : QDateTime::currentDateTimeUtc());
}

const AssertHandler &assertHandler()
{
    return Table::Current().assertHandler;
}

} // namespace SystemHooks
