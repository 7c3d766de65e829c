#include "live/modules/IOMIDISubpanel.h"

#include "device/controller/messages/ModuleStatusMessage.h"

#include <QByteArrayView>
#include <algorithm>
#include <array>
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
    // The field's bytes as the record holds them: the same bytes as message(), zero padded, without a copy.
    const QByteArray record = entry.StringValue(true);
    return EventTexts(QByteArrayView(record).sliced(8, PortLogEntry::MessageLength), entry.messageLength());
}

QStringList IOMIDISubpanel::EventTexts(const QByteArray &message, int messageLength)
{
    return EventTexts(QByteArrayView(message), messageLength);
}

namespace {

// The decimal texts of a byte and the channel numbers, made once: a list of
// 64 entries is written up to 60 times a second, each number a text of its own.
const QString &ByteText(int value)
{
    static const std::array<QString, 256> texts = [] {
        std::array<QString, 256> made;
        for (int i = 0; i < 256; ++i)
            made[size_t(i)] = QString::number(i);
        return made;
    }();
    return texts[size_t(value & 0xFF)];
}

// The name and the decimal bytes ("Control 7 @ 127"), written in place: a
// busy port's 64 rows each make one at every frame.
QString Joined(QLatin1String name, int data1, int data2 = -1)
{
    const QString &first = ByteText(data1);
    const QString *second = data2 >= 0 ? &ByteText(data2) : nullptr;
    QString text(name.size() + first.size() + (second ? 3 + second->size() : 0), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : name)
        *out++ = QLatin1Char(c);
    out = std::copy(first.cbegin(), first.cend(), out);
    if (second) {
        *out++ = QLatin1Char(' ');
        *out++ = QLatin1Char('@');
        *out++ = QLatin1Char(' ');
        std::copy(second->cbegin(), second->cend(), out);
    }
    return text;
}

} // namespace

QStringList IOMIDISubpanel::EventTexts(QByteArrayView message, int messageLength)
{
    // The status and data bytes whatever the length says (the field's zero bytes included).
    auto byte = [&](int i) { return i < message.size() ? quint8(message.at(i)) : quint8(0); };
    const quint8 status = byte(0);
    const int data1 = byte(1);
    const int data2 = byte(2);
    const QString channel = status >= 0x80 && status <= 0xEF ? ByteText((status & 0x0F) + 1) : QStringLiteral("-");
    const int kind = status >= 0xF0 ? status : (status & 0xF0);
    QString event;
    switch (kind) {
    case 0x80:
        event = Joined(QLatin1String("Note Off "), data1, data2);
        break;
    case 0x90:
        event = data2 != 0 ? Joined(QLatin1String("Note On "), data1, data2) : Joined(QLatin1String("Note Off "), data1);
        break;
    case 0xA0:
        event = Joined(QLatin1String("Pressure "), data1, data2);
        break;
    case 0xB0:
        event = Joined(QLatin1String("Control "), data1, data2);
        break;
    case 0xC0:
        event = Joined(QLatin1String("Program "), data1);
        break;
    case 0xD0:
        event = Joined(QLatin1String("Channel Pressure "), data1);
        break;
    case 0xE0:
        event = QLatin1String("Pitch Bend ") + QString::number(data2 * 128 + data1);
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
    // The field holds 64 bytes: a longer length shows those. Each byte is two
    // upper-case digits and a space, written in place.
    const int shown = qBound(0, messageLength, int(PortLogEntry::MessageLength));
    static constexpr char kDigits[] = "0123456789ABCDEF";
    QString hex(shown * 3, Qt::Uninitialized);
    QChar *out = hex.data();
    for (int i = 0; i < shown; ++i) {
        const quint8 b = byte(i);
        *out++ = QLatin1Char(kDigits[b >> 4]);
        *out++ = QLatin1Char(kDigits[b & 0x0F]);
        *out++ = QLatin1Char(' ');
    }
    return { channel, event, hex };
}
