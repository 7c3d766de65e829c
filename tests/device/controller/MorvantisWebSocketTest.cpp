/*
 * Drives a Morvantis controller against a device double on a private network and checks what goes
 * over its WebSocket and HTTP connections in both directions. The fixture points the controller at
 * the double; Connect then opens the WebSocket and runs until the first status has arrived. From
 * there a test has the double send frames and reads what the recording observers heard, or acts on
 * the controller and reads the double's record of what it received. Network traffic moves while
 * the waits run, so a check on something sent or received follows a wait for it. The tests on
 * delivery and on supported messages need no connection: they use a bare Morvantis and hand it
 * bytes or a firmware value directly.
 */
#include "DeviceDouble.h"
#include "LogCapture.h"
#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "WebSocketClientTestAccess.h"
#include "common/text/StringConversions.h"
#include "common/values/Variant.h"
#include "device/controller/messages/CmdContext.h"
#include "device/registry/DeviceManager.h"
#include "device/controller/messages/FrontPanelInfo.h"
#include "device/controller/GeneralSubscriptionRequest.h"
#include "device/controller/Morvantis.h"
#include "device/controller/MorvantisLink.h"
#include "device/controller/messages/StreamRecordData.h"
#include "device/controller/messages/SystemStatus.h"
#include "device/controller/messages/VariablesListMesage.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "device/controller/WebSocketObserver.h"
#include "transport/http/MVHTTPSocket.h"
#include "transport/websocket/WebSocketClient.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QSignalSpy>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

using namespace WebSocketMessages;

namespace {

// Registration identifier for the data of playback 5: the base 0x03000000 plus the playback
// number. The number goes into the subscription list sent to the device, but delivery does not
// filter by it: an observer registered with this value hears PLAD under the bare 0x03000000.
constexpr quint32 kPlayback5 = 0x03000005;

// One call to an observer. The data is empty for CTXD, where observers read the parsed context
// from the link instead, so check it before dereferencing.
struct Heard
{
    quint32 identifier;
    std::optional<QByteArray> data;
};

// Keeps the calls in the order they come and can run one action from inside a call, which lets a
// test look at the caches or change the observer list in the middle of a delivery.
class RecordingObserver : public QObject, public WebSocketObserver
{
public:
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override
    {
        // Recorded before the action runs, so the action already finds this call in the list.
        heard.push_back({ identifier, data });
        // The exchange empties the member before the call, so the action runs for one message even
        // if it causes another one to be heard, and it may set a new action for the next.
        if (during)
            std::exchange(during, {})();
    }
    QList<quint32> identifiers() const
    {
        QList<quint32> ids;
        for (const Heard &h : heard)
            ids << h.identifier;
        return ids;
    }
    std::vector<Heard> heard;
    std::function<void()> during;
};

// Stands for the show editor window: it hears the online changes.
class EditorWindowStandIn : public QObject
{
    Q_OBJECT

public:
    // Being invokable puts the method in the meta-object, so it can be called by name on a plain
    // QObject pointer. The Q_OBJECT in a source file is also why the moc output is included at the
    // very end.
    Q_INVOKABLE void HandleOnlineStatus(bool online) { changes << online; }
    QList<bool> changes;
};

// Holds the HTTP replies in four parallel lists: the same index in each belongs to the same reply.
class RecordingListener : public QObject, public MVHTTPListener
{
public:
    void HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                              qint64 errorCode) override
    {
        replies << reply;
        requestTypes << requestType;
        userDatas << userData;
        errorCodes << errorCode;
    }
    QList<QByteArray> replies;
    QList<qint64> requestTypes;
    QVariantList userDatas;
    QList<qint64> errorCodes;
};

// A key that is absent, or whose value is not a string, gives an empty string, so a comparison
// with a real text fails instead of stopping the test.
QString text(const QJsonObject &entry, const char *key)
{
    return entry.value(QLatin1String(key)).toString();
}

// A second-generation controller whose preferred address is the double's.
class ControllerAtTheDouble : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
        ASSERT_TRUE(device.start());
        // Model 200 is of the second generation, and the firmware stays unset, which counts as
        // unknown; both allow a WebSocket to open.
        controller.model = 200;
        controller.externalAddress->setValue(device.address());
        // Delayed actions are stored with their delay and not run. A test decides when one happens
        // by calling it from the list, with no real waiting.
        controller.setWebSocketDeferredCall([this](int ms, std::function<void()> action) {
            deferredDelays << ms;
            deferred.push_back(std::move(action));
        });
    }

    // Connected, subscribed, and the greeting STAT received.
    void Connect()
    {
        // The client object exists as soon as this returns, but the connection is made while the
        // wait below runs. Since being connected takes a board id as well as an open socket, the
        // end of the wait on a first connection also proves that a STAT was handled. The
        // assertions leave this helper alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
        // stop too.
        controller.WebSocketEstablish();
        ASSERT_TRUE(controller.link().mWebSocket);
        ASSERT_TRUE(TestSupport::waitFor([&] { return controller.isWebSocketConnected(); }));
    }

    // What the double received over the WebSocket with that identifier.
    QList<QJsonObject> sent(const char *id) const
    {
        // Gathers from the whole record, in the order received and across all connections of the
        // test. An index such as sent("GSUB")[1] therefore means the second one since the double
        // started, not since the last reconnect.
        QList<QJsonObject> matching;
        for (const QJsonObject &entry : device.recordOf(QStringLiteral("ws")))
            if (text(entry, "id") == QLatin1String(id))
                matching << entry;
        return matching;
    }
    bool waitForSent(const char *id, qsizetype count)
    {
        // The count is a total, not an increase: after one SUBL at connect, waiting for the next
        // takes 2. More than asked also passes, so tests that need an exact number check the size
        // afterwards.
        return TestSupport::waitFor([&] { return sent(id).size() >= count; });
    }
    // Sends messages in one WebSocket message and waits until the observer heard count more.
    bool deliver(const QJsonArray &messages, RecordingObserver &observer, size_t count)
    {
        // Taken before sending, so earlier calls and cache replays do not count. The count covers
        // messages this observer is registered for: a frame of three with one PSUS in it gives 2,
        // and asking for 3 would run into the time-out.
        const size_t before = observer.heard.size();
        return device.send(messages)
            && TestSupport::waitFor([&] { return observer.heard.size() >= before + count; });
    }

    // Members are destroyed in reverse order, so the controller goes before the double it is
    // connected to, and the double before the network.
    PrivateNetwork network;
    DeviceDouble device;
    Morvantis controller;
    QList<int> deferredDelays;
    std::vector<std::function<void()>> deferred;
};

} // namespace

// ---- Opening

TEST(MorvantisWebSocketOpening, OnlySecondAndThirdGenerationsWithRecentOrUnknownFirmware)
{
    // The lowest firmware that gets a WebSocket. The cases test it exactly and one below it, so an
    // off-by-one in the comparison shows.
    const quint32 oldest = StringConversions::VersionStringToUInt32(QStringLiteral("5.0.0d1"));
    const struct Case
    {
        const char *name;
        qint64 model;
        quint32 firmware;
        bool opens;
    } cases[] = {
        { "first generation", 50, 0, false },
        { "second generation, firmware unknown", 200, 0, true },
        { "second generation, firmware too old", 200, oldest - 1, false },
        { "third generation, oldest firmware with a connection", 0x2001, oldest, true },
        { "touchscreen model", 0x1001, 0, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Morvantis controller;
        controller.model = c.model;
        // A firmware of 0 stands for unknown and is let through where the model allows it, though
        // as a number it lies below the oldest version.
        controller.firmware->setValue(QVariant::fromValue(c.firmware));
        controller.WebSocketEstablish();
        EXPECT_EQ(bool(controller.link().mWebSocket), c.opens);
        // Holds for the cases that open too: a client that was just created has brought no board
        // id yet.
        EXPECT_FALSE(controller.isWebSocketConnected());
    }
}

TEST_F(ControllerAtTheDouble, ConnectsSubscribesAndTheFirstStatusBringsTheDeviceOnline)
{
    QSignalSpy online(&controller, &Morvantis::DeviceBecameOnline);
    EditorWindowStandIn window;
    controller.activeEditorWindow = &window;
    ASSERT_NO_FATAL_FAILURE(Connect());
    // The raw pointer is kept to compare identity: a second attempt that replaced the client would
    // leave a different address in the link.
    WebSockets::WebSocketClient *client = controller.link().mWebSocket;
    controller.WebSocketEstablish();
    EXPECT_EQ(controller.link().mWebSocket.data(), client) << "a second attempt while connected changes nothing";

    const QJsonObject opened = device.recordOf(QStringLiteral("ws-open")).value(0);
    EXPECT_EQ(text(opened, "path"), QStringLiteral("/mvws/studio"));
    EXPECT_EQ(text(opened, "protocol"), QStringLiteral("mvws"));
    // The connected state comes from the status the double sends and says nothing about what the
    // double has read so far. Waiting for SUBL, the second of the two subscription messages, makes
    // both present in the record.
    ASSERT_TRUE(waitForSent("SUBL", 1));
    const QList<QJsonObject> ws = device.recordOf(QStringLiteral("ws"));
    ASSERT_GE(ws.size(), 2);
    EXPECT_EQ(text(ws[0], "id"), QStringLiteral("GSUB"));
    // The bits asked for with no observer registered. Observers add theirs to this value, and it
    // is what remains when they leave.
    EXPECT_EQ(ws[0].value(QStringLiteral("bits")).toInteger(), 0x00400040);
    // Split in words: the identifier GSUB, the length 0x18 (24 bytes, header included), the bits
    // 00400040 in big-endian order, and 12 more bytes that the test pins as they are.
    EXPECT_EQ(text(ws[0], "hex"), QStringLiteral("475355420000001800400040000000000001000000000000"));
    EXPECT_EQ(text(ws[1], "id"), QStringLiteral("SUBL"));
    EXPECT_EQ(ws[1].value(QStringLiteral("count")).toInteger(), 0);
    // An empty list still goes out, as 8 bytes of header and 4 of count. Each entry would add 8.
    EXPECT_EQ(ws[1].value(QStringLiteral("size")).toInteger(), 12);

    EXPECT_EQ(window.changes, QList<bool>({ true }));
    EXPECT_FALSE(controller.stateUnknown);
    // 0x1023 is the board id in the double's standard STAT; later tests use it to tell whether the
    // cached status was replaced.
    EXPECT_EQ(controller.link().mSystemStatusCache->boardID(), 0x1023);
    EXPECT_EQ(Variant::ToInt64(controller.statusLED->value()), 1);
    ASSERT_EQ(online.size(), 1);

    // The same board id again: no news; a change, to 0 as well, is news.
    RecordingObserver status;
    // Registering replays the cached STAT within this call, so the observer has one message before
    // the device sends another.
    controller.WebSocketObserverAdd(&status, nullptr, { STAT });
    ASSERT_EQ(status.heard.size(), 1u); // the replay
    ASSERT_TRUE(deliver({ QStringLiteral("STAT") }, status, 1));
    EXPECT_EQ(online.size(), 1);
    // Set by hand so that the check below proves that the changed board id clears it again.
    controller.stateUnknown = true;
    ASSERT_TRUE(
        deliver({ QJsonObject { { "name", "STAT" }, { "boardID", 0 }, { "statusLED", 4 } } }, status, 1));
    EXPECT_EQ(online.size(), 2);
    EXPECT_FALSE(controller.stateUnknown);
    EXPECT_EQ(Variant::ToInt64(controller.statusLED->value()), 4);
    EXPECT_FALSE(controller.isWebSocketConnected()) << "connected only with a board id";
}

// ---- Messages

TEST_F(ControllerAtTheDouble, ConnectedControllerDoesNotTimeOutInTheRegistry)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    // Manual mode leaves the countdown to the test, which calls DecrementTimeouts itself.
    DeviceManager manager(nullptr, DiscoveryTimer::Mode::Manual);
    // The registry shares the controller without owning it here.
    manager.devices.append(std::shared_ptr<Device>(&controller, [](Device *) {}));
    // One step from zero, so a single decrement is enough to tell a held count from a running one.
    controller.refreshTimeout = 1;
    manager.DecrementTimeouts();
    EXPECT_EQ(controller.refreshTimeout, 1);

    controller.CloseWebSocket();
    manager.DecrementTimeouts();
    EXPECT_EQ(controller.refreshTimeout, 0);
    // The deleter given above does nothing, as the fixture owns the controller. The list is
    // emptied here so that the manager goes without any device in it.
    manager.devices.clear();
}

TEST_F(ControllerAtTheDouble, EachMessageKindReachesItsCacheThenItsObservers)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    RecordingObserver observer;
    // Playback 9 and module 3 are registered while the frame below carries playback 4 and slot 1.
    // Both are still heard, which shows that delivery goes by kind and not by number.
    const QList<quint32> all
        = { STAT, FPIN, SHOW, SRDA, VARL, CTXD, LOGR, CULC, TMLC, 0x03000000 + 9, 0x04000000 + 3, FBUF };
    controller.WebSocketObserverAdd(&observer, nullptr, all);
    observer.heard.clear(); // the STAT replay

    // Each observer call sees the caches already filled by its message.
    QStringList seenInside;
    // Runs during the first message, FPIN. It finds the port count 4 already in the cache but the
    // show path still empty, because SHOW is the next message: each one is cached and passed on
    // before the following one is read.
    observer.during = [&] {
        seenInside << controller.activeShowPath()
                   << QString::number(controller.link().mFrontPanelInfoCache->portCount());
    };
    const QJsonArray frame = {
        QJsonObject { { "name", "FPIN" }, { "portCount", 4 } },
        QJsonObject { { "name", "SHOW" }, { "showPath", "/MNT/CARD/shows/Gala" } },
        QJsonObject { { "name", "SRDA" }, { "word0", 77 } },
        QJsonObject { { "name", "VARL" }, { "listText", "x=1\n" } },
        QJsonObject {
            { "name", "CTXD" }, { "playback", 3 }, { "stackName", "Cues" }, { "select_hex", "ff00ff" } },
        QJsonObject { { "name", "PLAD" }, { "playbackNumber", 4 } },
        QJsonObject { { "name", "MODD" }, { "slot", 1 } },
        QStringLiteral("LOGR"),
        QStringLiteral("CULC"),
        QStringLiteral("TMLC"),
        QStringLiteral("FBUF"),
        QJsonObject { { "name", "STAT" }, { "statusLED", 9 } },
    };
    ASSERT_TRUE(deliver(frame, observer, 12));

    // PLAD and MODD are heard under their bare bases, 0x03000000 and 0x04000000, with no playback
    // or slot number. An observer that needs the number reads it from the data.
    EXPECT_EQ(observer.identifiers(),
              QList<quint32>(
                  { FPIN, SHOW, SRDA, VARL, CTXD, 0x03000000, 0x04000000, LOGR, CULC, TMLC, FBUF, STAT }));
    EXPECT_EQ(seenInside, QStringList({ "", "4" }));
    // The received path loses its leading "/MNT/CARD/" and gains a closing slash.
    EXPECT_EQ(controller.activeShowPath(), QStringLiteral("shows/Gala/"));
    EXPECT_EQ(controller.link().mFrontPanelInfoCache->portCount(), 4);
    // The first word behind the 8-byte header, in big-endian order: 77 is 0x4d.
    EXPECT_EQ(controller.link().mStreamRecordDataCache->StringValue(false).mid(8, 4), QByteArray("\0\0\0\x4d", 4));
    EXPECT_EQ(controller.link().mVariablesListCache->listText(), QStringLiteral("x=1\n"));
    // The message counts playbacks from 1 and the context from 0, so 3 becomes 2.
    EXPECT_EQ(controller.link().context->playbackIndex(), 2);
    EXPECT_EQ(controller.link().context->stackName(), QStringLiteral("Cues"));
    EXPECT_EQ(controller.link().context->selectBuf(), QByteArray("\xff\x00\xff", 3));
    EXPECT_EQ(Variant::ToInt64(controller.statusLED->value()), 9);

    // Observers get the message as received, header included; CTXD observers none.
    for (const Heard &h : observer.heard) {
        SCOPED_TRACE(IdentifierText(h.identifier).toStdString());
        if (h.identifier == CTXD) {
            EXPECT_FALSE(h.data.has_value());
            continue;
        }
        ASSERT_TRUE(h.data.has_value());
        // The length in the header includes the header's own 8 bytes, so it equals the size of the
        // whole message.
        EXPECT_EQ(ReadHeader(*h.data)->length, quint32(h.data->size()));
    }
    EXPECT_EQ(observer.heard[0].data, controller.link().mFrontPanelInfoCache->StringValue(false));
    // Byte 8, the first behind the header, holds the playback number 4 that the identifier leaves
    // out.
    EXPECT_EQ(observer.heard[5].data->mid(8, 1), QByteArray("\x04"));
}

TEST_F(ControllerAtTheDouble, FilledCachesAreReplayedToEveryObserverOfTheirKind)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_TRUE(device.send({ QStringLiteral("VARL") }));
    // No observer is registered yet, so the cache itself is watched: its message id becomes VARL
    // once a message has filled it.
    ASSERT_TRUE(TestSupport::waitFor([&] { return controller.link().mVariablesListCache->messageID() == VARL; }));
    RecordingObserver first, second;
    controller.WebSocketObserverAdd(&first, nullptr, { STAT, VARL, FPIN, SRDA });
    // The replay happens inside the registration call, so no wait is needed. Kinds whose cache was
    // not filled yet are passed over without a call.
    EXPECT_EQ(first.identifiers(), QList<quint32>({ STAT, VARL })) << "no FPIN or SRDA came yet";
    EXPECT_EQ(first.heard[0].data, controller.link().mSystemStatusCache->StringValue(false));

    // A new registration replays the kind to everyone registered for it, so the first observer
    // hears STAT a second time. An observer must therefore accept repeats of a status it already
    // has.
    controller.WebSocketObserverAdd(&second, nullptr, { STAT });
    EXPECT_EQ(first.identifiers(), QList<quint32>({ STAT, VARL, STAT }));
    EXPECT_EQ(second.identifiers(), QList<quint32>({ STAT }));
    controller.WebSocketObserverAdd(&second, nullptr, { STAT });
    EXPECT_EQ(second.heard.size(), 1u) << "the same registration again replays nothing";
}

TEST_F(ControllerAtTheDouble, SubscriptionsFollowTheObserversAndOnlyChangesAreSent)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_TRUE(waitForSent("SUBL", 1));
    RecordingObserver timers, playbackA, playbackB, module;
    // TMLC adds the bit 0x00004000 to the basic 0x00400040. STAT changes nothing, as the result
    // shows no further bit.
    controller.WebSocketObserverAdd(&timers, nullptr, { TMLC, STAT });
    ASSERT_TRUE(waitForSent("GSUB", 2));
    EXPECT_EQ(sent("GSUB")[1].value(QStringLiteral("bits")).toInteger(), 0x00404040);

    controller.WebSocketObserverAdd(&playbackA, nullptr, { kPlayback5 });
    controller.WebSocketObserverAdd(&playbackB, nullptr, { kPlayback5 });
    controller.WebSocketObserverAdd(&module, nullptr, { Morvantis::GetModuleDataMessageID(300) });
    // One list at connect and one after each of the three registrations make four, so the list
    // with all three entries is at index 3.
    ASSERT_TRUE(waitForSent("SUBL", 4));
    const QJsonObject list = sent("SUBL")[3];
    EXPECT_EQ(list.value(QStringLiteral("count")).toInteger(), 3);
    // The header and count are big-endian: length 0x24 is 12 + 3 * 8 = 36. The entry words have
    // the low byte first, so 03000000 05000000 reads as 3 and 5. Two observers of the same
    // playback give two equal entries; duplicates are not merged. The last entry ends in 0x2c,
    // which is 44, or 300 - 256.
    EXPECT_EQ(text(list, "hex"),
              QStringLiteral("5355424c0000002400000003"
                             "0300000005000000"
                             "0300000005000000"
                             "0d0000002c000000"));
    EXPECT_EQ(sent("GSUB").size(), 2) << "playback and module data carry no bit";

    // Both playback observers hear a PLAD; a destroyed observer leaves the list.
    ASSERT_TRUE(deliver({ QJsonObject { { "name", "PLAD" }, { "playbackNumber", 5 } } }, playbackB, 1));
    EXPECT_EQ(playbackA.identifiers(), QList<quint32>({ 0x03000000 }));
    {
        // Lives for this block alone. Registering adds the VARL bit 0x08000000 and sends the third
        // GSUB; its destruction takes the bit out and sends the fourth, with no explicit removal.
        RecordingObserver goneSoon;
        controller.WebSocketObserverAdd(&goneSoon, nullptr, { VARL });
    }
    ASSERT_TRUE(waitForSent("GSUB", 4));
    EXPECT_EQ(sent("GSUB")[2].value(QStringLiteral("bits")).toInteger(), 0x08404040);
    EXPECT_EQ(sent("GSUB")[3].value(QStringLiteral("bits")).toInteger(), 0x00404040);

    // This observer was not registered for CTXD, so the removal changes nothing and sends nothing.
    // The counts checked below, five of each message, depend on that.
    controller.WebSocketObserverRemove(&timers, { CTXD });
    controller.WebSocketObserverRemove(&timers, { TMLC });
    controller.WebSocketObserverRemove(&playbackA, { kPlayback5 });
    ASSERT_TRUE(waitForSent("SUBL", 5));
    ASSERT_TRUE(waitForSent("GSUB", 5));
    EXPECT_EQ(sent("GSUB")[4].value(QStringLiteral("bits")).toInteger(), 0x00400040);
    // Removing one of the two playback observers takes out one entry: the other playback
    // registration and the module remain.
    EXPECT_EQ(sent("SUBL")[4].value(QStringLiteral("count")).toInteger(), 2);
}

TEST_F(ControllerAtTheDouble, ObserversThatChangeTheListWhileNotifiedSkipNobody)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    RecordingObserver first, second, third;
    // Registered in this order and notified in this order, which the two actions below rely on.
    for (RecordingObserver *o : { &first, &second, &third })
        controller.WebSocketObserverAdd(o, nullptr, { CULC });
    // The observer removes itself during its own call. A loop going on by plain index would then
    // step over the second observer, which has moved into the freed place.
    first.during = [&] {
        controller.WebSocketObserverRemove(&first, { CULC });
    };
    second.during = [&] {
        controller.WebSocketObserverRemove(&third, { CULC });
    };
    // The second observer is the one to wait for, as it stays registered throughout and hears both
    // messages.
    ASSERT_TRUE(deliver({ QStringLiteral("CULC") }, second, 1));
    EXPECT_EQ(first.heard.size(), 1u);
    EXPECT_EQ(third.heard.size(), 0u) << "removed before its turn";
    ASSERT_TRUE(deliver({ QStringLiteral("CULC") }, second, 1));
    EXPECT_EQ(first.heard.size(), 1u);
}

// A pause reaches no observer, and the messages behind it in its frame are read.
TEST_F(ControllerAtTheDouble, PauseIsAnsweredLaterAndTheRestOfItsFrameIsRead)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    RecordingObserver observer;
    // PSUS is registered on purpose: even an observer that asks for it does not hear it.
    controller.WebSocketObserverAdd(&observer, nullptr, { CULC, TMLC, PSUS });
    ASSERT_TRUE(
        deliver({ QStringLiteral("CULC"), QStringLiteral("PSUS"), QStringLiteral("TMLC") }, observer, 2));
    // A further frame after the pause shows that reading goes on while the answer is still
    // outstanding.
    ASSERT_TRUE(deliver({ QStringLiteral("CULC") }, observer, 1));
    EXPECT_EQ(observer.identifiers(), QList<quint32>({ CULC, TMLC, CULC }));
    ASSERT_EQ(deferredDelays, QList<int>({ 250 }));
    EXPECT_TRUE(sent("PRSM").isEmpty());
    // Runs the stored action in place of the 250 ms timer, and the answer goes out now. It is a
    // bare header: the identifier PRSM and the length 8.
    deferred[0]();
    ASSERT_TRUE(waitForSent("PRSM", 1));
    EXPECT_EQ(text(sent("PRSM")[0], "hex"), QStringLiteral("5052534d00000008"));
}

// Without a deferred call of the host's, the link keeps the pauses' answers on
// its own clock: every pause still gets its own "PRSM", none sooner than 250 ms.
TEST_F(ControllerAtTheDouble, EveryPauseGetsItsOwnAnswerNoSoonerThanItsDelay)
{
    // Replaces the fixture's storing function by an empty one before connecting, so the link uses
    // its own clock and the delays below are real time.
    controller.setWebSocketDeferredCall({});
    ASSERT_NO_FATAL_FAILURE(Connect());
    RecordingObserver observer;
    controller.WebSocketObserverAdd(&observer, nullptr, { CULC });
    QElapsedTimer sinceFirst;
    // Started before the frame is sent, so the measured time includes the whole delay and cannot
    // come out shorter than it.
    sinceFirst.start();
    // Three pauses and one CULC. Pauses are not heard by observers, so the CULC is there to give
    // the wait something to count.
    ASSERT_TRUE(deliver({ QStringLiteral("PSUS"), QStringLiteral("CULC"), QStringLiteral("PSUS"),
                          QStringLiteral("PSUS") },
                        observer, 1));
    // The next pause comes well after the first frame's: its answer is due on its own.
    ASSERT_TRUE(TestSupport::waitFor([&] { return sinceFirst.elapsed() >= 100; }));
    QElapsedTimer sinceLast;
    sinceLast.start();
    // Sent at least 100 ms after the first frame. If this pause were answered together with the
    // earlier ones, its answer would come after about 150 ms and fail the lower limit checked
    // below.
    ASSERT_TRUE(deliver({ QStringLiteral("PSUS"), QStringLiteral("CULC") }, observer, 1));
    ASSERT_TRUE(waitForSent("PRSM", 3));
    EXPECT_GE(sinceFirst.elapsed(), 250);
    ASSERT_TRUE(waitForSent("PRSM", 4));
    EXPECT_GE(sinceLast.elapsed(), 250);
    for (const QJsonObject &resume : sent("PRSM"))
        EXPECT_EQ(text(resume, "hex"), QStringLiteral("5052534d00000008"));
    // The fixture's function was really out of use: had a pause gone through it, its delay would
    // be listed here.
    EXPECT_TRUE(deferredDelays.isEmpty());
    // A pause still waiting when the controller goes is dropped with it.
    ASSERT_TRUE(deliver({ QStringLiteral("PSUS"), QStringLiteral("CULC") }, observer, 1));
}

TEST_F(ControllerAtTheDouble, MalformedFramesCostOnlyTheBrokenPart)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    RecordingObserver observer;
    controller.WebSocketObserverAdd(&observer, nullptr, { STAT, CULC, CTXD });
    // Drops the STAT replay. The loop clears again for each case, so a case is judged by its own
    // messages.
    observer.heard.clear();
    // Installed before the first case, so it collects the log of all four. The single CTXD line
    // expected at the end belongs to the cut context.
    LogCapture log;
    const struct Case
    {
        const char *kind;
        QStringList heard;
    } cases[] = {
        { "tail7", { "STAT" } }, // the tail is ignored
        { "length2", {} }, // a length below the header ends the parse
        { "past_end", { "STAT" } }, // handled with the bytes present
        { "ctxd_cut", { "STAT" } }, // the broken context is skipped, the status still read
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        observer.heard.clear();
        ASSERT_TRUE(device.sendMalformed(QLatin1String(c.kind)));
        // A well-formed frame behind it shows that the connection goes on.
        ASSERT_TRUE(device.send({ QStringLiteral("CULC") }));
        // The well-formed CULC was sent behind the malformed frame on the same connection, so once
        // it is heard the malformed frame has been dealt with. This makes an empty result, as for
        // length2, meaningful without a fixed delay.
        ASSERT_TRUE(TestSupport::waitFor([&] { return observer.identifiers().contains(CULC); }));
        QStringList heard;
        for (const quint32 id : observer.identifiers())
            heard << IdentifierText(id);
        // CULC is the marker the test added itself, so it is taken out before comparing.
        heard.removeAll(QStringLiteral("CULC"));
        EXPECT_EQ(heard, c.heard);
        EXPECT_TRUE(controller.isWebSocketConnected());
    }
    EXPECT_EQ(controller.link().mSystemStatusCache->statusLED(), 1) << "byte 29 of the cut STAT was there";
    EXPECT_EQ(controller.link().context->selectBuf(), QByteArray(4, '\xff')) << "sections before the cut are kept";
    EXPECT_TRUE(log.lines.filter(QStringLiteral("WebSocket message CTXD")).size() == 1)
        << log.lines.join('\n').toStdString();
}

// ---- Losing the connection

TEST_F(ControllerAtTheDouble, DroppedConnectionIsDeletedAndTheNextAttemptSubscribesAgain)
{
    EditorWindowStandIn window;
    controller.activeEditorWindow = &window;
    RecordingObserver timers;
    // Registered before connecting, when there is no one to tell. The subscription goes out with
    // the first GSUB of the connection, which is why two connections give exactly two of them
    // below.
    controller.WebSocketObserverAdd(&timers, nullptr, { TMLC });
    ASSERT_NO_FATAL_FAILURE(Connect());
    // A QPointer becomes null when its object is deleted, so the test can watch the deletion
    // without touching a dead client.
    QPointer<WebSockets::WebSocketClient> first = controller.link().mWebSocket.data();
    // A value other than 1, so that the check after the drop tells an untouched count from the 1
    // that the watchdog sets.
    controller.refreshTimeout = 3;
    ASSERT_TRUE(device.dropWebSocket());
    ASSERT_TRUE(TestSupport::waitFor([&] { return !first; })) << "the dropped client is deleted";
    EXPECT_FALSE(controller.link().mWebSocket);
    EXPECT_EQ(window.changes, QList<bool>({ true, false }));
    EXPECT_EQ(controller.refreshTimeout, 3) << "an error leaves the time-out count";
    EXPECT_EQ(controller.link().mSystemStatusCache->boardID(), 0x1023) << "caches survive";

    controller.WebSocketEstablish();
    ASSERT_TRUE(TestSupport::waitFor([&] { return controller.isWebSocketConnected(); }))
        << "the kept board id counts at once";
    // With the board id kept, the controller counts as connected before a new STAT has come, so
    // being connected is no sign that the subscriptions have arrived. They are waited for
    // separately.
    ASSERT_TRUE(waitForSent("SUBL", 2));
    const QList<QJsonObject> general = sent("GSUB");
    ASSERT_EQ(general.size(), 2);
    EXPECT_EQ(general[1].value(QStringLiteral("connection")).toInteger(), 2);
    // The full set of bits again, TMLC included, though nothing changed since the last connection:
    // the device must be told anew.
    EXPECT_EQ(general[1].value(QStringLiteral("bits")).toInteger(), 0x00404040);

    // The idle watchdog gives up the connection: the device times out next.
    WebSockets::WebSocketClient *second = controller.link().mWebSocket;
    // Calls the watchdog's action directly instead of waiting for the idle time to pass.
    second->PerformAction();
    EXPECT_FALSE(controller.link().mWebSocket);
    // Not zero but 1: the next decrement in the registry then takes the device to 0.
    EXPECT_EQ(controller.refreshTimeout, 1);
    // The record of what was last sent is cleared along with the connection. Since only changes
    // are sent, a kept record would match the unchanged observers and the next connection would
    // get no subscription.
    EXPECT_EQ(controller.link().mLastGeneralSubscription->messageID(), 0u);
    EXPECT_TRUE(controller.link().mLastSubscriptionListStr.isEmpty());
    EXPECT_EQ(window.changes, QList<bool>({ true, false, true, false }));
}

TEST_F(ControllerAtTheDouble, EventsOfAClientDroppedBeforeChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    QPointer<WebSockets::WebSocketClient> stale = controller.link().mWebSocket.data();
    // A new address closes the connection and opens the next one at once.
    controller.ipAddress->setValue(QStringLiteral("127.0.0.2"));
    // The external address is still set and comes before the new ipAddress, so this client reaches
    // the same double, and the subscriptions below can be found in its record.
    WebSockets::WebSocketClient *current = controller.link().mWebSocket;
    ASSERT_TRUE(current);
    // The old client is still alive at this point, so the two addresses can differ only if they
    // are two objects.
    ASSERT_NE(current, stale.data());
    ASSERT_TRUE(stale) << "deleted later, so its events can still come";
    // Both the watchdog and a handled status could disturb the state; 3 makes a change to 1
    // visible.
    controller.refreshTimeout = 3;

    stale->PerformAction(); // its watchdog
    controller.Error(stale, QString());
    // A complete STAT: length 0x34 is 52, the 8 header bytes and 44 of 0x7f. If it were taken, the
    // cached board id could not stay 0x1023, so the check below proves that messages are refused
    // by their sender and not by their form.
    controller.MessageReceived(stale, QByteArray::fromHex("5354415400000034") + QByteArray(44, '\x7f'));
    EXPECT_EQ(controller.link().mWebSocket.data(), current);
    EXPECT_EQ(controller.refreshTimeout, 3);
    EXPECT_EQ(controller.link().mSystemStatusCache->boardID(), 0x1023);
    ASSERT_TRUE(TestSupport::waitFor([&] { return controller.isWebSocketConnected(); }));
    ASSERT_TRUE(waitForSent("SUBL", 2)) << "the new connection subscribes again";
    EXPECT_EQ(sent("GSUB").size(), 2);
    // Carries out the pending deleteLater now, so the end of the old client does not depend on
    // when an event loop gets to it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(stale);
}

// ---- Commands and events

TEST_F(ControllerAtTheDouble, CommandsAndTouchesGoOutAsTheDeviceReadsThem)
{
    controller.SendFrontPanelEventMessage(1, 2, 3); // no connection: dropped
    ASSERT_NO_FATAL_FAILURE(Connect());
    controller.WebSocketSendDravish(QStringLiteral("GO 1"), 65537, true);
    controller.SendFrontPanelEventMessage(2, 10, 20);
    // The command was sent before the touch on the same connection, so once the touch is in the
    // record the command is too, and its size can be checked without a wait.
    ASSERT_TRUE(waitForSent("FPEV", 1));
    ASSERT_EQ(sent("EXMV").size(), 1);
    const QJsonObject command = sent("EXMV")[0];
    // The length 0x18 is 24: 20 bytes before the text and the 4 characters of "GO 1", with no
    // terminating zero.
    EXPECT_EQ(text(command, "hex"),
              QStringLiteral("45584d5600000018000100000001000000000000") + QByteArray("GO 1").toHex());
    EXPECT_EQ(text(command, "text"), QStringLiteral("GO 1"));
    const QList<QJsonObject> touches = sent("FPEV");
    // One touch and not two: the one made without a connection was not queued for later.
    ASSERT_EQ(touches.size(), 1);
    // Behind the header come the three arguments as 16-bit big-endian numbers, 2, 10 (0x000a) and
    // 20 (0x0014), then two zero bytes that bring the length to 16.
    EXPECT_EQ(text(touches[0], "hex"),
              QStringLiteral("4650455600000010"
                             "0002000a00140000"));

    RecordingListener listener;
    // This command goes by HTTP even though the WebSocket is open. The user data comes back to the
    // listener unchanged, which lets a caller match replies to requests.
    ASSERT_TRUE(controller.SendDravish(QStringLiteral("LOG CLEAR"), &listener, QStringLiteral("mine"), -1));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !listener.replies.isEmpty(); }));
    EXPECT_EQ(listener.replies, QList<QByteArray>({ "OK" }));
    EXPECT_EQ(listener.requestTypes, QList<qint64>({ 1 }));
    EXPECT_EQ(listener.userDatas, QVariantList({ QStringLiteral("mine") }));
    const QJsonObject request = device.recordOf(QStringLiteral("http")).value(0);
    // The user number goes into the address as it is, -1 included, and the space in the command
    // becomes a plus sign.
    EXPECT_EQ(text(request, "target"), QStringLiteral("/exe.cgi?usr=-1&cmd=LOG+CLEAR"));
    EXPECT_EQ(text(request, "command"), QStringLiteral("LOG CLEAR"));
}

TEST_F(ControllerAtTheDouble, CommandRefusalsAndTheTestButton)
{
    LogCapture log;
    RecordingHooks hooks;
    RecordingListener listener;

    // No editor window: a text beeps, nothing is sent.
    EXPECT_FALSE(controller.TestDravish(QString()));
    EXPECT_FALSE(controller.TestDravish(QStringLiteral("LOAD TIMERS")));
    EXPECT_EQ(hooks.beeps, 1);
    EditorWindowStandIn window;
    controller.activeEditorWindow = &window;
    // With a window an empty text is accepted but sends nothing: the first HTTP request recorded
    // below is already the one for LOAD TIMERS.
    EXPECT_TRUE(controller.TestDravish(QString()));
    EXPECT_TRUE(controller.TestDravish(QStringLiteral("LOAD TIMERS")));
    ASSERT_TRUE(
        TestSupport::waitFor([&] { return !device.recordOf(QStringLiteral("http")).isEmpty(); }));
    EXPECT_EQ(text(device.recordOf(QStringLiteral("http"))[0], "target"),
              QStringLiteral("/exe.cgi?usr=-1&cmd=LOAD+TIMERS"));

    // Every HTTP socket busy: logged, and the listener never hears.
    QList<MVHTTPSocket *> busy;
    // A socket handed out stays taken until it is released, so the loop ends with a null pointer
    // once none are left. They are given back below, as otherwise the last refusal could be due to
    // busy sockets and not to the empty address.
    while (MVHTTPSocket *socket = controller.NextAvailableHTTPSocket())
        busy << socket;
    // Drops what was logged so far, so the line looked for must come from the next call.
    log.lines.clear();
    EXPECT_FALSE(controller.SendDravish(QStringLiteral("GO"), &listener, {}, 0));
    EXPECT_TRUE(log.lines.contains(QStringLiteral("No HTTP Sockets Available")));
    for (MVHTTPSocket *socket : busy)
        controller.ReleaseHTTPSocket(socket);

    // No address: nothing at all.
    controller.externalAddress->setValue(QString());
    EXPECT_FALSE(controller.SendDravish(QStringLiteral("GO"), &listener, {}, 0));
    // Gives a reply that was queued for later the chance to arrive before the listener is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(listener.replies.isEmpty());
}

// The messages of one WebSocket message reach the observers without a copy of
// each: they share the WebSocket message's block, stay whole after it goes,
// and a write to one changes that one alone. Raw bytes, which may go when the
// call returns, are copied.
TEST(MorvantisWebSocketDelivery, ObserversShareTheWebSocketMessagesBlockAndKeepTheirBytes)
{
    // Builds a message as the device sends it: identifier and total length, both big-endian, then
    // the body. CULC with "abcd" gets the length 12.
    auto message = [](quint32 identifier, const QByteArray &body) {
        QByteArray bytes(8, '\0');
        qToBigEndian(identifier, bytes.data());
        qToBigEndian(quint32(8 + body.size()), bytes.data() + 4);
        return bytes + body;
    };
    const QList<QByteArray> three
        = { message(CULC, "abcd"), message(MODD, QByteArray("\x00\x01\x02\x03\x04\x05", 6)),
            message(TMLC, "xy") };
    const struct Case
    {
        const char *name;
        QList<QByteArray> messages;
        bool raw;
        bool shared;
    } cases[] = {
        { "three in a block", three, false, true },
        { "one alone", { three[1] }, false, true },
        { "three in raw bytes", three, true, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Morvantis controller;
        RecordingObserver observer;
        controller.WebSocketObserverAdd(&observer, nullptr, { CULC, TMLC, 0x04000003 });
        // Declared outside the inner block, since fromRawData does not copy: the buffer must
        // outlive the byte array that refers to it.
        std::vector<char> rawBuffer;
        {
            QByteArray block;
            for (const QByteArray &m : c.messages)
                block += m;
            rawBuffer.assign(block.cbegin(), block.cend());
            const QByteArray data
                = c.raw ? QByteArray::fromRawData(rawBuffer.data(), qsizetype(rawBuffer.size())) : block;
            // Leaves data as the test's one reference to the block, so its end below leaves the
            // block to the observers' messages alone.
            block.clear();
            controller.WebSocketReceiveMessages(data);
            ASSERT_EQ(observer.heard.size(), size_t(c.messages.size()));
            for (const Heard &h : observer.heard) {
                // A message shares the block if its bytes lie fully within the memory of data; a
                // copy has memory of its own elsewhere.
                const bool inside = h.data->constData() >= data.constData()
                    && h.data->constData() + h.data->size() <= data.constData() + data.size();
                EXPECT_EQ(inside, c.shared) << IdentifierText(h.identifier).toStdString();
            }
        }
        // The WebSocket message is gone (and raw bytes written over).
        std::fill(rawBuffer.begin(), rawBuffer.end(), 'z');
        for (size_t i = 0; i < observer.heard.size(); ++i)
            EXPECT_EQ(*observer.heard[i].data, c.messages[qsizetype(i)]) << i;
        // Writing through the non-const data() detaches a shared QByteArray first. Index 8 is the
        // first body byte. The loop below then finds the neighbours from the same block unchanged.
        observer.heard[0].data->data()[8] = '!';
        EXPECT_EQ(observer.heard[0].data->at(8), '!');
        for (size_t i = 1; i < observer.heard.size(); ++i)
            EXPECT_EQ(*observer.heard[i].data, c.messages[qsizetype(i)]) << "after the write, " << i;
    }
}

// A view that draws only the newest values hears each kind once per
// WebSocket message, with the newest of it, once all of it is read, in the
// order the kinds first came; the other observers hear every message at once.
TEST(MorvantisWebSocketDelivery, ObserversOfTheNewestHearEachKindOnceAWebSocketMessage)
{
    // Notes at each call how many messages the ordinary observer had already heard, which shows
    // whether the newest values came during the reading or after it.
    class NewestObserver : public RecordingObserver
    {
    public:
        bool HearsNewestOnly() const override { return true; }
        void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override
        {
            // Taken at the start of the call. The pointer must be set before any message is
            // delivered; the test does so before registering.
            everyHadHeard.push_back(every->heard.size());
            RecordingObserver::WebSocketMessage(identifier, data);
        }
        const RecordingObserver *every = nullptr;
        std::vector<size_t> everyHadHeard;
    };
    auto message = [](quint32 identifier, const QByteArray &body) {
        QByteArray bytes(8, '\0');
        qToBigEndian(identifier, bytes.data());
        qToBigEndian(quint32(8 + body.size()), bytes.data() + 4);
        return bytes + body;
    };
    const QByteArray first = message(STAT, "first"), panel = message(FPIN, "panel"), last = message(STAT, "last"),
                     other = message(CULC, "other");
    // A header that claims a length of 4, less than its own 8 bytes. No next message can be found
    // behind it, so reading ends there.
    QByteArray tooShort(8, '\0');
    qToBigEndian(STAT, tooShort.data());
    qToBigEndian(quint32(4), tooShort.data() + 4);
    const struct Case
    {
        const char *name;
        QList<QByteArray> messages;
        bool raw;
        // The expected calls in order. In the first case STAT came first and again last: it keeps
        // the first place but carries the bytes of the later message, so the result is last,
        // panel. In the final case the second STAT stands behind the broken length and is not
        // read, yet the kinds read before it are still delivered.
        QList<QByteArray> newest;
    } cases[] = {
        { "two kinds, one twice", { first, panel, other, last }, false, { last, panel } },
        { "one alone", { panel }, false, { panel } },
        { "in raw bytes", { first, panel, last }, true, { last, panel } },
        { "ended by a length below the header", { panel, first, tooShort, last }, false, { panel, first } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Morvantis controller;
        RecordingObserver every;
        NewestObserver newest;
        newest.every = &every;
        controller.WebSocketObserverAdd(&every, nullptr, { STAT, FPIN });
        controller.WebSocketObserverAdd(&newest, nullptr, { STAT, FPIN });
        every.heard.clear();
        newest.heard.clear();
        std::vector<char> rawBuffer;
        QList<QByteArray> everyExpected;
        {
            QByteArray block;
            for (const QByteArray &m : c.messages)
                block += m;
            // Works out what the ordinary observer should hear: the messages up to the broken
            // length, without CULC, for which neither observer is registered.
            for (const QByteArray &m : c.messages) {
                if (m == tooShort)
                    break;
                if (m != other)
                    everyExpected << m;
            }
            rawBuffer.assign(block.cbegin(), block.cend());
            const QByteArray data
                = c.raw ? QByteArray::fromRawData(rawBuffer.data(), qsizetype(rawBuffer.size())) : block;
            block.clear();
            controller.WebSocketReceiveMessages(data);
        }
        // What they hold outlives the WebSocket message (and raw bytes written over).
        std::fill(rawBuffer.begin(), rawBuffer.end(), 'z');
        QList<QByteArray> everyHeard, newestHeard;
        for (const Heard &h : every.heard)
            everyHeard << h.data.value_or("none");
        for (const Heard &h : newest.heard)
            newestHeard << h.data.value_or("none");
        EXPECT_EQ(everyHeard, everyExpected);
        EXPECT_EQ(newestHeard, c.newest);
        // Each call to the newest-only observer must find the ordinary one finished. In the first
        // case that count is 3: first, panel and last.
        for (const size_t heardBefore : newest.everyHadHeard)
            EXPECT_EQ(heardBefore, size_t(everyExpected.size())) << "the newest came before all was read";
    }
}

TEST(MorvantisSupports, OnlyLogTransfersAboveTheFirmwareThreshold)
{
    const struct Case
    {
        quint32 identifier;
        QVariant firmware;
        bool supported;
    } cases[] = {
        { LOGR, QVariant::fromValue(quint32(0x52400000)), false },
        { LOGR, QVariant::fromValue(quint32(0x52400001)), true },
        { RLOG, QVariant::fromValue(quint32(0xFFFFFFFF)), true },
        { LOGR, QString(), false },
        { STAT, QVariant::fromValue(quint32(0xFFFFFFFF)), false },
    };
    for (const Case &c : cases) {
        Morvantis controller;
        controller.firmware->setValue(c.firmware);
        EXPECT_EQ(controller.Supports(c.identifier), c.supported)
            << IdentifierText(c.identifier).toStdString() << " "
            << Variant::ToString(c.firmware).toStdString();
    }
}

#include "MorvantisWebSocketTest.moc"
