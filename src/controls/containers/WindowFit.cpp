#include "controls/containers/WindowFit.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace WindowFit {

void FitToScreen(QWidget *window)
{
    if (!window || !window->isWindow())
        return;
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    // The frame's decorations take their part of the free area too.
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    const QSize room = (screen->availableGeometry().size() - frame.expandedTo(QSize(0, 0))).expandedTo(QSize(1, 1));
    const QSize wanted = window->minimumSize().expandedTo(window->minimumSizeHint());
    if (wanted.width() > room.width() || wanted.height() > room.height())
        window->setMinimumSize(wanted.boundedTo(room));
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room));
}

namespace {

class Fitter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            FitToScreen(static_cast<QWidget *>(watched));
        return false;
    }
};

} // namespace

void Install()
{
    static Fitter *fitter = nullptr;
    if (fitter || !qApp)
        return;
    fitter = new Fitter(qApp);
    qApp->installEventFilter(fitter);
}

} // namespace WindowFit
