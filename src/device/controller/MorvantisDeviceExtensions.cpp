/*
 * Translates between the module IDs a device reports, the port types a show configures, the texts
 * and picture names shown for both, and the port rules of a model ID. Two constant tables hold the
 * data, and small lookup helpers scan them from the top, falling back to an unknown result when no
 * row fits. The public functions mostly pick one field out of the row found. Port rules come
 * instead from a switch on the model family and a part of the ID, rebuilt on every call.
 */
#include "device/controller/MorvantisDeviceExtensions.h"

#include "device/DeviceExtensions.h"

namespace MorvantisDeviceExtensions {

namespace {

struct ModuleRow
{
    quint8 moduleID;
    const char *name;
    qint64 portType;
};

// The sixteen module IDs that pair with a port type, plus 240.
const ModuleRow kModules[] = {
    { 1, "5-Wire Station Bus", 30 }, { 2, "RS-232 Serial", 22 },
    { 3, "MIDI Module", 24 },        { 4, "8 Channel I/O", 20 },
    { 5, "Quad Relay", 21 },         { 7, "2-Wire Station Bus", 31 },
    { 8, "DMX Terminal Block", 14 }, { 9, "DMX RJ45 Ethercon", 15 },
    { 10, "RS-485 Serial", 23 },     { 12, "DMX 3-Pin Female", 12 },
    { 13, "DMX 3-Pin Male", 13 },    { 14, "DMX 5-Pin Female", 10 },
    { 15, "DMX 5-Pin Male", 11 },    { 136, "Fixed DMX Terminal Block", 1 },
    { 137, "Fixed DMX RJ45", 2 },    { 255, "None", 0 },
};

struct PortTypeRow
{
    qint64 portType;
    const char *label;
    const char *line1;
    const char *line2;
    const char *icon;
    const char *thumbnail;
};

const PortTypeRow kPortTypes[] = {
    { 0, "Empty", "Empty", "", "SM_NONE_64H", "Port_Mod_Blank" },
    { 1, "Terminal Block", "Terminal", "Block", "SM_UNKNOWN_64H", "Port_Terminals" },
    { 2, "RJ45", "RJ45", "", "SM_UNKNOWN_64H", "Port_RJ45" },
    { 10, "5-Pin XLR Female Module", "5-Pin XLR", "Female", "SM_DMX_X5F_64H", "Port_Mod_X5F" },
    { 11, "5-Pin XLR Male Module", "5-Pin XLR", "Male", "SM_DMX_X5M_64H", "Port_Mod_X5M" },
    { 12, "3-Pin XLR Female Module", "3-Pin XLR", "Female", "SM_DMX_X3F_64H", "Port_Mod_X3F" },
    { 13, "3-Pin XLR Male Module", "3-Pin XLR", "Male", "SM_DMX_X3M_64H", "Port_Mod_X3M" },
    { 14, "Terminal Block Module", "Terminal", "Block", "SM_DMX_TB_64H", "Port_Mod_Terminal" },
    { 15, "Ethercon RJ45 Module", "EtherCON", "RJ45", "SM_DMX_RJ45_64H", "Port_Mod_RJ45" },
    { 20, "8 Channel I/O Module", "8 Channel", "I/O Module", "SM_IO8_64H", "Port_Mod_IO8" },
    { 21, "Quad Relay Module", "Quad Relay", "Module", "SM_RELAY4_64H", "Port_Mod_RELAY4" },
    { 22, "RS-232 Module", "RS-232", "Module", "SM_RS232_64H", "Port_Mod_RS232" },
    { 23, "RS-485 Module", "RS-485", "Module", "SM_RS485_64H", "Port_Mod_RS485" },
    { 24, "MIDI Module", "MIDI", "Module", "SM_MIDI_64H", "Port_Mod_MIDI" },
    { 30, "5-Wire Station Bus Module", "5-Wire", "Station Bus", "SM_SBUS_5W_64H", "Port_Mod_SBUS_5W" },
    { 31, "2-Wire Station Bus Module", "2-Wire", "Station Bus", "SM_SBUS_2W_64H", "Port_Mod_SBUS_2W" },
    { 40, "Pixel Driver Module", "Pixel", "Driver", "SM_UNKNOWN_64H", "Port_Mod_Unknown" },
};

// Its -1 is also what ConvertModuleIDToPortType returns for an unlisted module, so that result can
// go straight into the label and picture functions and comes out as "Unknown Module".
const PortTypeRow kUnknownPortType
    = { -1, "Unknown Module", "Unknown", "", "SM_UNKNOWN_64H", "Port_Mod_Unknown" };

const ModuleRow *FindModule(quint8 moduleID)
{
    for (const ModuleRow &row : kModules) {
        if (row.moduleID == moduleID)
            return &row;
    }
    return nullptr;
}

// Never fails: the reference is to a constant row that lives as long as the program, which is why
// the callers read its fields unchecked.
const PortTypeRow &FindPortType(qint64 portType)
{
    for (const PortTypeRow &row : kPortTypes) {
        if (row.portType == portType)
            return row;
    }
    return kUnknownPortType;
}

// The port rules of one model.
struct PortRules
{
    bool moduleBased = false;
    qint64 defaultPortType = 0;
    QList<qint64> validPortTypes;
    qint64 functionButtons = 0;
    qint64 moduleSlots = 0;
};

// A model outside the families and groups below gets the defaults: not module based, port type 0,
// no valid types, no buttons and no slots.
PortRules RulesFor(qint64 id)
{
    const QList<qint64> dmxModules = { 0, 15, 14, 12, 13, 10, 11 };
    const QList<qint64> smartModules = { 0, 15, 14, 12, 13, 10, 11, 20, 24, 21, 22, 23, 31, 30 };
    // Keeps the upper four bits of the low byte: 0xA3 and 0xAF both give 0xA0. The family tests
    // still see the whole ID, and the same group can mean different rules in each family.
    const qint64 group = id & 0xF0;
    if (DeviceExtensions::IsMorvantis2(id)) {
        switch (group) {
        case 0xA0:
        case 0xB0:
            return { true, 0, dmxModules, 0, 0 };
        case 0xE0:
        case 0xD0:
            return { false, 1, { 1 }, 0, 0 };
        default:
            return {};
        }
    }
    if (DeviceExtensions::IsMorvantis3(id)) {
        switch (group) {
        case 0x50:
            return { false, 2, { 2 }, 0, 0 };
        case 0x70:
            return { false, 2, { 2 }, 2, 0 };
        case 0xA0:
            return { true, 0, smartModules, 0, 4 };
        case 0xB0:
            return { true, 0, smartModules, 0, 8 };
        case 0x10:
            return { true, 0, smartModules, 8, 8 };
        default:
            return {};
        }
    }
    return {};
}

} // namespace

// ---- Module IDs

QString GetModuleIDName(quint8 moduleID)
{
    if (const ModuleRow *row = FindModule(moduleID))
        return QString::fromLatin1(row->name);
    return QStringLiteral("Unknown");
}

qint64 ConvertModuleIDToPortType(quint8 moduleID)
{
    if (const ModuleRow *row = FindModule(moduleID))
        return row->portType;
    return -1;
}

// Port type 40 has a label but no module row, so it gives 240, as -1 does.
quint8 ConvertPortTypeToModuleID(qint64 portType)
{
    for (const ModuleRow &row : kModules) {
        if (row.portType == portType)
            return row.moduleID;
    }
    return kModuleUnknown;
}

// Looser than comparing with the table: module 14 converts to port type 10, yet also accepts 12,
// 23 or 30. Port type 31 is not among the shared ones and needs module 7 or 240.
bool DoesPortTypeMatchModuleID(qint64 portType, quint8 moduleID)
{
    switch (moduleID) {
    case 255:
        return portType == 0;
    case 1:
    case 8:
    case 9:
    case 10:
    case 12:
    case 13:
    case 14:
    case 15:
    case 136:
    case 137:
        // Any DMX connector, RS-485 or the five-wire station bus shares these connectors.
        return IsPortTypeDMX(portType) || portType == 23 || portType == 30;
    case 2:
    case 130:
        return portType == 22;
    case 3:
        return portType == 24;
    case 4:
        return portType == 20;
    case 5:
        return portType == 21;
    case 7:
        return portType == 31;
    // An unknown module contradicts no configuration, so every port type passes; an unlisted ID
    // such as 6 matches none.
    case 240:
        return true;
    default:
        return false;
    }
}

// ---- Port types

QString GetPortTypeLabel(qint64 portType)
{
    return QString::fromLatin1(FindPortType(portType).label);
}

void GetPortTypeLabels(qint64 portType, QString &line1, QString &line2)
{
    const PortTypeRow &row = FindPortType(portType);
    line1 = QString::fromLatin1(row.line1);
    line2 = QString::fromLatin1(row.line2);
}

QString GetPortTypeIcon(qint64 portType)
{
    return QString::fromLatin1(FindPortType(portType).icon);
}

QString GetPortTypeThumbnail(qint64 portType)
{
    return QString::fromLatin1(FindPortType(portType).thumbnail);
}

// DoesPortTypeMatchModuleID relies on this set, so a type added here is also accepted by the ten
// modules that share connectors.
bool IsPortTypeDMX(qint64 portType)
{
    switch (portType) {
    case 1:
    case 2:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        return true;
    default:
        return false;
    }
}

bool IsPortTypeStation(qint64 portType)
{
    return portType == 30 || portType == 31;
}

// ---- Port functions

QString GetPortFunctionLabel(qint64 portFunction)
{
    switch (portFunction) {
    case 0:
        return QStringLiteral("Off");
    case 1:
        return QStringLiteral("DMX Input");
    case 2:
        return QStringLiteral("DMX Output");
    case 20:
        return QStringLiteral("Digital I/O");
    case 21:
        return QStringLiteral("Relay Outputs");
    case 22:
    case 23:
        return QStringLiteral("Serial Communications");
    case 24:
        return QStringLiteral("MIDI Protocol");
    case 30:
        return QStringLiteral("Opalink");
    default:
        return QStringLiteral("Unknown");
    }
}

// ---- Port rules

qint64 GetDefaultPortTypeFromID(qint64 id)
{
    return RulesFor(id).defaultPortType;
}

QList<qint64> GetValidPortTypesFromID(qint64 id)
{
    return RulesFor(id).validPortTypes;
}

qint64 GetFunctionButtonCountFromID(qint64 id)
{
    return RulesFor(id).functionButtons;
}

// Zero does not mean fixed ports: groups 0xA0 and 0xB0 of the first family are module based with a
// count of 0. Ask IsDeviceModuleBased for that.
qint64 GetModuleCountFromID(qint64 id)
{
    return RulesFor(id).moduleSlots;
}

bool IsDeviceModuleBased(qint64 id)
{
    return RulesFor(id).moduleBased;
}

} // namespace MorvantisDeviceExtensions
