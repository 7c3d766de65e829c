// The root of every show item: the identity of its file in the show (number,
// name, folder, kind, modification time), a stored copy for change detection
// and revert, and the operations through which callers name, serialise,
// compare, clone, load and store a resource without knowing its class.
// Resources are held by std::shared_ptr.
#pragma once

#include "device/DeviceResource.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class Resource;
using ResourcePtr = std::shared_ptr<Resource>;

class Resource : public DeviceResource
{
public:
    using ResourceLoadedDelegate = std::function<void(Resource &)>;

    Resource() = default;
    explicit Resource(qint64 id) { resID = id; }
    // A file-backed resource that does its own file work through its window
    // (the show's ShowFileHost, held weakly through its QObject).
    explicit Resource(QObject *editorWindow)
        : mEditorWindow(editorWindow)
    { }
    ~Resource() override = default;

    // The empty resource of a record class named (without regard to case); none
    // for any other name.
    static ResourcePtr FromClassName(const QString &className);

    virtual ResourcePtr Clone() const;
    virtual void Delete();
    virtual QString FileExtension() const;
    virtual QString FileName() const;
    virtual QString IDString() const;
    virtual bool IsEmpty() const;
    virtual bool IsEqualTo(const Resource *other) const;
    virtual void Load(ResourceLoadedDelegate delegate);
    virtual ResourcePtr NewInstance() const;
    virtual bool PartiallyLoaded() const;
    QString Path() const override;
    std::optional<ByteRange> Range() const override;
    virtual void Revert();
    virtual void Store();
    QByteArray StringValue() const override;
    void setStringValue(const QByteArray &bytes) override;
    virtual bool Touched() const;

    // Folder of the file relative to the show folder, with its trailing "/".
    QString directory;
    bool externalChanges = false;
    QPointer<QObject> mEditorWindow;
    // The clone taken at the last load or store; owned, never shared.
    ResourcePtr mOriginal;
    ResourceLoadedDelegate mResourceLoadedDelegate;
    // Modification time from the last listing; one object shared by reference.
    std::shared_ptr<QDateTime> resModified;
    // When not empty, the file name (without extension) used instead of the number.
    QString resName;
    // The file a listing found for the record ("7.MACRO"), when its name is not
    // the one FileName makes: Path names it while the record keeps listedID.
    QString listedFileName;
    qint64 listedID = 0;
    qint64 resType = 0;
    // Set by the record reader: the tag and version were accepted.
    bool valid = false;
    // Set by a listing that still finds the file.
    bool visited = false;

    Resource(const Resource &) = delete;
    Resource &operator=(const Resource &) = delete;
};
