// A whole DMX universe in a fixed 516 x 37 strip: one thin bar per channel, or
// colour swatches reading consecutive channels as the parts of a pixel. Data
// arrives at the sender's rate (44 Hz and more): the strip is painted only
// when it changed, at most kMaxPaintsPerSecond times a second, and always
// ends showing the latest data.
#pragma once

#include <QByteArray>
#include <QWidget>

class FrameLimiter;

class UniverseVisualizer : public QWidget
{
    Q_OBJECT

public:
    enum DisplayType : qint64 { LevelBars = 0, RGBPixels = 1, RGBWPixels = 2, RGBAPixels = 3, RGBAWPixels = 4 };
    static constexpr int kMaxPaintsPerSecond = 30;

    explicit UniverseVisualizer(QWidget *parent = nullptr);

    // Channel 1 first; only the first 512 are drawn.
    QByteArray data() const { return mData; }
    void setData(const QByteArray &data);
    // A value outside the display types draws the frame only.
    qint64 mode() const { return mMode; }
    void setMode(qint64 mode);

    void Render(QPainter &g) const;

    QSize sizeHint() const override { return QSize(516, 40); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QByteArray mData;
    FrameLimiter *mFrames = nullptr;
    qint64 mMode = LevelBars;
};
