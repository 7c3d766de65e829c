// Nodes and a host for the ports pane's tests: a node made as the registry
// makes it (a first discovery reply), modules and endpoints written as the
// node writes what it reads, and a host that records what the pane asks.
#pragma once

#include "RecordingInspectorHost.h"
#include "common/values/Variant.h"
#include "controls/SuperPopupMenu.h"
#include "device/node/Node.h"
#include "device/node/NodeEndpoint.h"
#include "device/node/NodeModule.h"
#include "device/values/ValueController.h"
#include "navigator/inspectors/InspectorHost.h"
#include "navigator/inspectors/node/ports/NodePortsInspector.h"
#include "transport/lintra/LintraPacketHeader.h"

#include <QCoreApplication>
#include <QEvent>
#include <QtEndian>
#include <gtest/gtest.h>
#include <memory>

#include <ostream>

// Readable failures.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &list, std::ostream *out)
{
    *out << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

namespace PortsTest {

inline LintraDefinitions::LintraPacketHeader Header(quint16 code, int payloadSize)
{
    LintraDefinitions::LintraPacketHeader header;
    header.setMagic(0x4C54);
    header.setSenderID(305419896);
    header.setTargetID(0x7FFFFFFF);
    header.setMessageCode(code);
    header.setPayloadLength(quint16(payloadSize));
    return header;
}

// A discovery reply of a node with the module count and installed module IDs.
inline QByteArray DiscoveryReply(int moduleCount, const QByteArray &moduleMap = QByteArray(),
                                 const QByteArray &moduleLED = QByteArray())
{
    QByteArray reply(84, '\0');
    qToLittleEndian<quint16>(0x3410, reply.data());
    reply[2] = char(moduleCount);
    qToLittleEndian<quint32>((2u << 26) | (1u << 20) | (3u << 12), reply.data() + 4);
    qToLittleEndian<quint32>(0x7F000001, reply.data() + 8);
    // The module map and the module LEDs: a byte per slot.
    for (int i = 0; i < moduleMap.size() && i < 16; ++i)
        reply[28 + i] = moduleMap.at(i);
    for (int i = 0; i < moduleLED.size() && i < 16; ++i)
        reply[44 + i] = moduleLED.at(i);
    return reply + "Node" + '\0';
}

inline void Discover(Node &node, int moduleCount, const QByteArray &moduleMap = QByteArray(),
                     const QByteArray &moduleLED = QByteArray())
{
    const QByteArray reply = DiscoveryReply(moduleCount, moduleMap, moduleLED);
    node.HandleLintraMessage(Header(Node::kCodeDiscoveryReply, int(reply.size())), reply);
}

// An endpoint as the node reports it.
struct Endpoint
{
    qint64 protocol = NodeEndpoint::ProtocolSACN;
    qint64 direction = NodeEndpoint::DirectionInput;
    qint64 universe = 1;
    qint64 customRange = 0;
    qint64 broadcastType = 0;
    QStringList patch = {};
};

inline NodeModule &ModuleOf(Node &node, int m)
{
    return *node.modules.at(std::size_t(m));
}

inline NodeEndpoint &EndpointOf(Node &node, int m, int slot)
{
    return *ModuleOf(node, m).endpoint.at(std::size_t(slot));
}

// Writes the module's device values; the slots after the endpoints are empty.
inline void SetModule(Node &node, int m, qint64 type, qint64 fn, const QList<Endpoint> &endpoints)
{
    NodeModule &module = ModuleOf(node, m);
    // Edits of an earlier case go; the node reports afresh.
    ValueController::RevertAllValues(&module);
    module.name->setValue(QStringLiteral("Module %1").arg(QChar(char16_t(u'A' + m))));
    module.type->setValue(type);
    module.fn->setValue(fn);
    module.portRate->setValue(qint64(0));
    module.portThreshold->setValue(qint64(0));
    for (int i = 0; i < NodeModule::kEndpointCount; ++i) {
        NodeEndpoint &e = *module.endpoint.at(std::size_t(i));
        const Endpoint spec = i < endpoints.size() ? endpoints.at(i) : Endpoint { 0, 0, 0 };
        e.protocolType->setValue(spec.protocol);
        e.direction->setValue(spec.direction);
        e.universe->setValue(spec.universe);
        e.universeAny->setValue(false);
        e.customRange->setValue(spec.customRange);
        e.broadcastType->setValue(spec.broadcastType);
        e.address->setValue(QStringLiteral("0.0.0.0"));
        e.count->setValue(qint64(512));
        e.startChannel->setValue(qint64(1));
        e.dstChannel->setValue(qint64(1));
        e.txPriority->setValue(qint64(100));
        e.chainMode->setValue(qint64(0));
        e.hubID->setValue(qint64(0));
        e.port->setValue(qint64(0));
        e.chromasic->setValue(false);
        for (int p = 0; p < NodeEndpoint::kPatchCount; ++p) {
            const QString text = spec.patch.value(p);
            e.patch.at(std::size_t(p))->setValue(text);
            e.patchEnabled.at(std::size_t(p))->setValue(!text.isEmpty());
        }
    }
}

inline qint64 UserInt(const ValueControllerSlot &value)
{
    return Variant::ToInt64(value->userValue());
}

// A user's choice of the row carrying the tag.
inline void Pick(SuperPopupMenu *menu, qint64 tag)
{
    const int row = menu->findData(QVariant::fromValue(tag));
    ASSERT_GE(row, 0) << "no row " << tag;
    // The menu takes the row it showed when it opened as the one before the choice.
    menu->showPopup();
    menu->hidePopup();
    menu->setCurrentIndex(row);
    emit menu->activated(row);
}

// One turn of the event loop: queued rebuilds run, closed panels go.
inline void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

using RecordingHost = RecordingInspectorHost;

} // namespace PortsTest
