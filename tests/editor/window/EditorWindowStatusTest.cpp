// The window's active state and status line, the controller's status messages
// sent through the device double, the show's warnings and its console area.
#include "DeviceDouble.h"
#include "MVHTTPSocketTestAccess.h"
#include "RecordingHooks.h"
#include "RecordingWebDAVListener.h"
#include "TestSupport.h"
#include "common/files/PreferencesModule.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/WindowShield.h"
#include "controls/display/DarkModeCanvas.h"
#include "controls/drawing/Pictures.h"
#include "controls/sourcelist/SourceList.h"
#include "controls/splitter/SmartSplitter.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHooks.h"
#include "editor/panels/EditorPanelView.h"
#include "editor/panels/MVEditorPanel.h"
#include "editor/window/ConsoleView.h"
#include "editor/window/EditorWindow.h"
#include "show/config/MVShowConfig.h"
#include "show/config/ShowConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Counts every warnings notification, keeping the last flags.
class Warnings : public WarningsChangedObserver
{
public:
    void WarningsChanged(quint32 value) override
    {
        flags = value;
        // Counted even when the flags stay the same, so a test can wait for a notification that
        // changes nothing.
        ++calls;
    }
    quint32 flags = 0;
    int calls = 0;
};

bool HasWarningBadge(const SourceListItem::Ptr &item)
{
    // QPixmap has no comparison of contents, so the badge is recognised by its cache key, which
    // copies of one pixmap share. This relies on Pictures::Get returning the same picture for the
    // same name and scale.
    const qint64 key = Pictures::Get(QStringLiteral("Bullet_Warning"), 1.0).cacheKey();
    for (const QPixmap &badge : item->BadgeList)
        if (badge.cacheKey() == key)
            return true;
    return false;
}

QPointer<EditorWindow> Open(const std::shared_ptr<Morvantis> &device, const QString &path,
                            const QString &bundle = QString())
{
    QPointer<EditorWindow> window = new EditorWindow(device, path, new MVShowConfig(device, path, bundle));
    // The wait lets the steps queued by the opening window finish, so that they can't mix with
    // what a test does next. EXPECT is used because ASSERT can't stand in a function that returns
    // a value.
    EXPECT_TRUE(TestSupport::waitFor([&] { return window->asyncIdle(); }));
    return window;
}

void Close(QPointer<EditorWindow> &window)
{
    // The pointer is null when the window has already been destroyed, as after the SD card error.
    if (window)
        window->close();
    // An object given to deleteLater survives until its deferred delete event is handled. Sending
    // these events here destroys the window before the caller goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The running show of a controller at the double, its WebSocket connected.
class EditorWindowAtTheDouble : public ::testing::Test
{
protected:
    // SetUp asks for these options before it starts the double, so a derived fixture changes the
    // server's behaviour by overriding this alone.
    virtual DeviceDoubleOptions options() const { return {}; }
    void SetUp() override
    {
        // The recorded actions are shared by all tests in the process, so they are cleared before
        // and after each one.
        EditorHooks::ResetAll();
        ASSERT_TRUE(device_double.start(options()));
        ASSERT_TRUE(QDir().mkpath(QDir(device_double.sdCardFolder()).filePath("shows/Gala")));
        device = std::make_shared<Morvantis>();
        device->model = 0x2010;
        device->externalAddress->setValue(device_double.address());
        device->setHttpAuthCache(QString::fromLatin1(QByteArray("admin:secret").toBase64()));
        device->deviceName->setValue(QStringLiteral("Stage"));
        // Set before the window opens, so that the window finds its own show running and comes up
        // active.
        device->setActiveShowPath(QStringLiteral("shows/Gala/"));
        window = Open(device, QStringLiteral("shows/Gala/"));
        // Registering notifies the observer at once, so the count is already above zero when a
        // test begins. Tests therefore compare with an earlier count and not with a fixed number.
        window->WarningsChangedObserverAdd(&warnings);
        device->WebSocketEstablish();
        ASSERT_TRUE(TestSupport::waitFor([&] { return device->isWebSocketConnected(); }));
    }
    void TearDown() override
    {
        // A test may have closed the window, so it is checked first. The observer is a member of
        // the fixture and is taken off while the window still exists.
        if (window)
            window->WarningsChangedObserverRemove(&warnings);
        Close(window);
        EditorHooks::ResetAll();
    }
    // Sends one status and waits until the window has handled it.
    bool sendStatus(const QJsonObject &fields)
    {
        // The count is taken before sending, so a quick answer can't be missed. A vanished window
        // also ends the wait, because a status may close it.
        const int before = warnings.calls;
        return device_double.send(QStringLiteral("STAT"), fields)
            && TestSupport::waitFor([&] { return window.isNull() || warnings.calls > before; });
    }

    // The Dravish commands the double received.
    QStringList commands() const
    {
        QStringList sent;
        // The record holds every kind of HTTP request, so the entries are narrowed to the command
        // address. The order is that of arrival.
        for (const QJsonObject &entry : device_double.recordOf(QStringLiteral("http")))
            if (entry.value("path").toString() == "/exe.cgi")
                sent << entry.value("command").toString();
        return sent;
    }
    QByteArray stored() const
    {
        // Reads the double's card directly, past the window and its requests. A file that can't be
        // opened gives empty bytes, so a check for some text fails plainly.
        QFile file(QDir(device_double.sdCardFolder()).filePath("shows/Gala/show.cfg"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    RecordingHooks hooks;
    DeviceDouble device_double;
    std::shared_ptr<Morvantis> device;
    // The window can delete itself on closing, and a QPointer then turns null instead of dangling.
    QPointer<EditorWindow> window;
    Warnings warnings;
};

// The device refuses to store show.cfg.
class EditorWindowRefusingTheConfig : public EditorWindowAtTheDouble
{
protected:
    DeviceDoubleOptions options() const override
    {
        DeviceDoubleOptions refuse;
        // Only PUT is refused, so the window can still read the file and open as usual.
        refuse.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'PUT'\">")
                              << QStringLiteral("Redirect 500 /sdcard/shows/Gala/show.cfg") << QStringLiteral("</If>");
        return refuse;
    }
};

// The same, Apache writing every request's line.
class EditorWindowAtTheLoggingDouble : public EditorWindowAtTheDouble
{
protected:
    DeviceDoubleOptions options() const override
    {
        DeviceDoubleOptions logged;
        // waitForAccessLog needs these lines to show which address a request really went to.
        logged.accessLog = true;
        return logged;
    }
};

} // namespace

TEST_F(EditorWindowAtTheDouble, StatusMessagesSetTheModuleMapAndTheStatusBadge)
{
    ASSERT_TRUE(window->isActive());
    // Eight different values, none of them the 240 of an unset slot, so a shifted or swapped slot
    // would show.
    const QJsonArray modules { 1, 2, 3, 4, 5, 6, 7, 8 };
    const struct
    {
        int board;
        int running;
        // Zero keeps the default set of processes. In the second row 0x7FF lacks the bit 0x800 of
        // 0xFFF, which brings the badge. In the third row the mask 0x3 is fully covered by the
        // running 0x3, so the other missing bits don't matter.
        int monitor;
        int alerts;
        bool modulesTaken;
        bool badge;
    } cases[] = {
        { 0x1023, 0xFFF, 0, 0, true, false },   // every default process runs
        { 0x1023, 0x7FF, 0, 0, true, true },    // one is missing
        { 0x1023, 0x3, 0x3, 0, true, false },   // only the monitored ones count
        { 0x1023, 0xFFF, 0, 1, true, true },    // an alert in the log
        { 0x0023, 0xFFF, 0, 0, false, false },  // the board reads no module slots
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(sendStatus({ { "boardID", c.board }, { "moduleMap", modules }, { "processRunningMask", c.running },
                                 { "processMonitorMask", c.monitor }, { "logAlertCount", c.alerts } }));
        // The last row follows rows that filled the map, so its 240s show that a board without
        // module slots resets the map and doesn't just leave it alone.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(window->moduleMap()[size_t(i)], c.modulesTaken ? i + 1 : 240) << c.board << " slot " << i;
        EXPECT_EQ(HasWarningBadge(window->statusItem()), c.badge) << c.running << ' ' << c.monitor << ' ' << c.alerts;
    }
    // A window that is not the running show keeps no module map.
    device->setActiveShowPath(QStringLiteral("shows/Other/"));
    ASSERT_FALSE(window->isActive());
    // The board is one that does report modules, so only the inactive state can keep the map
    // empty. The wait in sendStatus still ends, since an inactive window notifies its observers
    // too.
    ASSERT_TRUE(sendStatus({ { "boardID", 0x1023 }, { "moduleMap", modules } }));
    for (quint8 entry : window->moduleMap())
        EXPECT_EQ(entry, 240);
}

TEST_F(EditorWindowAtTheDouble, AnSDCardWriteErrorSaysSoOnceAndCloses)
{
    window->show();
    // Answer 1 picks the second button, "More Information…", as the buttons count from 0. That
    // choice leads to the second message.
    hooks.answerNextMessages({ 1 });
    // Both statuses travel in one message, so the second is there to be handled right after the
    // first. A dialog for each would push the message count past two.
    ASSERT_TRUE(device_double.send(QJsonArray { QJsonObject { { "name", "STAT" }, { "sdCardStatus", 2 } },
                                                QJsonObject { { "name", "STAT" }, { "sdCardStatus", 2 } } },
                                   true));
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.isNull() || !window->isVisible(); }));
    // Closing only schedules the deletion. The device's list of windows is checked below, after
    // the window is really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(hooks.messages.size(), 2) << "one dialog, then the information asked for";
    EXPECT_EQ(hooks.messages[0].text, "A problem with the SD Card has been detected.");
    EXPECT_EQ(hooks.messages[0].buttons, (QStringList { "Close", "More Information…" }));
    EXPECT_TRUE(hooks.messages[1].text.startsWith("Memory Card Issues\n\nThe problem you are experiencing"));
    EXPECT_TRUE(device->editorWindows.isEmpty());
}

TEST_F(EditorWindowAtTheDouble, ALostConnectionShieldsTheRunningShowsWindow)
{
    window->show();
    EXPECT_FALSE(window->OfflineWindowShield()->isVisible());
    ASSERT_TRUE(device_double.dropWebSocket());
    ASSERT_TRUE(TestSupport::waitFor([&] { return window->OfflineWindowShield()->isVisible(); }));
    // With the focus on the shield, key presses don't go to the controls beneath it.
    EXPECT_TRUE(window->OfflineWindowShield()->hasFocus());
    EXPECT_TRUE(window->OfflineWindowShield()->message.startsWith("Morvantis Offline"));
    TestSupport::saveScreenshot(*window, TestSupport::screenshotFolder() + "/editor-window-shielded.png");
    // Called twice because going online again must be harmless when the shield is already hidden.
    window->HandleOnlineStatus(true);
    window->HandleOnlineStatus(true);
    EXPECT_FALSE(window->OfflineWindowShield()->isVisible());
}

TEST(EditorWindowStatus, TitleAndStatusLineByState)
{
    EditorHooks::ResetAll();
    QTemporaryDir temporary;
    const struct
    {
        const char *name;
        bool real;
        bool active;
        const char *bundle;
        // An offline archive is titled with the archive's path, while the plain offline folder is
        // titled with its own path without the closing slash.
        QString title;
        const char *label;
        bool toggleVisible;
        bool toggleEnabled;
    } cases[] = {
        { "active", true, true, "", "Stage → Demo", "Active", true, true },
        { "inactive", true, false, "", "Stage → Demo", "Not Active", true, false },
        { "folder", false, false, "", temporary.filePath("Demo"), "Editing Offline", false, false },
        { "archive", false, false, "Demo.mv2", temporary.filePath("Demo.mv2"), "Editing Offline", false, false },
    };
    for (const auto &c : cases) {
        auto device = std::make_shared<Morvantis>();
        device->deviceName->setValue(QStringLiteral("Stage"));
        device->isRealDevice = c.real;
        QString path = QStringLiteral("shows/Demo/");
        if (!c.real) {
            device->localFile = temporary.filePath("Demo");
            QDir().mkpath(device->localFile);
            path = device->localFile + '/';
        } else if (c.active) {
            // Only the active row makes the show the running one, and it does so before the window
            // opens. The inactive row leaves the device without this path.
            device->setActiveShowPath(path);
        }
        const QString bundle = *c.bundle ? temporary.filePath(c.bundle) : QString();
        QPointer<EditorWindow> window = Open(device, path, bundle);
        window->show();
        // Qt keeps "[*]" in the title as the place for its mark of unsaved changes, and
        // windowTitle returns it as written.
        EXPECT_EQ(window->windowTitle(), c.title + "[*]") << c.name;
        EXPECT_EQ(window->StatusLabel()->text(), c.label) << c.name;
        EXPECT_FALSE(window->StatusIcon()->backdrop.isNull()) << c.name;
        EXPECT_EQ(window->ConsoleToggleButton()->isVisible(), c.toggleVisible) << c.name;
        if (c.real) {
            EXPECT_EQ(window->ConsoleToggleButton()->isEnabled(), c.toggleEnabled) << c.name;
        }
        EXPECT_EQ(device->activeEditorWindow.data(), c.active ? window.data() : nullptr) << c.name;

        // The pop-up offers activation only to a live window that is not active.
        int asked = 0;
        // Stands in for the real menu, which would wait for a user. It picks the first entry, and
        // value(0) gives null if the menu is empty.
        window->popUpMenuRunner = [&asked](QMenu *menu) {
            ++asked;
            return menu->actions().value(0);
        };
        window->AskToActivateShow({});
        EXPECT_EQ(asked, c.real && !c.active ? 1 : 0) << c.name;
        EXPECT_EQ(EditorHooks::Recorded().contains("Activate Demo"), c.real && !c.active) << c.name;
        window->HandleIdentify();
        EXPECT_EQ(EditorHooks::Recorded().contains("Identify"), c.real) << c.name;
        // Cleared so that the check after the dismissed menu can't find the activation recorded by
        // the first one.
        EditorHooks::Recorded().clear();
        window->popUpMenuRunner = [](QMenu *) { return nullptr; };
        window->AskToActivateShow({});
        EXPECT_FALSE(EditorHooks::Recorded().contains("Activate Demo")) << "dismissed: nothing sent";
        Close(window);
    }
}

TEST(EditorWindowStatus, TheActiveWindowMovesBetweenWindowsOfOneDevice)
{
    EditorHooks::ResetAll();
    auto device = std::make_shared<Morvantis>();
    device->setActiveShowPath(QStringLiteral("shows/A/"));
    QPointer<EditorWindow> a = Open(device, QStringLiteral("shows/A/"));
    QPointer<EditorWindow> b = Open(device, QStringLiteral("shows/B/"));
    EXPECT_EQ(device->activeEditorWindow.data(), a.data());
    // The device tells A before B: B still ends as the active window, and back.
    device->setActiveShowPath(QStringLiteral("shows/B/"));
    EXPECT_EQ(device->activeEditorWindow.data(), b.data());
    b->setIsActive(false);
    a->setIsActive(true);
    // B is already inactive and A holds the place by now. Clearing without looking at the holder
    // would leave the device with no active window.
    b->setIsActive(false);
    EXPECT_EQ(device->activeEditorWindow.data(), a.data()) << "only the holder clears it";
    Close(a);
    Close(b);
}

TEST(EditorWindowConsole, TheToggleShowsAndHidesTheConsoleAndRemembersIt)
{
    EditorHooks::ResetAll();
    RecordingHooks hooks;
    // The preferences exist once per process, so they are set up only if no earlier test has done
    // it.
    if (!PreferencesModule::Preferences())
        PreferencesModule::Initialize(QStringLiteral("Ostrand Vavazi"));
    PreferencesModule::Prefs *prefs = PreferencesModule::Preferences();
    // Written before the window opens, because the console's first state comes from this
    // preference.
    prefs->SetBooleanValue("ConsoleVisible", false);
    auto device = std::make_shared<Morvantis>();
    device->setActiveShowPath(QStringLiteral("shows/Gala/"));
    QPointer<EditorWindow> window = Open(device, QStringLiteral("shows/Gala/"));
    window->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->IsConsoleVisible()) << "hidden by default";
    // The full height is measured while the console is hidden. The panel should fill it again
    // after each hiding, and should end at the splitter's position while the console is shown.
    const int area = window->centralWidget()->height();
    for (const bool shown : { true, false, true }) {
        window->ConsoleToggleButton_Action();
        QCoreApplication::processEvents();
        EXPECT_EQ(window->IsConsoleVisible(), shown);
        // The fallback is the opposite of the expected value, so a preference that was never
        // written fails the check.
        EXPECT_EQ(prefs->BooleanValue("ConsoleVisible", !shown), shown);
        EXPECT_EQ(window->EditorPanel()->height(), shown ? int(window->Splitter()->position()) : area);
    }
    // The toggle passes -1, whereas EditConsole passes on its own number, as with "Focus console
    // 2" below.
    EXPECT_TRUE(EditorHooks::Recorded().contains("Focus console -1"));

    // The Edit menu's items; hiding twice stays hidden.
    EditorHooks::Recorded().clear();
    // The loop ended with the console shown, so the first call hides it. The second must not bring
    // it back, as a toggle would.
    EXPECT_TRUE(window->EditConsole(0));
    EXPECT_TRUE(window->EditConsole(0));
    EXPECT_FALSE(window->IsConsoleVisible());
    EXPECT_TRUE(window->EditConsole(2));
    EXPECT_TRUE(window->IsConsoleVisible());
    EXPECT_TRUE(EditorHooks::Recorded().contains("Focus console 2"));

    // An inactive window's disabled toggle keeps the console hidden; the kind still changes.
    window->setIsActive(false);
    EditorHooks::Recorded().clear();
    // EditConsole(2) has just shown the console, so the preference is put back to false. The call
    // below must then leave it at false.
    prefs->SetBooleanValue("ConsoleVisible", false);
    window->EditConsole(1);
    EXPECT_FALSE(window->IsConsoleVisible());
    EXPECT_FALSE(prefs->BooleanValue("ConsoleVisible", true));
    EXPECT_EQ(EditorHooks::Recorded(), QStringList { "Focus console 1" });

    // Active again with the preference on: shown at once.
    prefs->SetBooleanValue("ConsoleVisible", true);
    // Becoming active reads the preference again, so the line above has to come first.
    window->setIsActive(true);
    EXPECT_TRUE(window->IsConsoleVisible());

    // A click on the sidebar right after the command input lost the focus gives it back.
    EditorHooks::Recorded().clear();
    window->Console()->NoteCommandLostFocus();
    window->DontStealFocusFromCommandLine(Qt::MouseFocusReason);
    EXPECT_EQ(EditorHooks::Recorded(), QStringList { "Focus console -1" });
    // Moves the clock of the test hooks instead of really waiting. The second call then comes too
    // late and adds nothing to the one recorded action.
    hooks.advanceMs(1000);
    window->DontStealFocusFromCommandLine(Qt::MouseFocusReason);
    EXPECT_EQ(EditorHooks::Recorded().size(), 1) << "too late: the sidebar keeps it";
    // The preference outlives this test, so it is returned to hidden for those that follow.
    prefs->SetBooleanValue("ConsoleVisible", false);
    Close(window);
}

TEST(EditorWindowWarnings, FlagsFromTheConfigurationTheDeviceAndItsModules)
{
    EditorHooks::ResetAll();
    QTemporaryDir temporary;
    // The second universe gives no channel number and counts as a full 512. The two together need
    // 100 + 512 = 612 channels, so a channelCount of 612 fits and 611 is one short.
    const QByteArray universes = "universeCount = 2; universes = ( { channels = 100; }, { } );";
    const struct
    {
        const char *name;
        bool real;
        // The preferred model 4256 is 0x10A0. A device with 0x10A5 differs only in its lowest bits
        // and still counts as a match, so that row raises no flag.
        qint64 model;
        QByteArray text;
        // The values add up: 4 for channels, 8 for a missing model and 16 for a port whose
        // universe lies past the count. The last row has too few channels and a port on universe 5
        // of 2, hence 4 + 16 = 20.
        quint32 flags;
    } cases[] = {
        { "fits", true, 0x10A0, "preferredModel = 4256; dmx = { channelCount = 612; " + universes + " };", 0 },
        { "one channel short", true, 0x10A0, "preferredModel = 4256; dmx = { channelCount = 611; " + universes + " };", 4 },
        { "no channel count", true, 0x10A0, "preferredModel = 4256; dmx = { };", 4 },
        { "other bits only", true, 0x10A5, "preferredModel = 4256; dmx = { channelCount = 0; };", 0 },
        { "no model", true, 0x10A0, "dmx = { channelCount = 0; };", 8 },
        { "no model offline", false, 0x10A0, "dmx = { channelCount = 0; };", 0 },
        { "universe past the count", true, 0x10A0,
          "preferredModel = 4256; dmx = { channelCount = 1024; " + universes + " ports = ( { type = 1; universe = 5; } ); };", 16 },
        { "both", true, 0x10A0,
          "preferredModel = 4256; dmx = { channelCount = 1; " + universes + " ports = ( { type = 1; universe = 5; } ); };", 20 },
    };
    for (const auto &c : cases) {
        auto device = std::make_shared<Morvantis>();
        device->isRealDevice = c.real;
        device->model = c.model;
        QString path = QStringLiteral("shows/Gala/");
        if (!c.real) {
            device->localFile = temporary.filePath("Gala");
            QDir().mkpath(device->localFile);
            path = device->localFile + '/';
        }
        QPointer<EditorWindow> window = Open(device, path);
        Warnings observer;
        window->WarningsChangedObserverAdd(&observer);
        EXPECT_EQ(observer.calls, 1) << "told at once";
        window->UpdateShowConfig(c.text);
        // Exactly one more call than the one on registering: a new configuration notifies once,
        // even when its flags are 0.
        EXPECT_EQ(observer.calls, 2) << c.name;
        EXPECT_EQ(observer.flags, c.flags) << c.name;
        EXPECT_EQ(window->GetWarningFlags(), c.flags) << c.name;
        EXPECT_EQ(HasWarningBadge(window->dmxItem()), (c.flags & 4) != 0) << c.name;
        // The mask 24 is 8 + 16, so a missing model and a universe out of range share the hardware
        // badge, while 4 belongs to the DMX item alone.
        EXPECT_EQ(HasWarningBadge(window->hardwareItem()), (c.flags & 24) != 0) << c.name;
        // The observer is a local of this loop and the window keeps a reference to it, so it has
        // to be removed before it goes out of scope.
        window->WarningsChangedObserverRemove(&observer);
        window->UpdateShowConfig(c.text);
        EXPECT_EQ(observer.calls, 2) << "removed";
        Close(window);
    }
}

TEST_F(EditorWindowAtTheDouble, StoringTheConfigurationTellsEveryoneAtOnceThenReloadsIt)
{
    window->UpdateShowConfig("dmx = { channelCount = 512; };");
    // The update above has already notified, so the count is taken after it. The single extra call
    // then belongs to StoreConfig.
    const int before = warnings.calls;
    window->showConfig()->SetIntValue("dmx,channelCount", 100);
    window->StoreConfig();
    EXPECT_EQ(warnings.calls, before + 1) << "before the store has finished";
    EXPECT_EQ(window->showConfig()->GetIntValue("dmx,channelCount", 0), 100);
    // The reload command follows the finished store, so once it has arrived the file on the card
    // can be read.
    ASSERT_TRUE(TestSupport::waitFor([&] { return commands().contains("LOAD CONFIG"); }));
    EXPECT_TRUE(stored().contains("channelCount = 100")) << stored().toStdString();
    EXPECT_TRUE(hooks.messages.isEmpty());

    // A tree the parser gave up on is never written.
    window->UpdateShowConfig("dmx = { channelCount = ");
    ASSERT_TRUE(window->showConfig()->isIncomplete());
    window->StoreConfig();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !hooks.messages.isEmpty(); }));
    EXPECT_EQ(hooks.messages[0].text, "The configuration of “Gala” was not stored.");
    EXPECT_TRUE(window->asyncIdle());
    // The file still holds the 100 from the first store, so the refused one wrote nothing over it.
    EXPECT_TRUE(stored().contains("channelCount = 100"));
}

TEST_F(EditorWindowRefusingTheConfig, AFailedStoreIsToldAndNoReloadIsSent)
{
    window->UpdateShowConfig("dmx = { channelCount = 512; };");
    window->StoreConfig();
    ASSERT_TRUE(TestSupport::waitFor([&] { return window->asyncIdle() && !hooks.messages.isEmpty(); }));
    EXPECT_EQ(hooks.messages[0].text, "The configuration of “Gala” could not be stored.");
    EXPECT_TRUE(hooks.messages[0].explanation.contains("500"));
    // Finding no command proves little while requests are still under way. Once all are answered,
    // a reload sent by mistake would be in the record.
    ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(*device));
    EXPECT_FALSE(commands().contains("LOAD CONFIG"));
}

TEST_F(EditorWindowAtTheLoggingDouble, TheRunningShowInEveryReportedFormMakesItsWindowActive)
{
    window->show();
    const auto liveShown = [&] { return window->sourceList()->GetSection(QStringLiteral("LIVE")) != nullptr; };
    // The SHOW message's forms; the discovery reply's go through the same setter.
    for (const char *reported : { "/mnt/card/shows/Gala", "/mnt/card/shows/Gala/", "shows/Gala", "SHOWS/gala/" }) {
        // Moves the window out of the active state first, so each reported form has to activate it
        // anew and can't profit from the one before.
        device->setActiveShowPath(QStringLiteral("shows/Other/"));
        ASSERT_FALSE(window->isActive()) << reported;
        ASSERT_TRUE(device_double.send(QStringLiteral("SHOW"), { { "showPath", QString::fromLatin1(reported) } }));
        ASSERT_TRUE(TestSupport::waitFor([&] { return window->isActive(); })) << reported;
        // The last form differs in case, so the path is compared in lower case. The card's prefix
        // must be gone and the closing slash present in all four.
        EXPECT_EQ(device->activeShowPath().toLower(), "shows/gala/") << reported;
        EXPECT_EQ(window->StatusLabel()->text(), "Active") << reported;
        EXPECT_TRUE(liveShown()) << reported;
        EXPECT_TRUE(window->ConsoleToggleButton()->isEnabled()) << reported;
        // Brings the menu actions up to date, as opening the menu bar would, before their enabled
        // state is read.
        window->MenuBarSelected();
        for (const char *item : { "EditDravish", "EditJavaScript" })
            EXPECT_TRUE(ActionRegistry::Action(QLatin1String(item))->isEnabled()) << reported << ' ' << item;
    }

    // A settings page's "/show.cfg" reaches the show's own file.
    RecordingWebDAVListener listener(RecordingWebDAVListener::View::Sizes);
    ASSERT_TRUE(window->RequestStoreFile(QStringLiteral("/show.cfg"), "name = \"Gala\";\n", &listener, QVariant()));
    // The store has to be answered before the load is asked for, so that the two calls can be told
    // apart by their count.
    ASSERT_TRUE(listener.waitForCalls(1));
    ASSERT_TRUE(window->RequestLoadFile(QStringLiteral("/show.cfg"), &listener, QVariant()));
    ASSERT_TRUE(listener.waitForCalls(2));
    EXPECT_FALSE(listener.calls.join('\n').contains("ERROR")) << qPrintable(listener.calls.join('\n'));
    // The access log shows the address that was really requested. The space after the name ends
    // the path, so a longer file name wouldn't match.
    ASSERT_TRUE(device_double.waitForAccessLog(QStringLiteral("GET /sdcard/shows/Gala/show.cfg ")));
    EXPECT_TRUE(device_double.waitForAccessLog(QStringLiteral("PUT /sdcard/shows/Gala/show.cfg ")));
}
