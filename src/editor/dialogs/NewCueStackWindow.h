// The prompt for the name of a new cue stack or zone: Create hands the name to
// the caller through CreateNewCueStack; it writes nothing itself. Create stays
// disabled for a name that cannot become a folder of the show.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class SuperPushButton;

class NewCueStackWindow : public QDialog
{
    Q_OBJECT

public:
    // cueStack: a cue stack; otherwise a zone.
    explicit NewCueStackWindow(bool cueStack, QWidget *parent = nullptr);

    QLabel *Caption() const { return mCaption; }
    QLineEdit *NameField() const { return mNameField; }
    QLabel *HintLabel() const { return mHint; }
    SuperPushButton *CreateButton() const { return mCreateButton; }
    SuperPushButton *CancelButton() const { return mCancelButton; }

    static constexpr int kMaxLength = 15;

signals:
    void CreateNewCueStack(NewCueStackWindow *window, const QString &name);

private:
    void NameField_TextChanged();
    void CreateButton_Pressed();

    QLabel *mCaption;
    QLineEdit *mNameField;
    QLabel *mHint;
    SuperPushButton *mCreateButton;
    SuperPushButton *mCancelButton;
};
