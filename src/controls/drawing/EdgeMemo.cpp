/*
 * Returns the colour from OutlineStyle::EdgeOf, asking again only when a remembered input differs.
 */
#include "controls/drawing/EdgeMemo.h"

#include "controls/drawing/OutlineStyle.h"

#include <QWidget>

QColor EdgeMemo::Of(const QWidget *widget, const QList<QColor> &faces)
{
    const quint64 generation = OutlineStyle::EdgeGeneration();
    const qint64 palette = widget->palette().cacheKey();
    // The widget itself is not compared, so one memo must serve one widget only.
    if (mGeneration != generation || mPalette != palette || mParent != widget->parentWidget() || mFaces != faces) {
        mEdge = OutlineStyle::EdgeOf(widget, faces);
        mFaces = faces;
        mPalette = palette;
        mParent = widget->parentWidget();
        mGeneration = generation;
    }
    return mEdge;
}
