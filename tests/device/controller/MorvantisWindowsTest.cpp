// A show controller's windows, reboot, pictures and menu rules: editor and
// monitor windows opened and closed through recording window hooks, the reboot
// commands against the device double, and the pictures and rules as tables.
#include "DeviceDouble.h"
#include "MVHTTPSocketTestAccess.h"
#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "RegistryTestSupport.h"
#include "TestSupport.h"
#include "common/values/Variant.h"
#include "device/DeviceServices.h"
#include "device/controller/MonitorWindow.h"
#include "device/controller/Morvantis.h"
#include "device/controller/MorvantisLink.h"
#include "device/controller/MorvantisMonitorWindows.h"
#include "device/controller/WebSocketObserver.h"
#include "device/controller/WebSocketSubscriberList.h"
#include "device/registry/DeviceManager.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <gtest/gtest.h>

using DeviceServices::MonitorKind;

namespace {

// Stands for a monitor window: records what the device asks of it.
class FakeMonitorWindow : public QObject, public MonitorWindow
{
public:
    // The device given to the factory stays in madeWith, apart from panelDevice, which is null
    // until SetPanelDevice runs. Tests can therefore tell the two ways of receiving a device
    // apart.
    FakeMonitorWindow(MonitorKind kind, Morvantis *device)
        : kind(kind)
        , madeWith(device)
    { }
    void SetTitle(const QString &text) override
    {
        title = text;
        calls << QStringLiteral("title");
    }
    void SetPanelDevice(Morvantis *device) override
    {
        panelDevice = device;
        calls << QStringLiteral("device");
    }
    void ShowWindow() override { calls << QStringLiteral("show"); }
    void ActivatePanel(bool active) override { calls << (active ? "activate" : "deactivate"); }
    void BringToFront() override { calls << QStringLiteral("front"); }
    // Closing does not delete the window; it only runs the handlers. A lookup that turns null
    // after this call was cleared by a handler, since the object itself still exists.
    void CloseWindow() override
    {
        calls << QStringLiteral("close");
        // The exchange empties the list before the loop runs, so a second close calls no handler
        // twice, and a handler that adds another one cannot disturb the iteration.
        for (const auto &handler : std::exchange(handlers, {}))
            handler(this);
    }
    // Handlers run from CloseWindow alone. Destroying the window without closing it leaves them
    // uncalled, which AWindowThatGoesOrOutlivesItsDeviceLeavesNothingBehind relies on.
    void AddClosingHandler(std::function<void(QObject *)> handler) override { handlers.push_back(handler); }

    MonitorKind kind;
    Morvantis *madeWith;
    Morvantis *panelDevice = nullptr;
    QString title;
    QStringList calls;
    std::vector<std::function<void(QObject *)>> handlers;
};

// Stands for the show editor window: it appends itself as its constructor does
// and reports its closing as CloseWindow does.
class FakeEditorWindow : public QObject
{
public:
    FakeEditorWindow(Morvantis *device, const QString &show)
        : device(device)
        , show(show)
    {
        device->editorWindows.append(this);
    }
    // Reports the closing without deleting anything, so the same fake can be closed twice, as
    // ClosingForgetsOnlyThatWindowAndTheActiveOneWhenItIsIt does.
    void Close() { device->NotifyEditorWindowClosed(this); }
    Morvantis *device;
    QString show;
};

// Installs recording window hooks for one test.
class RecordingWindowHooks
{
public:
    // All four hooks capture this object, so it must stay in place and alive for as long as they
    // are installed; the destructor takes them out again.
    RecordingWindowHooks()
    {
        // The device gets a bare pointer while the monitors vector keeps ownership. Holding
        // unique_ptrs keeps those pointers valid when the vector grows.
        DeviceServices::SetMonitorWindowFactory([this](MonitorKind kind, Morvantis *device) -> QObject * {
            auto window = std::make_unique<FakeMonitorWindow>(kind, device);
            monitors.push_back(std::move(window));
            return monitors.back().get();
        });
        DeviceServices::SetEditorWindowInvoker([this](Morvantis *device, const QString &show) {
            invoked << show;
            editors.push_back(std::make_unique<FakeEditorWindow>(device, show));
        });
        // The cast holds only for windows that are FakeEditorWindow objects. A test that puts a
        // plain QObject into editorWindows has to install its own closer first, as the Dispose
        // test does.
        DeviceServices::SetEditorWindowCloser([this](QObject *window) {
            closed << window;
            static_cast<FakeEditorWindow *>(window)->Close();
        });
        // The flag is read when the device asks, so a test can change optionKey between calls
        // without installing the hook again.
        DeviceServices::SetOptionKeyQuery([this] { return optionKey; });
    }
    // The destructor body runs before the members are destroyed, so the hooks are gone before the
    // vectors they write to.
    ~RecordingWindowHooks() { DeviceServices::ResetAll(); }

    // An index past the end gives null instead of undefined behaviour, so a missing window shows
    // up as a failed comparison.
    FakeMonitorWindow *monitor(size_t i) const { return i < monitors.size() ? monitors[i].get() : nullptr; }

    std::vector<std::unique_ptr<FakeMonitorWindow>> monitors;
    std::vector<std::unique_ptr<FakeEditorWindow>> editors;
    QStringList invoked;
    QList<QObject *> closed;
    bool optionKey = false;
};

// ---- Monitor windows

class ControllerWithMonitorWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        controller.model = 0x1A0;
        controller.deviceName->setValue(QStringLiteral("Stage Left"));
    }

    // One row per show method. A device can reach a window in two independent ways: withDevice
    // says whether the factory receives it, and a "device" entry in calls says whether
    // SetPanelDevice does. The front panel uses both, CPU info only the second, and the stage only
    // the first.
    struct Kind
    {
        const char *name;
        void (Morvantis::*show)();
        MonitorKind kind;
        QString title;
        bool withDevice;
        QStringList calls;
    };
    static std::vector<Kind> kinds()
    {
        // The order matters, because the whole list is compared: the title is set and the device
        // handed over before the window is shown, and the panel is activated last.
        const QStringList live = { "title", "device", "show", "activate" };
        const QStringList page = { "title", "show" };
        return {
            { "CPU info", &Morvantis::ShowCPUInfoWindow, MonitorKind::CPUInfo,
              "CPU Info (Stage Left)", false, live },
            { "front panel", &Morvantis::ShowFrontPanelWindow,
              MonitorKind::FrontPanel, "Front Panel (Stage Left)", true, live },
            { "playbacks", &Morvantis::ShowPlaybacksWindow,
              MonitorKind::Playbacks, "Playbacks (Stage Left)", true, page },
            { "stage", &Morvantis::ShowStageWindow, MonitorKind::Stage,
              "Stage (Stage Left)", true, page },
            { "system clock", &Morvantis::ShowSystemClockWindow,
              MonitorKind::SystemClock, "System Clock (Stage Left)", false, live },
            { "system log", &Morvantis::ShowSystemLogWindow,
              MonitorKind::SystemLog, "System Log (Stage Left)", false, live },
            { "timecode", &Morvantis::ShowTimecodeWindow, MonitorKind::Timecode,
              "Timecode (Stage Left)", false, live },
            { "variables", &Morvantis::ShowVariablesWindow,
              MonitorKind::Variables, "Variables (Stage Left)", false, live },
            { "zones", &Morvantis::ShowZonesWindow, MonitorKind::Zones,
              "Zones (Stage Left)", true, page },
        };
    }

    // Declared before the controller, so it is destroyed after it: the hooks and fake windows
    // still exist while the controller is torn down.
    RecordingWindowHooks windows;
    Morvantis controller;
};

TEST_F(ControllerWithMonitorWindows, EachKindOpensOnceComesToTheFrontAndReopensAfterClosing)
{
    for (const Kind &k : kinds()) {
        SCOPED_TRACE(k.name);
        // Windows of earlier kinds stay in the vector, so positions are counted from here. Each
        // kind adds two, the first opening at index before and the reopening at before + 1: 0 and
        // 1 for CPU info, 2 and 3 for the front panel.
        const size_t before = windows.monitors.size();
        // The previous round left the name at "Stage Right", and the expected titles contain
        // "Stage Left".
        controller.deviceName->setValue(QStringLiteral("Stage Left"));
        (controller.*k.show)();
        // Fatal on failure, because the pointer fetched next would be null and is dereferenced
        // straight away.
        ASSERT_EQ(windows.monitors.size(), before + 1);
        FakeMonitorWindow *window = windows.monitor(before);
        EXPECT_EQ(window->kind, k.kind);
        EXPECT_EQ(window->madeWith, k.withDevice ? &controller : nullptr);
        EXPECT_EQ(window->panelDevice, k.calls.contains("device") ? &controller : nullptr);
        EXPECT_EQ(window->title, k.title);
        EXPECT_EQ(window->calls, k.calls);
        EXPECT_EQ(controller.monitorWindows().window(k.kind).data(), window);

        // Again: the same window to the front, its title kept though the name changed.
        controller.deviceName->setValue(QStringLiteral("Stage Right"));
        (controller.*k.show)();
        EXPECT_EQ(windows.monitors.size(), before + 1);
        EXPECT_EQ(window->calls.last(), QStringLiteral("front"));
        EXPECT_EQ(window->title, k.title);

        window->CloseWindow();
        // The fake is still alive in the vector, so null here proves that the closing handler
        // removed the entry, not that a guarded pointer noticed a deletion.
        EXPECT_EQ(controller.monitorWindows().window(k.kind), nullptr);
        (controller.*k.show)();
        ASSERT_EQ(windows.monitors.size(), before + 2);
        // The title is built anew on reopening: "Zones (Stage Left)" becomes "Zones (Stage
        // Right)". Replace changes a string in place, hence the copy of the constant row's title.
        EXPECT_EQ(windows.monitor(before + 1)->title, QString(k.title).replace("Left", "Right"));
        EXPECT_EQ(controller.monitorWindows().window(k.kind).data(), windows.monitor(before + 1));
    }
    // Nine kinds, each open once now: one window per kind.
    for (const Kind &k : kinds())
        EXPECT_TRUE(controller.monitorWindows().window(k.kind)) << k.name;
}

// Windows are held per device and kind, not per kind alone: a second device opening its timecode
// window gets a new one instead of bringing the first device's to the front, and closing it leaves
// the other registered.
TEST_F(ControllerWithMonitorWindows, TwoDevicesKeepTheirOwnWindowOfOneKind)
{
    Morvantis other;
    other.deviceName->setValue(QStringLiteral("Booth"));
    controller.ShowTimecodeWindow();
    other.ShowTimecodeWindow();
    ASSERT_EQ(windows.monitors.size(), 2u);
    EXPECT_EQ(windows.monitor(0)->title, QStringLiteral("Timecode (Stage Left)"));
    EXPECT_EQ(windows.monitor(1)->title, QStringLiteral("Timecode (Booth)"));
    windows.monitor(1)->CloseWindow();
    EXPECT_EQ(controller.monitorWindows().window(MonitorKind::Timecode).data(), windows.monitor(0));
    EXPECT_EQ(other.monitorWindows().window(MonitorKind::Timecode), nullptr);
}

TEST_F(ControllerWithMonitorWindows, AWindowThatGoesOrOutlivesItsDeviceLeavesNothingBehind)
{
    controller.ShowSystemLogWindow();
    ASSERT_EQ(windows.monitors.size(), 1u);
    // Deleted without closing: the next call makes a new one.
    windows.monitors.clear();
    // Clearing the vector destroyed the window without running its handlers, so the lookup has to
    // notice the destruction by itself.
    EXPECT_EQ(controller.monitorWindows().window(MonitorKind::SystemLog), nullptr);
    controller.ShowSystemLogWindow();
    ASSERT_EQ(windows.monitors.size(), 1u);

    // Closed after its device went: its handler reaches nobody.
    auto gone = std::make_unique<Morvantis>();
    gone->ShowCPUInfoWindow();
    ASSERT_EQ(windows.monitors.size(), 2u);
    // The device goes first while its window lives on with the closing handler still registered.
    // Running that handler on the next line must not touch the destroyed device.
    gone.reset();
    windows.monitor(1)->CloseWindow();

    // No factory: no window and nothing held.
    DeviceServices::ResetAll();
    // With the hooks reset there is no window to set up, so the show method has to return without
    // using one.
    controller.ShowStageWindow();
    EXPECT_EQ(controller.monitorWindows().window(MonitorKind::Stage), nullptr);
}

// Dispose must empty both collections, the monitor windows by kind and the editor list, and clear
// the active editor, whether or not a window reports back that it has closed.
TEST_F(ControllerWithMonitorWindows, DisposeClosesEveryMonitorAndEditorWindow)
{
    for (const Kind &k : kinds())
        (controller.*k.show)();
    controller.setActiveShowPath(QStringLiteral("shows/Gala/"));
    // A live controller with a refresh timeout of 0 counts as silent and would only beep, so a
    // nonzero value is needed for the editor to open.
    controller.refreshTimeout = 3;
    controller.OpenEditorWindow();
    ASSERT_EQ(controller.editorWindows.size(), 1);
    controller.activeEditorWindow = controller.editorWindows.first();
    // One that ignores the request to close is forgotten all the same.
    auto stubborn = std::make_unique<QObject>();
    controller.editorWindows.append(stubborn.get());
    // Replaces the recording closer, whose cast would be wrong for the plain QObject. It still
    // writes to windows.closed, so the requests can be compared afterwards.
    DeviceServices::SetEditorWindowCloser([&](QObject *window) {
        windows.closed << window;
        if (window != stubborn.get())
            static_cast<FakeEditorWindow *>(window)->Close();
    });

    controller.Dispose();
    for (const auto &window : windows.monitors)
        EXPECT_TRUE(window->calls.contains("close")) << qPrintable(window->title);
    for (const Kind &k : kinds())
        EXPECT_EQ(controller.monitorWindows().window(k.kind), nullptr) << k.name;
    // Exact list equality proves that each editor window was asked once and in list order: first
    // the one opened through the invoker, then the one appended by hand.
    EXPECT_EQ(windows.closed, (QList<QObject *> { windows.editors[0].get(), stubborn.get() }));
    EXPECT_TRUE(controller.editorWindows.isEmpty());
    EXPECT_EQ(controller.activeEditorWindow, nullptr);
}

// ---- Opening the editor window

class ControllerOpeningItsEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Gala")));
        // Opening for writing creates an empty file, which is enough here. The folder then holds a
        // directory Gala and a file Gala.mv2, while "Moved" does not exist.
        QFile archive(QDir(folder.path()).filePath(QStringLiteral("Gala.mv2")));
        ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
    }
    // The name is appended as it stands, so "Gala/" keeps its trailing slash and can serve as a
    // case of its own.
    QString path(const char *name) const { return QDir(folder.path()).filePath(QString::fromUtf8(name)); }

    QTemporaryDir folder;
    RecordingHooks hooks;
    RecordingWindowHooks windows;
};

// Each row fixes the controller's state and the user's answers, then checks every outcome at once:
// the question, the path handed over, the opened address, the beeps, the offline flag and the
// count of failed logins.
TEST_F(ControllerOpeningItsEditor, TheStateDecidesTheQuestionsAndWhatIsHandedOver)
{
    const QString gone = QStringLiteral(
        "This show can not be opened, because the original file has been renamed, moved, or deleted.");
    const QString web = QStringLiteral("Do you want to open this Morvantis's web page?");
    const QString online = QStringLiteral("Take this Morvantis online?");
    struct Case
    {
        const char *name;
        const char *localFile; // relative to the folder; null for a live controller
        qint64 model;
        bool pingDisabled;
        qint64 refreshTimeout;
        bool option;
        QList<int> answers;
        QString message; // the one question asked, if any
        QString handedOver; // "<folder>/" stands for the folder; null: nothing
        QString url;
        int beeps;
        bool pingDisabledAfter;
    };
    const QString base = QStringLiteral("<folder>/");
    // The rows also pin which check wins. A missing local file is refused even with a timeout of 3
    // and the option key held. A first generation model goes to its web page even with
    // pingDisabled set, and the flag stays set. Taking a controller online clears the flag and
    // opens the editor although the timeout is 0, without a beep.
    const Case cases[] = {
        { "offline show folder", "Gala", 0x1A0, false, 0, false, {}, {}, base + "Gala/", {}, 0, false },
        { "offline folder already with /",
          "Gala/",
          0x1A0,
          false,
          0,
          false,
          {},
          {},
          base + "Gala/",
          {},
          0,
          false },
        { "offline show archive",
          "Gala.mv2",
          0x1A0,
          false,
          0,
          false,
          {},
          {},
          base + "Gala.mv2",
          {},
          0,
          false },
        { "offline show gone", "Moved", 0x1A0, false, 3, true, {}, gone, {}, {}, 0, false },
        { "first generation, open web",
          nullptr,
          2,
          false,
          3,
          false,
          { 1 },
          web,
          {},
          "http://10.0.0.7",
          0,
          false },
        { "first generation, cancelled", nullptr, 2, false, 3, false, { 0 }, web, {}, {}, 0, false },
        { "first generation, option", nullptr, 2, true, 3, true, {}, {}, {}, "http://10.0.0.7", 0, true },
        { "answering controller", nullptr, 0x1A0, false, 3, false, {}, {}, "shows/Gala/", {}, 0, false },
        { "silent controller", nullptr, 0x1A0, false, 0, false, {}, {}, {}, {}, 1, false },
        // Only a timeout of exactly 0 counts as silent here.
        { "timeout below 0", nullptr, 0x1A0, false, -1, false, {}, {}, "shows/Gala/", {}, 0, false },
        { "silent controller, option", nullptr, 0x2040, false, 0, true, {}, {}, "shows/Gala/", {}, 0, false },
        { "offline mode, cancelled", nullptr, 0x1A0, true, 0, false, { 0 }, online, {}, {}, 0, true },
        { "offline mode, taken online",
          nullptr,
          0x1A0,
          true,
          0,
          false,
          { 1 },
          online,
          "shows/Gala/",
          {},
          0,
          false },
        { "offline mode, option", nullptr, 0x1A0, true, 0, true, {}, {}, "shows/Gala/", {}, 0, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Morvantis controller;
        controller.model = c.model;
        if (c.localFile)
            controller.localFile = path(c.localFile);
        controller.pingDisabled = c.pingDisabled;
        controller.refreshTimeout = c.refreshTimeout;
        controller.ipAddress->setValue(QStringLiteral("10.0.0.7"));
        controller.deviceName->setValue(QStringLiteral("Stage Left"));
        controller.setActiveShowPath(QStringLiteral("shows/Gala/"));
        // A nonzero starting value makes the reset visible: the count becomes 0 when a show is
        // handed over and stays 4 in every other case.
        controller.setAuthFailCount(4);
        hooks.messages.clear();
        hooks.openedUrls.clear();
        hooks.beeps = 0;
        // Answers are button indexes: 0 is Cancel, and 1 is "Open Web" or "Take Online", depending
        // on the question.
        hooks.answerNextMessages(c.answers);
        windows.invoked.clear();
        windows.optionKey = c.option;

        controller.OpenEditorWindow();

        // Fatal on failure, since the next check reads the first message. It also catches a
        // question asked where the row expects none.
        ASSERT_EQ(hooks.messages.size(), c.message.isEmpty() ? 0 : 1);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(hooks.messages[0].text, c.message);
        }
        QStringList handedOver = windows.invoked;
        // The temporary folder has a different path on each run, so it is swapped for the
        // placeholder used in the table. A live controller's "shows/Gala/" does not contain it and
        // passes unchanged.
        handedOver.replaceInStrings(folder.path() + "/", base);
        // A default-constructed QString is null, which is how a row says that the editor must not
        // be invoked at all.
        EXPECT_EQ(handedOver, c.handedOver.isNull() ? QStringList() : QStringList { c.handedOver });
        EXPECT_EQ(controller.authFailCount(), c.handedOver.isNull() ? 4 : 0);
        EXPECT_EQ(hooks.openedUrls, c.url.isEmpty() ? QList<QUrl>() : QList<QUrl> { QUrl(c.url) });
        EXPECT_EQ(hooks.beeps, c.beeps);
        EXPECT_EQ(controller.pingDisabled, c.pingDisabledAfter);
    }
}

TEST_F(ControllerOpeningItsEditor, TheRunningShowIsHandedOverRelativeToTheCardInEveryReportedForm)
{
    // The second form shows that the card prefix is recognised whatever its letter case. The forms
    // without a final slash show that one is added, so all four end as "shows/Gala/".
    for (const char *reported : { "/mnt/card/shows/Gala", "/MNT/CARD/shows/Gala/", "shows/Gala", "shows/Gala/" }) {
        Morvantis controller;
        controller.model = 0x1A0;
        controller.refreshTimeout = 3;
        controller.setActiveShowPath(QString::fromLatin1(reported));
        windows.invoked.clear();
        controller.OpenEditorWindow();
        EXPECT_EQ(windows.invoked, QStringList { "shows/Gala/" }) << reported;
    }
}

TEST_F(ControllerOpeningItsEditor, TheQuestionsNameTheDeviceAndDefaultToCancel)
{
    Morvantis controller;
    controller.deviceName->setValue(QStringLiteral("Roof \"North\""));
    controller.model = 0x1A0;
    controller.pingDisabled = true;
    controller.OpenEditorWindow(); // unanswered: cancel
    // The controller is still in offline mode here, yet the web question is the one asked: the
    // generation is checked before the offline flag.
    controller.model = 5;
    controller.OpenEditorWindow();
    ASSERT_EQ(hooks.messages.size(), 2);
    const SystemHooks::Message &online = hooks.messages[0];
    EXPECT_EQ(online.icon, SystemHooks::MessageIcon::Stop);
    // The quotes inside the device name appear unescaped within the quotes of the sentence.
    EXPECT_EQ(
        online.explanation,
        QStringLiteral("The remote Morvantis \"Roof \"North\"\" is currently in offline mode. Do you want "
                       "to take this Morvantis online in order to edit it?"));
    EXPECT_EQ(online.buttons, QStringList({ "Cancel", "Take Online" }));
    EXPECT_EQ(online.cancelButton, 0);
    const SystemHooks::Message &web = hooks.messages[1];
    EXPECT_EQ(web.icon, SystemHooks::MessageIcon::Stop);
    EXPECT_EQ(web.explanation,
              QStringLiteral("Ostrand Vavazi can not edit the show files from original "
                             "\"Morvantis 1\" devices.  To edit this device, use its built-in "
                             "web pages."));
    EXPECT_EQ(web.buttons, QStringList({ "Cancel", "Open Web" }));
    // Both questions were cancelled, so the controller stays offline, no editor is invoked and no
    // page is opened.
    EXPECT_TRUE(controller.pingDisabled);
    EXPECT_TRUE(windows.invoked.isEmpty());
    EXPECT_TRUE(hooks.openedUrls.isEmpty());
}

TEST_F(ControllerOpeningItsEditor, ClosingForgetsOnlyThatWindowAndTheActiveOneWhenItIsIt)
{
    Morvantis controller;
    // The constructor adds the fake to the controller's editorWindows, so both windows are listed
    // before anything is closed.
    FakeEditorWindow first(&controller, QStringLiteral("shows/A/"));
    FakeEditorWindow second(&controller, QStringLiteral("shows/B/"));
    controller.activeEditorWindow = &first;
    second.Close();
    EXPECT_EQ(controller.editorWindows, (QList<QPointer<QObject>> { &first }));
    EXPECT_EQ(controller.activeEditorWindow.data(), &first);
    second.Close(); // not there any more: nothing changes
    EXPECT_EQ(controller.editorWindows.size(), 1);
    first.Close();
    EXPECT_TRUE(controller.editorWindows.isEmpty());
    // The window object is still in scope, so the active pointer was cleared by the notification
    // and not by a deletion.
    EXPECT_EQ(controller.activeEditorWindow, nullptr);
}

// ---- Closing an editor window ends its subscriptions, against the double

class SilentObserver : public QObject, public WebSocketObserver
{
public:
    // The messages themselves do not matter here; the observer exists only so that its
    // subscriptions have an owner to be registered under.
    void WebSocketMessage(quint32, const std::optional<QByteArray> &) override { }
};

class ControllerWithWindowsAtTheDouble : public ::testing::Test
{
protected:
    // A fatal assertion in SetUp keeps the test body from running, so no test goes on without the
    // private network or the started double.
    void SetUp() override
    {
        ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
        ASSERT_TRUE(device.start());
        controller.model = 0x1A0;
        controller.externalAddress->setValue(device.address());
        // The factory reset datagram carries this address, so the expected payload there must
        // match it.
        controller.macAddress = QStringLiteral("00:50:C2:11:22:33");
    }

    // The double's exe.cgi requests, by their targets.
    QStringList commands() const
    {
        QStringList targets;
        for (const QJsonObject &entry : device.recordOf(QStringLiteral("http")))
            if (entry.value(QStringLiteral("path")).toString() == QLatin1String("/exe.cgi"))
                targets << entry.value(QStringLiteral("target")).toString();
        return targets;
    }
    // The subscription lists the double received, by their entry counts.
    QList<qint64> subscriptionLists() const
    {
        QList<qint64> counts;
        for (const QJsonObject &entry : device.recordOf(QStringLiteral("ws")))
            if (entry.value(QStringLiteral("id")).toString() == QLatin1String("SUBL"))
                counts << entry.value(QStringLiteral("count")).toInteger();
        return counts;
    }

    // Members are destroyed in reverse order: the controller goes first, while the double and the
    // network it talks to still exist.
    PrivateNetwork network;
    DeviceDouble device;
    RecordingHooks hooks;
    Morvantis controller;
};

TEST_F(ControllerWithWindowsAtTheDouble, ClosingAnEditorWindowSendsOneSubscriptionWithoutItsOwn)
{
    // Plain objects are enough to stand for windows, because subscriptions are matched by the
    // window's identity.
    QObject closing, other, none;
    SilentObserver observer;
    // Three message IDs under one window and one under the other make four, the count expected in
    // the first list sent.
    controller.WebSocketObserverAdd(&observer, &closing,
                                    { Morvantis::GetPlaybackDataMessageID(5),
                                      Morvantis::GetPlaybackDataMessageID(6),
                                      Morvantis::GetModuleDataMessageID(2) });
    controller.WebSocketObserverAdd(&observer, &other, { Morvantis::GetPlaybackDataMessageID(7) });
    controller.WebSocketEstablish();
    ASSERT_TRUE(TestSupport::waitFor([&] { return subscriptionLists() == QList<qint64> { 4 }; }))
        << subscriptionLists().size();

    controller.NotifyEditorWindowClosed(&none); // registered nothing: nothing sent
    controller.NotifyEditorWindowClosed(&closing);
    EXPECT_EQ(controller.link().mWebSocketSubscribers->size(), 1);
    controller.NotifyEditorWindowClosed(&other);
    ASSERT_TRUE(TestSupport::waitFor([&] { return subscriptionLists().size() >= 3; }));
    // The exact list proves both what was sent and what was not. Dropping the first window's three
    // IDs leaves 1, and dropping the last leaves 0, which is still sent as an empty list. An extra
    // list for the unregistered window would have appeared after the 4.
    EXPECT_EQ(subscriptionLists(), (QList<qint64> { 4, 1, 0 }));
}

// ---- Reboot

TEST_F(ControllerWithWindowsAtTheDouble, RefusedRebootsSendNothingAndAConfirmedOneSendsItsCommand)
{
    // The socket joins the group before any reboot is requested, so a multicast sent by mistake
    // would be seen at the end of the test.
    QUdpSocket group;
    ASSERT_TRUE(
        group.bind(QHostAddress::AnyIPv4, 52737, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
    ASSERT_TRUE(
        group.joinMulticastGroup(QHostAddress(QStringLiteral("239.255.204.2")), PrivateNetwork::loopback()));
    QSignalSpy updated(&controller, &Morvantis::DeviceUpdated);

    // The answers are used up in order by the three calls below: Cancel for the factory reset, -1
    // for the first reboot, which matches no button and must count as a refusal, and 1 to confirm
    // the second.
    hooks.answerNextMessages({ 0, -1, 1 });
    controller.Reboot(true, true);
    controller.Reboot(true, false);
    // An empty record at this moment could just mean that a request is still on its way. The exact
    // comparison after the answered request is what settles it.
    EXPECT_TRUE(commands().isEmpty());
    controller.Reboot(true, false);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !commands().isEmpty(); }));
    // The refused two would have gone before it, on requests of their own.
    ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(controller));
    EXPECT_EQ(commands(), QStringList { "/exe.cgi?usr=-1&cmd=REBOOT" });

    ASSERT_EQ(hooks.messages.size(), 3);
    EXPECT_EQ(hooks.messages[0].text,
              QStringLiteral("Do you want to reset this Morvantis to Factory Defaults?"));
    EXPECT_EQ(hooks.messages[0].buttons, QStringList({ "Cancel", "Factory Reset" }));
    EXPECT_EQ(hooks.messages[1].text, QStringLiteral("Do you want to reboot this Morvantis?"));
    EXPECT_EQ(hooks.messages[1].buttons, QStringList({ "Cancel", "Reboot" }));
    for (const SystemHooks::Message &message : hooks.messages) {
        EXPECT_EQ(message.icon, SystemHooks::MessageIcon::Stop);
        EXPECT_EQ(message.explanation, QStringLiteral("This operation cannot be undone."));
        EXPECT_EQ(message.cancelButton, 0);
    }
    // Lockout, update signal and multicast belong to the factory reset, so a plain reboot must
    // leave all three untouched.
    EXPECT_FALSE(controller.postFactoryLockoutTime.isValid());
    EXPECT_EQ(updated.size(), 0);
    EXPECT_FALSE(group.hasPendingDatagrams());
}

TEST_F(ControllerWithWindowsAtTheDouble, AConfirmedFactoryResetSendsTheCommandThenLocksOutAndMulticasts)
{
    QUdpSocket group;
    ASSERT_TRUE(
        group.bind(QHostAddress::AnyIPv4, 52737, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
    ASSERT_TRUE(
        group.joinMulticastGroup(QHostAddress(QStringLiteral("239.255.204.2")), PrivateNetwork::loopback()));
    // The registry hears of it as of any device whose row must be redrawn.
    DeviceManager manager(nullptr, DiscoveryTimer::Mode::Manual);
    RecordingDelegate delegate;
    manager.AddDeviceManagerDelegate(&delegate);
    auto adopted = std::make_shared<Morvantis>();
    adopted->macAddress = QStringLiteral("00:50:C2:44:55:66");
    manager.AddDevice(adopted);
    // Adding the device may already have produced events; clearing them leaves just the one caused
    // by the signal.
    delegate.events.clear();
    Q_EMIT adopted->DeviceUpdated(adopted.get());
    EXPECT_EQ(delegate.events, QStringList { "Updated 00:50:C2:44:55:66" });

    QDateTime lockoutWhenTold;
    // Starts as true so that the check below fails if the signal is never emitted; the handler has
    // to set it to false. In the same way, lockoutWhenTold stays invalid until the handler runs.
    bool datagramBeforeTold = true;
    // The values are captured inside the handler because the order is under test: listeners must
    // already find the lockout time set, and the datagram must not yet have arrived.
    QObject::connect(&controller, &Morvantis::DeviceUpdated, &controller, [&](Morvantis *device) {
        EXPECT_EQ(device, &controller);
        lockoutWhenTold = controller.postFactoryLockoutTime;
        datagramBeforeTold = group.hasPendingDatagrams();
    });
    hooks.answerNextMessages({ 1 });
    controller.Reboot(true, true);

    // The lockout ends five seconds after the time given by the hook clock, and it is compared
    // exactly, without tolerance.
    EXPECT_EQ(lockoutWhenTold, SystemHooks::Now().addSecs(5));
    EXPECT_FALSE(datagramBeforeTold);
    ASSERT_TRUE(TestSupport::waitFor([&] { return group.hasPendingDatagrams(); }));
    EXPECT_EQ(group.receiveDatagram().data(), QByteArray("#FACTORY|00:50:C2:11:22:33"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !commands().isEmpty(); }));
    EXPECT_EQ(commands(), QStringList { "/exe.cgi?usr=-1&cmd=FACTORY" });
}

// ---- Pictures and menu rules

TEST(MorvantisPictures, ChosenByGenerationAndModelGroupOrTheUnknownOnes)
{
    // The leading digits matter: 0x2040 has a picture while 0x3040 has none. The last hex digit
    // need not be zero, as 0x20B3 shows. Small numbers are matched one by one, so 5 is unknown
    // although 4 and 6 are not.
    const std::pair<qint64, const char *> cases[] = {
        { 0x2040, "MV_3210" }, { 0x2150, "MV_3220" }, { 0x2070, "MV_3250" }, { 0x20A0, "MV_3540" },
        { 0x20B3, "MV_3580" }, { 0x2010, "MV_3700" }, { 0x2020, "Unknown" }, { 0x1A0, "MV_200" },
        { 0x2B0, "MV_220" },   { 0x1D0, "MV_250" },   { 0x1E0, "MV_250" },   { 0x100, "Unknown" },
        { 0x1F0, "Unknown" },  { 1, "MV_100" },       { 2, "MV_110" },       { 6, "MV_110" },
        { 9, "MV_110" },       { 7, "MV_116" },       { 3, "MV_140" },       { 4, "MV_140" },
        { 8, "MV_140" },       { 5, "Unknown" },      { 0, "Unknown" },      { -1, "Unknown" },
        { 0x1001, "Unknown" }, { 0x3040, "Unknown" },
    };
    for (const auto &[model, picture] : cases) {
        Morvantis controller;
        controller.model = model;
        // Both icons share the base name and differ in the suffix: 0x2040 gives "MV_3210_24H" for
        // the list and "MV_3210_48H" for the inspector.
        EXPECT_EQ(controller.GetListIcon(), QString::fromLatin1(picture) + "_24H") << model;
        EXPECT_EQ(controller.GetInspectorIcon(), QString::fromLatin1(picture) + "_48H") << model;
    }
}

TEST(MorvantisMenuRules, FollowTheStoredOnlineStateAndGeneration)
{
    using A = Morvantis::MenuAction;
    // The order fixes the meaning of each letter in the table, so moving an action here means
    // rewriting every string below.
    const A actions[] = { A::Identify,    A::OpenWeb,      A::Reboot,        A::SendCommand,
                          A::SetPassword, A::TimeSettings, A::UpdateFirmware };
    struct Case
    {
        qint64 model;
        qint64 state;
        const char *enabled; // one letter per action above: y or n
    };
    // In "yyyynyy" for state 3 the fifth letter is n, so only SetPassword is off. State 8 gives
    // "ynyynnn" for model 2 and for 0x1A0 alike: Identify, Reboot and SendCommand. In state 1 the
    // model does matter, as model 2 loses the last three actions.
    const Case cases[] = {
        { 0x1A0, 1, "yyyyyyy" }, { 0x2040, 1, "yyyyyyy" }, { 0x1A0, 3, "yyyynyy" }, { 0x1A0, 2, "nnnnnnn" },
        { 2, 8, "ynyynnn" },     { 2, 1, "yyyynnn" },      { 0x1A0, 4, "nnnnnnn" }, { 0x1A0, 5, "nnnnnnn" },
        { 0x1A0, 7, "nnnnnnn" }, { 0x1A0, 0, "nnnnnnn" },  { 0x1A0, 8, "ynyynnn" },
    };
    for (const Case &c : cases) {
        QString got;
        for (A action : actions)
            got += Morvantis::MenuEnabled(action, c.model, c.state) ? 'y' : 'n';
        EXPECT_EQ(got.toStdString(), c.enabled) << c.model << " in state " << c.state;
    }
    // The device's own rules read its model and stored state.
    Morvantis controller;
    controller.model = 2;
    controller.onlineState = Device::kStateFirstGeneration;
    // The calls follow the order of the actions array, so the result can be read like a table row;
    // it equals the one for model 2 in state 8.
    const QString own = QString(controller.MenuEnableIdentify() ? "y" : "n")
        + (controller.MenuEnableOpenWeb() ? "y" : "n") + (controller.MenuEnableReboot() ? "y" : "n")
        + (controller.MenuEnableSendCommand() ? "y" : "n") + (controller.MenuEnableSetPassword() ? "y" : "n")
        + (controller.MenuEnableTimeSettings() ? "y" : "n")
        + (controller.MenuEnableUpdateFirmware() ? "y" : "n");
    EXPECT_EQ(own.toStdString(), "ynyynnn");
}

} // namespace
