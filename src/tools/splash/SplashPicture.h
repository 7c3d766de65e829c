// The splash's picture drawn ahead, on a thread of its own, while the start
// goes on: reading and drawing its SVG was most of the splash's first paint.
// The start owns the one in the making; the splash's first paint takes it and
// draws it as it is, which gives the same pixels as drawing the SVG there.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

class QThread;

class SplashPicture
{
public:
    // Starts drawing the picture of name, size points large, for the
    // appearance and the device pixel ratio. Nothing starts for a picture that
    // is no SVG, or a ratio that gives no whole number of pixels.
    SplashPicture(const QString &name, const QSize &size, bool dark, qreal devicePixelRatio);
    // Waits for the thread.
    ~SplashPicture();
    SplashPicture(const SplashPicture &) = delete;
    SplashPicture &operator=(const SplashPicture &) = delete;

    // The picture of the one in the making, waited for, when it was drawn for
    // this name, size, appearance and ratio; else a null image. It is handed
    // out once: a later window draws the SVG itself.
    static QImage Take(const QString &name, const QSize &size, bool dark, qreal devicePixelRatio);

private:
    QString mName;
    QSize mSize;
    bool mDark;
    qreal mRatio;
    QImage mImage;
    std::unique_ptr<QThread> mThread;
};
