/*
 * Answers questions about ports by reading the settings tree on each call, so a change to the tree
 * shows at once. PortWarnings builds on the others: it takes a port's type from PortType and the
 * model from PreferredModel, and checks them against the device tables and the modules reported.
 */
#include "show/config/ShowConfig.h"

#include "device/DeviceExtensions.h"
#include "device/controller/MorvantisDeviceExtensions.h"

namespace {

constexpr qint64 kDMXInput = 1;
constexpr qint64 kDMXOutput = 2;
// Model 224 has DMX inputs at the first and third connectors, outputs at the others.
constexpr qint64 kModelWithFixedDirections = 224;

} // namespace

qint64 ShowConfig::PortValue(qint64 port, const char *key, qint64 defaultValue)
{
    if (port < 0)
        return defaultValue;
    return GetIntValue(QStringLiteral("dmx,ports,%1,").arg(port) + QLatin1String(key), defaultValue);
}

qint64 ShowConfig::PortCount()
{
    const LibConfig::Value ports = GetValue(QStringLiteral("dmx,ports"), true);
    return ports.isNode() ? ports.node()->listCount() : 0;
}

qint64 ShowConfig::PortType(qint64 port)
{
    const qint64 type = PortValue(port, "type", -1);
    if (type >= 0)
        return type;
    // A default of 0 counts as none and falls through to the direction.
    if (const qint64 fallback = MorvantisDeviceExtensions::GetDefaultPortTypeFromID(PreferredModel()))
        return fallback;
    const qint64 direction = PortValue(port, "direction", -1);
    return direction == kDMXInput || direction == kDMXOutput ? -1 : 0;
}

quint32 ShowConfig::PortWarnings(qint64 port, const QList<quint8> &modules)
{
    const qint64 count = PortCount();
    quint32 warnings = 0;
    for (qint64 i = 0; i < count; ++i) {
        // A port at or beyond the count matches no round and yields 0.
        if (port >= 0 && port != i)
            continue;
        const qint64 model = PreferredModel();
        const qint64 type = PortType(i);
        // Model 0, also the result when the setting is absent, skips this check.
        if (model != 0) {
            // The expansion ports of the 0xB0 family take only the terminal-block connector.
            const QList<qint64> allowed = DeviceExtensions::IsMorvantis3(model) && (model & 0xF0) == 0xB0 && i >= 4
                ? QList<qint64> { 1 }
                : MorvantisDeviceExtensions::GetValidPortTypesFromID(model);
            if (!allowed.contains(type))
                warnings |= TypeNotAllowedByModel;
        }
        if (MorvantisDeviceExtensions::IsPortTypeDMX(type)) {
            if (model == kModelWithFixedDirections) {
                const qint64 direction = PortValue(i, "direction", -1);
                // On model 224, port 1 set to direction 1 adds flag 2; a missing direction reads
                // as -1 and adds nothing.
                if ((direction == kDMXInput && (i == 1 || i == 3))
                    || (direction == kDMXOutput && (i == 0 || i == 2)))
                    warnings |= DirectionNotOnConnector;
            }
            // A universe equal to the count passes: with 4 universes, 4 is accepted and 5 adds
            // flag 4.
            if (PortValue(i, "universe", -1) > UniverseCount())
                warnings |= UniverseBeyondCount;
        }
        // Ports past the end of modules skip this check.
        if (i < modules.size() && !MorvantisDeviceExtensions::DoesPortTypeMatchModuleID(type, modules[i]))
            warnings |= TypeDoesNotSuitModule;
    }
    return warnings;
}

qint64 ShowConfig::PreferredModel()
{
    return GetIntValue(QStringLiteral("preferredModel"), 0);
}

qint64 ShowConfig::UniverseCount()
{
    return GetIntValue(QStringLiteral("dmx,universeCount"), 0);
}
