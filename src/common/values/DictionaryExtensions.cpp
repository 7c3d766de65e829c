/*
 * Copies, compares and sorts dictionaries, descending into nested ones by recursion. The public
 * DeepEqual settles the nil cases and turns exceptions into false, while the local deepEqual does
 * the walk and calls itself for nested values.
 */
#include "common/values/DictionaryExtensions.h"

#include "common/values/Variant.h"

#include <algorithm>

namespace DictionaryExtensions {

namespace {

bool deepEqual(const Dictionary &a, const Dictionary &b)
{
    if (a.count() != b.count())
        return false;
    for (const Dictionary::Entry &entry : a) {
        // Tested apart from the read below: value gives an invalid QVariant for an absent key,
        // which would equal a stored nil.
        if (!b.hasKey(entry.key))
            return false;
        const QVariant other = b.value(entry.key);
        if (Dictionary::isDictionary(entry.value)) {
            if (!Dictionary::isDictionary(other)
                || !deepEqual(entry.value.value<Dictionary>(), other.value<Dictionary>()))
                return false;
        } else if (!Variant::Equals(entry.value, other)) {
            return false;
        }
    }
    return true;
}

} // namespace

Dictionary DeepClone(const Dictionary &source)
{
    Dictionary clone;
    for (const Dictionary::Entry &entry : source) {
        // Only values that are themselves dictionaries are descended into; one inside a list is
        // copied along with the list.
        if (Dictionary::isDictionary(entry.value))
            clone.insert(entry.key, DeepClone(entry.value.value<Dictionary>()).toVariant());
        else
            clone.insert(entry.key, entry.value);
    }
    return clone;
}

std::optional<Dictionary> DeepClone(const std::optional<Dictionary> &source)
{
    if (!source)
        return std::nullopt;
    return DeepClone(*source);
}

bool DeepEqual(const std::optional<Dictionary> &a, const std::optional<Dictionary> &b)
{
    // The address test makes an object equal to itself even when it holds a NaN, which the walk
    // would find unequal.
    if (&a == &b || (!a && !b))
        return true;
    if (!a || !b)
        return false;
    try {
        return deepEqual(*a, *b);
    } catch (...) {
        return false;
    }
}

QStringList SortedKeys(const Dictionary &dictionary)
{
    QStringList keys = dictionary.keys();
    std::sort(keys.begin(), keys.end(), [](const QString &left, const QString &right) {
        // Ignores case first, so "b" comes before "C"; the plain comparison then settles ties.
        const int folded = left.compare(right, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : left < right;
    });
    return keys;
}

} // namespace DictionaryExtensions
