// The question of the cues editor before it deletes the cue stack or zone it
// shows. It deletes nothing: Delete hands the name back through DeleteCueStack
// and closes; Cancel and Escape only close.
#pragma once

#include <QDialog>

class QLabel;
class SuperPushButton;

class DeleteCueStackWindow : public QDialog
{
    Q_OBJECT

public:
    // cueStack: the editor shows a cue stack; otherwise a zone.
    DeleteCueStackWindow(bool cueStack, const QString &name, QWidget *parent = nullptr);

    QLabel *Caption() const { return mCaption; }
    SuperPushButton *DeleteButton() const { return mDeleteButton; }
    SuperPushButton *CancelButton() const { return mCancelButton; }

signals:
    void DeleteCueStack(DeleteCueStackWindow *window, const QString &name);

private:
    void DeleteButton_Pressed();

    QString mStackName;
    QLabel *mCaption;
    SuperPushButton *mDeleteButton;
    SuperPushButton *mCancelButton;
};
