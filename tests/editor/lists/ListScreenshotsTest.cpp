// Pictures of a resource list, the file browser, the web assets panel, the
// new cue stack prompt and the page and station menus, light and dark, for a
// person to look at; and every control of them named for assistive readers.
#include "EditorFixture.h"
#include "ResourceListFixture.h"
#include "TestFont.h"
#include "TestSupport.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "editor/dialogs/NewCueStackWindow.h"
#include "editor/lists/MVFileBrowserListBox.h"
#include "editor/lists/MVPageMenu.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/lists/MVStationMenu.h"
#include "editor/webassets/WebEditorPanel.h"
#include "show/records/PageResource.h"
#include "show/records/StationResource.h"
#include "show/records/TimerResource.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int kLoaded = TestSupport::kProgramWaitMs;

class ListPictures : public ::testing::Test
{
protected:
    // The font is installed before any widget exists, so that the pictures do not depend on the
    // fonts of the machine. The files are all written before the lists that read them are made.
    void SetUp() override
    {
        TestFont::Install();
        ASSERT_TRUE(f.start(true));
        // Three timers are written, but widgets() removes number 2 before it is loaded, so the
        // list shows a failed record beside two good ones.
        for (qint64 id : { 1, 2, 12 }) {
            TimerResource timer(id);
            timer.name = QStringLiteral("Timer %1").arg(id);
            ASSERT_TRUE(f.show.write(QStringLiteral("timers/%1.timer").arg(id), timer.StringValue()));
        }
        ASSERT_TRUE(f.show.write("web/page.html", QByteArray(2300, 'x')));
        ASSERT_TRUE(f.show.write("web/css/site.css", "body {}"));
        ASSERT_TRUE(f.show.write("web/logo.png", QByteArray(48000, 'p')));
        ASSERT_TRUE(f.show.write("stations/1/station.cfg", StationResource().StringValue()));
        ASSERT_TRUE(f.show.write("stations/1/p1/0.page", PageResource().StringValue()));
    }
    void TearDown() override { EXPECT_TRUE(f.host().waitForIdle()); }

    // The widgets to picture, each shown and filled.
    QList<QPair<QString, QWidget *>> widgets()
    {
        auto *timers = new MVResourceListBox(&f.form);
        timers->setAccessibleName("Timers");
        // Kept in the fixture and not in this function, because the list goes on using its owner
        // after widgets() returns.
        owner = std::make_unique<TimerOwner>(timers);
        timers->setHeadings({ "Number", "Name" });
        timers->setColumnWidths("72,*");
        timers->setMorvantis(&f.show.controller);
        timers->setEditorWindow(f.show.host.get());
        timers->setGeometry(0, 0, 640, 420);
        // Runs after the folder has been listed and before the records are read, so timer 2 has a
        // row but no file. Of three timers, two load and one fails, which is what the wait below
        // looks for.
        owner->beforeChain = [this] { QFile::remove(f.show.file("timers/2.timer")); };
        timers->RefreshListing(12);
        // Each wait is bounded for a loaded machine; the events come as soon as the files are read.
        EXPECT_TRUE(
            TestSupport::waitFor([&] { return owner->loaded.size() == 2 && owner->failed.size() == 1; }, kLoaded));

        auto *panel = new WebEditorPanel;
        // The spy is set up before the panel is shown, since showing it starts the listing and the
        // signal could otherwise be missed.
        QSignalSpy browsed(panel->ObjectList(), &MVFileBrowserListBox::DirectoryUpdated);
        f.view->ShowPanel(panel, {});
        EXPECT_TRUE(TestSupport::waitForSignal(browsed, 1, kLoaded));
        // Opening a row brings a further update, so the wait needs a count higher than the one
        // reached so far.
        const int expanded = int(browsed.size());
        // Folders sort first, so row 0 is "css" and, once it is open, row 1 is the site.css inside
        // it.
        panel->ObjectList()->setRowExpanded(0, true);
        EXPECT_TRUE(TestSupport::waitFor([&] { return browsed.size() > expanded; }, kLoaded));
        panel->ObjectList()->setSelectedRow(1);
        panel->ObjectList()->SendListCaption();

        auto *pages = menu<MVPageMenu>("stations/1/", QStringLiteral("Page %1"));
        auto *stations = menu<MVStationMenu>("stations/", QStringLiteral("Station %1"));

        auto *prompt = new NewCueStackWindow(true, &f.form);
        prompt->show();
        // Sent as key presses and not set as text, so the field handles the input as it would a
        // person's typing.
        QTest::keyClicks(prompt->NameField(), "../Intro");
        // The first of each pair becomes part of the picture's file name and is printed when a
        // control has no name.
        return { { "resource-list", timers }, { "web-assets", f.view }, { "new-cue-stack", prompt },
                 { "page-menu", pages },         { "station-menu", stations } };
    }
    // A filled menu of the kind, its rows named as an owner names them.
    template<class Menu> Menu *menu(const QString &folder, const QString &rowText)
    {
        auto *menu = new Menu(&f.form);
        menu->path = folder;
        // Captures the text by value, because the menu calls this handler long after the
        // function's parameters are gone.
        menu->menuHandlers.GetRowText = [rowText](const ResourcePtr &res) { return rowText.arg(res->resID); };
        menu->setMorvantis(&f.show.controller);
        menu->setEditorWindow(f.show.host.get());
        menu->setGeometry(0, 0, 200, 28);
        menu->show();
        // Has to be listening before RefreshListing(), or a quick answer would be lost and the
        // wait would run out.
        QSignalSpy listed(menu, &MVResourceMenu::DirectoryUpdated);
        menu->RefreshListing(1);
        EXPECT_TRUE(TestSupport::waitForSignal(listed, 1, kLoaded));
        return menu;
    }

    EditorFixture f;
    // Declared after the fixture, so it is destroyed before the form and the list it was made for.
    std::unique_ptr<TimerOwner> owner;
};

TEST_F(ListPictures, Screenshots)
{
    const auto shots = widgets();
    for (const auto &[name, widget] : shots) {
        // Several of the widgets share one form and lie over each other at its top left corner, so
        // each is brought to the front for its picture.
        widget->raise();
        TestSupport::saveInEachAppearance(*widget, QStringLiteral("lists-") + name);
    }
}

TEST_F(ListPictures, EveryControlIsNamedForAssistiveReaders)
{
    // Switches accessibility on, as no assistive reader is running during the test.
    QAccessible::setActive(true);
    for (const auto &[name, widget] : widgets()) {
        QList<QWidget *> controls = widget->findChildren<QWidget *>();
        // findChildren() leaves out the widget itself, and the lists and menus are themselves
        // controls to check.
        controls << widget;
        for (QWidget *control : controls) {
            // Only controls a person can operate need a name; labels and plain containers are
            // skipped.
            if (!(qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control)
                  || qobject_cast<SuperListBox *>(control) || qobject_cast<SuperSpriteButton *>(control)
                  || qobject_cast<SuperPopupMenu *>(control)))
                continue;
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(face, nullptr);
            // Trimmed, so a name made of spaces counts as missing.
            EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty())
                << qPrintable(name) << ": " << control->metaObject()->className() << " "
                << qPrintable(control->objectName());
        }
    }
}

} // namespace
