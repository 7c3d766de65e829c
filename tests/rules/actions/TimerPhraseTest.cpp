// A timer action to its function phrase and back: the text forms of every
// field, the normalisations kept, the functions that clear what they do not
// use, the other action untouched, and the two mends: a percent held to 0 to
// 100, and a level the user did not touch kept as stored.
#include "PhraseText.h"
#include "rules/actions/RuleActions.h"
#include "show/records/TimerResource.h"

#include <gtest/gtest.h>

namespace {

MVRulePhrase Phrase(const char *params)
{
    return PhraseOf(MVRulePhrase::Function, params);
}

struct Slot
{
    int fn, target;
    const char *param1;
    qint64 value;
    int flags, playback;
    float up, down;
};

void Fill(TimerResource &timer, size_t i, const Slot &s)
{
    timer.fn[i] = quint8(s.fn);
    timer.target[i] = quint8(s.target);
    timer.param1[i] = s.param1;
    timer.value[i] = s.value;
    timer.optionFlags[i] = quint8(s.flags);
    timer.playbackIndex[i] = quint8(s.playback);
    timer.fadeUpTime[i] = s.up;
    timer.fadeDownTime[i] = s.down;
}

Slot Read(const TimerResource &timer, size_t i)
{
    return { timer.fn[i], timer.target[i], nullptr, timer.value[i], timer.optionFlags[i], timer.playbackIndex[i],
             timer.fadeUpTime[i], timer.fadeDownTime[i] };
}

} // namespace

TEST(TimerPhrase, FieldsToText)
{
    const struct
    {
        Slot slot;
        const char *params;
    } cases[] = {
        { { 255, 0, "", 0, 0, 0, 0, 0 }, "255|0||0|1|0|" },
        { { 0, 0, "", 0, 0, 0, 0, 0 }, "0|0||0|1|0|" },
        { { 1, 0, "5", 255, 0x00, 0, 0, 0 }, "1|0|5|100|1|0|" },
        { { 1, 0, "5", 255, 0xC0, 0, 0, 0 }, "1|0|5|FL|1|0|" },
        { { 1, 0, "5", 0x1FF, 0x40, 0, 0, 0 }, "1|0|5|$FF|1|0|" },
        { { 1, 0, "5", -5, 0x80, 0, 0, 0 }, "1|0|5|#-5|1|0|" },
        { { 1, 0, "5", 128, 0x02, 0, 2, 2 }, "1|0|5|50|1|2|" },
        { { 1, 0, "5", 0, 0x02, 0, 2, 5 }, "1|0|5|0|1|2/5|" },
        { { 2, 3, "150", 0, 0, 0, 0, 0 }, "2|3|1.5|0|1|0|" },
        { { 2, 3, "abc", 0, 0, 0, 0, 0 }, "2|3|abc|0|1|0|" },
        { { 1, 0, "150", 0, 0, 0, 0, 0 }, "1|0|150|0|1|0|" },
        { { 1, 0, "1", 0, 0, 255, 0, 0 }, "1|0|1|0|256|0|" },
        { { 51, 0, "Cue 1 Go", 0, 0, 0, 0, 0 }, "51|0|Cue 1 Go|0|1|0|" },
    };
    for (const auto &c : cases) {
        TimerResource timer;
        Fill(timer, 1, c.slot);
        const MVRulePhrase phrase = RuleActions::ConvertTimerToPhrase(timer, 1);
        EXPECT_EQ(phrase.type, MVRulePhrase::Function);
        EXPECT_EQ(Params(phrase).toStdString(), c.params);
        // The On action of a new timer, untouched.
        EXPECT_EQ(Params(RuleActions::ConvertTimerToPhrase(timer, 0)).toStdString(), "255|0||0|1|0|");
    }
}

TEST(TimerPhrase, TextToFields)
{
    const struct
    {
        const char *params;
        Slot slot; // param1 as stored
    } cases[] = {
        { "1|0|5|fl|1|0|", { 1, 0, "5", 255, 0xC0, 0, 0, 0 } },
        { "1|0|5|On|1|0|", { 1, 0, "5", 255, 0xC0, 0, 0, 0 } },
        { "1|0|5|OFF|1|0|", { 1, 0, "5", 0, 0x00, 0, 0, 0 } },
        { "1|0|5|100|1|0|", { 1, 0, "5", 255, 0x00, 0, 0, 0 } },
        { "1|0|5|33|1|0|", { 1, 0, "5", 84, 0x00, 0, 0, 0 } },
        { "1|0|5|#300|1|0|", { 1, 0, "5", 300, 0x80, 0, 0, 0 } },
        { "1|0|5|$ff|1|0|", { 1, 0, "5", 255, 0x40, 0, 0, 0 } },
        { "1|0|5|$|1|0|", { 1, 0, "5", 0, 0x40, 0, 0, 0 } },
        { "1|0|5||1|0|", { 1, 0, "5", 0, 0x00, 0, 0, 0 } },
        // Mend: a percent above 100 is full, below 0 nothing.
        { "1|0|5|150|1|0|", { 1, 0, "5", 255, 0x00, 0, 0, 0 } },
        { "1|0|5|-20|1|0|", { 1, 0, "5", 0, 0x00, 0, 0, 0 } },
        { "1|1|5|50|3|0|", { 1, 1, "5", 127, 0x00, 2, 0, 0 } },
        { "1|0|5|50|0|0|", { 1, 0, "5", 127, 0x00, 255, 0, 0 } },
        { "1|0|5|50|||", { 1, 0, "5", 127, 0x00, 255, 0, 0 } },
        { "256|3|7|50|2|4|", { 0, 0, "0", 0, 0, 0, 0, 0 } },
        { "51|4|12|50|2|4|", { 51, 0, "12", 0, 0, 0, 0, 0 } },
        { "2|3|1.15|50|2|0|", { 2, 3, "115", 0, 0x00, 1, 0, 0 } },
        { "2|3|12.5|50|1|0|", { 2, 3, "1250", 0, 0x00, 0, 0, 0 } },
        { "2|3|X|50|1|0|", { 2, 3, "X", 0, 0x00, 0, 0, 0 } },
        { "4|2|3|50|2|0|", { 4, 2, "3", 0, 0x00, 0, 0, 0 } },
        { "255", { 255, 0, "0", 0, 0, 0, 0, 0 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.params);
        TimerResource timer;
        Fill(timer, 0, { 9, 9, "keep", 77, 0x43, 4, 1, 2 });
        timer.optionFlags[1] = 0xC1; // the fade option off, level option on
        RuleActions::MergePhraseIntoTimer(timer, 1, Phrase(c.params));
        const Slot got = Read(timer, 1);
        EXPECT_EQ(got.fn, c.slot.fn);
        EXPECT_EQ(got.target, c.slot.target);
        EXPECT_EQ(timer.param1[1].text().toStdString(), c.slot.param1);
        EXPECT_EQ(got.value, c.slot.value);
        EXPECT_EQ(got.flags & 0xC0, c.slot.flags & 0xC0);
        EXPECT_EQ(got.playback, c.slot.playback);
        EXPECT_EQ(got.up, 0);
        EXPECT_EQ(got.down, 0);
        // The other action is never touched.
        EXPECT_EQ(timer.fn[0], 9);
        EXPECT_EQ(timer.param1[0], "keep");
        EXPECT_EQ(timer.value[0], 77);
        EXPECT_EQ(timer.optionFlags[0], 0x43);
        EXPECT_EQ(timer.fadeDownTime[0], 2);
    }
}

TEST(TimerPhrase, FadeTimesFollowTheFadeOption)
{
    TimerResource timer;
    Fill(timer, 0, { 1, 0, "5", 255, 0x02, 0, 0, 0 });
    RuleActions::MergePhraseIntoTimer(timer, 0, Phrase("1|0|5|100|1|1-3/2-4|"));
    EXPECT_EQ(timer.fadeUpTime[0], 3);
    EXPECT_EQ(timer.fadeDownTime[0], 4);
    EXPECT_EQ(Params(RuleActions::ConvertTimerToPhrase(timer, 0)).toStdString(), "1|0|5|100|1|3/4|");
    timer.optionFlags[0] = 0;
    RuleActions::MergePhraseIntoTimer(timer, 0, Phrase("1|0|5|100|1|1-3/2-4|"));
    EXPECT_EQ(timer.fadeUpTime[0], 0);
    EXPECT_EQ(timer.fadeDownTime[0], 0);
}

// Mend: reading the row back after an edit elsewhere keeps a level that is no
// whole percent, and its form, while the value text is still as shown.
TEST(TimerPhrase, UntouchedLevelKeptAcrossMerges)
{
    const struct
    {
        qint64 value;
        int form;
    } cases[] = { { 128, 0x00 }, { 254, 0x00 }, { 128, 0xC0 }, { 0x1FF, 0x40 }, { 382, 0x00 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        TimerResource timer;
        Fill(timer, 0, { 1, 0, "5", c.value, c.form | 0x02, 0, 2, 2 });
        MVRulePhrase phrase = RuleActions::ConvertTimerToPhrase(timer, 0);
        phrase.param[5] = QStringLiteral("4"); // the user edits the fade time
        RuleActions::MergePhraseIntoTimer(timer, 0, phrase);
        RuleActions::MergePhraseIntoTimer(timer, 0, phrase);
        EXPECT_EQ(timer.value[0], c.value);
        EXPECT_EQ(timer.optionFlags[0], c.form | 0x02);
        EXPECT_EQ(timer.fadeUpTime[0], 4);
        phrase.param[3] = QStringLiteral("48"); // a changed text converts
        RuleActions::MergePhraseIntoTimer(timer, 0, phrase);
        EXPECT_EQ(timer.value[0], 122);
        EXPECT_EQ(timer.optionFlags[0], 0x02);
    }
}
