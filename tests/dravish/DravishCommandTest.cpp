// Cutting scripts into commands and checking each command's parameters: one
// table per group of commands, each case the text and the commands it gives
// (parameters printed, ✗ on marked ones, hints between "#").
#include "DravishText.h"

#include <gtest/gtest.h>

using namespace DravishKeywords;
using DravishText::Commands;

namespace {

// Both members point at string literals, which live as long as the program, so the tables can be
// plain local arrays.
struct Case
{
    const char16_t *text;
    const char16_t *commands;
};

// Commands cuts the text and prints the result with " | " between commands: "Selected 5" becomes
// "Selected✗ | 5". A mismatch does not stop the loop, and the script text is added to the message
// because the cases share one source line.
void ExpectCommands(std::span<const Case> cases)
{
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(Commands(text), QString::fromUtf16(c.commands)) << text.toStdString();
    }
}

// Token lists the tokenizer does not make in that place (an unquoted word
// after a command that takes no implied string), cut as GetCommands cuts.
DravishToken Word(const char *text)
{
    // The second argument is the quote that surrounds the text when printed. Left empty, it gives
    // a bare word, unlike the tokens a quoted string would produce.
    return DravishToken(QString::fromLatin1(text), QString());
}

QString Cut(const QList<DravishToken> &tokens)
{
    QList<DravishCommand> commands;
    // One context serves the whole list, because a command may depend on what came before it, as
    // And does on an earlier Button. A context made inside the loop would lose that.
    DravishCutContext context;
    // The constructor takes index by reference and moves it over the parameters it uses: Set 5 5
    // is three tokens but one command. The loop's own step then goes on to the token that starts
    // the next command.
    for (qint64 index = 0; index < tokens.size(); ++index)
        commands.append(DravishCommand(tokens, index, context));
    return Commands(commands);
}

// The tokens are given ready-made, so the tokenizer has no say in how a word or number is classed.
struct TokenCase
{
    QList<DravishToken> tokens;
    const char16_t *commands;
};

void ExpectCut(std::span<const TokenCase> cases)
{
    for (const TokenCase &c : cases)
        EXPECT_EQ(Cut(c.tokens), QString::fromUtf16(c.commands));
}

// Makes a keyword token from its id, so K(Go) prints as Go.
DravishToken K(quint32 id)
{
    return DravishToken(id);
}

// Makes a number without a percent sign or prefix, so N(5) prints as 5.
DravishToken N(double value)
{
    return DravishToken(value, DravishToken::Plain);
}

} // namespace

TEST(DravishCommand, CuttingAndSharedState)
{
    // A word that cannot start a command is still cut as one and marked. The hint after And names
    // the last object: "Button 3 And" asks for a button number, and in "Channel 1 Cue 2 And" the
    // Cue does not replace the channel. A comment makes a command of its own and does not swallow
    // the next line.
    const Case cases[] = {
        { u"5 > 1", u"5 | > 1" },
        { u"5 GO", u"5 | Go" },
        { u"Selected 5", u"Selected✗ | 5" },
        { u"All Active Empty Merge", u"All✗ | Active✗ | Empty✗ | Merge✗" },
        { u"Go Cue 5", u"Go | Cue 5" },
        { u"Button 3 And", u"Button 3 | And #button number#" },
        { u"// c\nGo", u"// c | Go" },
        { u"Stop Reboot Then", u"Stop | Reboot | Then" },
        { u"Channel 1 Cue 2 And", u"Channel 1 | Cue 2 | And #channel number#" },
    };
    ExpectCommands(cases);

    // The 5 is a scalar, so the + behind it accepts a value or a string. Further down, a + with
    // nothing before it asks for a number only.
    const Dravish scalar(QStringLiteral("5 +"));
    const auto commands = scalar.GetCommands();
    ASSERT_EQ(commands.size(), 2);
    EXPECT_TRUE(commands.at(0).isScalar);
    EXPECT_EQ(Commands(commands), QStringLiteral("5 | + #value|\"string\"#"));
    // The script's own tokens are never marked; the command's copies are.
    const Dravish selected(QStringLiteral("Selected"));
    // Cutting copies tokens into the command's params, and warnings are set on the copies. The
    // same script can therefore be cut again without carrying old marks.
    EXPECT_TRUE(selected.GetCommands().first().params.first().valueWarning());
    EXPECT_FALSE(selected.tokens.first().valueWarning());

    // Each cut starts afresh: no object, no scalar before the first command.
    const Dravish first(QStringLiteral("Button 3 5"));
    // The result is dropped on purpose: this cut ends with an object and a scalar behind it, and
    // the two checks below would show a different hint if any of that were kept between scripts.
    first.GetCommands();
    EXPECT_EQ(Commands(QStringLiteral("And")), QStringLiteral("And #value|\"string\"#"));
    EXPECT_EQ(Commands(QStringLiteral("+")), QStringLiteral("+ #number#"));
    // Cutting twice gives the same commands.
    EXPECT_EQ(Commands(first.GetCommands()), Commands(first.GetCommands()));
}

TEST(DravishCommand, NounNameAndInvalidateToken)
{
    // The second argument is appended to the noun. Channel gives "channel ", and a keyword that is
    // not one of the objects, such as Cue, gives "unknown ". Id 0 means no object and gives an
    // empty text, without the suffix.
    EXPECT_EQ(DravishCommand::NounName(Channel, QStringLiteral(" ")), QStringLiteral("channel "));
    EXPECT_EQ(DravishCommand::NounName(Cue, QStringLiteral(" ")), QStringLiteral("unknown "));
    EXPECT_EQ(DravishCommand::NounName(0, QStringLiteral(" ")), QString());
    // For these objects the noun is the keyword's own text in lower case, so renaming a keyword
    // also changes the hints.
    for (quint32 id : { Button, Contact, Control, Effect, Fixture, Indicator, Module, Output })
        EXPECT_EQ(DravishCommand::NounName(id, QString()), KeywordForID(id).toLower());

    // Hides the Case of the enclosing scope, since this table needs tokens, a keyword and a start
    // index instead of two texts.
    struct Case
    {
        QList<DravishToken> params;
        quint32 keyword;
        // Index in params at which the search for the keyword begins; the command's own keyword is
        // at 0.
        qint64 start;
        const char16_t *marked;
    };
    // Time and Zone take the parameter behind them along, Fade is marked alone. Just the first
    // match from the start index counts: with two Zones, start 0 marks Zone 1 and start 2 marks
    // Zone 2. Start 7 lies past the end and marks nothing, and neither does a string that happens
    // to read "Time".
    const Case cases[] = {
        { { K(Go), K(Time), N(5) }, Time, 0, u"Go Time✗ 5✗" },
        { { K(Go), K(Time) }, Time, 0, u"Go Time✗" },
        { { K(Go), K(Fade), N(5) }, Fade, 0, u"Go Fade✗ 5" },
        { { K(Go), K(Zone), N(1), K(Zone), N(2) }, Zone, 0, u"Go Zone✗ 1✗ Zone 2" },
        { { K(Go), K(Zone), N(1), K(Zone), N(2) }, Zone, 2, u"Go Zone 1 Zone✗ 2✗" },
        { { K(Go), K(Time), N(5) }, Time, 7, u"Go Time 5" },
        { { K(Go), DravishToken(QStringLiteral("Time"), QStringLiteral("#")) }, Time, 0, u"Go #Time#" },
    };
    for (const Case &c : cases) {
        qint64 index = 0;
        // The command is cut from a lone Go and its params are replaced afterwards. The cut has
        // thus judged none of the table's tokens, and the marks printed come from InvalidateToken
        // alone.
        const QList<DravishToken> go { K(Go) };
        DravishCommand command(go, index, *std::make_unique<DravishCutContext>());
        command.params = c.params;
        command.InvalidateToken(c.keyword, c.start);
        EXPECT_EQ(DravishText::Command(command), QString::fromUtf16(c.marked));
    }
}

TEST(DravishCommand, JoiningWordsAndAssignment)
{
    // A joining word takes a value, a string, a variable or an expression. A keyword in that place
    // is taken and marked, and what follows starts a new command: "And Go 5" gives "And Go✗ | 5".
    // After = a minus may stand before a number, but not before a string, and a minus with nothing
    // behind it asks for a value. Arrays print with commas, whatever separated them in the script.
    const Case cases[] = {
        { u"Channel 5 And 7", u"Channel 5 | And 7" },
        { u"Button 3 Or", u"Button 3 | Or #button number#" },
        { u"And", u"And #value|\"string\"#" },
        { u"And Go 5", u"And Go✗ | 5" },
        { u"And \"s\" Or 'v' And (1)", u"And \"s\" | Or 'v' | And (1)" },
        { u"= 10", u"= 10" },
        { u"= \"s\"", u"= \"s\"" },
        { u"= {1 2}", u"= {1,2}" },
        { u"= - 5", u"= - 5" },
        { u"= -", u"= - #value#" },
        { u"= - \"s\"", u"= - \"s\"✗" },
        { u"= Off", u"= Off✗" },
        { u"=", u"= #value#" },
    };
    ExpectCommands(cases);
    // The flag depends on the command's first word and not on its operand: a bare = sets it as
    // well. And is the counterexample, as it joins without extending a value.
    for (const char *text : { "= 10", "=", "== 1", "> 1", "- 1", "/ 2", "* 2", "+ 1" })
        EXPECT_TRUE(Dravish(QString::fromLatin1(text)).GetCommands().first().extendsScalarValue) << text;
    EXPECT_FALSE(Dravish(QStringLiteral("And 1")).GetCommands().first().extendsScalarValue);
}

TEST(DravishCommand, LevelsObjectsComparisonsAndTiming)
{
    // Limits are tested with a value that passes and the next one that does not. A plain level
    // ends at 100, so 101 is marked, while #300 and $FFFF pass and #65536 is marked. Channels run
    // from 1 to 16384, cues start at 0 and stay below 1000000. The hint of At says "channel value"
    // once a channel has been named, plain "value" otherwise, and drops the ! from its choices
    // after one was given.
    const Case cases[] = {
        { u"Channel 5 At", u"Channel 5 | At #channel value|{array}|+/-|On|Off|Cue|Input|Page|Playback|Output|Release|!|?#" },
        { u"At", u"At #value|{array}|+/-|On|Off|Cue|Input|Page|Playback|Output|Release|!|?#" },
        { u"At ! 50", u"At ! 50" },
        { u"At !", u"At ! #value|{array}|+/-|On|Off|Cue|Input|Page|Playback|Output|Release|?#" },
        { u"At ! ! 50", u"At ! !✗ 50" },
        { u"At 100", u"At 100" },
        { u"At 100%", u"At 100%" },
        { u"At 101", u"At 101✗" },
        { u"At 101%", u"At 101%✗" },
        { u"At #300", u"At #300" },
        { u"At $FFFF", u"At $FFFF" },
        { u"At #65536", u"At #65536✗" },
        { u"At {1 2} Toggle On Remainder FL", u"At {1,2} | Toggle On | Remainder FL" },
        { u"At + 20", u"At + 20" },
        { u"At - 101", u"At - 101✗" },
        { u"At +", u"At + #value#" },
        { u"At + On", u"At + On✗" },
        { u"At Playback 33", u"At Playback 33✗" },
        { u"At Playback", u"At Playback #playback number#" },
        { u"At Cue 1000000", u"At Cue 1000000✗" },
        { u"At Cue", u"At Cue #cue number#" },
        { u"At Go", u"At Go✗" },
        { u"Channel 0", u"Channel 0✗" },
        { u"Channel 16385", u"Channel 16385✗" },
        { u"Channel 16384 Channel * Channel Clear", u"Channel 16384 | Channel * | Channel Clear" },
        { u"Channel", u"Channel #channel number|*|Clear|?|;#" },
        { u"Button 1.2", u"Button 1.2" },
        { u"Control 999", u"Control 999" },
        { u"Control 1000", u"Control 1000✗" },
        { u"Module", u"Module #module number|*|Clear|?|;#" },
        { u"Channel 1 Indicator", u"Channel 1 | Indicator #indicator number|*|Clear|?|;#" },
        { u"Effect 5", u"Effect 5✗" },
        { u"Effect 4 And", u"Effect 4 | And #effect number#" },
        { u"Fixture 16384 Fixture", u"Fixture 16384 | Fixture #fixture number|*|Clear|?|;#" },
        { u"Cue 0 Cue 999999.99", u"Cue 0 | Cue 999999.99" },
        { u"Cue Clear", u"Cue Clear✗" },
        { u"Cue", u"Cue #cue number|*|?#" },
        { u"Channel 1 Cue 2 At", u"Channel 1 | Cue 2 | At #channel value|{array}|+/-|On|Off|Cue|Input|Page|Playback|Output|Release|!|?#" },
        { u"Audio Stop", u"Audio Stop" },
        { u"Audio \"a.wav\"", u"Audio \"a.wav\"" },
        { u"Audio 5", u"Audio 5✗" },
        { u"Audio", u"Audio #\"filename\"|Stop#" },
        { u"== Off", u"== Off" },
        { u"!= 5 < Go >= 1 <=", u"!= 5 | < Go | >= 1 | <= #value#" },
        { u"Channel 1 > 10", u"Channel 1 | > 10" },
        { u"Channel 1 >", u"Channel 1 | > #channel value#" },
        { u"5 >", u"5 | > #value#" },
        { u"- Off", u"- Off✗" },
        { u"Fade ?", u"Fade ?" },
        { u"Fade Stop", u"Fade Stop✗" },
        { u"Fade 2-5/3 Time 4", u"Fade 2-5/3 | Time 4" },
        { u"Fade", u"Fade #fade time|?#" },
        { u"Follow Clear Follow ; Follow 3", u"Follow Clear | Follow ; | Follow 3" },
        { u"Follow", u"Follow #follow time|Clear|?#" },
        { u"Filter Group 12", u"Filter Group 12" },
        { u"Filter Group 100000", u"Filter Group 100000✗" },
        { u"Filter Group", u"Filter Group #group number#" },
        { u"Filter Next Go", u"Filter Next | Go" },
        { u"Filter \"x\" Filter 5", u"Filter \"x\" | Filter 5✗" },
        { u"Filter", u"Filter #\"filter expression\"|Group|Next|Previous|Clear|?|;#" },
        { u"Channel At 50", u"Channel At✗ | 50" },
        { u"Channel 'c' At 'v' Fade 'f' Button 'b'", u"Channel 'c' | At 'v' | Fade 'f' | Button 'b'" },
        { u"Channel (1) At (50) Cue (2)", u"Channel (1) | At (50) | Cue (2)" },
    };
    // A keyword that cannot be a parameter is still consumed by the command before it, so "Channel
    // At 50" gives "Channel At✗ | 50" and no level is set. Texts in single quotes and in
    // parentheses pass unmarked where a number is expected. Comparisons differ from assignment:
    // "== Off" and "< Go" pass, whereas "- Off" is marked.
    ExpectCommands(cases);
}

TEST(DravishCommand, GroupToRandom)
{
    // Percentages have limits of their own: Join 12% passes and 13% is marked. Then belongs to the
    // If in front of it, even when the condition is marked, but the statement after it is a
    // separate command. The object also decides what + accepts: a string is fine after 5 and
    // marked after Channel 1. The first + uses that object up, so a second one asks for a value or
    // string again.
    const Case cases[] = {
        { u"Group", u"Group #group number|;#" },
        { u"Group 0 Group 99999 Group 100000 Group ;", u"Group 0 | Group 99999 | Group 100000✗ | Group ;" },
        { u"Macro 0 Macro 1 Macro Clear", u"Macro 0✗ | Macro 1 | Macro Clear✗" },
        { u"Preset 1000 Preset 1", u"Preset 1000✗ | Preset 1" },
        { u"Input 16385 Input Enable Input", u"Input 16385✗ | Input Enable | Input #channel number|Enable|Disable|?#" },
        { u"Page 32767 Page 32768 Page", u"Page 32767 | Page 32768✗ | Page #page number|*|Clear|?|;#" },
        { u"Link 999999.99 Link 1000000 Link", u"Link 999999.99 | Link 1000000✗ | Link #cue number|Clear|?|;#" },
        { u"Join 12% Join 13% Join", u"Join 12% | Join 13%✗ | Join #join number|Clear|?|;#" },
        { u"Property 100% Property \"p\" Property 0 Property 256",
          u"Property 100% | Property \"p\" | Property 0✗ | Property 256✗" },
        { u"Property", u"Property #property number|\"property name\"#" },
        { u"Length 5 Offset ? Length Go Offset", u"Length 5 | Offset ? | Length Go✗ | Offset #time|?#" },
        { u"Group 5 7", u"Group 5 | 7" },
        { u"If (1) Then Stop", u"If (1) Then | Stop" },
        { u"If (1) Stop", u"If (1) | Stop" },
        { u"If 5 Then", u"If 5✗ Then" },
        { u"If (1)", u"If (1) #Then|statement(s)#" },
        { u"If", u"If #(expression)#" },
        { u"Log ! ~ \"s\"", u"Log ! ~✗ \"s\"" },
        { u"Log !", u"Log ! #\"string\"|value|Clear|Reset|?#" },
        { u"Log", u"Log #[!|~] \"string\"|value|Clear|Reset|?#" },
        { u"Log Clear Log 5 Log Go", u"Log Clear | Log 5 | Log Go✗" },
        { u"Playback Set 5", u"Playback Set 5" },
        { u"Playback Set *", u"Playback Set *✗" },
        { u"Playback Set Set", u"Playback Set Set✗" },
        { u"Playback * Playback ? Playback Next", u"Playback * | Playback ? | Playback Next" },
        { u"Playback 33", u"Playback 33✗" },
        { u"Playback", u"Playback #[Set] playback number|Live|Next|Previous|*|?#" },
        { u"Playback Set", u"Playback Set #playback number|Live|Next|Previous#" },
        { u"5 + \"s\"", u"5 | + \"s\"" },
        { u"Channel 1 + \"s\"", u"Channel 1 | + \"s\"✗" },
        { u"Channel 1 +", u"Channel 1 | + #channel number#" },
        { u"Channel 1 + 2 +", u"Channel 1 | + 2 | + #value|\"string\"#" },
        { u"Cue 1 +", u"Cue 1 | + #number#" },
        { u"Random {1 2}", u"Random {1,2}" },
        { u"Random {1 2 3}", u"Random {1,2,3}✗" },
        { u"Random \"s\"", u"Random \"s\"✗" },
        { u"Random 'v' Random", u"Random 'v' | Random #number|{2-element array}#" },
    };
    ExpectCommands(cases);
    // Three commands come out: 5, "+ 1" and a + with nothing behind it. The middle one is a scalar
    // and the last one is not.
    const Dravish plus(QStringLiteral("5 + 1 +"));
    const auto commands = plus.GetCommands();
    ASSERT_EQ(commands.size(), 3);
    EXPECT_TRUE(commands.at(1).isScalar);
    EXPECT_FALSE(commands.at(2).isScalar);
}

TEST(DravishCommand, ReturnToZone)
{
    // Some words end a command at once and others still want a parameter: "Wait Clear 3" leaves
    // the 3 to a new command, while "Wait Stop 3" keeps it as the wait id. SMPTE Input ignores
    // case, so "audio" is accepted though the hint writes "Audio". Universe allows 1 to 128 or up
    // to 50%, Station 0 to 1000. A string whose closing quote is missing is printed with both
    // quotes and marked.
    const Case cases[] = {
        { u"Return", u"Return #\"string\"|value#" },
        { u"Return \"s\" Return 5 Return 'v' Return Clear", u"Return \"s\" | Return 5 | Return 'v' | Return Clear✗" },
        { u"Set level 5", u"Set level 5" },
        { u"Set x - 5", u"Set x - 5" },
        { u"Set x -", u"Set x - #value#" },
        { u"Set x - \"s\"", u"Set x - \"s\"✗" },
        { u"Set", u"Set #\"string\"#" },
        { u"Set x", u"Set x #value|\"string\"#" },
        { u"/", u"/ #number#" },
        { u"* \"s\"", u"* \"s\"✗" },
        { u"SMPTE \"01:00:00:00\" 5", u"SMPTE \"01:00:00:00\" | 5" },
        { u"SMPTE 100 SMPTE Start SMPTE Stop SMPTE Clear", u"SMPTE 100 | SMPTE Start | SMPTE Stop | SMPTE Clear" },
        { u"SMPTE Input 1", u"SMPTE Input 1" },
        { u"SMPTE Input 2", u"SMPTE Input 2✗" },
        { u"SMPTE Input \"audio\"", u"SMPTE Input \"audio\"" },
        { u"SMPTE Input \"Internal\"", u"SMPTE Input \"Internal\"" },
        { u"SMPTE Input \"other\"", u"SMPTE Input \"other\"✗" },
        { u"SMPTE Input", u"SMPTE Input #0|1|\"Internal\"|\"Audio\"#" },
        { u"SMPTE + 30", u"SMPTE + 30" },
        { u"SMPTE - 30", u"SMPTE - 30" },
        { u"SMPTE +", u"SMPTE + #frame number#" },
        { u"SMPTE Go", u"SMPTE Go✗" },
        { u"SMPTE", u"SMPTE #Start|Stop|Clear|\"timecode\"|frame number|+/-|Input#" },
        { u"SMPTE 'v' 5", u"SMPTE 'v' | 5" },
        { u"Station 0 Station 1000 Station 1001", u"Station 0 | Station 1000 | Station 1001✗" },
        { u"Station ? Station Clear Station 100%", u"Station ? | Station Clear✗ | Station 100%" },
        { u"Station", u"Station #station number|?#" },
        { u"Universe 0 Universe 1 Universe 128 Universe 129", u"Universe 0✗ | Universe 1 | Universe 128 | Universe 129✗" },
        { u"Universe * Universe 50% Universe 51%", u"Universe * | Universe 50% | Universe 51%✗" },
        { u"Universe", u"Universe #universe number|*|Clear|?|;#" },
        { u"Wait 5", u"Wait 5" },
        { u"Wait Stop 3", u"Wait Stop 3" },
        { u"Wait Stop", u"Wait Stop #wait id#" },
        { u"Wait Clear 3", u"Wait Clear | 3" },
        { u"Wait", u"Wait #wait time|Clear|Stop|?#" },
        { u"Write COM1 \"t\"", u"Write COM1 \"t\"" },
        { u"Write COM1", u"Write COM1 #value|\"string\"#" },
        { u"Write", u"Write #COM1|COM2|\"ip-address\"|\"ip-address:port\"#" },
        { u"Zone \"z\" Zone ; Zone", u"Zone \"z\" | Zone ; | Zone #\"zone name\"|Clear|?|;#" },
        { u"Stack \"s\" Stack", u"Stack \"s\" | Stack #\"stack name\"|Clear|?|;#" },
        { u"Station 5 7", u"Station 5 | 7" },
        { u"Stack \"abc", u"Stack \"abc\"✗" },
        { u"Zone \"abc", u"Zone \"abc\"✗" },
        { u"Return \"abc", u"Return \"abc\"✗" },
    };
    ExpectCommands(cases);

    // Set accepts a bare word as its name but not as its value, hence "Set x y✗". Return, Zone and
    // SMPTE Input mark a bare word even if the same text in quotes would pass. A bad first
    // parameter does not end the command: Set and Write mark the 5 and still take the second one.
    const TokenCase tokenCases[] = {
        { { K(Set), N(5), N(5) }, u"Set 5✗ 5" },
        { { K(Set), Word("x"), Word("y") }, u"Set x y✗" },
        { { K(Write), N(5), N(5) }, u"Write 5✗ 5" },
        { { K(Return), Word("x") }, u"Return x✗" },
        { { K(Zone), Word("x") }, u"Zone x✗" },
        { { K(SMPTE), K(Input), Word("Internal") }, u"SMPTE Input Internal✗" },
    };
    ExpectCut(tokenCases);
}

TEST(DravishCommand, RecordAndUpdate)
{
    // The list names the targets first and then, in brackets, the options that may stand before
    // them. Update offers neither Stop nor Stream as target and lacks the options Channel and
    // Time.
    const QString recordHint = QStringLiteral(
        "#Cue|Preset|Stop|Stream|Group [Active|All|Channel|Empty|Fade|Follow|Input|Link|Live|Merge|Name|Playback|Selected|Stack|Time|Zone]#");
    // The two extra characters are the # signs that DravishText prints around a hint. Any edit to
    // the literal that changes its length has to change this number as well.
    EXPECT_EQ(recordHint.size(), 128 + 2);
    const QString updateHint = QStringLiteral(
        "#Cue|Preset|Group [Active|All|Empty|Fade|Follow|Input|Link|Live|Merge|Name|Playback|Selected|Stack|Zone]#");
    EXPECT_EQ(updateHint.size(), 103 + 2);
    EXPECT_EQ(Commands(QStringLiteral("Record")), QStringLiteral("Record ") + recordHint);
    EXPECT_EQ(Commands(QStringLiteral("Update")), QStringLiteral("Update ") + updateHint);
    // Two hints can follow each other: the option still lacks its time, and the command still
    // lacks its target.
    EXPECT_EQ(Commands(QStringLiteral("Record Fade")), QStringLiteral("Record Fade #fade time# ") + recordHint);
    // Channel takes the next token as its number, so Stop is marked there and does not count as
    // the target. The full hint therefore still appears.
    EXPECT_EQ(Commands(QStringLiteral("Record Channel Stop")), QStringLiteral("Record Channel Stop✗ ") + recordHint);
    EXPECT_EQ(Commands(QStringLiteral("Update Live All")), QStringLiteral("Update Live All ") + updateHint);

    // Options are judged against a target that comes after them, so a mark can be set on a token
    // read earlier: Zone \"z\" passes before Stop and is marked before Cue. Fade before a Group is
    // marked without its time, and of two Fades just the first is. The number after Cue, Preset or
    // Group ends the command, so in \"Record Cue 1 Fade 2\" the Fade stands alone. Stop ends it
    // without a number, and a 5 behind it starts a new command.
    const Case cases[] = {
        { u"Record Cue", u"Record Cue #cue number#" },
        { u"Record Group", u"Record Group #group number#" },
        { u"Record Stream", u"Record Stream #cue number#" },
        { u"Record Preset", u"Record Preset #preset number#" },
        { u"Record Cue 999999.99", u"Record Cue 999999.99" },
        { u"Record Cue 1000000", u"Record Cue 1000000✗" },
        { u"Record Preset 0", u"Record Preset 0✗" },
        { u"Record Preset 1000", u"Record Preset 1000✗" },
        { u"Record Preset 1 Record Preset 999", u"Record Preset 1 | Record Preset 999" },
        { u"Record Group 99999", u"Record Group 99999" },
        { u"Record Group 100000", u"Record Group 100000✗" },
        { u"Record Channel 16384 Cue 1", u"Record Channel✗ 16384✗ Cue 1" },
        { u"Record Channel 0 Group 1", u"Record Channel✗ 0✗ Group 1" },
        { u"Record Playback 33 Cue 1", u"Record Playback 33✗ Cue 1" },
        { u"Record Playback 3 Group 1", u"Record Playback 3 Group 1" },
        { u"Record Fade 3 Group 2", u"Record Fade✗ 3 Group 2" },
        { u"Record Fade 2 Fade 3 Group 1", u"Record Fade✗ 2 Fade 3 Group 1" },
        { u"Record Zone \"z\" Cue 1", u"Record Zone✗ \"z\"✗ Cue 1" },
        { u"Record Zone 5 Preset 1", u"Record Zone 5✗ Preset 1" },
        { u"Record Live Fade 2 Stop", u"Record Live✗ Fade✗ 2 Stop" },
        { u"Record Zone \"z\" Stop", u"Record Zone \"z\" Stop" },
        { u"Record Stack \"s\" Stop 5", u"Record Stack✗ \"s\"✗ Stop | 5" },
        { u"Update Stream 5", u"Update Stream✗ 5" },
        { u"Update Merge Stream 5", u"Update Merge✗ Stream✗ 5" },
        { u"Update Channel 5 Preset 2", u"Update Channel✗ 5✗ Preset 2" },
        { u"Record 5 7", u"Record 5✗ 7" },
        { u"Record 5", u"Record 5✗" },
        { u"Record Go 1000000", u"Record Go✗ 1000000" },
        { u"Record Cue 1 Fade 2", u"Record Cue 1 | Fade 2" },
        { u"Record Stop", u"Record Stop" },
        { u"Go Record Fade 3 Group 1", u"Go | Record Fade✗ 3 Group 1" },
        { u"Record Playback 12% Cue 1", u"Record Playback 12% Cue 1" },
        { u"Record Playback 13% Cue 1", u"Record Playback 13%✗ Cue 1" },
        { u"Record Link 5 Follow 2 Time 3 Preset 1", u"Record Link 5 Follow 2 Time✗ 3✗ Preset 1" },
        { u"Record Link Go Cue 1", u"Record Link Go✗ Cue 1" },
        { u"Record Name \"n\" Group 1", u"Record Name \"n\" Group 1" },
    };
    ExpectCommands(cases);

    // Name takes a bare word, but Stack and Zone want quotes. The mark falls on the word alone:
    // Zone is allowed before Stop, so the keyword itself stays unmarked while its x does not.
    const TokenCase tokenCases[] = {
        { { K(Record), K(Name), Word("x"), K(Cue), N(1) }, u"Record Name x Cue 1" },
        { { K(Record), K(Stack), Word("x"), K(Cue), N(1) }, u"Record Stack x✗ Cue 1" },
        { { K(Record), K(Zone), Word("x"), K(Stop) }, u"Record Zone x✗ Stop" },
    };
    ExpectCut(tokenCases);
}
