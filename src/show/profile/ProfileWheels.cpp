/*
 * Builds the wheel list of a profile from the inside out: facets for a slot, slots for a wheel,
 * then the wheels. Optional slot and facet values are left out when empty, and media names go to a
 * shared list as a side effect.
 */
#include "show/profile/ProfileWheels.h"

#include "show/gdtf/GDTFHelpers.h"
#include "show/gdtf/XMLPath.h"
#include "show/profile/ProfileAttributes.h"
#include "show/profile/ProfileJSON.h"
#include "show/profile/ProfileMatrices.h"

#include <QJsonObject>

namespace GDTFHelpers {

QJsonArray MakeWheelSlotFacetJSON(const QDomElement &slot)
{
    QJsonArray facets;
    for (const QDomElement &element : XMLPath::Select(slot, QStringLiteral("Facet"))) {
        const QJsonArray color = MakeColorJSON(element.attribute(QStringLiteral("Color")));
        const std::optional<QJsonArray> matrix = MakeMatrixJSON(element.attribute(QStringLiteral("Rotation")));
        QJsonObject facet;
        if (!color.isEmpty())
            facet.insert(QStringLiteral("colorCIE"), color);
        if (matrix)
            facet.insert(QStringLiteral("matrix"), *matrix);
        // A facet without colour and matrix is still appended, as {}, so positions in the array
        // match the Facet elements.
        facets.append(facet);
    }
    return facets;
}

QJsonArray MakeWheelSlotsJSON(const QDomElement &wheel)
{
    // Qt's headers define slots as a macro unless its keywords are switched off, so that word
    // cannot name the variable.
    QJsonArray slotList;
    for (const QDomElement &element : XMLPath::Select(wheel, QStringLiteral("Slot"))) {
        const QJsonArray color = MakeColorJSON(element.attribute(QStringLiteral("Color")));
        const QString media = element.attribute(QStringLiteral("MediaFileName"));
        const QJsonArray facets = MakeWheelSlotFacetJSON(element);
        QJsonObject slot;
        slot.insert(QStringLiteral("name"), element.attribute(QStringLiteral("Name")));
        if (!color.isEmpty())
            slot.insert(QStringLiteral("colorCIE"), color);
        if (!media.isEmpty()) {
            slot.insert(QStringLiteral("media"), media);
            // Nothing here clears the list or looks for duplicates: two slots with the same file
            // add it twice, and so does building the same wheels again.
            gGDTFMediaList.append(media);
        }
        if (!facets.isEmpty())
            slot.insert(QStringLiteral("facets"), facets);
        slotList.append(slot);
    }
    return slotList;
}

QJsonArray MakeWheelsJSON(const QDomElement &fixtureType)
{
    QJsonArray wheels;
    for (const QDomElement &element : XMLPath::Select(fixtureType, QStringLiteral("Wheels/Wheel"))) {
        const QJsonArray slotList = MakeWheelSlotsJSON(element);
        QJsonObject wheel;
        wheel.insert(QStringLiteral("name"), element.attribute(QStringLiteral("Name")));
        // The slots member is present even for a wheel without slots, as {}, unlike a slot's
        // facets.
        wheel.insert(QStringLiteral("slots"), ProfileJSON::Item(slotList));
        wheels.append(wheel);
    }
    return wheels;
}

} // namespace GDTFHelpers
