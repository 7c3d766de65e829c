/*
 * Turns codes, hues and widget states into the colours, names, positions and texts that windows
 * and painted controls show. Codes are looked up in constant tables, and one without an entry gets
 * a fallback instead of an error. Tints and greys are computed by HSV, other interface colours
 * come by number from ColorExtensions::UIColor. Panel and popup-button colours are worked out
 * afresh at each call, many of them from Appearance::IsDark(), so a caller that keeps one must ask
 * again after the appearance changes.
 */
#include "controls/drawing/MorvantisUIHelpers.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "common/DebugExtensions.h"
#include "common/text/StringExtensions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <cmath>

namespace MorvantisUIHelpers {

namespace {

QColor HSV(double h, double s, double v)
{
    // Hues beyond one turn wrap, as a colour circle does.
    double hue = h - std::floor(h);
    // QColor takes hues from 0 to 1 only and gives an invalid colour outside them, hence the wrap:
    // 1.25 and -0.75 both become 0.25.
    return QColor::fromHsvF(float(hue), float(s), float(v));
}

QColor RGB(quint32 rgb)
{
    return QColor(int(rgb >> 16 & 255), int(rgb >> 8 & 255), int(rgb & 255));
}

struct TargetKind
{
    qint64 kind;
    const char *name;
    int baseIndex;
    bool playbackColor;
};

// Rows are found by their kind, not by position, as the numbers have gaps (15 and 16, then 19 to
// 997). Kinds 7 and 17 share the name "Group", so a name does not lead back to one kind.
constexpr TargetKind kTargets[] = {
    { 0, "", 1, false },          { 1, "Channel", 1, true },     { 2, "Button", 1, false },
    { 3, "Contact", 1, false },   { 4, "Output", 1, false },     { 5, "Fixture", 1, true },
    { 6, "Device", 1, false },    { 7, "Group", 0, true },       { 8, "Playback", 1, true },
    { 9, "Station", 0, false },   { 10, "Indicator", 1, false }, { 11, "Universe", 1, false },
    { 12, "Interface", 0, false }, { 13, "Preset", 1, true },    { 14, "Page", 0, false },
    { 17, "Group", 0, true },     { 18, "Effect", 1, true },     { 19, "Control", 1, false },
    { 997, "Fixture*", 1, true }, { 998, "Prop/Channel", 1, true }, { 999, "Channel*", 1, true },
};
// Stands in for a kind without a row, so the lookups need no null check.
constexpr TargetKind kUnknownTarget = { -1, "?", 1, false };

const TargetKind &Target(qint64 kind)
{
    for (const TargetKind &row : kTargets) {
        if (row.kind == kind)
            return row;
    }
    return kUnknownTarget;
}

// Indexed directly by the source number; the 33 entries must match the bound of 32 in
// GetSourceColor.
constexpr quint32 kSourceColors[33] = {
    0x888888, 0x40DBFF, 0x56FF40, 0xFF40F2, 0xFFAC40, 0x40FF93, 0xE5FF40, 0x7C40FF, 0xFF4040,
    0x40FFDB, 0x9FFF40, 0xC240FF, 0x4070FF, 0xFF4085, 0xFF8640, 0x40FF70, 0xFFF240, 0x40FEFF,
    0x7CFF40, 0xE840FF, 0xFF6340, 0x40FF4D, 0xFF40AB, 0x5940FF, 0x40FFB9, 0xFFCF40, 0xFF40CF,
    0x40B5FF, 0x404DFF, 0xFF4063, 0x9F40FF, 0x4092FF, 0xC2FF40,
};

} // namespace

bool IsStockControl(const QObject *object)
{
    // qobject_cast also accepts subclasses, so a control derived from one of these counts as stock
    // too; a null object gives false.
    return qobject_cast<const QAbstractButton *>(object) || qobject_cast<const QAbstractItemView *>(object)
           || qobject_cast<const QLineEdit *>(object) || qobject_cast<const QComboBox *>(object)
           || qobject_cast<const QAbstractSpinBox *>(object) || qobject_cast<const QAbstractSlider *>(object)
           || qobject_cast<const QTextEdit *>(object) || qobject_cast<const QPlainTextEdit *>(object);
}

void ConvertToGlobalCoordinates(const QObject *object, int &x, int &y)
{
    const auto *widget = qobject_cast<const QWidget *>(object);
    if (!widget) {
        DebugExtensions::Log(QStringLiteral("Unexpected object type in ConvertToGlobalCoordinates"));
        return;
    }
    // x and y go in as a point inside the widget: with its corner at (100, 50) on the screen, (5,
    // 5) becomes (105, 55).
    const QPoint global = widget->mapToGlobal(QPoint(x, y));
    x = global.x();
    y = global.y();
}

void BringAppFrontmost()
{
    // Null while none of the program's windows has the keyboard focus.
    QWidget *front = QApplication::activeWindow();
    if (!front) {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && !window->isMinimized() && !(window->windowFlags() & Qt::Popup)
                && window->windowType() != Qt::ToolTip) {
                front = window;
                break;
            }
        }
    }
    if (front) {
        front->raise();
        front->activateWindow();
    }
}

qint64 Pin(qint64 value, qint64 minimum, qint64 maximum)
{
    // The minimum is tested first, which matters only if the bounds are crossed: Pin(5, 10, 3)
    // gives 10, yet Pin(12, 10, 3) gives 3.
    if (value < minimum)
        return minimum;
    if (maximum < value)
        return maximum;
    return value;
}

void DrawPanelBackground(QPainter &g, int x, int y, int w, int h, bool selected, double hue)
{
    g.save();
    const QRectF box(x, y, w, h);
    // An invalid border colour means no outline at all.
    const auto draw = [&](const QColor &fill, const QColor &border) {
        g.setBrush(fill);
        g.setPen(border.isValid() ? QPen(border) : QPen(Qt::NoPen));
        g.drawRoundedRect(box, 5, 5);
    };
    // Selection wins over the hue, which is then ignored.
    if (selected) {
        draw(ColorExtensions::UIColor(30), QColor());
    } else if (hue >= 0) {
        // Fades fill and border alike; the restore below brings back the caller's opacity.
        g.setOpacity(0.25);
        draw(HSV(hue, 0.9, 0.9), HSV(hue, 0.9, 0.75));
    } else {
        draw(PanelBackgroundFill(), HSV(0, 0, Appearance::IsDark() ? 0.25 : 0.85));
    }
    g.restore();
}

QColor PanelBackgroundFill()
{
    return HSV(0, 0, Appearance::IsDark() ? 0.125 : 0.975);
}

QColor GetPopupButtonColor(int part, double hue, bool enabled, bool highlighted, const QString &valueText)
{
    const bool dark = Appearance::IsDark();
    // Tested before HSV wraps the hue, so -0.1 means no tint and not 0.9.
    const bool tinted = hue >= 0;
    switch (part) {
    case 0:
        // In each part the disabled state is tested first, so a disabled button is grey whatever
        // its hue or highlight.
        if (!enabled)
            return HSV(0, 0, dark ? 0.45 : 0.9);
        if (!tinted)
            return ColorExtensions::UIColor(highlighted ? 7 : 5);
        if (dark)
            return highlighted ? HSV(hue, 0.65, 0.7) : HSV(hue, 0.75, 0.5);
        return highlighted ? HSV(hue, 0.6, 1.0) : HSV(hue, 0.15, 1.0);
    case 1:
        if (!enabled)
            return HSV(0, 0, dark ? 0.4 : 0.8);
        if (!tinted)
            return ColorExtensions::UIColor(highlighted ? 11 : 9);
        if (dark)
            return highlighted ? HSV(hue, 0.4, 0.8) : HSV(hue, 0.5, 0.6);
        return highlighted ? HSV(hue, 0.6, 0.7) : HSV(hue, 0.15, 0.7);
    case 2: {
        // An empty value gets a fainter text than a filled one; the greys swap with the
        // appearance, 0.3 and 0.7 in the dark against 0.7 and 0.3 in the light.
        const bool empty = valueText.isEmpty();
        if (!enabled) {
            if (dark)
                return HSV(0, 0, empty ? 0.3 : 0.7);
            return HSV(0, 0, empty ? 0.7 : 0.3);
        }
        if (!tinted)
            return ColorExtensions::UIColor(empty ? 18 : 22);
        if (dark) {
            if (empty)
                return highlighted ? HSV(hue, 0.5, 0.75) : HSV(hue, 0.5, 0.65);
            return highlighted ? HSV(hue, 0.15, 0.95) : HSV(hue, 0.15, 0.9);
        }
        if (empty)
            return highlighted ? HSV(hue, 0.35, 0.5) : HSV(hue, 0.15, 0.7);
        return HSV(hue, 0.75, 0.2);
    }
    default:
        return QColor(0, 0, 0);
    }
}

QColor GetSourceColor(quint8 source)
{
    if (source <= 32)
        return RGB(kSourceColors[source]);
    return source == 255 ? RGB(0xFFFFFF) : RGB(0xFF0000);
}

QString GetTargetName(qint64 kind)
{
    // An unknown kind reads "?", while kind 0 has a row of its own with an empty name.
    return QString::fromLatin1(Target(kind).name);
}

int GetTargetBaseIndex(qint64 kind)
{
    return Target(kind).baseIndex;
}

bool TargetUsesPlaybackColor(qint64 kind)
{
    return Target(kind).playbackColor;
}

QString GetIndicatorPropertyName(qint64 state, bool suffix)
{
    static const char *const kNames[] = { "user1", "user2", "user3", "user4", "on",
                                          "off",   "mixed", "locked", "recorded" };
    // The bound is the last index of kNames and must grow with it.
    if (state < 0 || state > 8)
        return {};
    QString name = QString::fromLatin1(kNames[state]);
    return suffix ? name + QStringLiteral("Color") : name;
}

QString UniverseChannelsPath(qint64 slot)
{
    // Slots count from 0 where universes count from 1: universe 1 is read at
    // "dmx,universes,0,channels".
    return QStringLiteral("dmx,universes,") + QString::number(slot) + QStringLiteral(",channels");
}

QList<qint64> CalcColumns(qint64 total, const QList<qint64> &specs)
{
    // Three passes: fixed widths, then percentages, then running sums. A total of 500 with { 100,
    // -50, 0, -50 } leaves 400, gives widths 100, 200, 0, 200 and so edges 100, 300, 300, 500.
    QList<qint64> edges(specs.size(), 0);
    qint64 remaining = total;
    for (qsizetype k = 0; k < specs.size(); ++k) {
        // All fixed widths must be taken off before any percentage is worked out, as a fixed
        // column may come after a percentage one.
        if (specs[k] > 0) {
            edges[k] = specs[k];
            remaining -= specs[k];
        }
    }
    for (qsizetype k = 0; k < specs.size(); ++k) {
        if (specs[k] < 0)
            edges[k] = qint64(double(remaining * specs[k]) / -100.0);
    }
    for (qsizetype k = 1; k < edges.size(); ++k)
        edges[k] += edges[k - 1];
    return edges;
}

QString CODE_FONT()
{
    static const QString kPreferred = QStringLiteral("DejaVu Sans Mono");
    if (QFontDatabase::hasFamily(kPreferred))
        return kPreferred;
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

QString MIDINoteNumberToKeyName(quint8 note)
{
    static const char *const kLetters[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    if (note < 21 || note > 127)
        return {};
    // Twelve notes to an octave, with note 12 starting octave 0: 60 gives letter 0 and 60 / 12 - 1
    // = 4, "C4".
    return QString::fromLatin1(kLetters[note % 12]) + QString::number(note / 12 - 1);
}

QString MakeSingleLineDravish(const QString &text)
{
    QString unified = text;
    // A CR LF pair becomes two line feeds; the empty line between them is dropped below.
    unified.replace(QChar(13), QChar(10));
    QStringList lines = unified.split(QChar(10));
    for (QString &line : lines)
        line = StringExtensions::Trim(line, QStringLiteral(" \t"));
    // Must follow the trimming, so that lines of blanks alone go too: "a", "  " and " b" become
    // "a↩ b".
    lines.removeIf([](const QString &line) { return line.isEmpty(); });
    return lines.join(QString(QChar(0x21A9)) + QLatin1Char(' '));
}

void SelectSubmenu(QMenu *menu, int index)
{
    // Separators are actions as well and count towards index; an index outside the list, such as
    // -1, leaves nothing checked.
    const QList<QAction *> items = menu->actions();
    for (int i = 0; i < items.size(); ++i) {
        items[i]->setCheckable(true);
        items[i]->setChecked(i == index);
    }
}

} // namespace MorvantisUIHelpers
