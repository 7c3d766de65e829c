/*
 * Provides the default behaviour of show items: identity, file naming, cloning, comparison and
 * revert. Content passes only through the virtual StringValue and setStringValue, so Clone and
 * IsEqualTo work for a subclass that implements these and NewInstance.
 */
#include "show/records/Resource.h"

#include "common/DebugExtensions.h"

ResourcePtr Resource::Clone() const
{
    ResourcePtr copy = NewInstance();
    if (!copy)
        return nullptr;
    copy->directory = directory;
    copy->resID = resID;
    copy->resType = resType;
    copy->resModified = resModified;
    copy->resName = resName;
    copy->listedFileName = listedFileName;
    copy->listedID = listedID;
    // Content travels as bytes, so a field StringValue leaves out is not cloned. Neither are
    // externalChanges and mOriginal.
    copy->setStringValue(StringValue());
    return copy;
}

void Resource::Delete() { }

QString Resource::FileExtension() const
{
    DebugExtensions::Assert(QStringLiteral("Resource subclasses must implement FileExtension()"));
    return QString();
}

QString Resource::FileName() const
{
    // With the extension ".macro", number 7 gives "7.macro", and a resName of "intro" gives
    // "intro.macro".
    return (resName.isEmpty() ? QString::number(resID) : resName) + FileExtension();
}

QString Resource::IDString() const
{
    return QString::number(resID);
}

bool Resource::IsEmpty() const
{
    return false;
}

bool Resource::IsEqualTo(const Resource *other) const
{
    if (!other)
        return false;
    // Compares the stored form; resName, directory and resModified play no part.
    if (StringValue() != other->StringValue())
        return false;
    return resID == other->resID && newResID == other->newResID && resType == other->resType
        && externalChanges == other->externalChanges;
}

void Resource::Load(ResourceLoadedDelegate delegate)
{
    // Only keeps the delegate; this base version does not call it.
    mResourceLoadedDelegate = std::move(delegate);
}

ResourcePtr Resource::NewInstance() const
{
    DebugExtensions::Assert(QStringLiteral("Resource subclasses must implement NewInstance()"));
    return nullptr;
}

bool Resource::PartiallyLoaded() const
{
    return false;
}

QString Resource::Path() const
{
    // A file system that tells case apart answers only to the listed name.
    if (!listedFileName.isEmpty() && listedID == resID)
        return directory + listedFileName;
    return directory + FileName();
}

std::optional<DeviceResource::ByteRange> Resource::Range() const
{
    return std::nullopt;
}

void Resource::Revert()
{
    // Restores identity fields only: the content and resType stay as they are, and without a
    // stored copy nothing happens.
    if (!mOriginal)
        return;
    directory = mOriginal->directory;
    resID = mOriginal->resID;
    resModified = mOriginal->resModified;
    resName = mOriginal->resName;
    listedFileName = mOriginal->listedFileName;
    listedID = mOriginal->listedID;
}

void Resource::Store() { }

QByteArray Resource::StringValue() const
{
    return QByteArray();
}

void Resource::setStringValue(const QByteArray &) { }

bool Resource::Touched() const
{
    if (!mOriginal)
        return true;
    if (resID != mOriginal->resID)
        return true;
    // Times are compared by value, and a missing time equals only another missing one.
    if (!resModified) {
        if (mOriginal->resModified)
            return true;
    } else if (!mOriginal->resModified || *resModified != *mOriginal->resModified) {
        return true;
    }
    // Changing only the case of the name does not count as a change.
    if (resName.compare(mOriginal->resName, Qt::CaseInsensitive) != 0)
        return true;
    return resType != mOriginal->resType;
}
