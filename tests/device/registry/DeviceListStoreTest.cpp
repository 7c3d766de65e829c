/*
 * Tests the device list's file format and the rules around its files. Records are written and read
 * back, checked by Python's csv module and compared with expected bytes, while the reader is also
 * given hand-made texts with damaged or unusual fields. Last-seen times are held against Qt's own
 * parsing in several time zones, both for a list returned whole and for one handed on in runs
 * through a callback. The remaining tests cover staged mode, a failing write, the import messages
 * and the old preferences entry. Tests that change the time zone, the file size limit or a signal
 * handler change it for the whole process and have to put it back.
 */
#include "device/registry/DeviceListStore.h"

#include "PinnedTZ.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "common/files/PreferencesModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <time.h>

namespace {

using ReadStatus = DeviceListStore::ReadStatus;

// Without a time spec, QDateTime takes the values as local time. That matches the file, whose
// times carry no zone and are clock times of the machine.
QDateTime Local(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// A show controller with every stored property set, the flags true.
DeviceListRecord Controller(const QString &mac, const QString &name)
{
    DeviceListRecord r;
    r.macAddress = mac;
    r.serial = QStringLiteral("2301");
    // The file holds this as four hexadecimal digits, 02A1, so the leading zero shows the padding.
    r.model = 0x2A1;
    r.deviceName = name;
    r.ipAddress = QStringLiteral("10.0.0.5");
    r.subnetMask = QStringLiteral("255.255.255.0");
    r.dhcp = true;
    r.gateway = QStringLiteral("10.0.0.1");
    r.pingDisabled = true;
    r.hasPassword = true;
    r.firmware = 0x14004C01;
    r.phyCount = 2;
    r.interfaceCount = 2;
    r.macAddressA = mac;
    r.macAddressB = QStringLiteral("00:50:C2:00:00:02");
    r.ipAddressA = QStringLiteral("10.0.0.5");
    r.ipAddressB = QStringLiteral("10.0.1.5");
    r.subnetMaskA = QStringLiteral("255.255.255.0");
    r.subnetMaskB = QStringLiteral("255.255.0.0");
    r.dhcpA = true;
    r.dhcpB = true;
    r.lastSeen = Local(2026, 3, 15, 13, 5, 9);
    r.tag = 3;
    r.externalAddress = QStringLiteral("show.example:8080");
    r.editorType = QStringLiteral("2");
    // The version is an optional number, so that an absent one differs from 0. In the file it is
    // hexadecimal.
    r.editorVersion = 0x14000000;
    r.editorSeconds = QStringLiteral("1700000000");
    return r;
}

// Names that the quoting must carry: separators, quotes, every line end,
// characters beyond ASCII.
const QStringList kAwkwardNames = {
    QStringLiteral("Stage, left"),      QStringLiteral("the \"main\" rack"),
    QStringLiteral("two\r\nlines"),     QStringLiteral("line\nfeed"),
    QStringLiteral("carriage\rreturn"), QStringLiteral("B\u00fchne \u65e5\u672c \U0001D11E"),
    QStringLiteral("\",\"\r\n\""),
};

// One record for each awkward name. The round-trip and the Python test both walk the result by
// index, so its order has to be the order of the file.
QList<DeviceListRecord> AwkwardRecords()
{
    QList<DeviceListRecord> records;
    for (qsizetype i = 0; i < kAwkwardNames.size(); ++i) {
        // The addresses run from ...:10 to ...:16 and are thus already in the order in which the
        // writer sorts them. This holds for up to ten names, as index 10 would give a last part of
        // three digits.
        DeviceListRecord r = Controller(QStringLiteral("00:50:C2:00:00:1%1").arg(i), kAwkwardNames[i]);
        // The same text in a late column shows that the fields between the two are still counted
        // correctly after a quoted name.
        r.editorType = kAwkwardNames[i];
        records.append(r);
    }
    return records;
}

class DeviceListFiles : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mFolder.isValid()); }

    QString path(const char *name) const { return mFolder.filePath(QString::fromLatin1(name)); }

    // A file that cannot be opened gives "(missing)" and not empty bytes, so a comparison can tell
    // it from an empty file.
    static QByteArray contents(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }

    // True if the file took every byte. It is closed on return, so the store reads the complete
    // contents.
    static bool put(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    QTemporaryDir mFolder;
};

TEST_F(DeviceListFiles, RecordsSurviveWriteAndRead)
{
    QList<DeviceListRecord> records = AwkwardRecords();
    // Its address, ending in 01, sorts before the others, although the record is appended last.
    DeviceListRecord unknown = Controller(QStringLiteral("00:50:C2:00:00:01"), QStringLiteral(" padded "));
    // Model -1 must survive as well: it is written as FFFF and read back as -1.
    unknown.model = -1;
    unknown.dhcp = unknown.dhcpA = unknown.dhcpB = unknown.hasPassword = unknown.pingDisabled = false;
    // The added 750 milliseconds have no place in the stored form. The expected time below lacks
    // them.
    unknown.lastSeen = Local(2026, 3, 15, 13, 5, 9).addMSecs(750);
    records.append(unknown);

    QString error;
    ASSERT_TRUE(DeviceListStore::WriteFile(path("list.csv"), records, &error)) << qPrintable(error);
    const DeviceListStore::ReadResult read = DeviceListStore::ReadFile(path("list.csv"));
    ASSERT_EQ(read.status, ReadStatus::Read);
    EXPECT_TRUE(read.error.isEmpty()) << qPrintable(read.error);

    // Written in MAC address order; blanks at a field's ends and fractions of
    // a second are not kept.
    QList<DeviceListRecord> expected = records;
    expected.last().deviceName = QStringLiteral("padded");
    expected.last().lastSeen = Local(2026, 3, 15, 13, 5, 9);
    // Moves the last record to the front, where the writer's address order puts it.
    expected.prepend(expected.takeLast());
    ASSERT_EQ(read.records.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].deviceName.toStdString());
        // The fields most likely to differ are compared one by one for a readable failure; the
        // last check then covers the whole record.
        EXPECT_EQ(read.records[i].deviceName, expected[i].deviceName);
        EXPECT_EQ(read.records[i].editorType, expected[i].editorType);
        EXPECT_EQ(read.records[i].lastSeen, expected[i].lastSeen);
        EXPECT_TRUE(read.records[i] == expected[i]);
    }
}

TEST_F(DeviceListFiles, WrittenInMACOrderWithoutDevicesThatMustNotBeStored)
{
    // Starts from a complete record and changes one thing, so a record that is left out can be
    // left out for that one reason. The address also serves as the name.
    const auto with = [](const char *mac, const std::function<void(DeviceListRecord &)> &change) {
        DeviceListRecord r = Controller(QString::fromLatin1(mac), QString::fromLatin1(mac));
        change(r);
        return r;
    };
    // Three of these are stored: the addresses ending in 05, 0A and 0b. A lockout flag, an empty
    // address, an empty serial, a serial of "0" and a model of 0 each keep a record out.
    const QList<DeviceListRecord> records = {
        with("00:50:c2:00:00:0b", [](DeviceListRecord &) {}),
        with("00:50:C2:00:00:01", [](DeviceListRecord &r) { r.postFactoryLockout = true; }),
        with("", [](DeviceListRecord &) {}),
        with("00:50:C2:00:00:02", [](DeviceListRecord &r) { r.serial.clear(); }),
        with("00:50:C2:00:00:03", [](DeviceListRecord &r) { r.serial = QStringLiteral("0"); }),
        with("00:50:C2:00:00:04", [](DeviceListRecord &r) { r.model = 0; }),
        with("00:50:C2:00:00:0A", [](DeviceListRecord &r) { r.model = -1; }),
        with("00:50:C2:00:00:05", [](DeviceListRecord &r) { r.model = 0x1050; }),
    };
    const QByteArray text = DeviceListStore::WriteText(records);
    // Splitting at the line feed leaves the carriage return on every line, which is why the
    // expected texts end in one. The final line end adds an empty fifth piece.
    const QList<QByteArray> lines = text.split('\n');
    ASSERT_EQ(lines.size(), 5); // header, three devices, nothing after the last CR LF
    EXPECT_EQ(lines[0], DeviceListStore::Header().toUtf8() + '\r');
    // The complete row is compared, so a column that moves or changes its form shows here. Flags
    // that are set appear as 1, and model and firmware as hexadecimal digits without a prefix.
    EXPECT_EQ(
        lines[1],
        "00:50:C2:00:00:05,2301,1050,00:50:C2:00:00:05,10.0.0.5,255.255.255.0,1,10.0.0.1,,1,1,14004C01,2,"
        "2,00:50:C2:00:00:05,00:50:C2:00:00:02,10.0.0.5,10.0.1.5,255.255.255.0,255.255.0.0,1,1,"
        "2026-03-15 13:05:09,3,show.example:8080,2,14000000,1700000000\r");
    // Model -1 appears as FFFF. The next row shows 0x2A1 filled up to four digits and an address
    // kept in its own lower case.
    EXPECT_TRUE(lines[2].startsWith("00:50:C2:00:00:0A,2301,FFFF,")) << lines[2].constData();
    EXPECT_TRUE(lines[3].startsWith("00:50:c2:00:00:0b,2301,02A1,")) << lines[3].constData();
    EXPECT_TRUE(lines[4].isEmpty());
}

// Python's csv module, an independent reader, finds the same fields.
TEST_F(DeviceListFiles, PythonCsvReadsWhatWeWrite)
{
    const QList<DeviceListRecord> records = AwkwardRecords();
    ASSERT_TRUE(DeviceListStore::WriteFile(path("list.csv"), records));

    QProcess python;
    // The strict option makes the Python reader raise an error on malformed quoting, which ends
    // the program with a non-zero exit code. Opening with newline='' keeps line ends inside quoted
    // names as they are.
    python.start(TestSupport::systemPython(),
                 { QStringLiteral("-c"),
                   QStringLiteral("import csv, json, sys\n"
                                  "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                  "    print(json.dumps(list(csv.reader(f, strict=True))))\n"),
                   path("list.csv") });
    ASSERT_TRUE(python.waitForFinished(TestSupport::kProgramWaitMs)) << qPrintable(python.errorString());
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().constData();
    // json.dumps escapes characters beyond ASCII by default, so the output does not depend on the
    // encoding of Python's standard output.
    const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();

    // One row more than there are records, for the header. Names with line ends add none, as the
    // Python reader counts records and not lines.
    ASSERT_EQ(rows.size(), records.size() + 1);
    EXPECT_EQ(rows[0].toArray().size(), 28);
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QJsonArray row = rows[i + 1].toArray();
        SCOPED_TRACE(records[i].deviceName.toStdString());
        // Fatal, since the checks below reach up to index 27 and need all 28 fields.
        ASSERT_EQ(row.size(), 28);
        EXPECT_EQ(row[0].toString(), records[i].macAddress);
        EXPECT_EQ(row[2].toString(), QStringLiteral("02A1"));
        EXPECT_EQ(row[3].toString(), records[i].deviceName);
        EXPECT_EQ(row[22].toString(), QStringLiteral("2026-03-15 13:05:09"));
        EXPECT_EQ(row[25].toString(), records[i].editorType);
        EXPECT_EQ(row[27].toString(), QStringLiteral("1700000000"));
    }
}

TEST(DeviceListReader, HeadersRowsAndFields)
{
    const QByteArray header = DeviceListStore::Header().toUtf8();
    const QByteArray older = DeviceListStore::OlderHeader().toUtf8();
    // Holds 23 fields, the last one the last-seen time. Cases build on it by appending fields or
    // replacing a part. The 2.7 in the thirteenth field is there on purpose, to be read as a whole
    // number.
    const QByteArray row23 = "00:50:C2:00:00:01,2301,2A1,Rack,10.0.0.5,255.0.0.0,1,10.0.0.1,,0,1,14004C01,"
                             "2.7,2,A,B,10.0.0.5,,255.0.0.0,,1,0,2026-03-15 13:05:09";
    using Check = std::function<void(const DeviceListStore::ReadResult &)>;
    // Gives a text, the status and number of records expected of it, and a check of the details.
    // The check may be empty; the loop then skips it.
    struct Case
    {
        const char *what;
        QByteArray text;
        ReadStatus status;
        qsizetype records;
        Check check;
    };
    // Turns a check of one record into a check of the result. The assertion leaves the inner
    // lambda when there is no record, before first() would be called on an empty list. The check
    // is captured by value, since the lambda returned here outlives the argument.
    const auto first = [](const std::function<void(const DeviceListRecord &)> &check) -> Check {
        return [check](const DeviceListStore::ReadResult &result) {
            ASSERT_FALSE(result.records.isEmpty());
            check(result.records.first());
        };
    };
    const Case cases[] = {
        { "empty file", "", ReadStatus::UnknownFormat, 0, {} },
        { "header only", header + "\r\n", ReadStatus::Read, 0, {} },
        { "header in other case", header.toUpper() + "\r\n" + row23, ReadStatus::Read, 1, {} },
        { "header with an extra column", header + ",more\r\n" + row23, ReadStatus::UnknownFormat, 0, {} },
        { "header missing a column",
          older.left(older.lastIndexOf(',')) + "\r\n" + row23,
          ReadStatus::UnknownFormat,
          0,
          {} },
        { "byte-order mark", "\xEF\xBB\xBF" + header + "\n" + row23, ReadStatus::Read, 1, {} },
        { "23 fields", older + "\r\n" + row23, ReadStatus::Read, 1, first([](const DeviceListRecord &r) {
              // The model is accepted without its leading zero, although the writer always gives
              // four digits here.
              EXPECT_EQ(r.model, 0x2A1);
              EXPECT_TRUE(r.dhcp);
              EXPECT_FALSE(r.pingDisabled);
              EXPECT_TRUE(r.hasPassword);
              EXPECT_EQ(r.firmware, 0x14004C01u);
              // From 2.7 the whole part is kept.
              EXPECT_EQ(r.phyCount, 2);
              EXPECT_TRUE(r.dhcpA);
              EXPECT_FALSE(r.dhcpB);
              EXPECT_EQ(r.lastSeen, Local(2026, 3, 15, 13, 5, 9));
              // The older row ends before these columns, so they have their empty values: 0, empty
              // text and no version at all.
              EXPECT_EQ(r.tag, 0);
              EXPECT_EQ(r.externalAddress, QString());
              EXPECT_EQ(r.editorType, QString());
              EXPECT_FALSE(r.editorVersion.has_value());
              EXPECT_EQ(r.editorSeconds, QString());
          }) },
        { "22 fields", header + "\r\n" + row23.left(row23.lastIndexOf(',')), ReadStatus::Read, 0, {} },
        { "25 fields", older + "\r\n" + row23 + ",7,host:81", ReadStatus::Read, 1,
          first([](const DeviceListRecord &r) {
              // The older header does not limit the row: fields beyond the last-seen time are
              // still read by their position.
              EXPECT_EQ(r.tag, 7);
              EXPECT_EQ(r.externalAddress, QStringLiteral("host:81"));
              EXPECT_FALSE(r.editorVersion.has_value());
          }) },
        { "28 fields and more", header + "\r\n" + row23 + ",7,host:81,2,0000000A,99,extra", ReadStatus::Read,
          1, first([](const DeviceListRecord &r) {
              EXPECT_EQ(r.editorType, QStringLiteral("2"));
              // The version is read as hexadecimal, so 0000000A is 10. The 29th field, "extra", is
              // ignored and does not spoil the record.
              EXPECT_EQ(r.editorVersion, std::optional<quint64>(10));
              EXPECT_EQ(r.editorSeconds, QStringLiteral("99"));
          }) },
        { "models and numbers",
          header + "\n" + QByteArray(row23).replace("2A1", "ffff") + "\n"
              + QByteArray(row23).replace("2A1", "0x2A1").replace("14004C01", "12G4").replace("2.7", "two")
              + "\n" + QByteArray(row23).replace("2A1,", ",").replace("2026-03-15 13:05:09", "15/03/2026"),
          ReadStatus::Read, 3,
          [](const DeviceListStore::ReadResult &result) {
              // Unreadable numbers become 0 and the record is kept: "0x2A1" because of its prefix,
              // "12G4" because of the G, "two" and the empty model alike. The reader thus returns
              // records of model 0, which the writer would not store.
              ASSERT_EQ(result.records.size(), 3);
              EXPECT_EQ(result.records[0].model, -1);
              EXPECT_EQ(result.records[1].model, 0);
              EXPECT_EQ(result.records[1].firmware, 0u);
              EXPECT_EQ(result.records[1].phyCount, 0);
              EXPECT_EQ(result.records[2].model, 0);
              // A time not in the stored form: the device is kept without one.
              EXPECT_FALSE(result.records[2].lastSeen.isValid());
          } },
        { "hexadecimal fields past 64 bits",
          header + "\n" + QByteArray(row23).replace("14004C01", "10000000000000001") + ",7,,,FFFFFFFFFFFFFFFF,"
              + "\n" + QByteArray(row23).replace("14004C01", "000000000000000014004C01")
              + ",7,,,1000000000000000F,",
          ReadStatus::Read, 2,
          [](const DeviceListStore::ReadResult &result) {
              // A number past 64 bits reads as 0 and not as its low bits, which would be 1 for the
              // first firmware and 15 for the last version. Leading zeros do no harm, so the long
              // form of 14004C01 is still read. A version too large is present with the value 0,
              // unlike an absent one.
              ASSERT_EQ(result.records.size(), 2);
              EXPECT_EQ(result.records[0].firmware, 0u);
              EXPECT_EQ(result.records[0].editorVersion, std::optional<quint64>(0xFFFFFFFFFFFFFFFFull));
              EXPECT_EQ(result.records[1].firmware, 0x14004C01u);
              EXPECT_EQ(result.records[1].editorVersion, std::optional<quint64>(0));
          } },
        { "every line end",
          header + "\r" + row23 + "\n" + row23 + "\r\n\r\n" + row23,
          ReadStatus::Read,
          3,
          {} },
        { "a name over two lines",
          header + "\r\n" + QByteArray(row23).replace("Rack", "\"Rack\r\n2, \"\"A\"\"\""), ReadStatus::Read,
          1, first([](const DeviceListRecord &r) {
              EXPECT_EQ(r.deviceName, QStringLiteral("Rack\r\n2, \"A\""));
              EXPECT_EQ(r.ipAddress, QStringLiteral("10.0.0.5"));
          }) },
        // The quote is never closed: that line alone is the (damaged, skipped)
        // record, and the records after it still count; the reader says so.
        { "an unclosed quote",
          header + "\r\n" + row23 + "\r\n" + QByteArray(row23).replace("Rack", "\"Rack") + "\r\n" + row23
              + "\r\n" + row23,
          ReadStatus::Read, 3,
          [](const DeviceListStore::ReadResult &result) {
              EXPECT_EQ(result.error, QStringLiteral("A quoted field that begins on line 3 is not closed."));
              for (const DeviceListRecord &record : result.records)
                  EXPECT_EQ(record.deviceName, QStringLiteral("Rack"));
          } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Called without a callback, the reader returns the records in the result itself.
        const DeviceListStore::ReadResult result = DeviceListStore::ReadText(c.text);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.records.size(), c.records);
        // Runs even if the count above was wrong, so checks that index into the records assert the
        // size themselves.
        if (c.check)
            c.check(result);
    }
}

// A list read for its devices hands its records on in runs: a long one from a
// thread of its own. Whatever the length, the runs come on the calling
// thread and are the file's records in order, with a record over two lines
// and a never-closed quote (that line alone lost) where a run ends.
TEST(DeviceListReader, RecordsHandedOnInRunsAreTheFilesInOrder)
{
    // The awkward index needs at least one record after it, because the following one is damaged
    // below. In the last case these are 2997 and 2998 of 3000.
    struct Case
    {
        const char *what;
        int count; // records written
        int awkward; // where a run ends: a name over two lines, then a quote never closed
    };
    const Case cases[] = {
        { "a short list, read where it is asked", 40, 31 },
        { "a long list, read on a thread of its own", 3000, 287 },
        { "a long list whose quote is never closed at its end", 3000, 2997 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QList<DeviceListRecord> written;
        for (int i = 0; i < c.count; ++i) {
            // The index is spread over the last two pairs of the address: 287 gives 01 and 1F.
            // With both pairs filled up to two digits, the writer's address order equals the order
            // of the indexes.
            DeviceListRecord r = Controller(QStringLiteral("00:50:C2:00:%1:%2")
                                                .arg(i / 256, 2, 16, QChar(u'0'))
                                                .arg(i % 256, 2, 16, QChar(u'0'))
                                                .toUpper(),
                                            i == c.awkward ? QStringLiteral("two\r\nlines")
                                                           : QStringLiteral("Rack %1").arg(i));
            // Steps of 37 seconds give each record a time of its own, so records that are mixed up
            // or given a neighbour's time do not compare equal.
            r.lastSeen = Local(2026, 3, 15, 13, 5, 9).addSecs(37 * i);
            written.append(r);
        }
        QByteArray text = DeviceListStore::WriteText(written);
        // The record after the awkward one is cut short in an open quote.
        QList<QByteArray> lines = text.split('\n');
        // With 31 as the awkward index, the header is at 0, record 31 takes 32 and 33, and the
        // next record is at 34.
        const int cut = c.awkward + 3; // the header and the awkward record's two lines come first
        // The cut also drops the carriage return, so it is put back here; joining supplies the
        // line feed.
        lines[cut] = lines[cut].left(40) + "\"open\r";
        text = lines.join('\n');
        QList<DeviceListRecord> expected = written;
        // The damaged record is the one after the awkward one, and it is the single record lost.
        expected.removeAt(c.awkward + 1);

        QList<DeviceListRecord> read;
        qsizetype runs = 0;
        bool elsewhere = false;
        QList<qsizetype> guesses;
        // The callback gets each run by reference and may move the records out of it. With a
        // callback the result keeps status and error, while its own list stays empty.
        const DeviceListStore::ReadResult result
            = DeviceListStore::ReadText(text, [&](QList<DeviceListRecord> &run, qsizetype about) {
                  ++runs;
                  // Remembers whether any run arrived on another thread than the application's,
                  // where this test runs. Callers can therefore touch their own objects in the
                  // callback.
                  elsewhere = elsewhere || QThread::currentThread() != qApp->thread();
                  guesses.append(about);
                  read.append(std::move(run));
              });
        EXPECT_EQ(result.status, ReadStatus::Read);
        EXPECT_TRUE(result.records.isEmpty());
        EXPECT_EQ(result.error,
                  QStringLiteral("A quoted field that begins on line %1 is not closed.").arg(cut + 1));
        EXPECT_FALSE(elsewhere);
        // A long list has to arrive in at least two runs; a single one would mean that nothing was
        // handed on early.
        EXPECT_GE(runs, c.count > 1000 ? 2 : 1);
        ASSERT_EQ(read.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            // Stops at the first difference, as one lost record would shift the rest and report
            // thousands.
            if (!(read[i] == expected[i])) {
                ADD_FAILURE() << "record " << i << " differs: " << qPrintable(read[i].deviceName);
                break;
            }
        }
        // About the list's length, for making room.
        for (const qsizetype about : guesses) {
            EXPECT_GE(about, expected.size() / 2);
            EXPECT_LE(about, expected.size() * 2);
        }
        // The same records as the whole read.
        const DeviceListStore::ReadResult whole = DeviceListStore::ReadText(text);
        EXPECT_TRUE(whole.records == read);
        EXPECT_EQ(whole.error, result.error);
    }
}

// The last-seen time as Qt reads the stored form, in zones with and without
// changes of offset: a clock time skipped or shown twice, the days around
// them, dates and times that do not exist and texts of another form.
TEST(DeviceListReader, LastSeenReadsAsQtReadsIt)
{
    const QByteArray header = DeviceListStore::Header().toUtf8();
    // Ends with a comma, so a text appended to it becomes the 23rd field, the last-seen time.
    const QByteArray row = "00:50:C2:00:00:01,2301,2A1,Rack,10.0.0.5,255.0.0.0,1,10.0.0.1,,0,1,14004C01,"
                           "2,2,A,B,10.0.0.5,,255.0.0.0,,1,0,";
    // One of the texts is written as two adjacent literals, because a hexadecimal escape would
    // otherwise swallow the digits that follow it.
    const char *const texts[] = {
        "2024-01-15 12:00:00", "2024-03-31 01:59:59", "2024-03-31 02:30:00", "2024-03-31 03:00:00",
        "2024-03-30 02:30:00", "2024-10-27 02:30:00", "2024-10-27 01:59:59", "2024-10-28 02:30:00",
        "2024-03-10 02:30:00", "2024-11-03 01:30:00", "2011-12-30 12:00:00", "2024-04-07 01:45:00",
        "2024-02-29 23:59:59", "2025-02-29 10:00:00", "2024-13-01 00:00:00", "2024-01-01 24:00:00",
        "2024-01-01 23:59:60", "0000-01-01 00:00:00", "1969-12-31 23:00:00", "2024-1-15 12:00:00",
        "2024-01-15T12:00:00", " 2024-01-15 12:00:0", "2024-01-15 12:00:00 ", "2024-01-15 12:00",
        "\xEF\xBC\x92" "024-01-15 12:00:00", "+024-01-15 12:00:00",
        // Both seasons of a year in turn, as a list kept for a year holds
        // them, and either side of two days after a change.
        "2025-01-10 08:00:00", "2025-07-10 08:00:00", "2025-02-10 08:00:00", "2025-08-10 08:00:00",
        "2025-12-10 08:00:00", "2023-06-01 08:00:00", "2025-04-01 02:59:59", "2025-04-01 03:00:00",
        "2025-10-24 02:59:59", "2025-10-24 03:00:00",
    };
    // An unset variable and an empty one both come back as an empty array, so whether it was set
    // is kept separately for restoring it.
    const QByteArray oldZone = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    for (const char *zone : { "Europe/Berlin", "America/New_York", "UTC", "Australia/Lord_Howe", "Pacific/Apia" }) {
        SCOPED_TRACE(zone);
        qputenv("TZ", zone);
        // Makes the C library take up the changed variable; setting TZ alone need not affect times
        // already worked out for the zone before.
        tzset();
        // Each text in a list of its own, and all of them in one list.
        QByteArray all = header;
        for (const char *text : texts)
            all += "\r\n" + row + text;
        const DeviceListStore::ReadResult whole = DeviceListStore::ReadText(all);
        // Fatal, because the second half of the loop indexes into these records. It also shows
        // that an unreadable time does not cost the record.
        ASSERT_EQ(whole.records.size(), qsizetype(std::size(texts)));
        // Goes through the texts twice: first each from a list of its own, then the same ones from
        // the common list. The second pass shows that the rows before it do not change how a time
        // is read.
        for (std::size_t i = 0; i < 2 * std::size(texts); ++i) {
            const char *text = texts[i % std::size(texts)];
            SCOPED_TRACE(text);
            const DeviceListStore::ReadResult result = DeviceListStore::ReadText(header + "\r\n" + row + text);
            ASSERT_EQ(result.records.size(), 1);
            // Negative in the first pass, which selects the single list; from the second pass on
            // it is the index in the common list.
            const qsizetype inWhole = qsizetype(i) - qsizetype(std::size(texts));
            const QDateTime read = inWhole < 0 ? result.records[0].lastSeen : whole.records[inWhole].lastSeen;
            // The field as the reader hands it on: its blanks trimmed.
            const QDateTime qt = QDateTime::fromString(QString::fromUtf8(text).trimmed(), u"yyyy-MM-dd HH:mm:ss");
            // Texts that Qt rejects must be rejected here too. There is then no instant to
            // compare.
            EXPECT_EQ(read.isValid(), qt.isValid());
            if (qt.isValid() && read.isValid()) {
                // Both the instant and the clock time are compared, as a time that the clock skips
                // or shows twice can be placed in more than one way.
                EXPECT_EQ(read.toMSecsSinceEpoch(), qt.toMSecsSinceEpoch());
                EXPECT_EQ(read.toLocalTime().toString(u"yyyy-MM-dd HH:mm:ss"),
                          qt.toString(u"yyyy-MM-dd HH:mm:ss"));
            }
        }
    }
    // Puts the variable back as it was, including the case that it was not set, so that later
    // tests run in the machine's own zone.
    if (hadZone)
        qputenv("TZ", oldZone);
    else
        qunsetenv("TZ");
    tzset();
}

// The last-seen time read fast, where the zone's spans place it, against Qt's
// own reading, over the hours and days around every change of the clock in
// three stretches of years (the last one past the zone files' rows) and
// across the years between, in zones that move by an hour, half an hour or a
// whole day, or not at all: the same instant and clock time, or both
// unreadable, whether the list is read whole or on a thread of its own.
TEST(DeviceListReader, LastSeenAroundChangesReadsAsQtReadsIt)
{
    const QByteArray row = "00:50:C2:00:00:01,2301,2A1,Rack,10.0.0.5,255.0.0.0,1,10.0.0.1,,0,1,14004C01,"
                           "2,2,A,B,10.0.0.5,,255.0.0.0,,1,0,";
    constexpr qint64 kHour = 3600;
    for (const char *zoneName : { "Europe/Berlin", "America/New_York", "Australia/Lord_Howe", "Pacific/Apia",
                                  "America/Sao_Paulo", "Asia/Kolkata" }) {
        SCOPED_TRACE(zoneName);
        // Comes first in each round, since the reader and QDateTime::fromString both work in local
        // time and have to see the same zone.
        const PinnedTZ pinned(zoneName);
        const QTimeZone zone(zoneName);
        ASSERT_TRUE(zone.isValid());
        // Clock times as seconds since 1970 on the clock: around each change
        // (its clock time before it), densely within two hours and sparsely to
        // beyond two days, and a step through the years.
        QList<qint64> clocks;
        for (const auto &[from, to] : { std::pair(2011, 2013), std::pair(2024, 2026), std::pair(2037, 2039) }) {
            const QDateTime start(QDate(from, 1, 1), QTime(0, 0), Qt::UTC);
            const QDateTime end(QDate(to, 1, 1), QTime(0, 0), Qt::UTC);
            for (const QTimeZone::OffsetData &change : zone.transitions(start, end)) {
                // The offset of the second before the change gives the clock time at which the
                // clock jumps. For Berlin on 2024-03-31 the change is at 01:00 UTC with an hour's
                // offset before it, so this is 02:00, the first clock time skipped.
                const qint64 at = change.atUtc.toSecsSinceEpoch()
                    + zone.offsetFromUtc(change.atUtc.addSecs(-1));
                // 247 seconds do not divide an hour evenly, so the samples fall on varying minutes
                // and seconds.
                for (qint64 step = -2 * kHour; step <= 2 * kHour; step += 247)
                    clocks.append(at + step);
                // Fifty hours to either side also cover a zone that moves by a whole day.
                for (qint64 step = -50 * kHour; step <= 50 * kHour; step += 4391)
                    clocks.append(at + step);
                // The exact edges, which the steps above could miss: a second before and after the
                // change, an hour to either side, and half an hour for zones that move by that
                // much.
                clocks.append({ at - 1, at, at + 1, at + kHour - 1, at + kHour, at - kHour, at + 30 * 60 });
            }
        }
        const qint64 first = QDateTime(QDate(1965, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
        // Steps of 19 days and a little over an hour, so the time of day drifts through the years,
        // from 1965 to about 2045. The span in seconds exceeds 32 bits; multiplying by the 64-bit
        // kHour keeps it from overflowing.
        for (qint64 at = first; at < first + 80 * 366 * 24 * kHour; at += 19 * 24 * kHour + 4271)
            clocks.append(at);
        QByteArray text = DeviceListStore::Header().toUtf8();
        QStringList stored;
        for (qsizetype i = 0; i < clocks.size(); ++i) {
            // Formatted as UTC, so the text shows exactly the chosen clock time, even one that the
            // zone skips.
            stored.append(QDateTime::fromSecsSinceEpoch(clocks[i], Qt::UTC).toString(u"yyyy-MM-dd HH:mm:ss"));
            // Now and then the time quoted, or the record over two lines: its
            // fields are then read from texts made for that record alone.
            const QByteArray time = stored.last().toLatin1();
            // Row 7 and every 53rd after it has a quoted time, row 29 and every 53rd after it a
            // name over two lines. The rest are plain rows.
            if (i % 53 == 7)
                text += "\r\n" + row + '"' + time + '"';
            else if (i % 53 == 29)
                text += "\r\n" + QByteArray(row).replace(",Rack,", ",\"Rack\r\nA\",") + time;
            else
                text += "\r\n" + row + time;
        }
        ASSERT_GE(text.size(), 128 * 1024); // long enough for the reader's own thread
        const DeviceListStore::ReadResult whole = DeviceListStore::ReadText(text);
        QList<DeviceListRecord> threaded;
        // Reads the same text through the callback and collects the runs, which come in file
        // order, so that one index serves both lists.
        DeviceListStore::ReadText(text, [&](QList<DeviceListRecord> &run, qsizetype) { threaded.append(run); });
        ASSERT_EQ(whole.records.size(), stored.size());
        ASSERT_EQ(threaded.size(), stored.size());
        int differing = 0;
        // Gives up after five differences, since a wrong offset could otherwise report thousands
        // of rows.
        for (qsizetype i = 0; i < stored.size() && differing < 5; ++i) {
            const QDateTime qt = QDateTime::fromString(stored[i], u"yyyy-MM-dd HH:mm:ss");
            for (const QDateTime &read : { whole.records[i].lastSeen, threaded[i].lastSeen }) {
                // Equal if both are invalid, or if both are valid with the same instant and the
                // same clock time.
                const bool same = read.isValid() == qt.isValid()
                    && (!qt.isValid()
                        || (read.toMSecsSinceEpoch() == qt.toMSecsSinceEpoch()
                            && read.toLocalTime().toString(u"yyyy-MM-dd HH:mm:ss")
                                == qt.toString(u"yyyy-MM-dd HH:mm:ss")));
                if (!same) {
                    ++differing;
                    ADD_FAILURE() << qPrintable(stored[i]) << " reads as "
                                  << qPrintable(read.toString(Qt::ISODateWithMs)) << ", Qt reads "
                                  << qPrintable(qt.toString(Qt::ISODateWithMs));
                    // One report for a row is enough; the second reading of the same row is
                    // skipped.
                    break;
                }
            }
        }
    }
}

// The default files lie in the preferences' folder; with "Staged.csv" there
// it is the one read, and neither file is written during the run.
TEST_F(DeviceListFiles, StagedListIsReadAndNothingIsWritten)
{
    EXPECT_EQ(DeviceListStore::DefaultFolder(),
              QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                  + QStringLiteral("/Morvantis Vavazi 2"));

    const QString folder = path("Morvantis Vavazi 2");
    // The folder does not exist yet, so this also covers a first start: the list is reported as
    // missing, and the folder is there afterwards.
    DeviceListStore normal(folder);
    EXPECT_EQ(normal.ReadDefault().status, ReadStatus::Missing);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    const QList<DeviceListRecord> one
        = { Controller(QStringLiteral("00:50:C2:00:00:01"), QStringLiteral("A")) };
    ASSERT_TRUE(normal.WriteDefault(one));
    EXPECT_FALSE(normal.stagedMode());
    EXPECT_EQ(normal.ReadDefault().records, one);

    const QList<DeviceListRecord> staged
        = { Controller(QStringLiteral("00:50:C2:00:00:09"), QStringLiteral("S")) };
    // Written past the default-file functions, straight to the path, as those do not write a
    // staged list.
    ASSERT_TRUE(DeviceListStore::WriteFile(folder + QStringLiteral("/Staged.csv"), staged));
    const QByteArray devicesBefore = contents(normal.devicesFile());
    const QByteArray stagedBefore = contents(normal.stagedFile());

    // A new store stands for the next run. The staged list takes precedence, although Devices.csv
    // is still there and readable.
    DeviceListStore store(folder);
    EXPECT_EQ(store.ReadDefault().records, staged);
    EXPECT_TRUE(store.stagedMode());
    QString error;
    // The refusal returns false but leaves the error empty, because it is intended. A caller has
    // to look at the error to tell it from a failed write. The records offered differ from both
    // files, so a write would show in the comparison below.
    EXPECT_FALSE(store.WriteDefault(one + staged, &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(contents(store.devicesFile()), devicesBefore);
    EXPECT_EQ(contents(store.stagedFile()), stagedBefore);

    // A staged list of unknown format still keeps the run staged.
    ASSERT_TRUE(put(store.stagedFile(), "not a device list\r\n"));
    DeviceListStore rejected(folder);
    // There is no falling back to Devices.csv when the staged list is unreadable, so a later write
    // cannot replace the normal list during such a run.
    EXPECT_EQ(rejected.ReadDefault().status, ReadStatus::UnknownFormat);
    EXPECT_TRUE(rejected.stagedMode());
    EXPECT_FALSE(rejected.WriteDefault(one));
    EXPECT_EQ(contents(store.devicesFile()), devicesBefore);
}

// A write that fails partway (here at a file size limit) leaves the old list
// whole and says why.
TEST_F(DeviceListFiles, FailedWriteLeavesTheOldListAndSaysWhy)
{
    ASSERT_TRUE(put(path("list.csv"), "old"));
    rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    // Lowers the soft limit to 100 bytes, far less than the records need. The hard limit stays, or
    // the old value could not be restored without privileges.
    small.rlim_cur = 100;
    // By default this signal ends the process when the limit is passed. Ignored, it lets the write
    // call fail with an error that the store can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    // The outcome is kept and not asserted here, so the limit and the handler are back in place
    // before a failing check could leave the test or write a message to a file.
    const bool written = DeviceListStore::WriteFile(path("list.csv"), AwkwardRecords(), &error);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    // The old bytes must be intact, not merely present: a store that wrote straight into the file
    // would have cut it off first.
    EXPECT_EQ(contents(path("list.csv")), QByteArray("old"));

    // A regular file stands where a folder is needed, so the path below it cannot be opened or
    // created, whatever the user's rights.
    ASSERT_TRUE(put(path("blocker"), "a file, not a folder"));
    EXPECT_FALSE(DeviceListStore::WriteFile(path("blocker") + QStringLiteral("/list.csv"), {}, &error));
}

TEST_F(DeviceListFiles, ImportSaysWhatItMerged)
{
    RecordingHooks hooks;
    // Empties the collected messages first and returns a copy, so each call shows what that single
    // outcome reported.
    const auto outcome = [&](const DeviceListStore::ReadResult &result, qint64 count) {
        hooks.messages.clear();
        DeviceListStore::ShowImportOutcome(result, count);
        return hooks.messages;
    };
    DeviceListStore::ReadResult read;
    // A file that does not exist leads to no message at all, unlike one that is read and holds no
    // devices.
    EXPECT_TRUE(outcome(DeviceListStore::ReadFile(path("absent.csv")), 0).isEmpty());

    ASSERT_TRUE(put(path("odd.csv"), "name,address\r\n"));
    // The import message does not name the file, whereas the one at start-up does.
    auto messages = outcome(DeviceListStore::ReadFile(path("odd.csv")), 0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("The Device List file is of an unknown format and cannot be read."));

    read.status = ReadStatus::Read;
    // Covers the three wordings: none, the singular and the plural.
    const std::pair<qint64, const char *> counts[] = {
        { 0, "No devices were imported." },
        { 1, "Successfully merged 1 device into the current Device List." },
        { 3, "Successfully merged 3 devices into the current Device List." },
    };
    for (const auto &[count, text] : counts) {
        messages = outcome(read, count);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].text, QString::fromLatin1(text));
        // Without a read error there is nothing to explain, so the explanation stays empty.
        EXPECT_TRUE(messages[0].explanation.isEmpty());
    }

    ASSERT_TRUE(
        put(path("broken.csv"),
            DeviceListStore::Header().toUtf8() + "\r\n00:50:C2:00:00:01,\"2301" + QByteArray(30, ',')));
    read = DeviceListStore::ReadFile(path("broken.csv"));
    messages = outcome(read, qint64(read.records.size()));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("No devices were imported."));
    EXPECT_EQ(messages[0].icon, SystemHooks::MessageIcon::Caution);
    EXPECT_TRUE(messages[0].explanation.contains(QStringLiteral("line 2")))
        << qPrintable(messages[0].explanation);
}

TEST(DeviceListLegacy, RemoteDevicesAreTakenOutOfThePreferences)
{
    PreferencesModule::Prefs preferences(QStringLiteral("Legacy Test"));
    // Gives a braced list the type QJsonObject, so that it enters the array as an object.
    const auto entry = [](const QJsonObject &object) {
        return object;
    };
    preferences.mPreferences.insert(
        QStringLiteral("RemoteDevices"),
        QJsonArray {
            entry({ { "Name", "Lobby" }, { "Address", "10.0.0.7" }, { "Serial", "1" }, { "Model", 5 } }),
            entry({ { "Name", "Roof" }, { "Address", "roof.example" }, { "Model", 5 } }),
            entry({ { "Name", 42 }, { "Address", "10.0.0.8:81" }, { "Serial", "" }, { "Model", "" } }),
            QJsonValue(7) });
    // Two of the four entries are taken: "Roof" has no Serial, and 7 is not an object. An empty
    // Serial is enough, as the third entry shows, so it is the presence of the key that counts.
    const QList<DeviceListStore::LegacyRemoteDevice> devices
        = DeviceListStore::TakeLegacyRemoteDevices(preferences);
    ASSERT_EQ(devices.size(), 2);
    EXPECT_EQ(devices[0].name, QJsonValue(QStringLiteral("Lobby")));
    EXPECT_EQ(devices[0].address, QJsonValue(QStringLiteral("10.0.0.7")));
    // Name and address are handed on as the JSON values they were, so a number stays a number and
    // the caller has to convert it.
    EXPECT_EQ(devices[1].name, QJsonValue(42));
    EXPECT_EQ(devices[1].address, QJsonValue(QStringLiteral("10.0.0.8:81")));
    EXPECT_FALSE(preferences.mPreferences.contains(QStringLiteral("RemoteDevices")));

    // A value that is not an array yields no devices but is removed all the same, so it is not met
    // again at the next start.
    preferences.mPreferences.insert(QStringLiteral("RemoteDevices"), QStringLiteral("not a list"));
    EXPECT_TRUE(DeviceListStore::TakeLegacyRemoteDevices(preferences).isEmpty());
    EXPECT_FALSE(preferences.mPreferences.contains(QStringLiteral("RemoteDevices")));
}

} // namespace
