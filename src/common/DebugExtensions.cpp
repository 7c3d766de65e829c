/*
 * Sends debug lines to a logging category; a failed assertion is logged first, then goes to the
 * installed handler or to a dialog.
 */
#include "common/DebugExtensions.h"

#include "common/Exception.h"
#include "common/SystemHooks.h"

Q_LOGGING_CATEGORY(ovDebugLog, "ov.debug", QtWarningMsg)

namespace DebugExtensions {

void Log(const QString &text)
{
    qCDebug(ovDebugLog).noquote() << text;
}

void Assert(bool condition, const QString &message)
{
    if (!condition)
        Assert(message);
}

void Assert(const QString &message)
{
    Log(message.isEmpty() ? QStringLiteral("Assertion Failed")
                          : QStringLiteral("Assertion Failed: ") + message);
    // An installed handler replaces the dialog; when it returns, so does the assertion, without
    // throwing.
    if (const auto &handler = SystemHooks::assertHandler()) {
        handler(message);
        return;
    }
    // The answer is the button's index; 0, which ShowMessage also gives when no message handler is
    // installed, lets the caller carry on.
    const int answer = SystemHooks::ShowMessage({ SystemHooks::MessageIcon::Caution,
                                                  QStringLiteral("Assertion Failed"),
                                                  message,
                                                  { QStringLiteral("Yes"), QStringLiteral("No") },
                                                  1 });
    if (answer != 0)
        throw RuntimeException(message, -1);
}

} // namespace DebugExtensions
