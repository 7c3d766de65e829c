// The device file browser over the show's "web/" folder, live and offline:
// the tree, adding a file without replacing one, deleting after the question
// (or with Option held), the drop targets, the caption and failed listings.
#include "RecordingHooks.h"
#include "TestEditorHost.h"
#include "TestSupport.h"
#include "async/ShowFixture.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "editor/EditorHooks.h"
#include "editor/lists/MVFileBrowserDropTypes.h"
#include "editor/lists/MVFileBrowserListBox.h"

#include <QDragMoveEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

class FileBrowserTest : public ::testing::TestWithParam<bool>
{
protected:
    // Runs options() here and not in a constructor, so that a derived fixture's override is the
    // one used. The path, columns, controller and window are all set before a test asks for a
    // listing.
    void SetUp() override
    {
        ASSERT_TRUE(show.start(GetParam(), options()));
        // The recorded hooks are shared by the whole process, so what an earlier test left there
        // is cleared first.
        EditorHooks::ResetAll();
        // The form is the parent and deletes the list; the test keeps a plain pointer.
        list = new MVFileBrowserListBox(&form);
        list->path = "web/";
        list->setColumnCount(4);
        list->setHeadings({ "Name", "Size", "Kind", "Date" });
        list->setColumnWidths("40%,10%,25%,25%");
        list->setMorvantis(&show.controller);
        list->setEditorWindow(show.host.get());
        list->resize(600, 300);
        form.resize(600, 300);
        // The list must be shown and sized before cell rectangles can serve as drop points.
        form.show();
        connect();
    }
    void TearDown() override
    {
        // The detector is a single shared object. Without this reset, the Option key faked by one
        // test would stay held for the tests after it.
        ModifierKeyDetector::instance().setQuery(nullptr);
        EXPECT_TRUE(show.host->waitForIdle());
    }
    virtual DeviceDoubleOptions options() const { return {}; }
    // Updates are counted, not flagged, so a test can note the count, act, and wait for a higher
    // one without mistaking an earlier update for its own.
    void connect()
    {
        QObject::connect(list, &MVFileBrowserListBox::DirectoryUpdated, list, [this] { ++updates; });
        QObject::connect(list, &MVFileBrowserListBox::UpdateListCaption, list,
                         [this](const QString &caption) { captions << caption; });
    }
    // The count is taken before the refresh, so an update that comes at once is not missed.
    // Returns false if none comes in time.
    bool listed(const QString &folder)
    {
        const int before = updates;
        list->RefreshListing(folder);
        return TestSupport::waitFor([&] { return updates > before; });
    }
    // One line per row: a ">" for each level of depth, then name, size and kind, as in
    // ">site.css|7 bytes|CSS Document". The date is left out because it changes with each run.
    QStringList rows() const
    {
        QStringList all;
        for (int row = 0; row < list->RowCount(); ++row)
            all << QString(list->RowDepth(row), '>') + list->CellText(row, 0) + '|' + list->CellText(row, 1) + '|'
                    + list->CellText(row, 2);
        return all;
    }
    // Makes a file in the temporary folder and returns its full path. The QFile is closed on
    // return, so the bytes are on disk before the caller uses the path. A function with a result
    // cannot use ASSERT, hence EXPECT.
    QString local(const QString &name, const QByteArray &bytes)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // Sends enter, move and, if asked, drop straight to the viewport, in the order a real drag
    // has. A negative row means the empty space near the bottom edge, which needs a list short
    // enough not to reach it. The events are handled before sendEvent() returns, so the local mime
    // data outlives them.
    void dragTo(int row, const QStringList &files, bool drop)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &file : files)
            urls << QUrl::fromLocalFile(file);
        data.setUrls(urls);
        const QPoint at = row < 0 ? QPoint(10, list->viewport()->height() - 5) : list->CellRect(row, 0).center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &move);
        if (drop) {
            QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(list->viewport(), &dropped);
        }
    }

    // No index.html in the tests' folders: Apache would answer the listing with it.
    ShowFixtureOf<TestEditorHost> show;
    RecordingHooks hooks;
    QTemporaryDir folder;
    QWidget form;
    MVFileBrowserListBox *list = nullptr;
    int updates = 0;
    QStringList captions;
};

TEST_P(FileBrowserTest, ShowsTheFolderAsATreeOpenedInPlace)
{
    ASSERT_TRUE(show.write("web/page.html", "<html></html>"));
    ASSERT_TRUE(show.write("web/css/site.css", "body {}"));
    ASSERT_TRUE(show.mkpath("web/img"));
    ASSERT_TRUE(listed("web/"));
    // Folders come before files and show a dash for their size. The page is 13 bytes: 6 for the
    // opening tag and 7 for the closing one.
    EXPECT_EQ(rows(), (QStringList { "css|-|Folder", "img|-|Folder", "page.html|13 bytes|HTML Document" }))
        << rows().join(", ").toStdString();
    EXPECT_FALSE(list->CellText(2, 3).isEmpty()) << "the date";
    EXPECT_EQ(captions.last(), QString()) << "no selection";

    const int before = updates;
    list->setRowExpanded(0, true);
    ASSERT_TRUE(TestSupport::waitFor([&] { return updates > before; }));
    // The opened folder's file is put directly below it, so page.html moves from row 1 to a later
    // row.
    EXPECT_EQ(rows().value(1), ">site.css|7 bytes|CSS Document") << rows().join(", ").toStdString();
    EXPECT_EQ(list->rowData(1)->path, "web/css/site.css");
    EXPECT_EQ(list->RowDepth(1), 1);
    list->setSelectedRow(1);
    list->SendListCaption();
    EXPECT_EQ(captions.last(), "/show/web/css/site.css");

    // Removed on disk behind the list's back, so only the next listing can find out.
    ASSERT_TRUE(QFile::remove(show.file("web/page.html")));
    ASSERT_TRUE(listed("web/"));
    EXPECT_EQ(list->RowWithPath("web/page.html"), -1) << "gone from the device, gone from the list";
    // The look-up ignores case: the path was listed in lower case and is found in upper case.
    EXPECT_GE(list->RowWithPath("WEB/CSS/SITE.CSS"), 0) << "rows of the opened folder stay";
}

TEST_P(FileBrowserTest, NewNeverStoresOverAFileOfTheSameName)
{
    ASSERT_TRUE(show.write("web/bell.wav", "old"));
    ASSERT_TRUE(listed("web/"));
    // The selected row is a file directly in "web/", so the new file belongs in that folder.
    list->setSelectedRow(0);
    hooks.answerNextFiles({ local("bell.wav", "new") });
    list->DoNew();
    // The name is taken, so a number goes before the extension: "bell.wav" becomes "bell 2.wav".
    ASSERT_TRUE(TestSupport::waitFor([&] { return show.exists("web/bell 2.wav"); }));
    EXPECT_EQ(show.read("web/bell 2.wav"), "new");
    EXPECT_EQ(show.read("web/bell.wav"), "old");
    // The file can be on the device before the list has read the folder again, so the row gets a
    // wait of its own.
    ASSERT_TRUE(TestSupport::waitFor([&] { return list->RowWithPath("web/bell 2.wav") >= 0; }));
    EXPECT_EQ(hooks.fileChoosers.first().title, "Select a File to Add");
    EXPECT_EQ(hooks.fileChoosers.first().actionButton, "Add");
    EXPECT_EQ(hooks.fileChoosers.first().startFolder,
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // No hidden ".adding-" file may remain once the new file has its final name.
    EXPECT_FALSE(show.exists("web/.adding-bell.wav"));

    // No answer is queued this time, which the chooser hook treats as a cancel.
    list->DoNew();
    EXPECT_EQ(hooks.fileChoosers.size(), 2) << "cancelled: nothing more";
}

TEST_P(FileBrowserTest, DeleteAsksUnlessOptionIsHeld)
{
    ASSERT_TRUE(show.write("web/a.txt", "a"));
    ASSERT_TRUE(show.write("web/b.txt", "b"));
    ASSERT_TRUE(show.mkpath("web/css"));
    ASSERT_TRUE(listed("web/"));
    list->setSelectedRow(list->RowWithPath("web/a.txt"));
    // Answers are button numbers: 1 is Cancel here and 0 goes ahead with the delete.
    hooks.answerNextMessages({ 1 });
    list->DoDelete();
    ASSERT_TRUE(TestSupport::waitFor([&] { return hooks.messages.size() == 1; }));
    EXPECT_EQ(hooks.messages.first().text, "Do you want to delete the file \"a.txt\"?");
    EXPECT_EQ(hooks.messages.first().explanation, "This operation cannot be undone.");
    // Gives a delete started by mistake a turn to run before the file is looked for.
    QCoreApplication::processEvents();
    EXPECT_TRUE(show.exists("web/a.txt")) << "Cancel";

    // Folder rows are found by a path with a trailing slash. The row is looked up again before
    // each delete, as the row numbers shift when entries go.
    list->setSelectedRow(list->RowWithPath("web/css/"));
    hooks.answerNextMessages({ 0 });
    list->DoDelete();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !show.exists("web/css"); }));
    EXPECT_EQ(hooks.messages.last().text, "Do you want to delete the directory \"css\"?");
    ASSERT_TRUE(TestSupport::waitFor([&] { return list->RowWithPath("web/css/") < 0; }));

    // Fakes a held Option key. No message answer is queued for this delete, since no question may
    // appear.
    ModifierKeyDetector::instance().setQuery([] { return true; });
    list->setSelectedRow(list->RowWithPath("web/b.txt"));
    list->DoDelete();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !show.exists("web/b.txt"); }));
    EXPECT_EQ(hooks.messages.size(), 2) << "no question with Option held";
}

TEST_P(FileBrowserTest, DropsUploadIntoTheFolderUnderThePointer)
{
    ASSERT_TRUE(show.write("web/page.html", "x"));
    ASSERT_TRUE(show.write("web/css/site.css", "x"));
    ASSERT_TRUE(listed("web/"));
    const int before = updates;
    // The folder is opened first so that the file inside it has a row to drop on.
    list->setRowExpanded(list->RowWithPath("web/css/"), true);
    ASSERT_TRUE(TestSupport::waitFor([&] { return updates > before; }));
    const QString file = local("logo.png", "png");
    const QString root = show.host->showPath();
    // A file row stands for the folder that holds it, a folder row for itself, and empty space for
    // the list's own folder. An empty onPath selects that last case.
    const struct
    {
        QString onPath;
        QString destination;
    } cases[] = {
        { "web/css/site.css", root + "web/css/" },
        { "web/css/", root + "web/css/" },
        { "web/page.html", root + "web/" },
        { QString(), root + "web/" },
    };
    for (const auto &c : cases) {
        // Cleared on each pass so that the comparison sees this drop's upload alone.
        EditorHooks::Recorded().clear();
        dragTo(c.onPath.isEmpty() ? -1 : list->RowWithPath(c.onPath), { file }, true);
        EXPECT_EQ(EditorHooks::Recorded(), QStringList { "Upload " + c.destination + ": " + file })
            << c.onPath.toStdString();
        // -1 means no row is marked as the drop target any more.
        EXPECT_EQ(list->dragOverRow(), -1);
    }
    EditorHooks::Recorded().clear();
    QMimeData text;
    text.setText("not a file");
    QDropEvent dropped(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &dropped);
    EXPECT_TRUE(EditorHooks::Recorded().isEmpty()) << "only local files are taken";
}

TEST_P(FileBrowserTest, TakesDropsOnlyOnceOpened)
{
    // This list never gets a controller or a window, which is what sets it apart from the
    // fixture's list.
    MVFileBrowserListBox unopened;
    EXPECT_FALSE(unopened.viewport()->acceptDrops()) << "no drop types before it opens";
    EXPECT_TRUE(list->viewport()->acceptDrops());
    EXPECT_EQ(MVFileBrowserDropTypes::All(), "special/any");
    // Runs again after the types were already read, and must leave them as they were.
    MVFileBrowserDropTypes::_Initialize();
    EXPECT_EQ(MVFileBrowserDropTypes::Any().name, "special/any");
    EXPECT_EQ(MVFileBrowserDropTypes::Any().conformsTo, "public.data");
    EXPECT_FALSE(MVFileBrowserDropTypes::Any().imported);
}

// The upload window writes past the window's file requests, and a cancelled
// or failed upload never finishes: its first files are in the show all the same.
TEST_P(FileBrowserTest, AnUploadMarksAnArchiveChangedAsItStarts)
{
    ASSERT_TRUE(listed("web/"));
    const QString file = local("logo.png", "png");
    // A bundle path on the host stands for a show kept in an archive; an empty one for a show that
    // is not, which must get no mark.
    for (const bool archive : { false, true }) {
        show.host->bundle = archive ? "/tmp/Gala.mv2" : "";
        show.host->changedMarks = 0;
        EditorHooks::Recorded().clear();
        list->DoUploadFiles(show.host->showPath() + "web/", { file });
        ASSERT_EQ(EditorHooks::Recorded().size(), 1) << "the upload window opens";
        // Checked without running the event loop, so the mark must be set within DoUploadFiles().
        EXPECT_EQ(show.host->changedMarks, archive ? 1 : 0) << archive;
    }
}

TEST_P(FileBrowserTest, AFinishedUploadListsItsFolder)
{
    ASSERT_TRUE(show.write("web/css/site.css", "x"));
    ASSERT_TRUE(listed("web/"));
    // Written after the listing, so its row can only come from the listing that the finished
    // upload sets off.
    ASSERT_TRUE(show.write("web/new.js", "x"));
    const int before = updates;
    // The upload reports the full device path, while the list's rows use paths relative to the
    // show, such as "web/new.js". The handler has to bring the two together.
    list->HandleUploadFinished(show.host->showPath() + "web/");
    ASSERT_TRUE(TestSupport::waitFor([&] { return updates > before; }));
    EXPECT_GE(list->RowWithPath("web/new.js"), 0);
    const int opened = updates;
    list->setRowExpanded(list->RowWithPath("web/css/"), true);
    ASSERT_TRUE(TestSupport::waitFor([&] { return updates > opened; }));
    list->HandleCollapseRowForPath(show.host->showPath() + "web/css/");
    EXPECT_FALSE(list->RowExpanded(list->RowWithPath("web/css/")));
}

// A missing folder lists as an empty one and is not made: a file stored there makes it.
TEST_P(FileBrowserTest, AMissingFolderListsEmptyAndIsNotMade)
{
    QSignalSpy loading(list, &MVFileBrowserListBox::Loading);
    ASSERT_TRUE(listed("web/"));
    EXPECT_EQ(list->RowCount(), 0);
    // The last Loading signal must carry false, or the list would look busy for ever.
    EXPECT_FALSE(loading.last().value(0).toBool());
    // Lets any request still under way finish first, so that a folder made late would also be
    // caught.
    ASSERT_TRUE(show.host->waitForIdle());
    EXPECT_FALSE(QFileInfo::exists(show.file("web"))) << "the listing made the folder";
}

class FileBrowserFailure : public FileBrowserTest
{
protected:
    DeviceDoubleOptions options() const override
    {
        DeviceDoubleOptions o;
        // This Apache directive answers 500 for the folder and everything below it, so the listing
        // fails on the server's side while the show itself still opens.
        o.cardDirectives << QStringLiteral("Redirect 500 /sdcard/shows/Gala/web");
        return o;
    }
};

TEST_P(FileBrowserFailure, AFailedListingEndsAndSaysSo)
{
    QSignalSpy failed(list, &MVFileBrowserListBox::ListingFailed);
    QSignalSpy loading(list, &MVFileBrowserListBox::Loading);
    // Calls the list directly, because listed() waits for DirectoryUpdated and this test waits for
    // the failure signal instead.
    list->RefreshListing("web/");
    ASSERT_TRUE(TestSupport::waitForSignal(failed));
    // The signal's first value is the HTTP status that the directive set.
    EXPECT_EQ(failed.first().value(0).toLongLong(), 500);
    EXPECT_FALSE(loading.last().value(0).toBool());
}

INSTANTIATE_TEST_SUITE_P(Modes, FileBrowserTest, ::testing::Bool(), ModeName);
// Runs only with the parameter true, as the failure comes from a server directive and needs the
// live mode.
INSTANTIATE_TEST_SUITE_P(Modes, FileBrowserFailure, ::testing::Values(true), ModeName);

} // namespace
