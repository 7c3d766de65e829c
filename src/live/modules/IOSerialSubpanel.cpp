/*
 * Supplies the serial wording for the log sub-panel it derives from: Take hands over the counters
 * and the log, and the two overrides turn a count and an entry into text.
 */
#include "live/modules/IOSerialSubpanel.h"

#include "common/text/LocaleFormat.h"
#include "common/text/StringConversions.h"
#include "device/controller/messages/ModuleStatusMessage.h"

#include <limits>

IOSerialSubpanel::IOSerialSubpanel(QWidget *parent)
    : IOLogSubpanel(QStringLiteral("IOSerialSubpanel"),
                    { QStringLiteral("Time"), QStringLiteral("Direction"), QStringLiteral("Data") },
                    QStringLiteral("150,70,*"), { 0, 1 },
                    LocaleFormat::Grouped(std::numeric_limits<quint32>::max()), parent)
{ }

bool IOSerialSubpanel::Take(const ModuleStatusMessage &message)
{
    if (!message.hasPortRecord)
        return false;
    // The explicit return type makes the lambda give a reference into the message; without it each
    // entry would be copied.
    return TakeLog(message.serialStatus, message.serialLog.size(),
                   [&](int index) -> const PortLogEntry & { return message.serialLog[index]; });
}

QString IOSerialSubpanel::CountText(quint32 count) const
{
    return LocaleFormat::Grouped(count);
}

QStringList IOSerialSubpanel::EntryTexts(const PortLogEntry &entry) const
{
    if (entry.messageLength() == 0)
        return { QStringLiteral("Receive Error") };
    return { DataText(entry.messageBytes()) };
}

QString IOSerialSubpanel::DataText(const QByteArray &bytes)
{
    QString hex;
    QString characters;
    for (const char c : bytes) {
        // Plain char may be signed: without the cast a byte of 0xFF would compare as -1.
        const auto b = quint8(c);
        hex += StringConversions::Hex8(b) + QLatin1Char(' ');
        characters += b >= 0x20 && b <= 0x7E ? QChar(b) : QChar(u'.');
    }
    return hex + QLatin1Char('(') + characters + QLatin1Char(')');
}
