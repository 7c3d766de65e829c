// The navigator's show commands on a controller row of the device list, its
// new offline show, and the show transfers started from the list. The
// commands and their answers are ShowCommands', shared with the shows pane.
#include "navigator/window/NavigatorWindow.h"

#include "common/DebugExtensions.h"
#include "common/Exception.h"
#include "common/SystemHooks.h"
#include "common/files/FileExtensions.h"
#include "common/text/StringExtensions.h"
#include "device/DeviceServices.h"
#include "device/controller/Morvantis.h"
#include "device/values/ValueController.h"
#include "navigator/devicelist/MVDeviceListBox.h"
#include "navigator/devicelist/NewOrRenameShowWindow.h"
#include "navigator/shows/ShowCommands.h"
#include "navigator/shows/ShowTransfers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

void TellMessage(QObject *window, const QString &text)
{
    SystemHooks::Message message;
    message.icon = SystemHooks::MessageIcon::Stop;
    message.text = text;
    SystemHooks::ShowWindowMessage(message, window, nullptr);
}

// Names typed or passed in become a folder on the card: the dialog's check holds for every caller.
bool RefuseName(QObject *window, const QString &name)
{
    // True means refused and the user already told, so callers just return.
    if (FileExtensions::IsAcceptableName(name))
        return false;
    TellMessage(window, QStringLiteral("\"%1\" cannot be the name of a show.").arg(name));
    return true;
}

} // namespace

// The window is the context object of the three connections, so Qt drops them when it is destroyed
// and the lambdas can hold it as a plain pointer.
NavigatorWindow::ShowActions::ShowActions(NavigatorWindow *window)
    : commands(new ShowCommands(window))
{
    commands->setWindow(window);
    QObject::connect(commands, &ShowCommands::ShowActivated, window,
                     [window](Morvantis *controller) { window->ShowCommand_Activated(controller); });
    // A deletion and a rename end in the same handler; the flag true also marks the controller's
    // rows before the list is read again.
    QObject::connect(commands, &ShowCommands::ShowDeleted, window,
                     [window](Morvantis *controller) { window->ShowCommand_ListChanged(controller, true); });
    QObject::connect(commands, &ShowCommands::ShowRenamed, window,
                     [window](Morvantis *controller) { window->ShowCommand_ListChanged(controller, false); });
    // The uploader is held by DeviceServices, outside Qt's connections, so nothing drops it with
    // the window: the guarded pointer turns a late call into nothing.
    const QPointer<NavigatorWindow> guard(window);
    DeviceServices::SetShowUploader([guard](Device *device, const QString &show) {
        if (guard)
            guard->DoUploadShow(qobject_cast<Morvantis *>(device), show);
    });
}

// Withdraws the uploader set in the constructor, so that DeviceServices keeps no function for a
// window that is going.
NavigatorWindow::ShowActions::~ShowActions()
{
    DeviceServices::SetShowUploader(nullptr);
}

// Gives the controller the selected row belongs to, whether that is its own row or a show beneath
// it, and null for another kind of device. The row is written even when the result is null, but
// not when there is no list, so callers start it at -1.
Morvantis *NavigatorWindow::SelectedController(int *row) const
{
    MVDeviceListBox *list = DeviceList();
    if (!list)
        return nullptr;
    const int first = list->selectedRow();
    if (row)
        *row = first;
    return qobject_cast<Morvantis *>(list->FindParentDeviceForRow(first));
}

// ---- Create, activate, delete

void NavigatorWindow::ShowNewShowDialog()
{
    MVDeviceListBox *list = DeviceList();
    QWidget *focus = focusWidget();
    // The command counts only while the keys are in the device list or a child of it.
    // focusWidget() is the window's own focus child, which it keeps while another window is
    // active.
    if (!list || !focus || (focus != list && !list->isAncestorOf(focus)))
        return;
    Morvantis *controller = SelectedController();
    if (!controller)
        return;
    // An empty old name with false asks for a new show; ShowRenameShowDialog passes the current
    // name with true. open() returns at once, so the name arrives later through the signal, and
    // the dialog deletes itself on closing.
    auto *dialog = new NewOrRenameShowWindow(controller, QString(), false, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &NewOrRenameShowWindow::CreateOrRenameShow, this,
            &NavigatorWindow::CreateNewShowCallback);
    dialog->open();
}

void NavigatorWindow::CreateNewShowCallback(NewOrRenameShowWindow *, Morvantis *device, const QString &,
                                            const QString &newName)
{
    DoCreateNewDeviceShow(device, newName);
}

void NavigatorWindow::DoCreateNewDeviceShow(Morvantis *device, const QString &name)
{
    // The device is tested first, so a missing one ends quietly without a message about the name.
    if (!device || RefuseName(this, name))
        return;
    showCommands()->CreateShow(device, name);
}

void NavigatorWindow::DoSetActiveShow(Morvantis *device, const QString &name)
{
    // The name is that of a show already there, so it need only be non-empty; RefuseName is for
    // names about to be created.
    if (device && !name.isEmpty())
        showCommands()->ActivateShow(device, name);
}

void NavigatorWindow::DoDeleteShow(Morvantis *device, const QString &name)
{
    if (device && !name.isEmpty())
        showCommands()->DeleteShow(device, name);
}

void NavigatorWindow::ShowCommand_Activated(Morvantis *controller)
{
    MVDeviceListBox *list = DeviceList();
    if (!list)
        return;
    // The row is looked up from the controller now, since the list may have changed since the
    // command was sent. A negative row means the controller is not listed, and only the repaint is
    // left to do.
    const int row = list->RowForDevice(controller);
    if (row >= 0) {
        list->setRowExpanded(row, true);
        list->RequestGetShowDirectoryListing(row);
    }
    list->viewport()->update();
}

void NavigatorWindow::ShowCommand_ListChanged(Morvantis *controller, bool markRows)
{
    MVDeviceListBox *list = DeviceList();
    if (!list)
        return;
    const int row = list->RowForDevice(controller);
    if (row >= 0) {
        // Marked before the listing is requested, so the marks are in place whenever its answer
        // comes.
        if (markRows)
            list->MarkRowsForDelete(controller);
        list->RequestGetShowDirectoryListing(row);
    }
    list->viewport()->update();
}

// ---- Rename

void NavigatorWindow::ShowRenameShowDialog(QWidget *control)
{
    MVDeviceListBox *list = DeviceList();
    // Stricter than ShowNewShowDialog: the control must be the list itself, not a child of it.
    if (!list || control != list)
        return;
    int row = -1;
    Morvantis *controller = SelectedController(&row);
    if (!controller)
        return;
    const MVDeviceListRowDataRef data = list->rowData(row);
    // A controller's own row also gives a controller, but has no show to rename.
    if (!data || !data->isShow) {
        SystemHooks::Beep();
        return;
    }
    // The row holds a path while the rename works with names, so only the last part is taken.
    const QString oldName = StringExtensions::PathLeaf(data->showPath);
    if (oldName.isEmpty())
        return;
    auto *dialog = new NewOrRenameShowWindow(controller, oldName, true, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &NewOrRenameShowWindow::CreateOrRenameShow, this, &NavigatorWindow::RenameShowCallback);
    dialog->open();
}

void NavigatorWindow::RenameShowCallback(NewOrRenameShowWindow *, Morvantis *device, const QString &oldName,
                                         const QString &newName)
{
    DoRenameShow(device, oldName, newName);
}

void NavigatorWindow::DoRenameShow(Morvantis *device, const QString &oldName, const QString &newName)
{
    // Only the new name is checked for being acceptable; the old one just has to be there.
    if (!device || oldName.isEmpty() || RefuseName(this, newName))
        return;
    showCommands()->RenameShow(device, oldName, newName);
}

void NavigatorWindow::HandleEditorWindowClosedForMorvantis(Morvantis *device)
{
    MVDeviceListBox *list = DeviceList();
    if (!list || !device)
        return;
    const int row = list->RowForDevice(device);
    if (row < 0)
        return;
    // hasPassword is a value that may be absent, hence the pointer test first. Only a controller
    // whose value is true has its row folded up; others stay as they are.
    if (device->hasPassword && device->hasPassword->value().toBool())
        list->setRowExpanded(row, false);
}

// ---- New offline show

bool NavigatorWindow::DoCreateNewOfflineShow(const QString &destination)
{
    const QString nativePath = QDir::toNativeSeparators(destination);
    const QFileInfo existing(StringExtensions::PathStripTrailingSlash(destination));
    // exists() follows a link and is false when its target is gone, so isSymLink() is asked too: a
    // dangling link also occupies the name.
    if (existing.exists() || existing.isSymLink()) {
        TellMessage(
            this,
            QStringLiteral("A %1 already exists at %2. It cannot be replaced")
                .arg(existing.isDir() ? QStringLiteral("directory") : QStringLiteral("file"), nativePath));
        return false;
    }
    const QString resources = FileExtensions::GetResourcesFolder();
    // Nothing stands at the destination by now, so the path's form alone decides: a folder path
    // such as "/Shows/Gala/" takes the folder "showtemplate", a file path such as
    // "/Shows/Gala.mv2" takes "showtemplate.mv2".
    const bool asFolder = StringExtensions::PathIsDirectory(destination);
    const QString source = resources.isEmpty()
        ? QString()
        : QDir(resources).filePath(asFolder ? QStringLiteral("showtemplate")
                                            : QStringLiteral("showtemplate.mv2"));
    // No resources folder leaves the source empty, so both cases end here before anything is
    // written.
    if (source.isEmpty() || !QFileInfo::exists(source))
        return false;
    bool copied = false;
    try {
        if (asFolder) {
            // The folder did not exist: a failed copy takes away everything it made.
            copied = QDir().mkpath(destination) && FileExtensions::CopyFolderTo(source, destination, false);
            if (!copied)
                FileExtensions::DeleteEntireFolder(StringExtensions::PathStripTrailingSlash(destination));
        } else {
            // QFile::copy does not overwrite: a file that appeared since the check above makes it
            // fail and stays untouched.
            copied = QFile::copy(source, destination);
        }
    } catch (const RuntimeException &error) {
        // The details go to the log; the user gets the same message as for a copy that returned
        // false.
        DebugExtensions::Log(QStringLiteral("New offline show: ") + QString::fromUtf8(error.what()));
        copied = false;
    }
    if (!copied)
        TellMessage(this, QStringLiteral("Could not create a new show at %1.").arg(nativePath));
    return copied;
}

// ---- Download and upload

void NavigatorWindow::HandleDownloadShow()
{
    int row = -1;
    Morvantis *controller = SelectedController(&row);
    if (!controller)
        return;
    // The list needs no null test here, as SelectedController gives a controller only when there
    // is one.
    const MVDeviceListRowDataRef data = DeviceList()->rowData(row);
    if (!data || !data->isShow || data->showPath.isEmpty())
        return;
    // The folder dialog can run for long while devices come and go, so the controller is held by a
    // guarded pointer and tested again afterwards. The path is taken beforehand, so a selection
    // changed meanwhile does not change which show is downloaded.
    const QPointer<Morvantis> target(controller);
    const QString showPath = data->showPath;
    const QString folder = SystemHooks::ChooseFile(SystemHooks::FolderRequest(
        QStringLiteral("Download Show"), QStringLiteral("Choose a location to download the show file"),
        QStringLiteral("Download")));
    if (!folder.isEmpty() && target)
        DoDownloadShow(target, showPath, folder);
}

// Passes its arguments on unchecked; HandleDownloadShow has tested the device, path and folder
// before calling.
void NavigatorWindow::DoDownloadShow(Morvantis *device, const QString &showPath, const QString &folder)
{
    showCommands()->DownloadShow(device, showPath, folder);
}

void NavigatorWindow::HandleUploadShow(bool chooseFolder)
{
    Morvantis *controller = SelectedController();
    if (!controller)
        return;
    const QPointer<Morvantis> target(controller);
    SystemHooks::FileChooser dialog;
    dialog.kind
        = chooseFolder ? SystemHooks::FileChooser::Kind::Folder : SystemHooks::FileChooser::Kind::Open;
    dialog.title = QStringLiteral("Upload Show");
    dialog.prompt = QStringLiteral("Choose a show file to upload");
    dialog.actionButton = QStringLiteral("Upload");
    if (!chooseFolder)
        dialog.filter = QStringLiteral("Morvantis 2 Data File (*.mv2)");
    const QString item = SystemHooks::ChooseFile(dialog);
    // An empty answer means nothing was chosen; the target is empty when the controller went away
    // during the dialog.
    if (item.isEmpty() || !target)
        return;
    const QString upload = chooseFolder ? ShowCommands::UploadItem(item) : item;
    // A show can be a folder or a file, and the validity check alone would let a folder through in
    // file mode. The second test turns that down, so folders are taken only when one was asked
    // for.
    if (FileExtensions::IsValidMorvantisProject(upload) && (chooseFolder || !QFileInfo(item).isDir())) {
        DoUploadShow(target, upload);
        return;
    }
    if (chooseFolder)
        TellMessage(this, QStringLiteral("The chosen directory is not a valid Morvantis Show."));
    else
        SystemHooks::Beep();
}

void NavigatorWindow::DoUploadShow(Morvantis *device, const QString &item)
{
    // A dropped item arrives unchecked: ShowCommands probes only a show, and
    // tells the user when the transfer cannot start.
    if (device)
        showCommands()->UploadShow(device, item);
}
