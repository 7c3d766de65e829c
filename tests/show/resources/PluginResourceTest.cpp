// Device plug-ins: loading the five files, the meta reader's edge cases,
// change detection with letter case, storing only what changed, reverting,
// cloning and deleting, live and offline.
#include "show/resources/PluginResource.h"
#include "async/ShowFixture.h"
#include "common/Exception.h"

#include <QBuffer>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Encodes a red 4 by 3 picture as PNG bytes in memory. LoadsTheFiveFilesOnce expects exactly that
// size from the decoded icon, so the two have to change together.
QByteArray PNG()
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Fills each meta field with a value that differs from its default, so a key the reader skips
// shows up. The keys "class" and "name" are read-side only: the text expected after a store
// contains neither.
const QByteArray kMeta = R"({"author":"Ann","brief":"Clock","class":"Clock","date":"2024","description":"d",
"email":"a@b","service":true,"version":"1.0","web":"w","exports":[{"name":"now"}],"handlers":[],
"instanceExports":[],"instanceHandlers":[],"settings":[{"key":"tz","default":"UTC"}],"name":"ignored"})";

// Runs each test twice, once per value of the bool parameter, against one complete plug-in named
// clock. The counters belong to the fixture object, so they start afresh for each test.
class Plugins : public LiveAndOffline
{
protected:
    void SetUp() override
    {
        // A fatal assertion only leaves the function it stands in; without this wrapper a failed
        // base set-up would go on to the writes below.
        ASSERT_NO_FATAL_FAILURE(LiveAndOffline::SetUp());
        ASSERT_TRUE(show.write(QStringLiteral("plugins/clock/meta.json"), kMeta));
        ASSERT_TRUE(show.write(QStringLiteral("plugins/clock/plugin.js"), "tick()"));
        ASSERT_TRUE(show.write(QStringLiteral("plugins/clock/readme.md"), "# Clock"));
        ASSERT_TRUE(show.write(QStringLiteral("plugins/clock/icon.png"), PNG()));
        ASSERT_TRUE(
            show.write(QStringLiteral("plugins/clock.conf"), R"({"instances":{"main":{"tz":"CET"}}})"));
    }
    // Builds the plug-in by hand instead of through a manager, so it must set both name and
    // directory, the latter with its closing slash. It returns only after the queue has run dry,
    // so callers see all files already read.
    std::shared_ptr<PluginResource> loaded(const QString &name)
    {
        auto plugin = std::make_shared<PluginResource>(show.host.get());
        plugin->name = name;
        plugin->directory = QStringLiteral("plugins/") + name + QLatin1Char('/');
        plugin->Load([this](Resource &resource) {
            ++loads;
            // Notes whether the stored copy exists while the callback runs. The tests expect it
            // not to: the copy is taken afterwards, so edits made inside the callback do not count
            // as changes.
            hadCopyInCallback = bool(resource.mOriginal);
        });
        // EXPECT, not ASSERT, because a fatal assertion returns without a value and would not
        // compile in a function that returns a pointer.
        EXPECT_TRUE(host().waitForIdle());
        return plugin;
    }
    // The writes the queue ran since the last call.
    QStringList writes()
    {
        QStringList stores = host().started.filter(QStringLiteral("Store "));
        host().started.clear();
        return stores;
    }
    int loads = 0;
    // Starts as true so that a callback that is never called fails the check for false.
    bool hadCopyInCallback = true;
};

} // namespace

TEST_P(Plugins, LoadsTheFiveFilesOnce)
{
    const auto plugin = loaded(QStringLiteral("clock"));
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(hadCopyInCallback);
    EXPECT_TRUE(plugin->valid);
    EXPECT_FALSE(plugin->Touched());
    EXPECT_EQ(plugin->author, QStringLiteral("Ann"));
    EXPECT_TRUE(plugin->service);
    EXPECT_EQ(plugin->className, QStringLiteral("Clock"));
    EXPECT_EQ(plugin->exports->size(), 1);
    EXPECT_EQ(plugin->settings->at(0).toObject().value(QStringLiteral("key")).toString(),
              QStringLiteral("tz"));
    EXPECT_EQ(plugin->code, QStringLiteral("tick()"));
    EXPECT_EQ(plugin->info, QStringLiteral("# Clock"));
    EXPECT_EQ(plugin->icon.size(), QSize(4, 3));
    ASSERT_TRUE(plugin->instances);
    EXPECT_EQ(
        plugin->instances->value(QStringLiteral("main")).toObject().value(QStringLiteral("tz")).toString(),
        QStringLiteral("CET"));
    // The instance file beside the folder is asked for first, the icon last. The order matters
    // because the icon's callback is the one that completes the load.
    EXPECT_EQ(host().started,
              (QStringList { "Load plugins/clock.conf", "Load plugins/clock/meta.json",
                             "Load plugins/clock/plugin.js", "Load plugins/clock/readme.md",
                             "Load plugins/clock/icon.png" }));

    // Only the code file exists here. The four missing files must not make the plug-in invalid;
    // they leave defaults, and the instances stay unset, which is different from an empty
    // dictionary.
    ASSERT_TRUE(show.write(QStringLiteral("plugins/bare/plugin.js"), "only()"));
    const auto bare = loaded(QStringLiteral("bare"));
    EXPECT_TRUE(bare->valid);
    EXPECT_TRUE(bare->author.isEmpty());
    EXPECT_FALSE(bare->service);
    EXPECT_TRUE(bare->exports->isEmpty());
    EXPECT_TRUE(bare->icon.isNull());
    EXPECT_FALSE(bare->instances);
    EXPECT_EQ(bare->code, QStringLiteral("only()"));
}

TEST_P(Plugins, StoresOnlyTheFilesWhosePartChangedAndCaseOnlyEditsCount)
{
    const auto plugin = loaded(QStringLiteral("clock"));
    host().started.clear();

    // Changes are found by comparing with the stored copy, so assigning an equal value leads to no
    // write.
    plugin->version = QStringLiteral("1.0"); // unchanged
    plugin->Store();
    ASSERT_TRUE(host().waitForIdle());
    EXPECT_TRUE(writes().isEmpty());

    plugin->code = QStringLiteral("TICK()");
    EXPECT_TRUE(plugin->Touched());
    plugin->Store();
    // Checked before the queue has run: Store replaces the stored copy when it is called, not when
    // the write succeeds.
    EXPECT_FALSE(plugin->Touched());
    ASSERT_TRUE(host().waitForIdle());
    EXPECT_EQ(writes(), QStringList { "Store plugins/clock/plugin.js" });
    EXPECT_EQ(show.read(QStringLiteral("plugins/clock/plugin.js")), "TICK()");

    (*plugin->instances)[QStringLiteral("second")]
        = QJsonObject { { QStringLiteral("tz"), QStringLiteral("UTC") } };
    // The dictionary was edited in place. This is noticed only because the stored copy holds
    // instances of its own.
    EXPECT_TRUE(plugin->Touched());
    plugin->info = QStringLiteral("# clock");
    plugin->service = false;
    plugin->Store();
    ASSERT_TRUE(host().waitForIdle());
    // Three parts changed, so three files are written, in the order in which they are loaded;
    // plugin.js is left out because its text is already the stored one.
    EXPECT_EQ(writes(),
              (QStringList { "Store plugins/clock.conf", "Store plugins/clock/meta.json",
                             "Store plugins/clock/readme.md" }));
    EXPECT_EQ(show.pythonJSON(QStringLiteral("plugins/clock.conf")),
              QStringLiteral(R"({"instances": {"main": {"tz": "CET"}, "second": {"tz": "UTC"}}})"));
    EXPECT_EQ(
        show.pythonJSON(QStringLiteral("plugins/clock/meta.json")),
        QStringLiteral(R"({"author": "Ann", "brief": "Clock", "date": "2024", "description": "d", )"
                       R"("email": "a@b", "exports": [{"name": "now"}], "handlers": [], )"
                       R"("instanceExports": [], "instanceHandlers": [], "service": false, )"
                       R"("settings": [{"default": "UTC", "key": "tz"}], "version": "1.0", "web": "w"})"));
    // The class name is not part of the written meta text, yet a store must not clear it in
    // memory.
    EXPECT_EQ(plugin->className, QStringLiteral("Clock"));

    // Every instance deleted: an empty dictionary, written as such.
    plugin->instances = QJsonObject();
    plugin->Store();
    ASSERT_TRUE(host().waitForIdle());
    EXPECT_EQ(show.pythonJSON(QStringLiteral("plugins/clock.conf")), QStringLiteral(R"({"instances": {}})"));

    // A meta text differing only in case.
    writes();
    plugin->author = QStringLiteral("ANN");
    EXPECT_TRUE(plugin->IsMetaChanged());
    plugin->Store();
    ASSERT_TRUE(host().waitForIdle());
    EXPECT_EQ(writes(), QStringList { "Store plugins/clock/meta.json" });
    EXPECT_TRUE(show.read(QStringLiteral("plugins/clock/meta.json")).contains("\"ANN\""));
}

TEST_P(Plugins, AFailedWriteMakesThePlugInTouchedAgain)
{
    const auto plugin = loaded(QStringLiteral("clock"));
    // Puts a non-empty folder where the file was, so that writing readme.md has to fail.
    ASSERT_TRUE(QFile::remove(show.file(QStringLiteral("plugins/clock/readme.md"))));
    ASSERT_TRUE(show.mkpath(QStringLiteral("plugins/clock/readme.md/inside")));
    plugin->info = QStringLiteral("new");
    qint64 status = 0;
    plugin->Store([&](qint64 code) { status = code; });
    // The failure is not known yet, so the new text still counts as stored. Once the queue reports
    // a status other than 0, the plug-in becomes touched again and the edit can be stored once
    // more.
    EXPECT_FALSE(plugin->Touched());
    ASSERT_TRUE(host().waitForIdle());
    EXPECT_NE(status, 0);
    EXPECT_TRUE(plugin->Touched());
    EXPECT_TRUE(plugin->IsInfoChanged());
}

TEST_P(Plugins, AFailedStoreIsNotUndoneOnceALaterStoreOrLoadReplacedTheStoredCopy)
{
    const auto plugin = loaded(QStringLiteral("clock"));
    ASSERT_TRUE(QFile::remove(show.file(QStringLiteral("plugins/clock/readme.md"))));
    ASSERT_TRUE(show.mkpath(QStringLiteral("plugins/clock/readme.md/inside")));
    QList<qint64> statuses;
    const auto note = [&](qint64 code) { statuses << code; };

    // A second Store queued behind the failing one, writing another file.
    plugin->info = QStringLiteral("new");
    // Both stores are queued before either runs. The first takes "new" into the stored copy, the
    // second replaces that copy with one that also holds "later()". When the first fails, its copy
    // is no longer the current one, so nothing is undone and Touched stays false although
    // readme.md was not written.
    plugin->Store(note);
    plugin->code = QStringLiteral("later()");
    plugin->Store(note);
    ASSERT_TRUE(host().waitForIdle());
    ASSERT_EQ(statuses.size(), 2);
    EXPECT_NE(statuses.at(0), 0);
    EXPECT_EQ(statuses.at(1), 0);
    EXPECT_FALSE(plugin->Touched());

    // A load that lands before the failed store is judged.
    statuses.clear();
    plugin->info = QStringLiteral("newer");
    plugin->Store(note);
    // Called directly, so it runs at once, ahead of the queued store. The icon reader takes a new
    // stored copy, and the failure that follows finds a copy that is not its own.
    plugin->RequestLoadIconCallback(QString(), QByteArray(), QVariant(), 0);
    ASSERT_TRUE(host().waitForIdle());
    ASSERT_EQ(statuses.size(), 1);
    EXPECT_NE(statuses.at(0), 0);
    EXPECT_FALSE(plugin->Touched());
}

TEST_P(Plugins, DeleteRemovesTheFolderAndThenTheInstanceFile)
{
    const auto plugin = loaded(QStringLiteral("clock"));
    host().started.clear();
    plugin->Delete();
    ASSERT_TRUE(host().waitForIdle());
    // The instance file lies beside the folder, so removing the folder does not cover it and it
    // needs a request of its own.
    EXPECT_EQ(host().started, (QStringList { "Delete plugins/clock/", "Delete plugins/clock.conf" }));
    EXPECT_FALSE(show.exists(QStringLiteral("plugins/clock")));
    EXPECT_FALSE(show.exists(QStringLiteral("plugins/clock.conf")));
}

INSTANTIATE_TEST_SUITE_P(Modes, Plugins, ::testing::Bool(), ModeName);

// ---- The readers, fed directly

TEST(PluginFiles, TheMetaReaderStopsAtTheFirstFaultKeepingWhatCameBefore)
{
    PluginResource plugin;
    const auto keep = QJsonArray { QJsonObject { { QStringLiteral("old"), 1 } } };
    // Resets the fields to known old values before each text, so that a field left alone can be
    // told from one that was cleared. The lists are assigned through their pointers: the contents
    // change, the list objects stay.
    const auto read = [&](const QByteArray &text) {
        plugin.author = plugin.version = QStringLiteral("old");
        plugin.service = true;
        *plugin.exports = *plugin.handlers = *plugin.instanceExports = *plugin.instanceHandlers
            = *plugin.settings = keep;
        plugin.RequestLoadMetaCallback(QString(), text, QVariant(), 0);
    };
    // The author is read, the absent version and service fall back to empty and false, and
    // "exports" is emptied because it is no list. Reading ends there, so handlers and settings
    // keep their old contents.
    read(R"({"author":"Ann","exports":"no list"})");
    EXPECT_EQ(plugin.author, QStringLiteral("Ann"));
    EXPECT_TRUE(plugin.version.isEmpty());
    EXPECT_FALSE(plugin.service);
    EXPECT_TRUE(plugin.exports->isEmpty());
    EXPECT_EQ(*plugin.handlers, keep);
    EXPECT_EQ(*plugin.settings, keep);

    // An absent list is skipped without ending the reading: exports keeps its contents and
    // handlers is still read. Its third entry, 3, is no object, so two entries remain and reading
    // stops before the empty "settings" could clear that list.
    read(R"({"handlers":[{"a":1},{"b":2},3],"settings":[]})");
    EXPECT_EQ(*plugin.exports, keep);
    EXPECT_EQ(plugin.handlers->size(), 2);
    EXPECT_EQ(*plugin.instanceExports, keep);
    EXPECT_EQ(*plugin.settings, keep);

    // None of these texts is a JSON object, so not even the absent keys are applied: service stays
    // true, where an empty object would have made it false.
    for (const QByteArray &nothing : { QByteArray("[1,2]"), QByteArray(), QByteArray("{") }) {
        read(nothing);
        EXPECT_EQ(plugin.author, QStringLiteral("old"));
        EXPECT_TRUE(plugin.service);
    }
    read(R"({"class":"Kept","service":false})");
    EXPECT_EQ(plugin.className, QStringLiteral("Kept"));
}

TEST(PluginFiles, TheInstanceReaderAndTheIcon)
{
    PluginResource plugin;
    plugin.RequestLoadConfigCallback(QString(), R"({"instances":{"a":{}}})", QVariant(), 0);
    ASSERT_TRUE(plugin.instances);
    // An "instances" value of the wrong type leaves the earlier dictionary in place, whereas a
    // text without the key, as below, unsets it.
    plugin.RequestLoadConfigCallback(QString(), R"({"instances":[]})", QVariant(), 0);
    EXPECT_TRUE(plugin.instances);
    plugin.RequestLoadConfigCallback(QString(), R"({"other":1})", QVariant(), 0);
    EXPECT_FALSE(plugin.instances);

    plugin.RequestLoadIconCallback(QString(), PNG(), QVariant(), 0);
    EXPECT_FALSE(plugin.icon.isNull());
    // Bytes that cannot be decoded keep the previous icon, and the load still completes: the
    // plug-in is valid and has its stored copy.
    plugin.RequestLoadIconCallback(QString(), "not a picture", QVariant(), 0);
    EXPECT_FALSE(plugin.icon.isNull());
    EXPECT_TRUE(plugin.valid);
    EXPECT_TRUE(plugin.mOriginal);
}

TEST(PluginFiles, CloneSharesTheListsAndCopiesTheInstancesRevertKeepsTheName)
{
    PluginResource plugin;
    plugin.name = QStringLiteral("clock");
    plugin.instances
        = QJsonObject { { QStringLiteral("main"), QJsonObject { { QStringLiteral("tz"), 1 } } } };
    EXPECT_THROW(plugin.Store(), RuntimeException); // no stored copy
    EXPECT_THROW(plugin.IsMetaChanged(), RuntimeException);

    const auto copy = std::static_pointer_cast<PluginResource>(plugin.Clone());
    // Compares the pointers, not the contents: both objects use the same list. An in-place edit
    // therefore changes the stored copy too and cannot be noticed; to change a list, assign a new
    // one.
    EXPECT_EQ(copy->exports, plugin.exports);
    EXPECT_EQ(copy->settings, plugin.settings);
    (*copy->instances)[QStringLiteral("main")] = QJsonObject { { QStringLiteral("tz"), 2 } };
    EXPECT_NE(copy->instances, plugin.instances);

    plugin.mOriginal = plugin.Clone();
    EXPECT_FALSE(plugin.Touched());
    plugin.exports = std::make_shared<QJsonArray>(*plugin.exports); // another list object, same contents
    EXPECT_TRUE(plugin.IsMetaChanged());
    plugin.author = QStringLiteral("Ann");
    // The name lies outside what Touched and Revert handle, so it survives the revert while
    // author, exports and instances go back to the stored copy.
    plugin.name = QStringLiteral("renamed");
    plugin.instances.reset();
    EXPECT_TRUE(plugin.Touched());
    plugin.Revert();
    EXPECT_FALSE(plugin.Touched());
    EXPECT_EQ(plugin.name, QStringLiteral("renamed"));
    EXPECT_TRUE(plugin.instances);
}
