#include "show/records/StationResource.h"

#include "common/StringConversions.h"

namespace {

// The configuration key word of each indicator state.
const char *const kIndicatorStates[]
    = { "user1", "user2", "user3", "user4", "on", "off", "mixed", "locked", "recorded" };

QString ColorKey(qint64 index)
{
    if (index < 0 || index > 8)
        return QString();
    return QString::fromLatin1(kIndicatorStates[index]) + QStringLiteral("Color");
}

} // namespace

StationResource::StationResource()
    : Resource(qint64(-1))
    , mConfig(std::make_shared<LibConfig::Config>())
{ }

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
    auto tree = std::make_shared<LibConfig::Config>();
    mParseFailed = !tree->AddDataToConfig(bytes) || tree->isIncomplete();
    mConfig = tree;
}

LibConfig::ConfigPtr StationResource::config() const
{
    if (!mConfig)
        mConfig = std::make_shared<LibConfig::Config>();
    return mConfig;
}

void StationResource::setConfig(LibConfig::ConfigPtr tree)
{
    mConfig = std::move(tree);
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
    if (!key.isEmpty())
        config()->SetStringValue(key, StringConversions::ColorToString(color), false);
}

qint64 StationResource::buttons() const
{
    return Count("buttons", 8);
}
void StationResource::setButtons(qint64 value)
{
    SetInt("buttons", value);
}
qint64 StationResource::colorID() const
{
    return Int("color", 0);
}
void StationResource::setColorID(qint64 value)
{
    SetInt("color", value);
}
qint64 StationResource::contacts() const
{
    return Count("contacts", 8);
}
void StationResource::setContacts(qint64 value)
{
    SetInt("contacts", value);
}
qint64 StationResource::driverID() const
{
    return Int("driverID", -1);
}
void StationResource::setDriverID(qint64 value)
{
    SetInt("driverID", value);
}
bool StationResource::enablePageNav() const
{
    return Int("enablePageNav", 0) != 0;
}
void StationResource::setEnablePageNav(bool value)
{
    SetInt("enablePageNav", value ? 1 : 0);
}
bool StationResource::hasPages() const
{
    return Int("hasPages", 0) != 0;
}
void StationResource::setHasPages(bool value)
{
    SetInt("hasPages", value ? 1 : 0);
}
qint64 StationResource::hubID() const
{
    return Int("hubID", -1);
}
void StationResource::setHubID(qint64 value)
{
    SetInt("hubID", value);
}
QString StationResource::name() const
{
    return Text("name");
}
void StationResource::setName(const QString &value)
{
    SetText("name", value);
}
qint64 StationResource::outputs() const
{
    return Count("outputs", 8);
}
void StationResource::setOutputs(qint64 value)
{
    SetInt("outputs", value);
}
QString StationResource::password() const
{
    return Text("password");
}
void StationResource::setPassword(const QString &value)
{
    SetText("password", value);
}
qint64 StationResource::ports() const
{
    return Count("ports", 2);
}
void StationResource::setPorts(qint64 value)
{
    SetInt("ports", value);
}
qint64 StationResource::sizeID() const
{
    return Int("sizeID", 0);
}
void StationResource::setSizeID(qint64 value)
{
    SetInt("sizeID", value);
}
qint64 StationResource::station() const
{
    return Int("station", -1);
}
void StationResource::setStation(qint64 value)
{
    SetInt("station", value);
}
QString StationResource::style() const
{
    return Text("style");
}
void StationResource::setStyle(const QString &value)
{
    SetText("style", value);
}
QString StationResource::userName() const
{
    return Text("userName");
}
void StationResource::setUserName(const QString &value)
{
    SetText("userName", value);
}
bool StationResource::viewportExtendBackground() const
{
    return Int("viewportExtendBackground", 0) != 0;
}
void StationResource::setViewportExtendBackground(bool value)
{
    SetInt("viewportExtendBackground", value ? 1 : 0);
}
qint64 StationResource::viewportHeight() const
{
    return Int("viewportHeight", 400);
}
void StationResource::setViewportHeight(qint64 value)
{
    SetInt("viewportHeight", value);
}
qint64 StationResource::viewportScaleMode() const
{
    return Int("viewportScaleMode", 4);
}
void StationResource::setViewportScaleMode(qint64 value)
{
    SetInt("viewportScaleMode", value);
}
qint64 StationResource::viewportWidth() const
{
    return Int("viewportWidth", 640);
}
void StationResource::setViewportWidth(qint64 value)
{
    SetInt("viewportWidth", value);
}
bool StationResource::webAccess() const
{
    return Int("webAccess", 0) != 0;
}
void StationResource::setWebAccess(bool value)
{
    SetInt("webAccess", value ? 1 : 0);
}
QString StationResource::zone() const
{
    return Text("zone");
}
void StationResource::setZone(const QString &value)
{
    SetText("zone", value);
}
