// The cue list editor over the show "Gala", live at the device double (its SD
// card Apache's WebDAV folder) and offline: listing and cells, apply and its
// answers, renumbering, reads, deletion, stacks and zones, the live column,
// playing and the web content page.
#include "controls/actions/CommandChain.h"
#include "../FormInput.h"
#include "CaseNames.h"
#include "ReaderListening.h"
#include "RecordingHooks.h"
#include "RecordingWebLibPage.h"
#include "TestEditorHost.h"
#include "TestSupport.h"
#include "async/ShowFixture.h"

#include "common/files/PreferencesModule.h"
#include "common/values/Variant.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/drawing/EdgeReading.h"
#include "controls/drawing/OutlineStyle.h"
#include "device/controller/Morvantis.h"
#include "device/controller/MorvantisLink.h"
#include "device/controller/messages/CmdContext.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "editor/dialogs/DuplicateWindow.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/RecordNumberRange.h"
#include "editors/cueprops/CuePropertiesPanel.h"
#include "editors/cues/CuesEditorPanel.h"
#include "show/records/CueResource.h"
#include "show/records/ZoneResource.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// What an assistive reader hears of a cell of the list.
inline QString Heard(QWidget *list, int row, int column)
{
    // Each step may come back null, for a list without an accessible interface, an interface
    // without a table, or a row or column outside it. The chain then ends in "(no cell)", a text
    // the comparison reports, where a plain dereference would crash the whole test program.
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(list);
    QAccessibleTableInterface *table = reader ? reader->tableInterface() : nullptr;
    QAccessibleInterface *cell = table ? table->cellAt(row, column) : nullptr;
    return cell ? cell->text(QAccessible::Name) : QStringLiteral("(no cell)");
}

// Builds the bytes of a record through CueResource's own StringValue, so the tests write files in
// the format the panel reads. The id counts hundredths for a cue and whole numbers for a preset:
// 150 goes with 1.50.cue, 7 with 7.preset. The id given here and the number in the file's name
// have to agree, since nothing in this helper ties them together.
QByteArray CueFile(qint64 id, const QString &name, qint64 type = CueResource::Cue)
{
    CueResource cue(id);
    cue.name = name;
    cue.type = type;
    cue.valid = true;
    return cue.StringValue();
}

// Parses the bytes into a scratch record and gives back only the name, so a test can compare what
// was stored without depending on the other fields. The 0 is a placeholder id and plays no part in
// the result.
QString NameIn(const QByteArray &bytes)
{
    CueResource cue(qint64(0));
    cue.setStringValue(bytes);
    return cue.name;
}

// Runs each test with the parameter true for the live device double and false for offline. Tests
// reach files through show in both modes; checks of the access log or of sent commands belong
// behind live(), as offline no request goes to the device. A suite derived from this class gets
// its own tests and its own instantiation, and does not repeat the tests written for CuesPanel.
class CuesPanel : public ::testing::TestWithParam<bool>
{
protected:
    // options() is called here and not in a constructor, so an override in a derived fixture takes
    // effect. A failed ASSERT in SetUp makes googletest skip the test body, though TearDown still
    // runs.
    void SetUp() override
    {
        // The five layout preferences start absent.
        PreferencesModule::Initialize(QStringLiteral("Ostrand Vavazi Cue Tests"));
        ASSERT_TRUE(show.start(GetParam(), options()));
    }
    void TearDown() override
    {
        // The host can be null when start failed in SetUp. Otherwise the test has to end with no
        // request still running, because the panel, the form and the show are torn down right
        // after this.
        if (show.host) {
            EXPECT_TRUE(show.host->waitForIdle());
        }
    }
    // A derived fixture that needs more from the server extends this result and keeps the access
    // log, which the tests search for PUT, DELETE and MKCOL lines.
    virtual DeviceDoubleOptions options() const
    {
        DeviceDoubleOptions o;
        o.accessLog = true;
        return o;
    }
    bool live() const { return GetParam(); }

    // Opens the panel for the stack or zone and waits until every row is read.
    CuesEditorPanel *open(bool cueIdiom = true, const QString &name = QStringLiteral("Main"), int rows = -1)
    {
        // The form is given as the parent, so a panel a test leaves behind goes with the form. A
        // test that opens several panels deletes each one first; the QPointer then turns null
        // until the next open sets it. The controller, the host and the stack's name are set
        // before the panel is shown and activated, so that the listing awaited below is of this
        // stack.
        panel = new CuesEditorPanel(cueIdiom, &form);
        panel->setMorvantis(&show.controller);
        panel->setEditorWindow(show.host.get());
        panel->data = name;
        form.resize(900, 600);
        panel->resize(900, 600);
        form.show();
        panel->show();
        panel->NotifyPanelDidBecomeActive();
        // Taken anew at each open, so that a test which opens a second panel speaks to that
        // panel's page and not to the one before. The cast gives null if the view is of another
        // kind.
        page = dynamic_cast<RecordingWebLibPage *>(panel->WebLibView());
        // EXPECT and not ASSERT, since an ASSERT returns without a value and does not compile in a
        // function that has to return the panel. A test therefore goes on after a failed wait; the
        // row count printed tells whether the listing or the reading fell short.
        EXPECT_TRUE(TestSupport::waitFor([&] { return loaded(rows); })) << list()->RowCount();
        return panel;
    }
    MVResourceListBox *list() const { return panel->ObjectList(); }
    // Tells whether the listing is in and every row's record has been read. The count matters: a
    // listing not yet in has no rows, so no row is dirty, and without the count only the load
    // indicator would hold the wait back. A count of -1 accepts any number of rows and relies on
    // that indicator alone.
    bool loaded(int rows) const
    {
        if (rows >= 0 && list()->RowCount() != rows)
            return false;
        for (int row = 0; row < list()->RowCount(); ++row)
            if (list()->rowData(row)->dirty)
                return false;
        return !panel->LoadIndicator()->isVisible();
    }
    // Chooses a row as a user would, but without mouse or keys: the row is set on the list and the
    // panel's handler is called by hand. The dirty mark has to be set before that. The row was
    // already read by open, so without the mark the wait below would end at once, before the new
    // answer is in.
    void select(int row)
    {
        // The selection reads the record again; its answer clears the mark.
        list()->rowData(row)->dirty = true;
        list()->setSelectedRow(row);
        panel->ObjectList_UserChanged();
        EXPECT_TRUE(TestSupport::waitFor([&] { return !list()->rowData(row)->dirty; }));
    }
    // Edits the shown record directly and then reports the change through the handler, which is
    // what makes the panel touched; setting the name alone would go unnoticed. Needs a selected
    // row with its cue shown. The ASSERT leaves only this helper, not the calling test, so a
    // missing cue shows up there as further failures.
    void rename(const QString &name)
    {
        CueResource *cue = panel->shownCue();
        ASSERT_TRUE(cue);
        cue->name = name;
        panel->DataChangedHandler(list()->rowData(list()->selectedRow())->res, false);
    }
    // Reads the commands out of the device's record of its http requests, in the order recorded.
    // Requests without a "command" entry are passed over, so the size counts commands and not
    // requests. Taking the size before a step and the tail after it isolates what that step sent.
    QStringList commands() const
    {
        QStringList texts;
        for (const QJsonObject &entry : show.device.recordOf(QStringLiteral("http"))) {
            if (entry.contains(QStringLiteral("command")))
                texts << entry.value(QStringLiteral("command")).toString();
        }
        return texts;
    }

    // The order of these members is the reverse of their destruction: the form goes first and
    // takes the panel with it, then the show with its controller and host, and the hooks last.
    // Moving form or panel above show would leave a panel pointing at a destroyed controller.
    RecordingHooks hooks;
    ShowFixtureOf<TestEditorHost> show;
    QWidget form;
    QPointer<CuesEditorPanel> panel;
    RecordingWebLibPage *page = nullptr;
};

// Bool() yields false and true, so each test of this suite runs once offline and once live, and
// liveOrOffline names the two runs.
INSTANTIATE_TEST_SUITE_P(Show, CuesPanel, ::testing::Bool(), TestSupport::liveOrOffline);

// Four files are written and two rows expected: the suffix is accepted in capitals (1.50.CUE),
// while a file of another kind and a cue in a folder below the stack are not listed.
TEST_P(CuesPanel, ListsItsStackAndShowsEachCue)
{
    CueResource one(100);
    one.name = QStringLiteral("One");
    one.fadeUpTime = one.fadeDownTime = 2;
    one.followTime = 4;
    one.linkCue = 150;
    one.valid = true;
    ASSERT_TRUE(show.write("cues/Main/1.00.cue", one.StringValue()));
    ASSERT_TRUE(show.write("cues/Main/1.50.CUE", CueFile(150, "Half")));
    ASSERT_TRUE(show.write("cues/Main/notes.txt", "x"));
    ASSERT_TRUE(show.write("cues/Main/sub/2.00.cue", CueFile(200, "Deep")));
    open(true, QStringLiteral("Main"), 2);

    EXPECT_EQ(panel->TitleLabel()->text(), QStringLiteral("Cue Stack : Main"));
    EXPECT_EQ(list()->path, QStringLiteral("cues/Main/"));
    EXPECT_EQ(panel->ListCaption()->Text(), QStringLiteral("2 cues"));
    // The number column holds a key padded to eight digits, so that compared as text the rows
    // stand in number order: cue 1 is id 100 and reads 00000100, cue 1.5 is id 150 and reads
    // 00000150.
    EXPECT_EQ(list()->CellText(0, 1), QStringLiteral("00000100/-1"));
    EXPECT_EQ(list()->CellText(0, 2), QStringLiteral("One"));
    // Fade up and fade down are both 2 and so appear as one number, with the follow time of 4 in
    // brackets. The link to id 150 in the next column is shown as the cue number 1.5.
    EXPECT_EQ(list()->CellText(0, 3), QStringLiteral("2 (4)"));
    EXPECT_EQ(list()->CellText(0, 4), QStringLiteral("1.5"));
    EXPECT_EQ(list()->CellText(1, 1), QStringLiteral("00000150/-1"));
    // Readers hear the numbers as shown, not their sort keys.
    EXPECT_EQ(Heard(list(), 0, 1), QStringLiteral("1"));
    EXPECT_EQ(Heard(list(), 1, 1), QStringLiteral("1.5"));
    EXPECT_EQ(Heard(list(), 0, 2), QStringLiteral("One"));
    // A cue stack offers three tabs. The zone opened in APresetPanelListsPresetsAndReadsItsZone
    // has four.
    EXPECT_EQ(panel->TabButtons()->count(), 3);
}

// Every button of the list's bar, the layout button among them, is a framed
// button whose edge reads at 3:1 on the bar and its face in either
// appearance, as the walk reads them (the layout button's picture frame read
// 1.8:1).
TEST_P(CuesPanel, EveryBarButtonsEdgeReadsAtThreeToOneTheLayoutButtonsToo)
{
    // The style goes in before the panel is opened, so that the edges measured below are painted
    // with it.
    OutlineStyle::Install();
    open(true, QStringLiteral("Main"), 0);
    TestSupport::inEachAppearance([&](const QString &look) {
        SCOPED_TRACE(look.toStdString());
        // Collects the name of each framed button read, the disabled ones too, though only enabled
        // ones have to reach 3:1. The names serve the check after the loop.
        QStringList read;
        for (const EdgeReading::Reading &reading : EdgeReading::ReadPainted(&form)) {
            if (reading.kind != EdgeReading::Kind::FramedButton)
                continue;
            read << reading.control;
            if (reading.enabled) {
                EXPECT_GE(reading.contrast, 3.0) << qPrintable(EdgeReading::Describe(reading));
            }
        }
        // Guards against an empty pass: if the walk found no framed button, the contrast check
        // above would never run. The names are looked for inside the joined text, so a reading may
        // carry more than the bare name.
        for (const char *name : { "NewButton", "OrientationButton", "SettingsButton" })
            EXPECT_TRUE(read.join(u'\n').contains(QLatin1String(name)))
                << name << " not read as a framed button among\n" << qPrintable(read.join(u'\n'));
    });
}

// Each key that chooses a cue is heard as the cue, its name and then its
// number, not as the live column's empty cell; the first Down too.
TEST_P(CuesPanel, EachKeyThatChoosesACueIsHeardAsItsNameThenItsNumber)
{
    ASSERT_TRUE(show.write("cues/Main/1.00.cue", CueFile(100, "One")));
    ASSERT_TRUE(show.write("cues/Main/1.50.cue", CueFile(150, "Half")));
    ASSERT_TRUE(show.write("cues/Main/2.00.cue", CueFile(200, "Two")));
    open(true, QStringLiteral("Main"), 3);
    // Key presses reach the list through the keyboard focus, and a window that is not active does
    // not give it. The wait is an ASSERT because every later step depends on it.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, TestSupport::kProgramWaitMs));
    const ReaderListening reader;
    list()->setFocus(Qt::TabFocusReason);
    // The start has to be without a selection, since the first step tests that Down from there
    // lands on row 0 and is heard like any other move.
    ASSERT_EQ(list()->selectedRow(), -1);
    const struct
    {
        Qt::Key key;
        const char *name, *number;
    } steps[] = { { Qt::Key_Down, "One", "Number 1" }, { Qt::Key_Down, "Half", "Number 1.5" },
                  { Qt::Key_End, "Two", "Number 2" }, { Qt::Key_Home, "One", "Number 1" } };
    // From no row, Down goes to One, Down to Half, End to Two and Home back to One. What was heard
    // is cleared before each key, so last() can only come from the key just pressed, and the idle
    // wait lets the read of the newly chosen cue finish before the next one.
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        ReaderListening::clear();
        QTest::keyClick(list(), step.key);
        ASSERT_TRUE(show.host->waitForIdle());
        // Without a selection the empty string is compared instead, which fails with a readable
        // message and does not ask the list for the text of row -1.
        EXPECT_EQ(list()->selectedRow() >= 0 ? list()->CellText(list()->selectedRow(), 2) : QString(), step.name);
        EXPECT_EQ(ReaderListening::last(), step.name)
            << "heard: " << qPrintable(ReaderListening::heard().join(QStringLiteral(" | ")));
        EXPECT_EQ(ReaderListening::lastDescription(), step.number);
    }
}

// A cue whose file could not be read says so to a reader after its number,
// and a cue on its way and one that could not be read are drawn at 4.5:1.
TEST_P(CuesPanel, ACueThatCouldNotBeReadSaysSoReadably)
{
    // One good cue and one file whose text is no cue. The second is still listed, with its number
    // taken from the file name, which is why it can be announced as number 2 and labelled "Cue 2"
    // although nothing in the file could be used.
    ASSERT_TRUE(show.write("cues/Main/1.00.cue", CueFile(100, "One")));
    ASSERT_TRUE(show.write("cues/Main/2.00.cue", "not a cue"));
    open(true, QStringLiteral("Main"), 2);
    ASSERT_FALSE(list()->rowData(1)->res->valid);
    // Its text is no cue: the warning badge, as a failed read has.
    EXPECT_EQ(list()->listModel()->Badges(1).size(), 1);
    EXPECT_TRUE(list()->listModel()->Badges(0).isEmpty());
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(list());
    ASSERT_TRUE(table && table->tableInterface());
    const struct
    {
        int row;
        const char *description;
    } cases[] = { { 0, "Number 1" }, { 1, "Number 2, not loaded" } };
    for (const auto &c : cases) {
        // Column 2 is the name column, and the number is its description: a reader says the name
        // first and then "Number 2, not loaded". The failure belongs to the description, so the
        // name stays the cue's label.
        QAccessibleInterface *name = table->tableInterface()->cellAt(c.row, 2);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(QAccessible::Description), c.description);
    }
    // A cue without a name is heard by its label, not as an empty cell.
    EXPECT_EQ(table->tableInterface()->cellAt(1, 2)->text(QAccessible::Name), "Cue 2");
    TestSupport::inEachAppearance([&](const QString &look) {
        // The loading flag is set by hand to bring up both drawings of the row, as neither state
        // would hold still long enough to be measured. It is put back to false at the end, so that
        // the next appearance starts from the state the read left.
        for (bool loading : { false, true }) {
            SCOPED_TRACE(loading ? "on its way" : "could not be read");
            list()->rowData(1)->loading = loading;
            list()->viewport()->repaint();
            const QImage shot = list()->viewport()->grab().toImage();
            const qreal ratio = shot.devicePixelRatio();
            const QRect cell = list()->CellRect(1, 1);
            // The grabbed image counts device pixels and CellRect counts logical ones, so the
            // rectangle is scaled by the ratio. At a ratio of 2 a cell of 60 by 20 at (40, 20)
            // becomes 120 by 40 at (80, 40); unscaled, the contrast would be taken from another
            // part of the picture.
            const QRect area = QRectF(QPointF(cell.topLeft()) * ratio, QSizeF(cell.size()) * ratio).toRect();
            EXPECT_GE(TestSupport::strongestContrast(shot, area), 4.5) << qPrintable(look);
        }
        list()->rowData(1)->loading = false;
    });
}

// The folder holds the zone's own record, a preset and a cue, and only the preset becomes a row.
// Its key is 00000007, because preset ids are whole numbers and are not multiplied by 100 as cue
// ids are.
TEST_P(CuesPanel, APresetPanelListsPresetsAndReadsItsZone)
{
    ZoneResource zone(0);
    // One bit is set so that the zone read from the file can be told from a fresh one, whose mask
    // is all zero.
    zone.mask[0] = char(0x80);
    ASSERT_TRUE(show.write("presets/Front/0.zone", zone.StringValue()));
    ASSERT_TRUE(show.write("presets/Front/7.preset", CueFile(7, "Seven", CueResource::Preset)));
    ASSERT_TRUE(show.write("presets/Front/1.00.cue", CueFile(100, "Cue")));
    open(false, QStringLiteral("Front"), 1);
    EXPECT_EQ(panel->TitleLabel()->text(), QStringLiteral("Zone Presets : Front"));
    EXPECT_EQ(panel->ListCaption()->Text(), QStringLiteral("1 preset"));
    EXPECT_EQ(list()->CellText(0, 1), QStringLiteral("00000007/-1"));
    // The zone is read apart from the rows, and open waits only for the rows, so it may still be
    // on its way here.
    ASSERT_TRUE(TestSupport::waitFor([&] { return panel->zone() && panel->zone()->valid; }));
    // The cast is needed where char is signed: 0x80 would then be -128 and would not equal 128.
    EXPECT_EQ(quint8(panel->zone()->mask.at(0)), 0x80);
    EXPECT_EQ(panel->TabButtons()->count(), 4);
}

// Follows an Apply through: the panel stops being touched as soon as the button is clicked, before
// the store is answered, and once the host is idle both the file and the row's saved copy hold the
// new name.
TEST_P(CuesPanel, ApplyStoresTheCueThenReloadsTheStack)
{
    ASSERT_TRUE(show.write("cues/Main/5.00.cue", CueFile(500, "Five")));
    open(true, QStringLiteral("Main"), 1);
    select(0);
    rename(QStringLiteral("Renamed"));
    EXPECT_TRUE(panel->touched());
    ASSERT_TRUE(panel->ApplyButton()->isEnabled());
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    EXPECT_FALSE(panel->touched());
    ASSERT_TRUE(show.host->waitForIdle());
    EXPECT_EQ(NameIn(show.read("cues/Main/5.00.cue")), QStringLiteral("Renamed"));
    EXPECT_EQ(NameIn(list()->rowData(0)->resCopy->StringValue()), QStringLiteral("Renamed"));
    if (live()) {
        // The reload command is sent after the store, and a record that never arrives comes back
        // empty. Offline there is no device to tell, so only the file is checked there.
        EXPECT_FALSE(show.device
                         .waitForRecord([](const QJsonObject &entry) {
                             return entry.value("command").toString() == u"LOAD CUES";
                         })
                         .isEmpty());
        EXPECT_TRUE(
            show.device.waitForAccessLog(QStringLiteral("PUT /sdcard/shows/Gala/cues/Main/5.00.cue")));
    }
    EXPECT_TRUE(hooks.messages.isEmpty());
}

// An emptied Number: names no cue or preset (cue 0 is one): Apply refuses it
// at once, told once, and keeps the edit; nothing is stored as 0.
TEST_P(CuesPanel, AnEmptiedNumberIsRefusedAtOnceAndTheEditKept)
{
    // The same steps run for a cue and a preset, as the two have different ranges and different
    // words. Cue 0 is a valid number, so an empty field must not be read as 0.
    const struct
    {
        const char *name;
        bool cueIdiom;
        const char *folder;
        const char *file;
        QByteArray record;
        const char *told;
    } cases[] = {
        { "a cue", true, "Main", "cues/Main/5.00.cue", CueFile(500, "Five"),
          "That cue number is invalid. Please use a cue number from 0 to 999999.99, with at most 2 "
          "decimals." },
        { "a preset", false, "Front", "presets/Front/5.preset", CueFile(5, "Five", CueResource::Preset),
          "That preset number is invalid. Please use a preset number from 1 to 999." },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(show.write(QString::fromLatin1(c.file), c.record));
        open(c.cueIdiom, QString::fromLatin1(c.folder), 1);
        select(0);
        // The properties panel appears with the selection, so both it and an idle host are waited
        // for. waitForIdle is given 0 because the outer wait does the repeating.
        ASSERT_TRUE(TestSupport::waitFor([&] { return panel->propertiesPanel() && show.host->waitForIdle(0); }));
        SuperTextField *number = panel->propertiesPanel()->NumberField();
        number->setFocus();
        number->selectAll();
        QTest::keyClick(number, Qt::Key_Backspace);
        ASSERT_TRUE(panel->touched());
        // The hooks keep their messages from one case to the next, so the count is taken before
        // the click and only the growth is judged.
        const qsizetype toldBefore = hooks.messages.size();
        QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
        ASSERT_TRUE(TestSupport::waitFor([&] { return hooks.messages.size() > toldBefore; })) << "refused at once";
        ASSERT_TRUE(show.host->waitForIdle());
        EXPECT_EQ(hooks.messages.size(), toldBefore + 1) << "told once";
        EXPECT_EQ(hooks.messages.last().text.toStdString(), c.told);
        EXPECT_TRUE(panel->touched()) << "the edit is kept";
        ASSERT_TRUE(panel->shownCue());
        // The emptied field leaves a marker of its own in newResID, which Apply can tell from the
        // number 0.
        EXPECT_EQ(panel->shownCue()->newResID, RecordNumberRange::kNoNumber);
        EXPECT_EQ(panel->propertiesPanel()->NumberField()->text(), QString()) << "kept empty";
        EXPECT_EQ(NameIn(show.read(QString::fromLatin1(c.file))), QStringLiteral("Five")) << "nothing moved";
        // Takes the first two parts of the path: "cues/Main/5.00.cue" gives "cues/Main". The
        // pattern below would catch a record stored under 0, and it would catch a 0.zone as well,
        // so the preset case writes no zone file.
        const QString folder = QString::fromLatin1(c.file).section(u'/', 0, 1);
        EXPECT_EQ(QDir(show.file(folder)).entryList({ QStringLiteral("0*") }, QDir::Files), QStringList())
            << "nothing stored as 0";
        delete panel;
    }
}

// With the highest number of the range taken, New and Duplicate propose a
// free number inside it (cue 1, preset 1), never 1000000 or 1000; and a
// number typed with leading zeros is taken as the number it reads.
TEST_P(CuesPanel, NewAndDuplicateProposeANumberOfTheRange)
{
    // Both lists hold the highest number there is: 99999999 is cue 999999.99. The next whole cue
    // would be 1000000, outside the range, so the proposal goes back to a free number at the low
    // end: 100, which is cue 1, or preset 1. The padded texts "007.5" and "007" have to give 750
    // and 7.
    const struct
    {
        const char *name;
        bool cueIdiom;
        const char *folder;
        const char *file;
        QByteArray record;
        qint64 proposed;
        const char *padded;
        qint64 paddedNumber;
    } cases[] = {
        { "cues", true, "Main", "cues/Main/999999.99.cue", CueFile(99999999, "Last"), 100, "007.5", 750 },
        { "presets", false, "Front", "presets/Front/999.preset", CueFile(999, "Last", CueResource::Preset), 1,
          "007", 7 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(show.write(QString::fromLatin1(c.file), c.record));
        open(c.cueIdiom, QString::fromLatin1(c.folder), 1);
        select(0);
        ASSERT_TRUE(
            TestSupport::waitFor([&] { return panel->propertiesPanel() && show.host->waitForIdle(0); }));
        panel->DuplicateShowDialog();
        // The dialog may be deleted when it closes, so it is held through a QPointer, and the wait
        // after reject takes either a vanished or a hidden dialog as closed.
        QPointer<DuplicateWindow> dialog = DuplicateWindow::Instance(panel->window());
        ASSERT_TRUE(TestSupport::waitFor([&] { return dialog && dialog->isVisible(); }));
        EXPECT_EQ(dialog->dstID, c.proposed) << "Duplicate's proposal";
        dialog->reject();
        ASSERT_TRUE(TestSupport::waitFor([&] { return !dialog || !dialog->isVisible(); }));
        // The Duplicate dialog was rejected, so nothing was copied and the same number is still
        // free for New to propose.
        panel->DoNewCue();
        EXPECT_EQ(panel->newResource(), c.proposed) << "New's proposal";
        SuperTextField *number = panel->propertiesPanel()->NumberField();
        number->setFocus();
        number->selectAll();
        QTest::keyClicks(number, QString::fromLatin1(c.padded));
        ASSERT_TRUE(panel->shownCue());
        EXPECT_EQ(panel->shownCue()->newResID, c.paddedNumber) << "leading zeros read as the number";
        const qsizetype toldBefore = hooks.messages.size();
        // The typed number belongs to no other record, so the new one is stored without a
        // question. Had 007.5 been read as something outside the range, the panel would stay
        // touched and the wait would fail.
        QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
        ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->touched() && show.host->waitForIdle(0); }));
        EXPECT_EQ(hooks.messages.size(), toldBefore) << "stored unasked";
        delete panel;
    }
}

// A number past what the device names a cue (999999.99) or a preset (999)
// is refused at Apply with the range, for a renumbering and a new record:
// told once, nothing stored, the edit kept; the highest itself is stored.
TEST_P(CuesPanel, ANumberPastTheDevicesIsRefusedWithTheRange)
{
    // The refused numbers sit at the edges where a conversion could go wrong. 1000000 and 1000 are
    // the first whole numbers past the range. In hundredths 21474836.48 is 2147483648, one more
    // than a signed 32-bit integer holds, and 42949672.96 is 4294967296, which would wrap to 0 in
    // 32 bits. The last, of twenty digits, is too large for 64 bits.
    const struct
    {
        const char *name;
        bool cueIdiom;
        const char *folder;
        const char *file;
        QByteArray record;
        QStringList past;
        const char *highest;
        const char *highestFile;
        const char *told;
    } cases[] = {
        { "cues",
          true,
          "Main",
          "cues/Main/5.00.cue",
          CueFile(500, "Five"),
          { "1000000", "21474836.48", "42949672.96", "99999999999999999999" },
          "999999.99",
          "cues/Main/999999.99.cue",
          "That cue number is invalid. Please use a cue number from 0 to 999999.99, with at most 2 "
          "decimals." },
        { "presets",
          false,
          "Front",
          "presets/Front/5.preset",
          CueFile(5, "Five", CueResource::Preset),
          { "1000", "2147483648", "4294967296", "99999999999999999999" },
          "999",
          "presets/Front/999.preset",
          "That preset number is invalid. Please use a preset number from 1 to 999." },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(show.write(QString::fromLatin1(c.file), c.record));
        const QString folder = QString::fromLatin1(c.file).section(u'/', 0, 1);
        // The listing is taken once, before any attempt, and compared after each refusal. This
        // works only while nothing is stored, so the number that is accepted comes after both
        // loops.
        const QStringList files = QDir(show.file(folder)).entryList(QDir::Files);
        for (const bool isNew : { false, true }) {
            for (const QString &typed : c.past) {
                SCOPED_TRACE((isNew ? "new, " : "renumbered, ") + typed.toStdString());
                // Each attempt gets a panel of its own, because a refusal leaves the edit pending
                // and the next number would otherwise be typed over it.
                open(c.cueIdiom, QString::fromLatin1(c.folder), 1);
                if (isNew)
                    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
                else
                    select(0);
                ASSERT_TRUE(TestSupport::waitFor(
                    [&] { return panel->propertiesPanel() && show.host->waitForIdle(0); }));
                SuperTextField *number = panel->propertiesPanel()->NumberField();
                number->setFocus();
                number->selectAll();
                QTest::keyClicks(number, typed);
                ASSERT_TRUE(panel->touched());
                // The field may take fewer digits than were typed, so the text is read back from
                // it before Apply and not taken from the table.
                const QString shown = number->text();
                const qsizetype toldBefore = hooks.messages.size();
                QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
                ASSERT_TRUE(TestSupport::waitFor([&] { return hooks.messages.size() > toldBefore; }))
                    << "refused at once";
                ASSERT_TRUE(show.host->waitForIdle());
                EXPECT_EQ(hooks.messages.size(), toldBefore + 1) << "told once";
                EXPECT_EQ(hooks.messages.last().text.toStdString(), c.told);
                EXPECT_TRUE(panel->touched()) << "the edit is kept";
                const QString after = panel->propertiesPanel()->NumberField()->text();
                // The text after the refusal has to be a beginning of what the field showed
                // before, and not empty: a cut at the end is allowed, a changed or cleared number
                // is not.
                EXPECT_TRUE(!after.isEmpty() && shown.startsWith(after))
                    << "as typed, to the digits the field took: " << after.toStdString();
                EXPECT_EQ(QDir(show.file(folder)).entryList(QDir::Files), files) << "nothing stored";
                delete panel;
            }
        }
        // The top of the range is itself valid. Storing it renumbers record 5, which changes the
        // folder's listing and so has to be the last step of the case.
        open(c.cueIdiom, QString::fromLatin1(c.folder), 1);
        select(0);
        SuperTextField *number = panel->propertiesPanel()->NumberField();
        number->setFocus();
        number->selectAll();
        QTest::keyClicks(number, QString::fromLatin1(c.highest));
        const qsizetype toldBefore = hooks.messages.size();
        QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
        ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->touched() && show.host->waitForIdle(0); }));
        EXPECT_EQ(hooks.messages.size(), toldBefore);
        ASSERT_TRUE(TestSupport::waitFor([&] { return show.exists(QString::fromLatin1(c.highestFile)); }))
            << "the highest is stored";
        delete panel;
    }
}

// A cue of 30,000 channels runs past the first 24,576 bytes a live load asks
// for: the page still gets every level, and an edit of one channel stores
// every other level, the name and the note as they were.
TEST_P(CuesPanel, ACueLongerThanTheLoadRangeIsEditedWhole)
{
    // A mask bit stands for each channel, so 30,000 channels take 3,750 mask bytes. The levels run
    // from 1 to 251 and repeat: none is 0, so a stretch filled with zeros would show, and the
    // period of 251 does not divide the length of the range, so a block read from the wrong place
    // would show too.
    CueResource big(100);
    big.valid = true;
    big.channels = 30000;
    big.levels = QByteArray(30000, '\0');
    for (int i = 0; i < big.levels.size(); ++i)
        big.levels[i] = char(1 + i % 251);
    big.mask = QByteArray(30000 / 8, char(0xFF));
    big.name = QStringLiteral("Finale");
    big.note = QStringLiteral("Keep the haze on");
    // Checks the premise of the test. If the format became more compact and the record fitted the
    // range, everything below would pass without testing a second read.
    ASSERT_GT(big.StringValue().size(), CueResource::kRangeLength);
    ASSERT_TRUE(show.write("cues/Main/1.00.cue", big.StringValue()));
    open(true, QStringLiteral("Main"), 1);
    select(0);
    EXPECT_EQ(list()->CellText(0, 2), QStringLiteral("Finale"));
    ASSERT_FALSE(page->sentOf(QStringLiteral("editCueData")).isEmpty());
    // Takes the last push, as the page may have been sent other contents before the cue was
    // chosen.
    const QJsonObject given = page->sentOf(QStringLiteral("editCueData")).last().argument.toObject();
    QByteArray levels = QByteArray::fromBase64(given.value("levels").toString().toLatin1());
    ASSERT_EQ(levels, big.levels) << "the page is given every level";

    // Channel 1 at full on the page, then Apply.
    levels[0] = char(255);
    // The page first reports that it was edited. The click on Apply then only asks it for its
    // contents, and the store waits until currentCueData comes back with mask and levels.
    page->Answer(QStringLiteral("touchedChanged"), { { "value", true } });
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    page->Answer(QStringLiteral("currentCueData"),
                 { { "mask", given.value("mask") }, { "levels", QString::fromLatin1(levels.toBase64()) } });
    ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->touched(); }));
    ASSERT_TRUE(show.host->waitForIdle());
    // The expected record gets the same single change, from 1 to 255, and the file is compared
    // byte for byte. That covers the levels past the range, the mask, the name and the note in one
    // comparison.
    big.levels[0] = char(255);
    EXPECT_EQ(show.read("cues/Main/1.00.cue"), big.StringValue());
    EXPECT_TRUE(hooks.messages.isEmpty());
}

// Cue 5 is given the number of an existing cue 7. The question has to come before anything is
// stored, and a refusal must leave both files and the pending edit alone; the second round accepts
// it.
TEST_P(CuesPanel, ARenumberingOntoATakenNumberAsksAndCancelKeepsTheEdits)
{
    ASSERT_TRUE(show.write("cues/Main/5.00.cue", CueFile(500, "Five")));
    ASSERT_TRUE(show.write("cues/Main/7.00.cue", CueFile(700, "Seven")));
    open(true, QStringLiteral("Main"), 2);
    select(0);
    rename(QStringLiteral("Five edited"));
    panel->shownCue()->newResID = 700;
    // The answer is the index of the button: 1 declines here and 0, in the second round, accepts.
    // It has to be queued before the Apply that raises the question.
    hooks.answerNextMessages({ 1 });
    panel->DoApply(0);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !hooks.messages.isEmpty(); }));
    EXPECT_EQ(hooks.messages.at(0).text,
              QStringLiteral(
                  "Are you sure you want to change the number of Cue 5 to Cue 7 which will overwrite the "
                  "existing Cue 7?"));
    // The answer comes on the next turn of the loop.
    QCoreApplication::processEvents();
    ASSERT_TRUE(show.host->waitForIdle());
    // Declined: nothing stored, and the name edit and the typed number are still pending.
    EXPECT_EQ(panel->shownCue()->newResID, 700);
    EXPECT_TRUE(panel->touched());
    EXPECT_EQ(NameIn(show.read("cues/Main/7.00.cue")), QStringLiteral("Seven"));
    EXPECT_EQ(NameIn(show.read("cues/Main/5.00.cue")), QStringLiteral("Five"));

    panel->shownCue()->newResID = 700;
    hooks.answerNextMessages({ 0 });
    panel->DoApply(0);
    // The second message is the same question asked again, so the refusal has not been remembered
    // as an answer. Only after it is the panel no longer touched.
    ASSERT_TRUE(TestSupport::waitFor([&] { return hooks.messages.size() == 2 && !panel->touched(); }));
    ASSERT_TRUE(show.host->waitForIdle());
    // The new file is stored before the old one is deleted, so the old file's disappearance is
    // waited for on its own.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !show.exists("cues/Main/5.00.cue"); }));
    EXPECT_EQ(NameIn(show.read("cues/Main/7.00.cue")), QStringLiteral("Five edited"));
    // The old file's deletion answer, which a live device sends too, leaves the panel as it is.
    EXPECT_TRUE(panel->shownCue());
    EXPECT_EQ(panel->shownCue()->resID, 700);
    // Cue 7 has been overwritten and cue 5 renumbered, so the two rows have become one.
    EXPECT_EQ(list()->RowCount(), 1);
}

// A cue renumbered past the others goes to its place in the list at once, as
// the list is sorted, still the one selected and shown; the listing after the
// store keeps it there.
TEST_P(CuesPanel, ARenumberedCueGoesToItsPlaceInTheList)
{
    ASSERT_TRUE(show.write("cues/Main/1.00.cue", CueFile(100, "One")));
    ASSERT_TRUE(show.write("cues/Main/2.00.cue", CueFile(200, "Two")));
    ASSERT_TRUE(show.write("cues/Main/3.00.cue", CueFile(300, "Three")));
    open(true, QStringLiteral("Main"), 3);
    // Joins the name column from top to bottom, so one comparison checks both the order and the
    // number of rows.
    const auto names = [&] {
        QStringList shown;
        for (int row = 0; row < list()->RowCount(); ++row)
            shown << list()->CellText(row, 2);
        return shown.join(u'|').toStdString();
    };
    ASSERT_EQ(names(), "One|Two|Three");
    select(0);
    FormInput::Type(panel->propertiesPanel()->NumberField(), QStringLiteral("7"));
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    // Checked straight after the click, with no wait between: the row moves in the list itself and
    // does not depend on the device's answer. Id 100 has become 700, which sorts after 200 and
    // 300.
    EXPECT_EQ(names(), "Two|Three|One") << "at once";
    EXPECT_EQ(list()->selectedRow(), 2) << "the renumbered cue stays selected";
    ASSERT_TRUE(panel->shownCue());
    EXPECT_EQ(panel->shownCue()->resID, 700);
    EXPECT_EQ(panel->propertiesPanel()->NumberField()->text(), QStringLiteral("7"));
    ASSERT_TRUE(show.host->waitForIdle());
    // Waits for both ends of the renumbering, the old file gone and the fresh listing read, before
    // the same order is checked again.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !show.exists("cues/Main/1.00.cue") && loaded(3); }));
    EXPECT_EQ(NameIn(show.read("cues/Main/7.00.cue")), QStringLiteral("One"));
    EXPECT_EQ(names(), "Two|Three|One") << "after the listing";
    EXPECT_EQ(list()->CellText(list()->selectedRow(), 2), QStringLiteral("One"));
    EXPECT_TRUE(hooks.messages.isEmpty());
}

// A click on another cue applies a renumbering that sorts the renumbered cue
// into the row clicked: the click ends on the cue clicked, shown.
TEST_P(CuesPanel, AClickThatAppliesARenumberingEndsOnTheCueClicked)
{
    ASSERT_TRUE(show.write("cues/Main/1.00.cue", CueFile(100, "One")));
    ASSERT_TRUE(show.write("cues/Main/2.00.cue", CueFile(200, "Two")));
    ASSERT_TRUE(show.write("cues/Main/3.00.cue", CueFile(300, "Three")));
    open(true, QStringLiteral("Main"), 3);
    select(0);
    // 2.5 is id 250 and falls between 200 and 300, so the renumbered cue ends in the row that held
    // Two when the mouse went down. A panel that kept the row's index would show One here.
    FormInput::Type(panel->propertiesPanel()->NumberField(), QStringLiteral("2.5"));
    ASSERT_TRUE(panel->touched());
    // Row 1 holds Two; once One is 2.5 the rows read Two, One, Three.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->CellRect(1, 2).center());
    ASSERT_TRUE(TestSupport::waitFor(
        [&] { return show.host->waitForIdle(0) && !show.exists("cues/Main/1.00.cue") && loaded(3); }));
    ASSERT_GE(list()->selectedRow(), 0);
    EXPECT_EQ(list()->CellText(list()->selectedRow(), 2), QStringLiteral("Two"))
        << "the cue clicked is chosen";
    ASSERT_TRUE(panel->shownCue());
    EXPECT_EQ(panel->shownCue()->resID, 200) << "and shown";
    EXPECT_EQ(NameIn(show.read("cues/Main/2.50.cue")), QStringLiteral("One"));
}

// The number proposed is the next whole cue above the highest one: after 12.25, id 1225, comes 13,
// id 1300. The new cue counts in the caption at once, while its file appears only after Save.
TEST_P(CuesPanel, NewCuesAreNumberedAboveTheHighestAndStoredOnSave)
{
    ASSERT_TRUE(show.write("cues/Main/12.25.cue", CueFile(1225, "Twelve")));
    open(true, QStringLiteral("Main"), 1);
    panel->DoNewCue();
    EXPECT_EQ(panel->newResource(), 1300);
    EXPECT_EQ(panel->ApplyButton()->text(), QStringLiteral("Save"));
    EXPECT_EQ(panel->RevertButton()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(panel->ListCaption()->Text(), QStringLiteral("2 cues"));
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(show.host->waitForIdle());
    // -1 means that no new record is pending. From here on the cue is an ordinary stored one.
    EXPECT_EQ(panel->newResource(), -1);
    EXPECT_EQ(NameIn(show.read("cues/Main/13.00.cue")), QStringLiteral("Untitled Cue"));
}

// The cue has an empty name, so the question falls back on its number, "Cue 4". The row goes only
// after the answer, and with it the path of the record shown.
TEST_P(CuesPanel, DeletingACueAsksThenRemovesItsFileAndRow)
{
    ASSERT_TRUE(show.write("cues/Main/4.00.cue", CueFile(400, "")));
    open(true, QStringLiteral("Main"), 1);
    select(0);
    hooks.answerNextMessages({ 0 });
    panel->DeleteSelectedCue();
    ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowCount() == 0; }));
    EXPECT_EQ(hooks.messages.at(0).text, QStringLiteral("Do you want to delete Cue 4?"));
    EXPECT_FALSE(show.exists("cues/Main/4.00.cue"));
    EXPECT_TRUE(panel->viewPath().isEmpty());
    if (live()) {
        // Waited for on its own, because the row can be gone before the command has reached the
        // device.
        EXPECT_TRUE(TestSupport::waitFor([&] { return commands().contains(QStringLiteral("LOAD CUES")); }));
    }
}

// The last cue or preset deleted after an Apply and a listing: no row stays
// chosen without its page, and each row left shows its record when clicked.
TEST_P(CuesPanel, ADeletedCueLeavesNoRowChosenWithoutItsPage)
{
    // Runs an Apply, a fresh listing and then the deletion, in that order: the listing may replace
    // the rows' records, and a panel that held on to an old one would lose track of what is
    // selected.
    const struct
    {
        const char *name;
        bool cueIdiom;
        const char *folder;
        QStringList files;
        qint64 type;
    } cases[] = {
        { "cues",
          true,
          "Main",
          { "cues/Main/1.00.cue", "cues/Main/2.00.cue", "cues/Main/3.00.cue" },
          CueResource::Cue },
        { "presets",
          false,
          "Front",
          { "presets/Front/1.preset", "presets/Front/2.preset", "presets/Front/3.preset" },
          CueResource::Preset },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The ids match the file names: 100, 200 and 300 for cues, 1, 2 and 3 for presets.
        for (int at = 0; at < c.files.size(); ++at)
            ASSERT_TRUE(
                show.write(c.files.at(at), CueFile(c.cueIdiom ? (at + 1) * 100 : at + 1, "Cue", c.type)));
        open(c.cueIdiom, QString::fromLatin1(c.folder), 3);
        // Clicks the name column, since a press in the play column would play the row and not
        // choose it. The result is true only if the row is now selected and its read has finished.
        const auto click = [&](int row) {
            QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->CellRect(row, 2).center());
            return list()->selectedRow() == row && show.host->waitForIdle();
        };
        ASSERT_TRUE(click(2));
        rename(QStringLiteral("Evening"));
        QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
        ASSERT_TRUE(TestSupport::waitFor(
            [&] { return !panel->touched() && show.host->waitForIdle(0) && loaded(3); }));
        // The device's list message re-lists the stack, as while the show runs.
        list()->RefreshListing(-1);
        ASSERT_TRUE(TestSupport::waitFor([&] { return show.host->waitForIdle(0) && loaded(3); }));
        hooks.answerNextMessages({ 0 });
        QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
        ASSERT_TRUE(TestSupport::waitFor([&] { return !show.exists(c.files.at(2)) && loaded(2); }));
        ASSERT_TRUE(show.host->waitForIdle());
        EXPECT_EQ(list()->selectedRow(), -1) << "no row stays chosen without its page";
        EXPECT_TRUE(panel->viewPath().isEmpty()) << qPrintable(panel->viewPath());
        EXPECT_FALSE(panel->DeleteButton()->isEnabled());
        // The rows left are clicked from the bottom up, and each has to show its own file. This is
        // where a leftover selection would show: a click on the row the list believed chosen would
        // change nothing.
        for (const int row : { 1, 0 }) {
            ASSERT_TRUE(click(row)) << row;
            EXPECT_TRUE(panel->viewPath().endsWith(c.files.at(row).section(u'/', -1), Qt::CaseInsensitive))
                << row << ": " << qPrintable(panel->viewPath());
            EXPECT_TRUE(panel->DeleteButton()->isEnabled()) << row;
        }
        delete panel;
    }
}

// A cue never stored goes at once when the user deletes it: no question, no
// request, no row left chosen; deleting the saved cue afterwards and leaving
// the stack store nothing of it.
// A dropped new cue leaves the keys in the list, where File › New (Ctrl+N)
// still reaches the panel; on the window they reached nothing.
TEST_P(CuesPanel, ADroppedNewCueLeavesTheKeysWhereNewReachesThePanel)
{
    open(true, QStringLiteral("Main"), 0);
    // The focus and the command chain are looked at below, and both need an active window.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, TestSupport::kProgramWaitMs));
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    ASSERT_GE(panel->newResource(), 0);
    QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
    // The deletion of a record never stored is finished when the click returns, so no wait is
    // needed before the focus is examined.
    ASSERT_EQ(panel->newResource(), -1);
    EXPECT_EQ(QApplication::focusWidget(), list());
    EXPECT_TRUE(CommandChain::IsHandled(QStringLiteral("FileNew")));
}

// Every cue and preset New lists is stored, or is still an edit at the
// close: New after a Save stores the one it leaves, and the close the last.
TEST_P(CuesPanel, EveryNewRecordListedIsStoredByTheNextNewOrTheClose)
{
    // Three records are made in three ways: the first is stored by Save, the second by the New
    // that leaves it, the third by the close. Each kind starts from an empty folder, so three rows
    // and three files must remain.
    for (const bool cueIdiom : { true, false }) {
        SCOPED_TRACE(cueIdiom ? "cues" : "presets");
        const QString name = cueIdiom ? QStringLiteral("Main") : QStringLiteral("Stage");
        open(cueIdiom, name, 0);
        QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
        QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
        ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->touched() && show.host->waitForIdle(0); }));
        QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
        EXPECT_TRUE(panel->touched()) << "a record never stored is an edit";
        QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
        ASSERT_TRUE(TestSupport::waitFor([&] { return show.host->waitForIdle(0); }));
        EXPECT_EQ(list()->RowCount(), 3);
        // The answer may come after the click's own turn of the loop, once the store is done, so
        // an empty optional means not yet answered. The callback writes into this local variable,
        // and the test has to wait for it before leaving the scope.
        std::optional<bool> go;
        panel->NotifyPanelMayClose([&go](bool answer) { go = answer; });
        ASSERT_TRUE(TestSupport::waitFor([&] { return go.has_value() && show.host->waitForIdle(0); }));
        EXPECT_TRUE(*go);
        ASSERT_EQ(list()->RowCount(), 3) << "every record stays listed";
        for (int row = 0; row < 3; ++row) {
            const ResourcePtr res = list()->rowData(row)->res;
            ASSERT_TRUE(res);
            // The path is asked of each record and not spelled out, so the check holds whatever
            // numbers were proposed.
            const QString file = res->Path();
            EXPECT_TRUE(TestSupport::waitFor([&] { return show.exists(file); })) << qPrintable(file);
            if (live()) {
                EXPECT_TRUE(TestSupport::waitFor([&] {
                    return show.device.accessLog().contains(QStringLiteral("PUT /sdcard/shows/Gala/") + file);
                })) << qPrintable(file)
                    << "\n"
                    << qPrintable(show.device.accessLog());
            }
        }
        delete panel;
    }
}

// Drops a new cue and then keeps going: the saved cue is deleted and the panel left, two points at
// which a forgotten edit could still be stored.
TEST_P(CuesPanel, DeletingANewCueDropsItAndNothingStoresItLater)
{
    ASSERT_TRUE(show.write("cues/Main/3.00.cue", CueFile(300, "Three")));
    open(true, QStringLiteral("Main"), 1);
    select(0);
    // Marks the place in the host's list of started requests. Only what comes after it is searched
    // for 4.00.cue, the file the new cue would have had: above 300 the proposal is 400.
    const qsizetype before = show.host->started.size();
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    ASSERT_EQ(panel->newResource(), 400);
    ASSERT_TRUE(panel->DeleteButton()->isEnabled());
    QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
    EXPECT_TRUE(hooks.messages.isEmpty()) << "no question";
    EXPECT_EQ(list()->RowCount(), 1);
    EXPECT_EQ(list()->selectedRow(), -1) << "no row stays chosen";
    EXPECT_EQ(panel->newResource(), -1);
    EXPECT_FALSE(panel->touched());
    EXPECT_FALSE(panel->DeleteButton()->isEnabled());
    EXPECT_EQ(panel->ListCaption()->Text(), QStringLiteral("1 cue"));

    select(0);
    hooks.answerNextMessages({ 0 });
    QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowCount() == 0; }));
    panel->NotifyPanelWillBecomeInactive();
    ASSERT_TRUE(show.host->waitForIdle());
    // One message in all: the new cue went without a question, the stored one asked. Had the
    // dropped cue still been pending, leaving the panel could have added another.
    EXPECT_EQ(hooks.messages.size(), 1) << "the saved cue's question only";
    const QStringList started = show.host->started.mid(before);
    EXPECT_TRUE(started.filter(QStringLiteral("4.00.cue")).isEmpty()) << qPrintable(started.join(u'\n'));
    EXPECT_FALSE(show.exists("cues/Main/4.00.cue"));
    EXPECT_FALSE(show.device.accessLog().contains(QStringLiteral("4.00.cue"))) << qPrintable(show.device.accessLog());
}

TEST_P(CuesPanel, DeletingWithOptionHeldAsksNothingAndACancelKeepsTheCue)
{
    // Three ways to press Delete: with Option held there is no question and the cue goes, answer 1
    // cancels, and answer 0 deletes. -1 in the table stands for no question and is never queued as
    // an answer.
    struct Case
    {
        bool option;
        int answer; // -1: no question expected
        bool deleted;
    };
    const Case cases[] = { { true, -1, true }, { false, 1, false }, { false, 0, true } };
    int stack = 0;
    for (const Case &c : cases) {
        // A stack of its own for each case, so that a kept cue stays out of the next.
        const QString name = QStringLiteral("S%1").arg(stack++);
        const QString file = QStringLiteral("cues/%1/4.00.cue").arg(name);
        ASSERT_TRUE(show.write(file, CueFile(400, "Gone")));
        open(true, name, 1);
        select(0);
        // Cleared for each case, so that the count below is of this case alone.
        hooks.messages.clear();
        if (c.answer >= 0)
            hooks.answerNextMessages({ c.answer });
        // The query is replaced only around the click and taken back straight after it. The
        // detector is a single shared instance, and the lambda refers to this loop's c, which must
        // not be used once the case is over.
        ModifierKeyDetector::instance().setQuery([&] { return c.option; });
        QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
        ModifierKeyDetector::instance().setQuery(nullptr);
        if (c.deleted) {
            ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowCount() == 0; }))
                << c.option << c.answer;
        }
        ASSERT_TRUE(show.host->waitForIdle());
        EXPECT_EQ(hooks.messages.size(), c.answer >= 0 ? 1 : 0) << c.option << c.answer;
        EXPECT_EQ(show.exists(file), !c.deleted) << c.option << c.answer;
        EXPECT_EQ(list()->RowCount(), c.deleted ? 0 : 1);
        if (live()) {
            const QString line = QStringLiteral("DELETE /sdcard/shows/Gala/") + file;
            // A deletion may reach the log a little late and is waited for. For a kept cue there
            // is nothing to wait for, so once the host is idle the log is only searched.
            EXPECT_EQ(c.deleted ? show.device.waitForAccessLog(line) : show.device.accessLog().contains(line),
                      c.deleted);
        }
        delete panel.data();
    }
}

// Tries a name that leads out of the cues folder, one with a quotation mark and a plain one with a
// space. Only the last may make a folder; all three calls are made before the wait, so a folder
// made by the first two would be there when it is checked.
TEST_P(CuesPanel, NewStacksAndZonesTakeOnlyAcceptableNames)
{
    ASSERT_TRUE(show.mkpath("cues/Main"));
    ASSERT_TRUE(show.mkpath("presets/Front"));
    open(true, QStringLiteral("Main"), 0);
    panel->CreateNewCueStackHandler(QStringLiteral("../x"));
    panel->CreateNewCueStackHandler(QStringLiteral("A\"B"));
    panel->CreateNewCueStackHandler(QStringLiteral("Act 2"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return show.host->cueStackRefreshes > 0; }));
    EXPECT_TRUE(show.exists("cues/Act 2"));
    // "../x" under cues would land beside that folder, at the top of the show, so that is where it
    // is looked for.
    EXPECT_FALSE(show.exists("x"));
    EXPECT_FALSE(show.exists("cues/A\"B"));
    delete panel;

    open(false, QStringLiteral("Front"), 0);
    panel->CreateNewCueStackHandler(QStringLiteral("Foyer"));
    // A new zone is more than a folder: it gets a 0.zone record, with an empty mask of 2048 bytes.
    ASSERT_TRUE(TestSupport::waitFor([&] { return show.exists("presets/Foyer/0.zone"); }));
    ZoneResource zone(0);
    zone.setStringValue(show.read("presets/Foyer/0.zone"));
    EXPECT_EQ(zone.mask, QByteArray(2048, '\0'));
    // The refresh count goes on from the cue stack made above, so the second refresh is the one
    // that takes it past 1.
    ASSERT_TRUE(TestSupport::waitFor([&] { return show.host->cueStackRefreshes > 1; }));
}

// Three renames are asked for in a row, each from "Main". The first two, one differing only in
// case and one leading out of the folder, must leave the stack where it is; otherwise the last
// would find no folder to move.
TEST_P(CuesPanel, RenamingAStackMovesItsFolder)
{
    ASSERT_TRUE(show.write("cues/Main/1.00.cue", CueFile(100, "One")));
    open(true, QStringLiteral("Main"), 1);
    panel->RenameCueStackHandler(QStringLiteral("Main"), QStringLiteral("main"));
    panel->RenameCueStackHandler(QStringLiteral("Main"), QStringLiteral("../Up"));
    panel->RenameCueStackHandler(QStringLiteral("Main"), QStringLiteral("Finale"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return show.exists("cues/Finale/1.00.cue"); }));
    // The host is told which stack to choose after its refresh, so that the renamed stack and not
    // the first of the list is selected.
    ASSERT_TRUE(
        TestSupport::waitFor([&] { return show.host->pages().selectStackAfterRefresh == u"Finale"; }));
    EXPECT_FALSE(show.exists("Up"));
}

// The path is reported to the host with its trailing slash, and exactly once, in the same run that
// removes the folder. AFailedStackDeletionKeepsTheStackAndSaysSo covers the other outcome, where
// nothing is reported.
TEST_P(CuesPanel, DeletingAStackDropsItOnlyOnceItsFolderIsGone)
{
    ASSERT_TRUE(show.write("cues/Main/1.00.cue", CueFile(100, "One")));
    open(true, QStringLiteral("Main"), 1);
    panel->DeleteCueStackHandler();
    ASSERT_TRUE(show.host->waitForIdle());
    EXPECT_EQ(show.host->deletedStackPaths, QStringList { "cues/Main/" });
    EXPECT_FALSE(show.exists("cues/Main"));
}

// A deleted stack stays deleted: the device's list-changed notices, the
// panel's leave and its edits never reach its folder again (a listing's 404
// would make the folder anew, a store would write into it).
TEST_P(CuesPanel, ADeletedStackIsNeitherListedNorStoredAgain)
{
    // Each kind has its own notice from the device, CULC for cues and PREC for presets, and each
    // gets the one meant for it.
    const struct
    {
        const char *name;
        bool cueIdiom;
        const char *stack;
        const char *record;
        quint32 notice;
    } cases[] = {
        { "cue stack", true, "Main", "cues/Main/1.00.cue", WebSocketMessages::CULC },
        { "zone", false, "Front", "presets/Front/7.preset", WebSocketMessages::PREC },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(show.write(c.record, CueFile(c.cueIdiom ? 100 : 7, "One", c.cueIdiom ? CueResource::Cue : CueResource::Preset)));
        open(c.cueIdiom, QString::fromLatin1(c.stack), 1);
        select(0);
        // An edit is left pending on purpose: leaving the panel would normally store it, and that
        // store would write into the deleted folder.
        rename(QStringLiteral("Edited, not applied"));
        ASSERT_TRUE(panel->touched());
        panel->DeleteCueStackHandler();
        ASSERT_TRUE(show.host->waitForIdle());
        const QString folder = QString::fromLatin1(c.record).section(QLatin1Char('/'), 0, 1);
        ASSERT_FALSE(show.exists(folder));
        EXPECT_FALSE(panel->touched()) << "its edits went with it";

        // The spy is set up only now, so the listings of the open are not counted.
        QSignalSpy loading(list(), &MVResourceListBox::Loading);
        // Notices list again only while the show is active. Without this line the check below
        // would pass for that reason and say nothing about the deleted stack.
        show.host->active = true;
        panel->WebSocketMessage(c.notice, std::nullopt);
        EXPECT_TRUE(loading.isEmpty()) << "the notice lists nothing";
        // Suspending, resuming and leaving are three further moments at which a panel may store or
        // list. The checks after them are of the folder as a whole, so they catch either.
        panel->NotifyPanelWillBeSuspended();
        panel->NotifyPanelDidResume();
        panel->NotifyPanelWillBecomeInactive();
        ASSERT_TRUE(show.host->waitForIdle());
        EXPECT_FALSE(show.exists(folder));
        if (live()) {
            // The folder might have been made and removed again, or made too late for the look at
            // the disk, so the log is searched for the request that creates it.
            EXPECT_FALSE(show.device.accessLog().contains("MKCOL /sdcard/shows/Gala/" + folder))
                << show.device.accessLog().toStdString();
        }
        delete panel;
    }
}

// Pasting converts the number along with the type, by a factor of 100. Cue 7.5, id 750, becomes
// preset 7, as presets have no decimals; pasted back it becomes cue 7, id 700, so the half is lost
// on the way.
TEST_P(CuesPanel, PastedCuesBecomeTheListsKind)
{
    open(false, QStringLiteral("Front"), 0);
    ResourcePtr cue = std::make_shared<CueResource>(750);
    EXPECT_FALSE(panel->ObjectList_PasteResource(cue));
    EXPECT_EQ(cue->resID, 7);
    EXPECT_EQ(static_cast<CueResource *>(cue.get())->type, CueResource::Preset);
    // The same record object is pasted again into the second panel, so the second half starts from
    // the preset the first half made.
    delete panel;
    open(true, QStringLiteral("Main"), 0);
    EXPECT_FALSE(panel->ObjectList_PasteResource(cue));
    EXPECT_EQ(cue->resID, 700);
    EXPECT_EQ(static_cast<CueResource *>(cue.get())->type, CueResource::Cue);
}

// Offline, a folder stands where the cue's file goes, so its store fails
// before it starts, inside the Apply that queues it: told once, and the page
// ends edited with the saved copy as it was, as after a later failure.
class CuesPanelStoreFailingAtOnce : public CuesPanel
{ };

// Offline only, since the obstacle is made in the local file system, where the store fails before
// it has properly begun.
INSTANTIATE_TEST_SUITE_P(Show, CuesPanelStoreFailingAtOnce, ::testing::Values(false), TestSupport::liveOrOffline);

TEST_P(CuesPanelStoreFailingAtOnce, KeepsThePageEditedAndTheSavedCopy)
{
    ASSERT_TRUE(show.write("cues/Main/5.00.cue", CueFile(500, "Five")));
    open(true, QStringLiteral("Main"), 1);
    select(0);
    rename(QStringLiteral("Renamed"));
    // The cue is already read and edited when its file is replaced. Writing a file below
    // "5.00.cue" makes a folder of that name, so the store finds a folder where it has to write.
    ASSERT_TRUE(QFile::remove(show.file(QStringLiteral("cues/Main/5.00.cue"))));
    ASSERT_TRUE(show.write("cues/Main/5.00.cue/in the way", "x"));
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(show.host->waitForIdle());
    // Lets posted events run before the messages are counted, so that a second message on its way
    // would be caught.
    QCoreApplication::processEvents();
    ASSERT_EQ(hooks.messages.size(), 1) << "told once";
    EXPECT_EQ(hooks.messages.at(0).text, QStringLiteral("Cue 5 could not be stored."));
    EXPECT_TRUE(panel->touched());
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());
    EXPECT_EQ(NameIn(list()->rowData(0)->resCopy->StringValue()), QStringLiteral("Five"));
    EXPECT_EQ(panel->shownCue()->name, QStringLiteral("Renamed"));
}

// ---- at the live device only

class CuesPanelRefused : public CuesPanel
{
protected:
    // Adds three refusals to the server, each for one method, so the other requests for the same
    // paths still work. PUT fails for cue 5, which can therefore be read and edited but not
    // stored; GET fails for cue 2; and DELETE fails for the stack's folder, with everything below
    // it, since Redirect matches by path prefix.
    DeviceDoubleOptions options() const override
    {
        DeviceDoubleOptions o = CuesPanel::options();
        o.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'PUT'\">")
                         << QStringLiteral("Redirect 500 /sdcard/shows/Gala/cues/Main/5.00.cue")
                         << QStringLiteral("</If>") << QStringLiteral("<If \"%{REQUEST_METHOD} == 'GET'\">")
                         << QStringLiteral("Redirect 500 /sdcard/shows/Gala/cues/Main/2.00.cue")
                         << QStringLiteral("</If>")
                         << QStringLiteral("<If \"%{REQUEST_METHOD} == 'DELETE'\">")
                         << QStringLiteral("Redirect 500 /sdcard/shows/Gala/cues/Main")
                         << QStringLiteral("</If>");
        return o;
    }
};

// Live only: the refusals are answers of the web server, and offline no request reaches it.
INSTANTIATE_TEST_SUITE_P(Show, CuesPanelRefused, ::testing::Values(true), TestSupport::liveOrOffline);

// The message names the cue and its explanation carries the server's status. The panel is touched
// again with Apply enabled, the edit is still on the shown record, and the saved copy keeps the
// old name, so Revert still has something true to go back to.
TEST_P(CuesPanelRefused, AFailedStoreKeepsTheEditsSaysSoAndSendsNoReload)
{
    ASSERT_TRUE(show.write("cues/Main/5.00.cue", CueFile(500, "Five")));
    open(true, QStringLiteral("Main"), 1);
    select(0);
    rename(QStringLiteral("Renamed"));
    panel->DoApply(0);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !hooks.messages.isEmpty(); }));
    EXPECT_EQ(hooks.messages.at(0).text, QStringLiteral("Cue 5 could not be stored."));
    EXPECT_TRUE(hooks.messages.at(0).explanation.contains(QStringLiteral("500")));
    EXPECT_TRUE(panel->touched());
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());
    EXPECT_EQ(NameIn(list()->rowData(0)->resCopy->StringValue()), QStringLiteral("Five"));
    EXPECT_EQ(panel->shownCue()->name, QStringLiteral("Renamed"));
    // A check that something was not sent is worth little while requests are open, so the host has
    // to be idle and the device to have answered everything first.
    ASSERT_TRUE(show.host->waitForIdle());
    ASSERT_TRUE(show.answered());
    EXPECT_FALSE(commands().contains(QStringLiteral("LOAD CUES")));
}

// The user's Apply pressed again over the same refused edit is told again;
// the close sends the store again, waits for it, tells its failure again and
// stays on the edit.
TEST_P(CuesPanelRefused, TheSameFailureIsToldAtEachApplyAndTheCloseStaysOnTheEdit)
{
    ASSERT_TRUE(show.write("cues/Main/5.00.cue", CueFile(500, "Five")));
    open(true, QStringLiteral("Main"), 1);
    select(0);
    rename(QStringLiteral("Renamed"));
    // Counts the stores that reached the server. Each attempt takes the count before and waits for
    // it to grow, because the file itself never changes and could not show that a new attempt was
    // made.
    const auto stores = [&] {
        return show.device.accessLog().count(QStringLiteral("PUT /sdcard/shows/Gala/cues/Main/5.00.cue"));
    };
    const auto refused = [&](qsizetype before) {
        return TestSupport::waitFor([&] { return stores() > before && show.host->waitForIdle(0); });
    };
    qsizetype before = stores();
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(refused(before));
    QCoreApplication::processEvents();
    ASSERT_EQ(hooks.messages.size(), 1);
    ASSERT_TRUE(panel->ApplyButton()->isEnabled());

    // The second Apply waits for the Contents page's answer, which holds the
    // same levels: the same edit.
    ASSERT_FALSE(page->sentOf(QStringLiteral("editCueData")).isEmpty());
    // The page's own last contents are sent back as its answer, so the second Apply carries the
    // same edit as the first. This shows that a repeated failure is told again and not held back
    // as already known.
    const QJsonObject given = page->sentOf(QStringLiteral("editCueData")).last().argument.toObject();
    page->Answer(QStringLiteral("touchedChanged"), { { "value", true } });
    before = stores();
    QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    // One request in all: the first Apply stored the name without asking the page, which had not
    // reported an edit then.
    ASSERT_EQ(page->sentOf(QStringLiteral("requestCueData")).size(), 1);
    page->Answer(QStringLiteral("currentCueData"),
                 { { "mask", given.value("mask") }, { "levels", given.value("levels") } });
    ASSERT_TRUE(refused(before));
    QCoreApplication::processEvents();
    ASSERT_EQ(hooks.messages.size(), 2) << "the second Apply of the same edit told again";
    EXPECT_EQ(hooks.messages.at(1).text, QStringLiteral("Cue 5 could not be stored."));
    ASSERT_TRUE(panel->touched());

    before = stores();
    std::optional<bool> go;
    // The close gives its verdict through the callback after the store has been answered. It has
    // to be false, since true would let the panel go with an edit that is stored nowhere.
    panel->NotifyPanelMayClose([&go](bool answer) { go = answer; });
    ASSERT_TRUE(refused(before)) << "the close sends the store again";
    ASSERT_TRUE(TestSupport::waitFor([&] { return go.has_value(); })) << "the close hears the store's answer";
    QCoreApplication::processEvents();
    EXPECT_FALSE(*go) << "the close stops";
    EXPECT_EQ(hooks.messages.size(), 3) << "the close tells the failure again";
    EXPECT_TRUE(panel->touched());
}

TEST_P(CuesPanelRefused, AnUnreadableCueDoesNotStopTheReading)
{
    // Ids 100, 200 and 300 give 1.00.cue to 3.00.cue. The server refuses to hand out the middle
    // one, and the third row proves that the reading went on past it.
    for (qint64 id : { 100, 200, 300 })
        ASSERT_TRUE(show.write(QStringLiteral("cues/Main/%1.00.cue").arg(id / 100), CueFile(id, "Cue")));
    open(true, QStringLiteral("Main"), 3);
    EXPECT_TRUE(list()->rowData(0)->res->valid);
    EXPECT_TRUE(list()->rowData(1)->loadFailed);
    EXPECT_TRUE(list()->rowData(2)->res->valid);
}

// The server refuses the DELETE, so the stack must not be reported as gone. The message names the
// stack and its explanation carries the status.
TEST_P(CuesPanelRefused, AFailedStackDeletionKeepsTheStackAndSaysSo)
{
    open(true, QStringLiteral("Main"), 0);
    panel->DeleteCueStackHandler();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !hooks.messages.isEmpty(); }));
    EXPECT_TRUE(show.host->deletedStackPaths.isEmpty());
    EXPECT_TRUE(hooks.messages.at(0).text.contains(QStringLiteral("“Main”")));
    EXPECT_TRUE(hooks.messages.at(0).explanation.contains(QStringLiteral("500")));
}

class CuesPanelLive : public CuesPanel
{
};

INSTANTIATE_TEST_SUITE_P(Show, CuesPanelLive, ::testing::Values(true), TestSupport::liveOrOffline);

TEST_P(CuesPanelLive, TheLiveColumnFollowsTheCueStackInfo)
{
    // The reply is built from pairs of a cue number and a value: 150 with 3, and 150 plus kFlag
    // with 4. Both pairs speak of cue 1.50. In the cell the values stand in order, and the flag
    // has moved from the number to the value: "3," and then 4 plus kFlag. Cue 2 is in neither
    // pair, so its cell is empty.
    CueStackInfo info;
    info.setRecordTag("MV");
    info.setEntryCount(2);
    info.setData(0, 150);
    info.setData(1, 3);
    info.setData(2, CueStackInfo::kFlag + 150);
    info.setData(3, 4);
    ASSERT_TRUE(show.device.setKnobs(
        { { "replies",
            QJsonObject { { "csi_hex", QString::fromLatin1(info.StringValue(true).toHex()) } } } }));
    ASSERT_TRUE(show.write("cues/Main/1.50.cue", CueFile(150, "Half")));
    ASSERT_TRUE(show.write("cues/Main/2.00.cue", CueFile(200, "Two")));
    open(true, QStringLiteral("Main"), 2);
    panel->ShowLiveColumn(true);
    // The sum is made in 64 bits, so that adding the flag cannot overflow a narrower type and
    // spoil the expected text.
    const QString expected = QStringLiteral("3,%1").arg(quint64(4) + CueStackInfo::kFlag);
    ASSERT_TRUE(TestSupport::waitFor([&] { return list()->CellText(0, 0) == expected; }));
    EXPECT_EQ(list()->CellText(1, 0), QString());
    // After an accepted reply the next request follows in 50 ms (while a request
    // is out the timer stands at 2000 ms, so a loaded machine may look then).
    EXPECT_TRUE(TestSupport::waitFor([&] { return panel->pollTimer()->interval() == CuesEditorPanel::kReplyPollMs; }));
    // The device has to have been asked by name, so that the cells are known to come from the
    // request and not from another message.
    bool named = false;
    for (const QJsonObject &entry : show.device.recordOf(QStringLiteral("http")))
        named = named || entry.value("req").toString() == u"csi";
    EXPECT_TRUE(named);
    // A cue the next reply no longer reports loses its dots.
    info.setData(0, 200);
    // With one entry left, only the pair 200 with 3 counts and the old second pair behind it is
    // ignored. The 3 moves to the row of cue 2, and the row of cue 1.50 becomes empty.
    info.setEntryCount(1);
    ASSERT_TRUE(show.device.setKnobs(
        { { "replies",
            QJsonObject { { "csi_hex", QString::fromLatin1(info.StringValue(true).toHex()) } } } }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return list()->CellText(0, 0).isEmpty(); }));
    EXPECT_EQ(list()->CellText(1, 0), QStringLiteral("3"));
    // Hiding the column only sets its width to 0, the first of the comma-separated widths. Showing
    // it again has to bring back the design's widths in full.
    panel->ShowLiveColumn(false);
    EXPECT_TRUE(list()->columnWidths().startsWith(QLatin1Char('0')));
    panel->ShowLiveColumn(true);
    EXPECT_EQ(list()->columnWidths(), CuesEditorPanel::kDesignColumnWidths);
}

// Without a configuration the panel knows no playbacks, so it beeps and sends nothing. With four,
// playback 1 is addressed as P1, while 5 is past the last and takes the L form. Id 150 is written
// as Q1.5 in both.
TEST_P(CuesPanelLive, PlayingARowSendsItsCommandAndBeepsWithoutAConfiguration)
{
    ASSERT_TRUE(show.write("cues/Main/1.50.cue", CueFile(150, "Half")));
    open(true, QStringLiteral("Main"), 1);
    panel->DoPlayCueInRow(0, 1);
    EXPECT_EQ(hooks.beeps, 1);
    show.host->UpdateShowConfig("dmx = { playbackCount = 4; };");
    panel->DoPlayCueInRow(0, 1);
    panel->DoPlayCueInRow(0, 5);
    ASSERT_TRUE(TestSupport::waitFor([&] { return commands().size() >= 2; }));
    EXPECT_TRUE(commands().contains(QStringLiteral("P1 STACK \"Main\" Q1.5G")));
    EXPECT_TRUE(commands().contains(QStringLiteral("L STACK \"Main\" Q1.5G")));
}

TEST_P(CuesPanelLive, AClickInThePlayCellPlaysOnTheContextsPlaybackOrTurnsThePresetOn)
{
    // The context counts playbacks from 0: index 0 is P1, while index 4 is the fifth in a show
    // that has three and so takes the L form. A preset ignores the index and is simply turned on
    // in its zone.
    struct Case
    {
        bool cueIdiom;
        int playbackIndex; // the device's command context
        QString clicked;
    };
    const Case cases[] = {
        { true, 0, "P1 STACK \"Main\" Q1.5G" },
        { true, 4, "L STACK \"Main\" Q1.5G" }, // playback 5 of a show with 3
        { false, 2, "ZONE \"Front\" PR7ON" },
    };
    ASSERT_TRUE(show.write("cues/Main/1.50.cue", CueFile(150, "Half")));
    ASSERT_TRUE(show.write("presets/Front/0.zone", ZoneResource(0).StringValue()));
    ASSERT_TRUE(show.write("presets/Front/7.preset", CueFile(7, "Seven", CueResource::Preset)));
    // The first row's play cell: a press there is the row's, not the header's.
    auto press = [&](Qt::MouseButton button) {
        // A point in the viewport's coordinates, 15 in from the left and halfway down the first
        // row. It lies in the play cell only while the live column has a width, so
        // ShowLiveColumn(true) has to come before each press.
        const QPoint cell(15, list()->defaultRowHeight() / 2);
        QTest::mouseClick(list()->viewport(), button, Qt::NoModifier, cell);
    };

    // Without a show configuration the contextual menu is not offered: a beep.
    open(true, QStringLiteral("Main"), 1);
    panel->ShowLiveColumn(true);
    press(Qt::RightButton);
    EXPECT_EQ(hooks.beeps, 1);
    delete panel.data();

    show.host->UpdateShowConfig("dmx = { playbackCount = 3; };");
    for (const Case &c : cases) {
        // The index is set before the panel is opened and pressed, and for each case anew, as the
        // controller and its context outlive the panels.
        show.controller.link().context->setPlaybackIndex(quint8(c.playbackIndex));
        open(c.cueIdiom, c.cueIdiom ? QStringLiteral("Main") : QStringLiteral("Front"), 1);
        // The play cell is the live column's, shown while the show runs.
        panel->ShowLiveColumn(true);
        press(Qt::LeftButton);
        EXPECT_TRUE(TestSupport::waitFor([&] { return commands().contains(c.clicked); }))
            << c.clicked.toStdString() << " in " << commands().join('|').toStdString();
        EXPECT_EQ(list()->selectedRow(), -1) << "a play press never selects";
        delete panel.data();
    }
    // Still the one beep from the press without a configuration: none of the three plays added
    // another.
    EXPECT_EQ(hooks.beeps, 1);
}

TEST_P(CuesPanelLive, ARefusedPageAnswerForAPresetStillReloadsItsZone)
{
    ASSERT_TRUE(show.write("presets/Front/0.zone", ZoneResource(0).StringValue()));
    ASSERT_TRUE(show.write("presets/Front/7.preset", CueFile(7, "Seven", CueResource::Preset)));
    open(false, QStringLiteral("Front"), 1);
    select(0);
    // The page reports an edit, so the Apply has to ask it for its contents and cannot store
    // straight away.
    page->Answer(QStringLiteral("touchedChanged"), { { "value", true } });
    panel->DoApply(0);
    // A mask without levels is incomplete, so the record is refused. The zone's reload is still
    // sent, the page counts as edited again, and the preset's file is byte for byte what it was.
    page->Answer(QStringLiteral("currentCueData"), { { "mask", QString::fromLatin1(QByteArray(256, '\0').toBase64()) } });
    EXPECT_TRUE(TestSupport::waitFor([&] { return commands().contains(QStringLiteral("LOAD ZONE \"Front\"")); }))
        << commands().join('|').toStdString();
    EXPECT_TRUE(panel->contentsTouched());
    EXPECT_EQ(show.read("presets/Front/7.preset"), CueFile(7, "Seven", CueResource::Preset)) << "nothing stored";
}

TEST_P(CuesPanelLive, AnItemChosenFromThePlayMenuPlaysThereAndADismissedMenuNothing)
{
    // An empty choice stands for a dismissed menu. Cues offer one item for each playback of the
    // configuration, three here; presets offer fixed levels, where "50%" becomes @50 and "Off"
    // becomes @0.
    struct Case
    {
        bool cueIdiom;
        QString chosen; // empty: the menu is dismissed
        QStringList offered;
        QString sent;
    };
    const QStringList levels { "On", "90%", "80%", "70%", "60%", "50%", "40%", "30%", "20%", "10%", "Off" };
    const Case cases[] = {
        { true, "Playback 2", { "Playback 1", "Playback 2", "Playback 3" }, "P2 STACK \"Main\" Q1.5G" },
        { true, "", { "Playback 1", "Playback 2", "Playback 3" }, "" },
        { false, "Off", levels, "ZONE \"Front\" PR7@0" },
        { false, "50%", levels, "ZONE \"Front\" PR7@50" },
    };
    ASSERT_TRUE(show.write("cues/Main/1.50.cue", CueFile(150, "Half")));
    ASSERT_TRUE(show.write("presets/Front/0.zone", ZoneResource(0).StringValue()));
    ASSERT_TRUE(show.write("presets/Front/7.preset", CueFile(7, "Seven", CueResource::Preset)));
    show.host->UpdateShowConfig("dmx = { playbackCount = 3; };");
    for (const Case &c : cases) {
        open(c.cueIdiom, c.cueIdiom ? QStringLiteral("Main") : QStringLiteral("Front"), 1);
        panel->ShowLiveColumn(true);
        QStringList offered;
        // Replaces the menu's own modal run, which would stop the test until someone clicked. It
        // notes the items offered and returns the one wanted, or null if none has that text, as a
        // dismissed menu does. It refers to locals of this pass of the loop, so the panel is
        // deleted before they go.
        panel->popUpMenuRunner = [&](QMenu *menu) -> QAction * {
            QAction *chosen = nullptr;
            for (QAction *item : menu->actions()) {
                offered << item->text();
                if (item->text() == c.chosen)
                    chosen = item;
            }
            return chosen;
        };
        // Commands pile up over the cases, so the dismissed case judges only those after this
        // count.
        const int before = int(commands().size());
        QTest::mouseClick(list()->viewport(), Qt::RightButton, Qt::NoModifier,
                          QPoint(15, list()->defaultRowHeight() / 2));
        EXPECT_EQ(offered, c.offered) << c.chosen.toStdString();
        if (!c.sent.isEmpty()) {
            EXPECT_TRUE(TestSupport::waitFor([&] { return commands().contains(c.sent); }))
                << c.sent.toStdString() << " in " << commands().join('|').toStdString();
        } else {
            // Nothing went out: a command sent now is the only one the device gets after the menu.
            panel->DoPlayCueInRow(0, 1);
            ASSERT_TRUE(TestSupport::waitFor([&] { return commands().size() > before; }));
            // On requests of their own, a command of the menu's could come after it.
            ASSERT_TRUE(show.answered());
            // Compares the whole tail and not just its first command, so anything the menu sent
            // before or after the probe would make the lists differ.
            EXPECT_EQ(commands().mid(before), QStringList { "P1 STACK \"Main\" Q1.5G" });
        }
        EXPECT_EQ(list()->selectedRow(), -1) << "a play press never selects";
        delete panel.data();
    }
    EXPECT_EQ(hooks.beeps, 0);
}

// ---- the web content page, played by the recording stand-in

TEST_P(CuesPanel, ThePageGetsEachCueOnceAndItsAnswerGoesToTheCueAskedFor)
{
    ASSERT_TRUE(show.write("cues/Main/1.00.cue", CueFile(100, "One")));
    ASSERT_TRUE(show.write("cues/Main/2.00.cue", CueFile(200, "Two")));
    open(true, QStringLiteral("Main"), 2);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->launches.size(), 1);
    select(0);
    // The number of pushes after the selection is the base: copying the same record to the fields
    // again must not send it a second time, which would overwrite what the user has edited on the
    // page.
    const int pushes = int(page->sentOf(QStringLiteral("editCueData")).size());
    panel->CopyToFields(QVariant::fromValue(list()->rowData(0)->res), false);
    EXPECT_EQ(page->sentOf(QStringLiteral("editCueData")).size(), pushes);

    page->Answer(QStringLiteral("touchedChanged"), { { "value", true } });
    EXPECT_TRUE(panel->touched());
    panel->DoApply(0);
    // Apply asks the page once and clears its touched mark at that moment, before the answer. A
    // change made on the page while the answer is on its way can then set the mark again.
    EXPECT_EQ(page->sentOf(QStringLiteral("requestCueData")).size(), 1);
    EXPECT_FALSE(panel->contentsTouched());
    const ResourcePtr first = list()->rowData(0)->res;
    // The user moves on before the page answers.
    select(1);
    // A mask of 256 bytes has 2048 bits, one for each of the 2048 levels. Both are filled with a
    // value that an untouched cue does not have, so it is plain which record received them.
    const QByteArray mask(256, char(0xFF));
    const QByteArray levels(2048, char(0x7F));
    page->Answer(QStringLiteral("CURRENTCUEDATA"),
                 { { "mask", QString::fromLatin1(mask.toBase64()) },
                   { "levels", QString::fromLatin1(levels.toBase64()) } });
    ASSERT_TRUE(show.host->waitForIdle());
    CueResource stored(qint64(0));
    stored.setStringValue(show.read("cues/Main/1.00.cue"));
    // The answer belongs to the cue that was shown when Apply was pressed. Cue 1 is stored with
    // the new levels, and cue 2, which is on view when the answer arrives, keeps its zeros.
    EXPECT_EQ(stored.levels, levels);
    EXPECT_EQ(static_cast<CueResource *>(list()->rowData(1)->res.get())->levels, QByteArray(2048, '\0'));
    // A second answer with no request pending is no answer.
    page->Answer(QStringLiteral("currentCueData"),
                 { { "mask", QString::fromLatin1(mask.toBase64()) },
                   { "levels", QString::fromLatin1(levels.toBase64()) } });
    EXPECT_EQ(static_cast<CueResource *>(list()->rowData(1)->res.get())->levels, QByteArray(2048, '\0'));
}

TEST_P(CuesPanel, EachKindOfRecordGoesToThePageWithItsOwnKeysOnceUntilTheFieldsAreRefilled)
{
    // The page gets different keys for each kind: effects only when there are some, the zone's
    // mask only for a preset, and for a stream nothing but its duration, even though the same
    // effects text is set on it.
    struct Case
    {
        const char *name;
        qint64 type;
        QString effects;
        QStringList keys; // sorted, as a JSON object keeps them
    };
    const Case cases[] = {
        { "cue", CueResource::Cue, "type = 3", { "effects", "levels", "mask", "type" } },
        { "cueWithoutEffects", CueResource::Cue, "", { "levels", "mask", "type" } },
        { "stream", CueResource::StreamCue, "type = 3", { "streamDuration" } },
        { "preset", CueResource::Preset, "", { "levels", "mask", "type", "zoneMask" } },
    };
    ASSERT_TRUE(show.write("cues/Main/1.00.cue", CueFile(100, "One")));
    // Without an external address the page is launched with the device's own address.
    const QString address = live() ? show.device.address() : QString();
    if (live()) {
        // The device's address is given and the external one left empty, so the launch has to use
        // the first. Both are set before the panel is opened, as the launch happens then. Offline
        // the address is "0".
        show.controller.ipAddress->setValue(address);
        show.controller.externalAddress->setValue(QString());
    }
    open(true, QStringLiteral("Main"), 1);
    EXPECT_EQ(page->launches, QStringList { (live() ? address : QStringLiteral("0")) + QStringLiteral("#cue-editor") });
    auto pushes = [&] { return page->sentOf(QStringLiteral("editCueData")); };
    for (const Case &c : cases) {
        CueResource cue(qint64(500));
        cue.type = c.type;
        cue.effectStr = c.effects;
        cue.streamDuration = 400;
        const qsizetype before = pushes().size();
        // Sent twice, with one push expected. All cases share the id 500, so it is the content and
        // not the number that decides whether the page is told again.
        panel->SendCueDataToWebLib(&cue);
        panel->SendCueDataToWebLib(&cue);
        ASSERT_EQ(pushes().size(), before + 1) << c.name;
        const QJsonObject sent = pushes().last().argument.toObject();
        EXPECT_EQ(sent.keys(), c.keys) << c.name;
        if (c.type == CueResource::StreamCue) {
            EXPECT_TRUE(sent.value("streamDuration").isDouble()) << c.name;
            EXPECT_EQ(sent.value("streamDuration").toInt(), 400) << c.name;
        } else {
            // The type travels as text and not as a number, while the stream's duration above is a
            // real JSON number; the two checks keep that difference.
            EXPECT_EQ(sent.value("type"), QJsonValue(QString::number(c.type))) << c.name;
            EXPECT_EQ(QByteArray::fromBase64(sent.value("levels").toString().toLatin1()), cue.levels) << c.name;
        }
    }
    // Cleared fields send an empty object, once.
    const qsizetype before = pushes().size();
    panel->SendCueDataToWebLib(nullptr);
    panel->SendCueDataToWebLib(nullptr);
    ASSERT_EQ(pushes().size(), before + 1);
    EXPECT_TRUE(pushes().last().argument.isObject() && pushes().last().argument.toObject().isEmpty());
    // After a resumption the same content goes out again.
    panel->NotifyPanelDidResume();
    panel->SendCueDataToWebLib(nullptr);
    EXPECT_EQ(pushes().size(), before + 2);
}

TEST_P(CuesPanel, ThePagesTouchedStateIsTrueOnlyForTrueInAnyCase)
{
    struct Case
    {
        const char *name;
        QJsonObject data;
        bool touched;
    };
    // Only the boolean true and the text "true", in capitals or not, count as touched. The number
    // 1 does not, nor does a message without a value.
    const Case cases[] = {
        { "true", { { "value", true } }, true },
        { "text", { { "value", "TrUe" } }, true },
        { "one", { { "value", 1 } }, false },
        { "false", { { "value", false } }, false },
        { "textFalse", { { "value", "false" } }, false },
        { "none", {}, false },
    };
    ASSERT_TRUE(show.write("cues/Main/1.00.cue", CueFile(100, "One")));
    open(true, QStringLiteral("Main"), 1);
    select(0);
    for (const Case &c : cases) {
        // Sets the opposite state first, so that each case has to change the mark. Otherwise the
        // cases expecting false would pass even if the message were ignored. The second message
        // also has its name in capitals.
        page->Answer(QStringLiteral("touchedChanged"), { { "value", !c.touched } });
        page->Answer(QStringLiteral("TOUCHEDCHANGED"), c.data);
        EXPECT_EQ(panel->contentsTouched(), c.touched) << c.name;
        EXPECT_EQ(panel->touched(), c.touched) << c.name;
    }
}

TEST_P(CuesPanel, ARefusedPageAnswerLeavesThePanelTouchedAndSaysSo)
{
    // Three answers that cannot be taken: one without levels, one whose levels are 2047 bytes, one
    // short of 2048, and one whose mask is no base64.
    const QByteArray mask(256, '\0');
    const QList<QJsonObject> answers {
        { { "mask", QString::fromLatin1(mask.toBase64()) } },
        { { "mask", QString::fromLatin1(mask.toBase64()) },
          { "levels", QString::fromLatin1(QByteArray(2047, 'x').toBase64()) } },
        { { "mask", QStringLiteral("@@not base64@@") }, { "levels", QStringLiteral("AAAA") } },
    };
    ASSERT_TRUE(show.write("cues/Main/1.00.cue", CueFile(100, "One")));
    open(true, QStringLiteral("Main"), 1);
    select(0);
    for (const QJsonObject &answer : answers) {
        // Each Apply clears the page's touched mark, so it is set again every round. That it is
        // set after the answer shows that the refusal restored it.
        page->Answer(QStringLiteral("touchedChanged"), { { "value", "TRUE" } });
        panel->DoApply(0);
        page->Answer(QStringLiteral("currentCueData"), answer);
        EXPECT_TRUE(panel->contentsTouched());
        EXPECT_TRUE(panel->touched());
    }
    // One message for each refused answer: a repeated failure is not swallowed.
    ASSERT_TRUE(TestSupport::waitFor([&] { return hooks.messages.size() == answers.size(); }));
    EXPECT_EQ(hooks.messages.at(0).text, QStringLiteral("Cue 1 was not stored."));
}

// An Apply whose answer is no JSON object, or never comes within the bound,
// says so as a refused answer does; an answer in time stops the wait, and one
// after it is no answer.
TEST_P(CuesPanel, AnAnswerThatIsNoObjectOrNeverComesIsToldAndStoresNothing)
{
    ASSERT_TRUE(show.write("cues/Main/1.00.cue", CueFile(100, "One")));
    open(true, QStringLiteral("Main"), 1);
    select(0);
    // The panel's own timer for the page's answer. Holding it lets the test see when the wait
    // begins and ends, and bring its end forward.
    QTimer *wait = panel->pageAnswerTimer();
    EXPECT_EQ(wait->interval(), CuesEditorPanel::kPageAnswerMs);
    const QJsonObject full { { "mask", QString::fromLatin1(QByteArray(256, char(0xFF)).toBase64()) },
                             { "levels", QString::fromLatin1(QByteArray(2048, char(0x7F)).toBase64()) } };
    // Brings the panel to the point where all three parts start: an edit on the page, an Apply,
    // the touched mark cleared and the wait running.
    const auto apply = [&] {
        page->Answer(QStringLiteral("touchedChanged"), { { "value", true } });
        panel->DoApply(0);
        EXPECT_FALSE(panel->contentsTouched());
        EXPECT_TRUE(wait->isActive());
    };

    apply();
    // A message under another name, even an unreadable one, does not end the wait. Under the
    // awaited name it does, whatever the case of its letters.
    page->AnswerUnreadable(QStringLiteral("touchedChanged"));
    EXPECT_TRUE(hooks.messages.isEmpty()) << "not the answer waited for";
    page->AnswerUnreadable(QStringLiteral("CurrentCueData"));
    EXPECT_FALSE(wait->isActive());
    ASSERT_TRUE(TestSupport::waitFor([&] { return hooks.messages.size() == 1; }));
    EXPECT_EQ(hooks.messages.at(0).text, QStringLiteral("Cue 1 was not stored."));
    EXPECT_TRUE(hooks.messages.at(0).explanation.contains(QStringLiteral("not a JSON object")))
        << hooks.messages.at(0).explanation.toStdString();
    EXPECT_TRUE(panel->contentsTouched());
    EXPECT_TRUE(panel->touched());

    apply();
    // Restarts the timer to fire on the next turn of the loop, so the timeout is tested without
    // sitting through kPageAnswerMs.
    wait->start(0);
    ASSERT_TRUE(TestSupport::waitFor([&] { return hooks.messages.size() == 2; }));
    EXPECT_EQ(hooks.messages.at(1).text, QStringLiteral("Cue 1 was not stored."));
    EXPECT_TRUE(hooks.messages.at(1).explanation.contains(QStringLiteral("the page did not answer")))
        << hooks.messages.at(1).explanation.toStdString();
    EXPECT_TRUE(panel->contentsTouched());
    // Too late: nothing is stored and nothing more is said.
    page->Answer(QStringLiteral("currentCueData"), full);
    page->AnswerUnreadable(QStringLiteral("currentCueData"));
    ASSERT_TRUE(show.host->waitForIdle());
    // The late answer was complete and would have been stored in time, so the unchanged file shows
    // that an answer after the bound is dropped.
    EXPECT_EQ(show.read("cues/Main/1.00.cue"), CueFile(100, "One"));

    // An answer in time ends the wait.
    apply();
    page->Answer(QStringLiteral("currentCueData"), full);
    EXPECT_FALSE(wait->isActive());
    ASSERT_TRUE(show.host->waitForIdle());
    CueResource stored(qint64(0));
    stored.setStringValue(show.read("cues/Main/1.00.cue"));
    EXPECT_EQ(stored.levels, QByteArray(2048, char(0x7F)));
    // Still the two failures from before: the Apply that succeeded added no message.
    EXPECT_EQ(hooks.messages.size(), 2);
}

} // namespace

namespace {

// A show the device does not run (offline, where no status comes) opens its
// lists without the live column, for cues and presets alike.
TEST_P(CuesPanel, TheLiveColumnGoesAtOnceForAShowTheDeviceDoesNotRun)
{
    // The show is active while the column is brought up and inactive when the panel is activated
    // again. The column must be gone as soon as that call returns, without waiting for a listing
    // or a status.
    for (const bool cueIdiom : { true, false }) {
        show.host->active = true;
        open(cueIdiom, QStringLiteral("Main"));
        panel->ShowLiveColumn(true);
        show.host->active = false;
        panel->NotifyPanelDidBecomeActive();
        EXPECT_FALSE(panel->liveColumnVisible()) << cueIdiom;
        EXPECT_EQ(list()->columnWidths().section(QLatin1Char(','), 0, 0), "0") << cueIdiom;
        // The activation started a new listing, which has to finish before the panel is deleted.
        EXPECT_TRUE(TestSupport::waitFor([&] { return loaded(-1); }));
        // Put back for the next pass, which opens its panel as for a show that runs.
        show.host->active = true;
        delete panel;
    }
}

TEST_P(CuesPanel, ListChangesRelistOnlyWhileTheShowRunsAndStatusShowsTheLiveColumn)
{
    ASSERT_TRUE(show.write("cues/Main/1.00.cue", CueFile(100, "One")));
    open(true, QStringLiteral("Main"), 1);
    // Made after open, so the first listing is not counted and any signal seen comes from a
    // notice.
    QSignalSpy loading(list(), &MVResourceListBox::Loading);
    // The same kinds of message are sent in both states. While inactive neither the list notice
    // nor the status has an effect; while active the notice lists again and the status brings up
    // the live column. The second notice is PREC, so a cue panel answers to it as well as to CULC.
    show.host->active = false;
    panel->WebSocketMessage(WebSocketMessages::CULC, std::nullopt);
    panel->WebSocketMessage(WebSocketMessages::STAT, std::nullopt);
    EXPECT_TRUE(loading.isEmpty());
    EXPECT_FALSE(panel->liveColumnVisible());
    show.host->active = true;
    panel->WebSocketMessage(WebSocketMessages::PREC, std::nullopt);
    EXPECT_FALSE(loading.isEmpty());
    panel->WebSocketMessage(WebSocketMessages::STAT, std::nullopt);
    EXPECT_TRUE(panel->liveColumnVisible());
    // Lets the listing that the notice started come to its end before the fixture is torn down.
    EXPECT_TRUE(TestSupport::waitFor([&] { return loaded(1); }));
}

// The same button has two meanings. For a stored cue it restores the saved copy and keeps the row;
// for a new one, numbered 2 after cue 1, it removes the row, and no file was ever written.
TEST_P(CuesPanel, RevertRestoresAStoredCueAndCancelDropsANewOne)
{
    ASSERT_TRUE(show.write("cues/Main/1.00.cue", CueFile(100, "One")));
    open(true, QStringLiteral("Main"), 1);
    select(0);
    rename(QStringLiteral("Changed"));
    ASSERT_TRUE(panel->RevertButton()->isEnabled());
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    EXPECT_FALSE(panel->touched());
    EXPECT_EQ(panel->shownCue()->name, QStringLiteral("One"));
    EXPECT_EQ(list()->CellText(0, 2), QStringLiteral("One"));

    panel->DoNewCue();
    EXPECT_EQ(list()->RowCount(), 2);
    QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    EXPECT_EQ(list()->RowCount(), 1);
    EXPECT_EQ(list()->selectedRow(), -1) << "no row stays chosen";
    EXPECT_EQ(panel->newResource(), -1);
    EXPECT_EQ(panel->ListCaption()->Text(), QStringLiteral("1 cue"));
    EXPECT_FALSE(show.exists("cues/Main/2.00.cue"));
}

// A copy is judged by the number it is stored under: below 0 and past
// 999999.99 it is refused with the range and nothing is copied.
TEST_P(CuesPanel, DuplicatingCopiesTheFileUnderANumberOfTheRange)
{
    ASSERT_TRUE(show.write("cues/Main/2.50.cue", CueFile(250, "Two and a half")));
    open(true, QStringLiteral("Main"), 1);
    select(0);
    const qsizetype toldBefore = hooks.messages.size();
    // Numbers are in hundredths here: -100 is cue -1, and 100000000 is cue 1000000, the first
    // whole cue past the range. Both are refused before the call returns, so the messages are
    // counted without a wait.
    panel->DuplicateHandler(250, -100);
    panel->DuplicateHandler(250, 100000000);
    ASSERT_EQ(hooks.messages.size(), toldBefore + 2);
    EXPECT_EQ(hooks.messages.last().text,
              QStringLiteral("That cue number is invalid. Please use a cue number from 0 to 999999.99, with "
                             "at most 2 decimals."));
    panel->DuplicateHandler(250, 1300);
    ASSERT_TRUE(TestSupport::waitFor([&] { return loaded(2); }));
    EXPECT_EQ(NameIn(show.read("cues/Main/13.00.cue")), QStringLiteral("Two and a half"));
    EXPECT_FALSE(show.exists("cues/Main/1000000.00.cue"));
    // The copy, cue 13, becomes the chosen row, so the user goes on with it and not with the
    // original.
    EXPECT_EQ(list()->rowData(list()->selectedRow())->resID, 1300);
    if (live()) {
        EXPECT_TRUE(TestSupport::waitFor([&] { return commands().contains(QStringLiteral("LOAD CUES")); }));
    }
}

TEST_P(CuesPanel, APressInTheHeaderOverThePlayColumnIsTheListsNot)
{
    open(true, QStringLiteral("Main"), 0);
    list()->header()->viewport()->repaint();
    const int header = list()->header()->height();
    // Three points around the corner of the play column's heading: 34 lies in it and 35 is just
    // past it, and a point below the header belongs to the rows. Only the first is taken by the
    // panel.
    EXPECT_TRUE(panel->ObjectList_MouseDown(34, header - 1));
    EXPECT_FALSE(panel->ObjectList_MouseDown(35, header - 1));
    EXPECT_FALSE(panel->ObjectList_MouseDown(10, header + 1));

    // Real presses in the header: over the play column the list does not take them, elsewhere it does.
    QSignalSpy pressed(list()->header(), &QHeaderView::sectionPressed);
    QWidget *headings = list()->header()->viewport();
    QTest::mousePress(headings, Qt::LeftButton, Qt::NoModifier, QPoint(10, header / 2));
    QTest::mouseRelease(headings, Qt::LeftButton, Qt::NoModifier, QPoint(10, header / 2));
    EXPECT_EQ(pressed.count(), 0);
    QTest::mousePress(headings, Qt::LeftButton, Qt::NoModifier, QPoint(60, header / 2));
    QTest::mouseRelease(headings, Qt::LeftButton, Qt::NoModifier, QPoint(60, header / 2));
    // The press at 60 falls on section 1, the number column, which proves that presses do arrive
    // and that the zero count before came from the play column alone.
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toInt(), 1);
}

// The page's process ends while an Apply awaits its contents: said at once,
// without the promise that the page's edits are kept, and nothing is stored.
TEST_P(CuesPanel, AnApplyWhosePageStopsIsToldAtOnceAndStoresNothing)
{
    ASSERT_TRUE(show.write("cues/Main/1.00.cue", CueFile(100, "One")));
    open(true, QStringLiteral("Main"), 1);
    select(0);
    QTimer *wait = panel->pageAnswerTimer();
    page->Answer(QStringLiteral("touchedChanged"), { { "value", true } });
    panel->DoApply(0);
    // The page must stop while this wait is running; stopping it earlier is the case of
    // UnappliedEditsOnAPageThatStopsAreToldLost.
    ASSERT_TRUE(wait->isActive());

    page->Stop();
    EXPECT_FALSE(wait->isActive()) << "no timeout left to say it again";
    ASSERT_TRUE(TestSupport::waitFor([&] { return hooks.messages.size() == 1; }));
    EXPECT_EQ(hooks.messages.at(0).text, QStringLiteral("Cue 1 was not stored."));
    EXPECT_TRUE(hooks.messages.at(0).explanation.contains(QStringLiteral("page stopped")))
        << hooks.messages.at(0).explanation.toStdString();
    EXPECT_FALSE(hooks.messages.at(0).explanation.contains(QStringLiteral("kept")))
        << hooks.messages.at(0).explanation.toStdString();
    // The edits went with the page, so the panel must not claim to hold any. A refused answer
    // differs here: there the page lives on and the mark comes back.
    EXPECT_FALSE(panel->contentsTouched());
    ASSERT_TRUE(show.host->waitForIdle());
    EXPECT_EQ(show.read("cues/Main/1.00.cue"), CueFile(100, "One"));
    EXPECT_EQ(hooks.messages.size(), 1);
}

// The page's process ends with edits on it not yet applied: the user hears
// that they are lost, naming the page as the editor's tab does; a page
// without edits ends without a message beyond its notice.
TEST_P(CuesPanel, UnappliedEditsOnAPageThatStopsAreToldLost)
{
    ASSERT_TRUE(show.write("cues/Main/1.00.cue", CueFile(100, "One")));
    open(true, QStringLiteral("Main"), 1);
    select(0);
    // The page is called by the name used in the message below, so the two texts have to be
    // changed together.
    EXPECT_EQ(page->pageName(), "The cue's Contents page");
    page->Answer(QStringLiteral("touchedChanged"), { { "value", true } });
    page->Stop();
    ASSERT_TRUE(TestSupport::waitFor([&] { return hooks.messages.size() == 1; }));
    EXPECT_EQ(hooks.messages.at(0).text, QStringLiteral("The cue's Contents page stopped before its changes were applied."));
    EXPECT_TRUE(hooks.messages.at(0).explanation.contains(QStringLiteral("lost")))
        << hooks.messages.at(0).explanation.toStdString();
    EXPECT_FALSE(panel->contentsTouched());
    // Stopped a second time, now without edits. The count has to stay at 1, since there is nothing
    // left to lose and the first loss has been told.
    page->Stop();
    ASSERT_TRUE(show.host->waitForIdle());
    EXPECT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(show.read("cues/Main/1.00.cue"), CueFile(100, "One"));
}

} // namespace
