// The prompt of the cues editor for a new name of the cue stack or zone it
// shows. It renames nothing: Rename hands both names back through
// RenameCueStack and closes; it is enabled only for a changed name (letter case
// aside) that can become a folder of the show, and a line says why another
// is not. The editor checks the name again.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class SuperPushButton;

class RenameCueStackWindow : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMaxLength = 15;

    RenameCueStackWindow(bool cueStack, const QString &name, QWidget *parent = nullptr);

    QLabel *Caption() const { return mCaption; }
    QLineEdit *NameField() const { return mNameField; }
    // Says why a typed name cannot be taken.
    QLabel *HintLabel() const { return mHint; }
    SuperPushButton *RenameButton() const { return mRenameButton; }
    SuperPushButton *CancelButton() const { return mCancelButton; }

signals:
    // The new name exactly as typed.
    void RenameCueStack(RenameCueStackWindow *window, const QString &oldName, const QString &newName);

private:
    void NameField_TextChanged();
    void RenameButton_Pressed();
    bool Changed() const;

    QString mOriginalName;
    QLabel *mCaption;
    QLineEdit *mNameField;
    QLabel *mHint;
    SuperPushButton *mRenameButton;
    SuperPushButton *mCancelButton;
};
