// The device list: the devices the registry has known, kept between runs in
// "Devices.csv" (or, when present at start-up, the staged list "Staged.csv")
// in the preferences' folder, and the same format for the navigator's import
// and export. UTF-8, CR LF line ends, a header line and one device per record;
// a quoted field may span lines. Files are replaced whole (written, then
// swapped in), so a failed write leaves the old list.
#pragma once

#include "device/registry/DeviceListRecord.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>

namespace PreferencesModule {
class Prefs;
}

class DeviceListStore
{
public:
    static constexpr const char *kDevicesFileName = "Devices.csv";
    static constexpr const char *kStagedFileName = "Staged.csv";
    // Records with fewer fields are skipped.
    static constexpr int kMinimumFieldCount = 23;

    // The header the writer writes (28 columns) and the older one (25) the
    // reader also accepts.
    static QString Header();
    static QString OlderHeader();

    enum class ReadStatus {
        Missing, // no such file: nothing is read or said
        UnknownFormat, // the first line is neither header
        Read, // records as far as the file could be read
    };
    struct ReadResult
    {
        ReadStatus status = ReadStatus::Missing;
        QList<DeviceListRecord> records;
        // Not empty when part of the file could not be read; the records
        // before it (and after a damaged record) are still there.
        QString error;
    };

    // folder: where the default files lie; empty for DefaultFolder().
    explicit DeviceListStore(const QString &folder = QString());

    // The preferences document's folder: "Morvantis Vavazi 2" in the user's
    // application-data folder.
    static QString DefaultFolder();
    QString folder() const { return mFolder; }
    QString devicesFile() const;
    QString stagedFile() const;

    // The start-up read: "Staged.csv" when it exists, which turns staged mode
    // on, otherwise "Devices.csv". Creates the folder when missing.
    ReadResult ReadDefault();
    // On for the rest of the run once ReadDefault found "Staged.csv".
    bool stagedMode() const { return mStagedMode; }
    // Writes "Devices.csv", creating the folder when missing; in staged mode
    // writes nothing and returns false with no error.
    bool WriteDefault(const QList<DeviceListRecord> &records, QString *error = nullptr);

    static ReadResult ReadFile(const QString &path);
    // The contents of a device list file, read as ReadFile reads them.
    static ReadResult ReadText(const QByteArray &contents);

    // What is made of the records while a list is read: each run of them in
    // the file's order, on the calling thread; expected: about how many the
    // list holds in all (for making room).
    using RecordRuns = std::function<void(QList<DeviceListRecord> &run, qsizetype expected)>;
    // As the reads above, the records handed to take instead of kept in the
    // result. A long list is read on a thread of its own while take makes
    // its devices: the start-up read of thousands then takes about the time
    // of their making alone.
    ReadResult ReadDefault(const RecordRuns &take);
    static ReadResult ReadFile(const QString &path, const RecordRuns &take);
    static ReadResult ReadText(const QByteArray &contents, const RecordRuns &take);
    // In ascending order of MAC address text (letter case ignored), leaving
    // out records that must not be stored: a pending factory-reset lockout,
    // no MAC address, no serial or the serial "0", model 0.
    static bool WriteFile(const QString &path, const QList<DeviceListRecord> &records,
                          QString *error = nullptr);
    static QByteArray WriteText(const QList<DeviceListRecord> &records);

    // The import's outcome as the user hears it, with the number of records
    // that made a device: nothing for a missing file; for an unknown format
    // "The Device List file is of an unknown format and cannot be read."; else
    // how many devices were merged, and when part of the file could not be
    // read, that too.
    static void ShowImportOutcome(const ReadResult &result, qint64 importedCount);
    // The start-up read's outcome: nothing for a list read whole or missing,
    // else a caution naming the file and saying what went wrong.
    static void ShowStartUpOutcome(const ReadResult &result, const QString &path);
    static QString ImportCountText(qint64 importedCount);

    // Earlier versions kept devices added by address in the preference
    // "RemoteDevices". Returns its entries that have "Name", "Address",
    // "Serial" and "Model", in order, and removes the key whatever it held.
    struct LegacyRemoteDevice
    {
        QJsonValue name;
        QJsonValue address;
    };
    static QList<LegacyRemoteDevice> TakeLegacyRemoteDevices(PreferencesModule::Prefs &preferences);

private:
    QString mFolder;
    bool mStagedMode = false;
};
