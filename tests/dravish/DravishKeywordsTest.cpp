// The keyword rows: the vocabulary's own invariants, and what the order of the
// rows decides for texts that begin like several keywords.
#include "dravish/DravishKeywords.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace DravishKeywords;

// Two maps in one test: rows to identifiers, then identifiers back to words through KeywordForID.
// The set built from the rows tells the second half which identifiers must have a word.
TEST(DravishKeywords, EveryIdentifierWithADisplayWordComesFromARow)
{
    QSet<quint32> produced;
    QHash<quint32, QString> display;
    for (const Row &row : Rows()) {
        produced.insert(row.id);
        // All rows of one identifier show the same word.
        if (display.contains(row.id)) {
            EXPECT_EQ(display.value(row.id), QLatin1String(row.display)) << row.required;
        }
        // Inserted after the comparison above; the other order would compare a row's word with
        // itself and find no difference.
        display.insert(row.id, QLatin1String(row.display));
    }
    // Counts distinct identifiers, not rows, since several spellings may share one. A new keyword
    // changes this number, a new spelling of an old one does not.
    EXPECT_EQ(produced.size(), 104);
    // Sweeps 4097 values, so numbers without a row are tested too: they must yield the unknown
    // token text with the full identifier in decimal.
    for (quint32 n = 0; n <= 0x1000; ++n) {
        const quint32 id = kBase + n;
        const QString word = KeywordForID(id);
        const QString expected = produced.contains(id) ? display.value(id) : QStringLiteral("{unknown token %1}").arg(id);
        EXPECT_EQ(word, expected) << n;
    }
    // DravishToken picks its type from these same identifiers, so a row carrying NewlineKind would
    // turn its keyword into a newline token.
    for (quint32 kind : { BlockCommentKind, LineCommentKind, NewlineKind, NoKeyword })
        EXPECT_FALSE(produced.contains(kind));
    for (quint32 n : { 3, 81, 82, 83, 84, 100, 101, 109, 110 })
        EXPECT_FALSE(produced.contains(kBase + n)) << n;
    EXPECT_EQ(KeywordForID(BlockCommentKind), QStringLiteral("{unknown token 2147418120}"));
    EXPECT_EQ(KeywordForID(Star), QStringLiteral("*"));
    EXPECT_EQ(KeywordForID(FL), QStringLiteral("FL"));
    EXPECT_EQ(KeywordForID(0), QStringLiteral("{unknown token 0}"));
}

TEST(DravishKeywords, NoRowHidesALaterOne)
{
    // A row whose required letters begin a later row's would always win, so
    // the later keyword could never be read: shorter forms come last.
    const auto rows = Rows();
    // Equal required letters fail here as well, because a text starts with itself.
    for (size_t i = 0; i < rows.size(); ++i) {
        for (size_t j = i + 1; j < rows.size(); ++j) {
            const QLatin1String earlier(rows[i].required), later(rows[j].required);
            EXPECT_FALSE(QString(later).startsWith(earlier)) << rows[i].required << " hides " << rows[j].required;
        }
    }
}

// ParseToken returns the identifier and moves the view past what it read, so both results are
// checked.
TEST(DravishKeywords, RecognisedAtTheFrontOfText)
{
    struct Case
    {
        const char16_t *text;
        quint32 id;
        const char16_t *rest;
    };
    // There is no word boundary: STOPPED reads as Stop and leaves PED. Optional letters are taken
    // as far as they match, so FAD is already Fade, while AU gives At and leaves U.
    const Case cases[] = {
        { u"fade", Fade, u"" },
        { u"FADE", Fade, u"" },
        { u"fad", Fade, u"" },
        { u"f", Fixture, u"" },
        { u"GOTO", Go, u"TO" },
        { u"TO", Time, u"O" },
        { u"O", Output, u"" },
        { u"CONT", Contact, u"" },
        { u"CON", Contact, u"" },
        { u"CONTROL", Control, u"" },
        { u"CONTR", Control, u"" },
        { u"CTRL", Control, u"" },
        { u"K", Control, u"" },
        { u"Z", Release, u"" },
        { u"ZONE", Zone, u"" },
        { u"UN", Group, u"N" },
        { u"N", NoKeyword, u"N" },
        { u"AU", At, u"U" },
        { u"AUDIO", Audio, u"" },
        { u"<>", Less, u">" },
        { u"!=", NotEqual, u"" },
        { u"!", Not, u"" },
        { u"&", NoKeyword, u"&" },
        { u"S", NoKeyword, u"S" },
        { u"", NoKeyword, u"" },
        { u"CUE5", Cue, u"5" },
        { u"STOPPED", Stop, u"PED" },
        { u"Q", Cue, u"" },
        { u"@", At, u"" },
        { u"++", Next, u"" },
        { u"--", Previous, u"" },
        { u"OFFSET", Offset, u"" },
        { u"OFF", Off, u"" },
        { u"STATION", Station, u"" },
        { u"STA", Start, u"" },
        { u"SELF", Self, u"" },
        { u"SEL", Selected, u"" },
        { u"IND", Indicator, u"" },
        { u"IN", Input, u"" },
        { u"fl", FL, u"" },
        // Only ASCII letters fold: the long s is no S, the Kelvin sign no K.
        { u"\u017FET", NoKeyword, u"\u017FET" },
        { u"\u212A", NoKeyword, u"\u212A" },
    };
    // With NoKeyword the view must stay untouched, which is why those rows repeat the whole text
    // as their rest.
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        // The view owns no characters; text has to outlive it.
        QStringView view(text);
        EXPECT_EQ(ParseToken(view), c.id) << text.toStdString();
        EXPECT_EQ(view.toString(), QString::fromUtf16(c.rest)) << text.toStdString();
    }
}
