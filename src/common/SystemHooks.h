// Side effects that block or leave the process (dialogs, the beep, the browser, the
// clock) go through these hooks, so that tests can replace them and never hang on a
// modal dialog. The application installs the desktop versions at start-up
// (InstallDesktopHooks in platform/); until then the defaults below answer quietly.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtContainerFwd>
#include <functional>
#include <optional>

class QObject;

namespace SystemHooks {

// None: a message without an icon.
enum class MessageIcon { Note, Caution, Stop, Question, None };

struct Message
{
    MessageIcon icon = MessageIcon::Note;
    QString text;
    QString explanation;
    // The first button is the default one; an empty list shows a single "OK".
    QStringList buttons;
    // Index in buttons of the cancel button, or -1 when there is none.
    int cancelButton = -1;
    // The dialog's window title; empty gives the application's name (an initializer, so
    // the messages written without it need none).
    QString title {};
};

// A file chooser: the platform's modal open, save or folder dialog.
struct FileChooser
{
    enum class Kind { Open, Save, Folder };
    Kind kind = Kind::Open;
    // False where the caller refuses an existing file itself: the dialog then
    // does not offer to replace it.
    bool askToReplace = true;
    QString title;
    QString prompt;
    QString actionButton;
    QString suggestedName;
    // A Qt name filter ("Name (*.ext *.EXT)"); empty for any file.
    QString filter;
    // The folder the dialog opens in; empty for the dialog's own choice.
    QString startFolder;
};

// Returns the index of the chosen button, or -1 when the dialog was dismissed.
using MessageHandler = std::function<int(const Message &)>;
// A question shown window-modal over window; done hears the chosen button (or
// -1) later, never inside the call, and is dropped when window has gone.
using MessageDone = std::function<void(int)>;
using WindowMessageHandler = std::function<void(const Message &, QObject *window, MessageDone done)>;
using BeepHandler = std::function<void()>;
using UrlOpener = std::function<bool(const QUrl &)>;
// The chosen file, or the empty text for Cancel.
using FileChooserHandler = std::function<QString(const FileChooser &)>;
// The chosen colour (its alpha as the chooser left it), or nothing for Cancel.
using ColorChooserHandler
    = std::function<std::optional<QColor>(const QColor &initial, const QString &prompt)>;
using Clock = std::function<QDateTime()>;
// Replaces the whole reaction of a failed assertion (tests record it instead).
using AssertHandler = std::function<void(const QString &message)>;

void SetMessageHandler(MessageHandler handler);
void SetWindowMessageHandler(WindowMessageHandler handler);
void SetBeepHandler(BeepHandler handler);
void SetUrlOpener(UrlOpener opener);
void SetFileChooser(FileChooserHandler chooser);
void SetColorChooser(ColorChooserHandler chooser);
void SetClock(Clock clock);
void SetAssertHandler(AssertHandler handler);

// Puts every hook back to its quiet default.
void ResetAll();

int ShowMessage(const Message &message);
// Without a window handler the message handler answers, delivered on a deferred call.
void ShowWindowMessage(const Message &message, QObject *window, MessageDone done);
void Beep();
bool OpenUrl(const QUrl &url);
// Without a desktop nobody chooses: Cancel.
QString ChooseFile(const FileChooser &chooser);
// The platform's modal colour chooser starting at initial; without a desktop: Cancel.
std::optional<QColor> ChooseColor(const QColor &initial, const QString &prompt);
// The two common requests, filled in one call.
FileChooser OpenFileRequest(const QString &title, const QString &prompt, const QString &actionButton,
                            const QString &filter = QString());
FileChooser FolderRequest(const QString &title, const QString &prompt, const QString &actionButton);
QDateTime Now();
// Now as milliseconds since the epoch: no zone is looked at (a local "now"
// reads the zone file on every call), for a caller that only counts time.
qint64 NowMSecsSinceEpoch();
// Now in the system's zone (LocalTime::ToLocal): without the C library's
// check of the zone file that a Qt::LocalTime "now" makes on every call.
QDateTime LocalNow();
// The installed assertion handler, or an empty function for the standard dialog.
const AssertHandler &assertHandler();

// The questions open now, and what each stands over. ShowMessage and the
// choosers, which answer inside the call, stand over every window there was
// when they opened; ShowWindowMessage over its window, from the call until its
// answer is delivered or dropped. A window under one takes no action
// (controls' InertWindows asks here), and while one answers inside its call
// no widget is freed: its deferred deletion waits for the last such question
// to end, so that no asker's caller (the window whose button asked) is freed
// under its own stack.
QList<QObject *> UnderOpenQuestions();

} // namespace SystemHooks
