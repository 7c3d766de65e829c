// The record editors' loading pairs: a fresh panel listing and reading every
// record of a card's folder, against curl fetching the same files.
#pragma once

#include "BenchPeers.h"
#include "PairRatios.h"
#include "TestEditorHost.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace BenchPeers {

// make gives each pair its panel; afterRead may name a fault of the read panel
// (nullptr when there is none). Reports the ratio ours / curl (goal: at most 1.5).
template <typename Panel, typename Make, typename AfterRead>
void PanelLoadingVsCurl(benchmark::State &state, RecordFolderCard &card, int count, const char *notRead,
                        Make make, AfterRead afterRead)
{
    if (!card.apache.running()) {
        state.SkipWithError("Apache did not start");
        return;
    }
    TestEditorHost host(&card.device, QStringLiteral("shows/Gala/"));
    PairRatios ratios;
    for (auto _ : state) {
        std::unique_ptr<Panel> panel = make();
        panel->setMorvantis(&card.device);
        panel->setEditorWindow(&host);
        QElapsedTimer timer;
        timer.start();
        panel->NotifyPanelDidBecomeActive();
        if (!waitFor([&] { return allRead(panel->ObjectList(), count); })) {
            state.SkipWithError(notRead);
            break;
        }
        const double ours = double(timer.nsecsElapsed()) / 1e9;
        if (const char *fault = afterRead(*panel)) {
            state.SkipWithError(fault);
            break;
        }
        const double theirs = card.curlFetchAllSeconds();
        if (theirs < 0) {
            state.SkipWithError("curl failed");
            break;
        }
        ratios.add(ours, theirs);
    }
    ratios.report(state, "ratio");
}

} // namespace BenchPeers
