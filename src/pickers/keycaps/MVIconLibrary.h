// The 107 built-in keycap icons: single-colour 64 × 64 SVG silhouettes whose
// holes are sub-paths wound the other way (drawn by scripts/keycap_icons.py).
// Index n is what keycap strings store; the texts are constants, parsed and
// rendered where they are drawn.
#pragma once

#include <QLatin1String>
#include <QStringList>

class MVIconLibrary
{
public:
    static constexpr qint64 kCount = 107;

    // The SVG text of icon 1 to 107; empty for any other index.
    static QLatin1String SVG(qint64 index);
    // The icons' names in index order ("Home" first).
    static QStringList Names();
};
