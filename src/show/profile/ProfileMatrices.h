// GDTF matrix texts: rows in braces written one after the other, "{a,b}{c,d}".
// The outer characters are dropped unread and rows split at "}{" exactly.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <optional>

namespace GDTFHelpers {

// A Position matrix as {"x", "y", "z": the fourth element of rows 1 to 3 as
// written, "translation": the fourth row's elements}; a key whose row (or whose
// fourth element) does not exist is left out. None for the empty text.
std::optional<QJsonObject> ParsePositionMatrix(const QString &text);
// A 3 x 3 Rotation matrix as three rows of three numbers; none for the empty
// text or any element count other than nine.
std::optional<QJsonArray> MakeMatrixJSON(const QString &text);

} // namespace GDTFHelpers
