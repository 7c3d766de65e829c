// The show controller object itself: construction, the address handler, the
// monitor-window references, its small conversions, drops onto its row and the
// quoting of names into Dravish strings.
#include "device/controller/Morvantis.h"
#include "device/controller/MorvantisLink.h"
#include "device/controller/MorvantisMonitorWindows.h"
#include "LogCapture.h"
#include "common/values/Variant.h"
#include "device/DeviceServices.h"
#include "device/DravishStrings.h"
#include "transport/websocket/WebSocketClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Counts the reconnections that an address change asks for.
class CountingMorvantis : public Morvantis
{
public:
    // Replaces the real connection attempt with a counter, so address changes can be tested
    // without a network.
    void WebSocketEstablish() override { ++establishCalls; }
    int establishCalls = 0;
};

} // namespace

TEST(MorvantisObject, StartsWithNoWindowsAndEmptyPools)
{
    // The plain controller serves here, since nothing in this test sets an address or asks for a
    // connection.
    Morvantis controller;
    EXPECT_TRUE(controller.editorWindows.isEmpty());
    EXPECT_TRUE(controller.isRealDevice);
    EXPECT_EQ(controller.lastCaptureSource, 255);
    EXPECT_EQ(controller.authFailCount(), 0);
    EXPECT_FALSE(controller.httpUnlocked());
    EXPECT_TRUE(controller.httpAuthCache().isEmpty());
    // The bound is the class's own constant, so the check still covers every slot if the pool is
    // resized.
    for (int slot = 0; slot < Morvantis::kWebDAVSocketCount; ++slot)
        EXPECT_EQ(controller.webDAVSocket(slot), nullptr);
    // Its own settings exist beside the inherited ones.
    EXPECT_TRUE(controller.timezoneRegion && controller.statusLED && controller.ipAddress);
}

TEST(MorvantisObject, AChangedAddressAsksForANewConnectionAndTheSameAddressDoesNot)
{
    CountingMorvantis controller;
    controller.ipAddress->setValue(QStringLiteral("10.0.0.5"));
    EXPECT_EQ(controller.establishCalls, 1);
    controller.ipAddress->setValue(QStringLiteral("10.0.0.5"));
    EXPECT_EQ(controller.establishCalls, 1);
    controller.ipAddress->setValue(QStringLiteral("10.0.0.6"));
    EXPECT_EQ(controller.establishCalls, 2);
    // Without a connection, closing and disposing do nothing else.
    controller.CloseWebSocket();
    // The second close checks that closing may be repeated when there is no client to drop.
    controller.CloseWebSocket();
    controller.Dispose();
    EXPECT_EQ(controller.link().mWebSocket, nullptr);
}

// Both ways of letting go of a client, CloseWebSocket and Dispose, must clear the link's pointer
// at once but leave the object alive until the event loop handles its deferred deletion.
TEST(MorvantisObject, ADroppedWebSocketClientIsDeleted)
{
    Morvantis controller;
    // QPointer turns null when its object is destroyed, which lets the test tell a client that is
    // merely detached from one that is really gone.
    QPointer<WebSockets::WebSocketClient> closed = new WebSockets::WebSocketClient(&controller, &controller);
    controller.link().mWebSocket = closed;
    controller.CloseWebSocket();
    EXPECT_EQ(controller.link().mWebSocket, nullptr);
    QPointer<WebSockets::WebSocketClient> disposed
        = new WebSockets::WebSocketClient(&controller, &controller);
    controller.link().mWebSocket = disposed;
    controller.Dispose();
    EXPECT_EQ(controller.link().mWebSocket, nullptr);
    // Deleted later, so that a stale watchdog cannot report on the new connection.
    EXPECT_TRUE(closed && disposed);
    // No event loop runs in this test, so the deferred deletions are delivered by hand. The null
    // receiver means those of all objects; without this call both clients would still exist at the
    // checks below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(closed);
    EXPECT_FALSE(disposed);
}

TEST(MorvantisObject, AClosedMonitorWindowEmptiesOnlyItsOwnReference)
{
    Morvantis controller;
    // Plain QObjects stand in for the windows. They are declared after the controller and so are
    // destroyed first, and the QPointers that still refer to them become null rather than dangle.
    QObject windows[9];
    using DeviceServices::MonitorKind;
    MorvantisMonitorWindows &monitors = controller.monitorWindows();
    // The order of kinds must match the handlers array below: index i stands for the same monitor
    // in both, and the checks rely on that pairing.
    QPointer<QObject> *fields[] = {
        &monitors.window(MonitorKind::CPUInfo),  &monitors.window(MonitorKind::FrontPanel),
        &monitors.window(MonitorKind::Playbacks), &monitors.window(MonitorKind::Stage),
        &monitors.window(MonitorKind::SystemClock), &monitors.window(MonitorKind::SystemLog),
        &monitors.window(MonitorKind::Timecode), &monitors.window(MonitorKind::Variables),
        &monitors.window(MonitorKind::Zones),
    };
    void (Morvantis::*handlers[])(QObject *) = {
        &Morvantis::DelegateCloseCPUInfoWindow,     &Morvantis::DelegateCloseFrontPanelWindow,
        &Morvantis::DelegateClosePlaybacksWindow,   &Morvantis::DelegateCloseStageWindow,
        &Morvantis::DelegateCloseSystemClockWindow, &Morvantis::DelegateCloseSystemLogWindow,
        &Morvantis::DelegateCloseTimecodeWindow,    &Morvantis::DelegateCloseVariablesWindow,
        &Morvantis::DelegateCloseZonesWindow,
    };
    for (int closing = 0; closing < 9; ++closing) {
        // All nine references are filled again in each round, because the handler of the round
        // before has emptied one.
        for (int i = 0; i < 9; ++i)
            *fields[i] = &windows[i];
        (controller.*handlers[closing])(&windows[closing]);
        // The two sides are compared as booleans, so a field must be null exactly when it belongs
        // to the closed window. With closing at 3, only the Stage field may be empty and the other
        // eight must keep their windows.
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(fields[i]->data() == nullptr, i == closing) << "closing " << closing << ", field " << i;
    }
}

TEST(MorvantisObject, ObserverIdentifiersKeepTheLowByteOfSlotAndPlayback)
{
    // The kind sits in the top byte, 0x04 for modules and 0x03 for playbacks, with the number in
    // the lowest. Slot 257 is 0x101 and leaves 0x01; slot 300 is 0x12C and leaves 0x2C. Without
    // the cut to one byte, a large slot would spill into the bits above.
    EXPECT_EQ(Morvantis::GetModuleDataMessageID(3), 0x04000003u);
    EXPECT_EQ(Morvantis::GetModuleDataMessageID(257), 0x04000001u);
    EXPECT_EQ(Morvantis::GetModuleDataMessageID(300), 0x0400002Cu);
    EXPECT_EQ(Morvantis::GetPlaybackDataMessageID(0), 0x03000000u);
    EXPECT_EQ(Morvantis::GetPlaybackDataMessageID(5), 0x03000005u);
}

TEST(MorvantisObject, PollExponentsAndSecondsConvertBothWays)
{
    // Seconds are two to the power of the exponent, for exponents 6 to 17. Outside that range the
    // result is 64 and not the nearest limit: 18 gives 64, although 17 gives 131072.
    const std::pair<qint64, qint64> toSeconds[]
        = { { 6, 64 }, { 7, 128 }, { 12, 4096 }, { 17, 131072 }, { 18, 64 }, { -1, 64 } };
    for (const auto &[exponent, seconds] : toSeconds)
        EXPECT_EQ(Morvantis::MaxPollToSeconds(exponent), seconds) << exponent;
    // The way back rounds up to the next power of two and clamps to 6 and 17. So 64 gives 6, but
    // 65 already needs 7, and 65537 is one more than two to the 16th and gives 17. Zero and
    // negative seconds give 6.
    const std::pair<qint64, qint64> toExponent[]
        = { { -5, 6 },  { 0, 6 },     { 64, 6 },     { 65, 7 },     { 128, 7 },
            { 129, 8 }, { 4096, 12 }, { 65536, 16 }, { 65537, 17 }, { 10000000, 17 } };
    for (const auto &[seconds, exponent] : toExponent)
        EXPECT_EQ(Morvantis::SecondsToMaxPoll(seconds), exponent) << seconds;
}

TEST(MorvantisObject, HTTPErrorsOtherThan22AreLogged)
{
    // The capture is set up before the controller exists, so lines logged during construction
    // would also show up in the comparison below.
    LogCapture log;
    Morvantis controller;
    controller.HTTP_ReceiveResponse("x", 1, {}, 0);
    controller.HTTP_ReceiveResponse({}, 1, {}, 22);
    controller.HTTP_ReceiveResponse({}, 1, {}, 110);
    // Comparing the whole list also proves that codes 0 and 22 logged nothing.
    EXPECT_EQ(log.lines, QStringList { "Received error 110 in Morvantis HTTP_ReceiveResponse" });
}

// The methods ending in Value pack the stored settings, those ending in UserValue the user's
// edits. The model decides the form of the NTP source: a configuration line for the second
// generation, a host with the interval in seconds for the third.
TEST(MorvantisObject, SettingsPackIntoTheControllersForms)
{
    Morvantis controller;
    controller.model = 0x100; // second generation
    controller.formatDate->setValue(2);
    controller.formatTime->setValue(1);
    controller.netOptionIGMPQuerierB->setValue(1);
    controller.netOptionGigabitA->setValue(1);
    controller.timezoneRegion->setValue(QStringLiteral("America"));
    controller.timezoneLocation->setValue(QStringLiteral("New York"));
    controller.ntpMode->setValue(2);
    controller.ntpSource->setValue(QStringLiteral("10.0.0.1"));
    controller.ntpInterval->setValue(14);
    // The time format 1 adds 16 to the date format 2, which makes 18. Once the user sets the time
    // format to 0 further down, only the 2 remains.
    EXPECT_EQ(controller.formatFlagsValue(), 18);
    EXPECT_EQ(controller.netOptionsValue(), 6);
    // Region and location are joined with a slash, and the space in the location becomes an
    // underscore.
    EXPECT_EQ(controller.timezoneValue(), QStringLiteral("America/New_York"));
    EXPECT_EQ(controller.ntpSourceListValue(),
              QStringLiteral("server 10.0.0.1 iburst minpoll 8 maxpoll 14\n"));

    // The user's edits, on a third-generation controller.
    controller.model = 0x2100;
    // The interval is an exponent: 9 appears as 512 seconds after the plus sign.
    controller.ntpInterval->setUserValue(false, 9);
    controller.formatTime->setUserValue(false, 0);
    EXPECT_EQ(controller.ntpSourceListUserValue(), QStringLiteral("10.0.0.1+512"));
    EXPECT_EQ(controller.formatFlagsUserValue(), 2);
    // Mode 1 puts the public pool in place of the entered host, with 4096 seconds rather than the
    // 512 of the interval set above. Mode 0 yields an empty string.
    controller.ntpMode->setUserValue(false, 1);
    EXPECT_EQ(controller.ntpSourceListUserValue(), Morvantis::publicNTPPool() + QStringLiteral("+4096"));
    controller.ntpMode->setUserValue(false, 0);
    EXPECT_EQ(controller.ntpSourceListUserValue(), QString());
}

TEST(MorvantisObject, TheNTPSourceTakesOnlyAHostNameOrAddress)
{
    // The source goes as it stands into the controller's NTP configuration: a
    // line feed would add a line of the user's own.
    const struct
    {
        const char *entry;
        // Spaces are refused because they separate the options on the server line, and a plus sign
        // because it joins host and interval in the third-generation form.
        bool accepted;
    } cases[] = {
        { "10.0.0.1", true },
        { "time.example.com", true },
        { "pool.example.org\nserver evil.example.com", false },
        { "time.example.com\n", false },
        { "time\texample.com", false },
        { "time.example.com iburst", false },
        { "time.example.com+64", false },
        { "", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        // A new controller for each case keeps a refused entry from affecting the next one.
        Morvantis controller;
        controller.ntpMode->setValue(2);
        controller.ntpSource->setValue(QStringLiteral("old.example.com"));
        controller.ntpSource->setUserValue(true, QString::fromLatin1(c.entry));
        EXPECT_EQ(controller.ntpSource->holdsInvalidValue(), !c.accepted);
        // A refused entry leaves the user value at the stored host, and the setting only reports
        // that it holds an invalid value.
        EXPECT_EQ(Variant::ToString(controller.ntpSource->userValue()),
                  c.accepted ? QString::fromLatin1(c.entry) : QStringLiteral("old.example.com"));
        // Checks the packed output as well as the setting, since that is the text the controller
        // would receive.
        EXPECT_FALSE(controller.ntpSourceListUserValue().contains(QLatin1String("evil")));
    }
}

// ---- Drops onto the controller's row

namespace {

// An online second-generation controller with a temporary folder of shows. The upload and update
// services are replaced by recorders, so a test sees what a drop would start without any transfer
// taking place.
class OnlineController : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
        // half-built folder.
        ASSERT_TRUE(folder.isValid());
        controller.model = 0x100;
        controller.onlineState = Device::kStateOnline;
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Gala")));
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Empty")));
        // Opening the file for writing creates it empty. Its presence alone makes Gala a show
        // folder, while Empty stays without one.
        QFile config(file(QStringLiteral("Gala/show.cfg")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        // A call for any other device is recorded with a question mark, so comparing the strings
        // also checks which device was passed.
        DeviceServices::SetShowUploader([this](Device *device, const QString &show) {
            started << (device == &controller ? "upload " : "?") + show;
        });
        DeviceServices::SetFirmwareUpdateStarter([this](Device *device, const QString &image) {
            started << (device == &controller ? "update " : "?") + image;
        });
    }
    // The recorders capture this fixture and are held outside it, so they must be dropped before
    // it is destroyed.
    void TearDown() override { DeviceServices::ResetAll(); }

    // Only joins the paths and does not look at the disk, so names of files that do not exist may
    // be used too.
    QString file(const QString &name) const { return QDir(folder.path()).filePath(name); }
    // A drag of local files, in order.
    std::unique_ptr<QMimeData> drag(const QStringList &names) const
    {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString &name : names)
            urls << QUrl::fromLocalFile(file(name));
        data->setUrls(urls);
        return data;
    }

    QTemporaryDir folder;
    Morvantis controller;
    QStringList started;
};

} // namespace

TEST_F(OnlineController, AcceptsShowsShowRowsAndFirmwareByTheFirstItem)
{
    // Only the first item counts: notes.txt is refused although an archive follows it. Extensions
    // match in either case, and an empty drag is refused.
    const std::pair<QStringList, bool> cases[] = {
        { { "Gala" }, true },
        { { "Empty" }, false }, // a folder without show.cfg
        { { "never-written.MV2" }, true }, // an archive is taken by its extension
        { { "update.M3F" }, true },
        { { "update.m2f" }, true },
        { { "picture.png" }, false },
        { { "notes.txt", "never-written.mv2" }, false },
        { {}, false },
    };
    for (const auto &[names, accepted] : cases)
        EXPECT_EQ(controller.DragItemIsValid(drag(names).get()), accepted) << names.join(',').toStdString();

    QMimeData showRow;
    showRow.setData(QStringLiteral("mv2.show"), "Gala");
    EXPECT_TRUE(controller.DragItemIsValid(&showRow));
    // The path is that of the valid show folder Gala, so the refusal comes from the format and not
    // from the content.
    QMimeData project;
    project.setData(QStringLiteral("mv2.project"), file(QStringLiteral("Gala")).toUtf8());
    EXPECT_FALSE(controller.DragItemIsValid(&project));
}

TEST_F(OnlineController, NeverAcceptsWhenNotOnlineOrOfTheFirstGeneration)
{
    const auto show = drag({ QStringLiteral("Gala") });
    QMimeData showRow;
    showRow.setData(QStringLiteral("mv2.show"), "Gala");
    controller.onlineState = Device::kStateLiveConnectionClosed;
    EXPECT_FALSE(controller.DragItemIsValid(show.get()));
    EXPECT_FALSE(controller.DragItemIsValid(&showRow));
    // Back online, so that the model alone must cause the next two refusals.
    controller.onlineState = Device::kStateOnline;
    controller.model = 5;
    EXPECT_FALSE(controller.DragItemIsValid(show.get()));
    EXPECT_FALSE(controller.DragItemIsValid(&showRow));
}

TEST_F(OnlineController, DroppedItemsStartUploadsAndUpdatesInTheirOrder)
{
    // Unlike the validity check, a drop goes through the whole list: the picture is passed over
    // and the items after it still start.
    controller.DragItemDropped(drag({ "a.mv2", "picture.png", "update.m3f", "Gala" }).get());
    EXPECT_EQ(started,
              (QStringList { "upload " + file("a.mv2"), "update " + file("update.m3f"),
                             "upload " + file("Gala") }));

    // Emptied so that the next comparison sees only what the two drops below record.
    started.clear();
    QMimeData project;
    project.setData(QStringLiteral("mv2.project"), file(QStringLiteral("b.mv2")).toUtf8());
    controller.DragItemDropped(&project);
    QMimeData showRow;
    showRow.setData(QStringLiteral("mv2.show"), "Gala");
    controller.DragItemDropped(&showRow);
    // The project's path starts an upload, whereas the show row, which carries only a name, starts
    // nothing here.
    EXPECT_EQ(started, (QStringList { "upload " + file("b.mv2") }));
}

// ---- Names in Dravish strings

TEST(DravishStrings, OnlyQuotesAndBackslashesAreEscaped)
{
    // In the fifth case a backslash and a quote become three backslashes and a quote. Escaping
    // quotes first and backslashes in a second pass would give four, because the backslash added
    // for the quote would be doubled as well. The last case shows that accents, apostrophes, bars
    // and tabs pass unchanged.
    const std::pair<QString, QString> cases[] = {
        { "Main Stage", "Main Stage" },
        { "", "" },
        { "Say \"Hi\"", "Say \\\"Hi\\\"" },
        { "C:\\show", "C:\\\\show" },
        { "\\\"", "\\\\\\\"" },
        { "caf\u00e9 'n' | \t", "caf\u00e9 'n' | \t" },
    };
    for (const auto &[name, escaped] : cases)
        EXPECT_EQ(DravishStrings::Escape(name), escaped) << name.toStdString();
}
