// The sorted list of the resources of one show folder (the managed folder) of
// an editor window, and its subscribers. A listing creates a resource for every
// entry its subclass accepts, loads the new ones, reloads the ones whose time
// changed, and then tells every subscriber, in subscription order, what was
// added (1), reloaded (5) or removed (4), or that nothing changed (3). A folder
// that does not exist lists as an empty one and is not made: the first store
// into it makes it. A resource made here and not stored yet (nor queued to be
// when the listing began) has no file to find: a listing keeps it listed.
#pragma once

#include "show/async/AsyncItem.h"
#include "show/records/Resource.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class ShowFileHost;

class ResourceManager : public QObject
{
public:
    using ResourceList = QList<ResourcePtr>;

    // Notification codes.
    enum : qint64 { kAdded = 1, kLoading = 2, kUnchanged = 3, kRemoved = 4, kReloaded = 5 };

    // A subscriber: one method of one object, held weakly. Two delegates are the
    // same subscriber when they name the same method of the same object.
    class ResourceListDelegate
    {
    public:
        ResourceListDelegate() = default;
        template<class T>
        static ResourceListDelegate Of(T *object, void (T::*method)(qint64, const ResourceList *))
        {
            ResourceListDelegate delegate;
            delegate.mObject = object;
            delegate.mIdentity = object;
            delegate.mMethod = QByteArray(reinterpret_cast<const char *>(&method), sizeof(method));
            delegate.mCall = [method](QObject *receiver, qint64 code, const ResourceList *resources) {
                (static_cast<T *>(receiver)->*method)(code, resources);
            };
            return delegate;
        }

        bool isNull() const { return mIdentity == nullptr; }
        bool alive() const { return !mObject.isNull(); }
        bool operator==(const ResourceListDelegate &other) const
        {
            return mIdentity == other.mIdentity && mMethod == other.mMethod;
        }
        // resources is none for code 2.
        void operator()(qint64 code, const ResourceList *resources) const
        {
            if (mObject)
                mCall(mObject.data(), code, resources);
        }

    private:
        QPointer<QObject> mObject;
        const void *mIdentity = nullptr;
        QByteArray mMethod;
        std::function<void(QObject *, qint64, const ResourceList *)> mCall;
    };

    // The listing's callback, as AsyncItem::GetDirectory calls it.
    using ResourceEnumeratedDelegate = AsyncItem::GetDirectoryDelegate;

    explicit ResourceManager(ShowFileHost *editorWindow, QObject *parent = nullptr);
    ~ResourceManager() override;

    virtual void AddResource(const ResourcePtr &resource, bool store);
    virtual qint64 CompareResources(const Resource &a, const Resource &b) const;
    // A new, unloaded resource for a listed entry, or none when the entry is not one.
    virtual ResourcePtr CreateResource(const QString &name, const QDateTime &modified, qint64 size,
                                       bool isDirectory);
    virtual void Flush();
    virtual AsyncItemPtr GetEnumeratorItem(ResourceEnumeratedDelegate delegate);
    virtual bool IsValid() const;
    // The list itself, sorted by CompareResources.
    const ResourceList &List() const { return mList; }
    virtual void Refresh();
    virtual void RemoveResource(const ResourcePtr &resource);
    // Out of the list, the subscribers told, its file left alone: the caller
    // deletes it (with a completion) or, for one never stored, nothing.
    void Unlist(const ResourcePtr &resource);
    virtual void Subscribe(const ResourceListDelegate &delegate);
    virtual void Unsubscribe(const ResourceListDelegate &delegate);

    // The show folder it lists, relative to the show, ending with "/".
    virtual QString ManagedFolder() const;
    qint64 listState() const { return mListState; }

protected:
    // Whether a listed entry (managed folder followed by the entry's name) is
    // the file of a resource already in the list.
    virtual bool IsEntryOf(const Resource &resource, const QString &key) const;

    ShowFileHost *editorWindow() const;
    void SortList(ResourceList &list) const;
    // Tells every subscriber, in subscription order.
    void Notify(qint64 code, const ResourceList *resources);

    QList<ResourceListDelegate> mDelegates;
    QPointer<QObject> mEditorWindow;
    ResourceList mList;
    ResourceList mListAdd;
    ResourceList mListRemove;
    qint64 mListState = 0;
    ResourceList mListUpdate;

private:
    void EnumerationCallback(const QString &name, const QDateTime &modified, qint64 size, bool isDirectory,
                             const QVariant &userData, qint64 status);
    void EnumerationFinishedCallback(const QVariant &userData);
    void ResourceLoadedCallback(const ResourcePtr &resource, quint64 listing);
    void ResourceUpdatedCallback(const ResourcePtr &resource, quint64 listing);
    void ListingFailed(qint64 status);
    AsyncItemPtr NewListing();
    ResourceEnumeratedDelegate EnumerationDelegate();

    // The state a listing started from, to which a failed one returns.
    qint64 mStateBeforeListing = 0;
    // Resources created by the running listing whose loads have not come back.
    ResourceList mPending;
    // Counts listings, so that a load of an abandoned one lands nowhere.
    quint64 mListing = 0;
    // Resources a listing found, and those of the list whose file the running
    // listing may find gone: found before, or stored (or queued to be) when it began.
    std::vector<std::weak_ptr<Resource>> mFound;
    ResourceList mRemovable;
    bool WasFound(const ResourcePtr &resource) const;
};
