// Loading show.cfg from an offline show folder and from a live controller (the
// device double), and what the loaded configuration answers.
#include "config/ConfigLoaderTestSupport.h"
#include "DeviceDouble.h"
#include "TestSupport.h"
#include "show/config/MVShowConfig.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <sys/stat.h>

using ConfigLoaderTestSupport::OfflineShow;
using ConfigLoaderTestSupport::ScriptedController;

namespace {

// Loads and answers "loaded", "incomplete" or the error code.
QString Load(MVShowConfig &show)
{
    // Both spies are attached before ReadConfig, so an answer that arrives early is still counted.
    QSignalSpy loaded(&show, &MVShowConfig::ConfigLoaded);
    QSignalSpy failed(&show, &MVShowConfig::ConfigError);
    show.ReadConfig();
    if (!TestSupport::waitFor([&] { return loaded.size() + failed.size() > 0; }))
        return QStringLiteral("no answer");
    // Exactly one answer, and only after ReadConfig has returned.
    QCoreApplication::processEvents();
    // A show that signalled both success and failure, or the same outcome twice, comes back here
    // as "2 answers", which matches no expected string and so fails the calling test.
    if (loaded.size() + failed.size() != 1)
        return QStringLiteral("%1 answers").arg(loaded.size() + failed.size());
    if (!failed.isEmpty()) {
        // ConfigError carries the show first and the code second; the code is returned as text so
        // that one comparison covers successes and failures alike.
        EXPECT_EQ(failed.first().at(0).value<MVShowConfig *>(), &show);
        return QString::number(failed.first().at(1).toLongLong());
    }
    EXPECT_EQ(loaded.first().at(0).value<MVShowConfig *>(), &show);
    // An incomplete tree arrives through ConfigLoaded and not through ConfigError, so only the
    // tree's own mark tells the two apart.
    return show.config->isIncomplete() ? QStringLiteral("incomplete") : QStringLiteral("loaded");
}

} // namespace

TEST_F(OfflineShow, ShowConfigAnswersUniversesAndPlaybacks)
{
    // The count says 4 but only three groups follow, and the second has 0 channels. The lists
    // therefore hold three entries while Universes() still answers 4. The bracket inside the
    // quoted name "Back (side" must not be taken as the start of a list.
    ASSERT_TRUE(write("show.cfg", "dmx = {\n universeCount = 4;\n universes = (\n"
                                  "  { channels = 512; name = \"Front\"; },\n"
                                  "  { channels = 0; name = \"Off\"; },\n"
                                  "  { channels = 170; name = \"Back (side\"; }\n );\n"
                                  " playbacks = ( { name = \"Main\"; }, { name = \"Second\"; } );\n};\n"));
    MVShowConfig show(controller, base(), QStringLiteral("/archives/Gala.mv2"));
    // Before a read there is no tree, and these getters must still answer with zero or empty
    // values.
    EXPECT_EQ(show.Universes(), 0);
    EXPECT_EQ(show.Playbacks(), 0);
    EXPECT_TRUE(show.UniverseChannels().isEmpty());
    EXPECT_EQ(show.PlaybackName(1), "");

    ASSERT_EQ(Load(show), "loaded");
    EXPECT_EQ(show.bundlePath, "/archives/Gala.mv2");
    EXPECT_EQ(show.Universes(), 4);
    // The fourth universe has no group: 512 channels, no name.
    EXPECT_EQ(show.UniverseChannels(), (QList<qint64> { 512, 170, 512 }));
    EXPECT_EQ(show.UniverseNames(), (QStringList { "Front", "Back (side", "" }));
    // -1 says that the file gives no playbackCount. The two named playbacks do not stand in for
    // it, and it differs from the 0 answered before loading.
    EXPECT_EQ(show.Playbacks(), -1);
    // Playback names are numbered from 1: 1 and 2 find the two groups, while 0 and 3 fall outside
    // and give an empty name.
    EXPECT_EQ(show.PlaybackName(1), "Main");
    EXPECT_EQ(show.PlaybackName(2), "Second");
    EXPECT_EQ(show.PlaybackName(0), "");
    EXPECT_EQ(show.PlaybackName(3), "");

    // New text takes the place of the loaded values without another read. A negative channel count
    // drops its universe just as 0 does, so one universe with -5 channels leaves the list empty.
    show.UpdateConfigData("dmx = { universeCount = 1; universes = ( { channels = -5; } ); playbackCount = 2; };");
    EXPECT_TRUE(show.UniverseChannels().isEmpty());
    EXPECT_EQ(show.Playbacks(), 2);
}

TEST_F(OfflineShow, ShowConfigCountsFromTheFileStopAtTheListLimit)
{
    // The first count does not fit in 32 bits and the second does; both must end at 65536, so a
    // number in a file cannot make the lists grow without bound.
    ASSERT_TRUE(write("show.cfg", "dmx = { universeCount = 999999999999; playbackCount = 99999999; };"));
    MVShowConfig show(controller, base(), QString());
    ASSERT_EQ(Load(show), "loaded");
    EXPECT_EQ(show.Universes(), 65536);
    // No universe groups exist here, so each counted universe is filled in with the default, which
    // makes the list as long as the limited count.
    EXPECT_EQ(show.UniverseChannels().size(), 65536);
    EXPECT_EQ(show.Playbacks(), 65536);
}

TEST_F(OfflineShow, ShowConfigOutcomes)
{
    // The folder holds no show.cfg yet, so this case has to run before the first write below.
    MVShowConfig missing(controller, base(), QString());
    EXPECT_EQ(Load(missing), "404");
    EXPECT_FALSE(missing.config) << "no tree after a failed first read";

    // An empty file is a valid configuration without settings, unlike a missing one: it loads, and
    // the absent playbackCount gives -1.
    ASSERT_TRUE(write("show.cfg", ""));
    MVShowConfig empty(controller, base(), QString());
    EXPECT_EQ(Load(empty), "loaded");
    EXPECT_EQ(empty.Universes(), 0);
    EXPECT_EQ(empty.Playbacks(), -1);

    // A broken file still opens the show, with the tree marked.
    ASSERT_TRUE(write("show.cfg", "dmx = { universeCount = 2; };\nbroken here;\nlater = 1;\n"));
    MVShowConfig broken(controller, base(), QString());
    EXPECT_EQ(Load(broken), "incomplete");
    EXPECT_EQ(broken.Universes(), 2);
    // The first line takes 30 bytes with its line break and "broken " another 7, so offset 37 is
    // the start of "here", the first word that cannot follow a setting's name.
    EXPECT_EQ(broken.config->incompleteAt(), 37);
    // Reading ends at the break: "later" is well formed, yet the fallback -1 comes back.
    EXPECT_EQ(broken.config->GetIntValue("later", -1), -1);

    // Ten thousand nested lists: no crash, the tree marked, nothing after them
    // read, and what was read written back small.
    const QByteArray deep = "dmx = { universeCount = 3; };\nx = " + QByteArray("(").repeated(10000)
        + QByteArray(")").repeated(10000) + ";\nlater = 1;\n";
    ASSERT_TRUE(write("show.cfg", deep));
    MVShowConfig nested(controller, base(), QString());
    EXPECT_EQ(Load(nested), "incomplete");
    EXPECT_EQ(nested.Universes(), 3);
    EXPECT_EQ(nested.config->GetIntValue("later", -1), -1);
    // The input holds 20000 brackets, so the bound demands output of less than twice that size.
    EXPECT_LT(nested.config->StringValue(0).size(), 40000);

    // A folder or a FIFO in place of the file: refused at once, saying why.
    const QString cfg = QDir(folder()).filePath("show.cfg");
    // Both kinds use the same path, so each round first clears what stands there. The FIFO matters
    // because a plain open for reading would wait until some process opened it for writing.
    for (const bool fifo : { false, true }) {
        SCOPED_TRACE(fifo ? "FIFO" : "folder");
        QFile::remove(cfg);
        ASSERT_TRUE(fifo ? ::mkfifo(QFile::encodeName(cfg).constData(), 0600) == 0 : QDir().mkpath(cfg));
        MVShowConfig refused(controller, base(), QString());
        EXPECT_EQ(Load(refused), QString::number(MVShowConfig::kRequestNotStarted));
        EXPECT_EQ(refused.failure, "Could not read " + cfg + (fifo ? ": it is not a regular file" : ": it is a folder"));
        QDir(cfg).removeRecursively();
    }
}

TEST(ShowConfigRequests, AnswersTheDevicesCodeOrOneOfItsOwn)
{
    auto controller = std::make_shared<ScriptedController>();
    controller->loadError = 500;
    MVShowConfig failing(controller, "shows/Gala/", QString());
    EXPECT_EQ(Load(failing), "500");

    // The pool is busy: the request never starts, and ReadConfig says so anyway.
    controller->loadError = 0;
    MVShowConfig busy(controller, "shows/Gala/", QString());
    // Load waits for a signal, so a request dropped silently would give "no answer" here and not
    // this code.
    EXPECT_EQ(Load(busy), QString::number(MVShowConfig::kRequestNotStarted));
    EXPECT_FALSE(busy.config);
}

TEST(ShowConfigLive, LoadsFromTheControllersCard)
{
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    auto controller = std::make_shared<Morvantis>();
    controller->externalAddress->setValue(device.address());
    // HTTP Basic authentication carries user and password joined by a colon, in Base64.
    controller->setHttpAuthCache(QString::fromLatin1(QByteArray("admin:secret").toBase64()));
    ASSERT_TRUE(QDir(device.sdCardFolder()).mkpath("shows/Gala"));

    // The show's folder exists on the card by now, so the 404 is about show.cfg itself.
    MVShowConfig missing(controller, "shows/Gala/", QString());
    EXPECT_EQ(Load(missing), "404");

    const QString file = QDir(device.sdCardFolder()).filePath("shows/Gala/show.cfg");
    {
        // The inner scope closes the file, which flushes it to disk before the device is asked for
        // it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("preferredModel = 224;\ndmx = { universeCount = 3; };\n");
    }
    MVShowConfig live(controller, "shows/Gala/", QString());
    ASSERT_EQ(Load(live), "loaded");
    EXPECT_EQ(live.Universes(), 3);
    EXPECT_EQ(live.config->PreferredModel(), 224);

    // The server may not read it: the device's refusal comes through unchanged.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::Permissions()));
    MVShowConfig refused(controller, "shows/Gala/", QString());
    EXPECT_EQ(Load(refused), "403");
}
