// The zone list of a show with 200 zones of 50 presets each, served by Apache's
// WebDAV share: the time until every row holds its values, against curl making
// the same requests one after another over one connection (the listing of
// "presets/", each zone folder's listing and each zone record; goal: a ratio
// of at most 1.5). And the capture panel's Stream page at four status replies
// a second: the LCD and the bar repainted per reply (goal: at most 1 ms), with
// no new layout of the panel.
#include "BenchProcess.h"
#include "BenchPeers.h"
#include "PairRatios.h"
#include "TestEditorHost.h"
#include "WidgetApplication.h"
#include "common/text/StringConversions.h"
#include "controls/SuperTextField.h"
#include "controls/deviceviews/LCDView.h"
#include "controls/graphs/BarGraph.h"
#include "device/controller/Morvantis.h"
#include "device/controller/MorvantisRequestTypes.h"
#include "editor/lists/ResourceListBox.h"
#include "editors/capture/CueCapturePanel.h"
#include "editors/capture/ZoneListBox.h"
#include "editors/capture/ZoneListModel.h"
#include "editors/capture/ZoneListPanel.h"
#include "show/records/CueResource.h"
#include "show/records/ZoneResource.h"
#include "transport/webdav/MVWebDAVSocket.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QtEndian>
#include <benchmark/benchmark.h>

namespace {

// 20 zones of 5 presets in the once-run.
const int kZones = BenchProcess::work(200, 20);
const int kPresets = BenchProcess::work(50, 5);

QString ZoneName(int n)
{
    return QStringLiteral("Zone %1").arg(n, 3, 10, QLatin1Char('0'));
}

struct ZoneCard : BenchPeers::ApacheCard
{
    ZoneCard()
    {
        const QString presets = apache.davFolder() + QStringLiteral("/shows/Gala/presets/");
        ZoneResource zone(0);
        zone.mask = StringConversions::GroupFromString(QStringLiteral("1-48, 100-120"));
        const QByteArray record = zone.StringValue();
        // Every transfer prints its own time and fails on an error status, as the first does.
        const QString timed = QStringLiteral("fail\nwrite-out = \"%{time_total}\\n\"\n");
        // The listing asks for the properties ours asks for, not all of them.
        const QString query = configPath(QStringLiteral("query"));
        BenchPeers::writeFile(query, MVWebDAVSocket::ListingQuery());
        const QString propfind = timed
            + QStringLiteral("request = \"PROPFIND\"\nheader = \"Depth: 1\"\n"
                             "header = \"Content-Type: text/plain\"\ndata-binary = \"@%1\"\n")
                  .arg(query)
            + QStringLiteral("url = \"%1\"\noutput = \"/dev/null\"");
        QStringList lines { propfind.arg(apache.url(QStringLiteral("shows/Gala/presets/"))) };
        for (int z = 1; z <= kZones; ++z) {
            const QString folder = presets + ZoneName(z);
            QDir().mkpath(folder);
            BenchPeers::writeFile(folder + QStringLiteral("/0.zone"), record);
            for (int p = 1; p <= kPresets; ++p)
                BenchPeers::writeFile(folder + QStringLiteral("/%1.preset").arg(p), QByteArray(64, '\1'));
            const QString url = apache.url(QStringLiteral("shows/Gala/presets/") + ZoneName(z) + QLatin1Char('/'))
                                    .replace(QLatin1Char(' '), QStringLiteral("%20"));
            lines << QStringLiteral("next") << propfind.arg(url);
            lines << QStringLiteral("next")
                  << timed + QStringLiteral("url = \"%1\"\noutput = \"/dev/null\"").arg(url + QStringLiteral("0.zone"));
        }
        BenchPeers::writeFile(configPath(QStringLiteral("requests")), lines.join(QLatin1Char('\n')).toUtf8());
    }
};

void ZoneListing200x50VsCurl(benchmark::State &state)
{
    static ZoneCard card;
    if (!card.apache.running()) {
        state.SkipWithError("Apache did not start");
        return;
    }
    TestEditorHost host(&card.device, QStringLiteral("shows/Gala/"));
    const QStringList curl { QStringLiteral("--silent"), QStringLiteral("--config"),
                             card.configPath(QStringLiteral("requests")) };
    const auto ours = [&]() -> const char * {
        ZoneListPanel panel;
        panel.setMorvantis(&card.device);
        panel.setEditorWindow(&host);
        panel.RefreshListing();
        if (!BenchPeers::waitFor([&] { return !panel.busy(); }))
            return "the chain did not end";
        ZoneListModel *zones = panel.zones();
        if (zones->RowCount() != kZones || zones->CellText(kZones - 1, ZoneListModel::Presets) != QString::number(kPresets))
            return "not every zone was listed and read";
        return nullptr;
    };
    const BenchPeers::PairSeconds sums = BenchPeers::timedPairsWithCurl(state, "list", ours, curl);
    sums.oursOverCurl.report(state, "list_over_curl");
}

void StreamPagePerStatusReply(benchmark::State &state)
{
    QTemporaryDir show;
    Morvantis controller;
    controller.isRealDevice = false;
    controller.localFile = show.path();
    TestEditorHost host(&controller, show.path() + QLatin1Char('/'));
    host.UpdateShowConfig("dmx = { channelCount = 512; playbackCount = 4; };");
    controller.activeEditorWindow = EditorHostObject(&host);
    CueCapturePanel panel(true, &controller, QStringLiteral("Main"));
    panel.resize(520, int(panel.contentHeight()));
    panel.show();
    auto cue = std::make_shared<CueResource>(250);
    cue->valid = true;
    cue->type = CueResource::StreamCue;
    panel.CopyToFields(QVariant::fromValue(ResourcePtr(cue)), false);
    panel.RecordLengthField()->setText(QStringLiteral("3600"));
    QByteArray reply(16, '\0');
    reply[0] = 'M';
    reply[1] = 'V';
    qToLittleEndian<qint16>(1, reply.data() + 2);
    reply[12] = 1;
    quint32 frames = 0;
    // The first report turns the page to recording; the ones after it only move the time on.
    panel.HTTP_ReceiveResponse(reply, MorvantisRequestTypes::kRecordStreamInfoRequest, qint64(0), 0);
    QCoreApplication::processEvents();
    QList<QRect> before;
    const QList<QWidget *> controls = panel.findChildren<QWidget *>();
    for (QWidget *control : controls)
        before << control->geometry();
    int layouts = 0;
    struct Counter : QObject
    {
        int *count;
        explicit Counter(int *count) : count(count) { }
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::LayoutRequest)
                ++*count;
            return false;
        }
    } counter(&layouts);
    for (QWidget *control : controls)
        control->installEventFilter(&counter);
    panel.installEventFilter(&counter);
    for (auto _ : state) {
        // A quarter of a second of recording per reply.
        frames += 10;
        qToLittleEndian<quint32>(frames, reply.data() + 4);
        panel.HTTP_ReceiveResponse(reply, MorvantisRequestTypes::kRecordStreamInfoRequest, qint64(0), 0);
        panel.LCDDisplay()->repaint();
        panel.RecordTimeGraph()->repaint();
    }
    QCoreApplication::processEvents();
    int moved = 0;
    for (int i = 0; i < controls.size(); ++i)
        moved += controls[i]->geometry() != before[i] ? 1 : 0;
    state.counters["layout_requests"] = layouts;
    state.counters["controls_moved"] = moved;
}

} // namespace

BENCHMARK(ZoneListing200x50VsCurl)->Unit(benchmark::kMillisecond)->Iterations(BenchProcess::times(5))->UseRealTime();
BENCHMARK(StreamPagePerStatusReply)->Unit(benchmark::kMicrosecond)->UseRealTime();
