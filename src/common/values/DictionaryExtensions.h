// Deep copy, deep comparison and sorted keys of dictionaries. Nil is an empty
// std::optional; a nested dictionary is a value whose type is exactly Dictionary.
#pragma once

#include "common/values/Dictionary.h"

#include <QStringList>
#include <optional>

namespace DictionaryExtensions {

// A new dictionary in the source's order, nested dictionaries cloned in turn;
// other values are the same values (an object held stays the same object).
Dictionary DeepClone(const Dictionary &source);
std::optional<Dictionary> DeepClone(const std::optional<Dictionary> &source);

// Same keys (the dictionary's own matching), nested dictionaries compared in
// turn, other values by the ordinary equality. Never throws: a failure is false.
bool DeepEqual(const std::optional<Dictionary> &a, const std::optional<Dictionary> &b);

// The keys as text, in ascending order.
QStringList SortedKeys(const Dictionary &dictionary);

} // namespace DictionaryExtensions
