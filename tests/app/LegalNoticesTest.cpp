// The Legal Notices name every outside library the program links or loads, as
// CMake lists them at configure time, each with its licence.
#include "TestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The notice section (its id in the page) of each library CMake may list; an
// empty id is the system's C library, which needs no notice.
struct Mapping
{
    const char *pattern;
    const char *section;
};
const Mapping kMappings[] = {
    { "^Qt6::WebEngine", "qtwebengine" }, // Chromium comes with it
    { "^Qt6::", "qt" },
    { "^PkgConfig::LIBMARKDOWN$", "discount" },
    { "^PkgConfig::PUGIXML$", "pugixml" },
    { "^libarchive\\.so", "libarchive" },
    { "^dl$", "" },
};
// Sections that name no library.
const QSet<QString> kNotLibraries { QStringLiteral("gdtf") };

QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Each section's id and its text up to the next heading.
QHash<QString, QString> sections(const QString &page)
{
    QHash<QString, QString> found;
    static const QRegularExpression heading(QStringLiteral("<h3 id=\"([a-z]+)\">"));
    QRegularExpressionMatchIterator it = heading.globalMatch(page);
    QList<QRegularExpressionMatch> matches;
    while (it.hasNext())
        matches.append(it.next());
    for (int i = 0; i < matches.size(); ++i) {
        const qsizetype end = i + 1 < matches.size() ? matches[i + 1].capturedStart() : page.size();
        found.insert(matches[i].captured(1), page.mid(matches[i].capturedEnd(), end - matches[i].capturedEnd()));
    }
    return found;
}

} // namespace

TEST(LegalNotices, NameEveryLibraryTheProgramLinksOrLoadsWithItsLicence)
{
    const QStringList linked = readLines(QStringLiteral(OV_LINKED_LIBRARIES));
    ASSERT_FALSE(linked.isEmpty()) << "no list at " << OV_LINKED_LIBRARIES;
    QFile file(qEnvironmentVariable("OV_RESOURCES") + QStringLiteral("/LegalNotices.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QHash<QString, QString> page = sections(QString::fromUtf8(file.readAll()));

    QSet<QString> named;
    for (const QString &library : linked) {
        const Mapping *mapping = nullptr;
        for (const Mapping &row : kMappings)
            if (QRegularExpression(QString::fromLatin1(row.pattern)).match(library).hasMatch()) {
                mapping = &row;
                break;
            }
        ASSERT_TRUE(mapping) << "a library the notices do not know: " << qPrintable(library);
        const QString section = QString::fromLatin1(mapping->section);
        if (section.isEmpty())
            continue;
        named.insert(section);
        ASSERT_TRUE(page.contains(section)) << "no notice for " << qPrintable(library);
        EXPECT_TRUE(page.value(section).contains(QRegularExpression(QStringLiteral("[Ll]icen[cs]e"))))
            << "the notice of " << qPrintable(library) << " names no licence";
    }
    for (auto it = page.cbegin(); it != page.cend(); ++it)
        EXPECT_TRUE(named.contains(it.key()) || kNotLibraries.contains(it.key()))
            << "a notice for a library the program no longer uses: " << qPrintable(it.key());
    EXPECT_TRUE(page.value(QStringLiteral("qtwebengine")).contains(QLatin1String("Chromium")));
}
