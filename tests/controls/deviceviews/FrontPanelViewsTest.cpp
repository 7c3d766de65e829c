/*
 * Drives the front panel widgets by hand and checks the colours, signals and messages that come
 * out. Time moves only when a test steps the shared BlinkClock, touches go straight to a widget
 * through Mouse, and pictures are taken by Render and read by Pixel as plain RGB. The clock and
 * the appearance are singletons shared by every test in the process, so a test that changes either
 * puts it back: the fixture does so in TearDown, the plain tests at their end. The touchscreen
 * tests also count sent messages and decoded pictures, to pin down when the view does nothing.
 */
#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/deviceviews/FunctionButtonPanel.h"
#include "controls/deviceviews/LCDView.h"
#include "controls/deviceviews/LEDIndicator.h"
#include "controls/deviceviews/MVMenuButtonThumbnail.h"
#include "controls/deviceviews/TouchscreenView.h"
#include "controls/drawing/BlinkClock.h"
#include "controls/drawing/Pictures.h"
#include "device/controller/Morvantis.h"

#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// With the clock in manual mode only Step() moves it on, so each tick in a test stands for one
// known phase.
class ManualClock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BlinkClock::instance().setManual(true);
        BlinkClock::instance().setPhase(7); // the next step is phase 0
    }
    void TearDown() override
    {
        // TearDown still runs when an ASSERT ends a test early, so a failed test does not leave
        // the clock stopped for the next one.
        BlinkClock::instance().setManual(false);
        Appearance::instance().setOverride(Appearance::Mode::FollowPalette);
    }
};

// The event is delivered before the call returns and without any hit testing, so a point outside
// the widget reaches it too, like the release at (900, 300) on a panel of 472 by 56.
void Mouse(QWidget &w, QEvent::Type type, QPoint at)
{
    // Qt expects the buttons still held after the event: none once the left one is released, the
    // left one for a press or a move.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, w.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &event);
}

QImage Render(QWidget &w)
{
    QImage image(w.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so what the widget leaves unpainted needs a known
    // value.
    image.fill(Qt::transparent);
    w.render(&image);
    return image;
}

// Alpha is masked off so that results compare with 0xRRGGBB literals; QColor::rgb() carries alpha
// 0xFF, so callers mask that side as well.
QRgb Pixel(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFFu;
}

// A touchscreen's picture of one colour, as PNG.
QByteArray FlatPNG(QColor colour, QSize size = QSize(480, 128))
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return data;
}

} // namespace

// ---- Function keys

TEST(FunctionButtonPanel, FlashPatternsOverEveryPhase)
{
    // Lit phases per pattern, as bit n for phase n.
    const quint8 lit[16] = { 0xFF, 0x0F, 0x33, 0x55, 0x03, 0x3F, 0x01, 0x05,
                             0x15, 0xFE, 0xEE, 0x27, 0xF0, 0xCC, 0xAA, 0x50 };
    // Pattern 1 is 0x0F, lit in steps 0 to 3 and dark in 4 to 7; pattern 3 is 0x55, lit in the
    // even steps.
    for (int pattern = 0; pattern < 16; ++pattern)
        for (int step = 0; step < 8; ++step)
            EXPECT_EQ(FunctionButtonPanel::GetFunctionFlashState(quint8(pattern), step), bool((lit[pattern] >> step) & 1))
                << "pattern " << pattern << " step " << step;
    // Bytes past the 16 patterns count as steadily lit.
    for (int step = 0; step < 8; ++step) {
        EXPECT_TRUE(FunctionButtonPanel::GetFunctionFlashState(16, step));
        EXPECT_TRUE(FunctionButtonPanel::GetFunctionFlashState(255, step));
    }
}

TEST_F(ManualClock, FunctionKeysFlashOnTheSharedClock)
{
    FunctionButtonPanel panel;
    panel.resize(472, 56);
    panel.show();
    for (int i = 0; i < 8; ++i) {
        panel.setOnColor(i, Qt::red);
        panel.setOffColor(i, Qt::blue);
        panel.setFlash(i, quint8(i + 1)); // patterns 1 to 8
    }
    // Colours wait for the tick.
    EXPECT_EQ(panel.shownColor(0), QColor(Qt::black));
    // The fixture left the phase at 7, so the first step gives 0 and eight steps cover the whole
    // cycle.
    for (int step = 0; step < 8; ++step) {
        BlinkClock::instance().Step();
        // Fatal, because with the step out of line every colour comparison below would fail as
        // well.
        ASSERT_EQ(panel.flashStep(), step);
        for (int i = 0; i < 8; ++i) {
            const bool on = FunctionButtonPanel::GetFunctionFlashState(quint8(i + 1), step);
            EXPECT_EQ(panel.shownColor(i), on ? QColor(Qt::red) : QColor(Qt::blue)) << i << " at " << step;
        }
    }
    // Keys beyond the count are not animated.
    panel.setButtonCount(2);
    // Pattern 0 is always lit, so an animated key 5 would turn green at the next step. It keeps
    // the blue from step 7 instead, since its old pattern 6 is lit in phase 0 only.
    panel.setOnColor(5, Qt::green);
    panel.setFlash(5, 0);
    BlinkClock::instance().Step();
    EXPECT_NE(panel.shownColor(5), QColor(Qt::green));
    panel.hide();
    // Hiding the panel is enough to take it off the clock; it need not be destroyed.
    EXPECT_EQ(BlinkClock::instance().listenerCount(), 0);
}

TEST(FunctionButtonPanel, PressAndReleaseRaisePairs)
{
    FunctionButtonPanel panel;
    panel.resize(472, 56); // gap 7, keys 52.875 wide
    QSignalSpy events(&panel, &FunctionButtonPanel::ButtonEvent);

    // Before any paint: the keys come from the geometry.
    EXPECT_EQ(panel.IndexForCoordinates(3 * 59 + 30, 20), 3);
    Mouse(panel, QEvent::MouseButtonPress, { 3 * 59 + 30, 20 });
    EXPECT_EQ(panel.highlightedButton(), 3);
    // The release is reported for the key that was pressed, not for what lies under the pointer,
    // so a listener gets a release for its press even when the pointer has left the panel.
    Mouse(panel, QEvent::MouseButtonRelease, { 900, 300 }); // released outside
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events.at(0), (QList<QVariant> { 3, true }));
    EXPECT_EQ(events.at(1), (QList<QVariant> { 3, false }));
    EXPECT_EQ(panel.highlightedButton(), -1);

    // The gap between keys 0 and 1 (53 to 59) hits nothing.
    events.clear();
    Mouse(panel, QEvent::MouseButtonPress, { 56, 20 });
    Mouse(panel, QEvent::MouseButtonRelease, { 56, 20 });
    EXPECT_EQ(events.size(), 0);
    EXPECT_EQ(panel.highlightedButton(), -1);

    // Two keys: the slots stay eighths, only the two leftmost answer.
    panel.setButtonCount(2);
    // x = 70 lies in key 1 (59.9 to 112.7) and x = 130 in slot 2 (119.7 to 172.6), which no longer
    // answers. Were two keys stretched over the panel, each would be 232.5 wide and both points
    // would hit key 0.
    EXPECT_EQ(panel.IndexForCoordinates(70, 20), 1);
    EXPECT_EQ(panel.IndexForCoordinates(130, 20), -1);
}

TEST(FunctionButtonPanel, PressedKeyIsDarkened)
{
    Appearance::instance().setOverride(Appearance::Mode::Light);
    BlinkClock::instance().setManual(true);
    FunctionButtonPanel panel;
    panel.resize(472, 56);
    panel.show();
    panel.setOnColor(0, QColor(200, 100, 40));
    BlinkClock::instance().Step();
    EXPECT_EQ(Pixel(Render(panel), 6, 50), QColor(200, 100, 40).rgb() & 0xFFFFFFu);
    Mouse(panel, QEvent::MouseButtonPress, { 20, 20 });
    // Each channel is halved, and the press alone changes the picture: the clock is not stepped in
    // between.
    EXPECT_EQ(Pixel(Render(panel), 6, 50), QColor(100, 50, 20).rgb() & 0xFFFFFFu);
    Mouse(panel, QEvent::MouseButtonRelease, { 20, 20 });
    BlinkClock::instance().setManual(false);
    Appearance::instance().setOverride(Appearance::Mode::FollowPalette);
}

// ---- Indicator LED

TEST_F(ManualClock, LEDRepaintsOnlyWhenItsColourChanges)
{
    LEDIndicator led;
    led.setOnColor(Qt::red);
    led.setOffColor(Qt::black);
    led.setFlashType(1); // four ticks lit, four dark
    // The indicator is on the clock although it was never shown.
    EXPECT_EQ(BlinkClock::instance().listenerCount(), 1);
    QList<QColor> seen;
    for (int i = 0; i < 8; ++i) {
        BlinkClock::instance().Step();
        seen.append(led.color());
    }
    EXPECT_EQ(seen, (QList<QColor> { Qt::red, Qt::red, Qt::red, Qt::red, Qt::black, Qt::black, Qt::black, Qt::black }));
    // Type numbers differ from the function keys' patterns, where 5 flashes (0x3F). The last tick
    // left the indicator dark, so the red below must come from this call, without a further step.
    led.setFlashType(5); // steady: off the clock
    EXPECT_EQ(BlinkClock::instance().listenerCount(), 0);
    EXPECT_EQ(led.color(), QColor(Qt::red));
    // A byte: red steady over nothing.
    led.SetFromPCBIndicatorValue(1, true);
    EXPECT_EQ(led.color(), led.onColor());
}

// ---- LCD

TEST(LCDView, CornerFieldsBuildTheRows)
{
    LCDView lcd;
    const QString thirty(30, QLatin1Char('L'));
    const QString twenty(20, QLatin1Char('R'));
    lcd.setTextTL(thirty);
    lcd.setTextTR(twenty);
    EXPECT_EQ(lcd.text().size(), 80);
    // The right field wins where the two overlap: its 20 characters take columns 20 to 39 and only
    // 20 of the 30 on the left remain.
    EXPECT_EQ(lcd.text().left(40), QString(20, QLatin1Char('L')) + twenty);
    lcd.setTextTR(QString(45, QLatin1Char('x')));
    // A right field longer than the row is cut to 40 and hides the left one completely.
    EXPECT_EQ(lcd.text().left(40), QString(40, QLatin1Char('x')));

    // Setting the whole text empties the corner fields, so a later corner write does not bring old
    // ones back.
    lcd.setText(QStringLiteral("whole"));
    for (const QString &field : { lcd.textTL(), lcd.textTR(), lcd.textBL(), lcd.textBR() })
        EXPECT_TRUE(field.isEmpty());
    EXPECT_EQ(lcd.text(), QStringLiteral("whole"));
    lcd.setTextBR(QStringLiteral("12:00"));
    // A corner write builds both rows from the fields alone, so "whole" is gone: 75 spaces and 5
    // characters make 80.
    EXPECT_EQ(lcd.text(), QString(75, QLatin1Char(' ')) + QStringLiteral("12:00"));
    lcd.setTextBL(QStringLiteral("Show"));
    // The bottom row is 4 characters, 31 spaces and 5 characters, 40 in all.
    EXPECT_EQ(lcd.text().mid(40), QStringLiteral("Show") + QString(31, QLatin1Char(' ')) + QStringLiteral("12:00"));
}

TEST(LCDView, BacklightMixesTowardsGrey)
{
    Appearance::instance().setOverride(Appearance::Mode::Light);
    LCDView lcd;
    lcd.setBacklightColor(QColor(0xF2, 0xFA, 0xFF));
    lcd.setBacklight(0);
    // Level 0 gives this grey whatever the backlight colour is, and level 255 gives the colour
    // itself.
    EXPECT_EQ(lcd.fillColor(), QColor(0x8F, 0x8F, 0x88));
    lcd.setBacklight(255);
    EXPECT_EQ(lcd.fillColor(), QColor(0xF2, 0xFA, 0xFF));
    lcd.setBacklightColor(Qt::black); // the control background
    EXPECT_EQ(lcd.fillColor(), ColorExtensions::UIColor(2));
    lcd.setBacklight(0);
    EXPECT_EQ(lcd.fillColor(), QColor(0x8F, 0x8F, 0x88));
    Appearance::instance().setOverride(Appearance::Mode::FollowPalette);
}

TEST(LCDView, TwoRowsOfFortyCellsFromTheSheet)
{
    const QImage sheet(Pictures::FileFor(QStringLiteral("LCD_10x16"), false));
    ASSERT_FALSE(sheet.isNull());
    ASSERT_EQ(sheet.width(), 320);
    // The sheet holds 32 codes a row, each 10 by 16: 'A' is 65, so column 1 of row 2, at (10, 32).
    const auto cell = [&](int code) { return sheet.copy((code % 32) * 10, (code / 32) * 16, 10, 16); };

    LCDView lcd;
    lcd.setSize(2);
    lcd.resize(502, 57);
    lcd.setBacklightColor(QColor(0xF2, 0xFA, 0xFF));
    // Empty: fill and frame only.
    const QImage empty = Render(lcd);
    EXPECT_EQ(Pixel(empty, 100, 30), 0xF2FAFFu);

    QString text(80, QLatin1Char(' '));
    text[0] = QLatin1Char('A');
    text[39] = QLatin1Char('Z');
    text[40] = QChar(229); // drawn from cell 24
    text[79] = QLatin1Char('9');
    lcd.setText(text + QStringLiteral("!")); // the 81st goes on along the bottom row
    const QImage shown = Render(lcd);
    // Builds the expected cell by drawing the glyph over the fill colour, then compares both as
    // RGB32 so that alpha plays no part.
    const auto same = [&](int code, int x, int y) {
        QImage expected(10, 16, QImage::Format_ARGB32);
        expected.fill(QColor(0xF2, 0xFA, 0xFF));
        QPainter p(&expected);
        p.drawImage(0, 0, cell(code));
        p.end();
        return shown.copy(x, y, 10, 16).convertToFormat(QImage::Format_RGB32) == expected.convertToFormat(QImage::Format_RGB32);
    };
    // Cells repeat every 12 pixels across and 20 down from (12, 12), so column 39 starts at 12 +
    // 39 * 12 = 480 and the bottom row at 32.
    EXPECT_TRUE(same('A', 12, 12));
    EXPECT_TRUE(same('Z', 12 + 39 * 12, 12));
    EXPECT_TRUE(same(24, 12, 12 + 20));
    EXPECT_TRUE(same('9', 12 + 39 * 12, 32));
    EXPECT_TRUE(same(' ', 24, 12)); // a space shows the background
    // A code past the sheet draws a blank cell.
    lcd.setText(QString(QChar(0x263A)));
    EXPECT_TRUE(Render(lcd).copy(12, 12, 10, 16) == empty.copy(12, 12, 10, 16));

    // A dim backlight takes the light-ink twin.
    EXPECT_EQ(LCDView::SheetName(2, true), QStringLiteral("LCD_10x16_Dark"));
    EXPECT_EQ(LCDView::SheetName(0, false), QStringLiteral("LCD_5x8"));
}

// ---- Touchscreen

namespace {

class TouchRecorder : public Morvantis
{
public:
    // Keeps each message in the order sent; the event is 1 for a press, 2 for a move and 0 for a
    // release.
    void SendFrontPanelEventMessage(qint16 event, qint16 x, qint16 y) override { sent.append({ event, x, y }); }
    QList<QList<int>> sent;
};

} // namespace

TEST(TouchscreenView, TouchesMovesAndReleases)
{
    TouchRecorder controller;
    TouchscreenView view;
    view.resize(480, 128);
    view.setMorvantis(&controller);

    Mouse(view, QEvent::MouseButtonPress, { 10, 20 });
    Mouse(view, QEvent::MouseMove, { 10, 20 });
    Mouse(view, QEvent::MouseMove, { 11, 20 });
    Mouse(view, QEvent::MouseMove, { 600, 20 });
    Mouse(view, QEvent::MouseButtonRelease, { 600, 20 });
    // Five events give three messages. The move to the same point and the move outside the view
    // send nothing, and the release outside reports the last point sent, (11, 20).
    EXPECT_EQ(controller.sent, (QList<QList<int>> { { 1, 10, 20 }, { 2, 11, 20 }, { 0, 11, 20 } }));

    controller.sent.clear();
    // The last pixel inside a view of 480 by 128, so the edge itself still counts as a touch.
    Mouse(view, QEvent::MouseButtonPress, { 479, 127 });
    Mouse(view, QEvent::MouseButtonRelease, { 479, 127 });
    EXPECT_EQ(controller.sent, (QList<QList<int>> { { 1, 479, 127 }, { 0, 479, 127 } }));

    // Without a controller nothing is sent and nothing breaks.
    view.setMorvantis(nullptr);
    Mouse(view, QEvent::MouseButtonPress, { 5, 5 });
    Mouse(view, QEvent::MouseButtonRelease, { 5, 5 });
    EXPECT_EQ(controller.sent.size(), 2);
}

TEST(TouchscreenView, ImagesFromPNGData)
{
    const QByteArray png = FlatPNG(QColor(10, 200, 30));
    TouchscreenView view;
    view.resize(480, 128);
    view.SetPNGData(png);
    EXPECT_EQ(view.image().size(), QSize(480, 128));
    EXPECT_EQ(Pixel(Render(view), 100, 100), 0x0AC81Eu);
    view.SetPNGData(QByteArray());
    EXPECT_TRUE(view.image().isNull());
    // A good picture comes first, so the check shows that unreadable data clears it rather than
    // leaving it in place.
    view.SetPNGData(png);
    view.SetPNGData(QByteArrayLiteral("GIF89a not a png"));
    EXPECT_TRUE(view.image().isNull());
}

// A picture that covers the view is all that paints there; without one, or
// with a smaller one, what lies beneath shows again.
TEST(TouchscreenView, ACoveringPictureIsAllThatPaintsThereAndWithoutOneWhatLiesBeneathShows)
{
    QWidget beneath;
    QPalette palette = beneath.palette();
    palette.setColor(QPalette::Window, QColor(200, 0, 200));
    beneath.setPalette(palette);
    beneath.setAutoFillBackground(true);
    beneath.resize(500, 150);
    // The parent owns the view and deletes it when the test ends.
    auto *view = new TouchscreenView(&beneath);
    view->setGeometry(0, 0, 480, 128);
    const auto shown = [&](int x, int y) { return beneath.grab().toImage().pixel(x, y) & 0xFFFFFFu; };

    EXPECT_EQ(shown(200, 100), 0xC800C8u);
    // With this attribute set Qt may skip painting what lies beneath, so it has to be off whenever
    // the picture does not cover the view.
    EXPECT_FALSE(view->testAttribute(Qt::WA_OpaquePaintEvent));
    view->SetPNGData(FlatPNG(QColor(0, 90, 0)));
    EXPECT_EQ(shown(200, 100), 0x005A00u);
    EXPECT_TRUE(view->testAttribute(Qt::WA_OpaquePaintEvent));
    view->SetPNGData(FlatPNG(QColor(0, 0, 90), QSize(100, 50)));
    // The picture is decoded by painting, and only then is its size known, so one grab has to come
    // before the attribute is read.
    shown(0, 0);
    EXPECT_FALSE(view->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_EQ(shown(10, 10), 0x00005Au);
    EXPECT_EQ(shown(200, 100), 0xC800C8u);
    view->SetPNGData(QByteArray());
    EXPECT_EQ(shown(10, 10), 0xC800C8u);
    EXPECT_FALSE(view->testAttribute(Qt::WA_OpaquePaintEvent));
}

// Pictures that come faster than the view paints, or while it is hidden, are
// not decoded: the one painted is, once.
TEST(TouchscreenView, DecodesOnlyThePictureItPaints)
{
    TouchscreenView view;
    view.resize(480, 128);
    for (int n = 1; n <= 5; ++n)
        view.SetPNGData(FlatPNG(QColor(n * 10, 0, 0)));
    EXPECT_EQ(view.decodes(), 0);
    // Only the fifth picture is painted: red 5 * 10 = 50, which is 0x32.
    EXPECT_EQ(Pixel(Render(view), 10, 10), 0x320000u);
    EXPECT_EQ(view.decodes(), 1);
    // Painted again without new data: nothing decoded again.
    Render(view);
    EXPECT_EQ(view.decodes(), 1);
    view.SetPNGData(FlatPNG(QColor(0, 0, 90)));
    // Asking for the image decodes waiting data too, without a paint, and counts as a decode.
    EXPECT_EQ(view.image().pixel(10, 10) & 0xFFFFFFu, 0x00005Au);
    EXPECT_EQ(view.decodes(), 2);
}

TEST(MVMenuButtonThumbnail, ARingInItsColour)
{
    MVMenuButtonThumbnail ring;
    ring.resize(16, 16);
    ring.setBorderColor(QColor(0x00, 0xFF, 0x44));
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Drawing the window background would fill the middle, and the alpha check below could not
    // tell a clear centre from a painted one.
    ring.render(&image, QPoint(), QRegion(), QWidget::DrawChildren); // no window ground
    const QRgb onRing = image.pixel(8, 1);
    // Ranges around 0x00FF44, whose blue is 68, rather than an exact match.
    EXPECT_TRUE(qRed(onRing) < 16 && qGreen(onRing) > 240 && qBlue(onRing) > 50 && qBlue(onRing) < 90) << std::hex << onRing;
    EXPECT_EQ(qAlpha(image.pixel(8, 8)), 0);    // the middle stays clear
}
