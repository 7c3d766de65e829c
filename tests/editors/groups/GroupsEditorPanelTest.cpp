// The groups editor in the test window, live at the device double (its SD card
// Apache's WebDAV folder) and offline: listing and lazy loading with grey and
// orange rows, selecting, the live column, storing with "LOAD GROUPS",
// renumbering, new, example, duplicate and delete groups, and the mends of the
// list-editor rules (a store that fails, an unreadable row in the middle of
// the chain, a new group onto a number that is taken).
#include "editors/groups/GroupsEditorPanel.h"
#include "../NumberedRecordListSupport.h"
#include "EditorFixture.h"
#include "ScrollBarChecks.h"
#include "common/files/PreferencesModule.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/ScrollContainer.h"
#include "controls/deviceviews/StatusWheel.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/splitter/SmartSplitter.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "editor/dialogs/DuplicateWindow.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/fixtures/GroupWizardWindow.h"
#include "editors/groups/GroupPropertiesPanel.h"
#include "editors/groups/GroupWizardHook.h"
#include "show/records/GroupResource.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

namespace {

QByteArray GroupFile(qint64 id, quint8 type, const char *maskHex, const QString &name, const QString &note = {})
{
    GroupResource group(id);
    group.groupType = type;
    group.setMask(QByteArray::fromHex(maskHex));
    group.name = name;
    group.note = note;
    return group.StringValue();
}

// What a group file on the card holds, read back as a record.
std::shared_ptr<GroupResource> ReadGroup(const QByteArray &bytes)
{
    auto group = std::make_shared<GroupResource>(-1);
    group->setStringValue(bytes);
    return group;
}

class GroupsEditor : public NumberedRecordListSupport::EditorTest<GroupsEditorPanel>
{
protected:
    GroupsEditor()
        : EditorTest("LOAD GROUPS")
    { }
    void SetUp() override
    {
        GroupWizardHook::ResetAll();
        ASSERT_NO_FATAL_FAILURE(EditorTest::SetUp());
    }
    void TearDown() override
    {
        EditorTest::TearDown();
        GroupWizardHook::ResetAll();
    }

    // The show's groups 3 ("Truss", channels 1-4, 9), 7 and 12, then the panel shown.
    void open(const DeviceDoubleOptions &options = {}, bool withGroups = true)
    {
        ASSERT_TRUE(f.start(live(), options));
        started = true;
        ASSERT_TRUE(f.show.mkpath("groups"));
        if (withGroups) {
            ASSERT_TRUE(f.show.write("groups/3.group", GroupFile(3, 0, "f080", "Truss")));
            ASSERT_TRUE(f.show.write("groups/7.group", GroupFile(7, 1, "e0", "Movers", "Check")));
            ASSERT_TRUE(f.show.write("groups/12.group", GroupFile(12, 0, "", "Empty")));
            ASSERT_TRUE(f.show.write("groups/notes.txt", "no group"));
        }
        ASSERT_NO_FATAL_FAILURE(show());
    }
    GroupPropertiesPanel *properties() const { return panel->propertiesPanel(); }
    // A click on the row, without waiting for its fresh copy: the tests type,
    // delete and apply while it may still be on its way, as a user can.
    void select(int row) { ASSERT_TRUE(NumberedRecordListSupport::Click(list(), row)); }
};

TEST_P(GroupsEditor, ListsAndLoadsTheGroups)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(cells(1), QStringList({ "00000003/-1", "00000007/-1", "00000012/-1" })) << "3.group ... only";
    EXPECT_EQ(cells(2), QStringList({ "Truss", "Movers", "Empty" }));
    EXPECT_EQ(cells(3), QStringList({ "C: 1-4, 9", "F: 1-3", "C: " }));
    EXPECT_EQ(panel->ListCaption()->Text(), "3 groups");
    EXPECT_FALSE(panel->DeleteButton()->isEnabled());
    EXPECT_FALSE(properties()->NumberField()->isEnabled()) << "nothing selected, nothing shown";

    select(1);
    EXPECT_EQ(properties()->NumberField()->text(), "7");
    EXPECT_EQ(properties()->NameField()->text(), "Movers");
    EXPECT_EQ(properties()->ChannelsLabel()->text(), "Fixtures:");
    EXPECT_TRUE(panel->DeleteButton()->isEnabled());
    EXPECT_EQ(panel->viewPath(), "groups/7.group");
    EXPECT_TRUE(f.host().waitForIdle());
}

TEST_P(GroupsEditor, UnreadableRecordsTurnOrangeAndTheChainGoesOn)
{
    DeviceDoubleOptions options;
    // The mend: a read that fails in the middle of the chain no longer leaves every later row unloaded.
    options.cardDirectives << QStringLiteral("Redirect 500 /sdcard/shows/Gala/groups/5.group");
    ASSERT_TRUE(f.start(live(), options));
    started = true;
    ASSERT_TRUE(f.show.write("groups/3.group", GroupFile(3, 0, "80", "First")));
    ASSERT_TRUE(f.show.write("groups/4.group", "not a group record"));
    ASSERT_TRUE(f.show.write("groups/5.group", live() ? GroupFile(5, 0, "80", "Refused") : QByteArray("JUNK")));
    ASSERT_TRUE(f.show.write("groups/9.group", GroupFile(9, 1, "40", "Last")));
    panel = new GroupsEditorPanel;
    f.view->ShowPanel(panel, {});
    // Right after the listing, before any record arrived, rows show only their numbers, grey.
    ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowCount() == 4; }));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(cells(2), QStringList({ "First", "", "", "Last" }));
    EXPECT_EQ(cells(3), QStringList({ "C: 1", "", "", "F: 2" }));
    for (int row : { 1, 2 }) {
        const auto data = list()->rowData(row);
        EXPECT_FALSE(data->res->valid) << row;
        EXPECT_FALSE(data->loading && !data->loadFailed) << row << " is drawn orange, not grey";
    }
    EXPECT_FALSE(list()->rowData(3)->loading);
}

TEST_P(GroupsEditor, ApplyStoresTheGroupThenReloads)
{
    ASSERT_NO_FATAL_FAILURE(open());
    select(2);
    type(properties()->NameField(), "Back truss");
    type(properties()->ChannelField(), "5,1-3");
    EXPECT_TRUE(panel->touched());
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());
    EXPECT_TRUE(panel->RevertButton()->isEnabled());
    EXPECT_EQ(list()->CellText(2, 2), "Back truss") << "the row follows the edit";
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    EXPECT_FALSE(panel->touched());
    EXPECT_FALSE(panel->ApplyButton()->isEnabled());
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(loaded());
    const auto stored = ReadGroup(f.show.read("groups/12.group"));
    EXPECT_EQ(QString(stored->name), "Back truss");
    EXPECT_EQ(stored->mask().toHex(), "e8");
    EXPECT_EQ(properties()->ChannelField()->text(), "1-3, 5");
    EXPECT_EQ(reloads().size(), live() ? 1 : 0);
    EXPECT_EQ(list()->selectedRow(), 2);
}

TEST_P(GroupsEditor, RevertShowsTheStoredGroupAgain)
{
    ASSERT_NO_FATAL_FAILURE(open());
    select(0);
    type(properties()->NameField(), "Changed");
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    EXPECT_EQ(properties()->NameField()->text(), "Truss");
    EXPECT_EQ(list()->CellText(0, 2), "Truss");
    EXPECT_FALSE(panel->touched());
    EXPECT_FALSE(panel->RevertButton()->isEnabled());
    // Typing the stored value back clears touched too.
    type(properties()->NameField(), "Trusx");
    EXPECT_TRUE(panel->touched());
    QTest::keyClick(properties()->NameField(), Qt::Key_Backspace);
    QTest::keyClick(properties()->NameField(), Qt::Key_S);
    EXPECT_FALSE(panel->touched());
}

TEST_P(GroupsEditor, RenumberAsksBeforeOverwritingAnotherGroup)
{
    const struct
    {
        qint64 from;
        int answer; // 0 Overwrite, 1 Cancel
        const char *name;
    } cases[] = { { 3, 0, "Renamed" }, { 12, 1, "Kept apart" } };
    ASSERT_NO_FATAL_FAILURE(open());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        // Group 3 went into 7 in the first case: the list holds 7 and 12 then.
        ASSERT_TRUE(TestSupport::waitFor([&] {
            return list()->RowWithID(c.from, QString(), 0) >= 0 && list()->RowWithID(7, QString(), 0) >= 0
                && (c.from != 12 || list()->RowCount() == 2);
        })) << qPrintable(cells(1).join(' ')) << " " << qPrintable(cells(2).join(' '));
        ASSERT_TRUE(loaded());
        select(list()->RowWithID(c.from, QString(), 0));
        type(properties()->NumberField(), "7");
        type(properties()->NameField(), QLatin1String(c.name));
        f.hooks.answerNextMessages({ c.answer });
        const int before = f.hooks.messages.size();
        QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
        ASSERT_TRUE(TestSupport::waitFor([&] { return f.hooks.messages.size() > before; }));
        EXPECT_EQ(f.hooks.messages.last().text,
                  QStringLiteral("Are you sure you want to change the number of Group %1 to Group 7 which will "
                                 "overwrite the existing Group 7?")
                      .arg(c.from));
        if (c.answer == 0) {
            ASSERT_TRUE(TestSupport::waitFor([&] { return !f.show.exists("groups/3.group"); }));
            EXPECT_EQ(QString(ReadGroup(f.show.read("groups/7.group"))->name), "Renamed");
        } else {
            // Cancel: nothing written, the typed number and the other edits still pending.
            // The answer comes on the next turn of the loop.
            QCoreApplication::processEvents();
            ASSERT_TRUE(f.host().waitForIdle());
            EXPECT_EQ(properties()->NumberField()->text(), "7");
            EXPECT_EQ(QString(ReadGroup(f.show.read("groups/12.group"))->name), "Empty");
            EXPECT_EQ(QString(ReadGroup(f.show.read("groups/7.group"))->name), "Renamed");
            EXPECT_EQ(properties()->NameField()->text(), "Kept apart");
            EXPECT_TRUE(panel->touched());
        }
    }
}

TEST_P(GroupsEditor, RenumberToAFreeNumberMovesTheFile)
{
    ASSERT_NO_FATAL_FAILURE(open());
    select(0);
    type(properties()->NumberField(), "15");
    EXPECT_EQ(list()->CellText(0, 1), "00000003/15");
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(f.host().waitForIdle());
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.exists("groups/15.group") && !f.show.exists("groups/3.group"); }));
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowWithID(15, QString(), 0) >= 0; }));
    EXPECT_EQ(list()->rowData(list()->selectedRow())->resID, 15) << "the group is selected under its new number";
}

TEST_P(GroupsEditor, NewAndExampleGroups)
{
    ASSERT_NO_FATAL_FAILURE(open());
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    EXPECT_EQ(panel->newResource(), 13);
    EXPECT_EQ(properties()->NameField()->text(), "Untitled Group");
    EXPECT_EQ(properties()->ChannelsLabel()->text(), "Fixtures:");
    EXPECT_EQ(panel->ApplyButton()->text(), "Save");
    EXPECT_EQ(panel->RevertButton()->text(), "Cancel");
    EXPECT_TRUE(panel->RevertButton()->isEnabled());
    EXPECT_EQ(panel->ListCaption()->Text(), "4 groups");
    EXPECT_FALSE(f.show.exists("groups/13.group")) << "nothing is written before Save";

    // Cancel drops it.
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    EXPECT_EQ(list()->RowCount(), 3);
    EXPECT_EQ(panel->newResource(), -1);
    EXPECT_EQ(panel->ApplyButton()->text(), "Apply");
    EXPECT_EQ(panel->RevertButton()->text(), "Revert");
    EXPECT_FALSE(panel->ApplyButton()->isEnabled());
    EXPECT_EQ(panel->ListCaption()->Text(), "3 groups");

    // The help text's example link makes the example group; Save stores it.
    EXPECT_FALSE(panel->TitleHelpRegion_InternalLink("https://example.com/help//example"));
    EXPECT_TRUE(panel->TitleHelpRegion_InternalLink("help://EXAMPLE/"));
    EXPECT_EQ(properties()->ChannelField()->text(), "1, 4, 7, 21-26");
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.exists("groups/13.group"); }));
    const auto stored = ReadGroup(f.show.read("groups/13.group"));
    EXPECT_EQ(QString(stored->name), "Example Group");
    EXPECT_EQ(stored->mask().toHex(), "92000fc0");
    EXPECT_EQ(stored->maskBytes, 4);
    EXPECT_EQ(panel->newResource(), -1);
}

TEST_P(GroupsEditor, ANewGroupOntoATakenNumberAsksFirst)
{
    ASSERT_NO_FATAL_FAILURE(open());
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    type(properties()->NumberField(), "7");
    // The mend: Cancel keeps the new group unstored and touched, group 7 as it was.
    f.hooks.answerNextMessages({ 1 });
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.hooks.messages.isEmpty(); }));
    EXPECT_TRUE(f.hooks.messages.last().text.contains("Group 13 to Group 7"));
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(QString(ReadGroup(f.show.read("groups/7.group"))->name), "Movers");
    EXPECT_TRUE(panel->touched());
    EXPECT_EQ(panel->newResource(), 13);
    EXPECT_FALSE(f.show.exists("groups/13.group"));
    EXPECT_EQ(panel->ApplyButton()->text(), "Save");
}

TEST_P(GroupsEditor, DuplicateProposesTheNextNumber)
{
    ASSERT_NO_FATAL_FAILURE(open());
    select(0);
    panel->DuplicateShowDialog();
    DuplicateWindow *dialog = DuplicateWindow::Instance(panel->window());
    ASSERT_TRUE(TestSupport::waitFor([&] { return dialog->isVisible(); }));
    // Activated, as the sheet is over its window.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(dialog, &activate);
    EXPECT_EQ(dialog->NumberField()->text(), "13");
    QTest::mouseClick(dialog->DuplicateButton(), Qt::LeftButton);
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.exists("groups/13.group"); }));
    ASSERT_TRUE(loaded());
    const auto copy = ReadGroup(f.show.read("groups/13.group"));
    EXPECT_EQ(QString(copy->name), "Truss");
    EXPECT_EQ(copy->mask().toHex(), "f080");
    ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowWithID(13, QString(), 0) >= 0; }));
    EXPECT_EQ(list()->rowData(list()->selectedRow())->resID, 13);
}

TEST_P(GroupsEditor, DeleteAsksUnlessOptionIsHeld)
{
    ASSERT_NO_FATAL_FAILURE(open());
    select(1);
    f.hooks.answerNextMessages({ 1 });
    QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.hooks.messages.size() == 1; }));
    EXPECT_EQ(f.hooks.messages.first().text, "Do you want to delete the Group \"Movers\"?");
    EXPECT_EQ(f.hooks.messages.first().buttons.first(), "Delete");
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_TRUE(f.show.exists("groups/7.group")) << "Cancel deletes nothing";

    f.hooks.answerNextMessages({ 0 });
    QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.show.exists("groups/7.group"); }));
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowCount() == 2; }));
    EXPECT_FALSE(properties()->NumberField()->isEnabled()) << "the deleted group is no longer shown";

    optionHeld = true;
    const int asked = f.hooks.messages.size();
    select(0);
    QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.show.exists("groups/3.group"); }));
    EXPECT_EQ(f.hooks.messages.size(), asked) << "no question with Option held";
}

// The mend: a group never stored has no file; Delete drops it as Cancel does,
// without the question and without a request.
TEST_P(GroupsEditor, DeletingANewGroupDropsItUnasked)
{
    DeviceDoubleOptions options;
    options.accessLog = true;
    ASSERT_NO_FATAL_FAILURE(open(options));
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    ASSERT_EQ(panel->newResource(), 13);
    ASSERT_EQ(list()->RowCount(), 4);
    f.hooks.answerNextMessages({ 0 });
    QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
    EXPECT_TRUE(f.hooks.messages.isEmpty()) << "no question";
    EXPECT_EQ(list()->RowCount(), 3);
    EXPECT_EQ(panel->newResource(), -1);
    EXPECT_FALSE(panel->touched());
    EXPECT_EQ(panel->ApplyButton()->text(), "Apply");
    EXPECT_FALSE(panel->DeleteButton()->isEnabled());
    EXPECT_FALSE(properties()->NumberField()->isEnabled()) << "nothing shown";
    EXPECT_EQ(panel->ListCaption()->Text(), "3 groups");
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_TRUE(f.hooks.messages.isEmpty()) << "no error either";
    EXPECT_FALSE(f.show.device.accessLog().contains(QStringLiteral("DELETE")));
}

TEST_P(GroupsEditor, WizardResultSurvivesApply)
{
    ASSERT_NO_FATAL_FAILURE(open());
    select(2);
    type(properties()->ChannelField(), "20");
    GroupWizardHook::Script({ 0, 1, 10, { 1, 1 } });
    QTest::mouseClick(properties()->EditButton(), Qt::LeftButton);
    EXPECT_EQ(list()->CellText(2, 3), "C: 1, 3, 5, 7, 9, 20");
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(TestSupport::waitFor(
        [&] { return ReadGroup(f.show.read("groups/12.group"))->mask().toHex() == "aa8010"; }));
}

// The member wizard works on the group shown. With none shown (no row
// selected, or a row that could not be read) an answer of a wizard opened
// before its group went changes no record.
TEST_P(GroupsEditor, TheMemberWizardChangesOnlyTheGroupShown)
{
    ASSERT_TRUE(f.start(live()));
    started = true;
    ASSERT_TRUE(f.show.write("groups/3.group", GroupFile(3, 0, "f080", "Truss")));
    ASSERT_TRUE(f.show.write("groups/5.group", "not a group record"));
    ASSERT_NO_FATAL_FAILURE(show());
    ASSERT_EQ(cells(3), QStringList({ "C: 1-4, 9", "" }));
    GroupWizardHook::Result answer;
    GroupWizardHook::SetOpener([&](QWidget *, GroupWizardHook::Result result) { answer = std::move(result); });
    const struct
    {
        const char *name;
        int row; // selected once the wizard is open; -1 none
    } cases[] = { { "no row selected", -1 }, { "an unreadable row", 1 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        select(0);
        ASSERT_TRUE(properties()->EditButton()->isEnabled());
        QTest::mouseClick(properties()->EditButton(), Qt::LeftButton);
        ASSERT_TRUE(answer) << "the wizard opened";
        if (c.row < 0) {
            list()->setSelectedRow(-1);
            emit list()->UserChanged();
        } else {
            select(c.row);
        }
        answer({ 0, 10, 12, {} });
        answer = nullptr;
        EXPECT_FALSE(panel->touched());
        EXPECT_FALSE(panel->ApplyButton()->isEnabled());
        EXPECT_EQ(cells(3), QStringList({ "C: 1-4, 9", "" }));
        EXPECT_EQ(list()->rowData(0)->res->IsEqualTo(list()->rowData(0)->resCopy.get()), true);
        ASSERT_TRUE(f.host().waitForIdle());
    }
    // Shown again, the group takes the wizard's answers once more.
    select(0);
    QTest::mouseClick(properties()->EditButton(), Qt::LeftButton);
    ASSERT_TRUE(answer);
    answer({ 0, 10, 12, {} });
    EXPECT_EQ(cells(3).first(), "C: 1-4, 9-12");
    EXPECT_TRUE(panel->touched());
}

TEST_P(GroupsEditor, OnlyStoresMovesAndDeletionsListAgain)
{
    ASSERT_NO_FATAL_FAILURE(open());
    select(1);
    const struct
    {
        const char *name;
        qint64 kind;
        QString path;
        bool lists;
        bool stillShown;
    } cases[] = {
        { "folder created", MVWebDAVListener::FolderCreated, "groups/", false, true },
        { "copied", MVWebDAVListener::Copied, "groups/9.group", false, true },
        { "stored", MVWebDAVListener::Stored, "groups/3.group", true, true },
        { "moved", MVWebDAVListener::Moved, "groups/3.group", true, true },
        { "another deleted", MVWebDAVListener::Deleted, "groups/3.group", true, true },
        { "the shown one deleted", MVWebDAVListener::Deleted, "groups/7.group", true, false },
    };
    for (const auto &c : cases) {
        ASSERT_FALSE(panel->LoadIndicator()->isVisible());
        panel->FILE_ReceiveACK(c.path, c.kind, QVariant());
        EXPECT_EQ(panel->LoadIndicator()->isVisible(), c.lists) << c.name << ": listing again";
        EXPECT_EQ(panel->viewPath().isEmpty(), !c.stillShown) << c.name;
        ASSERT_TRUE(loaded());
    }
    // Each listing went with its reload.
    ASSERT_TRUE(heardReloads(4));
}

TEST_P(GroupsEditor, DeletingARowNotYetReadNamesItByNumber)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Group 7's row as it stands before its record arrives: the listed placeholder.
    auto placeholder = std::make_shared<GroupResource>(7);
    placeholder->directory = list()->rowData(1)->res->directory;
    list()->rowData(1)->res = placeholder;
    list()->rowData(1)->loading = true;
    select(1);
    f.hooks.answerNextMessages({ 0 });
    QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.hooks.messages.size() == 1; }));
    EXPECT_EQ(f.hooks.messages.first().text, "Do you want to delete the Group \"Group 7\"?")
        << "a name not read yet is not shown as an empty one";
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.show.exists("groups/7.group"); }));
    EXPECT_TRUE(f.show.exists("groups/3.group"));
    EXPECT_TRUE(f.show.exists("groups/12.group"));
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowCount() == 2; }));
    ASSERT_TRUE(loaded());
}

TEST_P(GroupsEditor, TheMembersCellShowsItsWholeTextAsItsTooltip)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Members 1, 3, 5 ... 399: far wider than the column.
    ASSERT_TRUE(f.show.write("groups/20.group", GroupFile(20, 0, QByteArray(50, char(0xaa)).toHex().constData(), "Odd")));
    panel->SettingsButton_MenuAction(1);
    ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowCount() == 4; }));
    ASSERT_TRUE(loaded());
    const QString whole = list()->CellText(3, 3);
    ASSERT_TRUE(whole.startsWith("C: 1, 3, 5, ") && whole.endsWith(", 399")) << whole.toStdString();
    ASSERT_GT(list()->fontMetrics().horizontalAdvance(whole), list()->CellRect(3, 3).width()) << "the cell is cut";

    const QRect lastRow = list()->CellRect(3, 3);
    const struct
    {
        const char *name;
        QPoint at;
        QString tip;
    } cases[] = {
        // No tooltip has been shown yet for these (a hidden tip lingers a moment).
        { "name cell", list()->CellRect(3, 2).center(), QString() },
        { "below the rows", QPoint(lastRow.center().x(), lastRow.bottom() + 3 * lastRow.height()), QString() },
        { "short members", list()->CellRect(0, 3).center(), "C: 1-4, 9" },
        { "cut members", lastRow.center(), whole },
    };
    for (const auto &c : cases) {
        QHelpEvent help(QEvent::ToolTip, c.at, list()->viewport()->mapToGlobal(c.at));
        QApplication::sendEvent(list()->viewport(), &help);
        EXPECT_EQ(QToolTip::text(), c.tip) << c.name;
    }
    QToolTip::hideText();
}

// The properties' scroll bar shows only while they do not fit the view; beside
// properties that fit there is no empty bar, and they take its width.
// The member wizard hangs centred under its field where the page has room,
// moves aside where it would cover the panel's Cancel and Apply there, and
// goes above the field where no place under it is clear, also once grown for
// a custom pattern: for the pages of a 1,280 x 800 and an 800 x 600 window
// and of a 640 x 400 one (twice the scale on 1,280 x 800).
TEST_P(GroupsEditor, TheMemberWizardCoversNoneOfThePanelsButtons)
{
    ASSERT_NO_FATAL_FAILURE(open());
    GroupWizardHook::SetOpener([](QWidget *anchor, GroupWizardHook::Result result) {
        GroupWizardWindow::Open(anchor, std::move(result));
    });
    const struct
    {
        QSize page;
        bool under;
        bool centred;
    } cases[]
        = { { { 1120, 772 }, true, true }, { { 640, 572 }, true, false }, { { 480, 372 }, false, false } };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.page.width()).arg(c.page.height()).toStdString());
        f.form.resize(c.page);
        f.view->setGeometry(QRect(QPoint(), c.page));
        QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
        ASSERT_EQ(panel->RevertButton()->text(), "Cancel");
        QCoreApplication::processEvents();
        // A short page scrolls its properties: the user scrolls down to the members.
        panel->ScrollView()->setCurrentScrollPosition(panel->ScrollView()->contentHeight());
        QTest::mouseClick(properties()->EditButton(), Qt::LeftButton);
        QPointer<GroupWizardWindow> wizard;
        ASSERT_TRUE(TestSupport::waitFor([&] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *shown = qobject_cast<GroupWizardWindow *>(top); shown && shown->isVisible())
                    wizard = shown;
            return wizard != nullptr;
        }));
        QWidget *field = properties()->ChannelField();
        const QRect fieldPlace(field->mapToGlobal(QPoint(0, 0)), field->size());
        EXPECT_EQ(wizard->x() == GroupPattern::PlaceUnder(field, wizard->size()).x(), c.centred);
        for (bool grown : { false, true }) {
            if (grown) {
                wizard->UsingMenu()->setItemIndex(1);
                emit wizard->UsingMenu()->UserChanged();
            }
            const QRect place = wizard->frameGeometry();
            EXPECT_EQ(place.top() == fieldPlace.bottom(), c.under) << grown;
            EXPECT_EQ(place.bottom() == fieldPlace.top(), !c.under) << grown;
            for (QWidget *button : { static_cast<QWidget *>(panel->RevertButton()),
                                     static_cast<QWidget *>(panel->ApplyButton()) }) {
                const QRect buttonPlace(button->mapToGlobal(QPoint(0, 0)), button->size());
                EXPECT_FALSE(place.intersects(buttonPlace))
                    << "the wizard at " << place.y() << "-" << place.bottom() << " covers a button at "
                    << buttonPlace.y() << "-" << buttonPlace.bottom() << (grown ? ", grown" : "");
                // What the (800 x 600) screen shows at the button's centre.
                if (QGuiApplication::primaryScreen()->geometry().contains(buttonPlace)) {
                    EXPECT_EQ(QApplication::widgetAt(buttonPlace.center()), button) << "clickable";
                }
            }
        }
        wizard->close();
        QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
        ASSERT_EQ(panel->RevertButton()->text(), "Revert");
    }
}

TEST_P(GroupsEditor, ThePropertiesHaveAScrollBarOnlyWhenTheyDoNotFit)
{
    ASSERT_NO_FATAL_FAILURE(open());
    panel->resize(panel->width(), 760);
    ScrollContainer *view = panel->ScrollView();
    const struct
    {
        const char *name;
        qint64 splitter;
        bool fits;
    } cases[] = { { "a tall view", 0, true }, { "the bar pulled down", 2000, false }, { "up again", 0, true } };
    for (const auto &c : cases) {
        panel->Splitter()->setPosition(c.splitter);
        ASSERT_NO_FATAL_FAILURE(TestSupport::ExpectScrollBarOnlyWhenNeeded(view, properties(), c.fits, c.name));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, GroupsEditor, ::testing::Values(true, false), ModeName);

TEST_P(GroupsEditor, LeavingStoresPendingEditsWithoutAsking)
{
    ASSERT_NO_FATAL_FAILURE(open());
    select(0);
    type(properties()->NameField(), "Left behind");
    // Another panel takes the view: this one is suspended, its edit stored.
    auto *other = new GroupsEditorPanel;
    f.view->ShowPanel(other, QStringLiteral("other"));
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(panel->touched());
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(TestSupport::waitFor([&] { return QString(ReadGroup(f.show.read("groups/3.group"))->name) == "Left behind"; }));
    EXPECT_TRUE(f.hooks.messages.isEmpty()) << "no question";
    ASSERT_TRUE(loaded());

    // Back again: resumed, not listed anew, the fields as they were.
    GroupPropertiesPanel *before = properties();
    const int listings = f.host().started.filter("List").size();
    f.view->ShowPanel(panel, {});
    EXPECT_EQ(properties(), before);
    EXPECT_EQ(properties()->NameField()->text(), "Left behind");
    EXPECT_EQ(f.host().started.filter("List").size(), listings);
    // A second activation keeps its one properties panel.
    panel->NotifyPanelDidBecomeActive();
    EXPECT_EQ(properties(), before);
    ASSERT_TRUE(loaded());
}

TEST_P(GroupsEditor, ButtonsFollowTheTouchedState)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_FALSE(panel->ApplyButton()->isEnabled());
    EXPECT_FALSE(panel->RevertButton()->isEnabled());
    QMenu *menu = panel->SettingsButton_BuildMenu();
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions().at(0)->text(), "Duplicate Group\u2026");
    EXPECT_FALSE(menu->actions().at(0)->isEnabled()) << "no row selected";
    EXPECT_TRUE(menu->actions().at(2)->isEnabled());
    delete menu;

    // A row that never loaded (its saved copy missing): Apply without Revert.
    select(0);
    list()->rowData(0)->resCopy.reset();
    type(properties()->NameField(), "x");
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());
    EXPECT_TRUE(panel->ApplyButton()->isDefault());
    EXPECT_FALSE(panel->RevertButton()->isEnabled());
    // Return presses the default button.
    QTest::keyClick(properties()->NameField(), Qt::Key_Return);
    EXPECT_FALSE(panel->touched());
    ASSERT_TRUE(heardReloads(1));

    // The menu bar opened over the panel: File > New names the record and is enabled.
    QAction *fileNew = ActionRegistry::Action(QStringLiteral("FileNew"));
    ASSERT_TRUE(fileNew);
    fileNew->setEnabled(false);
    panel->MenuBarSelected();
    EXPECT_TRUE(fileNew->isEnabled());
    EXPECT_EQ(fileNew->text(), QStringLiteral("New Group\u2026"));
    // File > New, as the panel answers the menu.
    EXPECT_TRUE(panel->HandlesCommand("FileNew"));
    EXPECT_TRUE(panel->RunCommand("FileNew", -1));
    EXPECT_EQ(panel->newResource(), 13);
    EXPECT_EQ(properties()->NameField()->text(), "Untitled Group");
    EXPECT_EQ(panel->window()->focusWidget(), properties()->NumberField());
    // Escape presses Cancel: the new group goes.
    QTest::keyClick(properties()->NumberField(), Qt::Key_Escape);
    EXPECT_EQ(panel->newResource(), -1);
    ASSERT_TRUE(loaded());
}

TEST_P(GroupsEditor, SplitterTakesItsRememberedPlace)
{
    if (!PreferencesModule::Preferences())
        PreferencesModule::Initialize(QStringLiteral("Ostrand Vavazi"));
    PreferencesModule::Prefs *prefs = PreferencesModule::Preferences();
    const struct
    {
        const char *name;
        std::optional<qint64> stored;
        bool moves;
    } cases[] = { { "absent", std::nullopt, false }, { "0", 0, false }, { "negative", -5, false }, { "250", 250, true } };
    ASSERT_NO_FATAL_FAILURE(open());
    for (const auto &c : cases) {
        if (c.stored)
            prefs->SetIntegerValue(GroupsEditorPanel::kSplitterKey, *c.stored);
        else
            prefs->mPreferences.remove(GroupsEditorPanel::kSplitterKey);
        panel->Splitter()->setPosition(200);
        const qint64 before = panel->Splitter()->position();
        panel->NotifyPanelDidBecomeActive();
        EXPECT_EQ(panel->Splitter()->position(), c.moves ? 250 : before) << c.name;
        ASSERT_TRUE(loaded());
    }
    prefs->mPreferences.remove(GroupsEditorPanel::kSplitterKey);
}

// ---- Live only: the device's answers and messages

class GroupsEditorLive : public GroupsEditor
{ };

TEST_P(GroupsEditorLive, AFailedStoreLooksUnstored)
{
    DeviceDoubleOptions options;
    options.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'PUT'\">")
                           << QStringLiteral("Redirect 500 /sdcard/shows/Gala/groups/12.group") << QStringLiteral("</If>");
    ASSERT_NO_FATAL_FAILURE(open(options));
    select(2);
    type(properties()->NameField(), "Lost?");
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    // The mend: the error puts the saved copy back, touched again, the user told; no reload.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.hooks.messages.isEmpty(); }));
    EXPECT_EQ(f.hooks.messages.last().text, "Group 12 could not be stored.");
    EXPECT_TRUE(f.hooks.messages.last().explanation.contains("500"));
    EXPECT_TRUE(panel->touched());
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());
    EXPECT_EQ(properties()->NameField()->text(), "Lost?") << "the edit is kept for the next Apply";
    EXPECT_TRUE(reloads().isEmpty());
}

// The mend: a renumbering whose old file the device does not delete is not
// done, since both numbers would fire; the user is told once, no reload goes
// out, and the edit stays for the next Apply.
TEST_P(GroupsEditorLive, ARenumberingWhoseOldFileStaysIsToldOnce)
{
    DeviceDoubleOptions options;
    options.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'DELETE'\">")
                           << QStringLiteral("Redirect 500 /sdcard/shows/Gala/groups/3.group")
                           << QStringLiteral("</If>");
    ASSERT_NO_FATAL_FAILURE(open(options));
    select(0);
    type(properties()->NumberField(), "15");
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.hooks.messages.isEmpty(); }));
    ASSERT_TRUE(f.host().waitForIdle());
    ASSERT_EQ(f.hooks.messages.size(), 1);
    EXPECT_EQ(f.hooks.messages.first().text,
              "Group 15 was stored, but the old file of Group 3 could not be deleted.");
    EXPECT_TRUE(f.hooks.messages.first().explanation.contains("500"));
    EXPECT_TRUE(f.show.exists("groups/3.group"));
    EXPECT_TRUE(reloads().isEmpty()) << "the device keeps its tables";
    EXPECT_TRUE(panel->touched());
    EXPECT_TRUE(cells(1).contains("00000003/15")) << "the new number waits for the next Apply";
}

TEST_P(GroupsEditorLive, LiveColumnSelectsAGroupAndFollowsTheShow)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(connectWebSocket());
    // A click on the play button of group 12's row.
    const QPoint play = list()->CellRect(2, 0).center();
    QTest::mouseMove(list()->viewport(), play);
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, play);
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.commands().contains("U12"); }));
    EXPECT_EQ(list()->selectedRow(), -1) << "the play button does not select";

    // Not the device's running show: the column goes; GRLC is ignored then.
    f.host().active = false;
    ASSERT_TRUE(f.show.device.send("STAT"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->liveColumnVisible(); }));
    EXPECT_EQ(list()->columnWidths(), "0,72,40%");
    ASSERT_TRUE(f.show.write("groups/20.group", GroupFile(20, 0, "80", "Late")));
    ASSERT_TRUE(f.show.device.send("GRLC"));
    f.host().active = true;
    ASSERT_TRUE(f.show.device.send("STAT"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return panel->liveColumnVisible(); }));
    EXPECT_EQ(list()->RowCount(), 3);
    EXPECT_EQ(list()->columnWidths(), "30,72,40%");
    ASSERT_TRUE(f.show.device.send("GRLC"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowCount() == 4; }));
}

TEST_P(GroupsEditorLive, ASuspendedPanelHearsNothingFromTheDevice)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(connectWebSocket());
    ASSERT_TRUE(panel->liveColumnVisible());
    // Another panel takes the view; it hears "STAT" as this one did.
    auto *other = new GroupsEditorPanel;
    f.view->ShowPanel(other, QStringLiteral("other"));
    ASSERT_TRUE(other->liveColumnVisible());
    f.host().active = false;
    ASSERT_TRUE(f.show.device.send("STAT"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !other->liveColumnVisible(); }));
    EXPECT_TRUE(panel->liveColumnVisible()) << "the suspended panel no longer observes the device";

    // Resumed, it observes again.
    f.view->ShowPanel(panel, {});
    ASSERT_TRUE(f.show.device.send("STAT"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->liveColumnVisible(); }));
    f.host().active = true;
    ASSERT_TRUE(loaded());
}

INSTANTIATE_TEST_SUITE_P(Modes, GroupsEditorLive, ::testing::Values(true), ModeName);

} // namespace
