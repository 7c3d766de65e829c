/*
 * Builds a placard with two buttons that save a node's configuration to a file or send one back.
 * Both ways begin with a file chooser and do nothing without a node or a chosen file. Saving
 * writes at once, while restoring goes through a second dialog whose RestoreBackup signal does the
 * sending later. The node and that dialog are held by QPointers, since either can go while the
 * pane still refers to it, and failures of the backup layer are logged and shown as a message.
 */
#include "navigator/inspectors/node/NodeFileInspector.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "common/values/Variant.h"
#include "controls/containers/FittingRow.h"
#include "controls/display/RoundedPlacard.h"
#include "controls/drawing/Pictures.h"
#include "device/node/Node.h"
#include "device/node/NodeBackup.h"
#include "device/values/ValueController.h"
#include "navigator/inspectors/node/NodePaneParts.h"
#include "navigator/inspectors/node/RestoreNodeBackupWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kPaneWidth = 536;
constexpr int kPaneHeight = 775;

void Tell(SystemHooks::MessageIcon icon, const QString &text, const QString &explanation = QString())
{
    SystemHooks::Message message;
    message.icon = icon;
    message.text = text;
    message.explanation = explanation;
    SystemHooks::ShowMessage(message);
}

} // namespace

NodeFileInspector::NodeFileInspector(QWidget *parent)
    : InspectorPane(parent)
{
    setAccessibleName(QStringLiteral("Node File"));
    resize(kPaneWidth, kPaneHeight);
    auto *pane = new QVBoxLayout(this);
    pane->setContentsMargins(12, 12, 12, 12);

    mManagePlacard = NodePaneParts::Placard(QStringLiteral("Device Backup"), this);
    // At least the designed height; a larger font makes the explanation taller.
    mManagePlacard->setMinimumHeight(95);
    auto *placardRows = new QVBoxLayout(mManagePlacard);
    placardRows->setContentsMargins(20, 12, 12, 10);
    // The explanation beside the buttons where the pane has room for both,
    // the buttons below it where it has not.
    FittingRow *row = StackingRow(mManagePlacard, 12, 10);
    placardRows->addWidget(row);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    mLabel2 = NodePaneParts::BoldLabel(QStringLiteral("Device Backup"), mManagePlacard);
    mLabel3 = new QLabel(QStringLiteral("A Backup File contains the full configuration for this Quelbox, including "
                                        "device name, IP address, and individual module configurations."),
                         mManagePlacard);
    mLabel3->setFont(NodePaneParts::SmallFont());
    mLabel3->setWordWrap(true);
    // The design's 290 where it fits; a narrower pane wraps it shorter.
    mLabel3->setMinimumWidth(200);
    mLabel3->setMaximumWidth(290);
    // sizePolicy() returns a copy, so the change takes effect only when it is set back; the
    // label's vertical policy stays as it was.
    QSizePolicy wide = mLabel3->sizePolicy();
    wide.setHorizontalPolicy(QSizePolicy::Expanding);
    mLabel3->setSizePolicy(wide);
    texts->addWidget(mLabel2);
    texts->addWidget(mLabel3);
    // Keeps the two texts together at the top when the buttons make the row higher.
    texts->addStretch(1);
    // The texts' column takes the room to spare, the buttons stand at the right.
    row->row()->addLayout(texts, 1);
    mDownloadButton = PictureButton(QStringLiteral("Download"), QStringLiteral("Show_Download"),
                                    QStringLiteral("Download a backup file from this Quelbox"), mManagePlacard);
    mRestoreButton = PictureButton(QStringLiteral("Restore"), QStringLiteral("Show_Upload"),
                                   QStringLiteral("Restore from a backup file to this Quelbox"), mManagePlacard);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(mDownloadButton);
    buttons->addWidget(mRestoreButton);
    row->row()->addLayout(buttons);
    pane->addWidget(mManagePlacard);
    pane->addStretch(1);

    connect(mDownloadButton, &QToolButton::clicked, this, &NodeFileInspector::DownloadButton_Pressed);
    connect(mRestoreButton, &QToolButton::clicked, this, &NodeFileInspector::RestoreButton_Pressed);
}

NodeFileInspector::~NodeFileInspector() = default;

// The pointer is kept as a plain QDialog, so it is cast back here; it is null once the dialog has
// been deleted.
RestoreNodeBackupWindow *NodeFileInspector::restoreWindow() const
{
    return qobject_cast<RestoreNodeBackupWindow *>(mRestoreWindow.data());
}

// A device that is not a Node, or none at all, leaves mNode null, and the buttons then do nothing.
void NodeFileInspector::InitializeInspector(Device *device)
{
    mNode = qobject_cast<Node *>(device);
    if (mNode)
        ValueController::UpdateAllValues(mNode, false, 0);
}

void NodeFileInspector::ValueTouched(qint64 state)
{
    PassEditState(state);
}

void NodeFileInspector::ValueUpdated(ValueController *)
{
    // Nothing of the node is shown here.
}

void NodeFileInspector::DownloadButton_Pressed()
{
    DoDownloadBackup();
}

void NodeFileInspector::RestoreButton_Pressed()
{
    DoRestoreBackup();
}

void NodeFileInspector::DoDownloadBackup()
{
    if (!mNode)
        return;
    SystemHooks::FileChooser chooser;
    chooser.kind = SystemHooks::FileChooser::Kind::Save;
    chooser.title = QStringLiteral("Download Quelbox Backup File");
    chooser.prompt = QStringLiteral("Choose a name and location:");
    // The name the node has, not a pending edit.
    chooser.suggestedName
        = NodeBackup::SuggestedFileName(Variant::ToString(mNode->deviceName->value()), SystemHooks::Now());
    chooser.filter = BackupFilter();
    QString file = SystemHooks::ChooseFile(chooser);
    // The node is tested a second time because it may have gone while the chooser was open.
    if (file.isEmpty() || !mNode)
        return;
    // "Rack" becomes "Rack.qelbx" and "Rack.QELBX" is kept, so the written file matches
    // BackupFilter.
    if (!file.endsWith(QLatin1String(".qelbx"), Qt::CaseInsensitive))
        file += QStringLiteral(".qelbx");
    // The file is written within this call, so a failure is known before it returns. The log gets
    // the cause, while the user sees a general text.
    try {
        NodeBackup::WriteBackup(*mNode, file);
    } catch (const std::exception &e) {
        DebugExtensions::Log(QStringLiteral("DoDownloadBackup: ") + QString::fromUtf8(e.what()));
        Tell(SystemHooks::MessageIcon::Stop, QStringLiteral("An error occurred while writing the backup file."));
    }
}

// One restore dialog at a time: while mRestoreWindow is set, further presses are ignored.
void NodeFileInspector::DoRestoreBackup()
{
    if (!mNode || mRestoreWindow)
        return;
    SystemHooks::FileChooser chooser;
    chooser.kind = SystemHooks::FileChooser::Kind::Open;
    chooser.title = QStringLiteral("Restore Quelbox Backup File");
    chooser.prompt = QStringLiteral("Choose a Backup File to restore");
    chooser.actionButton = QStringLiteral("Restore");
    chooser.filter = BackupFilter();
    const QString file = SystemHooks::ChooseFile(chooser);
    if (file.isEmpty() || !mNode)
        return;
    auto *window = new RestoreNodeBackupWindow(this->window());
    window->file = file;
    // Closing the dialog deletes it, which clears mRestoreWindow and lets the next restore begin.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::WindowModal);
    // The node the file was chosen for, even when the pane is given another meanwhile.
    connect(window, &RestoreNodeBackupWindow::RestoreBackup, this,
            [this, node = mNode](const QString &chosen, qint64 scope) { RestoreBackupTo(node, chosen, scope); });
    mRestoreWindow = window;
    window->open();
}

// Goes to the pane's present node, unlike the dialog's signal, which carries its own copy of the
// pointer from when the dialog was opened.
void NodeFileInspector::RestoreBackup(const QString &file, qint64 scope)
{
    RestoreBackupTo(mNode, file, scope);
}

// The dialog's lambda holds a QPointer, so a node destroyed in the meantime arrives here as null
// and nothing is sent.
void NodeFileInspector::RestoreBackupTo(Node *node, const QString &file, qint64 scope)
{
    // The node may have gone while the dialog was open.
    if (!node)
        return;
    // Failures are caught here because the call can come from a signal, and Qt does not support
    // exceptions thrown through its signal and slot connections.
    try {
        NodeBackup::Restore(*node, file, scope);
    } catch (const std::exception &e) {
        // What left before the failure stays with the node.
        DebugExtensions::Log(QStringLiteral("RestoreBackup: ") + QString::fromUtf8(e.what()));
        Tell(SystemHooks::MessageIcon::Stop, QStringLiteral("Restore Failed."),
             QStringLiteral("The backup could not be sent to the node."));
    }
}
