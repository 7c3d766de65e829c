// A fixed dark panel with a double light frame; owners draw their decorations over it.
#pragma once

#include <QWidget>

class DarkPlacard : public QWidget
{
    Q_OBJECT

public:
    explicit DarkPlacard(QWidget *parent = nullptr);
protected:
    void paintEvent(QPaintEvent *event) override;
signals:
    // After the placard is drawn, with the same painter (its pen still 222222).
    void DrawDecorations(QPainter *g);
};
