#include "controls/containers/WindowFit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <limits>

namespace WindowFit {

namespace {

// The free area of the window's screen less its frame, or an empty size without a screen.
QSize Room(const QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return {};
    // The frame's decorations take their part of the free area too.
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    return (screen->availableGeometry().size() - frame.expandedTo(QSize(0, 0))).expandedTo(QSize(1, 1));
}

} // namespace

void FitToScreen(QWidget *window)
{
    if (!window || !window->isWindow())
        return;
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    const QSize room = Room(window);
    const QSize wanted = window->minimumSize().expandedTo(window->minimumSizeHint());
    if (wanted.width() > room.width() || wanted.height() > room.height())
        window->setMinimumSize(wanted.boundedTo(room));
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room));
    // Its place too: the whole frame inside the free area, its edge buttons on the screen.
    const QRect area = screen->availableGeometry();
    const QSize outer = window->size() + frame.expandedTo(QSize(0, 0));
    const QPoint at = window->frameGeometry().topLeft();
    const QPoint inside(qMax(area.left(), qMin(at.x(), area.left() + area.width() - outer.width())),
                        qMax(area.top(), qMin(at.y(), area.top() + area.height() - outer.height())));
    if (inside != at)
        window->move(inside);
}

int RoomWidth(const QWidget *window)
{
    const QWidget *parent = window ? window->parentWidget() : nullptr;
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() : std::numeric_limits<int>::max();
}

namespace {

// Set on a window shown before its frame was known.
constexpr char kAwaitsFrame[] = "ov_windowFitAwaitsFrame";

bool FrameKnown(const QWidget *window)
{
    return window->frameGeometry().size() != window->geometry().size();
}

class Fitter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The event's type first: an object still being made hears events too.
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize
             && type != QEvent::WindowActivate)
            || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && window->isWindow()) {
            FitToScreen(window);
            // A window manager frames a window only once it is on screen, and
            // Qt learns the frame by its first activation: the title bar
            // pushed the window's foot (the editor's Revert and Apply) off a
            // screen it had been fitted to. Fitted again then, once.
            window->setProperty(kAwaitsFrame, !FrameKnown(window));
        } else if ((event->type() == QEvent::Move || event->type() == QEvent::Resize
                    || event->type() == QEvent::WindowActivate)
                   && window->isWindow() && window->property(kAwaitsFrame).toBool() && FrameKnown(window)) {
            window->setProperty(kAwaitsFrame, false);
            FitToScreen(window);
        } else if (event->type() == QEvent::Resize && window->isWindow() && window->isVisible()) {
            // A least size grown after the window was shown (the navigator's
            // inspector tabs, once a device is chosen) made it larger than
            // its screen, at 1280 x 800 and twice the scale past the right edge.
            // A window sized past it on purpose keeps its size.
            const QSize room = Room(window);
            const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
            const auto past = [&room](const QSize &size) {
                return size.width() > room.width() || size.height() > room.height();
            };
            if (room.isValid() && past(window->size()) && past(least))
                FitToScreen(window);
        }
        return false;
    }
};

QPointer<Fitter> &TheFitter()
{
    static QPointer<Fitter> fitter;
    return fitter;
}

} // namespace

void Install()
{
    if (TheFitter() || !qApp)
        return;
    TheFitter() = new Fitter(qApp);
    qApp->installEventFilter(TheFitter());
}

void Uninstall()
{
    delete TheFitter().data();
}

} // namespace WindowFit
