// Pictures of the stations editor for a person to look at (OV_SCREENSHOT_DIR;
// QT_SCALE_FACTOR=2 doubles them), light and dark: a paged station, a button's
// form, the layout item, the empty state; and its painted and icon-only
// controls named for assistive readers.
#include "EditorFixture.h"
#include "StationsShow.h"
#include "TestFont.h"
#include "TestSupport.h"

#include "controls/buttons/SuperSpriteButton.h"
#include "editor/filequeue/FileQueue.h"
#include "editor/lists/MVPageMenu.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/lists/MVStationMenu.h"
#include "editors/stations/StationsEditorPanel.h"

#include <QAccessible>
#include <QLabel>

namespace {

// Each test runs on a new fixture object, so no show or panel carries over from one picture to the
// next. The panel pointer stays null until open() has run; every other helper here reads it.
class StationsEditorPictures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestFont::Install();
        ASSERT_TRUE(f.start(false));
        f.form.resize(1000, 700);
        f.view->setGeometry(0, 0, 1000, 700);
    }
    // Runs before f is destroyed, so file work still under way in the host ends while the fixture
    // it belongs to exists.
    void TearDown() override { EXPECT_TRUE(f.host().waitForIdle()); }
    // The show's files are written before the panel is made, so its first listing already finds
    // them. A failed ASSERT leaves only this function, which is why the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    void open(bool withStations)
    {
        if (withStations)
            ASSERT_TRUE(StationsShow::Write(f.show));
        else
            ASSERT_TRUE(f.show.mkpath("stations"));
        panel = new StationsEditorPanel;
        f.view->ShowPanel(panel, {});
        ASSERT_TRUE(idle());
    }
    // Polls until one pass finds everything quiet together: the host, the file queue, the button
    // listing, the properties, and the rows of both menus and the list. One dirty row is enough to
    // fail the pass and start the next from the top.
    bool idle()
    {
        return TestSupport::waitFor([&] {
            // The zero makes this a mere look at the host's state; the waiting is left to waitFor.
            if (!f.host().waitForIdle(0) || !panel->fileQueue()->idle() || panel->buttonListingPending()
                || panel->propertiesHeld())
                return false;
            for (MVResourceMenu *menu :
                 std::initializer_list<MVResourceMenu *> { panel->StationMenu(), panel->PageMenu() })
                for (int row = 0; row < menu->count(); ++row)
                    if (menu->rowData(row)->dirty)
                        return false;
            for (int row = 0; row < panel->NavigationList()->RowCount(); ++row) {
                const auto data = panel->NavigationList()->RowData(row).value<MVResourceListRowDataRef>();
                // A row whose data holds no resource reference is passed over and cannot hold up
                // the wait.
                if (data && (data->dirty || data->loading))
                    return false;
            }
            return true;
        });
    }
    // Fits only a station with two pages, such as station 2 of StationsShow::Write. The page count
    // is awaited before idle(), which could otherwise pass before the pages are listed.
    void choose(qint64 number)
    {
        panel->StationMenu()->SelectRowWithID(number);
        panel->ShowStation(number);
        ASSERT_TRUE(TestSupport::waitFor([&] { return panel->PageMenu()->count() == 2; }));
        ASSERT_TRUE(idle());
    }

    EditorFixture f;
    StationsEditorPanel *panel = nullptr;
};

TEST_F(StationsEditorPictures, Screenshots)
{
    ASSERT_NO_FATAL_FAILURE(open(true));
    // Stations 0 and 2 make the two rows.
    ASSERT_TRUE(TestSupport::waitFor([&] { return panel->StationMenu()->count() == 2; }));
    ASSERT_TRUE(idle());
    TestSupport::saveInEachAppearance(f.form, QStringLiteral("stations-unpaged"));
    choose(2);
    TestSupport::saveInEachAppearance(f.form, QStringLiteral("stations-paged"));
    // A button's form, once its fresh copy has come.
    const int button = panel->NavigationList()->FindRowByName(QStringLiteral("0001/-1: Up"), 0);
    ASSERT_GE(button, 0);
    panel->NavigationList()->setSelectedRow(button);
    // The signal is sent by hand so that the panel reacts to the new row as to a user's choice.
    emit panel->NavigationList()->UserChanged();
    ASSERT_TRUE(idle());
    TestSupport::saveInEachAppearance(f.form, QStringLiteral("stations-button"));
    const int layout = panel->NavigationList()->FindRowByName(QStringLiteral("Layout"), 0);
    ASSERT_GE(layout, 0);
    panel->NavigationList()->setSelectedRow(layout);
    emit panel->NavigationList()->UserChanged();
    TestSupport::saveInEachAppearance(f.form, QStringLiteral("stations-layout"));
}

TEST_F(StationsEditorPictures, EmptyShow)
{
    ASSERT_NO_FATAL_FAILURE(open(false));
    TestSupport::saveInEachAppearance(f.form, QStringLiteral("stations-empty"));
    EXPECT_EQ(panel->NavigationList()->RowCount(), 0);
}

TEST_F(StationsEditorPictures, IconButtonsAreNamedForAssistiveReaders)
{
    QAccessible::setActive(true);
    ASSERT_NO_FATAL_FAILURE(open(true));
    int checked = 0;
    for (SuperSpriteButton *button : panel->findChildren<SuperSpriteButton *>()) {
        // findChildren follows object ownership, which can cross into other windows, so buttons in
        // a separate top-level window are left out.
        if (button->parentWidget() != nullptr && button->window() != panel->window())
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty()) << qPrintable(button->objectName());
        ++checked;
    }
    // Without a lower bound, a panel in which no button was found would pass the loop unchecked.
    EXPECT_GE(checked, 6);
    // The page menu is named by its caption.
    EXPECT_EQ(panel->PageLabel()->buddy(), panel->PageMenu());
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(panel->NavigationList());
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->text(QAccessible::Name).isEmpty());
}

} // namespace
