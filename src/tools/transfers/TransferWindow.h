// The form that the show and file transfer windows share: a bold title line,
// a progress bar with a Cancel button beside it and one progress line below,
// in a 600 by 124 modal window without a close button. Return and Escape do
// not press Cancel and do not close the window; only the window itself
// closes, through CloseWindow. Once closed, isClosed() holds and the
// subclasses ignore every late answer.
#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

class QLabel;
class QNetworkReply;
class QProgressBar;
class QTimer;
class SuperPushButton;

class TransferWindow : public QDialog
{
    Q_OBJECT

public:
    TransferWindow(const QString &windowTitle, const QString &title, const QString &progress,
                   QWidget *parent = nullptr);
    ~TransferWindow() override;

    QLabel *TitleLabel() const { return mTitleLabel; }
    QProgressBar *ProgressIndicator() const { return mProgressIndicator; }
    SuperPushButton *CancelButton() const { return mCancelButton; }
    QLabel *ProgressLabel() const { return mProgressLabel; }

    bool isClosed() const { return mClosed; }
    bool isProgressRed() const { return mProgressRed; }

protected:
    // The window's opening: the first time it is shown.
    virtual void Event_Opening() = 0;
    virtual void CancelButton_Pressed() = 0;

    // Replaces the progress line; nothing once the window has closed.
    void AddProgress(const QString &text);
    // The progress line in the error colour, until the window closes.
    void SetProgressRed();
    void SwitchCancelToClose();
    // A one-shot timer of periodMs that runs action, replacing an earlier one.
    void StartCloseTimer(int periodMs, std::function<void()> action);
    void StopCloseTimer();
    void CloseWindow();
    // Ends a request under way without another word to this window.
    void DropReply(QPointer<QNetworkReply> &reply);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    static constexpr int kHeight = 124;
    QLabel *mTitleLabel;
    QProgressBar *mProgressIndicator;
    SuperPushButton *mCancelButton;
    QLabel *mProgressLabel;
    QPointer<QTimer> mTimer;
    bool mOpened = false;
    bool mClosing = false;
    bool mClosed = false;
    bool mProgressRed = false;
};
