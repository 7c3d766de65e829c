/*
 * Turns a list of styled runs into either one joined string or painted text, taking the runs in
 * list order both times.
 */
#include "editors/SummaryRuns.h"

#include "controls/drawing/GraphicsExtensions.h"
#include "editor/panels/PanelLabels.h"

#include <QPainter>

namespace Summary {

QString Text(const SummaryRuns &runs)
{
    QString text;
    for (const SummaryRun &run : runs)
        text += run.text;
    return text;
}

void Print(QPainter &g, int x, int y, const SummaryRuns &runs)
{
    g.setFont(PanelLabels::Sized(g.font(), 10));
    // The origin is set once; the prints below name no position, so list order decides the layout.
    GraphicsExtensions::PrintOrigin(g, x, y - 1, 99999);
    for (const SummaryRun &run : runs) {
        if (run.bold)
            GraphicsExtensions::PrintBold(g, run.text);
        else
            GraphicsExtensions::Print(g, run.text);
    }
}

} // namespace Summary
