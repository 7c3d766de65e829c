// The picker buttons' shared press and editor life, through the script button
// (face-limited, Option-press test) and a button that takes presses anywhere
// and leaves its open editor alone; and the face text's fitting.
#include "TestFont.h"
#include "TestSupport.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/fields/SuperTextArea.h"
#include "pickers/MVScriptButton.h"
#include "pickers/MVScriptWindow.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// Every character 10 px wide, "…" too.
qreal TenEach(const QString &text)
{
    return 10.0 * text.size();
}

// With 10 px a character, "abcdef" needs 60. At 59 the first try drops two characters, and "abcd…"
// takes 50 and fits. At 49 one more goes, giving "abc…" at 40.
TEST(PickerTruncate, FitsWholeCharactersFromTheEnd)
{
    const QString e(QChar(0x2026));
    // An empty text measures 0, which fits a width of 0 but not -1, so the last case yields the
    // bare ellipsis.
    struct Case { QString text; qint64 maxWidth; QString expected; };
    const Case cases[] = {
        { "abcdef", 60, "abcdef" },      // exactly as wide: unchanged
        { "abcdef", 59, "abcd" + e },    // first try drops two
        { "abcdef", 50, "abcd" + e },
        { "abcdef", 49, "abc" + e },     // then one more each step
        { "abcdef", 20, "a" + e },
        { "abcdef", 10, e },
        { "abcdef", 0, e },              // nothing fits: "…" all the same
        { "a", 9, e },
        { "ab cd", 40, "ab " + e },      // spaces are not trimmed
        { "", 0, "" },
        { "", -1, e },                   // a control narrower than 16 px
    };
    // A guess, near or far from the answer, only saves measurements.
    for (const Case &c : cases)
        for (qint64 guess : { -1, 0, 1, 2, 3, 4, 5, 9 })
            EXPECT_EQ(PickerButton::Truncate(c.text, TenEach, c.maxWidth, guess), c.expected)
                << c.text.toStdString() << " in " << c.maxWidth << " from " << guess;
}

// A button without a face limit whose open editor is left alone on a second
// release (as the date popover is).
class AnywhereButton : public PickerButton
{
public:
    // The size makes (99, 19) the last pixel inside the button, which the press test uses.
    explicit AnywhereButton(bool reopen) : PickerButton(Kind { false, false, reopen }) { resize(100, 20); }
    // Counts the editors created, to tell reopening a window from building another.
    int made = 0;

protected:
    QWidget *CreateEditor() override
    {
        ++made;
        return new QWidget(nullptr, Qt::Tool);
    }
};

class ScriptButtonPress : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestFont::Install();
        // Replaces the real keyboard state with the fixture's flag. The detector outlives the
        // fixture and the function captures it, so TearDown has to take it out again.
        ModifierKeyDetector::instance().setQuery([this] { return option; });
        button.resize(300, 20);
        button.setScript(QStringLiteral("SET A,1"));
        Paint();
    }
    void TearDown() override { ModifierKeyDetector::instance().setQuery(nullptr); }
    // The image is thrown away; what counts is that the button has been painted with its script
    // before a test presses it.
    void Paint()
    {
        QImage image(button.size(), QImage::Format_ARGB32);
        QPainter g(&image);
        g.setFont(QApplication::font());
        button.Paint(g);
    }
    void Close()
    {
        QPointer<QWidget> window = button.editor();
        window->close();
        // The window is deleted some time after it closes, so the helper waits for the guarded
        // pointer to become null before a test looks at the button again.
        ASSERT_TRUE(TestSupport::waitFor([&] { return !window; }));
    }
    bool option = false;
    MVScriptButton button;
};

TEST_F(ScriptButtonPress, FaceLimitsThePressAndTheEditorLivesUntilItCloses)
{
    const qint64 face = button.preferredWidth();
    ASSERT_GT(face, 20);
    // The button has to be wider than its face, or there would be no spot beside the face to
    // press.
    ASSERT_LT(face, 300);
    EXPECT_FALSE(button.MouseDown(int(face) + 1, 5));
    EXPECT_FALSE(button.highlighted());
    // The limit is inclusive: a press at the face's width counts, one pixel further does not.
    ASSERT_TRUE(button.MouseDown(int(face), 5));
    EXPECT_TRUE(button.highlighted());

    // The release opens the editor even though it comes at a different point from the press.
    button.MouseUp(0, 0);
    MVScriptWindow *window = button.scriptWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->scriptTextArea()->toPlainText(), QStringLiteral("SET A,1"));
    EXPECT_TRUE(button.highlighted());
    button.MouseExit();
    EXPECT_TRUE(button.highlighted()) << "the pointer leaving while open changes nothing";

    // Again while open: the same window, brought back.
    window->hide();
    EXPECT_TRUE(button.MouseDown(1, 1));
    button.MouseUp(1, 1);
    EXPECT_EQ(button.scriptWindow(), window);
    EXPECT_TRUE(window->isVisible());

    Close();
    // The highlight lasts as long as the editor does, not just as long as the mouse button is
    // down.
    EXPECT_FALSE(button.highlighted());
    EXPECT_EQ(button.editor(), nullptr);
    ASSERT_TRUE(button.MouseDown(1, 1));
    button.MouseUp(1, 1);
    EXPECT_NE(button.scriptWindow(), nullptr) << "a new editor after the close";
    Close();
}

TEST_F(ScriptButtonPress, PressLeaveReleaseOpensNothing)
{
    ASSERT_TRUE(button.MouseDown(2, 2));
    // Leaving before the release cancels the press, so the MouseUp that follows finds nothing to
    // complete, even back on the face.
    button.MouseExit();
    EXPECT_FALSE(button.highlighted());
    button.MouseUp(2, 2);
    EXPECT_EQ(button.editor(), nullptr);
}

TEST_F(ScriptButtonPress, OptionPressTestsTheScriptWithoutAnEditor)
{
    QStringList tested;
    option = true;
    // No TestScript is set yet: an Option press is accepted but has nothing to call, and it must
    // not fall back to opening the editor.
    ASSERT_TRUE(button.MouseDown(2, 2));
    option = false; // the key's state at the press counts
    button.MouseUp(2, 2);
    EXPECT_FALSE(button.highlighted());
    EXPECT_EQ(button.editor(), nullptr);

    button.TestScript = [&](const QString &text) { tested << text; return true; };
    option = true;
    ASSERT_TRUE(button.MouseDown(2, 2));
    button.MouseUp(2, 2);
    EXPECT_EQ(tested, QStringList { QStringLiteral("SET A,1") });
    EXPECT_FALSE(button.highlighted());
    EXPECT_EQ(button.editor(), nullptr);
}

TEST_F(ScriptButtonPress, WindowReportsReachTheButtonAndItsOwner)
{
    QSignalSpy changed(&button, &PickerButton::UserChanged);
    QStringList asked;
    // Answers true for an empty text only. Activated passes an empty string although the area
    // holds "SET A,1", so Test becomes enabled; pressing it then passes the real script.
    button.TestScript = [&](const QString &text) { asked << text; return text.isEmpty(); };
    ASSERT_TRUE(button.MouseDown(2, 2));
    button.MouseUp(2, 2);
    MVScriptWindow *window = button.scriptWindow();
    ASSERT_NE(window, nullptr);
    window->Activated();
    EXPECT_TRUE(window->testButton()->isEnabled());
    window->TestButton_Pressed();
    EXPECT_EQ(asked, (QStringList { QString(), QStringLiteral("SET A,1") }));

    window->scriptTextArea()->setPlainText(QStringLiteral("SET B,2"));
    window->OKButton_Pressed();
    // The script and the signal are checked right after OK, while the editor's removal needs a
    // wait because it happens later.
    EXPECT_EQ(button.script(), QStringLiteral("SET B,2"));
    EXPECT_EQ(changed.count(), 1);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !button.editor(); }));
    EXPECT_FALSE(button.highlighted());

    button.setScript(QStringLiteral("SET C,3"));
    EXPECT_EQ(changed.count(), 1) << "a script set by code is no user change";
}

TEST(PickerButtonKinds, AnywhereTakesEveryPressAndAWindowLeftAloneStaysHidden)
{
    for (const bool reopen : { false, true }) {
        AnywhereButton button(reopen);
        EXPECT_TRUE(button.MouseDown(99, 19));
        button.MouseUp(99, 19);
        ASSERT_NE(button.editor(), nullptr);
        // Hiding is not closing: the editor stays alive and attached to the button, so the second
        // press meets an existing window.
        button.editor()->hide();
        EXPECT_TRUE(button.MouseDown(0, 0));
        button.MouseUp(0, 0);
        EXPECT_EQ(button.made, 1);
        // Without the reopen flag a second release leaves the hidden window hidden; with it the
        // same window is shown again. Neither builds a new one.
        EXPECT_EQ(button.editor()->isVisible(), reopen);
    }
}

} // namespace
