// Every number field of the editors, filled by its panel from a record: a
// letter typed into it is refused and the field goes back to the number it
// showed, so the record keeps its value (before, the field went back to the
// last text typed, empty for a field only filled, and the panel wrote that);
// a record's Number: keeps the number it shows.
#include "CaseNames.h"
#include "RecordingHooks.h"

#include "controls/SuperTextField.h"
#include "editors/PropertyForm.h"
#include "editors/RecordNumberRange.h"
#include "editors/cueprops/CuePropertiesPanel.h"
#include "editors/cueprops/MacroPropertiesPanel.h"
#include "editors/definitions/TriggerPropertiesPanel.h"
#include "editors/dmxtriggers/DMXTriggersPropertiesPanel.h"
#include "editors/globalrules/RulePropertiesPanel.h"
#include "editors/groups/GroupPropertiesPanel.h"
#include "editors/inputs/MIDIPropertiesPanel.h"
#include "editors/inputs/SerialPropertiesPanel.h"
#include "editors/schedule/TimerPanelTime.h"
#include "editors/stations/PagePropertiesPanel.h"
#include "editors/stations/StationPropertiesPanel.h"
#include "editors/timers/TimerPanelHeader.h"
#include "editors/universes/DMXUniverseDetailsWindow.h"
#include "editors/universes/UniverseEntries.h"
#include "show/config/ShowConfig.h"
#include "show/records/CueResource.h"
#include "show/records/DMXTrigResource.h"
#include "show/records/GroupResource.h"
#include "show/records/MIDIResource.h"
#include "show/records/MacroResource.h"
#include "show/records/PageResource.h"
#include "show/records/RuleResource.h"
#include "show/records/SerialResource.h"
#include "show/records/StationResource.h"
#include "show/records/TimerResource.h"
#include "show/records/TriggerResource.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

// A panel filled from its record, the number field under test, and what the
// panel would write (the record's bytes and pending number, or the tree).
struct Filled
{
    // Owns the panel. The field below is a raw pointer into it, so it may be used only while this
    // struct or another copy of the pointer is alive.
    std::shared_ptr<QWidget> panel;
    SuperTextField *field = nullptr;
    // Reads the state at the moment of the call, so a test calls it once before typing and once
    // after and compares the two results.
    std::function<QByteArray()> state;
    // The record's pending number (-1: its own), for a record's Number: field.
    std::function<qint64()> pending;
};

// One row of the test table. The fill is a function because kFields is built at static
// initialisation, when no QApplication exists yet and a widget can't be constructed. It also gives
// each test a new panel and a new record.
struct NumberField
{
    const char *name;
    std::function<Filled()> fill;
};

// GoogleTest finds this overload by the argument's namespace and prints the row's name in its
// messages; a struct without one is dumped as raw bytes.
void PrintTo(const NumberField &field, std::ostream *out)
{
    *out << field.name;
}

// Makes a record count as an existing one with this number. It changes the record passed in and
// hands back the same pointer, so the call can sit inside the argument list of Show.
template<class Record> std::shared_ptr<Record> Valid(std::shared_ptr<Record> record, qint64 number)
{
    record->resID = number;
    record->valid = true;
    return record;
}

// The closure holds its own shared pointer, so the record lives as long as the state can be asked
// for. The pending number is appended because it is kept apart from the record's bytes: a record
// left alone ends in "/-1", one renumbered to 55 in "/55".
std::function<QByteArray()> StateOf(const ResourcePtr &record)
{
    return [record] {
        return record->StringValue() + '/' + QByteArray::number(record->newResID);
    };
}

// The record shown in a panel of the editors' ResourceViewDelegate kind.
template<class Panel, class Getter>
Filled Show(std::shared_ptr<Panel> panel, const ResourcePtr &record, Getter field)
{
    // The panel is shown before it is used because a widget in a hidden window doesn't get the
    // keyboard focus, which the typing tests give to the field.
    panel->show();
    // False marks a first showing of the record; GroupList::ShowProperties passes true in the same
    // place when the record has changed.
    panel->CopyToFields(QVariant::fromValue(record), false);
    return { panel, (panel.get()->*field)(), StateOf(record), [record] {
                return record->newResID;
            } };
}

// Channel, playback and delay are set whatever the mode, and the caller passes the mode that goes
// with its field: SubmasterControl for the submaster, ActOnChange for the delay. The two ends of
// the range are not set here, so those fields show what a new record holds, which the test still
// requires to be some text.
Filled DMXTrigger(SuperTextField *(DMXTriggersPropertiesPanel::*field)() const,
                  qint64 mode = DMXTrigResource::EnterExitRange)
{
    auto trigger = Valid(std::make_shared<DMXTrigResource>(), 3);
    trigger->mode = mode;
    trigger->channel = 11;
    trigger->playback = 4;
    trigger->delay = 40;
    return Show(std::make_shared<DMXTriggersPropertiesPanel>(), trigger, field);
}

// Does the work of Show by hand, because the fields are data members of the panel's Controls and
// not getters of the panel. The off type and the repeat are parameters since the fields under test
// need different ones.
Filled Timer(SuperTextField *TimerPanelTime::Controls::*field, qint64 offType, qint16 repeat)
{
    auto timer = Valid(std::make_shared<TimerResource>(), 5);
    // 25200 + 1800 = 27000 seconds, which is 7:30, so the hour and the minute are both other than
    // zero.
    timer->time = 7 * 3600 + 30 * 60;
    timer->offType = offType;
    timer->offTime = 600;
    timer->repeatSeconds = repeat;
    auto panel = std::make_shared<TimerPanelTime>();
    panel->show();
    // The cast to ResourcePtr matters: a QVariant remembers the exact type it was made from, and
    // one made from a shared_ptr<TimerResource> would not be read back as a ResourcePtr. In Show
    // the parameter's type has already done this conversion.
    panel->CopyToFields(QVariant::fromValue(ResourcePtr(timer)), false);
    // The empty pending function tells the test that this is not a Number: field, so the check of
    // the pending number is skipped. StateOf still covers newResID.
    return { panel, panel->controls().*field, StateOf(timer), nullptr };
}

Filled Station(SuperTextField *(StationPropertiesPanel::*field)() const)
{
    auto station = Valid(std::make_shared<StationResource>(3), 3);
    // The style is set before the width and height, so 640 and 480 are the last values written and
    // the ones the panel is filled from.
    station->setStyle(QStringLiteral("Custom"));
    station->setViewportWidth(640);
    station->setViewportHeight(480);
    return Show(std::make_shared<StationPropertiesPanel>(nullptr, nullptr), station, field);
}

Filled Page(SuperTextField *(PagePropertiesPanel::*field)() const)
{
    auto page = Valid(std::make_shared<PageResource>(), 2);
    // The PIN is text in the record, yet its field is tested like the numbers. As Show always
    // supplies the pending function, the PIN's test also checks that the refused letter gave the
    // page no new number.
    page->pin = RecordText(QStringLiteral("1234"));
    return Show(std::make_shared<PagePropertiesPanel>(nullptr, nullptr, nullptr, QString()), page, field);
}

// A universe is an entry in a configuration tree and not a record, so the state is the whole tree
// written out as text and there is no pending number. The entry is given as settings that each end
// in a semicolon.
Filled Universe(const QByteArray &entry, SuperTextField *(DMXUniverseDetailsWindow::*field)() const)
{
    auto tree = std::make_shared<ShowConfig>();
    QByteArray lines = entry;
    // Puts each setting on a line of its own: "channels = 100; rx_protocol = 1;" becomes two
    // lines. The wrapper below then makes them the only entry of the universes list, the one that
    // EntryPath(0) names.
    lines.replace(";", ";\n");
    // An EXPECT, because the ASSERT macros return without a value and can't be used in a function
    // that returns a Filled.
    EXPECT_TRUE(
        tree->AddDataToConfig("dmx = {\nuniverseCount = 1;\nuniverses = (\n{\n" + lines + "}\n);\n};\n"));
    // The window gets only a raw pointer to the tree, through the callback. The deleter therefore
    // captures the shared pointer as well, which keeps the tree alive until the window has been
    // deleted.
    auto window = std::shared_ptr<DMXUniverseDetailsWindow>(
        new DMXUniverseDetailsWindow([tree] { return tree.get(); }, UniverseEntries::EntryPath(0)),
        [tree](DMXUniverseDetailsWindow *w) { delete w; });
    window->show();
    return { window, (window.get()->*field)(), [tree] { return tree->StringValue(0); }, nullptr };
}

// The name of each row becomes part of a test's name, so it must be unique in the table and made
// of letters, digits and underscores only.
const NumberField kFields[] = {
    { "cue_number",
      [] {
          return Show(std::make_shared<CuePropertiesPanel>(true, nullptr),
                      Valid(std::make_shared<CueResource>(), 500), &CuePropertiesPanel::NumberField);
      } },
    { "macro_number",
      [] {
          return Show(std::make_shared<MacroPropertiesPanel>(), Valid(std::make_shared<MacroResource>(), 3),
                      &MacroPropertiesPanel::NumberField);
      } },
    { "group_number",
      [] {
          return Show(std::make_shared<GroupPropertiesPanel>(), Valid(std::make_shared<GroupResource>(), 3),
                      &GroupPropertiesPanel::NumberField);
      } },
    { "global_rule_number",
      [] {
          return Show(std::make_shared<RulePropertiesPanel>(), Valid(std::make_shared<RuleResource>(), 3),
                      &RulePropertiesPanel::NumberField);
      } },
    { "shared_control_number",
      [] {
          auto control = Valid(std::make_shared<TriggerResource>(), 3);
          control->resType = 2;
          auto panel = std::make_shared<TriggerPropertiesPanel>(nullptr, nullptr, QStringLiteral("-"));
          // Set before Show fills the panel, so that renumbering is already allowed when the
          // record is copied into the fields.
          panel->allowButtonRenumber = true;
          return Show(panel, control, &TriggerPropertiesPanel::NumberField);
      } },
    { "dmx_trigger_number",
      [] {
          return DMXTrigger(&DMXTriggersPropertiesPanel::NumberField);
      } },
    { "dmx_trigger_channel",
      [] {
          return DMXTrigger(&DMXTriggersPropertiesPanel::ChannelField);
      } },
    { "dmx_trigger_range_low",
      [] {
          return DMXTrigger(&DMXTriggersPropertiesPanel::RangeLowField);
      } },
    { "dmx_trigger_range_high",
      [] {
          return DMXTrigger(&DMXTriggersPropertiesPanel::RangeHighField);
      } },
    { "dmx_trigger_submaster",
      [] {
          return DMXTrigger(&DMXTriggersPropertiesPanel::SubmasterField, DMXTrigResource::SubmasterControl);
      } },
    { "dmx_trigger_delay",
      [] {
          return DMXTrigger(&DMXTriggersPropertiesPanel::DelayField, DMXTrigResource::ActOnChange);
      } },
    { "midi_event_number",
      [] {
          return Show(std::make_shared<MIDIPropertiesPanel>(), Valid(std::make_shared<MIDIResource>(), 3),
                      &MIDIPropertiesPanel::NumberField);
      } },
    { "serial_event_number",
      [] {
          return Show(std::make_shared<SerialPropertiesPanel>(), Valid(std::make_shared<SerialResource>(), 3),
                      &SerialPropertiesPanel::NumberField);
      } },
    { "timer_hour",
      [] {
          return Timer(&TimerPanelTime::Controls::Time1HourField, 0, 0);
      } },
    { "timer_minute",
      [] {
          return Timer(&TimerPanelTime::Controls::Time1MinuteField, 0, 0);
      } },
    { "timer_duration_minute",
      [] {
          // The off type changes with the field under test: 2 for the duration's minute, 3 for the
          // offset, and 1 for the repeat, which also needs its 15 seconds. The fields of the start
          // time do with 0.
          return Timer(&TimerPanelTime::Controls::Time2MinuteField, 2, 0);
      } },
    { "timer_offset",
      [] {
          return Timer(&TimerPanelTime::Controls::Time2OffsetField, 3, 0);
      } },
    { "timer_repeat_seconds",
      [] {
          return Timer(&TimerPanelTime::Controls::RepeatSecondsField, 1, 15);
      } },
    { "station_number",
      [] {
          return Station(&StationPropertiesPanel::NumberField);
      } },
    { "station_viewport_width",
      [] {
          return Station(&StationPropertiesPanel::ViewportWidthField);
      } },
    { "station_viewport_height",
      [] {
          return Station(&StationPropertiesPanel::ViewportHeightField);
      } },
    { "page_number",
      [] {
          return Page(&PagePropertiesPanel::NumberField);
      } },
    { "page_pin",
      [] {
          return Page(&PagePropertiesPanel::PINField);
      } },
    { "universe_channels",
      [] {
          return Universe("channels = 100; rx_protocol = 1; rx_universe = 7;",
                          &DMXUniverseDetailsWindow::ChannelsField);
      } },
    { "universe_input_universe",
      [] {
          return Universe("channels = 100; rx_protocol = 1; rx_universe = 7;",
                          &DMXUniverseDetailsWindow::RxUniverseField);
      } },
    { "universe_output_universe",
      [] {
          return Universe("channels = 100; tx_protocol = 1; tx_universe = 9;",
                          &DMXUniverseDetailsWindow::TxUniverseField);
      } },
    { "universe_output_channels",
      [] {
          // The channels field is paired with protocol 3 and an offset, while the output universe
          // above is paired with protocol 1 and a universe number.
          return Universe("channels = 100; tx_protocol = 3; tx_offset = 4;",
                          &DMXUniverseDetailsWindow::TxChannelsField1);
      } },
};

class NumberFields : public ::testing::TestWithParam<NumberField>
{
protected:
    // GoogleTest builds a new fixture for each test, so the hooks are in place before the panel is
    // filled and the count of beeps starts afresh for each field.
    RecordingHooks hooks;
};

TEST_P(NumberFields, ARefusedLetterLeavesTheNumberShown)
{
    const Filled filled = GetParam().fill();
    ASSERT_TRUE(filled.field);
    const QString shown = filled.field->text();
    // An empty field would let the comparison after the key pass without proving that a number was
    // put back.
    ASSERT_FALSE(shown.isEmpty()) << "the panel shows a number";
    // Taken after the panel is filled and before the key, so any difference found later comes from
    // the typing alone.
    const QByteArray before = filled.state();
    // Moving the cursor to the end also drops a selection. The letter would then be added to the
    // number, "3" becoming "3x", and not replace it.
    filled.field->setCursorPosition(int(shown.size()));
    QTest::keyClicks(filled.field, "x");
    EXPECT_EQ(filled.field->text(), shown);
    // A record's Number: too: the number is what the field shows.
    EXPECT_EQ(filled.state(), before) << "the record keeps its value";
    if (filled.pending) {
        EXPECT_EQ(filled.pending(), -1) << "the record's own number, as shown";
    }
    EXPECT_GE(hooks.beeps, 1);
}

INSTANTIATE_TEST_SUITE_P(Editors, NumberFields, ::testing::ValuesIn(kFields),
                         TestSupport::NamedBy<&NumberField::name>());

// Every record's Number: field, and how it reads a number: digits, a cue's
// hundredths (two decimals), or a page's pinned to 1 to 999 as it is typed.
enum class Reading { Digits, Cue, Page };

// The reading defaults to Digits, so only the rows for a cue and a page need to name one.
struct RecordNumberField
{
    const char *name;
    std::function<Filled()> fill;
    Reading reading = Reading::Digits;
};

void PrintTo(const RecordNumberField &field, std::ostream *out)
{
    *out << field.name;
}

// Builds the fill function for a record whose panel needs no more than a number. Both types are
// spelled out at each call because Panel can't be deduced from a lambda passed where a
// std::function is expected; once it is given, the lambda simply converts.
template<class Record, class Panel>
std::function<Filled()> Shown(SuperTextField *(Panel::*field)() const,
                              std::function<std::shared_ptr<Panel>()> make, qint64 number = 3)
{
    // Captured by value, since the closure is called long after the arguments of Shown are gone.
    // Nothing is constructed until then.
    return [field, make, number] {
        return Show(make(), Valid(std::make_shared<Record>(), number), field);
    };
}

// A cue's number counts hundredths, so 500 is cue 5. The preset row uses the same record and panel
// types, but the panel is made with false and reads plain digits, so its number is the default 3.
const RecordNumberField kRecordNumberFields[] = {
    { "cue",
      Shown<CueResource, CuePropertiesPanel>(
          &CuePropertiesPanel::NumberField,
          [] { return std::make_shared<CuePropertiesPanel>(true, nullptr); }, 500),
      Reading::Cue },
    { "preset",
      Shown<CueResource, CuePropertiesPanel>(
          &CuePropertiesPanel::NumberField,
          [] { return std::make_shared<CuePropertiesPanel>(false, nullptr); }) },
    { "macro",
      Shown<MacroResource, MacroPropertiesPanel>(&MacroPropertiesPanel::NumberField,
                                                 [] { return std::make_shared<MacroPropertiesPanel>(); }) },
    { "group",
      Shown<GroupResource, GroupPropertiesPanel>(&GroupPropertiesPanel::NumberField,
                                                 [] { return std::make_shared<GroupPropertiesPanel>(); }) },
    { "global_rule",
      Shown<RuleResource, RulePropertiesPanel>(&RulePropertiesPanel::NumberField,
                                               [] { return std::make_shared<RulePropertiesPanel>(); }) },
    { "shared_control",
      [] {
          auto control = Valid(std::make_shared<TriggerResource>(), 3);
          control->resType = 2;
          auto panel = std::make_shared<TriggerPropertiesPanel>(nullptr, nullptr, QStringLiteral("-"));
          panel->allowButtonRenumber = true;
          return Show(panel, control, &TriggerPropertiesPanel::NumberField);
      } },
    { "dmx_trigger",
      [] {
          return DMXTrigger(&DMXTriggersPropertiesPanel::NumberField);
      } },
    { "midi_event",
      Shown<MIDIResource, MIDIPropertiesPanel>(&MIDIPropertiesPanel::NumberField,
                                               [] { return std::make_shared<MIDIPropertiesPanel>(); }) },
    { "serial_event",
      Shown<SerialResource, SerialPropertiesPanel>(
          &SerialPropertiesPanel::NumberField, [] { return std::make_shared<SerialPropertiesPanel>(); }) },
    { "timer",
      Shown<TimerResource, TimerPanelHeader>(&TimerPanelHeader::NumberField,
                                             [] { return std::make_shared<TimerPanelHeader>(); }) },
    { "station",
      [] {
          return Station(&StationPropertiesPanel::NumberField);
      } },
    { "page", [] { return Page(&PagePropertiesPanel::NumberField); }, Reading::Page },
};

class RecordNumberFields : public ::testing::TestWithParam<RecordNumberField>
{
protected:
    RecordingHooks hooks;
};

// What a record's Number: shows is the number the record takes, which Apply
// judges. Typed key by key, a refused key beeps and leaves the field and the
// number as the text before it read them ("5.5" shows and names 55, a cue's
// takes it); a paste that is no number of the field is refused whole and
// told with the range; digits past any number stay shown and name none.
TEST_P(RecordNumberFields, WhatTheFieldShowsIsTheNumber)
{
    // Twenty digits are one more than the largest qint64 has (9223372036854775807), so this text
    // can't be held as a number at all.
    const QString nines(20, u'9');
    constexpr qint64 none = RecordNumberRange::kNoNumber;
    // Shown and named, for digits, a cue's and a page's; an empty text:
    // the field as it was (the paste refused).
    struct Read
    {
        QString shown;
        qint64 number;
    };
    // The expected texts follow from each key being judged alone. In "1e3" the e is refused and
    // the digits stay, giving 13, or 1300 hundredths for a cue. In "5.555" the digits fields
    // refuse the point and read 5555, the page is pinned to 999, and the cue keeps the text but
    // has no number for three decimals.
    const struct
    {
        const char *how;
        QString text;
        bool paste;
        // A number of -1 means that nothing is pending. The cue expects it for "-5" because the
        // field then shows 5, which is 500 hundredths and the number the record already has. The
        // other records start from 3 or 2, so for them 5 is a new number.
        Read digits, cue, page;
    } entries[] = {
        { "typed", "5.5", false, { "55", 55 }, { "5.5", 550 }, { "55", 55 } },
        { "typed", "1e3", false, { "13", 13 }, { "13", 1300 }, { "13", 13 } },
        { "typed", "-5", false, { "5", 5 }, { "5", -1 }, { "5", 5 } },
        { "typed", " 7 ", false, { "7", 7 }, { "7", 700 }, { "7", 7 } },
        { "typed", "5.555", false, { "5555", 5555 }, { "5.555", none }, { "999", 999 } },
        { "typed", nines, false, { nines, none }, { nines, none }, { "999", 999 } },
        { "pasted", "5.5", true, { {}, 0 }, { "5.5", 550 }, { {}, 0 } },
        { "pasted", "1e3", true, { {}, 0 }, { {}, 0 }, { {}, 0 } },
        { "pasted", " 5 ", true, { {}, 0 }, { {}, 0 }, { {}, 0 } },
        { "pasted", nines, true, { nines, none }, { nines, none }, { "999", 999 } },
    };
    for (const auto &entry : entries) {
        SCOPED_TRACE(std::string(entry.how) + " \"" + entry.text.toStdString() + "\"");
        // A new panel and record for each entry, so that a number left pending by one entry can't
        // be taken for the result of the next.
        const Filled filled = GetParam().fill();
        ASSERT_TRUE(filled.field && filled.pending);
        // Supplies the text of the message for a refused paste. A fixed string is enough here, as
        // the test only compares it with what the hooks recorded.
        PropertyForm::TellRefusedPastes(filled.panel.get(), [] { return QStringLiteral("the range"); });
        const QString before = filled.field->text();
        // The hooks serve the whole loop, so messages are counted from here and not from zero.
        const qsizetype told = hooks.messages.size();
        filled.field->setFocus();
        // With the old number selected, the first key taken replaces it. The selection has to
        // survive a refused key as well: for "-5" the expected text is "5", not the old number
        // with a 5 added.
        filled.field->selectAll();
        if (entry.paste) {
            // The paste goes through the application's clipboard and the shortcut, so the field
            // receives it as one piece of text and not as single keys.
            QApplication::clipboard()->setText(entry.text);
            QTest::keyClick(filled.field, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(filled.field, entry.text);
        }
        const Read &read = GetParam().reading == Reading::Cue ? entry.cue
            : GetParam().reading == Reading::Page             ? entry.page
                                                              : entry.digits;
        // The zero in such a row is only a filler and is compared with nothing; what counts is
        // that the text and the pending number are unchanged.
        if (read.shown.isEmpty()) {
            EXPECT_EQ(filled.field->text(), before) << "refused whole";
            EXPECT_EQ(filled.pending(), -1) << "the record as it was";
            // An ASSERT, because last() on the next line needs a list that isn't empty. A failure
            // here ends the test and the remaining entries are not tried.
            ASSERT_EQ(hooks.messages.size(), told + 1) << "told with the range";
            EXPECT_EQ(hooks.messages.last().text, "the range");
            continue;
        }
        EXPECT_EQ(filled.field->text(), read.shown);
        EXPECT_EQ(filled.pending(), read.number) << "the number the field shows";
        // This also holds for a paste that was taken: the nines pasted into a digits field stay
        // there, name no number and bring up no message.
        EXPECT_EQ(hooks.messages.size(), told) << "a key beeps only";
    }
}

INSTANTIATE_TEST_SUITE_P(Editors, RecordNumberFields, ::testing::ValuesIn(kRecordNumberFields),
                         TestSupport::NamedBy<&RecordNumberField::name>());

} // namespace
