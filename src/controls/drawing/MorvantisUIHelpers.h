// Small shared helpers of windows, panels and painted controls: window lookup,
// screen coordinates, clamping, panel backgrounds, popup-button and source
// colours, target kinds, indicator names, universe arithmetic over a show
// configuration, column edges, the code font, MIDI key names and one-line scripts.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QMenu;
class QObject;
class QPainter;

namespace MorvantisUIHelpers {

// ---- Windows

// A stock control (list, field, button, menu, slider...) ends the walk: only
// containers and painted canvases lead up to their window.
bool IsStockControl(const QObject *object);

// The window of class Window that holds object, walking up through containers
// and canvases; nullptr when the walk meets anything else first. The editor
// and navigator wrap it as GetEditorWindow and GetNavigatorWindow.
template<typename Window> Window *FindWindow(QObject *object)
{
    while (object) {
        if (auto *window = qobject_cast<Window *>(object))
            return window;
        auto *widget = qobject_cast<QWidget *>(object);
        if (!widget || widget->isWindow() || IsStockControl(widget))
            return nullptr;
        object = widget->parentWidget();
    }
    return nullptr;
}

// Adds the widget's screen position to x and y (callers pass 0, 0 and get its
// top-left corner). Anything but a widget is logged and adds nothing.
void ConvertToGlobalCoordinates(const QObject *object, int &x, int &y);
// Raises and activates the front window of the program.
void BringAppFrontmost();

// ---- Values and colours

// The minimum when below it, else the maximum when above it, else the value.
qint64 Pin(qint64 value, qint64 minimum, qint64 maximum);
// The rounded (10 × 10 corners) background of a panel, cell or column: the
// selection colour, a tint of hue (0 to 1) at 25 % opacity, or grey for a
// negative hue. The painter's state is kept.
void DrawPanelBackground(QPainter &g, int x, int y, int w, int h, bool selected, double hue);
// The fill of an unselected panel background without a hue, for the texts drawn on it.
QColor PanelBackgroundFill();
// Part 0 fill, 1 border, 2 text (the text row also looks at whether valueText
// is empty); any other part gives opaque black. A negative hue is none.
QColor GetPopupButtonColor(int part, double hue, bool enabled, bool highlighted, const QString &valueText);
// The fixed colour of a level source: 0 grey, 1 to 32 a palette, 255 white, others red.
QColor GetSourceColor(quint8 source);

// ---- Target kinds and indicator states

QString GetTargetName(qint64 kind);
int GetTargetBaseIndex(qint64 kind);
bool TargetUsesPlaybackColor(qint64 kind);
// "user1" ... "recorded" for 0 to 8 (with "Color" after it when suffix); others empty.
QString GetIndicatorPropertyName(qint64 state, bool suffix);

// ---- DMX universes over a show configuration
// Config is anything with qint64 GetIntValue(const QString &commaPath, qint64 defaultValue),
// such as LibConfig::Config, the tree of show.cfg.

QString UniverseChannelsPath(qint64 slot);

// Universe n (from 1) starts at offset and has channels channels (512 when the
// count is missing or negative); both -1 for a universe beyond the count.
template<typename Config> void GetChannelsForUniverse(Config &config, qint64 n, qint64 &offset, qint64 &channels)
{
    const qint64 count = config.GetIntValue(QStringLiteral("dmx,universeCount"), -1);
    if (count < n) {
        offset = -1;
        channels = -1;
        return;
    }
    offset = 0;
    for (qint64 i = 1; i <= count; ++i) {
        channels = config.GetIntValue(UniverseChannelsPath(i - 1), -1);
        if (channels < 0)
            channels = 512;
        if (i == n)
            return;
        offset += channels;
    }
}

// The ordinal of slot index among the slots that have channels; 0 past the
// count, -1 for a negative index.
template<typename Config> qint64 UniverseNumberByIndex(Config &config, qint64 index)
{
    const qint64 count = config.GetIntValue(QStringLiteral("dmx,universeCount"), -1);
    if (index >= count)
        return 0;
    qint64 number = 0;
    for (qint64 i = 0; i < count; ++i) {
        if (config.GetIntValue(UniverseChannelsPath(i), -1) != 0)
            ++number;
        if (i == index)
            return number;
    }
    return -1;
}

// ---- Text

// Right edges of columns given as widths (positive), percentages of the rest
// (negative) or nothing (0).
QList<qint64> CalcColumns(qint64 total, const QList<qint64> &specs);
// "DejaVu Sans Mono" when installed, else the system's fixed font.
QString CODE_FONT();
// "A0" for 21 up to "G9" for 127; empty below 21 and above 127.
QString MIDINoteNumberToKeyName(quint8 note);
// The script's non-empty lines, trimmed of blanks and tabs, joined by "↩ ".
QString MakeSingleLineDravish(const QString &text);
// Checks the menu's item at index and clears every other mark.
void SelectSubmenu(QMenu *menu, int index);

} // namespace MorvantisUIHelpers
