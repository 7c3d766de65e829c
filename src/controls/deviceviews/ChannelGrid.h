// The levels of one DMX universe as numbered tiles in rows that wrap to the
// width and scroll by whole rows under the owner's scroll bar; "No DMX Input
// Detected" without levels. A change of levels repaints only the level texts
// that changed (Qt merges them into at most one paint a frame).
#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRawFont>
#include <QScrollBar>
#include <QStaticText>
#include <QWidget>
#include <utility>
#include <vector>


class ChannelGrid : public QWidget
{
    Q_OBJECT

public:
    explicit ChannelGrid(QWidget *parent = nullptr);

    QByteArray values() const { return mValues; }
    void setValues(const QByteArray &values);
    QScrollBar *scrollControl() const { return mScrollControl; }
    // The grid sets its maximum and page step after a paint that changed the rows.
    void setScrollControl(QScrollBar *scrollBar) { mScrollControl = scrollBar; }
    qint64 startingRow() const { return mStartingRow; }
    void setStartingRow(qint64 row);

    // From the last paint.
    qint64 rowCount() const { return mRowCount; }
    qint64 visibleRows() const { return mVisibleRows; }

    // Draws the grid into a painter of that size and updates the row counts;
    // with a region, only the tiles and texts that reach into it.
    void Render(QPainter &g, int width, int height, const QRegion *region = nullptr);
    // How often the kept ground (background, frame, tiles) was drawn anew.
    int groundFills() const { return mGroundFills; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void UpdateScrollBar();
    // The tiles' texts laid out once for the font (a grid repainted every
    // frame draws up to 1,032 of them), their glyphs kept to be drawn as one
    // run a colour rather than one text at a time.
    struct LaidOutText
    {
        QStaticText text;
        // From the text's top left; empty where the text is not in mRunFont.
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    struct Run
    {
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    // Adds a text centred on x, y to the run, or draws it where it cannot join.
    void AddCentered(QPainter &g, std::vector<LaidOutText> &cache, int index, int x, int y, Run &run);
    void DrawRun(QPainter &g, const Run &run);
    // Where the tile of a channel is in the last paint's layout; empty when not shown.
    QRect TileRect(qsizetype index) const;
    // The part of a tile that the ink of a text centred on that line can cover.
    QRect InkArea(const QRect &tile, int lineY) const;
    void CacheFont(const QFont &font);
    // Fills the background, the frame and the tiles in view (in the region).
    void FillGround(QPainter &g, int width, int height, const QRegion *region);
    // Draws the kept ground (in the region), made anew when its layout or
    // colours changed; false where it cannot be blitted pixel for pixel.
    bool DrawGround(QPainter &g, int width, int height, bool tiles, const QRegion *region);
    // Where in the kept ground the same pixels as in an area of it stand
    // nearest its top.
    QRect GroundSource(const QRect &area, int width, int height) const;
    // Visits the tiles in view with their rectangles; gives the rows and the tiles a row.
    template<typename Visit> std::pair<qint64, int> ForEachTile(int width, int height, Visit visit) const;

    QFont mCachedFont;
    qreal mCachedHalfHeight = 0;
    // What the digits of a number and of a level centred on a tile at 0, 0 can
    // ink, as wide as the widest text drawn.
    QRect mNumberInk;
    QRect mLevelInk;
    // The last paint's layout: its width and tiles a row (0 before the first).
    int mLaidOutWidth = 0;
    int mLaidOutHeight = 0;
    int mTilesPerRow = 0;
    std::vector<LaidOutText> mNumberTexts;
    std::vector<LaidOutText> mLevelTexts;
    QRawFont mRunFont;

    struct Ground
    {
        int width = 0, height = 0, ratio = 0;
        qint64 startingRow = 0;
        qsizetype channels = 0;
        QRgb ground = 0, frame = 0, tile = 0;
        bool operator==(const Ground &) const = default;
    };
    QImage mGround;
    Ground mGroundKey;
    int mGroundFills = 0;

    QByteArray mValues;
    QPointer<QScrollBar> mScrollControl;
    qint64 mRowCount = 0;
    qint64 mStartingRow = 0;
    qint64 mVisibleRows = 0;
};
