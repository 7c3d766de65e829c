// Every one-line text field (the program's SuperTextField and any QLineEdit
// Qt or the program makes) as assistive tools read and edit it: its text,
// selection and cursor, and its characters where the field shows them, as
// Qt's own line-edit interface reads them (a read-only field is not
// editable, where Qt 6.4 calls it both). Setting, inserting, deleting or
// replacing text through the bus (a reader's or voice control's dictation)
// asks the field's window first (InertWindows): the bus writes past the
// modality that keeps the keys from a window under its question, and into a
// window that has closed. Qt's own interface is private, so this one stands
// in its place.
//
// A SuperTextField's characters are placed as it paints them: a long-text
// field (ForLongPlainText) paints the part around the cursor at a scroll of
// its own, not at QLineEdit's.
#pragma once

namespace TextFieldAccessible {

// Once, at start-up and from each SuperTextField's constructor.
void Install();

} // namespace TextFieldAccessible
