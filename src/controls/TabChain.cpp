#include "controls/TabChain.h"

#include <QWidget>

namespace TabChain {

void After(QWidget *from, const QList<QWidget *> &buttons)
{
    QWidget *previous = from;
    for (QWidget *button : buttons) {
        QWidget::setTabOrder(previous, button);
        previous = button;
    }
}

void AfterForm(QWidget *form, const QList<QWidget *> &buttons)
{
    // The form's controls need not stand together in the chain: a row added
    // later stands at the window's end.
    QWidget *last = nullptr;
    for (QWidget *w = form->nextInFocusChain(); w != form; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && form->isAncestorOf(w))
            last = w;
    if (last)
        After(last, buttons);
}

} // namespace TabChain
