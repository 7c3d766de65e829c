/*
 * Holds the wording of the rule rows as tables and answers three lookups on them. ItemMenu gives
 * the choices for a phrase type, the code chosen there goes to Block, and Block returns the pieces
 * that follow the item menu; HeaderWord supplies the word in front. The tables are function-local
 * statics, built on first use and not changed afterwards, so the returned references and pointers
 * stay valid while the program runs. A code offered in a menu but missing from the blocks gets no
 * pieces after it.
 */
#include "rules/view/RuleVocabulary.h"

#include "rules/model/MVRulePhrase.h"

#include <QHash>

namespace RuleVocabulary {

// Menu texts hold one entry per line, the stored value before the bar and the label after it; a
// lone "-" divides groups. Lines follow reading order and not value order (here 1, 2, 0), so a
// value must not be taken from a line's position. These five are reachable from other sources
// because the included header declares them extern; a const at namespace scope would otherwise be
// local to this one.
const char *const kPressMenu = "1|Is Pressed\n2|Is Held\n0|Is Released";
const char *const kContactMenu = "1|Is Closed\n0|Is Opened\n2|Is Held";
const char *const kIndicatorMenu = "0|Indicator";
const char *const kCueMenu = "0|Is Executed";
const char *const kPresetMenu = "0|Is Activated\n1|Is Deactivated\n2|Is Modified";

namespace {

using K = Piece::Kind;

// These three helpers keep the table below short. A word has no parameter, hence -1, and with the
// default for when it always shows.
Piece W(const char *word, qint8 when = -1)
{
    return Piece(K::Word, -1, word, when);
}
Piece F(qint8 param, qint8 when = -1)
{
    return Piece(K::Field, param, nullptr, when);
}
// Takes no when, so menus built through it always show.
Piece M(qint8 param, const char *menu)
{
    return Piece(K::Menu, param, menu);
}

// ---- Events of the system, the show, numbered items and inputs; of this DMX trigger and page
const char *const kReceiving = "1|Begins Receiving Data\n0|Stops Receiving Data";
// Value 2, "Is Idle", is the one that brings up the time field of item 115, whose default is 15.
const char *const kPageMenu =
    "4|Is Activated\n5|Is Deactivated\n-\n0|Is Viewed\n1|Is Hidden\n-\n2|Is Idle\n3|Cancels Authentication";

// ---- Conditions
const char *const kComparison = "0|Is\n1|Is Not\n-\n2|Is After\n3|Is or After\n4|Is Before\n5|Is or Before";
const char *const kAmPm = "0|AM\n1|PM";
const char *const kSun = "1|Is Night\n5|Is Daylight";
const char *const kMonths = "1|January\n2|February\n3|March\n4|April\n5|May\n6|June\n7|July\n8|August\n"
                            "9|September\n10|October\n11|November\n12|December";
const char *const kOnOff = "1|Is On\n0|Is Off";
const char *const kHeld = "0|Was Not Held\n1|Was Held";
const char *const kOperators = "0|=\n1|!=\n-\n2|>\n3|>=\n4|<\n5|<=";

// Builds the table once, on the first call; the language makes that initialisation safe across
// threads.
const QHash<int, Item> &Blocks()
{
    static const QHash<int, Item> blocks = [] {
        // Pieces stand in display order, which need not be parameter order: 914 shows parameter 2,
        // then 1, then 3. A word and its field carry the same when so that they vanish together:
        // in 910, "*" in parameter 2 drops both "in playback" and the field, leaving only the cue.
        // In 121, HoldTime on parameter 2 means that choosing value 2, "Is Held", adds a time on
        // parameter 3 that starts at 3.
        const QList<Item> items = {
            { 101, { M(1, "1|Has Powered On\n0|Is Powering Off") } },
            { 102, { M(1, "1|Has Loaded\n0|Will Be Unloaded") } },
            { 114, { M(1, "0|Enters Range\n1|Exits Range") } },
            { 115, { M(1, kPageMenu) }, HoldTime { 1, "15" } },
            { 121, { F(1), M(2, kPressMenu) }, HoldTime { 2, "3" } },
            { 122, { F(1), M(2, kContactMenu) } },
            { 123, { F(1), M(2, kPressMenu) }, HoldTime { 2, "3" } },
            { 161, { F(1), M(2, kReceiving) } },
            { 162, { F(1), M(2, kReceiving) } },
            { 171, { M(1, "1|Begins Receiving SMPTE Signal\n0|Stops Receiving SMPTE Signal") } },

            { 501, { M(1, kComparison), F(2), W(":"), F(3), W(":"), F(4), M(5, kAmPm) } },
            { 502, { M(1, kSun) } },
            { 503, { M(1, kComparison), M(2, kMonths), F(3), W(","), F(4) } },
            { 504, { M(1, kComparison), M(2, kMonths) } },
            { 505, { M(1, kComparison), F(2) } },
            { 506, { M(1, kComparison), F(2) } },
            { 507, { M(1, kComparison), F(2), M(3, kAmPm) } },
            { 508, { M(1, kComparison), F(2) } },
            { 509, { M(1, kComparison), F(2) } },
            { 521, { F(1), M(2, kPressMenu) } },
            { 522, { F(1), M(2, kContactMenu) } },
            { 523, { F(1), M(2, kOnOff) } },
            { 524, { F(1), M(2, kOnOff) } },
            { 531, { M(1, kHeld) } },
            { 532, { M(1, kHeld) } },
            { 533, { M(1, kHeld) } },
            { 541, { F(1), M(2, kOperators), F(3) } },

            // ---- Actions: scripts, cues, playbacks, channels and groups
            { 901, { Piece(K::Script, 1, nullptr) } },
            { 902, { F(1) } },
            { 910, { F(1), W("in playback", 2), F(2, 2) } },
            { 911, { W("in playback", 1), F(1, 1) } },
            { 912, { W("in playback", 1), F(1, 1) } },
            { 913, { F(1, 1) } },
            { 914, { W("of playback", 2), F(2, 2), W("to"), F(1), W("with time", 3), F(3, 3) } },
            { 915, { F(1) } },
            { 916, { F(1), W("in stack", 2), Piece(K::Stacks, 2, nullptr, 2) } },
            { 920, { F(1), W("to"), F(2), W("in playback", 3), F(3, 3), W("with time", 4), F(4, 4) } },
            { 921, { F(1), W("in playback", 2), F(2, 2) } },
            { 922, { F(1), W("to"), F(2), W("in playback", 3), F(3, 3), W("with time", 4), F(4, 4) } },
            { 923, { F(1), W("in playback", 2), F(2, 2) } },
            // ---- Actions: presets, indicators, outputs, strings and variables
            { 930, { F(1), W("in zone", 2), Piece(K::Zones, 2, nullptr, 2) } },
            { 931, { F(1), W("in zone", 2), Piece(K::Zones, 2, nullptr, 2) } },
            { 932, { F(1), W("in zone", 2), Piece(K::Zones, 2, nullptr, 2) } },
            { 933, { F(1), W("in zone", 2), Piece(K::Zones, 2, nullptr, 2) } },
            { 940, { F(1), W("to"), F(2), W("of station", 3), F(3, 3) } },
            { 941, { F(1), W("to"), F(2), W("of station", 3), F(3, 3) } },
            { 942, { F(1), W("to"), F(2) } },
            { 943, { F(1), W("to"), F(2) } },

            // ---- States
            { 801, { F(1) } },
            { 802, { F(1) } },
            { 803, { F(1) } },
            { 804, { F(1) } },
        };
        QHash<int, Item> table;
        table.reserve(items.size());
        // The code is the key, so each must occur once in the list; a repeated code would silently
        // replace the earlier entry.
        for (const Item &item : items)
            table.insert(item.code, item);
        return table;
    }();
    return blocks;
}

// ---- Item menus
const char *const kEventItems = "101|The System\n102|The Show\n-\n121|Button\n122|Contact\n123|Control\n-\n"
                                "161|DMX Universe\n162|DMX Port\n-\n171|Audio Input";
// Leaves out 531 to 533, because ItemMenu puts the matching one in front for rules that belong to
// a button, contact or control.
const char *const kConditionItems = "501|The Time\n507|The Hour\n508|The Minute\n509|The Second\n-\n"
                                    "503|The Date\n504|The Month\n505|The Day\n506|The Year\n-\n"
                                    "502|The Sun Brightness\n-\n521|Button\n522|Contact\n523|Indicator\n"
                                    "524|Output\n-\n541|Variable";
// Every code here has an entry in Blocks; a new action needs one too if parts are to follow its
// name.
const char *const kActionItems = "901|Perform Dravish\n902|Perform Macro\n-\n910|Execute Cue\n911|Next Cue\n"
                                 "916|Update Cue\n915|Select Playback\n913|Clear Playback\n914|Set Submaster\n-\n"
                                 "920|Set Channel\n922|Set Group\n921|Release Channel\n923|Release Group\n-\n"
                                 "930|Activate Preset\n932|Toggle Preset\n931|Deactivate Preset\n"
                                 "933|Update Preset\n-\n940|Set Indicator\n941|Set Output\n943|Set Variable\n"
                                 "942|Send String";
const char *const kStateItems = "801|The State of Cue\n802|The State of Preset\n803|The State of Channel";

} // namespace

// Codes arrive as double and must be whole to match: 121.0 finds item 121, while 121.5 is
// truncated to 121, differs from it and yields null. Callers must expect null for unknown codes as
// well. The pointer leads into the shared table and must not be deleted.
const Item *Block(double code)
{
    const int whole = int(code);
    if (double(whole) != code)
        return nullptr;
    const auto found = Blocks().constFind(whole);
    return found == Blocks().constEnd() ? nullptr : &found.value();
}

// The phrase type is the index into the words. Types outside 0 to 5 are sent to the seventh entry,
// an empty string, so -1 or 9 gives no word and not a read past the array.
const QString &HeaderWord(qint64 phraseType)
{
    // The leading blanks are part of the words and step the AND, OR and TO rows in.
    static const QString words[] = { QStringLiteral("WHENEVER"), QStringLiteral("    AND"),
                                     QStringLiteral("        OR"), QStringLiteral("THEN"),
                                     QStringLiteral("SET"),       QStringLiteral("    TO"), QString() };
    return words[phraseType >= 0 && phraseType <= 5 ? phraseType : 6];
}

// Picks the list by phrase type; openingCode matters only for And and Or. An And phrase in a rule
// opening with 112 gets "This Contact", a divider and then the general conditions; one opening
// with 121 gets the general conditions alone.
const QString &ItemMenu(qint64 phraseType, double openingCode)
{
    static const QString events = QString::fromLatin1(kEventItems);
    // Must stay ahead of the three lists below, which are put together from it when they are first
    // initialised.
    static const QString conditions = QString::fromLatin1(kConditionItems);
    static const QString ofButton = QStringLiteral("531|This Button\n-\n") + conditions;
    static const QString ofContact = QStringLiteral("532|This Contact\n-\n") + conditions;
    static const QString ofControl = QStringLiteral("533|This Control\n-\n") + conditions;
    static const QString actions = QString::fromLatin1(kActionItems);
    static const QString states = QString::fromLatin1(kStateItems);
    static const QString none;
    switch (phraseType) {
    case MVRulePhrase::Whenever:
        return events;
    case MVRulePhrase::And:
    case MVRulePhrase::Or:
        return openingCode == 111 ? ofButton : openingCode == 112 ? ofContact : openingCode == 116 ? ofControl : conditions;
    case MVRulePhrase::Then:
        return actions;
    case MVRulePhrase::To:
        return states;
    // Types without a case get an empty menu, so callers always receive a valid reference.
    default:
        return none;
    }
}

} // namespace RuleVocabulary
