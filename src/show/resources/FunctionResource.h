// A script function or event handler of a show: one ".code" JSON file in
// "functions/" or "handlers/", read, written and deleted through the window's
// queue of file operations.
#pragma once

#include "show/records/Resource.h"
#include "show/resources/StoreOutcome.h"

#include <QByteArray>
#include <QString>
#include <memory>

class ShowFileHost;

class FunctionResource : public Resource, public std::enable_shared_from_this<FunctionResource>
{
public:
    explicit FunctionResource(ShowFileHost *editorWindow = nullptr);

    ResourcePtr Clone() const override;
    void Delete() override { Delete(StoreCompletion()); }
    // Deletes the stored file (the stored copy's path when there is one, so an
    // unapplied rename deletes what is on the device); the completion hears
    // the deletion's status, a missing file counting as deleted.
    void Delete(StoreCompletion completion);
    QString FileExtension() const override;
    void Load(ResourceLoadedDelegate delegate) override;
    ResourcePtr NewInstance() const override;
    void Revert() override;
    void Store() override { Store(StoreCompletion()); }
    // The completion hears whether the queued deletion and write succeeded.
    void Store(StoreCompletion completion);
    bool Touched() const override;

    void RequestLoadJSONCallback(const QString &path, const QByteArray &data, const QVariant &userData,
                                 qint64 status);
    // The file's text: expanded JSON, UTF-8.
    QByteArray JSONText() const;

    std::shared_ptr<FunctionResource> mOriginalResource() const;
    // A function's (or its owner's) name: letters, digits and "_", not
    // beginning with a digit, never empty.
    static bool IsValidFunctionName(const QString &name);
    QString oldName() const;

    QString className;
    QString code;
    qint64 language = 0; // 1 JavaScript, any other value Dravish
    QString name;
    QString parameters;
    QString returns;
};
