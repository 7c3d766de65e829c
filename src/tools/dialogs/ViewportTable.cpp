/*
 * Keeps the device table as one string and works on its lines as text: they are cut, searched and
 * rewritten without being parsed into fields. The swap and FirstSize share one pattern, so both
 * agree on what counts as a size.
 */
#include "tools/dialogs/ViewportTable.h"

#include "common/text/API2Shim.h"

#include <QRegularExpression>

namespace ViewportTable {

namespace {

// Lines end with a carriage return, cells with a tab; the first line holds the titles.
const char kDeviceTable[]
    = "Aspect\tDevices\tViewport\tNative Resolutions\r"
      "1.333\tAll iPad models, generic monitors\t512x384\t1024x768, 2048x1536, 2224x1668, 2732x2048\r"
      "1.5\tNewer Surface models\t600x400\t1800x1200, 1920x1280, 2160x1440, 2256x1504, 2736x1824, 3000x2000, "
      "3240x2160, 4500x3000\r"
      "1.6\tVeyra Touchscreen, generic monitors\t640x400\t1280x800, 1920x1200\r"
      "1.778\tHDTV, 4K, iPhone 5-8, Pixel, Nexus, Galaxy S, older Surface models\t640x360\t1136x640, 1280x720, "
      "1334x750, 1366x768, 1920x1080, 2560x1440, 3840x2160\r"
      "2\tPixel 2 XL, Pixel 3\t785x393\t2160x1080, 2880x1440\r"
      "2.056\tGalaxy 8-9\t740x360\t2960x1440\r"
      "2.167\tiPhone X, XR, XS, XS Max\t896x414\t1792x828, 2688x1242, 2436x1125";

// Compiled on first use and then shared. Three digits are the least on either side, so 640x360 is
// a size while a decimal such as 1.778 is not.
const QRegularExpression &SizePattern()
{
    static const QRegularExpression pattern(QStringLiteral("(\\d{3,5})x(\\d{3,5})"));
    return pattern;
}

} // namespace

QStringList Rows()
{
    QStringList lines = QString::fromUtf8(kDeviceTable).split(u'\r');
    lines.removeFirst();
    return lines;
}

QString RatioLabel(const QString &aspect)
{
    static const struct
    {
        double value;
        const char *label;
    } ratios[] = { { 1.333, "4:3" }, { 1.5, "3:2" },      { 1.6, "16:10" },   { 1.778, "16:9" },
                   { 2, "2:1" },     { 2.056, "18.5:9" }, { 2.167, "19.5:9" } };
    bool ok = false;
    const double value = aspect.toDouble(&ok);
    // Comparing doubles for equality works here because the text 1.333 and the literal 1.333
    // convert to the same value. There is no tolerance: 1.33 finds no label and comes back as it
    // is.
    if (ok)
        for (const auto &ratio : ratios)
            if (value == ratio.value)
                return QString::fromLatin1(ratio.label);
    return aspect;
}

QString SwapOrientationStr(const QString &text)
{
    QString swapped = text;
    // Replaces each match in the text, so a list such as 1024x768, 2048x1536 becomes 768x1024,
    // 1536x2048 with its separators kept.
    return swapped.replace(SizePattern(), QStringLiteral("\\2x\\1"));
}

QStringList Filter(const QStringList &rows, const QString &search)
{
    if (search.isEmpty())
        return rows;
    QStringList kept;
    // Positions count from 1, so a result above 0 is a hit. The line is searched as a whole, so
    // Pixel keeps two rows by their device names and 2160 finds native sizes.
    for (const QString &row : rows)
        if (API2Shim::InStrShim(row, 1, search) > 0)
            kept << row;
    return kept;
}

std::optional<std::pair<qint64, qint64>> FirstSize(const QString &text)
{
    const QRegularExpressionMatch match = SizePattern().match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern limits each number to five digits, so neither conversion can overflow.
    return std::make_pair(match.captured(1).toLongLong(), match.captured(2).toLongLong());
}

} // namespace ViewportTable

QString ViewportRowsModel::DisplayText(int row, int column) const
{
    const QString text = CellText(row, column);
    return column == ViewportTable::Aspect && showRatios ? ViewportTable::RatioLabel(text) : text;
}
