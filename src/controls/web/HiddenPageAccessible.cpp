#include "controls/web/HiddenPageAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QSet>
#include <QWebEngineView>

namespace {

// The interfaces made here: the engine's carry no type information, so they
// are told apart by address, not by a cast.
QSet<const QAccessibleInterface *> &Ours()
{
    static QSet<const QAccessibleInterface *> ours;
    return ours;
}

class HiddenView : public QAccessibleWidget
{
public:
    explicit HiddenView(QWidget *view)
        : QAccessibleWidget(view, QAccessible::Client)
    {
        Ours().insert(this);
    }
    ~HiddenView() override { Ours().remove(this); }

    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
};

// Asked before the engine's factory, for every class a view is made of: a
// view not shown is ours; a shown one is left to the engine.
QAccessibleInterface *Factory(const QString &, QObject *object)
{
    auto *view = qobject_cast<QWebEngineView *>(object);
    if (!view || view->isVisible())
        return nullptr;
    return new HiddenView(view);
}

} // namespace

namespace HiddenPageAccessible {

void Install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Factories installed later are asked first.
    QAccessible::installFactory(&Factory);
}

void Follow(QWidget *view)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(view);
    if (!face || Ours().contains(face) != view->isVisible())
        return;
    // The other kind is made when it is next asked for.
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
}

} // namespace HiddenPageAccessible
