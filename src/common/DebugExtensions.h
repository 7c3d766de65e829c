// The program's debug log and run-time assertion.
#pragma once

#include <QLoggingCategory>
#include <QString>
#include <exception>

Q_DECLARE_LOGGING_CATEGORY(ovDebugLog)

namespace DebugExtensions {

// Accepts a line and discards it. The category "ov.debug" (off by default) may
// mirror it while debugging; callers never hand it a password.
void Log(const QString &text);

// Nothing while condition holds; otherwise logs "Assertion Failed: message" and
// asks through a caution dialog whether to go on ("Yes") or fail ("No"), which
// throws RuntimeException with error number -1 and the message.
void Assert(bool condition, const QString &message);
void Assert(const QString &message);

// Runs work as the top of an operation (an event of the loop): a failure ends
// it and is logged as "operation: message".
template<typename Work> void AtTop(const char *operation, Work work)
{
    try {
        work();
    } catch (const std::exception &error) {
        Log(QString::fromLatin1(operation) + QStringLiteral(": ") + QString::fromUtf8(error.what()));
    }
}

} // namespace DebugExtensions
