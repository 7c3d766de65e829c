// The Display page of a third-generation show: the seventeen "lcd" members
// read, shown and written, the access rows, the live brightness, and the
// lock-screen picture's load, store and delete, whose failure stops the apply.
#include "CaseNames.h"
#include "HardwareFixture.h"
#include "PanelLeave.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperSlider.h"
#include "controls/SuperTextField.h"
#include "controls/containers/CollapseGroup.h"
#include "pickers/touchscreen/MVHeaderButton.h"
#include "pickers/touchscreen/MVHomeImageWell.h"
#include "settings/hardware/TouchscreenEditorPanel.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

namespace {

const QByteArray kModel = "preferredModel = 8256;\n";

// A flat picture in the well's own size. PNG is lossless, so a single pixel tells exactly which
// picture is shown or stored.
QByteArray Png(QColor color)
{
    QImage image(MVHomeImageWell::kWidth, MVHomeImageWell::kHeight, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class TouchscreenPage : public HardwareFixture
{
protected:
    // Returns with the page filled and its picture's load answered. The result is null if the page
    // never came, so callers assert it.
    TouchscreenEditorPanel *openPage(const QByteArray &lcd)
    {
        // Counted before opening. Waiting for idle alone could return before the load was even
        // queued, and the test would then see the page without its picture.
        const qsizetype started = f.host().started.size();
        open(kModel + lcd, QStringLiteral("Display"));
        TouchscreenEditorPanel *page = waitForPage<TouchscreenEditorPanel>();
        // The picture's load is queued just after the page opened; then it answers.
        EXPECT_TRUE(TestSupport::waitFor([&] { return f.host().started.size() > started; }));
        EXPECT_TRUE(f.host().waitForIdle());
        return page;
    }
    // Clicks 8 pixels in from the left edge at half height, not in the middle of a control that
    // may be much wider than its box.
    static void tick(SuperCheckbox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }
    // Replaces the old text key by key, so the field's input rules and its reaction to every key
    // run as they do for a user. setText would change the whole text at once.
    static void type(SuperTextField *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // True only if the well took the file and reported exactly one user change. The temporary
    // directory goes when this returns, so the file exists only during the call.
    bool import(TouchscreenEditorPanel *page, const QByteArray &png)
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("lock.png");
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(png) != png.size())
            return false;
        // QFile buffers its writes. Without the close the well could read an incomplete picture.
        out.close();
        QSignalSpy changed(page->LockImageWell(), &MVHomeImageWell::UserChanged);
        return page->LockImageWell()->ImportImage(file) && changed.size() == 1;
    }
};

} // namespace

// With no lcd group the page has only its defaults. One edit is enough for the apply to write
// every key, including those the user never touched.
TEST_P(TouchscreenPage, AShowWithoutSettingsShowsTheDefaultsAndTheFirstApplyWritesAllSeventeen)
{
    TouchscreenEditorPanel *page = openPage({});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->BrightnessField()->text(), "100");
    EXPECT_EQ(page->HomeMenu()->currentText(), "Main Menu");
    EXPECT_TRUE(page->ReturnCheckbox()->selected());
    EXPECT_EQ(page->ReturnField()->text(), "45");
    EXPECT_FALSE(page->DimCheckbox()->selected());
    EXPECT_FALSE(page->OffField()->isEnabled());
    EXPECT_EQ(page->LockTypeMenu()->currentText(), "Default Image");
    EXPECT_FALSE(page->LockImageWell()->p().isNull()) << "the built-in picture";
    for (int row = 0; row < TouchscreenEditorPanel::kAccessRows; ++row) {
        EXPECT_TRUE(page->AccessCheckbox(row)->selected()) << row;
        EXPECT_FALSE(page->PINField(row)->isEnabled()) << row;
    }
    EXPECT_EQ(page->HeaderTRButton()->headerMask(), 1026u);
    EXPECT_FALSE(panel->touched());
    ASSERT_TRUE(f.show.answered());
    EXPECT_TRUE(settings().isEmpty()) << "filling sends nothing";

    // Without an edit there would be nothing to apply. Dimming is off by default, so its field
    // needs the tick before it takes a number.
    tick(page->DimCheckbox());
    type(page->DimField(), "30");
    apply();
    libconfig::Config cfg;
    ASSERT_TRUE(stored(cfg));
    EXPECT_TRUE(reloaded(1));
    // The fourth character of each key is replaced by a dot, which gives the path libconfig
    // expects, such as lcd.returnTime.
    for (const QString &key : TouchscreenEditorPanel::SettingKeys())
        EXPECT_TRUE(cfg.exists(key.toStdString().replace(3, 1, "."))) << key.toStdString();
    EXPECT_EQ(int(cfg.lookup("lcd.backlight")), 255);
    EXPECT_EQ(int(cfg.lookup("lcd.returnTime")), 45);
    EXPECT_EQ(int(cfg.lookup("lcd.dimTime")), 30);
    // The empty string means open access without a PIN, which matches the ticked access boxes
    // above.
    EXPECT_EQ(std::string(cfg.lookup("lcd.macrosPIN").c_str()), "");
    EXPECT_EQ(int(cfg.lookup("lcd.headerBR")), 32768);
}

TEST_P(TouchscreenPage, EveryControlIsReachableByNameAndTheBandMovesTheRowsBelow)
{
    TouchscreenEditorPanel *page = openPage({});
    ASSERT_TRUE(page);
    QStringList names;
    // Qt names some of its own inner widgets with the prefix "qt_". They are left out, as are
    // widgets without a name.
    for (QWidget *control : page->findChildren<QWidget *>())
        if (!control->objectName().isEmpty() && !control->objectName().startsWith(QLatin1String("qt_")))
            names << control->objectName();
    // Adding or removing a named control on the page changes this count. The set below has the
    // same size only if no name occurs twice.
    EXPECT_EQ(names.size(), 76) << names.join(' ').toStdString();
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 76) << "each name once";
    // The picture band: a stored type that is none collapses it and the rows below move up.
    const int below = page->ButtonsHeading()->y();
    const int height = page->height();
    f.view->ShowPanel(nullptr, {});
    page = openPage("lcd = {\n  lockScreenType = -1;\n};\n");
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->LockImageCollapseGroup()->isCollapsed());
    EXPECT_FALSE(page->LockImageWell()->isVisible());
    EXPECT_TRUE(TestSupport::waitFor([&] { return page->ButtonsHeading()->y() < below; }));
    EXPECT_LT(page->height(), height);
    EXPECT_EQ(panel->ScrollView()->contentHeight(), page->height()) << "the container follows the page";
    choose(page->LockTypeMenu(), 0);
    EXPECT_FALSE(page->LockImageCollapseGroup()->isCollapsed());
    // The heading must return to exactly its first position, so collapsing and opening again
    // leaves no offset.
    EXPECT_TRUE(TestSupport::waitFor([&] { return page->ButtonsHeading()->y() == below; }));
    EXPECT_EQ(page->height(), height);
    EXPECT_EQ(panel->ScrollView()->contentHeight(), height);
}

// One string holds the whole state of a row: "*" is no access, an empty string is access without a
// PIN, and anything else is the PIN itself. Each form must come back from PermUIGet as it was
// stored.
TEST_P(TouchscreenPage, AccessStringsAndTheRowsControls)
{
    const struct
    {
        const char *stored;
        bool open, guarded;
        const char *pin;
    } table[] = { { "*", false, false, "" }, { "", true, false, "" }, { "1234", true, true, "1234" },
                  { "000042", true, true, "000042" } };
    for (const auto &row : table) {
        TouchscreenEditorPanel *page = openPage(QByteArray("lcd = { macrosPIN = \"") + row.stored + "\"; };\n");
        ASSERT_TRUE(page);
        const int r = TouchscreenEditorPanel::MacrosRow;
        EXPECT_EQ(page->AccessCheckbox(r)->selected(), row.open) << row.stored;
        EXPECT_EQ(page->PINCheckmark(r)->selected(), row.guarded);
        // The controls depend on each other in a chain: the PIN tick needs access, and the PIN
        // field needs the tick.
        EXPECT_EQ(page->PINCheckmark(r)->isEnabled(), row.open);
        EXPECT_EQ(page->PINField(r)->isEnabled(), row.guarded);
        EXPECT_EQ(page->PINField(r)->text(), row.pin);
        EXPECT_EQ(page->PINField(r)->echoMode(), QLineEdit::Password);
        EXPECT_EQ(page->PermUIGet(r), row.stored);
        EXPECT_FALSE(panel->touched());
        f.view->ShowPanel(nullptr, {});
    }
}

// Starts with access and the PIN "77". Taking access away gives "*", and giving it back yields the
// empty string, so the old PIN does not return.
TEST_P(TouchscreenPage, TheRowsClearAndEnableEachOther)
{
    TouchscreenEditorPanel *page = openPage("lcd = { showsPIN = \"77\"; };\n");
    ASSERT_TRUE(page);
    const int r = TouchscreenEditorPanel::ShowsRow;
    tick(page->AccessCheckbox(r));
    EXPECT_EQ(page->PermUIGet(r), "*");
    EXPECT_FALSE(page->PINCheckmark(r)->isEnabled());
    EXPECT_TRUE(page->PINField(r)->text().isEmpty()) << "the PIN is dropped";
    tick(page->AccessCheckbox(r));
    EXPECT_EQ(page->PermUIGet(r), "");
    tick(page->PINCheckmark(r));
    EXPECT_TRUE(page->PINField(r)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), page->PINField(r));
    // The letter is refused, the digits 1 to 6 fill the field, and the 7 is one too many.
    QTest::keyClicks(page->PINField(r), "12a34567");
    EXPECT_EQ(page->PINField(r)->text(), "123456") << "digits only, six at most";
    // At least one beep is asked for, so the test does not fix how many refused keys make a sound.
    EXPECT_GE(f.hooks.beeps, 1);
    tick(page->OffCheckbox());
    EXPECT_EQ(QApplication::focusWidget(), page->OffField());
    tick(page->DimCheckbox());
    EXPECT_TRUE(page->DimField()->isEnabled());
    EXPECT_NE(QApplication::focusWidget(), page->DimField()) << "only Turn Off hands its field the focus";
}

// The same check guards three ways out: Apply, another row of the list, and leaving the item. Each
// is refused with the edits kept, until a PIN is typed.
TEST_P(TouchscreenPage, ARequiredPINLeftEmptyRefusesTheApply)
{
    TouchscreenEditorPanel *page = openPage({});
    ASSERT_TRUE(page);
    const int r = TouchscreenEditorPanel::SettingsRow;
    tick(page->PINCheckmark(r));
    // Taken before the first attempt and compared after two of them, so work queued by either
    // would show up.
    const QStringList queued = f.host().started;
    // A second, valid edit shows that the whole apply is refused and not just the incomplete row.
    tick(page->DimCheckbox());
    type(page->DimField(), "9");
    apply();
    ASSERT_EQ(f.hooks.messages.size(), 1);
    EXPECT_EQ(f.hooks.messages[0].text, "“Main Menu: Settings” requires a PIN, but no PIN was entered.");
    EXPECT_TRUE(panel->touched()) << "nothing was applied";
    click(HardwareEditorPanel::AudioRow);
    EXPECT_EQ(pageOf<TouchscreenEditorPanel>(), page) << "leaving is refused the same way";
    // The click had asked for the Audio row, so the selection must be back on the page that stayed
    // open.
    EXPECT_EQ(panel->SettingListBox()->selectedRow(), int(HardwareEditorPanel::DisplayRow));
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(f.host().started, queued) << "nothing was queued";
    // Nor may the user leave the item with the edits.
    const qsizetype told = f.hooks.messages.size();
    EXPECT_EQ(TestSupport::MayLeave(panel), false);
    EXPECT_EQ(f.hooks.messages.size(), told + 1);
    EXPECT_TRUE(panel->touched());
    EXPECT_EQ(pageOf<TouchscreenEditorPanel>(), page);
    type(page->PINField(r), "2468");
    apply();
    libconfig::Config cfg;
    ASSERT_TRUE(stored(cfg));
    EXPECT_EQ(std::string(cfg.lookup("lcd.settingsPIN").c_str()), "2468");
}

// Every step of the slider and every key in the field sends at once, without waiting for Apply.
// Offline nothing is sent, and only the shown values are checked.
TEST_P(TouchscreenPage, BrightnessGoesLiveAtTheUsersStepsOnly)
{
    TouchscreenEditorPanel *page = openPage("lcd = { backlight = 128; };\n");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->BrightnessSlider()->value(), 50);
    page->BrightnessSlider()->setFocus();
    // 51, 52 and 53 % of 255 are 130.05, 132.6 and 135.15, each cut to the whole level.
    for (const char *level : { "130", "132", "135" }) {
        QTest::keyClick(page->BrightnessSlider(), Qt::Key_Right);
        expectSent(QStringLiteral("dst=lcd&backlight=") + QLatin1String(level));
    }
    page->BrightnessField()->setFocus();
    page->BrightnessField()->selectAll();
    // The field passes through 2, 25 and 250: 2 % is 5.1 and gives 5, 25 % is 63.75 and gives 63,
    // and 250 is pinned to 100 %, level 255.
    for (const auto &[key, level] : { std::pair { Qt::Key_2, "5" }, { Qt::Key_5, "63" }, { Qt::Key_0, "255" } }) {
        QTest::keyClick(page->BrightnessField(), key);
        expectSent(QStringLiteral("dst=lcd&backlight=") + QLatin1String(level));
    }
    EXPECT_EQ(page->BrightnessField()->text(), "100") << "250 is pinned";
    EXPECT_EQ(page->BrightnessSlider()->value(), 100);
    page->BrightnessField()->setText(QStringLiteral("42.9")); // pasted whole
    // The fraction is dropped first: 42 % of 255 is 107.1, so 107 is sent.
    expectSent("dst=lcd&backlight=107");
    EXPECT_EQ(page->BrightnessField()->text(), "42");
    page->BrightnessField()->setText(QStringLiteral("50"));
    // 50 % computes to 127.5 and would be cut to 127. The stored 128 is used instead, so the page
    // counts as unchanged again.
    expectSent("dst=lcd&backlight=128");
    EXPECT_FALSE(panel->touched()) << "50 % is the stored 128";
}

TEST_P(TouchscreenPage, AnImportedPictureIsStoredBeforeShowCfg)
{
    // The picture must be on the card before the page opens, because the page loads it right after
    // opening.
    ASSERT_TRUE(f.show.write("lock_screen.png", Png(Qt::darkBlue)));
    TouchscreenEditorPanel *page = openPage("lcd = { lockScreenType = 1; };\n");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->LockTypeMenu()->itemIndex(), 1);
    EXPECT_EQ(page->LockImageWell()->p().pixelColor(10, 10), QColor(Qt::darkBlue));
    EXPECT_FALSE(panel->touched());
    const QByteArray red = Png(Qt::red);
    ASSERT_TRUE(import(page, red));
    EXPECT_TRUE(panel->touched());
    // Default, then User Image again: the imported picture comes back.
    choose(page->LockTypeMenu(), 0);
    // Red and not dark blue: the import replaced the picture loaded from the card, and the detour
    // over the default did not lose it.
    choose(page->LockTypeMenu(), 1);
    EXPECT_EQ(page->LockImageWell()->p().pixelColor(10, 10), QColor(Qt::red));
    apply();
    libconfig::Config cfg;
    ASSERT_TRUE(stored(cfg));
    EXPECT_TRUE(reloaded(1));
    // The decoded pixel is compared and not the bytes, so the well may encode the picture anew.
    EXPECT_EQ(QImage::fromData(f.show.read("lock_screen.png")).pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(int(cfg.lookup("lcd.lockScreenType")), 1);
    // Default Image deletes the file.
    choose(page->LockTypeMenu(), 0);
    apply();
    ASSERT_TRUE(stored(cfg));
    EXPECT_FALSE(f.show.exists("lock_screen.png"));
    EXPECT_EQ(int(cfg.lookup("lcd.lockScreenType")), 0);
    // Two applies, so two reloads in all.
    EXPECT_TRUE(reloaded(2));
    EXPECT_TRUE(f.hooks.messages.isEmpty());
}

// The show asks for a user picture that is not on the card. The page falls back to type 0, and the
// test then chooses type 1 again without importing anything.
TEST_P(TouchscreenPage, AMissingPictureFallsBackToTheDefaultAndAnEmptyWellStoresNothing)
{
    TouchscreenEditorPanel *page = openPage("lcd = { lockScreenType = 1; homeScreen = 2; };\n");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->LockTypeMenu()->itemIndex(), 0) << "404: Default Image";
    choose(page->LockTypeMenu(), 1);
    // Both outcomes are accepted here: an empty well, or one that holds some data.
    EXPECT_TRUE(page->LockImageWell()->p().isNull() || page->LockImageWell()->rawData().size() > 0);
    choose(page->HomeMenu(), 1);
    apply();
    libconfig::Config cfg;
    ASSERT_TRUE(stored(cfg));
    EXPECT_FALSE(f.show.exists("lock_screen.png")) << "no picture, nothing stored";
    EXPECT_EQ(int(cfg.lookup("lcd.homeScreen")), 1);
    // The chosen type is written even though there was no picture to store.
    EXPECT_EQ(int(cfg.lookup("lcd.lockScreenType")), 1);
}

INSTANTIATE_TEST_SUITE_P(LiveAndOffline, TouchscreenPage, ::testing::Bool(), TestSupport::liveOrOffline);

// ---- A refused picture stops the apply (live: the SD card refuses the PUT)

namespace {

class TouchscreenRefusedPicture : public TouchscreenPage
{
protected:
    // The condition limits the refusal to PUT, so the page can still ask for the picture when it
    // opens. Redirect with a status outside 300 to 399 takes no target and just answers with that
    // status.
    DeviceDoubleOptions options() const override
    {
        DeviceDoubleOptions o;
        o.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'PUT'\">")
                         << QStringLiteral("Redirect 403 /sdcard/shows/Gala/lock_screen.png")
                         << QStringLiteral("</If>");
        return o;
    }
};

} // namespace

TEST_P(TouchscreenRefusedPicture, NoShowCfgIsStoredAndTheUserIsTold)
{
    TouchscreenEditorPanel *page = openPage("lcd = { dimTime = 5; };\n");
    ASSERT_TRUE(page);
    // The file as it stood before the apply, to prove later that not a byte of it changed.
    const QByteArray before = f.show.read("show.cfg");
    ASSERT_TRUE(import(page, Png(Qt::green)));
    apply();
    ASSERT_TRUE(f.host().waitForIdle());
    // Exactly one message: the refusal is reported once and no second error follows from the
    // skipped show.cfg.
    ASSERT_EQ(f.hooks.messages.size(), 1);
    EXPECT_EQ(f.hooks.messages[0].text, "“lock_screen.png” could not be stored.");
    EXPECT_TRUE(f.hooks.messages[0].explanation.contains("403"));
    EXPECT_EQ(f.show.read("show.cfg"), before) << "the configuration waits for its picture";
    ASSERT_TRUE(f.show.answered());
    EXPECT_TRUE(f.commands().isEmpty()) << "no reload";
    EXPECT_TRUE(panel->touched());
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());
    // A change and back does not drop the unstored edits.
    tick(page->OffCheckbox());
    tick(page->OffCheckbox());
    EXPECT_TRUE(panel->ApplyButton()->isEnabled()) << "the device still has the old file";
}

// Live only, because the refusal comes from the double's own web server.
INSTANTIATE_TEST_SUITE_P(Live, TouchscreenRefusedPicture, ::testing::Values(true),
                         TestSupport::liveOrOffline);
