// Fixture type elements from short GDTF texts, and JSON compared as canonical text.
#pragma once

#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <gtest/gtest.h>

namespace ProfileTest {

// The FixtureType element of a description holding children. An element left
// alone loses its document, so the documents stay for the test's process.
inline QDomElement fixtureType(const QString &children, const QString &attributes = QString())
{
    static QList<QDomDocument> documents;
    QDomDocument &document = documents.emplace_back();
    const QString text = QStringLiteral("<GDTF><FixtureType %1>%2</FixtureType></GDTF>").arg(attributes, children);
    EXPECT_TRUE(bool(document.setContent(text))) << text.toStdString();
    return document.documentElement().firstChildElement(QStringLiteral("FixtureType"));
}

// The first element of that name in the fixture type.
inline QDomElement element(const QString &name, const QString &children, const QString &attributes = QString())
{
    return fixtureType(children, attributes).ownerDocument().elementsByTagName(name).at(0).toElement();
}

inline std::string canonical(const QJsonValue &value)
{
    const QJsonArray wrapper { value };
    return QJsonDocument(wrapper).toJson(QJsonDocument::Compact).toStdString();
}

// value equals the JSON text (keys in any order; 1 and 1.0 alike, "1" not).
inline void expectJSON(const QJsonValue &value, const char *expected)
{
    QJsonParseError error {};
    const QJsonDocument parsed = QJsonDocument::fromJson(QByteArray("[") + expected + "]", &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << expected;
    EXPECT_EQ(canonical(value), canonical(parsed.array().first()));
}

} // namespace ProfileTest
