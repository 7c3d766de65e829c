// A thin horizontal line from the picture "Separator_Sprite": its two ends unscaled, its middle column stretched over the width.
#pragma once

#include <QWidget>

class SuperSeparator : public QWidget
{
    Q_OBJECT

public:
    explicit SuperSeparator(QWidget *parent = nullptr);
    // The three slices: (source columns, target x and width) for a width.
    struct Slice
    {
        int sourceX, sourceWidth, targetX, targetWidth;
    };
    static QList<Slice> Slices(int width);

protected:
    void paintEvent(QPaintEvent *event) override;
};
