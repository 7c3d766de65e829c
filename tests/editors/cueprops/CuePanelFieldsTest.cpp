// Typed number, fade, follow and link texts: taken into the cue, or held red
// until completed; every keystroke reported; refused keys beep; the fade
// popover changes the cue; the end-of-stream menu writes its identifier.
#include "CuePanelFixture.h"
#include "controls/SuperPopupMenu.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/drawing/Popover.h"
#include "editors/RecordNumberRange.h"
#include "editors/cueprops/CueFieldTexts.h"
#include "pickers/dates/MVFadeWindow.h"


namespace {

// Types into the number, fade, follow and link fields of a cue panel key by key and checks what
// reaches the record, whether the field turns red and how often a refused key beeps. Tests usually
// build a panel with Make, fill it with Show and replace a field's text with Retype, then compare
// the record, the beeps in hooks and the reports in host.changes. Cue numbers and links are kept
// in hundredths, so "5.5" is 550, while preset numbers are whole. The last test checks, without a
// panel, that display texts convert back to the same values.
enum Field { Number, Preset, Follow, Link };

struct TypedCase
{
    Field field;
    const char *typed;
    // False means the field is expected to be red after the last key.
    bool taken;
    double value; // newResID, followTime or linkCue
    // One beep for each key the field refuses to enter.
    int beeps;
};

TEST_F(CuePanelTest, TypedNumbersAreTakenOnlyInTheirOwnDisplayText)
{
    const char *const digits25 = "1234567890123456789012345";
    // Every key is taken or held on its own, so a long text leaves the last value that fitted. In
    // Follow the 25 digits stop at 12345678, as a float cannot hold 123456789 exactly. In Link
    // they stop at 1234567800, since one more digit passes 2147483647. A Number of -1 means that
    // nothing is pending: "1" is 100, the number the record already has.
    const TypedCase cases[] = {
        // A Number: names what it shows, never red: one it cannot name
        // (no digit, a third decimal, past any number) names none, which
        // Apply refuses with the range and the cue's two decimals.
        { Number, "5", true, 500, 0 },
        { Number, "5.5", true, 550, 0 },
        { Number, "5.05", true, 505, 0 },
        { Number, "1e3", true, 1300, 1 }, // the "e" refused: "13" shown
        { Number, ".", true, double(RecordNumberRange::kNoNumber), 0 },
        { Number, "-1", true, -1, 1 }, // "1" shown, the stored number
        { Number, "12.50", true, 1250, 0 },
        { Number, "1.239", true, double(RecordNumberRange::kNoNumber), 0 }, // not 1.23
        { Number, "5.555", true, double(RecordNumberRange::kNoNumber), 0 }, // not 5.55
        { Number, "1.15", true, 115, 0 },
        { Number, ".5", true, 50, 0 },
        { Number, "1", true, -1, 0 }, // the stored number: nothing pending
        { Number, "", true, double(RecordNumberRange::kNoNumber), 0 }, // no number: Apply refuses it
        { Number, digits25, true, double(RecordNumberRange::kNoNumber), 0 }, // not a prefix of it
        { Number, "21474836.47", true, 2147483647, 0 },
        { Number, "21474836.48", true, 2147483648, 0 }, // past the range: Apply refuses it
        { Preset, "7", true, 7, 0 },
        // No point in a preset number: the point refused, "55" shown and named.
        { Preset, "5.5", true, 55, 1 },
        { Preset, "2147483648", true, 2147483648, 0 },
        { Follow, "5", true, 5, 0 },
        { Follow, "5.5", true, 5.5, 0 },
        { Follow, "5.05", true, 5.05f, 0 },
        { Follow, ".", false, 0, 0 },
        { Follow, "0", false, 0, 0 },
        { Follow, "0.5", true, 0.5, 0 },
        { Follow, "-1", true, 1, 1 },
        { Follow, "", true, 0, 0 },
        { Follow, digits25, false, 12345678, 0 }, // single precision ends there
        { Link, "5", true, 500, 0 },
        { Link, "2.05", true, 205, 0 },
        { Link, "0", true, 0, 0 },
        { Link, "", true, -1, 0 },
        { Link, ".", false, -1, 0 },
        { Link, "1e3", true, 1300, 1 },
        { Link, digits25, false, 1234567800, 0 },
    };
    for (const TypedCase &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in field " + std::to_string(int(c.field)));
        // A new panel for each case, so that red marks and pending texts do not carry over. Preset
        // cases need the other kind of panel.
        ASSERT_NO_FATAL_FAILURE(Make(c.field != Preset));
        auto record = MakeCue(c.field == Preset ? 2 : 0, c.field == Preset ? 1 : 100);
        // No case expects 9 or 900, so a value that was not written shows up as a failure.
        record->followTime = 9;
        record->linkCue = 900;
        Show(record);
        SuperTextField *field = c.field == Follow ? panel->FollowField()
            : c.field == Link                     ? panel->LinkField()
                                                  : panel->NumberField();
        // The counter runs on through all cases, so only the difference is compared.
        const int beepsBefore = hooks.beeps;
        Retype(field, QString::fromLatin1(c.typed));
        const double value = c.field == Follow ? double(record->followTime)
            : c.field == Link                  ? double(record->linkCue)
                                               : double(record->newResID);
        // Compared exactly. That is why the table writes 5.05f: the float widened to double
        // differs from 5.05, while 0.5 and 5.5 are the same in both.
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(IsRed(field), !c.taken);
        EXPECT_EQ(hooks.beeps - beepsBefore, c.beeps);
        // One report per change of the text, each asking for a refresh.
        EXPECT_FALSE(host.changes.isEmpty());
        EXPECT_FALSE(host.changes.contains(false));
        // Number leaves a lone point as typed, whereas Follow and Link turn it into "0.".
        // QByteArray makes this a comparison of text and not of pointers.
        if (c.field == Number && QByteArray(c.typed) == ".") {
            EXPECT_EQ(field->text(), QStringLiteral("."));
        }
    }
}

TEST_F(CuePanelTest, ARefusedKeyKeepsTheNumbersOfTheRecordShown)
{
    ASSERT_NO_FATAL_FAILURE(Make(true));
    Show(MakeCue(0, 100));
    // A second record replaces the first, so the refused key must leave the texts of cue 12 and
    // not bring back those of cue 1.
    Show(MakeCue(0, 1200));
    for (SuperTextField *field : { panel->NumberField(), panel->LinkField() }) {
        const QString shown = field->text();
        field->setFocus();
        // With the cursor at the end, an accepted key would give "12x".
        field->setCursorPosition(int(shown.size()));
        QTest::keyClicks(field, QStringLiteral("x"));
        EXPECT_EQ(field->text(), shown);
    }
    // The Number: keeps the number it shows, as the Link keeps its cue.
    EXPECT_EQ(cue->newResID, -1);
    EXPECT_EQ(cue->linkCue, -1);
}

TEST_F(CuePanelTest, ALeadingPointInFollowAndLinkBecomesZeroPoint)
{
    for (const bool link : { false, true }) {
        ASSERT_NO_FATAL_FAILURE(Make(true));
        Show(MakeCue(0, 100));
        SuperTextField *field = link ? panel->LinkField() : panel->FollowField();
        Retype(field, QStringLiteral("."));
        EXPECT_EQ(field->text(), QStringLiteral("0."));
        // The cursor has to stand behind the inserted zero and the point, or the next digit would
        // land in the wrong place.
        EXPECT_EQ(field->cursorPosition(), 2);
        QTest::keyClicks(field, QStringLiteral("5"));
        EXPECT_EQ(field->text(), QStringLiteral("0.5"));
        EXPECT_FALSE(IsRed(field));
    }
}

// A Number: that names no cue ("12.555") stays as typed when the field
// loses focus, naming none: the field never shows a number Apply does not judge.
TEST_F(CuePanelTest, ANumberThatNamesNoCueStaysAsTypedWhenTheFieldLosesFocus)
{
    ASSERT_NO_FATAL_FAILURE(Make(true));
    Show(MakeCue(0, 100));
    Retype(panel->NumberField(), QStringLiteral("12.55"));
    // "12.55" named 1255 a moment before. The extra digit must drop that number, or Apply would
    // use a cue that the field no longer shows.
    QTest::keyClicks(panel->NumberField(), QStringLiteral("5"));
    EXPECT_EQ(cue->newResID, RecordNumberRange::kNoNumber);
    // Moving the focus ends the edit, the moment at which a field might rewrite its text.
    panel->NameField()->setFocus();
    EXPECT_EQ(panel->NumberField()->text(), QStringLiteral("12.555"));
    EXPECT_EQ(cue->newResID, RecordNumberRange::kNoNumber);
    EXPECT_FALSE(IsRed(panel->NumberField()));
}

TEST_F(CuePanelTest, FadeTextsAreTakenInTheirOwnFormAndRefusedKeysBeep)
{
    struct Case
    {
        const char *typed;
        bool taken;
        float upTime, upDelay, downTime, downDelay;
        int beeps;
    };
    // A text is taken only in the form the panel would display itself. "3/3" is held because equal
    // times are written "3", and "0" because no fade is an empty text. In "1-3/5" the 1 is the
    // delay before an up time of 3, and 5 is the down time. The times of a held text are those
    // left by the keys before it.
    const Case cases[] = {
        { "3", true, 3, 0, 3, 0, 0 },
        { "1-3/5", true, 3, 1, 5, 0, 0 },
        { "1-3/0.5", true, 3, 1, 0.5f, 0, 0 },
        { "3/3", false, 3, 0, 3, 0, 0 }, // "3" was taken on the way
        { "0", false, 0, 0, 0, 0, 0 },
        { "0-3", false, 0, 0, 0, 0, 0 },
        { "3.0", false, 3, 0, 3, 0, 0 },
        { "", true, 0, 0, 0, 0, 0 },
        { "2ab", true, 2, 0, 2, 0, 2 },
        { ".5", true, 0.5f, 0, 0.5f, 0, 0 }, // "." becomes "0." first
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_NO_FATAL_FAILURE(Make(true));
        auto record = MakeCue(0, 100);
        Show(record);
        const int beepsBefore = hooks.beeps;
        Retype(panel->FadeField(), QString::fromLatin1(c.typed));
        const FadeTimes times = record->fadeTimes();
        EXPECT_EQ(times.upTime, c.upTime);
        EXPECT_EQ(times.upDelay, c.upDelay);
        EXPECT_EQ(times.downTime, c.downTime);
        EXPECT_EQ(times.downDelay, c.downDelay);
        EXPECT_EQ(IsRed(panel->FadeField()), !c.taken);
        // The mark for edited times goes together with a taken text; a red field does not carry
        // it.
        EXPECT_EQ(panel->editedFadeTimes() == QLatin1String("*"), c.taken);
        EXPECT_EQ(hooks.beeps - beepsBefore, c.beeps);
        // A text not taken stays, also after the field loses focus.
        panel->NameField()->setFocus();
        // Limited to held texts, because a taken one may differ from what was typed: ".5" reads
        // "0.5" and "2ab" reads "2".
        if (!c.taken) {
            EXPECT_EQ(panel->FadeField()->text(), QString::fromLatin1(c.typed));
        }
    }
    ASSERT_NO_FATAL_FAILURE(Make(true));
    Show(MakeCue(0, 100));
    panel->FadeField()->setFocus();
    const int beepsBefore = hooks.beeps;
    for (const Qt::Key key : { Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Tab })
        QTest::keyClick(panel->FadeField(), key);
    EXPECT_EQ(hooks.beeps, beepsBefore);
    // Tab has moved the focus away, so the field needs it back before the next key.
    panel->FadeField()->setFocus();
    QTest::keyClick(panel->FadeField(), Qt::Key_Delete);
    EXPECT_EQ(hooks.beeps, beepsBefore + 1) << "forward delete is refused";
}

TEST_F(CuePanelTest, TheFadePopoverChangesTheCueAndDropsAPendingText)
{
    ASSERT_NO_FATAL_FAILURE(Make(true));
    auto record = MakeCue(0, 100);
    Show(record);
    Retype(panel->FadeField(), QStringLiteral("3/3"));
    // Drops the reports of the typing, so that the list holds only what the popover causes.
    host.changes.clear();
    QTest::mouseClick(panel->FadeMoreButton(), Qt::LeftButton);
    auto *popover = qobject_cast<Popover *>(QApplication::activePopupWidget());
    ASSERT_TRUE(popover);
    auto *fades = qobject_cast<MVFadeWindow *>(popover->content());
    ASSERT_TRUE(fades);
    fades->upTimeField()->setFocus();
    // With the old text selected, the single key replaces it in one change, which matches the one
    // report expected below.
    fades->upTimeField()->selectAll();
    QTest::keyClicks(fades->upTimeField(), QStringLiteral("4"));
    EXPECT_EQ(record->fadeTimes().upTime, 4.0f);
    EXPECT_EQ(host.changes, QList<bool>({ true }));
    EXPECT_EQ(panel->editedFadeTimes(), QStringLiteral("*"));
    // The down time of 3 remains from the "3" typed at the start of "3/3". The popover changes the
    // up time alone, and its result replaces the held text and clears the red.
    EXPECT_EQ(panel->FadeField()->text(), QStringLiteral("4/3"));
    EXPECT_FALSE(IsRed(panel->FadeField()));
    popover->close();
}

TEST_F(CuePanelTest, TheEndOfStreamMenuWritesTheChosenIdentifier)
{
    ASSERT_NO_FATAL_FAILURE(Make(true));
    auto stream = MakeCue(1, 100);
    Show(stream);
    SuperPopupMenu *menu = panel->ModePopupMenu();
    stream->streamMode = 0;
    // The mode was set after Show, so the fields are filled again to bring the menu to it. This
    // must not count as a change: the list below holds only the key's report.
    panel->CopyToFields(Data(stream), true);
    EXPECT_EQ(menu->currentText(), QStringLiteral("Follow"));
    menu->setFocus();
    QTest::keyClick(menu, Qt::Key_Down); // the row after "Follow": "Release"
    // Neighbouring rows have the identifiers 0 and 3, so a row number written in place of the
    // identifier would fail here.
    EXPECT_EQ(stream->streamMode, 3);
    EXPECT_EQ(host.changes, QList<bool>({ true }));
}

TEST_F(CuePanelTest, WithoutARecordTypingChangesNothingAndRaisesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Make(true));
    // Leaves the panel without a record, so each handler has to cope with having nothing to write
    // to.
    panel->ClearFields();
    for (SuperTextField *field : { panel->NumberField(), panel->NameField(), panel->FadeField(),
                                   panel->FollowField(), panel->LinkField() }) {
        field->setEnabled(true); // only to reach the handlers
        Retype(field, QStringLiteral("5"));
    }
    EXPECT_TRUE(host.changes.isEmpty());
}

TEST(CueFieldTexts, DisplayTextsAreTakenBack)
{
    using CueFieldTexts::Kind;
    struct Case
    {
        Kind kind;
        double value;
        const char *text;
    };
    // An empty text depends on the kind: for Follow it stands for 0, for Link it stands for -1,
    // while a link of 0 is written "0".
    const Case cases[] = {
        { Kind::CueNumber, 150, "1.5" },   { Kind::CueNumber, 205, "2.05" },   { Kind::CueNumber, 0, "0" },
        { Kind::PresetNumber, 12, "12" }, { Kind::Follow, 0.1f, "0.1" },      { Kind::Follow, 0, "" },
        { Kind::Link, -1, "" },           { Kind::Link, 2147483647, "21474836.47" }, { Kind::Link, 0, "0" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CueFieldTexts::DisplayText(c.kind, c.value), QString::fromLatin1(c.text));
        const std::optional<double> back = CueFieldTexts::Taken(c.kind, QString::fromLatin1(c.text));
        // An ASSERT, because the next line reads the optional's value.
        ASSERT_TRUE(back.has_value());
        // The way back must be exact: "0.1" has to return the float 0.1f widened to double, not
        // the double 0.1.
        EXPECT_EQ(*back, c.value);
    }
    // Half-typed texts still give a number: the part that can be read counts, and a text without
    // one gives 0.
    EXPECT_EQ(CueFieldTexts::LeadingValue(QStringLiteral("1.")), 1);
    EXPECT_EQ(CueFieldTexts::LeadingValue(QStringLiteral(".5")), 0.5);
    EXPECT_EQ(CueFieldTexts::LeadingValue(QStringLiteral("abc")), 0);
}

} // namespace
