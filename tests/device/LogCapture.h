// Collects the lines of the debug log while it lives.
#pragma once

#include "common/DebugExtensions.h"

#include <QLoggingCategory>
#include <QStringList>

// The message handler is a plain function and reaches the object through sCurrent, so only one may
// live at a time: the destructor clears sCurrent rather than putting an earlier one back.
class LogCapture
{
public:
    LogCapture()
    {
        sCurrent = this;
        mPrevious = qInstallMessageHandler(&LogCapture::handle);
        // Qt drops debug messages of a disabled category before they get to the handler.
        const_cast<QLoggingCategory &>(ovDebugLog()).setEnabled(QtDebugMsg, true);
    }
    ~LogCapture()
    {
        const_cast<QLoggingCategory &>(ovDebugLog()).setEnabled(QtDebugMsg, false);
        qInstallMessageHandler(mPrevious);
        sCurrent = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // Other categories go on to the handler that was there before.
        if (sCurrent && context.category && qstrcmp(context.category, "ov.debug") == 0)
            sCurrent->lines.append(message);
        else if (sCurrent && sCurrent->mPrevious)
            sCurrent->mPrevious(type, context, message);
    }

    static inline LogCapture *sCurrent = nullptr;
    QtMessageHandler mPrevious = nullptr;
};
