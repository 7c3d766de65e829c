/*
 * Turns the Geometry elements of a fixture type into nested JSON objects and its Model elements
 * into a flat list. GetNodeAttributes copies an element's attributes, ConvertPosition then
 * replaces the matrix text, and MakeGeometryItemsJSON descends through child elements of whatever
 * tag.
 */
#include "show/profile/ProfileGeometries.h"

#include "common/Exception.h"
#include "show/gdtf/XMLPath.h"
#include "show/profile/ProfileJSON.h"
#include "show/profile/ProfileMatrices.h"

#include <QDomNamedNodeMap>

namespace GDTFHelpers {

namespace {

const QString kPosition = QStringLiteral("position");

// Looks for the lower-cased name, so it must run after GetNodeAttributes. ParsePositionMatrix
// gives no value only for an empty text, which the test excludes before the dereference.
void ConvertPosition(QJsonObject &object)
{
    const QString text = object.value(kPosition).toString();
    if (!text.isEmpty())
        object.insert(kPosition, *ParsePositionMatrix(text));
}

bool HasChildElement(const QDomElement &element)
{
    return !element.firstChildElement().isNull();
}

} // namespace

QJsonObject GetNodeAttributes(const QDomElement &element)
{
    QJsonObject object;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.length(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        QString name = attribute.name();
        // Only the first character changes: "DMXBreak" becomes "dMXBreak".
        if (!name.isEmpty())
            name[0] = name.at(0).toLower();
        object.insert(name, attribute.value());
    }
    return object;
}

QJsonArray MakeGeometriesJSON(const QDomElement &fixtureType)
{
    QJsonArray geometries;
    for (const QDomElement &element : XMLPath::Select(fixtureType, QStringLiteral("Geometries/Geometry"))) {
        QJsonObject geometry = GetNodeAttributes(element);
        const QJsonArray items = MakeGeometryItemsJSON(element);
        ConvertPosition(geometry);
        geometry.insert(QStringLiteral("items"), ProfileJSON::Item(items));
        geometries.append(geometry);
    }
    return geometries;
}

QJsonArray MakeGeometryItemsJSON(const QDomElement &element, int depth)
{
    QJsonArray items;
    if (!HasChildElement(element))
        return items;
    // Items at level 64 are accepted as long as they are childless; a child element below one of
    // them asks for level 65 and throws.
    if (depth > kMaxGeometryDepth)
        throw RuntimeException(QStringLiteral("Geometries are nested deeper than %1 levels").arg(kMaxGeometryDepth));
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        QJsonObject item = GetNodeAttributes(child);
        // Set after the attributes, so the tag name replaces the value of an attribute called
        // Type.
        item.insert(QStringLiteral("type"), child.tagName());
        ConvertPosition(item);
        // A childless item gets no items member, whereas a childless top-level geometry gets {}.
        if (HasChildElement(child))
            item.insert(QStringLiteral("items"), MakeGeometryItemsJSON(child, depth + 1));
        items.append(item);
    }
    return items;
}

QJsonArray MakeModelsJSON(const QDomElement &fixtureType)
{
    QJsonArray models;
    for (const QDomElement &element : XMLPath::Select(fixtureType, QStringLiteral("Models/Model")))
        models.append(GetNodeAttributes(element));
    return models;
}

} // namespace GDTFHelpers
