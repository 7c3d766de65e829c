// The benchmark program's start. It runs through its launcher
// (launcher/BenchLauncher.cpp: a folder of its own, and a PID namespace whose
// processes end with it) and in a network namespace of its own, so that what
// one benchmark makes (a veth pair, its multicast groups, its listeners) never
// reaches another run beside it.
#include "BenchProcess.h"
#include "Fitted.h"
#include "PrivateNetwork.h"
#include "transport/http/MVHTTPSocket.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

QString gNetworkError;

// Made before every other static object of the program: the widget
// benchmarks' application objects are made while the program starts, and
// read TMPDIR and the home folders then.
struct ProcessSetUp
{
    ProcessSetUp()
    {
        if (qEnvironmentVariable("OV_BENCH_LAUNCHED") != QLatin1String("1"))
            StartThroughLauncher();
        // One thread here: every thread and process started later is inside.
        network = std::make_unique<PrivateNetwork>();
        if (!network->error().isEmpty())
            gNetworkError = QStringLiteral("no network namespace of its own: ") + network->error();
    }

    // The same program with the same arguments, through the launcher.
    [[noreturn]] static void StartThroughLauncher()
    {
        QFile file(QStringLiteral("/proc/self/cmdline"));
        file.open(QIODevice::ReadOnly);
        QList<QByteArray> arguments = file.readAll().split('\0');
        if (!arguments.isEmpty() && arguments.last().isEmpty())
            arguments.removeLast();
        char self[4096];
        const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
        if (arguments.isEmpty() || length <= 0) {
            std::fputs("ov-bench: its own command line could not be read\n", stderr);
            ::_exit(2);
        }
        arguments[0] = QByteArray(self, int(length));
        std::vector<char *> argv { const_cast<char *>(OV_BENCH_LAUNCHER_PATH) };
        for (QByteArray &argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        std::perror(OV_BENCH_LAUNCHER_PATH);
        ::_exit(127);
    }

    std::unique_ptr<PrivateNetwork> network;
};
ProcessSetUp gSetUp __attribute__((init_priority(101)));

std::vector<std::function<void()>> &AtEnd()
{
    static std::vector<std::function<void()>> steps;
    return steps;
}

} // namespace

namespace BenchProcess {

QString networkError()
{
    return gNetworkError;
}

bool onceRun()
{
    static const bool once = qEnvironmentVariable("OV_BENCH_ONCE") == QLatin1String("1");
    return once;
}

void atEnd(std::function<void()> step)
{
    AtEnd().push_back(std::move(step));
}

} // namespace BenchProcess

namespace {

// The record --benchmark_out asks for, in its form: JSON or the console's
// (the library's own CSV, deprecated, stays the library's, without fits).
std::unique_ptr<benchmark::BenchmarkReporter> FileReporter(const std::string &format)
{
    if (format == "console")
        return std::make_unique<benchmark::ConsoleReporter>(benchmark::ConsoleReporter::OO_None);
    if (format == "json")
        return std::make_unique<benchmark::JSONReporter>();
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    // What Initialize takes from the arguments: where the record goes, and its form.
    std::string record;
    std::string format = "json";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument.starts_with("--benchmark_out="))
            record = argument.substr(std::string_view("--benchmark_out=").size());
        else if (argument.starts_with("--benchmark_out_format="))
            format = argument.substr(std::string_view("--benchmark_out_format=").size());
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Fits of the fitted families, the library's own being off (Fitted.h).
    Fitted::Reporter display(benchmark::CreateDefaultDisplayReporter());
    std::unique_ptr<Fitted::Reporter> file;
    if (std::unique_ptr<benchmark::BenchmarkReporter> inner = FileReporter(format); inner && !record.empty())
        file = std::make_unique<Fitted::Reporter>(std::move(inner));
    benchmark::RunSpecifiedBenchmarks(&display, file.get());
    benchmark::Shutdown();
    // The application object is never deleted here, so the sockets' end that
    // it would run comes now: a request still in flight (an install's last
    // reload) would go on in its manager's thread through the exit handlers.
    MVHTTPSocket::EndEverySocket();
    for (auto step = AtEnd().rbegin(); step != AtEnd().rend(); ++step)
        (*step)();
    return 0;
}
