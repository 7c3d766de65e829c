// Bars that show a quantity: BarGraph, a level from 0 to 1 coloured by three
// thresholds; BarGraphControl, numbered segments the user picks from up to a
// limit; SegmentedBarGraph, a meter of equal segments lit up to a value.
#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

class BarGraph : public QWidget
{
    Q_OBJECT

public:
    explicit BarGraph(QWidget *parent = nullptr);

    float value() const { return mValue; }
    void setValue(float value);
    QColor barColor() const { return mBarColor; }
    void setBarColor(const QColor &color);
    int border = 1;
    float levelGreen = 0.0f;
    float levelYellow = 0.6f;
    float levelRed = 0.85f;

    QColor FillColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    float mValue = 0;
    QColor mBarColor { 0, 0, 0 };
};

class BarGraphControl : public QWidget
{
    Q_OBJECT

public:
    explicit BarGraphControl(QWidget *parent = nullptr);

    int segments = 0;
    int value() const { return mValue; }
    void setValue(int value);
    int limitIndex() const { return mLimitIndex; }
    void setLimitIndex(int limit);
    bool dragging() const { return mDragging; }

    QRect SegmentRect(int index) const;
    int FindSegmentForXY(int x, int y) const;
    // The label font: small when the first segment is narrower than 18 px.
    QFont LabelFont() const;

    QSize sizeHint() const override { return QSize(396, 48); }

signals:
    void UserChanged();
    void ValueChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void Pick(int index);

    int mValue = 0;
    int mLimitIndex = 0;
    bool mDragging = false;
    bool mHighlighted = false;
};

class SegmentedBarGraph : public QWidget
{
    Q_OBJECT

public:
    explicit SegmentedBarGraph(QWidget *parent = nullptr);

    int segments() const { return mSegments; }
    void setSegments(int segments);
    double minimum() const { return mMinimum; }
    void setMinimum(double minimum);
    double maximum() const { return mMaximum; }
    void setMaximum(double maximum);
    float value() const { return mValue; }
    void setValue(float value);
    bool border = false;
    QColor onColor { 0x00, 0xDD, 0x22 };
    QColor offColor { 0x18, 0x18, 0x18 };

    int segmentWidth() const { return mSegmentWidth; }
    void CalcSegmentWidth();
    // The left edges of the segments and whether each is lit.
    QList<QPair<int, bool>> Segments() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    int mSegments = 32;
    double mMinimum = 0.0;
    double mMaximum = 1.0;
    float mValue = 0.0f;
    int mSegmentWidth = 0;
    bool mOpened = false;
};
