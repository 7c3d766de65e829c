/*
 * Paints the warning picture and links its visibility to the warning lists nearby. setShow climbs
 * from the parent until a container holds any WarningListCanvas, then updates all lists found
 * there.
 */
#include "controls/display/WarningIconCanvas.h"

#include "controls/display/WarningListCanvas.h"
#include "controls/drawing/Pictures.h"

#include <QPainter>

WarningIconCanvas::WarningIconCanvas(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Warning"));
}

QSize WarningIconCanvas::sizeHint() const
{
    const QSize size = Pictures::Size(QStringLiteral("Bullet_Warning"));
    return size.isEmpty() ? QSize(14, 12) : size;
}

void WarningIconCanvas::setShow(bool show)
{
    setVisible(show);
    // The nearest container that holds warning lists, up to the window.
    for (QWidget *holder = parentWidget(); holder; holder = holder->parentWidget()) {
        // Searches at every depth, so a list inside a sibling panel counts.
        const QList<WarningListCanvas *> lists = holder->findChildren<WarningListCanvas *>();
        if (lists.isEmpty()) {
            // A window may itself have a parent; stopping here keeps the text out of another
            // window's lists.
            if (holder->isWindow())
                break;
            continue;
        }
        for (WarningListCanvas *list : lists) {
            // The tooltip is the key: it must be the same when hiding as when showing, or the
            // removal finds nothing.
            if (show)
                list->AddWarning(toolTip());
            else
                list->RemoveWarning(toolTip());
        }
        break;
    }
}

void WarningIconCanvas::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.drawPixmap(rect(), Pictures::Get(QStringLiteral("Bullet_Warning"), this));
}
