// Copy, cut and paste between resource lists through the clipboard, live and
// offline: what reaches the show folder, the questions and their answers.
#include "ResourceListFixture.h"
#include "controls/actions/ActionRegistry.h"
#include "editor/lists/ResourceBundle.h"
#include "show/records/CueResource.h"
#include "show/records/GroupResource.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace {

// Drives the list's edit commands and checks both ends of each: the bundle on the clipboard and
// the files in the show folder. The TEST_P cases start from files 1, 5 and 9, issue a command, let
// the recording hooks answer its question, then wait for the store or the delete, since both
// finish after the command has returned. The ResourceListNumbers cases need no show: they build a
// bare list in memory to check numbering, overwrite questions, keys, look-ups and menu state.
class ResourceListClipboard : public ResourceListTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ResourceListTest::SetUp());
        // A marker text: it replaces a bundle left by an earlier test, and finding it again proves
        // that a command copied nothing.
        QGuiApplication::clipboard()->setText("before");
        // With these numbers 5 is taken, 7 and 8 are free, and the highest is 9, so a paste as new
        // gets 10.
        for (qint64 id : { 1, 5, 9 })
            ASSERT_TRUE(writeTimer(id, QStringLiteral("T%1").arg(id)));
    }
    static void copyToClipboard(const QList<ResourcePtr> &records)
    {
        ResourceBundle bundle;
        for (const ResourcePtr &res : records)
            bundle.AddResource(res, res->resID, 0);
        bundle.CopyToClipboard();
    }
    static ResourcePtr timer(qint64 id, const QString &name)
    {
        auto made = std::make_shared<TimerResource>(id);
        made->name = name;
        return made;
    }
    // Parses the file in the show folder, so a test sees what was stored and not what the list
    // holds in memory.
    QString nameIn(const QString &file) const
    {
        TimerResource read;
        read.setStringValue(show.read(file));
        return read.name.text();
    }
    // Waits until the store has reached the show and the list has listed again.
    bool stored(const QString &file, const QString &name)
    {
        // The order counts. Just after a paste the last Loading value may still be the false of
        // the refresh before, so it says something only once the file holds the new name and the
        // host is idle.
        return TestSupport::waitFor([&] { return show.exists(file) && nameIn(file) == name; })
            && show.host->waitForIdle()
            && TestSupport::waitFor([&] { return !loading->isEmpty() && !loading->last().value(0).toBool(); });
    }
};

TEST_P(ResourceListClipboard, CopyWithNothingSelectedBeepsAndKeepsTheClipboard)
{
    ASSERT_TRUE(refresh());
    list->setSelectedRow(-1);
    // True even with nothing to copy: the list has handled the command, so it does not go on to
    // the window.
    EXPECT_TRUE(list->MenuEditCopy());
    EXPECT_EQ(hooks.beeps, 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
}

TEST_P(ResourceListClipboard, CutOfARowNotLoadedYetLoadsItBeforeDeletingTheFile)
{
    // Keeps the owner from starting the chain after the listing, so row 5 still holds an empty
    // placeholder when it is cut.
    owner->holdChain = true;
    ASSERT_TRUE(refresh());
    const int row = list->RowWithID(5, {}, 0);
    ASSERT_TRUE(list->rowData(row)->loading);
    list->setSelectedRow(row);
    EXPECT_TRUE(list->MenuEditCut());
    // The delete is the last step of a cut, so once the file is gone the clipboard must already
    // hold the loaded record.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !show.exists("timers/5.timer"); }));
    const auto bundle = ResourceBundle::GetFromClipboard();
    ASSERT_NE(bundle, nullptr);
    ASSERT_EQ(bundle->res.size(), 1);
    EXPECT_EQ(dynamic_cast<TimerResource *>(bundle->res[0].get())->name.text(), "T5")
        << "the record, not its empty placeholder";
    ASSERT_TRUE(TestSupport::waitFor([&] { return list->RowWithID(5, {}, 0) < 0; }))
        << "the delete's acknowledgement lists the folder again";
}

TEST_P(ResourceListClipboard, ACutWhoseLoadFailsCopiesAndDeletesNothing)
{
    owner->holdChain = true;
    ASSERT_TRUE(refresh());
    list->setSelectedRow(list->RowWithID(5, {}, 0));
    // Renamed after the listing: row 5 is still there to be cut, but reading its file fails.
    ASSERT_TRUE(QFile::rename(show.file("timers/5.timer"), show.file("timers/5.keep")));
    EXPECT_TRUE(list->MenuEditCut());
    ASSERT_TRUE(TestSupport::waitFor([&] { return !hooks.messages.isEmpty(); }));
    EXPECT_EQ(hooks.messages.first().text, "Timer 5 could not be copied.");
    // The clipboard is written only after the load has succeeded, so a failed cut leaves the
    // former content in place.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    EXPECT_TRUE(show.exists("timers/5.keep"));
}

TEST_P(ResourceListClipboard, PasteOfAFreeNumberStoresItWithoutAQuestion)
{
    ASSERT_TRUE(refresh());
    copyToClipboard({ timer(7, "Seven") });
    EXPECT_TRUE(list->MenuEditPaste());
    ASSERT_TRUE(stored("timers/7.timer", "Seven"));
    EXPECT_TRUE(hooks.messages.isEmpty());
    EXPECT_EQ(list->selectedRow(), list->RowWithID(7, {}, 0)) << "the re-listing selects it again";
}

TEST_P(ResourceListClipboard, PasteOfATakenNumberAsksAndActsOnEachAnswer)
{
    ASSERT_TRUE(refresh());
    copyToClipboard({ timer(5, "Pasted") });
    // Answers are button indexes in the order checked below: 0 is Replace, 1 Paste as New, 2
    // Cancel.
    hooks.answerNextMessages({ 2 });
    EXPECT_TRUE(list->MenuEditPaste());
    ASSERT_TRUE(TestSupport::waitFor([&] { return hooks.messages.size() == 1; }));
    const SystemHooks::Message question = hooks.messages.first();
    EXPECT_EQ(question.text, "Timer 5 already exists.");
    EXPECT_EQ(question.explanation,
              "Do you want to replace it with the one being pasted, or paste as a new timer?");
    EXPECT_EQ(question.buttons, (QStringList { "Replace", "Paste as New", "Cancel" }));
    // Lets work queued by the answer run first; otherwise the file could look unchanged merely
    // because nothing had happened yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(nameIn("timers/5.timer"), "T5") << "Cancel changes nothing";

    hooks.answerNextMessages({ 1 });
    list->MenuEditPaste();
    // The list holds 1, 5 and 9, so the copy becomes 9 + 1 = 10 and record 5 stays as it was.
    ASSERT_TRUE(stored("timers/10.timer", "Pasted")) << "Paste as New: the highest number and one";

    hooks.answerNextMessages({ 0 });
    list->MenuEditPaste();
    ASSERT_TRUE(stored("timers/5.timer", "Pasted")) << "Replace overwrites in place";
    // resCopy is the state Revert goes back to. If it still held "T5", a Revert after the paste
    // would bring back the replaced record.
    const MVResourceListRowDataRef row = list->rowData(list->RowWithID(5, {}, 0));
    ASSERT_NE(row->resCopy, nullptr);
    EXPECT_TRUE(row->resCopy->IsEqualTo(row->res.get())) << "Revert returns to the pasted state";
}

TEST_P(ResourceListClipboard, PasteTakesOnlyRecordsOfTheListsClass)
{
    ASSERT_TRUE(refresh());
    // Number 7 is free, so only the class of this record can keep it from being stored.
    auto group = std::make_shared<GroupResource>(7);
    copyToClipboard({ group, timer(8, "Eight") });
    // The owner is offered every record first, whatever its class.
    QStringList offered;
    list->resourceHandlers.PasteResource = [&](ResourcePtr &res) {
        offered << ResourceBundle::ClassNameOf(*res);
        // False means the owner did not take the record, and the list goes on with its own class
        // check: the group is dropped, the timer stored.
        return false;
    };
    EXPECT_TRUE(list->MenuEditPaste());
    ASSERT_TRUE(stored("timers/8.timer", "Eight"));
    EXPECT_EQ(offered, (QStringList { "GroupResource", "TimerResource" }));
    EXPECT_FALSE(show.exists("timers/7.group"));
    EXPECT_FALSE(show.exists("timers/7.timer"));
    EXPECT_EQ(list->RowWithID(7, {}, 0), -1);

    QGuiApplication::clipboard()->setText("text only");
    EXPECT_FALSE(list->MenuEditPaste()) << "no bundle: the command goes on to the window";
}

TEST(ResourceListNumbers, PasteAsNewOfACueRoundsUpToTheNextWholeCue)
{
    RecordingHooks hooks;
    QWidget form;
    MVResourceListBox list(&form);
    list.resourceName = "Cue";
    list.className = "CueResource";
    for (qint64 id : { 100, 321 })
        list.AddResourceWithID(id, std::make_shared<CueResource>(id), {}, 0, {});
    EXPECT_EQ(list.HighestID({}), 321);
    // The pasted cue has the taken number 100 and the highest row is 321. A Cue goes to the next
    // multiple of 100 above that, 400; a Preset takes 321 + 1 = 322.
    const struct
    {
        qint64 type;
        qint64 expected;
    } cases[] = { { CueResource::Cue, 400 }, { CueResource::Preset, 322 } };
    for (const auto &c : cases) {
        auto cue = std::make_shared<CueResource>(100);
        cue->type = c.type;
        hooks.answerNextMessages({ 1 });
        bool done = false;
        list.PasteResource(cue, [&] { done = true; });
        ASSERT_TRUE(TestSupport::waitFor([&] { return done; }));
        EXPECT_EQ(cue->resID, c.expected) << "type " << c.type;
        // Removes the pasted row so that the next case starts from 321 again; with 400 left in the
        // list, the preset would get 401.
        list.RemoveRow(list.RowWithID(c.expected, {}, 0));
    }
    // An empty list gives -1, which differs from 0, a number a row can have.
    EXPECT_EQ(MVResourceListBox().HighestID({}), -1);
}

TEST(ResourceListNumbers, TheOverwriteQuestionsAskOnlyForATakenNumber)
{
    RecordingHooks hooks;
    MVResourceListBox list;
    list.AddResourceWithID(5, std::make_shared<TimerResource>(5), {}, 0, {});
    std::optional<bool> answer;
    // Number 6 is free, so the callback runs before the call returns and the answer can be checked
    // without a wait.
    list.VerifyResourceCopy(6, "Timer 1", "Timer 6", {}, [&](bool ok) { answer = ok; });
    EXPECT_EQ(answer, true);
    auto moving = std::make_shared<TimerResource>(1);
    // The target is the record's own number and no row holds it, so the move is approved without a
    // question.
    moving->newResID = 1;
    answer.reset();
    list.VerifyResourceMove(moving, "Timer 1", "Timer 1", {}, [&](bool ok) { answer = ok; });
    EXPECT_EQ(answer, true);
    EXPECT_TRUE(hooks.messages.isEmpty());

    hooks.answerNextMessages({ 1 });
    // Without the reset the wait below would end at once on the answer of the call before.
    answer.reset();
    list.VerifyResourceCopy(5, "Timer 1", "Timer 5", {}, [&](bool ok) { answer = ok; });
    ASSERT_TRUE(TestSupport::waitFor([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
    EXPECT_EQ(hooks.messages.last().text,
              "Are you sure you want to copy Timer 1 to Timer 5 which will overwrite the existing Timer 5?");
    moving->newResID = 5;
    answer.reset();
    list.VerifyResourceMove(moving, "Timer 1", "Timer 5", {}, [&](bool ok) { answer = ok; });
    ASSERT_TRUE(TestSupport::waitFor([&] { return answer.has_value(); }));
    EXPECT_TRUE(*answer) << "Overwrite";
    EXPECT_EQ(hooks.messages.last().explanation, "This operation cannot be undone.");
}

TEST(ResourceListNumbers, DeleteKeysGoToDeleteSelectedItems)
{
    MVResourceListBox list;
    QSignalSpy deletes(&list, &MVResourceListBox::DeleteSelectedItems);
    QStringList keys;
    // Backspace and Delete are turned into the signal and do not reach this handler; other keys
    // do, by their lower-case text.
    list.handlers.KeyDown = [&](const QString &key) {
        keys << key;
        return false;
    };
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Backspace);
    QTest::keyClick(&list, Qt::Key_Delete);
    QTest::keyClick(&list, Qt::Key_A);
    EXPECT_EQ(deletes.size(), 2);
    EXPECT_EQ(keys, QStringList { "a" });
}

TEST(ResourceListNumbers, LookUpsFollowARowTheOwnerRenumbered)
{
    MVResourceListBox list;
    for (qint64 id : { 1, 5 })
        list.AddResourceWithID(id, std::make_shared<TimerResource>(id), {}, 0, {});
    const int row = list.RowWithID(5, {}, 0);
    ASSERT_GE(row, 0);
    // The owner writes into the row directly, without telling the list, so look-ups have to go by
    // what the row holds now and must no longer find 5.
    list.rowData(row)->resID = 6;
    auto other = std::make_shared<TimerResource>(6);
    list.rowData(row)->res = other;
    EXPECT_EQ(list.RowWithID(6, {}, 0), row);
    EXPECT_EQ(list.RowWithID(5, {}, 0), -1);
    EXPECT_EQ(list.RowWithResource(other), row);
    // -1 stands for no number and matches no row; likewise rowData gives null on either side of
    // the valid range instead of failing.
    EXPECT_EQ(list.RowWithID(-1, {}, 0), -1);
    EXPECT_EQ(list.rowData(-1), nullptr);
    EXPECT_EQ(list.rowData(list.RowCount()), nullptr);
}

TEST(ResourceListNumbers, TheEditMenuFollowsTheSelectionAndTheClipboardsClass)
{
    MVResourceListBox list;
    list.className = "TimerResource";
    list.AddResourceWithID(5, std::make_shared<TimerResource>(5), {}, 0, {});
    // The actions come from the registry and not from the list, so they keep their last state
    // until MenuBarSelected sets them again.
    QAction *copy = ActionRegistry::Action("EditCopy");
    QAction *paste = ActionRegistry::Action("EditPaste");
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(paste, nullptr);
    ResourceBundle bundle;
    bundle.AddResource(std::make_shared<TimerResource>(9), 9, 0);
    bundle.CopyToClipboard();
    list.setSelectedRow(-1);
    list.MenuBarSelected();
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_TRUE(paste->isEnabled());
    list.setSelectedRow(0);
    // The same bundle is still on the clipboard, so only the missing class can turn paste off
    // here.
    list.className.clear();
    list.MenuBarSelected();
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_FALSE(paste->isEnabled()) << "a list without a class never pastes";
    list.resourceHandlers.EnableMenuItems = [] { return true; };
    // Row 0 is selected, so the list itself would enable copy; it stays disabled because the
    // owner's handler returned true.
    copy->setEnabled(false);
    list.MenuBarSelected();
    EXPECT_FALSE(copy->isEnabled()) << "the owner set the items itself";
}

// Bool() runs each TEST_P case twice, as the fixture passes the parameter to the show's start; the
// plain TEST cases run once.
INSTANTIATE_TEST_SUITE_P(Modes, ResourceListClipboard, ::testing::Bool(), ModeName);

} // namespace
