/*
 * Builds the small font and the named placards that the node panes share.
 */
#include "navigator/inspectors/node/NodePaneParts.h"

#include "controls/display/RoundedPlacard.h"

#include <QApplication>
#include <QFont>
#include <QLabel>

namespace NodePaneParts {

QFont SmallFont()
{
    // A copy, so the application font keeps its own size.
    QFont font = QApplication::font();
    font.setPointSize(10);
    return font;
}

RoundedPlacard *Placard(const QString &accessibleName, QWidget *parent)
{
    auto *placard = new RoundedPlacard(parent);
    placard->setAccessibleName(accessibleName);
    return placard;
}

} // namespace NodePaneParts
