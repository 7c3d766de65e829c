// Pictures of the hardware settings with each page, light and dark, for a
// person to look at; and the controls no visible text names, named for
// assistive readers.
#include "CaseNames.h"
#include "HardwareFixture.h"
#include "TestFont.h"
#include "controls/SuperTextField.h"
#include "controls/deviceviews/LCDView.h"
#include "controls/help/HelpExtensions.h"
#include "device/DeviceExtensions.h"
#include "editor/config/ModelEditorPanel.h"
#include "pickers/touchscreen/MVHeaderButton.h"
#include "pickers/touchscreen/MVHomeImageWell.h"
#include "settings/hardware/AudioEditorPanel.h"
#include "settings/hardware/LCDDisplayEditorPanel.h"
#include "settings/hardware/TouchscreenEditorPanel.h"

#include <QAccessible>
#include <functional>

namespace {

// Runs against the live double only. Each case opens one entry of shots() through showShot(),
// which returns once the page is there and its queued work is done.
class HardwarePictures : public HardwareFixture
{
protected:
    // If the base SetUp fails fatally, the macro returns here, so the lines below do not touch a
    // form or view that was never built.
    void SetUp() override
    {
        TestFont::Install();
        HelpExtensions::HelpTextDatabaseInit();
        ASSERT_NO_FATAL_FAILURE(HardwareFixture::SetUp());
        // 0x2052 is 8274, while three of the five shots prefer 8256. The mismatch makes the model
        // row say that the connected device is another model.
        f.show.controller.model = 0x2052;
        // 1280 x 800 pixels at a scale of 2.
        f.form.resize(640, 400);
        f.view->setGeometry(0, 0, 640, 400);
    }

    struct Shot
    {
        const char *name;
        QByteArray config;
        const char *page;
        // Asked repeatedly with the panel now shown. A null panel counts as not ready, because
        // qobject_cast of null gives null.
        std::function<bool(MVEditorPanel *)> ready;
    };
    // The accessibility test picks entries 0, 1 and 2 by position, so new shots belong at the end.
    QList<Shot> shots() const
    {
        return {
            { "model", "preferredModel = 8256;\n", " ",
              [](MVEditorPanel *p) { return qobject_cast<ModelEditorPanel *>(p) && static_cast<ModelEditorPanel *>(p)->loaded(); } },
            { "lcd", "preferredModel = 208;\nlcd = { top-left = 11; top-right = 16; bottom-left = 2; backlight = 180; };\n",
              "Display", [](MVEditorPanel *p) { return qobject_cast<LCDDisplayEditorPanel *>(p) != nullptr; } },
            { "touchscreen", "preferredModel = 8256;\nlcd = {\n  macrosPIN = \"1234\";\n  settingsPIN = \"*\";\n  dimTime = 60;\n};\n",
              "Display", [](MVEditorPanel *p) { return qobject_cast<TouchscreenEditorPanel *>(p) != nullptr; } },
            { "touchscreen-collapsed", "preferredModel = 8256;\nlcd = { lockScreenType = -1; };\n", "Display",
              [](MVEditorPanel *p) { return qobject_cast<TouchscreenEditorPanel *>(p) != nullptr; } },
            { "audio", "preferredModel = 8256;\naudio = { volume = 65; };\n", "Audio",
              [](MVEditorPanel *p) { return qobject_cast<AudioEditorPanel *>(p) != nullptr; } },
        };
    }
    // The view is emptied first, so every shot starts from a new container. The two touchscreen
    // shots share a page type, and ready alone could not tell the second from the first.
    void showShot(const Shot &shot)
    {
        f.view->ShowPanel(nullptr, {});
        open(shot.config, QString::fromLatin1(shot.page));
        ASSERT_TRUE(TestSupport::waitFor([&] { return shot.ready(panel->ScrollView()->currentPanel()); }))
            << shot.name;
        // The page can exist before its queued work, such as a picture's load, has finished.
        // Waiting and then handling the pending events keeps half-filled pages out of the
        // pictures.
        ASSERT_TRUE(f.host().waitForIdle());
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_P(HardwarePictures, Screenshots)
{
    for (const Shot &shot : shots()) {
        showShot(shot);
        TestSupport::saveInEachAppearance(f.form, QStringLiteral("hardware-") + QLatin1String(shot.name));
        // The tall page whole, beyond what the view shows.
        if (auto *touch = pageOf<TouchscreenEditorPanel>())
            TestSupport::saveInEachAppearance(*touch, QStringLiteral("hardware-page-") + QLatin1String(shot.name));
    }
}

TEST_P(HardwarePictures, PaintedControlsAreNamedForReaders)
{
    QAccessible::setActive(true);
    // An object without an accessible interface yields an empty name, so the comparison fails with
    // a readable message instead of a crash.
    const auto name = [](QObject *object) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
        return face ? face->text(QAccessible::Name) : QString();
    };
    showShot(shots()[0]);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(panel->SettingListBox());
    ASSERT_NE(list, nullptr);
    QStringList rows;
    for (int i = 0; i < list->childCount(); ++i)
        rows << list->child(i)->text(QAccessible::Name);
    // The expected text is built from the same model tables, so a renamed model does not break the
    // test.
    EXPECT_TRUE(rows.contains(QStringLiteral("Target model: %1, %2 (the connected device is another model)")
                                  .arg(DeviceExtensions::GetModelFromID(8256), DeviceExtensions::GetNameFromID(8256))))
        << rows.join(" | ").toStdString();
    // Any of the three titles passes, so the test does not depend on which one the model gets.
    EXPECT_TRUE(rows.contains("Ports/Modules") || rows.contains("Modules") || rows.contains("DMX Ports"));

    showShot(shots()[1]);
    auto *lcd = pageOf<LCDDisplayEditorPanel>();
    ASSERT_TRUE(lcd);
    QAccessibleInterface *sample = QAccessible::queryAccessibleInterface(lcd->LCDSample());
    // The shot stores code 11 in the top-left corner, which the sample paints as this address
    // line. Painted text is no widget, so only the accessible name can carry it.
    EXPECT_TRUE(sample->text(QAccessible::Name).contains("IP: xx.xx.xx.xx")) << "its text readable";

    showShot(shots()[2]);
    auto *touch = pageOf<TouchscreenEditorPanel>();
    ASSERT_TRUE(touch);
    EXPECT_EQ(name(touch->HeaderTLButton()), "Top left header fields");
    EXPECT_EQ(name(touch->LockImageWell()), "Lock screen image");
    EXPECT_EQ(name(touch->PermMacrosPINField()), "Macros PIN");
}

INSTANTIATE_TEST_SUITE_P(Live, HardwarePictures, ::testing::Values(true), TestSupport::liveOrOffline);
