// What one cell of the device list holds and shows, derived from the row's
// device alone: the cell text (which the painting reads back), the typed sort
// key beside it, and the look of the cell (text, colour, picture, tooltip).
// Widget-free, so the model answers tooltips without painting.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

class Device;

namespace DeviceListCells {

// Firmware the application carries, per device kind; 0 when none was found.
struct AvailableFirmware
{
    quint32 morvantis2 = 0, morvantis3 = 0, veyra = 0, node = 0;
    QString morvantis2Str, morvantis3Str, veyraStr, nodeStr;
};

// The text of the cell of column identifier id.
QString GetCellText(Device *device, int id);
// The key the list sorts by: the state, an IPv4 address as a number (a host
// name as text, after every address), the packed version, date-times as
// milliseconds (never seen first); otherwise the cell text.
QVariant SortKey(Device *device, int id);
// A cell's text and sort key made together: what both read is read once.
struct Cell
{
    QString text;
    QVariant sortKey;
};
Cell CellOf(Device *device, int id);

// A colour tag's name as the Device menu and the tag filter name it ("Red" for
// 1 ... "Gray" for 7), empty for no tag (0 or any other value).
QString TagName(qint64 tag);

// A placeholder MAC address of a device added by address ("FE:00...").
bool IsPlaceholderMAC(const QString &mac);

struct CellInput
{
    Device *device = nullptr;
    bool isShow = false;
    int id = -1;
    QString cellText;
    bool selected = false;
    bool dark = false;
    int spinnerStep = 0;
    QDateTime now; // read for the Device Time and Last Seen columns only
    const AvailableFirmware *firmware = nullptr;
};

// A cell's colour that is no interface index: the warning's orange
// (ColorExtensions::Tone::Warning), legible on the list in both appearances
// where the interface orange (39) read 2.2:1 on the light list.
inline constexpr int kWarningColour = -1;

struct CellLook
{
    bool painted = true; // false: the list's own drawing
    bool drawText = false;
    QString text;
    int colour = 4; // interface colour index, or kWarningColour
    int alpha = 255;
    bool italic = false;
    QString picture; // picture name, empty for none
    enum class Place { Centered, BeforeText, AfterText } place = Place::Centered;
    int pictureShift = 0; // added to the centred left edge
    int pictureTop = 0;
    bool setsTooltip = false;
    QString tooltip;
};

// The row's text colour (index and transparency) before any cell's own check.
void RowColour(Device *device, bool selected, int &colour, int &alpha);
CellLook LookOf(const CellInput &input);

// The Status picture of an online state ("" for none); the spinner frame for state 2.
QString StatusPicture(qint64 state, int spinnerStep, bool dark);
// What the Status picture says, in words: the Status cell's text for
// assistive tools and the state they hear after a device's name.
QString StatusText(Device *device);

} // namespace DeviceListCells
