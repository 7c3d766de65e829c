/*
 * Keeps the entries in a list, which carries their order and spelling, and beside it a hash from
 * each folded key to its position in that list. Lookups fold the key, ask the hash, then read the
 * list. The two must change together: insert appends to both, remove rebuilds the hash through
 * reindex, and clear empties both.
 */
#include "common/values/Dictionary.h"

#include "common/values/Variant.h"

Dictionary::Dictionary(std::initializer_list<std::pair<QString, QVariant>> entries)
{
    // Goes through insert, so a key repeated in another case overwrites the earlier value.
    for (const auto &[key, value] : entries)
        insert(key, value);
}

QVariant Dictionary::value(const QString &key, const QVariant &defaultValue) const
{
    const auto found = mIndex.constFind(fold(key));
    return found == mIndex.cend() ? defaultValue : mEntries.at(*found).value;
}

void Dictionary::insert(const QString &key, const QVariant &value)
{
    const QString folded = fold(key);
    const auto found = mIndex.constFind(folded);
    if (found != mIndex.cend()) {
        mEntries[*found].value = value;
        return;
    }
    // Must run before the append: the size at this point is the position the new entry will take.
    mIndex.insert(folded, int(mEntries.size()));
    mEntries.append({ key, value });
}

bool Dictionary::remove(const QString &key)
{
    const auto found = mIndex.constFind(fold(key));
    if (found == mIndex.cend())
        return false;
    mEntries.removeAt(*found);
    // Entries behind the removed one have moved down by one, so their stored positions are stale
    // until rebuilt.
    reindex();
    return true;
}

void Dictionary::clear()
{
    mEntries.clear();
    mIndex.clear();
}

QStringList Dictionary::keys() const
{
    QStringList result;
    result.reserve(mEntries.size());
    for (const Entry &entry : mEntries)
        result.append(entry.key);
    return result;
}

QVariantList Dictionary::values() const
{
    QVariantList result;
    result.reserve(mEntries.size());
    for (const Entry &entry : mEntries)
        result.append(entry.value);
    return result;
}

bool Dictionary::operator==(const Dictionary &other) const
{
    if (count() != other.count())
        return false;
    // With equal counts and keys unique after folding, finding each key in the other dictionary
    // proves the key sets equal.
    for (const Entry &entry : mEntries) {
        const auto found = other.mIndex.constFind(fold(entry.key));
        if (found == other.mIndex.cend() || !Variant::Equals(other.mEntries.at(*found).value, entry.value))
            return false;
    }
    return true;
}

bool Dictionary::isDictionary(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<Dictionary>();
}

Dictionary Dictionary::fromVariant(const QVariant &value)
{
    return isDictionary(value) ? value.value<Dictionary>() : Dictionary();
}

void Dictionary::reindex()
{
    mIndex.clear();
    for (int i = 0; i < mEntries.size(); ++i)
        mIndex.insert(fold(mEntries.at(i).key), i);
}
