// The readable form of a crash report's call stack: each frame symbol
// ("Class.Routine%return codes%parameter codes") becomes a signature such as
// "Function Device.GetLastSeenString() as string"; run-time frames and frames
// without a signature are left out, the rest numbered by their place.
#pragma once

#include <QString>
#include <QStringList>

namespace StackCleaner {

// One line "(k)  signature" per kept frame, walking from the last element
// (k = 0) to the first; dropped frames keep their numbers.
QStringList CleanStack(const QStringList &stack);
// The signature, or the empty text for a dropped frame.
QString CleanMangledFunction(const QString &symbol);
// The type names of a text of type codes. A code that marks a type name that
// never comes throws std::out_of_range.
QStringList ParseParams(const QString &codes);
// The start-up and event-loop frames of our run-time, always dropped.
const QStringList &DroppedFrames();

} // namespace StackCleaner
