/*
 * Fetches show.cfg through the device object, keeps the parsed tree and answers questions about
 * universes and playbacks from it. ReadConfig starts the request; arriving data goes through
 * UpdateConfigData, which swaps in a new tree, and then ConfigLoaded is emitted, while an error
 * emits ConfigError and leaves the previous tree in place. Until a first text arrives the
 * questions get 0 or empty answers.
 */
#include "show/config/MVShowConfig.h"

#include "common/DebugExtensions.h"
#include "device/controller/Morvantis.h"

#include <QTimer>
#include <algorithm>

namespace {

constexpr qint64 kChannelsPerUniverse = 512;

// Counts read from a file bound every loop over them.
qint64 Bounded(qint64 count)
{
    // Caps the upper end only; zero and negative counts pass unchanged, and a loop up to them runs
    // no round.
    return std::min(count, LibConfig::Config::kMaxListElements);
}

} // namespace

MVShowConfig::MVShowConfig(std::shared_ptr<Morvantis> device, const QString &showPath, const QString &bundlePath)
    : bundlePath(bundlePath)
    , morvantis(std::move(device))
    , showPath(showPath)
{ }

MVShowConfig::~MVShowConfig() = default;

void MVShowConfig::ReadConfig()
{
    bool started = false;
    failure.clear();
    try {
        started = morvantis && morvantis->RequestLoadFile(showPath, QStringLiteral("show.cfg"), this, QVariant());
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
        DebugExtensions::Log(QStringLiteral("ReadConfig: ") + failure);
    }
    // A false result and an exception both end here; only the exception leaves a text in failure.
    if (!started)
        QTimer::singleShot(0, this, [this] { emit ConfigError(this, kRequestNotStarted); });
}

void MVShowConfig::UpdateConfigData(const QByteArray &text)
{
    auto parsed = std::make_shared<ShowConfig>();
    if (!parsed->AddDataToConfig(text) || parsed->isIncomplete())
        DebugExtensions::Log(QStringLiteral("show.cfg of %1 is read only up to byte %2")
                                 .arg(showPath)
                                 .arg(parsed->incompleteAt()));
    // Text cut short by a syntax error replaces the tree as well; a pointer taken earlier keeps
    // the old tree alive.
    config = std::move(parsed);
}

void MVShowConfig::FILE_ReceiveACK(const QString &, qint64, const QVariant &) { }

void MVShowConfig::FILE_ReceiveDirectoryItem(const QString &, const QDateTime &, qint64, bool, const QVariant &) { }

void MVShowConfig::FILE_ReceiveError(qint64 code, const QString &, const QVariant &)
{
    emit ConfigError(this, code);
}

void MVShowConfig::FILE_ReceiveObjectData(const QVariant &object, const QVariant &)
{
    UpdateConfigData(object.toByteArray());
    emit ConfigLoaded(this);
}

qint64 MVShowConfig::Universes() const
{
    return config ? Bounded(config->GetIntValue(QStringLiteral("dmx,universeCount"), 0)) : 0;
}

void MVShowConfig::UniverseLists(LibConfig::Config &tree, QList<qint64> *channels, QStringList *names)
{
    const qint64 count = Bounded(tree.GetIntValue(QStringLiteral("dmx,universeCount"), 0));
    for (qint64 i = 0; i < count; ++i) {
        const QString prefix = QStringLiteral("dmx,universes,%1,").arg(i);
        qint64 universeChannels = tree.GetIntValue(prefix + QStringLiteral("channels"), -1);
        // A missing channel count, like a written -1, means a full universe.
        if (universeChannels == -1)
            universeChannels = kChannelsPerUniverse;
        // Skipped universes leave no gap, so a position in the lists is not the universe's index
        // in the file. Channel counts of 512, 0 and 100 give the list 512, 100; the names skip the
        // same universe, so both lists line up.
        if (universeChannels <= 0)
            continue;
        if (channels)
            channels->append(universeChannels);
        if (names)
            names->append(tree.GetStringValue(prefix + QStringLiteral("name"), QString()));
    }
}

QList<qint64> MVShowConfig::UniverseChannels(LibConfig::Config &tree)
{
    QList<qint64> channels;
    UniverseLists(tree, &channels, nullptr);
    return channels;
}

QStringList MVShowConfig::UniverseNames(LibConfig::Config &tree)
{
    QStringList names;
    UniverseLists(tree, nullptr, &names);
    return names;
}

QList<qint64> MVShowConfig::UniverseChannels() const
{
    return config ? UniverseChannels(*config) : QList<qint64>();
}

QStringList MVShowConfig::UniverseNames() const
{
    return config ? UniverseNames(*config) : QStringList();
}

qint64 MVShowConfig::Playbacks() const
{
    // Without a tree the answer is 0, but a tree that lacks the count gives -1.
    return config ? Bounded(config->GetIntValue(QStringLiteral("dmx,playbackCount"), -1)) : 0;
}

QString MVShowConfig::PlaybackName(qint64 number) const
{
    if (!config || number < 1)
        return QString();
    // Playback 1 is element 0 of the list: "dmx,playbacks,0,name".
    return config->GetStringValue(QStringLiteral("dmx,playbacks,%1,name").arg(number - 1), QString());
}
