// A development aid laid over a whole window: outlines controls in red (a
// cross when hidden) and a splitter's bar, limits and limit offsets in green
// and blue with boxed labels. Marks go into a buffer of the main screen's size;
// a paint copies the part touched since the last clear. No window of the
// program places one, and a bar never connects to one.
#pragma once

#include <QImage>
#include <QWidget>

class SmartSplitter;

class SmartSplitterDebugger : public QWidget
{
    Q_OBJECT

public:
    explicit SmartSplitterDebugger(QWidget *window);

    // The overlay keeps a buffer and paints only while this is on.
    bool debug = false;

    void clearP();
    void markControl(QWidget *control);
    void markSplitter(SmartSplitter *splitter, qint64 lowerLimit, qint64 upperLimit, bool vertical);

    // The region drawn since the last clear, as (min x, min y, max x, max y).
    QRect drawnRegion() const { return QRect(QPoint(minXdrawn, minYdrawn), QPoint(maxXdrawn, maxYdrawn)); }
    bool hasBuffer() const { return !p.isNull(); }
    int boxHeight = 0;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool createP();
    void drawRect(qint64 x, qint64 y, qint64 w, qint64 h);
    void drawLine(qint64 x1, qint64 y1, qint64 x2, qint64 y2);
    void drawBoxedString(const QString &text, qint64 x, qint64 y, int alignment);
    void drawBox(QWidget *control);
    void drawX(QWidget *control);
    QRect controlRect(QWidget *control) const;

    bool alreadyWarned = false;
    int lastHeight = 0;
    int lastWidth = 0;
    int maxXdrawn = 0, maxYdrawn = 0, minXdrawn = 0, minYdrawn = 0;
    QImage p;
    // Grey per pixel: white fully transparent, black opaque.
    QImage mask;
    QColor mColor = Qt::black;
    QFont mFont;
};
