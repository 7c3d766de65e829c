// A painted button as assistive tools see it: a push button, or a menu button
// when it pops up a menu, whose Press (or Show Menu) action clicks it as the
// pointer does (none without a press). Its name is the owner's accessible
// name or the caption label that names it, else what it paints.
#pragma once

#include <QAccessibleWidget>
#include <functional>

class PaintedButtonAccessible : public QAccessibleWidget
{
public:
    struct Behaviour
    {
        std::function<QString()> caption;
        std::function<bool()> hasMenu;
        std::function<void()> press;
    };

    PaintedButtonAccessible(QWidget *button, Behaviour behaviour);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text kind) const override;
    QStringList actionNames() const override;
    void doAction(const QString &name) override;

private:
    Behaviour mBehaviour;
};
