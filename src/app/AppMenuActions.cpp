// The application's own menu commands: About, the diagnostics windows, the
// Help menu, the show file commands and the raw show folder diagnostics.
#include "app/App.h"

#include "app/AppWindows.h"
#include "app/FileTypes.h"
#include "common/Exception.h"
#include "app/LegalWindow.h"
#include "app/PreferencesWindow.h"
#include "common/files/FileExtensions.h"
#include "common/files/PreferencesModule.h"
#include "common/text/StringExtensions.h"
#include "common/SystemHooks.h"
#include "show/archive/MorvantisProjectArchiver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

namespace {

const QString kDefaultWebSite = QStringLiteral("https://www.ostrand-vavazi.example");

// Asks before a command that handles raw show components. The answer is compared with 1, the
// position of Continue in the button list, so reordering the buttons means changing this
// comparison and cancelButton together.
bool Warn(const QString &text, const QString &firstParagraph)
{
    SystemHooks::Message message;
    message.icon = SystemHooks::MessageIcon::Caution;
    message.text = text;
    message.explanation = firstParagraph + QStringLiteral("\n\n")
                          + QStringLiteral("This function is primarily intended for Ostrand's technical support "
                                           "staff to help diagnose problems.")
                          + QStringLiteral("\n\nDo you want to continue?\n");
    // "Cancel" is the default button; only "Continue" goes on.
    message.buttons = { QStringLiteral("Cancel"), QStringLiteral("Continue") };
    message.cancelButton = 0;
    return SystemHooks::ShowMessage(message) == 1;
}

void Plain(const QString &text, const QString &explanation = {})
{
    SystemHooks::Message message;
    message.text = text;
    message.explanation = explanation;
    SystemHooks::ShowMessage(message);
}

// Joins the site and the path by plain concatenation, so a path handed in has to start with its
// own slash.
bool OpenPage(const QString &path)
{
    SystemHooks::OpenUrl(QUrl(App::MakerWebSite() + path));
    return true;
}

// A missing folder, or a plain file of that name, gives a beep and still returns true, because
// false from a handler reads like an unknown command in RunCommand.
bool OpenPeerFolder(const QString &name)
{
    const QString folder = FileExtensions::GetAppPeerFolderByName(name);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        SystemHooks::Beep();
        return true;
    }
    SystemHooks::OpenUrl(QUrl::fromLocalFile(folder));
    return true;
}

} // namespace

// The order matters: RunCommand pairs each name with the handler at the same position, for example
// FileOpen at index 7 in both lists. A name added here needs its handler inserted at the same
// place there.
const QStringList &App::CommandNames()
{
    static const QStringList names {
        QStringLiteral("AboutMenuItem"),       QStringLiteral("DiagnosticsCreateMV2"),
        QStringLiteral("DiagnosticsOpalink"),  QStringLiteral("DiagnosticsSACN"),
        QStringLiteral("DiagnosticsShowNetworkInfo"), QStringLiteral("DiagnosticsUnpackMV2"),
        QStringLiteral("FileNewOfflineShow"),  QStringLiteral("FileOpen"),
        QStringLiteral("HelpCheckUpdates"),    QStringLiteral("HelpExampleFixtures"),
        QStringLiteral("HelpExampleProjects"), QStringLiteral("HelpLegalNotices"),
        QStringLiteral("HelpPreferences"),     QStringLiteral("HelpReleaseNotes"),
        QStringLiteral("HelpShowMOTD"),        QStringLiteral("HelpSupport"),
        QStringLiteral("HelpUsersManual"),
    };
    return names;
}

// Ignores case just as RunCommand does, so a name accepted here also finds its handler there.
bool App::HandlesCommand(const QString &name) const
{
    return CommandNames().contains(name, Qt::CaseInsensitive);
}

// Looks the name up and calls the matching member function. False means either that no name
// matched or that the handler threw; the handlers return true even when the user cancels.
bool App::RunCommand(const QString &name, int index)
{
    Q_UNUSED(index);
    using Handler = bool (App::*)();
    // Needs as many entries as CommandNames, since the index found there is used here without a
    // check; a shorter list would be read past its end.
    static const QList<Handler> handlers {
        &App::AboutMenuItem,       &App::DiagnosticsCreateMV2, &App::DiagnosticsOpalink,
        &App::DiagnosticsSACN,     &App::DiagnosticsShowNetworkInfo, &App::DiagnosticsUnpackMV2,
        &App::FileNewOfflineShow,  &App::FileOpen,             &App::HelpCheckUpdates,
        &App::HelpExampleFixtures, &App::HelpExampleProjects,  &App::HelpLegalNotices,
        &App::HelpPreferences,     &App::HelpReleaseNotes,     &App::HelpShowMOTD,
        &App::HelpSupport,         &App::HelpUsersManual,
    };
    for (int i = 0; i < CommandNames().size(); ++i) {
        if (CommandNames()[i].compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // A std::exception thrown by a handler is passed to UnhandledException here and goes no
        // further up to the caller.
        try {
            return (this->*handlers[i])();
        } catch (const std::exception &error) {
            UnhandledException(error);
            return false;
        }
    }
    return false;
}

QString App::MakerWebSite()
{
    return PreferencesModule::AddressValue(QStringLiteral("MakerWebSite"), kDefaultWebSite);
}

bool App::AboutMenuItem()
{
    // True asks for the About box; false is the start-up splash, whose default hook opens the
    // navigator.
    AppWindows::OpenSplash(true);
    return true;
}

bool App::DiagnosticsShowNetworkInfo()
{
    HandleShowNetworkInfo();
    return true;
}

void App::HandleShowNetworkInfo()
{
    AppWindows::OpenMonitor(AppWindows::Monitor::NetworkInfo);
}

bool App::DiagnosticsOpalink()
{
    AppWindows::OpenMonitor(AppWindows::Monitor::Opalink);
    return true;
}

bool App::DiagnosticsSACN()
{
    AppWindows::OpenMonitor(AppWindows::Monitor::SACN);
    return true;
}

bool App::HelpCheckUpdates()
{
    AppWindows::CheckForUpdates(true);
    return true;
}

bool App::HelpExampleFixtures()
{
    return OpenPeerFolder(QStringLiteral("Example Fixtures"));
}

bool App::HelpExampleProjects()
{
    return OpenPeerFolder(QStringLiteral("Example Shows"));
}

bool App::HelpLegalNotices()
{
    LegalWindow::instance()->ShowInFront();
    return true;
}

bool App::HelpPreferences()
{
    PreferencesWindow::instance()->ShowInFront();
    return true;
}

bool App::HelpReleaseNotes()
{
    return OpenPage(QStringLiteral("/manuals/mv2/release-notes"));
}

bool App::HelpSupport()
{
    return OpenPage(QStringLiteral("/support/"));
}

bool App::HelpUsersManual()
{
    return OpenPage(QStringLiteral("/manuals/mv2/"));
}

bool App::HelpShowMOTD()
{
    if (!motdURL.isEmpty())
        AppWindows::OpenMOTD(motdURL, motdTitle);
    return true;
}

// Makes a show by copying the bundled template to the chosen path and then opening that copy. The
// refusals come first, before anything is written to disk.
bool App::FileNewOfflineShow()
{
    SystemHooks::FileChooser dialog;
    dialog.kind = SystemHooks::FileChooser::Kind::Save;
    dialog.askToReplace = false; // an existing file is refused below
    dialog.title = QStringLiteral("Create New Show");
    dialog.prompt = QStringLiteral("Choose a name and location for the new show project file:");
    dialog.suggestedName = QStringLiteral("Untitled Show.mv2");
    dialog.filter = FileTypes::DialogFilter(QStringLiteral("Morvantis 2 Data File"), QStringLiteral("mv2"));
    const QString chosen = SystemHooks::ChooseFile(dialog);
    if (chosen.isEmpty())
        return true;
    // exists() follows links and says false for a link whose target is gone; isSymLink() catches
    // that case, so a dangling link also counts as an existing item.
    if (QFileInfo::exists(chosen) || QFileInfo(chosen).isSymLink()) {
        Plain(QStringLiteral("An item already exists at ") + chosen + QStringLiteral(". It cannot be replaced."));
        return true;
    }
    const QString resources = FileExtensions::GetResourcesFolder();
    if (resources.isEmpty())
        return true;
    // QFile::copy does not overwrite, so a file that appears after the check above makes it fail,
    // and the exception leaves before that file could be opened as the new show.
    if (!QFile::copy(QDir(resources).filePath(QStringLiteral("showtemplate.mv2")), chosen))
        throw RuntimeException(QStringLiteral("Could not copy the show template to ") + chosen);
    OpenOfflineShowFile(chosen);
    return true;
}

bool App::FileOpen()
{
    SystemHooks::FileChooser dialog;
    dialog.title = QStringLiteral("Open Show");
    dialog.prompt = QStringLiteral("Choose a show file to open");
    dialog.actionButton = QStringLiteral("Open");
    dialog.filter = FileTypes::Morvantis2Data().DialogFilter();
    const QString chosen = SystemHooks::ChooseFile(dialog);
    if (chosen.isEmpty())
        return true;
    // The dialog's filter only helps with choosing, so the path is checked again before it is
    // opened.
    if (FileExtensions::IsValidMorvantisProject(chosen))
        OpenOfflineShowFile(chosen);
    else
        SystemHooks::Beep();
    return true;
}

bool App::DiagnosticsCreateMV2()
{
    if (!Warn(QStringLiteral("You are about to create a .mv2 file from a folder containing raw components."),
              QStringLiteral("If you made any changes to the component files you might cause all or part of the "
                             "show file to become corrupted, resulting in unexpected behavior in Ostrand Vavazi "
                             "and/or Morvantis itself.")))
        return true;
    SystemHooks::FileChooser dialog;
    dialog.kind = SystemHooks::FileChooser::Kind::Folder;
    dialog.title = QStringLiteral("Choose a Morvantis 2 Show Folder");
    dialog.prompt = QStringLiteral("Choose a show folder to pack into a .mv2 show file");
    dialog.actionButton = QStringLiteral("Create");
    const QString chosen = SystemHooks::ChooseFile(dialog);
    if (chosen.isEmpty())
        return true;
    // The slash has to go before .mv2 is added: "/shows/Demo/" would give "/shows/Demo/.mv2"
    // inside the folder, while "/shows/Demo" gives "/shows/Demo.mv2" beside it.
    const QString folder = StringExtensions::PathStripTrailingSlash(chosen);
    if (!FileExtensions::IsValidMorvantisProject(folder)) {
        Plain(QStringLiteral("The chosen folder \"") + folder
              + QStringLiteral("\" does not appear to be a valid Morvantis show."));
        return true;
    }
    if (!MorvantisProjectArchiver::PackProject(folder, folder + QStringLiteral(".mv2")))
        Plain(QStringLiteral("Could not create \"") + folder + QStringLiteral("\"."));
    return true;
}

// Finds a free name beside the archive: Tour.mv2 gives "Tour (Unpacked)", then "Tour (Unpacked
// 2)", "Tour (Unpacked 3)" and so on. It only picks the name; the caller makes the folder. No
// separator is added, so PathDir has to end with one.
QString App::UnpackFolderFor(const QString &archive)
{
    const QString base = StringExtensions::PathDir(archive) + StringExtensions::PathFileNoExtension(archive);
    QString folder = base + QStringLiteral(" (Unpacked)");
    for (int n = 2; QFileInfo::exists(folder) || QFileInfo(folder).isSymLink(); ++n)
        folder = base + QStringLiteral(" (Unpacked ") + QString::number(n) + QLatin1Char(')');
    return folder;
}

// Appends the present time to edit.tag as Base64 text, with a comma between stamps. Base64 uses no
// comma, so the separator stays clear whatever punctuation the locale puts into a date.
void App::StampEditTag(const QString &folder)
{
    std::unique_ptr<QFile> file = FileExtensions::OpenOrCreate(QDir(folder).filePath(QStringLiteral("edit.tag")));
    // Read once, so that date and time come from the same moment; two readings could fall on
    // either side of midnight.
    const QDateTime now = SystemHooks::Now();
    const QLocale locale;
    const QString stamp = locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                          + locale.toString(now.time(), QLocale::ShortFormat);
    QByteArray text;
    if (file->size() > 0) {
        // Moves to the end so that earlier stamps are kept; the comma is added only when there is
        // one to separate from.
        file->seek(file->size());
        text.append(',');
    }
    text.append(stamp.toUtf8().toBase64());
    if (file->write(text) != text.size())
        throw RuntimeException(QStringLiteral("Could not write ") + file->fileName());
    file->close();
}

// Runs in a fixed order: warn, choose, pick a free name, make the folder, unpack, stamp. The
// folder is newly made by this command, which is what allows deleting it whole on failure.
bool App::DiagnosticsUnpackMV2()
{
    if (!Warn(QStringLiteral("You are about to unpack a .mv2 file into its raw components."),
              QStringLiteral("If you make any changes to the resulting files you might cause all or part of the "
                             "show file to become corrupted, resulting in unexpected behavior in Ostrand Vavazi "
                             "and/or Morvantis itself.")))
        return true;
    SystemHooks::FileChooser dialog;
    dialog.title = QStringLiteral("Choose a Morvantis 2 Show File");
    dialog.prompt = QStringLiteral("Choose a .mv2 show file to unpack");
    dialog.actionButton = QStringLiteral("Unpack");
    dialog.filter = FileTypes::Morvantis2Data().DialogFilter();
    const QString archive = SystemHooks::ChooseFile(dialog);
    if (archive.isEmpty())
        return true;
    // A folder of that name is never reused: the unpack deletes its
    // destination when it fails.
    const QString folder = UnpackFolderFor(archive);
    // mkdir() fails when the name already exists, so a folder created since UnpackFolderFor looked
    // is not unpacked into. It makes one level only; the parent is the archive's own folder.
    if (!QDir().mkdir(folder))
        throw RuntimeException(QStringLiteral("Could not create ") + folder);
    QString why;
    if (!MorvantisProjectArchiver::UnpackProject(archive, folder, &why)) {
        // The failed unpack may have removed the folder already, so deletion is tried only if it
        // is still there.
        if (QFileInfo::exists(folder))
            FileExtensions::DeleteEntireFolder(folder);
        Plain(QStringLiteral("Could not open the project archive \"") + archive + QStringLiteral("\"."), why);
        return true;
    }
    // Reached only after a successful unpack. If stamping throws, the unpacked folder stays on
    // disk.
    StampEditTag(folder);
    return true;
}
