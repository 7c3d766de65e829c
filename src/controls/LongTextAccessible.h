// What assistive tools read of a field made for long plain text: its text,
// selection and cursor, and characters where the field paints them (it paints
// the part around the cursor itself, scrolled otherwise than QLineEdit's own
// idea of its line, so Qt's line-edit interface would point beside the glyphs).
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace LongTextAccessible {

// The factory SuperTextField installs: an interface for long-text fields only.
QAccessibleInterface *Make(const QString &key, QObject *object);

} // namespace LongTextAccessible
