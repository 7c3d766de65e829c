/*
 * Keeps a table from class name to a function that gives the painted text, and one accessibility
 * factory that looks its keys up there. The interface made for a matching widget calls the
 * function at each Name query, so it holds no copy of the text that could grow old.
 */
#include "controls/PaintedTextAccessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

namespace {

using Shown = std::function<QString(QObject *)>;

QHash<QString, Shown> &Classes()
{
    static QHash<QString, Shown> classes;
    return classes;
}

class PaintedTextInterface : public QAccessibleWidget
{
public:
    PaintedTextInterface(QWidget *control, Shown shown)
        : QAccessibleWidget(control, QAccessible::StaticText)
        , mShown(std::move(shown))
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? mShown(widget()) : QAccessibleWidget::text(kind);
    }

private:
    Shown mShown;
};

QAccessibleInterface *Factory(const QString &key, QObject *object)
{
    // The name first: readers ask for objects still being made or taken
    // apart, which no cast may touch.
    const auto found = Classes().constFind(key);
    // Null leaves the object to the other factories.
    if (found == Classes().cend())
        return nullptr;
    auto *widget = qobject_cast<QWidget *>(object);
    return widget ? new PaintedTextInterface(widget, found.value()) : nullptr;
}

} // namespace

namespace PaintedTextAccessible {

void Install(const char *className, std::function<QString(QObject *)> shown)
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    Q_UNUSED(installed);
    // A second Install for the same class name replaces the function; interfaces already made keep
    // the one they were given.
    Classes().insert(QString::fromLatin1(className), std::move(shown));
}

void Changed(QWidget *control)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace PaintedTextAccessible
