// The message of the day: a page served by Apache loads, an address of any
// other scheme shows a line instead, and "Don't Show Again" over the stored text.
#include "TransfersTestSupport.h"

#include "ApacheServer.h"
#include "RecordingHooks.h"
#include "ScopedEnvironment.h"

#include "common/files/PreferencesModule.h"
#include "controls/web/SuperHTMLViewer.h"
#include "tools/dialogs/MOTDHiddenURLs.h"
#include "tools/dialogs/MOTDWindow.h"
#include "tools/web/ToolHTMLViews.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <memory>

namespace {

class MessageOfTheDay : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        // The engine's sandbox needs a user namespace the test runner may not
        // give. Both put back after the suite, for the suites after it.
        sandbox = std::make_unique<ScopedEnvironmentVariable>("QTWEBENGINE_DISABLE_SANDBOX", "1");
        flags = std::make_unique<ScopedEnvironmentVariable>("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    }
    static void TearDownTestSuite()
    {
        flags.reset();
        sandbox.reset();
    }
    static inline std::unique_ptr<ScopedEnvironmentVariable> sandbox;
    static inline std::unique_ptr<ScopedEnvironmentVariable> flags;
    void SetUp() override { PreferencesModule::Initialize(QStringLiteral("MOTDTest")); }
    void TearDown() override { PreferencesModule::Initialize(QStringLiteral("MOTDTest")); }

    static QString Stored()
    {
        return PreferencesModule::Preferences()->StringValue(QStringLiteral("MOTDHiddenURLs"), QStringLiteral("<none>"));
    }

    RecordingHooks hooks;
};

SuperHTMLViewer *View(const MOTDWindow &window)
{
    return qobject_cast<SuperHTMLViewer *>(window.HTMLView());
}

} // namespace

TEST_F(MessageOfTheDay, AWebPageLoadsWithItsTitle)
{
    ApacheServer apache;
    ApacheOptions options;
    ASSERT_TRUE(apache.start(options));
    ASSERT_TRUE(TransfersTest::WriteFile(apache.davFolder() + QStringLiteral("/motd.html"),
                                         "<html><head><title>Today</title></head><body><h1>News</h1>"
                                         "<p>A new firmware is out.</p></body></html>"));
    const QString url = apache.davUrl().toString() + QStringLiteral("motd.html");
    MOTDWindow window(url, QStringLiteral("Message of the Day: News"));
    ASSERT_TRUE(View(window));
    QSignalSpy loaded(View(window), &QWebEngineView::loadFinished);
    window.show();
    ASSERT_TRUE(TestSupport::waitForSignal(loaded, 1));
    EXPECT_TRUE(loaded[0][0].toBool());
    EXPECT_EQ(View(window)->title(), QStringLiteral("Today"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Message of the Day: News"));
    EXPECT_FALSE(window.MessageLabel()->isVisible());
    EXPECT_FALSE(View(window)->page()->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
    TransfersTest::ExpectReadable({ window.HTMLView(), window.CloseButton(), window.DontShowButton() });
    TransfersTest::SaveLightAndDark(window, QStringLiteral("motd"));
    EXPECT_EQ(Stored(), QStringLiteral("<none>"));
}

TEST_F(MessageOfTheDay, AnAddressThatIsNoWebPageIsNotLoaded)
{
    for (const char *address : { "file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/motd", "", "motd" }) {
        MOTDWindow window(QString::fromUtf8(address), QString());
        window.show();
        EXPECT_TRUE(window.MessageLabel()->isVisible()) << address;
        EXPECT_EQ(window.MessageLabel()->text(), QStringLiteral("The message could not be shown.")) << address;
        EXPECT_FALSE(View(window)->isVisible()) << address;
        EXPECT_TRUE(View(window)->url().isEmpty()) << address;
        EXPECT_TRUE(window.windowTitle().isEmpty()) << address;
    }
    EXPECT_TRUE(MOTDWindow::IsShowable(QStringLiteral("HTTPS://example.org/motd")));
}

TEST_F(MessageOfTheDay, WithoutAWebViewTheWindowSaysSo)
{
    HTMLView::SetMaker([](HTMLView::Kind, QWidget *) -> HTMLView * { return nullptr; });
    MOTDWindow window(QStringLiteral("https://example.org/motd"), QString());
    HTMLView::SetMaker(&ToolHTMLViews::Make);
    window.show();
    EXPECT_EQ(window.HTMLView(), nullptr);
    EXPECT_TRUE(window.MessageLabel()->isVisible());
    EXPECT_TRUE(window.CloseButton()->isVisible());
}

TEST_F(MessageOfTheDay, DontShowAgainPutsTheAddressInFrontOnce)
{
    const struct
    {
        const char *stored; // nullptr: absent
        const char *url;
        const char *after;
    } cases[] = {
        { nullptr, "http://a.example/m1", "http://a.example/m1" },
        { "", "http://a.example/m1", "http://a.example/m1" },
        { "http://a.example/m1", "http://b.example/m2", "http://b.example/m2,http://a.example/m1" },
        { "HTTP://A.example/M1", "http://a.example/m1", "HTTP://A.example/M1" },
        { "http://a.example/m1-long", "http://a.example/m1", "http://a.example/m1-long" },
    };
    for (const auto &row : cases) {
        PreferencesModule::Initialize(QStringLiteral("MOTDTest"));
        if (row.stored)
            PreferencesModule::Preferences()->SetStringValue(QStringLiteral("MOTDHiddenURLs"),
                                                             QString::fromUtf8(row.stored));
        auto *window = new MOTDWindow(QString::fromUtf8(row.url), QStringLiteral("News"));
        const QPointer<MOTDWindow> open(window);
        window->show();
        QTest::mouseClick(window->DontShowButton(), Qt::LeftButton);
        EXPECT_EQ(Stored(), QString::fromUtf8(row.after)) << row.url;
        EXPECT_TRUE(MOTDHiddenURLs::IsHidden(QString::fromUtf8(row.url))) << row.url;
        ASSERT_TRUE(TestSupport::waitFor([&] { return !open; })) << row.url;
    }
    // Close and the close box leave the text as it was.
    PreferencesModule::Initialize(QStringLiteral("MOTDTest"));
    for (const bool closeBox : { false, true }) {
        auto *window = new MOTDWindow(QStringLiteral("http://c.example/"), QString());
        const QPointer<MOTDWindow> open(window);
        window->show();
        if (closeBox)
            window->close();
        else
            QTest::mouseClick(window->CloseButton(), Qt::LeftButton);
        ASSERT_TRUE(TestSupport::waitFor([&] { return !open; }));
    }
    EXPECT_EQ(Stored(), QStringLiteral("<none>"));
}
