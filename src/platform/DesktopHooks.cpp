#include "platform/DesktopHooks.h"

#include "common/SystemHooks.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <memory>

namespace DesktopHooks {
namespace {

// Fills the box; the buttons in the message's order.
QList<QAbstractButton *> fillMessageBox(QMessageBox &box, const SystemHooks::Message &message)
{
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
    case SystemHooks::MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case SystemHooks::MessageIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    // Without a title of its own the dialog says whose it is.
    box.setWindowTitle(message.title.isEmpty() ? QGuiApplication::applicationDisplayName() : message.title);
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
    return made;
}

// The window a dialog was over gets its activation back when the dialog
// ends, as a window manager gives it: without one nothing would, and the
// window's keys and menu commands (Ctrl+W, File Close) would reach nobody
// until a click.
void giveBackActivation(QWidget *owner)
{
    if (owner && owner->isVisible())
        owner->window()->activateWindow();
}

// The modal dialogs are made on the heap and watched: a parent destroyed
// while one waits (its window closed meanwhile) deletes it once, and the
// dialog's answer is then Cancel; one on the stack would be freed twice.
// Owns the dialog once it has ended, or none when it went with its parent.
template <typename Dialog> std::unique_ptr<Dialog> runModal(QPointer<Dialog> dialog)
{
    const QPointer<QWidget> owner = dialog->parentWidget();
    dialog->exec();
    giveBackActivation(owner);
    return std::unique_ptr<Dialog>(dialog.data());
}

int showMessageBox(const SystemHooks::Message &message)
{
    QPointer<QMessageBox> box = new QMessageBox(QApplication::activeWindow());
    const QList<QAbstractButton *> made = fillMessageBox(*box, message);
    const std::unique_ptr<QMessageBox> ended = runModal(box);
    return ended ? int(made.indexOf(ended->clickedButton())) : -1;
}

// A window closed under its own question ends that question: the box goes
// with it unanswered, and the asker hears nothing (the window that asked has
// closed; its question is dropped, as for a window that has gone). A box
// left up would answer into a closed window.
class EndsWithItsWindow : public QObject
{
public:
    EndsWithItsWindow(QMessageBox *box, QMetaObject::Connection answers)
        : QObject(box)
        , mBox(box)
        , mAnswers(answers)
    {
        box->parentWidget()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Minimised by the desktop is no close.
        if (event->type() == QEvent::Hide && !event->spontaneous() && watched == mBox->parentWidget()) {
            QObject::disconnect(mAnswers);
            mBox->close();
        }
        return false;
    }

private:
    QMessageBox *mBox;
    QMetaObject::Connection mAnswers;
};

void showWindowMessageBox(const SystemHooks::Message &message, QObject *window, SystemHooks::MessageDone done)
{
    auto *parent = qobject_cast<QWidget *>(window);
    auto *box = new QMessageBox(parent ? parent->window() : QApplication::activeWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    const QList<QAbstractButton *> made = fillMessageBox(*box, message);
    QPointer<QObject> guard(window);
    const bool hadWindow = window != nullptr;
    const QMetaObject::Connection answers
        = QObject::connect(box, &QMessageBox::finished, box, [box, made, guard, hadWindow, done] {
              const int answer = int(made.indexOf(box->clickedButton()));
              giveBackActivation(box->parentWidget());
              if (done && (!hadWindow || guard))
                  done(answer);
          });
    if (parent)
        new EndsWithItsWindow(box, answers);
    box->open();
}

QString chooseFile(const SystemHooks::FileChooser &request)
{
    using Kind = SystemHooks::FileChooser::Kind;
    const bool save = request.kind == Kind::Save;
    QPointer<QFileDialog> chooser = new QFileDialog(QApplication::activeWindow(), request.title);
    chooser->setFileMode(request.kind == Kind::Folder ? QFileDialog::Directory
                         : save                       ? QFileDialog::AnyFile
                                                      : QFileDialog::ExistingFile);
    chooser->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (!request.askToReplace)
        chooser->setOption(QFileDialog::DontConfirmOverwrite);
    chooser->setLabelText(QFileDialog::LookIn, request.prompt);
    if (!request.actionButton.isEmpty())
        chooser->setLabelText(QFileDialog::Accept, request.actionButton);
    if (!request.filter.isEmpty())
        chooser->setNameFilter(request.filter);
    if (!request.startFolder.isEmpty())
        chooser->setDirectory(request.startFolder);
    if (!request.suggestedName.isEmpty())
        chooser->selectFile(request.suggestedName);
    const std::unique_ptr<QFileDialog> ended = runModal(chooser);
    if (!ended || ended->result() != QDialog::Accepted || ended->selectedFiles().isEmpty())
        return QString();
    return ended->selectedFiles().constFirst();
}

std::optional<QColor> chooseColor(const QColor &initial, const QString &prompt)
{
    QPointer<QColorDialog> chooser = new QColorDialog(initial, QApplication::activeWindow());
    chooser->setWindowTitle(prompt);
    const std::unique_ptr<QColorDialog> ended = runModal(chooser);
    if (!ended || ended->result() != QDialog::Accepted || !ended->selectedColor().isValid())
        return std::nullopt;
    return ended->selectedColor();
}

} // namespace

void Install()
{
    SystemHooks::SetMessageHandler(showMessageBox);
    SystemHooks::SetWindowMessageHandler(showWindowMessageBox);
    SystemHooks::SetBeepHandler([] { QApplication::beep(); });
    SystemHooks::SetUrlOpener([](const QUrl &url) { return QDesktopServices::openUrl(url); });
    SystemHooks::SetFileChooser(chooseFile);
    SystemHooks::SetColorChooser(chooseColor);
}

} // namespace DesktopHooks
