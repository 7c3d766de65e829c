// "Restore Node Backup": how much of a backup file goes back to the node:
// everything, everything but the IP settings, or the modules only. Restore
// closes it, then raises RestoreBackup once with the file and the scope (1 to
// 3); Cancel and Escape close without it.
#pragma once

#include <QDialog>
#include <QString>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

class RestoreNodeBackupWindow : public QDialog
{
    Q_OBJECT

public:
    explicit RestoreNodeBackupWindow(QWidget *parent = nullptr);
    ~RestoreNodeBackupWindow() override;

    QString file;

    // 1, 2 or 3 by the selected button; 0 with none selected.
    qint64 SelectedScope() const;

    QLabel *TitleLabel() const { return mTitleLabel; }
    QRadioButton *EverythingButton() const { return mEverythingButton; }
    QLabel *EverythingLabel() const { return mEverythingLabel; }
    QRadioButton *EverythingExceptIPButton() const { return mEverythingExceptIPButton; }
    QLabel *EverythingExceptIPLabel() const { return mEverythingExceptIPLabel; }
    QRadioButton *ModulesOnlyButton() const { return mModulesOnlyButton; }
    QLabel *ModulesOnlyLabel() const { return mModulesOnlyLabel; }
    QPushButton *CancelButton() const { return mCancelButton; }
    QPushButton *OKButton() const { return mOKButton; }

signals:
    void RestoreBackup(const QString &file, qint64 scope);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CancelButton_Pressed();
    void OKButton_Pressed();

    QButtonGroup *mScopes = nullptr;
    QLabel *mTitleLabel = nullptr;
    QRadioButton *mEverythingButton = nullptr;
    QLabel *mEverythingLabel = nullptr;
    QRadioButton *mEverythingExceptIPButton = nullptr;
    QLabel *mEverythingExceptIPLabel = nullptr;
    QRadioButton *mModulesOnlyButton = nullptr;
    QLabel *mModulesOnlyLabel = nullptr;
    QPushButton *mCancelButton = nullptr;
    QPushButton *mOKButton = nullptr;
    bool mRaised = false;
};
