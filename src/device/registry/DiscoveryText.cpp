#include "device/registry/DiscoveryText.h"

#include "common/values/Variant.h"
#include "device/DiscoveryReplyFields.h"
#include "device/ReplyField.h"

#include <utility>

namespace DiscoveryText {

Datagram Parse(const QByteArray &data, const QString &senderAddress)
{
    Datagram datagram;
    QStringList fields = QString::fromUtf8(data).split(QLatin1Char('|'));
    const QString marker = fields.takeFirst();
    if (marker.compare(QLatin1String("#PING"), Qt::CaseInsensitive) == 0) {
        datagram.kind = Kind::Reply;
        datagram.lanIndex = LanIndex(fields, senderAddress);
        datagram.fields = fields;
    } else if (marker.compare(QLatin1String("#FACTORY"), Qt::CaseInsensitive) == 0 && !fields.isEmpty()
               && !fields.first().isEmpty()) {
        // An empty MAC address would match a device that has none.
        datagram.kind = Kind::FactoryNotice;
        datagram.macAddress = fields.first();
    }
    return datagram;
}

qint64 LanIndex(const QStringList &fields, const QString &senderAddress)
{
    using namespace DiscoveryReply;
    // Read as the controller reads them (ReplyField): "2x" ports are none,
    // and a garbled address is no port's.
    if (fields.size() < Reaching(kAddressB) || Variant::IsNil(ReplyField::Number(fields, kInterfaceCount, 2, 2)))
        return 0;
    for (const auto &[field, port] : { std::pair { kAddressA, 1 }, std::pair { kAddressB, 2 } }) {
        const QVariant address = ReplyField::Address(fields, field);
        if (!Variant::IsNil(address) && address.toString().compare(senderAddress, Qt::CaseInsensitive) == 0)
            return port;
    }
    return 0;
}

} // namespace DiscoveryText
