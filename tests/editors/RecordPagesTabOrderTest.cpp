// Every editor page with Revert and Apply under its record, walked by keys
// alone after an edit typed into one of its fields: Tab from the control
// before the page (the window's sidebar) runs through the page to Revert and
// Apply after the record's last field, then leaves the page, and Shift+Tab
// walks back; a page whose fields were embedded after it was built used to
// send Tab from its last field to the sidebar and reach Revert and Apply only
// past the sidebar and the list.
#include "CaseNames.h"
#include "EditorFixture.h"
#include "NumberedRecordListSupport.h"
#include "TabWalk.h"
#include "functions/FunctionsFixture.h"
#include "variables/VariablesPage.h"

#include "controls/fields/SuperTextArea.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/cueprops/CuePropertiesPanel.h"
#include "editors/cueprops/MacroPropertiesPanel.h"
#include "editors/cues/CuesEditorPanel.h"
#include "editors/definitions/TriggerPropertiesPanel.h"
#include "editors/dmxtriggers/DMXTriggersEditorPanel.h"
#include "editors/dmxtriggers/DMXTriggersPropertiesPanel.h"
#include "editors/functions/FunctionsEditorPanel.h"
#include "editors/functions/MacrosEditorPanel.h"
#include "editors/globalrules/RulePropertiesPanel.h"
#include "editors/globalrules/RulesEditorPanel.h"
#include "editors/groups/GroupPropertiesPanel.h"
#include "editors/groups/GroupsEditorPanel.h"
#include "editors/inputs/MIDIEditorPanel.h"
#include "editors/inputs/MIDIPropertiesPanel.h"
#include "editors/inputs/SerialEditorPanel.h"
#include "editors/inputs/SerialPropertiesPanel.h"
#include "editors/sharedcontrols/ControlsEditorPanel.h"
#include "editors/timecode/TimecodeEditorPanel.h"
#include "editors/timecode/TimecodePropertiesPanel.h"
#include "editors/timers/TimerPanelHeader.h"
#include "editors/timers/TimersEditorPanel.h"
#include "editors/variables/VariablesEditorPanel.h"
#include "editors/variables/VariablesListModel.h"
#include "show/records/CueResource.h"
#include "show/records/DMXTrigResource.h"
#include "show/records/GroupResource.h"
#include "show/records/MIDIResource.h"
#include "show/records/MacroResource.h"
#include "show/records/RuleResource.h"
#include "show/records/SerialResource.h"
#include "show/records/TimecodeResource.h"
#include "show/records/TimerResource.h"
#include "show/records/TriggerResource.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>
#include <ostream>

namespace {

// The page shown with a record, and how the user edits it.
struct Shown
{
    QWidget *page = nullptr;
    QWidget *revert = nullptr;
    QWidget *apply = nullptr;
    // The field the edit types into.
    QWidget *field = nullptr;
    std::function<void()> edit;
};

// The fixture a page needs, made by its row, with the window's control
// before the page made first.
struct Fixtures
{
    std::unique_ptr<EditorFixture> editor;
    std::unique_ptr<FunctionsFixture> functions;
    QLineEdit *sidebar = nullptr;

    template<class Fixture> Fixture *start(std::unique_ptr<Fixture> &fixture)
    {
        fixture = std::make_unique<Fixture>();
        sidebar = new QLineEdit(&fixture->form);
        sidebar->setObjectName(QStringLiteral("Sidebar"));
        if (!fixture->start(false))
            return nullptr;
        sidebar->show();
        fixture->form.activateWindow();
        return QTest::qWaitForWindowActive(&fixture->form) ? fixture.get() : nullptr;
    }
    bool idle() const
    {
        return (!editor || editor->host().waitForIdle()) && (!functions || functions->idle());
    }
};

struct Page
{
    const char *name;
    std::function<Shown(Fixtures &)> show;
};

void PrintTo(const Page &page, std::ostream *out)
{
    *out << page.name;
}

// Types a new name over the field's text.
std::function<void()> Rename(QWidget *field)
{
    return [field] {
        field->setFocus(Qt::TabFocusReason);
        if (auto *line = qobject_cast<QLineEdit *>(field))
            line->selectAll();
        QTest::keyClicks(field, QStringLiteral("Hall"));
    };
}

// A list editor of numbered records: two records in its folder, the first
// one chosen and read, its name field the one edited.
template<class Panel, class Record>
Page Numbered(const char *name, const char *folder, qint64 resType, std::function<QWidget *(Panel *)> nameField)
{
    return { name, [=](Fixtures &fixtures) -> Shown {
                EditorFixture *started = fixtures.start(fixtures.editor);
                if (!started)
                    return {};
                EditorFixture &f = *started;
                for (const qint64 number : { 3, 5 }) {
                    auto res = std::make_shared<Record>();
                    res->resID = number;
                    res->resType = resType;
                    res->valid = true;
                    EXPECT_TRUE(f.show.write(QLatin1String(folder) + u'/' + res->FileName(), res->StringValue()));
                }
                auto *panel = new Panel;
                f.view->ShowPanel(panel, {});
                MVResourceListBox *list = panel->ObjectList();
                if (!TestSupport::waitFor([&] { return list->RowCount() == 2; })
                    || !NumberedRecordListSupport::Loaded(f, list, panel->LoadIndicator())
                    || !NumberedRecordListSupport::Select(f, list, 0)
                    || !TestSupport::waitFor([&] { return !panel->propertiesHeld(); }))
                    return {};
                QWidget *field = nameField(panel);
                return { panel, panel->RevertButton(), panel->ApplyButton(), field, Rename(field) };
            } };
}

// The cue list (or a zone's presets), its first record on the General tab.
Page Cues(const char *name, bool cueIdiom)
{
    return { name, [=](Fixtures &fixtures) -> Shown {
                EditorFixture *started = fixtures.start(fixtures.editor);
                if (!started)
                    return {};
                EditorFixture &f = *started;
                const QString stack = cueIdiom ? QStringLiteral("Main") : QStringLiteral("Front");
                for (const qint64 number : { 100, 200 }) {
                    CueResource cue(number);
                    cue.name = QStringLiteral("Opening");
                    cue.valid = true;
                    cue.rules = { RecordText(QStringLiteral("rule")) };
                    const QString file = cueIdiom ? QStringLiteral("cues/Main/%1.00.cue").arg(number / 100)
                                                  : QStringLiteral("presets/Front/%1.preset").arg(number);
                    EXPECT_TRUE(f.show.write(file, cue.StringValue()));
                }
                auto *panel = new CuesEditorPanel(cueIdiom);
                f.view->ShowPanel(panel, stack);
                MVResourceListBox *list = panel->ObjectList();
                const auto read = [list] {
                    for (int row = 0; row < list->RowCount(); ++row)
                        if (list->rowData(row)->dirty)
                            return false;
                    return list->RowCount() == 2;
                };
                if (!TestSupport::waitFor(read))
                    return {};
                list->setSelectedRow(0);
                panel->ObjectList_UserChanged();
                panel->ShowTabPanel(CuesEditorPanel::kGeneralTab);
                if (!panel->propertiesPanel() || !f.host().waitForIdle())
                    return {};
                QWidget *field = panel->propertiesPanel()->NameField();
                return { panel, panel->RevertButton(), panel->ApplyButton(), field, Rename(field) };
            } };
}

// Functions or event handlers, one of them chosen, its code typed into.
Page Functions(const char *name, bool eventMode)
{
    return { name, [=](Fixtures &fixtures) -> Shown {
                FunctionsFixture *started = fixtures.start(fixtures.functions);
                if (!started)
                    return {};
                FunctionsFixture &f = *started;
                const bool written = eventMode
                    ? f.writeFunction("handlers/Lamp1.onStart.code", "onStart", "x", "Lamp1")
                    : f.writeFunction("functions/Fade.code", "Fade", "x");
                FunctionsEditorPanel *panel = written ? f.open(eventMode, 1) : nullptr;
                if (!panel)
                    return {};
                f.select(eventMode ? QStringLiteral("onStart") : QStringLiteral("Fade"));
                QWidget *field = panel->CodeField();
                return { panel, panel->RevertButton(), panel->ApplyButton(), field, [field] {
                            field->setFocus(Qt::TabFocusReason);
                            QTest::keyClicks(field, QStringLiteral(" + 1"));
                        } };
            } };
}

// The variables list, a default value typed into its first row.
Page Variables()
{
    return { "variables", [](Fixtures &fixtures) -> Shown {
                EditorFixture *started = fixtures.start(fixtures.editor);
                if (!started)
                    return {};
                EditorFixture &f = *started;
                VariablesEditorPanel *panel = VariablesPage::Open(
                    f, QByteArray("variables = (\n { name = \"level\"; value = \"1\"; },\n"
                                  " { name = \"mode\"; value = \"day\"; }\n);\n"));
                QTableView *list = panel->List();
                return { panel, panel->RevertButton(), panel->ApplyButton(), list, [list] {
                            const QModelIndex value = list->model()->index(0, VariablesListModel::DefaultColumn);
                            list->setFocus(Qt::TabFocusReason);
                            list->setCurrentIndex(value);
                            list->edit(value);
                            QWidget *editor = QApplication::focusWidget();
                            QTest::keyClicks(editor, QStringLiteral("7"));
                            QTest::keyClick(editor, Qt::Key_Enter);
                        } };
            } };
}

const Page kPages[] = {
    Numbered<GroupsEditorPanel, GroupResource>("groups", "groups", 0,
                                               [](GroupsEditorPanel *p) { return p->propertiesPanel()->NameField(); }),
    Numbered<TimersEditorPanel, TimerResource>("timers", "timers", 0,
                                               [](TimersEditorPanel *p) { return p->panelHeader()->NameField(); }),
    Numbered<MacrosEditorPanel, MacroResource>("macros", "macros", 0,
                                               [](MacrosEditorPanel *p) { return p->propertiesPanel()->NameField(); }),
    Numbered<RulesEditorPanel, RuleResource>("rules", "rules", 0,
                                             [](RulesEditorPanel *p) { return p->propertiesPanel()->NameField(); }),
    Numbered<ControlsEditorPanel, TriggerResource>(
        "controls", "controls", 2, [](ControlsEditorPanel *p) { return p->propertiesPanel()->NameField(); }),
    Numbered<DMXTriggersEditorPanel, DMXTrigResource>(
        "dmxtriggers", "dmxtriggers", 0, [](DMXTriggersEditorPanel *p) { return p->propertiesPanel()->NameField(); }),
    Numbered<TimecodeEditorPanel, TimecodeResource>(
        "timecode", "timecode", 0, [](TimecodeEditorPanel *p) { return p->propertiesPanel()->NameField(); }),
    Numbered<MIDIEditorPanel, MIDIResource>("midi", "midi", 0,
                                            [](MIDIEditorPanel *p) { return p->propertiesPanel()->NameField(); }),
    Numbered<SerialEditorPanel, SerialResource>("serial", "serial", 0,
                                                [](SerialEditorPanel *p) { return p->propertiesPanel()->NameField(); }),
    Cues("cues", true),
    Cues("presets", false),
    Functions("functions", false),
    Functions("handlers", true),
    Variables(),
};

class RecordPagesTabOrder : public ::testing::TestWithParam<Page>
{
protected:
    void TearDown() override { EXPECT_TRUE(fixtures.idle()); }

    Fixtures fixtures;
};

TEST_P(RecordPagesTabOrder, TabFromTheLastFieldReachesRevertAndApplyAndShiftTabWalksBack)
{
    const Shown shown = GetParam().show(fixtures);
    ASSERT_TRUE(shown.page && shown.field) << "the page shows no record";
    shown.edit();
    // A cell's editor hands its text over on the next turn of the loop.
    ASSERT_TRUE(TestSupport::waitFor([&] { return shown.revert->isEnabled() && shown.apply->isEnabled(); }))
        << "the edit turns Revert and Apply on";
    EXPECT_EQ(TestSupport::FormTabWalk(fixtures.sidebar, shown.page, shown.field, shown.revert, shown.apply), "");
}

INSTANTIATE_TEST_SUITE_P(Pages, RecordPagesTabOrder, ::testing::ValuesIn(kPages), TestSupport::NamedBy<&Page::name>());

} // namespace
