// The password change window: its checks as the user types, and the device's
// verdicts through the device double, including an answer that comes after
// Cancel and the credentials the card's share then accepts.
#include "TransfersTestSupport.h"

#include "RecordingHooks.h"
#include "RecordingWebDAVListener.h"

#include "common/colors/ColorExtensions.h"
#include "controls/buttons/SuperPushButton.h"
#include "tools/transfers/ChangePasswordWindow.h"
#include "tools/transfers/ValidationMark.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace TransfersTest;

namespace {

// What is typed into the three fields, with the mark expected beside the confirmation (empty for
// none) and whether OK is then enabled.
struct FieldCase
{
    const char *current;
    const char *next;
    const char *confirmed;
    const char *mark;
    bool ok;
};

TEST(ChangePasswordChecks, MarkTheConfirmationAndEnableOK)
{
    // With a new password, the confirmation must equal it exactly: "Secret" against "secret" is
    // bad, and blanks count as characters. With an empty new password the confirmation is not
    // judged, and OK depends on the current one: "old", "", "junk" enables it, while "", "", "x"
    // does not.
    const FieldCase cases[] = {
        { "old", "new", "new", "Validate_Good", true }, { "old", "new", "other", "Validate_Bad", false },
        { "old", "new", "", "", false },                { "old", "", "", "", true },
        { "old", "", "junk", "", true },                { "", "new", "new", "Validate_Good", true },
        { "", "new", "x", "Validate_Bad", false },      { "", "new", "", "", false },
        { "", "", "x", "", false },                     { "old", "Secret", "secret", "Validate_Bad", false },
        { "  ", "  ", "  ", "Validate_Good", true },
    };
    QuietController controller;
    controller.hasPassword->setValue(true);
    for (const FieldCase &row : cases) {
        // Each row gets a window of its own, so no text or mark is carried over from the row
        // before.
        ChangePasswordWindow window(&controller);
        QTest::keyClicks(window.CurrentField(), QString::fromUtf8(row.current));
        QTest::keyClicks(window.NewField(), QString::fromUtf8(row.next));
        // An empty text sends no key at all, so for such rows the key pair below is the only input
        // this field gets.
        QTest::keyClicks(window.ConfirmField(), QString::fromUtf8(row.confirmed));
        // A field typed into last decides: type a character and take it back.
        QTest::keyClick(window.ConfirmField(), Qt::Key_Z);
        QTest::keyClick(window.ConfirmField(), Qt::Key_Backspace);
        EXPECT_EQ(window.ConfirmIcon()->picture(), QString::fromUtf8(row.mark))
            << row.current << "|" << row.next << "|" << row.confirmed;
        EXPECT_EQ(window.OKButton()->isEnabled(), row.ok) << row.current << "|" << row.next << "|" << row.confirmed;
        // Typing never marks the current password; that mark comes with the device's verdict.
        EXPECT_TRUE(window.CurrentIcon()->picture().isEmpty());
    }
}

TEST(ChangePasswordChecks, ADeviceWithoutPasswordShowsNone)
{
    QuietController controller;
    controller.ipAddress->setValue(QStringLiteral("10.0.0.5"));
    // Without a password at the device there is nothing to enter as the current one, so the word
    // None takes the field's place.
    controller.hasPassword->setValue(false);
    ChangePasswordWindow window(&controller);
    window.show();
    EXPECT_EQ(window.TitleLabel()->text(), QStringLiteral("Password for Stage Left (10.0.0.5):"));
    EXPECT_FALSE(window.CurrentField()->isVisible());
    EXPECT_TRUE(window.NoneLabel()->isVisible());
    // Nothing has been typed yet, and OK needs at least a current or a new password.
    EXPECT_FALSE(window.OKButton()->isEnabled());
    ExpectReadable({ window.CurrentField(), window.NewField(), window.ConfirmField(), window.CurrentIcon(),
                     window.ConfirmIcon(), window.OKButton(), window.CancelButton() });
}

// The device double already demands the new password while the controller still holds the old one.
// The share therefore refuses the controller until a successful change stores the new credentials,
// which makes that storing visible from outside.
class PasswordAtTheDevice : public ::testing::Test
{
public:
    void SetUp() override
    {
        DeviceDoubleOptions options;
        options.password = QStringLiteral("n3w");
        ASSERT_TRUE(device.start(options));
        // Gives the listing of the card an entry to return once the credentials are accepted.
        ASSERT_TRUE(QDir(device.sdCardFolder()).mkpath(QStringLiteral("shows")));
        controller.ipAddress->setValue(device.address());
        controller.hasPassword->setValue(true);
        // The cache holds user and password joined by a colon, in base64, the form HTTP basic
        // authentication sends.
        controller.setHttpAuthCache(QString::fromLatin1(QByteArray("admin:old").toBase64()));
    }

    // The new password goes into the confirmation too, so the two match and OK is enabled.
    void type(ChangePasswordWindow &window, const QString &current, const QString &next)
    {
        QTest::keyClicks(window.CurrentField(), current);
        QTest::keyClicks(window.NewField(), next);
        QTest::keyClicks(window.ConfirmField(), next);
    }
    // The double records other HTTP requests as well; just those for the password change are kept,
    // in the order recorded.
    QList<QJsonObject> requests() const
    {
        QList<QJsonObject> result;
        for (const QJsonObject &entry : device.recordOf(QStringLiteral("http")))
            if (entry.value(QLatin1String("path")).toString() == QLatin1String("/set.cgi"))
                result << entry;
        return result;
    }

    // Declared before the controller and so destroyed after it: the double is still there while
    // the controller goes.
    DeviceDouble device;
    RecordingHooks hooks;
    QuietController controller;
};

TEST_F(PasswordAtTheDevice, AWrongPasswordIsRetypedAndARightOneIsStored)
{
    ChangePasswordWindow window(&controller);
    window.show();
    type(window, QStringLiteral("bad"), QStringLiteral("n3w"));
    QTest::mouseClick(window.OKButton(), Qt::LeftButton);
    // The click only starts the request. The mark appears when the answer has come through the
    // event loop.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !window.CurrentIcon()->picture().isEmpty(); }));
    EXPECT_EQ(window.TitleLabel()->text(), QStringLiteral("Password incorrect.  Try again."));
    // Index 40 is the title colour for a refusal or a failed request; success uses 22.
    EXPECT_EQ(window.titleColorIndex(), 40);
    EXPECT_EQ(ColorName(window.TitleLabel()), ColorExtensions::UIColor(40).name());
    EXPECT_EQ(window.CurrentIcon()->picture(), QStringLiteral("Validate_Bad"));
    // The refused text stays in the field, selected, so the next key replaces it.
    EXPECT_EQ(window.CurrentField()->selectedText(), QStringLiteral("bad"));
    ASSERT_EQ(requests().size(), 1);
    // The old and the new password both travel in the query, encoded, and the confirmation is not
    // sent.
    EXPECT_EQ(requests()[0].value(QLatin1String("target")).toString(),
              QStringLiteral("/set.cgi?dst=passwd&old=YmFk&new=bjN3"));
    // A refusal must leave the stored credentials as they were.
    EXPECT_EQ(controller.httpAuthCache(), QString::fromLatin1(QByteArray("admin:old").toBase64()));

    // The share refuses the old credentials; the device takes the change (its answer begins with 0).
    RecordingWebDAVListener before;
    ASSERT_TRUE(controller.GetDirectoryListingFromPath(QString(), QStringLiteral("shows/"), &before, QVariant()));
    ASSERT_TRUE(before.waitForCalls(1));
    EXPECT_TRUE(before.calls[0].startsWith(QLatin1String("ERROR 401"))) << before.calls[0].toStdString();
    ASSERT_TRUE(device.setHttpBehaviour(QStringLiteral("/set.cgi"), { { QStringLiteral("body_hex"), "00" } }));
    // The whole of "bad" is selected, so one Backspace empties the field and the "d" that follows
    // is all it holds. The double's fixed answer accepts whatever is sent.
    QTest::keyClick(window.CurrentField(), Qt::Key_Backspace);
    QTest::keyClicks(window.CurrentField(), QStringLiteral("d"));
    // A change to the current password takes back the mark of the last verdict.
    EXPECT_TRUE(window.CurrentIcon()->picture().isEmpty());
    QTest::mouseClick(window.OKButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.TitleLabel()->text() == QStringLiteral("Password changed."); }));
    EXPECT_EQ(window.CurrentIcon()->picture(), QStringLiteral("Validate_Good"));
    EXPECT_EQ(window.titleColorIndex(), 22);
    // The list names its type because the buttons and fields are of different classes, from which
    // no common one is deduced. After success all five are disabled, so no second request can
    // start before the window closes.
    for (QWidget *input : std::initializer_list<QWidget *> { window.OKButton(), window.CancelButton(),
                                                              window.CurrentField(), window.NewField(),
                                                              window.ConfirmField() })
        EXPECT_FALSE(input->isEnabled());
    EXPECT_EQ(controller.httpAuthCache(), QString::fromLatin1(QByteArray("admin:n3w").toBase64()));
    // The same listing as before the change, now sent with the new credentials: an entry comes
    // back in place of the 401.
    RecordingWebDAVListener after;
    ASSERT_TRUE(controller.GetDirectoryListingFromPath(QString(), QStringLiteral("shows/"), &after, QVariant()));
    ASSERT_TRUE(after.waitForCalls(1));
    EXPECT_TRUE(after.calls[0].startsWith(QLatin1String("ITEM"))) << after.calls[0].toStdString();
    // It closes by itself a second later.
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.isClosed(); }));
}

TEST_F(PasswordAtTheDevice, AnAnswerAfterCancelStillStoresTheNewPassword)
{
    // The answer is held for 300 ms, which leaves time to cancel and delete the window first.
    ASSERT_TRUE(device.setHttpBehaviour(QStringLiteral("/set.cgi"),
                                        { { QStringLiteral("body_hex"), "00" }, { QStringLiteral("delay_ms"), 300 } }));
    // Made with new so that it can be deleted while the request is still on its way.
    auto *window = new ChangePasswordWindow(&controller);
    window->show();
    type(*window, QStringLiteral("old"), QStringLiteral("n3w"));
    QTest::mouseClick(window->OKButton(), Qt::LeftButton);
    QTest::mouseClick(window->CancelButton(), Qt::LeftButton);
    EXPECT_TRUE(window->isClosed());
    // From here on the answer finds no window. The device has changed its password all the same,
    // so the controller must still learn the new one, or its later requests would be refused.
    delete window;
    ASSERT_TRUE(TestSupport::waitFor(
        [&] { return controller.httpAuthCache() == QString::fromLatin1(QByteArray("admin:n3w").toBase64()); }));
}

TEST_F(PasswordAtTheDevice, ARequestThatFailsSaysSoInRedAndKeepsTheFields)
{
    // A free port has no listener, so the connection fails without any verdict from a device.
    controller.ipAddress->setValue(QStringLiteral("127.0.0.1:%1").arg(TestSupport::freePort()));
    ChangePasswordWindow window(&controller);
    window.show();
    type(window, QStringLiteral("old"), QStringLiteral("n3w"));
    QTest::mouseClick(window.OKButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.titleColorIndex() == 40; }));
    // Only the start of the text is compared; the error number is left open.
    EXPECT_TRUE(window.TitleLabel()->text().startsWith(QLatin1String("The device did not answer (error ")));
    // The user can try again at once, with the typed passwords still in place.
    EXPECT_TRUE(window.OKButton()->isEnabled());
    EXPECT_EQ(window.NewField()->text(), QStringLiteral("n3w"));

    // No address at all: the request cannot start.
    QuietController nowhere;
    nowhere.hasPassword->setValue(true);
    ChangePasswordWindow second(&nowhere);
    type(second, QStringLiteral("old"), QStringLiteral("n3w"));
    QTest::mouseClick(second.OKButton(), Qt::LeftButton);
    // Checked without waiting: a request that cannot start is reported during the click itself.
    EXPECT_EQ(second.TitleLabel()->text(), QStringLiteral("The request could not be sent."));
    EXPECT_EQ(second.titleColorIndex(), 40);
}

// "None" is a secondary text: grey, but at the 4.5:1 a text needs on the
// window in both appearances, as measured from the painted word.
TEST(ChangePasswordChecks, NoneReadsOnTheWindowInBothAppearances)
{
    QuietController controller;
    controller.hasPassword->setValue(false);
    ChangePasswordWindow window(&controller);
    window.show();
    ASSERT_TRUE(window.NoneLabel()->isVisible());
    TestSupport::inEachAppearance([&](const QString &look) {
        // Taken anew for each appearance, so it shows the colours of that one.
        const QImage shot = window.grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        const QRect text(window.NoneLabel()->mapTo(&window, QPoint(0, 0)), window.NoneLabel()->size());
        // The label's place is in logical units, the picture's in pixels: at a ratio of 2, a label
        // at (20, 30) begins at pixel (40, 60).
        const QRect pixels(text.topLeft() * ratio, text.size() * ratio);
        EXPECT_GE(TestSupport::strongestContrast(shot, pixels), 4.5) << look.toStdString();
    });
}

TEST(ChangePasswordWindow, Screenshots)
{
    QuietController controller;
    controller.ipAddress->setValue(QStringLiteral("10.0.0.5"));
    controller.hasPassword->setValue(true);
    ChangePasswordWindow window(&controller);
    window.show();
    QTest::keyClicks(window.CurrentField(), QStringLiteral("old"));
    QTest::keyClicks(window.NewField(), QStringLiteral("new"));
    // Differs from "new" in its last letter, so the picture shows the bad mark beside the
    // confirmation.
    QTest::keyClicks(window.ConfirmField(), QStringLiteral("nex"));
    // Called directly, this puts the window in its refused state without a device to answer.
    window.PasswordRefused();
    SaveLightAndDark(window, QStringLiteral("password"));
}

} // namespace
