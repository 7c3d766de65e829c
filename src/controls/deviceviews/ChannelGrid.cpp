#include "controls/deviceviews/ChannelGrid.h"

#include "common/colors/ColorExtensions.h"
#include "controls/drawing/GraphicsExtensions.h"

#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <QVarLengthArray>
#include <algorithm>
#include <limits>
#include <tuple>

ChannelGrid::ChannelGrid(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(tr("DMX Levels"));
    // Render fills every pixel: nothing behind the grid needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

namespace {

constexpr int kMargin = 6;
constexpr int kTileWidth = 24;
constexpr int kTileHeight = 28;
constexpr int kGap = 2;
// The centres of the number and level lines from the tile's top.
constexpr int kNumberY = 8;
constexpr int kLevelY = 19;

} // namespace

void ChannelGrid::setValues(const QByteArray &values)
{
    // Only level texts change within one layout: their tiles' level areas repaint.
    const bool sameLayout = mTilesPerRow > 0 && mLaidOutWidth == width() && mLaidOutHeight == height()
        && !values.isEmpty() && values.size() == mValues.size();
    if (!sameLayout) {
        mValues = values;
        update();
        return;
    }
    const char *before = mValues.constData();
    const char *after = values.constData();
    // One area a row, from its first changed level to its last: a region of
    // few rectangles clips the paint cheaply.
    const qsizetype count = values.size();
    for (qsizetype start = mStartingRow * mTilesPerRow; start < count; start += mTilesPerRow) {
        const qsizetype end = qMin<qsizetype>(start + mTilesPerRow, count);
        qsizetype first = start;
        while (first < end && before[first] == after[first])
            ++first;
        if (first == end)
            continue;
        qsizetype last = end - 1;
        while (before[last] == after[last])
            --last;
        const QRect tile = TileRect(first);
        // The rows below the view.
        if (tile.isEmpty())
            break;
        update(InkArea(tile, kLevelY) | InkArea(TileRect(last), kLevelY));
    }
    mValues = values;
}

QRect ChannelGrid::TileRect(qsizetype index) const
{
    if (mTilesPerRow <= 0)
        return {};
    const qint64 row = index / mTilesPerRow - mStartingRow;
    const int top = int(kMargin + row * (kTileHeight + kGap));
    if (row < 0 || top >= mLaidOutHeight)
        return {};
    return { int(kMargin + (index % mTilesPerRow) * (kTileWidth + kGap)), top, kTileWidth, kTileHeight };
}

QRect ChannelGrid::InkArea(const QRect &tile, int lineY) const
{
    // Tiles stand on whole pixels: one line's area moves with them.
    return (lineY == kNumberY ? mNumberInk : mLevelInk).translated(tile.left() + tile.width() / 2, tile.top());
}

void ChannelGrid::CacheFont(const QFont &font)
{
    if (font == mCachedFont)
        return;
    mCachedFont = font;
    const QFontMetricsF metrics(font);
    mCachedHalfHeight = metrics.height() / 2.0;
    // Every digit's ink below the line's top, as wide as the widest text drawn (a channel number).
    const QRectF digits = metrics.tightBoundingRect(QStringLiteral("0123456789"));
    const qreal half = qMax<qreal>(metrics.horizontalAdvance(QStringLiteral("8888")), kTileWidth) / 2 + 1;
    const QRectF ink(-half, metrics.ascent() + digits.top(), 2 * half, digits.height());
    // A pixel more on each side for the glyphs' antialiasing.
    const auto line = [&](int lineY) {
        return ink.translated(0, lineY - mCachedHalfHeight).toAlignedRect().adjusted(-1, -1, 1, 1);
    };
    mNumberInk = line(kNumberY);
    mLevelInk = line(kLevelY);
    mNumberTexts.clear();
    mLevelTexts.clear();
    mRunFont = QRawFont();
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

void ChannelGrid::AddCentered(QPainter &g, std::vector<LaidOutText> &cache, int index, int x, int y, Run &run)
{
    if (size_t(index) >= cache.size())
        cache.resize(size_t(index) + 1);
    LaidOutText &laidOut = cache[size_t(index)];
    if (laidOut.text.size().isEmpty()) {
        const QString text = QString::number(&cache == &mNumberTexts ? index + 1 : index);
        laidOut.text.setText(text);
        laidOut.text.setTextFormat(Qt::PlainText);
        laidOut.text.prepare(g.transform(), g.font());
        // The same line as the laid-out text's: its glyphs land where it draws them.
        QTextLayout layout(text, g.font());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1e6);
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        if (runs.size() == 1) {
            if (!mRunFont.isValid())
                mRunFont = runs.front().rawFont();
            if (runs.front().rawFont() == mRunFont) {
                laidOut.glyphs = runs.front().glyphIndexes();
                laidOut.positions = runs.front().positions();
            }
        }
    }
    // Centred as DrawFullyCenteredString centres: on the advance and the line height.
    const QPointF at(x - int(laidOut.text.size().width()) / 2.0, y - mCachedHalfHeight);
    if (laidOut.glyphs.isEmpty()) {
        g.drawStaticText(at, laidOut.text);
        return;
    }
    run.glyphs.append(laidOut.glyphs);
    for (const QPointF &position : laidOut.positions)
        run.positions.append(at + position);
}

void ChannelGrid::DrawRun(QPainter &g, const Run &run)
{
    if (run.glyphs.isEmpty())
        return;
    QGlyphRun glyphs;
    glyphs.setRawFont(mRunFont);
    glyphs.setGlyphIndexes(run.glyphs);
    glyphs.setPositions(run.positions);
    g.drawGlyphRun(QPointF(0, 0), glyphs);
}

bool ChannelGrid::DrawGround(QPainter &g, int width, int height, bool tiles, const QRegion *region)
{
    // Kept as one picture only where it lands on whole device pixels; a scaled
    // blit would smooth its edges.
    const qreal ratio = g.device() ? g.device()->devicePixelRatioF() : 1.0;
    const QTransform &at = g.transform();
    const auto whole = [](qreal v) { return qFuzzyIsNull(v - qRound(v)); };
    if (!tiles || !whole(ratio) || at.type() > QTransform::TxTranslate || !whole(at.dx()) || !whole(at.dy()))
        return false;
    const QRgb colors[] = { ColorExtensions::UIColor(2).rgba(), ColorExtensions::UIColor(42).rgba(),
                            ColorExtensions::UIColor(36).rgba() };
    const Ground key { width, height, qRound(ratio), mStartingRow, mValues.size(), colors[0], colors[1], colors[2] };
    if (mGround.isNull() || !(key == mGroundKey)) {
        mGround = QImage(QSize(width, height) * qRound(ratio), QImage::Format_ARGB32_Premultiplied);
        mGround.setDevicePixelRatio(ratio);
        QPainter p(&mGround);
        FillGround(p, width, height, nullptr);
        mGroundKey = key;
        ++mGroundFills;
    }
    if (!region) {
        g.drawImage(0, 0, mGround);
        return true;
    }
    // Each area is copied from the same place in the first row when that has
    // the same pixels: the changed levels of every row then read one small
    // band of the kept picture, which stays in the cache, not all of it.
    const int scale = qRound(ratio);
    for (const QRect &area : *region) {
        const QRect from = GroundSource(area, width, height);
        g.drawImage(area.topLeft(), mGround, QRect(from.topLeft() * scale, from.size() * scale));
    }
    return true;
}

QRect ChannelGrid::GroundSource(const QRect &area, int width, int height) const
{
    constexpr int pitch = kTileHeight + kGap;
    if (area.top() < kMargin)
        return area;
    // The tiles a row as ForEachTile wraps them at this width.
    int perRow = 1;
    while (kMargin + perRow * (kTileWidth + kGap) + kTileWidth < width - kMargin)
        ++perRow;
    const qint64 row = (area.top() - kMargin) / pitch;
    const int top = int(kMargin + row * pitch);
    // Rows in view whose tiles are all there look alike between their tiles'
    // top and bottom, the frame's bottom line apart.
    const auto whole = [&](qint64 inView) { return (mStartingRow + inView + 1) * perRow <= mValues.size(); };
    if (row == 0 || area.bottom() >= top + kTileHeight || area.bottom() >= height - 1 || !whole(row) || !whole(0))
        return area;
    return area.translated(0, kMargin - top);
}

void ChannelGrid::FillGround(QPainter &g, int width, int height, const QRegion *region)
{
    g.fillRect(0, 0, width, height, ColorExtensions::UIColor(2));
    g.setPen(ColorExtensions::UIColor(42));
    g.setBrush(Qt::NoBrush);
    g.drawRect(QRectF(0.5, 0.5, width - 1, height - 1));
    if (mValues.isEmpty())
        return;
    const QColor tileColor = ColorExtensions::UIColor(36);
    ForEachTile(width, height, [&](qsizetype, const QRect &tile) {
        if (!region || region->intersects(tile))
            g.fillRect(tile, tileColor);
    });
}

template<typename Visit> std::pair<qint64, int> ChannelGrid::ForEachTile(int width, int height, Visit visit) const
{
    QRect tile(kMargin, kMargin, kTileWidth, kTileHeight);
    qint64 skip = mStartingRow;
    qint64 rows = 1;
    int tilesPerRow = 0;
    for (qsizetype i = 0; i < mValues.size(); ++i) {
        // Every channel is laid out so the rows are counted; only those in view are visited.
        if (skip <= 0 && tile.top() < height)
            visit(i, tile);
        tile.translate(tile.width() + kGap, 0);
        if (tile.left() + tile.width() >= width - kMargin) {
            if (tilesPerRow == 0)
                tilesPerRow = int(i + 1);
            if (skip > 0)
                --skip;
            else
                tile.translate(0, tile.height() + kGap);
            tile.moveLeft(kMargin);
            ++rows;
        }
    }
    return { rows, tilesPerRow == 0 ? int(mValues.size()) : tilesPerRow };
}

void ChannelGrid::Render(QPainter &g, int width, int height, const QRegion *region)
{
    // The ground, the frame and the tiles change only with the layout and the
    // colours: a paint of changed levels blits them instead of filling each tile.
    if (!DrawGround(g, width, height, !mValues.isEmpty(), region))
        FillGround(g, width, height, region);

    qint64 rows = 1;
    QFont font = g.font();
    int tilesPerRow = 0;
    if (!mValues.isEmpty()) {
        font.setPixelSize(10);
        g.setFont(font);
        CacheFont(font);
        const QColor numberColor = ColorExtensions::UIColor(42);
        const QColor levelColor = ColorExtensions::UIColor(22);
        // The tiles in view and in the region, and whether their number is; their
        // texts follow in two passes, one pen each.
        struct Shown
        {
            int index;
            QRect tile;
            bool number;
        };
        std::vector<Shown> shown;
        shown.reserve(size_t(mValues.size()));
        // The region's areas that reach into the row being visited: a tile is
        // in the region when it meets one of them (most often the one a row).
        QVarLengthArray<QRect, 8> rowAreas;
        int rowTop = std::numeric_limits<int>::min();
        const auto inRegion = [&](const QRect &r) {
            return !region || std::any_of(rowAreas.begin(), rowAreas.end(), [&](const QRect &a) { return a.intersects(r); });
        };
        std::tie(rows, tilesPerRow) = ForEachTile(width, height, [&](qsizetype i, const QRect &tile) {
            if (region && tile.top() != rowTop) {
                rowTop = tile.top();
                const QRect reach = tile | InkArea(tile, kNumberY) | InkArea(tile, kLevelY);
                const QRect band(-kTileWidth, reach.top(), width + 2 * kTileWidth, reach.height());
                rowAreas.clear();
                for (const QRect &area : *region)
                    if (area.intersects(band))
                        rowAreas.append(area);
            }
            if (inRegion(tile))
                shown.push_back({ int(i), tile, inRegion(InkArea(tile, kNumberY)) });
        });
        g.setPen(numberColor);
        Run numbers;
        for (const Shown &at : shown)
            if (at.number)
                AddCentered(g, mNumberTexts, at.index, at.tile.left() + at.tile.width() / 2, at.tile.top() + kNumberY,
                            numbers);
        DrawRun(g, numbers);
        g.setPen(levelColor);
        Run levels;
        levels.glyphs.reserve(3 * qsizetype(shown.size()));
        levels.positions.reserve(3 * qsizetype(shown.size()));
        for (const Shown &at : shown)
            AddCentered(g, mLevelTexts, quint8(mValues.at(at.index)), at.tile.left() + at.tile.width() / 2,
                        at.tile.top() + kLevelY, levels);
        DrawRun(g, levels);
    } else {
        font.setPixelSize(18);
        g.setFont(font);
        g.setPen(ColorExtensions::UIColor(40));
        GraphicsExtensions::DrawFullyCenteredString(g, tr("No DMX Input Detected"), width / 2, 36);
    }
    mTilesPerRow = tilesPerRow;
    mLaidOutWidth = width;
    mLaidOutHeight = height;

    const qint64 visible = (height - 2) / 30;
    if (rows != mRowCount || visible != mVisibleRows) {
        mRowCount = rows;
        mVisibleRows = visible;
        UpdateScrollBar();
    }
}

void ChannelGrid::paintEvent(QPaintEvent *event)
{
    QPainter g(this);
    const QRegion region = event->region();
    Render(g, width(), height(), &region);
}
