// A URL split into scheme, host, port, resource path and query parameters, and
// built again from them. Knows no user name, password or fragment.
#pragma once

#include "common/values/Dictionary.h"

#include <QString>

namespace WebSockets {

class URLComponents
{
public:
    URLComponents() = default;
    // Never fails: whatever the pattern does not take is ignored.
    explicit URLComponents(const QString &url);

    QString Host;
    // -1 when the URL names none.
    qint64 Port = -1;
    // The scheme as written, without "://".
    QString Protocol = QStringLiteral("http");
    // The path after the host, without its leading "/".
    QString Resource;

    // Parameter name to value (text), names matched without regard to case.
    const Dictionary &Parameters() const { return mParameters; }
    void setParameters(const Dictionary &parameters) { mParameters = parameters; }

    QString ParametersToString() const;
    QString ToString() const;

private:
    Dictionary mParameters;
};

} // namespace WebSockets
