// The shows pane over a card of 1,000 show folders: the listing's answer (as
// Apache mod_dav gave it) parsed again into the pane, the model reset with the
// selection restored, then the badge moved by a "SHOW" message and the pane
// painted. Goal: at most 16 ms for the whole.
#include "BenchPeers.h"
#include "WidgetApplication.h"
#include "controls/lists/SuperListBox.h"
#include "device/controller/Morvantis.h"
#include "navigator/inspectors/controller/MorvantisShowInspector.h"
#include "navigator/shows/ShowListModel.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kShows = 1000;
constexpr quint32 kShowMessage = 0x53484F57;

// Takes the answer from the benchmark instead of a connection.
class ReplayingSocket : public MVWebDAVSocket
{
public:
    using MVWebDAVSocket::Event_Error;
    using MVWebDAVSocket::MVWebDAVSocket;
    using MVWebDAVSocket::ReceiveBytes;
    QByteArray *record = nullptr;

protected:
    void Event_DataAvailable() override
    {
        const QByteArray bytes = readAll();
        if (record)
            record->append(bytes);
        ReceiveBytes(bytes);
    }
};

struct Card
{
    Card()
    {
        for (int i = 0; i < kShows; ++i)
            QDir().mkpath(apache.davFolder()
                          + QStringLiteral("/shows/Show %1").arg(i, 4, 10, QLatin1Char('0')));
        BenchPeers::writeFile(apache.davFolder() + QStringLiteral("/shows/.activeshow"), "shows/Show 0000");
        if (!apache.running())
            return;
        BenchPeers::Device device(apache.port());
        BenchPeers::Listener listener;
        auto *socket = new ReplayingSocket(&device, QString());
        socket->record = &reply;
        socket->GetDirectoryListingFromPath(QStringLiteral("shows/"), &listener, 0);
        BenchPeers::waitUntilDone(listener);
        if (listener.items != kShows + 2)
            reply.clear();
    }

    BenchPeers::Apache apache;
    QByteArray reply; // empty when the listing failed
};

Card &card()
{
    static Card instance;
    return instance;
}

void ShowListingIntoThePane(benchmark::State &state)
{
    if (card().reply.isEmpty()) {
        state.SkipWithError("Apache did not list the shows");
        return;
    }
    // No address: the pane's own listing request goes nowhere.
    Morvantis controller;
    MorvantisShowInspector pane;
    pane.resize(536, 468);
    pane.show();
    pane.InitializeInspector(&controller);
    BenchPeers::Device device(9);
    const QVariant user = QVariant::fromValue(QPointer<Morvantis>(&controller));
    int step = 0;
    for (auto _ : state) {
        auto *socket = new ReplayingSocket(&device, QString());
        socket->GetDirectoryListingFromPath(QStringLiteral("shows/"), &pane, user);
        socket->ReceiveBytes(card().reply);
        if (!socket->released())
            socket->Event_Error(QAbstractSocket::RemoteHostClosedError);
        controller.setActiveShowPath(
            QStringLiteral("shows/Show %1/").arg(++step % kShows, 4, 10, QLatin1Char('0')));
        pane.WebSocketMessage(kShowMessage, std::nullopt);
        pane.ShowList()->viewport()->repaint();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (pane.showModel()->RowCount() != kShows) {
            state.SkipWithError("the pane lost shows");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kShows);
}

} // namespace

BENCHMARK(ShowListingIntoThePane)->Unit(benchmark::kMillisecond)->UseRealTime();
