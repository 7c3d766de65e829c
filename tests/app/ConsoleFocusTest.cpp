// The running show's editor window with its real consoles, by keys and by
// the mouse: Tab and Shift+Tab from a console's command input reach the
// sidebar and the keys typed next go there, also where they open a device
// page, while a click on the sidebar leaves the keys in the command input;
// a screen reader is told where the keys are each time.
#include "ReaderListening.h"
#include "RunningShowFixture.h"

#include "app/HTMLViewPlugin.h"
#include "app/StartUp.h"
#include "controls/HTMLView.h"
#include "controls/sourcelist/SourceList.h"
#include "controls/sourcelist/SourceListItem.h"
#include "editor/panels/MVEditorPanel.h"
#include "tools/consoles/ConsoleContainer.h"
#include "tools/consoles/ConsoleInputField.h"
#include "controls/web/WebLibPage.h"
#include "tools/liveview/LiveWebViewPanel.h"
#include "TestSupport.h"

#include <QLabel>

#include <QAccessible>
#include <QApplication>
#include <QTest>

namespace {

class ConsoleFocus : public RunningShowFixture
{
protected:
    void SetUp() override
    {
        RunningShowFixture::SetUp();
        StartUp::InstallConsoleHooks();
        // The running show brings its console up as the user left it: shown.
        PreferencesModule::SetBooleanValue(QStringLiteral("ConsoleVisible"), true);
        open();
        if (HasFatalFailure())
            return;
        window->resize(1280, 800);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, TestSupport::kProgramWaitMs));
        ASSERT_TRUE(window->IsConsoleVisible());
        console = window->findChild<ConsoleContainer *>();
        ASSERT_TRUE(console);
    }

    // The window of the show opened afresh: no device page shown yet.
    void Reopen()
    {
        window->close();
        ASSERT_TRUE(waitForWindows(0));
        app->InvokeEditorWindow(controller, QStringLiteral("shows/Demo/"));
        ASSERT_TRUE(waitForWindows(1));
        window = qobject_cast<EditorWindow *>(app->mEditorWindowList[0].editorWindow);
        ASSERT_TRUE(window);
        window->resize(1280, 800);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, TestSupport::kProgramWaitMs));
        ASSERT_TRUE(window->IsConsoleVisible());
        console = window->findChild<ConsoleContainer *>();
        ASSERT_TRUE(console);
    }

    // The device page shown has loaded from the device and shows (nothing
    // to wait for on another page).
    bool DevicePageShown()
    {
        auto *live = qobject_cast<LiveWebViewPanel *>(window->currentPanel());
        if (live && qstrcmp(live->WebLibView()->metaObject()->className(), "WebLibViewer") != 0)
            return false;
        return !live
            || TestSupport::waitFor([&] { return window->currentPanel() == live && live->WebLibView()->isVisible(); });
    }

    // The console of kind (1 Dravish, 2 JavaScript) with the keys in its input.
    ConsoleInputField *Command(int kind)
    {
        window->EditConsole(kind);
        ConsoleInputField *field = kind == 1 ? console->DravishInputField() : console->JavaScriptInputField();
        EXPECT_EQ(QApplication::focusWidget(), field);
        return field;
    }

    ConsoleContainer *console = nullptr;
};

// The same with the program's web views: the device pages and the JavaScript
// console's page load in the engine, from the device double.
class ConsoleFocusWithPages : public ConsoleFocus
{
protected:
    void SetUp() override
    {
        HTMLViewPlugin::Install({ QStringLiteral(OV_WEB_VIEWS_FOLDER) });
        ConsoleFocus::SetUp();
    }

    void TearDown() override
    {
        ConsoleFocus::TearDown();
        WebLibPage::SetMaker(nullptr);
        HTMLView::SetMaker(nullptr);
    }
};

QString FocusName()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("(none)");
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(focus);
    const QString spoken = reader ? reader->text(QAccessible::Name) : QString();
    return focus->objectName() + QStringLiteral(" \"") + spoken + u'"';
}

} // namespace

// The key a reader presses to leave each console's input for the sidebar
// moves the keys there and they stay: what is typed next chooses in the
// sidebar and never reaches the command (nor, by Return, the controller).
TEST_F(ConsoleFocus, TabAndShiftTabFromTheCommandReachTheSidebarAndStay)
{
    const struct
    {
        const char *name;
        int kind;
        Qt::Key key;
        const char *row;
        const char *page;
    } cases[] = {
        { "Dravish, Tab", 1, Qt::Key_Tab, "Hardware", "HardwareEditorPanel" },
        { "JavaScript, Shift+Tab", 2, Qt::Key_Backtab, "Timers", "TimersEditorPanel" },
    };
    SourceList *sidebar = window->sourceList();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ConsoleInputField *field = Command(c.kind);
        ASSERT_EQ(QApplication::focusWidget(), field);
        field->clear();
        // The sidebar's typed name starts afresh, as after a pause.
        sidebar->keyboardSearch(QString());
        // The clock stands still: the sidebar takes the focus within the moment a click would.
        QTest::keyClick(field, c.key);
        EXPECT_EQ(QApplication::focusWidget(), sidebar) << "the focus is on " << qPrintable(FocusName());
        EXPECT_EQ(sidebar->accessibleName(), QStringLiteral("Sidebar"));
        QCoreApplication::processEvents();
        EXPECT_TRUE(sidebar->hasFocus()) << "taken back by " << qPrintable(FocusName());
        // Typed, a name chooses its row and shows its page (a page that keeps
        // the keys where they are).
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.row));
        EXPECT_EQ(field->text().toStdString(), "") << "the keys went to the command";
        EXPECT_TRUE(sidebar->hasFocus()) << "the focus is on " << qPrintable(FocusName());
        const SourceListItem::Ptr chosen = sidebar->SelectedItem();
        EXPECT_EQ(chosen ? chosen->Name.toStdString() : "(none)", c.row) << "the sidebar heard the keys";
        MVEditorPanel *page = window->currentPanel();
        EXPECT_STREQ(page ? page->metaObject()->className() : "(no page)", c.page) << "the page of the chosen row";
    }
}

// In a window opened afresh nothing is chosen: Tab or Shift+Tab from a
// command reaches the sidebar standing on its first heading, and a reader
// hears the sidebar, not the heading as if it were a row to choose.
TEST_F(ConsoleFocus, LeavingTheCommandForAFreshSidebarIsHeardAsTheSidebarNotItsHeading)
{
    const struct
    {
        const char *name;
        int kind;
        Qt::Key key;
    } cases[] = {
        { "Dravish, Tab", 1, Qt::Key_Tab },
        { "JavaScript, Shift+Tab", 2, Qt::Key_Backtab },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Reopen());
        SourceList *sidebar = window->sourceList();
        ASSERT_FALSE(sidebar->SelectedItem()) << "a fresh window has chosen nothing";
        ConsoleInputField *field = Command(c.kind);
        ASSERT_EQ(QApplication::focusWidget(), field);
        const ReaderListening reader;
        QTest::keyClick(field, c.key);
        ASSERT_EQ(QApplication::focusWidget(), sidebar) << "the focus is on " << qPrintable(FocusName());
        QCoreApplication::processEvents();
        EXPECT_EQ(ReaderListening::heard().join(QStringLiteral(" | ")).toStdString(), "Sidebar");
        // The first item is where Down leads, and it is heard.
        QTest::keyClick(sidebar, Qt::Key_Down);
        const SourceListItem::Ptr chosen = sidebar->SelectedItem();
        ASSERT_TRUE(chosen);
        EXPECT_EQ(ReaderListening::last(), chosen->Name);
    }
}

// A click on a sidebar row while typing a command chooses the row's page and
// leaves the keys in the command input, as the console keeps them.
TEST_F(ConsoleFocus, AClickOnTheSidebarLeavesTheKeysInTheCommand)
{
    SourceList *sidebar = window->sourceList();
    for (const int kind : { 1, 2 }) {
        SCOPED_TRACE(kind == 1 ? "Dravish" : "JavaScript");
        ConsoleInputField *field = Command(kind);
        ASSERT_EQ(QApplication::focusWidget(), field);
        field->setText(QStringLiteral("Go"));
        const int row = sidebar->RowNumberOfItem(sidebar->ChildWithParent(QStringLiteral("Hardware"), QStringLiteral("SETTINGS")));
        ASSERT_GE(row, 0);
        const QRect place = sidebar->visualRect(sidebar->model()->index(int(row), 0));
        QTest::mouseClick(sidebar->viewport(), Qt::LeftButton, {}, place.center());
        EXPECT_EQ(QApplication::focusWidget(), field) << "the focus is on " << qPrintable(FocusName());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" 1"));
        EXPECT_EQ(field->text().toStdString(), "Go 1");
    }
}

// The window's first device page chosen by a key on the sidebar (a typed
// name, Down, Home) leaves the keys there, where the reader was told they
// are: the command typed into next stays empty, and its Return never goes.
TEST_F(ConsoleFocusWithPages, AKeyOnTheSidebarThatOpensADevicePageLeavesTheKeysThere)
{
    const struct
    {
        const char *name;
        int kind;
        Qt::Key leave;
        const char *typed;
        Qt::Key key;
        const char *row;
    } cases[] = {
        { "Dravish, typed z", 1, Qt::Key_Tab, "z", Qt::Key_unknown, "Zones" },
        { "Dravish, Down", 1, Qt::Key_Tab, "", Qt::Key_Down, "Stage" },
        { "Dravish, Home", 1, Qt::Key_Tab, "", Qt::Key_Home, "Stage" },
        { "Dravish, typed Stage Layouts", 1, Qt::Key_Tab, "Stage Layouts", Qt::Key_unknown, "Stage Layouts" },
        { "JavaScript, typed z", 2, Qt::Key_Backtab, "z", Qt::Key_unknown, "Zones" },
        { "JavaScript, Down", 2, Qt::Key_Backtab, "", Qt::Key_Down, "Stage" },
        { "JavaScript, Home", 2, Qt::Key_Backtab, "", Qt::Key_Home, "Stage" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Reopen());
        SourceList *sidebar = window->sourceList();
        ASSERT_FALSE(window->currentPanel()) << "a fresh window shows no page";
        ConsoleInputField *field = Command(c.kind);
        ASSERT_EQ(QApplication::focusWidget(), field);
        field->clear();
        sidebar->keyboardSearch(QString());
        const ReaderListening reader;
        QTest::keyClick(field, c.leave);
        ASSERT_EQ(QApplication::focusWidget(), sidebar) << "the focus is on " << qPrintable(FocusName());
        if (c.key != Qt::Key_unknown)
            QTest::keyClick(sidebar, c.key);
        else
            QTest::keyClicks(sidebar, QString::fromLatin1(c.typed));
        const SourceListItem::Ptr chosen = sidebar->SelectedItem();
        ASSERT_EQ(chosen ? chosen->Name.toStdString() : "(none)", c.row);
        MVEditorPanel *page = window->currentPanel();
        ASSERT_STREQ(page ? page->metaObject()->className() : "(no page)", "LiveWebViewPanel");
        EXPECT_EQ(QApplication::focusWidget(), sidebar) << "the focus is on " << qPrintable(FocusName());
        ASSERT_TRUE(DevicePageShown()) << "the device page never showed";
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), sidebar) << "the focus is on " << qPrintable(FocusName());
        EXPECT_EQ(ReaderListening::last().toStdString(), c.row)
            << "heard: " << qPrintable(ReaderListening::heard().join(QStringLiteral(" | ")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(field->text().toStdString(), "") << "the keys went to the command";
    }
}

// A click on a sidebar row while typing a command leaves the keys in the
// command, the window's first device page as any other page, and the last
// the reader is told of is the command, after the sidebar's own telling.
TEST_F(ConsoleFocusWithPages, AClickOnTheSidebarLeavesTheKeysInTheCommandAndTheReaderIsToldSo)
{
    const struct
    {
        const char *name;
        int kind;
        const char *row;
        const char *parent;
        const char *heard;
    } cases[] = {
        { "Dravish, Zones", 1, "Zones", "LIVE", "Dravish command" },
        { "Dravish, Hardware", 1, "Hardware", "SETTINGS", "Dravish command" },
        { "JavaScript, Stage", 2, "Stage", "LIVE", "JavaScript command" },
        { "JavaScript, Hardware", 2, "Hardware", "SETTINGS", "JavaScript command" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Reopen());
        SourceList *sidebar = window->sourceList();
        ConsoleInputField *field = Command(c.kind);
        ASSERT_EQ(QApplication::focusWidget(), field);
        ASSERT_EQ(field->accessibleName().toStdString(), c.heard);
        field->setText(QStringLiteral("Go"));
        const int row = int(sidebar->RowNumberOfItem(
            sidebar->ChildWithParent(QString::fromLatin1(c.row), QString::fromLatin1(c.parent))));
        ASSERT_GE(row, 0);
        const QRect place = sidebar->visualRect(sidebar->model()->index(row, 0));
        const ReaderListening reader;
        QTest::mouseClick(sidebar->viewport(), Qt::LeftButton, {}, place.center());
        EXPECT_EQ(QApplication::focusWidget(), field) << "the focus is on " << qPrintable(FocusName());
        ASSERT_TRUE(DevicePageShown()) << "the device page never showed";
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), field) << "the focus is on " << qPrintable(FocusName());
        EXPECT_EQ(ReaderListening::last().toStdString(), c.heard)
            << "heard: " << qPrintable(ReaderListening::heard().join(QStringLiteral(" | ")));
        EXPECT_EQ(ReaderListening::heard().count(QString::fromLatin1(c.heard)), 2)
            << "told once as the click took the keys, once after the sidebar; heard: "
            << qPrintable(ReaderListening::heard().join(QStringLiteral(" | ")));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" 1"));
        EXPECT_EQ(field->text().toStdString(), "Go 1");
    }
}
