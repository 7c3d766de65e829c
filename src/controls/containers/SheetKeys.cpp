#include "controls/containers/SheetKeys.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace SheetKeys {

namespace {

constexpr char kReturnTo[] = "ov_sheetReturnTo";

bool IsSheet(const QWidget *widget)
{
    return widget->isWindow() && widget->windowModality() == Qt::WindowModal && widget->parentWidget();
}

bool TakesKeys(const QWidget *control)
{
    return control && control->isVisible() && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus);
}

void GiveBack(QPointer<QWidget> sheet, QPointer<QWidget> over, QPointer<QWidget> control)
{
    // Another sheet or box that opened meanwhile keeps them; so does a window going.
    if (!over || !over->isVisible() || (sheet && sheet->isVisible()))
        return;
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != sheet.data())
        return;
    // A window the sheet's answer opened has the keys now.
    if (QWidget *active = QApplication::activeWindow();
        active && active != over.data() && active != sheet.data())
        return;
    if (TakesKeys(control) && control->window() == over && over->focusWidget() != control)
        control->setFocus(Qt::OtherFocusReason);
    if (!over->isActiveWindow())
        over->activateWindow();
}

class Returner : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The event's type first: an object still being made hears events too.
        if ((event->type() != QEvent::Show && event->type() != QEvent::Hide) || !watched->isWidgetType())
            return false;
        auto *sheet = static_cast<QWidget *>(watched);
        if (!IsSheet(sheet))
            return false;
        QWidget *over = sheet->parentWidget()->window();
        if (event->type() == QEvent::Show) {
            sheet->setProperty(kReturnTo, QVariant::fromValue(QPointer<QWidget>(over->focusWidget())));
            return false;
        }
        const QPointer<QWidget> control = sheet->property(kReturnTo).value<QPointer<QWidget>>();
        // Once Qt has finished closing it: its modality has ended then.
        QTimer::singleShot(0, over,
                           [sheet = QPointer<QWidget>(sheet), over = QPointer<QWidget>(over), control] {
                               GiveBack(sheet, over, control);
                           });
        return false;
    }
};

QPointer<Returner> &TheReturner()
{
    static QPointer<Returner> returner;
    return returner;
}

} // namespace

void Install()
{
    if (TheReturner() || !qApp)
        return;
    TheReturner() = new Returner(qApp);
    qApp->installEventFilter(TheReturner());
}

void Uninstall()
{
    delete TheReturner().data();
}

} // namespace SheetKeys
