#include "common/files/PreferencesModule.h"

#include "common/DebugExtensions.h"
#include "common/files/FileExtensions.h"

#include "common/values/Variant.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <memory>
#include <optional>

namespace PreferencesModule {

namespace {

std::unique_ptr<Prefs> &globalPreferences()
{
    static std::unique_ptr<Prefs> preferences;
    return preferences;
}

// A stored value read as an integer: numbers (exact for 64-bit integers, a
// fraction cut toward zero), JSON true/false as 1/0, a text by its leading
// number; null, arrays and objects have no integer value.
std::optional<qint64> integerOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    case QJsonValue::Double:
        // toVariant() keeps an integer as qint64, so large values stay exact.
        return Variant::ToInt64(value.toVariant());
    case QJsonValue::String:
        return Variant::ToInt64(value.toString());
    default:
        return std::nullopt;
    }
}

} // namespace

PreferenceNotFoundException::PreferenceNotFoundException(const QString &key)
    : RuntimeException(QStringLiteral("Preference value '") + key + QStringLiteral("' does not exist."))
{ }

Prefs::Prefs(const QString &appName)
    : mAppName(appName)
{ }

bool Prefs::Load()
{
    // A preferences file that cannot be read must not stop the program: the
    // defaults stay and the reason is logged.
    const auto refuse = [](const QString &reason) {
        DebugExtensions::Log(QStringLiteral("Preferences not loaded: ") + reason);
        return false;
    };
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataFolder.isEmpty())
        return refuse(QStringLiteral("no application-data folder"));
    const QString folder = dataFolder + QLatin1Char('/') + mAppName;
    if (!QDir().mkpath(folder))
        return refuse(QStringLiteral("could not create the folder ") + folder);
    mPreferencesFile = folder + QLatin1Char('/') + mAppName + QStringLiteral(".pref");

    const QFileInfo info(mPreferencesFile);
    if (!info.exists())
        return false;
    QFile file(mPreferencesFile);
    QString reason;
    if (!FileExtensions::OpenForReading(file, &reason))
        return refuse(mPreferencesFile + QStringLiteral(": ") + reason);
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return refuse(mPreferencesFile + QStringLiteral(": ") + file.errorString());
    file.close();

    if (text.trimmed().isEmpty()) {
        mPreferences = QJsonObject();
        return true;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // A top-level array is a fault of the file: it is refused like bad syntax.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    // Qt lists a key that starts with a byte-order mark without it, and then no
    // lookup finds it: such keys are left out, so listing and lookup agree.
    const QJsonObject read = document.object();
    QJsonObject kept;
    for (auto it = read.constBegin(); it != read.constEnd(); ++it) {
        if (read.constFind(it.key()) == it)
            kept.insert(it.key(), it.value());
        else
            DebugExtensions::Log(QStringLiteral("Preferences: left out a key that no lookup finds"));
    }
    mPreferences = kept;
    return true;
}

bool Prefs::Save()
{
    if (mPreferencesFile.isEmpty())
        return false;
    const QByteArray text = QJsonDocument(mPreferences).toJson(QJsonDocument::Indented);
    // Written beside the old file and then put in its place: a crash or a full
    // disk leaves the old preferences whole.
    QString reason;
    if (FileExtensions::WriteFileAtomically(mPreferencesFile, text, &reason))
        return true;
    DebugExtensions::Log(QStringLiteral("Preferences not saved: ") + reason);
    return false;
}

bool Prefs::BooleanValue(const QString &key, bool defaultValue) const
{
    if (!mPreferences.contains(key))
        return defaultValue;
    const std::optional<qint64> number = integerOf(mPreferences.value(key));
    return number ? *number != 0 : defaultValue;
}

void Prefs::SetBooleanValue(const QString &key, bool value)
{
    mPreferences.insert(key, value ? 1 : 0);
}

qint64 Prefs::IntegerValue(const QString &key, qint64 defaultValue) const
{
    if (!mPreferences.contains(key))
        return defaultValue;
    return integerOf(mPreferences.value(key)).value_or(defaultValue);
}

void Prefs::SetIntegerValue(const QString &key, qint64 value)
{
    mPreferences.insert(key, value);
}

QString Prefs::StringValue(const QString &key, const QString &defaultValue) const
{
    if (!mPreferences.contains(key))
        return defaultValue;
    const QJsonValue value = mPreferences.value(key);
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
    case QJsonValue::Bool:
        return Variant::ToString(value.toVariant());
    default:
        return defaultValue;
    }
}

void Prefs::SetStringValue(const QString &key, const QString &value)
{
    mPreferences.insert(key, value);
}

QStringList Prefs::StringArrayValue(const QString &key) const
{
    QStringList result;
    const QJsonValue value = mPreferences.value(key);
    if (!value.isArray())
        return result;
    for (const QJsonValue element : value.toArray()) {
        // A hand-edited number or Boolean in the list is read as its text.
        result.append(element.isString() ? element.toString() : Variant::ToString(element.toVariant()));
    }
    return result;
}

void Prefs::SetStringArrayValue(const QString &key, const QStringList &value)
{
    if (value.isEmpty()) {
        mPreferences.insert(key, QJsonObject());
        return;
    }
    mPreferences.insert(key, QJsonArray::fromStringList(value));
}

void Prefs::StringArrayAppend(const QString &key, const QString &text)
{
    QStringList list = StringArrayValue(key);
    list.append(text);
    SetStringArrayValue(key, list);
}

QList<QJsonObject> Prefs::JSONArrayValue(const QString &key) const
{
    QList<QJsonObject> result;
    const QJsonValue value = mPreferences.value(key);
    if (!value.isArray())
        return result;
    for (const QJsonValue element : value.toArray()) {
        // An element that is no object (a hand-edited file) is left out.
        if (element.isObject())
            result.append(element.toObject());
    }
    return result;
}

void Prefs::SetJSONArrayValue(const QString &key, const QList<QJsonObject> &value)
{
    if (value.isEmpty()) {
        mPreferences.insert(key, QJsonObject());
        return;
    }
    QJsonArray array;
    for (const QJsonObject &item : value)
        array.append(item);
    mPreferences.insert(key, array);
}

void Prefs::JSONArrayAppend(const QString &key, const QJsonObject &item)
{
    QList<QJsonObject> list = JSONArrayValue(key);
    list.append(item);
    SetJSONArrayValue(key, list);
}

QJsonValue Prefs::Get(const QString &key) const
{
    const auto found = mPreferences.constFind(key);
    if (found == mPreferences.constEnd())
        throw PreferenceNotFoundException(key);
    return found.value();
}

void Prefs::Set(const QString &key, const QJsonValue &value)
{
    mPreferences.insert(key, value);
}

void Initialize(const QString &appName)
{
    globalPreferences() = std::make_unique<Prefs>(appName);
}

Prefs *Preferences()
{
    return globalPreferences().get();
}

bool BooleanValue(const QString &key, bool defaultValue)
{
    const Prefs *prefs = Preferences();
    return prefs ? prefs->BooleanValue(key, defaultValue) : defaultValue;
}

void SetBooleanValue(const QString &key, bool value)
{
    if (Prefs *prefs = Preferences())
        prefs->SetBooleanValue(key, value);
}

qint64 IntegerValue(const QString &key, qint64 defaultValue)
{
    const Prefs *prefs = Preferences();
    return prefs ? prefs->IntegerValue(key, defaultValue) : defaultValue;
}

void SetIntegerValue(const QString &key, qint64 value)
{
    if (Prefs *prefs = Preferences())
        prefs->SetIntegerValue(key, value);
}

QString StringValue(const QString &key, const QString &defaultValue)
{
    const Prefs *prefs = Preferences();
    return prefs ? prefs->StringValue(key, defaultValue) : defaultValue;
}

void SetStringValue(const QString &key, const QString &value)
{
    if (Prefs *prefs = Preferences())
        prefs->SetStringValue(key, value);
}

QString AddressValue(const QString &key, const QString &defaultValue)
{
    QString address = StringValue(key, defaultValue);
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

} // namespace PreferencesModule
