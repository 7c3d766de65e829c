// The File tab of a network node: Download saves the node's whole
// configuration to a backup file, Restore sends one back to the node in the
// scope the restore dialog asks for. The file's content and its reading are
// the node backup's (device layer); this pane chooses the files and shows
// what became of it.
#pragma once

#include "device/node/Node.h"
#include "device/values/ValueDelegate.h"
#include "navigator/inspectors/InspectorPane.h"

#include <QPointer>


class QDialog;
class QLabel;
class QToolButton;
class RestoreNodeBackupWindow;
class RoundedPlacard;

class NodeFileInspector : public InspectorPane, public ValueDelegate
{
    Q_OBJECT

public:
    static QString BackupFilter() { return QStringLiteral("Quelbox Backup File (*.qelbx *.QELBX)"); }

    explicit NodeFileInspector(QWidget *parent = nullptr);
    ~NodeFileInspector() override;

    void InitializeInspector(Device *device) override;
    void ValueTouched(qint64 state) override;
    void ValueUpdated(ValueController *controller) override;

    void DoDownloadBackup();
    // Asks for the file, then opens the restore dialog window-modal; returns at once.
    void DoRestoreBackup();
    // Reads the file and sends it to the node (the restore dialog's RestoreBackup
    // goes to the node the dialog was opened for).
    void RestoreBackup(const QString &file, qint64 scope);

    Node *node() const { return mNode; }
    // The open restore dialog, none when closed.
    RestoreNodeBackupWindow *restoreWindow() const;

    RoundedPlacard *ManagePlacard() const { return mManagePlacard; }
    QLabel *Label2() const { return mLabel2; }
    QLabel *Label3() const { return mLabel3; }
    QToolButton *DownloadButton() const { return mDownloadButton; }
    QToolButton *RestoreButton() const { return mRestoreButton; }

private:
    void DownloadButton_Pressed();
    void RestoreButton_Pressed();
    void RestoreBackupTo(Node *node, const QString &file, qint64 scope);

    QPointer<Node> mNode;
    QPointer<QDialog> mRestoreWindow;
    RoundedPlacard *mManagePlacard = nullptr;
    QLabel *mLabel2 = nullptr;
    QLabel *mLabel3 = nullptr;
    QToolButton *mDownloadButton = nullptr;
    QToolButton *mRestoreButton = nullptr;
};
