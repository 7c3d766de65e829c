// One colour-tag toggle of the navigator's tag filter. It reports a completed
// press (UserPressed); its owner switches selected.
#pragma once

#include <QWidget>

class TagFilterButton : public QWidget
{
    Q_OBJECT

public:
    explicit TagFilterButton(QWidget *parent = nullptr);

    bool selected() const { return mSelected; }
    void setSelected(bool selected);
    // 1 red, 2 orange, 3 yellow, 4 green, 5 blue, 6 purple, 7 gray; other: no tag.
    qint64 tag = 0;
    bool pressed() const { return mPressed; }
    static QString IconName(qint64 tag);
    // The opacity the icon is drawn at.
    qreal IconOpacity() const;

    QSize sizeHint() const override { return QSize(26, 26); }

signals:
    void UserPressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool mPressed = false;
    bool mSelected = false;
};
