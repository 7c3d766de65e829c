// A listener or owner held without owning it. Listener interfaces are plain
// abstract classes, so the holder cannot take a QPointer to them directly: when
// the object behind the interface is a QObject, a QPointer to that QObject
// tells whether it still lives. An object that is no QObject cannot be
// watched; its holder trusts it to outlive the reference, as before.
#pragma once

#include <QObject>
#include <QPointer>
#include <type_traits>

template<typename T> class WeakRef
{
public:
    WeakRef() = default;
    // Implicit, so that a holder's field is set by plain assignment.
    WeakRef(T *pointer)
        : mPointer(pointer)
        , mGuard(AsObject(pointer))
        , mIsObject(!mGuard.isNull())
    { }

    // The object while it may be used; none once a QObject behind it has gone.
    T *get() const { return mIsObject && !mGuard ? nullptr : mPointer; }
    T *operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

    // The identity, for comparisons only and never dereferenced, so a listener
    // that has gone can still be found and removed.
    const T *key() const { return mPointer; }
    bool refersTo(const T *pointer) const { return mPointer == pointer; }
    // The object as a QObject while it lives; none when it is no QObject.
    QObject *object() const { return mGuard.data(); }

private:
    static QObject *AsObject(T *pointer)
    {
        if constexpr (std::is_base_of_v<QObject, T>)
            return pointer;
        else
            return dynamic_cast<QObject *>(pointer);
    }

    T *mPointer = nullptr;
    QPointer<QObject> mGuard;
    bool mIsObject = false;
};
