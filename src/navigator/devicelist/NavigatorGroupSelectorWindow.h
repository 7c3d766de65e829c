// Creates, changes or deletes one device group: a name and a check box per
// device the manager knows. Hands the result back through StoreGroup (old
// name empty: create; new name and members empty: delete; else replace).
#pragma once

#include <QDialog>
#include <QStringList>

class DeviceManager;
class QLabel;
class SuperListBox;
class SuperPushButton;
class SuperTextField;

class NavigatorGroupSelectorWindow : public QDialog
{
    Q_OBJECT

public:
    NavigatorGroupSelectorWindow(const QString &groupName, const QString &members, const QStringList &existingNames,
                                 DeviceManager *manager, QWidget *parent = nullptr);

    // "Untitled Group", then "Untitled Group 2", 3 ... the first not among names.
    static QString FirstFreeName(const QStringList &names);

    QLabel *TitleLabel() const { return mTitleLabel; }
    QLabel *NameLabel() const { return mNameLabel; }
    SuperTextField *NameField() const { return mNameField; }
    SuperListBox *DeviceList() const { return mDeviceList; }
    SuperPushButton *OKButton() const { return mOKButton; }
    SuperPushButton *CancelButton() const { return mCancelButton; }
    SuperPushButton *DeleteButton() const { return mDeleteButton; }

    bool RowChecked(int row) const;
    void setRowChecked(int row, bool checked);
    void CheckOKEnabled();
    // The checked rows' MAC addresses in the shown order, joined by ",".
    QString MemberText() const;
    void DoStoreGroup();

signals:
    void StoreGroup(const QString &oldName, const QString &newName, const QString &members);

private:
    bool DeviceList_MouseDown(int x, int y);

    QString mOriginalGroupName;
    QString mOriginalMembers;
    QStringList mExistingNames;
    QLabel *mTitleLabel, *mNameLabel;
    SuperTextField *mNameField;
    SuperListBox *mDeviceList;
    SuperPushButton *mDeleteButton, *mCancelButton, *mOKButton;
};
