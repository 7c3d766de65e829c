#include "controls/drawing/InertWindows.h"

#include "common/SystemHooks.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace InertWindows {
namespace {

// The window a window stands over (a dialog's parent's), or none.
QWidget *Under(const QWidget *window)
{
    return window->parentWidget() ? window->parentWidget()->window() : nullptr;
}

bool IsOrStandsOver(const QWidget *window, const QWidget *over)
{
    for (const QWidget *w = window; w; w = Under(w))
        if (w == over)
            return true;
    return false;
}

const QWidget *Root(const QWidget *window)
{
    while (QWidget *under = Under(window))
        window = under;
    return window;
}

// Shown once, hidden since (accepted, rejected, closed): a window never shown
// is only being built.
bool Closed(const QWidget *window)
{
    return window->testAttribute(Qt::WA_WState_ExplicitShowHide) && window->isHidden();
}

// As the platform's modality blocks the mouse and keys: a modal window shown
// over it, its own and those it stands over excepted.
bool BlockedByModal(const QWidget *window)
{
    for (const QWidget *modal : QApplication::topLevelWidgets()) {
        if (modal == window || !modal->isModal() || !modal->isVisible() || IsOrStandsOver(window, modal))
            continue;
        if (modal->windowModality() == Qt::ApplicationModal || Root(modal) == Root(window))
            return true;
    }
    return false;
}

bool UnderQuestion(const QWidget *window)
{
    for (QObject *under : SystemHooks::UnderOpenQuestions()) {
        if (auto *shown = qobject_cast<QWindow *>(under)) {
            if (window->windowHandle() == shown)
                return true;
        } else if (under->isWidgetType()) {
            // A question over a window holds the windows it stands over too.
            if (IsOrStandsOver(static_cast<QWidget *>(under)->window(), window))
                return true;
        }
    }
    return false;
}

} // namespace

bool Inert(const QWidget *control)
{
    if (!control)
        return true;
    const QWidget *window = control->window();
    return Closed(window) || UnderQuestion(window) || BlockedByModal(window);
}

} // namespace InertWindows
