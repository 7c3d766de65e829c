// The program's one dictionary type: text keys that match without regard to case
// and keep the spelling of the first key added, iterated in insertion order.
// It is a value type (implicitly shared, as Qt's containers are): a nested
// dictionary read out of another is a copy, and an edit is stored back with insert().
#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <utility>

class Dictionary
{
public:
    struct Entry
    {
        QString key;
        QVariant value;
    };

    Dictionary() = default;
    Dictionary(std::initializer_list<std::pair<QString, QVariant>> entries);

    int count() const { return int(mEntries.size()); }
    bool isEmpty() const { return mEntries.isEmpty(); }
    bool hasKey(const QString &key) const { return mIndex.contains(fold(key)); }
    QVariant value(const QString &key, const QVariant &defaultValue = {}) const;

    // A new key goes last; an existing one keeps its place and its first spelling.
    void insert(const QString &key, const QVariant &value);
    bool remove(const QString &key);
    void clear();

    QStringList keys() const;
    QVariantList values() const;
    const QList<Entry> &entries() const { return mEntries; }
    QList<Entry>::const_iterator begin() const { return mEntries.cbegin(); }
    QList<Entry>::const_iterator end() const { return mEntries.cend(); }

    // Same keys (without regard to case) with values equal under Variant::Equals, in any order.
    bool operator==(const Dictionary &other) const;
    bool operator!=(const Dictionary &other) const { return !(*this == other); }

    QVariant toVariant() const { return QVariant::fromValue(*this); }
    static bool isDictionary(const QVariant &value);
    // The dictionary held by value, or an empty one.
    static Dictionary fromVariant(const QVariant &value);

private:
    static QString fold(const QString &key) { return key.toCaseFolded(); }
    void reindex();

    QList<Entry> mEntries;
    QHash<QString, int> mIndex;
};

Q_DECLARE_METATYPE(Dictionary)
