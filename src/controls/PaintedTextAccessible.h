// What assistive tools read of a control that paints a value as text (a list's
// status strip, the LCD): static text whose name is the text it paints now.
// Such a control calls Changed when its text changes, so readers hear the new
// value.
#pragma once

#include <functional>

class QObject;
class QString;
class QWidget;

namespace PaintedTextAccessible {

// Controls of the class are static text named by shown(control): no
// accessible name of their own, the painted text is the name.
void Install(const char *className, std::function<QString(QObject *control)> shown);
// Tells readers that the control's text changed.
void Changed(QWidget *control);

} // namespace PaintedTextAccessible
