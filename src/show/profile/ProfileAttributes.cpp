/*
 * Reads the attribute definitions of a fixture type into JSON objects, one per XML attribute, and
 * converts CIE colour texts. MakeAttributesJSON passes each colour through MakeColorJSON and takes
 * an empty array as the sign to leave the colour out.
 */
#include "show/profile/ProfileAttributes.h"

#include "show/gdtf/GDTFNumbers.h"
#include "show/gdtf/XMLPath.h"

#include <QJsonObject>
#include <QThread>

namespace GDTFHelpers {

QJsonArray MakeColorJSON(const QString &color)
{
    // A missing colour is GDTF's default, the white point (written as nothing).
    if (color.trimmed().isEmpty())
        return {};
    const QStringList fields = color.split(QLatin1Char(','));
    // value() gives an empty text where a field is missing, so a short list such as "0.3,0.3"
    // causes no access out of range.
    const double x = GDTFNumbers::Number(fields.value(0));
    const double y = GDTFNumbers::Number(fields.value(1));
    const double luminance = GDTFNumbers::Number(fields.value(2));
    // The comparison is exact: a colour that differs only slightly from the white point is written
    // in full.
    if (x == 0.3127 && y == 0.329 && luminance == 100)
        return {};
    return { x, y, luminance };
}

QJsonArray MakeAttributesJSON(const QDomElement &fixtureType)
{
    QJsonArray attributes;
    for (const QDomElement &element :
         XMLPath::Select(fixtureType, QStringLiteral("AttributeDefinitions/Attributes/Attribute"))) {
        const QString unit = element.attribute(QStringLiteral("PhysicalUnit"));
        const QString feature = element.attribute(QStringLiteral("Feature"));
        const QString group = element.attribute(QStringLiteral("ActivationGroup"));
        const QString main = element.attribute(QStringLiteral("MainAttribute"));
        const QJsonArray color = MakeColorJSON(element.attribute(QStringLiteral("Color")));

        QJsonObject attribute;
        // These two keys are written even when empty; the ones further down depend on their value.
        attribute.insert(QStringLiteral("name"), element.attribute(QStringLiteral("Name")));
        attribute.insert(QStringLiteral("pretty"), element.attribute(QStringLiteral("Pretty")));
        if (!feature.isEmpty())
            attribute.insert(QStringLiteral("feature"), feature);
        if (unit.compare(QLatin1String("None"), Qt::CaseInsensitive) != 0)
            attribute.insert(QStringLiteral("physicalUnit"), unit);
        if (!group.isEmpty())
            attribute.insert(QStringLiteral("activationGroup"), group);
        if (!main.isEmpty())
            attribute.insert(QStringLiteral("mainAttribute"), main);
        if (!color.isEmpty())
            attribute.insert(QStringLiteral("colorCIE"), color);
        attributes.append(attribute);
        // Offers the processor to other waiting threads after each attribute.
        QThread::yieldCurrentThread();
    }
    return attributes;
}

} // namespace GDTFHelpers
