// The popover content with a cue's four fade times (delay and fade of rising
// and of falling channels). Each edit that changes a number is reported at
// once with all four as read from the fields; closing reports nothing.
#pragma once

#include "common/bytes/ResourceExtensions.h"

#include <QWidget>

class Popover;
class SuperTextField;

class MVFadeWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MVFadeWindow(const FadeTimes &fadeTimes, QWidget *parent = nullptr);

    // A new window in a popover on the right of anchor, shown; the popover
    // goes when it closes.
    static MVFadeWindow *ShowPopover(QWidget *anchor, const FadeTimes &fadeTimes);

    FadeTimes GetFadeTimes() const;
    void SetFadeTimes(const FadeTimes &fadeTimes);
    FadeTimes fadeTimes() const { return mFadeTimes; }

    SuperTextField *upDelayField() const { return mUpDelay; }
    SuperTextField *upTimeField() const { return mUpTime; }
    SuperTextField *downDelayField() const { return mDownDelay; }
    SuperTextField *downTimeField() const { return mDownTime; }

    // A time as the fields write it: "0", "2.5", "0.1"; empty for one they
    // cannot hold (a negative time).
    static QString TimeText(float seconds);

signals:
    void ChangeFadeTimes(const FadeTimes &fadeTimes);

private:
    void UpdateFadeTimes();

    FadeTimes mFadeTimes;
    SuperTextField *mUpDelay = nullptr;
    SuperTextField *mUpTime = nullptr;
    SuperTextField *mDownDelay = nullptr;
    SuperTextField *mDownTime = nullptr;
};
