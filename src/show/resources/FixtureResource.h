// A fixture profile of a show: the folder "fixtures/XXXXXXXX/" holding the
// profile as compact JSON ("profile.json"), the same profile as the devices'
// configuration text ("profile.cfg") and the pictures of its wheels. Loading
// reads "profile.json" only.
#pragma once

#include "show/records/Resource.h"
#include "show/resources/StoreOutcome.h"

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>
#include <memory>
#include <optional>

class ShowFileHost;

class FixtureResource : public Resource, public std::enable_shared_from_this<FixtureResource>
{
public:
    explicit FixtureResource(ShowFileHost *editorWindow = nullptr);

    // Throws for a profile without its JSON object.
    ResourcePtr Clone() const override;
    void Delete() override;
    QString FileName() const override;
    void Load(ResourceLoadedDelegate delegate) override;
    ResourcePtr NewInstance() const override;
    void Revert() override;
    void Store() override { Store(StoreCompletion()); }
    // Converts the profile before anything is queued: a profile that cannot be
    // converted throws and keeps its stored copy, so "profile.json" never lands
    // without its configuration file.
    void Store(StoreCompletion completion);
    // Why Store would refuse the profile and write nothing; empty when it would not.
    QString StoreRefusal() const;
    bool Touched() const override;

    void RequestLoadJSONCallback(const QString &path, const QByteArray &data, const QVariant &userData,
                                 qint64 status);

    std::shared_ptr<FixtureResource> mOriginalResource() const;

    std::optional<QJsonObject> json;
    // Picture names (without ".png") in sourceDirectory's "wheels" folder.
    QStringList mediaList;
    // The local folder of the unpacked fixture definition; empty for none.
    QString sourceDirectory;
    quint32 uuid = 0;
};
