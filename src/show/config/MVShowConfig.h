// The show.cfg of one show, fetched from its controller or from an unpacked show
// folder served by the same device object, kept parsed, with the universe and
// playback questions the editors ask most. Exactly one of ConfigLoaded and
// ConfigError follows each ReadConfig: a request that cannot start answers
// ConfigError(kRequestNotStarted) on the next turn of the event loop. Text that
// stops at a syntax error still loads (the show opens), with the tree marked
// incomplete so that nothing writes it back.
#pragma once

#include "show/config/ShowConfig.h"
#include "transport/webdav/MVWebDAVListener.h"

#include <QObject>
#include <QStringList>
#include <memory>

class Morvantis;

class MVShowConfig : public QObject, public MVWebDAVListener
{
    Q_OBJECT

public:
    // ConfigError's code when the device object could not start the request
    // (every file socket busy, or the show folder unreadable): no HTTP status,
    // socket error or code of the file channel.
    static constexpr qint64 kRequestNotStarted = 1000;

    MVShowConfig(std::shared_ptr<Morvantis> device, const QString &showPath, const QString &bundlePath);
    ~MVShowConfig() override;

    void ReadConfig();
    // Replaces the tree with text parsed anew; no event.
    void UpdateConfigData(const QByteArray &text);

    qint64 Universes() const;
    QList<qint64> UniverseChannels() const;
    QStringList UniverseNames() const;
    // The same of any tree of show.cfg (the universes with at least one channel).
    static QList<qint64> UniverseChannels(LibConfig::Config &tree);
    static QStringList UniverseNames(LibConfig::Config &tree);
    qint64 Playbacks() const;
    // The playback counted from 1.
    QString PlaybackName(qint64 number) const;

    // The file answers.
    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size, bool isFolder,
                                   const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData) override;

    QString bundlePath;
    std::shared_ptr<ShowConfig> config; // none until the first text arrives
    std::shared_ptr<Morvantis> morvantis;
    QString showPath;
    // Why the request could not start, naming the file ("Could not read
    // .../show.cfg: it is a folder"); empty otherwise.
    QString failure;

signals:
    void ConfigError(MVShowConfig *sender, qint64 code);
    void ConfigLoaded(MVShowConfig *sender);

private:
    static void UniverseLists(LibConfig::Config &tree, QList<qint64> *channels, QStringList *names);
};
