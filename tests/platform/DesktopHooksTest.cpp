#include "platform/DesktopHooks.h"

#include "TestSupport.h"
#include "common/SystemHooks.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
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
