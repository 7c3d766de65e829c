// ov-bench fits a family's times to its sizes itself (bench/Fitted.h): the
// benchmark library's own fit ended the program when every size of a family
// reported an error. Run on a program of such families (ov-fitted-probe).
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the probe program once and keeps what it left behind. run() has to come first, since
// named() only searches the benchmarks that it loaded.
struct Probe
{
    QProcess program;
    QJsonArray benchmarks;
    QString console;

    // Returns nothing so that it can use the ASSERT macros. These leave only this method, so
    // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void run()
    {
        // The folder goes when this method returns, so the record is read into memory before then.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString record = folder.filePath(QStringLiteral("record.json"));
        program.start(
            QCoreApplication::applicationDirPath() + QStringLiteral("/ov-fitted-probe"),
            { QStringLiteral("--benchmark_out=") + record, QStringLiteral("--benchmark_out_format=json") });
        ASSERT_TRUE(program.waitForFinished(120000));
        console = QString::fromLocal8Bit(program.readAllStandardOutput());
        QFile file(record);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
        // A program that ended halfway leaves JSON that is cut off, which parses to a null
        // document and not to an object.
        ASSERT_TRUE(document.isObject()) << "the record is whole";
        benchmarks = document.object().value(QStringLiteral("benchmarks")).toArray();
    }
    // Gives the first entry of that name, or an empty object if there is none, which is how the
    // cases test that a row is absent.
    QJsonObject named(const QString &name) const
    {
        for (const QJsonValue &benchmark : benchmarks)
            if (benchmark.toObject().value(QStringLiteral("name")).toString() == name)
                return benchmark.toObject();
        return {};
    }
};

} // namespace

TEST(FittedFamily, WhoseEverySizeReportedAnErrorEndsNothingAndIsToldAsErrors)
{
    Probe probe;
    ASSERT_NO_FATAL_FAILURE(probe.run());
    EXPECT_EQ(probe.program.exitStatus(), QProcess::NormalExit) << qPrintable(probe.console);
    EXPECT_EQ(probe.program.exitCode(), 0);
    for (const char *size : { "EveryErrors/10", "EveryErrors/20", "EveryErrors/40" }) {
        const QJsonObject run = probe.named(QLatin1String(size));
        EXPECT_TRUE(run.value(QStringLiteral("error_occurred")).toBool()) << size;
        EXPECT_EQ(run.value(QStringLiteral("error_message")).toString(), QStringLiteral("no peer")) << size;
    }
    // With no valid time there is nothing to fit, so the family must get no BigO row; the next
    // check shows that the program still went on to a later family.
    EXPECT_TRUE(probe.named(QStringLiteral("EveryErrors_BigO")).isEmpty()) << "no fit of nothing";
    EXPECT_FALSE(probe.named(QStringLiteral("ByOvBench/iterations:1/manual_time_BigO")).isEmpty())
        << "the families after it ran";
}

TEST(FittedFamily, IsFittedAsTheLibraryFitsIt)
{
    Probe probe;
    ASSERT_NO_FATAL_FAILURE(probe.run());
    // A fitted family ends in two rows, one with the coefficient and one with the error of the
    // fit.
    for (const char *row : { "BigO", "RMS" }) {
        SCOPED_TRACE(row);
        const QJsonObject library
            = probe.named(QStringLiteral("ByTheLibrary/iterations:1/manual_time_") + QLatin1String(row));
        const QJsonObject ours
            = probe.named(QStringLiteral("ByOvBench/iterations:1/manual_time_") + QLatin1String(row));
        ASSERT_FALSE(library.isEmpty());
        ASSERT_FALSE(ours.isEmpty()) << qPrintable(probe.console);
        // Going by the library's keys means that a key lacking in our row compares as undefined
        // and fails. A key that only our row has is not noticed.
        for (const QString &key : library.keys()) {
            if (key == QLatin1String("name") || key == QLatin1String("run_name")
                || key == QLatin1String("family_index") || key == QLatin1String("cpu_coefficient")
                || key == QLatin1String("rms"))
                continue; // the names differ; CPU times are measured
            EXPECT_EQ(ours.value(key), library.value(key)) << qPrintable(key);
        }
    }
    const double library = probe.named(QStringLiteral("ByTheLibrary/iterations:1/manual_time_BigO"))
                               .value(QStringLiteral("real_coefficient"))
                               .toDouble();
    const double ours = probe.named(QStringLiteral("ByOvBench/iterations:1/manual_time_BigO"))
                            .value(QStringLiteral("real_coefficient"))
                            .toDouble();
    // The tolerance is relative to the library's value: for a coefficient of 2 it is 0.000000002.
    EXPECT_NEAR(ours, library, library * 1e-9);
    // The coefficient is the factor before n², so at 2 ns a size of 10 stands for 200 ns.
    EXPECT_NEAR(ours, 2.0, 0.01) << "2 ns · n²";
    EXPECT_TRUE(probe.console.contains(QStringLiteral("ByOvBench/iterations:1/manual_time_BigO")))
        << qPrintable(probe.console);
    EXPECT_TRUE(probe.console.contains(QStringLiteral("ByOvBench/iterations:1/manual_time_RMS")))
        << qPrintable(probe.console);
}
