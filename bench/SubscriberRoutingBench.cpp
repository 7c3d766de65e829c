// Routing one STAT through a show controller's subscriber list: 1,000
// registrations over 50 windows, and while the message is routed ten windows
// go with their observers (the first observer of window 3 destroys windows 10
// to 19). Each iteration builds the list afresh outside the timing; the
// figure is the time of the one routed message. Goal: at most 1 ms.
//   ./bench.sh --benchmark_filter=SubscriberRouting
#include "device/controller/WebSocketObserver.h"
#include "device/controller/WebSocketSubscriberList.h"

#include <QObject>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr quint32 kStat = 0x53544154;
constexpr int kWindows = 50;
constexpr int kPerWindow = 20;

class CountingObserver : public QObject, public WebSocketObserver
{
public:
    explicit CountingObserver(qint64 *heard)
        : mHeard(heard)
    { }
    void WebSocketMessage(quint32, const std::optional<QByteArray> &) override
    {
        ++*mHeard;
        if (action)
            std::exchange(action, {})();
    }
    std::function<void()> action;

private:
    qint64 *mHeard;
};

void BM_SubscriberRoutingWithWindowsClosing(benchmark::State &state)
{
    qint64 heard = 0;
    const QByteArray status(64, '\0');
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<WebSocketSubscriberList>();
        std::vector<std::unique_ptr<QObject>> windows;
        CountingObserver *trigger = nullptr;
        for (int w = 0; w < kWindows; ++w) {
            windows.push_back(std::make_unique<QObject>());
            for (int o = 0; o < kPerWindow; ++o) {
                auto *observer = new CountingObserver(&heard);
                observer->setParent(windows.back().get());
                list->Add(kStat, observer, windows.back().get());
                if (w == 3 && o == 0)
                    trigger = observer;
            }
        }
        trigger->action = [&windows] {
            for (int w = 10; w < 20; ++w)
                windows[size_t(w)].reset();
        };
        state.ResumeTiming();
        list->Notify(kStat, 0xFFFFFFFF, status);
        state.PauseTiming();
        windows.clear();
        list.reset();
        state.ResumeTiming();
    }
    state.counters["heard_per_message"] = benchmark::Counter(double(heard) / double(state.iterations()));
}

} // namespace

BENCHMARK(BM_SubscriberRoutingWithWindowsClosing)->Unit(benchmark::kMicrosecond);
