// The ordered registrations of a show controller's WebSocket observers, in the
// order they were added. Observers that are QObjects are held weakly: when one
// is destroyed its registrations go at once and the owner hears of it, so that
// it can send the subscriptions again (an observer destroyed during a
// notification is skipped at once, and its registrations leave when the
// notification ends). Notification walks the list as it is at each step:
// observers may add and remove registrations, or be destroyed, while it runs,
// and none is skipped or called after its removal.
#pragma once

#include "device/controller/WebSocketSubscription.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QVarLengthArray>
#include <functional>
#include <optional>

class WebSocketSubscriberList : public QObject
{
    Q_OBJECT

public:
    // removedByDestruction: called after a destroyed observer's registrations went.
    explicit WebSocketSubscriberList(std::function<void()> removedByDestruction = {});
    ~WebSocketSubscriberList() override;

    // Appends a registration; false when the same observer, identifier and
    // window are registered already.
    bool Add(quint32 messageID, WebSocketObserver *observer, QObject *window);
    // Removes the first registration of the observer for the identifier, whatever its window.
    bool Remove(const WebSocketObserver *observer, quint32 messageID);
    // Removes every registration of the window, from the last to the first.
    bool RemoveWindow(const QObject *window);

    // The registrations a notification reaches: those that hear every
    // message, those that hear only the newest of each kind, or both.
    enum Hearing { EveryMessage = 1, NewestOnly = 2, Anyone = EveryMessage | NewestOnly };

    // Calls WebSocketMessage(deliver, data) of each observer whose identifier,
    // masked, equals deliver and whose hearing is among those asked, in the
    // order of adding.
    void Notify(quint32 deliver, quint32 mask, const std::optional<QByteArray> &data, int hearing = Anyone);
    // The hearings (Hearing bits) of the registrations whose identifier, masked, equals deliver.
    int Hears(quint32 deliver, quint32 mask) const;

    // The GSUB bits: the fixed ones and those of the registered identifiers.
    quint32 SubscriptionBits() const;
    // The SUBL message: header, then one entry per playback or module registration.
    QByteArray SubscriptionList() const;

    qsizetype size() const { return mList.size(); }
    const WebSocketSubscription &at(qsizetype i) const { return mList.at(i); }

private:
    static int HearingOf(const WebSocketSubscription &s) { return s.newestOnly ? NewestOnly : EveryMessage; }
    void RemoveAt(qsizetype index);
    void ObserverDestroyed(const WebSocketObserver *observer);

    QList<WebSocketSubscription> mList;
    // One destroyed-watch per registered QObject observer.
    QHash<const WebSocketObserver *, QMetaObject::Connection> mWatches;
    // A walk now running (they nest): its position, moved back when an entry
    // before or at it goes, and whether the list went while an observer ran.
    struct Walk
    {
        qsizetype position = 0;
        bool listGone = false;
    };
    // Held without an allocation at each message.
    QVarLengthArray<Walk *, 4> mWalks;
    // Observers went while a walk ran; their records leave when it ends.
    bool mDestroyedDuringWalk = false;
    std::function<void()> mRemovedByDestruction;
};
