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
        if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()) {
            mPainted.insert(watched);
            if (allPainted())
                finish();
        }
        return false;
    }

private:
    std::function<void()> mCall;
    QSet<const QObject *> mPainted;
};

} // namespace

void Run(QObject *context, std::function<void()> call)
{
    auto *watcher = new Watcher(context, std::move(call));
    if (watcher->allPainted())
        watcher->finish();
}

} // namespace AfterFirstPaint
