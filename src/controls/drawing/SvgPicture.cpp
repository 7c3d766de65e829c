/*
 * Keeps a parsed SVG document and draws it either into a new image or straight into a painter. A
 * load that fails drops the renderer, so size queries and drawing, which check isValid() first,
 * then give an empty result.
 */
#include "controls/drawing/SvgPicture.h"

#include <QPainter>
#include <QSvgRenderer>

// Defined here, where QSvgRenderer is complete: the header only forward declares it, and
// unique_ptr could not delete it there.
SvgPicture::SvgPicture() = default;
SvgPicture::~SvgPicture() = default;
SvgPicture::SvgPicture(SvgPicture &&) noexcept = default;
SvgPicture &SvgPicture::operator=(SvgPicture &&) noexcept = default;

bool SvgPicture::load(const QString &path)
{
    mRenderer = std::make_unique<QSvgRenderer>();
    if (!mRenderer->load(path))
        mRenderer.reset();
    return isValid();
}

bool SvgPicture::loadData(const QByteArray &svg)
{
    mRenderer = std::make_unique<QSvgRenderer>();
    if (!mRenderer->load(svg))
        mRenderer.reset();
    return isValid();
}

bool SvgPicture::isValid() const
{
    return mRenderer && mRenderer->isValid();
}

QSize SvgPicture::defaultSize() const
{
    return isValid() ? mRenderer->defaultSize() : QSize();
}

QImage SvgPicture::render(const QSize &size, qreal devicePixelRatio) const
{
    if (!isValid() || size.isEmpty())
        return {};
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    mRenderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    painter.end();
    // Set only after painting: set earlier, the painter would scale by it too, and the bounds,
    // given in pixels, would overrun the image.
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

void SvgPicture::render(QPainter *painter, const QRectF &bounds) const
{
    if (isValid() && painter && !bounds.isEmpty())
        mRenderer->render(painter, bounds);
}
