/*
 * Checks the splash window from opening to hand-over, its About form, its footer text and the
 * picture drawn ahead for it. The fixture's context holds callbacks that only count or answer, so
 * a test sees whether the navigator or an update check was asked for without starting either.
 * Tests call TimerAction() themselves instead of waiting for the timer. Open() returns the window
 * already open in the same mode, so windows left by one test must be gone before the next. The
 * picture tests keep a SplashPicture alive, fetch its image with Take() and compare it with the
 * picture drawn directly.
 */
#include "TestSupport.h"
#include "common/colors/Appearance.h"
#include "controls/containers/WindowRoles.h"
#include "controls/drawing/Pictures.h"
#include "tools/splash/SplashPicture.h"
#include "tools/splash/SplashWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The callbacks in the context capture this fixture, so no window may outlive it; TearDown() sees
// to that for windows made by Open().
class Launch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        context.versionText = QStringLiteral("6.0.0b2");
        context.buildDateTime = QDateTime(QDate(2026, 3, 30), QTime(17, 12));
        // Reads the member when called, not now, so a test can change the answer after SetUp().
        context.internetIsReachable = [this] { return reachable; };
        context.startUpdateCheck = [this] { ++checks; };
        context.showNavigator = [this] { ++navigators; };
    }
    void TearDown() override
    {
        // topLevelWidgets() returns a list of its own, so deleting a widget here does not disturb
        // the loop.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<SplashWindow *>(widget))
                delete widget;
        }
    }

    SplashContext context;
    bool reachable = true;
    int checks = 0;
    int navigators = 0;
};

} // namespace

TEST_F(Launch, TheSplashHandsOverAfterItsTimeAndChecksOnlyWhenReachable)
{
    for (const bool online : { true, false }) {
        reachable = online;
        // Both counters start again in each pass, so the expected values hold for that pass alone.
        checks = navigators = 0;
        // The second argument chooses the mode: false for the splash, true for the About box.
        QPointer<SplashWindow> splash = SplashWindow::Open(context, false);
        EXPECT_TRUE(splash->isVisible());
        EXPECT_EQ(splash->footerLabel()->text(), "Version 6.0.0b2 (Mar 30, 2026)");
        EXPECT_TRUE(splash->timer()->isActive());
        EXPECT_TRUE(splash->timer()->isSingleShot());
        EXPECT_EQ(splash->timer()->interval(), SplashWindow::kHandOverMs);
        // A click during the splash changes nothing.
        QTest::mouseClick(splash, Qt::LeftButton);
        EXPECT_TRUE(splash->isVisible());
        // A second call in the same mode gives the same window, not another one.
        EXPECT_EQ(SplashWindow::Open(context, false), splash.data());
        EXPECT_EQ(navigators, 0);
        // Stands in for the timer running out. The navigator opens in both passes, the update
        // check starts only in the online one.
        splash->TimerAction();
        EXPECT_EQ(checks, online ? 1 : 0);
        EXPECT_EQ(navigators, 1);
        // The window deletes itself after the hand-over. Waiting for that lets the next pass open
        // a new one.
        EXPECT_TRUE(TestSupport::waitFor([&] { return splash.isNull(); }));
    }
}

TEST_F(Launch, AboutDuringTheSplashOpensItsOwnBoxAndTheNavigatorStillOpens)
{
    WindowRoles::Install();
    QPointer<SplashWindow> splash = SplashWindow::Open(context, false);
    QPointer<SplashWindow> about = SplashWindow::Open(context, true);
    ASSERT_NE(splash.data(), about.data());
    EXPECT_TRUE(about->aboutMode());
    EXPECT_FALSE(splash->aboutMode());
    // One window is kept per mode: asking for About again finds the box, although the splash is
    // open too.
    EXPECT_EQ(SplashWindow::Open(context, true), about.data());
    EXPECT_EQ(about->footerLabel()->text(), splash->footerLabel()->text());
    EXPECT_EQ(about->accessibleName(), "About Ostrand Vavazi");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(about.data())->role(), QAccessible::Window);
    TestSupport::saveScreenshot(*splash, TestSupport::screenshotFolder() + "/splash-light.png");
    // The palette belongs to the whole application, so it is saved here and put back below;
    // otherwise later tests would run dark.
    const QPalette light = QApplication::palette();
    QApplication::setPalette(Appearance::DarkPalette());
    {
        // Built directly, because Open() would return the light About box that is already there.
        SplashWindow dark(context, true);
        // This window lives on the stack, so closing it must not delete it as well.
        dark.setAttribute(Qt::WA_DeleteOnClose, false);
        dark.show();
        TestSupport::saveScreenshot(dark, TestSupport::screenshotFolder() + "/about-dark.png");
    }
    QApplication::setPalette(light);

    splash->TimerAction();
    EXPECT_EQ(navigators, 1);
    EXPECT_EQ(checks, 1);
    // The About box's own time passes without effect; a click closes it.
    about->TimerAction();
    EXPECT_EQ(navigators, 1);
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(about->isVisible());
    QTest::mouseClick(about, Qt::LeftButton);
    EXPECT_TRUE(TestSupport::waitFor([&] { return about.isNull() && splash.isNull(); }));
    // With the first box gone, Open() has to make a new one; TearDown() deletes it.
    QPointer<SplashWindow> again = SplashWindow::Open(context, true);
    EXPECT_TRUE(again->isVisible());
}

TEST_F(Launch, ThePreReleaseBannerShowsItsPictureOnceShown)
{
    SplashWindow *splash = SplashWindow::Open(context, false);
    auto *banner = splash->findChild<QLabel *>(QStringLiteral("PreReleaseBanner"));
    ASSERT_TRUE(banner);
    EXPECT_FALSE(banner->isVisible());
    // Showing the label is all it takes for it to have its picture.
    banner->show();
    EXPECT_FALSE(banner->pixmap().isNull());
    // The size is counted in logical units: at a ratio of 2, a pixmap of 214 x 214 pixels still
    // gives 107 x 107.
    EXPECT_EQ(banner->pixmap().deviceIndependentSize().toSize(), QSize(107, 107)) << "the picture's own size";
}

TEST(SplashFooter, ShowsTheBuildDateNotToday)
{
    // The two times lie at the ends of a day, 0:00 and 23:59, and neither may move the date. A day
    // below ten has no leading zero.
    EXPECT_EQ(SplashWindow::FooterText("6.0.0b2", QDateTime(QDate(2026, 3, 30), QTime(0, 0))),
              "Version 6.0.0b2 (Mar 30, 2026)");
    EXPECT_EQ(SplashWindow::FooterText("6.1", QDateTime(QDate(2027, 11, 5), QTime(23, 59))), "Version 6.1 (Nov 5, 2027)");
}

namespace {

// The picture as the splash's window draws it without one drawn ahead.
QImage DrawnInPlace(qreal ratio, QImage::Format format)
{
    // The image has size times ratio pixels; the ratio set next lets the painter go on in logical
    // units. The window colour goes in first, so that see-through parts blend as they do in the
    // window.
    QImage image(SplashWindow::kSize * ratio, format);
    image.setDevicePixelRatio(ratio);
    image.fill(QApplication::palette().window().color());
    QPainter painter(&image);
    Pictures::Draw(&painter, QRectF(QPointF(0, 0), SplashWindow::kSize), SplashWindow::PictureName());
    return image;
}

} // namespace

TEST(SplashPicture, DrawnAheadItGivesThePixelsOfThePictureDrawnInPlace)
{
    for (const qreal ratio : { 1.0, 2.0 }) {
        for (const QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied }) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", format " << format);
            const QImage inPlace = DrawnInPlace(ratio, format);
            // Must stay alive until Take() below: the picture is handed out only during this
            // object's life.
            const SplashPicture ahead(SplashWindow::PictureName(), SplashWindow::kSize, false, ratio);
            const QImage picture = SplashPicture::Take(SplashWindow::PictureName(), SplashWindow::kSize, false, ratio);
            ASSERT_FALSE(picture.isNull());
            QImage drawn(SplashWindow::kSize * ratio, format);
            drawn.setDevicePixelRatio(ratio);
            drawn.fill(QApplication::palette().window().color());
            // The unnamed painter ends with this statement, so the image is finished before it is
            // compared.
            QPainter(&drawn).drawImage(QPointF(0, 0), picture);
            EXPECT_TRUE(drawn == inPlace);
        }
    }
}

TEST(SplashPicture, IsHandedOutOnceAndOnlyForWhatItWasDrawnFor)
{
    const QString name = SplashWindow::PictureName();
    const QSize size = SplashWindow::kSize;
    {
        const SplashPicture ahead(name, size, false, 1.0);
        struct Ask
        {
            const char *what;
            QString name;
            QSize size;
            bool dark;
            qreal ratio;
        };
        // Each request differs from the prepared picture in one property. These misses must not
        // use it up, as the right request after them still has to get it.
        for (const Ask &ask : { Ask { "another picture", QStringLiteral("PreRelease"), size, false, 1.0 },
                                Ask { "another size", name, QSize(320, 180), false, 1.0 },
                                Ask { "the dark appearance", name, size, true, 1.0 },
                                Ask { "another ratio", name, size, false, 2.0 } })
            EXPECT_TRUE(SplashPicture::Take(ask.name, ask.size, ask.dark, ask.ratio).isNull()) << ask.what;
        EXPECT_FALSE(SplashPicture::Take(name, size, false, 1.0).isNull());
        EXPECT_TRUE(SplashPicture::Take(name, size, false, 1.0).isNull()) << "handed out twice";
    }
    EXPECT_TRUE(SplashPicture::Take(name, size, false, 1.0).isNull()) << "after its end";
    // A ratio that gives no whole number of pixels draws nothing ahead.
    const SplashPicture fractional(name, size, false, 1.25);
    EXPECT_TRUE(SplashPicture::Take(name, size, false, 1.25).isNull());
}

TEST_F(Launch, TheSplashShowsThePictureDrawnAheadAsItWouldDrawItItself)
{
    QImage ahead;
    {
        const SplashPicture picture(SplashWindow::PictureName(), SplashWindow::kSize, Appearance::IsDark(), 1.0);
        SplashWindow splash(context, true);
        ahead = splash.grab().toImage();
        // Nothing left to take proves that the window used the prepared picture. Without this
        // check, the comparison below could pass with both windows drawing for themselves.
        EXPECT_TRUE(SplashPicture::Take(SplashWindow::PictureName(), SplashWindow::kSize, Appearance::IsDark(), 1.0)
                        .isNull())
            << "the window did not take the picture";
    }
    // The prepared picture has ended by now, so this window has to draw its own.
    SplashWindow inPlace(context, true);
    EXPECT_TRUE(ahead == inPlace.grab().toImage());
}
