#include "platform/DesktopHooks.h"

#include "TestSupport.h"
#include "common/SystemHooks.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QHideEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Clicks the button labelled `label` of the message box once it is shown.
void clickWhenShown(const QString &label)
{
    QTimer::singleShot(50, [label] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible()) {
                for (QAbstractButton *button : box->buttons())
                    if (button->text() == label)
                        return button->click();
            }
        }
        clickWhenShown(label);
    });
}

} // namespace

TEST(DesktopHooks, MessageBoxAnswersTheIndexOfTheClickedButton)
{
    DesktopHooks::Install();
    const SystemHooks::Message message { SystemHooks::MessageIcon::Caution,
                                         QStringLiteral("Assertion Failed"),
                                         QStringLiteral("index out of range"),
                                         { QStringLiteral("Yes"), QStringLiteral("No") },
                                         1 };
    clickWhenShown(QStringLiteral("No"));
    EXPECT_EQ(SystemHooks::ShowMessage(message), 1);
    clickWhenShown(QStringLiteral("Yes"));
    EXPECT_EQ(SystemHooks::ShowMessage(message), 0);
    SystemHooks::ResetAll();
}

TEST(DesktopHooks, AWindowMessageShowsItsTitleOrTheApplicationsName)
{
    DesktopHooks::Install();
    QApplication::setApplicationDisplayName(QStringLiteral("Ostrand Vavazi"));
    struct Case
    {
        QString title;
        QString shown;
    };
    for (const Case &row : { Case { QStringLiteral("Confirm Log Reset"), QStringLiteral("Confirm Log Reset") },
                             Case { QString(), QStringLiteral("Ostrand Vavazi") } }) {
        QWidget window;
        window.show();
        SystemHooks::Message message;
        message.title = row.title;
        message.text = QStringLiteral("Sure?");
        int answer = -2;
        SystemHooks::ShowWindowMessage(message, &window, [&answer](int chosen) { answer = chosen; });
        QMessageBox *box = window.findChild<QMessageBox *>();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->windowTitle(), row.shown);
        box->buttons().value(0)->click();
        EXPECT_TRUE(TestSupport::waitFor([&] { return answer == 0; }));
    }
    SystemHooks::ResetAll();
}

// A window closed while its modal dialog waits (File > Close behind a message)
// takes the dialog with it once; the dialog answers Cancel, and nothing is
// freed twice (the sanitizer would stop here).
TEST(DesktopHooks, AWindowDestroyedUnderItsOpenDialogTakesItOnceAndTheAnswerIsCancel)
{
    DesktopHooks::Install();
    struct Case
    {
        const char *name;
        // Opens the dialog and answers whether the answer was Cancel.
        std::function<bool()> open;
        const QMetaObject *dialog;
    };
    const SystemHooks::Message message { SystemHooks::MessageIcon::Caution, QStringLiteral("Saved"),
                                         QStringLiteral("But not told"), {}, -1 };
    const Case cases[] = {
        { "message", [&] { return SystemHooks::ShowMessage(message) == -1; }, &QMessageBox::staticMetaObject },
        { "file",
          [] { return SystemHooks::ChooseFile(SystemHooks::FolderRequest("Folder", "Choose", "Choose")).isEmpty(); },
          &QFileDialog::staticMetaObject },
        { "colour", [] { return !SystemHooks::ChooseColor(Qt::red, QStringLiteral("Colour")).has_value(); },
          &QColorDialog::staticMetaObject },
    };
    for (const Case &c : cases) {
        QPointer<QWidget> window = new QWidget;
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, TestSupport::kProgramWaitMs)) << c.name;
        ASSERT_EQ(QApplication::activeWindow(), window.data()) << c.name;
        bool closedUnder = false;
        // Once the dialog shows over the window, the window goes.
        std::function<void()> closeWhenShown = [&] {
            for (QObject *child : window->children()) {
                auto *dialog = qobject_cast<QDialog *>(child);
                if (dialog && dialog->metaObject()->inherits(c.dialog) && dialog->isVisible()) {
                    closedUnder = true;
                    delete window.data();
                    return;
                }
            }
            QTimer::singleShot(0, closeWhenShown);
        };
        QTimer::singleShot(0, closeWhenShown);
        EXPECT_TRUE(c.open()) << c.name;
        EXPECT_TRUE(closedUnder) << c.name;
        EXPECT_TRUE(window.isNull()) << c.name;
        delete window.data();
    }
    SystemHooks::ResetAll();
}

// A question or a chooser over a window hands the activation back to that
// window when it ends, as a window manager would: its keys and its menu bar's
// commands (Ctrl+W, File Close) reach it again without a click.
TEST(DesktopHooks, ADialogGivesItsWindowBackItsActivation)
{
    DesktopHooks::Install();
    SystemHooks::Message message;
    message.text = QStringLiteral("Do you want to delete Cue 3?");
    message.buttons = { QStringLiteral("Delete"), QStringLiteral("Cancel") };
    struct Case
    {
        const char *name;
        std::function<void(QWidget *)> ask; // returns once the dialog has ended
    };
    const Case cases[] = {
        { "window message",
          [&](QWidget *window) {
              bool answered = false;
              SystemHooks::ShowWindowMessage(message, window, [&answered](int) { answered = true; });
              EXPECT_TRUE(TestSupport::waitFor([&] { return answered; }));
          } },
        { "message", [&](QWidget *) { SystemHooks::ShowMessage(message); } },
        { "file", [](QWidget *) { SystemHooks::ChooseFile(SystemHooks::FolderRequest("Folder", "Choose", "Choose")); } },
        { "colour", [](QWidget *) { SystemHooks::ChooseColor(Qt::red, QStringLiteral("Colour")); } },
    };
    for (const Case &c : cases) {
        QWidget window;
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, TestSupport::kProgramWaitMs)) << c.name;
        // Once the dialog is up and active, it is dismissed with no window
        // left active, as when nothing activates another.
        std::function<void()> dismissWhenShown = [&] {
            QWidget *active = QApplication::activeWindow();
            if (auto *dialog = qobject_cast<QDialog *>(active)) {
                QApplication::setActiveWindow(nullptr);
                dialog->reject();
                return;
            }
            if (auto *dialog = window.findChild<QDialog *>(); dialog && dialog->isVisible() && active != dialog)
                dialog->activateWindow();
            QTimer::singleShot(10, dismissWhenShown);
        };
        QTimer::singleShot(0, dismissWhenShown);
        c.ask(&window);
        EXPECT_TRUE(TestSupport::waitFor([&] { return QApplication::activeWindow() == &window; }))
            << c.name << ": no window is active after it";
    }
    SystemHooks::ResetAll();
}

// A window closed under its own question (the program closing it, a sheet
// accepted, the window a question was asked over a control of) ends that
// question: the box goes with it unanswered, the asker hears nothing, and
// no question stands over the window any more.
TEST(DesktopHooks, AWindowClosedUnderItsOwnQuestionEndsIt)
{
    DesktopHooks::Install();
    struct Case
    {
        const char *name;
        bool overAControl;
        std::function<void(QWidget *)> leave;
    };
    const Case cases[] = {
        { "closed", false,
          [](QWidget *window) {
              window->close();
          } },
        { "hidden", false,
          [](QWidget *window) {
              window->hide();
          } },
        { "closedAskedOverAControl", true,
          [](QWidget *window) {
              window->close();
          } },
    };
    SystemHooks::Message message;
    message.text = QStringLiteral("Do you want to delete the Timer?");
    message.buttons = { QStringLiteral("Delete"), QStringLiteral("Cancel") };
    message.cancelButton = 1;
    for (const Case &c : cases) {
        QWidget window;
        auto *control = new QPushButton(QStringLiteral("Delete"), &window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestSupport::kProgramWaitMs)) << c.name;
        bool answered = false;
        SystemHooks::ShowWindowMessage(message, c.overAControl ? static_cast<QObject *>(control) : &window,
                                       [&answered](int) { answered = true; });
        QPointer<QMessageBox> box = window.findChild<QMessageBox *>();
        ASSERT_TRUE(box && box->isVisible()) << c.name;
        c.leave(&window);
        EXPECT_TRUE(TestSupport::waitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !box;
        })) << c.name
            << ": the box goes with its window";
        QCoreApplication::processEvents();
        EXPECT_FALSE(answered) << c.name << ": answered into a closed window";
        EXPECT_TRUE(SystemHooks::UnderOpenQuestions().isEmpty()) << c.name << ": the question is still open";
    }
    SystemHooks::ResetAll();
}
