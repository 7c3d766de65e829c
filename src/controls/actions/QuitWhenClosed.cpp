#include "controls/actions/QuitWhenClosed.h"

#include "common/HookTable.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

struct Hooks
{
    QuitWhenClosed::Ending ending;
};

Hooks Exit()
{
    return { [] { QCoreApplication::exit(0); } };
}

using Table = HookTable<Hooks, Exit>;

bool gQuitting = false;
QWidget *gAsking = nullptr;
bool gAskingDeferred = false;
QList<QPointer<QWidget>> gWaiting;
// Open questions and sheets the quit waits for the user to answer.
QList<QPointer<QWidget>> gSheets;
QPointer<QWidget> gLast;

bool Open(const QWidget *w)
{
    return w->isVisible() && w->windowType() != Qt::Desktop && !w->testAttribute(Qt::WA_DontShowOnScreen);
}

// A question or sheet open over another open window: the user answers it
// (what it leads to may ask or send), the quit does not close it for them.
QWidget *OwnerAsked(const QWidget *w)
{
    if (!Open(w) || w->windowModality() == Qt::NonModal || !w->parentWidget())
        return nullptr;
    QWidget *owner = w->parentWidget()->window();
    return owner != w && Open(owner) ? owner : nullptr;
}

void Pass();

// Runs the next pass once a waited-for window has gone (hidden or deleted).
class Watcher : public QObject
{
public:
    using QObject::QObject;

    static void Watch(QWidget *window)
    {
        auto *watcher = new Watcher(window);
        window->installEventFilter(watcher);
    }

    // A child of its window: deleted with it, should it go unhidden.
    ~Watcher() override
    {
        if (!mFired)
            Again();
    }

    static void Again()
    {
        QMetaObject::invokeMethod(qApp, [] { Pass(); }, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && watched == parent()) {
            mFired = true;
            Again();
            deleteLater();
        }
        return false;
    }

private:
    bool mFired = false;
};

void Pass()
{
    if (!gQuitting)
        return;
    gWaiting.removeIf([](const QPointer<QWidget> &w) { return !w || !Open(w); });
    QWidgetList windows = QApplication::topLevelWidgets();
    if (gLast) {
        windows.removeAll(gLast.data());
        windows.append(gLast.data());
    }
    // The quit waits for open questions and sheets, and their windows with
    // them; one left open by its window's close goes as before.
    gSheets.removeIf([](const QPointer<QWidget> &w) { return !w || !OwnerAsked(w); });
    QWidgetList asking;
    for (QWidget *window : std::as_const(windows)) {
        if (!OwnerAsked(window))
            continue;
        asking.append(OwnerAsked(window));
        if (gSheets.contains(window))
            continue;
        gSheets.append(window);
        Watcher::Watch(window);
    }
    for (QWidget *window : windows) {
        if (!Open(window) || gWaiting.contains(window) || gSheets.contains(window) || asking.contains(window))
            continue;
        if (window == gLast && (!gWaiting.isEmpty() || !gSheets.isEmpty()))
            break;
        const QPointer<QWidget> guard(window);
        gAsking = window;
        gAskingDeferred = false;
        const bool closed = window->close();
        gAsking = nullptr;
        if (closed || !guard || !Open(guard))
            continue;
        if (!gAskingDeferred) {
            // Refused: the program stays, the window shows what it refused.
            gQuitting = false;
            gWaiting.clear();
            gSheets.clear();
            return;
        }
        gWaiting.append(guard);
        Watcher::Watch(guard);
    }
    gWaiting.removeIf([](const QPointer<QWidget> &w) { return !w || !Open(w); });
    if (!gWaiting.isEmpty() || !gSheets.isEmpty())
        return;
    gQuitting = false;
    Table::Current().ending();
}

} // namespace

namespace QuitWhenClosed {

void Quit()
{
    if (QCoreApplication::closingDown())
        return;
    gQuitting = true;
    gWaiting.clear();
    gSheets.clear();
    Pass();
}

void ClosesLast(QWidget *window)
{
    gLast = window;
}

void Deferred(QWidget *window)
{
    if (window == gAsking)
        gAskingDeferred = true;
}

void Refused(QWidget *window)
{
    if (!gQuitting || !gWaiting.contains(window))
        return;
    gQuitting = false;
    gWaiting.clear();
    gSheets.clear();
}

bool Quitting()
{
    return gQuitting;
}

void SetEnding(Ending ending)
{
    Table::Install(&Hooks::ending, std::move(ending));
}

} // namespace QuitWhenClosed
