// A picture scaled into the control, replaced by its dark twin in the dark appearance.
#pragma once

#include <QPixmap>
#include <QWidget>

class DarkModeCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit DarkModeCanvas(QWidget *parent = nullptr);
    QPixmap backdrop;
    QPixmap darkModeBackgrop;
    // The picture the next paint draws (none: nothing is drawn).
    QPixmap Current() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
