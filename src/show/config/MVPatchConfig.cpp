/*
 * Runs loads and stores of the patch file through one queue and turns entries of the parsed tree
 * into fixture records and back. While mRunning is set, the front of the queue is the operation in
 * progress; its id travels to the device as userData, and an answer counts only if it brings that
 * id back. An accepted answer pops the front and, if the object outlives the signals, calls
 * RunNext for what is queued behind it. SetPatchedFixture changes only the tree in memory;
 * StoreConfig queues its text.
 */
#include "show/config/MVPatchConfig.h"

#include "common/DebugExtensions.h"
#include "common/text/StringConversions.h"
#include "device/controller/Morvantis.h"

#include <QPointer>
#include <QTimer>

const QString MVPatchConfig::kPatchPath = QStringLiteral("fixtures/patch.cfg");

namespace {

constexpr qint64 kNotFound = 404;

// The run of hexadecimal digits at the start of text, cut to 32 bits.
quint32 LeadingHex(const QString &text)
{
    // A ninth digit pushes the first one out at the top: "123456789" gives 0x23456789. Reading
    // ends at the first other character, so "1A-2B" gives 0x1A, and text without a leading digit
    // gives 0.
    quint32 value = 0;
    for (const QChar c : text) {
        // QChar::isDigit also accepts digits of other scripts, whose code minus '0' is no digit
        // value; the bound of 128 keeps to ASCII.
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
            : (c.unicode() >= 'a' && c.unicode() <= 'f') ? c.unicode() - 'a' + 10
            : (c.unicode() >= 'A' && c.unicode() <= 'F') ? c.unicode() - 'A' + 10
                                                         : -1;
        if (digit < 0)
            break;
        value = (value << 4) | quint32(digit);
    }
    return value;
}

QString EntryPath(qint64 index)
{
    return QStringLiteral("patch,%1").arg(index);
}

} // namespace

MVPatchConfig::MVPatchConfig(std::shared_ptr<Morvantis> device, const QString &showPath)
    : config(std::make_shared<LibConfig::Config>())
    , mDevice(std::move(device))
    , mShowPath(showPath)
{ }

MVPatchConfig::~MVPatchConfig() = default;

// ---- Queue

void MVPatchConfig::LoadConfig()
{
    Enqueue({ Operation::Load, {}, 0 });
}

bool MVPatchConfig::StoreConfig()
{
    if (config->isIncomplete()) {
        DebugExtensions::Log(QStringLiteral("StoreConfig: %1 of %2 was not read whole (stopped at byte %3); "
                                            "not writing it back")
                                 .arg(kPatchPath, mShowPath)
                                 .arg(config->incompleteAt()));
        // Deferred so that the caller has the false result before the signal arrives; with this as
        // context, the call is dropped if the object is gone by then.
        QTimer::singleShot(0, this, [this] { emit ConfigError(this, kIncompleteTree); });
        return false;
    }
    // The text is taken now, so edits made while the store waits are not part of it. The Stored
    // entry behind it sends nothing: RunNext reaches it once the store is answered, whether or not
    // it succeeded.
    Enqueue({ Operation::Store, config->StringValue(0), 0 });
    Enqueue({ Operation::Stored, {}, 0 });
    return true;
}

void MVPatchConfig::Enqueue(Operation operation)
{
    operation.id = mNextID++;
    mQueue.push_back(std::move(operation));
    RunNext();
}

void MVPatchConfig::RunNext()
{
    // A handler of ConfigStored may delete this object or queue more work. The weak pointer ends
    // the loop in the first case; in the second a nested RunNext may set mRunning, which ends it
    // too.
    const QPointer<MVPatchConfig> self(this);
    while (self && !mRunning && !mQueue.empty()) {
        const Operation &operation = mQueue.front();
        if (operation.kind == Operation::Stored) {
            // Popped before the signal, or a handler that queues an operation would find the same
            // marker in front and emit it again.
            mQueue.pop_front();
            emit ConfigStored(this);
            continue;
        }
        // Set before the request, because the answer methods ignore everything while it is false.
        mRunning = true;
        const qint64 id = operation.id;
        bool started = false;
        try {
            started = mDevice
                && (operation.kind == Operation::Load
                        ? mDevice->RequestLoadFile(mShowPath, kPatchPath, this, id)
                        : mDevice->RequestStoreFile(mShowPath, kPatchPath, operation.data, this, id));
        } catch (const std::exception &error) {
            DebugExtensions::Log(QStringLiteral("MVPatchConfig: ") + QString::fromUtf8(error.what()));
        }
        if (!started) {
            // Answered like any request: after the call, on the next turn.
            QTimer::singleShot(0, this, [this, id] {
                if (mQueue.empty() || mQueue.front().id != id)
                    return;
                if (mQueue.front().kind == Operation::Load)
                    LoadFileCallback({}, kRequestNotStarted);
                else
                    StoreFinishedCallback(kRequestNotStarted);
            });
        }
        return;
    }
}

void MVPatchConfig::Finish(qint64 id)
{
    if (mQueue.empty() || mQueue.front().id != id)
        return;
    mQueue.pop_front();
    mRunning = false;
}

// Needs the load at the front of the queue; the callers check that first, since front() of an
// empty deque is undefined.
void MVPatchConfig::LoadFileCallback(const QByteArray &data, qint64 status)
{
    Finish(mQueue.front().id);
    const QPointer<MVPatchConfig> self(this);
    auto loaded = std::make_shared<LibConfig::Config>();
    // A missing file skips the parser, which leaves the new tree empty.
    if (status == 0 || status == kNotFound) {
        if (status == 0 && (!loaded->AddDataToConfig(data) || loaded->isIncomplete())) {
            DebugExtensions::Log(QStringLiteral("LoadConfig: %1 of %2 is read only up to byte %3")
                                     .arg(kPatchPath, mShowPath)
                                     .arg(loaded->incompleteAt()));
            // Replaced before the signal, so a handler that reads config sees the new tree;
            // whoever still holds the old pointer keeps the old one.
            config = std::move(loaded);
            emit ConfigError(this, kParseFailed);
        } else {
            config = std::move(loaded);
            emit ConfigLoaded(this);
        }
    } else {
        // What is on the device is unknown: nothing may be written over it.
        loaded->MarkIncomplete(0);
        config = std::move(loaded);
        DebugExtensions::Log(QStringLiteral("LoadConfig: %1 of %2 failed with %3").arg(kPatchPath, mShowPath).arg(status));
        emit ConfigError(this, status);
    }
    if (self)
        RunNext();
}

void MVPatchConfig::StoreFinishedCallback(qint64 status)
{
    Finish(mQueue.front().id);
    const QPointer<MVPatchConfig> self(this);
    if (status != 0) {
        DebugExtensions::Log(QStringLiteral("StoreConfig: %1 of %2 failed with %3").arg(kPatchPath, mShowPath).arg(status));
        emit ConfigError(this, status);
    }
    if (self)
        RunNext();
}

// ---- Answers of the device object

void MVPatchConfig::FILE_ReceiveACK(const QString &, qint64, const QVariant &userData)
{
    if (mRunning && !mQueue.empty() && mQueue.front().id == userData.toLongLong()
        && mQueue.front().kind == Operation::Store)
        StoreFinishedCallback(0);
}

void MVPatchConfig::FILE_ReceiveDirectoryItem(const QString &, const QDateTime &, qint64, bool, const QVariant &) { }

void MVPatchConfig::FILE_ReceiveError(qint64 code, const QString &, const QVariant &userData)
{
    if (!mRunning || mQueue.empty() || mQueue.front().id != userData.toLongLong())
        return;
    // A code of 0 would read as success.
    const qint64 status = code == 0 ? -1 : code;
    if (mQueue.front().kind == Operation::Load)
        LoadFileCallback({}, status);
    else
        StoreFinishedCallback(status);
}

void MVPatchConfig::FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData)
{
    if (mRunning && !mQueue.empty() && mQueue.front().id == userData.toLongLong()
        && mQueue.front().kind == Operation::Load)
        LoadFileCallback(object.toByteArray(), 0);
}

// ---- Entries

qint64 MVPatchConfig::PatchedFixtureCount()
{
    const LibConfig::Value patch = config->GetValue(QStringLiteral("patch"), true);
    return patch.isNode() ? patch.node()->listCount() : 0;
}

// None for a negative index or an entry that is no group. A missing fixture number or channel
// reads as -1 and a missing uuid as 0; index comes from the argument, not from the file.
std::optional<PatchedFixture> MVPatchConfig::PatchedFixtureAt(qint64 index)
{
    if (index < 0)
        return std::nullopt;
    const LibConfig::ConfigPtr entry = config->GetValue(EntryPath(index), true).node();
    if (!entry)
        return std::nullopt;
    PatchedFixture fixture;
    fixture.fixtureNumber = entry->GetIntValue(QStringLiteral("fixture"), -1);
    fixture.name = entry->GetStringValue(QStringLiteral("name"), QString());
    fixture.uuid = LeadingHex(entry->GetStringValue(QStringLiteral("uuid"), QString()));
    fixture.startChannel = entry->GetIntValue(QStringLiteral("channel"), -1);
    fixture.index = index;
    return fixture;
}

void MVPatchConfig::SetPatchedFixture(qint64 index, const std::optional<PatchedFixture> &fixture)
{
    if (index < 0)
        return;
    if (!fixture) {
        config->RemoveValue(EntryPath(index));
        return;
    }
    const QString prefix = EntryPath(index) + QLatin1Char(',');
    config->SetIntValue(prefix + QStringLiteral("fixture"), fixture->fixtureNumber);
    config->SetIntValue(prefix + QStringLiteral("channel"), fixture->startChannel);
    // An empty name removes the key, so an earlier name does not survive in the entry.
    if (!fixture->name.isEmpty())
        config->SetStringValue(prefix + QStringLiteral("name"), fixture->name, false);
    else
        config->RemoveValue(prefix + QStringLiteral("name"));
    config->SetStringValue(prefix + QStringLiteral("uuid"), StringConversions::Hex32(fixture->uuid), false);
}
