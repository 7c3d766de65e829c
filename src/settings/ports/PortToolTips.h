// The ports table's tool-tip areas, one per (row, cell) that shows a warning,
// in the list's content coordinates (not moved by scrolling). A repaint of a
// cell replaces its entry or drops it, so the registry never grows past the
// warning cells. A rest of 500 ms on an area shows its text.
#pragma once

#include <QMap>
#include <QPair>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>

class QWidget;

class PortToolTips
{
public:
    PortToolTips();

    // The cell's warning as painted now; an empty text drops its entry.
    void Record(int row, int cell, const QRect &area, const QString &text);
    void Clear();
    int size() const { return int(mAreas.size()); }
    QString TextAt(const QPoint &contentPoint) const;

    // Hover: point in list coordinates, scrolled down by offsetY.
    void Hover(QWidget *list, const QPoint &point, int offsetY);
    // Mouse exit and mouse down: nothing pending, nothing shown.
    void Cancel();
    bool pending() const { return mTimer.isActive(); }

private:
    struct Area
    {
        QRect rect;
        QString text;
    };
    QMap<QPair<int, int>, Area> mAreas;
    QRect mActive; // visible coordinates; null when none
    QString mActiveText;
    QPointer<QWidget> mList;
    QTimer mTimer;
};
