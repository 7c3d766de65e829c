// A JavaScript device plug-in of a show: the folder "plugins/<name>/" with
// "meta.json", "plugin.js", "readme.md" and "icon.png", and the instance file
// "plugins/<name>.conf" beside it. Loading reads all five; storing writes back
// only the files whose part changed (never the icon).
//
// The five lists are shared objects: a clone, a revert and the stored copy hand
// over the same lists, so they are compared by identity; the meta reader
// empties and refills them in place. instances is a value, copied and compared
// deeply; none when the plug-in has no instance file.
#pragma once

#include "show/records/Resource.h"
#include "show/resources/StoreOutcome.h"

#include <QByteArray>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <memory>
#include <optional>

class ShowFileHost;

class PluginResource : public Resource, public std::enable_shared_from_this<PluginResource>
{
public:
    using List = std::shared_ptr<QJsonArray>;

    explicit PluginResource(ShowFileHost *editorWindow = nullptr);

    ResourcePtr Clone() const override;
    void Delete() override { Delete(StoreCompletion()); }
    // The completion hears whether both deletions succeeded (nothing to delete counts).
    void Delete(StoreCompletion completion);
    QString FileExtension() const override;
    void Load(ResourceLoadedDelegate delegate) override;
    ResourcePtr NewInstance() const override;
    QString Path() const override;
    void Revert() override;
    void Store() override { Store(StoreCompletion()); }
    // The completion hears whether the queued writes succeeded.
    void Store(StoreCompletion completion);
    bool Touched() const override;

    // Compared with letter case: a case-only edit is an edit. Throw without a stored copy.
    bool IsCodeChanged() const;
    bool IsInfoChanged() const;
    bool IsMetaChanged() const;

    void RequestLoadConfigCallback(const QString &path, const QByteArray &data, const QVariant &userData,
                                   qint64 status);
    void RequestLoadMetaCallback(const QString &path, const QByteArray &data, const QVariant &userData,
                                 qint64 status);
    void RequestLoadJavaScriptCallback(const QString &path, const QByteArray &data, const QVariant &userData,
                                       qint64 status);
    void RequestLoadInfoCallback(const QString &path, const QByteArray &data, const QVariant &userData,
                                 qint64 status);
    void RequestLoadIconCallback(const QString &path, const QByteArray &data, const QVariant &userData,
                                 qint64 status);

    // The texts Store writes: expanded JSON, UTF-8.
    QByteArray MetaText() const;
    QByteArray InstancesText() const;
    // "plugins/<name>.conf".
    QString InstanceFilePath() const;

    std::shared_ptr<PluginResource> mOriginalResource() const;

    QString author;
    QString brief;
    QString className;
    QString code;
    QString date;
    QString description;
    QString email;
    List exports = std::make_shared<QJsonArray>();
    List handlers = std::make_shared<QJsonArray>();
    QImage icon; // null: none
    QString info;
    List instanceExports = std::make_shared<QJsonArray>();
    List instanceHandlers = std::make_shared<QJsonArray>();
    std::optional<QJsonObject> instances;
    QString name;
    bool service = false;
    List settings = std::make_shared<QJsonArray>();
    QString version;
    QString web;

private:
    void ReadMeta(const QByteArray &data);
    void ReadInstances(const QByteArray &data);
};
