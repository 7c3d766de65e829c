// The rule view as the user meets it: its height, where its parts are drawn,
// hover, focus and keys, the clipboard and the Edit menu, row buttons, menu
// choices with their defaults, and rules stored in records.
#include "RuleViewFixture.h"
#include "TestSupport.h"
#include "common/colors/ColorExtensions.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/actions/CommandChain.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "show/records/DMXTrigResource.h"
#include "show/records/TimerResource.h"
#include "show/records/TriggerResource.h"

#include <QAction>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>

namespace {

// The expected heights follow 18 + 26 × rows. An event line with one action is two rows, so 18 +
// 52 = 70, and four phrases give 122. SizeChanged carries the difference from the previous height,
// not the height itself, so a container can shift what lies below by that amount.
TEST_F(RuleViewTest, GrowsByOneRowPerPhraseAndSaysByHowMuch)
{
    QSignalSpy sizes(view, &MVRuleView::SizeChanged);
    const MVRulePtr rule = Show("W:102~1##T:901~x");
    EXPECT_EQ(view->height(), 70);
    // The first report is measured from the 44 pixels the view had before any rule was shown, so
    // 70 comes out as 26.
    ASSERT_EQ(sizes.count(), 1);
    EXPECT_EQ(sizes.takeFirst().at(0).toLongLong(), 26);
    view->setRule(rule);
    EXPECT_EQ(sizes.count(), 0) << "an unchanged height is not reported";
    Show("W:102~1#A:501~0~1~2~3~0#T:901~x^T:902~1");
    EXPECT_EQ(view->height(), 122);
    EXPECT_EQ(sizes.takeFirst().at(0).toLongLong(), 52);

    // Showing nothing is 44 pixels high, reported every time.
    view->setRule(nullptr);
    view->setRule(nullptr);
    EXPECT_EQ(view->height(), 44);
    ASSERT_EQ(sizes.count(), 2);
    // 44 - 122 is -78. The second null call changes nothing and still reports, with 0, unlike the
    // repeated setRule with a real rule above, which stays silent.
    EXPECT_EQ(sizes.at(0).at(0).toLongLong(), -78);
    EXPECT_EQ(sizes.at(1).at(0).toLongLong(), 0);
}

// Option lines count as rows of the same 26 pixels. With function 3 the indicator line appears
// without a flag of its own, and the bits 2 and 16 add one line each: four rows, 18 + 104 = 122.
// Function 0 without flags is the bare single row of 44.
TEST_F(RuleViewTest, TimersAndDefinitionsCountTheirOptionRows)
{
    auto trigger = std::make_shared<TriggerResource>();
    trigger->fn = 0;
    view->setTrigger(trigger);
    EXPECT_EQ(view->height(), 44);
    trigger->fn = 3;
    trigger->optionFlags = 2 | 16;
    view->setTrigger(trigger);
    EXPECT_EQ(view->height(), 122);
    EXPECT_EQ(Words().toStdString(), "[Toggle] [Channel] {0} in Playback {1} <more> | _ Indicator turns on when Channel "
                                     "[Is Non-Zero] | _ Fade Time of {0} seconds <remove> | _ Raises/Lowers Level when "
                                     "held for {0} seconds <remove>");

    // The trigger is taken out before the timer goes in, so that the height checked next belongs
    // to the timer alone.
    view->setTrigger(nullptr);
    auto timer = std::make_shared<TimerResource>();
    // The two entries differ on purpose: resIndex 1 selects the entry with two option bits, which
    // makes three rows and 18 + 78 = 96. Entry 0 has no option bits, so reading the wrong entry
    // would show up in the height.
    timer->optionFlags = { 0, 2 | 8 };
    view->resIndex = 1;
    view->setTimer(timer);
    EXPECT_EQ(view->height(), 96);
}

// The getters read the phrase back into the very record handed over; a level
// the user never touched comes back as stored.
TEST_F(RuleViewTest, TimerAndDefinitionReadBackInPlace)
{
    auto trigger = std::make_shared<TriggerResource>();
    trigger->fn = 1;
    trigger->param1 = "12";
    trigger->value = 128;
    trigger->optionFlags = 0x01;
    view->setTrigger(trigger);
    // This call is also the step that reads the phrase back, so it has to come before the checks
    // of the record's fields.
    EXPECT_EQ(view->trigger(), trigger);
    EXPECT_EQ(trigger->value, 128);
    // Reading back adds bit 0x04 to the stored 0x01, which is why the flags come out as 0x05
    // although nothing was edited. Code that compares records before and after showing them has to
    // expect this.
    EXPECT_EQ(trigger->optionFlags, 0x05);

    view->setTrigger(nullptr);
    auto timer = std::make_shared<TimerResource>();
    // Only entry 1 is shown. Entry 0 holds another function, so that anything written to the wrong
    // index would be noticed below.
    timer->fn = { 255, 1 };
    timer->param1[1] = "3";
    timer->value[1] = 254;
    view->resIndex = 1;
    view->setTimer(timer);
    EXPECT_EQ(view->timer(), timer);
    EXPECT_EQ(timer->value[1], 254);
    EXPECT_EQ(timer->param1[1], "3");
    EXPECT_TRUE(timer->param1[0].isEmpty()); // the other action is not merged
}

// Expected positions are computed from font metrics rather than fixed numbers, because text widths
// depend on the platform's fonts. The steps that are fixed are the margin of 12, the gap of 8, the
// row step of 26 and the padding added to menus (16) and fields (12).
TEST_F(RuleViewTest, PlacesPartsLeftToRightEightPixelsApartAndRowsTwentySixApart)
{
    // The stored event 2 has no hold time here, yet the row shows one of 3 seconds, so the first
    // row has eight parts and the second row the remaining four.
    Show("W:121~7~2##T:");
    const QFont plain = view->font();
    QFont bold = plain;
    bold.setBold(true);
    // The cast cuts the fraction off. Where padding is added, the tests add it before the cast, so
    // the expected width is cut down once, as a whole.
    const auto width = [](const QFont &font, const QString &text) {
        return qint64(QFontMetricsF(font).horizontalAdvance(text));
    };
    const auto &parts = view->parts();
    // WHENEVER [Button] {7} [Is Held] for {3} seconds <and>
    ASSERT_EQ(parts.size(), 12);
    EXPECT_EQ(parts[0]->x, 12);
    EXPECT_EQ(parts[0]->y, 12);
    EXPECT_EQ(parts[0]->width, width(bold, "WHENEVER"));
    EXPECT_EQ(parts[1]->x, 12 + parts[0]->width + 8);
    EXPECT_EQ(parts[1]->width, qint64(QFontMetricsF(plain).horizontalAdvance("Button") + 16));
    EXPECT_EQ(parts[2]->width, qint64(QFontMetricsF(bold).horizontalAdvance("7") + 12));
    EXPECT_EQ(parts[2]->x, parts[1]->x + parts[1]->width + 8);
    // The loop stops before part 8, which opens the second row and starts again at the left margin
    // instead of following its predecessor.
    for (qsizetype i = 1; i < 8; ++i)
        EXPECT_EQ(parts[i]->x, parts[i - 1]->x + parts[i - 1]->width + 8) << i;
    EXPECT_EQ(parts[7]->width, 42) << "a hidden row button keeps its width";
    EXPECT_EQ(parts[8]->x, 12);
    EXPECT_EQ(parts[8]->y, 38);
    // A menu without a choice shows its prompt in italics, so its width has to be measured in the
    // italic font; the plain font could give another number.
    EXPECT_EQ(parts[9]->width, qint64(QFontMetricsF([&] {
                                          QFont italic = plain;
                                          italic.setItalic(true);
                                          return italic;
                                      }())
                                          .horizontalAdvance(QStringLiteral("Choose…"))
                                      + 16));

    // The menu pill is painted in the WHENEVER hue, the field box in the control colour.
    const QImage image = Paint();
    // Both samples are taken near an edge of the part, 3 pixels below the top of the menu and 2
    // pixels in from the left of the field, to hit the fill and not a letter.
    const MVRulePart &menu = *parts[1];
    EXPECT_EQ(image.pixelColor(int(menu.x + menu.width / 2), int(menu.y + 3)).rgb(),
              MorvantisUIHelpers::GetPopupButtonColor(0, 0.8, true, false, "Button").rgb());
    const MVRulePart &field = *parts[2];
    EXPECT_EQ(image.pixelColor(int(field.x + 2), int(field.y + 4)).rgb(), ColorExtensions::UIColor(3).rgb());
}

// A disabled view looks like the disabled fields beside it, light and dark.
TEST_F(RuleViewTest, ADisabledViewPaintsTheDisabledFieldGrey)
{
    Show("W:102~1##T:");
    TestSupport::inEachAppearance([&](const QString &look) {
        for (const bool enabled : { true, false }) {
            view->setEnabled(enabled);
            const QColor want = enabled ? ColorExtensions::UIColor(2)
                                        : view->palette().color(QPalette::Disabled, QPalette::Base);
            // The sampled pixel is 3 from the left, inside the 12 pixel margin, and 3 from the
            // bottom, so no part is drawn over the background there.
            EXPECT_EQ(Paint().pixelColor(3, view->height() - 3).rgb(), want.rgb())
                << qPrintable(look) << enabled;
        }
    });
    // Were the two colours equal, the loop above would pass even for a view that ignored its
    // enabled state.
    EXPECT_NE(ColorExtensions::UIColor(2).rgb(),
              QApplication::palette().color(QPalette::Disabled, QPalette::Base).rgb())
        << "the two states differ";
    // The loop ends with the view disabled, so the state is put back.
    view->setEnabled(true);
}

// Two states are kept apart here: visible, which depends on the pointer being in the view, and
// hovered, which depends on it being on the button itself.
TEST_F(RuleViewTest, ShowsRowButtonsWhileThePointerIsInsideAndLightsTheOneUnderIt)
{
    Show("W:102~1##T:");
    const MVRulePart::Ptr andButton = Nth(MVRulePart::RowButton);
    EXPECT_FALSE(andButton->visible);
    // The enter and leave events are sent by hand, so the result does not depend on where the real
    // pointer is.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(view, &enter);
    EXPECT_TRUE(andButton->visible);
    EXPECT_TRUE(andButton->hoverButtonsVisible);
    Move(Centre(*andButton));
    EXPECT_TRUE(andButton->hovered());
    // In the button's band but beside it: shown, not lit.
    Move(QPoint(int(andButton->x + andButton->width + 4), int(andButton->y + 5)));
    EXPECT_TRUE(andButton->visible);
    EXPECT_FALSE(andButton->hovered());
    // TestHover answers for the band around the button, so it is true here while hovered() is
    // false. The first must not be used to decide whether a button is lit.
    EXPECT_TRUE(andButton->TestHover(andButton->x + andButton->width + 4, andButton->y + 5, true));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view, &leave);
    EXPECT_FALSE(andButton->visible);
    EXPECT_FALSE(andButton->hoverButtonsVisible);
}

// One pixel is followed through four states: hidden, shown, lit and pressed. Apart from the hidden
// state, which must equal the background, the checks ask only for a difference from the state
// before, so the artwork may change without breaking them.
TEST_F(RuleViewTest, PaintsTheRowButtonFramesOfItsHover)
{
    Show("W:102~1##T:");
    const MVRulePart::Ptr button = Nth(MVRulePart::RowButton);
    // The middle of the "+" of the AND sprite.
    const QPoint plus(int(button->x + 2 + 7), int(button->y + 2 + 8));
    const QColor background = ColorExtensions::UIColor(2);
    EXPECT_EQ(Paint().pixelColor(plus).rgb(), background.rgb()) << "hidden outside hover";
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(view, &enter);
    const QRgb normal = Paint().pixelColor(plus).rgb();
    EXPECT_NE(normal, background.rgb());
    Move(Centre(*button));
    const QRgb lit = Paint().pixelColor(plus).rgb();
    EXPECT_NE(lit, normal);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, Centre(*button));
    EXPECT_NE(Paint().pixelColor(plus).rgb(), lit) << "pressed";
}

TEST_F(RuleViewTest, PressesOnWordsAreTakenAndOnGapsNot)
{
    Show("W:102~1##T:");
    const MVRulePart::Ptr word = Nth(MVRulePart::StaticText);
    // Both bounds are inclusive: a press at exactly x + width and y + height still hits the word.
    EXPECT_TRUE(word->MouseDown(word->x + word->width, word->y + word->height)) << "the edges belong to the part";
    const MVRulePart::Ptr gap = MVRulePart::MakeSpacer(view, 24);
    EXPECT_FALSE(gap->MouseDown(0, 0));
    EXPECT_EQ(view->StaticObjectName(110), QString());
    EXPECT_EQ(view->StaticObjectName(117), QString());
    // The wording of object 113 is looked up with the flag at the time of the call, so the flag
    // has to be set before names are asked for.
    view->cueIdiom = true;
    EXPECT_EQ(view->StaticObjectName(113), QStringLiteral("This Cue"));
}

TEST_F(RuleViewTest, MenusCheckTheItemOfTheStoredId)
{
    Show("W:102~1##T:");
    MVRulePart &menu = *Nth(MVRulePart::Menu, 1);
    const auto checked = [&](const QString &current) {
        // The menu is built anew on each call and belongs to the caller, hence the delete below.
        // The labels are copied out first, because the actions go with the menu.
        QMenu *popup = menu.BuildMenu(current);
        QStringList labels;
        for (QAction *action : popup->actions()) {
            if (action->isChecked())
                labels << action->text();
        }
        delete popup;
        return labels;
    };
    // An id with a fraction selects the item of its whole part: 1.7 is taken as 1, the id of Has
    // Loaded. An id that no item has leaves the menu without a check mark.
    EXPECT_EQ(checked(QStringLiteral("1.7")), QStringList({ "Has Loaded" }));
    EXPECT_EQ(checked(QStringLiteral("-999")), QStringList());
    EXPECT_EQ(checked(QStringLiteral("0")), QStringList({ "Will Be Unloaded" }));
}

// The fields form a ring in drawing order: button, channel, then level. Entering a field selects
// its whole text, so the next key replaces it, while later keys append and Backspace then takes
// one character.
TEST_F(RuleViewTest, TypingEditsTheFocusedFieldAndTabWalksTheFields)
{
    Show("W:121~7~1##T:920~1~100~*~*");
    QSignalSpy changes(view, &MVRuleView::UserChanged);
    const MVRulePart::Ptr button = Nth(MVRulePart::TextField, 0);
    Click(*button);
    EXPECT_EQ(view->focusPart(), button.get());
    EXPECT_TRUE(button->highlighted);
    // The click selected the stored 7, so the two keys give 12 and not 712. Each key is reported
    // separately, which makes two changes.
    QTest::keyClicks(view, "12");
    EXPECT_EQ(Stored(), QStringLiteral("W:121~12~1##T:920~1~100~*~*"));
    ASSERT_EQ(changes.count(), 2);
    EXPECT_FALSE(changes.at(0).at(0).toBool()) << "typing keeps the parts";
    // The same part object must still be there after typing. Rebuilding the parts on each key
    // would leave the focus pointing at a part that is no longer shown.
    EXPECT_EQ(Nth(MVRulePart::TextField, 0), button);
    QTest::keyClick(view, Qt::Key_Backspace);
    EXPECT_EQ(button->value, QStringLiteral("1"));

    // Tab selects the next field's whole text; Shift-Tab from the first goes to the last.
    QTest::keyClick(view, Qt::Key_Tab);
    const MVRulePart::Ptr channel = Nth(MVRulePart::TextField, 1);
    EXPECT_EQ(view->focusPart(), channel.get());
    EXPECT_FALSE(button->highlighted);
    QTest::keyClicks(view, "5");
    EXPECT_EQ(channel->value, QStringLiteral("5"));
    // The first Shift-Tab goes from channel back to button, the second wraps round to the last
    // field. Its 100 is selected as a whole, so a single Backspace empties it.
    QTest::keyClick(view, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(view->focusPart(), Nth(MVRulePart::TextField, 2).get());
    QTest::keyClick(view, Qt::Key_Backspace);
    EXPECT_EQ(Stored(), QStringLiteral("W:121~1~1##T:920~5~~*~*"));

    // Return ends the editing; keys then are not the view's.
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(view->focusPart(), nullptr);
    // The event is made by hand because its accepted flag has to be read afterwards. An ignored
    // key is left for others, such as the parent widgets.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(view, &key);
    EXPECT_FALSE(key.isAccepted());
}

TEST_F(RuleViewTest, ACaseOnlyRetypeIsAnEditAndArrowsAreIgnored)
{
    Show("W:##T:943~x~a");
    const MVRulePart::Ptr value = Nth(MVRulePart::TextField, 1);
    Click(*value);
    // The arrow must leave the selection alone. If it dropped the selection, the A would be put
    // beside the old letter instead of replacing it.
    QTest::keyClick(view, Qt::Key_Left);
    QTest::keyClicks(view, "A");
    // The comparison of old and new text has to respect case, or a changed to A would count as no
    // edit and not be stored.
    EXPECT_EQ(Stored(), QStringLiteral("W:##T:943~x~A"));
    // A single field: Tab keeps it and selects its text again.
    Show("W:##T:902~7");
    const MVRulePart::Ptr macro = Nth(MVRulePart::TextField);
    Click(*macro);
    QTest::keyClicks(view, "8");
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_EQ(view->focusPart(), macro.get());
    EXPECT_TRUE(macro->selectAllText);
    QTest::keyClick(view, Qt::Key_Backspace);
    EXPECT_EQ(Stored(), QStringLiteral("W:##T:902~"));
}

TEST_F(RuleViewTest, CopyAndPasteMoveTheFocusedFieldThroughTheClipboard)
{
    Show("W:##T:942~hello~10.0.1.99");
    // The menu bar is built first, so that the Edit actions looked up below exist.
    ActionRegistry::BuildMainMenuBar(&form);
    QAction *copy = ActionRegistry::Action(QStringLiteral("EditCopy"));
    QAction *paste = ActionRegistry::Action(QStringLiteral("EditPaste"));
    // Enabling is worked out when the menu bar is opened, so this call is repeated after every
    // change of focus or text that the checks depend on.
    view->MenuBarSelected();
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_FALSE(paste->isEnabled());

    const MVRulePart::Ptr text = Nth(MVRulePart::TextField, 0);
    Click(*text);
    view->MenuBarSelected();
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_TRUE(paste->isEnabled());
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("hello"));

    QTest::keyClick(view, Qt::Key_Tab);
    // Tab selected the whole address, so the paste replaces it instead of adding to it.
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Stored(), QStringLiteral("W:##T:942~hello~hello"));

    // A pasted text cannot split the phrase: the separators go, with a beep.
    QGuiApplication::clipboard()->setText(RuleText("10.0.1.1~#^x"));
    EXPECT_TRUE(view->RunCommand(QStringLiteral("EditPaste"), -1));
    EXPECT_EQ(Stored(), QStringLiteral("W:##T:942~hello~10.0.1.1x"));
    EXPECT_EQ(Nth(MVRulePart::TextField, 1)->value, QStringLiteral("10.0.1.1x"));
    // Three separators were dropped from one paste, and the user hears one beep for the paste, not
    // one for each character.
    EXPECT_EQ(hooks.beeps, 1);

    // An empty focused field: Paste only.
    QTest::keyClick(view, Qt::Key_Tab);
    QTest::keyClick(view, Qt::Key_Backspace);
    view->MenuBarSelected();
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_TRUE(paste->isEnabled());
}

TEST_F(RuleViewTest, RowButtonsAddAndRemoveRows)
{
    // Row buttons are counted through the whole view. WHENEVER's AND is 0; a condition row then
    // has remove, AND and OR, so condition 1 holds 1 to 3 and condition 2 holds 4 to 6. That makes
    // 4 + 1 the AND of condition 2, and 7 the remove button of condition 3.
    const struct
    {
        const char *rule;
        int button; // the n-th row button of the view
        const char *stored;
    } cases[] = {
        // WHENEVER's AND puts the new condition first.
        { "W:102~1#A:501~0~1~2~3~0#T:901~x", 0, "W:102~1#A:^A:501~0~1~2~3~0#T:901~x" },
        // AND and OR on condition 2 of three insert condition 3.
        { "W:102~1#A:502~1^A:502~5^A:531~0#T:", 4 + 1, "W:102~1#A:502~1^A:502~5^A:^A:531~0#T:" },
        { "W:102~1#A:502~1^A:502~5^A:531~0#T:", 4 + 2, "W:102~1#A:502~1^A:502~5^O:^A:531~0#T:" },
        // Removing condition 1 makes an OR that becomes first an AND.
        { "W:102~1#A:502~1^O:502~5#T:", 1, "W:102~1#A:502~5#T:" },
        { "W:102~1#O:502~1^A:502~5^A:502~1#T:", 7, "W:102~1#A:502~1^A:502~5#T:" },
        // THEN on action 1 of two puts the new one between; removing leaves one.
        { "W:102~1##T:911~*^T:913~*", 3, "W:102~1##T:911~*^T:^T:913~*" },
        { "W:102~1##T:911~*^T:913~*", 5, "W:102~1##T:911~*" },
        // A stored phrase that does not read can be removed.
        { "W:102~1#Q:9#T:", 1, "W:102~1##T:" },
    };
    for (const auto &c : cases) {
        Show(c.rule);
        QSignalSpy changes(view, &MVRuleView::UserChanged);
        // Each case adds or removes exactly one phrase, so the height moves by one row of 26 in
        // either direction, hence the absolute value below.
        const int before = view->height();
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(view, &enter);
        Paint();
        const MVRulePart::Ptr button = Nth(MVRulePart::RowButton, c.button);
        ASSERT_TRUE(button) << c.rule;
        Click(*button);
        EXPECT_EQ(Stored(), QString::fromUtf8(c.stored)) << c.rule << " button " << c.button;
        ASSERT_EQ(changes.count(), 1) << c.rule;
        // True tells the receiver that the rows were rebuilt, in contrast to the false sent for
        // typing. Parts fetched before such a change are no longer the ones shown.
        EXPECT_TRUE(changes.at(0).at(0).toBool());
        EXPECT_EQ(std::abs(view->height() - before), 26) << c.rule;
    }
}

TEST_F(RuleViewTest, ARowButtonReleasedOutsideItselfDoesNothing)
{
    Show("W:102~1##T:");
    QSignalSpy changes(view, &MVRuleView::UserChanged);
    const MVRulePart::Ptr button = Nth(MVRulePart::RowButton);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, Centre(*button));
    // The move carries the left button as held, which makes it a drag and not a hover. The point
    // (2, 60) lies in the left margin, away from any button.
    QMouseEvent drag(QEvent::MouseMove, QPointF(2, 60), QPointF(2, 60), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &drag);
    EXPECT_FALSE(button->highlighted);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(2, 60));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(Stored(), QStringLiteral("W:102~1##T:"));
    // The tracked part has to be released even when the press came to nothing, or later moves
    // would still be taken for this drag.
    EXPECT_FALSE(view->trackPart);
}

TEST_F(RuleViewTest, ChoosingAnItemFillsItsDefaultsFromTheClock)
{
    // A fixed clock makes the defaults predictable. 14:05:09 becomes 2~5~9~1, that is hour 2,
    // minute 5, second 9 and 1 for afternoon, and the date becomes 3~7~2026, month first.
    hooks.setNow(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)));
    const struct
    {
        const char *rule;
        int menu;
        const char *label;
        const char *stored;
    } cases[] = {
        { "W:##T:", 0, "Button", "W:121~1~1##T:" },
        { "W:102~1#A:#T:", 2, "The Time", "W:102~1#A:501~0~2~5~9~1#T:" },
        { "W:102~1#A:501~0~2~5~9~1#T:", 2, "The Sun Brightness", "W:102~1#A:502~1#T:" },
        { "W:102~1#A:#T:", 2, "The Date", "W:102~1#A:503~0~3~7~2026#T:" },
        { "W:102~1##T:920~1~100~*~*", 2, "Next Cue", "W:102~1##T:911~*" },
        { "W:102~1##T:", 2, "Send String", "W:102~1##T:942~<string>~10.0.1.99" },
        { "S:111~0##V:", 1, "The State of Channel", "S:111~0##V:803~1" },
        // A held event gains its hold time at once; another event drops it.
        { "W:121~1~1##T:", 1, "Is Held", "W:121~1~2~3##T:" },
        { "W:121~1~2~3##T:", 1, "Is Released", "W:121~1~0##T:" },
        { "W:102~1##T:916~1~Main", 3, "Backup", "W:102~1##T:916~1~Backup" },
    };
    for (const auto &c : cases) {
        // Every case starts from a freshly shown rule, because a choice may drop parameters or add
        // new ones and would otherwise affect the next case.
        Show(c.rule);
        QSignalSpy changes(view, &MVRuleView::UserChanged);
        Choose(*Nth(MVRulePart::Menu, c.menu), QString::fromUtf8(c.label));
        EXPECT_EQ(Stored(), QString::fromUtf8(c.stored)) << c.label;
        ASSERT_EQ(changes.count(), 1) << c.label;
        EXPECT_TRUE(changes.at(0).at(0).toBool());
    }
    // The item already stored changes nothing.
    Show("W:102~1##T:");
    // The spy is created after the rule is shown, so it counts only what the choice itself
    // reports.
    QSignalSpy changes(view, &MVRuleView::UserChanged);
    Choose(*Nth(MVRulePart::Menu, 1), QStringLiteral("Has Loaded"));
    EXPECT_EQ(changes.count(), 0);
}

// The edges of the conversion: half past midnight is hour 12 with 0 for morning, ten past noon is
// hour 12 with 1, and 23:00 is 11 with 1. A plain remainder by 12 would give hour 0 for the first
// two.
TEST_F(RuleViewTest, TheHourOnTheTwelveHourClock)
{
    const struct
    {
        QTime time;
        const char *param;
    } cases[] = { { QTime(0, 30), "507~0~12~0" }, { QTime(12, 10), "507~0~12~1" }, { QTime(23, 0), "507~0~11~1" } };
    for (const auto &c : cases) {
        hooks.setNow(QDateTime(QDate(2026, 1, 2), c.time));
        // The list holds just the code. SetDefaultParameters appends the missing parameters to the
        // list it is given.
        QStringList param { "507" };
        view->SetDefaultParameters(param);
        EXPECT_EQ(param.join(u'~'), QString::fromUtf8(c.param));
    }
}

TEST_F(RuleViewTest, FunctionCodesCorrectOnlyWhatDoesNotFit)
{
    // The third value is the target. For codes 1 to 4 it has to be a whole number, with 16384
    // still accepted and 16385 replaced by 1. Code 51 takes text, so a number is cleared and Go
    // stays. Code 53 has 20000 corrected while 52 keeps it, and 255 and 92 are left alone.
    const struct
    {
        const char *before;
        const char *after;
    } cases[] = {
        { "1~3~16384~x", "1~3~16384~x" }, { "1~3~16385", "1~3~1" },  { "2~3~-3", "2~3~1" },
        { "3~3~1.5", "3~3~1" },           { "4~3~", "4~3~1" },      { "51~3~5", "51~3~" },
        { "51~3~Go", "51~3~Go" },         { "52~3~512", "52~3~512" }, { "53~3~20000", "53~3~1" },
        { "52~3~20000", "52~3~20000" },   { "255~3~7", "255~3~7" }, { "92~3~7", "92~3~7" },
    };
    for (const auto &c : cases) {
        QStringList param = QString::fromUtf8(c.before).split(u'~');
        view->SetDefaultParameters(param);
        EXPECT_EQ(param.join(u'~'), QString::fromUtf8(c.after)) << c.before;
    }
}

TEST_F(RuleViewTest, RulesOfARecordAreShownEditedAndStoredBack)
{
    DMXTrigResource record;
    record.rules = { RecordText(RuleText("W:114~0##T:901~Playback 1; Cue 1 Go")),
                     RecordText(RuleText("W:114~1##T:901~Playback 1; Clear")) };
    // The record goes through its stored text once before editing, so the rule shown is one that
    // was read and not the one built above.
    DMXTrigResource read;
    read.setStringValue(record.StringValue());
    ASSERT_EQ(read.rules.size(), 2);

    auto rule = std::make_shared<MVRule>(read.rules[1].text());
    view->setRule(rule);
    Paint();
    EXPECT_EQ(Words(), QStringLiteral("WHENEVER This DMX Trigger [Exits Range] <and> | "
                                      "THEN [Perform Dravish] (Playback 1; Clear) <more> <then>"));
    // The view edits its own rule object and does not write to the record. The receiver of
    // UserChanged has to copy the text back, as done here.
    QObject::connect(view, &MVRuleView::UserChanged, view, [&] { read.rules[1] = view->rule()->StringValue(); });
    Choose(*Nth(MVRulePart::Menu, 0), QStringLiteral("Enters Range"));

    DMXTrigResource again;
    again.setStringValue(read.StringValue());
    EXPECT_EQ(Readable(again.rules[1].text()), QStringLiteral("W:114~0##T:901~Playback 1; Clear"));
    // Bytes are compared, not the readable form, so even a change of encoding in the neighbouring
    // rule would be caught.
    EXPECT_EQ(again.rules[0].bytes(), record.rules[0].bytes()) << "an unchanged rule keeps its bytes";
}

TEST_F(RuleViewTest, ADefinitionsRulesAreEditedAndReadBackWithWhatDoesNotRead)
{
    TriggerResource record;
    // A new event rule, a new state rule, and a rule of a later firmware.
    record.rules = { RecordText(RuleText("W:111~##T:")), RecordText(RuleText("S:111~0##V:")),
                     RecordText(RuleText("W:101~1#Z:77~new#T:901~Go^K:3")) };
    TriggerResource read;
    read.setStringValue(record.StringValue());
    ASSERT_EQ(read.rules.size(), 3);
    const struct
    {
        int rule;
        int menu;
        const char *label;
        const char *stored;
    } edits[] = {
        { 0, 0, "Is Held", "W:111~2~3##T:" },
        { 1, 1, "The State of Preset", "S:111~0##V:802~1" },
        // Editing what does read leaves the rest where it was.
        { 2, 1, "Is Powering Off", "W:101~0#Z:77~new#T:901~Go^K:3" },
    };
    // One view serves all three rules in turn, and each edit goes into the same record. The record
    // is stored once at the end, so an edit that disturbed a neighbouring rule would show in the
    // last loop.
    for (const auto &edit : edits) {
        view->setRule(std::make_shared<MVRule>(read.rules[edit.rule].text()));
        Paint();
        // The connection is kept so that it can be cut after the edit. Left in place, it would
        // also run on the next choice and write that rule into this edit's slot.
        const QMetaObject::Connection stored = QObject::connect(
            view, &MVRuleView::UserChanged, view, [&] { read.rules[edit.rule] = view->rule()->StringValue(); });
        Choose(*Nth(MVRulePart::Menu, edit.menu), QString::fromUtf8(edit.label));
        QObject::disconnect(stored);
    }
    TriggerResource again;
    again.setStringValue(read.StringValue());
    ASSERT_EQ(again.rules.size(), 3);
    for (const auto &edit : edits)
        EXPECT_EQ(Readable(again.rules[edit.rule].text()), QString::fromUtf8(edit.stored));
}

} // namespace

namespace {

// ChangeData gets the phrase, the index of the parameter, the new text and a flag that is passed
// on through UserChanged. Index 0 is the function code and index 1 the target kind. The record is
// checked without calling trigger(), so the new code must already have been written.
TEST_F(RuleViewTest, AFunctionCodeChangedInADefinitionViewReachesTheRecordAtOnce)
{
    auto trigger = std::make_shared<TriggerResource>();
    trigger->fn = 255;
    view->setTrigger(trigger);
    EXPECT_EQ(view->height(), 44);
    QSignalSpy sizes(view, &MVRuleView::SizeChanged);
    QSignalSpy changes(view, &MVRuleView::UserChanged);
    // The definition's function phrase, as its row hands the choices over.
    auto function = std::make_shared<MVRulePhrase>(RuleText("*:255~0~1~~~~~"));
    view->ChangeData(function, 1, QStringLiteral("2"), false);
    view->ChangeData(function, 0, QStringLiteral("3"), true);
    EXPECT_EQ(trigger->fn, 3);
    EXPECT_EQ(view->height(), 70) << "the indicator row is counted in the same layout";
    // Two changes were made but the height moved only once, from 44 to 70, so one report is
    // expected. Choosing the target kind left the height alone.
    ASSERT_EQ(sizes.count(), 1);
    EXPECT_EQ(sizes.at(0).at(0).toLongLong(), 26);
    // The target kind chosen last comes back with a target function.
    EXPECT_EQ(Readable(function->StringValue()), QStringLiteral("*:3~2~1~~~~~"));
    // The 9 is put straight into the phrase, past ChangeData, so the view does not count it as
    // chosen. Changing the function then brings back the remembered 2 in its place.
    function->param[1] = QStringLiteral("9");
    view->ChangeData(function, 0, QStringLiteral("4"), true);
    EXPECT_EQ(function->param[1], QStringLiteral("2"));
    ASSERT_EQ(changes.count(), 3);
    EXPECT_FALSE(changes.at(0).at(0).toBool());
    EXPECT_TRUE(changes.at(1).at(0).toBool());
}

} // namespace

namespace {

TEST_F(RuleViewTest, TheEditMenuFollowsTheFocusedFieldThroughTheCommandChain)
{
    Show("W:##T:942~hello~");
    ActionRegistry::BuildMainMenuBar(&form);
    form.activateWindow();
    // The application has a focus widget only while one of its windows is active, so the test
    // waits for that before it clicks and sends commands.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, TestSupport::kProgramWaitMs));
    Click(*Nth(MVRulePart::TextField, 1));
    ASSERT_EQ(QApplication::focusWidget(), view);
    CommandChain::UpdateEnabling();
    EXPECT_FALSE(ActionRegistry::Action(QStringLiteral("EditCopy"))->isEnabled()) << "the field is empty";
    EXPECT_TRUE(ActionRegistry::Action(QStringLiteral("EditPaste"))->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("10.0.1.2"));
    // Here the command is not given to the view directly. Dispatch has to find its way to the
    // focused view, and true means that a handler took it.
    EXPECT_TRUE(CommandChain::Dispatch(QStringLiteral("EditPaste"), -1));
    EXPECT_EQ(Stored(), QStringLiteral("W:##T:942~hello~10.0.1.2"));
    // The paste filled the field, so the enabling is worked out again before Copy is checked.
    CommandChain::UpdateEnabling();
    EXPECT_TRUE(ActionRegistry::Action(QStringLiteral("EditCopy"))->isEnabled());
}

} // namespace
