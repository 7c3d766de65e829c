// The variables page on the running show with 100, 1,000 and 5,000 variables
// in /variables.cfg: one "VARL" handled and the list painted (ms_per_message;
// ms_handling without the paint), as the
// controller sends it 10 times a second (goal: at most 2 ms a message at
// 1,000), with the growth over the cost at 100. A "VARL" holds at most 8,196
// bytes of records, so at 1,000 and 5,000 it reports the first variables that
// fit and the rest are marked as not reported. Each message changes values
// only: the list is never sorted again (sortsPerMessage). Reported as min,
// median and max over repetitions of 100 messages (10 s of reports).
#include "BenchProcess.h"
#include "BenchPeers.h"
#include "PairRatios.h"
#include "TestEditorHost.h"
#include "WidgetApplication.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/VariablesListMesage.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "editors/variables/VariablesEditorPanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <map>

namespace {

QString Name(int n)
{
    return QStringLiteral("var%1").arg(n, 5, 10, QLatin1Char('0'));
}

QByteArray File(int count)
{
    QByteArray text = "variables = (\n";
    for (int n = 0; n < count; ++n) {
        text += "    {\n        name = \"" + Name(n).toLatin1() + "\";\n        value = \"0\";\n";
        text += n % 3 == 0 ? "        non-volatile = true;\n    }" : "    }";
        text += n + 1 < count ? ",\n" : "\n";
    }
    return text + ");\n";
}

// A "VARL" of as many variables as the record holds, each valued round; reported: how many.
QByteArray Report(int count, int round, int *reported)
{
    QByteArray records;
    *reported = 0;
    for (int n = 0; n < count; ++n) {
        QByteArray record = Name(n).toLatin1() + '\0' + QByteArray::number(round * 7 + n % 100) + '\0';
        while (record.size() % 4 != 0)
            record += '\0';
        // Room for the empty name that ends the list.
        if (records.size() + record.size() + 4 > VariablesListMesage::ListTextLength)
            break;
        records += record;
        ++*reported;
    }
    records += QByteArray(4, '\0');
    QByteArray message = "VARL";
    const quint32 length = qToBigEndian(quint32(VariablesListMesage::ListTextOffset + records.size()));
    message.append(reinterpret_cast<const char *>(&length), 4);
    message.append(QByteArray(4, '\0'));
    return message + records;
}

// An offline show made active, its page shown and read, the live column on.
struct Page
{
    explicit Page(int count)
        : host(&controller, show.path() + QLatin1Char('/'))
    {
        BenchPeers::writeFile(show.filePath(QStringLiteral("variables.cfg")), File(count));
        controller.isRealDevice = false;
        controller.localFile = show.path();
        host.active = true;
        panel.setMorvantis(&controller);
        panel.setEditorWindow(&host);
        panel.resize(620, 500);
        panel.show();
        panel.NotifyPanelDidBecomeActive();
        ready = BenchPeers::waitFor([&] { return panel.loaded() && panel.Model()->rowCount() == count; }, 60000);
        // "STAT" of the running show shows "Current Value".
        panel.WebSocketMessage(WebSocketMessages::STAT, QByteArray());
        ready = ready && panel.liveColumnVisible();
        QObject::connect(panel.Model(), &QAbstractItemModel::layoutChanged, [this] { ++sorts; });
        QObject::connect(panel.Model(), &QAbstractItemModel::modelReset, [this] { ++sorts; });
        QApplication::processEvents();
    }
    QTemporaryDir show;
    Morvantis controller;
    TestEditorHost host;
    VariablesEditorPanel panel;
    bool ready = false;
    int sorts = 0;
};

std::map<int, double> gCostAt100;

void VariablesReport(benchmark::State &state)
{
    const int count = int(state.range(0));
    Page page(count);
    if (!page.ready) {
        state.SkipWithError("the page was not read");
        return;
    }
    int reported = 0;
    const QList<QByteArray> reports { Report(count, 1, &reported), Report(count, 2, &reported) };
    // The first report marks the rows it leaves out; the timed ones change values only.
    page.panel.WebSocketMessage(WebSocketMessages::VARL, reports[0]);
    QApplication::processEvents();
    page.sorts = 0;
    double seconds = 0;
    double handling = 0;
    qint64 messages = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        page.panel.WebSocketMessage(WebSocketMessages::VARL, reports[++messages % 2]);
        handling += double(timer.nsecsElapsed()) / 1e9;
        QApplication::processEvents();
        seconds += double(timer.nsecsElapsed()) / 1e9;
    }
    const double perMessage = seconds / double(std::max<qint64>(1, messages));
    if (count == 100)
        gCostAt100[0] = perMessage;
    state.counters["ms_per_message"] = perMessage * 1e3;
    // The message alone, without the repaint that follows it.
    state.counters["ms_handling"] = handling / double(std::max<qint64>(1, messages)) * 1e3;
    if (gCostAt100[0] > 0)
        state.counters["growth_vs_100"] = perMessage / gCostAt100[0];
    state.counters["reported"] = reported;
    state.counters["sortsPerMessage"] = double(page.sorts) / double(std::max<qint64>(1, messages));
    const auto &row = page.panel.Model()->rows().value(0);
    if (row.current != QStringLiteral("%1").arg(((messages % 2) + 1) * 7))
        state.SkipWithError("the last report did not reach the list");
}
BENCHMARK(VariablesReport)->ArgName("variables")->Arg(100)->Arg(1000)->Arg(5000)->Iterations(BenchProcess::times(100))->Apply(
    BenchPeers::minMedianMax);

} // namespace
