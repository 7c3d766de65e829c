// Test archives made by Python's zipfile and tarfile (tests/show/gdtf/make_archive.py)
// and description.xml texts written from the GDTF tables.
#pragma once

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

namespace GDTFTest {

// One entry of a test archive: name, then "data", "type", "link", "mode", "method".
inline QJsonObject entry(const QString &name, const QString &data = QString())
{
    return QJsonObject { { "name", name }, { "data", data } };
}

inline QJsonObject entryOf(const QString &name, const QString &type, const QString &link = QString())
{
    return QJsonObject { { "name", name }, { "type", type }, { "link", link } };
}

// Writes the archive ("zip" or "tgz") and returns its path; a failure fails the test.
inline QString makeArchive(const QString &path, const QString &kind, const QJsonArray &entries)
{
    QProcess python;
    python.start(TestSupport::systemPython(),
                 { TestSupport::sourceDir() + QStringLiteral("/tests/show/gdtf/make_archive.py"), path, kind,
                   QString::fromUtf8(QJsonDocument(entries).toJson(QJsonDocument::Compact)) });
    const bool finished = python.waitForFinished(TestSupport::kProgramWaitMs);
    EXPECT_TRUE(finished && python.exitCode() == 0) << python.readAllStandardError().toStdString();
    return path;
}

// A description.xml: a GDTF root holding one FixtureType with the given
// attributes and children.
inline QByteArray description(const QString &typeAttributes, const QString &children)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<GDTF DataVersion=\"1.2\"><FixtureType %1>%2</FixtureType></GDTF>\n")
        .arg(typeAttributes, children)
        .toUtf8();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A definition file NAME.gdtf in folder: a description of the fixture type
// (with typeID), its thumbnail "Thumb.png", a model and a wheel picture, and
// extra entries (a name and that many zeros).
inline QString definitionFile(const QString &folder, const QString &name, const QString &typeID,
                              const QList<QPair<QString, qint64>> &zeros = {})
{
    const QByteArray xml = description(
        QStringLiteral("Name=\"%1\" FixtureTypeID=\"%2\" Manufacturer=\"Test\" Thumbnail=\"Thumb\"").arg(name, typeID),
        QStringLiteral("<DMXModes><DMXMode Name=\"Basic\"><DMXChannels/></DMXMode></DMXModes>"));
    QJsonArray entries { entry("description.xml", QString::fromUtf8(xml)), entry("Thumb.png", "PNG"),
                         entry("models/3ds/Body.3ds", "3DS"), entry("wheels/Gobo1.png", "GOBO") };
    for (const auto &[path, size] : zeros)
        entries.append(QJsonObject { { "name", path }, { "zeros", size } });
    return makeArchive(QDir(folder).filePath(name + QStringLiteral(".gdtf")), QStringLiteral("zip"), entries);
}

// Every path below folder, relative to it, sorted.
inline QStringList tree(const QString &folder)
{
    QStringList paths;
    QDir dir(folder);
    const QFileInfoList infos =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &info : infos) {
        paths.append(info.fileName());
        if (info.isDir() && !info.isSymLink()) {
            for (const QString &below : tree(info.filePath()))
                paths.append(info.fileName() + QLatin1Char('/') + below);
        }
    }
    return paths;
}

} // namespace GDTFTest
