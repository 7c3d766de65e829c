#include "controls/deviceviews/ChannelGrid.h"

#include "common/colors/ColorExtensions.h"
#include "controls/drawing/GraphicsExtensions.h"

#include <QPainter>
#include <QScrollBar>

ChannelGrid::ChannelGrid(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(tr("DMX Levels"));
}

void ChannelGrid::setValues(const QByteArray &values)
{
    mValues = values;
    update();
}

void ChannelGrid::setStartingRow(qint64 row)
{
    mStartingRow = row;
    update();
}

void ChannelGrid::UpdateScrollBar()
{
    if (!mScrollControl)
        return;
    mScrollControl->setMaximum(int(mVisibleRows < mRowCount ? mRowCount - mVisibleRows : 0));
    mScrollControl->setPageStep(int(qMax<qint64>(mVisibleRows - 1, 0)));
}

void ChannelGrid::DrawCentered(QPainter &g, std::vector<QStaticText> &cache, int index, int x, int y)
{
    if (size_t(index) >= cache.size())
        cache.resize(size_t(index) + 1);
    QStaticText &text = cache[size_t(index)];
    if (text.text().isEmpty()) {
        text.setText(QString::number(&cache == &mNumberTexts ? index + 1 : index));
        text.setTextFormat(Qt::PlainText);
        text.prepare(g.transform(), g.font());
    }
    // Centred as DrawFullyCenteredString centres: on the advance and the line height.
    g.drawStaticText(QPointF(x - int(text.size().width()) / 2.0, y - mCachedHalfHeight), text);
}

void ChannelGrid::Render(QPainter &g, int width, int height)
{
    g.fillRect(0, 0, width, height, ColorExtensions::UIColor(2));
    g.setPen(ColorExtensions::UIColor(42));
    g.setBrush(Qt::NoBrush);
    g.drawRect(QRectF(0.5, 0.5, width - 1, height - 1));

    QRect tile(6, 6, 24, 28);
    qint64 skip = mStartingRow;
    qint64 rows = 1;
    QFont font = g.font();
    if (!mValues.isEmpty()) {
        font.setPixelSize(10);
        g.setFont(font);
        if (font != mCachedFont) {
            mCachedFont = font;
            mCachedHalfHeight = QFontMetricsF(font).height() / 2.0;
            mNumberTexts.clear();
            mLevelTexts.clear();
        }
        const QColor tileColor = ColorExtensions::UIColor(36);
        const QColor numberColor = ColorExtensions::UIColor(42);
        const QColor levelColor = ColorExtensions::UIColor(22);
        for (qsizetype i = 0; i < mValues.size(); ++i) {
            // Every channel is laid out so the rows are counted; only those in view are drawn.
            if (skip <= 0 && tile.top() < height) {
                g.fillRect(tile, tileColor);
                const int cx = tile.left() + tile.width() / 2;
                g.setPen(numberColor);
                DrawCentered(g, mNumberTexts, int(i), cx, tile.top() + 8);
                g.setPen(levelColor);
                DrawCentered(g, mLevelTexts, quint8(mValues.at(i)), cx, tile.top() + 19);
            }
            tile.translate(tile.width() + 2, 0);
            if (tile.left() + tile.width() >= width - 6) {
                if (skip > 0)
                    --skip;
                else
                    tile.translate(0, tile.height() + 2);
                tile.moveLeft(6);
                ++rows;
            }
        }
    } else {
        font.setPixelSize(18);
        g.setFont(font);
        g.setPen(ColorExtensions::UIColor(40));
        GraphicsExtensions::DrawFullyCenteredString(g, tr("No DMX Input Detected"), width / 2, 36);
    }

    const qint64 visible = (height - 2) / 30;
    if (rows != mRowCount || visible != mVisibleRows) {
        mRowCount = rows;
        mVisibleRows = visible;
        UpdateScrollBar();
    }
}

void ChannelGrid::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    Render(g, width(), height());
}
