// Pictures of the macros editor for a person to look at, light and dark: an
// enabled macro, a disabled one (the red bullet before its script) with the
// play button under the pointer, an unreadable record, and the empty list;
// what the list paints; and every control of the editor named for assistive
// readers. OV_SCREENSHOT_DIR keeps the pictures; QT_SCALE_FACTOR=2 doubles them.
#include "../NumberedRecordListSupport.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/help/HelpExtensions.h"
#include "controls/lists/SuperListBox.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/cueprops/MacroPropertiesPanel.h"
#include "editors/functions/MacrosEditorPanel.h"
#include "show/records/MacroResource.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

QByteArray MacroFile(qint64 id, const QString &name, const QString &script, bool enabled, const QString &note = {})
{
    MacroResource macro(id);
    macro.valid = true;
    macro.enabled = enabled;
    macro.name = name;
    macro.action = script;
    macro.note = note;
    macro.showInMenu = enabled ? 1 : 0;
    return macro.StringValue();
}

class MacrosPictures : public NumberedRecordListSupport::PicturesTest<MacrosEditorPanel>
{
protected:
    MacrosPictures()
        : PicturesTest("macros", QSize(660, 560))
    { }
    void SetUp() override
    {
        HelpExtensions::HelpTextDatabaseInit();
        ASSERT_NO_FATAL_FAILURE(PicturesTest::SetUp());
    }
    void open(bool withMacros)
    {
        ASSERT_TRUE(f.show.mkpath("macros"));
        if (withMacros) {
            ASSERT_TRUE(f.show.write("macros/1.macro", MacroFile(1, "House to half", "Playback 1 Cue 1 Go", true)));
            ASSERT_TRUE(f.show.write("macros/2.macro",
                                     MacroFile(2, "Blackout", "Playback 1 Clear\nPlayback 2 Clear\nPlayback 3 Clear",
                                               false, "Only after the last call")));
            ASSERT_TRUE(f.show.write("macros/7.macro", "not a macro record"));
        }
        ASSERT_NO_FATAL_FAILURE(show(withMacros ? 3 : 0));
    }
    // The count of pixels in rect of the list's picture that pass test.
    int pixels(const QRect &rect, const std::function<bool(const QColor &)> &test)
    {
        const QImage image = list()->viewport()->grab().toImage();
        const qreal scale = image.devicePixelRatio();
        int count = 0;
        for (int y = int(rect.top() * scale); y <= int(rect.bottom() * scale); ++y)
            for (int x = int(rect.left() * scale); x <= int(rect.right() * scale); ++x)
                count += test(image.pixelColor(x, y)) ? 1 : 0;
        return count;
    }
};

TEST_F(MacrosPictures, EnabledDisabledAndUnreadableMacros)
{
    ASSERT_NO_FATAL_FAILURE(open(true));
    select(0);
    picture("enabled");
    select(1);
    // The pointer over the first row's play button.
    QTest::mouseMove(list()->viewport(), list()->CellRect(0, 0).center());
    QCoreApplication::processEvents();
    picture("disabled-hover");
    select(2);
    picture("unreadable");
    // The window's size on a 1280 x 800 screen.
    f.form.resize(1280, 800);
    f.view->setGeometry(0, 0, 1280, 800);
    select(0);
    picture("1280x800");
}

TEST_F(MacrosPictures, EmptyState)
{
    ASSERT_NO_FATAL_FAILURE(open(false));
    picture("empty");
}

TEST_F(MacrosPictures, TheListPaintsTheLiveColumnAndMarksDisabledMacros)
{
    ASSERT_NO_FATAL_FAILURE(open(true));
    const auto red = [](const QColor &c) { return c.red() > 160 && c.green() < 110 && c.blue() < 110; };
    const auto bullet = [&](int row) {
        QRect cell = list()->CellRect(row, 3);
        cell.setWidth(16);
        return pixels(cell, red);
    };
    EXPECT_EQ(bullet(0), 0) << "an enabled macro has no bullet";
    EXPECT_GT(bullet(1), 4) << "a disabled macro's script has the red bullet";
    EXPECT_EQ(bullet(2), 0) << "an unreadable record shows no script";
    const QColor liveBackground(0x33, 0x33, 0x33);
    const QRect live = list()->CellRect(1, 0).adjusted(0, 0, -20, 0);
    EXPECT_GT(pixels(live, [&](const QColor &c) { return c == liveBackground; }), live.width() * live.height() / 2);
    // Below the last row the live column has no dark background.
    const QRect below(live.left(), list()->CellRect(2, 0).bottom() + 4, live.width(), 6);
    EXPECT_EQ(pixels(below, [&](const QColor &c) { return c == liveBackground; }), 0);
}

// "Test Macro" takes the palette's button text of its state, in the dark
// appearance as in the light one: dimmed while it is off.
TEST_F(MacrosPictures, TestMacroIsDimmedWhileItIsOff)
{
    f.form.resize(1280, 800);
    f.view->setGeometry(0, 0, 1280, 800);
    ASSERT_NO_FATAL_FAILURE(open(true));
    select(0);
    MacroPropertiesPanel *properties = panel->propertiesPanel();
    SuperPushButton *button = properties->TestButton();
    // The label's ink: of the pixels under its text, the one farthest from the
    // face's most common colour.
    const auto ink = [button] {
        const QImage image = button->grab().toImage();
        const qreal scale = image.devicePixelRatio();
        QRect text = button->fontMetrics().boundingRect(button->text());
        text.moveCenter(button->rect().center());
        QMap<int, int> counts;
        QList<int> lightness;
        for (int y = int(text.top() * scale); y <= int(text.bottom() * scale); ++y)
            for (int x = int(text.left() * scale); x <= int(text.right() * scale); ++x) {
                lightness << image.pixelColor(x, y).lightness();
                ++counts[lightness.last()];
            }
        int face = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > counts.value(face))
                face = it.key();
        int farthest = face;
        for (int l : std::as_const(lightness))
            if (qAbs(l - face) > qAbs(farthest - face))
                farthest = l;
        return farthest;
    };
    TestSupport::inEachAppearance([&](const QString &look) {
        const QPalette palette = QApplication::palette();
        for (const bool on : { false, true }) {
            properties->handlers.TestScript = [on](const QString &) { return on; };
            properties->CopyToFields(QVariant(), true);
            ASSERT_EQ(button->isEnabled(), on);
            QCoreApplication::processEvents();
            const int expected
                = palette.color(on ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText).lightness();
            EXPECT_NEAR(ink(), expected, 24) << qPrintable(look) << ", " << (on ? "on" : "off");
        }
    });
    properties->handlers.TestScript = nullptr;
}

TEST_F(MacrosPictures, EveryControlIsNamedForAssistiveReaders)
{
    ASSERT_NO_FATAL_FAILURE(open(true));
    select(1);
    QAccessible::setActive(true);
    int checked = 0;
    for (QWidget *control : panel->findChildren<QWidget *>()) {
        if (!(qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control)
              || qobject_cast<SuperListBox *>(control) || qobject_cast<SuperSpriteButton *>(control)
              || qobject_cast<SuperTextArea *>(control)))
            continue;
        ++checked;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty())
            << control->metaObject()->className() << " " << qPrintable(control->objectName());
    }
    EXPECT_GT(checked, 8);
}

} // namespace
