#include "controls/drawing/IndicatorCore.h"

#include "controls/drawing/GraphicsExtensions.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QThread>
#include <vector>

namespace IndicatorCore {

namespace {

QColor RGB(quint32 rgb)
{
    return QColor(int(rgb >> 16 & 255), int(rgb >> 8 & 255), int(rgb & 255));
}

constexpr quint32 kDark = 0x181818;
constexpr quint32 kRed = 0xFF0022;
constexpr quint32 kGreen = 0x00FF44;
constexpr quint32 kBlue = 0x0066FF;
constexpr quint32 kYellow = 0xFFFF22;
constexpr quint32 kMagenta = 0xFF22FF;
constexpr quint32 kCyan = 0x22FFFF;
constexpr quint32 kWhite = 0xFFFFFF;
constexpr quint32 kUndefined = 0x804000;

struct Row
{
    quint8 value;
    quint32 on;
    quint32 off;
    quint8 flash;
};

constexpr Row kRows[] = {
    { 0, kDark, kDark, 0 },       { 1, kRed, kDark, 0 },        { 2, kRed, kDark, 3 },
    { 3, kRed, kDark, 1 },        { 4, kGreen, kDark, 0 },      { 5, kYellow, kDark, 0 },
    { 6, kYellow, kGreen, 3 },    { 7, kYellow, kGreen, 1 },    { 8, kGreen, kDark, 3 },
    { 9, kYellow, kRed, 3 },      { 10, kYellow, kDark, 3 },    { 12, kGreen, kDark, 1 },
    { 13, kYellow, kRed, 1 },     { 15, kYellow, kDark, 1 },    { 16, kBlue, kDark, 0 },
    { 17, kMagenta, kDark, 0 },   { 18, kMagenta, kBlue, 3 },   { 19, kMagenta, kBlue, 1 },
    { 20, kCyan, kDark, 0 },      { 21, kWhite, kDark, 0 },     { 32, kBlue, kDark, 3 },
    { 34, kMagenta, kDark, 3 },   { 40, kCyan, kDark, 3 },      { 42, kWhite, kDark, 3 },
    { 48, kBlue, kDark, 1 },      { 51, kMagenta, kDark, 1 },   { 60, kCyan, kDark, 1 },
    { 63, kWhite, kDark, 1 },
};

} // namespace

void GetLEDInfoFromPCBValue(quint8 value, QColor &onColor, QColor &offColor, quint8 &flashMode)
{
    flashMode = 0;
    offColor = RGB(kDark);
    onColor = RGB(kUndefined);
    for (const Row &row : kRows) {
        if (row.value == value) {
            onColor = RGB(row.on);
            offColor = RGB(row.off);
            flashMode = row.flash;
            return;
        }
    }
}

QColor DarkColor()
{
    return RGB(kDark);
}

bool GetLEDFlashState(quint8 flashMode, qint64 phase)
{
    switch (flashMode) {
    case 1:
        return phase >= 0 && phase <= 3;
    case 2:
        return phase == 0 || phase == 1 || phase == 4 || phase == 5;
    case 3:
        return phase == 0 || phase == 2 || phase == 4 || phase == 6;
    case 4:
        return phase != 5 && phase != 7;
    default:
        return true;
    }
}

namespace {

void PaintFill(QPainter &g, const QColor &color, const QSizeF &size)
{
    g.setPen(Qt::NoPen);
    g.setBrush(color);
    g.drawEllipse(QRectF(1, 1, size.width() - 2, size.height() - 2));
}

void PaintRim(QPainter &g, const QSizeF &size)
{
    g.setPen(QPen(RGB(0x333333), 2));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(QRectF(0, 0, size.width(), size.height()));
}

// One layer of an LED (its fill in one colour, or its rim) as painted on a
// transparent picture of the device's pixels.
struct Layer
{
    QSize pixels;
    int ratio;
    bool rim;
    // Its full precision: colours alike in 8 bits may premultiply apart.
    quint64 fill;
    QImage image;
};

const QImage &CachedLayer(const QSize &pixels, int ratio, const QColor *fill)
{
    // The LEDs of a window use a few sizes and a dozen colours.
    static std::vector<Layer> layers;
    const bool rim = !fill;
    const quint64 key = fill ? quint64(fill->rgba64()) : 0;
    for (const Layer &layer : layers)
        if (layer.rim == rim && layer.fill == key && layer.ratio == ratio && layer.pixels == pixels)
            return layer.image;
    if (layers.size() >= 64)
        layers.clear();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF size = QSizeF(pixels) / ratio;
    if (fill)
        PaintFill(p, *fill, size);
    else
        PaintRim(p, size);
    p.end();
    layers.push_back({ pixels, ratio, rim, key, std::move(image) });
    return layers.back().image;
}

} // namespace

void DrawLED(QPainter &g, const QColor &color)
{
    const QPaintDevice *device = g.device();
    const bool picture = device->devType() == QInternal::Image || device->devType() == QInternal::Pixmap;
    const qreal ratio = device->devicePixelRatioF();
    QSizeF size(device->width(), device->height());
    if (picture)
        size /= ratio;
    g.save();
    // Each layer blended from a kept picture gives the very pixels of painting
    // it (the blend of a coverage is the blend of the colour premultiplied by
    // it), where the picture lands on whole device pixels and nothing scales,
    // fades or composes otherwise. The fill and the rim stay two layers: one
    // picture of both would round their overlap once instead of twice.
    const QTransform &at = g.transform();
    const auto whole = [](qreal v) { return qFuzzyIsNull(v - qRound(v)); };
    // The kept pictures belong to the GUI thread, where widgets paint.
    const QCoreApplication *app = QCoreApplication::instance();
    const bool guiThread = app && QThread::currentThread() == app->thread();
    if (guiThread && g.testRenderHint(QPainter::Antialiasing) && whole(ratio) && at.type() <= QTransform::TxTranslate
        && whole(at.dx()) && whole(at.dy()) && g.opacity() == 1.0
        && g.compositionMode() == QPainter::CompositionMode_SourceOver) {
        const QSize pixels = picture ? QSize(device->width(), device->height())
                                     : QSize(device->width(), device->height()) * qRound(ratio);
        g.drawImage(QPointF(0, 0), CachedLayer(pixels, qRound(ratio), &color));
        g.drawImage(QPointF(0, 0), CachedLayer(pixels, qRound(ratio), nullptr));
    } else {
        PaintFill(g, color, size);
        PaintRim(g, size);
    }
    g.restore();
}

void DrawLED(QPainter &g, const QColor &color, double x, double y, double radius)
{
    const int cx = int(x);
    const int cy = int(y);
    g.save();
    g.setPen(QPen(color, 2));
    GraphicsExtensions::FillCenteredCircle(g, cx, cy, int(radius - 1));
    g.setPen(QPen(RGB(0x333333), 2));
    GraphicsExtensions::DrawCenteredCircle(g, cx, cy, int(radius));
    g.restore();
}

SlotLEDs::SlotLEDs()
{
    mOn.fill(DarkColor());
    mShown.fill(DarkColor());
}

bool SlotLEDs::Take(int k, quint8 indicator, qint64 phase)
{
    QColor on;
    QColor off;
    quint8 mode = 0;
    GetLEDInfoFromPCBValue(indicator, on, off, mode);
    if (on == mOn[size_t(k)] && mode == mFlash[size_t(k)])
        return false;
    mOn[size_t(k)] = on;
    mFlash[size_t(k)] = mode;
    mShown[size_t(k)] = GetLEDFlashState(mode, phase) ? on : DarkColor();
    return true;
}

bool SlotLEDs::Step(int k, qint64 phase)
{
    const QColor next = GetLEDFlashState(mFlash[size_t(k)], phase) ? mOn[size_t(k)] : DarkColor();
    if (next == mShown[size_t(k)])
        return false;
    mShown[size_t(k)] = next;
    return true;
}

} // namespace IndicatorCore
