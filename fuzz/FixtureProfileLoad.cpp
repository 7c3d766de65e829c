// A fixture profile's "profile.json" as a show may carry it: the identifier is
// read from "uuid" or the profile stays unread, and a read profile clones.
#include "FuzzSupport.h"
#include "common/text/StringExtensions.h"
#include "show/resources/FixtureResource.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    FixtureResource profile;
    int called = 0;
    profile.mResourceLoadedDelegate = [&](Resource &) {
        ++called;
    };
    profile.RequestLoadJSONCallback(QString(), input, QVariant(), 0);
    if (called != 1)
        std::abort();
    if (!profile.valid) {
        if (profile.uuid != 0 || profile.mOriginal)
            std::abort();
        return 0;
    }
    const qint64 read = StringExtensions::HexValue(profile.json->value(QStringLiteral("uuid")).toString());
    if (read < 0 || profile.uuid != quint32(quint64(read) & 0xFFFFFFFFu) || profile.Touched())
        std::abort();
    const auto copy = std::static_pointer_cast<FixtureResource>(profile.Clone());
    if (copy->uuid != profile.uuid || copy->json != profile.json)
        std::abort();
    return 0;
}
