// A definition's action to its function phrase and back, in place: the text
// forms, what each function drops, the indicator bit, the press/hold options,
// and the mends shared with timers (percent held to 0 to 100, an untouched
// level kept as stored).
#include "PhraseText.h"
#include "rules/actions/RuleActions.h"
#include "show/records/TriggerResource.h"

#include <gtest/gtest.h>

namespace {

// Builds a function phrase from one line so that short tables can drive both converters. The
// parameters keep a fixed order: function, target, first parameter, value, playback, fade,
// indicator and hold. Fields is the stored side of the same action: Fill puts it into a definition
// before that is turned into text, and ExpectFields checks it after text was read back. What
// reading back keeps depends on the option flags already in the definition, so those are set
// first.
MVRulePhrase Phrase(const char *params)
{
    return PhraseOf(MVRulePhrase::Function, params);
}

// fn, target, param1, value, flags, playback, up, down, indicator, hold.
struct Fields
{
    int fn, target;
    const char *param1;
    // A level written with # is a plain number, such as 5000000000, which would not fit in 32
    // bits.
    qint64 value, flags;
    int playback;
    float up, down;
    int indicator, hold;
};

void Fill(TriggerResource &t, const Fields &f)
{
    t.fn = quint8(f.fn);
    t.target = quint8(f.target);
    t.param1 = f.param1;
    t.value = f.value;
    t.optionFlags = f.flags;
    t.playbackIndex = quint8(f.playback);
    t.fadeUpTime = f.up;
    t.fadeDownTime = f.down;
    t.indicatorMode = quint8(f.indicator);
    t.recordHoldTime = quint8(f.hold);
}

// Compares the flags whole, so a row must also account for bit 0x04, which reading back sets for
// function 1 but not for 0, 52 or 255.
void ExpectFields(const TriggerResource &t, const Fields &f)
{
    EXPECT_EQ(t.fn, f.fn);
    EXPECT_EQ(t.target, f.target);
    EXPECT_EQ(t.param1.text().toStdString(), f.param1);
    EXPECT_EQ(t.value, f.value);
    EXPECT_EQ(t.optionFlags, f.flags);
    EXPECT_EQ(t.playbackIndex, f.playback);
    EXPECT_EQ(t.fadeUpTime, f.up);
    EXPECT_EQ(t.fadeDownTime, f.down);
    EXPECT_EQ(t.indicatorMode, f.indicator);
    EXPECT_EQ(t.recordHoldTime, f.hold);
}

} // namespace

// The top two flag bits pick the form of the level: 255 reads 100 with neither set and FL with
// both, 0x40 gives hex after $ and 0x80 decimal after #. Playback is stored from zero and shown
// from one, so 255 becomes 256. With target 3 the first parameter is in hundredths, 1250 giving
// 12.5; with target 0 it passes unchanged.
TEST(TriggerPhrase, FieldsToText)
{
    const struct
    {
        Fields fields;
        const char *params;
    } cases[] = {
        { { 1, 0, "12", 255, 0x01, 0, 0, 0, 0, 0 }, "1|0|12|100|1|0|0|0" },
        { { 1, 0, "12", 255, 0xC1, 0, 0, 0, 0, 0 }, "1|0|12|FL|1|0|0|0" },
        { { 1, 0, "12", 31, 0x40, 0, 0, 0, 0, 0 }, "1|0|12|$1F|1|0|0|0" },
        { { 1, 0, "12", -5, 0x80, 0, 0, 0, 0, 0 }, "1|0|12|#-5|1|0|0|0" },
        { { 1, 0, "12", 5000000000, 0x80, 0, 0, 0, 0, 0 }, "1|0|12|#5000000000|1|0|0|0" },
        { { 1, 3, "1250", 0, 0, 255, 2, 3, 4, 5 }, "1|3|12.5|0|256|2/3|4|5" },
        { { 1, 3, "-1", 0, 0, 0, 2, 2, 0, 0 }, "1|3|-|0|1|2|0|0" },
        { { 1, 0, "12.5", 0, 0, 0, 0, 0, 0, 0 }, "1|0|12.5|0|1|0|0|0" },
        { { 255, 0, "0", 0, 0, 0, 0, 0, 0, 0 }, "255|0|0|0|1|0|0|0" },
    };
    for (const auto &c : cases) {
        TriggerResource trigger;
        Fill(trigger, c.fields);
        const MVRulePhrase phrase = RuleActions::ConvertTriggerToPhrase(trigger);
        EXPECT_EQ(phrase.type, MVRulePhrase::Function);
        EXPECT_EQ(Params(phrase).toStdString(), c.params);
    }
}

// A percent is scaled to 255 and cut down: 33 gives 84.15, stored as 84. Fade text counts only
// while bit 0x02 is set. Function and target decide what else survives: target 3 drops the level,
// target 2 the playback, and function 52 all but its first parameter and the indicator. The
// function is cut to a byte, so 256 lands on 0 and 2.9 on 2.
TEST(TriggerPhrase, TextToFieldsInPlace)
{
    const struct
    {
        qint64 flags; // before
        const char *params;
        Fields fields; // after
    } cases[] = {
        { 0x01, "1|0|12|FL|1|0|0|0", { 1, 0, "12", 255, 0xC5, 0, 0, 0, 0, 0 } },
        { 0xC1, "1|0|12|100|1|0|0|0", { 1, 0, "12", 255, 0x05, 0, 0, 0, 0, 0 } },
        { 0x01, "1|0|12|on|1|0|0|0", { 1, 0, "12", 255, 0xC5, 0, 0, 0, 0, 0 } },
        { 0x01, "1|0|12|off|1|0|0|0", { 1, 0, "12", 0, 0x05, 0, 0, 0, 0, 0 } },
        { 0x00, "1|0|12|$1F|1|0|0|0", { 1, 0, "12", 31, 0x44, 0, 0, 0, 0, 0 } },
        { 0x00, "1|0|12|$|1|0|0|0", { 1, 0, "12", 0, 0x44, 0, 0, 0, 0, 0 } },
        { 0x00, "1|0|12|#300|1|0|0|0", { 1, 0, "12", 300, 0x84, 0, 0, 0, 0, 0 } },
        { 0x00, "1|0|12|#-5|1|0|0|0", { 1, 0, "12", -5, 0x84, 0, 0, 0, 0, 0 } },
        { 0x00, "1|0|12|50|1|0|0|0", { 1, 0, "12", 127, 0x04, 0, 0, 0, 0, 0 } },
        { 0x00, "1|0|12|33|1|0|0|0", { 1, 0, "12", 84, 0x04, 0, 0, 0, 0, 0 } },
        // Mend: 150 percent is full, not the level 382 shown as 49.
        { 0x00, "1|0|12|150|1|0|0|0", { 1, 0, "12", 255, 0x04, 0, 0, 0, 0, 0 } },
        { 0x00, "1|3|12.5|50|1|0|0|0", { 1, 3, "1250", 0, 0x04, 0, 0, 0, 0, 0 } },
        { 0x00, "1|3|1.15|50|1|0|0|0", { 1, 3, "115", 0, 0x04, 0, 0, 0, 0, 0 } },
        { 0x00, "1|3|12|50|0|0|0|0", { 1, 3, "1200", 0, 0x04, 255, 0, 0, 0, 0 } },
        { 0x00, "1|3|-|50|1|0|0|0", { 1, 3, "-", 0, 0x04, 0, 0, 0, 0, 0 } },
        { 0x00, "1|3||50|1|0|0|0", { 1, 3, "", 0, 0x04, 0, 0, 0, 0, 0 } },
        { 0x00, "1|2|4|50|3|0|0|0", { 1, 2, "4", 127, 0x04, 0, 0, 0, 0, 0 } },
        { 0x00, "256|0|12|50|1|0|0|0", { 0, 0, "0", 0, 0x00, 0, 0, 0, 0, 0 } },
        { 0x00, "2.9|0|12|50|1|0|0|0", { 2, 0, "12", 0, 0x04, 0, 0, 0, 0, 0 } },
        { 0xDF, "52|4|7|50|3|2|6|5", { 52, 0, "7", 0, 0x00, 0, 0, 0, 6, 0 } },
        { 0xDF, "255|4|7|50|3|2|6|5", { 255, 0, "0", 0, 0x00, 0, 0, 0, 6, 0 } },
        { 0x02, "1|0|12|50|1|2/3|0|0", { 1, 0, "12", 127, 0x06, 0, 2, 3, 0, 0 } },
        { 0x02, "1|0|12|50|1|1-2|0|0", { 1, 0, "12", 127, 0x06, 0, 2, 2, 0, 0 } },
        { 0x02, "11|5|v|50|1|2|0|0", { 11, 5, "v", 0, 0x06, 0, 2, 2, 0, 0 } },
        { 0x00, "1|0|12|50|1|2/3|0|0", { 1, 0, "12", 127, 0x04, 0, 0, 0, 0, 0 } },
        { 0x08, "2|0|12|50|1|0|0|5", { 2, 0, "12", 0, 0x04, 0, 0, 0, 0, 0 } },
        { 0x10, "3|3|12|50|1|0|0|5", { 3, 3, "1200", 0, 0x04, 0, 0, 0, 0, 0 } },
        { 0x10, "1|0|12|50|1|0|0|5", { 1, 0, "12", 127, 0x14, 0, 0, 0, 0, 5 } },
        { 0x08, "3|5|x|50|1|0|0|", { 3, 5, "x", 127, 0x0C, 0, 0, 0, 0, 0 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.params);
        TriggerResource trigger;
        // No parameter carries the name, so it shows that the converter edits the given definition
        // rather than replacing it.
        trigger.name = QStringLiteral("Kept");
        trigger.optionFlags = c.flags;
        RuleActions::ConvertPhraseToTrigger(Phrase(c.params), trigger);
        ExpectFields(trigger, c.fields);
        EXPECT_EQ(trigger.name, "Kept");
    }
}

// Mend: reading the definition back after another edit keeps a level that is
// no whole percent, and its form, while its text is still as shown.
TEST(TriggerPhrase, UntouchedLevelKeptAcrossReads)
{
    // 128 is 50.2 percent, and the whole percent 50 converts to 127, so a plain conversion would
    // lower a level nobody edited.
    const struct
    {
        qint64 value, form;
    } cases[] = { { 128, 0x00 }, { 254, 0x00 }, { 1, 0x00 }, { 128, 0xC0 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        TriggerResource trigger;
        // Bit 0x02 has to be on, or the edited fade time below would be read as 0.
        Fill(trigger, { 1, 0, "12", c.value, c.form | 0x03, 0, 2, 2, 0, 0 });
        MVRulePhrase phrase = RuleActions::ConvertTriggerToPhrase(trigger);
        phrase.param[5] = QStringLiteral("4");
        RuleActions::ConvertPhraseToTrigger(phrase, trigger);
        // The second read starts from a definition the first one has already changed, and the
        // level must still count as untouched.
        RuleActions::ConvertPhraseToTrigger(phrase, trigger);
        EXPECT_EQ(trigger.value, c.value);
        EXPECT_EQ(trigger.optionFlags, c.form | 0x07);
        EXPECT_EQ(trigger.fadeUpTime, 4);
    }
}

TEST(TriggerPhrase, IndicatorOnlyForFunctionsOnATarget)
{
    // Only the first entry names std::pair: the element type is deduced from it, which bare braces
    // do not allow.
    for (const auto &[fn, visible] : { std::pair { 0, false }, { 1, true }, { 11, true }, { 12, false }, { 51, false }, { 255, false } }) {
        TriggerResource trigger;
        trigger.fn = quint8(fn);
        EXPECT_EQ(RuleActions::IsIndicatorVisibleForTrigger(trigger), visible) << fn;
    }
}
