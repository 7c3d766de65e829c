/*
 * Tests a JSON preferences store, both against real files and in memory. The fixture's tests start
 * without the preferences folder, put something at the file's path, and then look at what Load and
 * Save return and at what is left in the object and on disk. The plain tests fill Prefs objects
 * directly and need no file. The last two use the one object that Initialize makes for the whole
 * process, so what they find at the start can depend on which tests ran before.
 */
#include "common/files/PreferencesModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <limits>
#include <sys/resource.h>

using PreferencesModule::PreferenceNotFoundException;
using PreferencesModule::Prefs;

namespace {

// Both the folder and the file carry this name. path() spells it out once more, so the two must
// change together.
const QString kAppName = QStringLiteral("Morvantis Vavazi 2");

// The test main gives each test process fresh XDG folders: this is the real place.
class PreferencesFile : public ::testing::Test
{
protected:
    // Clears what an earlier test left, including a folder or link put in the file's place. This
    // deletes recursively below the user's data location, so it relies on the XDG folders being
    // the test's own.
    void SetUp() override { QDir(folder()).removeRecursively(); }

    static QString folder()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/')
            + kAppName;
    }
    static QString path() { return folder() + QStringLiteral("/Morvantis Vavazi 2.pref"); }

    // An ASSERT needs a function that returns void and leaves only that function: if the file
    // cannot be opened, the calling test is marked as failed but goes on. The file is closed when
    // write() returns, so a Load after it sees the whole content.
    static void write(const QByteArray &content)
    {
        QDir().mkpath(folder());
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    // A missing file and an empty one both give an empty array, so a test that must tell them
    // apart needs another check.
    static QByteArray read()
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(PreferencesFile, MissingFileThenSaveCreatesItWithExactIntegers)
{
    Prefs prefs(kAppName);
    // Save refuses until Load has been called. That Load need not succeed: the Save further down
    // works after one that found no file.
    EXPECT_FALSE(prefs.Save()) << "Save before Load";
    EXPECT_FALSE(prefs.Load());
    EXPECT_TRUE(QFileInfo(folder()).isDir());
    EXPECT_EQ(prefs.preferencesFile(), path());

    // 2^53 + 1 is the first positive integer a double cannot hold. Passed through a double it
    // would come back as 9007199254740992, and the two limits guard the same rule at the ends of
    // the range.
    const qint64 beyondDouble = (qint64(1) << 53) + 1;
    prefs.SetIntegerValue(QStringLiteral("max"), std::numeric_limits<qint64>::max());
    prefs.SetIntegerValue(QStringLiteral("min"), std::numeric_limits<qint64>::min());
    prefs.SetIntegerValue(QStringLiteral("odd"), beyondDouble);
    prefs.SetStringValue(QStringLiteral("name"), QStringLiteral("Bühne \"1\""));
    prefs.SetBooleanValue(QStringLiteral("on"), true);
    ASSERT_TRUE(prefs.Save());

    // The raw text is checked as well, since a rounded number could be read back by the same
    // faulty path unnoticed. It also fixes the indentation by four spaces and the storing of true
    // as 1.
    const QByteArray text = read();
    EXPECT_TRUE(text.contains("\n    \"max\": 9223372036854775807")) << text.constData();
    EXPECT_TRUE(text.contains("\"odd\": 9007199254740993"));
    EXPECT_TRUE(text.contains("\"on\": 1"));

    // A second object has nothing in memory, so its values can only come from the file.
    Prefs again(kAppName);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.IntegerValue(QStringLiteral("max"), 0), std::numeric_limits<qint64>::max());
    EXPECT_EQ(again.IntegerValue(QStringLiteral("min"), 0), std::numeric_limits<qint64>::min());
    EXPECT_EQ(again.IntegerValue(QStringLiteral("odd"), 0), beyondDouble);
    EXPECT_EQ(again.StringValue(QStringLiteral("name"), {}), QStringLiteral("Bühne \"1\""));
    EXPECT_TRUE(again.BooleanValue(QStringLiteral("on"), false));
}

TEST_F(PreferencesFile, LoadResults)
{
    // Nothing but blanks counts as an empty document, although it is not valid JSON. Valid JSON
    // whose top level is not an object is refused like broken JSON.
    const struct
    {
        const char *name;
        QByteArray content;
        bool loaded;
        qsizetype members; // after Load; the document held one member before
    } cases[] = {
        { "empty file", "", true, 0 },
        { "blanks only", " \n\t ", true, 0 },
        { "object", "{\"a\": 1, \"b\": [\"x\"]}", true, 2 },
        { "invalid JSON", "{\"a\": ", false, 1 },
        { "top-level array", "[1, 2]", false, 1 },
        { "bare number", "5", false, 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        write(c.content);
        Prefs prefs(kAppName);
        // Set before Load so that the member count shows what Load did. Success replaces the
        // document: the row "object" ends with 2 members, not 3. Failure leaves this one member in
        // place.
        prefs.SetStringValue(QStringLiteral("kept"), QStringLiteral("yes"));
        EXPECT_EQ(prefs.Load(), c.loaded);
        EXPECT_EQ(prefs.mPreferences.size(), c.members);
        if (!c.loaded) {
            EXPECT_EQ(prefs.StringValue(QStringLiteral("kept"), {}), QStringLiteral("yes"));
            // The next Save writes the program's document over the bad file.
            ASSERT_TRUE(prefs.Save());
            EXPECT_EQ(QJsonDocument::fromJson(read()).object().value(QStringLiteral("kept")).toString(),
                      QStringLiteral("yes"));
        }
    }
}

TEST_F(PreferencesFile, AFolderOrUnreadableFileIsRefusedAndTheDefaultsStay)
{
    // Each make() puts something at the path that exists but cannot be read as a file with
    // content. Load has to answer false without throwing, hanging or touching the values already
    // set.
    const struct
    {
        const char *name;
        std::function<bool()> make;
    } cases[] = {
        { "a folder", [] { return QDir().mkpath(path()); } },
        // Opening a FIFO would wait for a writer for good.
        { "a FIFO", [] { return ::mkfifo(QFile::encodeName(path()).constData(), 0600) == 0; } },
        // Reading this file fails with an I/O error, whoever runs the test.
        { "a file that fails to read", [] { return QFile::link(QStringLiteral("/proc/self/mem"), path()); } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the test and not for each row, so the entry of the row before is
        // removed here. Otherwise mkfifo and link would fail because the name is taken. Neither
        // creates the folder, hence the mkpath.
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        ASSERT_TRUE(c.make());
        Prefs prefs(kAppName);
        prefs.SetStringValue(QStringLiteral("kept"), QStringLiteral("yes"));
        // Starts as true so that a Load that throws, and so assigns nothing, also fails the next
        // check.
        bool loaded = true;
        EXPECT_NO_THROW(loaded = prefs.Load());
        EXPECT_FALSE(loaded);
        EXPECT_EQ(prefs.mPreferences.size(), 1);
        EXPECT_EQ(prefs.StringValue(QStringLiteral("kept"), {}), QStringLiteral("yes"));
    }
}

// The bytes EF BB BF are U+FEFF, the byte-order mark, in UTF-8. A hex escape takes in every
// hexadecimal digit that follows, so a key whose next letter is between a and f would need the
// literal split.
TEST_F(PreferencesFile, KeysThatNoLookupFindsAreLeftOut)
{
    // Qt lists a key that starts with a byte-order mark without the mark, and
    // then finds it under neither name.
    write("{\"\xEF\xBB\xBFhidden\": 1, \"\xEF\xBB\xBF\": 2, \"shown\": 3, \"in\xEF\xBB\xBFside\": 4}");
    Prefs prefs(kAppName);
    ASSERT_TRUE(prefs.Load());
    // Code that walks the keys must be able to look each of them up; Get would throw for a key
    // that is listed but not found.
    for (const QString &key : prefs.mPreferences.keys()) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_TRUE(prefs.mPreferences.contains(key));
        EXPECT_NO_THROW(prefs.Get(key));
    }
    // Both keys that start with the mark are gone, also the one that is nothing else. A mark
    // inside a key does no harm and stays. The list is in sorted order, not in the order of the
    // file.
    EXPECT_EQ(prefs.mPreferences.keys(),
              (QStringList { QStringLiteral("in\uFEFFside"), QStringLiteral("shown") }));
    EXPECT_EQ(prefs.IntegerValue(QStringLiteral("shown"), 0), 3);
}

TEST_F(PreferencesFile, FailedSaveLeavesWhatWasThere)
{
    Prefs prefs(kAppName);
    // Needed although it finds nothing: without a Load the Save below would answer false for that
    // reason alone, and the folder in the way would not be tested.
    EXPECT_FALSE(prefs.Load());
    // A folder in the file's place cannot be replaced by the written file.
    ASSERT_TRUE(QDir().mkdir(path()));
    // The file makes the folder non-empty, and its survival shows that Save cleared nothing away
    // to make room.
    QFile keep(path() + QStringLiteral("/keep"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(QFileInfo::exists(path() + QStringLiteral("/keep")));
}

TEST_F(PreferencesFile, SaveThatStopsShortKeepsTheOldFile)
{
    write("{\"kept\": 1}");
    Prefs prefs(kAppName);
    ASSERT_TRUE(prefs.Load());
    // Makes the new document far longer than the 100 bytes allowed below, so that writing it must
    // stop part-way.
    prefs.SetStringValue(QStringLiteral("long"), QString(4096, QLatin1Char('x')));

    // A file-size limit stands in for a full disk.
    rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards without special rights.
    rlimit small = before;
    small.rlim_cur = 100;
    // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write fails with an error that Save can report. It has to be ignored before the
    // limit takes effect.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit is lifted, since the limit holds for the
    // whole process and would also hit a test report written to a file.
    const bool saved = prefs.Save();
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(saved);
    // The old content is there byte for byte, in its compact form, so it was neither cut short nor
    // written anew.
    EXPECT_EQ(read(), QByteArray("{\"kept\": 1}"));
}

TEST(Preferences, TypedValuesAndStoredForms)
{
    Prefs prefs(kAppName);
    EXPECT_TRUE(prefs.BooleanValue(QStringLiteral("b"), true));
    EXPECT_EQ(prefs.IntegerValue(QStringLiteral("i"), -4), -4);
    EXPECT_EQ(prefs.StringValue(QStringLiteral("s"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_TRUE(prefs.StringArrayValue(QStringLiteral("l")).isEmpty());

    // Booleans are stored as the numbers 1 and 0, which is why the same key also reads as an
    // integer and as the text "1".
    prefs.SetBooleanValue(QStringLiteral("on"), true);
    prefs.SetBooleanValue(QStringLiteral("off"), false);
    EXPECT_EQ(prefs.mPreferences.value(QStringLiteral("on")), QJsonValue(1));
    EXPECT_EQ(prefs.mPreferences.value(QStringLiteral("off")), QJsonValue(0));
    EXPECT_EQ(prefs.IntegerValue(QStringLiteral("on"), 0), 1);
    EXPECT_EQ(prefs.StringValue(QStringLiteral("on"), {}), QStringLiteral("1"));
    EXPECT_FALSE(prefs.BooleanValue(QStringLiteral("off"), true));

    // An empty list is stored as an empty object, not as an empty array. Readers treat it as no
    // elements, and the first append turns it into an array. The lists of objects below follow the
    // same rule.
    prefs.SetStringArrayValue(QStringLiteral("list"), {});
    EXPECT_EQ(prefs.mPreferences.value(QStringLiteral("list")), QJsonValue(QJsonObject()));
    EXPECT_TRUE(prefs.StringArrayValue(QStringLiteral("list")).isEmpty());
    prefs.StringArrayAppend(QStringLiteral("list"), QStringLiteral("a"));
    prefs.StringArrayAppend(QStringLiteral("list"), QStringLiteral("b"));
    EXPECT_EQ(prefs.StringArrayValue(QStringLiteral("list")),
              (QStringList { QStringLiteral("a"), QStringLiteral("b") }));

    const QJsonObject first { { QStringLiteral("x"), 1 } };
    const QJsonObject second { { QStringLiteral("y"), QStringLiteral("z") } };
    prefs.SetJSONArrayValue(QStringLiteral("objects"), {});
    EXPECT_EQ(prefs.mPreferences.value(QStringLiteral("objects")), QJsonValue(QJsonObject()));
    prefs.JSONArrayAppend(QStringLiteral("objects"), first);
    prefs.JSONArrayAppend(QStringLiteral("objects"), second);
    EXPECT_EQ(prefs.JSONArrayValue(QStringLiteral("objects")), (QList<QJsonObject> { first, second }));
    // A key that held no array ends up holding a one-element array.
    prefs.StringArrayAppend(QStringLiteral("on"), QStringLiteral("c"));
    // The 1 stored under this key is dropped and does not become the first element.
    EXPECT_EQ(prefs.mPreferences.value(QStringLiteral("on")), QJsonValue(QJsonArray { QStringLiteral("c") }));

    prefs.Set(QStringLiteral("raw"), QJsonValue(2.5));
    EXPECT_EQ(prefs.Get(QStringLiteral("raw")), QJsonValue(2.5));
    // With two arguments this call stores a value, with one it reads. Reading a missing key
    // throws, as Get does.
    prefs.Operator_Lookup(QStringLiteral("Width"), QJsonValue(640));
    EXPECT_EQ(prefs.Operator_Lookup(QStringLiteral("Width")), QJsonValue(640));
    // Caught by hand because the message and the number are checked too. Should nothing be thrown,
    // ADD_FAILURE marks the test as failed.
    try {
        prefs.Get(QStringLiteral("Missing"));
        ADD_FAILURE() << "no exception";
    } catch (const PreferenceNotFoundException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Preference value 'Missing' does not exist."));
        EXPECT_EQ(e.errorNumber(), 0);
    }
    EXPECT_THROW(prefs.Operator_Lookup(QStringLiteral("missing")), PreferenceNotFoundException);
}

TEST(Preferences, HandEditedValuesOfOtherTypes)
{
    Prefs prefs(kAppName);
    // The document is assigned directly, so the readers meet types that the setters used above do
    // not store, such as true, null and fractions.
    prefs.mPreferences = QJsonDocument::fromJson(R"({"t": true, "f": false, "text": "12abc", "word": "yes",
        "fraction": -2.7, "null": null, "object": {"a": 1}, "mixed": ["a", 3, {"o": 1}],
        "numbers": [1, 2]})")
                             .object();
    // Text gives its leading digits, so "12abc" is 12 and true, while "yes" has none and is 0 and
    // false, not the default. A fraction is cut towards zero: -2.7 becomes -2, which is not 0 and
    // therefore true.
    const struct
    {
        const char *key;
        bool boolean;
        qint64 integer;
        const char *text;
    } cases[] = {
        // Absent values and values with no integer give the defaults (true, 99, "default").
        { "t", true, 1, "true" },          { "f", false, 0, "false" },        { "text", true, 12, "12abc" },
        { "word", false, 0, "yes" },       { "fraction", true, -2, "-2.7" },  { "null", true, 99, "default" },
        { "object", true, 99, "default" }, { "absent", true, 99, "default" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        const QString key = QLatin1String(c.key);
        EXPECT_EQ(prefs.BooleanValue(key, true), c.boolean);
        EXPECT_EQ(prefs.IntegerValue(key, 99), c.integer);
        EXPECT_EQ(prefs.StringValue(key, QStringLiteral("default")), QLatin1String(c.text));
    }
    // The text list keeps one entry for each element, with an empty text where an object stood.
    // The object list below instead leaves out what is not an object, so three elements become
    // one. A value that is no array gives an empty list.
    EXPECT_EQ(prefs.StringArrayValue(QStringLiteral("mixed")),
              (QStringList { QStringLiteral("a"), QStringLiteral("3"), QString() }));
    EXPECT_EQ(prefs.JSONArrayValue(QStringLiteral("mixed")),
              (QList<QJsonObject> { QJsonObject { { QStringLiteral("o"), 1 } } }));
    EXPECT_TRUE(prefs.StringArrayValue(QStringLiteral("text")).isEmpty());
    EXPECT_TRUE(prefs.JSONArrayValue(QStringLiteral("numbers")).isEmpty());
}

TEST(Preferences, InitializeReplacesTheGlobalObject)
{
    PreferencesModule::Initialize(kAppName);
    Prefs *first = PreferencesModule::Preferences();
    // An ASSERT, since the pointer is used on the next line and a null would crash the test
    // program.
    ASSERT_NE(first, nullptr);
    first->SetIntegerValue(QStringLiteral("a"), 1);
    PreferencesModule::Initialize(kAppName);
    // Asks for the object again because the pointer in first was taken before the second
    // Initialize. The new object is empty, and its Save is refused because it has had no Load of
    // its own.
    ASSERT_NE(PreferencesModule::Preferences(), nullptr);
    EXPECT_TRUE(PreferencesModule::Preferences()->mPreferences.isEmpty());
    EXPECT_FALSE(PreferencesModule::Preferences()->Save());
}

TEST(Preferences, FreeReadsAndWritesGoThroughTheGlobalObjectOnceItExists)
{
    const QString key = QStringLiteral("k");
    // Another test in the same process may already have called Initialize, and this block holds
    // only before that. It is skipped then; it runs when this test is the first to need the global
    // object.
    if (!PreferencesModule::Preferences()) {
        // Before Initialize: the defaults, and writes change nothing.
        PreferencesModule::SetIntegerValue(key, 5);
        PreferencesModule::SetBooleanValue(key, true);
        PreferencesModule::SetStringValue(key, QStringLiteral("x"));
        EXPECT_EQ(PreferencesModule::IntegerValue(key, -1), -1);
        EXPECT_FALSE(PreferencesModule::BooleanValue(key, false));
        EXPECT_EQ(PreferencesModule::StringValue(key, QStringLiteral("d")), QStringLiteral("d"));
        // All trailing slashes are taken off, here two, and the default goes through the same step
        // as a stored value.
        EXPECT_EQ(PreferencesModule::AddressValue(key, QStringLiteral("http://a//")), QStringLiteral("http://a"));
    }
    PreferencesModule::Initialize(kAppName);
    // One key serves for an integer, a boolean and a text in turn, since each write replaces the
    // value whatever its type was.
    PreferencesModule::SetIntegerValue(key, 5);
    EXPECT_EQ(PreferencesModule::IntegerValue(key, -1), 5);
    PreferencesModule::SetBooleanValue(key, true);
    EXPECT_TRUE(PreferencesModule::BooleanValue(key, false));
    PreferencesModule::SetStringValue(key, QStringLiteral("http://b/"));
    EXPECT_EQ(PreferencesModule::StringValue(key, QString()), QStringLiteral("http://b/"));
    // The slash is removed only on reading: the stored text still has it, as the checks before and
    // after this one show.
    EXPECT_EQ(PreferencesModule::AddressValue(key, QString()), QStringLiteral("http://b"));
    EXPECT_EQ(PreferencesModule::Preferences()->StringValue(key, QString()), QStringLiteral("http://b/"));
}
