// The running show's editor window with its real consoles, by keys and by
// the mouse: Tab and Shift+Tab from a console's command input reach the
// sidebar and the keys typed next go there, while a click on the sidebar
// leaves the keys in the command input.
#include "RunningShowFixture.h"

#include "app/StartUp.h"
#include "controls/sourcelist/SourceList.h"
#include "controls/sourcelist/SourceListItem.h"
#include "editor/panels/MVEditorPanel.h"
#include "tools/consoles/ConsoleContainer.h"
#include "tools/consoles/ConsoleInputField.h"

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
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        ASSERT_TRUE(window->IsConsoleVisible());
        console = window->findChild<ConsoleContainer *>();
        ASSERT_TRUE(console);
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
