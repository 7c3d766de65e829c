// A small ring in a menu button's colour, beside the touchscreen's menu rows.
#pragma once

#include <QColor>
#include <QWidget>

class MVMenuButtonThumbnail : public QWidget
{
    Q_OBJECT

public:
    explicit MVMenuButtonThumbnail(QWidget *parent = nullptr);

    QColor borderColor() const { return mBorderColor; }
    void setBorderColor(const QColor &color);

    QSize sizeHint() const override { return QSize(16, 16); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor mBorderColor { Qt::black };
};
