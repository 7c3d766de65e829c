/*
 * Presents a station's settings file as typed properties over one shared configuration tree.
 * Reading bytes replaces the tree and notes whether the text parsed to its end; the getters and
 * setters then reach it through config(), which supplies an empty tree if there is none.
 * StringValue writes out the whole tree, so StoreRefusal blocks storing after a broken read. Most
 * property bodies come from the STATION macros at the end.
 */
#include "show/records/StationResource.h"

#include "common/text/StringConversions.h"

namespace {

// The configuration key word of each indicator state.
const char *const kIndicatorStates[]
    = { "user1", "user2", "user3", "user4", "on", "off", "mixed", "locked", "recorded" };

// Builds the key of an indicator colour: 0 gives "user1Color", 8 gives "recordedColor". An index
// outside the nine states gives an empty key, which callers must test for.
QString ColorKey(qint64 index)
{
    // The bound is the last index of kIndicatorStates and must move with it.
    if (index < 0 || index > 8)
        return QString();
    return QString::fromLatin1(kIndicatorStates[index]) + QStringLiteral("Color");
}

} // namespace

StationResource::StationResource()
    : Resource(qint64(-1))
    , mConfig(std::make_shared<LibConfig::Config>())
{ }

// mConfig stays null here until config(), setConfig() or a read fills it.
StationResource::StationResource(qint64 id)
    : Resource(id)
{ }

ResourcePtr StationResource::Clone() const
{
    ResourcePtr copy = Resource::Clone();
    // The clone holds the cut tree too, and must not pass for a whole file.
    std::static_pointer_cast<StationResource>(copy)->mParseFailed = mParseFailed;
    return copy;
}

QString StationResource::FileName() const
{
    return QStringLiteral("station.cfg");
}

ResourcePtr StationResource::NewInstance() const
{
    return std::make_shared<StationResource>();
}

QString StationResource::StoreRefusal() const
{
    if (mParseFailed)
        return QStringLiteral(
            "The station's settings file could not be read to its end; storing it would lose "
            "the settings after the fault.");
    return QString();
}

QByteArray StationResource::StringValue() const
{
    return config()->StringValue(0);
}

void StationResource::setStringValue(const QByteArray &bytes)
{
    // A new tree is filled rather than the old one, so entries of an earlier read can't linger and
    // holders of the old pointer see no change.
    auto tree = std::make_shared<LibConfig::Config>();
    // Entries parsed before a fault stay readable; the flag makes StoreRefusal hold them back from
    // storing.
    mParseFailed = !tree->AddDataToConfig(bytes) || tree->isIncomplete();
    mConfig = tree;
}

// Creates a missing tree on first use, which is why mConfig is mutable: const getters come through
// here too. The pointer returned is shared, so a change made through it changes the station.
LibConfig::ConfigPtr StationResource::config() const
{
    if (!mConfig)
        mConfig = std::make_shared<LibConfig::Config>();
    return mConfig;
}

void StationResource::setConfig(LibConfig::ConfigPtr tree)
{
    mConfig = std::move(tree);
    // Tests mConfig because tree has been moved from. A null tree counts as complete, and config()
    // later replaces it with an empty one.
    mParseFailed = mConfig && mConfig->isIncomplete();
}

qint64 StationResource::Int(const char *key, qint64 defaultValue) const
{
    return config()->GetIntValue(QString::fromLatin1(key), defaultValue);
}

void StationResource::SetInt(const char *key, qint64 value)
{
    config()->SetIntValue(QString::fromLatin1(key), value);
}

QString StationResource::Text(const char *key) const
{
    return config()->GetStringValue(QString::fromLatin1(key), QString());
}

void StationResource::SetText(const char *key, const QString &value)
{
    config()->SetStringValue(QString::fromLatin1(key), value, false);
}

// The driver affects only the fallback; a count in the file is returned as it is. With no
// "buttons" key, driver 0 gives 8 and another driver gives 0, as does a file without driverID,
// which reads as -1.
qint64 StationResource::Count(const char *key, qint64 stationDefault) const
{
    // Only a station whose file says driver 0 has the classic station's counts.
    return Int(key, driverID() == 0 ? stationDefault : 0);
}

QColor StationResource::colors(qint64 index) const
{
    // No entry has an empty key, so an index outside 0 to 8 reads the default.
    const QString absent = QStringLiteral("000000FF");
    const QString key = ColorKey(index);
    return StringConversions::StringToColor(key.isEmpty() ? absent : config()->GetStringValue(key, absent));
}

void StationResource::setColors(qint64 index, const QColor &color)
{
    const QString key = ColorKey(index);
    // An index outside 0 to 8 is ignored, so no entry with an empty key is made.
    if (!key.isEmpty())
        config()->SetStringValue(key, StringConversions::ColorToString(color), false);
}

// One typed property per key, each read from or written to the tree when used.
#define STATION_INT(getter, setter, key, fallback)                                                  \
    qint64 StationResource::getter() const { return Int(key, fallback); }                          \
    void StationResource::setter(qint64 value) { SetInt(key, value); }
// A count whose default is the classic station's only (driver 0).
#define STATION_COUNT(getter, setter, key, stationDefault)                                          \
    qint64 StationResource::getter() const { return Count(key, stationDefault); }                  \
    void StationResource::setter(qint64 value) { SetInt(key, value); }
// Any nonzero number reads as true, but only 1 or 0 is written.
#define STATION_FLAG(getter, setter, key)                                                           \
    bool StationResource::getter() const { return Int(key, 0) != 0; }                              \
    void StationResource::setter(bool value) { SetInt(key, value ? 1 : 0); }
#define STATION_TEXT(getter, setter, key)                                                           \
    QString StationResource::getter() const { return Text(key); }                                  \
    void StationResource::setter(const QString &value) { SetText(key, value); }

// clang-format off
STATION_COUNT(buttons, setButtons, "buttons", 8)
STATION_INT(colorID, setColorID, "color", 0)
STATION_COUNT(contacts, setContacts, "contacts", 8)
STATION_INT(driverID, setDriverID, "driverID", -1)
STATION_FLAG(enablePageNav, setEnablePageNav, "enablePageNav")
STATION_FLAG(hasPages, setHasPages, "hasPages")
STATION_INT(hubID, setHubID, "hubID", -1)
STATION_TEXT(name, setName, "name")
STATION_COUNT(outputs, setOutputs, "outputs", 8)
STATION_TEXT(password, setPassword, "password")
STATION_COUNT(ports, setPorts, "ports", 2)
STATION_INT(sizeID, setSizeID, "sizeID", 0)
STATION_INT(station, setStation, "station", -1)
STATION_TEXT(style, setStyle, "style")
STATION_TEXT(userName, setUserName, "userName")
STATION_FLAG(viewportExtendBackground, setViewportExtendBackground, "viewportExtendBackground")
STATION_INT(viewportHeight, setViewportHeight, "viewportHeight", 400)
STATION_INT(viewportScaleMode, setViewportScaleMode, "viewportScaleMode", 4)
STATION_INT(viewportWidth, setViewportWidth, "viewportWidth", 640)
STATION_FLAG(webAccess, setWebAccess, "webAccess")
STATION_TEXT(zone, setZone, "zone")
// clang-format on

#undef STATION_INT
#undef STATION_COUNT
#undef STATION_FLAG
#undef STATION_TEXT
