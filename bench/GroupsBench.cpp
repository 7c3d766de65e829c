// The groups editor: 1,000 groups of about 10,000 scattered members each,
// listed and loaded from Apache into the editor and shown with their members
// cells, against curl fetching the same 1,000 files (goal: a
// ratio of at most 1.5); and a keystroke in the member field of a group of
// 16,384 members, through the properties panel and the editor's change
// handling until the field and the list row are painted again (goal: at most
// 16 ms a keystroke).
#include "BenchProcess.h"
#include "BenchPeers.h"
#include "PairRatios.h"
#include "TestEditorHost.h"
#include "WidgetApplication.h"
#include "controls/SuperTextField.h"
#include "device/controller/Morvantis.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/panels/EditorPanelView.h"
#include "editors/groups/GroupPropertiesPanel.h"
#include "editors/groups/GroupsEditorPanel.h"
#include "show/records/GroupResource.h"

#include <QKeyEvent>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

// 50 in the once-run.
const int kGroups = BenchProcess::work(1000, 50);

// About 10,000 of 32,768 members, scattered (a fixed seed per group).
QByteArray ScatteredMask(int id)
{
    QRandomGenerator random { quint32(id) };
    QByteArray mask(4096, '\0');
    for (int member = 0; member < 10000; ++member) {
        const int bit = int(random.bounded(32768u));
        mask[bit / 8] = char(uchar(mask[bit / 8]) | (0x80 >> (bit % 8)));
    }
    return mask;
}

// The groups' file names, in order.
QStringList WriteGroups(const QString &folder)
{
    QStringList names;
    for (int id = 1; id <= kGroups; ++id) {
        GroupResource group(id);
        group.name = QStringLiteral("Group %1").arg(id);
        group.setMask(ScatteredMask(id));
        names << QStringLiteral("%1.group").arg(id);
        BenchPeers::writeFile(folder + QLatin1Char('/') + names.last(), group.StringValue());
    }
    return names;
}

void GroupsListing1000VsCurl(benchmark::State &state)
{
    static BenchPeers::RecordFolderCard card(QStringLiteral("shows/Gala/groups"), WriteGroups);
    if (!card.apache.running()) {
        state.SkipWithError("Apache did not start");
        return;
    }
    TestEditorHost host(&card.device, QStringLiteral("shows/Gala/"));
    BenchPeers::PairRatios ratios;
    double oursSum = 0, curlSum = 0;
    for (auto _ : state) {
        QWidget window;
        window.resize(660, 560);
        auto *view = new EditorPanelView(&window);
        view->setGeometry(0, 0, 660, 560);
        view->setMorvantis(&card.device);
        view->setEditorWindow(&host);
        window.show();
        QElapsedTimer timer;
        timer.start();
        auto *panel = new GroupsEditorPanel;
        view->ShowPanel(panel, {});
        if (!BenchPeers::waitFor([&] { return BenchPeers::allRead(panel->ObjectList(), kGroups); })) {
            state.SkipWithError("not every group loaded");
            break;
        }
        // The loaded list as the user sees it: its shown rows' cells are made as they paint.
        window.repaint();
        const double ours = double(timer.nsecsElapsed()) / 1e9;
        if (!panel->ObjectList()->CellText(kGroups - 1, 3).startsWith(QLatin1String("C: "))) {
            state.SkipWithError("the members cells are empty");
            break;
        }
        const double theirs = card.curlFetchAllSeconds(120000);
        if (theirs < 0) {
            state.SkipWithError("curl failed");
            break;
        }
        oursSum += ours;
        curlSum += theirs;
        ratios.add(ours, theirs);
        view->ShowPanel(nullptr, {});
    }
    // Goal: at most 1.5.
    ratios.report(state, "ratio");
    state.counters["ours_ms"] = state.iterations() ? oursSum * 1000 / double(state.iterations()) : 0;
    state.counters["curl_ms"] = state.iterations() ? curlSum * 1000 / double(state.iterations()) : 0;
}
BENCHMARK(GroupsListing1000VsCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(3));

void GroupsTypeIntoMembersOf16384(benchmark::State &state)
{
    QTemporaryDir folder;
    QDir().mkpath(folder.filePath(QStringLiteral("groups")));
    // Every other member of 1 to 32,767: 16,384 members, a text of about 95,000 characters.
    GroupResource group(1);
    group.name = QStringLiteral("Every other");
    group.setMask(QByteArray(4096, char(0xAA)));
    BenchPeers::writeFile(folder.filePath(QStringLiteral("groups/1.group")), group.StringValue());
    Morvantis device;
    device.isRealDevice = false;
    device.localFile = folder.path();
    TestEditorHost host(&device, folder.path() + QLatin1Char('/'));
    QWidget window;
    window.resize(660, 560);
    auto *view = new EditorPanelView(&window);
    view->setGeometry(0, 0, 660, 560);
    view->setMorvantis(&device);
    view->setEditorWindow(&host);
    window.show();
    auto *panel = new GroupsEditorPanel;
    view->ShowPanel(panel, {});
    MVResourceListBox *list = panel->ObjectList();
    if (!BenchPeers::waitFor([&] { return list->RowCount() == 1 && !list->rowData(0)->dirty; })) {
        state.SkipWithError("the group did not load");
        return;
    }
    list->setSelectedRow(0);
    list->forceUserChanged = true;
    emit list->UserChanged();
    SuperTextField *field = panel->propertiesPanel()->ChannelField();
    field->setFocus();
    field->end(false);
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Comma, Qt::NoModifier, QStringLiteral(","));
        QCoreApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Comma, Qt::NoModifier, QStringLiteral(","));
        QCoreApplication::sendEvent(field, &release);
        // The field and the list row painted, and anything the keystroke queued run.
        QCoreApplication::processEvents();
    }
    if (!panel->touched())
        state.SkipWithError(field->isEnabled() ? "typing did not reach the group" : "the member field is disabled");
    view->ShowPanel(nullptr, {});
    // The store the closing panel started ends before its host goes.
    host.waitForIdle();
}
BENCHMARK(GroupsTypeIntoMembersOf16384)->Apply(BenchPeers::minMedianMax)->Iterations(BenchProcess::times(40));

} // namespace
