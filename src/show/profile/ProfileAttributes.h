// Attribute definitions and CIE colours of a fixture profile.
#pragma once

#include <QDomElement>
#include <QJsonArray>

namespace GDTFHelpers {

// One object per AttributeDefinitions/Attributes/Attribute of the fixture type.
QJsonArray MakeAttributesJSON(const QDomElement &fixtureType);
// "x,y,Y" as [x, y, Y]; empty for the D65 white point 0.3127,0.329,100, which
// callers leave out, and for a missing colour, which GDTF reads as that white.
QJsonArray MakeColorJSON(const QString &color);

} // namespace GDTFHelpers
