#include "live/modules/IOMIDISubpanel.h"

#include "device/controller/messages/ModuleStatusMessage.h"

#include <limits>

IOMIDISubpanel::IOMIDISubpanel(QWidget *parent)
    : IOLogSubpanel(QStringLiteral("IOMIDISubpanel"),
                    { QStringLiteral("Time"), QStringLiteral("Direction"), QStringLiteral("Channel"),
                      QStringLiteral("Event"), QStringLiteral("Hex Data") },
                    QStringLiteral("150,70,60,*,*"), { 1, 2 },
                    QString::number(std::numeric_limits<quint32>::max()), parent)
{ }

bool IOMIDISubpanel::Take(const ModuleStatusMessage &message)
{
    if (!message.hasPortRecord)
        return false;
    return TakeLog(message.midiStatus, message.midiLog.size(),
                   [&](int index) -> const PortLogEntry & { return message.midiLog[index]; });
}

QString IOMIDISubpanel::CountText(quint32 count) const
{
    return QString::number(count);
}

QStringList IOMIDISubpanel::EntryTexts(const PortLogEntry &entry) const
{
    if (entry.messageLength() == 0)
        return { QStringLiteral("-"), QStringLiteral("Receive Error"), QString() };
    return EventTexts(entry.message(), entry.messageLength());
}

QStringList IOMIDISubpanel::EventTexts(const QByteArray &message, int messageLength)
{
    // The status and data bytes whatever the length says (the field's zero bytes included).
    auto byte = [&](int i) { return i < message.size() ? quint8(message.at(i)) : quint8(0); };
    const quint8 status = byte(0);
    const int data1 = byte(1);
    const int data2 = byte(2);
    const QString channel = status >= 0x80 && status <= 0xEF ? QString::number((status & 0x0F) + 1)
                                                             : QStringLiteral("-");
    const int kind = status >= 0xF0 ? status : (status & 0xF0);
    // A list of 64 entries is written 60 times a second: no pattern parsing.
    const QString at = QLatin1Char(' ') + QString::number(data1) + QLatin1String(" @ ") + QString::number(data2);
    QString event;
    switch (kind) {
    case 0x80:
        event = QStringLiteral("Note Off") + at;
        break;
    case 0x90:
        event = data2 != 0 ? QStringLiteral("Note On") + at : QStringLiteral("Note Off %1").arg(data1);
        break;
    case 0xA0:
        event = QStringLiteral("Pressure") + at;
        break;
    case 0xB0:
        event = QStringLiteral("Control") + at;
        break;
    case 0xC0:
        event = QStringLiteral("Program %1").arg(data1);
        break;
    case 0xD0:
        event = QStringLiteral("Channel Pressure %1").arg(data1);
        break;
    case 0xE0:
        event = QStringLiteral("Pitch Bend %1").arg(data2 * 128 + data1);
        break;
    case 0xF8:
        event = QStringLiteral("Clock");
        break;
    case 0xF9:
    case 0xFD:
        event = QStringLiteral("Unknown Real-Time");
        break;
    case 0xFA:
        event = QStringLiteral("Start");
        break;
    case 0xFB:
        event = QStringLiteral("Continue");
        break;
    case 0xFC:
        event = QStringLiteral("Stop");
        break;
    case 0xFE:
        event = QStringLiteral("Active Sensing");
        break;
    case 0xFF:
        event = QStringLiteral("System Reset");
        break;
    default:
        event = QStringLiteral("Unknown");
        break;
    }
    // The field holds 64 bytes: a longer length shows those.
    const int shown = qBound(0, messageLength, int(PortLogEntry::MessageLength));
    QByteArray bytes = message.left(shown);
    if (bytes.size() < shown)
        bytes.append(QByteArray(shown - bytes.size(), '\0'));
    QString hex;
    if (shown > 0)
        hex = QString::fromLatin1(bytes.toHex(' ').toUpper()) + QLatin1Char(' ');
    return { channel, event, hex };
}
