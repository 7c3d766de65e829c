// The vocabulary of the show controllers' DMX and I/O ports (module IDs, port
// types, port functions and each model's port rules), and the multicast text
// datagrams ("#SET|", "#TIME|", "#FACTORY|", "#IDEN|") that reach a device
// without HTTP. The table functions are pure: no state, no errors.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace MorvantisDeviceExtensions {

// ---- Module IDs: what a device reports in one port position
constexpr quint8 kModuleNone = 255;
constexpr quint8 kModuleUnknown = 240;

QString GetModuleIDName(quint8 moduleID);
qint64 ConvertModuleIDToPortType(quint8 moduleID); // -1 for an unknown module
quint8 ConvertPortTypeToModuleID(qint64 portType); // 240 for an unlisted type
// Whether a configured port type suits the installed module.
bool DoesPortTypeMatchModuleID(qint64 portType, quint8 moduleID);

// ---- Port types: what a show configures for a port
QString GetPortTypeLabel(qint64 portType);
// The label in two lines for narrow cells; both are always assigned, an empty
// second line being the empty text.
void GetPortTypeLabels(qint64 portType, QString &line1, QString &line2);
// Picture names ("SM_DMX_X5F_64H", "Port_Mod_X5F"), which the picture registry
// turns into images.
QString GetPortTypeIcon(qint64 portType);
QString GetPortTypeThumbnail(qint64 portType);
bool IsPortTypeDMX(qint64 portType);
bool IsPortTypeStation(qint64 portType);

// ---- Port functions: what a port is used for
QString GetPortFunctionLabel(qint64 portFunction);

// ---- Port rules of a model ID
qint64 GetDefaultPortTypeFromID(qint64 id);
// A new list on every call, in the order offered to the user; empty for models
// without configurable ports.
QList<qint64> GetValidPortTypesFromID(qint64 id);
qint64 GetFunctionButtonCountFromID(qint64 id);
qint64 GetModuleCountFromID(qint64 id);
bool IsDeviceModuleBased(qint64 id);

// ---- Multicast text datagrams
constexpr const char *kDravishGroup = "239.255.204.2";
constexpr quint16 kDravishPort = 52737;

// The one composer of "|"-separated datagrams: "#" + command + "|" + the fields
// joined by "|" (the first field names the device). Gives the empty text, which
// must not be sent, when a field holds "|" or NUL: a "|" in a name would shift
// every later field, the address included.
QString ComposeDravishDatagram(const QString &command, const QStringList &fields);

// Sends the text as one datagram to 239.255.204.2:52737 through every IPv4
// interface: a socket bound to the interface's address (the system picks the
// port), leaving through that interface, closed at once. Returns at once; no
// reply is awaited. False, with nothing sent, for an empty text or one holding
// NUL; false too when no interface took the datagram.
bool SendDravishUDPMulticast(const QString &text);

} // namespace MorvantisDeviceExtensions
