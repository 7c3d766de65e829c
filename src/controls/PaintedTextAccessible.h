// What assistive tools read of a control that paints a value as text (a list's
// status strip, the LCD): static text whose name is the text it paints now.
// Such a control calls Changed when its text changes, so readers hear the new
// value.
#pragma once

#include <QString>
#include <functional>

class QObject;
class QWidget;

namespace PaintedTextAccessible {

// Controls of the class are static text named by shown(control): no
// accessible name of their own, the painted text is the name.
void Install(const char *className, std::function<QString(QObject *control)> shown);
// Install for a class whose shownText() is what it paints, once whatever
// the number of controls made.
template <class Control>
void InstallFor(const char *className)
{
    static const bool installed = [className] {
        Install(className, [](QObject *control) { return static_cast<Control *>(control)->shownText(); });
        return true;
    }();
    (void)installed;
}
// Tells readers that the control's text changed.
void Changed(QWidget *control);

} // namespace PaintedTextAccessible
