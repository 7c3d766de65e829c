// A reader's or voice control's Press on a window's buttons, through each
// button's action interface as the desktop's accessibility bus calls it: past
// the modality that keeps the mouse and keys from a window under its question.
#pragma once

#include "TestSupport.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QPointer>
#include <QSignalSpy>
#include <QWidget>

namespace TestSupport {

// True when the button took the Press. Qt's own goes down at once and clicks
// a moment later; that click is waited for here (the button may go with it),
// so that what it sets off runs while the caller's question is still open.
inline bool ReaderPress(QAbstractButton *button)
{
    QAccessibleInterface *reader = button ? QAccessible::queryAccessibleInterface(button) : nullptr;
    if (!reader || !reader->actionInterface())
        return false;
    const QPointer<QAbstractButton> guard(button);
    QSignalSpy pressed(button, &QAbstractButton::pressed);
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    if (pressed.isEmpty() && clicked.isEmpty())
        return false;
    waitFor([&] { return !guard || !clicked.isEmpty(); });
    return true;
}

// The buttons of window a reader could press (those that are enabled), each
// named by its text or accessible name.
inline QList<QPointer<QAbstractButton>> PressableButtons(QWidget *window)
{
    QList<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (button->isEnabled())
            buttons.append(button);
    return buttons;
}

inline QString ButtonName(const QAbstractButton *button)
{
    return button->text().isEmpty() ? button->accessibleName() : button->text();
}

// Presses each of buttons through the bus; the names of those that took it.
inline QStringList PressEach(const QList<QPointer<QAbstractButton>> &buttons)
{
    QStringList took;
    for (const QPointer<QAbstractButton> &button : buttons) {
        if (!button)
            continue;
        const QString name = ButtonName(button);
        if (ReaderPress(button))
            took.append(name);
    }
    return took;
}

} // namespace TestSupport
