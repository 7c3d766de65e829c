#include "controls/actions/CommandChain.h"

#include "controls/actions/ActionRegistry.h"
#include "controls/actions/CommandTarget.h"
#include "controls/actions/QuitWhenClosed.h"
#include "controls/drawing/InertWindows.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QWidget>

namespace CommandChain {

namespace {

CommandTarget *gApplicationTarget = nullptr;
bool gPending = false;
// The window whose menu bar was opened last.
QPointer<QWidget> gMenuWindow;
// That window while its menu is open, and for the turn in which the menu
// closes and its item runs; the count tells one opening from the next.
QPointer<QWidget> gMenuOpenOn;
quint64 gMenuOpenings = 0;

// The Edit items that text controls carry out with their own slots.
const char *EditSlot(const QString &name)
{
    if (name == QLatin1String("EditUndo"))
        return "undo()";
    if (name == QLatin1String("EditCut"))
        return "cut()";
    if (name == QLatin1String("EditCopy"))
        return "copy()";
    if (name == QLatin1String("EditPaste"))
        return "paste()";
    if (name == QLatin1String("EditClear"))
        return "del()";
    if (name == QLatin1String("EditSelectAll"))
        return "selectAll()";
    return nullptr;
}

bool EditWidgetHandles(QWidget *widget, const QString &name)
{
    const char *slot = EditSlot(name);
    return widget && slot && widget->metaObject()->indexOfMethod(slot) >= 0
           && widget->metaObject()->indexOfMethod("selectAll()") >= 0;
}

QList<QObject *> Chain()
{
    QList<QObject *> chain;
    QWidget *widget = QApplication::focusWidget();
    if (!widget)
        widget = QApplication::activeWindow();
    // A menu opened on a window other than the one with the keys (a click
    // on its menu bar that has not yet activated it, as right after a
    // question over another window): its commands are its own window's.
    if (gMenuOpenOn && (!widget || widget->window() != gMenuOpenOn))
        widget = gMenuOpenOn->focusWidget() ? gMenuOpenOn->focusWidget() : gMenuOpenOn.data();
    // No window active (a question over the window has just closed and
    // nothing gave the window back its activation): the menu the user opens
    // is still that window's, and so are its commands.
    if (!widget && gMenuWindow)
        widget = gMenuWindow->focusWidget() ? gMenuWindow->focusWidget() : gMenuWindow.data();
    for (; widget; widget = widget->parentWidget())
        chain.append(widget);
    return chain;
}

// A window of the chain that takes no action now: the window a command would
// go to, or one a question or modal window on the chain stands over (the
// chain of a question's own box runs on to the window it was asked over).
bool ChainInert(const QList<QObject *> &chain)
{
    for (QObject *object : chain)
        if (auto *widget = qobject_cast<QWidget *>(object);
            widget && widget->isWindow() && InertWindows::Inert(widget))
            return true;
    return false;
}

} // namespace

void SetApplicationTarget(CommandTarget *target)
{
    gApplicationTarget = target;
    StateChanged();
}

CommandTarget *ApplicationTarget()
{
    return gApplicationTarget;
}

bool IsHandled(const QString &name)
{
    for (QObject *object : Chain()) {
        auto *widget = qobject_cast<QWidget *>(object);
        if (EditWidgetHandles(widget, name))
            return true;
        if (auto *target = dynamic_cast<CommandTarget *>(object); target && target->HandlesCommand(name))
            return true;
    }
    if (name == QLatin1String("FileQuit"))
        return true;
    return gApplicationTarget && gApplicationTarget->HandlesCommand(name);
}

bool Dispatch(const QString &name, int index)
{
    for (QObject *object : Chain()) {
        auto *widget = qobject_cast<QWidget *>(object);
        if (EditWidgetHandles(widget, name))
            return QMetaObject::invokeMethod(widget, QByteArray(EditSlot(name)).chopped(2).constData());
        if (auto *target = dynamic_cast<CommandTarget *>(object);
            target && target->HandlesCommand(name) && target->RunCommand(name, index))
            return true;
    }
    if (gApplicationTarget && gApplicationTarget->HandlesCommand(name) && gApplicationTarget->RunCommand(name, index))
        return true;
    if (name == QLatin1String("FileQuit")) {
        QuitWhenClosed::Quit();
        return true;
    }
    return false;
}

bool Refuses()
{
    return ChainInert(Chain());
}

bool Choose(const QString &name, int index)
{
    if (Refuses())
        return false;
    return Dispatch(name, index);
}

void UpdateEnabling()
{
    gPending = false;
    for (QAction *action : ActionRegistry::AllActions())
        action->setEnabled(ActionRegistry::IsAutoEnabled(action) && IsHandled(ActionRegistry::CommandName(action)));
    if (gApplicationTarget)
        gApplicationTarget->MenuBarSelected();
    // The front window, then its focused control.
    QList<QObject *> chain = Chain();
    QList<CommandTarget *> targets;
    for (auto it = chain.crbegin(); it != chain.crend(); ++it) {
        if (auto *target = dynamic_cast<CommandTarget *>(*it))
            targets.append(target);
    }
    for (CommandTarget *target : targets)
        target->MenuBarSelected();
}

void MenuAboutToShow(QMenu *menu)
{
    QWidget *owner = menu;
    while (qobject_cast<QMenu *>(owner) && owner->parentWidget())
        owner = owner->parentWidget();
    gMenuWindow = qobject_cast<QMenu *>(owner) ? nullptr : owner->window();
    gMenuOpenOn = gMenuWindow;
    const quint64 opening = ++gMenuOpenings;
    QObject::connect(
        menu, &QMenu::aboutToHide, menu,
        [opening] {
            QTimer::singleShot(0, QCoreApplication::instance(), [opening] {
                if (opening == gMenuOpenings)
                    gMenuOpenOn = nullptr;
            });
        },
        Qt::SingleShotConnection);
    UpdateEnabling();
}

void StateChanged()
{
    if (gPending || !QCoreApplication::instance())
        return;
    gPending = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (gPending)
            UpdateEnabling();
    });
}

namespace {

// Every list's change of its choice: the items' enabling and the texts that
// name what is chosen ("Remove "Stage"…") follow it, as the bus reads them
// with no menu open. A list that already had the keys changed no focus, and
// Remove named the device chosen before. Its selection model is final once
// it is first shown.
class ChoiceWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    // Every object's events pass here, the web engine's too, whose classes
    // carry no type information for the sanitizer's check.
    __attribute__((no_sanitize("vptr"))) bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish)
            if (auto *view = qobject_cast<QAbstractItemView *>(watched); view && view->selectionModel()) {
                connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [] { StateChanged(); });
                connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, [] { StateChanged(); });
            }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void Install()
{
    static bool installed = false;
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (installed || !application)
        return;
    installed = true;
    QObject::connect(application, &QApplication::focusChanged, application, [] { StateChanged(); });
    QObject::connect(application, &QGuiApplication::focusWindowChanged, application, [] { StateChanged(); });
    application->installEventFilter(new ChoiceWatch(application));
}

} // namespace CommandChain
