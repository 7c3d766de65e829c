// The live mirror of a show controller's front panel: the LCD text and
// backlight (first and second generation) or the touchscreen picture (third),
// and the indicator LEDs with the port labels of the board reported in
// "STAT". It requests nothing: "STAT", "FPIN" and "FBUF" carry everything.
#pragma once

#include "live/LiveViewPanel.h"


class CollapseGroup;
class FrameGate;
class LCDView;
class LEDIndicator;
class QLabel;
class TouchscreenView;

class StatusViewPanel : public LiveViewPanel
{
    Q_OBJECT

public:
    static constexpr int kIndicators = 12;
    static constexpr int kPorts = 8;

    explicit StatusViewPanel(QWidget *parent = nullptr);

    void ActivatePanel(bool active) override;
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override;
    // Its frame gate keeps only the newest message of each kind.
    bool HearsNewestOnly() const override { return true; }

    bool hasTouchscreen() const { return mHasTouchscreen; }
    qint64 boardID() const { return mBoardID; }
    LCDView *LCDDisplay() const { return mLCDDisplay; }
    TouchscreenView *TouchscreenDisplay() const { return mTouchscreenDisplay; }
    CollapseGroup *LCDGroup() const { return mLCDGroup; }
    CollapseGroup *TouchscreenGroup() const { return mTouchscreenGroup; }
    LEDIndicator *Indicator(int index) const { return mLEDs[index]; }
    QLabel *IndicatorLabel(int index) const { return mLabels[index]; }
    // The eight port labels for a board ("Module A", "DMX Input 1", "DMX Port A" ...).
    static QStringList PortLabels(qint64 boardID);
    // Touchscreen frames decoded so far (the picture decodes those it paints).
    int framesDecoded() const;

protected:
    void Opening() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FitLCD();
    void StatusMessage(const QByteArray &data);
    void PanelInfo(const QByteArray &data);
    void Handle(quint32 identifier, const QByteArray &data);
    void DecodeFrame(const QByteArray &data);

    bool mHasTouchscreen = false;
    qint64 mBoardID = 0;
    QLabel *mLCDDisplayLabel;
    CollapseGroup *mLCDGroup;
    LCDView *mLCDDisplay;
    CollapseGroup *mTouchscreenGroup;
    TouchscreenView *mTouchscreenDisplay;
    LEDIndicator *mLEDs[kIndicators];
    QLabel *mLabels[kIndicators];
    // Of several messages of a kind within a frame only the last is decoded.
    FrameGate *mGate;
};
