// A rounded panel in the appearance's colour; a tinted one has a frame and may point down with an arrow.
#pragma once

#include <QPainterPath>
#include <QWidget>

class RoundedPlacard : public QWidget
{
    Q_OBJECT

public:
    explicit RoundedPlacard(QWidget *parent = nullptr);
    bool hasArrow = false;
    bool hasArrowPlaceholder = false;
    // An invalid colour, or opaque black, leaves the placard untinted.
    QColor tint;
    bool Tinted() const;
    // The outline of a tinted placard.
    QPainterPath OutlinePath() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
