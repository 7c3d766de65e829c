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
