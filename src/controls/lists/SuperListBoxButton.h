// The button at the right end of a list row: stored as the row's column-0 cell tag.
#pragma once

#include <QMetaType>
#include <QPixmap>
#include <memory>

struct SuperListBoxButton
{
    // Its width sets the hit area.
    QPixmap buttonNormal;
    QPixmap buttonHover;
    // Used in the dark appearance when present.
    QPixmap darkButtonNormal;
    QPixmap darkButtonHover;
    // The pointer is over the button.
    bool hover = false;
};

using SuperListBoxButtonRef = std::shared_ptr<SuperListBoxButton>;
Q_DECLARE_METATYPE(SuperListBoxButtonRef)
