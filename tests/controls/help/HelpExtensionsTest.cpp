// The help text file: records, quoting, links, bad lines, unreadable files,
// the page template, and the starter file of the resources.
#include "../../device/LogCapture.h"
#include "common/colors/Appearance.h"
#include "controls/help/HelpExtensions.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace HelpExtensions;

namespace {

// The parser drops the first line unread, so a test's body is put behind this one; without it the
// body's first record would be lost.
const QByteArray kHeader = "Topic\tText\tLinks\n";

// Gives one topic's stored text after a parse of its own, so nothing carries over from one case to
// the next.
QString Stored(const QByteArray &body, const QString &topic)
{
    return ParseHelpText(kHeader + body).value(topic).toString();
}

// Root reads any file whatever its mode; an unreadable file needs the
// override capabilities dropped while the test runs.
class WithoutFileOverride
{
public:
    // Lowers the calling thread's effective set and leaves the permitted set alone, which is what
    // lets the destructor raise the bits again. If either call fails, mChanged stays false and the
    // destructor has nothing to undo.
    WithoutFileOverride()
    {
        if (syscall(SYS_capget, &mHeader, mData) != 0)
            return;
        mSaved[0] = mData[0];
        mSaved[1] = mData[1];
        // Both capabilities have numbers below 32 (1 and 2), so their bits, 2 and 4, lie in the
        // first of the two data words that this header version uses.
        mData[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        mChanged = syscall(SYS_capset, &mHeader, mData) == 0;
    }
    ~WithoutFileOverride()
    {
        if (mChanged)
            syscall(SYS_capset, &mHeader, mSaved);
    }

private:
    // A pid of 0 means the calling thread.
    __user_cap_header_struct mHeader { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct mData[2] {};
    __user_cap_data_struct mSaved[2] {};
    bool mChanged = false;
};

} // namespace

TEST(HelpTextFile, Records)
{
    // A stored text is the text field, one blank and then the list of links if at least one link
    // was read, which is why the cases without links end in a blank.
    const struct
    {
        const char *name;
        QByteArray body;
        const char *topic;
        const char *stored;
    } cases[] = {
        { "text without links ends in one blank", "cues\tCues play in order.\n", "cues", "Cues play in order. " },
        { "markup stays markup", "macros\tRun <code>go 1</code> & more.\n", "macros",
          "Run <code>go 1</code> & more. " },
        { "quoted text with doubled quotes", "a\t\"Say \"\"hi\"\" now\"\n", "a", "Say \"hi\" now " },
        { "a quote inside an unquoted field", "a\tSay \"\"hi\"\"\n", "a", "Say \"hi\" " },
        { "links in order", "a\tT\tex.org/a:First\tex.org/b:Second\n", "a",
          "T <ul><li><a href=https://ex.org/a target=_blank>First</a></li>"
          "<li><a href=https://ex.org/b target=_blank>Second</a></li></ul>" },
        { "links after an empty one are ignored", "a\tT\tex.org/a:First\t\tex.org/b:Second\n", "a",
          "T <ul><li><a href=https://ex.org/a target=_blank>First</a></li></ul>" },
        { "an empty quoted link ends them too", "a\tT\t\"\"\tex.org/b:Second\n", "a", "T " },
        { "no colon or no title: an empty link text", "a\tT\tex.org\tex.org/c:\n", "a",
          "T <ul><li><a href=https://ex.org target=_blank></a></li>"
          "<li><a href=https://ex.org/c target=_blank></a></li></ul>" },
        { "a second colon ends the title", "a\tT\tex.org:Title:rest\n", "a",
          "T <ul><li><a href=https://ex.org target=_blank>Title</a></li></ul>" },
        { "the last of two records wins", "a\tFirst\na\tSecond\n", "a", "Second " },
        { "topics match regardless of case", "Timer-Name\tT\n", "timer-name", "T " },
        { "a line without a tab is skipped", "broken line\nb\tStill read\n", "b", "Still read " },
        { "CR and CRLF end lines too", "a\tOne\r\nb\tTwo\rc\tThree", "c", "Three " },
        { "non-ASCII text as character references", "a\tCaf\xc3\xa9 \xe2\x86\xa9 \xf0\x9f\x8e\xb5\n", "a",
          "Caf&#233; &#8617; &#127925; " },
        { "an empty topic is stored like any other", "\tNo name\n", "", "No name " },
    };
    for (const auto &c : cases)
        EXPECT_EQ(Stored(c.body, QString::fromUtf8(c.topic)), QString::fromUtf8(c.stored)) << c.name;
}

TEST(HelpTextFile, HeaderAndSkippedLines)
{
    EXPECT_TRUE(ParseHelpText(kHeader).isEmpty());
    EXPECT_TRUE(ParseHelpText("").isEmpty());
    // The first line is dropped whatever it holds.
    EXPECT_EQ(ParseHelpText("a\tHeader text\nb\tT\n").keys(), QStringList { "b" });
    LogCapture log;
    // Neither "x" nor the empty line holds a tab, so both are logged and skipped while the record
    // after them is still read.
    const Dictionary database = ParseHelpText(kHeader + "x\n\ny\tT\n");
    EXPECT_EQ(database.keys(), QStringList { "y" });
    EXPECT_EQ(log.lines.count("Error in reading Help Text file"), 2);
}

TEST(HelpTextFile, MissingOrUnreadableFileGivesAnEmptyDatabase)
{
    QTemporaryDir folder;
    const QString path = folder.path() + "/Help Text.tsv";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kHeader + "a\tT\n");
    file.close();
    // The database is shared by the whole process. It is filled first, so that finding it empty
    // after the missing file shows that the load cleared it.
    HelpTextDatabaseInitFromFile(path);
    ASSERT_TRUE(HasTopic("a"));

    HelpTextDatabaseInitFromFile(folder.path() + "/none.tsv");
    EXPECT_TRUE(HelpTextDatabase().isEmpty());

    // Filled again, because the missing file has just emptied it and the next check for emptiness
    // would otherwise prove nothing.
    HelpTextDatabaseInitFromFile(path);
    ASSERT_TRUE(file.setPermissions(QFileDevice::Permissions()));
    {
        WithoutFileOverride unprivileged;
        ASSERT_FALSE(QFile(path).open(QIODevice::ReadOnly)) << "the test cannot make an unreadable file";
        LogCapture log;
        HelpTextDatabaseInitFromFile(path);
        EXPECT_TRUE(HelpTextDatabase().isEmpty());
        EXPECT_EQ(log.lines.size(), 1);
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(HelpTextFile, StarterFileHoldsEveryTopicInUse)
{
    HelpTextDatabaseInit();
    const char *const sample[] = { "button-function", "cue-stream-end", "general-javascript-server",
                                   "hardware-lcd-menu", "timer-time2-off", "zones", "web" };
    // The exact count goes with the starter file: a topic added there or taken out changes it.
    EXPECT_EQ(HelpTextDatabase().count(), 167);
    for (const char *topic : sample)
        EXPECT_TRUE(HasTopic(QLatin1String(topic))) << topic;
    // The second argument comes back for a topic the database lacks.
    EXPECT_EQ(TopicText("no-such-topic", "none"), "none");
}

TEST(HelpTextTemplate, PageInTheInterfaceColours)
{
    // The colours come from the appearance in force while the page is built, so Light is forced
    // for that one call and given back before the checks; the page is a finished string by then.
    Appearance::instance().setOverride(Appearance::Mode::Light);
    const QString page = HelpTextTemplate("<b>Hi</b>");
    Appearance::instance().setOverride(Appearance::Mode::FollowPalette);
    // The runs of blanks are part of the expected page: its pieces are joined without line ends,
    // and the last check holds that none is left.
    EXPECT_TRUE(page.startsWith("<html><head>    <style>      html, body { background:#E5E7E8; color:#"));
    EXPECT_TRUE(page.contains("      a { color:#2A66D3; }      div { padding:10px; }      code { color:#C8001A; "
                              "font-family: Monaco,monospace; }"));
    EXPECT_TRUE(page.endsWith("    </style></head><body>    <div class='wrapper'><b>Hi</b></div></body></html>"));
    EXPECT_FALSE(page.contains('\n'));
}
