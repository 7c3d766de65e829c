// Our run-time's call stacks in the frame-symbol form the stack cleaner reads:
// each demangled C++ frame "Ns::Class::Routine(int, QString const&)" becomes
// "Ns.Class.Routine%%i4s". Frames without a C++ name stay as the system writes
// them (they appear raw and are left out of the cleaned stack).
#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <vector>

namespace RuntimeFrames {

// Outermost frame first, so that the innermost is the last element (number 0).
QStringList Symbols(const std::vector<void *> &innermostFirst);
// The frame symbol of one demangled C++ name; empty when it is not one.
QString SymbolFor(const QString &demangled);
// The parameter codes of one C++ type ("const QString&" gives "s").
QString TypeCode(const QString &type);
// A class name written with "." between its scopes ("RuntimeException").
QString TypeName(const std::exception &error);

} // namespace RuntimeFrames
