// Where Tab goes after a form whose controls come and go: the buttons that
// act on it (Revert and Apply, Cancel and Apply) follow its last control,
// whichever window hosts it.
#pragma once

#include <QList>

class QWidget;

namespace TabChain {

// Tab runs from `from` through `buttons` in their order, whatever order they
// were made in.
void After(QWidget *from, const QList<QWidget *> &buttons);
// Tab from the last Tab stop inside form (in the window's order) goes on to
// the buttons: controls made or embedded after the window was built end the
// window's chain, past its buttons. A disabled or hidden one is passed over,
// as Tab does.
void AfterForm(QWidget *form, const QList<QWidget *> &buttons);

} // namespace TabChain
