#include "editors/groups/GroupWizardHook.h"

#include "common/SystemHooks.h"

#include <QWidget>

namespace GroupWizardHook {

namespace {

const QSize kStandInSize(360, 150);

struct StandIn
{
    QList<ModifyGroup> script;
    QStringList recorded;
};

StandIn &standIn()
{
    static StandIn state;
    return state;
}

void StandInOpen(QWidget *anchor, const Result &result)
{
    const QRect place = PlaceUnder(anchor, kStandInSize);
    standIn().recorded << QStringLiteral("Wizard under %1,%2 %3x%4")
                              .arg(place.x())
                              .arg(place.y())
                              .arg(place.width())
                              .arg(place.height());
    if (standIn().script.isEmpty()) {
        SystemHooks::Beep();
        return;
    }
    const ModifyGroup answer = standIn().script.takeFirst();
    if (result)
        result(answer);
}

Opener &opener()
{
    static Opener current;
    return current;
}

} // namespace

void SetOpener(Opener newOpener)
{
    opener() = std::move(newOpener);
}

void Open(QWidget *anchor, Result result)
{
    if (opener())
        opener()(anchor, std::move(result));
    else
        StandInOpen(anchor, result);
}

QRect PlaceUnder(const QWidget *anchor, QSize size)
{
    if (!anchor)
        return QRect(QPoint(0, 0), size);
    const QPoint topLeft = anchor->mapToGlobal(QPoint(0, 0));
    return QRect(QPoint(topLeft.x() + (anchor->width() - size.width()) / 2, topLeft.y() + anchor->height() - 1),
                 size);
}

void Script(const ModifyGroup &result)
{
    standIn().script << result;
}

QStringList Recorded()
{
    return standIn().recorded;
}

void ResetAll()
{
    opener() = nullptr;
    standIn() = StandIn();
}

} // namespace GroupWizardHook
