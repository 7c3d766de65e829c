// The program's indeterminate progress: a wheel of spokes turning ten steps a
// second while it is shown. It is a busy QProgressBar to its owners and to
// assistive tools, but paints itself: the style's own busy bar runs an
// animation at the screen's rate, a steady cost in a window that stays open
// while it waits, as the monitors do.
#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QProgressBar>

class BusyIndicator : public QProgressBar
{
    Q_OBJECT

public:
    static constexpr int kStepsPerSecond = 10;
    static constexpr int kSpokes = 12;

    // Unpaced, it has no timer of its own: its owner turns it in its own
    // frames (TurnToNow), so that it paints together with the views beside it.
    explicit BusyIndicator(QWidget *parent = nullptr, bool paced = true);

    // The spoke drawn darkest.
    int step() const { return mStep; }
    bool turning() const { return mTurn.isActive() || mShown.isValid(); }
    // Unpaced: takes the steps due since it was shown, as its own timer would have.
    void TurnToNow();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    QBasicTimer mTurn;
    bool mPaced;
    // Unpaced: since when it is shown, and the spoke it showed then.
    QElapsedTimer mShown;
    int mStepShown = 0;
    int mStep = 0;
};
