#include "app/AfterFirstPaint.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace AfterFirstPaint {

namespace {

// Watches the application's paint events until every window on screen has had one.
class Watcher : public QObject
{
public:
    Watcher(QObject *context, std::function<void()> call)
        : QObject(context)
        , mCall(std::move(call))
    {
        qApp->installEventFilter(this);
    }

    // True when no window on screen is still to paint.
    bool allPainted() const
    {
        for (const QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible() && !mPainted.contains(window))
                return false;
        return true;
    }

    // The paint pass ends first: the queued call runs after its flush.
    void finish()
    {
        if (mDone)
            return;
        mDone = true;
        qApp->removeEventFilter(this);
        QMetaObject::invokeMethod(this, [this] {
            const std::function<void()> call = std::move(mCall);
            deleteLater();
            call();
        }, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Paint && type != QEvent::Hide) || !watched->isWidgetType()
            || !static_cast<QWidget *>(watched)->isWindow())
            return false;
        if (type == QEvent::Paint) {
            mPainted.insert(watched);
            if (allPainted())
                finish();
        } else if (!mChecking) {
            // A window hidden before its paint holds nothing: asked again once it is gone.
            mChecking = true;
            QMetaObject::invokeMethod(this, [this] {
                mChecking = false;
                if (allPainted())
                    finish();
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> mCall;
    QSet<const QObject *> mPainted;
    bool mChecking = false;
    bool mDone = false;
};

} // namespace

void Run(QObject *context, std::function<void()> call)
{
    auto *watcher = new Watcher(context, std::move(call));
    if (watcher->allPainted())
        watcher->finish();
}

} // namespace AfterFirstPaint
