// Runs a fuzz target over every file of its seed corpus, so that each test run
// exercises every target without a fuzzing engine.
#include "DiscoveryPortGuard.h"
#include "TestProcessFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

int main(int argc, char *argv[])
{
    // First, before any thread: TMPDIR then points into the folder.
    if (TestProcessFolder::Make().isEmpty()) {
        std::fprintf(stderr, "the replay's temporary folder could not be made\n");
        return 1;
    }
    DiscoveryPortGuard::Install([](const char *message) {
        std::fprintf(stderr, "%s\n", message);
        std::abort();
    });
    QCoreApplication app(argc, argv);
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        QStringList files;
        QDirIterator it(QString::fromLocal8Bit(argv[i]), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        if (QFileInfo(QString::fromLocal8Bit(argv[i])).isFile())
            files << QString::fromLocal8Bit(argv[i]);
        files.sort();
        for (const QString &path : files) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
                return 1;
            }
            const QByteArray data = file.readAll();
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size()));
            ++replayed;
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    // An empty corpus means the target exercises nothing: say so loudly.
    return replayed > 0 ? 0 : 1;
}
