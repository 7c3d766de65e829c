// The page panel as the stations editor drives it: a page shown and shown
// again, the number (pending, red when refused), name, zone and PIN edits
// written into the page, and the page rules on the shared rule rows, with a
// stored rule the rule model cannot read kept as it stands.
#include "editors/stations/PagePropertiesPanel.h"
#include "../FormInput.h"
#include "../HeldQuestions.h"
#include "EditorFixture.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "editor/lists/MVPageMenu.h"
#include "editor/lists/ResourceListBox.h"
#include "editor/panels/MVEditorPanel.h"
#include "editors/RecordNumberRange.h"
#include "editors/RuleRowList.h"
#include "rules/view/MVRuleView.h"
#include "show/records/OutputResource.h"
#include "show/records/PageResource.h"

#include <QDateTime>
#include <QLabel>
#include <QTest>
#include <limits>

namespace {

using namespace FormInput;

// An empty zone means the page follows its station, "-" means no zone, and any other text names
// one. An empty PIN means the page has none.
std::shared_ptr<PageResource> MakePage(qint64 id, const QString &zone = {}, const QString &pin = {})
{
    auto page = std::make_shared<PageResource>();
    page->resID = id;
    page->valid = true;
    page->name = QStringLiteral("Lights");
    page->zone = zone;
    page->pin = pin;
    return page;
}

// Plays the stations editor around one panel. open() builds the panel, show() hands it a page, and
// the DataChanged handler refreshes it as asked and notes each change. Questions are held, so a
// test can check their text before it answers.
class PagePanel : public ::testing::Test, protected HeldQuestions
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(f.start(false));
        // The station's other pages: 2 and 7.
        pages = new MVPageMenu(&f.form);
        // These numbers are taken. Typing 7 for page 3 must therefore be marked as refused.
        for (qint64 id : { 2, 7 })
            pages->AddResourceWithID(id, MakePage(id), QString(), 0, QDateTime());
    }
    void TearDown() override
    {
        // The panel goes first, then the host must come to rest. A test that never called open()
        // deletes a null pointer, which does nothing.
        delete panel;
        EXPECT_TRUE(f.host().waitForIdle());
    }
    void open(const QStringList &zones = { "Stage", "Lobby" }, const QString &stationZone = QStringLiteral("Foyer"))
    {
        // The zones are set before the panel is built. open() does not delete an earlier panel, so
        // a test that opens twice has to do that itself.
        f.host().zones = zones;
        panel = new PagePropertiesPanel(&f.show.controller, EditorHostObject(&f.host()), pages, stationZone, &f.form);
        panel->resize(400, 317);
        panel->show();
        // Stands in for the editor: when a change asks for a refresh, the fields are filled again
        // from the page already shown, which the empty value and true stand for. Many checks below
        // look at the panel after such a refresh. The panel is also the context object, so the
        // connection ends with it.
        QObject::connect(panel, &PagePropertiesPanel::DataChanged, panel,
                         [this](const ResourcePtr &record, bool refresh) {
                             changes << refresh;
                             EXPECT_EQ(record, panel->page());
                             if (refresh)
                                 panel->CopyToFields(QVariant(), true);
                         });
    }
    void show(const std::shared_ptr<PageResource> &page)
    {
        // The false marks a page taken over, not a refresh. The list is cleared afterwards, so it
        // holds only the edits made since this page was shown.
        panel->CopyToFields(ResourceListBox::RowResource(page), false);
        changes.clear();
    }

    EditorFixture f;
    MVPageMenu *pages = nullptr;
    PagePropertiesPanel *panel = nullptr;
    QList<bool> changes;
};

TEST_F(PagePanel, BeforeAPageNothingIsWrittenAndAStrangerIsRefused)
{
    open();
    // No page has been shown yet, so there is no record to write to and none of these three edits
    // may report a change.
    Type(panel->NameField(), QStringLiteral("x"));
    Type(panel->NumberField(), QStringLiteral("4"));
    panel->PINCheckBox()->click();
    EXPECT_TRUE(changes.isEmpty());

    auto page = MakePage(3);
    show(page);
    // An output record is not a page. The panel throws and keeps the page it had, as the next line
    // checks.
    EXPECT_ANY_THROW(panel->CopyToFields(ResourceListBox::RowResource(std::make_shared<OutputResource>(1)), false));
    EXPECT_EQ(panel->page(), page);
    panel->ClearFields();
    EXPECT_FALSE(panel->NameField()->isEnabled());
    EXPECT_EQ(panel->NameField()->text(), QString());
    EXPECT_TRUE(panel->ZoneMenu()->isEnabled()) << "only the name is cleared";
}

TEST_F(PagePanel, TheNumberIsPendingAndRedWhenApplyWouldRefuseIt)
{
    open();
    auto page = MakePage(3);
    show(page);
    EXPECT_EQ(panel->TitleLabel()->text(), QStringLiteral("Page 3"));
    // The rows run in order on one panel. The page's own number 3 counts as no change, so -1 is
    // pending; 7 is taken and turns red; 1000 ends at 999; an empty field is red and pending as
    // kNoNumber. The last row leaves 1 in the field for the check after the loop.
    const struct
    {
        const char *typed;
        qint64 pending;
        bool red;
    } cases[] = {
        { "5", 5, false },     { "3", -1, false },     { "7", 7, true },
        { "999", 999, false }, { "1000", 999, false }, { "", RecordNumberRange::kNoNumber, true },
        { "1", 1, false },
    };
    for (const auto &c : cases) {
        Type(panel->NumberField(), QLatin1String(c.typed));
        EXPECT_EQ(page->newResID, c.pending) << c.typed;
        EXPECT_EQ(panel->NumberField()->palette().color(QPalette::Text) == QColor(255, 0, 0), c.red) << c.typed;
        EXPECT_EQ(panel->TitleLabel()->text(), QStringLiteral("Page 3")) << "the stored number titles the page";
    }
    Type(panel->NumberField(), QStringLiteral("a"));
    EXPECT_EQ(panel->NumberField()->text(), QStringLiteral("1")) << "letters are refused";
    EXPECT_EQ(page->newResID, 1) << "the number the field shows";
    // Only number edits have been made so far, and each must ask for a refresh. The name edit
    // comes after this loop, so its flag is not checked.
    for (bool refresh : changes)
        EXPECT_TRUE(refresh);

    Type(panel->NameField(), QStringLiteral("Wash"));
    EXPECT_EQ(page->name.text(), QStringLiteral("Wash"));
}

TEST_F(PagePanel, TheZoneMenuFollowsTheStationAndTheShowsZones)
{
    // The first row always stands for the station's zone and is selected as 0. The show's zones
    // count from 1, so "lobby" finds "Lobby" as 2. "None" is 254 when the menu has that row and -1
    // when it has not, and a zone the show lacks gets a row of its own at -2.
    const struct
    {
        const char *name;
        QStringList zones;
        QString stationZone;
        QString zone;
        QStringList rows;
        qint64 selected;
    } cases[] = {
        { "no zones anywhere", {}, "", "", { "None  (→Station)" }, 0 },
        { "a zone the show lacks", {}, "", "Attic", { "None  (→Station)", "-", "???: Attic" }, -2 },
        { "no zone in a show without zones", {}, "", "-", { "None  (→Station)" }, -1 },
        { "two zones, case ignored", { "Stage", "Lobby" }, "Foyer", "lobby",
          { "Foyer  (→Station)", "-", "None", "-", "Stage", "Lobby" }, 2 },
        { "two equal zones: the last", { "Lobby", "Lobby" }, "Foyer", "Lobby",
          { "Foyer  (→Station)", "-", "None", "-", "Lobby", "Lobby" }, 2 },
        { "no zone", { "Stage" }, "Foyer", "-", { "Foyer  (→Station)", "-", "None", "-", "Stage" }, 254 },
    };
    for (const auto &c : cases) {
        // Null on the first pass, and the panel of the case before on later ones.
        delete panel;
        open(c.zones, c.stationZone);
        auto page = MakePage(3, c.zone);
        show(page);
        EXPECT_EQ(Rows(panel->ZoneMenu()), c.rows) << c.name;
        EXPECT_EQ(panel->ZoneMenu()->itemIndex(), c.selected) << c.name;
        // Filling the menu must not write to the page: "lobby" keeps its small letter although the
        // row reads "Lobby".
        EXPECT_EQ(page->zone.text(), c.zone) << c.name;
    }

    // Back to the default zones, Stage and Lobby, with a page whose zone is neither of them.
    delete panel;
    open();
    auto page = MakePage(3, QStringLiteral("Attic"));
    show(page);
    Choose(panel->ZoneMenu(), 1);
    EXPECT_EQ(page->zone.text(), QStringLiteral("Stage"));
    EXPECT_FALSE(Rows(panel->ZoneMenu()).contains("???: Attic")) << "the refresh drops the unknown row";
    Choose(panel->ZoneMenu(), PagePropertiesPanel::kNoZone);
    EXPECT_EQ(page->zone.text(), QStringLiteral("-"));
    Choose(panel->ZoneMenu(), PagePropertiesPanel::kStationZone);
    EXPECT_EQ(page->zone.text(), QString());
    // One refresh for each of the three choices; showing the page is not counted.
    EXPECT_EQ(changes, QList<bool>({ true, true, true }));
}

TEST_F(PagePanel, ThePINIsDigitsOnlyMaskedAndStaysOnWhileErased)
{
    open();
    auto page = MakePage(3);
    show(page);
    EXPECT_FALSE(panel->PINCheckBox()->selected());
    EXPECT_FALSE(panel->PINField()->isEnabled());
    EXPECT_EQ(panel->PINField()->echoMode(), QLineEdit::Password);

    // Ticking the box changes nothing in the page, whose PIN is still empty. The refresh that
    // follows would read that as no PIN and untick the box, so the panel has to remember that it
    // was ticked.
    panel->PINCheckBox()->click();
    EXPECT_TRUE(panel->PINField()->isEnabled());
    EXPECT_EQ(panel->window()->focusWidget(), panel->PINField());
    EXPECT_EQ(page->pin.text(), QString());
    EXPECT_TRUE(panel->PINCheckBox()->selected()) << "ticked after the refresh";

    // The letter is dropped and the ninth digit finds no room, so 12345678 is left.
    QTest::keyClicks(panel->PINField(), QStringLiteral("12a3456789"));
    EXPECT_EQ(page->pin.text(), QStringLiteral("12345678")) << "digits only, eight at most";
    EXPECT_TRUE(panel->PINCheckBox()->selected());

    Type(panel->PINField(), QString());
    EXPECT_EQ(page->pin.text(), QString());
    EXPECT_TRUE(panel->PINCheckBox()->selected()) << "erasing leaves the controls on";
    EXPECT_TRUE(panel->PINField()->isEnabled());

    // Another page taken over: the override is gone.
    show(MakePage(4));
    EXPECT_FALSE(panel->PINCheckBox()->selected());
    EXPECT_FALSE(panel->PINField()->isEnabled());

    auto locked = MakePage(5, {}, QStringLiteral("4711"));
    show(locked);
    EXPECT_EQ(panel->PINField()->text(), QStringLiteral("4711"));
    // Unticking is what removes a PIN: the page and the field are emptied and the field is
    // switched off, unlike erasing the digits, which leaves it on.
    panel->PINCheckBox()->click();
    EXPECT_EQ(locked->pin.text(), QString());
    EXPECT_FALSE(panel->PINField()->isEnabled());
    EXPECT_EQ(panel->PINField()->text(), QString());
    EXPECT_FALSE(panel->pinEnableOverride());
}

TEST_F(PagePanel, RulesAreAddedEditedAndDeletedOnTheSharedRows)
{
    open();
    auto page = MakePage(3);
    show(page);
    EXPECT_EQ(panel->RuleRows()->noRulesLabel()->text(), QStringLiteral("No rules are defined for this Page."));
    EXPECT_TRUE(panel->RuleRows()->addFirstButton()->isVisible());
    QTest::mouseClick(panel->RuleRows()->addFirstButton(), Qt::LeftButton);
    ASSERT_EQ(page->rules.size(), 1);
    EXPECT_EQ(page->rules[0].text(), PagePropertiesPanel::NewRuleText());
    // Rows are counted from 1 and page->rules from 0, so row 1's button adds the rule that becomes
    // rules[1].
    QTest::mouseClick(panel->RuleRows()->addButton(1), Qt::LeftButton);
    ASSERT_EQ(page->rules.size(), 2);
    EXPECT_EQ(panel->RuleRows()->count(), 2);
    EXPECT_FALSE(panel->RuleRows()->noRulesLabel()->isVisible());

    QTest::mouseClick(panel->RuleRows()->deleteButton(2), Qt::LeftButton);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].text, QStringLiteral("Are you sure you want to delete rule 2?"));
    Answer(1); // Cancel
    EXPECT_EQ(page->rules.size(), 2);
    // With option set the rule is deleted at once, with no answer needed. The same click before it
    // had to wait for one.
    option = true;
    QTest::mouseClick(panel->RuleRows()->deleteButton(2), Qt::LeftButton);
    EXPECT_EQ(page->rules.size(), 1);
    // Two additions and one deletion. The cancelled deletion reports nothing.
    EXPECT_EQ(changes, QList<bool>({ true, true, true }));
}

TEST_F(PagePanel, ARuleTheModelCannotReadShowsInvalidAndStaysAsStored)
{
    open();
    auto page = MakePage(3);
    // The length of 8 takes in the zero byte that ends the literal after its seven characters, so
    // the bytes compared at the end of the test include a zero.
    const RecordText unreadable = RecordText::FromBytes(QByteArray("Q:9\x1d\x1dZZ", 8));
    page->rules = { RecordText(PagePropertiesPanel::NewRuleText()), unreadable };
    show(page);
    ASSERT_EQ(panel->RuleRows()->count(), 2);
    QLabel *invalid = panel->RuleRows()->unreadableLabel(2);
    ASSERT_NE(invalid, nullptr);
    EXPECT_TRUE(invalid->isVisible());
    EXPECT_FALSE(invalid->isEnabled());
    EXPECT_EQ(invalid->text(), QStringLiteral("<invalid rule>"));
    // The label takes the place of the rule view, and row 1, which can be read, shows no label.
    EXPECT_FALSE(panel->RuleRows()->view(2)->isVisible());
    EXPECT_FALSE(panel->RuleRows()->unreadableLabel(1)->isVisible());

    // An edit elsewhere leaves the unreadable text as it was stored.
    QTest::mouseClick(panel->RuleRows()->addButton(1), Qt::LeftButton);
    // The new rule goes in after row 1 and pushes the unreadable one from row 2 to row 3, which is
    // rules[2]. Its bytes must match exactly, since writing it back through the rule model would
    // lose what the model cannot read.
    ASSERT_EQ(page->rules.size(), 3);
    EXPECT_EQ(page->rules[2].bytes(), unreadable.bytes());
    EXPECT_TRUE(panel->RuleRows()->unreadableLabel(3)->isVisible());
    EXPECT_FALSE(panel->RuleRows()->unreadableLabel(2)->isVisible()) << "a row that reads again shows its view";
}

} // namespace
