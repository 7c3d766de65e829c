// What a page asks when the user leaves it, the window's close and the
// program's quit ask too, with the same answers: a record renumbered onto
// another record's number (Number: typed, not applied) in every editor whose
// leaving asks it (the stations editor's Apply: its leaving keeps the edit,
// the close applies it), closed as its user closes the window or quits,
// offline and live. Cancel keeps the window on the edit and stores nothing;
// Overwrite stores the record under its new number, then the window goes.
// After either answer, and another record chosen, the list's selection and
// the page show one record and the keys typed are kept.
#include "CaseNames.h"
#include "ClosingWindows.h"
#include "RunningShowFixture.h"

#include "controls/actions/CommandChain.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/sourcelist/SourceList.h"
#include "controls/sourcelist/SourceListItem.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/NumberedRecordEditorPanel.h"
#include "editors/cues/CuesEditorPanel.h"
#include "editors/stations/StationsEditorPanel.h"
#include "editors/variables/VariablesEditorPanel.h"
#include "editors/variables/VariablesListModel.h"
#include "show/archive/MorvantisProjectArchiver.h"
#include "show/records/CueResource.h"
#include "show/records/DMXTrigResource.h"
#include "show/records/GroupResource.h"
#include "show/records/MIDIResource.h"
#include "show/records/MacroResource.h"
#include "show/records/RuleResource.h"
#include "show/records/SerialResource.h"
#include "show/records/StationResource.h"
#include "show/records/TimecodeResource.h"
#include "show/records/TimerResource.h"
#include "show/records/TriggerResource.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTableView>
#include <QWindow>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <tuple>

namespace {

struct Editor
{
    const char *name;
    const char *page;
    const char *folder;
    std::function<ResourcePtr(qint64 number, const char *name)> record;
    qint64 one;
    qint64 two;
    // The field the number is typed into, by its caption, and what is typed.
    const char *caption;
    const char *typed;
    const char *labelOne;
    const char *labelTwo;
    // Written beside the two records (the station that holds them); none for most.
    std::function<bool(const QString &show)> setUp = {};
    // The list's column the user clicks to choose a row.
    int nameColumn = 2;
    // The rows' category: the station whose definitions the list shows.
    const char *category = "";
};

void PrintTo(const Editor &editor, std::ostream *out)
{
    *out << editor.name;
}

template<class Record> std::function<ResourcePtr(qint64, const char *)> Named(qint64 type = 0)
{
    return [type](qint64 number, const char *name) -> ResourcePtr {
        auto res = std::make_shared<Record>();
        res->resID = number;
        res->resType = type;
        res->name = name;
        res->valid = true;
        return res;
    };
}

const Editor kEditors[] = {
    { "Timers", "TRIGGERS/Timers", "timers", Named<TimerResource>(), 1, 2, "Number:", "2", "Timer 1", "Timer 2" },
    { "Groups", "RESOURCES/Groups", "groups", Named<GroupResource>(), 1, 2, "Number:", "2", "Group 1", "Group 2" },
    { "Macros", "RESOURCES/Macros", "macros", Named<MacroResource>(), 1, 2, "Number:", "2", "Macro 1", "Macro 2" },
    { "SharedControls", "TRIGGERS/Shared Controls", "controls", Named<TriggerResource>(2), 1, 2, "Number:", "2",
      "Control 1", "Control 2" },
    { "Timecode", "TRIGGERS/Timecode", "timecode", Named<TimecodeResource>(), 1, 2, "Timecode:", "00:00:00:02",
      "Timecode Event 00:00:00:01", "Timecode Event 00:00:00:02" },
    { "GlobalRules", "TRIGGERS/Global Rules", "rules", Named<RuleResource>(), 1, 2, "Number:", "2", "Rule 1",
      "Rule 2" },
    { "MIDI", "TRIGGERS/MIDI", "midi", Named<MIDIResource>(), 1, 2, "Number:", "2", "MIDI Event 1", "MIDI Event 2" },
    { "Serial", "TRIGGERS/Serial", "serial", Named<SerialResource>(), 1, 2, "Number:", "2", "Serial Event 1",
      "Serial Event 2" },
    { "DMXTriggers", "TRIGGERS/DMX", "dmxtriggers", Named<DMXTrigResource>(), 1, 2, "Number:", "2", "DMX Trigger 1",
      "DMX Trigger 2" },
    { "Cues", "Cues/Main", "cues/Main", Named<CueResource>(), 100, 200, "Number:", "2", "Cue 1", "Cue 2" },
    // Buttons 1 and 2 of a variable-button station without pages, whose
    // buttons take a number.
    { "Stations", "TRIGGERS/Stations", "stations/0", Named<TriggerResource>(0), 1, 2, "Number:", "2", "Button 1",
      "Button 2",
      [](const QString &show) {
          StationResource station(0);
          station.setName(QStringLiteral("Lobby"));
          station.setDriverID(4);
          station.setStyle(QStringLiteral("Veyra"));
          station.setButtons(-1);
          return SmokeShow::Write(show + QStringLiteral("/stations/0/station.cfg"), station.StringValue())
              && SmokeShow::Write(show + QStringLiteral("/stations/0/html/0.layout"), "{}");
      },
      0, "0" },
};

// The user's close (title bar, File › Close, Ctrl+W) and the program's quit
// (File › Quit, Ctrl+Q, the navigator's close: one path).
struct Ending
{
    const char *name;
    bool quit;
};

const Ending kEndings[] = { { "Close", false }, { "Quit", true } };

void PrintTo(const Ending &ending, std::ostream *out)
{
    *out << ending.name;
}

using Case = std::tuple<Editor, Ending, bool /* live */, bool /* overwrite */>;

std::string CaseName(const ::testing::TestParamInfo<Case> &info)
{
    const auto &[editor, ending, live, overwrite] = info.param;
    return TestSupport::caseName(std::string(editor.name) + ending.name + (live ? "Live" : "Offline")
                                 + (overwrite ? "Overwrite" : "Cancel"));
}

// One of the editor's records renumbered onto the other's number, in the
// show offline or live.
class RenumberedRecord : public RunningShowFixture
{
protected:
    virtual const Editor &editor() const = 0;
    virtual bool live() const = 0;

    QString file(qint64 number) const
    {
        return QLatin1String(editor().folder) + u'/' + editor().record(number, "")->FileName();
    }
    bool writeRecords(const QString &show) const
    {
        const Editor &e = editor();
        return (variables.isEmpty() || SmokeShow::Write(show + QStringLiteral("/variables.cfg"), variables))
            && (!e.setUp || e.setUp(show))
            && SmokeShow::Write(show + u'/' + file(e.one), e.record(e.one, "One")->StringValue())
            && SmokeShow::Write(show + u'/' + file(e.two), e.record(e.two, "Two")->StringValue())
            && (!third || SmokeShow::Write(show + u'/' + file(three()), e.record(three(), "Three")->StringValue()));
    }
    // The number after two, as far from it as two is from one.
    qint64 three() const { return 2 * editor().two - editor().one; }
    // The show as the device or the archive holds it.
    QString stored(const QString &relative) const
    {
        QFile stored(shown + u'/' + relative);
        return stored.open(QIODevice::ReadOnly) ? QString::fromUtf8(stored.readAll()) : QString();
    }

    void openShow()
    {
        if (live()) {
            ASSERT_NO_FATAL_FAILURE(open());
            shown = device.sdCardFolder() + QStringLiteral("/shows/Demo");
            ASSERT_TRUE(writeRecords(shown));
        } else {
            RegisterPanelsAsTheStartUpDoes();
            const QString source = temp.path() + "/source";
            ASSERT_TRUE(SmokeShow::WriteShow(source));
            ASSERT_TRUE(writeRecords(source));
            archivePath = temp.path() + "/Show.mv2";
            ASSERT_TRUE(MorvantisProjectArchiver::PackProject(source, archivePath));
            app->OpenOfflineShowFile(archivePath);
            ASSERT_TRUE(waitForWindows(1));
            window = qobject_cast<EditorWindow *>(app->mEditorWindowList[0].editorWindow);
            ASSERT_TRUE(window);
            shown = window->property("workingFolder").toString();
        }
        window->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->asyncIdle() && !window->listingStacks(); }, TestSupport::kProgramWaitMs));
    }

    MVResourceListBox *list() const
    {
        if (auto *cues = qobject_cast<CuesEditorPanel *>(window->currentPanel()))
            return cues->ObjectList();
        if (auto *stations = qobject_cast<StationsEditorPanel *>(window->currentPanel()))
            return stations->NavigationList();
        auto *numbered = qobject_cast<NumberedRecordEditorPanel *>(window->currentPanel());
        return numbered ? numbered->ObjectList() : nullptr;
    }
    // The record numbered one chosen, its Number: typed as two's.
    void renumber() { renumber(editor().one, QString::fromLatin1(editor().typed)); }
    // The record numbered `number` chosen, `typed` typed into its Number:.
    void renumber(qint64 number, const QString &typed)
    {
        window->NavigateTo(QString::fromLatin1(editor().page));
        ASSERT_TRUE(QTest::qWaitFor([&] {
            MVResourceListBox *rows = list();
            if (!rows || rows->RowWithID(editor().one, QString::fromLatin1(editor().category), rows->resourceType) < 0
                || rows->RowWithID(editor().two, QString::fromLatin1(editor().category), rows->resourceType) < 0)
                return false;
            for (int row = 0; row < rows->RowCount(); ++row)
                if (rows->rowData(row)->dirty)
                    return false;
            return true;
        }, TestSupport::kProgramWaitMs)) << "the page lists both records";
        panel = window->currentPanel();
        MVResourceListBox *rows = list();
        // Chosen as the user chooses it: a click on the row's name cell.
        const int row = rows->RowWithID(number, QString::fromLatin1(editor().category), rows->resourceType);
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->CellRect(row, editor().nameColumn).center());
        ASSERT_EQ(rows->selectedRow(), row);
        QLineEdit *field = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            auto *numbered = qobject_cast<NumberedRecordEditorPanel *>(panel.data());
            if (numbered && numbered->propertiesHeld())
                return false;
            auto *stations = qobject_cast<StationsEditorPanel *>(panel.data());
            if (stations && stations->propertiesHeld())
                return false;
            for (QLabel *label : panel->findChildren<QLabel *>())
                if (label->text() == QLatin1String(editor().caption) && label->isVisible())
                    field = qobject_cast<QLineEdit *>(label->buddy());
            return field && field->isEnabled() && !field->text().isEmpty();
        }, TestSupport::kProgramWaitMs)) << "the record's " << editor().caption << " field among " << [&] {
            QStringList seen;
            for (QLabel *label : panel->findChildren<QLabel *>())
                seen << label->text() + (label->isVisible() ? "" : " (hidden)")
                        + (label->buddy() ? " -> " + QString::fromLatin1(label->buddy()->metaObject()->className())
                                                + (label->buddy()->isEnabled() ? "" : " (off)")
                                          : QString());
            return seen.join(", ").toStdString();
        }();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, typed);
        numberField = field;
        ASSERT_TRUE(panel->touched()) << "the typed number is an edit";
    }

    QString question() const
    {
        const Editor &e = editor();
        return QStringLiteral("Are you sure you want to change the number of %1 to %2 which will overwrite the "
                              "existing %2?")
            .arg(QLatin1String(e.labelOne), QLatin1String(e.labelTwo));
    }
    qsizetype asked() const
    {
        qsizetype count = 0;
        for (const SystemHooks::Message &message : hooks.messages)
            count += message.text == question();
        return count;
    }

    std::string askedTexts() const
    {
        QStringList texts;
        for (const SystemHooks::Message &message : hooks.messages)
            texts << message.text;
        return texts.join(" | ").toStdString();
    }

    // The title as the desktop shows it, "*" for a changed window.
    QString title() const { return window->windowHandle() ? window->windowHandle()->title() : QString(); }

    QString shown;
    QString archivePath;
    QPointer<MVEditorPanel> panel;
    QPointer<QLineEdit> numberField;
    // The show's variables.cfg; none written while empty.
    QByteArray variables;
    // A third record, "Three", numbered three().
    bool third = false;
};

class CloseQuestions : public RenumberedRecord, public ::testing::WithParamInterface<Case>
{
protected:
    const Editor &editor() const override { return std::get<0>(GetParam()); }
    bool live() const override { return std::get<2>(GetParam()); }
};

} // namespace

TEST_P(CloseQuestions, AskWhatLeavingThePageAsks)
{
    const auto &[e, ending, isLive, overwrite] = GetParam();
    TestSupport::RecordedEnding ended;
    ASSERT_NO_FATAL_FAILURE(openShow());
    ASSERT_NO_FATAL_FAILURE(renumber());
    const QString one = stored(file(e.one));
    const QString two = stored(file(e.two));
    ASSERT_TRUE(one.contains("One") && two.contains("Two"));

    hooks.answerNextMessages({ overwrite ? 0 : 1 });
    if (ending.quit) {
        ASSERT_TRUE(CommandChain::Dispatch("FileQuit", 0));
    } else {
        window->close();
    }

    if (!overwrite) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return asked() > 0 && !window.isNull() && window->asyncIdle(); }, TestSupport::kProgramWaitMs))
            << "the close asks what leaving the page asks";
        QTest::qWait(0);
        ASSERT_FALSE(window.isNull()) << "Cancel keeps the window";
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(ended.ends, 0) << "Cancel stops the quit";
        EXPECT_FALSE(QuitWhenClosed::Quitting());
        EXPECT_EQ(window->currentPanel(), panel.data()) << "the window stays on the edit";
        ASSERT_TRUE(panel);
        EXPECT_TRUE(panel->touched()) << "the edit is kept";
        ASSERT_TRUE(numberField);
        EXPECT_EQ(numberField->text(), QString::fromLatin1(e.typed));
        EXPECT_EQ(stored(file(e.one)), one) << "nothing stored";
        EXPECT_EQ(stored(file(e.two)), two) << "nothing overwritten";
        EXPECT_EQ(asked(), 1);
        // The fixture's own close finds nothing to ask once the edit is given up.
        for (QPushButton *button : panel->findChildren<QPushButton *>())
            if (button->text() == QLatin1String("Revert") && button->isEnabled())
                button->click();
        EXPECT_FALSE(panel->touched());
        return;
    }

    ASSERT_TRUE(QTest::qWaitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull() || !window->isVisible();
    }, TestSupport::kProgramWaitMs)) << "Overwrite closes the window once stored";
    EXPECT_EQ(asked(), 1) << "the close asks what leaving the page asks; asked: " << askedTexts();
    if (ending.quit) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return ended.ends == 1; }, TestSupport::kProgramWaitMs)) << "the program ends";
    }
    if (!isLive) {
        ASSERT_TRUE(QTest::qWaitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return window.isNull();
        }, TestSupport::kProgramWaitMs));
        shown = temp.path() + "/unpacked";
        ASSERT_TRUE(QDir().mkpath(shown));
        ASSERT_TRUE(MorvantisProjectArchiver::UnpackProject(archivePath, shown));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(shown + u'/' + file(e.one)); }, TestSupport::kProgramWaitMs))
        << "the old number's file goes";
    EXPECT_TRUE(stored(file(e.two)).contains("One")) << "the record is stored under its new number";
}

INSTANTIATE_TEST_SUITE_P(Editors, CloseQuestions,
                         ::testing::Combine(::testing::ValuesIn(kEditors), ::testing::ValuesIn(kEndings),
                                            ::testing::Bool(), ::testing::Bool()),
                         CaseName);

namespace {

// The user's other ways of leaving the edited record: Apply, another page
// chosen on the sidebar, another record chosen in the list (a click on it),
// and a new record (the list's "+").
enum class Way { Apply, Page, Record, New };

struct Leaving
{
    const char *name;
    Way way;
};

const Leaving kLeavings[] = {
    { "Apply", Way::Apply }, { "Page", Way::Page }, { "Record", Way::Record }, { "New", Way::New } };

void PrintTo(const Leaving &leaving, std::ostream *out)
{
    *out << leaving.name;
}

using LeaveCase = std::tuple<Editor, Leaving, bool /* live */, bool /* overwrite */>;

std::string LeaveCaseName(const ::testing::TestParamInfo<LeaveCase> &info)
{
    const auto &[editor, leaving, live, overwrite] = info.param;
    return TestSupport::caseName(std::string(editor.name) + leaving.name + (live ? "Live" : "Offline")
                                 + (overwrite ? "Overwrite" : "Cancel"));
}

class LeaveQuestions : public RenumberedRecord, public ::testing::WithParamInterface<LeaveCase>
{
protected:
    const Editor &editor() const override { return std::get<0>(GetParam()); }
    bool live() const override { return std::get<2>(GetParam()); }

    SuperSpriteButton *newButton() const
    {
        if (auto *cues = qobject_cast<CuesEditorPanel *>(panel.data()))
            return cues->NewButton();
        auto *numbered = qobject_cast<NumberedRecordEditorPanel *>(panel.data());
        return numbered ? numbered->NewButton() : nullptr;
    }
    QPushButton *applyButton() const
    {
        for (QPushButton *button : panel->findChildren<QPushButton *>())
            if ((button->text() == QLatin1String("Apply") || button->text() == QLatin1String("Save"))
                && button->isVisible())
                return button;
        return nullptr;
    }
    // The sidebar's row of the page the user goes to.
    SourceListItem::Ptr otherPage() const
    {
        return window->sourceList()->ChildWithParent(QStringLiteral("General"), QStringLiteral("SETTINGS"));
    }
    void click(const SourceListItem::Ptr &item) const
    {
        SourceList *sidebar = window->sourceList();
        const int row = sidebar->RowNumberOfItem(item);
        ASSERT_GE(row, 0);
        QTest::mouseClick(sidebar->viewport(), Qt::LeftButton, {},
                          sidebar->visualRect(sidebar->model()->index(row, 0)).center());
    }
    // The number of the record the list shows, -1 for none.
    qint64 shownNumber() const
    {
        MVResourceListBox *rows = panel ? (panel == window->currentPanel() ? list() : nullptr) : nullptr;
        const int row = rows ? rows->selectedRow() : -1;
        return row >= 0 && rows->rowData(row)->res ? rows->rowData(row)->res->resID : -1;
    }
};

} // namespace

// Wherever the user leaves a record renumbered onto another's number, the
// overwrite question comes before anything goes: Cancel keeps the page, the
// record and the typed number (Apply, another page, another record, a new
// record alike) and stores nothing; Overwrite stores the record under its new
// number and then goes where the user went.
TEST_P(LeaveQuestions, CancelKeepsThePageOnTheEdit)
{
    const auto &[e, leaving, isLive, overwrite] = GetParam();
    (void)isLive;
    ASSERT_NO_FATAL_FAILURE(openShow());
    ASSERT_NO_FATAL_FAILURE(renumber());
    const QString one = stored(file(e.one));
    const QString two = stored(file(e.two));
    ASSERT_TRUE(one.contains("One") && two.contains("Two"));
    const SourceListItem::Ptr editorPage = window->sourceList()->SelectedItem();
    ASSERT_TRUE(editorPage);
    const int rowsBefore = list()->RowCount();

    hooks.answerNextMessages({ overwrite ? 0 : 1 });
    switch (leaving.way) {
    case Way::Apply:
        ASSERT_TRUE(applyButton());
        QTest::mouseClick(applyButton(), Qt::LeftButton);
        break;
    case Way::Page:
        ASSERT_NO_FATAL_FAILURE(click(otherPage()));
        break;
    case Way::Record: {
        MVResourceListBox *rows = list();
        const int row = rows->RowWithID(e.two, QString::fromLatin1(e.category), rows->resourceType);
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->CellRect(row, e.nameColumn).center());
        break;
    }
    case Way::New:
        ASSERT_TRUE(newButton());
        QTest::mouseClick(newButton(), Qt::LeftButton);
        break;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked() > 0 && window->asyncIdle(); }, TestSupport::kProgramWaitMs))
        << "the question before anything goes; asked: " << askedTexts();

    if (!overwrite) {
        // The sidebar takes the click first and goes back on the next turn.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->sourceList()->SelectedItem() == editorPage; }, TestSupport::kProgramWaitMs));
        QTest::qWait(0);
        EXPECT_EQ(window->currentPanel(), panel.data()) << "Cancel keeps the page";
        ASSERT_TRUE(panel);
        EXPECT_TRUE(panel->touched()) << "the edit is kept";
        ASSERT_TRUE(numberField);
        EXPECT_EQ(numberField->text(), QString::fromLatin1(e.typed)) << "the typed number is kept";
        EXPECT_EQ(shownNumber(), e.one) << "the record stays chosen";
        EXPECT_EQ(list()->RowCount(), rowsBefore) << "no new record";
        EXPECT_EQ(stored(file(e.one)), one) << "nothing stored";
        EXPECT_EQ(stored(file(e.two)), two) << "nothing overwritten";
        EXPECT_EQ(asked(), 1);
        for (QPushButton *button : panel->findChildren<QPushButton *>())
            if (button->text() == QLatin1String("Revert") && button->isEnabled())
                button->click();
        EXPECT_FALSE(panel->touched());
        return;
    }

    const auto wentOn = [&] {
        switch (leaving.way) {
        case Way::Apply:
            return !panel->touched();
        case Way::Page:
            return window->currentPanel() != panel.data();
        case Way::Record:
            return shownNumber() == e.two;
        case Way::New:
            return shownNumber() != -1 && shownNumber() != e.two;
        }
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->asyncIdle() && wentOn(); }, TestSupport::kProgramWaitMs))
        << "Overwrite goes on where the user went; shown " << shownNumber();
    EXPECT_EQ(asked(), 1) << "asked: " << askedTexts();
    if (leaving.way == Way::Page) {
        EXPECT_EQ(window->SelectedSourceListItem(), otherPage().get());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(shown + u'/' + file(e.one)); }, TestSupport::kProgramWaitMs))
        << "the old number's file goes";
    EXPECT_TRUE(stored(file(e.two)).contains("One")) << "the record is stored under its new number";
}

INSTANTIATE_TEST_SUITE_P(Editors, LeaveQuestions,
                         ::testing::Combine(::testing::ValuesIn(kEditors, kEditors + std::size(kEditors) - 1),
                                            ::testing::ValuesIn(kLeavings), ::testing::Bool(), ::testing::Bool()),
                         LeaveCaseName);

namespace {

// The name of a record of one of the classes; empty for none.
template<class... Records> QString NameOf(const ResourcePtr &res)
{
    QString name;
    ((name.isEmpty() && dynamic_cast<const Records *>(res.get())
          ? void(name = QString(static_cast<const Records *>(res.get())->name))
          : void()),
     ...);
    return name;
}

// Every numbered editor of kEditors, and the presets of a zone.
std::vector<Editor> ChoosingEditors()
{
    std::vector<Editor> editors(std::begin(kEditors), std::end(kEditors));
    editors.push_back({ "Presets", "RESOURCES/Presets/Front", "presets/Front",
                        [](qint64 number, const char *name) -> ResourcePtr {
                            auto preset = std::make_shared<CueResource>(number);
                            preset->type = CueResource::Preset;
                            preset->name = name;
                            preset->valid = true;
                            return preset;
                        },
                        1, 2, "Number:", "2", "Preset 1", "Preset 2" });
    return editors;
}

// One, Two and Three listed: the lowest renumbered onto the highest (Up, the
// rows below it close up) or the highest onto the lowest (Down).
struct Direction
{
    const char *name;
    bool up;
};

const Direction kDirections[] = { { "Up", true }, { "Down", false } };

void PrintTo(const Direction &direction, std::ostream *out)
{
    *out << direction.name;
}

using ChoiceCase = std::tuple<Editor, Direction, bool /* live */, bool /* overwrite */>;

std::string ChoiceCaseName(const ::testing::TestParamInfo<ChoiceCase> &info)
{
    const auto &[editor, direction, live, overwrite] = info.param;
    return TestSupport::caseName(std::string(editor.name) + direction.name + (live ? "Live" : "Offline")
                                 + (overwrite ? "Overwrite" : "Cancel"));
}

class RenumberThenChoose : public RenumberedRecord, public ::testing::WithParamInterface<ChoiceCase>
{
protected:
    const Editor &editor() const override { return std::get<0>(GetParam()); }
    bool live() const override { return std::get<2>(GetParam()); }

    // The typed numbers end in two's digit; one's and three's differ only there.
    QString typedFor(qint64 number) const
    {
        QString text = QString::fromLatin1(editor().typed);
        text.chop(1);
        return text + (number == editor().one ? u'1' : u'3');
    }
    // The visible field captioned `caption`.
    QLineEdit *field(const char *caption) const
    {
        for (QLabel *label : panel->findChildren<QLabel *>())
            if (label->text() == QLatin1String(caption) && label->isVisible())
                if (auto *line = qobject_cast<QLineEdit *>(label->buddy()))
                    return line;
        return nullptr;
    }
    // The name of the record in the list's selected row; empty for none.
    QString selectedName() const
    {
        MVResourceListBox *rows = list();
        const int row = rows ? rows->selectedRow() : -1;
        const MVResourceListRowDataRef data = row >= 0 ? rows->rowData(row) : nullptr;
        if (!data)
            return QStringLiteral("(no row)");
        return data ? NameOf<CueResource, DMXTrigResource, GroupResource, MIDIResource, MacroResource,
                             RuleResource, SerialResource, TimecodeResource, TimerResource, TriggerResource>(data->res)
                    : QString();
    }
    bool propertiesHeld() const
    {
        auto *numbered = qobject_cast<NumberedRecordEditorPanel *>(panel.data());
        auto *stations = qobject_cast<StationsEditorPanel *>(panel.data());
        return (numbered && numbered->propertiesHeld()) || (stations && stations->propertiesHeld());
    }
    // The page shows the record named `name`, and the list's selection is its row.
    ::testing::AssertionResult showsAndSelects(const QString &name) const
    {
        QLineEdit *shown = field("Name:");
        const QString page = shown ? shown->text() : QStringLiteral("(no Name: field)");
        if (page == name && selectedName() == name)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the page shows " << page.toStdString() << ", the selection "
                                             << selectedName().toStdString() << ", not " << name.toStdString();
    }
    void click(qint64 number) const
    {
        MVResourceListBox *rows = list();
        const int row = rows->RowWithID(number, QString::fromLatin1(editor().category), rows->resourceType);
        ASSERT_GE(row, 0) << "the row of " << number;
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->CellRect(row, editor().nameColumn).center());
    }
    QPushButton *button(const char *text) const
    {
        for (QPushButton *button : panel->findChildren<QPushButton *>())
            if (button->text() == QLatin1String(text) && button->isVisible())
                return button;
        return nullptr;
    }
};

} // namespace

// A record renumbered onto another's number, answered Overwrite or Cancel,
// then another record chosen: the list's selection and the page show the same
// record at every step, and every key typed into the record chosen is kept
// (its name stored by Apply), offline and live.
TEST_P(RenumberThenChoose, TheSelectionAndThePageShowOneRecord)
{
    const auto &[e, direction, isLive, overwrite] = GetParam();
    (void)isLive;
    hooks.recordAssertions();
    third = true;
    ASSERT_NO_FATAL_FAILURE(openShow());
    const qint64 from = direction.up ? e.one : three();
    const qint64 onto = direction.up ? three() : e.one;
    const QString moved = direction.up ? QStringLiteral("One") : QStringLiteral("Three");
    ASSERT_NO_FATAL_FAILURE(renumber(from, typedFor(onto)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list()->RowWithID(three(), QString::fromLatin1(e.category),
                                                                list()->resourceType) >= 0; }, TestSupport::kProgramWaitMs));

    hooks.answerNextMessages({ overwrite ? 0 : 1 });
    ASSERT_TRUE(button("Apply"));
    QTest::mouseClick(button("Apply"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->asyncIdle() && !hooks.messages.isEmpty(); }, TestSupport::kProgramWaitMs))
        << "the overwrite question";
    if (overwrite) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->touched() && window->asyncIdle(); }, TestSupport::kProgramWaitMs));
    } else {
        ASSERT_TRUE(panel->touched()) << "Cancel keeps the edit";
    }
    EXPECT_TRUE(showsAndSelects(moved)) << "after the answer";
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->asyncIdle() && !list()->listing(); }, TestSupport::kProgramWaitMs));
    EXPECT_TRUE(showsAndSelects(moved)) << "after the listing";
    if (!overwrite) {
        QTest::mouseClick(button("Revert"), Qt::LeftButton);
        ASSERT_FALSE(panel->touched());
        EXPECT_TRUE(showsAndSelects(moved)) << "after Revert";
    }

    // Two is chosen as the user chooses it, and renamed key by key.
    ASSERT_NO_FATAL_FAILURE(click(e.two));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !propertiesHeld() && field("Name:") && field("Name:")->isEnabled()
                                                 && field("Name:")->text() == QLatin1String("Two"); }, TestSupport::kProgramWaitMs))
        << "the record chosen is shown; " << showsAndSelects("Two").message();
    EXPECT_TRUE(showsAndSelects("Two"));
    QLineEdit *name = field("Name:");
    name->setFocus();
    name->end(false);
    QTest::keyClicks(name, "X");
    EXPECT_EQ(name->text(), QStringLiteral("TwoX"));
    EXPECT_TRUE(panel->touched()) << "the key is an edit";
    EXPECT_TRUE(hooks.assertions.isEmpty()) << hooks.assertions.join(" | ").toStdString();
    ASSERT_TRUE(button("Apply") && button("Apply")->isEnabled());
    QTest::mouseClick(button("Apply"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->asyncIdle() && !panel->touched(); }, TestSupport::kProgramWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stored(file(e.two)).contains("TwoX"); }, TestSupport::kProgramWaitMs))
        << "the typed name is stored";
    // The store lists the records again: the selection reads the name once its record has come.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bool(showsAndSelects("TwoX")); }, TestSupport::kProgramWaitMs))
        << showsAndSelects("TwoX").message();
    EXPECT_TRUE(hooks.assertions.isEmpty()) << hooks.assertions.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Editors, RenumberThenChoose,
                         ::testing::Combine(::testing::ValuesIn(ChoosingEditors()), ::testing::ValuesIn(kDirections),
                                            ::testing::Bool(), ::testing::Bool()),
                         ChoiceCaseName);

namespace {

class TitleStars : public RenumberedRecord, public ::testing::WithParamInterface<std::tuple<Editor, bool>>
{
protected:
    const Editor &editor() const override { return std::get<0>(GetParam()); }
    bool live() const override { return std::get<1>(GetParam()); }
};

std::string TitleCaseName(const ::testing::TestParamInfo<std::tuple<Editor, bool>> &info)
{
    return TestSupport::caseName(std::string(std::get<0>(info.param).name)
                                 + (std::get<1>(info.param) ? "Live" : "Offline"));
}

} // namespace

// An edit still on the page, which the close would ask about or store (a
// typed Number:), shows in the title's "*" until it is given up, offline and
// live; Revert takes the "*" away again.
TEST_P(TitleStars, ATypedNumberShowsInTheTitleUntilReverted)
{
    ASSERT_NO_FATAL_FAILURE(openShow());
    window->NavigateTo(QString::fromLatin1(editor().page));
    EXPECT_FALSE(title().contains(u'*')) << "nothing edited: " << title().toStdString();
    ASSERT_NO_FATAL_FAILURE(renumber());
    EXPECT_TRUE(title().contains(u'*')) << title().toStdString();
    EXPECT_TRUE(window->isWindowModified());
    for (QPushButton *button : panel->findChildren<QPushButton *>())
        if (button->text() == QLatin1String("Revert") && button->isEnabled())
            button->click();
    ASSERT_FALSE(panel->touched());
    EXPECT_FALSE(title().contains(u'*')) << "given up: " << title().toStdString();
    EXPECT_FALSE(window->showChanged());
}

INSTANTIATE_TEST_SUITE_P(Editors, TitleStars, ::testing::Combine(::testing::ValuesIn(kEditors), ::testing::Bool()),
                         TitleCaseName);

namespace {

// The Variables page's edits that the close stores or asks about.
enum class VariableEdit { New, Value, Delete };

struct VariableCase
{
    const char *name;
    VariableEdit edit;
};

const VariableCase kVariableEdits[] = {
    { "NewVariable", VariableEdit::New }, { "ItsValue", VariableEdit::Value }, { "Delete", VariableEdit::Delete } };

void PrintTo(const VariableCase &c, std::ostream *out)
{
    *out << c.name;
}

class VariablesTitleStars : public RenumberedRecord,
                            public ::testing::WithParamInterface<std::tuple<VariableCase, bool>>
{
protected:
    const Editor &editor() const override { return kEditors[0]; }
    bool live() const override { return std::get<1>(GetParam()); }

    VariablesEditorPanel *page() const { return qobject_cast<VariablesEditorPanel *>(window->currentPanel()); }
    QModelIndex cell(const QString &name, int column) const
    {
        return page()->Model()->index(page()->Model()->RowForVariable(name), column);
    }
    // Typed into the cell's own editor, left with Tab.
    void typeInto(const QModelIndex &index, const QString &text) const
    {
        QTableView *list = page()->List();
        list->setFocus();
        list->setCurrentIndex(index);
        list->edit(index);
        auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(field, nullptr) << "a cell editor opens";
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }
};

std::string VariableCaseName(const ::testing::TestParamInfo<std::tuple<VariableCase, bool>> &info)
{
    return TestSupport::caseName(std::string(std::get<0>(info.param).name)
                                 + (std::get<1>(info.param) ? "Live" : "Offline"));
}

} // namespace

// A new variable, its value and a variable's delete, still on the page, show
// in the title's "*" (the close stores them or says what a variable needs);
// giving the edit up takes it away.
TEST_P(VariablesTitleStars, AnEditOnThePageShowsInTheTitle)
{
    const VariableCase &c = std::get<0>(GetParam());
    variables = "version = 3;\nvariables = (\n    {\n        name = \"level\";\n        value = \"1\";\n    },\n"
                "    {\n        name = \"mode\";\n        value = \"day\";\n    }\n);\n";
    ASSERT_NO_FATAL_FAILURE(openShow());
    window->NavigateTo(QStringLiteral("RESOURCES/Variables"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page() && page()->isEnabled() && page()->Model()->rowCount() >= 2; }, TestSupport::kProgramWaitMs));
    EXPECT_FALSE(title().contains(u'*')) << "nothing edited: " << title().toStdString();
    switch (c.edit) {
    case VariableEdit::New: {
        QTest::mouseClick(page()->NewButton(), Qt::LeftButton);
        auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(field, nullptr);
        QTest::keyClicks(field, "v2");
        QTest::keyClick(field, Qt::Key_Tab);
        ASSERT_GE(page()->Model()->RowForVariable("v2"), 0);
        break;
    }
    case VariableEdit::Value:
        ASSERT_NO_FATAL_FAILURE(typeInto(cell("level", VariablesListModel::DefaultColumn), "9"));
        break;
    case VariableEdit::Delete:
        page()->List()->setFocus();
        page()->List()->selectRow(page()->Model()->RowForVariable("mode"));
        QTest::mouseClick(page()->DeleteButton(), Qt::LeftButton);
        ASSERT_LT(page()->Model()->RowForVariable("mode"), 0);
        break;
    }
    ASSERT_TRUE(page()->touched()) << "the close would store or ask";
    EXPECT_TRUE(title().contains(u'*')) << title().toStdString();
    // Given up: a new row by its delete, the others by Revert.
    if (c.edit == VariableEdit::New) {
        page()->List()->selectRow(page()->Model()->RowForVariable("v2"));
        QTest::mouseClick(page()->DeleteButton(), Qt::LeftButton);
    } else {
        QTest::mouseClick(page()->RevertButton(), Qt::LeftButton);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page()->touched(); }, TestSupport::kProgramWaitMs));
    EXPECT_FALSE(title().contains(u'*')) << "given up: " << title().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Variables, VariablesTitleStars,
                         ::testing::Combine(::testing::ValuesIn(kVariableEdits), ::testing::Bool()),
                         VariableCaseName);
