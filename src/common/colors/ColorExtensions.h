// Interface colours by index, web colour texts, blends and fixture swatches.
// Colours are QColor values; a colour's transparency is 255 minus its alpha.
#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace ColorExtensions {

// The colour of an interface colour index (0 to 49) for the current appearance
// (Appearance::IsDark(), asked on every call): the table's built-in light or
// dark value; 22, 33 and 45 are the palette's window text colour. Any other
// index gives FF8000. Cheap enough for paint code: a switch and a flag.
QColor UIColor(qint64 index);
// The same in the light (dark false) or dark appearance, whichever is current:
// for what keeps one look in both, such as a white page.
QColor UIColor(qint64 index, bool dark);

// The program's own colours that have no interface index, each a light and a
// dark value as the table's entries have them.
enum class Tone {
    SectionHeading, // a source list's section heading
    SectionAction, // "Hide" or "Show" beside a hovered section heading
    Warning, // a warning's text on a page or in a list (an orange)
    Edited, // the caption of a setting edited and not yet applied (a blue)
};
// The tone for the current appearance (Appearance::IsDark(), asked on every call).
QColor ToneColor(Tone tone);
QColor ToneColor(Tone tone, bool dark);

// "#RRGGBB" for an opaque colour. A transparent one gives
// "rgba(r,g,b,opacity)" with the opacity as "#.##" when useRgba, else the
// colour as it looks over black.
QString MakeWebColor(const QColor &color, bool useRgba = false);
// "#rgb", "rgb", "#rrggbb" or "rrggbb" (any case) as an opaque colour; any
// other length, or a character that is no hexadecimal digit, gives opaque black.
QColor WebColor(const QString &text);

// Each channel a × (1 − fraction) + b × fraction, truncated and kept within
// 0 to 255; always opaque.
QColor Mix(const QColor &a, const QColor &b, double fraction);
// Qt draws in sRGB already: the colour itself.
QColor CorrectSRGB(const QColor &color);
// The contrast ratio of two opaque colours (1 to 21), as the accessibility
// guidelines measure it.
double ContrastRatio(const QColor &a, const QColor &b);
// text when it stands out from background by the ratio minimum (4.5, what
// small text needs); else text darkened (on a light background) or lightened
// (on a dark one), its hue and saturation kept, just until it does.
QColor LegibleOn(const QColor &text, const QColor &background, double minimum = 4.5);
// The same on every one of backgrounds at once (a mark between two faces),
// darkened or lightened as the first of them asks.
QColor LegibleOn(const QColor &text, const QList<QColor> &backgrounds, double minimum = 4.5);

// Fixture levels (DMX 0 to 255) as one opaque swatch at full brightness:
// amber counts fully to red and half to green, white fully to all three.
// All levels zero gives opaque black.
QColor RGBAToColor(qint64 red, qint64 green, qint64 blue, qint64 amber);
QColor RGBAWToColor(qint64 red, qint64 green, qint64 blue, qint64 amber, qint64 white);
QColor RGBWToColor(qint64 red, qint64 green, qint64 blue, qint64 white);

} // namespace ColorExtensions
