/*
 * Keeps a list of resources in step with a folder through an asynchronous listing. Refresh queues
 * the listing, EnumerationCallback takes its entries one at a time and starts loads, and
 * EnumerationFinishedCallback merges the results and tells the subscribers. mListState is 0 when
 * nothing is listed, 1 while a listing runs and 2 once one has finished. Loads carry the number of
 * the listing that started them, and a result whose number no longer equals mListing is dropped.
 */
#include "show/resources/ResourceManager.h"

#include "common/DebugExtensions.h"
#include "common/Exception.h"
#include "show/async/ShowFileHost.h"

#include <algorithm>

ResourceManager::ResourceManager(ShowFileHost *editorWindow, QObject *parent)
    : QObject(parent)
    , mEditorWindow(ShowFileHostObject(editorWindow))
{ }

ResourceManager::~ResourceManager() = default;

ShowFileHost *ResourceManager::editorWindow() const
{
    return ShowFileHostOf(mEditorWindow);
}

// Negative puts the first resource before the second. With this default every pair is equal, and
// the stable sort in SortList keeps the order of arrival.
qint64 ResourceManager::CompareResources(const Resource &, const Resource &) const
{
    return 0;
}

ResourcePtr ResourceManager::CreateResource(const QString &, const QDateTime &, qint64, bool)
{
    return nullptr;
}

// With the default empty ManagedFolder this returns none, which makes Refresh throw. A subclass
// has to override one of the two before it can be listed.
AsyncItemPtr ResourceManager::GetEnumeratorItem(ResourceEnumeratedDelegate delegate)
{
    const QString folder = ManagedFolder();
    return folder.isEmpty() ? nullptr : AsyncItem::GetDirectory(folder, std::move(delegate), QVariant());
}

QString ResourceManager::ManagedFolder() const
{
    return QString();
}

bool ResourceManager::IsEntryOf(const Resource &resource, const QString &key) const
{
    return resource.Path().compare(key, Qt::CaseInsensitive) == 0;
}

// False during a refresh too, even though the list still holds its earlier resources.
bool ResourceManager::IsValid() const
{
    return mListState == 2;
}

void ResourceManager::SortList(ResourceList &list) const
{
    std::stable_sort(list.begin(), list.end(), [this](const ResourcePtr &a, const ResourcePtr &b) {
        return CompareResources(*a, *b) < 0;
    });
}

void ResourceManager::Notify(qint64 code, const ResourceList *resources)
{
    // A subscriber may subscribe or unsubscribe others while it is told.
    const QList<ResourceListDelegate> delegates = mDelegates;
    for (const ResourceListDelegate &delegate : delegates)
        delegate(code, resources);
}

// ---- Subscribers

void ResourceManager::Subscribe(const ResourceListDelegate &delegate)
{
    // Subscribers are held weakly, so the entries of destroyed objects are cleared out here.
    mDelegates.removeIf([](const ResourceListDelegate &held) { return !held.alive(); });
    if (!delegate.isNull() && delegate.alive() && !mDelegates.contains(delegate))
        mDelegates.append(delegate);
    // During a running listing the subscriber gets the list as it stands, possibly empty, and
    // hears of the additions when the listing ends. Only state 0 starts a listing.
    if (mListState != 0) {
        if (!delegate.isNull())
            delegate(kAdded, &mList);
        return;
    }
    if (!delegate.isNull())
        delegate(kLoading, nullptr);
    Refresh();
}

void ResourceManager::Unsubscribe(const ResourceListDelegate &delegate)
{
    if (delegate.isNull())
        return;
    const qsizetype at = mDelegates.indexOf(delegate);
    if (at >= 0)
        mDelegates.removeAt(at);
}

// Subscribers are not told. With the state back at 0, the next Subscribe lists the folder again.
void ResourceManager::Flush()
{
    mList.clear();
    mListState = 0;
}

// ---- Listing

ResourceManager::ResourceEnumeratedDelegate ResourceManager::EnumerationDelegate()
{
    return WhileAlive(this,
                      [](ResourceManager *manager, const QString &name, const QDateTime &modified,
                         qint64 size, bool isDirectory, const QVariant &userData, qint64 status) {
                          manager->EnumerationCallback(name, modified, size, isDirectory, userData, status);
                      });
}

AsyncItemPtr ResourceManager::NewListing()
{
    return GetEnumeratorItem(EnumerationDelegate());
}

void ResourceManager::Refresh()
{
    if (mListState == 1)
        return; // one listing at a time; the request is dropped
    // The window and the listing are obtained before any state changes, so an exception here
    // leaves the manager as it was and not stuck in state 1.
    ShowFileHost *window = RequiredShowFileHost(mEditorWindow, QStringLiteral("The resource manager"));
    const AsyncItemPtr listing = NewListing();
    if (!listing)
        throw RuntimeException(QStringLiteral("The resource manager has no listing"));
    mStateBeforeListing = mListState;
    mListState = 1;
    ++mListing;
    mListAdd.clear();
    mListRemove.clear();
    mListUpdate.clear();
    mPending.clear();
    std::erase_if(mFound, [](const std::weak_ptr<Resource> &one) { return one.expired(); });
    // A snapshot of what this listing may remove. A resource added with store false has no stored
    // copy and was never found, so it stays out and survives the listing although no entry matches
    // it.
    mRemovable.clear();
    for (const ResourcePtr &resource : std::as_const(mList)) {
        resource->visited = false;
        if (resource->mOriginal || WasFound(resource))
            mRemovable.append(resource);
    }
    window->AsyncAdd(listing, false);
}

// Called for each entry with status 0, and at the end with -1, or 404 for a missing folder. The
// end is queued rather than handled at once: finishing early would set state 2, and loads coming
// back after that would be dropped.
void ResourceManager::EnumerationCallback(const QString &name, const QDateTime &modified, qint64 size,
                                          bool isDirectory, const QVariant &, qint64 status)
{
    ShowFileHost *window = editorWindow();
    if (!window)
        return;
    // A missing folder lists as an empty one: nothing is made on the card
    // before a file is stored there, whose store makes its folder.
    if (status == -1 || status == 404) {
        // The loads this listing started were queued before it.
        window->AsyncAdd(
            AsyncItem::Callback(
                WhileAlive(this,
                           [listing = mListing](ResourceManager *manager, const QVariant &userData) {
                               // Skips the finish when the listing has failed or been replaced in
                               // the meantime.
                               if (manager->mListing == listing)
                                   manager->EnumerationFinishedCallback(userData);
                           }),
                QVariant()),
            false);
        return;
    }
    // Any other status abandons the listing.
    if (status != 0) {
        ListingFailed(status);
        return;
    }

    // Plain concatenation gives a path because the managed folder ends with a slash.
    const QString key = ManagedFolder() + name;
    for (const ResourcePtr &resource : std::as_const(mList)) {
        if (!IsEntryOf(*resource, key))
            continue;
        // Marks the file as still present, which protects the resource from removal, whether or
        // not it needs a reload.
        resource->visited = true;
        if (!WasFound(resource))
            mFound.push_back(resource);
        // Two missing times count as equal, so such an entry is not reloaded at each listing. A
        // time on one side only counts as a change.
        const bool hadTime = resource->resModified && resource->resModified->isValid();
        const bool unchanged
            = hadTime ? modified.isValid() && *resource->resModified == modified : !modified.isValid();
        if (unchanged)
            return;
        resource->resModified = modified.isValid() ? std::make_shared<QDateTime>(modified) : nullptr;
        resource->Load([self = QPointer<ResourceManager>(this), weak = std::weak_ptr<Resource>(resource),
                        listing = mListing](Resource &) {
            if (const ResourcePtr loaded = weak.lock(); self && loaded)
                self->ResourceUpdatedCallback(loaded, listing);
        });
        return;
    }
    const ResourcePtr created = CreateResource(name, modified, size, isDirectory);
    if (!created)
        return;
    // The callback holds the resource weakly, so mPending has to own it meanwhile; without that,
    // lock() could come back empty and the entry would not join the list.
    created->Load([self = QPointer<ResourceManager>(this), weak = std::weak_ptr<Resource>(created),
                   listing = mListing](Resource &) {
        if (const ResourcePtr loaded = weak.lock(); self && loaded)
            self->ResourceLoadedCallback(loaded, listing);
    });
    // The list does not hold it until the listing ends: the load's callback keeps it.
    mPending.append(created);
}

// Loaded resources wait in mListAdd and reach mList only when the listing ends. Entering them in
// mFound lets a later listing remove them once their file is gone.
void ResourceManager::ResourceLoadedCallback(const ResourcePtr &resource, quint64 listing)
{
    if (listing != mListing || mListState != 1)
        return;
    mPending.removeOne(resource);
    mListAdd.append(resource);
    mFound.push_back(resource);
}

bool ResourceManager::WasFound(const ResourcePtr &resource) const
{
    return std::any_of(mFound.begin(), mFound.end(),
                       [&resource](const std::weak_ptr<Resource> &one) { return one.lock() == resource; });
}

// The resource is in the list already, so it is only noted for the kReloaded notification.
void ResourceManager::ResourceUpdatedCallback(const ResourcePtr &resource, quint64 listing)
{
    if (listing != mListing || mListState != 1)
        return;
    mListUpdate.append(resource);
}

// Keeps the list as it was. Raising mListing makes loads still under way arrive with an old
// number, and kUnchanged tells subscribers that the wait is over.
void ResourceManager::ListingFailed(qint64 status)
{
    DebugExtensions::Log(QStringLiteral("GetDirectoryCallback Error ") + QString::number(status));
    // Back to where the listing started, so that the next Refresh lists again.
    mListState = mStateBeforeListing == 2 ? 2 : 0;
    ++mListing;
    mListAdd.clear();
    mListRemove.clear();
    mListUpdate.clear();
    mPending.clear();
    Notify(kUnchanged, &mList);
}

void ResourceManager::EnumerationFinishedCallback(const QVariant &)
{
    // The user's new resource has no file yet: it stays listed, still to be
    // stored; so does one added while the listing ran.
    for (const ResourcePtr &resource : std::as_const(mList))
        if (!resource->visited && mRemovable.contains(resource))
            mListRemove.append(resource);
    mRemovable.clear();
    // Sorted by itself as well, because subscribers receive mListAdd separately from the full
    // list.
    SortList(mListAdd);
    mList.append(mListAdd);
    SortList(mList);
    bool told = false;
    if (!mListAdd.isEmpty()) {
        Notify(kAdded, &mListAdd);
        told = true;
    }
    if (!mListUpdate.isEmpty()) {
        Notify(kReloaded, &mListUpdate);
        told = true;
    }
    // Removed resources are still in mList while subscribers hear of them; Unlist does it the
    // other way round and removes first.
    if (!mListRemove.isEmpty()) {
        Notify(kRemoved, &mListRemove);
        told = true;
    }
    for (const ResourcePtr &resource : std::as_const(mListRemove))
        mList.removeOne(resource);
    if (!told)
        Notify(kUnchanged, &mList);
    // Set after the notifications, so a Refresh that a subscriber calls from one of them is
    // dropped. The lists passed by pointer are cleared next, so subscribers must not keep those
    // pointers.
    mListState = 2;
    mListAdd.clear();
    mListUpdate.clear();
    mListRemove.clear();
    mPending.clear();
}

// ---- Editing the list

void ResourceManager::AddResource(const ResourcePtr &resource, bool store)
{
    if (!resource)
        return;
    mList.append(resource);
    SortList(mList);
    const ResourceList added { resource };
    Notify(kAdded, &added);
    if (store)
        resource->Store();
}

// Subscribers are told before the deletion starts, and its result is not reported back. A caller
// that needs the result uses Unlist and Delete with a completion.
void ResourceManager::RemoveResource(const ResourcePtr &resource)
{
    if (!resource)
        return;
    Unlist(resource);
    resource->Delete();
}

void ResourceManager::Unlist(const ResourcePtr &resource)
{
    if (!resource)
        return;
    mList.removeOne(resource);
    const ResourceList removed { resource };
    Notify(kRemoved, &removed);
}
