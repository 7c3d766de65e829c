// The built-in touchscreen of a show controller: the latest screen image at its
// natural size from the top-left corner, and the mouse as touches (1 touch,
// 2 move, 0 release) in the image's own pixels, sent to the controller.
// A picture is decoded when it is painted or asked for, not when it comes:
// pictures that come faster than frames, or while the view is hidden, cost
// only their copy.
#pragma once

#include "device/controller/Morvantis.h"

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QWidget>



class TouchscreenView : public QWidget
{
    Q_OBJECT

public:
    explicit TouchscreenView(QWidget *parent = nullptr);

    Morvantis *morvantis() const { return mMorvantis; }
    void setMorvantis(Morvantis *morvantis) { mMorvantis = morvantis; }

    // PNG data becomes the image; empty or undecodable data leaves none.
    virtual void SetPNGData(const QByteArray &data);
    const QImage &image() const;
    // Pictures decoded so far.
    int decodes() const { return mDecodes; }

    QSize sizeHint() const override { return QSize(480, 128); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool inside(const QPoint &at) const;
    void send(qint16 code, int x, int y);

    QPointer<Morvantis> mMorvantis;
    // The newest data, until the image is next needed.
    mutable QByteArray mPending;
    mutable bool mHasPending = false;
    mutable QImage mImage;
    mutable int mDecodes = 0;
    int mLastX = 0;
    int mLastY = 0;
};
