// The folder ranks of scripts/check-layers.sh: each row plants one include
// into a scratch copy of src/ and runs the check over the copy. The planted
// files sit at their folders' top levels, so a folder needs no room of its own
// for its row; a folder whose top level is no room (tools) takes the target in
// one of its rooms.
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void Plant(const QString &path, const QByteArray &text)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path())) << qPrintable(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(text);
}

} // namespace

TEST(LayersScript, FoldersIncludeOnlyLowerRanks)
{
    struct Case { const char *from; const char *to; bool passes; const char *toRoom = ""; };
    const Case cases[] = {
        { "editors", "tools", false, "/transfers" }, // equal ranks never include each other
        { "editors", "editor", true },
        { "rules", "pickers", true },
        { "pickers", "rules", false },
        { "editor", "navigator", false }, // equal ranks
        { "navigator", "editor", false },
        { "app", "editors", true },
        { "dravish", "controls", false },
    };
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString src = scratch.filePath(QStringLiteral("src"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), { QStringLiteral("-R"), TestSupport::sourceDir() + "/src", src }), 0);
    for (const Case &c : cases) {
        const QByteArray to = QByteArray(c.to) + c.toRoom;
        const QString planted = src + "/" + c.from + "/Planted.cpp";
        const QString target = src + "/" + to + "/PlantedTarget.h";
        Plant(target, "#pragma once\n");
        Plant(planted, "#include \"" + to + "/PlantedTarget.h\"\n");

        QProcess check;
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(QStringLiteral("/bin/bash"),
                    { TestSupport::sourceDir() + QStringLiteral("/scripts/check-layers.sh"), src });
        ASSERT_TRUE(check.waitForFinished(TestSupport::kProgramWaitMs));
        const QString output = QString::fromUtf8(check.readAll());
        EXPECT_EQ(check.exitCode() == 0, c.passes) << c.from << " -> " << c.to << "\n" << qPrintable(output);
        if (!c.passes) {
            const QString line = src + "/" + c.from + "/Planted.cpp:1: #include \"" + to + "/PlantedTarget.h\"  ("
                                 + c.from + " may not include " + to + ")";
            EXPECT_TRUE(output.contains(line)) << qPrintable(output);
        }
        ASSERT_TRUE(QFile::remove(planted) && QFile::remove(target));
    }
}
