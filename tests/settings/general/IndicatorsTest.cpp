// The Indicators topic: the nine defaults, the stored texts kept as written,
// one live request per change, Revert sending back only what changed, and
// the flashing stepped by the blink clock with the Off colour in the dark phase.
#include "CaseNames.h"
#include "GeneralFixture.h"
#include "common/text/StringConversions.h"
#include "controls/drawing/BlinkClock.h"
#include "controls/drawing/FlashPatterns.h"
#include "pickers/colors/ColorPropertyButton.h"
#include "pickers/colors/ColorPropertyWindow.h"
#include "settings/general/StationEditorPanel.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

namespace {

// Adds two things to the General fixture: a blink clock that moves when told to, and a running
// count of the colour requests already looked at, so that each check sees just what came since the
// last one.
class IndicatorsPage : public GeneralFixture
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base's SetUp returns from that function alone; the macro makes
        // this one stop too.
        ASSERT_NO_FATAL_FAILURE(GeneralFixture::SetUp());
        // The clock is shared by the whole process. Manual stepping from phase 0 makes the flash
        // steps predictable, and TearDown has to hand the clock back or later tests would find it
        // standing still.
        BlinkClock::instance().setManual(true);
        BlinkClock::instance().setPhase(0);
    }
    void TearDown() override
    {
        GeneralFixture::TearDown();
        BlinkClock::instance().setManual(false);
    }
    // Also keeps the page for shown() and pick(). Closing does not reset the member, so it must
    // not be used again until the next opening.
    StationEditorPanel *openIndicators(const QByteArray &text)
    {
        page = openOn<StationEditorPanel>(text, QStringLiteral("Indicators"));
        return page;
    }
    QString shown(int index) const { return StringConversions::ColorToString(page->color(index)); }
    // The user picks a colour in the swatch's popover.
    void pick(int index, const QString &text)
    {
        ColorPropertyButton *swatch = page->indicator(index);
        // Puts the colour straight into the swatch and emits the signal by hand, so no popover is
        // opened. The colour has to be in place before the signal, whose listeners read it.
        swatch->propertyColors[0] = StringConversions::StringToColor(text);
        emit swatch->UserChanged();
    }
    // The station-colour requests after those taken so far (live; offline none are made).
    QStringList nextColours(qsizetype count)
    {
        if (!live())
            return {};
        // A timeout is not reported here: the list comes back short and the caller's comparison
        // fails with the texts. With a count of 0 the condition holds at once, so callers wait for
        // f.show.answered() before they ask for nothing.
        TestSupport::waitFor([&] { return queries("/set.cgi").size() >= mTaken + count; });
        const QStringList all = queries("/set.cgi");
        // Takes all the new requests, not just the number waited for, so one too many fails the
        // comparison as well.
        QStringList next = all.mid(mTaken);
        mTaken = all.size();
        // Requests sent together travel on separate connections, in any order.
        next.sort();
        return next;
    }
    // Offline no request is made, so the expectation becomes an empty list and the same line
    // serves both runs.
    QStringList expected(const QStringList &queries) const { return live() ? queries : QStringList(); }

    StationEditorPanel *page = nullptr;
    qsizetype mTaken = 0;
};

} // namespace

TEST_P(IndicatorsPage, ShowsTheDefaultsAndKeepsAStoredTextsForm)
{
    ASSERT_TRUE(openIndicators(""));
    QStringList texts;
    for (int i = 0; i < StationEditorPanel::kIndicatorCount; ++i)
        texts << shown(i);
    // Six digits are a steady colour; a fourth pair is its flashing. 00FFFF01 is therefore
    // described below as colour 00FFFF, flashing Slow.
    EXPECT_EQ(texts, QStringList({ "00FF00", "FF0000", "00FFFF01", "FF00FF03", "FFFFFF", "00003F", "FFFF00", "3F0000",
                                   "FF000002" }));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(page->indicator(0))->text(QAccessible::Name), "User 1");
    EXPECT_EQ(page->indicator(2)->accessibleDescription(), "Colour 00FFFF, flashing Slow");
    EXPECT_TRUE(page->indicator(StationEditorPanel::kOffIndex)->disableFlash);
    EXPECT_FALSE(page->indicator(4)->disableFlash);
    EXPECT_FALSE(canApply());
    close();

    // One text of each form: six digits, a pair that flashes, and a pair of 00. The first two are
    // stored again as written; the third loses its pair.
    ASSERT_TRUE(openIndicators("station = {\n  user1 = \"123456\";\n  user2 = \"12345605\";\n  onColor = \"FF000000\";\n};\n"));
    EXPECT_EQ(shown(0), "123456");
    EXPECT_EQ(shown(1), "12345605");
    EXPECT_EQ(shown(4), "FF0000") << "a last pair of 00 is steady";
    pick(6, QStringLiteral("00FF00"));
    EXPECT_EQ(nextColours(1), expected({ "dst=stcol&mixed=00FF00" }));
    apply();
    libconfig::Config cfg;
    ASSERT_TRUE(stored(cfg));
    EXPECT_STREQ(cfg.lookup("station.user1"), "123456");
    EXPECT_STREQ(cfg.lookup("station.user2"), "12345605");
    EXPECT_STREQ(cfg.lookup("station.onColor"), "FF0000");
    EXPECT_STREQ(cfg.lookup("station.mixedColor"), "00FF00");
    // One changed colour is enough for Apply to write the others too, here a default the file did
    // not have.
    EXPECT_STREQ(cfg.lookup("station.recordedColor"), "FF000002");
    EXPECT_TRUE(reloaded(1));
    ASSERT_TRUE(f.show.answered());
    EXPECT_EQ(nextColours(0), expected({})) << "Apply sends no colour";
}

TEST_P(IndicatorsPage, EachChangeIsSentOnceAndRevertSendsBackWhatChanged)
{
    ASSERT_TRUE(openIndicators(""));
    pick(0, QStringLiteral("0000FF"));
    EXPECT_TRUE(canApply());
    EXPECT_EQ(nextColours(1), expected({ "dst=stcol&user1=0000FF" }));
    // Two comparisons are at work: the colour differs from the one last sent, so it is sent, but
    // equals the stored one, so there is nothing to apply.
    pick(0, QStringLiteral("00FF00"));
    EXPECT_FALSE(canApply()) << "back to the stored colour";
    EXPECT_EQ(nextColours(1), expected({ "dst=stcol&user1=00FF00" }));
    // The same colour once more. That it sends nothing shows in the next list, which holds just
    // the two later picks.
    pick(0, QStringLiteral("00FF00"));
    EXPECT_FALSE(canApply());

    pick(0, QStringLiteral("0000FF04"));
    pick(7, QStringLiteral("FF8000"));
    // In sorted order, so locked stands before user1 although it was picked second.
    EXPECT_EQ(nextColours(2), expected({ "dst=stcol&locked=FF8000", "dst=stcol&user1=0000FF04" }))
        << "an unchanged colour sent nothing";
    revert();
    EXPECT_EQ(nextColours(2), expected({ "dst=stcol&locked=3F0000", "dst=stcol&user1=00FF00" }));
    EXPECT_EQ(shown(0), "00FF00");
    EXPECT_EQ(shown(7), "3F0000");
    EXPECT_FALSE(canApply());
    ASSERT_TRUE(f.show.answered());
    EXPECT_EQ(nextColours(0), expected({})) << "the other seven states got nothing";
    EXPECT_EQ(f.show.read("show.cfg"), "") << "nothing stored";
}

TEST_P(IndicatorsPage, TheBlinkClockStepsEverySwatchAndTheDarkPhaseIsTheOffColour)
{
    ASSERT_TRUE(openIndicators(""));
    EXPECT_TRUE(page->flashing());
    ColorPropertyButton *user3 = page->indicator(2);
    const quint8 pattern = FlashPatterns::PatternOf(page->color(2));
    // Eight steps make one full round: the last is step 8 % 8 = 0, the phase the clock started
    // from.
    for (int step = 1; step <= 8; ++step) {
        BlinkClock::instance().Step();
        for (int i = 0; i < StationEditorPanel::kIndicatorCount; ++i)
            EXPECT_EQ(page->indicator(i)->flashStep(), step % 8) << i;
        EXPECT_EQ(user3->blink(0), !FlashPatterns::IsLit(pattern, step % 8)) << step;
    }
    // The default text of Off is 00003F, and hex 3F is 63.
    EXPECT_EQ(user3->offColor, QColor(0, 0, 63)) << "cyan flashes to the dark blue of Off";
    pick(StationEditorPanel::kOffIndex, QStringLiteral("400000"));
    // A new Off colour must reach all the swatches at once, not just those that flash.
    for (int i = 0; i < StationEditorPanel::kIndicatorCount; ++i)
        EXPECT_EQ(page->indicator(i)->offColor, QColor(64, 0, 0)) << i;

    // The page listens once on behalf of its nine swatches, so leaving it lowers the count by
    // exactly one.
    const int listeners = BlinkClock::instance().listenerCount();
    close();
    EXPECT_EQ(BlinkClock::instance().listenerCount(), listeners - 1) << "no flashing once the page is left";
}

// Every swatch is the keys' too: Tab walks the nine row by row, and Space
// opens the one reached on its colour.
TEST_P(IndicatorsPage, TabWalksEverySwatchRowByRowAndSpaceOpensTheOneReached)
{
    ASSERT_TRUE(openIndicators(""));
    // Indices run down the columns, 4 to 8 on the left and 0 to 3 on the right, while Tab goes
    // across: 4 then 0, 5 then 1, and at the end 8 alone.
    const int rowByRow[] = { 4, 0, 5, 1, 6, 2, 7, 3, 8 };
    ColorPropertyButton *first = page->indicator(rowByRow[0]);
    // From what has the keys, once around the window at most.
    for (int step = 0; step < 256 && QApplication::focusWidget() != first; ++step)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : page->window(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), first) << "Tab never reaches the first swatch";
    for (size_t k = 1; k < std::size(rowByRow); ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), page->indicator(rowByRow[k])) << "after swatch " << rowByRow[k - 1];
    }
    ColorPropertyButton *last = page->indicator(rowByRow[8]);
    QTest::keyClick(last, Qt::Key_Space);
    ASSERT_NE(last->colorWindow(), nullptr) << "Space opens nothing";
    last->colorWindow()->DoneButton_Pressed();
}

INSTANTIATE_TEST_SUITE_P(LiveAndOffline, IndicatorsPage, ::testing::Bool(), TestSupport::liveOrOffline);
