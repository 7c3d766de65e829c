// Every picker and its window, light and dark, for a look; and every control
// in them named for assistive readers.
#include "TestFont.h"
#include "TestSupport.h"
#include "common/colors/Appearance.h"
#include "controls/fields/SuperTextArea.h"
#include "pickers/DravishDisplay.h"
#include "pickers/MVScriptButton.h"
#include "pickers/MVScriptWindow.h"
#include "pickers/colors/ColorPropertyButton.h"
#include "pickers/dates/MVDateButton.h"
#include "pickers/dates/MVDateWindow.h"
#include "pickers/dates/MVHourlyScheduleButton.h"
#include "pickers/dates/MVHourlyScheduleWindow.h"
#include "pickers/dates/MVFadeWindow.h"
#include "pickers/keycaps/MVIconLibrary.h"
#include "pickers/keycaps/MVKeycapButton.h"
#include "pickers/keycaps/MVKeycapWindow.h"
#include "pickers/touchscreen/MVHomeImageWell.h"
#include "pickers/touchscreen/MVHeaderButton.h"
#include "pickers/touchscreen/MVHeaderWindow.h"
#include <QPainter>
#include <QLineEdit>
#include "controls/buttons/SuperSpriteButton.h"
#include "pickers/colors/ColorPropertyPalette.h"
#include "pickers/colors/ColorPropertyWindow.h"
#include "controls/drawing/FlashPatterns.h"
#include "controls/lists/SuperListBox.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Builds one form with the picker buttons and the windows they open, then puts that set through
// two checks. One saves pictures of it in each appearance, the other asks each visible control for
// its accessible name. SetUp fills and shows the form first and then makes the windows from its
// buttons, so both tests start with the whole set on screen. Windows made through Add gather in
// one list that both tests walk, so a picker added there is photographed and checked without
// further code.
class PickerShots : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestFont::Install();
        auto *column = new QVBoxLayout(&form);
        empty = new MVScriptButton;
        longScript = new MVScriptButton;
        longScript->setScript(QStringLiteral("Channel 5 At 101\nCue If (Channel 1 == 5) Then Record Fade 3\nGO 1"));
        for (MVScriptButton *button : { empty, longScript }) {
            button->setFixedHeight(20);
            column->addWidget(button);
        }
        palette = new ColorPropertyPalette;
        palette->setFixedSize(135, 110);
        palette->setValue(ColorPropertyPalette::GetColor(3, 4));
        column->addWidget(palette);
        colorButton = new ColorPropertyButton;
        colorButton->setFixedHeight(20);
        // Three lists work together: a name, the position of its colour in propertyColors, and the
        // colours themselves. Here position and row agree, so User 1 at row 3 takes colour 3.
        colorButton->propertyNames = { "On", "Off", "Mixed", "User 1" };
        colorButton->propertyIndices = { 0, 1, 2, 3 };
        colorButton->propertyColors = { FlashPatterns::WithPattern(QColor(0, 255, 0), 1), QColor(255, 0, 0),
                                        FlashPatterns::DefaultColor(), QColor(0, 0x7F, 0xFF) };
        column->addWidget(colorButton);
        auto *hourly = new MVHourlyScheduleButton;
        hourly->setFixedHeight(20);
        hourly->setSchedule({ 0, 90, 1800 });
        column->addWidget(hourly);
        for (const qint64 kind : { 0, 1 }) {
            auto *date = new MVDateButton;
            date->dateType = kind;
            date->setDate(kind == 0 ? 0x17C : 0xFFF0);
            date->setFixedHeight(20);
            column->addWidget(date);
        }
        auto *keys = new QHBoxLayout;
        // The third string also becomes the subject of the keycap window below, through
        // keycapButtons[2]. A string put in ahead of it would change that picture.
        for (const char *keycap : { "", "PAGE\n3", "%icon:44%Play", "%icon:50%", "%size:2;font:2%Big\nKey", "Line 1\nLine 2\nLine 3" }) {
            auto *key = new MVKeycapButton;
            key->setFixedSize(72, 72);
            key->defaultStr = QStringLiteral("7");
            key->setKeycapStr(QString::fromUtf8(keycap));
            keys->addWidget(key);
            keycapButtons << key;
        }
        column->addLayout(keys);
        well = new MVHomeImageWell;
        well->setFixedSize(248, 80);
        QImage lock(480, 128, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so without the fill the well's picture could differ
        // from run to run.
        lock.fill(QColor(30, 60, 120));
        well->setP(lock);
        auto *wellRow = new QHBoxLayout;
        wellRow->addWidget(well);
        header = new MVHeaderButton;
        header->setFixedSize(116, 100);
        // The mask is 0x8402, which sets bits 1, 10 and 15. The header window below opens on the
        // same value, read back from the button.
        header->setHeaderMask(0x0402 | 0x8000);
        wellRow->addWidget(header);
        column->addLayout(wellRow);
        form.resize(470, 500);
        // Showing the form settles its layouts, so the buttons have their places before windows
        // are built from them. It also makes them count as visible for the naming test, which
        // skips hidden widgets.
        form.show();
        window = std::make_unique<MVScriptWindow>(longScript, longScript->script(), true, 0, 0, -1, -1, true, QVariant());
        window->show();
        QTextCursor cursor = window->scriptTextArea()->textCursor();
        // The second line starts at position 17, after the 16 characters of the first and its line
        // break. Position 20 is therefore just behind "Cue".
        cursor.setPosition(20);
        window->scriptTextArea()->setTextCursor(cursor);
        colorWindow = std::make_unique<ColorPropertyWindow>(colorButton, colorButton->propertyNames,
                                                            colorButton->propertyColors, colorButton->propertyIndices,
                                                            true, false);
        colorWindow->SelectProperty(0);
        colorWindow->show();
        Add(QStringLiteral("date-window-days"), new MVDateWindow(&form, 0, 0xFF7C));
        Add(QStringLiteral("date-window-years"), new MVDateWindow(&form, 3, 0x22222222));
        Add(QStringLiteral("hourly-window"), new MVHourlyScheduleWindow(&form, { 0, 90, 1800 }));
        FadeTimes fades;
        fades.upTime = 3;
        fades.downTime = 2.5f;
        fades.downDelay = 1;
        Add(QStringLiteral("fade-window"), new MVFadeWindow(fades));
        Add(QStringLiteral("header-window"), new MVHeaderWindow(header, header->headerMask()));
        Add(QStringLiteral("keycap-window"), new MVKeycapWindow(keycapButtons[2], keycapButtons[2]->keycap()));
    }
    // Another window for the pictures and the readers' check.
    void Add(const QString &name, QWidget *window)
    {
        // Shown at once, since the naming test passes over children of a window that is not on
        // screen.
        window->show();
        // The list takes ownership. The name goes into the file name, so "fade-window" in the dark
        // look gives pickers-fade-window-dark.png, and a name used twice would overwrite the first
        // picture.
        others.emplace_back(name, std::unique_ptr<QWidget>(window));
    }
    // The override sits in a shared instance that outlives the fixture. Resetting it here, which
    // happens even after a failed ASSERT, keeps one test's look out of the next.
    void TearDown() override { Appearance::instance().setOverride(Appearance::Mode::FollowPalette); }

    // Owns the buttons its layouts hold. It is declared first and so destroyed last, after the
    // windows that were given pointers to those buttons.
    QWidget form;
    MVScriptButton *empty = nullptr;
    MVScriptButton *longScript = nullptr;
    ColorPropertyPalette *palette = nullptr;
    std::unique_ptr<MVScriptWindow> window;
    ColorPropertyButton *colorButton = nullptr;
    std::unique_ptr<ColorPropertyWindow> colorWindow;
    std::vector<std::pair<QString, std::unique_ptr<QWidget>>> others;
    QList<MVKeycapButton *> keycapButtons;
    MVHomeImageWell *well = nullptr;
    MVHeaderButton *header = nullptr;
};

// Holds no expectations of its own: the pictures are there to be looked at, and a changed drawing
// does not fail it.
TEST_F(PickerShots, Screenshots)
{
    const QString folder = TestSupport::screenshotFolder();
    TestSupport::inEachAppearance([&](const QString &suffix) {
        const bool dark = suffix == u"dark";
        TestSupport::saveScreenshot(form, folder + QStringLiteral("/pickers-buttons-%1.png").arg(suffix));
        TestSupport::saveScreenshot(*window, folder + QStringLiteral("/pickers-script-window-%1.png").arg(suffix));
        TestSupport::saveScreenshot(*colorWindow, folder + QStringLiteral("/pickers-color-window-%1.png").arg(suffix));
        // Every keycap icon, for a look at the drawings.
        QImage sheet(12 * 44, 9 * 44, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(dark ? QColor(40, 40, 40) : QColor(250, 250, 250));
        {
            // The inner block ends the painter before the sheet is saved, as an image should not
            // be read while a painter is still active on it.
            QPainter g(&sheet);
            // Icons count from 1 and fill rows of twelve, each 32 pixels wide with 6 to spare on
            // either side of a 44-pixel cell. Icon 14 lands in column 1 of row 1, at 50, 50. The
            // sheet has 108 places, so a larger kCount needs more rows or the last icons fall off
            // the edge.
            for (int icon = 1; icon <= MVIconLibrary::kCount; ++icon)
                g.drawImage(QPoint(6 + 44 * ((icon - 1) % 12), 6 + 44 * ((icon - 1) / 12)),
                            MVKeycapButton::IconImage(icon, 32, dark ? Qt::white : Qt::black, 1.0));
        }
        sheet.save(folder + QStringLiteral("/pickers-keycap-icons-%1.png").arg(suffix));
        for (const auto &[name, other] : others)
            TestSupport::saveScreenshot(*other, folder + QStringLiteral("/pickers-%1-%2.png").arg(name, suffix));
    });
}

TEST_F(PickerShots, EveryControlIsNamedForAssistiveReaders)
{
    QAccessible::setActive(true);
    QList<QWidget *> tops { &form, window.get(), colorWindow.get() };
    for (const auto &other : others)
        tops << other.second.get();
    for (QWidget *top : tops) {
        // findChildren searches all depths, so controls inside nested containers are reached too.
        // The top widgets themselves are not among the results.
        for (QWidget *child : top->findChildren<QWidget *>()) {
            // Only the types listed here are checked. A new kind of control that derives from none
            // of them is passed over silently until it is added.
            const bool control = qobject_cast<QAbstractButton *>(child) || qobject_cast<QPlainTextEdit *>(child)
                                 || qobject_cast<PickerButton *>(child) || qobject_cast<DravishDisplay *>(child)
                                 || qobject_cast<ColorPropertyPalette *>(child)
                                 || qobject_cast<ColorPropertyButton *>(child) || qobject_cast<SuperListBox *>(child)
                                 || qobject_cast<QComboBox *>(child) || qobject_cast<QLineEdit *>(child) || qobject_cast<SuperSpriteButton *>(child)
                                 || qobject_cast<MVHomeImageWell *>(child);
            if (!control || !child->isVisible())
                continue;
            QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(child);
            // This one has to stop the test because the next line uses the pointer. The name check
            // goes on after a failure and so reports the class of each unnamed control in one run.
            ASSERT_NE(reader, nullptr);
            EXPECT_FALSE(reader->text(QAccessible::Name).isEmpty()) << child->metaObject()->className();
        }
    }
}

} // namespace
