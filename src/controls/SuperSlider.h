// A level slider of a settings page. It moves by a drag, a click on its track
// or its keys while it has them; the wheel over it scrolls the page instead,
// as over a menu, so a page scrolled under the pointer changes no setting.
#pragma once

#include <QSlider>

class SuperSlider : public QSlider
{
    Q_OBJECT

public:
    explicit SuperSlider(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void wheelEvent(QWheelEvent *event) override;
};
