// Stands between a request to edit a show on a controller and the show editor
// while the controller answers discovery but its live connection is not up:
// four times a second it looks at the online state, and the first time that
// is no longer 2 it raises DeviceBecameConnected (once) and closes. Cancel
// raises nothing.
#pragma once

#include <QDialog>
#include <QString>
#include <QTimer>
#include <memory>

class Morvantis;
class QLabel;
class QProgressBar;
class SuperPushButton;

class WaitForConnectionWindow : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 250;

    WaitForConnectionWindow(std::shared_ptr<Morvantis> morvantis, const QString &showPath,
                            QWidget *parent = nullptr);
    ~WaitForConnectionWindow() override;

    // One tick of the wait (the timer's handler; tests call it by hand).
    void WaitTimer();
    bool waiting() const { return mWaitTimer.isActive(); }

    QLabel *TitleLabel() const { return mTitleLabel; }
    QProgressBar *ProgressIndicator() const { return mProgressIndicator; }
    SuperPushButton *CancelButton() const { return mCancelButton; }

signals:
    void DeviceBecameConnected(Morvantis *morvantis, const QString &showPath);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    std::shared_ptr<Morvantis> mMorvantis;
    QString mShowPath;
    QTimer mWaitTimer;
    bool mRaised = false;
    bool mClosed = false;
    QLabel *mTitleLabel;
    QProgressBar *mProgressIndicator;
    SuperPushButton *mCancelButton;
};
