// Every kind of change a user makes to an offline show reaches its archive
// when the window goes, as an applied edit does: the change is made through
// the real editor, the window is closed as the user closes it or the program
// ends with it open, and the archive is read back.
#include "AppTestSupport.h"
#include "CaseNames.h"
#include "RunningShowFixture.h"

#include "editor/config/DMXEditorPanel.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/panels/EditorPanelScrollContainer.h"
#include "editors/cues/CuesEditorPanel.h"
#include "editors/patch/DMXFixtureEditorPanel.h"
#include "controls/actions/CommandTarget.h"
#include "controls/lists/SuperListBox.h"
#include "show/archive/MorvantisProjectArchiver.h"
#include "show/config/MVPatchConfig.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

namespace {

// Runs eight edits against two ways of ending, sixteen tests in all, and judges each with one
// check used three times. An entry of kChanges names the page to open, the edit to make and the
// traces it leaves; an entry of kEndings takes the window down. The test body packs a small show,
// opens it and makes the edit. Landed must be false for the source folder, then become true for
// the working folder, and at last be true for the unpacked archive. A failure thus shows whether
// the edit or the packing lost the change.
struct Change
{
    const char *name;
    const char *page; // where the window goes first
    std::function<void(EditorWindow *, RecordingHooks &)> make;
    const char *gone; // in the working folder and then the archive; "" for none
    // A path that must exist, or a phrase beginning with "patch.cfg", which Landed takes as a test
    // of the patch file's content.
    const char *made;
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failure would
// show the struct's raw bytes.
void PrintTo(const Change &change, std::ostream *out)
{
    *out << change.name;
}

// Gives the cue page once its list has rows and none is dirty. An empty list counts as not ready,
// so a stack without cues would run into the time limit. The expectations do not stop the caller:
// null comes back for another kind of page, and after a timeout the panel is still returned.
CuesEditorPanel *CuesPage(EditorWindow *window)
{
    auto *panel = qobject_cast<CuesEditorPanel *>(window->currentPanel());
    EXPECT_TRUE(panel);
    if (panel) {
        EXPECT_TRUE(QTest::qWaitFor([panel] {
            MVResourceListBox *list = panel->ObjectList();
            if (list->RowCount() == 0)
                return false;
            for (int row = 0; row < list->RowCount(); ++row)
                if (list->rowData(row)->dirty)
                    return false;
            return true;
        }, TestSupport::kProgramWaitMs));
    }
    return panel;
}

// The patch page sits inside the DMX shell's scroll container, so it is looked up anew on every
// poll until it has its stored copy and at least one row. On a timeout the result may be null or a
// page that is not ready, with the failure already recorded.
DMXFixtureEditorPanel *PatchPage(EditorWindow *window)
{
    auto *shell = qobject_cast<DMXEditorPanel *>(window->currentPanel());
    EXPECT_TRUE(shell);
    if (!shell)
        return nullptr;
    DMXFixtureEditorPanel *page = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        page = qobject_cast<DMXFixtureEditorPanel *>(shell->ScrollView()->currentPanel());
        return page && page->storedCopy() && page->FixtureList()->RowCount() > 0;
    }, TestSupport::kProgramWaitMs));
    return page;
}

const Change kChanges[] = {
    { "DeletingACue", "Cues/Main",
      [](EditorWindow *w, RecordingHooks &hooks) {
          CuesEditorPanel *panel = CuesPage(w);
          ASSERT_TRUE(panel);
          panel->ObjectList()->SelectRowWithID(100);
          // Without this check an ID missing from the list would show up only later, as a delete
          // that changed nothing.
          ASSERT_GE(panel->ObjectList()->selectedRow(), 0);
          // Answers are meant for the next messages, so this one is queued before the delete is
          // called.
          hooks.answerNextMessages({ 0 });
          panel->DeleteSelectedCue();
      },
      "cues/Main/1.00.cue", "cues/Main/2.00.cue" },
    { "DuplicatingACue", "Cues/Main",
      [](EditorWindow *w, RecordingHooks &) {
          CuesEditorPanel *panel = CuesPage(w);
          ASSERT_TRUE(panel);
          // IDs are cue numbers in hundredths: 100 is 1.00.cue and the copy, 300, is expected as
          // 3.00.cue.
          panel->DuplicateHandler(100, 300);
      },
      "", "cues/Main/3.00.cue" },
    { "PastingACue", "Cues/Main",
      [](EditorWindow *w, RecordingHooks &) {
          CuesEditorPanel *panel = CuesPage(w);
          ASSERT_TRUE(panel);
          panel->ObjectList()->SelectRowWithID(200);
          ASSERT_TRUE(static_cast<CommandTarget *>(panel->ObjectList())->RunCommand("EditCopy", 0));
          w->NavigateTo("Cues/Encore");
          // Fetched again after the navigation, so that the paste goes to the Encore list and not
          // to the one copied from. The cue keeps its number there: ID 200 becomes
          // cues/Encore/2.00.cue.
          panel = CuesPage(w);
          ASSERT_TRUE(panel);
          ASSERT_TRUE(static_cast<CommandTarget *>(panel->ObjectList())->RunCommand("EditPaste", 0));
      },
      "", "cues/Encore/2.00.cue" },
    { "MakingACueStack", "Cues/Main",
      [](EditorWindow *w, RecordingHooks &) {
          CuesEditorPanel *panel = CuesPage(w);
          ASSERT_TRUE(panel);
          // The expected path is the stack's folder itself, so a stack without cues must survive
          // the packing too.
          panel->CreateNewCueStackHandler("Act 2");
      },
      "", "cues/Act 2" },
    { "RenamingACueStack", "Cues/Encore",
      [](EditorWindow *w, RecordingHooks &) {
          CuesEditorPanel *panel = CuesPage(w);
          ASSERT_TRUE(panel);
          panel->RenameCueStackHandler("Encore", "Finale");
      },
      "cues/Encore", "cues/Finale/1.00.cue" },
    { "DeletingACueStack", "Cues/Encore",
      [](EditorWindow *w, RecordingHooks &) {
          CuesEditorPanel *panel = CuesPage(w);
          ASSERT_TRUE(panel);
          // The made path, cues/Main/1.00.cue, is in the show from the start. This case therefore
          // rests on cues/Encore vanishing, while the made path shows that the other stack was
          // left alone.
          panel->DeleteCueStackHandler();
      },
      "cues/Encore", "cues/Main/1.00.cue" },
    { "DeletingAPatchedFixture", "SETTINGS/DMX/Fixture Patch",
      [](EditorWindow *w, RecordingHooks &) {
          DMXFixtureEditorPanel *page = PatchPage(w);
          ASSERT_TRUE(page);
          // Index 1 is Spot, the second name given to PatchOf; the list's row is looked up from it
          // instead of being assumed equal.
          page->FixtureList()->setSelectedRow(int(page->FindRowByFixtureIndex(1)));
          page->DoDeleteSelectedFixtures();
          page->DoApply();
      },
      "", "patch.cfg without Spot" },
    { "RenamingAPatchedFixture", "SETTINGS/DMX/Fixture Patch",
      [](EditorWindow *w, RecordingHooks &) {
          DMXFixtureEditorPanel *page = PatchPage(w);
          ASSERT_TRUE(page);
          // A copy is altered and put back at index 0, so Wash keeps its number, channel and uuid
          // and only its name changes.
          PatchedFixture fixture = *page->patch()->PatchedFixtureAt(0);
          fixture.name = QStringLiteral("Front wash");
          page->patch()->SetPatchedFixture(0, fixture);
          page->CheckTouched();
          page->DoApply();
      },
      "", "patch.cfg with Front wash" },
};

// Builds the patch file's text through the config class itself. For Wash and Spot the fixture
// numbers are 1 and 2 and the start channels 1 and 9.
QByteArray PatchOf(const QStringList &names)
{
    MVPatchConfig patch(nullptr, QString());
    qint64 channel = 1;
    for (const QString &name : names) {
        PatchedFixture fixture;
        fixture.fixtureNumber = patch.PatchedFixtureCount() + 1;
        fixture.startChannel = channel;
        channel += 8;
        fixture.uuid = 0x1234;
        fixture.name = name;
        // Setting at the index equal to the count appends, which also moves the next fixture's
        // number on by one.
        patch.SetPatchedFixture(patch.PatchedFixtureCount(), fixture);
    }
    return patch.config->StringValue(0);
}

// A file that cannot be opened reads as empty, so callers cannot tell it from an empty one.
QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a case leaves in a show folder: its removed path gone, its made one there.
bool Landed(const Change &change, const QString &folder)
{
    // The path is tested only when there is one: an empty name would resolve to the folder itself,
    // which exists, and the case could never land.
    if (*change.gone && QFileInfo::exists(QDir(folder).filePath(change.gone)))
        return false;
    const QString made = QString::fromLatin1(change.made);
    if (made.startsWith("patch.cfg")) {
        const QByteArray patch = Read(QDir(folder).filePath(MVPatchConfig::kPatchPath));
        // Wash must still be present, because a missing or empty patch file also contains no Spot.
        return made.endsWith("without Spot") ? !patch.contains("Spot") && patch.contains("Wash")
                                             : patch.contains("Front wash");
    }
    return QFileInfo::exists(QDir(folder).filePath(made));
}

// The ways a window goes: the user's close, and the program's end with the
// window still open (the navigator closed, a quit, the session ending).
struct Ending
{
    const char *name;
    std::function<void(App *, EditorWindow *)> close;
};

const Ending kEndings[] = {
    { "ClosingTheWindow", [](App *, EditorWindow *w) { w->close(); } },
    // As main does once its loop has ended: the application's close, then
    // every window still there deleted.
    { "EndingTheProgram",
      [](App *app, EditorWindow *w) {
          // Closing may already have destroyed the window. The guarded pointer is then null and
          // deleting it does nothing, where the plain pointer would be deleted twice.
          const QPointer<EditorWindow> window(w);
          app->Closing();
          delete window.data();
      } },
};

void PrintTo(const Ending &ending, std::ostream *out)
{
    *out << ending.name;
}

class OfflineChanges : public AppFixture, public ::testing::WithParamInterface<std::tuple<Change, Ending>>
{
};

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Change, Ending>> &info)
{
    // Joins both names, as in DeletingACue and ClosingTheWindow, so that each pair gets a test
    // name of its own.
    return TestSupport::caseName(std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name);
}

} // namespace

TEST_P(OfflineChanges, ReachTheArchiveWhenTheWindowCloses)
{
    const auto &[change, ending] = GetParam();
    RegisterPanelsAsTheStartUpDoes();
    const QString source = temp.path() + "/source";
    ASSERT_TRUE(SmokeShow::WriteShow(source));
    ASSERT_TRUE(SmokeShow::Write(source + "/" + MVPatchConfig::kPatchPath, PatchOf({ "Wash", "Spot" })));
    const QString show = temp.path() + "/Show.mv2";
    ASSERT_TRUE(MorvantisProjectArchiver::PackProject(source, show));
    // A show that already met the check would let the test pass with no change made.
    ASSERT_FALSE(Landed(change, source));

    app->OpenOfflineShowFile(show);
    ASSERT_TRUE(waitForWindows(1));
    // Becomes null when the window is destroyed, which is what the wait after the ending looks
    // for.
    QPointer<EditorWindow> window = qobject_cast<EditorWindow *>(app->mEditorWindowList[0].editorWindow);
    ASSERT_TRUE(window);
    const QString folder = window->property("workingFolder").toString();
    window->show();
    // The stacks must be listed and the queued work done before navigating, since the page asked
    // for may be one of those stacks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->asyncIdle() && !window->listingStacks(); }, TestSupport::kProgramWaitMs));
    window->NavigateTo(QString::fromLatin1(change.page));
    // A failed ASSERT inside the edit leaves only its lambda; the test goes on to the wait below.
    change.make(window, hooks);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Landed(change, folder) && window->asyncIdle(); }, TestSupport::kProgramWaitMs))
        << "the change reaches the working folder";

    ending.close(app.get(), window);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // A deletion posted by deleteLater can stay pending until an outer event loop runs, so it
        // is delivered by hand on each poll. After EndingTheProgram the window is already gone and
        // the wait ends at once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }, TestSupport::kProgramWaitMs));
    // A reported save failure is shown with its text before the archive is looked at, which tells
    // a failed pack from one that left the change out.
    for (const SystemHooks::Message &message : hooks.messages)
        EXPECT_FALSE(message.text.startsWith("Unable to save")) << message.text.toStdString();
    const QString unpacked = temp.path() + "/unpacked";
    ASSERT_TRUE(QDir().mkpath(unpacked));
    ASSERT_TRUE(MorvantisProjectArchiver::UnpackProject(show, unpacked));
    EXPECT_TRUE(Landed(change, unpacked)) << "the archive holds the change";
}

INSTANTIATE_TEST_SUITE_P(Kinds, OfflineChanges, ::testing::Combine(::testing::ValuesIn(kChanges), ::testing::ValuesIn(kEndings)),
                         CaseName);
