// A paint device that draws nothing and keeps what was drawn on it: how many
// rectangles and pictures (and which part of each image), and each text with
// where it starts.
#pragma once

#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPointF>
#include <QSize>
#include <QString>
#include <climits>

// Stands in for a real surface: a QPainter opened on it gets the built-in engine from
// paintEngine(), reports its state changes there and then sends its drawing calls. The engine
// keeps the last transform it was told and uses it to place texts. Results are read from the
// public engine member, and nothing resets them, so they add up over every painter used on the
// same device. Polygons and paths leave no trace.
class RecordingPaintDevice : public QPaintDevice
{
public:
    explicit RecordingPaintDevice(QSize size)
        : mSize(size)
    {
    }

    struct Text
    {
        QPointF at; // the baseline's start, in the device's pixels
        QString text;
    };

    struct Engine : QPaintEngine
    {
        Engine()
            : QPaintEngine(QPaintEngine::AllFeatures)
        {
        }
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &state) override
        {
            // Only the flagged parts of the state are valid, so the transform is taken when it
            // changed and kept for the texts that follow.
            if (state.state() & QPaintEngine::DirtyTransform)
                transform = state.transform();
        }
        // Counts without noting a source, so imageSources can be shorter than pictures.
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { ++pictures; }
        void drawImage(const QRectF &, const QImage &, const QRectF &source, Qt::ImageConversionFlags) override
        {
            ++pictures;
            imageSources.append(source);
        }
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
        void drawPath(const QPainterPath &) override { }
        // One call may carry several rectangles, hence count rather than one.
        void drawRects(const QRect *, int count) override { rects += count; }
        void drawRects(const QRectF *, int count) override { rects += count; }
        void drawTextItem(const QPointF &at, const QTextItem &item) override
        {
            texts.append({ transform.map(at), item.text() });
        }
        Type type() const override { return QPaintEngine::User; }
        int rects = 0;
        int pictures = 0;
        // The part of each image drawn, in the image's pixels.
        QList<QRectF> imageSources;
        QList<Text> texts;
        QTransform transform;
    } engine;

    QPaintEngine *paintEngine() const override { return const_cast<Engine *>(&engine); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return mSize.width();
        case PdmHeight:
            return mSize.height();
        case PdmWidthMM:
            // 25.4 mm per inch at 96 dpi, in whole numbers: 100 pixels give 25400 / 960 = 26.
            // Dividing first would give 0.
            return mSize.width() * 254 / 960;
        case PdmHeightMM:
            return mSize.height() * 254 / 960;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize mSize;
};
