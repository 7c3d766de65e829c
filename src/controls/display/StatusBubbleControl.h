// A pill-shaped bubble with a coloured status bullet and a caption.
#pragma once

#include <QWidget>

class StatusBubbleControl : public QWidget
{
    Q_OBJECT

public:
    explicit StatusBubbleControl(QWidget *parent = nullptr);
    // 0 good, 1 warning, 2 error.
    qint64 status = 0;
    // 0 full width; 1 content-wide at the left, 2 centred, 3 at the right.
    qint64 align = 0;
    QString caption() const { return mCaption; }
    void setCaption(const QString &caption);
    QString BulletName() const;
    QColor BubbleColor() const;
    // The bubble's box for the font.
    QRect BubbleRect(const QFontMetrics &metrics) const;

protected:
    void paintEvent(QPaintEvent *event) override;
private:
    QString mCaption;
};
