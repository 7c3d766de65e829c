// The vocabulary of the show controllers' DMX and I/O ports (module IDs, port
// types, port functions and each model's port rules). The table functions are
// pure: no state, no errors.
#pragma once

#include <QList>
#include <QString>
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

} // namespace MorvantisDeviceExtensions
