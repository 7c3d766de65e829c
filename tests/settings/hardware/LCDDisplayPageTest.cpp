// The Display page of a second-generation show: the four corner fields and
// the backlight read, shown, sent live at the user's changes only and written
// back as read; the sample and its live turn at the device's "FPIN".
#include "CaseNames.h"
#include "HardwareFixture.h"
#include "WheelNotch.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperSlider.h"
#include "controls/SuperTextField.h"
#include "controls/deviceviews/LCDView.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "settings/hardware/LCDDisplayEditorPanel.h"

#include <QLabel>
#include <functional>

namespace {

class LCDPage : public HardwareFixture
{
protected:
    // Model 208 selects this page. The lcd argument may be empty, for a show without that group.
    // The result is null if the page does not appear in time, so callers assert it before use.
    LCDDisplayEditorPanel *openLCD(const QByteArray &lcd)
    {
        open("preferredModel = 208;\n" + lcd, QStringLiteral("Display"));
        return waitForPage<LCDDisplayEditorPanel>();
    }
};

} // namespace

// Each row stores one top-left code, opens the page, changes a different corner and applies. The
// top-left code must survive that write, whether it is known, unknown or missing.
TEST_P(LCDPage, CornerCodesAreShownAndWrittenBackAsStored)
{
    const struct
    {
        const char *value; // the stored top-left code; none for a missing key
        // Both the index the menu reports and the code written back. A missing key reads as -1,
        // which differs from a stored 0, shown as "None".
        qint64 reported;
        const char *shown;
        const char *sample;
    } table[] = {
        { "0", 0, "None", "" },
        { "1", 1, "Device Name", "Morvantis 2" },
        { "17", 17, "Unknown (17)", "?" },
        { nullptr, -1, "", "?" },
    };
    for (const auto &row : table) {
        // For the row without a value the whole line is left out, so the key is really missing and
        // not merely empty.
        const QByteArray corner = row.value ? QByteArray("  top-left = ") + row.value + ";\n" : QByteArray();
        LCDDisplayEditorPanel *page = openLCD("lcd = {\n" + corner + "  top-right = 11;\n};\n");
        ASSERT_TRUE(page);
        EXPECT_EQ(page->PopupMenuTL()->itemIndex(), row.reported) << row.shown;
        EXPECT_EQ(page->PopupMenuTL()->currentText(), row.shown);
        EXPECT_EQ(page->LCDSample()->textTL(), row.sample);
        EXPECT_EQ(page->LCDSample()->textTR(), "IP: xx.xx.xx.xx");
        EXPECT_FALSE(panel->touched()) << row.shown << ": a stored code is no change";
        // Another change applied: the corner goes back as it was read.
        choose(page->PopupMenuBR(), 12);
        apply();
        libconfig::Config cfg;
        ASSERT_TRUE(stored(cfg));
        // libconfig's lookup throws on a missing key, so these lines also prove that all four
        // corners are written. The bottom-left one was never stored and comes out as -1.
        EXPECT_EQ(int(cfg.lookup("lcd.top-left")), row.reported) << row.shown;
        EXPECT_EQ(int(cfg.lookup("lcd.top-right")), 11);
        EXPECT_EQ(int(cfg.lookup("lcd.bottom-left")), -1);
        EXPECT_EQ(int(cfg.lookup("lcd.bottom-right")), 12);
        // Closes the container, so that the next row starts from its own configuration and not
        // from this row's edits.
        f.view->ShowPanel(nullptr, {});
    }
}

// The slider works in per cent, the file in levels up to 255: 128 is 50.2 % and shows as 50.
// Levels outside the range are pinned for display only, so 300 shows 100 but is written back as
// 300.
TEST_P(LCDPage, ABacklightIsShownAsAPercentageAndKeptAsRead)
{
    const struct
    {
        const char *stored;
        int percent;
        // Without a stored level the page shows 100 % and the apply writes 255.
        int written;
    } table[] = { { "0", 0, 0 }, { "128", 50, 128 }, { "255", 100, 255 }, { "300", 100, 300 }, { "-5", 0, -5 },
                  { nullptr, 100, 255 } };
    for (const auto &row : table) {
        LCDDisplayEditorPanel *page
            = openLCD(row.stored ? QByteArray("lcd = { backlight = ") + row.stored + "; };\n" : QByteArray());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->BrightnessSlider()->value(), row.percent) << row.stored;
        EXPECT_EQ(page->BrightnessField()->text(), QString::number(row.percent));
        EXPECT_FALSE(panel->touched()) << row.stored;
        // Apply needs some change. A corner is chosen so that the brightness itself stays
        // untouched and its write-back can be checked.
        choose(page->PopupMenuTL(), 16);
        apply();
        libconfig::Config cfg;
        ASSERT_TRUE(stored(cfg));
        EXPECT_EQ(int(cfg.lookup("lcd.backlight")), row.written) << row.stored;
        EXPECT_EQ(int(cfg.lookup("lcd.top-left")), 16);
        f.view->ShowPanel(nullptr, {});
    }
}

TEST_P(LCDPage, OnlyTheUsersChoicesReachTheDeviceAndRevertSendsTheStored)
{
    LCDDisplayEditorPanel *page = openLCD("lcd = {\n  top-left = 1;\n  top-right = 16;\n  backlight = 128;\n};\n");
    ASSERT_TRUE(page);
    // Each code differs from what its corner holds (1, 16 and twice -1), so every choice is a real
    // change and sends one request.
    const qint64 codes[4] = { 11, 0, 2, 9 };
    for (int corner = 1; corner <= 4; ++corner) {
        choose(page->CornerMenu(corner), codes[corner - 1]);
        // Corners count from 1: top-left, top-right, bottom-left, bottom-right. Each request is
        // awaited before the next choice.
        expectSent(QStringLiteral("dst=lcd&field=%1&id=%2").arg(corner).arg(codes[corner - 1]));
    }
    EXPECT_EQ(page->LCDSample()->textTL(), "IP: xx.xx.xx.xx");
    EXPECT_EQ(page->LCDSample()->textBL(), "MMM DD, YYYY HH:MM:SS PM");
    page->BrightnessSlider()->setFocus();
    QTest::keyClick(page->BrightnessSlider(), Qt::Key_Right);
    // One key step goes from 50 to 51 %, and 51 % of 255 is 130.05, cut to 130. Read back, 130 is
    // 50.98 %, which would be cut to 50, so the field must keep the percentage the user chose.
    expectSent("dst=lcd&backlight=130");
    EXPECT_EQ(page->backlight(), 130);
    EXPECT_EQ(page->BrightnessField()->text(), "51") << "the chosen percentage, not the one 130 reads as";
    QTest::keyClick(page->BrightnessSlider(), Qt::Key_Left);
    expectSent("dst=lcd&backlight=128");
    // Computed afresh, 50 % would be 127.5, cut to 127. The stored level has to win, or a step up
    // and back would leave a change behind.
    EXPECT_EQ(page->backlight(), 128) << "back at 50 % is the stored 128";
    revert();
    EXPECT_EQ(page->PopupMenuTL()->itemIndex(), 1);
    EXPECT_EQ(page->PopupMenuTR()->itemIndex(), 16);
    EXPECT_EQ(page->PopupMenuBL()->itemIndex(), -1);
    EXPECT_FALSE(panel->touched());
    if (live()) {
        // Every changed corner back to its stored code; the brightness was not changed.
        QSet<QString> restored;
        for (int n = 0; n < 4; ++n)
            restored << nextSetting();
        // A set, because the order of the four requests does not matter. A request sent twice
        // would leave fewer than four entries and fail.
        EXPECT_EQ(restored, QSet<QString>({ "dst=lcd&field=1&id=1", "dst=lcd&field=2&id=16", "dst=lcd&field=3&id=-1",
                                            "dst=lcd&field=4&id=-1" }));
        // One more change shows that nothing else came between: the refill sent nothing.
        QTest::keyClick(page->BrightnessSlider(), Qt::Key_PageUp);
        // A page step is 20, so 50 becomes 70 %, and 178.5 is cut to 178.
        EXPECT_EQ(nextSetting(), "dst=lcd&backlight=178");
    }
}

// A notch of the wheel over a corner's menu or the backlight's slider, the
// control focused or not, is no choice: the page shows what it read, Apply
// stays off and the device hears nothing.
TEST_P(LCDPage, TheWheelOverAMenuOrTheSliderChangesNothing)
{
    LCDDisplayEditorPanel *page
        = openLCD("lcd = {\n  top-left = 1;\n  top-right = 16;\n  backlight = 128;\n};\n");
    ASSERT_TRUE(page);
    const struct
    {
        const char *name;
        QWidget *control;
        // Read through a function, because the value is needed both before and after each notch.
        // The slider's entry reads the level, which is finer than the percentage.
        std::function<qint64()> value;
    } controls[] = {
        { "top-left menu", page->CornerMenu(1),
          [page] {
              return page->CornerMenu(1)->itemIndex();
          } },
        { "top-right menu", page->CornerMenu(2),
          [page] {
              return page->CornerMenu(2)->itemIndex();
          } },
        { "bottom-left menu", page->CornerMenu(3),
          [page] {
              return page->CornerMenu(3)->itemIndex();
          } },
        { "bottom-right menu", page->CornerMenu(4),
          [page] {
              return page->CornerMenu(4)->itemIndex();
          } },
        { "backlight slider", page->BrightnessSlider(),
          [page] {
              return qint64(page->backlight());
          } },
    };
    for (const auto &c : controls) {
        for (const bool focused : { false, true }) {
            SCOPED_TRACE(std::string(c.name) + (focused ? ", focused" : ", not focused"));
            // The unfocused pass parks the focus in the brightness field, so the control cannot
            // still hold it from an earlier pass.
            if (focused)
                c.control->setFocus(Qt::TabFocusReason);
            else
                page->BrightnessField()->setFocus(Qt::TabFocusReason);
            QWidget *window = c.control->window();
            // A control that is covered or scrolled out of sight would ignore the wheel anyway,
            // and the test would pass without proving anything.
            ASSERT_EQ(window->childAt(c.control->mapTo(window, c.control->rect().center())), c.control)
                << "the control is under the pointer";
            const qint64 shown = c.value();
            // Towards the user: the next row, a lower level (back again would undo it).
            TestSupport::wheelNotches(c.control, -1);
            EXPECT_EQ(c.value(), shown);
            EXPECT_FALSE(panel->touched()) << "Apply stays off";
            EXPECT_EQ(c.control->hasFocus(), focused) << "the wheel moves no keys";
        }
    }
    // The next change is the first the device hears.
    page->BrightnessSlider()->setFocus();
    // The step gives 130 only if the slider still stands at 50 %. Had a notch sent something,
    // expectSent would read that request first and fail.
    QTest::keyClick(page->BrightnessSlider(), Qt::Key_Right);
    expectSent("dst=lcd&backlight=130");
}

// Digits are read up to the first other character and the result is pinned to 100: "150" gives
// 100, "abc" gives 0, and "12.7" gives 12, whose 30.6 is cut to level 30.
TEST_P(LCDPage, TheBrightnessFieldTakesTheLeadingNumberPinned)
{
    LCDDisplayEditorPanel *page = openLCD("lcd = { backlight = 255; };\n");
    ASSERT_TRUE(page);
    const struct
    {
        const char *typed;
        const char *shown;
        qint64 level;
    } table[] = { { "150", "100", 255 }, { "abc", "0", 0 }, { "12.7", "12", 30 }, { "", "0", 0 } };
    for (const auto &row : table) {
        page->BrightnessField()->setFocus();
        page->BrightnessField()->selectAll();
        // The empty row deletes the selected text with a key press, as a user would. The other
        // rows replace the whole text in one go.
        if (*row.typed)
            page->BrightnessField()->setText(QString::fromLatin1(row.typed)); // pasted whole
        else
            QTest::keyClick(page->BrightnessField(), Qt::Key_Backspace);
        EXPECT_EQ(page->BrightnessField()->text(), row.shown) << row.typed;
        EXPECT_EQ(page->BrightnessSlider()->value(), QString(row.shown).toInt());
        EXPECT_EQ(page->backlight(), row.level);
    }
}

TEST_P(LCDPage, TheDevicesFrontPanelTurnsTheSampleLive)
{
    LCDDisplayEditorPanel *page = openLCD("lcd = { top-left = 1; };\n");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->LCDSampleLabel()->text(), "Sample Display:");
    if (!live()) {
        EXPECT_FALSE(page->live()) << "an offline show has no front panel";
        return;
    }
    // The same number as the show's preferred model 208, set before the socket is opened.
    f.show.controller.model = 0x00D0;
    f.show.controller.WebSocketEstablish();
    // The message below travels over this socket, so it must be connected before the double sends.
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.controller.isWebSocketConnected(); }));
    // The display's own glyphs 228 to 230 come one byte each.
    QByteArray text = QByteArray("Gala").leftJustified(40, ' ') + QByteArray("Level ").leftJustified(40, ' ');
    // The text is two lines of 40 characters. Positions 46 and 47 are columns 6 and 7 of the
    // second line, right after "Level ".
    text[46] = char(228);
    text[47] = char(230);
    QJsonArray codes;
    // Where char is signed, byte 228 is -28. The cast through quint8 sends it as 228.
    for (char c : text)
        codes.append(int(quint8(c)));
    ASSERT_TRUE(f.show.device.send(QJsonArray { QJsonObject { { "name", "FPIN" }, { "lcdData", codes } } }));
    EXPECT_TRUE(TestSupport::waitFor([&] { return page->live(); }));
    EXPECT_EQ(page->LCDSampleLabel()->text(), "Live Display:");
    // Latin-1 maps each byte to the one character with the same number, so the glyph bytes compare
    // without loss.
    EXPECT_EQ(page->LCDSample()->text(), QString::fromLatin1(text));
    choose(page->PopupMenuTL(), 16);
    EXPECT_EQ(page->LCDSample()->text(), QString::fromLatin1(text)) << "the device shows the choice, not the sample";
}

INSTANTIATE_TEST_SUITE_P(LiveAndOffline, LCDPage, ::testing::Bool(), TestSupport::liveOrOffline);
