#include "controls/drawing/BandedScrollBars.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

namespace {

bool Opaque(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

class BandedStyle : public QProxyStyle
{
public:
    explicit BandedStyle(QStyle *base)
        : QProxyStyle(base)
    { }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        if (control != CC_ScrollBar || !painter) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // A fill covers as many scan lines as the bar is high: bands of rows.
        // An image lays on pixel for pixel only unscaled, whole and mixed over.
        const QRect whole = option->rect;
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        if (whole.height() <= BandedScrollBars::kBandHeight || ratio != 1.0
            || painter->transform().type() > QTransform::TxTranslate || painter->opacity() != 1.0
            || painter->compositionMode() != QPainter::CompositionMode_SourceOver) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // Each band drawn alone on an image of its own: the style may set
        // clips of its own, and an image's edge is one it cannot lift.
        QList<QImage> bands;
        for (int top = whole.top(); top <= whole.bottom(); top += BandedScrollBars::kBandHeight) {
            QImage band(whole.width(), std::min(BandedScrollBars::kBandHeight, whole.bottom() + 1 - top),
                        QImage::Format_ARGB32_Premultiplied);
            band.fill(Qt::transparent);
            QPainter g(&band);
            g.setLayoutDirection(painter->layoutDirection());
            g.setRenderHints(painter->renderHints());
            g.translate(-whole.left(), -top);
            QProxyStyle::drawComplexControl(control, option, &g, widget);
            g.end();
            // Laid on what is beneath, a pixel the style left see-through
            // would mix differently: then the bar is drawn in one pass.
            if (!Opaque(band)) {
                QProxyStyle::drawComplexControl(control, option, painter, widget);
                return;
            }
            bands.append(band);
        }
        int top = whole.top();
        for (const QImage &band : std::as_const(bands)) {
            painter->drawImage(QPoint(whole.left(), top), band);
            top += band.height();
        }
    }
};

} // namespace

namespace BandedScrollBars {

QStyle *Style()
{
    static QPointer<QStyle> style;
    if (!style && qApp) {
        // A second instance of the application's style to draw with; none
        // (no banding) for a style the factory does not make.
        // The platform's style under the program's edges (OutlineStyle): a
        // scroll bar has none of them.
        QStyle *application = QApplication::style();
        if (auto *proxy = qobject_cast<QProxyStyle *>(application))
            application = proxy->baseStyle();
        QStyle *base = QStyleFactory::create(application->name());
        if (!base || qstrcmp(base->metaObject()->className(), application->metaObject()->className()) != 0) {
            delete base;
            return nullptr;
        }
        style = new BandedStyle(base);
        style->setParent(qApp);
    }
    return style;
}

void Apply(QScrollBar *bar)
{
    if (QStyle *banded = Style(); bar && banded)
        bar->setStyle(banded);
}

void Apply(QAbstractScrollArea *area)
{
    if (!area)
        return;
    Apply(area->verticalScrollBar());
    Apply(area->horizontalScrollBar());
}

} // namespace BandedScrollBars
