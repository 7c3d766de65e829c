// The group properties panel offscreen, driven as its host drives it: groups
// shown and cleared, the user's edits of number, name, type and members
// written into the group with DataChanged, pending member text committed by
// Apply and by the member wizard (the scripted stand-in), and the note.
#include "editors/groups/GroupPropertiesPanel.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "controls/SuperRadioButton.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/fields/SuperTextArea.h"
#include "editor/lists/ResourceListBox.h"
#include "editors/CollapsibleNote.h"
#include "editors/RecordNumberRange.h"
#include "editors/groups/GroupWizardHook.h"
#include "show/records/GroupResource.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The mask is hex, with the highest bit of the first byte standing for member 1. So "f080" is 1111
// 0000 1000 0000, members 1-4 and 9, and "80" is member 1 alone. The record starts valid, since
// the panel shows nothing of an invalid one.
std::shared_ptr<GroupResource> MakeGroup(qint64 id, quint8 type, const char *maskHex, const QString &name = "Truss")
{
    auto group = std::make_shared<GroupResource>(id);
    group->valid = true;
    group->groupType = type;
    group->name = name;
    group->setMask(QByteArray::fromHex(maskHex));
    return group;
}

// Each test gets its own panel and list of changes. The fixture plays the host: it notes the group
// from each DataChanged and then refreshes the panel, so a multi-key edit in these tests also
// proves that the refresh between two keys disturbs neither text nor cursor.
class GroupPropertiesPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The hook's script and recordings are static and outlive a test, so they are reset before
        // and after each one.
        GroupWizardHook::ResetAll();
        panel.resize(580, 177);
        panel.show();
        // The host answers every DataChanged by showing the group again.
        QObject::connect(&panel, &GroupPropertiesPanel::DataChanged, &panel,
                         [this](const std::shared_ptr<GroupResource> &group) {
                             changes << group;
                             // With true, an empty QVariant means "show the current group again";
                             // with false it means "no group" and clears the fields.
                             panel.CopyToFields(QVariant(), true);
                         });
    }
    void TearDown() override { GroupWizardHook::ResetAll(); }

    void Show(const std::shared_ptr<GroupResource> &group)
    {
        panel.CopyToFields(ResourceListBox::RowResource(group), false);
        // Counting starts here, so a later changes.size() covers only the edits made after the
        // group was shown.
        changes.clear();
    }
    // Types into a field as the user does: focus, select all, keys.
    void Type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        // keyClicks sends nothing for an empty text, so the selection has to be deleted by a key
        // of its own. Any other text replaces the selection with its first key, and each further
        // key is a separate edit.
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, text);
    }

    // Declared before the panel, so the hooks exist when the panel is built and are destroyed
    // after it.
    RecordingHooks hooks;
    GroupPropertiesPanel panel;
    QList<std::shared_ptr<GroupResource>> changes;
};

TEST_F(GroupPropertiesPanelTest, ShowsChannelAndFixtureGroupsAndClearsForNone)
{
    // A newID of -1 means no renumbering is pending, and the field shows id. Otherwise the pending
    // number wins: id 5 with newID 12 shows "12".
    const struct
    {
        const char *name;
        qint64 id;
        qint64 newID;
        quint8 type;
        bool valid;
        const char *number;
        const char *label;
        bool fixtures;
        const char *members;
    } cases[] = {
        { "channel group", 5, -1, 0, true, "5", "Channels:", false, "1-4, 9" },
        { "fixture group", 5, -1, 1, true, "5", "Fixtures:", true, "1-4, 9" },
        { "a pending number", 5, 12, 1, true, "12", "Fixtures:", true, "1-4, 9" },
        { "an unknown type reads as channels", 5, -1, 2, true, "5", "Channels:", false, "1-4, 9" },
        { "an invalid record", 5, -1, 1, false, "", "Channels:", false, "" },
    };
    for (const auto &c : cases) {
        // The same mask serves every case, so the label and the radio buttons can differ only
        // through type and validity.
        auto group = MakeGroup(c.id, c.type, "f080");
        group->newResID = c.newID;
        group->valid = c.valid;
        Show(group);
        EXPECT_EQ(panel.NumberField()->text(), QLatin1String(c.number)) << c.name;
        EXPECT_EQ(panel.NameField()->text(), c.valid ? QStringLiteral("Truss") : QString()) << c.name;
        EXPECT_EQ(panel.ChannelsLabel()->text(), QLatin1String(c.label)) << c.name;
        EXPECT_EQ(panel.ChannelField()->text(), QLatin1String(c.members)) << c.name;
        // For an invalid record both expectations are false: neither radio button may stay checked
        // from the case before.
        EXPECT_EQ(panel.TypeFixtresRadioButton()->isChecked(), c.valid && c.fixtures) << c.name;
        EXPECT_EQ(panel.TypeChannelsRadioButton()->isChecked(), c.valid && !c.fixtures) << c.name;
        for (QWidget *control : QList<QWidget *> { panel.NumberField(), panel.NameField(), panel.ChannelField(),
                                                   panel.TypeChannelsRadioButton(), panel.TypeFixtresRadioButton() })
            EXPECT_EQ(control->isEnabled(), c.valid) << c.name << " " << qPrintable(control->objectName());
        // The wizard button stays enabled even for an invalid record. What keeps such a record
        // unchanged is the handling of the wizard's answer, not the button.
        EXPECT_TRUE(panel.EditButton()->isEnabled()) << c.name;
    }
    EXPECT_TRUE(changes.isEmpty()) << "showing a group raises no DataChanged";

    // A fixture group with a member is shown first, so that clearing has a checked button and a
    // text to remove.
    Show(MakeGroup(3, 1, "80"));
    panel.CopyToFields(QVariant(), false);
    EXPECT_FALSE(panel.NumberField()->isEnabled());
    EXPECT_FALSE(panel.TypeFixtresRadioButton()->isChecked());
    EXPECT_EQ(panel.ChannelField()->text(), QString());
}

TEST_F(GroupPropertiesPanelTest, EditsBeforeAnyGroupChangeNothing)
{
    panel.ClearFields();
    // Cleared fields are disabled and would take no keys or clicks. They are enabled by hand so
    // that the edits reach the panel's handlers while it has no group.
    for (QWidget *control : QList<QWidget *> { panel.NumberField(), panel.NameField(), panel.ChannelField(),
                                               panel.TypeFixtresRadioButton() })
        control->setEnabled(true);
    Type(panel.NameField(), "x");
    Type(panel.NumberField(), "4");
    Type(panel.ChannelField(), "1-3");
    QTest::mouseClick(panel.TypeFixtresRadioButton(), Qt::LeftButton);
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(panel.group(), nullptr);
}

TEST_F(GroupPropertiesPanelTest, NumberEdits)
{
    // Every key is read at once. Typing "12" over group 12 first makes 1 the pending number, then
    // 12, which is the group's own number and puts newResID back to -1.
    const struct
    {
        const char *typed;
        qint64 newID;
        const char *shown;
        int beeps;
    } cases[] = {
        { "15", 15, "15", 0 },
        { "12", -1, "12", 0 }, // its own number again: unchanged
        { "007", 7, "007", 0 }, // as typed, read as the number means
        { "", RecordNumberRange::kNoNumber, "", 0 }, // no number: refused at Apply, kept empty
        // Past what a number holds: no number, kept as typed, not cut.
        { "99999999999999999999", RecordNumberRange::kNoNumber, "99999999999999999999", 0 },
    };
    for (const auto &c : cases) {
        auto group = MakeGroup(12, 0, "80");
        Show(group);
        hooks.beeps = 0;
        Type(panel.NumberField(), QLatin1String(c.typed));
        EXPECT_EQ(group->newResID, c.newID) << c.typed;
        EXPECT_EQ(panel.NumberField()->text(), QLatin1String(c.shown)) << c.typed;
        EXPECT_EQ(hooks.beeps, c.beeps) << c.typed;
        ASSERT_FALSE(changes.isEmpty()) << c.typed;
        // Compares pointers: the panel edits the very record it was shown, not a copy.
        EXPECT_EQ(changes.last(), group) << c.typed;
    }

    auto group = MakeGroup(12, 0, "80");
    Show(group);
    Type(panel.NumberField(), "15");
    hooks.beeps = 0;
    // Sent without Type(), so nothing is selected and the letter would be appended to "15" if it
    // were accepted.
    QTest::keyClicks(panel.NumberField(), "a");
    EXPECT_EQ(hooks.beeps, 1) << "a letter is refused";
    EXPECT_EQ(panel.NumberField()->text(), "15");
    EXPECT_EQ(group->newResID, 15) << "the number the field shows";
    Type(panel.NumberField(), "12");
    EXPECT_TRUE(group->IsEqualTo(MakeGroup(12, 0, "80").get())) << "typed back, it equals its stored copy";
}

TEST_F(GroupPropertiesPanelTest, NameTypeAndMemberEdits)
{
    auto group = MakeGroup(12, 0, "f080");
    Show(group);

    // Eleven keys including both spaces, hence eleven DataChanged below. The trailing space must
    // survive the refresh after each key.
    Type(panel.NameField(), "Front wash ");
    EXPECT_EQ(QString(group->name), "Front wash ") << "taken as typed";
    EXPECT_EQ(changes.size(), 11);

    changes.clear();
    QTest::mouseClick(panel.TypeFixtresRadioButton(), Qt::LeftButton);
    EXPECT_EQ(group->groupType, 1);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(panel.ChannelsLabel()->text(), "Fixtures:");
    EXPECT_TRUE(panel.TypeFixtresRadioButton()->isChecked());
    EXPECT_FALSE(panel.TypeChannelsRadioButton()->isChecked());
    EXPECT_EQ(panel.ChannelField()->text(), "1-4, 9") << "the members keep their numbers";
    // A click on the radio button that is already checked must not count as an edit, or the host
    // would see a change where there is none.
    QTest::mouseClick(panel.TypeFixtresRadioButton(), Qt::LeftButton);
    EXPECT_EQ(changes.size(), 1) << "the selected button raises nothing";
    EXPECT_TRUE(panel.TypeFixtresRadioButton()->isChecked());

    changes.clear();
    Type(panel.ChannelField(), "3,1,2");
    EXPECT_EQ(changes.size(), 5);
    // externalChanges marks member text that is typed but not yet in the mask. While it is set,
    // editedMembers() returns that text; with nothing pending it returns "*".
    EXPECT_TRUE(group->externalChanges);
    EXPECT_EQ(group->mask().toHex(), "f080") << "the mask waits for the commit";
    EXPECT_EQ(panel.editedMembers(), "3,1,2");
    EXPECT_EQ(panel.ChannelField()->text(), "3,1,2") << "a refresh shows the pending text";
}

TEST_F(GroupPropertiesPanelTest, LongMemberTextsAreNeverCut)
{
    // Every other member of 1 to 32,767: a text of about 95,000 characters.
    auto group = std::make_shared<GroupResource>(1);
    group->valid = true;
    // 4,096 bytes hold 32,768 bits. 0xAA is 1010 1010, the odd members of each byte, so the last
    // one set is 32767. The resulting text is far longer than the 32,767 characters a QLineEdit
    // takes by default.
    group->setMask(QByteArray(4096, char(0xAA)));
    Show(group);
    const QString members = panel.ChannelField()->text();
    EXPECT_TRUE(members.endsWith("32765, 32767")) << members.size();
    panel.ChannelField()->setFocus();
    // Moves the cursor to the end without selecting. Type() would select the whole text and
    // replace it.
    panel.ChannelField()->end(false);
    QTest::keyClicks(panel.ChannelField(), ", 5");
    EXPECT_EQ(panel.editedMembers(), members + ", 5");
    EXPECT_TRUE(group->externalChanges);
}

TEST_F(GroupPropertiesPanelTest, ApplyCommitsThePendingMemberText)
{
    // "5,1-3" sets bits 1, 2, 3 and 5: 1110 1000, or "e8". In "1-3 x 7" the 7 behind the
    // unreadable part is not taken, as the mask would then be "e2". A text that yields no member
    // leaves one zero byte.
    const struct
    {
        const char *typed;
        const char *mask;
        const char *shown;
    } cases[] = {
        { "5,1-3", "e8", "1-3, 5" },
        { "3,1,2", "e0", "1-3" },
        { "1-3 x 7", "e0", "1-3" },
        { "20000", "00", "" },
        { "", "00", "" },
    };
    for (const auto &c : cases) {
        // Starts with members 1-16 in two bytes, so a member left over from the old mask would
        // show, and maskBytes has to follow the mask down to one byte.
        auto group = MakeGroup(12, 0, "ffff");
        Show(group);
        Type(panel.ChannelField(), QLatin1String(c.typed));
        panel.CopyFromFields(QVariant());
        EXPECT_EQ(group->mask().toHex(), c.mask) << c.typed;
        EXPECT_EQ(group->maskBytes, group->mask().size()) << c.typed;
        EXPECT_FALSE(group->externalChanges) << c.typed;
        EXPECT_EQ(panel.ChannelField()->text(), QLatin1String(c.shown)) << c.typed;
        EXPECT_EQ(panel.editedMembers(), "*") << c.typed;
    }

    // Nothing pending: the mask stays as it is.
    auto group = MakeGroup(12, 0, "ffff");
    Show(group);
    // Apply must tell "not edited" from "edited to nothing": the empty text in the last case above
    // clears the mask, while here it must stay whole.
    panel.CopyFromFields(QVariant());
    EXPECT_EQ(group->mask().toHex(), "ffff");
}

TEST_F(GroupPropertiesPanelTest, WizardWorksOnTheMembersTheFieldShows)
{
    auto group = MakeGroup(12, 0, "00");
    Show(group);
    // The mend: text still pending when the wizard answers is committed first,
    // so the next Apply keeps the wizard's result.
    Type(panel.ChannelField(), "20");
    // Drops the signals of the typed keys. The commit of the pending text and the wizard's change
    // must then arrive as a single DataChanged.
    changes.clear();
    GroupWizardHook::Script({ 0, 1, 10, { 1, 1 } });
    QTest::mouseClick(panel.EditButton(), Qt::LeftButton);
    ASSERT_EQ(changes.size(), 1);
    // Operation 0 adds 1 to 10 in the pattern one taken, one skipped, which gives 1, 3, 5, 7 and
    // 9. The typed 20 is already committed and stays.
    EXPECT_EQ(panel.ChannelField()->text(), "1, 3, 5, 7, 9, 20");
    EXPECT_FALSE(group->externalChanges);
    // Were "20" still pending, this Apply would read it again and overwrite the wizard's members.
    panel.CopyFromFields(QVariant());
    EXPECT_EQ(panel.ChannelField()->text(), "1, 3, 5, 7, 9, 20") << "Apply keeps the wizard's result";
    // Member 20 lies in the third byte, which covers 17 to 24.
    EXPECT_EQ(group->maskBytes, 3);

    // The wizard is expected centred under the field: for a field 400 wide at x 100, at 100 + (400
    // - 360) / 2 = 120. QRect::bottom() is the field's last pixel row, so the two overlap by one
    // row.
    const QRect field(panel.ChannelField()->mapToGlobal(QPoint(0, 0)), panel.ChannelField()->size());
    ASSERT_EQ(GroupWizardHook::Recorded().size(), 1);
    EXPECT_EQ(GroupWizardHook::Recorded().first(), QStringLiteral("Wizard under %1,%2 360x150")
                                                       .arg(field.x() + (field.width() - 360) / 2)
                                                       .arg(field.bottom()));

    // Subtract and Replace through the same road.
    GroupWizardHook::Script({ 1, 1, 5, {} });
    QTest::mouseClick(panel.EditButton(), Qt::LeftButton);
    // Operation 1 takes 1 to 5 out of 1, 3, 5, 7, 9, 20.
    EXPECT_EQ(panel.ChannelField()->text(), "7, 9, 20");
    GroupWizardHook::Script({ 2, 11, 12, {} });
    QTest::mouseClick(panel.EditButton(), Qt::LeftButton);
    EXPECT_EQ(panel.ChannelField()->text(), "11-12");
    // Members 11 and 12 would fit into two bytes, but the mask is not shortened.
    EXPECT_EQ(group->maskBytes, 3) << "Replace keeps the size";

    // Past what the file holds: a beep, nothing changes.
    changes.clear();
    hooks.beeps = 0;
    // 65,535 bytes hold 524,280 members, so member 524,281 would need one byte more.
    GroupWizardHook::Script({ 0, 1, 524281, {} });
    QTest::mouseClick(panel.EditButton(), Qt::LeftButton);
    EXPECT_EQ(hooks.beeps, 1);
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(group->maskBytes, 3);

    // Nothing scripted: the stand-in beeps and answers nothing.
    hooks.beeps = 0;
    // Each script answers one opening, and the one above is used up.
    QTest::mouseClick(panel.EditButton(), Qt::LeftButton);
    EXPECT_EQ(hooks.beeps, 1);
    EXPECT_TRUE(changes.isEmpty());
}

// Cleared fields keep their group without showing it: the wizard must not
// change a group the user no longer sees.
TEST_F(GroupPropertiesPanelTest, WizardWithoutAGroupShownChangesNothing)
{
    auto group = MakeGroup(12, 0, "80");
    // The first round has a panel that never held a group, the second one that still holds the
    // cleared group.
    for (const bool shownBefore : { false, true }) {
        GroupWizardHook::ResetAll();
        if (shownBefore)
            Show(group);
        panel.ClearFields();
        GroupWizardHook::Script({ 0, 1, 10, {} });
        QTest::mouseClick(panel.EditButton(), Qt::LeftButton);
        EXPECT_EQ(GroupWizardHook::Recorded().size(), 1) << shownBefore << ": the wizard opens all the same";
        // The answer of a wizard opened while the group was shown.
        panel.ModifyGroupCallback({ 0, 1, 10, {} });
        EXPECT_TRUE(changes.isEmpty()) << shownBefore;
        // Had either answer been applied, members 1 to 10 would read "ffc0".
        EXPECT_EQ(group->mask().toHex(), "80") << shownBefore;
    }
}

TEST_F(GroupPropertiesPanelTest, NoteIsWrittenIntoTheGroup)
{
    auto group = MakeGroup(12, 0, "80");
    group->note = "Check the DMX line";
    Show(group);
    CollapsibleNote *note = panel.Note();
    EXPECT_TRUE(note->isOpen()) << "a group with a note shows it";
    EXPECT_EQ(note->field()->toPlainText(), "Check the DMX line");

    note->field()->setFocus();
    note->field()->moveCursor(QTextCursor::End);
    QTest::keyClicks(note->field(), "!");
    EXPECT_EQ(QString(group->note), "Check the DMX line!");
    ASSERT_EQ(changes.size(), 1);

    QSignalSpy applies(&panel, &GroupPropertiesPanel::RequestApply);
    // Enter on the keypad asks the host to apply instead of breaking the line, so the note must
    // stay unchanged.
    QTest::keyClick(note->field(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(applies.size(), 1);
    EXPECT_EQ(QString(group->note), "Check the DMX line!") << "Enter inserts nothing";

    // Removed after the question ("Remove" is its first button).
    hooks.answerNextMessages({ 0 });
    QTest::mouseClick(note->button(), Qt::LeftButton);
    // The answer to the question arrives through the event loop, so the removal is waited for and
    // not checked right after the click.
    ASSERT_TRUE(TestSupport::waitFor([&] { return group->note.isEmpty(); }));
    EXPECT_TRUE(hooks.messages.last().text.contains("Group"));
    EXPECT_FALSE(note->isOpen());
    EXPECT_EQ(changes.last(), group);

    // A group without a note shows it closed; no group disables it.
    Show(MakeGroup(3, 1, "80"));
    EXPECT_FALSE(note->isOpen());
    EXPECT_TRUE(note->button()->isEnabled());
    panel.CopyToFields(QVariant(), false);
    EXPECT_FALSE(note->button()->isEnabled());
}

TEST_F(GroupPropertiesPanelTest, EveryControlIsNamedForAssistiveReaders)
{
    Show(MakeGroup(12, 1, "f0"));
    QAccessible::setActive(true);
    for (QWidget *control : panel.findChildren<QWidget *>()) {
        // Only controls a user can operate are checked; labels and plain containers are passed
        // over. A new kind of control that derives from none of these classes has to be added here
        // to be covered.
        if (!(qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control)
              || qobject_cast<SuperSpriteButton *>(control) || qobject_cast<SuperTextArea *>(control)))
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty()) << qPrintable(control->objectName());
    }
}

} // namespace
