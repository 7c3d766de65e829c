// The device password prompt against Apache with Basic authentication: the
// title from the device's count of refusals, the credential OK stores and the
// header the share then sees, and what the opener's handlers are told.
#include "TransfersTestSupport.h"

#include "ApacheServer.h"
#include "RecordingHooks.h"
#include "RecordingWebDAVListener.h"
#include "common/colors/ColorExtensions.h"

#include "controls/buttons/SuperPushButton.h"
#include "device/DeviceServices.h"
#include "tools/dialogs/PasswordWindow.h"

#include <QLineEdit>
#include <QTest>

using namespace TransfersTest;

namespace {

// The share as a device serves it, behind "admin" and "secret", logging the
// Authorization header of each request.
class PasswordAtTheShare : public ::testing::Test
{
public:
    void SetUp() override
    {
        ApacheOptions options;
        options.user = QStringLiteral("admin");
        options.password = QStringLiteral("secret");
        options.accessLog = true;
        ASSERT_TRUE(apache.start(options));
        ASSERT_TRUE(WriteFile(apache.davFolder() + QStringLiteral("/shows/.activeshow"), "shows/Gala"));
        controller.ipAddress->setValue(QStringLiteral("127.0.0.1:%1").arg(apache.port()));
        controller.deviceName->setValue(QStringLiteral("Stage Left"));
    }
    void TearDown() override { DeviceServices::ResetAll(); }

    // One probe of the share; its answer line.
    QString Probe()
    {
        RecordingWebDAVListener listener;
        if (!controller.RequestLoadFile(QStringLiteral("shows/"), QStringLiteral(".activeshow"), &listener, 7))
            return QStringLiteral("not started");
        if (!listener.waitForCalls(1))
            return QStringLiteral("no answer");
        return listener.calls.first();
    }
    QString LastAuthorization() const
    {
        const QStringList lines = apache.accessLog().split(u'\n', Qt::SkipEmptyParts);
        return lines.isEmpty() ? QString() : lines.last().section(u' ', 3);
    }
    // Runs what was queued for the next turn of the loop.
    static void RunQueuedCalls()
    {
        bool ran = false;
        QTimer::singleShot(0, [&] { ran = true; });
        ASSERT_TRUE(TestSupport::waitFor([&] { return ran; }));
    }
    static void Type(PasswordWindow &window, const QString &text)
    {
        QTest::keyClicks(window.PasswordField(), text);
    }

    RecordingHooks hooks;
    ApacheServer apache;
    QuietController controller;
};

} // namespace

TEST_F(PasswordAtTheShare, TheTitleFollowsTheRefusalsInARow)
{
    controller.setHttpAuthCache(QString::fromLatin1(QByteArray("admin:wrong").toBase64()));
    const struct
    {
        int refusals; // before the prompt opens
        const char *title;
        bool red;
    } cases[] = {
        { 0, "Password for Stage Left (127.0.0.1:%1):", false },
        { 1, "Password rejected. Please try again.", true },
        { 3, "Password rejected. Please try again.", true },
    };
    int refused = 0;
    for (const auto &row : cases) {
        while (refused < row.refusals) {
            ASSERT_EQ(Probe(), QStringLiteral("ERROR 401 .activeshow [7]"));
            ++refused;
        }
        ASSERT_EQ(controller.authFailCount(), row.refusals);
        PasswordWindow window(&controller, QString(), QVariant());
        window.show();
        EXPECT_EQ(window.TitleLabel()->text(), QString::fromUtf8(row.title).arg(apache.port())) << row.refusals;
        EXPECT_EQ(window.titleIsRejection(), row.red);
        // The system red, interface colour 40.
        EXPECT_EQ(ColorName(window.TitleLabel()) == ColorExtensions::UIColor(40).name(), row.red) << row.refusals;
        if (row.refusals == 3)
            SaveLightAndDark(window, QStringLiteral("password-rejected"));
        else if (row.refusals == 0)
            SaveLightAndDark(window, QStringLiteral("password"));
    }
}

TEST_F(PasswordAtTheShare, OKStoresTheCredentialTheShareThenAccepts)
{
    controller.setHttpAuthCache(QString::fromLatin1(QByteArray("admin:wrong").toBase64()));
    ASSERT_EQ(Probe(), QStringLiteral("ERROR 401 .activeshow [7]"));
    QVariantList retried;
    PasswordWindow window(&controller, QString(), QStringLiteral("record"));
    window.RetryPassword = [&](const QVariant &userData) {
        retried << userData;
        // The credential is in place before the opener retries.
        EXPECT_EQ(controller.httpAuthCache(), QString::fromLatin1(QByteArray("admin:secret").toBase64()));
        EXPECT_FALSE(window.isVisible());
        return true;
    };
    window.show();
    EXPECT_FALSE(window.OKButton()->isEnabled());
    EXPECT_EQ(window.focusWidget(), window.PasswordField());
    EXPECT_EQ(window.PasswordField()->echoMode(), QLineEdit::Password);
    // A blank counts; deleting it disables OK again, and Return then does nothing.
    Type(window, QStringLiteral(" "));
    EXPECT_TRUE(window.OKButton()->isEnabled());
    QTest::keyClick(window.PasswordField(), Qt::Key_Backspace);
    EXPECT_FALSE(window.OKButton()->isEnabled());
    QTest::keyClick(window.PasswordField(), Qt::Key_Return);
    EXPECT_TRUE(window.isVisible());
    Type(window, QStringLiteral("secret"));
    QTest::keyClick(window.PasswordField(), Qt::Key_Return);
    EXPECT_EQ(retried, QVariantList { QStringLiteral("record") });
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(Probe(), QStringLiteral("DATA shows/Gala [7]"));
    // httpd writes the probe's line once it has answered: it may come a moment later.
    const QString typed = QStringLiteral("Basic ") + QString::fromLatin1(QByteArray("admin:secret").toBase64());
    TestSupport::waitFor([&] { return LastAuthorization() == typed; });
    EXPECT_EQ(LastAuthorization(), typed);
    EXPECT_EQ(controller.authFailCount(), 0);
    ExpectReadable({ window.PasswordField(), window.OKButton(), window.CancelButton() });
}

TEST_F(PasswordAtTheShare, ALongPasswordIsOneLineAndAnswersWithoutAHandlerReopenTheEditor)
{
    QStringList invoked;
    DeviceServices::SetEditorWindowInvoker(
        [&](Morvantis *device, const QString &path) { invoked << device->deviceName->value().toString() + u' ' + path; });
    const struct
    {
        int handler; // -1 none, 0 answers false, 1 answers true
        const char *path;
        bool reopens;
    } cases[] = {
        { -1, "shows/Gala/", true }, { 0, "shows/Gala/", true }, { 1, "shows/Gala/", false }, { -1, "", false },
    };
    const QString longPassword(100, u'p');
    for (const auto &row : cases) {
        invoked.clear();
        PasswordWindow window(&controller, QString::fromUtf8(row.path), QVariant());
        if (row.handler >= 0)
            window.RetryPassword = [&](const QVariant &) { return row.handler == 1; };
        window.show();
        Type(window, longPassword);
        QTest::mouseClick(window.OKButton(), Qt::LeftButton);
        const QString stored = controller.httpAuthCache();
        EXPECT_FALSE(stored.contains(u'\n'));
        EXPECT_EQ(QByteArray::fromBase64(stored.toLatin1()), "admin:" + longPassword.toUtf8());
        if (row.reopens)
            ASSERT_TRUE(TestSupport::waitFor([&] { return !invoked.isEmpty(); })) << row.handler << row.path;
        else
            RunQueuedCalls();
        EXPECT_EQ(invoked, row.reopens ? QStringList { QStringLiteral("Stage Left shows/Gala/") } : QStringList())
            << row.handler << " " << row.path;
    }
}

TEST_F(PasswordAtTheShare, CancelTellsTheHandlerAndKeepsTheCredential)
{
    controller.setHttpAuthCache(QStringLiteral("kept"));
    QList<qint64> cancelled;
    for (const bool escape : { false, true }) {
        PasswordWindow window(&controller, QStringLiteral("shows/Gala/"), 4);
        window.WasCancelled = [&](qint64 userData) { cancelled << userData; };
        window.show();
        Type(window, QStringLiteral("typed"));
        if (escape)
            QTest::keyClick(window.PasswordField(), Qt::Key_Escape);
        else
            QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_EQ(cancelled, (QList<qint64> { 4, 4 }));
    // Without a handler, any user data is safe.
    PasswordWindow window(&controller, QString(), QVariant::fromValue(QStringList { QStringLiteral("record") }));
    window.show();
    QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(controller.httpAuthCache(), QStringLiteral("kept"));
}
