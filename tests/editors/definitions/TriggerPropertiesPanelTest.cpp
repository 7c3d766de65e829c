// The definition panel as the stations and shared controls editors drive it:
// the kinds and what they show, the zone menu, the field edits, the indicator
// colours previewed on the device double and sent back by DoRevert, the rule
// rows with their add menu, and "Test" with the press answer held back.
#include "editors/definitions/TriggerPropertiesPanel.h"
#include "../FormInput.h"
#include "../HeldQuestions.h"
#include "EditorFixture.h"
#include "TestSupport.h"
#include "common/values/Colors.h"
#include "controls/PopupPresses.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/help/HelpRegionControl.h"
#include "device/controller/Morvantis.h"
#include "editor/lists/ResourceListBox.h"
#include "editor/panels/MVEditorPanel.h"
#include "editors/RecordNumberRange.h"
#include "editors/RuleRowList.h"
#include "pickers/colors/ColorPropertyButton.h"
#include "pickers/keycaps/MVKeycapButton.h"
#include "rules/view/MVRuleView.h"
#include "show/records/PortResource.h"
#include "show/records/TriggerResource.h"

#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <QWindow>

namespace {

using namespace FormInput;

std::shared_ptr<TriggerResource> MakeTrigger(qint64 id, qint64 kind, const QString &zone = {})
{
    auto trigger = std::make_shared<TriggerResource>(id);
    trigger->valid = true;
    trigger->resType = kind;
    trigger->name = QStringLiteral("Go");
    trigger->zone = zone;
    return trigger;
}

class TriggerPanel : public ::testing::Test, protected HeldQuestions
{
protected:
    void SetUp() override { ASSERT_TRUE(f.start(live)); }
    void TearDown() override
    {
        delete panel;
        EXPECT_TRUE(f.host().waitForIdle());
    }

    // The panel as a host makes it; the host shows every refreshed record again.
    void open(const QString &pageZone = QStringLiteral("Stage"))
    {
        f.host().zones = { "Stage", "Lobby" };
        panel = new TriggerPropertiesPanel(&f.show.controller, EditorHostObject(&f.host()), pageZone, &f.form);
        panel->resize(500, 439);
        panel->show();
        QObject::connect(panel, &TriggerPropertiesPanel::DataChanged, panel,
                         [this](const ResourcePtr &record, bool refresh) {
                             changes << refresh;
                             EXPECT_EQ(record, panel->trigger());
                             if (refresh)
                                 panel->CopyToFields(QVariant(), true);
                         });
    }
    void show(const std::shared_ptr<TriggerResource> &trigger, qint64 station = 3, qint64 page = 0)
    {
        panel->stationID = station;
        panel->pageID = page;
        panel->resID = trigger->resID;
        panel->CopyToFields(ResourceListBox::RowResource(trigger), false);
        changes.clear();
    }
    // The queries of the colour previews the double received, in order.
    QStringList colorRequests() const
    {
        QStringList sent;
        for (const QJsonObject &entry : f.show.device.recordOf(QStringLiteral("http")))
            if (entry.value("target").toString().startsWith("/set.cgi?dst=stcol"))
                sent << entry.value("target").toString().mid(QStringLiteral("/set.cgi?").size());
        return sent;
    }
    // The user's colour change through the popover: slot k takes color.
    void pickColor(qint64 slot, quint32 color)
    {
        panel->IndicatorColors()->propertyColors[slot] = Colors::UInt32ToColor(color);
        emit panel->IndicatorColors()->UserChanged();
    }

    bool live = true;
    EditorFixture f;
    TriggerPropertiesPanel *panel = nullptr;
    QList<bool> changes;
};

TEST_F(TriggerPanel, EachKindShowsItsTitleRowsAndHelpTopics)
{
    open();
    const struct
    {
        const char *name;
        qint64 kind;
        qint64 station;
        bool renumber;
        const char *title;
        const char *noRules;
        const char *help;
        bool numberRow;
        bool keycapRow;
    } cases[] = {
        { "button of a station", 0, 3, true, "Button Definition 5",
          "No additional rules are defined for this Button Definition.", "button-", true, false },
        { "button, station 0", 0, 0, false, "Button Definition 5",
          "No additional rules are defined for this Button Definition.", "button-", false, true },
        { "contact", 1, 0, true, "Contact Definition 5", "No additional rules are defined for this Contact Definition.",
          "contact-", false, false },
        { "shared control", 2, 0, true, "Shared Control Definition 5",
          "No additional rules are defined for this Shared Control Definition.", "control-", true, false },
    };
    for (const auto &c : cases) {
        panel->allowButtonRenumber = c.renumber;
        auto trigger = MakeTrigger(5, c.kind);
        trigger->keycapStr = QStringLiteral("");
        show(trigger, c.station);
        EXPECT_EQ(panel->TitleLabel()->text(), QLatin1String(c.title)) << c.name;
        EXPECT_EQ(panel->NoRulesLabel()->text(), QLatin1String(c.noRules)) << c.name;
        EXPECT_TRUE(panel->NoRulesLabel()->isVisible()) << c.name;
        for (HelpRegionControl *help : panel->HelpRegions())
            EXPECT_TRUE(help->uri().startsWith(QLatin1String(c.help))) << c.name << qPrintable(help->uri());
        EXPECT_EQ(!panel->NumberGroup()->isCollapsed(), c.numberRow) << c.name;
        EXPECT_EQ(!panel->KeycapGroup()->isCollapsed(), c.keycapRow) << c.name;
        EXPECT_EQ(panel->KeycapButton()->defaultStr, QStringLiteral("5"));
        EXPECT_EQ(panel->NameField()->text(), QStringLiteral("Go"));
        EXPECT_TRUE(panel->ActionView()->isEnabled());
    }
    // Another kind keeps the title and topics, and hides both rows.
    auto odd = MakeTrigger(6, 7);
    panel->allowButtonRenumber = true;
    show(odd, 0);
    EXPECT_EQ(panel->TitleLabel()->text(), QStringLiteral("Shared Control Definition 5"));
    EXPECT_TRUE(panel->NumberGroup()->isCollapsed());
    EXPECT_TRUE(panel->KeycapGroup()->isCollapsed());
    EXPECT_TRUE(changes.isEmpty()) << "showing raises no DataChanged";

    // Cleared: no record, disabled fields, the default colours.
    panel->ClearFields();
    EXPECT_EQ(panel->trigger(), nullptr);
    EXPECT_EQ(panel->TitleLabel()->text(), QStringLiteral("Shared Control Definition"));
    EXPECT_FALSE(panel->NameField()->isEnabled());
    EXPECT_FALSE(panel->ZoneMenu()->isEnabled());
    EXPECT_EQ(panel->ZoneMenu()->count(), 0);
    EXPECT_FALSE(panel->ActionView()->isEnabled());
    for (const QColor &color : panel->IndicatorColors()->propertyColors)
        EXPECT_EQ(Colors::ColorToUInt32(color), TriggerResource::kUnsetColor);
    Type(panel->NameField(), QStringLiteral("x"));
    EXPECT_TRUE(changes.isEmpty());

    // Another kind of record is refused and changes nothing.
    auto button = MakeTrigger(2, 0);
    show(button);
    EXPECT_ANY_THROW(panel->CopyToFields(ResourceListBox::RowResource(std::make_shared<PortResource>(1)), false));
    EXPECT_EQ(panel->trigger(), button);
}

TEST_F(TriggerPanel, TheZoneMenuOffersInheritanceNoneAndTheShowsZones)
{
    const struct
    {
        const char *name;
        QString pageZone;
        qint64 page;
        QString zone;
        QStringList rows;
        QString selected;
    } cases[] = {
        { "inherits the page's zone", "Stage", 2, "", { "Stage  (→Page)", "-", "None", "-", "Stage", "Lobby" },
          "Stage  (→Page)" },
        { "a station without pages", "Stage", -1, "", { "Stage  (→Station)", "-", "None", "-", "Stage", "Lobby" },
          "Stage  (→Station)" },
        { "nothing to inherit", "", 0, "-", { "None  (→Page)", "-", "None", "-", "Stage", "Lobby" }, "None" },
        { "letter case ignored", "Stage", 0, "LOBBY", { "Stage  (→Page)", "-", "None", "-", "Stage", "Lobby" },
          "Lobby" },
        { "a zone the show lacks", "Stage", 0, "Attic",
          { "Stage  (→Page)", "-", "None", "-", "Stage", "Lobby", "-", "???: Attic" }, "???: Attic" },
    };
    for (const auto &c : cases) {
        delete panel;
        open(c.pageZone);
        auto trigger = MakeTrigger(5, 0, c.zone);
        show(trigger, 3, c.page);
        EXPECT_EQ(Rows(panel->ZoneMenu()), c.rows) << c.name;
        EXPECT_EQ(panel->ZoneMenu()->currentText(), c.selected) << c.name;
        EXPECT_EQ(trigger->zone.text(), c.zone) << c.name << ": the stored zone stays";
    }

    // The shared controls: no inherited row, an empty zone selects nothing.
    delete panel;
    open(QStringLiteral("-"));
    auto control = MakeTrigger(7, 2);
    show(control, 0);
    EXPECT_EQ(Rows(panel->ZoneMenu()), QStringList({ "None", "-", "Stage", "Lobby" }));
    EXPECT_EQ(panel->ZoneMenu()->currentIndex(), -1);

    // Choices: a zone's name, "None" as "-", the inherited row as empty.
    delete panel;
    open();
    auto button = MakeTrigger(5, 0, QStringLiteral("Attic"));
    show(button);
    Choose(panel->ZoneMenu(), 2);
    EXPECT_EQ(button->zone.text(), QStringLiteral("Lobby"));
    Choose(panel->ZoneMenu(), TriggerPropertiesPanel::kNoZone);
    EXPECT_EQ(button->zone.text(), QStringLiteral("-"));
    Choose(panel->ZoneMenu(), TriggerPropertiesPanel::kInheritZone);
    EXPECT_EQ(button->zone.text(), QString());
    EXPECT_EQ(changes, QList<bool>({ true, true, true }));
}

TEST_F(TriggerPanel, FieldEditsWriteTheRecord)
{
    open();
    panel->allowButtonRenumber = true;
    auto button = MakeTrigger(5, 0);
    show(button);
    Type(panel->NameField(), QStringLiteral("Blackout"));
    EXPECT_EQ(button->name.text(), QStringLiteral("Blackout"));
    Type(panel->NumberField(), QStringLiteral("12"));
    EXPECT_EQ(button->newResID, 12);
    Type(panel->NumberField(), QStringLiteral("5"));
    EXPECT_EQ(button->newResID, -1) << "its own number is no renumbering";
    Type(panel->NumberField(), QString());
    EXPECT_EQ(button->newResID, RecordNumberRange::kNoNumber) << "an emptied Number: names none";
    panel->KeycapButton()->setKeycapStr(QStringLiteral("GO"));
    emit panel->KeycapButton()->UserChanged();
    EXPECT_EQ(button->keycapStr.text(), panel->KeycapButton()->keycapStr());
    for (bool refresh : changes)
        EXPECT_TRUE(refresh);
    EXPECT_EQ(panel->TitleLabel()->text(), QStringLiteral("Button Definition 5")) << "the stored number titles it";
}

TEST_F(TriggerPanel, ColoursArePreviewedLiveAndRevertSendsTheTakenOnesBack)
{
    open();
    auto button = MakeTrigger(5, 0);
    button->colors[4] = Colors::UInt32ToColor(0xFF00FF00); // on
    show(button, 3);

    pickColor(4, 0xFFFF0000);
    ASSERT_TRUE(TestSupport::waitFor([&] { return colorRequests().size() == 1; }));
    EXPECT_EQ(colorRequests().first(), QStringLiteral("dst=stcol&station=3&button=5&on=0000FFFF"));
    EXPECT_EQ(Colors::ColorToUInt32(button->colors[4]), 0xFFFF0000u);
    // A refresh between edits keeps the taken colours.
    panel->CopyToFields(QVariant(), true);
    pickColor(0, 0xFF0000FF); // user1
    ASSERT_TRUE(TestSupport::waitFor([&] { return colorRequests().size() == 2; }));
    EXPECT_EQ(colorRequests().last(), QStringLiteral("dst=stcol&station=3&button=5&user1=FF0000FF"));
    // No change still reports.
    emit panel->IndicatorColors()->UserChanged();
    EXPECT_EQ(changes, QList<bool>({ true, true, true }));

    panel->DoRevert();
    ASSERT_TRUE(TestSupport::waitFor([&] { return colorRequests().size() == 4; }));
    // Two requests at once, on two sockets: either may arrive first.
    QStringList reverted = colorRequests().mid(2);
    reverted.sort();
    EXPECT_EQ(reverted, QStringList({ "dst=stcol&station=3&button=5&on=00FF00FF",
                                      "dst=stcol&station=3&button=5&user1=000000FF" }));

    // After an apply the colours on the device are the baseline.
    panel->DoApply();
    panel->DoRevert();
    pickColor(5, 0xFFFFFFFF);
    ASSERT_TRUE(TestSupport::waitFor([&] { return colorRequests().size() == 5; }));
    EXPECT_EQ(colorRequests().last(), QStringLiteral("dst=stcol&station=3&button=5&off=FFFFFFFF"));

    // A shared control previews with station 0 and its own number.
    auto control = MakeTrigger(7, 2);
    show(control, 0);
    pickColor(6, 0xFF123456);
    ASSERT_TRUE(TestSupport::waitFor([&] { return colorRequests().size() == 6; }));
    EXPECT_EQ(colorRequests().last(), QStringLiteral("dst=stcol&station=0&button=7&mixed=563412FF"));
}

TEST_F(TriggerPanel, NewRulesAddedFromTheMenuAndDeletedWithTheQuestion)
{
    open();
    EXPECT_EQ(TriggerPropertiesPanel::NewRuleText(0, false),
              QStringLiteral("W:111") + QChar(31) + QChar(29) + QChar(29) + QStringLiteral("T:"));
    EXPECT_EQ(TriggerPropertiesPanel::NewRuleText(1, true),
              QStringLiteral("S:112") + QChar(31) + u'0' + QChar(29) + QChar(29) + QStringLiteral("V:"));
    EXPECT_TRUE(TriggerPropertiesPanel::NewRuleText(2, false).startsWith(QStringLiteral("W:116")));

    auto contact = MakeTrigger(4, 1);
    show(contact);
    EXPECT_TRUE(panel->RuleRows()->addFirstButton()->isVisible());
    QTest::mouseClick(panel->RuleRows()->addFirstButton(), Qt::LeftButton);
    ASSERT_EQ(contact->rules.size(), 1);
    EXPECT_EQ(contact->rules[0].text(), TriggerPropertiesPanel::NewRuleText(1, false));
    EXPECT_FALSE(panel->NoRulesLabel()->isVisible());

    // Row 1's add button pops the menu; "Add Set…" puts a state rule after it.
    QTest::mouseClick(panel->RuleRows()->addButton(1), Qt::LeftButton);
    QMenu *menu = panel->AddMenu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu, TestSupport::kProgramWaitMs));
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Add Whenever…"));
    menu->actions()[1]->trigger();
    menu->hide();
    ASSERT_EQ(contact->rules.size(), 2);
    EXPECT_EQ(contact->rules[1].text(), TriggerPropertiesPanel::NewRuleText(1, true));
    EXPECT_EQ(panel->RuleRows()->count(), 2);

    // Deleting asks; Delete removes the row's rule.
    QTest::mouseClick(panel->RuleRows()->deleteButton(1), Qt::LeftButton);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].text, QStringLiteral("Are you sure you want to delete rule 1?"));
    Answer(0);
    ASSERT_EQ(contact->rules.size(), 1);
    EXPECT_EQ(contact->rules[0].text(), TriggerPropertiesPanel::NewRuleText(1, true));
    EXPECT_EQ(changes, QList<bool>({ true, true, true }));
}

// A press on a row's add button while the add menu it opened is open only
// closes the menu, as a press on what opened a menu does: gone on to the
// button, its click opened the menu again.
TEST_F(TriggerPanel, APressOnTheAddButtonWithItsMenuOpenOnlyClosesIt)
{
    PopupPresses::Install(qApp);
    open();
    auto contact = MakeTrigger(4, 1);
    show(contact);
    QTest::mouseClick(panel->RuleRows()->addFirstButton(), Qt::LeftButton);
    ASSERT_EQ(contact->rules.size(), 1);
    QWidget *button = panel->RuleRows()->addButton(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(button->window(), TestSupport::kProgramWaitMs));
    QWindow *window = button->window()->windowHandle();
    ASSERT_TRUE(window);
    const QPoint at = button->mapTo(button->window(), button->rect().center());
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel->AddMenu(), TestSupport::kProgramWaitMs)) << "the click opens it";
    // As the window system gives them: to the window, where the open menu takes them first.
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    // Ordered after whatever the press set off: a press sent on lands first.
    bool marker = false;
    QTimer::singleShot(0, button, [&marker] { QTimer::singleShot(0, qApp, [&marker] { marker = true; }); });
    ASSERT_TRUE(TestSupport::waitFor([&marker] { return marker; }));
    EXPECT_FALSE(panel->AddMenu()->isVisible()) << "the menu opened again";
    EXPECT_EQ(contact->rules.size(), 1);
}

// The rules section of an empty list: the heading, the line, "Add Rule" and
// the panel's height 12 under it, with a definition and without one (a clear
// collapses the keycap row and keeps the button, disabled).
TEST_F(TriggerPanel, AnEmptyRuleListEndsThePanelUnderAddRuleWithOrWithoutADefinition)
{
    open();
    const struct
    {
        const char *name;
        bool cleared;
        int heading, line, addRule, height;
    } cases[] = {
        { "a definition without rules, both rows shown", false, 322, 354, 379, 411 },
        { "no definition, the number row shown", true, 256, 288, 313, 345 },
    };
    const auto top = [this](QWidget *control) { return control->mapTo(panel, QPoint(0, 0)).y(); };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        panel->allowButtonRenumber = true;
        show(MakeTrigger(5, 0), 0);
        ASSERT_FALSE(panel->NumberGroup()->isCollapsed());
        ASSERT_FALSE(panel->KeycapGroup()->isCollapsed());
        if (c.cleared)
            panel->ClearFields();
        SuperPushButton *addRule = panel->RuleRows()->addFirstButton();
        EXPECT_TRUE(panel->NoRulesLabel()->isVisible());
        EXPECT_TRUE(addRule->isVisible());
        EXPECT_EQ(addRule->isEnabled(), !c.cleared);
        // The places are the form's with its function row 46 high; one
        // row of function sizes itself 26 + 18 high, and all below follows.
        const int shorter = 46 - panel->ActionView()->height();
        EXPECT_EQ(shorter, 2);
        EXPECT_EQ(top(panel->RulesLabel()), c.heading - shorter);
        EXPECT_EQ(top(panel->NoRulesLabel()), c.line - shorter);
        EXPECT_EQ(top(addRule), c.addRule - shorter);
        EXPECT_EQ(addRule->height(), 20);
        EXPECT_EQ(panel->height(), c.height - shorter);
    }
    // The disabled button adds nothing.
    QTest::mouseClick(panel->RuleRows()->addFirstButton(), Qt::LeftButton);
    EXPECT_TRUE(panel->RuleRows()->rules().isEmpty());
    EXPECT_TRUE(changes.isEmpty());
}

// "Test" on the device double, the press's answer held back for a while.
TEST_F(TriggerPanel, TheReleaseFollowsTheAnsweredPress)
{
    const struct
    {
        qint64 kind;
        qint64 station;
        qint64 page;
        qint64 number;
        const char *press;
    } cases[] = {
        { 0, 3, 0, 5, "STATION 3 BUTTON 5 PRESS" },   { 0, 3, 2, 5, "STATION 3 PAGE 2 BUTTON 5 PRESS" },
        { 0, 3, -1, 5, "STATION 3 BUTTON 5 PRESS" },  { 1, 3, 2, 4, "STATION 3 CONTACT 4 PRESS" },
        { 2, 0, 0, 7, "CONTROL 7 PRESS" },
    };
    for (const auto &c : cases) {
        const QString press = QLatin1String(c.press);
        EXPECT_EQ(TriggerPropertiesPanel::TestCommand(c.kind, c.station, c.page, c.number, true), press);
        EXPECT_EQ(TriggerPropertiesPanel::TestCommand(c.kind, c.station, c.page, c.number, false),
                  press.chopped(5) + QStringLiteral("RELEASE"));
    }

    open();
    panel->allowButtonRenumber = true;
    auto button = MakeTrigger(5, 0);
    show(button, 3, 0);
    // A renumbering not yet applied is not used.
    Type(panel->NumberField(), QStringLiteral("9"));
    ASSERT_TRUE(f.show.device.setHttpBehaviour(QStringLiteral("/exe.cgi?usr=-1&cmd=STATION+3+BUTTON+5+PRESS"),
                                               { { QStringLiteral("delay_ms"), 800 } }));
    QTest::mousePress(panel->TestButton(), Qt::LeftButton);
    QTest::mouseRelease(panel->TestButton(), Qt::LeftButton);
    EXPECT_TRUE(panel->testHeld()) << "the release waits for the press's answer";
    // A command sent after the release arrives while the press is unanswered:
    // the release is not there yet.
    ASSERT_TRUE(f.show.controller.SendDravish(QStringLiteral("MARK"), nullptr, QVariant(), -1));
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.commands().contains("MARK"); }));
    if (panel->testHeld()) {
        EXPECT_FALSE(f.commands().contains("STATION 3 BUTTON 5 RELEASE")) << qPrintable(f.commands().join(", "));
    }
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.commands().size() == 3; }));
    // The marker may overtake the held-back press; the release never does.
    EXPECT_GE(f.commands().indexOf("STATION 3 BUTTON 5 PRESS"), 0);
    EXPECT_LT(f.commands().indexOf("STATION 3 BUTTON 5 PRESS"), f.commands().indexOf("STATION 3 BUTTON 5 RELEASE"));
    EXPECT_FALSE(panel->testHeld());
}

TEST_F(TriggerPanel, AButtonHeldWhenThePanelHidesOrTakesAnotherRecordIsReleased)
{
    open();
    auto button = MakeTrigger(5, 0);
    show(button, 3, 0);
    QTest::mousePress(panel->TestButton(), Qt::LeftButton);
    panel->hide();
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.commands().size() == 2; }));
    EXPECT_EQ(f.commands().last(), QStringLiteral("STATION 3 BUTTON 5 RELEASE"));
    EXPECT_FALSE(panel->TestButton()->isDown());

    panel->show();
    QTest::mousePress(panel->TestButton(), Qt::LeftButton);
    show(MakeTrigger(6, 1), 3, 0);
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.commands().size() == 4; }));
    EXPECT_EQ(f.commands().last(), QStringLiteral("STATION 3 BUTTON 5 RELEASE"));
    QTest::mouseRelease(panel->TestButton(), Qt::LeftButton);
    ASSERT_TRUE(f.show.answered());
    EXPECT_EQ(f.commands().size(), 4) << "one release per press";
}

TEST_F(TriggerPanel, TestShowsOnlyWhileTheShowRuns)
{
    open();
    show(MakeTrigger(5, 0));
    f.show.controller.model = 0x2042;
    f.show.controller.serial = QStringLiteral("30001");
    f.show.controller.WebSocketEstablish();
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.controller.isWebSocketConnected(); }));
    f.host().active = false;
    ASSERT_TRUE(f.show.device.send("STAT"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->TestButton()->isVisible(); }));
    f.host().active = true;
    ASSERT_TRUE(f.show.device.send("STAT"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return panel->TestButton()->isVisible(); }));
}

// A connection whose requests cannot start (every socket busy) a given number of times.
class BusyMorvantis : public Morvantis
{
public:
    bool SendDravish(const QString &command, MVHTTPListener *, const QVariant &, qint64) override
    {
        sent << command;
        return busy-- <= 0;
    }
    QStringList sent;
    int busy = 0;
};

TEST(TriggerPanelTest, TestIsEnabledOnlyWhileADefinitionIsShown)
{
    BusyMorvantis morvantis;
    TriggerPropertiesPanel panel(&morvantis, nullptr, QStringLiteral("-"));
    panel.show();
    panel.ClearFields();
    EXPECT_FALSE(panel.TestButton()->isEnabled()) << "no shared control in the list";
    QTest::mousePress(panel.TestButton(), Qt::LeftButton);
    QTest::mouseRelease(panel.TestButton(), Qt::LeftButton);
    EXPECT_TRUE(morvantis.sent.isEmpty());
    auto control = std::make_shared<TriggerResource>(7);
    control->valid = true;
    control->resType = 2;
    panel.resID = 7;
    panel.CopyToFields(ResourceListBox::RowResource(control), false);
    EXPECT_TRUE(panel.TestButton()->isEnabled());
    panel.ClearFields();
    EXPECT_FALSE(panel.TestButton()->isEnabled());
}

TEST(TriggerPanelRelease, AReleaseThatCannotStartIsTriedAgainFourTimes)
{
    for (int busy : { 3, 10 }) {
        BusyMorvantis morvantis;
        TriggerPropertiesPanel panel(&morvantis, nullptr, QStringLiteral("-"));
        panel.show();
        auto control = std::make_shared<TriggerResource>(7);
        control->valid = true;
        control->resType = 2;
        panel.resID = 7;
        panel.CopyToFields(ResourceListBox::RowResource(control), false);
        morvantis.busy = 1 + busy; // the press, then the release's tries
        QTest::mousePress(panel.TestButton(), Qt::LeftButton);
        QTest::mouseRelease(panel.TestButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!panel.testHeld(), TestSupport::kProgramWaitMs);
        const int releases = int(morvantis.sent.count(QStringLiteral("CONTROL 7 RELEASE")));
        EXPECT_EQ(releases, busy == 3 ? 4 : 5) << busy << " busy: the first try and at most four more";
        EXPECT_EQ(morvantis.sent.first(), QStringLiteral("CONTROL 7 PRESS"));
    }
}

class OfflineTriggerPanel : public TriggerPanel
{
protected:
    OfflineTriggerPanel() { live = false; }
};

TEST_F(OfflineTriggerPanel, AColourEditWithoutADeviceChangesOnlyTheRecord)
{
    open();
    auto button = MakeTrigger(5, 0);
    show(button);
    pickColor(4, 0xFFFF0000);
    EXPECT_EQ(Colors::ColorToUInt32(button->colors[4]), 0xFFFF0000u);
    panel->DoRevert();
    EXPECT_EQ(Colors::ColorToUInt32(button->colors[4]), 0xFFFF0000u) << "revert leaves the record to the host";
    EXPECT_EQ(changes, QList<bool>({ true }));
}

} // namespace
