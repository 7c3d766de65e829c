// The levels of one DMX universe as numbered tiles in rows that wrap to the
// width and scroll by whole rows under the owner's scroll bar; "No DMX Input
// Detected" without levels. Every change asks for a repaint (Qt merges them
// into at most one paint a frame).
#pragma once

#include <QByteArray>
#include <QFont>
#include <QPointer>
#include <QScrollBar>
#include <QStaticText>
#include <QWidget>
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

    // Draws the grid into a painter of that size and updates the row counts.
    void Render(QPainter &g, int width, int height);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void UpdateScrollBar();
    // The tiles' texts laid out once for the font: a grid repainted every
    // frame draws up to 1,032 of them.
    void DrawCentered(QPainter &g, std::vector<QStaticText> &cache, int index, int x, int y);

    QFont mCachedFont;
    qreal mCachedHalfHeight = 0;
    std::vector<QStaticText> mNumberTexts;
    std::vector<QStaticText> mLevelTexts;

    QByteArray mValues;
    QPointer<QScrollBar> mScrollControl;
    qint64 mRowCount = 0;
    qint64 mStartingRow = 0;
    qint64 mVisibleRows = 0;
};
