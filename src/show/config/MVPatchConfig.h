// The fixture patch of a show, "fixtures/patch.cfg": a list "patch" of one group
// per fixture (fixture, channel, name, uuid), read and written as
// PatchedFixture records. Loads and stores run one at a time, in the order they
// were asked for, through the show's device object (live or local folder).
//
// Failures are told, never passed off as an empty patch: only a missing file
// (404) loads as an empty patch; any other failed load, or text that stops at a
// syntax error, raises ConfigError instead of ConfigLoaded and leaves the tree
// marked, so StoreConfig refuses to write it over the file. A failed store
// raises ConfigError before the ConfigStored that follows every store.
#pragma once

#include "show/config/PatchedFixture.h"
#include "show/libconfig/Config.h"
#include "transport/webdav/MVWebDAVListener.h"

#include <QObject>
#include <deque>
#include <memory>
#include <optional>

class Morvantis;

class MVPatchConfig : public QObject, public MVWebDAVListener
{
    Q_OBJECT

public:
    // ConfigError codes of its own, beside the file channel's answers.
    static constexpr qint64 kRequestNotStarted = 1000; // as MVShowConfig's
    static constexpr qint64 kParseFailed = 1001; // the file stops at a syntax error
    static constexpr qint64 kIncompleteTree = 1002; // a store refused: the tree was not read whole

    MVPatchConfig(std::shared_ptr<Morvantis> device, const QString &showPath);
    ~MVPatchConfig() override;

    // Queues a load of the patch file; ConfigLoaded or ConfigError follows.
    void LoadConfig();
    // Queues a store of the tree's text as it is now, then ConfigStored. False
    // (with a ConfigError on the next turn) when the tree is marked incomplete.
    bool StoreConfig();

    std::optional<PatchedFixture> PatchedFixtureAt(qint64 index);
    // Writes the entry, or removes it when fixture is none.
    void SetPatchedFixture(qint64 index, const std::optional<PatchedFixture> &fixture);
    qint64 PatchedFixtureCount();

    // The file answers.
    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size, bool isFolder,
                                   const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData) override;

    static const QString kPatchPath; // "fixtures/patch.cfg"

    std::shared_ptr<LibConfig::Config> config;

signals:
    void ConfigError(MVPatchConfig *sender, qint64 code);
    void ConfigLoaded(MVPatchConfig *sender);
    void ConfigStored(MVPatchConfig *sender);

private:
    struct Operation
    {
        enum Kind { Load, Store, Stored } kind = Load;
        QByteArray data;
        qint64 id = 0;
    };

    void Enqueue(Operation operation);
    void RunNext();
    void Finish(qint64 id);
    void LoadFileCallback(const QByteArray &data, qint64 status);
    void StoreFinishedCallback(qint64 status);

    std::shared_ptr<Morvantis> mDevice;
    QString mShowPath;
    std::deque<Operation> mQueue;
    bool mRunning = false;
    qint64 mNextID = 1;
};
