#include "common/colors/ColorExtensions.h"

#include "common/colors/Appearance.h"
#include "common/text/StringConversions.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace ColorExtensions {

namespace {

constexpr quint32 kText = 0xFFFFFFFF; // marks the palette's text colour
constexpr quint32 kOrange = 0xFF8000;

struct Entry
{
    quint32 light;
    quint32 dark;
};

// The interface palette, by index. Platform colour names the desktop had do
// not exist here, so every index uses its built-in pair. The secondary label
// (28) and the red (40) are texts on the page: both read at 4.5:1 and more on
// the window, control and list grounds of their appearance.
constexpr Entry kTable[50] = {
    { 0xFFFFFF, 0xFFFFFF }, //  0 selected row text
    { 0xF4F4F4, 0x27292B }, //  1 alternating rows
    { 0xFFFFFF, 0x1E1E1E }, //  2 control background
    { 0xFFFFFF, 0x555658 }, //  3 control
    { 0x272727, 0xDCDCDC }, //  4 control text
    { 0xE0E0E0, 0x3C3C3C }, //  5 popup-button face
    { 0x808080, 0x404040 }, //  6
    { 0xF0F0F0, 0x828282 }, //  7 popup-button face, highlighted
    { 0xFFFFFF, 0x6D6D6D }, //  8
    { 0xD5D5D5, 0x4B4B4B }, //  9 popup-button shade
    { 0x777777, 0x555555 }, // 10
    { 0xC5C5C5, 0x9C9C9C }, // 11 popup-button shade, highlighted
    { 0xCDCDCD, 0xCECECE }, // 12
    { 0x212121, 0xE2E2E2 }, // 13 colour button text
    { 0x666666, 0x555555 }, // 14
    { 0x242424, 0xECECEC }, // 15 colour button text, highlighted
    { 0x272727, 0xE9E9E9 }, // 16
    { 0xEBECED, 0x26282A }, // 17 update page background
    { 0xC0C0C0, 0x555658 }, // 18 disabled text
    { 0xFFFF55, 0xFFFF54 }, // 19 find highlight
    { 0xE6E6E6, 0x1A1A1A }, // 20 grid
    { 0x95B3F6, 0x36638C }, // 21 focus ring
    { kText, kText },       // 22 label text
    { 0x2A66D3, 0x599AF7 }, // 23 links
    { 0xC0C0C0, 0x555658 }, // 24 placeholder
    { 0xE5E7E8, 0x2B2C2E }, // 25 help background
    { 0xE6E6E6, 0x333537 }, // 26 quaternary label
    { 0xF8F8F8, 0x232527 }, // 27 quaternary fill
    { 0x646464, 0xA0A1A2 }, // 28 secondary label
    { 0xE6E6E6, 0x333537 }, // 29 secondary fill
    { 0x2863D9, 0x2358C9 }, // 30 selected content
    { 0xBAD6FB, 0x476288 }, // 31 selected control
    { 0xBAD6FC, 0x476288 }, // 32 selected text background
    { kText, kText },       // 33 selected text
    { 0xE6E6E6, 0x333537 }, // 34 separator
    { 0x0000FF, 0x0000FF }, // 35 blue
    { 0xEBEBEB, 0x2F3032 }, // 36 fill
    { 0x808080, 0x808080 }, // 37 grey
    { 0x00FF00, 0x00FF00 }, // 38 green
    { 0xFF8000, 0xFF8000 }, // 39 orange
    { 0xC8001A, 0xFF7A72 }, // 40 red
    { 0xFFFF00, 0xFFFF00 }, // 41 yellow
    { 0xBDBDBD, 0x555658 }, // 42 tertiary label
    { 0xF3F3F3, 0x28292B }, // 43 tertiary fill
    { 0xFFFFFF, 0x1E1E1E }, // 44 text background
    { kText, kText },       // 45 text
    { 0xDCDCDC, 0x464646 }, // 46 unemphasized selection
    { 0xDCDCDC, 0x464646 }, // 47 unemphasized text selection
    { 0xECECEC, 0x323232 }, // 48 window background
    { 0x3279F6, 0x3279F6 }, // 49 accent
};

// By Tone. Each reads at 4.5:1 and more on the lists' grounds (light EBEBEB
// and E6E6E6, dark 333537 and 28292B); the dark twins keep their light hue.
// The warning reads so on the page's grounds too (the window, controls, rows,
// a tab widget's page, lighter than the window in the dark appearance); the
// interface orange (39) read 2.2:1 on the light page.
constexpr Entry kTones[] = {
    { 0x515F6E, 0xA3B1C0 }, // section heading
    { 0x5B5D69, 0xA9ABB6 }, // section action
    { 0xA05000, 0xFFB35C }, // warning
    // The light one is the interface blue (35), which read 2.1:1 on the dark
    // inspector's ground (181818) and 1.5:1 on the dark window.
    { 0x0000FF, 0x8FB4FF }, // edited
};

QColor FromRGB(quint32 rgb)
{
    return QColor(int(rgb >> 16 & 255), int(rgb >> 8 & 255), int(rgb & 255));
}

QColor PaletteText()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QColor(0, 0, 0);
    return QGuiApplication::palette().color(QPalette::WindowText);
}

int Channel(double value)
{
    // Truncation towards zero, kept to a byte.
    return int(std::clamp(std::trunc(value), 0.0, 255.0));
}

QColor Swatch(qint64 red, qint64 green, qint64 blue)
{
    const qint64 largest = std::max({ red, green, blue });
    if (largest <= 0)
        return QColor(0, 0, 0);
    const double scale = 255.0 / double(largest);
    return QColor(Channel(double(red) * scale), Channel(double(green) * scale), Channel(double(blue) * scale));
}

QString Hex(int channel)
{
    return StringConversions::Hex8(quint8(channel));
}

} // namespace

QColor UIColor(qint64 index)
{
    return UIColor(index, Appearance::IsDark());
}

QColor UIColor(qint64 index, bool dark)
{
    if (index < 0 || index >= 50)
        return FromRGB(kOrange);
    const Entry &entry = kTable[index];
    const quint32 rgb = dark ? entry.dark : entry.light;
    return rgb == kText ? PaletteText() : FromRGB(rgb);
}

QColor ToneColor(Tone tone)
{
    return ToneColor(tone, Appearance::IsDark());
}

QColor ToneColor(Tone tone, bool dark)
{
    const Entry &entry = kTones[int(tone)];
    return FromRGB(dark ? entry.dark : entry.light);
}

QString MakeWebColor(const QColor &color, bool useRgba)
{
    const QColor rgb = color.toRgb();
    const int transparency = 255 - rgb.alpha();
    if (transparency == 0)
        return QLatin1Char('#') + Hex(rgb.red()) + Hex(rgb.green()) + Hex(rgb.blue());
    const double opacity = double(255 - transparency) / 255.0;
    if (useRgba) {
        // "#.##": at most two decimals, no trailing zeros, no leading zero.
        QString text = QString::number(opacity, 'f', 2);
        while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
            text.chop(1);
        if (text.startsWith(QLatin1String("0.")))
            text.remove(0, 1);
        if (text.isEmpty())
            text = QStringLiteral("0");
        return QStringLiteral("rgba(%1,%2,%3,%4)").arg(rgb.red()).arg(rgb.green()).arg(rgb.blue()).arg(text);
    }
    return QLatin1Char('#') + Hex(Channel(rgb.red() * opacity)) + Hex(Channel(rgb.green() * opacity))
           + Hex(Channel(rgb.blue() * opacity));
}

QColor WebColor(const QString &text)
{
    QString digits = text.startsWith(QLatin1Char('#')) ? text.mid(1) : text;
    if (digits.size() == 3)
        digits = QString(digits[0]) + digits[0] + digits[1] + digits[1] + digits[2] + digits[2];
    if (digits.size() != 6)
        return QColor(0, 0, 0);
    bool ok = false;
    const uint rgb = digits.toUInt(&ok, 16);
    // toUInt would take a sign or blanks; only the six digits count.
    for (QChar c : digits)
        ok = ok && ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')));
    return ok ? FromRGB(rgb) : QColor(0, 0, 0);
}

QColor Mix(const QColor &a, const QColor &b, double fraction)
{
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    const auto blend = [fraction](int p, int q) { return Channel(p * (1.0 - fraction) + q * fraction); };
    return QColor(blend(x.red(), y.red()), blend(x.green(), y.green()), blend(x.blue(), y.blue()));
}

QColor CorrectSRGB(const QColor &color)
{
    return color;
}

QColor RGBAToColor(qint64 red, qint64 green, qint64 blue, qint64 amber)
{
    return Swatch(red + amber, green + amber / 2, blue);
}

QColor RGBAWToColor(qint64 red, qint64 green, qint64 blue, qint64 amber, qint64 white)
{
    return Swatch(red + amber + white, green + amber / 2 + white, blue + white);
}

QColor RGBWToColor(qint64 red, qint64 green, qint64 blue, qint64 white)
{
    return Swatch(red + white, green + white, blue + white);
}

double ContrastRatio(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &colour) {
        const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
    };
    const double x = luminance(a) + 0.05;
    const double y = luminance(b) + 0.05;
    return std::max(x, y) / std::min(x, y);
}

QColor LegibleOn(const QColor &text, const QColor &background, double minimum)
{
    return LegibleOn(text, QList<QColor> { background }, minimum);
}

QColor LegibleOn(const QColor &text, const QList<QColor> &backgrounds, double minimum)
{
    const auto legible = [&backgrounds, minimum](const QColor &colour) {
        return std::all_of(backgrounds.cbegin(), backgrounds.cend(), [&](const QColor &background) {
            return ContrastRatio(colour, background) >= minimum;
        });
    };
    if (backgrounds.isEmpty() || legible(text))
        return text;
    // Towards black on a light background, towards white on a dark one.
    const QColor &first = backgrounds.first();
    const bool darken = ContrastRatio(first, Qt::black) >= ContrastRatio(first, Qt::white);
    const QColor hsl = text.toHsl();
    for (int lightness = hsl.lightness(); lightness >= 0 && lightness <= 255; lightness += darken ? -1 : 1) {
        // Judged as drawn, in whole 8-bit channels: a finer colour that just
        // reaches the ratio can fall short of it once painted.
        const QColor candidate(QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness).rgb());
        if (legible(candidate))
            return candidate;
    }
    return darken ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace ColorExtensions
