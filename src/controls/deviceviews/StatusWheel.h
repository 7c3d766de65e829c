// The spinning progress wheel of a device that is still being looked for: the
// eight spinner pictures in turn, stepped by the shared blink clock while the
// wheel shows, so it costs no timer of its own.
#pragma once

#include <QWidget>

class StatusWheel : public QWidget
{
    Q_OBJECT

public:
    explicit StatusWheel(QWidget *parent = nullptr);
    ~StatusWheel() override;

    // The spinner picture the next paint draws (0 to 7).
    int step() const { return mStep; }
    // Whether it follows the clock now (only while shown).
    bool spinning() const { return mSpinning; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int mStep = 0;
    bool mSpinning = false;
};
