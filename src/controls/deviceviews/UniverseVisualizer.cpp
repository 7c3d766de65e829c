#include "controls/deviceviews/UniverseVisualizer.h"

#include "common/colors/ColorExtensions.h"
#include "controls/drawing/FrameLimiter.h"

#include <QPainter>
#include <QVarLengthArray>

UniverseVisualizer::UniverseVisualizer(QWidget *parent)
    : QWidget(parent)
    , mFrames(new FrameLimiter(kMaxPaintsPerSecond, [this] { update(); }, this))
{
    setAccessibleName(tr("Universe Levels"));
}

void UniverseVisualizer::setData(const QByteArray &data)
{
    if (data == mData)
        return;
    mData = data;
    mFrames->Request();
}

void UniverseVisualizer::setMode(qint64 mode)
{
    mMode = mode;
    update();
}

void UniverseVisualizer::Render(QPainter &g) const
{
    const QRect strip(0, 2, 516, 37);
    g.fillRect(strip, ColorExtensions::UIColor(2));
    g.setPen(ColorExtensions::UIColor(42));
    g.setBrush(Qt::NoBrush);
    g.drawRect(QRectF(strip).adjusted(0.5, 0.5, -0.5, -0.5));
    if (mData.isEmpty())
        return;

    const qsizetype last = qMin<qsizetype>(mData.size(), 512) - 1;
    const auto level = [&](qsizetype off) -> qint64 { return off <= last ? quint8(mData.at(off)) : 0; };
    switch (mMode) {
    case LevelBars: {
        // One call for all the bars: the painter's cost is per call, not per line.
        QVarLengthArray<QLineF, 512> bars;
        for (qsizetype i = 0; i <= last; ++i)
            bars.append(QLineF(QPointF(i + 2.5, 36), QPointF(i + 2.5, 36 - level(i) / 8.0)));
        g.setPen(ColorExtensions::UIColor(22));
        g.drawLines(bars.constData(), int(bars.size()));
        break;
    }
    case RGBPixels:
        for (qsizetype off = 0; off < last; off += 3)
            g.fillRect(int(off + 2), 4, off >= 510 ? 2 : 3, 33, QColor(int(level(off)), int(level(off + 1)), int(level(off + 2))));
        break;
    case RGBWPixels:
    case RGBAPixels:
        for (qsizetype off = 0; off < last; off += 4) {
            const QColor swatch = mMode == RGBWPixels
                                      ? ColorExtensions::RGBWToColor(level(off), level(off + 1), level(off + 2), level(off + 3))
                                      : ColorExtensions::RGBAToColor(level(off), level(off + 1), level(off + 2), level(off + 3));
            g.fillRect(int(off + 2), 4, 4, 33, swatch);
        }
        break;
    case RGBAWPixels:
        for (qsizetype off = 0; off < last; off += 5) {
            const QColor swatch = ColorExtensions::RGBAWToColor(level(off), level(off + 1), level(off + 2), level(off + 3), level(off + 4));
            g.fillRect(int(off + 2), 4, off >= 510 ? 2 : 5, 33, swatch);
        }
        break;
    default:
        break;
    }
}

void UniverseVisualizer::paintEvent(QPaintEvent *)
{
    mFrames->Ran();
    QPainter g(this);
    Render(g);
}
