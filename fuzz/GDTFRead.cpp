// GDTF descriptions from fixture files of any origin: read into a definition,
// then every mode through the profile builders and the device profile. A
// builder may refuse (an exception), never crash; a profile always has its
// fixed keys, and a device profile one group per slot.
#include "show/gdtf/GDTFHelpers.h"
#include "show/profile/DeviceFixtureProfile.h"
#include "show/profile/FixtureProfile.h"

#include "FuzzSupport.h"

#include <QJsonDocument>
#include <cstdint>
#include <exception>

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    const QByteArray xml(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto definition = GDTFHelpers::LoadGDTFDescription(xml, QStringLiteral("/nonexistent"));
    if (!definition)
        return 0;
    for (const auto &mode : definition->modes) {
        Check(mode->fixtureDefinition == definition.get());
        Check(mode->id.size() == 32);
        try {
            const QJsonObject profile = GDTFHelpers::MakeJSONFromDMXMode(*mode);
            Check(profile.value(QStringLiteral("uuid")).toString().size() == 8);
            Check(profile.value(QStringLiteral("channelCount")).toInteger(-1) >= 0);
            Check(!QJsonDocument(profile).toJson().isEmpty());
            const LibConfig::ConfigPtr device = GDTFHelpers::MakeCFGFromJSON(profile);
            const LibConfig::ConfigPtr slotList = device->GetConfigValue(QStringLiteral("channels"));
            Check((slotList ? slotList->listCount() : 0) == profile.value(QStringLiteral("channelCount")).toInteger());
            device->StringValue(0);
        } catch (const std::exception &) {
        }
    }
    return 0;
}
