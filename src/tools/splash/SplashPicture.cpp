/*
 * Renders one SVG on a worker thread and hands the image over through a static function that finds
 * the object by a file-wide pointer. The constructor registers the object and may start the
 * thread; the image is read only after waiting for that thread.
 */
#include "tools/splash/SplashPicture.h"

#include "controls/drawing/Pictures.h"
#include "controls/drawing/SvgPicture.h"

#include <QThread>
#include <cmath>

namespace {

SplashPicture *gCurrent = nullptr;

// A fractional ratio would scale the drawn picture once more on the way in.
bool WholePixels(const QSize &size, qreal ratio)
{
    // A 359-point side at ratio 1.5 gives 538.5 pixels and is refused; at 2 it gives 718 and
    // passes.
    const auto whole = [ratio](int points) {
        const qreal pixels = points * ratio;
        return std::abs(pixels - std::round(pixels)) < 1e-9;
    };
    return ratio > 0 && whole(size.width()) && whole(size.height());
}

} // namespace

SplashPicture::SplashPicture(const QString &name, const QSize &size, bool dark, qreal devicePixelRatio)
    : mName(name)
    , mSize(size)
    , mDark(dark)
    , mRatio(devicePixelRatio)
{
    gCurrent = this;
    // The file is found here: the picture registry belongs to this thread.
    const QString path = Pictures::FileFor(name, dark);
    if (!path.endsWith(QLatin1String(".svg")) || size.isEmpty() || !WholePixels(size, devicePixelRatio))
        return;
    mThread.reset(QThread::create([this, path] {
        SvgPicture svg;
        if (svg.load(path))
            mImage = svg.render(mSize, mRatio);
    }));
    mThread->start();
}

SplashPicture::~SplashPicture()
{
    // The thread writes into this object's members, so it must end before they are destroyed.
    if (mThread)
        mThread->wait();
    if (gCurrent == this)
        gCurrent = nullptr;
}

QImage SplashPicture::Take(const QString &name, const QSize &size, bool dark, qreal devicePixelRatio)
{
    SplashPicture *current = gCurrent;
    if (!current || !current->mThread)
        return {};
    current->mThread->wait();
    if (current->mName != name || current->mSize != size || current->mDark != dark
        || !qFuzzyCompare(current->mRatio, devicePixelRatio))
        return {};
    // Moving the image out leaves a null one for the next caller.
    return std::exchange(current->mImage, QImage());
}
