// "Record" and "Update": options in any order, then "Stop" or an object with
// its number. Options are taken before the object is known; the object (or
// "Stop") then marks the options it does not allow.
#include "dravish/DravishGrammar.h"

namespace DravishGrammar {

namespace {

// An option keyword and what may follow it. With hasValue false, value and hint are not looked at;
// with it true, value tests the next token and hint is given when that test fails.
struct Option
{
    quint32 id;
    bool hasValue;
    Accepts value;
    const char16_t *hint;
};

constexpr Option kOptions[] = {
    { Active, false, {}, u"" },
    { All, false, {}, u"" },
    { Empty, false, {}, u"" },
    { Input, false, {}, u"" },
    { Live, false, {}, u"" },
    { Merge, false, {}, u"" },
    { Selected, false, {}, u"" },
    { Channel, true, { .range = Range { 1, 16384 } }, u"trigger-channel number" },
    { Fade, true, { .kinds = kNumber | kFadeTime }, u"fade time" },
    { Follow, true, { .kinds = kNumber }, u"follow time" },
    { Link, true, { .range = Range { 0, 999999.99 } }, u"link cue" },
    { Name, true, { .kinds = kImpliedString }, u"\"name\"" },
    { Playback, true, { .range = Range { 1, 32 } }, u"playback number" },
    { Stack, true, { .kinds = kString }, u"\"stack name\"" },
    { Zone, true, { .kinds = kString }, u"\"zone name\"" },
    { Time, true, { .kinds = kNumber }, u"record time" },
};

// What can follow the options. A recordOnly object is refused after "Update", yet its marks are
// still applied and its number is still tested.
struct Object
{
    quint32 id;
    bool recordOnly;
    // Unused places are filled with 0 by the initialiser, which ends the walk early. "Stream"
    // fills nine of the ten places; a longer list needs a larger array.
    std::array<quint32, 10> marks; // the options it does not allow, 0 ends
    Range number;
    const char16_t *hint;
};

constexpr Object kObjects[] = {
    { Cue, false, { Channel, Time, Zone }, { 0, 999999.99 }, u"cue number" },
    { Preset, false, { Channel, Stack, Time }, { 1, 999 }, u"preset number" },
    { Group, false, { Channel, Fade, Follow, Link, Stack, Time }, { 0, 99999 }, u"group number" },
    { Stream, true, { Active, All, Empty, Fade, Input, Live, Merge, Playback, Selected }, { 0, 999999.99 }, u"cue number" },
};

// Every option but "Zone".
constexpr quint32 kStopMarks[] = { Active, All, Channel, Empty, Fade, Follow, Input, Link,
                                   Live,   Merge, Name, Playback, Selected, Stack, Time };

// Returns a pointer into the constant table, or null when the id names no option, which tells
// RecordOrUpdate that the options have ended.
const Option *FindOption(quint32 id)
{
    for (const Option &option : kOptions) {
        if (option.id == id)
            return &option;
    }
    return nullptr;
}

const Object *FindObject(quint32 id)
{
    for (const Object &object : kObjects) {
        if (object.id == id)
            return &object;
    }
    return nullptr;
}

// Serves both keywords. The loop takes options until it meets the end of the tokens, "Stop", or a
// token that is no option; that last token is then judged as the object.
void RecordOrUpdate(Reader &r)
{
    const bool isRecord = r.keyword == Record;
    for (;;) {
        const DravishToken *next = r.Peek();
        if (!next) {
            ++r.index;
            return r.Hint(isRecord ? QStringLiteral("Cue|Preset|Stop|Stream|Group [Active|All|Channel|Empty|Fade|Follow|"
                                                    "Input|Link|Live|Merge|Name|Playback|Selected|Stack|Time|Zone]")
                                   : QStringLiteral("Cue|Preset|Group [Active|All|Empty|Fade|Follow|Input|Link|Live|"
                                                    "Merge|Name|Playback|Selected|Stack|Zone]"));
        }
        // A token of another type counts as id 0, so a string or a number ends the options instead
        // of matching one.
        const quint32 id = next->type == DravishToken::Keyword ? next->id() : 0;
        if (const Option *option = FindOption(id)) {
            r.ReadUntested();
            // A value that does not read gives a hint but does not end the command; the loop goes
            // on with the next token it can see.
            if (option->hasValue && !r.Read(option->value))
                r.Hint(Text(option->hint));
            continue;
        }
        if (id == Stop) {
            // "Stop" has no row in kObjects, so its disallowed options are marked here, before the
            // early return.
            for (quint32 mark : kStopMarks)
                r.command.InvalidateToken(mark, 0);
            r.ReadUntested();
            return;
        }
        break;
    }
    // Peek gave a token in the last round and nothing was read before the break, so it is not null
    // here.
    const Object *object = FindObject(r.Peek()->id());
    const bool valid = object && (isRecord || !object->recordOnly);
    // The verdict is already known, so the test ignores its argument; going through Read keeps a
    // refused object on the same path as other refused tokens.
    r.Read([valid](const DravishToken &) { return valid; });
    // Tests object and not valid: "Update Stream 5" has its object refused, but the marks are set
    // and 5 is still held to the range of "Stream".
    if (object) {
        for (quint32 mark : object->marks) {
            if (mark == 0)
                break;
            r.command.InvalidateToken(mark, 0);
        }
    }
    // Without a known object there is no range to test by, so one more token is taken untested and
    // no hint is given.
    if (!object) {
        r.ReadUntested();
        return;
    }
    if (!r.Read(Accepts { .range = object->number }))
        r.Hint(Text(object->hint));
}

constexpr Branch kBranches[] = {
    { { Record, Update }, RecordOrUpdate },
};

} // namespace

std::span<const Branch> RecordAndUpdateBranches()
{
    return kBranches;
}

} // namespace DravishGrammar
