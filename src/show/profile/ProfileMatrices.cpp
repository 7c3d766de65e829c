/*
 * Cuts GDTF matrix texts into JSON values: a position keeps its elements as texts, a rotation
 * becomes numbers. Both parsers strip the outer characters with Inner before they separate rows
 * and elements.
 */
#include "show/profile/ProfileMatrices.h"

#include "common/text/API2Shim.h"
#include "show/gdtf/GDTFNumbers.h"

#include <QStringList>

namespace GDTFHelpers {

namespace {

QString Inner(const QString &text)
{
    // The start counts from 1, so "{1,2}{3,4}" becomes "1,2}{3,4".
    return API2Shim::MidShim(text, 2, text.size() - 2);
}

} // namespace

std::optional<QJsonObject> ParsePositionMatrix(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    static const char *const kKeys[] = { "x", "y", "z" };
    const QStringList rows = Inner(text).split(QStringLiteral("}{"));
    QJsonObject position;
    for (qsizetype row = 0; row < rows.size() && row < 4; ++row) {
        const QStringList elements = rows.at(row).split(QLatin1Char(','));
        if (row < 3) {
            // For a first row "{1,0,0,0.5}" x becomes the text "0.5"; a row of three elements sets
            // no key.
            if (elements.size() > 3)
                position.insert(QLatin1String(kKeys[row]), elements.at(3));
        } else {
            position.insert(QStringLiteral("translation"), QJsonArray::fromStringList(elements));
        }
    }
    return position;
}

std::optional<QJsonArray> MakeMatrixJSON(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QStringList elements = Inner(text).replace(QStringLiteral("}{"), QStringLiteral(",")).split(QLatin1Char(','));
    // Only the total is checked: three rows of three and one row of nine give the same result.
    // Nine elements also keep the highest index below, 3 * 2 + 2 = 8, in range.
    if (elements.size() != 9)
        return std::nullopt;
    QJsonArray matrix;
    for (int row = 0; row < 3; ++row) {
        matrix.append(QJsonArray { GDTFNumbers::Number(elements.at(3 * row)),
                                   GDTFNumbers::Number(elements.at(3 * row + 1)),
                                   GDTFNumbers::Number(elements.at(3 * row + 2)) });
    }
    return matrix;
}

} // namespace GDTFHelpers
