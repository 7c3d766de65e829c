// The program's indeterminate progress: the style's busy bar (no text), drawn
// at most kFramesPerSecond times a second. The style animates it at its own
// rate, a steady cost in a window that stays open while it waits, as the
// monitors do; the bar moves as far in each frame drawn.
#pragma once

#include <QElapsedTimer>
#include <QProgressBar>

class BusyIndicator : public QProgressBar
{
    Q_OBJECT

public:
    static constexpr int kFramesPerSecond = 10;

    explicit BusyIndicator(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;

private:
    QElapsedTimer mSinceFrame;
};
