#include "device/registry/DeviceListStore.h"

#include "common/DebugExtensions.h"
#include "common/LocalTime.h"
#include "common/files/FileExtensions.h"
#include "common/text/IntegerExtensions.h"
#include "common/files/PreferencesModule.h"
#include "common/text/StringConversions.h"
#include "common/text/StringExtensions.h"
#include "common/SystemHooks.h"
#include "common/values/Variant.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThread>
#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace {

const char *const kFolderName = "Morvantis Vavazi 2";
const char *const kDateTimeFormat = "yyyy-MM-dd HH:mm:ss";

// Base-16 digits only, no prefix; anything else, or a value past 64 bits, reads as 0.
quint64 HexField(QStringView text)
{
    // Digit by digit: read three times in every row of a long list.
    quint64 value = 0;
    for (const QChar c : text) {
        const int digit = IntegerExtensions::HexDigitValue(c);
        if (digit < 0 || value >> 60)
            return 0;
        value = value << 4 | quint64(digit);
    }
    return value;
}

// The stored form of a time, "yyyy-MM-dd HH:mm:ss" on the local clock, as
// QDateTime::fromString reads it. That takes several microseconds a record
// (the C library asked for the local time each time), so the form is read in
// parts and placed in the system's zone by the offset of the span between two
// of its changes that it falls in, learnt once for the whole span. A clock
// time that the change before or after the span skips or shows twice, and any
// other text, Qt reads.
class StoredTimes
{
public:
    explicit StoredTimes(const QTimeZone &zone)
        : mZone(zone)
    { }

    QDateTime read(QStringView text)
    {
        const auto qtReads = [&] { return QDateTime::fromString(text.toString(), QLatin1String(kDateTimeFormat)); };
        const std::optional<qint64> clock = ClockSeconds(text);
        if (!clock || !mZone.isValid())
            return qtReads();
        const Span *span = spanOf(*clock);
        if (!span)
            return qtReads();
        // Qt's instant in the zone: its offset is the span's where Qt agrees.
        const QDateTime local = QDateTime::fromSecsSinceEpoch(*clock - span->offset, mZone);
        return local.offsetFromUtc() == span->offset ? local : qtReads();
    }

private:
    static constexpr qint64 kDay = 24 * 60 * 60;
    // Longer than any change of offset: a clock time this far inside a span
    // is shown nowhere else.
    static constexpr qint64 kMargin = 2 * kDay;
    static constexpr qint64 kNoChange = std::numeric_limits<qint64>::max() / 4;

    // UTC seconds [from, to) between two changes of the zone, at offset; the
    // offsets before from and after to, and whether the spans beyond them are
    // longer than kMargin.
    struct Span
    {
        qint64 from = 0;
        qint64 to = 0;
        int offset = 0;
        int offsetBefore = 0;
        int offsetAfter = 0;
        bool longBefore = false;
        bool longAfter = false;
        // Changes read from the zone's rows, not its rule for the years after
        // them, which Qt reads differently from the C library.
        bool nearChangesRead = false;

        bool holds(qint64 clock) const
        {
            const qint64 instant = clock - offset;
            if (instant < from || instant >= to)
                return false;
            if (instant >= from + kMargin && instant < to - kMargin)
                return true;
            if (!nearChangesRead)
                return false;
            // Near a change: the clock time is skipped there when no instant
            // of this span shows it, shown twice when the next span's (or the
            // one before) also does.
            if (instant < from + kMargin && (!longBefore || clock < from + offsetBefore))
                return false;
            return !(instant >= to - kMargin && (!longAfter || clock >= to + offsetAfter));
        }
    };

    // "yyyy-MM-dd HH:mm:ss" as seconds since 1970 on the clock, nothing for
    // another form or a date or time that does not exist.
    static std::optional<qint64> ClockSeconds(QStringView text)
    {
        if (text.size() != 19 || text[4] != u'-' || text[7] != u'-' || text[10] != u' ' || text[13] != u':'
            || text[16] != u':')
            return std::nullopt;
        const auto number = [&](qsizetype at, qsizetype length) {
            int value = 0;
            for (qsizetype i = at; i < at + length; ++i) {
                const char16_t c = text[i].unicode();
                if (c < u'0' || c > u'9')
                    return -1;
                value = value * 10 + (c - u'0');
            }
            return value;
        };
        const int fields[] = { number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2) };
        if (std::any_of(std::begin(fields), std::end(fields), [](int field) { return field < 0; }))
            return std::nullopt;
        const QDate date(fields[0], fields[1], fields[2]);
        const QTime time(fields[3], fields[4], fields[5]);
        if (!date.isValid() || !time.isValid())
            return std::nullopt;
        return (date.toJulianDay() - kEpochDay) * kDay + time.msecsSinceStartOfDay() / 1000;
    }

    // The learnt span that holds the clock time, learning the one the zone
    // places it in when none does; nothing where no span holds it.
    const Span *spanOf(qint64 clock)
    {
        if (mCount > 0 && mSpans[mLast].holds(clock))
            return &mSpans[mLast];
        for (int i = 0; i < mCount; ++i) {
            if (mSpans[i].holds(clock)) {
                mLast = i;
                return &mSpans[i];
            }
        }
        // Near the instant: the clock time less the offset the zone has at
        // the instant of the clock's own number.
        Span found = learn(clock - mZone.offsetFromUtc(Utc(clock)));
        // Within hours of a change that guess may fall on its other side.
        if (!found.holds(clock))
            found = learn(clock - found.offset);
        if (!found.holds(clock))
            return nullptr;
        // The oldest learnt span makes room once all are taken.
        mLast = mNext;
        mNext = (mNext + 1) % int(mSpans.size());
        mCount = std::max(mCount, mLast + 1);
        mSpans[mLast] = found;
        return &mSpans[mLast];
    }

    Span learn(qint64 instant) const
    {
        const QDateTime near = Utc(instant);
        // The change at or before it, and the next one.
        const QTimeZone::OffsetData before = mZone.previousTransition(near.addSecs(1));
        const QTimeZone::OffsetData after = mZone.nextTransition(near);
        Span span;
        span.offset = mZone.offsetFromUtc(near);
        span.from = before.atUtc.isValid() ? before.atUtc.toSecsSinceEpoch() : -kNoChange;
        span.to = after.atUtc.isValid() ? after.atUtc.toSecsSinceEpoch() : kNoChange;
        span.offsetBefore = before.atUtc.isValid() ? mZone.offsetFromUtc(Utc(span.from - 1)) : span.offset;
        span.offsetAfter = after.atUtc.isValid() ? after.offsetFromUtc : span.offset;
        const auto changeAt = [](const QTimeZone::OffsetData &change, qint64 none) {
            return change.atUtc.isValid() ? change.atUtc.toSecsSinceEpoch() : none;
        };
        span.longBefore = !before.atUtc.isValid()
            || span.from - changeAt(mZone.previousTransition(before.atUtc), -kNoChange) >= kMargin;
        span.longAfter
            = !after.atUtc.isValid() || changeAt(mZone.nextTransition(after.atUtc), kNoChange) - span.to >= kMargin;
        span.nearChangesRead = span.from >= 0 && span.to <= kRowsEnd;
        return span;
    }

    static QDateTime Utc(qint64 seconds) { return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC); }

    static constexpr qint64 kEpochDay = 2440588; // 1970-01-01
    // 2038-01-19: past it a zone's changes come from its rule, not its rows.
    static constexpr qint64 kRowsEnd = std::numeric_limits<qint32>::max();

    QTimeZone mZone;
    // The spans learnt, the last one used tried first: a list kept for a year
    // holds the times of both seasons in no order, which alternated one
    // learnt span with the other at every other record.
    std::array<Span, 8> mSpans {};
    int mCount = 0;
    int mLast = 0;
    int mNext = 0;
};

QString Flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Into a new record, made where it is kept; the last-seen time is left to the
// caller: it is field 22, when not empty.
void RecordFromFields(const QList<QStringView> &fields, DeviceListRecord &record)
{
    const auto view = [&](qsizetype i) {
        return i < fields.size() ? fields[i] : QStringView();
    };
    const auto field = [&](qsizetype i) {
        return i < fields.size() ? fields[i].toString() : QString();
    };
    const auto flag = [&](qsizetype i) {
        return view(i) == u"1";
    };
    const auto number = [&](qsizetype i) {
        return Variant::LeadingInteger(view(i));
    };

    record.macAddress = field(0);
    record.serial = field(1);
    record.model
        = view(2).compare(QLatin1String("FFFF"), Qt::CaseInsensitive) == 0 ? -1 : qint64(HexField(view(2)));
    record.deviceName = field(3);
    record.ipAddress = field(4);
    record.subnetMask = field(5);
    record.dhcp = flag(6);
    record.gateway = field(7);
    record.pingDisabled = flag(9);
    record.hasPassword = flag(10);
    record.firmware = quint32(HexField(view(11)));
    record.phyCount = number(12);
    record.interfaceCount = number(13);
    record.macAddressA = field(14);
    record.macAddressB = field(15);
    record.ipAddressA = field(16);
    record.ipAddressB = field(17);
    record.subnetMaskA = field(18);
    record.subnetMaskB = field(19);
    record.dhcpA = flag(20);
    record.dhcpB = flag(21);
    record.tag = number(23);
    record.externalAddress = field(24);
    record.editorType = field(25);
    if (fields.size() > 26)
        record.editorVersion = HexField(view(26));
    record.editorSeconds = field(27);
}

QString RecordLine(const DeviceListRecord &record)
{
    using StringExtensions::MakeCSV;
    const QStringList fields = {
        MakeCSV(record.macAddress),
        MakeCSV(record.serial),
        StringConversions::Hex16(quint16(record.model)),
        MakeCSV(record.deviceName),
        MakeCSV(record.ipAddress),
        MakeCSV(record.subnetMask),
        Flag(record.dhcp),
        MakeCSV(record.gateway),
        QString(),
        Flag(record.pingDisabled),
        Flag(record.hasPassword),
        StringConversions::Hex32(record.firmware),
        QString::number(record.phyCount),
        QString::number(record.interfaceCount),
        MakeCSV(record.macAddressA),
        MakeCSV(record.macAddressB),
        MakeCSV(record.ipAddressA),
        MakeCSV(record.ipAddressB),
        MakeCSV(record.subnetMaskA),
        MakeCSV(record.subnetMaskB),
        Flag(record.dhcpA),
        Flag(record.dhcpB),
        record.lastSeen.isValid() ? record.lastSeen.toLocalTime().toString(QLatin1String(kDateTimeFormat))
                                  : QString(),
        QString::number(record.tag),
        MakeCSV(record.externalAddress),
        // Texts a device reports: quoted when they need it, like every other
        // text, so a comma or line break cannot shift the columns.
        MakeCSV(record.editorType),
        StringConversions::Hex32(quint32(record.editorVersion.value_or(0))),
        MakeCSV(record.editorSeconds),
    };
    return fields.join(QLatin1Char(','));
}

bool IsStored(const DeviceListRecord &record)
{
    return !record.postFactoryLockout && !record.macAddress.isEmpty() && !record.serial.isEmpty()
        && record.serial != QLatin1String("0") && record.model != 0;
}

// A line of the text with the line end that followed it (LF, CR LF or CR;
// empty after the last line).
struct Line
{
    QStringView text;
    QStringView end;
    bool oddQuotes;
};

// The text's lines one after another, found as they are asked for: a long
// list's first records are made while the rest is still to be read.
class Lines
{
public:
    explicit Lines(QStringView text)
        : mText(text)
    { }

    bool atEnd() const { return mAt >= mText.size(); }
    // How far the lines taken reach into the text, and how many they are.
    qsizetype position() const { return mAt; }
    qsizetype taken() const { return mTaken; }
    // Back to where position() and taken() were.
    void rewind(qsizetype position, qsizetype taken)
    {
        mAt = position;
        mTaken = taken;
    }

    // Only when !atEnd().
    Line next()
    {
        ++mTaken;
        const qsizetype start = mAt;
        const qsizetype n = mText.size();
        qsizetype quotes = 0;
        for (qsizetype i = start; i < n; ++i) {
            const QChar c = mText[i];
            if (c == u'"') {
                ++quotes;
            } else if (c == u'\n' || c == u'\r') {
                const qsizetype endLength = (c == u'\r' && i + 1 < n && mText[i + 1] == u'\n') ? 2 : 1;
                mAt = i + endLength;
                return { mText.sliced(start, i - start), mText.sliced(i, endLength), quotes % 2 == 1 };
            }
        }
        mAt = n;
        return { mText.sliced(start), QStringView(), quotes % 2 == 1 };
    }

private:
    QStringView mText;
    qsizetype mAt = 0;
    qsizetype mTaken = 0;
};

// Lists from this size on (about 550 devices) are read on a thread of their
// own while their devices are made: below it, starting the thread costs more
// than it wins.
constexpr qsizetype kOwnThreadFrom = 128 * 1024;
// Records handed over at a time by that thread: the first run is short, so
// that the making starts soon, and each run after it twice the one before up
// to the longest, so that the next run is read before the making of the last
// one has ended (a record takes about twice as long to make as to read).
constexpr qsizetype kFirstRunLength = 32;
constexpr qsizetype kRunLength = 256;

// Reads contents' records with zone as the system's, handing them to put in
// runs (the first of up to firstRunLength records, each after it of up to
// twice the one before, at most runLength; on this thread, in the file's
// order) with about how many the list holds, judged from the text the first
// run took; the result holds no records.
using RunPut = std::function<void(QList<DeviceListRecord> &&run, qsizetype expected)>;
DeviceListStore::ReadResult ReadRuns(const QByteArray &contents, const QTimeZone &zone,
                                     qsizetype firstRunLength, qsizetype runLength, const RunPut &put)
{
    DeviceListStore::ReadResult result;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(contents);
    Lines lines(text);
    const QStringView header = lines.atEnd() ? QStringView() : lines.next().text;
    if (header.compare(DeviceListStore::Header(), Qt::CaseInsensitive) != 0
        && header.compare(DeviceListStore::OlderHeader(), Qt::CaseInsensitive) != 0) {
        result.status = DeviceListStore::ReadStatus::UnknownFormat;
        return result;
    }
    result.status = DeviceListStore::ReadStatus::Read;
    const qsizetype headerEnd = lines.position();

    qsizetype expected = 0;
    QList<DeviceListRecord> run;
    qsizetype length = firstRunLength;
    // The run's last-seen texts, read together before it is handed on: the
    // zone's look-ups, one record after the other, find their data at hand.
    StoredTimes times(zone);
    std::vector<std::pair<qsizetype, QStringView>> seen;
    const auto handOn = [&] {
        // A time that is not in the stored form leaves the device without one.
        for (const auto &[at, text] : seen)
            run[at].lastSeen = times.read(text);
        seen.clear();
        if (expected == 0) {
            // The records so far, for the whole text.
            const double read = double(std::max<qsizetype>(lines.position() - headerEnd, 1));
            expected = std::max(run.size(),
                                qsizetype(double(run.size()) * double(text.size() - headerEnd) / read) + 1);
        }
        put(std::move(run), expected);
        run = {};
        length = length < runLength / 2 ? 2 * length : runLength;
    };
    // Filled anew for each record; a record on one line is read where it lies.
    QString joined;
    QList<QStringView> fields;
    QString unquoted;
    while (!lines.atEnd()) {
        // A quote left open carries the record over the line end, which stays
        // part of the field.
        const qsizetype lineNumber = lines.taken() + 1;
        const Line line = lines.next();
        const qsizetype afterLine = lines.position();
        QStringView record = line.text;
        bool open = line.oddQuotes;
        if (open) {
            joined = record.toString();
            QStringView end = line.end;
            while (open && !lines.atEnd()) {
                const Line more = lines.next();
                joined += end;
                joined += more.text;
                end = more.end;
                open = open != more.oddQuotes;
            }
            record = joined;
        }
        if (open) {
            // Never closed: this line alone is the record, and the lines after
            // it are records of their own again.
            if (result.error.isEmpty())
                result.error
                    = QStringLiteral("A quoted field that begins on line %1 is not closed.").arg(lineNumber);
            record = line.text;
            lines.rewind(afterLine, lineNumber);
        }
        StringExtensions::ParseCSV(record, fields, unquoted);
        if (fields.size() < DeviceListStore::kMinimumFieldCount)
            continue;
        if (run.isEmpty())
            run.reserve(std::min(length, expected > 0 ? expected : kRunLength));
        RecordFromFields(fields, run.emplaceBack());
        if (fields.size() > 22 && !fields[22].isEmpty()) {
            // A field unquoted or joined for this record alone is read now.
            const std::less_equal<const QChar *> notAfter;
            if (notAfter(text.constData(), fields[22].data())
                && notAfter(fields[22].data() + fields[22].size(), text.constData() + text.size()))
                seen.emplace_back(run.size() - 1, fields[22]);
            else
                run.last().lastSeen = times.read(fields[22]);
        }
        if (run.size() == length)
            handOn();
    }
    if (!run.isEmpty())
        handOn();
    return result;
}

// The file read whole, its contents read by read; a failed read's error in
// place of the result's.
DeviceListStore::ReadResult
ReadFileWith(const QString &path, const std::function<DeviceListStore::ReadResult(const QByteArray &)> &read)
{
    DeviceListStore::ReadResult result;
    QFile file(path);
    if (!file.exists())
        return result;
    if (!FileExtensions::OpenForReading(file, &result.error)) {
        result.status = DeviceListStore::ReadStatus::Read;
        return result;
    }
    const QByteArray contents = file.readAll();
    const bool failed = file.error() != QFileDevice::NoError;
    result = read(contents);
    if (failed && result.status == DeviceListStore::ReadStatus::Read)
        result.error = file.errorString();
    return result;
}

} // namespace

QString DeviceListStore::Header()
{
    return OlderHeader() + QStringLiteral(",editorType,editorVersion,editorSeconds");
}

QString DeviceListStore::OlderHeader()
{
    return QStringLiteral("macAddress,serial,model,deviceName,ipAddress,subnetMask,dhcp,gateway,-,"
                          "pingDisabled,hasPassword,firmware,phyCount,interfaceCount,macAddressA,"
                          "macAddressB,ipAddressA,ipAddressB,subnetMaskA,subnetMaskB,dhcpA,dhcpB,"
                          "lastSeen,tag,externalAddress");
}

DeviceListStore::DeviceListStore(const QString &folder)
    : mFolder(folder.isEmpty() ? DefaultFolder() : folder)
{ }

QString DeviceListStore::DefaultFolder()
{
    if (const PreferencesModule::Prefs *preferences = PreferencesModule::Preferences();
        preferences && !preferences->preferencesFile().isEmpty())
        return QFileInfo(preferences->preferencesFile()).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/')
        + QLatin1String(kFolderName);
}

QString DeviceListStore::devicesFile() const
{
    return mFolder + QLatin1Char('/') + QLatin1String(kDevicesFileName);
}

QString DeviceListStore::stagedFile() const
{
    return mFolder + QLatin1Char('/') + QLatin1String(kStagedFileName);
}

DeviceListStore::ReadResult DeviceListStore::ReadDefault()
{
    ReadResult result;
    QList<DeviceListRecord> records;
    result = ReadDefault([&](QList<DeviceListRecord> &run, qsizetype expected) {
        records.reserve(expected);
        records.append(std::move(run));
    });
    result.records = std::move(records);
    return result;
}

DeviceListStore::ReadResult DeviceListStore::ReadDefault(const RecordRuns &take)
{
    QDir().mkpath(mFolder);
    if (QFileInfo::exists(stagedFile())) {
        // On before the header is looked at: a rejected staged list still
        // keeps "Devices.csv" as it is.
        mStagedMode = true;
        return ReadFile(stagedFile(), take);
    }
    return ReadFile(devicesFile(), take);
}

bool DeviceListStore::WriteDefault(const QList<DeviceListRecord> &records, QString *error)
{
    if (mStagedMode)
        return false;
    if (!QDir().mkpath(mFolder)) {
        if (error)
            *error = QStringLiteral("Could not create the folder ") + mFolder;
        return false;
    }
    return WriteFile(devicesFile(), records, error);
}

DeviceListStore::ReadResult DeviceListStore::ReadFile(const QString &path)
{
    return ReadFileWith(path, [](const QByteArray &contents) { return ReadText(contents); });
}

DeviceListStore::ReadResult DeviceListStore::ReadFile(const QString &path, const RecordRuns &take)
{
    return ReadFileWith(path, [&](const QByteArray &contents) { return ReadText(contents, take); });
}

DeviceListStore::ReadResult DeviceListStore::ReadText(const QByteArray &contents)
{
    ReadResult result;
    QList<DeviceListRecord> records;
    constexpr qsizetype kWhole = std::numeric_limits<qsizetype>::max();
    result = ReadRuns(contents, LocalTime::SystemZone(), kWhole, kWhole,
                      [&](QList<DeviceListRecord> &&run, qsizetype) { records = std::move(run); });
    result.records = std::move(records);
    return result;
}

DeviceListStore::ReadResult DeviceListStore::ReadText(const QByteArray &contents, const RecordRuns &take)
{
    if (contents.size() < kOwnThreadFrom) {
        ReadResult result = ReadText(contents);
        QList<DeviceListRecord> records = std::exchange(result.records, {});
        if (!records.isEmpty())
            take(records, records.size());
        return result;
    }
    // The reader hands its runs over here; it never waits, so the wait for
    // its end always ends.
    struct Runs
    {
        std::mutex mutex;
        std::condition_variable ready;
        std::deque<QList<DeviceListRecord>> waiting;
        qsizetype expected = 0;
        bool done = false;
    } runs;
    ReadResult result;
    const QTimeZone zone = LocalTime::SystemZone();
    const std::unique_ptr<QThread> reader(QThread::create([&] {
        ReadResult read = ReadRuns(contents, zone, kFirstRunLength, kRunLength,
                                   [&](QList<DeviceListRecord> &&run, qsizetype expected) {
                                       const std::lock_guard lock(runs.mutex);
                                       runs.waiting.push_back(std::move(run));
                                       runs.expected = expected;
                                       runs.ready.notify_one();
                                   });
        const std::lock_guard lock(runs.mutex);
        result = std::move(read);
        runs.done = true;
        runs.ready.notify_one();
    }));
    // Waited for however take leaves: the reader uses what lies on this stack.
    const auto joined = qScopeGuard([&] { reader->wait(); });
    reader->start();
    for (;;) {
        std::unique_lock lock(runs.mutex);
        runs.ready.wait(lock, [&] { return runs.done || !runs.waiting.empty(); });
        if (runs.waiting.empty())
            break;
        QList<DeviceListRecord> run = std::move(runs.waiting.front());
        runs.waiting.pop_front();
        const qsizetype expected = runs.expected;
        lock.unlock();
        take(run, expected);
    }
    return result;
}

QByteArray DeviceListStore::WriteText(const QList<DeviceListRecord> &records)
{
    QList<const DeviceListRecord *> sorted;
    sorted.reserve(records.size());
    for (const DeviceListRecord &record : records)
        sorted.append(&record);
    std::stable_sort(sorted.begin(), sorted.end(), [](const DeviceListRecord *a, const DeviceListRecord *b) {
        return a->macAddress.compare(b->macAddress, Qt::CaseInsensitive) < 0;
    });
    const QLatin1String lineEnd("\r\n");
    QString text = Header() + lineEnd;
    for (const DeviceListRecord *record : std::as_const(sorted)) {
        if (IsStored(*record))
            text += RecordLine(*record) + lineEnd;
    }
    return text.toUtf8();
}

bool DeviceListStore::WriteFile(const QString &path, const QList<DeviceListRecord> &records, QString *error)
{
    QString reason;
    if (FileExtensions::WriteFileAtomically(path, WriteText(records), &reason))
        return true;
    const QString message
        = QStringLiteral("Could not write the device list ") + path + QStringLiteral(": ") + reason;
    DebugExtensions::Log(message);
    if (error)
        *error = message;
    return false;
}

QString DeviceListStore::ImportCountText(qint64 importedCount)
{
    if (importedCount < 1)
        return QStringLiteral("No devices were imported.");
    return QStringLiteral("Successfully merged ") + QString::number(importedCount) + QStringLiteral(" device")
        + (importedCount >= 2 ? QStringLiteral("s") : QString())
        + QStringLiteral(" into the current Device List.");
}

void DeviceListStore::ShowImportOutcome(const ReadResult &result, qint64 importedCount)
{
    SystemHooks::Message message;
    switch (result.status) {
    case ReadStatus::Missing:
        return;
    case ReadStatus::UnknownFormat:
        message.icon = SystemHooks::MessageIcon::Caution;
        message.text = QStringLiteral("The Device List file is of an unknown format and cannot be read.");
        break;
    case ReadStatus::Read:
        message.text = ImportCountText(importedCount);
        if (!result.error.isEmpty()) {
            message.icon = SystemHooks::MessageIcon::Caution;
            message.explanation = QStringLiteral("Part of the file could not be read: ") + result.error;
        }
        break;
    }
    SystemHooks::ShowMessage(message);
}

void DeviceListStore::ShowStartUpOutcome(const ReadResult &result, const QString &path)
{
    SystemHooks::Message message;
    message.icon = SystemHooks::MessageIcon::Caution;
    if (result.status == ReadStatus::UnknownFormat) {
        message.text = QStringLiteral("The Device List file \"") + path
                       + QStringLiteral("\" is of an unknown format and cannot be read.");
    } else if (result.status == ReadStatus::Read && !result.error.isEmpty()) {
        message.text = QStringLiteral("The Device List file \"") + path + QStringLiteral("\" could not be read whole.");
        message.explanation = result.error.at(0).toUpper() + result.error.mid(1)
                              + QStringLiteral(". The devices it holds that could not be read are not shown.");
    } else {
        return;
    }
    SystemHooks::ShowMessage(message);
}

QList<DeviceListStore::LegacyRemoteDevice>
DeviceListStore::TakeLegacyRemoteDevices(PreferencesModule::Prefs &preferences)
{
    const QString key = QStringLiteral("RemoteDevices");
    QList<LegacyRemoteDevice> devices;
    const QList<QJsonObject> entries = preferences.JSONArrayValue(key);
    for (const QJsonObject &entry : entries) {
        if (entry.contains(QLatin1String("Name")) && entry.contains(QLatin1String("Address"))
            && entry.contains(QLatin1String("Serial")) && entry.contains(QLatin1String("Model")))
            devices.append({ entry.value(QLatin1String("Name")), entry.value(QLatin1String("Address")) });
    }
    preferences.mPreferences.remove(key);
    return devices;
}
