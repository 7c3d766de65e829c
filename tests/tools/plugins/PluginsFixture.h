// The show "Gala" live at the device double (Apache as the card) or offline,
// with an editor window stand-in that owns the plug-in manager and uploads
// folders through the window's own upload, and helpers that write plug-ins
// and packages.
#pragma once

#include "RecordingHooks.h"
#include "TestEditorHost.h"
#include "TestSupport.h"
#include "async/ShowFixture.h"
#include "editor/FolderUpload.h"
#include "show/archive/MorvantisProjectArchiver.h"
#include "show/resources/PluginResourceManager.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class PluginsHost : public TestEditorHost
{
public:
    PluginsHost(Morvantis *controller, const QString &basePath)
        : TestEditorHost(controller, basePath)
        , mPlugins(this)
    {
    }
    PluginResourceManager *plugins() const override { return &mPlugins; }
    void AsyncUpload(const QString &localPath, const QString &remotePath, AsyncItem::CallbackDelegate done) override
    {
        uploads << localPath + QStringLiteral(" -> ") + remotePath;
        FolderUpload::Queue(this, localPath, remotePath, std::move(done));
    }

    mutable PluginResourceManager mPlugins;
};

class PluginsFixture
{
public:
    bool start(bool live, const DeviceDoubleOptions &options = {})
    {
        return show.start(live, options) && outside.isValid();
    }

    static QByteArray meta(const QString &name, const QString &version, bool service = false,
                           const QJsonArray &settings = {})
    {
        QJsonObject object { { "name", name },
                             { "version", version },
                             { "author", "Ada" },
                             { "brief", "A brief" },
                             { "service", service } };
        if (service)
            object.insert("class", "Svc");
        if (!settings.isEmpty())
            object.insert("settings", settings);
        return QJsonDocument(object).toJson();
    }

    // A plug-in folder outside the show, ready to install.
    QString folder(const QString &leaf, const QByteArray &metaText, const QByteArray &code = "// code\n",
                   const QString &metaPath = QStringLiteral("meta.json"))
    {
        const QString path = outside.filePath(leaf);
        QDir(path).mkpath(QFileInfo(QDir(path).filePath(metaPath)).path());
        writeFile(QDir(path).filePath(metaPath), metaText);
        writeFile(QDir(path).filePath("plugin.js"), code);
        writeFile(QDir(path).filePath("readme.md"), "# Readme\n");
        return path;
    }
    // The folder packed as a package of today's form, or as an old bzip2 tar.
    QString package(const QString &file, const QString &folderPath, bool legacy = false)
    {
        const QString path = outside.filePath(file);
        if (legacy) {
            QProcess tar;
            tar.start("tar", { "-cjf", path, "-C", folderPath, "." });
            EXPECT_TRUE(tar.waitForFinished(TestSupport::kProgramWaitMs) && tar.exitCode() == 0);
        } else {
            EXPECT_TRUE(MorvantisProjectArchiver::PackProject(folderPath, path));
        }
        return path;
    }
    // A plug-in already in the show, with its instances file.
    void installed(const QString &name, const QString &version, const QByteArray &conf = {})
    {
        ASSERT_TRUE(show.write("plugins/" + name + "/meta.json", meta(name, version)));
        ASSERT_TRUE(show.write("plugins/" + name + "/plugin.js", "// old\n"));
        ASSERT_TRUE(show.write("plugins/" + name + "/stale.js", "// old only\n"));
        if (!conf.isEmpty()) {
            ASSERT_TRUE(show.write("plugins/" + name + ".conf", conf));
        }
    }
    // Has the manager list "plugins/" and waits for the queue.
    bool listed()
    {
        show.host->mPlugins.Refresh();
        return idle();
    }
    bool idle() { return show.host->waitForIdle(TestSupport::kProgramWaitMs); }

    // The entries under "plugins/" now, sorted, folders with "/".
    QStringList pluginsTree() const
    {
        QStringList entries;
        const QString root = show.file("plugins");
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            entries << QDir(root).relativeFilePath(it.filePath()) + (it.fileInfo().isDir() ? "/" : "");
        }
        entries.sort();
        return entries;
    }

    // The Dravish commands the device double received through exe.cgi.
    QStringList commands() const
    {
        QStringList sent;
        if (!show.live())
            return sent;
        for (const QJsonObject &entry : show.device.recordOf(QStringLiteral("http")))
            if (entry.value("path").toString() == "/exe.cgi")
                sent << entry.value("command").toString();
        return sent;
    }

    // The commands since the last mark.
    void markCommands() { mCommandMark = commands().size(); }
    QStringList newCommands() const { return commands().mid(mCommandMark); }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    RecordingHooks hooks;
    ShowFixtureOf<PluginsHost> show;
    QTemporaryDir outside;

private:
    qsizetype mCommandMark = 0;
};
