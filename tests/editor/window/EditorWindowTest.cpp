// The show editor window over a real device object: live at the device
// double, an offline show unpacked from an archive, an offline show folder.
#include "ShowWindowTest.h"
#include "ClosingWindows.h"
#include "DeviceDouble.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "controls/actions/CommandChain.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/WindowShield.h"
#include "controls/sourcelist/SourceList.h"
#include "controls/splitter/SmartSplitter.h"
#include "device/controller/Morvantis.h"
#include "editor/panels/EditorPanelView.h"
#include "editor/panels/MVEditorPanel.h"
#include "editor/EditorHooks.h"
#include "editor/window/EditorWindow.h"
#include "show/archive/MorvantisProjectArchiver.h"
#include "show/config/MVShowConfig.h"
#include "show/records/Resource.h"
#include "transport/webdav/MVWebDAVListener.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every answer as one line, the user data last.
class Answers : public MVWebDAVListener
{
public:
    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override
    {
        lines << QStringLiteral("ack %1 %2 %3").arg(path).arg(kind).arg(userData.toString());
    }
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &, qint64, bool isFolder,
                                   const QVariant &userData) override
    {
        lines << QStringLiteral("item %1 %2 %3").arg(name).arg(isFolder).arg(userData.toString());
        // An entry with an empty name ends a listing, so the last line of a finished listing reads
        // "item  0 list", with two spaces around the empty name.
        if (name.isEmpty())
            ended = true;
    }
    void FILE_ReceiveError(qint64 code, const QString &, const QVariant &userData) override
    {
        // The message text is dropped and the code kept. The line has to begin with "error",
        // because the tests tell a failed request by that prefix.
        lines << QStringLiteral("error %1 %2").arg(code).arg(userData.toString());
    }
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData) override
    {
        lines << QStringLiteral("data %1 %2").arg(object.toString(), userData.toString());
    }
    QStringList lines;
    // Set by the end entry and not cleared again, so one object can follow one listing only.
    bool ended = false;
};

// A resource held in memory. Directory, number and extension together make its path in the show:
// "records/" + 9 + ".rec" is the records/9.rec that the request test reads back.
class Record : public Resource
{
public:
    Record()
    {
        directory = QStringLiteral("records/");
        resID = 9;
    }
    QString FileExtension() const override { return QStringLiteral(".rec"); }
    QByteArray StringValue() const override { return mBytes; }
    void setStringValue(const QByteArray &bytes) override { mBytes = bytes; }

private:
    QByteArray mBytes = "record";
};

// Adds nothing to its base but a suite name of its own. The window, the device, the show's folder
// and read() come from ShowWindowTest, and the parameter says how the show is held.
class EditorWindowTest : public ShowWindowTest
{
};

} // namespace

// The steps share one show and build on each other, so their order matters: a.txt is stored,
// loaded and copied to b.txt, b.txt is moved to c.txt and c.txt deleted. At the end a.txt is left
// and the other two are gone.
TEST_P(EditorWindowTest, RequestsCarryTheShowPathAndOnlyWritesToAnArchiveMarkItChanged)
{
    struct Step
    {
        const char *name;
        // True for a request that changes the show; in archive mode such a step must mark the
        // window modified.
        bool writes;
        std::function<bool(EditorWindow *, Answers *, const QVariant &)> request;
        // The exact last line expected, or empty where the step only has to end without an error.
        QString lastAnswer;
    };
    // One object serves the store and the load; both lambdas hold a share of it.
    const auto record = std::make_shared<Record>();
    const Step steps[] = {
        { "list", false, [](EditorWindow *w, Answers *a, const QVariant &d) { return w->GetDirectoryListingFromPath("functions/", a, d); }, "item  0 list" },
        { "store", true, [](EditorWindow *w, Answers *a, const QVariant &d) { return w->RequestStoreFile("a.txt", "hello", a, d); }, "ack a.txt 4 store" },
        { "load", false, [](EditorWindow *w, Answers *a, const QVariant &d) { return w->RequestLoadFile("a.txt", a, d); }, "data hello load" },
        { "copy", true, [](EditorWindow *w, Answers *a, const QVariant &d) { return w->RequestCopyFile("a.txt", "b.txt", a, d); }, "ack a.txt,b.txt 5 copy" },
        { "move", true, [](EditorWindow *w, Answers *a, const QVariant &d) { return w->RequestMoveFile("b.txt", "c.txt", a, d, true); }, "ack b.txt,c.txt 3 move" },
        { "create", true, [](EditorWindow *w, Answers *a, const QVariant &d) { return w->RequestCreateDirectory("new/", a, d); }, "ack new/ 1 create" },
        { "delete", true, [](EditorWindow *w, Answers *a, const QVariant &d) { return w->RequestDeletePath("c.txt", a, d); }, "ack c.txt 2 delete" },
        { "storeResource", true, [record](EditorWindow *w, Answers *a, const QVariant &d) { return w->RequestStoreResource(record, a, d); }, "" },
        { "loadResource", false, [record](EditorWindow *w, Answers *a, const QVariant &d) { return w->RequestLoadResource(record, a, d); }, "" },
    };
    // Stays true from the first write on. "list" runs before any write and must leave an archive
    // unmarked, while "load" reads after "store" and must still find it marked.
    bool written = false;
    for (const Step &step : steps) {
        // A fresh listener for each step, so every line it holds should belong to that step's
        // request.
        Answers answers;
        // The step's name travels as the user data and has to come back with each answer, which
        // the suffix check below relies on.
        ASSERT_TRUE(step.request(window, &answers, QString::fromLatin1(step.name))) << step.name;
        written = written || step.writes;
        // Checked before waiting for the answer: the mark is set when the request is made, not
        // when the device confirms it.
        EXPECT_EQ(window->isWindowModified(), GetParam() == ShowMode::Archive && written) << step.name;
        // A listing sends several lines and is complete only at its end entry; the other requests
        // are complete with their first line. Stopping at a listing's first line could compare an
        // entry with the expected end.
        ASSERT_TRUE(TestSupport::waitFor([&] { return !answers.lines.isEmpty() && (answers.ended || step.name != QLatin1String("list")); }))
            << step.name;
        for (const QString &line : answers.lines)
            EXPECT_TRUE(line.endsWith(QLatin1Char(' ') + QLatin1String(step.name))) << line.toStdString();
        EXPECT_FALSE(answers.lines.last().startsWith("error")) << answers.lines.last().toStdString();
        if (!step.lastAnswer.isEmpty()) {
            EXPECT_EQ(answers.lines.last(), step.lastAnswer) << step.name;
        }
    }
    // What reached the show's own folder.
    EXPECT_EQ(read("a.txt"), "hello");
    EXPECT_EQ(read("c.txt"), "<missing>");
    EXPECT_EQ(read("b.txt"), "<missing>");
    EXPECT_TRUE(QFileInfo(QDir(folder).filePath("new")).isDir());
    EXPECT_EQ(read("records/9.rec"), "record");

    // No listener: forwarded all the same.
    EXPECT_TRUE(window->RequestStoreFile("quiet.txt", "q", nullptr, QVariant()));
    // Without a listener no answer can be waited for, so the file itself is polled until the
    // content arrives.
    EXPECT_TRUE(TestSupport::waitFor([&] { return read("quiet.txt") == "q"; }));
}

// Follows one window from its registration with the device to the end of its closing sequence,
// then checks that the device holds nothing of it any more: no window in the list, no active
// window, no cached authentication and no unlocked state.
TEST_P(EditorWindowTest, OpensRegisteredAndClosingUndoesEveryRegistration)
{
    EXPECT_EQ(device->editorWindows.count(), 1);
    EXPECT_EQ(device->editorWindows.value(0), window.data());
    for (quint8 entry : window->moduleMap())
        EXPECT_EQ(entry, 240);
    EXPECT_EQ(window->pages().lastDMXItem, -1);
    EXPECT_EQ(window->pages().lastDMXSection, -1);
    EXPECT_FALSE(window->isActive()) << "no active show yet, or an offline one";
    EXPECT_EQ(window->property("showPath").toString(), window->showPath());
    EXPECT_EQ(window->EditorPanel()->editorWindow(), window.data());
    EXPECT_EQ(window->size(), QSize(800, 600));

    window->show();
    // The spy is read after the window is gone. That works because QSignalSpy keeps its own record
    // of the emissions.
    QSignalSpy closed(window.data(), &EditorWindow::Closed);
    const QString archiveFolder = folder;
    // Both ways of closing are used in a row on purpose: the second must find the sequence already
    // run and not emit Closed again.
    window->CloseWindow();
    window->close();
    // Qt holds a deferred deletion back until control returns to an event loop. The test runs none
    // here, so the event is sent explicitly; without this the window would still exist at the next
    // check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "deleted on close";
    EXPECT_EQ(closed.count(), 1) << "the sequence runs once";
    EXPECT_TRUE(device->editorWindows.isEmpty());
    EXPECT_TRUE(device->activeEditorWindow.isNull());
    EXPECT_EQ(EditorHooks::Recorded().count(QStringLiteral("Closed")), 1);
    EXPECT_TRUE(device->httpAuthCache().isEmpty());
    EXPECT_FALSE(device->httpUnlocked());
    // An unchanged archive's working folder goes; live and plain folders stay.
    EXPECT_EQ(QFileInfo::exists(archiveFolder), GetParam() != ShowMode::Archive);
}

// The console starts hidden, is then shown at the default split, and the window is resized with it
// open. The splitter's upper limit must follow the new height so that the console keeps its room.
TEST_P(EditorWindowTest, ResizingKeepsRoomForTheConsole)
{
    window->show();
    QCoreApplication::processEvents();
    // Not the running show: the console is hidden and the panel takes the whole height.
    EXPECT_FALSE(window->IsConsoleVisible());
    EXPECT_EQ(window->EditorPanel()->height(), window->centralWidget()->height());
    // The console can be shown by an explicit call even though this show is not the running one.
    window->ShowConsole(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->Splitter()->position(), 419) << "the design's split";
    EXPECT_EQ(window->EditorPanel()->height(), 419);
    window->resize(900, 700);
    QCoreApplication::processEvents();
    // Read back after the resize rather than taken as 700, since the central widget may be lower
    // than the window.
    const int area = window->centralWidget()->height();
    EXPECT_EQ(window->Splitter()->MaxLimit, area - EditorWindow::kConsoleRoom);
    // The sidebar stops 28 px above the bottom of the central widget, while the splitter beside it
    // uses the full height. Their widths fill the window: 160 + 740 = 900.
    EXPECT_EQ(window->sourceList()->geometry(), QRect(0, 0, 160, area - 28));
    EXPECT_EQ(window->Splitter()->geometry(), QRect(160, 0, 740, area));
    EXPECT_EQ(window->OfflineWindowShield()->geometry(), QRect(0, 0, 900, area));
    // A position under the lower bound is raised to it, not refused: 100 becomes 400.
    window->Splitter()->setPosition(100);
    EXPECT_EQ(window->Splitter()->position(), 400) << "never above 400";
}

namespace {

// A sidebar row painted selected (bold) at a width.
QImage PaintedRow(SourceList *list, int row, int width)
{
    const int height = list->sizeHintForRow(row);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Clearing it first makes two paintings comparable;
    // otherwise they could differ where nothing was painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    list->PaintRow(painter, row, width, height, true);
    return image;
}

// The names cut or running past their row: a name shows whole when its row
// paints the very pixels a row wide enough for anything paints over the name.
QStringList CutNames(SourceList *list)
{
    // PaintedRow paints the row selected, in bold, so the name is measured in bold too. The
    // regular weight would give too narrow a rectangle and miss a cut at the name's end.
    QFont bold = list->font();
    bold.setPixelSize(11);
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    QStringList cut;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        // Section headings and rows without an item are skipped; only the names of items are
        // checked.
        const SourceListItem::Ptr item = list->ItemAtRowNumber(row);
        if (!item || item->Section)
            continue;
        // The rows are painted as wide as the viewport.
        const int width = list->viewport()->width();
        // The name starts 35 px after the indent of its level. With an indent of 20, for example,
        // left is 55.
        const int left = SourceList::Indent(list->Style, item->Level) + 35;
        const QRect name(left, 0, metrics.horizontalAdvance(item->Name) + 1, list->sizeHintForRow(row));
        // The first test catches a name running past the row, the second one that is altered
        // inside it, such as a shortened name. With left 55 and an advance of 60 the rectangle is
        // 61 wide and right() is 115, the last pixel it covers: a row of 115 is too narrow, one of
        // 116 is enough.
        if (name.right() >= width
            || PaintedRow(list, row, width).copy(name) != PaintedRow(list, row, 1000).copy(name))
            cut << QStringLiteral("%1 (%2 of %3)").arg(item->Name).arg(name.right() + 1).arg(width);
    }
    // Empty when every name is whole. Otherwise each entry gives the name, the width it needs and
    // the width it has, which makes a failed comparison readable.
    return cut;
}

} // namespace

// At the design's size a live show's sidebar scrolls, and at twice the scale
// a 1,280 x 800 screen leaves 640 x 400: no name is cut by the scroll bar.
TEST_P(EditorWindowTest, TheSidebarShowsEveryNameWholeAlsoWithItsScrollBar)
{
    // An active show gets the LIVE section on top of the others. Those extra rows are what makes
    // the list scroll at 800 x 600 in live mode and not in the offline modes.
    if (GetParam() == ShowMode::Live)
        window->setProperty("isActive", true);
    window->show();
    const struct
    {
        QSize size;
        bool scrolls;
    } cases[] = { { { 1280, 800 }, false },
                  { { 800, 600 }, GetParam() == ShowMode::Live },
                  { { 640, 400 }, true } };
    for (const auto &c : cases) {
        // Qt does not resize a window below its minimum size, so the limit is lifted first;
        // otherwise the 640 x 400 case might test a larger window.
        window->setMinimumSize(0, 0);
        window->resize(c.size);
        QCoreApplication::processEvents();
        SourceList *list = window->sourceList();
        // Asserted, not just expected: if the scroll bar is not in the state the case is about,
        // the width checks below say nothing.
        ASSERT_EQ(list->verticalScrollBar()->isVisible(), c.scrolls) << c.size.width();
        EXPECT_EQ(CutNames(list).join(", ").toStdString(), "") << c.size.width() << " x " << c.size.height();
        if (!c.scrolls) {
            EXPECT_EQ(list->width(), 160) << "the design's width where nothing is cut";
        }
        EXPECT_EQ(window->Splitter()->geometry().left(), list->width())
            << "the page starts at the sidebar's edge";
    }
}

// A long stack name widens the sidebar as far as a third of the window, at
// most 240 px; a name longer still is cut there, not the page.
TEST_P(EditorWindowTest, TheSidebarWidensForALongStackNameWithinItsLimit)
{
    // Each case makes one stack folder, lists it, measures the sidebar and removes the folder
    // again, so that the second width does not depend on the first name.
    window->show();
    window->resize(800, 600);
    SourceList *list = window->sourceList();
    const struct
    {
        const char *stack;
        bool whole;
    } cases[] = { { "Finale and confetti", true },
                  { "Finale with the confetti cannons, the fireworks and the flying ballet", false } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stack);
        ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath(QStringLiteral("cues/") + c.stack)));
        // Created before the refresh so that its signal cannot be missed.
        QSignalSpy listed(window.data(), &EditorWindow::CueStacksListed);
        window->RefreshCueStacks();
        ASSERT_TRUE(TestSupport::waitForSignal(listed));
        // CutNames looks at the list's rows, so Cues is expanded first to give the new stack a row
        // of its own.
        list->ExpandItem(window->cuesItem());
        QCoreApplication::processEvents();
        EXPECT_GT(list->width(), 160);
        // At 800 px a third of the window is about 266 px, so the fixed limit of 240 is the one
        // that applies here.
        EXPECT_LE(list->width(), 240);
        EXPECT_EQ(window->Splitter()->geometry().left(), list->width());
        EXPECT_EQ(CutNames(list).join(", ").toStdString().empty(), c.whole)
            << CutNames(list).join(", ").toStdString();
        if (!c.whole) {
            // A name too long for the limit must take all of the room allowed, not stop somewhere
            // below it.
            EXPECT_EQ(list->width(), 240);
        }
        ASSERT_TRUE(QDir(QDir(folder).filePath(QStringLiteral("cues/") + c.stack)).removeRecursively());
    }
}

// Each TEST_P of this suite runs three times, once per mode, with ModeName supplying the suffix of
// the test's name. The plain TESTs in between build their own device and window and run once.
INSTANTIATE_TEST_SUITE_P(Modes, EditorWindowTest, ::testing::Values(ShowMode::Live, ShowMode::Archive, ShowMode::Folder), ModeName);

// Being active takes two things: a real device, and a show path that equals the device's active
// one apart from case. "SHOWS/gala/" therefore matches "shows/Gala/", while the third case has the
// very same path and still fails because the device is not real.
TEST(EditorWindowActive, TheDevicesActiveShowIsFoundIgnoringCase)
{
    struct Case
    {
        bool real;
        const char *active;
        bool expected;
    };
    const Case cases[] = { { true, "SHOWS/gala/", true }, { true, "shows/Other/", false }, { false, "shows/Gala/", false } };
    for (const Case &c : cases) {
        auto device = std::make_shared<Morvantis>();
        device->isRealDevice = c.real;
        device->setActiveShowPath(QString::fromLatin1(c.active));
        auto *window = new EditorWindow(device, QStringLiteral("shows/Gala/"), new MVShowConfig(device, "shows/Gala/", QString()));
        EXPECT_EQ(window->isActive(), c.expected) << c.active << ' ' << c.real;
        // A close with work still queued waits for that work. Letting the queue run empty first
        // means the close completes at once and the window can be deleted right after it.
        ASSERT_TRUE(TestSupport::waitFor([window] { return window->asyncIdle(); }));
        window->close();
        // No event loop runs here to carry out the deletion that closing asks for, so the window
        // is deleted by hand. Qt drops a deferred deletion still pending for an object when that
        // object is destroyed.
        delete window;
        EXPECT_TRUE(device->editorWindows.isEmpty());
    }
}

namespace {

// The sidebar's rows, sections and items, as names ("*" marks a chevron).
QStringList Rows(SourceList *list)
{
    QStringList rows;
    // The loop has no bound of its own: the first row number without an item ends it.
    for (qint64 row = 0;; ++row) {
        const SourceListItem::Ptr item = list->ItemAtRowNumber(row);
        if (!item)
            return rows;
        rows << item->Name + (item->Button ? QStringLiteral("*") : QString());
    }
}

} // namespace

// Compares the whole sidebar row by row, so a missing, added or moved entry fails. Some names
// occur twice, such as "DMX" under TRIGGERS and under SETTINGS, which is why dmxItem() is checked
// by its section and not by its name.
TEST(EditorWindowSidebar, LiveExistsOnlyWhileTheShowIsTheRunningOne)
{
    EditorHooks::ResetAll();
    const QStringList rest = QStringList { "RESOURCES", "Cues", "Groups", "Zones", "Presets", "Macros", "Functions", "Sounds", "Web Pages", "Variables", "Stage Layouts",
                                           "TRIGGERS", "Stations", "Shared Controls", "Timers", "Timecode", "DMX", "Serial", "MIDI", "Event Handlers", "Global Rules",
                                           "SETTINGS", "General", "Hardware", "DMX", "Plugins", "Notes" };
    const QStringList live = QStringList { "LIVE", "Stage*", "Playbacks*", "Zones*", "Status" } + rest;
    auto device = std::make_shared<Morvantis>();
    // Differs from the window's path in case only, and the LIVE section must still be there from
    // the start.
    device->setActiveShowPath("shows/gala/");
    auto *window = new EditorWindow(device, QStringLiteral("shows/Gala/"), new MVShowConfig(device, "shows/Gala/", QString()));
    ASSERT_TRUE(TestSupport::waitFor([window] { return window->asyncIdle(); }));
    EXPECT_EQ(Rows(window->sourceList()), live);
    EXPECT_EQ(window->statusItem()->Name, "Status");
    EXPECT_EQ(window->cuesItem()->Name, "Cues");
    EXPECT_EQ(window->presetsItem()->Name, "Presets");
    EXPECT_EQ(window->hardwareItem()->Name, "Hardware");
    EXPECT_EQ(window->dmxItem()->MySection()->Name, "SETTINGS");
    for (const SourceListItem::Ptr &item : window->sourceList()->GetSection("RESOURCES")->Children)
        EXPECT_FALSE(item->Icon.isNull()) << item->Name.toStdString();

    // Becoming inactive drops LIVE; active again brings it back first, new items each time.
    const SourceListItem::Ptr cues = window->cuesItem();
    const struct
    {
        bool active;
        QStringList rows;
    } changes[] = { { false, rest }, { true, live } };
    for (const auto &change : changes) {
        // Setting the property rebuilds the list at once; the rows are compared without running
        // events in between.
        window->setProperty("isActive", change.active);
        EXPECT_EQ(Rows(window->sourceList()), change.rows) << change.active;
        // A rebuild replaces the items even where their names stay the same, so an item fetched
        // before a change must not be used after it. The selection is lost with the old items.
        EXPECT_NE(window->cuesItem(), cues);
        EXPECT_EQ(window->sourceList()->SelectedItem(), nullptr);
    }
    window->close();
    delete window;
}

// Opens the window in three states, saves pictures of each, and checks that the sidebar and the
// console button have a name for accessibility tools.
TEST(EditorWindowPictures, ActiveInactiveAndOfflineLightAndDark)
{
    EditorHooks::ResetAll();
    const QString folder = TestSupport::screenshotFolder();
    QTemporaryDir temporary;
    for (const char *state : { "active", "inactive", "offline" }) {
        auto device = std::make_shared<Morvantis>();
        device->deviceName->setValue(QStringLiteral("Stage"));
        QString path = QStringLiteral("shows/Gala/");
        // Comparing with a std::string compares the text; two char pointers would compare
        // addresses.
        if (state == std::string("active")) {
            device->setActiveShowPath(path);
        } else if (state == std::string("offline")) {
            device->isRealDevice = false;
            device->localFile = temporary.filePath("Gala");
            QDir().mkpath(device->localFile);
            // The show path of an offline show is its folder with a closing slash.
            path = device->localFile + '/';
        }
        auto *window = new EditorWindow(device, path, new MVShowConfig(device, path, QString()));
        // The pictures are taken once the queue is idle, so they do not catch the window halfway
        // through its first requests.
        ASSERT_TRUE(TestSupport::waitFor([window] { return window->asyncIdle(); }));
        window->show();
        QCoreApplication::processEvents();
        // Every control the user meets is named for assistive readers.
        for (QWidget *control : { static_cast<QWidget *>(window->sourceList()), static_cast<QWidget *>(window->ConsoleToggleButton()) }) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(face, nullptr);
            EXPECT_FALSE(face->text(QAccessible::Name).isEmpty()) << control->objectName().toStdString();
        }
        TestSupport::saveInEachAppearance(*window, QStringLiteral("editor-window-") + QLatin1String(state));
        // The common laptop screen, the console shown where the show runs.
        window->resize(1280, 800);
        window->ShowConsole(window->isActive());
        QCoreApplication::processEvents();
        TestSupport::saveScreenshot(*window, folder + QStringLiteral("/editor-window-%1-1280.png").arg(state));
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Keeps what one window stored, such as its size, from shaping the pictures of the next
        // state.
        ForgetWindowPreferences();
    }
}

namespace {

// The direct children only, in the order of the list, so a comparison also checks the sorting.
QStringList ChildNames(const SourceListItem::Ptr &parent)
{
    QStringList names;
    for (const SourceListItem::Ptr &child : parent->Children)
        names << child->Name;
    return names;
}

} // namespace

TEST_P(EditorWindowTest, CueStacksAndZonesFollowTheShowsFolders)
{
    // "Act 10" comes before "Act 2" both here and in plain text order, so only a sort that reads
    // the numbers gives the expected order.
    for (const char *name : { "cues/Main", "cues/Act 10", "cues/Act 2", "presets/Left" })
        ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath(name)));
    QFile readme(QDir(folder).filePath("cues/readme.txt"));
    ASSERT_TRUE(readme.open(QIODevice::WriteOnly));
    readme.close();
    QSignalSpy listed(window.data(), &EditorWindow::CueStacksListed);
    // Clears the spy before asking, so that the signal of an earlier refresh is not taken for this
    // one.
    auto refresh = [&] {
        listed.clear();
        window->RefreshCueStacks();
        return TestSupport::waitForSignal(listed);
    };
    QSignalSpy rebuilds(window->sourceList()->model(), &QAbstractItemModel::modelReset);
    ASSERT_TRUE(refresh());
    EXPECT_LE(rebuilds.size(), 2) << "one rebuild per listing, not per item";
    const QStringList stacks { "Act 2", "Act 10", "Main" };
    EXPECT_EQ(window->stackList(), stacks);
    EXPECT_EQ(ChildNames(window->cuesItem()), stacks) << "natural order; the file adds nothing";
    EXPECT_EQ(window->zoneList(), QStringList { "Left" });
    EXPECT_EQ(ChildNames(window->presetsItem()), QStringList { "Left" });
    EXPECT_FALSE(window->cuesItem()->Children.front()->Icon.isNull());
    // One refresh lists stacks and zones in two phases, and the tag sent along as user data tells
    // whose entries arrive. The zones' tag lies a fixed 8192 above the stacks' tag.
    EXPECT_EQ(window->presetsTag(), window->cuesTag() + 8192);

    // Entries of an overtaken refresh count for nothing, their end included.
    const qint64 old = window->cuesTag();
    ASSERT_TRUE(refresh());
    // The names and flags would be valid entries; the outdated tag alone makes them count for
    // nothing. The empty name would otherwise end a listing that it does not belong to.
    window->FILE_ReceiveDirectoryItem("cues/Ghost/", {}, 0, true, old);
    window->FILE_ReceiveDirectoryItem("", {}, 0, false, old);
    EXPECT_EQ(ChildNames(window->cuesItem()), stacks);

    // Renames within one folder move the item to its place; across folders nothing.
    window->FILE_ReceiveACK("cues/Act 2/,cues/Zed/", MVWebDAVListener::Moved, {});
    window->FILE_ReceiveACK("cues/Main/,presets/Main/", MVWebDAVListener::Moved, {});
    window->FILE_ReceiveACK("presets/Left/,presets/Right/", MVWebDAVListener::Moved, {});
    // Zed has sorted to the end, and Main is still here because its move led to another folder.
    // The acknowledgements were given by hand, so the disk still holds Act 2 and Left.
    EXPECT_EQ(ChildNames(window->cuesItem()), (QStringList { "Act 10", "Main", "Zed" }));
    EXPECT_EQ(ChildNames(window->presetsItem()), QStringList { "Right" });

    // Two vanished neighbours both go; the folder's own stack comes back.
    ASSERT_TRUE(QDir(QDir(folder).filePath("cues/Main")).removeRecursively());
    // The disk now has Act 2 and Act 10, while the list shows Act 10, Main and Zed. Main and Zed
    // stand next to each other, and a removal that steps on after erasing one would leave the
    // other.
    ASSERT_TRUE(refresh());
    EXPECT_EQ(ChildNames(window->cuesItem()), (QStringList { "Act 2", "Act 10" }));
    EXPECT_EQ(ChildNames(window->presetsItem()), QStringList { "Left" });

    // Selection of a stack, then its deletion.
    EXPECT_FALSE(window->IsCueStackSelected());
    // Cues itself is an item of the RESOURCES section, not a stack, so selecting it must not count
    // as a stack selection.
    window->SelectItemByName("Cues", "Resources");
    EXPECT_FALSE(window->IsCueStackSelected());
    window->SelectItemByName("Act 10", "Cues");
    EXPECT_TRUE(window->IsCueStackSelected());
    // The same handler serves both folders. The first path removes the only zone; the second names
    // no known stack and must leave the list as it is.
    window->HandleCueStackPathDeleted("presets/Left/");
    window->HandleCueStackPathDeleted("cues/Gone/");
    EXPECT_TRUE(window->zoneList().isEmpty());
    EXPECT_TRUE(window->presetsItem()->Children.empty());
    EXPECT_EQ(window->stackList(), (QStringList { "Act 2", "Act 10" }));

    // A stack to select after a refresh: a zone of that name is found in the second phase.
    ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath("presets/Solo")));
    // Differs from the folder's "Solo" in case. No stack matches in the first phase, so the wish
    // has to last into the zones' phase; it is cleared once met, so that a later refresh does not
    // move the selection again.
    window->pages().selectStackAfterRefresh = "solo";
    ASSERT_TRUE(refresh());
    EXPECT_TRUE(window->pages().selectStackAfterRefresh.isEmpty());
    ASSERT_NE(window->SelectedSourceListItem(), nullptr);
    EXPECT_EQ(window->SelectedSourceListItem()->Name, "Solo");
}

// A deleted stack's panel goes with it, shown or kept: kept, it would list its
// folder again, and a stack made later under the name would get it.
TEST_P(EditorWindowTest, ADeletedStacksPanelLeavesTheWindowAndItsCache)
{
    for (const char *name : { "cues/Main", "cues/Act 2" })
        ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath(name)));
    QSignalSpy listed(window.data(), &EditorWindow::CueStacksListed);
    window->RefreshCueStacks();
    ASSERT_TRUE(TestSupport::waitForSignal(listed));
    window->SelectItemByName("Act 2", "Cues");
    // QPointers, because a closed panel may be deleted at any time from then on: they turn null
    // instead of dangling.
    const QPointer<MVEditorPanel> kept = window->currentPanel();
    window->SelectItemByName("Main", "Cues");
    const QPointer<MVEditorPanel> shown = window->currentPanel();
    // Two live and different panels are needed: one kept in the cache while the other is shown.
    ASSERT_TRUE(kept && shown && kept != shown);

    // The path is given in another case than the stack's name; the panel must be found all the
    // same.
    window->HandleCueStackPathDeleted("cues/act 2/");
    EXPECT_TRUE(kept.isNull() || kept->closed()) << "the kept panel is closed";
    EXPECT_FALSE(window->panelCache().contains("Cues/Act 2"));
    EXPECT_EQ(window->currentPanel(), shown.data()) << "another stack's panel stays";

    window->HandleCueStackPathDeleted("cues/Main/");
    EXPECT_EQ(window->currentPanel(), nullptr);
    EXPECT_TRUE(shown.isNull() || shown->closed()) << "the shown panel is closed";
    EXPECT_FALSE(window->panelCache().contains("Cues/Main"));

    // Made again under the name, the stack gets a panel of its own.
    ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath("cues/Main")));
    // The spy still holds the first refresh's signal, which would not prove that the second one
    // has finished.
    listed.clear();
    window->RefreshCueStacks();
    ASSERT_TRUE(TestSupport::waitForSignal(listed));
    window->SelectItemByName("Main", "Cues");
    ASSERT_NE(window->currentPanel(), nullptr);
    EXPECT_FALSE(window->currentPanel()->closed());
    // If the old panel is already deleted, data() is null and the comparison holds because a
    // current panel was asserted above. If it still exists, the new one must be a different
    // object.
    EXPECT_NE(window->currentPanel(), shown.data());
}

TEST_P(EditorWindowTest, AListingFindsEachStackIgnoringCaseAlsoAfterARenameWithinIt)
{
    for (const char *name : { "cues/Main", "cues/Act 2" })
        ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath(name)));
    QSignalSpy listed(window.data(), &EditorWindow::CueStacksListed);
    window->RefreshCueStacks();
    ASSERT_TRUE(TestSupport::waitForSignal(listed));
    // From here on the spy stands for the second listing only.
    listed.clear();
    // Entries of the listing in flight, before the folder's own.
    window->RefreshCueStacks();
    const qint64 tag = window->cuesTag();
    // Given with the current tag, so it counts as part of the running listing. It must match the
    // existing "Main" without adding a second row or changing the spelling.
    window->FILE_ReceiveDirectoryItem("cues/MAIN/", {}, 0, true, tag);
    EXPECT_EQ(ChildNames(window->cuesItem()), (QStringList { "Act 2", "Main" }));
    // A rename in the middle of a listing: the item is now called "Act 3", and the entry that
    // follows has to find it under the new name.
    window->FILE_ReceiveACK("cues/Act 2/,cues/Act 3/", MVWebDAVListener::Moved, {});
    window->FILE_ReceiveDirectoryItem("cues/act 3/", {}, 0, true, tag);
    EXPECT_EQ(ChildNames(window->cuesItem()), (QStringList { "Act 3", "Main" }));
    // The folder still holds "Act 2": it comes back beside the renamed one.
    ASSERT_TRUE(TestSupport::waitForSignal(listed));
    // Act 3 has no folder, but its entry came with the valid tag, so it counts as seen and is not
    // removed when the listing ends.
    EXPECT_EQ(ChildNames(window->cuesItem()), (QStringList { "Act 2", "Act 3", "Main" }));
}

// The stacks are listed first and the zones after them. An error in the first phase must lead on
// to the second; if it ended the refresh, the zones would stay out of date and CueStacksListed
// would never come.
TEST_P(EditorWindowTest, AFailedStackListingStillListsTheZones)
{
    // No "cues/" at all: the device answers the listing with an error.
    ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath("presets/Left")));
    QSignalSpy listed(window.data(), &EditorWindow::CueStacksListed);
    window->RefreshCueStacks();
    if (GetParam() != ShowMode::Live) {
        // A local show answers a missing folder with an empty listing; the
        // error of the current phase is given here.
        window->FILE_ReceiveError(404, "cues/", window->cuesTag());
    }
    ASSERT_TRUE(TestSupport::waitForSignal(listed));
    EXPECT_EQ(window->zoneList(), QStringList { "Left" });
    EXPECT_TRUE(window->stackList().isEmpty());
}

namespace {

// A panel whose edits are stored as it leaves, through the window's queue.
class StoringPanel : public MVEditorPanel
{
protected:
    void PanelWillBecomeInactive() override
    {
        // A panel that is in no window has no host, and then there is no queue to store through.
        if (EditorHost *host = editorWindow())
            host->AsyncAdd(AsyncItem::StoreFile("edit.txt", "edited", {}, {}), false);
    }
};

} // namespace

// The panel queues its store while it leaves, that is, during the close itself. The window must
// therefore stay open and registered until the queue has run, and an archive may be packed only
// after that.
TEST_P(EditorWindowTest, ClosingLetsThePanelLeaveAndStoresItsEditsFirst)
{
    window->show();
    auto *panel = new StoringPanel;
    window->EditorPanel()->ShowPanel(panel, {});
    // Read now, as the window is gone by the time the archive is opened.
    const QString bundle = window->bundlePath();
    window->close();
    EXPECT_FALSE(window.isNull()) << "waits for the queue";
    EXPECT_EQ(device->editorWindows.count(), 1);
    ASSERT_TRUE(TestSupport::waitFor([this] { return window.isNull(); }));
    EXPECT_TRUE(device->editorWindows.isEmpty());
    if (GetParam() == ShowMode::Archive) {
        QTemporaryDir unpacked;
        // The working folder no longer exists, so the edit is looked for in the packed archive
        // itself.
        ASSERT_TRUE(MorvantisProjectArchiver::UnpackProject(bundle, unpacked.path()));
        QFile file(QDir(unpacked.path()).filePath("edit.txt"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "edited");
        EXPECT_FALSE(QFileInfo::exists(folder)) << "the working folder goes after the pack";
    } else {
        EXPECT_EQ(read("edit.txt"), "edited");
    }
}

namespace {

// A panel kept while suspended, as a cached panel is: it notes for each leave
// whether its window was closing, and stores its edits only when it was.
class KeptPanel : public MVEditorPanel
{
public:
    // One entry for each time the panel left, in order: true if the window was closing.
    QList<bool> leaves;

protected:
    bool PanelWillBeSuspended() override
    {
        EditorHost *host = editorWindow();
        // Without a host the answer is false, so the store below runs only when host is set.
        leaves << (host && host->isClosing());
        if (leaves.last())
            host->AsyncAdd(AsyncItem::StoreFile("kept.txt", "stored at the close", {}, {}), false);
        // True keeps the panel, so the same object can be shown again later.
        return true;
    }
};

} // namespace

// isClosing tells the leave of a user's close from a suspension: true from the
// close until the closing sequence has run, while the close waits for the queue.
TEST_P(EditorWindowTest, APanelLeavingForTheUsersCloseSeesTheWindowClosing)
{
    window->show();
    auto *panel = new KeptPanel;
    QPointer<KeptPanel> watched(panel);
    window->EditorPanel()->ShowPanel(panel, {});
    // Showing a second panel suspends the first, which notes false and queues nothing. The first
    // is then shown again, so that it is the one to leave at the close.
    window->EditorPanel()->ShowPanel(new MVEditorPanel, QStringLiteral("other"));
    window->EditorPanel()->ShowPanel(panel, {});
    EXPECT_EQ(panel->leaves, QList<bool> { false }) << "another panel's turn is a suspension";
    EXPECT_FALSE(window->isClosing());

    // Declared outside the window because it is read after the window is deleted. Closed is
    // emitted from within the closing sequence, when isClosing() must still be true.
    bool closingInTheSequence = false;
    QObject::connect(window.data(), &EditorWindow::Closed, window.data(),
                     [&] { closingInTheSequence = window->isClosing(); });
    window->close();
    ASSERT_FALSE(window.isNull()) << "waits for the queue";
    EXPECT_TRUE(window->isClosing());
    ASSERT_TRUE(watched);
    // The second entry is the leave caused by the close. It is already there while the window
    // waits, so the panel was asked before the queue ran.
    EXPECT_EQ(panel->leaves, (QList<bool> { false, true }));
    ASSERT_TRUE(TestSupport::waitFor([this] { return window.isNull(); }));
    EXPECT_TRUE(closingInTheSequence);
    // In archive mode the working folder is removed after the pack, so there is no file to read
    // there.
    if (GetParam() != ShowMode::Archive) {
        EXPECT_EQ(read("kept.txt"), "stored at the close");
    }
}

namespace {

// A panel holding edits that cannot be applied: it refuses to leave.
class RefusingPanel : public MVEditorPanel
{
public:
    // Counts how often the panel was asked, which shows whether one quit asks once or several
    // times.
    int refusals = 0;

protected:
    // The answer goes through the callback, and false keeps the panel in place. The callback has
    // to be called in any case, since the one who asks learns the decision only from it.
    void PanelMayLeave(std::function<void(bool)> done) override
    {
        ++refusals;
        done(false);
    }
};

} // namespace

// A quit closes the editor as its user does: edits that cannot be applied
// keep the program and the window on them; a store still queued makes the
// quit wait, and the program ends once it reached the show.
TEST_P(EditorWindowTest, QuitStopsAtEditsThatCannotBeAppliedAndWaitsForTheQueue)
{
    // Records the end of the program instead of letting it happen, so the test can go on after a
    // quit and count the endings. It must exist before the first quit is sent.
    TestSupport::RecordedEnding ending;
    window->show();
    auto *refusing = new RefusingPanel;
    const QPointer<RefusingPanel> held(refusing);
    window->EditorPanel()->ShowPanel(refusing, {});
    // The command counts as handled even though the panel then refuses: the result says who took
    // the command, not whether the program ended.
    ASSERT_TRUE(CommandChain::Dispatch("FileQuit", 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(ending.ends, 0) << "the program ended over edits that cannot be applied";
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    ASSERT_TRUE(held);
    EXPECT_EQ(window->currentPanel(), refusing) << "the window left the edits";
    EXPECT_EQ(refusing->refusals, 1);

    // With the refusing panel replaced, the next quit meets no refusal, only a panel that queues a
    // store as it leaves.
    window->EditorPanel()->ShowPanel(new StoringPanel, {});
    const QString bundle = window->bundlePath();
    ASSERT_TRUE(CommandChain::Dispatch("FileQuit", 0));
    // Checked before any events run, while the store is still waiting.
    EXPECT_EQ(ending.ends, 0) << "the program ended with the store still queued";
    ASSERT_TRUE(TestSupport::waitFor([&] { return ending.ends > 0; })) << "the program never ended";
    ASSERT_TRUE(TestSupport::waitFor([this] { return window.isNull(); }));
    if (GetParam() == ShowMode::Archive) {
        QTemporaryDir unpacked;
        ASSERT_TRUE(MorvantisProjectArchiver::UnpackProject(bundle, unpacked.path()));
        QFile file(QDir(unpacked.path()).filePath("edit.txt"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the archive lacks the store";
        EXPECT_EQ(file.readAll(), "edited");
    } else {
        EXPECT_EQ(read("edit.txt"), "edited");
    }
    // Checked once more after the window is gone, as its closing must not end the program a second
    // time.
    EXPECT_EQ(ending.ends, 1);
}

// The bundle lies in a folder that does not exist, so packing fails. The window still closes and
// unregisters, but the working folder must stay, unlike after a successful pack.
TEST(EditorWindowClose, AFailedPackKeepsTheWorkingFolderAndSaysSo)
{
    EditorHooks::ResetAll();
    // Catches the messages meant for the user, so that their number and text can be checked.
    RecordingHooks hooks;
    QTemporaryDir temporary;
    auto device = std::make_shared<Morvantis>();
    device->isRealDevice = false;
    device->localFile = temporary.filePath("Gala");
    ASSERT_TRUE(QDir().mkpath(device->localFile));
    const QString bundle = temporary.filePath("missing/Gala.mv2");
    const QString path = device->localFile + '/';
    QPointer<EditorWindow> window = new EditorWindow(device, path, new MVShowConfig(device, path, bundle));
    ASSERT_TRUE(TestSupport::waitFor([&] { return window->asyncIdle(); }));
    window->show();
    // Without a change there is nothing to pack, and the working folder would simply be removed;
    // the failure would never be reached.
    window->MarkChanged();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].text, "Unable to save changes to \"" + bundle + "\".");
    EXPECT_TRUE(QFileInfo(device->localFile).isDir()) << "it holds the only copy of the edits";
    EXPECT_TRUE(device->editorWindows.isEmpty());
}
