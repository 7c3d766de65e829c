// The program's one way to draw SVG: QtSvg behind this wrapper.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

class QPainter;
class QRectF;
class QSvgRenderer;

class SvgPicture
{
public:
    SvgPicture();
    ~SvgPicture();
    SvgPicture(SvgPicture &&) noexcept;
    SvgPicture &operator=(SvgPicture &&) noexcept;

    // False (and an invalid picture) for a missing or unreadable file.
    bool load(const QString &path);
    bool loadData(const QByteArray &svg);
    bool isValid() const;
    // The size the document declares (its width and height, else its view box).
    QSize defaultSize() const;
    // Rendered into a transparent image of size × devicePixelRatio pixels.
    QImage render(const QSize &size, qreal devicePixelRatio = 1.0) const;
    // Drawn straight into the painter, filling bounds: no image in between.
    void render(QPainter *painter, const QRectF &bounds) const;

private:
    std::unique_ptr<QSvgRenderer> mRenderer;
};
