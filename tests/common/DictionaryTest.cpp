#include "common/values/Dictionary.h"

#include <gtest/gtest.h>

TEST(Dictionary, KeysMatchWithoutCaseAndKeepFirstSpellingAndOrder)
{
    Dictionary d;
    d.insert(QStringLiteral("Name"), 1);
    d.insert(QStringLiteral("address"), 2);
    d.insert(QStringLiteral("NAME"), 3);
    d.insert(QStringLiteral("Straße"), 4);

    EXPECT_EQ(d.count(), 3);
    EXPECT_EQ(d.keys(),
              (QStringList { QStringLiteral("Name"), QStringLiteral("address"), QStringLiteral("Straße") }));
    EXPECT_EQ(d.value(QStringLiteral("name")).toInt(), 3);
    EXPECT_TRUE(d.hasKey(QStringLiteral("STRAßE")));
    EXPECT_EQ(d.value(QStringLiteral("missing"), 7).toInt(), 7);

    EXPECT_TRUE(d.remove(QStringLiteral("ADDRESS")));
    EXPECT_FALSE(d.remove(QStringLiteral("address")));
    EXPECT_EQ(d.value(QStringLiteral("straße")).toInt(), 4);
    d.insert(QStringLiteral("address"), 5);
    EXPECT_EQ(d.keys().last(), QStringLiteral("address"));
}

TEST(Dictionary, TravelsInsideVariantsAndComparesByContent)
{
    Dictionary inner { { QStringLiteral("a"), 1 } };
    Dictionary outer { { QStringLiteral("inner"), inner.toVariant() },
                       { QStringLiteral("b"), QStringLiteral("x") } };
    const QVariant held = outer.toVariant();
    ASSERT_TRUE(Dictionary::isDictionary(held));
    EXPECT_FALSE(Dictionary::isDictionary(QVariant(5)));
    EXPECT_TRUE(Dictionary::fromVariant(QVariant(5)).isEmpty());

    Dictionary reordered { { QStringLiteral("B"), QStringLiteral("x") },
                           { QStringLiteral("INNER"), inner.toVariant() } };
    EXPECT_EQ(Dictionary::fromVariant(held), reordered);
    EXPECT_TRUE(held == reordered.toVariant());

    // A nested dictionary read out is a copy: the edit is stored back explicitly.
    Dictionary copy = Dictionary::fromVariant(outer.value(QStringLiteral("inner")));
    copy.insert(QStringLiteral("a"), 2);
    EXPECT_EQ(
        Dictionary::fromVariant(outer.value(QStringLiteral("inner"))).value(QStringLiteral("a")).toInt(), 1);
    EXPECT_NE(Dictionary::fromVariant(held), Dictionary {});
}
