/*
 * Supplies the accessibility interface for buttons and registers the factory that makes it.
 * Install hands ButtonInterface to Qt, which calls it with a class name and an object and gets an
 * Accessible for the listed names. The interface keeps no state of its own: its answers are read
 * from the live button, and tool buttons branch off because their menus and popup modes work
 * differently. doAction tests the enabled state and the window itself, whatever actionNames listed
 * earlier.
 */
#include "controls/ButtonAccessible.h"

#include "common/text/CaptionText.h"
#include "controls/drawing/InertWindows.h"

#include <QAccessibleWidget>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

namespace {

class Accessible : public QAccessibleWidget
{
public:
    explicit Accessible(QAbstractButton *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
        // Qt reports the objects connected to this signal as controlled by the button. It is
        // chosen at construction, so a later setCheckable leaves it as it was.
        addControllingSignal(button->isCheckable() ? QStringLiteral("toggled(bool)")
                                                   : QStringLiteral("clicked()"));
    }

    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
    QPushButton *pushButton() const { return qobject_cast<QPushButton *>(widget()); }
    QToolButton *toolButton() const { return qobject_cast<QToolButton *>(widget()); }
    // Null for a tool button, even one with a menu; its menu is read through toolButton() instead.
    QMenu *menu() const { return pushButton() ? pushButton()->menu() : nullptr; }
    bool isDefault() const { return pushButton() && pushButton()->isDefault(); }

    QAccessible::Role role() const override
    {
        if (QToolButton *tool = toolButton()) {
            if (!tool->menu())
                return tool->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
            // With a delayed popup a plain click still does something besides opening the menu,
            // hence the drop-down role.
            return tool->popupMode() == QToolButton::DelayedPopup ? QAccessible::ButtonDropDown
                                                                  : QAccessible::ButtonMenu;
        }
        if (menu())
            return QAccessible::ButtonMenu;
        // Exclusivity decides here, not the class: an auto-exclusive checkable push button also
        // reads as a radio button.
        if (button()->isCheckable())
            return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
        return QAccessible::Button;
    }

    QString text(QAccessible::Text kind) const override
    {
        QString text;
        if (kind == QAccessible::Name) {
            text = widget()->accessibleName();
            if (text.isEmpty())
                text = CaptionText::WithoutMnemonic(button()->text());
        } else if (kind == QAccessible::Accelerator) {
            // The default button reports Enter in place of its mnemonic; otherwise a caption such
            // as "&Save" gives Alt+S.
            text = isDefault() ? QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText)
                               : QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        }
        return text.isEmpty() ? QAccessibleWidget::text(kind) : text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = button()->isCheckable();
        state.checked = button()->isChecked();
        if (auto *box = qobject_cast<QCheckBox *>(widget()))
            state.checkStateMixed = box->checkState() == Qt::PartiallyChecked;
        state.pressed = button()->isDown();
        state.defaultButton = isDefault();
        state.hasPopup = menu() != nullptr;
        if (QToolButton *tool = toolButton()) {
            state.hotTracked = tool->autoRaise();
            // Replaces the value set above, since menu() is null for tool buttons.
            state.hasPopup = tool->menu() != nullptr;
        }
        return state;
    }

    // A radio button's or check box's is the part a click takes, as Qt's own.
    QRect rect() const override
    {
        const bool radio = qobject_cast<QRadioButton *>(widget());
        if (!button()->isVisible() || (!radio && !qobject_cast<QCheckBox *>(widget())))
            return QAccessibleWidget::rect();
        QStyleOptionButton option;
        // The style works out the rectangle from the text, icon and size in this option, in the
        // button's own coordinates; the final shift turns it into a screen position.
        option.initFrom(button());
        option.text = button()->text();
        option.icon = button()->icon();
        option.iconSize = button()->iconSize();
        const auto element = radio ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect;
        return button()
            ->style()
            ->subElementRect(element, &option, button())
            .translated(button()->mapToGlobal(QPoint(0, 0)));
    }

    QStringList actionNames() const override
    {
        QStringList names;
        // A disabled tool button offers nothing; other disabled buttons keep the base's list.
        if (!widget()->isEnabled())
            return toolButton() ? names : QAccessibleWidget::actionNames();
        if (QToolButton *tool = toolButton()) {
            // As Qt's own: the menu's first; a button whose press is its
            // menu's has no other.
            if (tool->menu())
                names << showMenuAction();
            if (tool->popupMode() == QToolButton::InstantPopup)
                return names;
        }
        if (role() == QAccessible::ButtonMenu)
            names << showMenuAction();
        else
            names << (button()->isCheckable() ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        // The names may have been read before the button was disabled or its window became inert,
        // so both are tested at the moment of acting.
        if (!widget()->isEnabled() || InertWindows::Inert(widget()))
            return;
        if (QToolButton *tool = toolButton()) {
            if (name == pressAction()) {
                tool->click();
            } else if (name == showMenuAction()) {
                if (tool->popupMode() != QToolButton::InstantPopup) {
                    // showMenu does not return until the menu closes, so the button must be set
                    // down before the call.
                    tool->setDown(true);
                    tool->showMenu();
                }
            } else if (name == toggleAction()) {
                tool->click();
            } else {
                QAccessibleWidget::doAction(name);
            }
            return;
        }
        if (name == pressAction() || name == showMenuAction()) {
            // Press and Show Menu are one action here: with a menu both open it, without one both
            // click. animateClick shows the button down and clicks a moment later, while Toggle
            // below clicks at once.
            if (menu())
                pushButton()->showMenu();
            else
                button()->animateClick();
        } else if (name == toggleAction()) {
            button()->click();
        } else {
            QAccessibleWidget::doAction(name);
        }
    }

    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name == pressAction())
            return { button()->shortcut().toString(QKeySequence::NativeText) };
        return {};
    }
};

// Asked before Qt's own factory at each class name: the program's buttons,
// and Qt's push, radio, check and tool buttons wherever the program or Qt
// makes them, and any other button (a tab's close, a line edit's clear) at
// its base class's name (a subclass with an interface of its own,
// SuperCheckbox's, is claimed at its own name first).
QAccessibleInterface *ButtonInterface(const QString &key, QObject *object)
{
    static const QStringList kClasses { QStringLiteral("SuperPushButton"), QStringLiteral("SuperRadioButton"),
                                        QStringLiteral("QPushButton"),     QStringLiteral("QRadioButton"),
                                        QStringLiteral("QCheckBox"),       QStringLiteral("QToolButton"),
                                        QStringLiteral("QAbstractButton") };
    // Qt asks with the object's class name and then its base classes' names, so an unlisted
    // subclass of QPushButton is still taken at "QPushButton". Null leaves the object to the other
    // factories.
    if (!kClasses.contains(key))
        return nullptr;
    auto *button = qobject_cast<QAbstractButton *>(object);
    return button ? new Accessible(button) : nullptr;
}

} // namespace

namespace ButtonAccessible {

void Install()
{
    // The static's initialiser runs on the first call only, so the many constructors that call
    // this register the factory once.
    static const bool installed = [] {
        QAccessible::installFactory(ButtonInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace ButtonAccessible
