// The geometry tree and the models of a fixture type, their attributes copied
// as texts; only a Position matrix is converted.
#pragma once

#include <QDomElement>
#include <QJsonArray>
#include <QJsonObject>

namespace GDTFHelpers {

// Item levels below a top-level geometry; a deeper tree is an error, so that a
// hostile description cannot exhaust the stack.
constexpr int kMaxGeometryDepth = 64;

// One member per attribute, its name with the first character lower-cased.
QJsonObject GetNodeAttributes(const QDomElement &element);
QJsonArray MakeGeometriesJSON(const QDomElement &fixtureType);
// The item objects of the element's child elements; depth is the level of those
// items, 1 for the children of a top-level geometry. Throws beyond kMaxGeometryDepth.
QJsonArray MakeGeometryItemsJSON(const QDomElement &element, int depth = 1);
QJsonArray MakeModelsJSON(const QDomElement &fixtureType);

} // namespace GDTFHelpers
