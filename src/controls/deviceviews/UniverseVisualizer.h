// A whole DMX universe in a fixed 516 x 37 strip: one thin bar per channel, or
// colour swatches reading consecutive channels as the parts of a pixel. Data
// arrives at the sender's rate (44 Hz and more): the strip is painted only
// where its marks changed, at most kMaxPaintsPerSecond times a second (or in
// its owner's frames), and always ends showing the latest data.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <vector>

class FrameLimiter;

class UniverseVisualizer : public QWidget
{
    Q_OBJECT

public:
    enum DisplayType : qint64 { LevelBars = 0, RGBPixels = 1, RGBWPixels = 2, RGBAPixels = 3, RGBAWPixels = 4 };
    static constexpr int kMaxPaintsPerSecond = 30;

    // Unpaced, the owner shows the data in frames of its own (ShowData), so
    // that the strip paints together with the views beside it.
    explicit UniverseVisualizer(QWidget *parent = nullptr, bool paced = true);

    // Channel 1 first; only the first 512 are drawn.
    QByteArray data() const { return mData; }
    void setData(const QByteArray &data);
    // Paints the changes of the data since it was last shown.
    void ShowData();
    // A value outside the display types draws the frame only.
    qint64 mode() const { return mMode; }
    void setMode(qint64 mode);

    // The whole strip as last asked to be shown.
    void Render(QPainter &g) const;

    QSize sizeHint() const override { return QSize(516, 40); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // One bar or swatch: where it inks and in what colour.
    struct Mark
    {
        QRect rect;
        QRgb color = 0;
        bool operator==(const Mark &) const = default;
    };
    static void MakeMarks(const QByteArray &data, qint64 mode, std::vector<Mark> &marks);
    // Takes the latest data as shown: the columns whose marks it changed.
    QRegion TakeChanges();
    void Render(QPainter &g, const QRegion *region) const;

    QByteArray mData;
    // The data whose marks the strip shows, or was last asked to show.
    QByteArray mShown;
    std::vector<Mark> mShownMarks;
    FrameLimiter *mFrames = nullptr;
    qint64 mMode = LevelBars;
};
