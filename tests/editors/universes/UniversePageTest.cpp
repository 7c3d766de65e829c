// The Universe Patch page inside a real DMX section: the list and its caption,
// New and Delete, the page menu, the channel warning, and the details popover
// edited by keystrokes and menu choices, closed with Escape, stored by the
// section's Apply and read back by libconfig++.
#include "CaseNames.h"
#include "ScrollBarChecks.h"
#include "UniversesFixture.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/display/HeadingLabel.h"
#include "controls/display/ListControlFillerBar.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMenu>

namespace {

// The empty class gives these tests a suite name of their own, which TEST_P and the instantiation
// at the end refer to. The fixture supplies the section, its tree and the bool parameter.
class UniversePage : public UniversesFixture
{
};

// Flattens the page menu into strings, with "-" for a separator and " (off)" after a disabled
// command, so that order, wording and state are checked in one comparison. The menu is built anew
// on each call and shows the selection of that moment, so select the row first.
QStringList MenuTexts(DMXUniversesEditorPanel *page)
{
    QMenu menu;
    page->SettingsMenuBuild(&menu);
    QStringList texts;
    for (QAction *action : menu.actions())
        texts << (action->isSeparator()
                      ? QStringLiteral("-")
                      : action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)")));
    return texts;
}

} // namespace

TEST_P(UniversePage, TheSectionShowsTheRealPageFilledFromShowCfg)
{
    DMXUniversesEditorPanel *page = open();
    ASSERT_TRUE(page);
    EXPECT_EQ(shell->ScrollView()->currentPanel(), page);
    EXPECT_EQ(page->UniverseList()->RowCount(), 6);
    EXPECT_EQ(page->ListCaption()->Text(), "1294 Channels, 4 Universes, 2 Extra Outputs");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(page->ListCaption())->text(QAccessible::Name),
              "1294 Channels, 4 Universes, 2 Extra Outputs")
        << "readers hear the painted caption";
    EXPECT_FALSE(page->DeleteButton()->isEnabled());
    EXPECT_FALSE(page->WarningLabelYellow()->isVisible());
    // The page is 16 shorter than the view but at least 200 high.
    EXPECT_EQ(page->height(), qMax(200, shell->ScrollView()->height() - 16)) << "the section sizes the page";
    // The columns follow the list's width; the headings stand centred over them.
    const auto &c = page->columns();
    // The columns share the list's width less 36. The first takes a tenth of that, cut to a whole
    // number, and the last must end at w + 8, so rounding in between may not leave a gap at the
    // right edge.
    const qint64 w = page->UniverseList()->width() - 36;
    EXPECT_EQ(c.univWidth, qint64(w * 0.1));
    EXPECT_EQ(c.txX + c.txWidth, w + 8);
    // Column positions count from inside the list. Adding the list's x and 4 turns them into page
    // positions, and the label begins 30 to the left of the column's middle.
    EXPECT_EQ(page->TxLabel()->x(), int(page->UniverseList()->x() + 4 + c.txX + c.txWidth / 2.0 - 30));
    EXPECT_FALSE(shell->touched()) << "showing the page writes nothing";

    // With no row selected every command is off, and the last one names no universe number.
    EXPECT_EQ(MenuTexts(page),
              QStringList({ "Edit\u2026 (off)", "-", "Insert Universe Above Selection (off)",
                            "Insert Universe Below Selection (off)", "-", "Add Output to Universe (off)" }));
    // Row 2 is the second extra output below universe 1, so the command shows the number it
    // shares, not its row.
    clickRow(page, 2);
    EXPECT_TRUE(page->DeleteButton()->isEnabled());
    EXPECT_EQ(MenuTexts(page).last(), "Add Output to Universe 1") << "an extra output belongs to universe 1";
}

// The steps build on each other: 6 rows, 7 after New, 8 after the added output, 7 after the delete
// and 6 again after the revert.
TEST_P(UniversePage, NewMenuAndDeleteEditTheSectionsTreeAndRevertTakesThemBack)
{
    DMXUniversesEditorPanel *page = open();
    QTest::mouseClick(page->NewButton(), Qt::LeftButton);
    EXPECT_EQ(page->UniverseList()->RowCount(), 7);
    // Nothing was selected, so the new universe goes to the end, and it is selected at once.
    EXPECT_EQ(page->UniverseList()->selectedRow(), 6);
    EXPECT_EQ(tree().GetStringValue("dmx,universes,6,name", {}), "Untitled Universe");
    // The new universe brings 512 channels: 1294 + 512 = 1806.
    EXPECT_EQ(page->ListCaption()->Text(), "1806 Channels, 5 Universes, 2 Extra Outputs");
    EXPECT_TRUE(shell->touched());
    EXPECT_TRUE(shell->ApplyButton()->isEnabled());

    // "Add Output to Universe" from the Settings button, on the Art-Net universe.
    clickRow(page, 3);
    // The caller owns the built menu. It may be deleted only after the signal, since the action
    // passed along belongs to it.
    QMenu *menu = page->SettingsButton()->BuildMenu();
    QAction *output = menu->actions().last();
    EXPECT_EQ(output->text(), "Add Output to Universe 2");
    emit page->SettingsButton()->MenuAction(output);
    delete menu;
    // The output is placed right below its universe and takes the selection, pushing "Odd" from
    // row 4 to row 5.
    EXPECT_EQ(page->UniverseList()->selectedRow(), 4);
    EXPECT_EQ(Int("dmx,universes,4,channels"), 0);
    EXPECT_EQ(tree().GetStringValue("dmx,universes,5,name", {}), "Odd") << "the later entries moved up";

    // Deleting the universe hands its first extra output's KiNET v2 output to it.
    clickRow(page, 0);
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(page->UniverseList()->RowCount(), 7);
    EXPECT_EQ(page->UniverseList()->selectedRow(), -1);
    EXPECT_EQ(tree().GetStringValue("dmx,universes,0,name", {}), "Stage");
    EXPECT_EQ(Int("dmx,universes,0,tx_protocol"), 3);
    EXPECT_EQ(tree().GetStringValue("dmx,universes,0,tx_ip", {}), "10.0.3.101");
    // Int() gives -99 for a key the entry does not have, so this checks that the priority key was
    // removed and not just set to another value.
    EXPECT_EQ(Int("dmx,universes,0,tx_priority"), -99) << "KiNET v2 has no priority";
    EXPECT_EQ(Int("dmx,universes,1,tx_protocol"), 0) << "the second extra output moved up";
    EXPECT_FALSE(page->DeleteButton()->isEnabled());

    // The revert takes back all three edits together, and the selection is cleared because its row
    // number may no longer mean the same entry.
    QTest::mouseClick(shell->RevertButton(), Qt::LeftButton);
    EXPECT_FALSE(shell->touched());
    EXPECT_EQ(page->UniverseList()->RowCount(), 6);
    EXPECT_EQ(page->UniverseList()->selectedRow(), -1);
    EXPECT_EQ(Int("dmx,universes,1,tx_protocol"), 3);
}

// A universe added and deleted again leaves the tree as stored: nothing is
// pending, and leaving the page stores nothing and reloads nothing.
TEST_P(UniversePage, AnEntryAddedAndDeletedAgainIsNoChange)
{
    DMXUniversesEditorPanel *page = open();
    // Remembers how many commands the host had started, so that only those from here on are
    // searched below.
    const qsizetype before = f.host().started.size();
    QTest::mouseClick(page->NewButton(), Qt::LeftButton);
    ASSERT_EQ(page->UniverseList()->RowCount(), 7);
    EXPECT_TRUE(shell->touched());
    // Delete is clicked without selecting first; it relies on New having selected the added row.
    ASSERT_EQ(page->UniverseList()->selectedRow(), 6);
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    ASSERT_EQ(page->UniverseList()->RowCount(), 6);
    // The section is no longer marked as changed once the tree equals the stored one again,
    // although two edits were made.
    EXPECT_FALSE(shell->touched());
    EXPECT_FALSE(shell->ApplyButton()->isEnabled());
    shell->SelectItem(0, 0);
    // Both waits come before the check that nothing was stored: a store that simply had not
    // started yet would otherwise go unnoticed.
    ASSERT_TRUE(TestSupport::waitFor([&] { return shell->ScrollView()->currentPanel() != page; }));
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_TRUE(f.host().started.mid(before).filter("show.cfg").filter("Store").isEmpty())
        << qPrintable(f.host().started.mid(before).join(u'\n'));
    ASSERT_TRUE(f.show.answered());
    EXPECT_FALSE(f.commands().contains("LOAD CONFIG"));
    EXPECT_EQ(f.show.read("show.cfg"), kUniverses) << "the file is as it was";
}

TEST_P(UniversePage, A129thEntryIsRefused)
{
    // The first entry is a universe and the other 127 are extra outputs, so the list is full while
    // its patch is only 4 channels.
    QByteArray text = "dmx = {\n    universeCount = 128;\n    universes = (\n";
    for (int i = 0; i < 128; ++i)
        text += i ? ",\n        {\n            channels = 0;\n        }"
                  : "        {\n            channels = 4;\n        }";
    DMXUniversesEditorPanel *page = open(text + "\n    );\n};\n");
    ASSERT_EQ(page->UniverseList()->RowCount(), 128);
    // With a row selected, only the full list can be the reason for the disabled commands; without
    // a selection they would be off anyway.
    clickRow(page, 0);
    EXPECT_TRUE(MenuTexts(page).first().endsWith(" (off)")) << "no menu command at 128 entries";
    // The New button still takes the click at 128 entries and answers with a beep and a message.
    // The message arrives later, which is why it is waited for.
    QTest::mouseClick(page->NewButton(), Qt::LeftButton);
    EXPECT_EQ(f.hooks.beeps, 1);
    ASSERT_TRUE(TestSupport::waitFor([this] { return f.hooks.messages.size() == 1; }));
    EXPECT_EQ(f.hooks.messages.first().text, "No more than 128 Universes can be added to a project.");
    EXPECT_EQ(page->UniverseList()->RowCount(), 128);
    EXPECT_FALSE(shell->touched());
}

TEST_P(UniversePage, TheWarningShowsWhenThePatchPassesTheAllocation)
{
    QByteArray text = kUniverses;
    // The patch has 1294 channels, so 1024 is too few. The replaced text has to match the
    // fixture's line exactly, or the warning stays hidden and the first assertion fails.
    text.replace("channelCount = 2048;", "channelCount = 1024;");
    DMXUniversesEditorPanel *page = open(text);
    ASSERT_TRUE(page->WarningLabelYellow()->isVisible());
    EXPECT_EQ(page->WarningLabelYellow()->text(), "Only 1,024 channels allocated in \"Resources\"");
    EXPECT_TRUE(page->WarningIconYellow()->isVisible());
    // The warning reads at 4.5:1 on the page, in both appearances and after a flip.
    TestSupport::inEachAppearance([&](const QString &look) {
        EXPECT_GE(TestSupport::shownContrast(page->WarningLabelYellow()), 4.5) << qPrintable(look);
    });
    // With the warning the buttons stand 61 above the page's lower edge, without it 21, so the
    // warning takes 40.
    EXPECT_EQ(page->NewButton()->y(), page->height() - 61) << "the button row makes room for it";
    // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the edge. The list
    // reaches one pixel into the button row, so that the two borders fall together.
    EXPECT_EQ(page->UniverseList()->geometry().bottom() + 1, page->NewButton()->y() + 1);
    // Deleting the last universe brings the patch under the allocation.
    clickRow(page, 5);
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    EXPECT_FALSE(page->WarningLabelYellow()->isVisible());
    EXPECT_EQ(page->NewButton()->y(), page->height() - 21);

    // The first section is taken down before another is opened with a changed file. The old page
    // pointer must not be used after this, hence the new assignment.
    f.view->ShowPanel(nullptr, {});
    text.replace("    channelCount = 1024;\n", "");
    page = open(text);
    EXPECT_FALSE(page->WarningLabelYellow()->isVisible()) << "no allocation, no limit to warn about";
}

// Every text of a row against what it is drawn on, in both appearances: the
// range, grey or (past the allocation) yellow, small italic text, and the
// universe's number, large and bold.
TEST_P(UniversePage, TheRowsTextsStandOutInBothAppearances)
{
    QByteArray text = kUniverses;
    text.replace("channelCount = 2048;", "channelCount = 1024;");
    DMXUniversesEditorPanel *page = open(text);
    ASSERT_TRUE(page);
    SuperListBox *list = page->UniverseList();
    // A row past the allocation, on the selection's colour too.
    int yellow = -1;
    // Finds the first universe whose range is painted yellow. Extra outputs are passed over
    // because their rows have no range to measure.
    for (int row = 0; row < list->RowCount() && yellow < 0; ++row)
        if (page->survey().beyondAllocation(row) && !page->survey().rows.at(row).extra())
            yellow = row;
    ASSERT_GE(yellow, 0);
    TestSupport::inEachAppearance([&](const QString &look) {
        // Each look is drawn twice, without a selection and with the yellow row selected, since
        // the selection changes the background behind its texts.
        for (const int selected : { -1, yellow }) {
            list->setSelectedRow(selected);
            // At three times the size, so that the strokes of small text reach their pen's colour.
            QWidget *viewport = list->viewport();
            QImage shot(viewport->size() * 3, QImage::Format_ARGB32_Premultiplied);
            // A ratio of 3 makes the widget paint in its usual coordinates on three times the
            // pixels. It is set back to 1 afterwards so that the rectangles below can be given in
            // plain image pixels.
            shot.setDevicePixelRatio(3);
            viewport->render(&shot);
            shot.setDevicePixelRatio(1);
            const auto &c = page->columns();
            for (int row = 0; row < list->RowCount(); ++row) {
                // Rows scrolled out of the viewport are not in the image, so a row is measured
                // only if the centre of its cell is visible.
                const QRect cell = list->CellRect(row, 0);
                // An extra output draws neither number nor range.
                if (!viewport->rect().contains(cell.center()) || page->survey().rows.at(row).extra())
                    continue;
                // The range stands centred 12 below the row's middle; the number at its middle.
                const int middle = cell.top() + cell.height() / 2;
                // The rectangle is laid out in list coordinates and then scaled by 3. With a
                // middle of 20 the range text is searched from 26 down 13 pixels, that is from row
                // 78 of the image over 39 rows.
                const QRect range(QPoint(int(c.chanX) - 40, middle + 6) * 3, QSize(80, 13) * 3);
                const QRect number(QPoint(int(c.univX) - 20, middle - 11) * 3, QSize(40, 22) * 3);
                // The two limits are the usual WCAG ones: 4.5 to 1 for small text, and 3 to 1 for
                // large bold text such as the universe's number.
                EXPECT_GE(TestSupport::strongestContrast(shot, range), 4.5)
                    << look.toStdString() << " row " << row << " selected " << selected;
                EXPECT_GE(TestSupport::strongestContrast(shot, number), 3.0)
                    << look.toStdString() << " row " << row << " selected " << selected;
            }
        }
    });
}

// Edited by keystrokes and menu choices, closed with Escape, stored by Apply.
TEST_P(UniversePage, TheDetailsPopoverAppliesWhenItClosesAndApplyStoresIt)
{
    // Entry 4 has an input protocol code without a menu row, so the test also shows that such an
    // entry can be given a known one.
    DMXUniversesEditorPanel *page = open();
    DMXUniverseDetailsWindow *details = edit(page, 4);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->NameField()->text(), "Odd");
    EXPECT_EQ(details->RxProtocolMenu()->itemIndex(), -1) << "protocol 7 has no row";
    FormInput::Type(details->NameField(), "Dimmers");
    // The limit acts on the field itself, so 600 reads 512 before anything is stored.
    FormInput::Type(details->ChannelsField(), "600");
    EXPECT_EQ(details->ChannelsField()->text(), "512") << "pinned to 512";
    FormInput::Choose(details->RxProtocolMenu(), 1);
    EXPECT_TRUE(details->RxPriorityMenu1()->isVisible());
    // The low end is set to 150 first and the high end to 100 after it. The end chosen last wins
    // and the low end drops to 100, so the file gets 100 for both.
    FormInput::Choose(details->RxPriorityMenu1(), 150);
    FormInput::Choose(details->RxPriorityMenu2(), 100);
    EXPECT_EQ(details->RxPriorityMenu1()->itemIndex(), 100) << "the low end gives way";
    FormInput::Choose(details->TxProtocolMenu(), 3);
    EXPECT_EQ(details->TxChannelsField2()->text(), "512");
    EXPECT_EQ(details->TxAddressField()->text(), "255.255.255.254") << "the address text of the entry before";
    // The first channel is above the last. The range is stored as 11 to 20: offset 11 - 1 = 10 and
    // count 20 - 11 + 1 = 10.
    FormInput::Type(details->TxChannelsField1(), "20");
    FormInput::Type(details->TxChannelsField2(), "11");
    // Sync alone is flag 2, which appears below as tx_flags = 2.
    QTest::mouseClick(details->TxSyncCheckbox(), Qt::LeftButton);
    FormInput::Type(details->TxAddressField(), "10.0.3.7");
    EXPECT_FALSE(shell->touched()) << "nothing is written before the popover closes";
    // Escape closes the popover, and closing is what writes the fields into the section's tree.
    // The file itself changes only with apply().
    escape(page, details->TxAddressField());
    EXPECT_EQ(page->detailsWindow(), nullptr);
    EXPECT_TRUE(shell->touched());

    apply();
    const QByteArray text = stored();
    // The whole entry is compared, indentation and key order included, so a key left over from the
    // old protocol would break the match. tx_universe = -1 and tx_port = 1 were not typed; they
    // are the values the form started with.
    EXPECT_TRUE(text.contains("            name = \"Dimmers\";\n"
                              "            channels = 512;\n"
                              "            rx_protocol = 1;\n"
                              "            tx_protocol = 3;\n"
                              "            rx_universe = 1;\n"
                              "            rx_priority_low = 100;\n"
                              "            rx_priority_high = 100;\n"
                              "            tx_offset = 10;\n"
                              "            tx_count = 10;\n"
                              "            tx_universe = -1;\n"
                              "            tx_ip = \"10.0.3.7\";\n"
                              "            tx_port = 1;\n"
                              "            tx_flags = 2;\n"
                              "        },"))
        << text.constData();
    // The text match above does not prove that the file parses as a whole, so libconfig++ reads it
    // independently.
    libconfig::Config cfg;
    ASSERT_TRUE(storedByLibconfig(cfg));
    const libconfig::Setting &entry = cfg.lookup("dmx.universes")[4];
    EXPECT_STREQ(entry["name"], "Dimmers");
    EXPECT_EQ(int(entry["tx_offset"]), 10);
    EXPECT_EQ(int(entry["tx_count"]), 10);
    EXPECT_STREQ(entry["tx_ip"], "10.0.3.7");
    EXPECT_EQ(int(cfg.lookup("dmx.universeCount")), 6);
    EXPECT_STREQ(cfg.lookup("dmx.universes")[0]["name"], "Stage") << "the other entries as they were";
    // Only the runs with a true parameter expect the command to load the stored configuration.
    if (GetParam()) {
        EXPECT_TRUE(TestSupport::waitFor([this] { return f.commands().contains("LOAD CONFIG"); }));
    }
    EXPECT_FALSE(shell->touched());
}

// Mend: opening and closing the details of an entry without protocol codes
// wrote 2147483647 into both.
TEST_P(UniversePage, ClosingTheDetailsWithoutAChangeWritesNothing)
{
    DMXUniversesEditorPanel *page = open();
    // The rows differ in what could be written by mistake: row 4 has an unknown input protocol,
    // row 5 no channels key and row 1 is an extra output. Putting in a default for any of these
    // would change the text.
    for (int row : { 4, 5, 1 }) {
        const QByteArray before = tree().StringValue(0);
        DMXUniverseDetailsWindow *details = edit(page, row);
        ASSERT_TRUE(details) << row;
        escape(page, details);
        EXPECT_EQ(tree().StringValue(0), before) << row;
        EXPECT_FALSE(shell->touched()) << row;
    }
    // A change and its undoing before the close is no change either.
    DMXUniverseDetailsWindow *details = edit(page, 3);
    // Off would remove the Art-Net keys if it were written at once. Since the form is only
    // compared at the close, going back to row 4 must bring back the same address and mode as
    // before.
    FormInput::Choose(details->TxProtocolMenu(), 0);
    FormInput::Choose(details->TxProtocolMenu(), 4);
    escape(page, details);
    EXPECT_FALSE(shell->touched());
}

// Mend: a mistyped address became some other target. Only a dotted quad is taken.
TEST_P(UniversePage, TheOutputAddressTakesADottedQuadOnly)
{
    // Each row gives the typed text, the address the entry must hold afterwards and the number of
    // beeps. For a refused text that address is the old one, 10.0.3.101.
    const struct
    {
        const char *typed;
        const char *stored;
        int beeps;
    } table[] = { { "10.0.3.102", "10.0.3.102", 0 }, { "300.1.1.1", "10.0.3.101", 1 },
                  { "10.0.3", "10.0.3.101", 1 },     { "a.b.c.d", "10.0.3.101", 1 },
                  { "", "10.0.3.101", 1 },           { "   ", "10.0.3.101", 1 } };
    DMXUniversesEditorPanel *page = open();
    for (const auto &row : table) {
        // Every round starts from the same address, since the first one stores 10.0.3.102.
        tree().SetStringValue("dmx,universes,1,tx_ip", "10.0.3.101", false);
        const int beeps = f.hooks.beeps;
        DMXUniverseDetailsWindow *details = edit(page, 1);
        ASSERT_TRUE(details);
        FormInput::Type(details->TxAddressField(), QString::fromLatin1(row.typed));
        // Return commits the field and triggers the check. The click on Sync then makes a second,
        // valid change, which shows that a refused address does not hold back the other fields.
        QTest::keyClick(details->TxAddressField(), Qt::Key_Return);
        QTest::mouseClick(details->TxSyncCheckbox(), Qt::LeftButton);
        EXPECT_EQ(f.hooks.beeps - beeps, row.beeps) << row.typed << ": checked when the field is committed";
        escape(page, details->TxSyncCheckbox());
        EXPECT_EQ(tree().GetStringValue("dmx,universes,1,tx_ip", {}), row.stored) << row.typed;
        EXPECT_EQ(Int("dmx,universes,1,tx_flags"), 3) << row.typed << ": the rest is applied";
        // The click took the flags from 1 to 3. They are put back to 1, or the next round's click
        // would switch Sync off instead of on.
        tree().SetIntValue("dmx,universes,1,tx_flags", 1);
    }
    // Typed and closed at once: the close checks it too.
    const int beeps = f.hooks.beeps;
    DMXUniverseDetailsWindow *details = edit(page, 1);
    FormInput::Type(details->TxAddressField(), "300.1.1.1");
    escape(page, details->TxAddressField());
    EXPECT_EQ(f.hooks.beeps - beeps, 1);
    EXPECT_EQ(tree().GetStringValue("dmx,universes,1,tx_ip", {}), "10.0.3.101");
}

// Mend: an error midway left a half-written entry. An entry that is no group
// refuses the apply whole, and the page says so.
TEST_P(UniversePage, ARefusedApplyLeavesTheEntryAsItWas)
{
    // The second entry is the plain number 5. The list still has a row for it and its details
    // open, so the refusal comes only when the popover closes.
    DMXUniversesEditorPanel *page
        = open("dmx = {\n    channelCount = 1024;\n    universeCount = 2;\n    universes = (\n        {\n"
               "            name = \"A\";\n        },\n        5\n    );\n};\n");
    const QByteArray before = tree().StringValue(0);
    DMXUniverseDetailsWindow *details = edit(page, 1);
    ASSERT_TRUE(details);
    FormInput::Type(details->NameField(), "B");
    FormInput::Choose(details->TxProtocolMenu(), 1);
    escape(page, details->NameField());
    // The name and the output protocol were both changed, and neither may reach the tree.
    EXPECT_EQ(tree().StringValue(0), before);
    EXPECT_FALSE(shell->touched());
    EXPECT_EQ(f.hooks.beeps, 1);
    ASSERT_TRUE(TestSupport::waitFor([this] { return f.hooks.messages.size() == 1; }));
    EXPECT_EQ(f.hooks.messages.first().text, "The universe's settings could not be changed.");
}

// Name and channels are taken from the universe above, row 0, and only shown. The input menu is
// hidden, as an extra output has no input of its own, but the window keeps its height.
TEST_P(UniversePage, AnExtraOutputShowsItsUniverseLocked)
{
    DMXUniversesEditorPanel *page = open();
    DMXUniverseDetailsWindow *details = edit(page, 2);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->NameField()->text(), "Stage");
    EXPECT_FALSE(details->NameField()->isEnabled());
    EXPECT_EQ(details->ChannelsField()->text(), "170");
    EXPECT_FALSE(details->ChannelsField()->isEnabled());
    EXPECT_FALSE(details->RxProtocolMenu()->isVisible());
    EXPECT_EQ(details->height(), DMXUniverseDetailsWindow::kHeight);
    FormInput::Choose(details->TxProtocolMenu(), 4);
    EXPECT_EQ(details->TxModeMenu()->itemIndex(), 2);
    FormInput::Choose(details->TxModeMenu(), 1);
    EXPECT_EQ(details->TxAddressField()->text(), "(local subnet).255");
    EXPECT_FALSE(details->TxAddressField()->isEnabled());
    escape(page, details->TxModeMenu());
    EXPECT_EQ(tree().GetStringValue("dmx,universes,2,tx_ip", {}), "255.255.255.254");
    EXPECT_FALSE(tree().GetValue("dmx,universes,2,name", true).isText()) << "no name of its own";
    // Storing the 170 shown in the form would turn the extra output into a universe and shift
    // every range after it.
    EXPECT_EQ(Int("dmx,universes,2,channels"), 0);
}

// Leaving the page with the popover open applies it, then stores show.cfg.
TEST_P(UniversePage, LeavingThePageAppliesAnOpenPopoverAndStores)
{
    DMXUniversesEditorPanel *page = open();
    DMXUniverseDetailsWindow *details = edit(page, 5);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->ChannelsField()->text(), "512") << "no channels key counts as 512";
    FormInput::Type(details->NameField(), "Floor");
    // QPointer becomes null when its object is destroyed, so the check below works whether the
    // popover was deleted or merely hidden.
    QPointer<Popover> popover = page->detailsPopover();
    // Moving to another item does what Escape and Apply do elsewhere, in that order: the popover
    // has to write into the tree before the tree is stored.
    shell->SelectItem(0, 0);
    ASSERT_TRUE(TestSupport::waitFor([&] { return shell->ScrollView()->currentPanel() != page; }));
    EXPECT_TRUE(popover.isNull() || !popover->isVisible()) << "the popover goes with its page";
    libconfig::Config cfg;
    ASSERT_TRUE(storedByLibconfig(cfg));
    EXPECT_STREQ(cfg.lookup("dmx.universes")[5]["name"], "Floor");
    // The entry had no channels key; once something is changed, the count shown in the form is
    // written along with it.
    EXPECT_EQ(int(cfg.lookup("dmx.universes")[5]["channels"]), 512);
    EXPECT_FALSE(shell->touched());
}

// The section replaces its tree on a revert or a reload; an open popover
// writes into the tree the section holds then, never into the one it replaced.
TEST_P(UniversePage, AnOpenPopoverWritesIntoTheSectionsCurrentTree)
{
    DMXUniversesEditorPanel *page = open();
    DMXUniverseDetailsWindow *details = edit(page, 4);
    ASSERT_TRUE(details);
    FormInput::Type(details->NameField(), "Later");
    // The old pointer is kept for comparison only and must not be followed, since the revert may
    // have freed its tree.
    const ShowConfig *before = shell->config();
    // The revert happens while the popover is open with a typed name in it. The form keeps that
    // text, and its close then changes the new tree, which leaves the section touched again.
    shell->RevertConfig();
    ASSERT_NE(shell->config(), before) << "a new tree";
    escape(page, details->NameField());
    EXPECT_EQ(tree().GetStringValue("dmx,universes,4,name", {}), "Later");
    EXPECT_TRUE(shell->touched());
}

// The section's rules for this page hold for the real one: as tall as the
// view down to 200, a scroll bar only below that, the columns over its width.
TEST_P(UniversePage, ThePageFillsTheSectionAndScrollsOnlyBelowItsLeastHeight)
{
    DMXUniversesEditorPanel *page = open();
    EditorPanelScrollContainer *view = shell->ScrollView();
    // At 240 the view has too little room for the page's 200 plus 16, so the page stays at 200 and
    // scrolls. Going on to 700 checks that the scroll bar disappears again.
    for (const auto &[height, fits] :
         { std::pair { 600, true }, std::pair { 240, false }, std::pair { 700, true } }) {
        f.view->setGeometry(0, 0, 800, height);
        // The page is resized some time after the view, so its height is waited for before
        // anything that depends on it is measured.
        ASSERT_TRUE(TestSupport::waitFor([&] { return page->height() == qMax(200, view->height() - 16); }))
            << height;
        // A fatal failure inside the helper only ends the helper; the macro passes it on and ends
        // the test.
        ASSERT_NO_FATAL_FAILURE(TestSupport::ExpectScrollBarOnlyWhenNeeded(view, page, fits, "patch"));
        EXPECT_EQ(page->NewButton()->y(), page->height() - 21) << height;
        // The same right edge as w + 8 with w being the list's width less 36, hence 28. It has to
        // hold with and without the scroll bar, which changes the list's width.
        EXPECT_EQ(page->columns().txX + page->columns().txWidth, page->UniverseList()->width() - 28)
            << height;
    }
}

// Bool() runs every test of the suite twice, with false and with true, and the last argument
// supplies a readable name for each run.
INSTANTIATE_TEST_SUITE_P(LiveAndOffline, UniversePage, ::testing::Bool(), TestSupport::liveOrOffline);
