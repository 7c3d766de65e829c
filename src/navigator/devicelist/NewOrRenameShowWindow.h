// Asks for the name of a new show, or the new name of a show, on one show
// controller. Hands the name to its opener through CreateOrRenameShow and
// never talks to the device.
#pragma once

#include <QDialog>
#include <QPointer>

class CollapseGroup;
class Morvantis;
class QLabel;
class QLineEdit;
class SuperPushButton;

class NewOrRenameShowWindow : public QDialog
{
    Q_OBJECT

public:
    NewOrRenameShowWindow(Morvantis *controller, const QString &name, bool renameMode, QWidget *parent = nullptr);

    QLineEdit *NameField() const { return mNameField; }
    QLabel *NameLabel() const { return mNameLabel; }
    QLabel *WarningLabel() const { return mWarningLabel; }
    QLabel *WarningIcon() const { return mWarningIcon; }
    CollapseGroup *WarningGroup() const { return mWarningGroup; }
    SuperPushButton *OKButton() const { return mOKButton; }
    SuperPushButton *CancelButton() const { return mCancelButton; }

signals:
    void CreateOrRenameShow(NewOrRenameShowWindow *dialog, Morvantis *controller, const QString &startingName,
                            const QString &newName);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void NameField_TextChanged();
    void OKButton_Pressed();

    QPointer<Morvantis> mMorvantis;
    QString mOriginalName;
    bool mRenameMode = false;
    QLabel *mNameLabel;
    QLineEdit *mNameField;
    CollapseGroup *mWarningGroup;
    QLabel *mWarningIcon;
    QLabel *mWarningLabel;
    SuperPushButton *mCancelButton;
    SuperPushButton *mOKButton;
};
