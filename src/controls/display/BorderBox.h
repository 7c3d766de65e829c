// A one-pixel frame in a muted interface colour around a group of read-only fields.
#pragma once

#include <QWidget>

class BorderBox : public QWidget
{
    Q_OBJECT

public:
    explicit BorderBox(QWidget *parent = nullptr);
protected:
    void paintEvent(QPaintEvent *event) override;
};
