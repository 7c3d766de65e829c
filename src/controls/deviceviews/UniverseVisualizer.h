// A whole DMX universe in a fixed 516 x 37 strip: one thin bar per channel, or
// colour swatches reading consecutive channels as the parts of a pixel.
#pragma once

#include <QByteArray>
#include <QWidget>

class UniverseVisualizer : public QWidget
{
    Q_OBJECT

public:
    enum DisplayType : qint64 { LevelBars = 0, RGBPixels = 1, RGBWPixels = 2, RGBAPixels = 3, RGBAWPixels = 4 };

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
    qint64 mMode = LevelBars;
};
