// A mouse wheel's notches as the window system delivers them: spontaneous, so
// Qt hands an ignored notch on to the parents and gives wheel focus, as it
// does for a user's wheel (a notch sent to a widget goes to that widget alone).
#pragma once

#include <QPoint>

class QWidget;

namespace TestSupport {

// Notches at the centre of widget, which must be shown in a window; a
// positive count turns the wheel away from the user (the page moves down,
// showing what lies above), a negative one towards the user.
void wheelNotches(QWidget *widget, int notches);

} // namespace TestSupport
