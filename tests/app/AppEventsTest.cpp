// The application object's start-up and events.
#include "AppTestSupport.h"

#include "common/text/StringConversions.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/actions/CommandChain.h"
#include "controls/help/HelpExtensions.h"
#include "device/registry/DeviceManager.h"
#include "transport/http/InternetReachabilityChecker.h"
#include "transport/http/NetworkUtilities.h"
#include "TestSupport.h"

#include <QAction>
#include <QDirIterator>
#include <QSignalSpy>
#include <QWidget>

#include <limits>

namespace {

class CountingListener : public AppearanceListener
{
public:
    void AppearanceChanged() override { ++told; }
    int told = 0;
};

// Notes, at a window's first paint, whether the application's reachability
// check had been made by then.
class FirstPaintNote : public QObject
{
public:
    FirstPaintNote(QWidget *window, const App *app)
        : QObject(window)
        , mApp(app)
    {
        window->installEventFilter(this);
    }

    bool painted = false;
    bool checkMadeBefore = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            checkMadeBefore = mApp->findChild<InternetReachabilityChecker *>() != nullptr;
        }
        return false;
    }

private:
    const App *mApp;
};

// The longest the answer can take once the check started: its start delay,
// every address's ping cut at its limit, then one period of the publishing
// timer. Kept below the splash's hand-over by the settings, not by a clock.
int LongestReachabilityAnswerMs(const App *app)
{
    const auto *checker = app->findChild<InternetReachabilityChecker *>();
    if (!checker)
        return std::numeric_limits<int>::max();
    return checker->startDelay()
        + int(NetworkUtilities::InternetAddresses().size()) * NetworkUtilities::pingSettings().timeLimitMs
        + checker->timerInterval();
}

constexpr int kSplashHandOverMs = 3000;
// Only keeps a broken case bounded.
constexpr int kAnswerWaitMs = TestSupport::kProgramWaitMs;

} // namespace

TEST_F(AppFixture, OpeningFindsTheShippedFirmwareAndHelpAndStartsTheDevicesWithTheReachabilityInTime)
{
    qputenv("OV_RESOURCES", TestSupport::dataPath("app/resources").toUtf8());
    QSignalSpy reachability(app.get(), &App::InternetReachabilityKnown);
    app->Opening();

    ASSERT_NE(PreferencesModule::Preferences(), nullptr);
    // Families without a file keep 0 and the empty text.
    EXPECT_TRUE(app->morvantis2FirmwareFile.isEmpty());
    EXPECT_EQ(app->morvantis2Version, 0u);
    EXPECT_TRUE(app->morvantis2VersionStr.isEmpty());
    EXPECT_TRUE(app->morvantis3FirmwareFile.endsWith("morvantis5.2.1b4.m3f"));
    EXPECT_EQ(app->morvantis3VersionStr, "5.2.1b4");
    EXPECT_EQ(app->morvantis3Version, StringConversions::VersionStringToUInt32("5.2.1b4"));
    EXPECT_EQ(app->veyraVersionStr, "1.4.0");
    EXPECT_TRUE(app->nodeFirmwareFile.isEmpty());
    EXPECT_TRUE(HelpExtensions::HasTopic("button-function"));
    ASSERT_NE(app->deviceManager, nullptr);
    // Nothing is reachable in the test's network namespace; the answer is in
    // before the splash hands over at 3000 ms.
    ASSERT_TRUE(reachability.wait(kAnswerWaitMs));
    EXPECT_FALSE(reachability.constFirst().constFirst().toBool());
    EXPECT_LT(LongestReachabilityAnswerMs(app.get()), kSplashHandOverMs);
}

// With windows on screen the pings wait until each has painted once (a window
// shown during the opening, as the navigator may be, included), and their
// answer is still in before the splash hands over, 3000 ms after it showed.
TEST_F(AppFixture, TheReachabilityPingsWaitForTheWindowsFirstPaintsAndAnswerBeforeTheHandOver)
{
    const QString log = temp.filePath("pings");
    qputenv("FAKE_PING_LOG", log.toLocal8Bit());
    // The stand-in ends at once; the limit only bounds a broken case.
    NetworkUtilities::setPingSettings({ TestSupport::sourceDir() + "/tests/support/fake_ping.sh", 30000 });
    struct Restore
    {
        ~Restore()
        {
            NetworkUtilities::setPingSettings({});
            qunsetenv("FAKE_PING_LOG");
        }
    } restore;
    QSignalSpy reachability(app.get(), &App::InternetReachabilityKnown);
    QWidget splash;
    splash.resize(200, 100);
    const FirstPaintNote splashPaint(&splash, app.get());
    splash.show();
    app->Opening();
    QWidget navigator;
    navigator.resize(300, 200);
    const FirstPaintNote navigatorPaint(&navigator, app.get());
    // The navigator's paint is held until the splash's has passed.
    navigator.setUpdatesEnabled(false);
    navigator.show();

    ASSERT_TRUE(QTest::qWaitFor([&] { return splashPaint.painted; }, TestSupport::kProgramWaitMs));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(splashPaint.checkMadeBefore);
    EXPECT_EQ(app->findChild<InternetReachabilityChecker *>(), nullptr) << "a window on screen is still to paint";
    EXPECT_FALSE(QFileInfo::exists(log));

    navigator.setUpdatesEnabled(true);
    navigator.update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return navigatorPaint.painted; }, TestSupport::kProgramWaitMs));
    EXPECT_FALSE(navigatorPaint.checkMadeBefore);
    ASSERT_TRUE(reachability.wait(kAnswerWaitMs));
    // The paints held the start; the checker adds no wait of its own after them.
    ASSERT_NE(app->findChild<InternetReachabilityChecker *>(), nullptr);
    EXPECT_EQ(app->findChild<InternetReachabilityChecker *>()->startDelay(), 0);
    // No host answers the stand-in.
    EXPECT_FALSE(reachability.constFirst().constFirst().toBool());
    QFile pings(log);
    ASSERT_TRUE(pings.open(QIODevice::ReadOnly));
    EXPECT_EQ(pings.readAll().count('\n'), NetworkUtilities::InternetAddresses().size());
}

// A window closed before it painted holds the pings no longer.
TEST_F(AppFixture, AWindowClosedBeforeItPaintedHoldsNoReachabilityCheck)
{
    QSignalSpy reachability(app.get(), &App::InternetReachabilityKnown);
    auto *window = new QWidget;
    window->resize(200, 100);
    window->show();
    app->Opening();
    delete window;
    ASSERT_TRUE(reachability.wait(kAnswerWaitMs));
    EXPECT_LT(LongestReachabilityAnswerMs(app.get()), kSplashHandOverMs);
}

TEST_F(AppFixture, DocumentsOfTheLaunchWaitForTheNavigatorThenOpenAtOnce)
{
    const QString first = archive(temp.path(), "First.mv2");
    const QString second = archive(temp.path(), "Second.mv2");
    app->DocumentOpened(first);
    QTest::qWait(50);
    EXPECT_EQ(app->launchDocuments, QStringList { first });
    EXPECT_TRUE(app->mEditorWindowList.isEmpty());

    app->FinishLaunch();
    EXPECT_TRUE(app->launchComplete);
    ASSERT_TRUE(waitForWindows(1));
    app->FinishLaunch();
    app->DocumentOpened(second);
    ASSERT_TRUE(waitForWindows(2));
    QTest::qWait(50);
    EXPECT_EQ(app->mEditorWindowList.size(), 2);
    EXPECT_EQ(app->mEditorWindowList[0].showPath, first);
    EXPECT_EQ(app->mEditorWindowList[1].showPath, second);
}

TEST_F(AppFixture, EventsAndListeners)
{
    for (const char *eventClass : { "GURL", "gurl", "GuRl" })
        EXPECT_TRUE(app->AppleEventReceived(eventClass)) << eventClass;
    EXPECT_FALSE(app->AppleEventReceived("aevt"));

    // The message of the day follows the latest reply each time a menu opens.
    QAction *motd = ActionRegistry::Action("HelpShowMOTD");
    CommandChain::UpdateEnabling();
    EXPECT_FALSE(motd->isEnabled());
    app->motdURL = "https://example.invalid/motd";
    CommandChain::UpdateEnabling();
    EXPECT_TRUE(motd->isEnabled());
    EXPECT_TRUE(ActionRegistry::Action("HelpSupport")->isEnabled());

    CountingListener listener;
    CountingListener other;
    app->AddAppearanceListener(&listener);
    EXPECT_EQ(listener.told, 1);
    app->AddAppearanceListener(&listener);
    app->AddAppearanceListener(&other);
    app->AppearanceChanged();
    EXPECT_EQ(listener.told, 4);
    app->RemoveAppearanceListener(&listener);
    app->RemoveAppearanceListener(&listener);
    app->RemoveAppearanceListener(&listener); // not listed any more: nothing
    app->AppearanceChanged();
    EXPECT_EQ(listener.told, 4);
    EXPECT_EQ(other.told, 3);

    EXPECT_TRUE(app->UnhandledException("first"));
    EXPECT_TRUE(app->UnhandledException("second"));
    EXPECT_EQ(crashes, (QStringList { "first", "second" }));
}

TEST_F(AppFixture, QuittingSaysWhenThePreferencesCannotBeSavedAndStillWritesTheDeviceList)
{
    app->Opening();
    PreferencesModule::Prefs *prefs = PreferencesModule::Preferences();
    ASSERT_FALSE(prefs->preferencesFile().isEmpty());
    // A folder in the file's place: the save fails.
    QFile::remove(prefs->preferencesFile());
    ASSERT_TRUE(QDir().mkpath(prefs->preferencesFile() + "/in-the-way"));
    app->Closing();
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].text, "Could not save application preferences.");
    QDir(prefs->preferencesFile()).removeRecursively();
    bool written = false;
    for (QDirIterator it(QDir::homePath(), { "Devices.csv" }, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        it.next();
        written = true;
    }
    EXPECT_TRUE(written);
}
