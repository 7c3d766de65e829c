// The program's one exception type: a message and, where there is one, an
// error number. It keeps the return addresses of the stack it was made on, so
// that a crash report can list where it came from.
#pragma once

#include <QString>
#include <exception>
#include <execinfo.h>
#include <vector>

class RuntimeException : public std::exception
{
public:
    explicit RuntimeException(const QString &message, int errorNumber = 0)
        : mMessage(message)
        , mUtf8(message.toUtf8())
        , mErrorNumber(errorNumber)
        , mFrames(kMaxFrames)
    {
        mFrames.resize(static_cast<size_t>(qMax(0, backtrace(mFrames.data(), kMaxFrames))));
    }

    const QString &message() const { return mMessage; }
    int errorNumber() const { return mErrorNumber; }
    const char *what() const noexcept override { return mUtf8.constData(); }
    // Innermost first, this constructor's own frame included.
    const std::vector<void *> &frames() const { return mFrames; }

private:
    static constexpr int kMaxFrames = 64;
    QString mMessage;
    QByteArray mUtf8;
    int mErrorNumber;
    std::vector<void *> mFrames;
};
