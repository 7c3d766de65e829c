/*
 * Checks the device groups, each kept as one text line of a name, a comma and member MACs, and the
 * file that holds them. The static helpers take a single line apart, while Store edits the sorted
 * list in memory. Read and Write move that list from and to a file whose first line is a header.
 * The file tests share a fixture that gives each test its own temporary folder.
 */
#include "navigator/DeviceGroups.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The folder must be declared before the groups: members are built in that order, and the groups
// take its path.
class GroupFile : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    DeviceGroups groups {dir.path()};

    // The file closes when it goes out of scope, so its bytes are written out before a test calls
    // Read. A failed ASSERT leaves only this helper, not the test that called it.
    void WriteFile(const QByteArray &contents)
    {
        QFile file(groups.filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    // The marker text keeps a file that cannot be opened apart from an empty one.
    QByteArray FileContents()
    {
        QFile file(groups.filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

} // namespace

TEST(DeviceGroupLines, NamesMembersAndMembership)
{
    EXPECT_EQ(DeviceGroups::NameOf("Booth,aa,bb"), "Booth");
    EXPECT_EQ(DeviceGroups::NameOf("Lonely"), "Lonely");
    EXPECT_EQ(DeviceGroups::MembersOf("Booth,aa,bb"), "aa,bb");
    EXPECT_EQ(DeviceGroups::MembersOf("Empty,"), "");
    EXPECT_EQ(DeviceGroups::MembersOf("Lonely"), "");

    struct Case
    {
        const char *mac;
        const char *line;
        bool member;
    };
    const std::vector<Case> cases = {
        {"00:AA:00:00:00:01", "G,00:aa:00:00:00:01", true},
        {"00:AA:00:00:00:01", "G,11:11:11:11:11:11,00:AA:00:00:00:01", true},
        {"", "G,00:AA:00:00:00:01", false},            // no MAC, no group
        {"", "G,", false},
        {"00:AA:00:00:00:01", "00:AA:00:00:00:01,", false}, // the name is not a member
        {"00:AA:00:00:00:0", "G,00:AA:00:00:00:01", false}, // a part of a MAC is not it
        {"00:AA:00:00:00:01", "G", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DeviceGroups::IsMember(c.mac, c.line), c.member) << c.mac << " in " << c.line;
        // The set the counts use agrees for every MAC.
        const QString mac = QString::fromUtf8(c.mac);
        // The set holds case-folded MACs, so the one looked up is folded too; an empty MAC is
        // ruled out before the lookup.
        EXPECT_EQ(!mac.isEmpty() && DeviceGroups::MemberSet(c.line).contains(mac.toCaseFolded()), c.member)
            << c.mac << " in " << c.line;
    }
}

TEST(DeviceGroupLines, StoreCreatesRenamesDeletesAndSorts)
{
    DeviceGroups groups(QStringLiteral("/nonexistent"));
    // Sorting ignores case: by character code "Alpha" and "Zulu" would both come before "beta".
    groups.setLines({"beta,1", "Alpha,2", "beta,3"});
    EXPECT_EQ(groups.lines(), QStringList({"Alpha,2", "beta,1", "beta,3"}));

    // An empty old name adds a line, and a group without members still keeps its comma.
    groups.Store("", "Empty", "");
    EXPECT_EQ(groups.lines(), QStringList({"Alpha,2", "beta,1", "beta,3", "Empty,"}));
    // A rename moves the line to its sorted place; a change of case is a rename.
    groups.Store("alpha", "Zulu", "9");
    EXPECT_EQ(groups.lines(), QStringList({"beta,1", "beta,3", "Empty,", "Zulu,9"}));
    groups.Store("ZULU", "zulu", "9");
    EXPECT_EQ(groups.lines().last(), "zulu,9");
    // Of two lines with one name, the first is changed or deleted.
    groups.Store("BETA", "", "");
    EXPECT_EQ(groups.lines(), QStringList({"beta,3", "Empty,", "zulu,9"}));
    // An empty new name deletes, so an unknown old name leaves nothing to do; with a new name, as
    // in the next call, it adds a line.
    groups.Store("missing", "", "");
    EXPECT_EQ(groups.lines().size(), 3);
    groups.Store("missing", "New", "4");
    EXPECT_EQ(groups.lines(), QStringList({"beta,3", "Empty,", "New,4", "zulu,9"}));
    EXPECT_EQ(groups.Names(), QStringList({"beta", "Empty", "New", "zulu"}));
    EXPECT_EQ(groups.IndexOf("new"), 2);
    EXPECT_EQ(groups.IndexOf("none"), -1);
}

TEST_F(GroupFile, ReadCases)
{
    struct Case
    {
        const char *what;
        QByteArray contents;
        QStringList lines;
    };
    const std::vector<Case> cases = {
        {"header alone", "name,members()\r\n", {}},
        {"zero bytes", "", {}},
        {"first line skipped whatever it is", "Stage,aa\r\nBooth,bb\r\n", {"Booth,bb"}},
        {"blank lines dropped, spaces kept", "name,members()\r\n\r\n   \r\nB,1\r\n", {"   ", "B,1"}},
        {"sorted on whole lines", "h\r\nzeta,\r\nAlpha,x\r\nalpha,a\r\n", {"alpha,a", "Alpha,x", "zeta,"}},
        {"LF line ends too", "h\nB,1\nA,2", {"A,2", "B,1"}},
        {"CR line ends too", "h\rB,1\rA,2\r", {"A,2", "B,1"}},
        {"mixed ends, CR LF one end, LF CR two", "h\r\nB,1\n\rA,2\r\r\nC,3", {"A,2", "B,1", "C,3"}},
        {"header without an end", "name,members()", {}},
    };
    for (const Case &c : cases) {
        WriteFile(c.contents);
        // A line left from before shows that Read replaces the list, also where the file yields no
        // lines.
        groups.setLines({"stale,"});
        EXPECT_TRUE(groups.Read());
        EXPECT_EQ(groups.lines(), c.lines) << c.what;
    }
}

TEST_F(GroupFile, NoFileKeepsLinesAndWriteRoundTrips)
{
    groups.setLines({"Kept,"});
    // A missing file counts as success and leaves the list alone, unlike a file of zero bytes,
    // which empties it.
    EXPECT_TRUE(groups.Read());
    EXPECT_EQ(groups.lines(), QStringList({"Kept,"}));

    groups.setLines({"b,2", "A,1", "Empty,"});
    ASSERT_TRUE(groups.Write());
    EXPECT_EQ(FileContents(), QByteArray("name,members()\r\nA,1\r\nb,2\r\nEmpty,\r\n"));
    // A second object starts without these lines, so what it holds after Read came from the file.
    DeviceGroups again(dir.path());
    ASSERT_TRUE(again.Read());
    EXPECT_EQ(again.lines(), groups.lines());

    // With no groups the header is still written, so the next Read finds a file and empties the
    // list.
    groups.setLines({});
    ASSERT_TRUE(groups.Write());
    EXPECT_EQ(FileContents(), QByteArray("name,members()\r\n"));
}

TEST_F(GroupFile, AFailedWriteSaysWhyAndKeepsTheOldFile)
{
    groups.setLines({"A,1"});
    ASSERT_TRUE(groups.Write());
    // The folder turned into a file: the writer cannot place its file there.
    DeviceGroups blocked(groups.filePath());
    blocked.setLines({"B,2"});
    QString error;
    EXPECT_FALSE(blocked.Write(&error));
    EXPECT_FALSE(error.isEmpty());
    // The path that served as the folder is the old file itself, so its bytes show that the failed
    // write did not touch it.
    EXPECT_EQ(FileContents(), QByteArray("name,members()\r\nA,1\r\n"));
}
