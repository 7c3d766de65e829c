#include "platform/DesktopHooks.h"

#include "common/SystemHooks.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>

namespace DesktopHooks {
namespace {

int showMessageBox(const SystemHooks::Message &message)
{
    QMessageBox box(QApplication::activeWindow());
    switch (message.icon) {
    case SystemHooks::MessageIcon::Note:
        box.setIcon(QMessageBox::Information);
        break;
    case SystemHooks::MessageIcon::Caution:
        box.setIcon(QMessageBox::Warning);
        break;
    case SystemHooks::MessageIcon::Stop:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    box.setText(message.text);
    box.setInformativeText(message.explanation);
    const QStringList buttons
        = message.buttons.isEmpty() ? QStringList { QStringLiteral("OK") } : message.buttons;
    QList<QAbstractButton *> made;
    for (int i = 0; i < buttons.size(); ++i) {
        const auto role = i == message.cancelButton ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        QPushButton *button = box.addButton(buttons.at(i), role);
        made.append(button);
        if (i == 0)
            box.setDefaultButton(button);
        if (i == message.cancelButton)
            box.setEscapeButton(button);
    }
    box.exec();
    return int(made.indexOf(box.clickedButton()));
}

} // namespace

void Install()
{
    SystemHooks::SetMessageHandler(showMessageBox);
    SystemHooks::SetBeepHandler([] { QApplication::beep(); });
    SystemHooks::SetUrlOpener([](const QUrl &url) { return QDesktopServices::openUrl(url); });
}

} // namespace DesktopHooks
