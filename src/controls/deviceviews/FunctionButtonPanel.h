// The row of eight function keys of a show controller: coloured, numbered keys
// whose colours flash between an on and an off colour by one of fifteen
// patterns on the shared blink clock. Pressing and releasing a key raises
// ButtonEvent; the host turns it into a device command.
#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>
#include <array>

class FunctionButtonPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kKeys = 8;

    explicit FunctionButtonPanel(QWidget *parent = nullptr);

    // Keys painted, hit and animated (0 to 8); the width is always cut in eight slots.
    int buttonCount() const { return mButtonCount; }
    void setButtonCount(int count);
    // New colours and patterns show at the next blink tick.
    QColor onColor(int index) const;
    void setOnColor(int index, const QColor &color);
    QColor offColor(int index) const;
    void setOffColor(int index, const QColor &color);
    quint8 flash(int index) const;
    void setFlash(int index, quint8 pattern);

    int highlightedButton() const { return mHighlightedButton; }
    // The colour a key shows now.
    QColor shownColor(int index) const;
    int flashStep() const { return mLEDFlashStep; }

    // The eight key slots for the current size.
    void LayoutButtons();
    QRectF buttonRect(int index) const;
    // The first painted key holding the point, else -1; laid out from the
    // current size, so a click before the first paint finds its key.
    int IndexForCoordinates(int x, int y);
    // Whether a key of that pattern is lit at that phase (FlashPatterns).
    static bool GetFunctionFlashState(quint8 pattern, int step);
    // One blink tick: colours follow their patterns, one repaint if any changed.
    void LEDTimer(int phase);

signals:
    void ButtonEvent(int index, bool pressed);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int mButtonCount = kKeys;
    std::array<QColor, kKeys> mOnColor;
    std::array<QColor, kKeys> mOffColor;
    std::array<quint8, kKeys> mFlash {};
    std::array<QRectF, kKeys> mButton;
    std::array<QColor, kKeys> mLEDedColor;
    int mHighlightedButton = -1;
    int mLEDFlashStep = 0;
};
