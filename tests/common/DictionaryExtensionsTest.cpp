#include "common/values/DictionaryExtensions.h"

#include <QObject>
#include <gtest/gtest.h>
#include <memory>

using namespace DictionaryExtensions;

namespace {

// A subclass counts as a plain value, never as a nested dictionary.
struct DerivedDictionary : Dictionary
{
};

Dictionary tree(const QVariant &leaf)
{
    Dictionary deepest { { QStringLiteral("leaf"), leaf } };
    Dictionary middle { { QStringLiteral("deepest"), deepest.toVariant() }, { QStringLiteral("n"), 1 } };
    return Dictionary { { QStringLiteral("name"), QStringLiteral("x") },
                        { QStringLiteral("middle"), middle.toVariant() } };
}

} // namespace

Q_DECLARE_METATYPE(DerivedDictionary)

TEST(DictionaryExtensions, DeepCloneCopiesNestedDictionariesAndSharesObjects)
{
    EXPECT_FALSE(DeepClone(std::optional<Dictionary>()).has_value());
    const std::optional<Dictionary> empty = DeepClone(std::optional<Dictionary>(Dictionary()));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());

    QObject shared;
    Dictionary source = tree(QStringLiteral("a"));
    source.insert(QStringLiteral("object"), QVariant::fromValue(&shared));
    Dictionary clone = DeepClone(source);
    EXPECT_EQ(clone.keys(), source.keys());
    EXPECT_TRUE(DeepEqual(clone, source));

    // Edit the clone's deepest dictionary and store it back level by level.
    Dictionary middle = Dictionary::fromVariant(clone.value(QStringLiteral("middle")));
    Dictionary deepest = Dictionary::fromVariant(middle.value(QStringLiteral("deepest")));
    deepest.insert(QStringLiteral("leaf"), QStringLiteral("b"));
    middle.insert(QStringLiteral("deepest"), deepest.toVariant());
    clone.insert(QStringLiteral("middle"), middle.toVariant());
    EXPECT_FALSE(DeepEqual(clone, source));
    const Dictionary sourceDeepest = Dictionary::fromVariant(
        Dictionary::fromVariant(source.value(QStringLiteral("middle"))).value(QStringLiteral("deepest")));
    EXPECT_EQ(sourceDeepest.value(QStringLiteral("leaf")).toString(), QStringLiteral("a"));

    EXPECT_EQ(clone.value(QStringLiteral("object")).value<QObject *>(), &shared);
}

TEST(DictionaryExtensions, DeepEqual)
{
    const Dictionary base = tree(1);
    Dictionary withText = base;
    withText.insert(QStringLiteral("middle"), QStringLiteral("not a dictionary"));
    Dictionary extraKey = base;
    extraKey.insert(QStringLiteral("more"), 1);
    Dictionary otherKey = tree(1);
    otherKey.remove(QStringLiteral("name"));
    otherKey.insert(QStringLiteral("other"), QStringLiteral("x"));
    Dictionary derived = tree(1);
    derived.insert(QStringLiteral("middle"), QVariant::fromValue(DerivedDictionary()));

    const struct
    {
        const char *name;
        std::optional<Dictionary> a;
        std::optional<Dictionary> b;
        bool expected;
    } cases[] = {
        { "nil and nil", std::nullopt, std::nullopt, true },
        { "nil and empty", std::nullopt, Dictionary(), false },
        { "empty and nil", Dictionary(), std::nullopt, false },
        { "equal at every depth", base, tree(1), true },
        { "numbers of other widths are equal", base, tree(1.0), true },
        { "differing deepest value", base, tree(2), false },
        { "text against number", tree(QStringLiteral("1")), base, false },
        { "nested against text", base, withText, false },
        { "text against nested", withText, base, false },
        { "nested against derived dictionary", base, derived, false },
        { "different key counts", base, extraKey, false },
        { "same count, other key", base, otherKey, false },
        { "keys differing in case only", Dictionary { { QStringLiteral("Key"), 1 } },
          Dictionary { { QStringLiteral("KEY"), 1 } }, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DeepEqual(c.a, c.b), c.expected);
    }
    const std::optional<Dictionary> same = base;
    EXPECT_TRUE(DeepEqual(same, same));
}

TEST(DictionaryExtensions, SortedKeys)
{
    Dictionary d;
    d.insert(QStringLiteral("b"), 1);
    d.insert(QStringLiteral("c"), 2);
    d.insert(QStringLiteral("a"), 3);
    d.insert(QString::number(10), 4);
    d.insert(QStringLiteral("B2"), 5);
    EXPECT_EQ(SortedKeys(d),
              (QStringList { QStringLiteral("10"), QStringLiteral("a"), QStringLiteral("b"),
                             QStringLiteral("B2"), QStringLiteral("c") }));
    EXPECT_TRUE(SortedKeys(Dictionary()).isEmpty());
}
