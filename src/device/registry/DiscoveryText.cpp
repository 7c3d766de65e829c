#include "device/registry/DiscoveryText.h"

#include "common/values/Variant.h"
#include "device/DiscoveryReplyFields.h"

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
    if (fields.size() < Reaching(kAddressB) || Variant::ToInt64(fields[kInterfaceCount]) != 2)
        return 0;
    if (fields[kAddressA].compare(senderAddress, Qt::CaseInsensitive) == 0)
        return 1;
    if (fields[kAddressB].compare(senderAddress, Qt::CaseInsensitive) == 0)
        return 2;
    return 0;
}

} // namespace DiscoveryText
