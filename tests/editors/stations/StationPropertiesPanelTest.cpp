// The station panel as the stations editor drives it: a station shown by type
// and style (bands, menus, defaults), every control's edit written into the
// record, the type change reshaping the station, the viewport chooser, the
// indicator colours previewed on the device and sent back on Revert.
#include "editors/stations/StationPropertiesPanel.h"
#include "../FormInput.h"
#include "EditorFixture.h"
#include "TestSupport.h"
#include "common/SystemHooks.h"
#include "common/values/Colors.h"
#include "common/values/Variant.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/CollapseGroup.h"
#include "device/controller/Morvantis.h"
#include "editor/lists/ResourceListBox.h"
#include "editor/panels/MVEditorPanel.h"
#include "editors/RecordNumberRange.h"
#include "editors/stations/ViewportChooserHook.h"
#include "pickers/colors/ColorPropertyButton.h"
#include "show/records/OutputResource.h"
#include "show/records/StationResource.h"

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace {

using namespace FormInput;

// Drives one station panel beside a live device double and checks both directions: what a record
// makes the panel show, and what an edit writes into the record. The fixture hands a station to
// the panel and then empties its event list; a test edits a control, the panel writes to the
// record and emits DataChanged, and the fixture's handler refills the panel from that record while
// the signal is still being delivered. Tests then compare the record, the controls and the order
// of events. Indicator colours go one step further, to the device, and are read back from the
// double's log of HTTP requests.
std::shared_ptr<StationResource> MakeStation(qint64 id, qint64 driver, const QString &style)
{
    auto station = std::make_shared<StationResource>(id);
    station->valid = true;
    // A negative driver leaves the key unset, so a case can show a station known by its style
    // alone.
    if (driver >= 0)
        station->setDriverID(driver);
    station->setStyle(style);
    station->setName(QStringLiteral("Lobby panel"));
    return station;
}

// Owns the panel by a raw pointer that TearDown deletes. The two signal handlers write to one
// event list, so the order between the signals can be checked as well as their number.
class StationPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The chooser hook is static and shared by the tests of the process: it is reset before
        // and after, so that no scripted size or recorded opening passes from one test to another.
        ViewportChooserHook::ResetAll();
        ASSERT_TRUE(f.start(true));
        f.host().zones = { "Stage", "Lobby" };
        panel = new StationPropertiesPanel(&f.show.controller, EditorHostObject(&f.host()), &f.form);
        panel->resize(400, 752);
        panel->show();
        // The record reported must be the very object the panel holds, not an equal one. The empty
        // variant with true then makes the panel read that record again, so any edit in these
        // tests also has to survive a refill.
        QObject::connect(panel, &StationPropertiesPanel::DataChanged, panel, [this](const ResourcePtr &record, bool refresh) {
            events << QStringLiteral("DataChanged");
            EXPECT_EQ(record, panel->station());
            EXPECT_TRUE(refresh);
            panel->CopyToFields(QVariant(), true);
        });
        // Recorded but not acted on: no defaults are filled in here, so a test of a type change
        // sees just what the panel itself wrote.
        QObject::connect(panel, &StationPropertiesPanel::SetDefaultStationParams, panel,
                         [this](const std::shared_ptr<StationResource> &, bool onlyNew) {
                             events << QStringLiteral("Defaults %1").arg(onlyNew);
                         });
    }
    void TearDown() override
    {
        // Goes before the fixture whose controller and host it was built with; deleting null,
        // after a failed start, does nothing.
        delete panel;
        ViewportChooserHook::ResetAll();
        EXPECT_TRUE(f.host().waitForIdle());
    }
    // The number and the new flag are set before the fill. The events are emptied last, so what a
    // test finds there afterwards comes from its own edits.
    void show(const std::shared_ptr<StationResource> &station, bool isNew = false)
    {
        panel->stationID = station->resID;
        panel->newResource = isNew;
        panel->CopyToFields(ResourceListBox::RowResource(station), false);
        events.clear();
    }
    // Reads the double's whole log, so the count grows through a test. The path is cut off:
    // "/set.cgi?dst=stcol&station=7" comes back as "dst=stcol&station=7". Requests arrive some
    // time after the edit, so callers wait for a count.
    QStringList colorRequests() const
    {
        QStringList sent;
        for (const QJsonObject &entry : f.show.device.recordOf(QStringLiteral("http")))
            if (entry.value("target").toString().startsWith("/set.cgi?dst=stcol"))
                sent << entry.value("target").toString().mid(QStringLiteral("/set.cgi?").size());
        return sent;
    }
    // Stands in for the colour window: the colour is put in its slot first, then the signal of a
    // user's change is sent, as the panel reads the slots when it hears it. Slot 4 goes to the
    // device as "on", slot 0 as "user1".
    void pickColor(int index, quint32 color)
    {
        panel->IndicatorColors()->propertyColors[index] = Colors::UInt32ToColor(color);
        emit panel->IndicatorColors()->UserChanged();
    }

    EditorFixture f;
    StationPropertiesPanel *panel = nullptr;
    QStringList events;
};

TEST_F(StationPanel, TypeAndStyleChooseTheBandsAndMenus)
{
    // Type follows from driver and style together: driver 1 is type 1, 2 or 4 by its style,
    // "custom" is found in lower case, a Veyra needs no driver, and driver 0 is type 0 even with
    // the style Brevond.
    const struct
    {
        qint64 driver;
        const char *style;
        qint64 type;
        bool color, buttons, address, layout, choose;
    } cases[] = {
        { 1, "Brevond", 1, true, true, true, false, false },
        { 1, "Quarn", 2, true, true, true, false, false },
        { -1, "Veyra", 3, false, false, false, true, false },
        { 4, "custom", 5, false, false, false, true, true },
        { 1, "KPX-204", 4, false, false, true, false, false },
        { 0, "Brevond", 0, false, false, false, false, false },
    };
    for (const auto &c : cases) {
        auto station = MakeStation(3, c.driver, QLatin1String(c.style));
        // Four buttons is a count that both the Brevond and the Quarn menu offer.
        station->setButtons(4);
        show(station);
        const QString what = QLatin1String(c.style) + QString::number(c.driver);
        EXPECT_EQ(panel->TypeMenu()->itemIndex(), c.type) << qPrintable(what);
        EXPECT_EQ(panel->TypeMenu()->isEnabled(), c.driver != 0) << qPrintable(what);
        EXPECT_EQ(!panel->ColorGroup()->isCollapsed(), c.color) << qPrintable(what);
        EXPECT_EQ(!panel->ButtonsGroup()->isCollapsed(), c.buttons) << qPrintable(what);
        EXPECT_EQ(!panel->AddressGroup()->isCollapsed(), c.address) << qPrintable(what);
        EXPECT_EQ(!panel->LayoutGroup()->isCollapsed(), c.layout) << qPrintable(what);
        EXPECT_EQ(panel->ViewportChooseButton()->isVisibleTo(panel), c.choose) << qPrintable(what);
        // Closed even for driver 0, because the station is numbered 3; the next test has it open
        // for number 0.
        EXPECT_TRUE(panel->ResourcesGroup()->isCollapsed()) << qPrintable(what);
        EXPECT_TRUE(events.isEmpty()) << "showing reports nothing";
    }
    // Relies on the driver 0 case being the last in the table: the menu still shows that station,
    // with its single row.
    EXPECT_EQ(Rows(panel->TypeMenu()), QStringList({ "Built-In" }));

    // Brevond offers 1, 2, 3, 4, 8; Quarn 1 to 6, where 8 buttons select none.
    auto quarn = MakeStation(4, 1, QStringLiteral("Quarn"));
    quarn->setButtons(8);
    show(quarn);
    EXPECT_EQ(Rows(panel->ButtonsMenu()), QStringList({ "1", "2", "3", "4", "5", "6" }));
    EXPECT_EQ(panel->ButtonsMenu()->currentIndex(), -1);
    EXPECT_EQ(quarn->buttons(), 8) << "an out-of-menu value stays in the record";
    EXPECT_EQ(panel->TypeMenu()->count(), 7) << "the full type list is back";
}

TEST_F(StationPanel, DefaultsForMissingKeysAndTheStationNumberedZero)
{
    // Built without MakeStation so that only the driver is set: the counts, sizes and scale mode
    // expected below are what the panel shows for keys the record lacks.
    auto station = std::make_shared<StationResource>(0);
    station->setDriverID(0);
    show(station);
    EXPECT_FALSE(panel->NumberField()->isEnabled());
    EXPECT_FALSE(panel->ResourcesGroup()->isCollapsed());
    EXPECT_EQ(panel->ButtonCountMenu()->itemIndex(), 8);
    EXPECT_EQ(panel->ContactCountMenu()->itemIndex(), 8);
    EXPECT_EQ(panel->OutputCountMenu()->itemIndex(), 8);
    EXPECT_EQ(panel->PortCountMenu()->itemIndex(), 2);
    EXPECT_EQ(panel->ViewportWidthField()->text(), QStringLiteral("640"));
    EXPECT_EQ(panel->ViewportHeightField()->text(), QStringLiteral("400"));
    EXPECT_EQ(panel->ViewportScaleMenu()->itemIndex(), 4);
    EXPECT_EQ(panel->ZoneMenu()->itemIndex(), 0);

    // A pending number shows; scale 3 disables and clears the extend box, the record keeps it.
    auto veyra = MakeStation(3, 4, QStringLiteral("Veyra"));
    // The pending number 12 is shown in place of the station's own number 3.
    veyra->newResID = 12;
    // The box is cleared on screen while the record still says true, so the fill must not write
    // the box back: choosing another scale mode later can then bring the setting back.
    veyra->setViewportScaleMode(3);
    veyra->setViewportExtendBackground(true);
    show(veyra);
    EXPECT_EQ(panel->NumberField()->text(), QStringLiteral("12"));
    EXPECT_FALSE(panel->ViewportExtendCheckBox()->isEnabled());
    EXPECT_FALSE(panel->ViewportExtendCheckBox()->selected());
    EXPECT_TRUE(veyra->viewportExtendBackground());
    EXPECT_FALSE(panel->ViewportWidthField()->isEnabled());
}

TEST_F(StationPanel, WebAccessRowsAndNoLinkWithoutADeviceAddress)
{
    auto station = MakeStation(7, 1, QStringLiteral("Brevond"));
    // A password without a user name, to show that either one is enough for the box.
    station->setWebAccess(true);
    station->setPassword(QStringLiteral("secret"));
    show(station);
    // The double's controller has no ipAddress: a link to "http:///station/7" would open nothing.
    ASSERT_TRUE(Variant::ToString(f.show.controller.ipAddress->value()).isEmpty());
    EXPECT_FALSE(panel->URLLabel()->isVisibleTo(panel));
    EXPECT_FALSE(panel->URLLinkButton()->isVisibleTo(panel));
    EXPECT_TRUE(panel->PasswordCheckBox()->selected()) << "a password alone ticks it";

    // Changed behind the panel's back, then refilled from the record it holds. The password field
    // is emptied on screen and the stored password is kept.
    station->setWebAccess(false);
    panel->CopyToFields(QVariant(), true);
    EXPECT_FALSE(panel->URLLabel()->isVisibleTo(panel));
    EXPECT_FALSE(panel->PasswordCheckBox()->isEnabled());
    EXPECT_EQ(panel->PasswordKeyField()->text(), QString());
    EXPECT_EQ(station->password(), QStringLiteral("secret")) << "the record is unchanged";
}

TEST_F(StationPanel, ZoneMenuRows)
{
    // The value is the row's tag: 0 for "None", then the zone's place counted from 1. "lobby"
    // finds "Lobby" at 2, so case is ignored; with both "A" and "a" listed, "A" gives 2, the later
    // match. A zone the host lacks gets a row of its own with tag -2.
    const struct
    {
        QStringList zones;
        const char *zone;
        QStringList rows;
        qint64 value;
    } cases[] = {
        { {}, "", { "None" }, 0 },
        { { "Stage", "Lobby" }, "lobby", { "None", "Stage", "Lobby" }, 2 },
        { { "A", "a" }, "A", { "None", "A", "a" }, 2 },
        { { "Stage" }, "Attic", { "None", "Stage", "???: Attic" }, -2 },
    };
    for (const auto &c : cases) {
        f.host().zones = c.zones;
        auto station = MakeStation(3, 1, QStringLiteral("Brevond"));
        station->setZone(QLatin1String(c.zone));
        show(station);
        QStringList rows = Rows(panel->ZoneMenu());
        // Separators and blank rows are dropped, so the comparison is of the rows that name
        // something.
        rows.removeAll(QStringLiteral("-"));
        rows.removeAll(QString());
        EXPECT_EQ(rows, c.rows) << c.zone;
        EXPECT_EQ(panel->ZoneMenu()->itemIndex(), c.value) << c.zone;
    }
}

TEST_F(StationPanel, EachHandlerWritesItsKey)
{
    auto station = MakeStation(3, 1, QStringLiteral("Brevond"));
    station->setButtons(4);
    show(station);

    Type(panel->NameField(), QStringLiteral("Bar"));
    EXPECT_EQ(station->name(), QStringLiteral("Bar"));
    // The station is number 3: typing 9 makes a pending number, and typing 3 again takes it back
    // to -1, which stands for none pending.
    Type(panel->NumberField(), QStringLiteral("9"));
    EXPECT_EQ(station->newResID, 9);
    Type(panel->NumberField(), QStringLiteral("3"));
    EXPECT_EQ(station->newResID, -1) << "its own number keeps it";
    Type(panel->NumberField(), QString());
    EXPECT_EQ(station->newResID, RecordNumberRange::kNoNumber) << "an emptied Number: names none";

    // The tag chosen is not always the value stored: address tags count from 0 and addresses from
    // 1, so 0 stores 1 and 63 stores 64, while hub 32 stores 32. The zone rows reduce a text to 1
    // or 0 to fit the table. The menu pointers are taken once and must stay good through the
    // refills.
    const struct
    {
        SuperPopupMenu *menu;
        qint64 tag;
        std::function<qint64()> stored;
        qint64 expected;
    } menus[] = {
        { panel->ColorMenu(), 3, [&] { return station->colorID(); }, 3 },
        { panel->ButtonsMenu(), 8, [&] { return station->buttons(); }, 8 },
        { panel->AddressMenu(), 0, [&] { return station->station(); }, 1 },
        { panel->AddressMenu(), 63, [&] { return station->station(); }, 64 },
        { panel->HubIDMenu(), 32, [&] { return station->hubID(); }, 32 },
        { panel->ViewportScaleMenu(), 1, [&] { return station->viewportScaleMode(); }, 1 },
        { panel->ZoneMenu(), 2, [&] { return station->zone() == QStringLiteral("Lobby") ? 1 : 0; }, 1 },
        { panel->ZoneMenu(), 0, [&] { return station->zone().isEmpty() ? 1 : 0; }, 1 },
    };
    for (const auto &m : menus) {
        // Emptied for each row, so that one choice has to report exactly one change.
        events.clear();
        Choose(m.menu, m.tag);
        EXPECT_EQ(m.stored(), m.expected) << m.tag;
        EXPECT_EQ(events, QStringList({ "DataChanged" })) << m.tag;
    }

    // The count menus belong to the station numbered 0.
    auto builtIn = std::make_shared<StationResource>(0);
    builtIn->setDriverID(0);
    show(builtIn);
    Choose(panel->ButtonCountMenu(), 64);
    // Zero has to be stored as a value of its own, since a missing contact count is shown as 8.
    Choose(panel->ContactCountMenu(), 0);
    Choose(panel->OutputCountMenu(), 12);
    Choose(panel->PortCountMenu(), 8);
    EXPECT_EQ(builtIn->buttons(), 64);
    EXPECT_EQ(builtIn->contacts(), 0);
    EXPECT_EQ(builtIn->outputs(), 12);
    EXPECT_EQ(builtIn->ports(), 8);

    auto custom = MakeStation(5, 4, QStringLiteral("Custom"));
    show(custom);
    // A width above the limit is cut to it, 12345 to 9999. An emptied height stores 1, the lower
    // limit, but is not overwritten while the user is still typing.
    Type(panel->ViewportWidthField(), QStringLiteral("12345"));
    EXPECT_EQ(custom->viewportWidth(), 9999);
    Type(panel->ViewportHeightField(), QString());
    EXPECT_EQ(custom->viewportHeight(), 1);
    EXPECT_EQ(panel->ViewportHeightField()->text(), QString()) << "an emptied field stays empty while edited";
    // The rename refills the whole panel. The height, stored as 1, must stay blank through it,
    // while the width shows its limited value.
    Type(panel->NameField(), QStringLiteral("Lobby wall"));
    EXPECT_EQ(panel->ViewportHeightField()->text(), QString()) << "also when another edit shows the station again";
    EXPECT_EQ(panel->ViewportWidthField()->text(), QStringLiteral("9999"));
    // Scale mode 3 would turn the extend box off; mode 0 leaves it on, so the click below takes
    // effect.
    Choose(panel->ViewportScaleMenu(), 0);
    panel->ViewportExtendCheckBox()->click();
    EXPECT_TRUE(custom->viewportExtendBackground());

    panel->WebAccessCheckBox()->click();
    EXPECT_TRUE(custom->webAccess());
    EXPECT_TRUE(panel->PasswordCheckBox()->isEnabled());
    events.clear();
    // Ticking just opens the two fields, as there is no name or password to store yet. Unticking,
    // further down, clears both in the record and reports that as one change.
    panel->PasswordCheckBox()->click();
    EXPECT_TRUE(events.isEmpty()) << "ticking stores nothing";
    EXPECT_TRUE(panel->PasswordNameField()->isEnabled());
    Type(panel->PasswordNameField(), QStringLiteral("op"));
    Type(panel->PasswordKeyField(), QStringLiteral("secret"));
    EXPECT_EQ(custom->userName(), QStringLiteral("op"));
    EXPECT_EQ(custom->password(), QStringLiteral("secret"));
    EXPECT_EQ(panel->PasswordKeyField()->echoMode(), QLineEdit::Password);
    events.clear();
    panel->PasswordCheckBox()->click();
    EXPECT_EQ(custom->userName(), QString());
    EXPECT_EQ(custom->password(), QString());
    EXPECT_EQ(events, QStringList({ "DataChanged" }));
    EXPECT_FALSE(panel->PasswordNameField()->isEnabled());

    int added = 0;
    QObject::connect(panel, &StationPropertiesPanel::AddPagesAction, panel, [&added] { ++added; });
    panel->PagesAddButton()->click();
    EXPECT_EQ(added, 1);
}

TEST_F(StationPanel, TypeChangeReshapesTheStation)
{
    const struct
    {
        qint64 type;
        qint64 station, hub, buttons, contacts, outputs, ports;
        const char *style;
        qint64 driver;
        bool onlyNew;
    } cases[] = {
        { 2, 1, 0, 6, 0, 0, 0, "Quarn", 1, false },
        { 1, 0, -1, 8, 0, 0, 0, "Brevond", 1, false },
        { 4, 0, -1, 0, 8, 8, 0, "KPX-204", 1, false },
        { 3, 0, -1, 8, 2, 2, 0, "Veyra", 4, false },
        { 5, 0, -1, 8, 0, 0, 0, "Custom", 4, true },
    };
    for (const auto &c : cases) {
        // A style no row carries, so every type is a change.
        auto station = MakeStation(3, 4, QStringLiteral("Other"));
        // The contacts and ports set here differ from what any case expects, so a type change that
        // left one of them alone would fail. Eight buttons also show the cut to six for a Quarn.
        station->setStation(0);
        station->setHubID(-1);
        station->setButtons(8);
        station->setContacts(5);
        station->setPorts(3);
        show(station);
        Choose(panel->TypeMenu(), c.type);
        // Types 1 and 2 are addressed and get address 1 on hub 0; for the others address 0 and hub
        // -1 stay as the station came in.
        const qint64 station1 = c.type <= 2 ? 1 : 0, hub = c.type <= 2 ? 0 : -1;
        EXPECT_EQ(station->station(), station1) << c.style;
        EXPECT_EQ(station->hubID(), hub) << c.style;
        EXPECT_EQ(station->buttons(), c.buttons) << c.style;
        EXPECT_EQ(station->contacts(), c.contacts) << c.style;
        EXPECT_EQ(station->outputs(), c.outputs) << c.style;
        EXPECT_EQ(station->ports(), c.ports) << c.style;
        EXPECT_EQ(station->style(), QLatin1String(c.style));
        EXPECT_EQ(station->driverID(), c.driver) << c.style;
        // The request for defaults comes before DataChanged, so a listener can complete the record
        // before the editor is told to show it again. Only the Custom case asks with onlyNew set.
        EXPECT_EQ(events, QStringList({ QStringLiteral("Defaults %1").arg(c.onlyNew), "DataChanged" })) << c.style;
    }
}

// An emptied size field stays empty through the refills of its own edits;
// another station shown fills it with that station's size.
TEST_F(StationPanel, AnEmptiedViewportFieldStaysEmptyUntilAnotherStationIsShown)
{
    auto custom = MakeStation(5, 4, QStringLiteral("Custom"));
    show(custom);
    Type(panel->ViewportWidthField(), QString());
    EXPECT_EQ(events, QStringList({ "DataChanged" }));
    EXPECT_EQ(custom->viewportWidth(), 1);
    EXPECT_EQ(panel->ViewportWidthField()->text(), QString());
    // Unlike an emptied field, a typed number below the limit is replaced on screen straight away.
    Type(panel->ViewportWidthField(), QStringLiteral("0"));
    EXPECT_EQ(panel->ViewportWidthField()->text(), QStringLiteral("1")) << "below 1 shows 1 at once";

    auto other = MakeStation(6, 4, QStringLiteral("Custom"));
    // The same width of 1 that emptying the field stored for the first station: the value cannot
    // tell the two apart, so the field must be filled because the station is another one.
    other->setViewportWidth(1);
    Type(panel->ViewportWidthField(), QString());
    show(other);
    EXPECT_EQ(panel->ViewportWidthField()->text(), QStringLiteral("1"));
    EXPECT_EQ(panel->ViewportHeightField()->text(), QStringLiteral("400"));
}

TEST_F(StationPanel, ChooseOpensTheViewportChooserAndItsSizeFillsBothFields)
{
    auto station = MakeStation(3, 4, QStringLiteral("Custom"));
    show(station);
    // Scripts one answer. The second click finds none left, which counts as a cancelled chooser,
    // though its opening is still recorded.
    ViewportChooserHook::Script(QSize(1024, 768));
    panel->ViewportChooseButton()->click();
    EXPECT_EQ(ViewportChooserHook::Recorded(), QStringList({ "Viewport chooser" }));
    EXPECT_EQ(panel->ViewportWidthField()->text(), QStringLiteral("1024"));
    EXPECT_EQ(panel->ViewportHeightField()->text(), QStringLiteral("768"));
    EXPECT_EQ(station->viewportWidth(), 1024);
    EXPECT_EQ(station->viewportHeight(), 768);
    // Width and height are written as two edits, so two changes are reported.
    EXPECT_EQ(events, QStringList({ "DataChanged", "DataChanged" }));
    // Cancelled: nothing stored.
    events.clear();
    panel->ViewportChooseButton()->click();
    EXPECT_EQ(ViewportChooserHook::Recorded().size(), 2);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(StationPanel, BeforeAStationNothingIsWrittenAndAStrangerIsRefused)
{
    // No station has been shown yet, so the panel has no record to write to and reports nothing.
    Type(panel->NameField(), QStringLiteral("x"));
    Choose(panel->TypeMenu(), 2);
    panel->PasswordCheckBox()->click();
    EXPECT_TRUE(events.isEmpty());
    panel->ViewportChooseButton()->click();
    EXPECT_EQ(ViewportChooserHook::Recorded().size(), 1) << "the chooser opens without a station";

    auto station = MakeStation(3, 1, QStringLiteral("Brevond"));
    show(station);
    // A record of another kind throws before the panel lets go of its station. ClearFields, below,
    // likewise turns controls off but keeps the station held.
    EXPECT_ANY_THROW(panel->CopyToFields(ResourceListBox::RowResource(std::make_shared<OutputResource>(1)), false));
    EXPECT_EQ(panel->station(), station);
    panel->ClearFields();
    EXPECT_FALSE(panel->NumberField()->isEnabled());
    EXPECT_FALSE(panel->ZoneMenu()->isEnabled());
    EXPECT_EQ(panel->station(), station);
}

TEST_F(StationPanel, ColoursArePreviewedAndRevertSendsTheStoredOnesBack)
{
    auto station = MakeStation(7, 1, QStringLiteral("Brevond"));
    // The number holds alpha, blue, green, red from the top byte down, and the request is written
    // red, green, blue, alpha: 0xFF00FF00 is sent as 00FF00FF, and the blue 0xFFFF0000 picked
    // below as 0000FFFF.
    station->setColors(4, Colors::UInt32ToColor(0xFF00FF00));
    show(station);

    pickColor(4, 0xFFFF0000);
    ASSERT_TRUE(TestSupport::waitFor([&] { return colorRequests().size() == 1; }));
    EXPECT_EQ(colorRequests().first(), QStringLiteral("dst=stcol&station=7&on=0000FFFF")) << "no button part";
    EXPECT_EQ(Colors::ColorToUInt32(station->colors(4)), 0xFFFF0000u);

    panel->DoRevert();
    ASSERT_TRUE(TestSupport::waitFor([&] { return colorRequests().size() == 2; }));
    EXPECT_EQ(colorRequests().last(), QStringLiteral("dst=stcol&station=7&on=00FF00FF"));

    // After an apply nothing differs, so Revert sends nothing.
    panel->DoApply();
    panel->DoRevert();
    // Requests arrive late, so an unchanged count right after the Revert would prove nothing.
    // Another slot is picked instead: if the Revert had sent "on" again, that would be the third
    // request and not this "user1".
    pickColor(0, 0xFF0000FF);
    ASSERT_TRUE(TestSupport::waitFor([&] { return colorRequests().size() == 3; }));
    EXPECT_TRUE(colorRequests().last().startsWith(QStringLiteral("dst=stcol&station=7&user1="))) << "the revert sent nothing";
}

} // namespace

namespace {

// A record equal to the station shown (a Revert's copy of a saved station
// equal to it) is taken, its fields and caret left as they are: what is
// typed next lands in the record offered, the row's own.
TEST_F(StationPanel, AnEqualStationIsTakenWithoutTouchingItsFields)
{
    // The clone has equal contents but is another object, and the comparisons of the held station
    // below are by pointer: they tell which of the two the panel kept.
    const auto shown = MakeStation(4, 1, QStringLiteral("Brevond"));
    show(shown);
    panel->NameField()->setFocus();
    panel->NameField()->setCursorPosition(3);
    const auto equal = std::static_pointer_cast<StationResource>(shown->Clone());
    panel->CopyToFields(ResourceListBox::RowResource(equal), false);
    EXPECT_EQ(panel->station(), equal) << "the equal record is taken";
    EXPECT_EQ(panel->NameField()->cursorPosition(), 3) << "the fields are left as they are";
    // Sent as bare keys because Type replaces the whole text. The X lands at caret 3, after "Lob",
    // which also shows that the caret was not moved.
    QTest::keyClicks(panel->NameField(), "X");
    EXPECT_EQ(equal->name(), QStringLiteral("LobXby panel"));
    EXPECT_EQ(shown->name(), QStringLiteral("Lobby panel")) << "the record no row holds is not edited";
}

} // namespace
