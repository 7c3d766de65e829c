// show.cfg of 64 universes of 512 channels and a patch of 10,000 fixtures, read
// and written by our configuration tree and by libconfig++ in the same run.
// Each iteration times ours and the peer on the same text, which goes first
// alternating from one iteration to the next; the counters
// "peer_over_ours" give libconfig++'s time over ours, pair by pair (min /
// median / max; goal for a read: 1.2 or more, ahead of the peer). The
// once-run's show has 4 universes and its patch 200 fixtures.
#include "BenchProcess.h"
#include "PairRatios.h"
#include "show/libconfig/Config.h"

#include <QByteArray>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <libconfig.h++>

namespace {

using Clock = std::chrono::steady_clock;

// Both parsers get this same text in libconfig's syntax. At full size it holds 64 × 512 = 32,768
// channel groups, in the once-run 4 × 512 = 2,048.
QByteArray ShowText()
{
    QByteArray text = "preferredModel = 224;\nshow = { name = \"Bench show\"; version = 3; };\n"
                      "dmx = {\n    universeCount = ";
    const int universes = BenchProcess::work(64, 4);
    text += QByteArray::number(universes) + ";\n    universes = (\n";
    for (int u = 0; u < universes; ++u) {
        text += "        {\n            name = \"Universe " + QByteArray::number(u) + "\";\n"
                "            channels = 512;\n            channel = (\n";
        for (int c = 0; c < 512; ++c) {
            // The level wraps after 255 while the label counts on from 1: c = 256 gives level 0
            // under "Ch 257".
            text += "                {\n                    level = " + QByteArray::number(c % 256)
                + ";\n                    label = \"Ch " + QByteArray::number(c + 1)
                + "\";\n                    fade = 1.5;\n                }";
            // Commas stand between groups only: c = 511, the last, gets just the line break.
            text += c < 511 ? ",\n" : "\n";
        }
        text += "            );\n        }";
        text += u < universes - 1 ? ",\n" : "\n";
    }
    text += "    );\n};\n";
    return text;
}

QByteArray PatchText()
{
    QByteArray text = "patch = (\n";
    const int fixtures = BenchProcess::work(10000, 200);
    for (int i = 0; i < fixtures; ++i) {
        // Start channels lie 16 apart: i = 0 gives 1, i = 1 gives 17, i = 9999 gives 159985. The
        // uuid is the base plus i in upper-case hexadecimal, eight digits and different for each
        // fixture: i = 10 gives 1000000A.
        text += "    {\n        fixture = " + QByteArray::number(i + 1) + ";\n        channel = "
            + QByteArray::number(i * 16 + 1) + ";\n        name = \"Fixture " + QByteArray::number(i + 1)
            + "\";\n        uuid = \"" + QByteArray::number(0x10000000u + i, 16).toUpper() + "\";\n    }";
        text += i < fixtures - 1 ? ",\n" : "\n";
    }
    text += ");\n";
    return text;
}

double Seconds(Clock::duration elapsed)
{
    return std::chrono::duration<double>(elapsed).count();
}

// kind 0 reads, kind 1 writes (a tree read before the timing).
void Compare(benchmark::State &state, const QByteArray &text, bool write)
{
    double ours = 0;
    double peer = 0;
    BenchPeers::PairRatios peerOverOurs;
    BenchPeers::AlternatingPairs pairs;
    for (auto _ : state) {
        // Fresh trees in each iteration keep one round's state out of the next. For a write they
        // are filled here, before either lambda takes its start time, so the parse stays out of
        // the counters; the library's own time for the benchmark still covers the whole loop body.
        LibConfig::Config tree;
        libconfig::Config peerTree;
        if (write) {
            tree.AddDataToConfig(text);
            peerTree.readString(text.constData());
        }
        const auto [oursSeconds, peerSeconds] = pairs.run(
            [&] {
                const auto start = Clock::now();
                if (write) {
                    benchmark::DoNotOptimize(tree.StringValue(0));
                } else {
                    // The tree is local to this block, so freeing it is timed too, as it is for
                    // the peer's tree below.
                    LibConfig::Config read;
                    read.AddDataToConfig(text);
                    benchmark::DoNotOptimize(read.entryCount());
                }
                return Seconds(Clock::now() - start);
            },
            [&] {
                const auto start = Clock::now();
                if (write) {
                    char *buffer = nullptr;
                    size_t size = 0;
                    // The stream writes to memory, so no disk is timed. buffer and size are sure
                    // to be up to date only after a flush or close, hence fclose before size is
                    // used; the buffer is then ours to free.
                    FILE *stream = open_memstream(&buffer, &size);
                    peerTree.write(stream);
                    std::fclose(stream);
                    benchmark::DoNotOptimize(size);
                    std::free(buffer);
                } else {
                    libconfig::Config read;
                    read.readString(text.constData());
                    benchmark::DoNotOptimize(read.getRoot().getLength());
                }
                return Seconds(Clock::now() - start);
            });
        ours += oursSeconds;
        peer += peerSeconds;
        // The peer's time goes first because it is the numerator: 12 ms against our 10 ms gives
        // 1.2, and above 1 ours is the faster.
        peerOverOurs.add(peerSeconds, oursSeconds);
    }
    const double n = double(state.iterations());
    state.counters["ours_ms"] = 1000 * ours / n;
    state.counters["libconfig++_ms"] = 1000 * peer / n;
    peerOverOurs.report(state, "peer_over_ours");
    state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_ShowCfgRead(benchmark::State &state)
{
    // The text is built once, before the loop, and the temporary lives until Compare returns, so
    // the reference holds for every iteration.
    Compare(state, ShowText(), false);
}
void BM_ShowCfgWrite(benchmark::State &state)
{
    Compare(state, ShowText(), true);
}
void BM_PatchRead(benchmark::State &state)
{
    Compare(state, PatchText(), false);
}
void BM_PatchWrite(benchmark::State &state)
{
    Compare(state, PatchText(), true);
}
BENCHMARK(BM_ShowCfgRead)->Unit(benchmark::kMillisecond)->Iterations(BenchProcess::times(10));
BENCHMARK(BM_ShowCfgWrite)->Unit(benchmark::kMillisecond)->Iterations(BenchProcess::times(10));
BENCHMARK(BM_PatchRead)->Unit(benchmark::kMillisecond)->Iterations(BenchProcess::times(10));
BENCHMARK(BM_PatchWrite)->Unit(benchmark::kMillisecond)->Iterations(BenchProcess::times(10));

} // namespace
