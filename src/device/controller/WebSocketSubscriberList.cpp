#include "device/controller/WebSocketSubscriberList.h"

#include "device/controller/GeneralSubscriptionRequest.h"
#include "device/controller/ModuleSubscription.h"
#include "device/controller/PlaybackSubscription.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "device/controller/WebSocketObserver.h"

#include <QScopeGuard>
#include <QtEndian>
#include <algorithm>

namespace {

constexpr quint32 kNumberMask = 0xFFFFFF00;
constexpr quint32 kPlaybackData = 0x03000000;
constexpr quint32 kModuleData = 0x04000000;
constexpr int kListHeaderSize = 12;

} // namespace

WebSocketSubscriberList::WebSocketSubscriberList(std::function<void()> removedByDestruction)
    : mRemovedByDestruction(std::move(removedByDestruction))
{ }

WebSocketSubscriberList::~WebSocketSubscriberList()
{
    // Told here rather than by a guard each walk takes: a walk runs at every message.
    for (Walk *walk : std::as_const(mWalks))
        walk->listGone = true;
    for (const QMetaObject::Connection &watch : std::as_const(mWatches))
        disconnect(watch);
}

bool WebSocketSubscriberList::Add(quint32 messageID, WebSocketObserver *observer, QObject *window)
{
    for (const WebSocketSubscription &s : std::as_const(mList)) {
        if (s.observerKey() == observer && s.observer() && s.messageID == messageID && s.window.data() == window)
            return false;
    }
    mList.append(WebSocketSubscription(messageID, observer, window));
    QObject *object = mList.last().observerObject();
    if (object && !mWatches.contains(observer)) {
        mWatches.insert(observer, connect(object, &QObject::destroyed, this, [this, observer] {
                            ObserverDestroyed(observer);
                        }));
    }
    return true;
}

bool WebSocketSubscriberList::Remove(const WebSocketObserver *observer, quint32 messageID)
{
    for (qsizetype i = 0; i < mList.size(); ++i) {
        if (mList.at(i).observerKey() == observer && mList.at(i).observer() && mList.at(i).messageID == messageID) {
            RemoveAt(i);
            return true;
        }
    }
    return false;
}

bool WebSocketSubscriberList::RemoveWindow(const QObject *window)
{
    bool removed = false;
    for (qsizetype i = mList.size() - 1; i >= 0; --i) {
        if (i < mList.size() && mList.at(i).window.data() == window) {
            RemoveAt(i);
            removed = true;
        }
    }
    return removed;
}

void WebSocketSubscriberList::RemoveAt(qsizetype index)
{
    const WebSocketObserver *observer = mList.at(index).observerKey();
    mList.removeAt(index);
    for (Walk *walk : std::as_const(mWalks)) {
        if (index <= walk->position)
            --walk->position;
    }
    const bool stillListed = std::any_of(mList.cbegin(), mList.cend(),
                                         [observer](const auto &s) { return s.observerKey() == observer; });
    if (!stillListed) {
        const auto watch = mWatches.constFind(observer);
        if (watch != mWatches.cend()) {
            disconnect(*watch);
            mWatches.erase(watch);
        }
    }
}

void WebSocketSubscriberList::ObserverDestroyed(const WebSocketObserver *observer)
{
    mWatches.remove(observer);
    if (!mWalks.isEmpty()) {
        // A walk is running: the records of the gone observer are skipped now
        // and leave together, in one pass, when the walk ends (many observers
        // go at once when windows close during a delivery).
        mDestroyedDuringWalk = true;
        return;
    }
    bool removed = false;
    for (qsizetype i = mList.size() - 1; i >= 0; --i) {
        if (mList.at(i).observerKey() == observer) {
            RemoveAt(i);
            removed = true;
        }
    }
    if (removed && mRemovedByDestruction)
        mRemovedByDestruction();
}

void WebSocketSubscriberList::Notify(quint32 deliver, quint32 mask, const std::optional<QByteArray> &data,
                                     int hearing)
{
    Walk walk;
    mWalks.append(&walk);
    const auto done = qScopeGuard([&] {
        if (walk.listGone)
            return;
        mWalks.removeLast();
        if (mWalks.isEmpty() && std::exchange(mDestroyedDuringWalk, false)
            && mList.removeIf([](const WebSocketSubscription &s) { return !s.observer(); }) > 0
            && mRemovedByDestruction)
            mRemovedByDestruction();
    });
    for (; walk.position < mList.size(); ++walk.position) {
        const WebSocketSubscription &subscription = mList.at(walk.position);
        if ((subscription.messageID & mask) != deliver || !(hearing & HearingOf(subscription)))
            continue;
        if (WebSocketObserver *observer = subscription.observer()) {
            observer->WebSocketMessage(deliver, data);
            if (walk.listGone)
                return;
        }
    }
}

int WebSocketSubscriberList::Hears(quint32 deliver, quint32 mask) const
{
    int hearing = 0;
    for (const WebSocketSubscription &s : mList) {
        if ((s.messageID & mask) == deliver)
            hearing |= HearingOf(s);
        if (hearing == Anyone)
            break;
    }
    return hearing;
}

quint32 WebSocketSubscriberList::SubscriptionBits() const
{
    quint32 bits = GeneralSubscriptionRequest::FixedBits;
    for (const WebSocketSubscription &s : mList)
        bits |= GeneralSubscriptionRequest::SubscriptionBit(s.messageID);
    return bits;
}

QByteArray WebSocketSubscriberList::SubscriptionList() const
{
    QByteArray entries;
    quint16 count = 0;
    for (const WebSocketSubscription &s : mList) {
        const quint32 kind = s.messageID & kNumberMask;
        if (kind == kPlaybackData)
            entries += PlaybackSubscription::Encode(quint8(s.messageID));
        else if (kind == kModuleData)
            entries += ModuleSubscription::Encode(quint8(s.messageID));
        else
            continue;
        ++count;
    }
    QByteArray list(kListHeaderSize, '\0');
    qToBigEndian(WebSocketMessages::SUBL, list.data());
    qToBigEndian(quint32(kListHeaderSize + entries.size()), list.data() + 4);
    qToBigEndian(count, list.data() + 10);
    return list + entries;
}
