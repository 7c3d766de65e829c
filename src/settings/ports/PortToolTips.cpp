/*
 * Delays each warning's tool tip: Record keeps the areas, Hover picks the one under the pointer,
 * copies its text and starts the timer, whose handler shows that copy.
 */
#include "settings/ports/PortToolTips.h"

#include <QToolTip>
#include <QWidget>

PortToolTips::PortToolTips()
{
    mTimer.setSingleShot(true);
    mTimer.setInterval(500);
    QObject::connect(&mTimer, &QTimer::timeout, [this] {
        // A list destroyed during the wait reads as null through the QPointer.
        if (!mList || mActive.isNull())
            return;
        QToolTip::showText(mList->mapToGlobal(mActive.bottomLeft() + QPoint(0, 1)), mActiveText, mList);
    });
}

void PortToolTips::Record(int row, int cell, const QRect &area, const QString &text)
{
    if (text.isEmpty())
        mAreas.remove({ row, cell });
    else
        mAreas.insert({ row, cell }, { area, text });
}

void PortToolTips::Clear()
{
    QToolTip::hideText();
    mTimer.stop();
    mAreas.clear();
    mActive = QRect();
}

QString PortToolTips::TextAt(const QPoint &contentPoint) const
{
    for (const Area &area : mAreas)
        if (area.rect.contains(contentPoint))
            return area.text;
    return QString();
}

void PortToolTips::Hover(QWidget *list, const QPoint &point, int offsetY)
{
    mList = list;
    // Moves within the active area do not restart the wait.
    if (!mActive.isNull() && mActive.contains(point))
        return;
    if (!mActive.isNull()) {
        // Leaving the active area: nothing shown, nothing pending.
        QToolTip::hideText();
        mTimer.stop();
        mActive = QRect();
        // An adjoining area is picked up only by the next Hover call.
        return;
    }
    mTimer.stop();
    for (const Area &area : mAreas) {
        // Content y 300 with offsetY 120 is tested at y 180.
        const QRect visible = area.rect.translated(0, -offsetY);
        if (visible.contains(point)) {
            mActive = visible;
            mActiveText = area.text;
            mTimer.start();
            return;
        }
    }
}

void PortToolTips::Cancel()
{
    // mActive stays set, so the tip stays away until the pointer leaves this area and enters one
    // again.
    mTimer.stop();
    QToolTip::hideText();
}
