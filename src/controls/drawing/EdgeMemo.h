// OutlineStyle::EdgeOf kept by a button that paints its edge at every paint
// (a blinking pill at every step, where finding it again cost a seventh of
// the step): found again only when the faces, the button's palette (an
// appearance flip sets every palette), its parent, the appearance or a
// ground named anywhere changed.
#pragma once

#include <QColor>
#include <QList>

class QWidget;

class EdgeMemo
{
public:
    QColor Of(const QWidget *widget, const QList<QColor> &faces);

private:
    QList<QColor> mFaces;
    qint64 mPalette = 0;
    const QWidget *mParent = nullptr;
    quint64 mGeneration = 0;
    QColor mEdge;
};
