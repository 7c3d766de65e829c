// The one way a name goes into a Dravish string: a backslash before every `"`
// and `\`, nothing else changed, so that an ordinary name gives exactly the
// command's bytes and a quote in a name cannot end the string early. The quotes
// around the string stay where each command writes them.
#pragma once

#include <QByteArray>
#include <QString>

namespace DravishStrings {

QString Escape(const QString &text);
// A controller's reply that refuses a command: it begins "Error: ", in any case.
bool IsErrorReply(const QByteArray &reply);

} // namespace DravishStrings
