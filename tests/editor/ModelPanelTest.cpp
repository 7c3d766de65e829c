// The preferred model page inside a container panel of show.cfg, as the
// hardware settings will host it, live at the device double and offline.
#include "EditorFixture.h"
#include "ReaderListening.h"
#include "TestSupport.h"
#include "controls/display/StatusBubbleControl.h"
#include "controls/lists/SuperListBox.h"
#include "device/DeviceExtensions.h"
#include "editor/config/ModelEditorPanel.h"
#include "editor/panels/EditorPanelScrollContainer.h"
#include "show/config/ShowConfig.h"

#include <QAccessible>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A container of show.cfg with one page, which it lets write and apply first.
class Container : public MVConfigEditorPanel
{
public:
    // The layout has no margins, so the page gets the container's full width; the test of the
    // descriptions relies on this when it resizes the container.
    Container()
        : host(new EditorPanelScrollContainer(this))
    {
        path = QStringLiteral("/show.cfg");
        resize(640, 540);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(host);
    }
    void CopyFromFields(const QVariant &) override { host->NotifyCopyFromFields({}); }
    // The first call with a tree creates the page, and later calls are passed on to it. A call
    // before the file has come finds no tree and does nothing, so no page is made from an empty
    // state.
    void CopyToFields(const QVariant &data, bool flag) override
    {
        if (!config())
            return;
        if (!host->currentPanel()) {
            // The host gets the controller, the window and the parent before ShowPanel, so the
            // page has them when it is first shown. The return leaves this first fill to
            // ShowPanel.
            host->setMorvantis(morvantis());
            host->setEditorWindow(editorWindow());
            host->parentPanel = this;
            host->ShowPanel(new ModelEditorPanel, {}, 0, 0);
            return;
        }
        host->NotifyCopyToFields(data, flag);
    }
    // The page applies first so that its choice is in place before the base class stores the tree.
    // The cast gives null while no page is shown, and then only the base class runs.
    void ApplyChanges() override
    {
        if (auto *page = dynamic_cast<ApplyRevertDelegate *>(host->currentPanel()))
            page->DoApply();
        MVConfigEditorPanel::ApplyChanges();
    }
    // Null until the page has been created; the wait in open() relies on that.
    ModelEditorPanel *page() const { return qobject_cast<ModelEditorPanel *>(host->currentPanel()); }
    EditorPanelScrollContainer *host;
};

class ModelPanel : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(f.start(GetParam()));
        // 0x2042 is 8258, while the matching row has 8256, or 0x2040, so comparing the two numbers
        // directly would find no live model. It is set before a panel is opened, so that the page
        // sees it from the start.
        f.show.controller.model = 0x2042; // a Morvantis 3 Base, revision 4
    }
    void TearDown() override { EXPECT_TRUE(f.host().waitForIdle()); }

    // The page is fetched again on each poll, because it is only created once the container's file
    // has arrived.
    ModelEditorPanel *open(const QByteArray &text)
    {
        EXPECT_TRUE(f.show.write("show.cfg", text));
        container = new Container;
        f.view->ShowPanel(container, {});
        EXPECT_TRUE(TestSupport::waitFor([&] { return container->page() && container->page()->loaded(); }));
        return container->page();
    }
    // Returns every ticked row and not just the first, so comparing with a list of one also
    // catches a tick left behind on another row.
    QList<int> ticked(ModelEditorPanel *page) const
    {
        QList<int> rows;
        for (int row = 0; row < page->ModelList()->RowCount(); ++row)
            if (page->RowTicked(row))
                rows << row;
        return rows;
    }
    // A row outside the view has its rectangle outside the viewport, and the click would miss it,
    // hence the scroll first. Column 2 holds the text, so this also shows that a click need not
    // hit the check box.
    void click(ModelEditorPanel *page, int row)
    {
        page->ModelList()->scrollTo(page->ModelList()->listModel()->index(row, 0));
        QTest::mouseClick(page->ModelList()->viewport(), Qt::LeftButton, {},
                          page->ModelList()->CellRect(row, 2).center());
    }

    EditorFixture f;
    Container *container = nullptr;
};

} // namespace

TEST_P(ModelPanel, ListsElevenModelsAndTicksTheConfiguredOne)
{
    struct Row
    {
        QByteArray config;
        int ticked;
    };
    // Row 10 stands for no particular model: both a missing entry and 0 tick it. 8256 is row 4 and
    // 208 is row 3, so the rows do not follow the order of the numbers.
    for (const Row &row : { Row { "dmx = { };\n", 10 }, Row { "preferredModel = 0;\n", 10 },
                            Row { "preferredModel = 8256;\n", 4 }, Row { "preferredModel = 208;\n", 3 } }) {
        ModelEditorPanel *page = open(row.config);
        ASSERT_EQ(page->ModelList()->RowCount(), 11);
        EXPECT_EQ(ticked(page), QList<int> { row.ticked }) << row.config.constData();
        EXPECT_FALSE(container->touched());
        f.view->ShowPanel(nullptr, {});
    }
}

TEST_P(ModelPanel, PickingARowTicksItAndTouchesTheContainerWhenItDiffers)
{
    ModelEditorPanel *page = open("preferredModel = 8256;\n");
    // Row 4 is the model in the file, so picking it changes nothing, and going back to it after
    // row 0 clears the touched state. Row 9 comes last, so its model, 8208, is the one stored
    // below.
    const QList<std::pair<int, bool>> picks { { 4, false }, { 0, true }, { 4, false }, { 9, true } };
    for (const auto &[row, touched] : picks) {
        click(page, row);
        EXPECT_EQ(ticked(page), QList<int> { row });
        EXPECT_EQ(page->ModelList()->selectedRow(), -1) << "no row stays selected";
        EXPECT_EQ(container->touched(), touched) << row;
    }
    QTest::keyClick(page->ModelList(), Qt::Key_Up);
    EXPECT_EQ(ticked(page), QList<int> { 9 }) << "keys change nothing";
    container->ApplyChanges();
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_TRUE(f.show.read("show.cfg").contains("preferredModel = 8208;"));
}

TEST_P(ModelPanel, TheBubbleComparesTheAppliedModelWithTheLiveHardware)
{
    ModelEditorPanel *page = open("preferredModel = 8256;\n");
    StatusBubbleControl *bubble = page->StatusBubble();
    // Offline the bubble is hidden and there is nothing further to compare, so the test ends here.
    if (!GetParam()) {
        EXPECT_TRUE(bubble->isHidden()) << "an offline show has no live hardware";
        return;
    }
    ASSERT_FALSE(bubble->isHidden());
    EXPECT_EQ(bubble->caption(), "Selected model matches live hardware.");
    EXPECT_EQ(bubble->status, 0);
    click(page, 5);
    EXPECT_EQ(bubble->caption(), "Selected model matches live hardware.") << "until Apply";
    // The caption is checked directly afterwards without a wait: the bubble follows the applied
    // choice and not the end of the store.
    container->ApplyChanges();
    EXPECT_EQ(bubble->caption(), "Selected model does not match live hardware.");
    EXPECT_EQ(bubble->status, 1);
}

// A value no row shows stays in the file until the user picks a row.
TEST_P(ModelPanel, AnUnlistedModelSurvivesAnotherEdit)
{
    // 4096 belongs to no row, so the generic row 10 is ticked in its place, although that row's
    // own value is 0.
    ModelEditorPanel *page = open("preferredModel = 4096;\ndmx = { channelCount = 512; };\n");
    EXPECT_EQ(ticked(page), QList<int> { 10 });
    EXPECT_FALSE(container->touched());
    // Changes another entry without going through the page. CheckTouched has to be called by hand,
    // as no field does it here.
    container->config()->SetIntValue("dmx,channelCount", 1024);
    container->CheckTouched();
    // This runs the page's DoApply too. With no row picked it must leave 4096 alone and not write
    // the 0 of the row it shows as ticked.
    container->ApplyChanges();
    ASSERT_TRUE(f.host().waitForIdle());
    const QByteArray stored = f.show.read("show.cfg");
    EXPECT_TRUE(stored.contains("preferredModel = 4096;")) << stored.constData();
    EXPECT_TRUE(stored.contains("channelCount = 1024;"));
    // Row 10 is already ticked, but an actual click on it is a choice: the value goes from 4096 to
    // 0, and the container becomes touched.
    click(page, 10);
    EXPECT_TRUE(container->touched()) << "the generic row is a choice of its own";
    container->ApplyChanges();
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_TRUE(f.show.read("show.cfg").contains("preferredModel = 0;"));
}

TEST_P(ModelPanel, RevertGoesBackToTheModelRead)
{
    ModelEditorPanel *page = open("preferredModel = 176;\n");
    click(page, 7);
    ASSERT_TRUE(container->touched());
    // The page drops its choice before the container rebuilds the tree, in the same order as
    // applying. 176 is row 1, which is ticked again below.
    page->DoRevert();
    container->RevertConfig();
    EXPECT_EQ(ticked(page), QList<int> { 1 });
    EXPECT_FALSE(container->touched());
}

namespace {

// How far a cell's painting inks: its lowest pixel row and its rightmost
// column, drawn on a canvas three cells high and wide so that whatever runs
// past the cell is seen; -1 for none.
QPoint InkedExtent(SuperListBox *list, int row, int column)
{
    const QSize cell = list->CellRect(row, column).size();
    QImage canvas(3 * cell.width(), 3 * cell.height(), QImage::Format_ARGB32_Premultiplied);
    // On a transparent canvas every pixel with some alpha was painted by the handler, whatever its
    // colour.
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        // A painter on an image does not start with the list's font, and text measured in another
        // font would wrap and end elsewhere.
        painter.setFont(list->font());
        list->handlers.PaintCellText(&painter, row, column, 0, 0, false);
    }
    QPoint extent(-1, -1);
    // Rows are read from the top down, so the last row with ink is the lowest and y is simply
    // overwritten; x needs the maximum, as a later row can be shorter. With no ink, both stay at
    // -1.
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (qAlpha(canvas.pixel(x, y)) != 0)
                extent = QPoint(std::max(extent.x(), x), y);
    return extent;
}

// Gives a readable text when the list offers no table or no cell, so a comparison fails with a
// message and not on a null pointer.
QString Heard(QWidget *list, int row, int column)
{
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(list);
    QAccessibleTableInterface *table = reader ? reader->tableInterface() : nullptr;
    QAccessibleInterface *cell = table ? table->cellAt(row, column) : nullptr;
    return cell ? cell->text(QAccessible::Name) : QStringLiteral("(no cell)");
}

} // namespace

// The rows' check boxes, ticked or not, show on the list in both appearances:
// their edge stands out from the list's background as a control must (3:1).
TEST_P(ModelPanel, TheCheckBoxesShowOnTheListInBothAppearances)
{
    ModelEditorPanel *page = open("preferredModel = 8256;\n");
    SuperListBox *list = page->ModelList();
    ASSERT_EQ(ticked(page).size(), 1);
    TestSupport::inEachAppearance([&](const QString &look) {
        QWidget *viewport = list->viewport();
        QImage shot(viewport->size(), QImage::Format_ARGB32_Premultiplied);
        viewport->render(&shot);
        for (int row = 0; row < list->RowCount(); ++row) {
            // Rows that are only partly in the view are skipped, since a box cut off at the edge
            // would not give a fair reading.
            const QRect cell = list->CellRect(row, 0);
            if (!viewport->rect().contains(cell))
                continue;
            // The box and a margin of the row around it.
            const QRect box(cell.center() - QPoint(12, 12), QSize(24, 24));
            EXPECT_GE(TestSupport::strongestContrast(shot, box), 3.0)
                << look.toStdString() << " row " << row << (page->RowTicked(row) ? " (ticked)" : "");
        }
    });
}

// Each description is painted whole inside its row at the design's width, at
// wider ones and at about the 440 px the hardware settings leave the page in
// an 800 x 600 window, where four lines no longer hold it; and a reader hears
// what the row shows.
TEST_P(ModelPanel, EveryDescriptionIsShownWholeAndReadAsShown)
{
    ModelEditorPanel *page = open("preferredModel = 8256;\n");
    SuperListBox *list = page->ModelList();
    // The container starts at 640; the other widths lie just below it, far above it and at the
    // narrow end, where the text wraps into more lines.
    for (int width : { 620, 640, 1120, 460 }) {
        container->resize(width, 540);
        // The layout passes a new size on through posted events, so without this the rows could
        // still be measured at the previous width.
        QCoreApplication::processEvents();
        for (int row = 0; row < list->RowCount(); ++row) {
            const qint64 model = list->RowData(row).toLongLong();
            const QPoint inked = InkedExtent(list, row, 2);
            const QSize cell = list->CellRect(row, 2).size();
            // An empty cell gives -1, which would pass both checks below it; this makes sure that
            // something was painted below the top of the row.
            ASSERT_GT(inked.y(), 20) << "row " << row << " painted no description";
            EXPECT_LT(inked.y(), cell.height())
                << DeviceExtensions::GetModelFromID(model).toStdString() << " at a page " << width
                << " wide: its description runs past its row of " << cell.height();
            EXPECT_LT(inked.x(), cell.width())
                << DeviceExtensions::GetModelFromID(model).toStdString() << " at a page " << width
                << " wide: its text runs past its cell of " << cell.width();
        }
        if (width == 1120) {
            // Narrow pages may have taller rows, so the height is fixed only at the width where no
            // description needs more.
            EXPECT_EQ(list->defaultRowHeight(), 100) << "the design's rows where every description fits";
        }
    }
    const bool live = GetParam();
    for (int row = 0; row < list->RowCount(); ++row) {
        // The expected text is built from the row's own model number, so it follows the list's
        // order without a second table. Only live does the row for 8256 carry the (LIVE) mark.
        const qint64 model = list->RowData(row).toLongLong();
        const QString title = DeviceExtensions::GetModelFromID(model) + ' '
            + DeviceExtensions::GetNameFromID(model) + (live && model == 8256 ? "  (LIVE)" : "");
        EXPECT_EQ(Heard(list, row, 2), title + '\n' + DeviceExtensions::GetDescriptionFromID(model));
    }
}

// A keyboard user chooses the model: an arrow moves the keys from row to row
// and ticks nothing (browsing changes no model), Space ticks the row with the
// keys as a click does; readers hear every row as checkable, and which is ticked.
TEST_P(ModelPanel, SpaceTicksTheRowWithTheKeysAndReadersHearTheTick)
{
    ModelEditorPanel *page = open("preferredModel = 8256;\n");
    SuperListBox *list = page->ModelList();
    ReaderListening reader;
    QAccessibleInterface *listReader = QAccessible::queryAccessibleInterface(list);
    QAccessibleTableInterface *table = listReader ? listReader->tableInterface() : nullptr;
    ASSERT_NE(table, nullptr);
    // Puts both states into one string, so a cell that is ticked but not announced as checkable
    // reads "not checkable checked" and fails the same comparison.
    const auto heard = [&](int row, int column) {
        QAccessibleInterface *cell = table->cellAt(row, column);
        if (!cell)
            return std::string("(no cell)");
        const QAccessible::State state = cell->state();
        return std::string(state.checkable ? "" : "not checkable ") + (state.checked ? "checked" : "unchecked");
    };
    // Each column has to tell the tick, since a reader may stand on any cell of the row and not
    // only on the one with the box.
    for (int column : { 0, 1, 2 }) {
        EXPECT_EQ(heard(4, column), "checked") << "the ticked row, column " << column;
        EXPECT_EQ(heard(0, column), "unchecked") << "another row, column " << column;
    }
    EXPECT_EQ(Heard(list, 4, 0), Heard(list, 4, 2)) << "the box reads as its row";

    // Focus arrives as it does with the Tab key. The current row, which the keys move, is separate
    // from the selected row, which stays at -1 throughout.
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list->hasFocus());
    EXPECT_EQ(list->currentIndex().row(), 4) << "the keys come in on the ticked row";
    EXPECT_EQ(list->selectedRow(), -1);
    // From row 4 two steps down lead to 6 and one step up to 5, a row other than the ticked one,
    // so that Space has something to change.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentIndex().row(), 6) << "the keys moved down two rows";
    EXPECT_EQ(ticked(page), QList<int> { 4 }) << "browsing ticks nothing";
    EXPECT_FALSE(container->touched());
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->currentIndex().row(), 5);

    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(ticked(page), QList<int> { 5 }) << "Space ticks the row with the keys";
    EXPECT_EQ(list->selectedRow(), -1) << "no row stays selected";
    EXPECT_TRUE(container->touched());
    EXPECT_EQ(heard(5, 2), "checked");
    EXPECT_EQ(heard(4, 2), "unchecked");
    // Ticking must not reset the current row, or the next arrow key would start from somewhere
    // else; the Up key below counts on row 5.
    EXPECT_EQ(list->currentIndex().row(), 5) << "the keys stay on the ticked row";

    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(ticked(page), QList<int> { 4 });
    // Row 4 holds the model in the file, so ticking it by key clears the touched state just as a
    // click does.
    EXPECT_FALSE(container->touched()) << "the model read is ticked again";
    // Other keys act on nothing.
    QTest::keyClick(list, Qt::Key_End);
    QTest::keyClick(list, Qt::Key_Return);
    // A letter starts Qt's search by typing in an item view, which could move the current row;
    // even then the tick has to stay where it is.
    QTest::keyClicks(list, QStringLiteral("m"));
    EXPECT_EQ(ticked(page), QList<int> { 4 });
}

INSTANTIATE_TEST_SUITE_P(Show, ModelPanel, ::testing::Bool(), ModeName);
