// The list-editor base on both kinds of list, with the live column (column 0,
// the number column 1) and without it (the number column 0), live at the
// device double and offline: a list of groups lists, sorts, selects,
// renumbers, stores and re-lists alike; only the list with the live column has
// a play button.
#include "editors/NumberedRecordEditorPanel.h"
#include "EditorFixture.h"
#include "NumberedRecordListSupport.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/containers/ScrollContainer.h"
#include "device/controller/Morvantis.h"
#include "device/controller/WebSocketObserver.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/groups/GroupPropertiesPanel.h"
#include "show/records/GroupResource.h"

#include <QHash>
#include <QImage>
#include <QTest>

namespace {

// The groups folder in a list of either kind.
class GroupList : public NumberedRecordEditorPanel
{
public:
    // KindOf must be static, because it runs to make the argument of the base's constructor,
    // before any part of this object exists.
    explicit GroupList(bool liveColumn)
        : NumberedRecordEditorPanel(KindOf(liveColumn), nullptr)
    { }
    // Null until CreateProperties has run.
    GroupPropertiesPanel *properties() const { return mProperties; }
    // The name follows the number: column 2 when the live column takes column 0, otherwise column
    // 1.
    int nameColumn() const { return numberColumn() + 1; }

protected:
    ResourcePtr MakePlaceholder(qint64 id) const override { return std::make_shared<GroupResource>(id); }
    // The record is constructed with -1 and gets its number and the valid mark afterwards. The
    // flag in the second parameter is not used for groups.
    ResourcePtr MakeNewRecord(qint64 number, bool) const override
    {
        auto group = std::make_shared<GroupResource>(-1);
        group->valid = true;
        group->resID = number;
        group->name = QStringLiteral("Untitled Group");
        return group;
    }
    QString RecordName(const ResourcePtr &res) const override
    {
        return Group(res) ? QString(Group(res)->name) : QString();
    }
    // Supplies text for the name column only and an empty string for any other column, Details
    // included. A record that is not a group, or is null, gives an empty string too.
    QString RecordCellText(const ResourcePtr &res, int column) const override
    {
        return column == nameColumn() && Group(res) ? QString(Group(res)->name) : QString();
    }
    void CreateProperties() override
    {
        // Makes a repeated call harmless. Without it a second panel would be embedded and the
        // first one's pointer lost, with its signal still connected.
        if (mProperties)
            return;
        mProperties = new GroupPropertiesPanel;
        connect(mProperties, &GroupPropertiesPanel::DataChanged, this,
                [this](const std::shared_ptr<GroupResource> &group) { RecordChanged(group, true); });
        ScrollView()->EmbedPanel(mProperties, 0, 0, true);
    }
    void ClearProperties() override
    {
        // Clearing may come before the panel has been created, so the pointer is checked. Showing
        // and copying below don't check it and need CreateProperties to have run first.
        if (mProperties)
            mProperties->ClearFields();
    }
    void ShowProperties(const ResourcePtr &res, Showing showing) override
    {
        mProperties->CopyToFields(QVariant::fromValue(res), showing == Showing::Changed);
    }
    void CopyPropertiesInto(const ResourcePtr &res) override
    {
        mProperties->CopyFromFields(QVariant::fromValue(res));
    }
    void FocusProperties() override { mProperties->FocusPanel(); }
    void RunRecord(const MVResourceListRowDataRef &data) override
    {
        // Sends the record's number after a U, so group 7 gives "U7", the command the play button
        // test waits for.
        morvantis()->SendDravish(QStringLiteral("U%1").arg(data->resID), nullptr, QVariant(), 0);
    }

private:
    static std::shared_ptr<GroupResource> Group(const ResourcePtr &res)
    {
        return std::dynamic_pointer_cast<GroupResource>(res);
    }
    // Describes the groups folder to the base. The headings and widths given here are those of a
    // list without the live column.
    static Kind KindOf(bool liveColumn)
    {
        Kind kind { QStringLiteral("Group"),
                    QStringLiteral("Groups"),
                    QStringLiteral("Group List"),
                    QStringLiteral("Nav_Resource_Group"),
                    QStringLiteral("groups"),
                    QStringLiteral("GroupResource"),
                    QStringLiteral("groups/"),
                    QStringLiteral("group"),
                    { QStringLiteral("Number"), QStringLiteral("Name"), QStringLiteral("Details") },
                    QStringLiteral("72,40%"),
                    "SplitterPositionGroupList",
                    QStringLiteral("LOAD GROUPS"),
                    WebSocketMessages::GRLC };
        kind.liveColumn = liveColumn;
        // The heading and the width must be added together, or each width would apply to the
        // column beside its own. The widths become "30,72,40%" and the number moves from column 0
        // to column 1.
        if (liveColumn) {
            kind.headings.prepend(QStringLiteral(" "));
            kind.columnWidths.prepend(QStringLiteral("30,"));
        }
        return kind;
    }

    GroupPropertiesPanel *mProperties = nullptr;
};

struct ListMode
{
    bool liveColumn;
    bool live;
};

// Used for the test's name as well as for messages, so it holds letters only, as in
// "NoLiveColumnOffline".
std::string ListModeText(const ListMode &mode)
{
    return std::string(mode.liveColumn ? "LiveColumn" : "NoLiveColumn") + (mode.live ? "Live" : "Offline");
}

std::string ListModeName(const ::testing::TestParamInfo<ListMode> &info)
{
    return ListModeText(info.param);
}

void PrintTo(const ListMode &mode, std::ostream *out)
{
    *out << ListModeText(mode);
}

// Writes the file's content with the record's own StringValue, the counterpart of the
// setStringValue that reads a stored group back at the end of the renumbering test.
QByteArray GroupFile(qint64 id, const QString &name)
{
    GroupResource group(id);
    group.name = name;
    return group.StringValue();
}

class ListKinds : public NumberedRecordListSupport::EditorTest<GroupList, ListMode>
{
protected:
    ListKinds()
        : EditorTest("LOAD GROUPS")
    { }
    bool liveColumn() const { return GetParam().liveColumn; }

    // Groups 12, 3 and 7 on the card (written in that order), then the list shown.
    void open()
    {
        // A failed ASSERT returns from open() only. The tests therefore call it inside
        // ASSERT_NO_FATAL_FAILURE, which stops them too, before they use a panel that was never
        // made.
        ASSERT_TRUE(f.start(live()));
        started = true;
        ASSERT_TRUE(f.show.mkpath("groups"));
        ASSERT_TRUE(f.show.write("groups/12.group", GroupFile(12, "Back")));
        ASSERT_TRUE(f.show.write("groups/3.group", GroupFile(3, "Truss")));
        ASSERT_TRUE(f.show.write("groups/7.group", GroupFile(7, "Movers")));
        panel = new GroupList(liveColumn());
        f.view->ShowPanel(panel, {});
        // The listing arrives some time after the panel is shown, so the rows are waited for
        // before the loading is checked.
        ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowCount() == 3; }));
        ASSERT_TRUE(loaded());
    }
    QStringList numbers() const { return cells(panel->numberColumn()); }
    QStringList names() const { return cells(panel->nameColumn()); }
    // The colour the list paints near the left edge of the cell.
    QColor colourAt(int row, int column) const
    {
        const QImage picture = list()->viewport()->grab().toImage();
        const QRect cell = list()->CellRect(row, column);
        // The cell's rectangle is in viewport coordinates, the same ones the mouse events use.
        // They match the pixels of the grabbed picture at a device pixel ratio of 1.
        return picture.pixelColor(cell.left() + 2, cell.center().y());
    }
};

TEST_P(ListKinds, ListsAndSortsByTheNumberColumn)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(panel->numberColumn(), liveColumn() ? 1 : 0);
    EXPECT_EQ(list()->columnToSort, panel->numberColumn());
    // Each cell is the number padded to eight digits, a slash and the pending number, -1 for none.
    // The padding puts 7 before 12 even when the cells are compared as text.
    EXPECT_EQ(numbers(), QStringList({ "00000003/-1", "00000007/-1", "00000012/-1" }));
    EXPECT_EQ(names(), QStringList({ "Truss", "Movers", "Back" }));
    EXPECT_EQ(panel->liveColumnVisible(), liveColumn());
    // Row 1 counts in sorted order, so this is group 7, although that file was written last.
    select(1);
    EXPECT_EQ(panel->properties()->NumberField()->text(), "7");
    EXPECT_EQ(panel->properties()->NameField()->text(), "Movers");
}

// Column 0 is the live column's dark play column only where the kind has
// one; elsewhere it is drawn as the row's other cells are, and a click there
// selects the row.
TEST_P(ListKinds, OnlyTheLiveColumnHasAPlayButton)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(list()->hoverColumn, liveColumn() ? 0 : -1);
    // Row 2: the list tints its current row 0 while it has the focus.
    EXPECT_EQ(colourAt(2, 0) == QColor(0x33, 0x33, 0x33), liveColumn());
    // Compares two truth values: with the live column the two cells must differ in colour, and
    // without it they must be the same.
    EXPECT_EQ(colourAt(2, 0) == colourAt(2, panel->nameColumn()), !liveColumn());
    const QPoint play = list()->CellRect(1, 0).center();
    QTest::mouseMove(list()->viewport(), play);
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, play);
    // The play button takes the click without selecting its row, so no row (-1) is selected. In
    // the other list the same click selects row 1.
    EXPECT_EQ(list()->selectedRow(), liveColumn() ? -1 : 1);
    // Row 1 is group 7, hence "U7". Offline there is no device to hear a command, so only the
    // selection is checked.
    if (live() && liveColumn()) {
        ASSERT_TRUE(TestSupport::waitFor([&] { return f.commands().contains("U7"); }));
    }
    ASSERT_TRUE(f.host().waitForIdle());
}

TEST_P(ListKinds, RenumbersAndStoresThenReloads)
{
    ASSERT_NO_FATAL_FAILURE(open());
    select(0);
    type(panel->properties()->NumberField(), "15");
    type(panel->properties()->NameField(), "Front truss");
    // The cell keeps the old number before the slash until the change is applied, so the row stays
    // where it is while the user types.
    EXPECT_EQ(list()->CellText(0, panel->numberColumn()), "00000003/15") << "the pending number";
    apply();
    ASSERT_TRUE(heardReloads(1));
    // A renumbering is stored as a new file and the removal of the old one, so both are waited
    // for; either alone could be seen halfway.
    ASSERT_TRUE(TestSupport::waitFor(
        [&] { return f.show.exists("groups/15.group") && !f.show.exists("groups/3.group"); }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return numbers().contains("00000015/-1"); }));
    ASSERT_TRUE(loaded());
    // Group 3 was the first row and is the last one as 15, which is why the selection is expected
    // in row 2 below.
    EXPECT_EQ(numbers(), QStringList({ "00000007/-1", "00000012/-1", "00000015/-1" }));
    EXPECT_EQ(names(), QStringList({ "Movers", "Back", "Front truss" }));
    // Reads the name from the file on the device, so a list that only changed its own copy of the
    // record would not pass.
    GroupResource stored(-1);
    stored.setStringValue(f.show.read("groups/15.group"));
    EXPECT_EQ(QString(stored.name), "Front truss");
    EXPECT_EQ(list()->selectedRow(), 2) << "the group is selected under its new number";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ListKinds,
                         ::testing::Values(ListMode { true, true }, ListMode { true, false },
                                           ListMode { false, true }, ListMode { false, false }),
                         ListModeName);

// Counts the device's messages, heard beside the panel.
class MessageCounter : public QObject, public WebSocketObserver
{
public:
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &) override
    {
        // The index operator adds a missing identifier with a count of 0, so the first message of
        // a kind makes it 1.
        ++heard[identifier];
    }
    QHash<quint32, int> heard;
};

// The device's list message re-lists while the window's show is the running
// show, with a live column to show it or without one.
class ListKindsLive : public ListKinds
{
};

TEST_P(ListKindsLive, TheListMessageRelistsWhileTheShowRuns)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(connectWebSocket());
    MessageCounter counter;
    f.show.controller.WebSocketObserverAdd(&counter, &f.form,
                                           { WebSocketMessages::STAT, WebSocketMessages::GRLC });
    // Written behind the list's back: the panel goes on showing three rows until something makes
    // it list the folder again.
    ASSERT_TRUE(f.show.write("groups/20.group", GroupFile(20, "Late")));
    const struct
    {
        const char *name;
        bool runs;
        // The order of the cases matters. Once group 20 has been listed the count stays at 4, so
        // the case that must not list again comes first.
        int rows;
    } cases[] = { { "another show runs", false, 3 }, { "this show runs", true, 4 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        f.host().active = c.runs;
        const int statuses = counter.heard.value(WebSocketMessages::STAT);
        const int lists = counter.heard.value(WebSocketMessages::GRLC);
        // The status goes before the list message, so that the panel has heard which show runs by
        // the time it decides whether to list again.
        ASSERT_TRUE(f.show.device.send("STAT"));
        ASSERT_TRUE(f.show.device.send("GRLC"));
        // Waits for the messages themselves and not for a change in the list, because in the first
        // case the right outcome is that nothing changes.
        ASSERT_TRUE(TestSupport::waitFor([&] {
            return counter.heard.value(WebSocketMessages::STAT) > statuses
                && counter.heard.value(WebSocketMessages::GRLC) > lists;
        }));
        EXPECT_EQ(panel->liveColumnVisible(), liveColumn() && c.runs);
        // A listing the message started has raised the indicator already.
        ASSERT_TRUE(loaded());
        EXPECT_EQ(list()->RowCount(), c.rows);
    }
    // The controller was given the address of a local object, so it is taken off the list while
    // that object still exists.
    f.show.controller.WebSocketObserverRemove(&counter, { WebSocketMessages::STAT, WebSocketMessages::GRLC });
}

// Only the live modes, as an offline list has no device to send it messages. The separate fixture
// class is what allows this shorter set of values.
INSTANTIATE_TEST_SUITE_P(Kinds, ListKindsLive,
                         ::testing::Values(ListMode { true, true }, ListMode { false, true }), ListModeName);

} // namespace
