// The "Fixture Patch" page inside a real DMX section over the test window, live
// at the device double and offline: loading, the views, editing, adding
// fixtures with their profile, Apply with its reload and profile deletions,
// failed stores, profile updates and the library loader.
#include "EditorFixture.h"
#include "RecordingPaintDevice.h"
#include "TestSupport.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/lists/SuperListBox.h"
#include "editor/config/DMXEditorPanel.h"
#include "editor/panels/EditorPanelScrollContainer.h"
#include "editor/panels/EditorPanelTable.h"
#include "editors/fixtures/AddFixtureWindow.h"
#include "editors/fixtures/FixtureLibraryHooks.h"
#include "editors/patch/DMXFixtureEditorPanel.h"
#include "show/config/MVPatchConfig.h"
#include "show/gdtf/AvailableFixtureDefinition.h"
#include "show/gdtf/FixtureErrorList.h"
#include "show/gdtf/FixtureLibrary.h"
#include "show/gdtf/GDTFHelpers.h"
#include "show/profile/FixtureProfile.h"
#include "show/resources/FixtureResource.h"
#include "show/resources/FixtureResourceManager.h"
#include "common/text/StringConversions.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/display/HeadingLabel.h"
#include "controls/display/RoundedPlacard.h"

#include <QAccessible>
#include <QPainter>
#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <cstdlib>

using namespace PatchList;

namespace {

// Both universes have 512 channels, so channels count on across them: the second starts at 513 and
// the last channel is 1024. Rows such as "S513+512" in the tests come from these numbers, so a
// change here shifts those expected values. The first universe alone carries a name.
const QByteArray kTwoUniverses = "dmx = {\n  universeCount = 2;\n  universes = ( { channels = 512; name = \"Stage\"; },"
                                 " { channels = 512; } );\n};\n";

// A loader that runs until it is interrupted or released.
class HeldLoader : public QThread
{
public:
    // Set by the test's thread while run() reads it on the loader's thread, hence the atomic.
    std::atomic<bool> release { false };

protected:
    // Polls once a millisecond and ends on either signal. Interruption lets the page stop it when
    // the page is left; release lets a test end it as if the loading had finished by itself.
    void run() override
    {
        while (!release && !isInterruptionRequested())
            QThread::msleep(1);
    }
};

// Base of the parametrised page tests. The bool goes to EditorFixture::start(): true runs with the
// live device double, false offline. The helpers write profiles and a patch into the show, open
// the page through its real section, and turn its rows or the device's access log into short
// strings to compare. Profiles and patch have to be written before open(), so that the page finds
// them as it loads.
class FixturePatch : public ::testing::TestWithParam<bool>
{
protected:
    // The order matters: the window and the show must be up before the show config is written and
    // before the manager, which takes the host, can be made. The library comes last because
    // loading it uses neither of them.
    void SetUp() override
    {
        ASSERT_TRUE(f.start(GetParam(), options()));
        // The section makes its pages through this table, so registering the real factory under
        // the page's name puts the real page into the section. open() checks that it came out that
        // way.
        EditorPanelTable::Shared().Register(QStringLiteral("DMXFixtureEditorPanel"),
                                            [](const QVariant &) { return new DMXFixtureEditorPanel; });
        ASSERT_TRUE(f.show.write("show.cfg", kTwoUniverses));
        // The host is handed the same bytes that were just written to show.cfg, so the config in
        // memory and the file agree on the universes.
        f.host().UpdateShowConfig(kTwoUniverses);
        manager = std::make_unique<FixtureResourceManager>(&f.host());
        // The host holds a plain pointer while this fixture owns the manager, so TearDown() has to
        // take it back before the manager is destroyed.
        f.host().fixtureManager = manager.get();
        FixtureErrorList::Clear();
        useLibrary(QStringLiteral("gobo1"));
    }
    void TearDown() override
    {
        // Leaving the page comes first, then the wait for work it may have queued, and then the
        // manager is taken from the host. In another order, work still running could meet a host
        // without its manager. The hooks and the error list are shared between tests and are
        // therefore reset here.
        if (f.view) // none when the start failed
            f.view->ShowPanel(nullptr, {});
        EXPECT_TRUE(f.host().waitForIdle());
        f.host().fixtureManager = nullptr;
        FixtureLibraryHooks::ResetAll();
        FixtureErrorList::Clear();
    }
    // SetUp() calls this after construction, so an override in a derived suite takes effect; a
    // call from the constructor would reach this version instead.
    virtual DeviceDoubleOptions options() const
    {
        DeviceDoubleOptions o;
        // davRequests() and the checks for PUT and DELETE read this log, so an override has to
        // switch it on again for itself.
        o.accessLog = true;
        return o;
    }
    // Reads the count from the same JSON that writeProfile() stores, so expected channel numbers
    // follow the profile instead of being written out in the tests.
    qint64 channelsOf(const DMXMode &m) const
    {
        return GDTFHelpers::MakeJSONFromDMXMode(m).value("channelCount").toInteger();
    }

    // The worked example's fixture (modes "Standard", 4 channels, and "Basic"),
    // its gobo wheel's picture named as given.
    void useLibrary(const QString &goboName)
    {
        QFile source(TestSupport::dataPath(QStringLiteral("fuzz/GDTFRead/worked-example.xml")));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QByteArray xml = source.readAll();
        // Only the name inside the description changes; the picture written below stays
        // wheels/gobo1.png. With a name such as "../../x" the description therefore refers to
        // something that this folder does not hold.
        xml.replace("MediaFileName=\"gobo1\"", "MediaFileName=\"" + goboName.toUtf8() + "\"");
        QDir folder(definitions.path());
        ASSERT_TRUE(folder.mkpath(QStringLiteral("wheels")));
        QFile description(folder.filePath(QStringLiteral("description.xml")));
        // Truncate matters when a test calls this a second time after SetUp(): the folder is the
        // same, and the new description replaces the first.
        ASSERT_TRUE(description.open(QIODevice::WriteOnly | QIODevice::Truncate));
        description.write(xml);
        description.close();
        QFile picture(folder.filePath(QStringLiteral("wheels/gobo1.png")));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.write("PNG-gobo");
        picture.close();
        auto library = FixtureLibrary::Empty();
        // The loader is given an unpacked folder here, not an archive.
        std::unique_ptr<AvailableFixtureDefinition> definition = GDTFHelpers::LoadGDTF(folder.path());
        ASSERT_TRUE(definition);
        // mode(0) and mode(1) rely on these two modes, "Standard" first and "Basic" second.
        ASSERT_EQ(definition->modes.size(), 2u);
        library->Add(std::shared_ptr<AvailableFixtureDefinition>(std::move(definition)));
        FixtureLibraryHooks::UseLibrary(library);
        // mode() returns references into this library. Calling useLibrary() again replaces it, so
        // a mode should be fetched after that call and not kept across it.
        this->library = library;
    }
    const DMXMode &mode(int index) const { return *library->definitions.front()->modes.at(size_t(index)); }
    // A profile's folder is named by its mode's uuid in hex. The trailing slash lets callers
    // append a file name directly, as in folderOf(m) + "profile.json".
    QString folderOf(const DMXMode &m) const { return QStringLiteral("fixtures/") + StringConversions::Hex32(m.uuid) + "/"; }
    // Writes a profile of the mode into the show, as an earlier session left it.
    void writeProfile(const DMXMode &m, const std::function<void(QJsonObject &)> &change = {})
    {
        // The change is applied to the finished JSON, so a test can spoil one field and leave the
        // rest valid: "GDTF 3" as srcType makes the profile outdated, and removing channelCount
        // tests the fallback. An empty function leaves the JSON as it is.
        QJsonObject json = GDTFHelpers::MakeJSONFromDMXMode(m);
        if (change)
            change(json);
        ASSERT_TRUE(f.show.write(folderOf(m) + "profile.json", QJsonDocument(json).toJson()));
    }
    // Builds the text with MVPatchConfig itself, so the tests hold no copy of the file format.
    // Setting at the current count appends, which makes a fixture's patch index its place in the
    // given list, whatever its number or channel.
    QByteArray patchText(const QList<PatchedFixture> &fixtures) const
    {
        MVPatchConfig patch(nullptr, QString());
        for (const PatchedFixture &fixture : fixtures)
            patch.SetPatchedFixture(patch.PatchedFixtureCount(), fixture);
        return patch.config->StringValue(0);
    }
    // The local f is the fixture being built and hides the member of the same name. The function
    // is static and needs nothing from the test object.
    static PatchedFixture fixture(qint64 number, qint64 channel, quint32 uuid, const QString &name = {})
    {
        PatchedFixture f;
        f.fixtureNumber = number;
        f.startChannel = channel;
        f.uuid = uuid;
        f.name = name;
        return f;
    }

    DMXFixtureEditorPanel *open()
    {
        // Goes the user's way: show the section, wait until it has loaded, then select the page's
        // item. The result is null if another page turns up, so callers assert on it; this
        // function returns a value and cannot use the ASSERT macros itself.
        shell = new DMXEditorPanel;
        f.view->ShowPanel(shell, {});
        EXPECT_TRUE(TestSupport::waitFor([this] { return shell->loaded(); }));
        shell->SelectItem(0, 2);
        auto *page = qobject_cast<DMXFixtureEditorPanel *>(shell->ScrollView()->currentPanel());
        EXPECT_TRUE(page) << "the real page is shown";
        if (page) {
            EXPECT_EQ(page->editorWindow(), &f.host()) << "made with the window";
            EXPECT_EQ(page->parentPanel, shell);
        }
        return page;
    }
    // Waits for the stored copy as well as for rows, so that reverting and the touched state have
    // something to compare with. The listing of profiles may still be running when this returns.
    DMXFixtureEditorPanel *openLoaded()
    {
        DMXFixtureEditorPanel *page = open();
        if (page) {
            EXPECT_TRUE(TestSupport::waitFor([page] { return page->storedCopy() && page->FixtureList()->RowCount() > 0; }));
        }
        return page;
    }
    // One line per row as the list holds it ("U1", "#0", "S33+480" ...), headers once.
    static QStringList lines(DMXFixtureEditorPanel *page)
    {
        QStringList out;
        SuperListBox *list = page->FixtureList();
        for (int row = 0; row < list->RowCount(); ++row) {
            // A fixture's row is written with its patch index, not its number: "#0" is the first
            // fixture in the patch even if the view shows it last.
            if (const std::optional<qint64> index = page->PatchIndexOfRow(row)) {
                out << QStringLiteral("#%1").arg(*index);
                continue;
            }
            // A row without a patch index is taken to be a special row, so the optional is read
            // without a test.
            const SpecialRow s = *page->SpecialRowOf(row);
            // Headers take two rows in the list; the second one is skipped, so a header appears
            // once in the result.
            if (s.line == 1)
                continue;
            // The letter is picked by the numeric value of the row's kind, and position 0 stands
            // for no expected kind. If the kinds are renumbered or one is added, this string has
            // to change with them.
            const char *mark = "?USFETY";
            // Free runs show their start and length: "S513+87" is 87 free channels from 513, and
            // "E3+2" is the two free numbers 3 and 4. The start is read from the cell, column 1
            // for channels and column 0 for numbers, so the displayed text is checked too. Other
            // rows show just their value.
            out << QStringLiteral("%1%2").arg(QLatin1Char(mark[s.kind])).arg(
                s.kind == kEmptySlot ? list->CellText(row, 1) + "+" + QString::number(s.value)
                : s.kind == kEmptyFixture ? list->CellText(row, 0) + "+" + QString::number(s.value)
                                          : QString::number(s.value));
        }
        return out;
    }
    // A press and a double click on the cell, as the user makes them.
    static void doubleClick(SuperListBox *list, int row, int column)
    {
        // The events go to the viewport, because that is the widget of a Qt item view that
        // receives the mouse, and CellRect() gives positions to match.
        const QPoint cell = list->CellRect(row, column).center();
        // A real double click arrives as a press and release followed by the double click event,
        // so the list gets a chance to select the row first.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell);
    }
    // The add-fixture window shown now; none when none is.
    static AddFixtureWindow *shownAddFixtureWindow()
    {
        // A closed window can remain among the top level widgets until it is deleted, so
        // visibility decides, not mere existence.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<AddFixtureWindow *>(widget); found && found->isVisible())
                return found;
        }
        return nullptr;
    }
    QStringList davRequests() const
    {
        QStringList out;
        // Takes the method and path from each log line. Plain reads are dropped because the tests
        // care about what changes the show, but a read of /exe.cgi is kept as "EXE", since that is
        // how a command reaches the device. The order of the log is kept, so positions in the
        // result can be compared.
        for (const QString &line : f.show.device.accessLog().split('\n', Qt::SkipEmptyParts)) {
            const QStringList fields = line.split(' ');
            if (fields.size() >= 2 && fields[0] != "PROPFIND" && fields[0] != "GET")
                out << fields[0] + " " + fields[1];
            else if (fields.size() >= 2 && fields[1].startsWith("/exe.cgi"))
                out << "EXE";
        }
        return out;
    }

    // Members are destroyed in reverse order, so the manager goes before the EditorFixture whose
    // host it was given.
    EditorFixture f;
    std::unique_ptr<FixtureResourceManager> manager;
    std::shared_ptr<FixtureLibrary> library;
    // Holds the description and the gobo picture. It must outlive the writing of a profile,
    // because the picture stored in the show comes from here.
    QTemporaryDir definitions;
    // Set by open() and null until then. The test does not delete it; the view is told to drop it
    // in TearDown().
    DMXEditorPanel *shell = nullptr;
};

} // namespace

TEST_P(FixturePatch, LoadsThePatchAndShowsEachView)
{
    const DMXMode &standard = mode(0), &basic = mode(1);
    writeProfile(standard);
    writeProfile(basic);
    // The list is deliberately out of order by number and channel: index 0 is number 5 at channel
    // 600. The views have to sort for themselves, and the expected rows show which index lands
    // where.
    ASSERT_TRUE(f.show.write(MVPatchConfig::kPatchPath,
                             patchText({ fixture(5, 600, basic.uuid), fixture(1, 1, standard.uuid, "Left"),
                                         fixture(2, 17, standard.uuid) })));
    DMXFixtureEditorPanel *page = openLoaded();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->readOnly());
    EXPECT_FALSE(shell->touched());
    EXPECT_FALSE(page->LoadingPlacard()->isVisible()) << "the listing has ended";
    const qint64 s = channelsOf(standard), b = channelsOf(basic);
    ASSERT_GT(s, 0);
    ASSERT_LT(17 + s, 512);
    // With four channels for "Standard", the fixture at 1 ends at 4 and leaves S5+12 up to channel
    // 16; the one at 17 ends at 20 and leaves S21+492. In the second universe 513 to 599 is a gap
    // of 87. The last run starts behind the fixture at 600 and reaches 1024.
    EXPECT_EQ(lines(page), QStringList({ "U1", "#1", QStringLiteral("S%1+%2").arg(1 + s).arg(16 - s), "#2",
                                         QStringLiteral("S%1+%2").arg(17 + s).arg(512 - 16 - s), "U2", "S513+87", "#0",
                                         QStringLiteral("S%1+%2").arg(600 + b).arg(1024 - 599 - b) }));
    EXPECT_EQ(page->FixtureList()->CellText(2, 2), "Left");
    // The tab is really clicked once, to prove that the control switches the view; the third view
    // is then chosen by index.
    QTest::mouseClick(page->ViewControl(), Qt::LeftButton, {}, page->ViewControl()->tabRect(1).center());
    // Sorted by number: 1 and 2, the free numbers 3 and 4 as E3+2, then 5. The run after the last
    // fixture has no end, which is written as length 0.
    EXPECT_EQ(lines(page), QStringList({ "F3", "#1", "#2", "E3+2", "#0", "E6+0" }));
    page->ViewControl()->setCurrentIndex(2);
    // One fixture type: both profiles share its name, so fixture numbers order the groups.
    EXPECT_EQ(lines(page), QStringList({ QStringLiteral("T%1").arg(standard.uuid), "#1", "#2",
                                         QStringLiteral("Y%1").arg(standard.uuid), QStringLiteral("T%1").arg(basic.uuid),
                                         "#0", QStringLiteral("Y%1").arg(basic.uuid) }));
    // The patch has indexes 0 to 2, so an unknown index gives -1 and not a row.
    EXPECT_EQ(page->FindRowByFixtureIndex(7), -1);
    // List cells read through the accessibility interface: the profile column says what it shows.
    QAccessible::setActive(true);
    // Lays the rows out at once, before the accessibility interface is asked for cells of the view
    // that was just rebuilt.
    page->FixtureList()->doItemsLayout();
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(page->FixtureList());
    ASSERT_TRUE(list && list->tableInterface());
    // A missing cell yields a text that fails the comparison, in place of a crash on a null
    // interface.
    const auto spoken = [&](int row, int column) {
        QAccessibleInterface *cell = list->tableInterface()->cellAt(row, column);
        return cell ? cell->text(QAccessible::Name) : QString("<none>");
    };
    const int left = int(page->FindRowByFixtureIndex(1));
    EXPECT_EQ(spoken(left, 2), "Left");
    // A fixture's row speaks profile, mode and channel count, whereas the header of its group puts
    // the mode in brackets and leaves the count out.
    EXPECT_EQ(spoken(left, 3), QStringLiteral("Spot, Standard (%1 channels)").arg(s));
    EXPECT_EQ(spoken(0, 3), QStringLiteral("Spot (Standard)")) << "a type header";
}

TEST_P(FixturePatch, TheColumnsFollowTheListsWidth)
{
    DMXFixtureEditorPanel *page = openLoaded();
    ASSERT_TRUE(page);
    // Wide, the shares of the width; narrow, the channel column keeps its
    // heading clear of its neighbours' (their underlines would join).
    const struct
    {
        int width;
        const char *widths; // none: the channel column is what its heading needs
        // The expected width of the name column, which is checked in both cases even where the
        // full list of widths is not given.
        int name;
    } cases[] = { { 900, "60,123,247,*", 247 }, { 384, nullptr, 92 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        page->FixtureList()->setFixedWidth(c.width);
        page->LayoutColumns();
        const QStringList widths = page->FixtureList()->columnWidths().split(u',');
        ASSERT_EQ(widths.size(), 4);
        if (c.widths) {
            EXPECT_EQ(page->FixtureList()->columnWidths(), c.widths);
        }
        EXPECT_EQ(widths[2].toInt(), c.name);
        const int channel = widths[1].toInt();
        EXPECT_GE(channel, 46);
        // Headings sit 6 pixels inside their column, and the first column is 60 wide. At a list
        // width of 900 the name heading is at 60 + 123 + 6 = 189 and the profile heading at 60 +
        // 123 + 247 + 6 = 436.
        EXPECT_EQ(page->HeadingFor(2)->x(), 60 + channel + 6);
        EXPECT_EQ(page->HeadingFor(3)->x(), 60 + channel + c.name + 6);
        EXPECT_EQ(page->HeadingFor(0)->x() + page->HeadingFor(0)->width() / 2, 30) << "centred over its column";
        // One pixel of tolerance covers the halves lost when an odd width is divided: 123 / 2
        // counts as 61.
        EXPECT_LE(std::abs(page->HeadingFor(1)->x() + page->HeadingFor(1)->width() / 2 - (60 + channel / 2)), 1)
            << "centred over its column";
        // QRect::right() is the last pixel inside the rectangle, so adding 2 demands at least one
        // free pixel between neighbouring headings.
        for (int column = 0; column < 3; ++column)
            EXPECT_LE(page->HeadingFor(column)->geometry().right() + 2, page->HeadingFor(column + 1)->x())
                << "heading " << column << " runs into the next";
    }
}

// A narrow list keeps the universe's channel range to the right of its title,
// never over it.
TEST_P(FixturePatch, TheUniverseRangeStaysClearOfItsTitle)
{
    DMXFixtureEditorPanel *page = openLoaded();
    ASSERT_TRUE(page);
    SuperListBox *list = page->FixtureList();
    // Row 0 must be the universe's header, because the painting handler is called for that row
    // directly.
    ASSERT_EQ(page->SpecialRowOf(0)->kind, kUniverseHeader);
    for (const int width : { 900, 384, 240 }) {
        list->setFixedWidth(width);
        page->LayoutColumns();
        // The header spans two rows, so the device is two rows high. It records the texts with
        // their positions, which lets the test compare geometry instead of pixels.
        RecordingPaintDevice device(QSize(width, 2 * list->defaultRowHeight()));
        {
            // The inner block ends the painter before the recorded texts are read.
            QPainter g(&device);
            EXPECT_TRUE(list->handlers.PaintCellBackground(&g, 0, 0)) << width;
        }
        // The title in bold, the universe's name, then the range.
        const auto &texts = device.engine.texts;
        ASSERT_EQ(texts.size(), 3) << width;
        EXPECT_EQ(texts[0].text, QStringLiteral("Universe 1 ")) << width;
        EXPECT_TRUE(texts[2].text.startsWith(QStringLiteral("(512 Channels"))) << width;
        QFont title = list->font();
        // The name's width is measured in 16 points, the size the check assumes for the title. If
        // the page paints its title in another size, this has to follow, or the computed end is
        // off.
        title.setPointSize(16);
        const double titleEnd = texts[1].at.x() + QFontMetricsF(title).horizontalAdvance(texts[1].text);
        EXPECT_GE(texts[2].at.x(), titleEnd) << width << ": the range starts over the title";
        // The right alignment is checked at full width alone. The end of the range should lie near
        // 876, with 40 pixels of tolerance for the measured text.
        if (width == 900) {
            EXPECT_NEAR(texts[2].at.x() + QFontMetricsF(page->FixtureList()->font()).horizontalAdvance(texts[2].text),
                        900 - 24, 40)
                << "wide, the range ends at the right";
        }
    }
}

// A listing another panel started is running as the page subscribes: no
// placard, and the rows come once both the patch and the listing are there.
TEST_P(FixturePatch, ARunningListingBuildsTheRowsWhenItEnds)
{
    const DMXMode &standard = mode(0);
    writeProfile(standard);
    ASSERT_TRUE(f.show.write(MVPatchConfig::kPatchPath, patchText({ fixture(1, 1, standard.uuid) })));
    // Started before the page exists, so the page subscribes in the middle of it. The assertion
    // that the manager is not yet valid makes sure that the listing has not ended too early for
    // the test to mean anything.
    manager->Refresh();
    ASSERT_FALSE(manager->IsValid());
    DMXFixtureEditorPanel *page = openLoaded();
    ASSERT_TRUE(page);
    // openLoaded() can return before the listing ends, so both conditions are awaited together
    // here.
    ASSERT_TRUE(TestSupport::waitFor([&] { return manager->IsValid() && page->FindRowByFixtureIndex(0) >= 0; }));
    EXPECT_FALSE(page->LoadingPlacard()->isVisible());
    // "Spot," is the beginning of the name from the profile. It shows that the row was built after
    // the profile was known.
    EXPECT_EQ(page->FixtureList()->CellText(int(page->FindRowByFixtureIndex(0)), 3).left(5), "Spot,")
        << "built with the listed profile";
}

TEST_P(FixturePatch, AMissingPatchIsEmptyAndUntouched)
{
    // No patch.cfg is written. A missing file counts as an empty patch that can be edited, unlike
    // one that fails to be read, which FixturePatchUnreadable covers.
    DMXFixtureEditorPanel *page = openLoaded();
    ASSERT_TRUE(page);
    EXPECT_EQ(lines(page), QStringList({ "U1", "S1+512", "U2", "S513+512" }));
    EXPECT_FALSE(page->readOnly());
    EXPECT_FALSE(shell->touched());
    EXPECT_TRUE(page->NewButton()->isEnabled());
}

TEST_P(FixturePatch, AddingFixturesWritesTheProfileAndApplyStoresAndReloads)
{
    DMXFixtureEditorPanel *page = openLoaded();
    ASSERT_TRUE(page);
    const DMXMode &standard = mode(0);
    // The numbers are the first fixture number, the first channel, the count, and the step from
    // one start channel to the next. With the step equal to the mode's channels the three fixtures
    // touch each other, so no free row stands between them below.
    page->AddFixture(standard, 1, 1, 3, standard.channels);
    EXPECT_TRUE(shell->touched());
    EXPECT_TRUE(shell->ApplyButton()->isEnabled());
    EXPECT_EQ(lines(page).mid(0, 4), QStringList({ "U1", "#0", "#1", "#2" }));
    // The profile's files are written when the fixtures are added and not on Apply, so they can be
    // checked before the button is pressed.
    ASSERT_TRUE(f.host().waitForIdle());
    const QString folder = folderOf(standard);
    EXPECT_TRUE(f.show.read(folder + "profile.json").contains("\"Standard\""));
    EXPECT_TRUE(f.show.read(folder + "profile.cfg").size() > 10);
    EXPECT_EQ(f.show.read(folder + "gobo1.png"), "PNG-gobo");
    // An empty list of commands proves something only once the requests so far have been dealt
    // with, so this stands before the check.
    ASSERT_TRUE(f.show.answered());
    EXPECT_TRUE(f.commands().isEmpty()) << "nothing reloads before Apply";

    QTest::mouseClick(shell->ApplyButton(), Qt::LeftButton);
    // read() gives "<missing>" for a file that is not there, so the wait ends when the patch first
    // appears.
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.read(MVPatchConfig::kPatchPath) != "<missing>"; }));
    ASSERT_TRUE(f.host().waitForIdle());
    // A reload command goes to a device, so it is looked for in live mode only.
    if (f.show.live()) {
        ASSERT_TRUE(TestSupport::waitFor([&] { return f.commands().contains("LOAD PATCH"); }));
    }
    EXPECT_FALSE(shell->touched());
    EXPECT_FALSE(shell->ApplyButton()->isEnabled());
    // The stored text is parsed by a fresh config, which proves that the file can be read back.
    // The third fixture starts two steps after channel 1.
    MVPatchConfig stored(nullptr, QString());
    stored.config->AddDataToConfig(f.show.read(MVPatchConfig::kPatchPath));
    ASSERT_EQ(stored.PatchedFixtureCount(), 3);
    EXPECT_EQ(stored.PatchedFixtureAt(2)->startChannel, 1 + 2 * standard.channels);
    EXPECT_EQ(stored.PatchedFixtureAt(2)->uuid, standard.uuid);
    // The page's stored copy may follow a little after the file is written, so it is awaited.
    // Texts are compared, which covers the whole patch at once.
    EXPECT_TRUE(TestSupport::waitFor([&] {
        return page->storedCopy()->config->StringValue(0) == page->patch()->config->StringValue(0);
    })) << "the stored copy follows the store";
}

TEST_P(FixturePatch, TwoAppliesInARowLandInTheirOrder)
{
    DMXFixtureEditorPanel *page = openLoaded();
    ASSERT_TRUE(page);
    page->AddFixture(mode(0), 1, 1, 2, 4);
    shell->ApplyChanges();
    // The first store is not awaited. The second fixture is deleted and applied at once, so the
    // two stores are under way together and their order is put to the test.
    page->FixtureList()->setSelectedRow(int(page->FindRowByFixtureIndex(1)));
    page->DoDeleteSelectedFixtures();
    EXPECT_TRUE(shell->touched());
    shell->ApplyChanges();
    // Taken after the second Apply, this is the patch with one fixture. If the first store landed
    // last, the file would hold two and the comparison would fail.
    const QByteArray last = page->patch()->config->StringValue(0);
    ASSERT_TRUE(TestSupport::waitFor([&] { return page->storedCopy()->config->StringValue(0) == last; }));
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(f.show.read(MVPatchConfig::kPatchPath), last) << "the later store is the file";
    EXPECT_FALSE(shell->touched());
    if (f.show.live()) {
        // Each successful store sends its own reload, so two commands are expected and not one for
        // both.
        EXPECT_TRUE(TestSupport::waitFor([&] { return f.commands() == QStringList({ "LOAD PATCH", "LOAD PATCH" }); }));
    }
}

TEST_P(FixturePatch, ANumberInUseIsReplacedOnlyWhenTheUserSaysSo)
{
    const DMXMode &standard = mode(0), &basic = mode(1);
    writeProfile(standard);
    ASSERT_TRUE(f.show.write(MVPatchConfig::kPatchPath, patchText({ fixture(6, 100, standard.uuid, "Kept") })));
    DMXFixtureEditorPanel *page = openLoaded();
    ASSERT_TRUE(page);
    // Answers are given by button position and have to be queued before the call that asks: 1 is
    // Cancel and 0 is Replace.
    f.hooks.answerNextMessages({ 1 });
    // Three fixtures from number 5 take 5, 6 and 7, and 6 is in use. One clash is enough to hold
    // back the whole addition until the question is answered.
    page->AddFixture(basic, 5, 1, 3, 5);
    ASSERT_EQ(f.hooks.messages.size(), 1);
    EXPECT_EQ(f.hooks.messages[0].text, "Fixture 6 is already patched.");
    EXPECT_EQ(f.hooks.messages[0].buttons, QStringList({ "Replace", "Cancel" }));
    EXPECT_EQ(page->patch()->PatchedFixtureCount(), 1) << "Cancel adds nothing";
    EXPECT_FALSE(shell->touched());
    EXPECT_FALSE(manager->FixtureWithUUID(basic.uuid)) << "nor writes a profile";

    f.hooks.answerNextMessages({ 0 });
    page->AddFixture(basic, 5, 1, 3, 5);
    // Three and not four: the old number 6 is gone, replaced by the new one.
    ASSERT_EQ(page->patch()->PatchedFixtureCount(), 3);
    QList<qint64> numbers;
    for (qint64 i = 0; i < 3; ++i)
        numbers << page->patch()->PatchedFixtureAt(i)->fixtureNumber;
    EXPECT_EQ(numbers, QList<qint64>({ 5, 6, 7 }));
    EXPECT_TRUE(shell->touched());
}

TEST_P(FixturePatch, EditsAreCheckedAndACaseOnlyEditCounts)
{
    const DMXMode &standard = mode(0);
    writeProfile(standard);
    ASSERT_TRUE(f.show.write(MVPatchConfig::kPatchPath,
                             patchText({ fixture(1, 1, standard.uuid, "left"), fixture(2, 5, standard.uuid) })));
    DMXFixtureEditorPanel *page = openLoaded();
    ASSERT_TRUE(page);
    SuperListBox *list = page->FixtureList();
    // Puts the text into the cell and then reports the edit as the list would, without opening an
    // editor. The row is looked up each time, because an accepted edit can rebuild the list and
    // move the fixture.
    const auto edit = [&](qint64 index, int column, const QString &text) {
        const int row = int(page->FindRowByFixtureIndex(index));
        list->setCellText(row, column, text);
        QMetaObject::invokeMethod(list, "CellAction", Q_ARG(int, row), Q_ARG(int, column));
    };
    struct Case
    {
        QString text;
        bool accepted;
        qint64 stored;
    };
    // The valid numbers run from 1 to 16383, and a fraction is cut off, so "12.9" becomes 12. The
    // cases build on each other: stored is the number the patch holds afterwards, and the last
    // case returns to 1 so that the patch equals its stored copy again.
    for (const Case &c : { Case { "0", false, 1 }, Case { "16384", false, 1 }, Case { "-5", false, 1 },
                           Case { "abc", false, 1 }, Case { "", false, 1 }, Case { "16383", true, 16383 },
                           Case { "12.9", true, 12 }, Case { "1", true, 1 } }) {
        const int beeps = f.hooks.beeps;
        edit(0, 0, c.text);
        // A refused text is answered with a beep and an accepted one is not, so the count has to
        // rise exactly when the case is refused.
        EXPECT_EQ(f.hooks.beeps > beeps, !c.accepted) << c.text.toStdString();
        EXPECT_EQ(page->patch()->PatchedFixtureAt(0)->fixtureNumber, c.stored) << c.text.toStdString();
        // The cell has to show the stored number again, also after a refused text, so nothing
        // invalid is left standing in the list.
        EXPECT_EQ(list->CellText(int(page->FindRowByFixtureIndex(0)), 0), QString::number(c.stored));
    }
    EXPECT_FALSE(shell->touched()) << "back at the stored number";
    edit(0, 2, "Left");
    EXPECT_TRUE(shell->touched()) << "a case-only edit is an edit";
    edit(0, 2, "left");
    EXPECT_FALSE(shell->touched());
    // This fixture was stored without a name. Entering an empty one must not create a difference.
    edit(1, 2, "");
    EXPECT_FALSE(shell->touched()) << "an empty name is no name";
}

TEST_P(FixturePatch, DoubleClickingANameCellEditsItAndTabMovesOn)
{
    const DMXMode &standard = mode(0);
    writeProfile(standard);
    ASSERT_TRUE(f.show.write(MVPatchConfig::kPatchPath,
                             patchText({ fixture(1, 1, standard.uuid, "A"), fixture(2, 5, standard.uuid, "B") })));
    DMXFixtureEditorPanel *page = openLoaded();
    ASSERT_TRUE(page);
    SuperListBox *list = page->FixtureList();
    const int row = int(page->FindRowByFixtureIndex(1));
    doubleClick(list, row, 2);
    QLineEdit *editor = nullptr;
    // The cell's editor open now (a closed one may wait for its deletion).
    const auto openEditor = [&] {
        // Reset on each try, so that an editor found earlier and deleted since is never used
        // again.
        editor = nullptr;
        for (QLineEdit *field : list->findChildren<QLineEdit *>()) {
            if (field->isVisible())
                editor = field;
        }
        return editor != nullptr;
    };
    ASSERT_TRUE(TestSupport::waitFor(openEditor));
    editor->selectAll();
    QTest::keyClicks(editor, "Second");
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(page->patch()->PatchedFixtureAt(1)->name, "Second");
    EXPECT_TRUE(shell->touched());
    // The edit wraps to the number of the first fixture.
    ASSERT_TRUE(TestSupport::waitFor([&] { return page->buildInterlock() == 0 && list->editingRow >= 0; }));
    EXPECT_EQ(list->editingRow, page->FindRowByFixtureIndex(0));
    EXPECT_EQ(list->editingColumn, 0);

    // Return stores the number and keeps the column one fixture down; Enter ends
    // the edit and leaves that fixture's row selected after the rebuild.
    ASSERT_TRUE(TestSupport::waitFor(openEditor));
    editor->selectAll();
    QTest::keyClicks(editor, "3");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(page->patch()->PatchedFixtureAt(0)->fixtureNumber, 3);
    // The awaited row is looked up inside the wait, since the rebuild may change where the fixture
    // stands.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        return page->buildInterlock() == 0 && list->editingRow == page->FindRowByFixtureIndex(1);
    }));
    EXPECT_EQ(list->editingColumn, 0);
    ASSERT_TRUE(TestSupport::waitFor(openEditor));
    editor->selectAll();
    QTest::keyClicks(editor, "7");
    QTest::keyClick(editor, Qt::Key_Enter);
    // The editor closes on Enter on the next turn of the event loop.
    ASSERT_TRUE(TestSupport::waitFor([&] { return page->patch()->PatchedFixtureAt(1)->fixtureNumber == 7; }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return list->SelectedRows() == QList<int>({ int(page->FindRowByFixtureIndex(1)) }); }));
    EXPECT_EQ(list->editingRow, -1) << "no edit is reopened";
}

// With one fixture Return's next fixture is the fixture itself: the name is
// stored and its cell opens again, as for any other row; Enter ends there.
TEST_P(FixturePatch, ReturnStoresANameWhenThePatchHasOneFixture)
{
    const DMXMode &standard = mode(0);
    writeProfile(standard);
    ASSERT_TRUE(f.show.write(MVPatchConfig::kPatchPath, patchText({ fixture(1, 1, standard.uuid, "A") })));
    DMXFixtureEditorPanel *page = openLoaded();
    ASSERT_TRUE(page);
    SuperListBox *list = page->FixtureList();
    QLineEdit *editor = nullptr;
    const auto openEditor = [&] {
        editor = nullptr;
        for (QLineEdit *field : list->findChildren<QLineEdit *>()) {
            if (field->isVisible())
                editor = field;
        }
        return editor != nullptr;
    };
    doubleClick(list, int(page->FindRowByFixtureIndex(0)), 2);
    // Each editor is awaited anew, as the rebuild after an edit replaces the one before.
    ASSERT_TRUE(TestSupport::waitFor(openEditor));
    editor->selectAll();
    QTest::keyClicks(editor, "Solo");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(page->patch()->PatchedFixtureAt(0)->name, "Solo");
    EXPECT_TRUE(shell->touched());
    ASSERT_TRUE(TestSupport::waitFor([&] { return page->buildInterlock() == 0 && list->editingRow >= 0; }));
    EXPECT_EQ(list->editingRow, page->FindRowByFixtureIndex(0));
    EXPECT_EQ(list->editingColumn, 2);
    EXPECT_EQ(list->CellText(int(page->FindRowByFixtureIndex(0)), 2), "Solo");

    ASSERT_TRUE(TestSupport::waitFor(openEditor));
    editor->selectAll();
    QTest::keyClicks(editor, "Duo");
    QTest::keyClick(editor, Qt::Key_Enter);
    // Enter may be handled on a later turn of the event loop, so the stored name is awaited and
    // not read at once.
    ASSERT_TRUE(TestSupport::waitFor([&] { return page->patch()->PatchedFixtureAt(0)->name == "Duo"; }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return list->editingRow == -1 && page->buildInterlock() == 0; }));
}

TEST_P(FixturePatch, DeleteAndApplyStoreThenReloadThenDeleteUnusedProfiles)
{
    const DMXMode &standard = mode(0), &basic = mode(1);
    writeProfile(standard);
    writeProfile(basic);
    ASSERT_TRUE(f.show.write(MVPatchConfig::kPatchPath,
                             patchText({ fixture(1, 1, standard.uuid), fixture(2, 5, standard.uuid),
                                         fixture(3, 9, basic.uuid) })));
    DMXFixtureEditorPanel *page = openLoaded();
    ASSERT_TRUE(page);
    SuperListBox *list = page->FixtureList();
    // Index 2 is the one fixture that uses "Basic", so deleting it leaves that profile unused,
    // while "Standard" still has two users.
    list->setSelectedRow(int(page->FindRowByFixtureIndex(2)));
    list->setRowSelected(0, true); // a header: ignored
    // The key goes to the focused list, as Backspace from the keyboard would.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Backspace);
    EXPECT_EQ(page->patch()->PatchedFixtureCount(), 2);
    EXPECT_TRUE(shell->touched());
    QTest::mouseClick(shell->ApplyButton(), Qt::LeftButton);
    // The manager drops the profile and the file goes from the show separately, so each is awaited
    // for itself.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !manager->FixtureWithUUID(basic.uuid); }));
    ASSERT_TRUE(f.host().waitForIdle());
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.read(folderOf(basic) + "profile.json") == "<missing>"; }));
    EXPECT_NE(f.show.read(folderOf(standard) + "profile.json"), "<missing>") << "a used profile stays";
    if (f.show.live()) {
        // httpd writes a request's line once it has answered, so each is
        // waited for; the lines stand in the order the requests came.
        QStringList order;
        // Positions of the three events in the log; indexOf() gives -1 as long as one is absent,
        // and the wait runs until none is.
        int put = -1, exe = -1, del = -1;
        const bool logged = TestSupport::waitFor([&] {
            order = davRequests().filter(QRegularExpression("patch.cfg|EXE|DELETE"));
            // A store may appear as a direct PUT or as a MOVE onto patch.cfg, so either counts as
            // the moment of the store.
            put = int(order.indexOf(QRegularExpression("(PUT|MOVE) .*patch.cfg")));
            exe = int(order.indexOf("EXE"));
            del = int(order.indexOf(QRegularExpression("DELETE .*" + QRegularExpression::escape(folderOf(basic)))));
            return put >= 0 && exe >= 0 && del >= 0;
        });
        ASSERT_TRUE(logged) << order.join(", ").toStdString();
        // Both follow the store.
        EXPECT_TRUE(put < exe && put < del) << order.join(", ").toStdString();
        ASSERT_TRUE(f.show.answered());
        // Comparing the whole list also shows that deleting the profile brought no second reload.
        EXPECT_EQ(f.commands(), QStringList({ "LOAD PATCH" }));
    }
}

TEST_P(FixturePatch, AnOutdatedProfileIsMarkedAndUpdatedInItsFolder)
{
    const DMXMode &standard = mode(0);
    // The test's current library writes "GDTF 4", as the check after the update shows, so "GDTF 3"
    // marks the profile as made by an earlier version.
    writeProfile(standard, [](QJsonObject &json) { json.insert("srcType", "GDTF 3"); });
    // A file that the new profile does not contain. The update has to remove it and not merely
    // write over the files it knows.
    ASSERT_TRUE(f.show.write(folderOf(standard) + "old.png", "stale"));
    ASSERT_TRUE(f.show.write(MVPatchConfig::kPatchPath, patchText({ fixture(1, 1, standard.uuid) })));
    DMXFixtureEditorPanel *page = openLoaded();
    ASSERT_TRUE(page);
    std::shared_ptr<FixtureResource> profile = manager->FixtureWithUUID(standard.uuid);
    ASSERT_TRUE(profile);
    EXPECT_TRUE(page->IsFixtureOutdated(*profile));
    const int row = int(page->FindRowByFixtureIndex(0));
    EXPECT_TRUE(page->FixtureList()->CellText(row, 3).endsWith("(Fixture update available)"));
    // Button 0 is "Update Fixture". The answer is queued before the double click, since that is
    // what raises the question.
    f.hooks.answerNextMessages({ 0 });
    // Column 3 is the profile's column; a double click on the name column edits the name instead.
    doubleClick(page->FixtureList(), row, 3);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.hooks.messages.isEmpty(); }));
    EXPECT_EQ(f.hooks.messages[0].text, "Do you want to update the fixture definition for \"Spot, Standard\"?");
    EXPECT_TRUE(f.hooks.messages[0].explanation.startsWith("The fixture definition in the show file was created by an earlier"));
    EXPECT_EQ(f.hooks.messages[0].buttons, QStringList({ "Update Fixture", "Cancel" }));
    // The same profile object is asked before and after, so the update has to change the resource
    // the manager already holds.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !page->IsFixtureOutdated(*profile); }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.read(folderOf(standard) + "old.png") == "<missing>"; }));
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_TRUE(f.show.read(folderOf(standard) + "profile.json").contains("GDTF 4"));
    EXPECT_EQ(f.show.read(folderOf(standard) + "gobo1.png"), "PNG-gobo");
    EXPECT_NE(f.show.read(folderOf(standard) + "profile.cfg"), "<missing>");
    if (f.show.live()) {
        EXPECT_TRUE(TestSupport::waitFor([&] { return f.commands() == QStringList({ "LOAD PATCH" }); }));
    }
    EXPECT_FALSE(shell->touched()) << "an update leaves the patch alone";
}

TEST_P(FixturePatch, AWheelPictureOutsideTheProfileFolderWritesNothing)
{
    // Loads the definition again with a picture name that climbs out of the profile's folder.
    // SetUp() has already loaded the ordinary one, which this replaces.
    useLibrary(QStringLiteral("../../x"));
    DMXFixtureEditorPanel *page = openLoaded();
    ASSERT_TRUE(page);
    page->AddFixture(mode(0), 1, 1, 1, 4);
    ASSERT_TRUE(f.host().waitForIdle());
    ASSERT_EQ(f.hooks.messages.size(), 1);
    EXPECT_EQ(f.hooks.messages[0].text, "The fixture profile “Spot (Standard)” could not be stored.");
    EXPECT_TRUE(f.hooks.messages[0].explanation.contains("../../x"));
    // The folder itself is looked for, since a few files written before the refusal would also
    // leave a half profile behind.
    EXPECT_FALSE(QDir(f.show.file(folderOf(mode(0)))).exists());
    // Here the fixture is not added at all. That differs from a profile the device refuses to
    // store, where the fixtures stay in the patch.
    EXPECT_EQ(page->patch()->PatchedFixtureCount(), 0);
    EXPECT_FALSE(shell->touched());
}

TEST_P(FixturePatch, TheNewButtonProposesTheNextNumberAndChannel)
{
    const DMXMode &standard = mode(0);
    writeProfile(standard);
    ASSERT_TRUE(f.show.write(MVPatchConfig::kPatchPath,
                             patchText({ fixture(12, 1, standard.uuid), fixture(7, 100, standard.uuid) })));
    DMXFixtureEditorPanel *page = openLoaded();
    ASSERT_TRUE(page);
    QTest::mouseClick(page->NewButton(), Qt::LeftButton);
    AddFixtureWindow *window = shownAddFixtureWindow();
    ASSERT_TRUE(window) << "the add-fixture window is open over the page";
    EXPECT_TRUE(window->isModal());
    // The proposal follows the fixture on the highest channel, not the highest number: number 7 at
    // 100 gives 8, although 12 is in use. The start channel is the first one behind that fixture,
    // 104 with four channels.
    EXPECT_EQ(window->FixtureField()->text(), "8");
    EXPECT_EQ(window->StartField()->text(), QString::number(100 + channelsOf(standard)));
    // The QPointer turns null when the window is deleted, so the wait can tell deletion from mere
    // hiding.
    const QPointer<AddFixtureWindow> watched(window);
    window->reject();
    EXPECT_TRUE(TestSupport::waitFor([&] { return watched.isNull(); })) << "it goes when closed";
}

// A profile without "channelCount" counts one channel: a fixture at 10
// proposes 11 as the next channel.
TEST_P(FixturePatch, AProfileWithoutAChannelCountCountsOneChannel)
{
    const DMXMode &standard = mode(0);
    writeProfile(standard, [](QJsonObject &json) { json.remove("channelCount"); });
    ASSERT_TRUE(f.show.write(MVPatchConfig::kPatchPath, patchText({ fixture(1, 10, standard.uuid) })));
    DMXFixtureEditorPanel *page = openLoaded();
    ASSERT_TRUE(page);
    QTest::mouseClick(page->NewButton(), Qt::LeftButton);
    AddFixtureWindow *window = shownAddFixtureWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->StartField()->text(), "11");
    const QPointer<AddFixtureWindow> watched(window);
    window->reject();
    EXPECT_TRUE(TestSupport::waitFor([&] { return watched.isNull(); }));
}

// Double clicks on the rows that stand for free channels, free numbers and a
// profile's group open the add-fixture window with that channel, number or mode.
TEST_P(FixturePatch, DoubleClickingAFreeRowProposesWhatItStandsFor)
{
    const DMXMode &standard = mode(0);
    writeProfile(standard);
    ASSERT_TRUE(f.show.write(MVPatchConfig::kPatchPath,
                             patchText({ fixture(1, 1, standard.uuid), fixture(4, 40, standard.uuid) })));
    DMXFixtureEditorPanel *page = openLoaded();
    ASSERT_TRUE(page);
    const qint64 s = channelsOf(standard);
    struct Case
    {
        int view;
        qint64 kind;
        QString fixture, channel;
        // 0 means that the row carries no mode, and the window's mode is then not checked.
        quint32 mode;
    };
    // The last fixture is number 4 at channel 40. What the row does not fix is taken from there:
    // number 5, and with four channels start 44. The free slot fixes channel 5, right behind the
    // first fixture, and the free number fixes 2, the first gap between 1 and 4.
    const Case table[] = {
        { 0, kEmptySlot, "5", QString::number(1 + s), 0 },
        { 1, kEmptyFixture, "2", QString::number(40 + s), 0 },
        { 2, kEmptyType, "5", QString::number(40 + s), standard.uuid },
    };
    for (const Case &c : table) {
        page->ViewControl()->setCurrentIndex(c.view);
        SuperListBox *list = page->FixtureList();
        int row = 0;
        // Finds the first row of the wanted kind. A fixture's row has no special row, so that is
        // tested before the kind is read.
        while (row < list->RowCount() && !(page->SpecialRowOf(row) && page->SpecialRowOf(row)->kind == c.kind))
            ++row;
        ASSERT_LT(row, list->RowCount()) << c.view;
        doubleClick(list, row, 2);
        AddFixtureWindow *window = nullptr;
        ASSERT_TRUE(TestSupport::waitFor([&] { return (window = shownAddFixtureWindow()) != nullptr; })) << c.view;
        EXPECT_EQ(window->FixtureField()->text(), c.fixture) << c.view;
        EXPECT_EQ(window->StartField()->text(), c.channel) << c.view;
        if (c.mode != 0) {
            ASSERT_TRUE(window->currentMode());
            EXPECT_EQ(window->currentMode()->uuid, c.mode);
        }
        const QPointer<AddFixtureWindow> watched(window);
        window->reject();
        // Waits for the window to go before the next view is tried, so that the search there
        // cannot be answered by this one.
        ASSERT_TRUE(TestSupport::waitFor([&] { return watched.isNull(); }));
    }
}

TEST_P(FixturePatch, RevertShowsTheStoredCopyAgainAndReadsNothing)
{
    const DMXMode &standard = mode(0);
    writeProfile(standard);
    ASSERT_TRUE(f.show.write(MVPatchConfig::kPatchPath,
                             patchText({ fixture(1, 1, standard.uuid), fixture(2, 5, standard.uuid) })));
    DMXFixtureEditorPanel *page = openLoaded();
    ASSERT_TRUE(page);
    const QStringList before = lines(page);
    page->FixtureList()->setSelectedRow(int(page->FindRowByFixtureIndex(0)));
    page->DoDeleteSelectedFixtures();
    EXPECT_NE(lines(page), before);
    ASSERT_TRUE(shell->RevertButton()->isEnabled());
    // The file is emptied behind the page's back. If Revert read it again, the list would come
    // back without fixtures, so the two original rows prove that the copy in memory was used.
    ASSERT_TRUE(f.show.write(MVPatchConfig::kPatchPath, patchText({})));
    QTest::mouseClick(shell->RevertButton(), Qt::LeftButton);
    EXPECT_EQ(lines(page), before) << "the stored copy, not the file as it is now";
    EXPECT_FALSE(shell->touched());
    EXPECT_EQ(page->patch()->PatchedFixtureCount(), 2);
}

// The page in each view, light and dark: a named universe, an outdated
// profile, a missing one, a fixture running past its universe's end.
TEST_P(FixturePatch, Screenshots)
{
    const DMXMode &standard = mode(0), &basic = mode(1);
    writeProfile(standard, [](QJsonObject &json) { json.insert("srcType", "GDTF 3"); });
    writeProfile(basic);
    ASSERT_TRUE(f.show.write(MVPatchConfig::kPatchPath,
                             patchText({ fixture(1, 1, standard.uuid, "Stage left"), fixture(2, 5, standard.uuid),
                                         fixture(3, 510, basic.uuid, "Far"), fixture(7, 700, 0x1234) })));
    // The window and the view are given the same size before the page opens, so the pictures have
    // the same measures in each run.
    f.form.resize(1280, 800);
    f.view->setGeometry(0, 0, 1280, 800);
    DMXFixtureEditorPanel *page = openLoaded();
    ASSERT_TRUE(page);
    shell->resize(1280, 800);
    const char *views[] = { "channel", "fixture", "type" };
    for (int view = 0; view < 3; ++view) {
        page->ViewControl()->setCurrentIndex(view);
        // Row numbers differ from view to view, so the fixture's row is looked up again after each
        // switch. This test saves pictures and does not compare them.
        page->FixtureList()->setSelectedRow(int(page->FindRowByFixtureIndex(0)));
        TestSupport::saveInEachAppearance(f.form, QStringLiteral("fixture-patch-%1-%2")
                                                      .arg(views[view], f.show.live() ? "live" : "offline"));
    }
}

// Bool() runs each test of the suite twice, offline with false and live with true.
INSTANTIATE_TEST_SUITE_P(Show, FixturePatch, ::testing::Bool(), ModeName);

// A patch that cannot be read is shown read-only with the code; nothing is stored.
class FixturePatchUnreadable : public FixturePatch
{
protected:
    // This replaces the base options, so the log is switched on here too. The directive makes the
    // device answer 500 for the patch file whatever the method, so even the first read fails.
    DeviceDoubleOptions options() const override
    {
        DeviceDoubleOptions o;
        o.accessLog = true;
        o.cardDirectives << QStringLiteral("Redirect 500 /sdcard/shows/Gala/fixtures/patch.cfg");
        return o;
    }
};

TEST_P(FixturePatchUnreadable, IsShownReadOnlyWithTheCode)
{
    // Uses open() and waits for the read-only state, as openLoaded() would wait for a stored copy
    // and rows.
    DMXFixtureEditorPanel *page = open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(TestSupport::waitFor([page] { return page->readOnly(); }));
    EXPECT_TRUE(page->ReadFailureLabel()->isVisible());
    EXPECT_TRUE(page->ReadFailureLabel()->text().contains("500"));
    EXPECT_FALSE(page->NewButton()->isEnabled());
    // The calls go straight to the page, past the disabled button, to show that the page itself
    // refuses to add or apply while it is read-only.
    page->AddFixture(mode(0), 1, 1, 1, 4);
    page->DoApply();
    EXPECT_EQ(page->patch()->PatchedFixtureCount(), 0);
    EXPECT_FALSE(shell->touched());
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_FALSE(f.show.device.accessLog().contains("PUT")) << "nothing is written over the unread file";
}

// Live only: the failure comes from the device double's directives.
INSTANTIATE_TEST_SUITE_P(Show, FixturePatchUnreadable, ::testing::Values(true), ModeName);

// A store the device refuses is told; the page stays touched, reloads nothing, deletes nothing.
class FixturePatchRefused : public FixturePatch
{
protected:
    // The condition limits the failure to PUT and MOVE, so the patch still loads normally and only
    // its store is refused.
    DeviceDoubleOptions options() const override
    {
        DeviceDoubleOptions o;
        o.accessLog = true;
        o.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} in {'PUT','MOVE'}\">")
                         << QStringLiteral("Redirect 500 /sdcard/shows/Gala/fixtures/patch.cfg") << QStringLiteral("</If>");
        return o;
    }
};

TEST_P(FixturePatchRefused, AFailedStoreIsToldAndReloadsNothing)
{
    const DMXMode &standard = mode(0), &basic = mode(1);
    writeProfile(standard);
    writeProfile(basic);
    ASSERT_TRUE(f.show.write(MVPatchConfig::kPatchPath,
                             patchText({ fixture(1, 1, standard.uuid), fixture(2, 9, basic.uuid) })));
    DMXFixtureEditorPanel *page = openLoaded();
    ASSERT_TRUE(page);
    // Deletes the one fixture that uses "Basic". A successful Apply would then delete that
    // profile, so its survival shows that the deletion depends on the store.
    page->FixtureList()->setSelectedRow(int(page->FindRowByFixtureIndex(1)));
    page->DoDeleteSelectedFixtures();
    QTest::mouseClick(shell->ApplyButton(), Qt::LeftButton);
    // Waits for exactly one message with this text, so a failure told twice would also fail the
    // test.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        return f.hooks.messages.size() == 1 && f.hooks.messages[0].text == "“patch.cfg” could not be stored.";
    }));
    EXPECT_EQ(f.hooks.messages[0].explanation, "The device answered with code 500. Your changes are kept; Apply tries again.");
    EXPECT_TRUE(shell->touched());
    EXPECT_TRUE(manager->FixtureWithUUID(basic.uuid)) << "no profile is deleted";
    ASSERT_TRUE(f.host().waitForIdle());
    ASSERT_TRUE(f.show.answered());
    EXPECT_TRUE(f.commands().isEmpty()) << "no LOAD PATCH after a failed store";
    EXPECT_FALSE(f.show.device.accessLog().contains("DELETE"));
}

INSTANTIATE_TEST_SUITE_P(Show, FixturePatchRefused, ::testing::Values(true), ModeName);

// The library loader: started on opening, stopped on leaving, errors shown once it stops.
TEST(FixturePatchLoader, StartsStopsAndShowsErrorsOnceItEnds)
{
    EditorFixture f;
    // Runs offline, since the loader works within the program and needs no device.
    ASSERT_TRUE(f.start(false));
    EditorPanelTable::Shared().Register(QStringLiteral("DMXFixtureEditorPanel"),
                                        [](const QVariant &) { return new DMXFixtureEditorPanel; });
    ASSERT_TRUE(f.show.write("show.cfg", kTwoUniverses));
    f.host().UpdateShowConfig(kTwoUniverses);
    // Lives on the stack and is declared after the EditorFixture, so it is destroyed first. The
    // host must let go of it, and the thread must have ended, before the test returns.
    HeldLoader loader;
    f.host().loader = &loader;
    FixtureErrorList::Clear();
    // There is an error from the beginning, so the button staying hidden later is due to the
    // running loader and not to an empty list.
    FixtureErrorList::Append(QStringLiteral("broken.gdtf: no description.xml"));

    auto *shell = new DMXEditorPanel;
    f.view->ShowPanel(shell, {});
    ASSERT_TRUE(TestSupport::waitFor([shell] { return shell->loaded(); }));
    shell->SelectItem(0, 2);
    auto *page = qobject_cast<DMXFixtureEditorPanel *>(shell->ScrollView()->currentPanel());
    ASSERT_TRUE(page);
    ASSERT_TRUE(TestSupport::waitFor([&] { return loader.isRunning(); })) << "opening starts the loader";
    shell->SelectItem(0, 0);
    // release is still false here, so the thread can have ended only through the interruption that
    // leaving the page requests.
    ASSERT_TRUE(loader.wait(TestSupport::kProgramWaitMs)) << "leaving the page stops it";

    shell->SelectItem(0, 2);
    // The page has to be fetched again, because selecting the item makes a new one.
    page = qobject_cast<DMXFixtureEditorPanel *>(shell->ScrollView()->currentPanel());
    ASSERT_TRUE(page);
    ASSERT_TRUE(TestSupport::waitFor([&] { return loader.isRunning(); })) << "a new page starts it anew";
    EXPECT_FALSE(page->FixtureErrorButton()->isVisible()) << "not while it runs";
    // This time the loader ends by itself, as after a finished load, and the page then shows the
    // button for the collected errors.
    loader.release = true;
    ASSERT_TRUE(TestSupport::waitFor([&] { return page->FixtureErrorButton()->isVisible(); }));
    f.view->ShowPanel(nullptr, {});
    EXPECT_TRUE(f.host().waitForIdle());
    // The pointer is taken back after the page has gone and the host is idle, so nothing can start
    // the loader again. Destroying a QThread that still runs ends the program, hence the final
    // wait.
    f.host().loader = nullptr;
    loader.release = true;
    loader.wait();
    FixtureErrorList::Clear();
}

// Profile writes the device refuses: told with the profile and the code; an
// added profile keeps the section touched, an update reloads nothing and keeps its mark.
class FixturePatchProfileRefused : public FixturePatch
{
protected:
    // The pattern matches paths inside a folder named with eight uppercase hex digits, the form
    // folderOf() gives. patch.cfg lies directly in fixtures/ and is not affected, and reads pass
    // as usual.
    DeviceDoubleOptions options() const override
    {
        DeviceDoubleOptions o;
        o.accessLog = true;
        o.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} in {'PUT','MOVE'}\">")
                         << QStringLiteral("RedirectMatch 500 ^/sdcard/shows/Gala/fixtures/[0-9A-F]{8}/")
                         << QStringLiteral("</If>");
        return o;
    }
};

TEST_P(FixturePatchProfileRefused, AnAddedProfileThatIsNotWrittenIsTold)
{
    DMXFixtureEditorPanel *page = openLoaded();
    ASSERT_TRUE(page);
    // The fixtures enter the working patch at once, while the profile is stored in the background.
    // The refusal therefore arrives when they are already there, and they are kept.
    page->AddFixture(mode(0), 1, 1, 2, 4);
    ASSERT_TRUE(f.host().waitForIdle());
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.hooks.messages.isEmpty(); }));
    EXPECT_EQ(f.hooks.messages[0].text, "The fixture profile “Spot (Standard)” could not be stored.");
    EXPECT_EQ(f.hooks.messages[0].explanation, "The device answered with code 500.");
    EXPECT_TRUE(shell->touched());
    EXPECT_EQ(page->patch()->PatchedFixtureCount(), 2) << "the fixtures stay in the working patch";
}

TEST_P(FixturePatchProfileRefused, AFailedUpdateIsToldAndReloadsNothing)
{
    const DMXMode &standard = mode(0);
    writeProfile(standard, [](QJsonObject &json) { json.insert("srcType", "GDTF 3"); });
    ASSERT_TRUE(f.show.write(MVPatchConfig::kPatchPath, patchText({ fixture(1, 1, standard.uuid) })));
    DMXFixtureEditorPanel *page = openLoaded();
    ASSERT_TRUE(page);
    std::shared_ptr<FixtureResource> profile = manager->FixtureWithUUID(standard.uuid);
    ASSERT_TRUE(profile);
    // Calls the update directly, without the double click and its question, so the one message
    // expected is that of the failed store.
    page->UpdateFixtureProfile(profile);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.hooks.messages.isEmpty(); }));
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(f.hooks.messages[0].text, "The fixture profile “Spot (Standard)” could not be stored.");
    EXPECT_TRUE(page->IsFixtureOutdated(*profile)) << "the mark stays";
    // The file in the show must still be the old one, in line with the mark that stays on the
    // profile.
    EXPECT_TRUE(f.show.read(folderOf(standard) + "profile.json").contains("GDTF 3"));
    ASSERT_TRUE(f.show.answered());
    EXPECT_TRUE(f.commands().isEmpty()) << "no LOAD PATCH after a failed update";
}

INSTANTIATE_TEST_SUITE_P(Show, FixturePatchProfileRefused, ::testing::Values(true), ModeName);
