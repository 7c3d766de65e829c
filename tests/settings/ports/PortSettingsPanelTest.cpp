// The ports page in the hardware settings, live at the device double and
// offline: its rows and what a reader hears of them, the type menu through
// real clicks and the stored file, the function and name popovers writing at
// once (the close guard included), the module map and LEDs, the tool tips,
// the double click's target per layout, and the screenshots.
#include "settings/ports/PortSettingsPanel.h"
#include "../hardware/HardwareFixture.h"
#include "CaseNames.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/drawing/BlinkClock.h"
#include "device/controller/messages/FrontPanelInfo.h"
#include "device/controller/messages/SystemStatus.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "settings/ports/PortFunctionOptionsWindow.h"
#include "settings/ports/PortNameEditorWindow.h"
#include "TestSupport.h"
#include <QLabel>

#include <QAccessible>
#include <QAction>
#include <QJsonArray>
#include <QMenu>
#include <QToolTip>

namespace {

// With this model the list shows four module slots and no Fixed Terminals header, so row and port
// numbers agree up to row 3.
constexpr qint64 kMV200 = 0x1A0;
// Here row 4 is the Fixed Terminals header, so from row 5 on the port index is the row minus one:
// row 6 shows port 5.
constexpr qint64 kMV3580 = 0x20B0;

// Wraps port records into a show text with the model in decimal, so 0x1A0 is written as 416. The
// show has four universes, which is why the tests below use universe 9 where they want an invalid
// one.
QByteArray Show(qint64 model, const QByteArray &ports)
{
    return "preferredModel = " + QByteArray::number(model) + ";\ndmx = {\n  universeCount = 4;\n  ports = ( " + ports
        + " );\n};\n";
}

// Builds a STAT message as the device would send it and writes the module codes over the bytes
// from offset 32, one per slot. Status({ 14, 5 }) sets byte 32 to 14 and byte 33 to 5; later slots
// keep what SystemStatus wrote.
QByteArray Status(const QList<quint8> &modules)
{
    SystemStatus status;
    status.setMessageID(WebSocketMessages::STAT);
    status.setLength(SystemStatus::Size);
    status.setBoardID(0x20B0);
    QByteArray bytes = status.StringValue(false);
    for (int slot = 0; slot < modules.size(); ++slot)
        bytes[32 + slot] = char(modules[slot]);
    return bytes;
}

// The parameter decides whether a test runs live or offline, which live() tells. The helpers below
// work on the page that openPorts() found last, so that has to come first.
class PortsPage : public HardwareFixture
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp() only leaves that function. The macro makes this
        // one stop as well, so no test body runs on a half-built fixture.
        ASSERT_NO_FATAL_FAILURE(HardwareFixture::SetUp());
        // The blink clock is one shared instance. In manual mode it moves only when a test calls
        // Step(), and the fixed phase gives each test the same start; TearDown() hands it back to
        // its own timing.
        BlinkClock::instance().setManual(true);
        BlinkClock::instance().setPhase(7);
    }
    void TearDown() override
    {
        BlinkClock::instance().setManual(false);
        HardwareFixture::TearDown();
    }
    // Opens the show text on the Ports page and waits for the page to appear. gtest's ASSERT
    // macros need a void function, so this only EXPECTs and may return null: callers assert on
    // page before they use the list.
    PortSettingsPanel *openPorts(const QByteArray &text)
    {
        open(text, QStringLiteral("Ports"));
        page = waitForPage<PortSettingsPanel>();
        EXPECT_NE(page, nullptr);
        if (page)
            page->PortList()->setFocus();
        return page;
    }
    SuperListBox *list() const { return page->PortList(); }
    // A point in the list's viewport inside a column of a row.
    QPoint at(int row, int left, int width) const
    {
        // The x comes from the column's own left and width, and only the y from the row, so the
        // first column's rectangle serves for each column.
        const QRect cell = list()->CellRect(row, 0);
        return QPoint(left + width / 2, cell.center().y());
    }
    void clickAt(const QPoint &point) { QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, point); }
    // Selects the row, then clicks its cell.
    void openCell(int row, int left, int width)
    {
        // A click on an unselected row only selects it, so such a row needs a second click to open
        // the cell. A selected row gets just one; a further click could act on the popover that
        // the first one opened.
        if (list()->selectedRow() != row)
            clickAt(at(row, left, width));
        clickAt(at(row, left, width));
    }
    // What a screen reader hears of the row, through QAccessible.
    QString spoken(int row) const
    {
        // Qt builds accessibility data only while accessibility is active, and no screen reader
        // runs during a test, so it is switched on by hand.
        QAccessible::setActive(true);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(list());
        if (!face)
            return QStringLiteral("(no interface)");
        // Children without a cell interface are passed over, and the first cell of the wanted row
        // gives the text. A missing interface or row returns a text in brackets, so a failed
        // comparison shows which of the two was missing.
        for (int i = 0; i < face->childCount(); ++i) {
            QAccessibleInterface *child = face->child(i);
            if (QAccessibleTableCellInterface *cell = child ? child->tableCellInterface() : nullptr)
                if (cell->rowIndex() == row)
                    return child->text(QAccessible::Name);
        }
        return QStringLiteral("(no row %1)").arg(row);
    }
    // Replaced by each openPorts(). After a revert or a closed panel the old pointer must not be
    // used again, so the tests fetch the page anew.
    PortSettingsPanel *page = nullptr;
};

} // namespace

// Walks one page through three states: no module report yet, a report that disagrees with port B,
// and a show that has stopped running. The spoken text has to follow each of them.
TEST_P(PortsPage, RowsPerModelAndWhatAReaderHears)
{
    openPorts(Show(kMV3580, "{ type = 10; direction = 2; universe = 9; name = \"Desk\"; }, { type = 20; }"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->TitleLabel()->text(), "Module Settings");
    EXPECT_EQ(list()->RowCount(), 9) << "4 slots, the Fixed Terminals header, 4 terminals";
    EXPECT_EQ(spoken(4), "Fixed Terminals");
    // The record holds no speed, so the row speaks the default of 40Hz. Universe 9 is read out as
    // stored although the show has only four.
    EXPECT_EQ(spoken(0), "A, LED off; Desk; 5-Pin XLR Female Module; DMX Output, Universe: 9, Speed: 40Hz");
    EXPECT_EQ(spoken(1), "B, LED off; Port B; 8 Channel I/O Module; 1: -, 2: -, 3: -, 4: -, 5: -, 6: -, 7: -, 8: -");
    // Code 5 in slot 1 is a Quad Relay while port 1 is stored as type 20, the I/O module. That
    // mismatch adds the installed module to the row and enables the sync button.
    page->WebSocketMessage(WebSocketMessages::STAT, Status({ 14, 5 }));
    EXPECT_EQ(spoken(1),
              "B, LED off; Port B; 8 Channel I/O Module, installed: Quad Relay (This port type does not match the "
              "physically installed hardware); 1: -, 2: -, 3: -, 4: -, 5: -, 6: -, 7: -, 8: -");
    EXPECT_TRUE(page->TypeSyncButton()->isVisible());
    EXPECT_TRUE(page->TypeSyncButton()->isEnabled());
    QTest::mouseClick(page->TypeSyncButton(), Qt::LeftButton);
    // The sync writes type 21, the relay's, for module code 5. With nothing left to correct the
    // button goes disabled but stays visible.
    EXPECT_EQ(panel->config()->GetIntValue("dmx,ports,1,type", -1), 21);
    EXPECT_FALSE(page->TypeSyncButton()->isEnabled());
    EXPECT_TRUE(panel->touched());

    // Once the show is not the running one, the device's modules and LEDs say nothing about it, so
    // the button disappears and the LED part drops out of the spoken row.
    f.host().DelegatesNotify(QVariant(), QStringLiteral("ISACTIVE_CHANGED"), false);
    EXPECT_FALSE(page->TypeSyncButton()->isVisible());
    EXPECT_EQ(spoken(0).left(3), "A; ") << "no live LED for a show that is not running";
}

TEST_P(PortsPage, TheHeadersDeleteButtonRemovesTheUnavailablePortsAndRevertBringsThemBack)
{
    // Model 0 has no ports at all, so all six records are unavailable and the header is row 0. The
    // MV-200 keeps its first four, which puts the header at row 4 with two ports below it.
    for (const qint64 model : { kMV200, qint64(0) }) {
        // Takes the previous page away first, so waitForPage() cannot return the one from the last
        // round.
        f.view->ShowPanel(nullptr, {});
        openPorts(Show(model, "{ type = 10; }, { }, { }, { }, { name = \"e4\"; }, { name = \"e5\"; }"));
        ASSERT_NE(page, nullptr);
        const int header = model ? 4 : 0;
        // The first 32 characters are the fixed part of the header; the model's name follows and
        // differs between the rounds.
        ASSERT_EQ(spoken(header).left(32), "Configured Ports Unavailable on ");
        const QRect row = list()->CellRect(header, 0);
        // The point lies 24 px in from the list's right edge and 26 px below the header's top, on
        // the delete button. It has to move along if the button is laid out differently.
        clickAt(QPoint(list()->width() - 2 - 26 + 4, row.top() + 26));
        EXPECT_EQ(panel->config()->PortCount(), model ? 4 : 0);
        EXPECT_EQ(list()->RowCount(), model ? 4 : 0);
        EXPECT_TRUE(panel->touched());
        // Reverting replaces the page, so it is waited for again before the rows are counted.
        revert();
        page = waitForPage<PortSettingsPanel>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(panel->config()->PortCount(), 6);
        EXPECT_EQ(list()->RowCount(), 7) << "the header and six ports, or four ports, the header and two";
    }
}

TEST_P(PortsPage, ANavigationSelectsTheListRowItNames)
{
    // Has to be set before the page opens, because the page takes the name while opening and
    // empties it. The name counts from one and includes the header: "6" is row 5, the first fixed
    // terminal.
    f.host().pages().lastHardwareSubpanelName = QStringLiteral("6");
    openPorts(Show(kMV3580, "{ type = 0; }"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(list()->selectedRow(), 5) << "rows are counted with the header";
    EXPECT_EQ(f.host().pages().lastHardwareSubpanelName, "");
    page->SelectSubpanel(QString());
    EXPECT_EQ(list()->selectedRow(), 5) << "nothing remembered selects nothing";
}

// The path names the port and not the row. Row 2 of the MV-200 is module 3, but row 5 of the
// MV-3580 is module 5, since the header above it does not count; the header itself navigates
// nowhere.
TEST_P(PortsPage, TheDoubleClickOpensThePortsModuleWhateverTheHeaders)
{
    const struct
    {
        qint64 model;
        int row;
        const char *path;
    } table[] = {
        { kMV200, 2, "Live/Status/I//O Modules/3" },
        { kMV3580, 5, "Live/Status/I//O Modules/5" },
        { kMV3580, 4, nullptr },
    };
    for (const auto &row : table) {
        f.view->ShowPanel(nullptr, {});
        openPorts(Show(row.model, "{ type = 0; }"));
        ASSERT_NE(page, nullptr);
        // Only what the double click causes may be counted, so earlier navigations are dropped.
        f.host().navigations.clear();
        list()->setSelectedRow(row.row);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at(row.row, 2, 10));
        EXPECT_EQ(f.host().navigations, row.path ? QStringList { row.path } : QStringList()) << row.row;
    }
}

TEST_P(PortsPage, TheTypeMenuOffersTheSectionsAndItsChoiceIsApplied)
{
    openPorts(Show(kMV3580, "{ type = 20; direction = 20; }"));
    ASSERT_NE(page, nullptr);
    page->WebSocketMessage(WebSocketMessages::STAT, Status({ 4 }));
    QStringList seen;
    // Stands in for showing the menu, which would otherwise wait for a user. It notes each line,
    // with "-" for a separator and "*" before a checked entry, and returns the action to apply;
    // null would mean that nothing was chosen.
    page->popUpMenuRunner = [&](QMenu *menu) -> QAction * {
        QAction *pick = nullptr;
        for (QAction *action : menu->actions()) {
            seen << (action->isSeparator() ? QStringLiteral("-")
                                           : (action->isChecked() ? QStringLiteral("*") : QString())
                             + action->text().trimmed());
            if (action->text().trimmed() == "DMX 3-pin XLR Male")
                pick = action;
        }
        return pick;
    };
    openCell(0, page->typeColumnLeft, page->typeColumnWidth);
    ASSERT_GE(seen.size(), 5);
    EXPECT_EQ(seen.mid(0, 4), QStringList({ "Installed Module:", "*8 Channel I/O Module", "-",
                                             "Available for This Model (MV-3580):" }));
    // Type 13 is an input, so the port's direction goes from 20 to 1 together with the type.
    EXPECT_EQ(panel->config()->GetIntValue("dmx,ports,0,direction", -1), 1);
    EXPECT_TRUE(panel->touched());
    EXPECT_EQ(page->toolTips().size(), 0) << "the rebuild empties the areas before the next paint";
    apply();
    libconfig::Config cfg;
    ASSERT_TRUE(stored(cfg));
    // The values in the stored file are compared in the live run, where the device also has to
    // have loaded the show again.
    if (live()) {
        EXPECT_EQ(int(cfg.lookup("dmx.ports")[0]["type"]), 13);
        EXPECT_EQ(int(cfg.lookup("dmx.ports")[0]["direction"]), 1);
        EXPECT_TRUE(reloaded(1));
    }
}

TEST_P(PortsPage, EachPopoverOpensFromItsCellAndWritesAtOnce)
{
    openPorts(Show(kMV3580, "{ type = 10; direction = 2; }, { type = 22; }, { type = 24; }, { type = 20; }, "
                            "{ type = 1; direction = 1; }, { type = 21; }"));
    ASSERT_NE(page, nullptr);
    const struct
    {
        // A list row and not a port: row 4 is the header, so row 6 is the sixth record, the relay.
        int row;
        const char *kind;
    } cells[] = { { 0, "DMXOptionsWindow" }, { 1, "SerialOptionsWindow" }, { 2, "MIDIOptionsWindow" },
                  { 3, "IOOptionsWindow" }, { 6, "RelayOptionsWindow" } };
    for (const auto &cell : cells) {
        openCell(cell.row, page->functionColumnLeft, page->functionColumnWidth);
        ASSERT_NE(page->functionPopover(), nullptr) << cell.kind;
        auto *window = qobject_cast<PortFunctionOptionsWindow *>(page->functionPopover()->content());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(QString::fromLatin1(window->metaObject()->className()), cell.kind);
        page->functionPopover()->close();
        // Closing clears the page's pointer at once, without a turn of the event loop.
        EXPECT_EQ(page->functionPopover(), nullptr);
        // The test clock has not moved since the close, so this click counts as the one that
        // closed the popover. Without the advance below, the next cell's click would fall under
        // the same guard.
        clickAt(at(cell.row, page->functionColumnLeft, page->functionColumnWidth));
        EXPECT_EQ(page->functionPopover(), nullptr) << "the click that closed it opens nothing";
        f.hooks.advanceMs(5);
    }
    // The DMX popover writes each choice at once.
    openCell(0, page->functionColumnLeft, page->functionColumnWidth);
    auto *dmx = qobject_cast<DMXOptionsWindow *>(page->functionPopover()->content());
    ASSERT_NE(dmx, nullptr);
    choose(dmx->DirectionMenu(), 30);
    EXPECT_EQ(panel->config()->GetIntValue("dmx,ports,0,direction", -1), 30);
    EXPECT_EQ(panel->config()->GetIntValue("dmx,ports,0,universe", -1), -1) << "the station bus keeps no universe";
    EXPECT_TRUE(panel->touched());
    // The hub menu acts on the station bus function just chosen, so the direction has to be picked
    // first.
    choose(dmx->HubIDMenu(), 7);
    EXPECT_EQ(panel->config()->GetIntValue("dmx,ports,0,hubID", -1), 7);
    EXPECT_TRUE(spoken(0).endsWith("Station Bus, Hub ID: 7"));
    page->functionPopover()->close();
    f.hooks.advanceMs(5);
    // The relay popover sets its function on opening; a channel's number is pinned.
    openCell(6, page->functionColumnLeft, page->functionColumnWidth);
    auto *relay = qobject_cast<RelayOptionsWindow *>(page->functionPopover()->content());
    ASSERT_NE(relay, nullptr);
    EXPECT_EQ(panel->config()->GetIntValue("dmx,ports,5,direction", -1), 21);
    // Mode 2 on the second channel enables its number field, which the typing needs.
    choose(relay->ChannelMenu(1), 2);
    EXPECT_TRUE(relay->ChannelField(1)->isEnabled());
    relay->ChannelField(1)->selectAll();
    // Typed over the selected old number. 70 is above the highest number allowed, so 64 is stored.
    QTest::keyClicks(relay->ChannelField(1), "70");
    EXPECT_EQ(panel->config()->GetIntValue("dmx,ports,5,channels,1,io", -1), 64);
    page->functionPopover()->close();
    // A popover still open when the page goes closes with it and tells no one.
    f.hooks.advanceMs(5);
    openCell(0, page->functionColumnLeft, page->functionColumnWidth);
    // A QPointer turns null when its object is deleted, so the last check holds whether the
    // popover was destroyed or merely hidden.
    QPointer<Popover> open = page->functionPopover();
    ASSERT_NE(open, nullptr);
    f.view->ShowPanel(nullptr, {});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!open || !open->isVisible());
}

// Follows a name from the field to the config, into the stored file and back onto a newly opened
// page.
TEST_P(PortsPage, TheNamePopoverStoresEveryKeystrokeAndAnyCharacterSurvivesTheStore)
{
    openPorts(Show(kMV200, "{ type = 0; }"));
    ASSERT_NE(page, nullptr);
    openCell(0, page->labelColumnLeft, page->labelColumnWidth);
    ASSERT_NE(page->labelPopover(), nullptr);
    auto *editor = qobject_cast<PortNameEditorWindow *>(page->labelPopover()->content());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->NameField()->placeholderText(), "Port A");
    QTest::keyClicks(editor->NameField(), "Ab");
    // Read while the popover is still open, so the store cannot depend on its closing.
    EXPECT_EQ(panel->config()->GetStringValue("dmx,ports,0,name", ""), "Ab");
    // Quotes, a backslash, a tab and a line break each need care in a config string. They are set
    // as text, since a key click could not enter the line break.
    const QString odd = QStringLiteral("Say \"hi\" \\ to\tall\nnow");
    editor->NameField()->setText(odd);
    EXPECT_EQ(panel->config()->GetStringValue("dmx,ports,0,name", ""), odd);
    QTest::keyClick(editor->NameField(), Qt::Key_Return);
    EXPECT_EQ(page->labelPopover(), nullptr) << "Return closes it";
    apply();
    if (!live())
        return;
    libconfig::Config cfg;
    ASSERT_TRUE(stored(cfg));
    // libconfig++ undoes the escapes of the file, so an equal string shows that writing and
    // reading agree on them.
    EXPECT_EQ(QString::fromStdString(cfg.lookup("dmx.ports")[0]["name"].c_str()), odd);
    // Reloaded from the device: the page reads the name back.
    f.view->ShowPanel(nullptr, {});
    open(f.show.read("show.cfg"), QStringLiteral("Ports"));
    page = waitForPage<PortSettingsPanel>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(spoken(0).startsWith("A, LED off; " + odd + ";"));
}

// Starts with messages handed straight to the page, then lets the device double send them in the
// live run, and ends with a message after the page has closed.
TEST_P(PortsPage, ModulesAndLEDsFollowTheDevice)
{
    openPorts(Show(kMV3580, "{ type = 10; direction = 2; }, { type = 10; direction = 2; }"));
    ASSERT_NE(page, nullptr);
    FrontPanelInfo info;
    info.setMessageID(WebSocketMessages::FPIN);
    info.setLength(FrontPanelInfo::Size);
    // The indicators start at byte 8 and the ports' own begin at the fifth of them, so port 0 is
    // byte 12 and port 1 byte 13.
    QByteArray bytes = info.StringValue(false);
    bytes[8 + 4] = char(0x04); // port 0: green, steady
    bytes[8 + 5] = char(0x01 | 0x00); // port 1: red, steady
    page->WebSocketMessage(WebSocketMessages::FPIN, bytes);
    EXPECT_EQ(page->LiveLEDColor(0).green() > page->LiveLEDColor(0).red(), true);
    bytes[8 + 4] = char(0x0C); // green, slow flash
    page->WebSocketMessage(WebSocketMessages::FPIN, bytes);
    QList<bool> lit;
    // Eight steps are one full cycle, so the count of lit steps does not depend on the phase it
    // starts from.
    for (int step = 0; step < 8; ++step) {
        BlinkClock::instance().Step();
        lit << (page->LiveLEDColor(0) != PortSettingsPanel::UnlitLEDColor());
    }
    EXPECT_EQ(lit.count(true), 4) << "a slow flash is lit half the cycle";
    // Back to steady before painting is counted, because a flashing LED has to repaint on its
    // changes.
    bytes[8 + 4] = char(0x04);
    page->WebSocketMessage(WebSocketMessages::FPIN, bytes);
    // The window's own activation repaints the whole list: on a loaded
    // machine it may come late, so it is waited for before counting.
    ASSERT_TRUE(QTest::qWaitForWindowActive(page->window(), TestSupport::kProgramWaitMs));
    // Its repaint may still be posted after the activation: counted from a
    // turn of the event loop that paints nothing.
    page->TakePaintCount();
    ASSERT_TRUE(TestSupport::waitFor([&] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return page->TakePaintCount() == 0;
    }));
    for (int step = 0; step < 8; ++step)
        BlinkClock::instance().Step();
    QCoreApplication::processEvents();
    EXPECT_EQ(page->TakePaintCount(), 0) << "steady LEDs cost no painting between messages";
    if (live()) {
        f.show.controller.model = 0x20B0;
        f.show.controller.WebSocketEstablish();
        ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.controller.isWebSocketConnected(); }));
        // Code 4 in the first slot is an I/O module while port 0 is stored as a DMX type, so the
        // row has to name the installed module as well.
        ASSERT_TRUE(f.show.device.send(QJsonArray { QJsonObject {
            { "name", "STAT" }, { "boardID", 0x20B0 }, { "moduleMap", QJsonArray { 4, 255, 0, 0, 0, 0, 0, 0 } } } }));
        EXPECT_TRUE(TestSupport::waitFor([&] { return page->model().moduleMap()[0] == 4; }));
        EXPECT_TRUE(spoken(0).contains("installed: 8 Channel I/O"));
    }
    if (live()) {
        // The device repeats its front panel every 50 ms: the LED follows the last.
        ASSERT_TRUE(f.show.device.setKnobs(QJsonObject { { "ws", QJsonObject { { "repeat", QJsonArray { QJsonObject {
            { "message", QJsonObject { { "name", "FPIN" }, { "pcbIndicators", QJsonArray { 0, 0, 0, 0, 1, 4 } } } },
            { "interval_ms", 50 } } } } } } }));
        EXPECT_TRUE(TestSupport::waitFor([&] {
            return page->LiveLEDColor(0).red() > page->LiveLEDColor(0).green()
                && page->LiveLEDColor(1).green() > page->LiveLEDColor(1).red();
        }));
    }
    // After the page closed, a message only unregisters it.
    QPointer<PortSettingsPanel> gone = page;
    page->Close();
    if (gone)
        gone->WebSocketMessage(WebSocketMessages::STAT, Status({ 5 }));
}

// Sixteen ports on a model with four slots, each with universe 9 in a show of four, give many
// cells with a warning, each of which registers a tool tip area when it is painted.
TEST_P(PortsPage, WarningCellsExplainThemselvesAndTheRegistryStaysSmall)
{
    QByteArray ports;
    for (int i = 0; i < 16; ++i)
        ports += QByteArray(i ? ", " : "") + "{ type = 10; direction = 2; universe = 9; }";
    openPorts(Show(kMV200, ports));
    ASSERT_NE(page, nullptr);
    // The areas come from painting, so the count is taken only once a paint has happened.
    QTRY_VERIFY_WITH_TIMEOUT(page->toolTips().size() > 0, TestSupport::kProgramWaitMs);
    const int areas = page->toolTips().size();
    list()->setScrollPosition(0);
    // A precondition of the test: some rows must lie outside the view while the messages arrive.
    ASSERT_LT(list()->VisibleRows(), list()->RowCount()) << "the last row is out of view";
    for (int i = 0; i < 1000; ++i) {
        page->WebSocketMessage(WebSocketMessages::FPIN, [&] {
            FrontPanelInfo info;
            info.setMessageID(WebSocketMessages::FPIN);
            info.setLength(FrontPanelInfo::Size);
            QByteArray bytes = info.StringValue(false);
            // Red and green alternate, so each message changes the LED and asks for a repaint. An
            // unchanged colour would leave the registry untouched and prove nothing.
            bytes[8 + 4] = char(i % 2 ? 0x04 : 0x01);
            return bytes;
        }());
        // The events are run now and then, so that the repaints really happen between the messages
        // and do not merge into one at the end.
        if (i % 100 == 0)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    EXPECT_LE(page->toolTips().size(), areas + 2) << "a repaint replaces its cell's entry";
    const QPoint function = at(0, page->functionColumnLeft, page->functionColumnWidth);
    QTest::mouseMove(list()->viewport(), function);
    // The list's signal is emitted as well as the mouse moved, so the page gets this exact
    // position.
    emit list()->MouseMove(function.x(), function.y());
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), TestSupport::kProgramWaitMs);
    EXPECT_EQ(QToolTip::text(), "This port is set to an invalid universe number");
    emit list()->MouseExit();
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), TestSupport::kProgramWaitMs);
}

// Measures the model's text blocks with the list's font as they would be drawn, without painting.
// It needs no device, so the offline run is enough.
TEST_P(PortsPage, AFunctionCellsTextFitsItsCellAndStaysClearOfItsMenuTriangle)
{
    if (live())
        return;
    openPorts(Show(kMV3580, "{ type = 10; direction = 2; universe = 12; speed = 1; }, { type = 10; direction = 1; universe = 3; }, "
                            "{ type = 24; }, { type = 22; portID = 2; }, { type = 20; channels = ( { mode = 1; io = 5; } ); }"));
    ASSERT_NE(page, nullptr);
    QFont font = list()->font();
    font.setPointSizeF(10);
    const QFontMetrics plain(font);
    font.setBold(true);
    const QFontMetrics bold(font);
    // The triangle sits 14 px in from the cell's right, beside the first line.
    const int cell = page->functionColumnWidth;
    for (int row = 0; row < 5; ++row) {
        // The right end of the widest line so far, carried from block to block. The next block has
        // to start beyond it, and the first one to the right of 0.
        int previousEnd = 0;
        for (const PortTableModel::Block &block : page->model().FunctionBlocks(row, cell)) {
            // Side by side blocks (the channels) never run into one another.
            EXPECT_GT(block.x, previousEnd) << "row " << row << " (" << cell << " wide)";
            int x = block.x;
            int line = 0;
            for (const PortTableModel::Run &run : block.runs) {
                const QStringList parts = run.text.split(QLatin1Char('\n'));
                for (int i = 0; i < parts.size(); ++i) {
                    if (i > 0) {
                        x = block.x;
                        ++line;
                    }
                    x += (run.bold ? bold : plain).horizontalAdvance(parts[i]);
                    previousEnd = std::max(previousEnd, x);
                    // Only the first line shares its height with the triangle and has to end 14 px
                    // early; later lines may use the full width.
                    EXPECT_LE(x, line == 0 ? cell - 14 : cell)
                        << "row " << row << " line " << line << ": \"" << qPrintable(run.text) << "\" (" << cell << " wide)";
                }
            }
        }
    }
    // The room came from the other columns: a name still shows whole and clear of its
    // cell's triangle, the port's letter and LED still fit.
    EXPECT_GE(page->portColumnWidth, 52);
    // 28 px of the column are not available to the name. "Stage left" in bold 14 point is the
    // sample that still has to fit.
    EXPECT_GE(page->labelColumnWidth - 28, QFontMetrics([&] { QFont f = list()->font(); f.setPointSizeF(14); f.setBold(true); return f; }())
                                               .horizontalAdvance(QStringLiteral("Stage left")));
}

TEST_P(PortsPage, Screenshots)
{
    if (live())
        return;
    for (const qint64 model : { kMV200, kMV3580 }) {
        f.view->ShowPanel(nullptr, {});
        openPorts(Show(model, "{ type = 10; direction = 2; universe = 1; name = \"Stage left\"; }, "
                              "{ type = 20; channels = ( { mode = 1; io = 5; } ); }, { type = 24; }, "
                              "{ type = 22; portID = 2; }, { type = 1; }, { type = 21; }"));
        ASSERT_NE(page, nullptr);
        // A fixed window size keeps the pictures comparable from run to run.
        panel->window()->resize(1280, 800);
        page->WebSocketMessage(WebSocketMessages::STAT, Status({ 14, 5, 3, 2 }));
        list()->setSelectedRow(0);
        // The model goes into the name in hexadecimal, which gives ports-1a0 and ports-20b0.
        TestSupport::saveInEachAppearance(*panel->window(), QStringLiteral("ports-%1").arg(model, 0, 16));
    }
    // Each popover over the MV-3580's rows: DMX, I/O, MIDI, serial, relay.
    const struct
    {
        int row;
        const char *name;
    } popovers[] = { { 0, "dmx" }, { 1, "io" }, { 2, "midi" }, { 3, "serial" }, { 6, "relay" } };
    // Works on the page that the loop above opened last, the MV-3580's, so the order of the models
    // there matters: row 6 is the relay port only with the header in row 4.
    for (const auto &shot : popovers) {
        // Moves the test clock past the last close; otherwise the guard against the closing click
        // would swallow this one.
        f.hooks.advanceMs(5);
        openCell(shot.row, page->functionColumnLeft, page->functionColumnWidth);
        ASSERT_NE(page->functionPopover(), nullptr) << shot.name;
        TestSupport::saveInEachAppearance(*page->functionPopover(), QStringLiteral("ports-popover-") + shot.name);
        page->functionPopover()->close();
    }
    f.hooks.advanceMs(5);
    openCell(0, page->labelColumnLeft, page->labelColumnWidth);
    ASSERT_NE(page->labelPopover(), nullptr);
    TestSupport::saveInEachAppearance(*page->labelPopover(), QStringLiteral("ports-popover-name"));
    page->labelPopover()->close();
}

// Runs each test of the fixture twice, once for each value of the parameter, with names that tell
// the live run from the offline one.
INSTANTIATE_TEST_SUITE_P(LiveAndOffline, PortsPage, ::testing::Bool(), TestSupport::liveOrOffline);
