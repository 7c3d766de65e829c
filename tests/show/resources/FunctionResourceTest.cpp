// Functions and event handlers: reading their ".code" files, change detection
// with letter case, storing (with the old file removed after any move) and
// failed stores, live and offline.
#include "show/resources/FunctionResource.h"
#include "../../device/LogCapture.h"
#include "async/ShowFixture.h"
#include "common/Exception.h"

#include <gtest/gtest.h>

namespace {

// Runs each TEST_P in both modes of the base fixture. Loading and storing go through the host's
// queue, so tests wait for it to be idle before looking at fields or files.
class Functions : public LiveAndOffline
{
protected:
    // A function of "functions/" named like its file, loaded from it.
    std::shared_ptr<FunctionResource> loaded(const QString &name)
    {
        auto function = std::make_shared<FunctionResource>(show.host.get());
        function->directory = QStringLiteral("functions/");
        function->resName = name;
        // The callback counts into the fixture, which outlives the wait on the next line.
        function->Load([this](Resource &) { ++loads; });
        EXPECT_TRUE(host().waitForIdle());
        return function;
    }
    int loads = 0;
};

} // namespace

TEST_P(Functions, ReadsEachMemberAndTheLanguage)
{
    struct Case
    {
        const char *file;
        bool valid;
        qint64 language;
        const char *name, *params;
    };
    // Language names are compared without case: "dRaViSh" is 0 and "JAVASCRIPT" 1. An unknown name
    // also gives 1, while a missing one gives 0. Numbers and booleans are taken as text, but an
    // array is a fault, and the name read before it stays.
    const Case cases[] = {
        { R"({"class":"Lamp","code":"x","language":"dRaViSh","name":"on","params":"a","returns":"b"})", true,
          0, "on", "a" },
        { R"({"name":"on"})", true, 0, "on", "" },
        { R"({"name":"on","language":"JAVASCRIPT"})", true, 1, "on", "" },
        { R"({"name":"on","language":"Basic"})", true, 1, "on", "" },
        { R"({"name":7,"params":true})", true, 0, "7", "true" },
        { R"(["not", "an object"])", false, 0, "", "" },
        { "", false, 0, "", "" },
        { R"({"name":"kept","params":["a"]})", false, 0, "kept", "" },
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(show.write(QStringLiteral("functions/f.code"), c.file));
        loads = 0;
        const auto function = loaded(QStringLiteral("f"));
        EXPECT_EQ(loads, 1) << c.file;
        EXPECT_EQ(function->valid, c.valid) << c.file;
        EXPECT_EQ(function->language, c.language) << c.file;
        EXPECT_EQ(function->name, QString::fromUtf8(c.name)) << c.file;
        EXPECT_EQ(function->parameters, QString::fromUtf8(c.params)) << c.file;
        // Only a valid read makes a stored copy, so a function that failed to load counts as
        // changed from the start.
        EXPECT_EQ(function->Touched(), !c.valid) << c.file;
        // oldName() comes from the stored copy and is empty when there is none.
        EXPECT_EQ(function->oldName(), c.valid ? QString::fromUtf8(c.name) : QString()) << c.file;
    }
    // A failed read.
    loads = 0;
    const auto missing = loaded(QStringLiteral("missing"));
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(missing->valid);
}

TEST_P(Functions, StoresWhatAnotherJSONReaderReadsBack)
{
    ASSERT_TRUE(show.mkpath(QStringLiteral("functions")));
    auto function = std::make_shared<FunctionResource>(show.host.get());
    function->directory = QStringLiteral("functions/");
    function->resName = QStringLiteral("Lamp.on");
    function->className = QStringLiteral("Lamp");
    function->name = QStringLiteral("on");
    // Quotes, a line feed, a tab and a non-ASCII character test both the JSON escaping and the
    // UTF-8 encoding.
    function->code = QStringLiteral("say \"hi\"\n\tdone ✓");
    function->language = 1;
    function->parameters = QStringLiteral("level");
    qint64 status = -5;
    function->Store([&](qint64 code) { status = code; });
    EXPECT_FALSE(function->Touched()); // stored as soon as Store returns
    ASSERT_TRUE(host().waitForIdle());
    EXPECT_EQ(status, 0);
    // returns was never set, yet it is written as an empty string, so the file holds all six
    // members.
    EXPECT_EQ(show.pythonJSON(QStringLiteral("functions/Lamp.on.code")),
              QStringLiteral(R"({"class": "Lamp", "code": "say \"hi\"\n\tdone ✓", "language": "JavaScript", )"
                             R"("name": "on", "params": "level", "returns": ""})"));
    // The line feed in code is escaped in the JSON, so a raw one here can only come from the
    // layout: unlike a fixture profile, this file is indented.
    EXPECT_TRUE(show.read(QStringLiteral("functions/Lamp.on.code")).contains('\n'));

    // Untouched: nothing is queued.
    host().started.clear();
    function->Store();
    ASSERT_TRUE(host().waitForIdle());
    EXPECT_TRUE(host().started.isEmpty());
}

TEST_P(Functions, ACaseOnlyEditIsAnEditAndACaseOnlyRenameLeavesOneFile)
{
    ASSERT_TRUE(show.write(QStringLiteral("functions/blink.code"), R"({"name":"blink","code":"on"})"));
    const auto function = loaded(QStringLiteral("blink"));
    ASSERT_TRUE(function->valid);
    // Code is compared with letter case, since "on" and "ON" may mean different things to a
    // script.
    function->code = QStringLiteral("ON");
    EXPECT_TRUE(function->Touched());
    function->Revert();
    EXPECT_EQ(function->code, QStringLiteral("on"));
    EXPECT_FALSE(function->Touched());

    function->name = QStringLiteral("Blink");
    function->resName = QStringLiteral("Blink");
    EXPECT_TRUE(function->Touched());
    function->Store();
    ASSERT_TRUE(host().waitForIdle());
    // The last three entries are compared because loading has already added its own. The deletion
    // has to come first: on a file system that ignores case, deleting blink.code after the store
    // would remove the new Blink.code.
    EXPECT_EQ(host().started.mid(host().started.size() - 3),
              (QStringList { "Delete functions/blink.code", "Store functions/Blink.code", "Callback" }));
    EXPECT_TRUE(show.exists(QStringLiteral("functions/Blink.code")));
    EXPECT_FALSE(show.exists(QStringLiteral("functions/blink.code")));
}

TEST_P(Functions, AMoveToAnotherFolderRemovesTheOldFile)
{
    ASSERT_TRUE(show.write(QStringLiteral("functions/go.code"), R"({"name":"go"})"));
    const auto function = loaded(QStringLiteral("go"));
    ASSERT_TRUE(show.mkpath(QStringLiteral("handlers")));
    // Only the folder changes. The path to delete must come from the stored copy, as the function
    // itself now points to handlers/.
    function->directory = QStringLiteral("handlers/");
    function->Store();
    ASSERT_TRUE(host().waitForIdle());
    EXPECT_FALSE(show.exists(QStringLiteral("functions/go.code")));
    EXPECT_TRUE(show.exists(QStringLiteral("handlers/go.code")));
}

TEST_P(Functions, AFailedStorePutsTheStoredCopyBackAndReportsTheCode)
{
    // Capturing starts before any work is queued, so the message about the failed store cannot be
    // missed.
    LogCapture log;
    ASSERT_TRUE(show.write(QStringLiteral("functions/go.code"), R"({"name":"go","code":"a"})"));
    const auto function = loaded(QStringLiteral("go"));
    // A folder where the file should go: the write fails.
    ASSERT_TRUE(show.mkpath(QStringLiteral("functions/stuck.code/inside")));
    function->resName = QStringLiteral("stuck");
    function->name = QStringLiteral("stuck");
    // Starts at 0, so a code other than 0 shows that the callback ran and reported the failure.
    qint64 status = 0;
    function->Store([&](qint64 code) { status = code; });
    // Store() marks the function as stored in advance; the failure becomes known only when the
    // queue gets to the write.
    EXPECT_FALSE(function->Touched());
    ASSERT_TRUE(host().waitForIdle());
    EXPECT_NE(status, 0);
    EXPECT_TRUE(function->Touched());
    // The earlier copy is back, so the next Store() again sees a move from "go" and repeats the
    // whole of it.
    EXPECT_EQ(function->oldName(), QStringLiteral("go"));
    EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), [](const QString &line) {
        return line.startsWith(QStringLiteral("Store of functions/stuck.code failed: "));
    })) << log.lines.join('\n').toStdString();

    // With the way clear the move is stored again (the old file is gone by now)
    // and a further Store follows it.
    ASSERT_TRUE(QDir(show.file(QStringLiteral("functions/stuck.code"))).removeRecursively());
    function->code = QStringLiteral("b");
    function->Store();
    // This edit and the second Store() come while the first may still be queued. Both have to run
    // in order, leaving "c" as the stored state.
    function->code = QStringLiteral("c");
    function->Store();
    ASSERT_TRUE(host().waitForIdle());
    EXPECT_FALSE(function->Touched());
}

// Bool() supplies false and true, and ModeName turns them into readable test names.
INSTANTIATE_TEST_SUITE_P(Modes, Functions, ::testing::Bool(), ModeName);

TEST(LiveFunction, ADeletionAnswered404CountsAsDone)
{
    // Offline a missing path is deleted without complaint; the device answers 404.
    ShowFixture show;
    // Live mode only, so this test starts its own show rather than use the two-mode fixture.
    ASSERT_TRUE(show.start(true));
    ASSERT_TRUE(show.write(QStringLiteral("functions/go.code"), R"({"name":"go"})"));
    auto function = std::make_shared<FunctionResource>(show.host.get());
    function->directory = QStringLiteral("functions/");
    function->resName = QStringLiteral("go");
    function->Load([](Resource &) { });
    ASSERT_TRUE(show.host->waitForIdle());
    ASSERT_TRUE(function->valid);
    // The file is removed without the host's knowledge, so the stored copy still names a path that
    // no longer exists.
    ASSERT_TRUE(QFile::remove(show.file(QStringLiteral("functions/go.code"))));

    function->resName = QStringLiteral("went");
    function->name = QStringLiteral("went");
    qint64 status = -5;
    function->Store([&](qint64 code) { status = code; });
    ASSERT_TRUE(show.host->waitForIdle());
    // The deletion was really sent. Its 404 must not stop the store queued behind it, nor reach
    // the callback as an error.
    EXPECT_TRUE(show.host->started.contains(QStringLiteral("Delete functions/go.code")));
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(function->Touched());
    EXPECT_TRUE(show.exists(QStringLiteral("functions/went.code")));
}

TEST(Function, WithoutAnEditorWindowLoadAndStoreFailAndQueueNothing)
{
    FunctionResource function;
    function.directory = QStringLiteral("functions/");
    function.resName = QStringLiteral("a");
    bool called = false;
    EXPECT_THROW(function.Load([&](Resource &) { called = true; }), RuntimeException);
    // The callback is kept before the missing window is noticed, so it stays set although Load()
    // throws and never calls it.
    EXPECT_TRUE(function.mResourceLoadedDelegate);
    EXPECT_FALSE(called);
    EXPECT_THROW(function.Store(), RuntimeException);
    EXPECT_THROW(function.Delete(), RuntimeException);
}
