/*
 * Exercises the subscriber list by registering observers under 32-bit identifiers, sending a
 * message through Notify, and comparing what the observers wrote to a shared log. An observer may
 * carry a one-shot action that changes the list, destroys observers or destroys the list itself
 * while Notify is still walking it. Other tests check the bookkeeping around that walk:
 * duplicates, windows, the callback for destroyed observers, and the bits and bytes derived from
 * the registrations.
 */
#include "device/controller/WebSocketSubscriberList.h"
#include "device/controller/WebSocketObserver.h"

#include <QObject>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr quint32 kStat = 0x53544154;
// With every bit set the mask leaves identifiers whole, so Notify reaches exact matches only.
constexpr quint32 kAll = 0xFFFFFFFF;

// Records what it hears; an action may change the list from inside a notification.
class Observer : public QObject, public WebSocketObserver
{
public:
    explicit Observer(QStringList *log, QString name)
        : mLog(log)
        , mName(std::move(name))
    { }
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override
    {
        // One line per message, such as "a:53544154:x". A message without data is logged as "-",
        // which keeps it apart from an empty one.
        mLog->append(mName + QLatin1Char(':') + QString::number(identifier, 16) + QLatin1Char(':')
                     + QString::fromLatin1(data.value_or("-")));
        // The exchange empties the member before the call, so the action runs once even if this
        // observer is notified again. It also moves the function into a temporary, which stays
        // alive when the action destroys this observer; no member may be touched after this line.
        if (action)
            std::exchange(action, {})();
    }
    std::function<void()> action;

private:
    QStringList *mLog;
    QString mName;
};

// Three observers of "STAT", registered a, b, c.
struct ThreeObservers
{
    ThreeObservers()
    {
        for (const char *name : { "a", "b", "c" })
            observers.push_back(std::make_unique<Observer>(&log, QLatin1String(name)));
        for (auto &o : observers)
            list.Add(kStat, o.get(), nullptr);
    }
    Observer &observer(int i) { return *observers[size_t(i)]; }

    QStringList log;
    int destroyedCalls = 0;
    // Members are destroyed in reverse order, so the observers go first, while the list that
    // watches them, the counter and the log still exist. Keep this order when adding members.
    WebSocketSubscriberList list { [this] {
        ++destroyedCalls;
    } };
    std::vector<std::unique_ptr<Observer>> observers;
};

class SubscriberListWithThreeObservers : public ::testing::Test, protected ThreeObservers
{
};

} // namespace

TEST(WebSocketSubscriberList, ChangesDuringTheWalkSkipNobodyAndReachNoRemovedOne)
{
    const struct Case
    {
        const char *name;
        // Runs while a is hearing the message. The added registration in the last case is reached
        // by the same walk, and the walk still ends because a's action has already been used up.
        std::function<void(ThreeObservers &)> duringA;
        QStringList heard;
    } cases[] = {
        { "a removes itself", [](auto &t) { t.list.Remove(&t.observer(0), kStat); }, { "a", "b", "c" } },
        { "a removes b", [](auto &t) { t.list.Remove(&t.observer(1), kStat); }, { "a", "c" } },
        { "a is destroyed", [](auto &t) { t.observers[0].reset(); }, { "a", "b", "c" } },
        { "a destroys c", [](auto &t) { t.observers[2].reset(); }, { "a", "b" } },
        { "a adds itself again under a window",
          [](auto &t) { t.list.Add(kStat, &t.observer(0), &t.observer(1)); },
          { "a", "b", "c", "a" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new set for each case, since the actions remove and destroy observers.
        ThreeObservers t;
        t.observer(0).action = [&] {
            c.duringA(t);
        };
        t.list.Notify(kStat, kAll, QByteArray("x"));
        QStringList heard;
        for (const QString &line : std::as_const(t.log))
            heard << line.section(QLatin1Char(':'), 0, 0);
        EXPECT_EQ(heard, c.heard);
    }
}

TEST_F(SubscriberListWithThreeObservers, DestroyedObserverLeavesAtOnceAndTheOwnerHears)
{
    // Gives b a second registration, so destroying b must take out two records (4 to 2) while the
    // owner is told once.
    list.Add(0x03000005, &observer(1), nullptr);
    ASSERT_EQ(list.size(), 4);
    observers[1].reset();
    EXPECT_EQ(list.size(), 2);
    EXPECT_EQ(destroyedCalls, 1);
    // Twelve bytes is the message without entries: the one for 0x03000005 left with b, and "STAT"
    // adds none.
    EXPECT_EQ(list.SubscriptionList().size(), 12);
    list.Remove(&observer(0), kStat);
    observers[0].reset();
    EXPECT_EQ(destroyedCalls, 1) << "a removed observer is no longer watched";
}

TEST_F(SubscriberListWithThreeObservers, SameRegistrationOnceWindowsApartAndRemovedLastToFirst)
{
    QObject window;
    // Observer, identifier and window together make a registration. The same three again are
    // refused, while another window makes a new one, so a then hears the message twice.
    EXPECT_FALSE(list.Add(kStat, &observer(0), nullptr));
    EXPECT_TRUE(list.Add(kStat, &observer(0), &window));
    EXPECT_TRUE(list.Add(0x04000000 + 44, &observer(2), &window));
    list.Notify(kStat, kAll, QByteArray("s"));
    EXPECT_EQ(log.count(QStringLiteral("a:53544154:s")), 2);

    // Removing goes by observer and identifier, the first registration only.
    EXPECT_TRUE(list.Remove(&observer(0), kStat));
    // What remains is b, c, a under the window, c under the window. Finding a's windowed record
    // second from the end shows that the earlier one, without a window, was removed.
    EXPECT_EQ(list.at(list.size() - 2).window.data(), &window);
    EXPECT_FALSE(list.Remove(&observer(1), 0x43545844));
    EXPECT_TRUE(list.RemoveWindow(&window));
    EXPECT_EQ(list.size(), 2);
    EXPECT_FALSE(list.RemoveWindow(&window));
}

TEST(WebSocketSubscriberList, BitsAndListFollowTheRegistrations)
{
    QStringList log;
    Observer a(&log, QStringLiteral("a")), b(&log, QStringLiteral("b"));
    WebSocketSubscriberList list;
    EXPECT_EQ(list.SubscriptionBits(), 0x00400040u);
    EXPECT_EQ(list.SubscriptionList(), QByteArray::fromHex("5355424c0000000c00000000"));
    for (const quint32 id : { 0x544D4C43u, 0x43545844u, 0x5641524Cu, kStat, 0x03000005u })
        list.Add(id, &a, nullptr);
    list.Add(0x03000005, &b, nullptr);
    list.Add(0x04000000 + 44, &b, nullptr);
    EXPECT_EQ(list.SubscriptionBits(), 0x00400040u | 0x4000 | 0x10 | 0x08000000);
    // A 12-byte head holds "SUBL", the total length 0x24 (12 + 3 * 8) and the count 3, all high
    // byte first. The entries are pairs of little-endian numbers: 0x03000005 gives 3 and 5,
    // 0x04000000 + 44 gives 13 and 44. Two observers of one identifier give two entries.
    EXPECT_EQ(list.SubscriptionList(),
              QByteArray::fromHex("5355424c00000024 00000003 0300000005000000 0300000005000000"
                                  " 0d0000002c000000"));

    // Playback observers hear every playback's data under the masked identifier.
    list.Notify(0x03000000, 0xFFFFFF00, QByteArray("p"));
    EXPECT_EQ(log, QStringList({ "a:3000000:p", "b:3000000:p" }));
}

TEST(WebSocketSubscriberList, WindowsThatGoDuringADeliveryHearNothingMore)
{
    // 1,000 registrations over 50 windows; while window 3's first observer
    // hears the message, windows 10 to 19 are destroyed with their observers
    // and window 20's registrations are dropped as a closed editor window's are.
    constexpr int kWindows = 50;
    constexpr int kPerWindow = 20;
    QStringList log;
    int toldGone = 0;
    WebSocketSubscriberList list([&] { ++toldGone; });
    std::vector<std::unique_ptr<QObject>> windows;
    for (int w = 0; w < kWindows; ++w) {
        windows.push_back(std::make_unique<QObject>());
        for (int o = 0; o < kPerWindow; ++o) {
            auto *observer = new Observer(&log, QStringLiteral("%1.%2").arg(w).arg(o));
            // The window owns its observers, so resetting a window deletes them as well.
            observer->setParent(windows.back().get());
            list.Add(kStat, observer, windows.back().get());
        }
    }
    ASSERT_EQ(list.size(), kWindows * kPerWindow);
    auto *trigger = static_cast<Observer *>(windows[3]->children().first());
    trigger->action = [&] {
        // Ten windows die with 200 observers, but window 20 and its observers stay alive and
        // merely lose their registrations.
        for (int w = 10; w < 20; ++w)
            windows[size_t(w)].reset();
        list.RemoveWindow(windows[20].get());
    };
    list.Notify(kStat, kAll, QByteArray("x"));
    QStringList heard;
    for (const QString &line : std::as_const(log))
        heard << line.section(QLatin1Char(':'), 0, 0);
    QStringList expected;
    for (int w = 0; w < kWindows; ++w)
        for (int o = 0; o < kPerWindow; ++o)
            if (w < 10 || w > 20)
                expected << QStringLiteral("%1.%2").arg(w).arg(o);
    EXPECT_EQ(heard, expected);
    // Eleven windows are gone from the list, which leaves 39 * 20 = 780 registrations.
    EXPECT_EQ(list.size(), (kWindows - 11) * kPerWindow);
    // The records of the destroyed observers left together, once the delivery ended.
    EXPECT_EQ(toldGone, 1);
}

TEST(WebSocketSubscriberList, ListDestroyedByAnObserverEndsTheWalkThere)
{
    // The device (and with it the list) goes while its first observer hears a
    // message, as when that observer closes the device's last window.
    QStringList log;
    auto list = std::make_unique<WebSocketSubscriberList>();
    Observer first(&log, QStringLiteral("a"));
    Observer second(&log, QStringLiteral("b"));
    list->Add(kStat, &first, nullptr);
    list->Add(kStat, &second, nullptr);
    first.action = [&] {
        list.reset();
    };
    // The action empties the unique_ptr during the call, so this pointer dangles once Notify
    // returns and must not be used again.
    auto *raw = list.get();
    raw->Notify(kStat, kAll, QByteArray("x"));
    EXPECT_EQ(log, QStringList { QStringLiteral("a:53544154:x") });
    EXPECT_FALSE(list);
}
