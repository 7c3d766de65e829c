/*
 * Checks how a firmware file is found in the Firmware folder below OV_RESOURCES, and how a version
 * is read from a file name. The fixture points that variable at a temporary folder; cases put fake
 * files there and ask for one by prefix and extension. The folder found is remembered between
 * calls while it exists, so each case relies on the temporary folder of the one before being gone.
 */
#include "device/FirmwareExtensions.h"

#include "ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace FirmwareExtensions;

namespace {

// A resources folder of the test's own, holding small fake firmware files.
class FirmwareFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mResources.isValid());
        ASSERT_TRUE(QDir().mkpath(firmware()));
        // mResources is declared first and so destroyed last: the variable is put back before the
        // folder it names goes.
        mResourcesHere.emplace("OV_RESOURCES", QFile::encodeName(mResources.path()));
    }

    QString firmware() const { return mResources.path() + QStringLiteral("/Firmware"); }
    void file(const QString &name) const
    {
        QFile f(firmware() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(name);
        f.write("not firmware");
    }
    QString found(const char *prefix, const char *extension) const
    {
        const QString item = GetFirmwareFile(QString::fromLatin1(prefix), QString::fromLatin1(extension));
        return item.isEmpty() ? QString() : QFileInfo(item).fileName();
    }

    QTemporaryDir mResources;
    // Puts back the process's own resources folder; a case may move it again.
    std::optional<ScopedEnvironmentVariable> mResourcesHere;
};

TEST_F(FirmwareFolder, PicksEachKindByPrefixAndExtension)
{
    // The .txt name would sort before morvantis5.0.0b3.m2f, since '.' comes before 'b', so it
    // would win if the extension could match anywhere but at the end.
    for (const char *name : { "morvantis5.0.0b3.m2f", "morvantis5.0.0b3.m3f", "veyra1.4.v7f", "node1.2.3.q2f",
                              "MORVANTIS5.0.0.M2F.txt", "readme.txt" })
        file(QString::fromLatin1(name));
    EXPECT_EQ(found("morvantis", ".m2f"), QStringLiteral("morvantis5.0.0b3.m2f"));
    EXPECT_EQ(found("morvantis", ".m3f"), QStringLiteral("morvantis5.0.0b3.m3f"));
    EXPECT_EQ(found("veyra", ".v7f"), QStringLiteral("veyra1.4.v7f"));
    EXPECT_EQ(found("node", ".q2f"), QStringLiteral("node1.2.3.q2f"));
    // Prefix and extension must both fit: node1.2.3.q2f does not answer for quelbox, nor
    // veyra1.4.v7f for .m2f.
    EXPECT_EQ(found("quelbox", ".q2f"), QString());
    EXPECT_EQ(found("veyra", ".m2f"), QString());
}

TEST_F(FirmwareFolder, IgnoresCaseAndTakesTheFirstByName)
{
    file(QStringLiteral("morvantis6.0.0.m3f"));
    file(QStringLiteral("MORVANTIS5.0.0.M3F"));
    file(QStringLiteral("morvantis5.9.m3f"));
    // Versions play no part: the name that sorts first wins.
    EXPECT_EQ(found("morvantis", ".m3f"), QStringLiteral("MORVANTIS5.0.0.M3F"));
}

TEST_F(FirmwareFolder, FollowsLinksToTheirTarget)
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.path() + QStringLiteral("/veyra2.0.v7f");
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The link's own name has neither prefix nor extension, so it is found only by the name of its
    // target. The dangling link beside it would match by its own name but must not be returned.
    ASSERT_TRUE(QFile::link(target, firmware() + QStringLiteral("/current")));
    ASSERT_TRUE(
        QFile::link(elsewhere.path() + QStringLiteral("/gone"), firmware() + QStringLiteral("/veyra.v7f")));
    EXPECT_EQ(GetFirmwareFile(QStringLiteral("veyra"), QStringLiteral(".v7f")),
              QFileInfo(target).canonicalFilePath());
}

TEST_F(FirmwareFolder, FolderIsKeptWhileItExistsThenFormedAgain)
{
    EXPECT_EQ(GetFirmwareFolder(), QFileInfo(firmware()).canonicalFilePath());

    QTemporaryDir other;
    ASSERT_TRUE(QDir().mkpath(other.path() + QStringLiteral("/Firmware")));
    // The variable now names another folder, yet the first one still exists and stays the answer
    // until it is removed below.
    qputenv("OV_RESOURCES", QFile::encodeName(other.path()));
    EXPECT_EQ(GetFirmwareFolder(), QFileInfo(firmware()).canonicalFilePath());

    ASSERT_TRUE(mResources.remove());
    EXPECT_EQ(GetFirmwareFolder(), QFileInfo(other.path()).canonicalFilePath() + QStringLiteral("/Firmware"));
    EXPECT_EQ(GetFirmwareFile(QStringLiteral("node"), QStringLiteral(".q2f")), QString());
}

TEST(FirmwareVersions, VersionFromFileName)
{
    struct Case
    {
        const char *name;
        const char *version;
    };
    // The version needs at least one character, so the prefix in "morvantisab" gives back its last
    // letter, leaving "b". The literal with the long s is split because a hex escape would
    // otherwise take the following 5 as one more digit.
    const Case cases[] = {
        { "morvantis5.0.0b3.m2f", "5.0.0b3" },
        { "node1.2.3.q2f", "1.2.3" },
        { "MORVANTIS5.0.0D1.M3F", "5.0.0D1" },
        { "veyra2.1a4.v7f", "2.1a4" },
        // The prefix takes every letter it can; the version keeps the rest.
        { "veyrad1.0.v7f", "1.0" },
        { "morvantisab.m2f", "b" },
        { "morvantis-5.0.0.m2f", "" },
        { "morvantis5.0.0.zip", "" },
        { "5.0.0.m2f", "" },
        { "morvantis5.0.0.m2f.bak", "" },
        { "morvantis 5.0.0.m2f", "" },
        // The whole name: "$" alone would also match before a final line feed.
        { "morvantis5.0.0.m2f\n", "" },
        // Letters are ASCII letters: not the long s, not the Kelvin sign.
        { "morvanti\xc5\xbf" "5.0.0.m2f", "" },
        { "\xe2\x84\xaaorvantis5.0.0.m2f", "" },
        { "", "" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetVersionStrFromFileName(QString::fromUtf8(c.name)), QString::fromLatin1(c.version))
            << c.name;
}

} // namespace
