// The device dialogs as the start-up installs them: the password prompt from
// a show editor's refused opening and from a show upload's refused probe
// (against the device double's share), the message of the day, and the live
// page in the editor's panel table and the controller's palette windows.
#include "AppTestSupport.h"

#include "DeviceDouble.h"
#include "app/EditorPanels.h"
#include "app/ToolWindows.h"
#include "device/DeviceServices.h"
#include "device/controller/Morvantis.h"
#include "editor/panels/EditorPanelTable.h"
#include "live/LiveHooks.h"
#include "live/status/LiveMonitorWindow.h"
#include "navigator/NavigatorHooks.h"
#include "navigator/shows/ShowCommands.h"
#include "navigator/shows/ShowTransfers.h"
#include "show/config/MVShowConfig.h"
#include "tools/dialogs/LogDebugWindow.h"
#include "tools/dialogs/SetThresholdWindow.h"
#include "controls/buttons/SuperPushButton.h"
#include "tools/dialogs/PasswordWindow.h"
#include "tools/liveview/LiveWebViewPanel.h"
#include "tools/liveview/WebLibPaletteWindow.h"

#include "controls/buttons/SuperPushButton.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// A controller at the double that never opens its WebSocket.
class QuietController : public Morvantis
{
public:
    void WebSocketEstablish() override {}
};

// Answers the next password prompt that opens modally: types the password and presses OK.
void AnswerPrompt(const QString &password, QStringList *titles)
{
    // The timer has to be started before the call that opens the prompt: that call blocks in the
    // dialog's modal event loop, and the shot fires inside that loop. The titles pointer is
    // captured as it is, so the list must live until a prompt has been answered.
    QTimer::singleShot(10, [password, titles] {
        PasswordWindow *prompt = nullptr;
        // The visibility test skips a prompt that is closed but not yet deleted.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *open = qobject_cast<PasswordWindow *>(widget); open && open->isVisible())
                prompt = open;
        // With no prompt up yet, a fresh 10 ms shot is armed and the search starts over, so a case
        // need not know how long a refusal takes to reach the dialog.
        if (!prompt) {
            AnswerPrompt(password, titles);
            return;
        }
        *titles << prompt->TitleLabel()->text();
        // The title was read first because the OK click below may close the prompt. The keys add
        // to the field's text, so a check for exactly "secret" also shows that no old password was
        // left in front of it.
        QTest::keyClicks(prompt->PasswordField(), password);
        QTest::mouseClick(prompt->OKButton(), Qt::LeftButton);
    });
}

// Each case gets the real dialogs, a running device double and a controller whose cached password
// is wrong. The recording hooks exist before SetUp runs, so for a hook that both set, the dialog
// installed in SetUp is the one that stays.
class DeviceDialogs : public AppFixture
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in the base's SetUp only returns from that function; the wrapper makes
        // this one stop too, instead of going on with a half-made application.
        ASSERT_NO_FATAL_FAILURE(AppFixture::SetUp());
        // As in the program, where the navigator stays open: a closing prompt
        // that is the last window must not end the modal loops that follow.
        quitOnLastWindowClosed = QApplication::quitOnLastWindowClosed();
        QApplication::setQuitOnLastWindowClosed(false);
        ToolWindows::InstallDeviceDialogs();
        ASSERT_TRUE(device.start());
        controller->ipAddress->setValue(device.address());
        controller->deviceName->setValue(QStringLiteral("Rack 1"));
        // The cache holds "user:password" in Base64. Only the password is wrong here, so a case
        // can see that the prompt replaces the part after the colon and keeps "admin".
        controller->setHttpAuthCache(QString::fromLatin1(QByteArray("admin:wrong").toBase64()));
    }
    void TearDown() override
    {
        // Callables set by the cases capture locals of the test body by reference, and those are
        // gone by now. The hooks are therefore cleared before the base's teardown runs.
        DeviceServices::ResetAll();
        NavigatorHooks::ResetAll();
        ShowTransfers::ResetAll();
        AppFixture::TearDown();
        // As the case found it: a later case's modal loop would end when its dialog closes.
        QApplication::setQuitOnLastWindowClosed(quitOnLastWindowClosed);
    }

    bool quitOnLastWindowClosed = false;
    RecordingHooks hooks;
    DeviceDouble device;
    // Declared after the double, so the fixture gives up its share of the controller before the
    // double is destroyed.
    std::shared_ptr<QuietController> controller = std::make_shared<QuietController>();
};

} // namespace

TEST_F(DeviceDialogs, ARefusedEditorOpeningAsksAndOpensTheSameShowAgain)
{
    QStringList invoked;
    // Records the path instead of opening an editor window, so the case ends at the request to
    // open one.
    DeviceServices::SetEditorWindowInvoker([&](Morvantis *, const QString &path) { invoked << path; });
    QStringList titles;
    AnswerPrompt(QStringLiteral("secret"), &titles);
    auto *config = new MVShowConfig(controller, QStringLiteral("shows/Gala/"), QString());
    // The handler is given the 401 directly; no request has to fail first. It returns only after
    // the prompt is answered, which is why the title can be checked on the next line without
    // waiting.
    app->ConfigErrorHandler(config, 401);
    EXPECT_EQ(titles, QStringList { QStringLiteral("Password for Rack 1 (%1):").arg(device.address()) });
    // "admin:wrong" became "admin:secret": the user name comes from the old cache entry, the
    // password from the prompt.
    EXPECT_EQ(QByteArray::fromBase64(controller->httpAuthCache().toLatin1()), "admin:secret");
    // Whatever the handler added to this counter around the prompt must be given back by the time
    // it returns.
    EXPECT_EQ(app->timerSemaphore, 0);
    // The second opening may come through the event loop after the handler has returned, so it is
    // waited for.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !invoked.isEmpty(); }));
    EXPECT_EQ(invoked, QStringList { QStringLiteral("shows/Gala/") });
}

TEST_F(DeviceDialogs, ARefusedUploadProbeAsksThenGoesOnToTheUpload)
{
    ASSERT_TRUE(QDir().mkpath(device.sdCardFolder() + QStringLiteral("/shows")));
    QFile active(device.sdCardFolder() + QStringLiteral("/shows/.activeshow"));
    ASSERT_TRUE(active.open(QIODevice::WriteOnly));
    active.write("shows/Gala");
    // Closing flushes QFile's buffer; until then a reader of the share could find the file empty.
    active.close();
    QTemporaryDir local;
    const QString archive = local.filePath(QStringLiteral("Gala.mv2"));
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("archive");
    file.close();
    QStringList uploads;
    // The completion callback is ignored, so the flow ends once the opener has been given the
    // archive.
    ShowTransfers::SetUploadBundleOpener(
        [&](Morvantis *, const QString &item, std::function<void()>) { uploads << item; });
    QStringList titles;
    AnswerPrompt(QStringLiteral("secret"), &titles);
    ShowCommands commands;
    // True here says only that the upload was begun. The probe, its refusal with the cached
    // password, the prompt and the second try all run during the wait below.
    ASSERT_TRUE(commands.UploadShow(controller.get(), archive));
    // On a time-out the message shows how far it got: no title means no prompt was answered.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !uploads.isEmpty(); }))
        << titles.join(u'|').toStdString();
    EXPECT_EQ(titles, QStringList { QStringLiteral("Password for Rack 1 (%1):").arg(device.address()) });
    EXPECT_EQ(uploads, QStringList { archive });
    // The refused first probe must not stay counted once the new password is accepted.
    EXPECT_EQ(controller->authFailCount(), 0);
}

TEST_F(DeviceDialogs, TheLivePageAndThePaletteWindowsAreTheRealOnes)
{
    EditorPanelTable table;
    RegisterEditorPanels(table);
    // The second argument of Make reaches the live page as its route.
    std::unique_ptr<MVEditorPanel> panel(table.Make(QStringLiteral("LiveWebViewPanel"), QStringLiteral("layouts")));
    auto *live = qobject_cast<LiveWebViewPanel *>(panel.get());
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->route(), QStringLiteral("layouts"));
    EXPECT_TRUE(live->NotifyPanelWillBeSuspended());

    controller->ShowStageWindow();
    // A QPointer turns null when its object is deleted, which lets the end of the case see that
    // closing the window also destroys it.
    QPointer<WebLibPaletteWindow> stage;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<WebLibPaletteWindow *>(widget))
            stage = window;
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->windowTitle(), QStringLiteral("Stage (Rack 1)"));
    EXPECT_EQ(stage->panel()->route(), QStringLiteral("stage"));
    EXPECT_TRUE(stage->isVisible());
    stage->close();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !stage; }));
}

TEST_F(DeviceDialogs, TheSixViewWindowsAndTheLogDebugWindowAreTheRealOnes)
{
    using Kind = DeviceServices::MonitorKind;
    for (const Kind kind : { Kind::FrontPanel, Kind::SystemClock, Kind::Timecode, Kind::Variables, Kind::CPUInfo,
                             Kind::SystemLog }) {
        // The window is owned here and destroyed before the next kind is made, so at most one of
        // the six exists at a time.
        std::unique_ptr<QObject> window(DeviceServices::CreateMonitorWindow(kind, controller.get()));
        EXPECT_NE(qobject_cast<LiveMonitorWindow *>(window.get()), nullptr) << int(kind);
    }
    QWidget owner;
    LiveHooks::OpenLogDebugWindow(&owner, controller.get(), 5);
    // A recording hook would have left an entry, so an empty list shows that the call went to the
    // installed window.
    EXPECT_TRUE(LiveHooks::Recorded().isEmpty()) << "the real window, not the stand-in";
    QPointer<LogDebugWindow> debug = LogDebugWindow::Shared();
    EXPECT_EQ(debug->debugFlags(), 5);
    EXPECT_EQ(debug->morvantis(), controller.get());
    debug->close();

    // The module monitor's threshold dialog, window-modal over the monitor's window; Set hands the value on.
    owner.show();
    // Starts at a value the dialog is not given, so 1800 below can only come from the callback.
    qint64 set = -1;
    // Unlike the password prompt, this call returns while the dialog is open; window-modal blocks
    // the owner without a nested loop, so the button can be clicked directly with no timer.
    LiveHooks::OpenThresholdWindow(&owner, controller.get(), 1800, [&](qint64 threshold) { set = threshold; });
    EXPECT_TRUE(LiveHooks::Recorded().isEmpty());
    QPointer<SetThresholdWindow> threshold = owner.findChild<SetThresholdWindow *>();
    ASSERT_TRUE(threshold);
    EXPECT_EQ(threshold->windowModality(), Qt::WindowModal);
    // Nothing was edited, so the 1800 passed in must come back unchanged.
    threshold->SetButton()->click();
    EXPECT_EQ(set, 1800);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !threshold; }));
    // The fixture's TearDown does not reset these hooks, so the case does it itself.
    LiveHooks::ResetAll();
}
