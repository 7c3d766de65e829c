/*
 * Checks the text a list cell gets for a macro, and the records made for a new macro. Both are
 * called directly, with no panel or device; the example record also goes through its stored form
 * and back.
 */
#include "editors/functions/MacroTexts.h"
#include "show/records/MacroResource.h"

#include <gtest/gtest.h>

using namespace MacroTexts;

namespace {

TEST(MacroTexts, CellsShowTheNameAndTheScriptOnOneLine)
{
    MacroResource macro(12);
    macro.valid = true;
    macro.name = "Blackout";
    // A run of line breaks and blanks inside a script becomes one return arrow and a space, while
    // blanks at the end vanish: "\r\n\n  " between two commands gives a single arrow. Live and
    // Number yield no text here.
    const struct
    {
        const char *script;
        int column;
        QString text;
    } cases[] = {
        { "", Name, "Blackout" },
        { "Playback 1 Clear", Script, "Playback 1 Clear" },
        { "Playback 1 Clear\r\n\n  Playback 2 Clear \n", Script,
          QString::fromUtf8("Playback 1 Clear\u21A9 Playback 2 Clear") },
        { "\t\n", Script, "" },
        { "M1", Live, "" },
        { "M1", Number, "" },
    };
    for (const auto &c : cases) {
        macro.action = c.script;
        // All cases fail on this same line, so the message carries the script and column.
        EXPECT_EQ(CellText(macro, c.column), c.text) << c.script << " column " << c.column;
    }
}

TEST(MacroTexts, NewMacrosArePlainOrTheExample)
{
    const auto plain = NewMacro(10, false);
    EXPECT_TRUE(plain->valid);
    EXPECT_EQ(plain->resID, 10);
    // -1 means no changed number is waiting to be applied.
    EXPECT_EQ(plain->newResID, -1);
    EXPECT_TRUE(plain->enabled);
    EXPECT_EQ(QString(plain->name), "Untitled Macro");
    EXPECT_TRUE(plain->action.isEmpty());
    EXPECT_TRUE(plain->note.isEmpty());
    EXPECT_EQ(plain->showInMenu, 0);

    const auto example = NewMacro(1, true);
    EXPECT_EQ(QString(example->name), "Example Macro");
    EXPECT_EQ(QString(example->action), "Playback 1 Cue 1 Go\nPlayback 2 Clear");
    EXPECT_EQ(QString(example->note), "This example Macro will play Cue 1 in Playback 1 and clear Playback 2.");
    EXPECT_TRUE(example->enabled);
    EXPECT_EQ(example->showInMenu, 1);
    // What the device reads back of it.
    MacroResource read;
    read.setStringValue(example->StringValue());
    EXPECT_TRUE(read.valid);
    // The script has two lines, so this also proves that its line break survives storage.
    EXPECT_EQ(QString(read.action), QString(example->action));
}

} // namespace
