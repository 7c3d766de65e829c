/*
 * Answers assistive tools for a painted button through three optional callbacks: one picks the
 * role, one supplies a name when the base class finds none, and one carries out the press. They
 * are called at each query, so role and name follow the button as it is then.
 */
#include "controls/PaintedButtonAccessible.h"

#include "controls/drawing/InertWindows.h"

#include <QWidget>

PaintedButtonAccessible::PaintedButtonAccessible(QWidget *button, Behaviour behaviour)
    : QAccessibleWidget(button, QAccessible::Button)
    , mBehaviour(std::move(behaviour))
{ }

QAccessible::Role PaintedButtonAccessible::role() const
{
    return mBehaviour.hasMenu && mBehaviour.hasMenu() ? QAccessible::ButtonMenu : QAccessible::Button;
}

QString PaintedButtonAccessible::text(QAccessible::Text kind) const
{
    // The owner's name, or the caption label that names it, else what it paints.
    const QString text = QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name && text.isEmpty()) {
        const QString caption = mBehaviour.caption ? mBehaviour.caption() : QString();
        return caption.isEmpty() ? QStringLiteral("Button") : caption;
    }
    return text;
}

QStringList PaintedButtonAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (widget()->isEnabled() && mBehaviour.press)
        names.prepend(role() == QAccessible::ButtonMenu ? showMenuAction() : pressAction());
    return names;
}

void PaintedButtonAccessible::doAction(const QString &name)
{
    if (!widget()->isEnabled() || InertWindows::Inert(widget()))
        return;
    // Either name presses, whichever one actionNames listed, so an action read before the role
    // changed still works. Without a press callback both go to the base class.
    if ((name == pressAction() || name == showMenuAction()) && mBehaviour.press)
        mBehaviour.press();
    else
        QAccessibleWidget::doAction(name);
}
