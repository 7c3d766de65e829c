// What the test command installs on a user's machine: scripts/deps.sh run
// against stand-ins for dpkg-query, apt-get and the service tools that record
// what they are asked, so nothing on the machine changes.
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

class DepsScript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        // The folder has to be there before the first tool() call, because opening a QFile for
        // writing does not create missing folders.
        ASSERT_TRUE(QDir().mkpath(bin()));
        // Nothing is installed yet.
        tool(QStringLiteral("dpkg-query"), "exit 1");
        // The install asks the policy, as a package's maintainer script does.
        tool(QStringLiteral("apt-get"),
             "echo \"apt-get $*\" >> \"$OV_LOG\"\n"
             "case \"$*\" in *install*)\n"
             "  for s in olad tftpd-hpa apache2 cron; do\n"
             "    if [ -x \"$OV_POLICY_RC_D\" ]; then \"$OV_POLICY_RC_D\" --quiet \"$s\" start; r=$?; else r=none; fi\n"
             "    echo \"policy $s $r\" >> \"$OV_LOG\"\n"
             "  done ;;\n"
             "esac");
        for (const char *name : { "invoke-rc.d", "update-rc.d", "systemctl" })
            tool(QString::fromLatin1(name), "echo \"$(basename \"$0\") $*\" >> \"$OV_LOG\"");
        // A run that is not root goes through sudo: the stand-in runs the command itself.
        tool(QStringLiteral("sudo"), "exec \"$@\"");
    }

    QString bin() const { return mDir.filePath(QStringLiteral("bin")); }
    QString policy() const { return mDir.filePath(QStringLiteral("policy-rc.d")); }

    void tool(const QString &name, const QByteArray &body) const
    {
        QFile file(bin() + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body + "\n");
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // Runs the test command's install step; the lines the stand-ins recorded.
    QStringList install()
    {
        QProcess shell;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), bin() + QStringLiteral(":/usr/bin:/bin"));
        environment.insert(QStringLiteral("OV_LOG"), mDir.filePath(QStringLiteral("log")));
        environment.insert(QStringLiteral("OV_POLICY_RC_D"), policy());
        shell.setProcessEnvironment(environment);
        // The command sources scripts/deps.sh by a relative path, so it has to run from the source
        // folder.
        shell.setWorkingDirectory(TestSupport::sourceDir());
        shell.start(QStringLiteral("/bin/bash"),
                    { QStringLiteral("-c"),
                      QStringLiteral(". scripts/deps.sh && ov_install_missing \"${OV_BUILD_PACKAGES[@]}\" "
                                     "\"${OV_TEST_PACKAGES[@]}\"") });
        // A method that returns a value can't use the ASSERT macros, so a failure here is noted
        // and the lines are still returned.
        EXPECT_TRUE(shell.waitForFinished(TestSupport::kProgramWaitMs));
        EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().constData();
        QFile log(mDir.filePath(QStringLiteral("log")));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir mDir;
};

} // namespace

TEST_F(DepsScript, InstallsNoServiceAndLeavesOLAsStoppedAndDisabled)
{
    const QStringList lines = install();
    const auto installLine = std::find_if(lines.begin(), lines.end(), [](const QString &line) {
        return line.startsWith(QLatin1String("apt-get install"));
    });
    ASSERT_NE(installLine, lines.end()) << qPrintable(lines.join(u'\n'));
    // Splitting into words makes the checks compare whole package names, so "apache2-bin" does not
    // count as "apache2" further down.
    const QStringList packages = installLine->split(QLatin1Char(' '));
    for (const char *wanted : { "apache2-bin", "media-types", "ola", "python3-websockets", "tftpd-hpa" })
        EXPECT_TRUE(packages.contains(QLatin1String(wanted))) << wanted;
    // apache2 runs a service on port 80.
    EXPECT_FALSE(packages.contains(QLatin1String("apache2")));

    // olad and the TFTP server (port 69) are not started by the install; other
    // services are not held back.
    EXPECT_TRUE(lines.contains(QStringLiteral("policy olad 101")));
    EXPECT_TRUE(lines.contains(QStringLiteral("policy tftpd-hpa 101")));
    EXPECT_TRUE(lines.contains(QStringLiteral("policy cron 0")));
    EXPECT_FALSE(QFile::exists(policy())) << "the install's own policy is removed";
    // ... and afterwards they are stopped and disabled.
    for (const char *service : { "olad", "tftpd-hpa" }) {
        // The whole logged line has to match, so a call with a further argument or another order
        // of words does not count.
        EXPECT_TRUE(lines.contains(QStringLiteral("invoke-rc.d %1 stop").arg(QLatin1String(service)))) << service;
        EXPECT_TRUE(lines.contains(QStringLiteral("update-rc.d %1 disable").arg(QLatin1String(service)))) << service;
    }
}

// With a policy already on the machine the script neither replaces nor removes it, even though
// olad may then start during the install. Disabling the service afterwards still has to happen.
TEST_F(DepsScript, APolicyOfTheMachineIsLeftAlone)
{
    QFile existing(policy());
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    // This policy allows everything, so a logged 0 for olad tells it apart from the script's own
    // policy, which answers 101.
    existing.write("#!/bin/sh\nexit 0\n");
    existing.close();
    existing.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const QStringList lines = install();
    EXPECT_TRUE(lines.contains(QStringLiteral("policy olad 0")));
    // The file is opened again by its path, so this fails if the script removed it, and the
    // comparison below fails if the script rewrote it.
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("#!/bin/sh\nexit 0\n"));
    EXPECT_TRUE(lines.contains(QStringLiteral("update-rc.d olad disable")));
}

// The README lists, per script, exactly the packages scripts/deps.sh installs for it.
TEST(DepsReadme, ListsWhatEachScriptInstalls)
{
    QProcess shell;
    shell.setWorkingDirectory(TestSupport::sourceDir());
    // The indirect expansion ${!n} prints each array on a line of its own, led by its short name:
    // "BUILD" followed by the packages of OV_BUILD_PACKAGES.
    shell.start(QStringLiteral("/bin/bash"),
                { QStringLiteral("-c"),
                  QStringLiteral(". scripts/deps.sh && for a in BUILD TEST BENCH FUZZ; do "
                                 "n=OV_${a}_PACKAGES[@]; echo \"$a ${!n}\"; done") });
    ASSERT_TRUE(shell.waitForFinished(TestSupport::kProgramWaitMs));
    ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().constData();
    QHash<QString, QStringList> lists;
    for (const QString &line : QString::fromUtf8(shell.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        // The first word is the list's key and the rest are its packages. An empty list still
        // prints its name, so there is a word to take.
        const QString name = words.takeFirst();
        lists.insert(name, words);
    }
    // Each script and the lists it installs, in its own order.
    struct Script
    {
        const char *name;
        QStringList lists;
    };
    // BUILD has to stay first in each row, because the README check below skips the first list as
    // the one shared with run.sh.
    const Script scripts[] = {
        { "run", { "BUILD" } },
        { "test", { "BUILD", "TEST" } },
        { "bench", { "BUILD", "BENCH" } },
        { "fuzz", { "BUILD", "FUZZ" } },
    };
    QFile readme(TestSupport::sourceDir() + QStringLiteral("/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(readme.readAll()).split(u'\n');
    for (const Script &script : scripts) {
        const QString name = QString::fromLatin1(script.name);
        // Installed by the script itself, straight from the lists.
        QFile file(TestSupport::sourceDir() + QStringLiteral("/%1.sh").arg(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << script.name;
        const QString text = QString::fromUtf8(file.readAll());
        QString call = QStringLiteral("ov_install_missing");
        for (const QString &list : script.lists)
            call += QStringLiteral(" \"${OV_%1_PACKAGES[@]}\"").arg(list);
        // The line break added to the call makes it end there: a script that passes one more list
        // on the same line does not match.
        EXPECT_TRUE(text.contains(call + u'\n')) << script.name << ".sh installs other than " << qPrintable(call);

        QStringList wanted;
        for (const QString &list : script.lists.mid(1))
            wanted += lists.value(list);
        const QString prefix = QStringLiteral("- `./%1.sh`: ").arg(name);
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [&](const QString &l) { return l.startsWith(prefix); });
        ASSERT_NE(line, lines.end()) << "the README has no package line for " << script.name;
        QString listed = line->mid(prefix.size());
        ASSERT_TRUE(listed.endsWith(u'.'));
        listed.chop(1);
        // For run the loop above added nothing, since BUILD is its only list, so its README line
        // has to name the BUILD packages themselves.
        if (name == QLatin1String("run")) {
            wanted = lists.value(QStringLiteral("BUILD"));
        } else {
            // The other scripts refer to run.sh rather than repeat its packages: "those of
            // `./run.sh` and a, b." leaves "a, b" to compare.
            const QString those = QStringLiteral("those of `./run.sh` and ");
            ASSERT_TRUE(listed.startsWith(those)) << script.name;
            listed = listed.mid(those.size());
        }
        // Lists are equal only in the same order, so the README has to follow the order of the
        // arrays in scripts/deps.sh.
        EXPECT_EQ(listed.split(QStringLiteral(", ")), wanted) << script.name;
    }
}
