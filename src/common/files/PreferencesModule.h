// The user's application preferences: one JSON object in the file
// "<name>/<name>.pref" of the user's application-data folder, read by Load,
// changed in memory through typed getters and setters, written by Save.
// The store knows no keys of its own; keys and defaults belong to the callers.
#pragma once

#include "common/Exception.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

namespace PreferencesModule {

class PreferenceNotFoundException : public RuntimeException
{
public:
    explicit PreferenceNotFoundException(const QString &key);
};

class Prefs
{
public:
    explicit Prefs(const QString &appName);

    // Creates the preferences folder; false for a missing file, a folder or
    // unreadable file in its place (logged) or text that is no JSON object,
    // leaving the document as it was. Keys that no lookup would find (Qt drops
    // a leading byte-order mark from the listed name) are left out.
    bool Load();
    // False before Load and when writing fails; the old file then stays whole.
    bool Save();

    // Booleans are stored as 1 and 0; JSON true and false read alike.
    bool BooleanValue(const QString &key, bool defaultValue) const;
    void SetBooleanValue(const QString &key, bool value);
    // 64-bit integers stay exact.
    qint64 IntegerValue(const QString &key, qint64 defaultValue) const;
    void SetIntegerValue(const QString &key, qint64 value);
    QString StringValue(const QString &key, const QString &defaultValue) const;
    void SetStringValue(const QString &key, const QString &value);

    // Empty when the key is absent or holds no array; an empty list is stored as {}.
    QStringList StringArrayValue(const QString &key) const;
    void SetStringArrayValue(const QString &key, const QStringList &value);
    void StringArrayAppend(const QString &key, const QString &text);
    QList<QJsonObject> JSONArrayValue(const QString &key) const;
    void SetJSONArrayValue(const QString &key, const QList<QJsonObject> &value);
    void JSONArrayAppend(const QString &key, const QJsonObject &item);

    // The stored value unchanged; throws PreferenceNotFoundException when absent.
    QJsonValue Get(const QString &key) const;
    void Set(const QString &key, const QJsonValue &value);
    QJsonValue Operator_Lookup(const QString &key) const { return Get(key); }
    void Operator_Lookup(const QString &key, const QJsonValue &value) { Set(key, value); }

    // Empty until Load has run.
    const QString &preferencesFile() const { return mPreferencesFile; }

    // Public: callers test for a key and remove one directly on the document.
    QJsonObject mPreferences;

private:
    QString mAppName;
    QString mPreferencesFile;
};

// Makes the one preferences object, replacing any earlier one; reads nothing.
void Initialize(const QString &appName);
// The object made by Initialize, or nullptr before it.
Prefs *Preferences();

// The values of that object for callers that may run before Initialize (a
// panel in a test, a window of the shell alone): a read then gives the
// default and a write does nothing.
bool BooleanValue(const QString &key, bool defaultValue);
void SetBooleanValue(const QString &key, bool value);
qint64 IntegerValue(const QString &key, qint64 defaultValue);
void SetIntegerValue(const QString &key, qint64 value);
QString StringValue(const QString &key, const QString &defaultValue);
void SetStringValue(const QString &key, const QString &value);
// A service's address: StringValue without its trailing "/".
QString AddressValue(const QString &key, const QString &defaultValue);

} // namespace PreferencesModule
