// The program's one exception type: a message and, where there is one, an error number.
#pragma once

#include <QString>
#include <exception>

class RuntimeException : public std::exception
{
public:
    explicit RuntimeException(const QString &message, int errorNumber = 0)
        : mMessage(message)
        , mUtf8(message.toUtf8())
        , mErrorNumber(errorNumber)
    { }

    const QString &message() const { return mMessage; }
    int errorNumber() const { return mErrorNumber; }
    const char *what() const noexcept override { return mUtf8.constData(); }

private:
    QString mMessage;
    QByteArray mUtf8;
    int mErrorNumber;
};
