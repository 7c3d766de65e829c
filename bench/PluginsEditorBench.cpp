// The plug-in editor over a show of 100 service plug-ins of 20 instances
// each: opening the panel (made, the listing of 100 plug-ins delivered, the
// first shown on its instances tab, painted), and switching the shown plug-in
// with the instances tab open after the listing (the list of instances
// rebuilt, the first instance's settings form generated, the panel painted).
// Goal: at most 16 ms a switch. Reported as min, median and max over
// repetitions.
#include "PairRatios.h"
#include "WidgetApplication.h"
#include "show/resources/PluginResource.h"
#include "show/resources/PluginResourceManager.h"
#include "tools/plugins/PluginsEditorPanel.h"

#include <QApplication>
#include <QJsonArray>
#include <QTabBar>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

std::shared_ptr<PluginResource> ServicePlugin(int number)
{
    auto plugin = std::make_shared<PluginResource>();
    plugin->name = QStringLiteral("Plugin%1").arg(number, 3, 10, QLatin1Char('0'));
    plugin->brief = QStringLiteral("A service of the show");
    plugin->author = QStringLiteral("Ada");
    plugin->version = QStringLiteral("1.%1").arg(number);
    plugin->service = true;
    plugin->className = QStringLiteral("Svc");
    QJsonArray settings { QJsonObject { { "name", "Connection" }, { "type", "section" } } };
    for (int s = 0; s < 8; ++s)
        settings.append(QJsonObject { { "name", QStringLiteral("Setting %1").arg(s) },
                                      { "type", s % 2 ? "number" : "text" },
                                      { "key", QStringLiteral("k%1").arg(s) },
                                      { "default", "1" } });
    *plugin->settings = settings;
    QJsonObject instances;
    for (int i = 0; i < 20; ++i) {
        QJsonObject values;
        for (int s = 0; s < 8; ++s)
            values.insert(QStringLiteral("k%1").arg(s), QStringLiteral("%1").arg(i * s));
        instances.insert(QStringLiteral("Instance_%1").arg(i), values);
    }
    plugin->instances = instances;
    plugin->valid = true;
    return plugin;
}

std::vector<std::shared_ptr<PluginResource>> ServicePlugins()
{
    std::vector<std::shared_ptr<PluginResource>> plugins;
    for (int n = 0; n < 100; ++n)
        plugins.push_back(ServicePlugin(n));
    return plugins;
}

// The panel shown with the manager's listing of every plug-in, as it tells
// the panel, and the first plug-in on its instances tab.
void OpenPanel(PluginsEditorPanel &panel, const std::vector<std::shared_ptr<PluginResource>> &plugins)
{
    panel.resize(748, 430);
    panel.NotifyEmbedded();
    panel.setVisible(true);
    ResourceManager::ResourceList listed;
    for (const auto &plugin : plugins)
        listed.push_back(plugin);
    panel.ListDelegate(ResourceManager::kAdded, &listed);
    panel.DisplayPlugin(plugins[0]);
    panel.TabButtons()->setCurrentIndex(1);
}

void PluginsPanelOpenWithListing(benchmark::State &state)
{
    const std::vector<std::shared_ptr<PluginResource>> plugins = ServicePlugins();
    for (auto _ : state) {
        PluginsEditorPanel panel;
        OpenPanel(panel, plugins);
        panel.repaint();
        QCoreApplication::processEvents();
    }
}

void PluginsSwitchWithInstancesShown(benchmark::State &state)
{
    const std::vector<std::shared_ptr<PluginResource>> plugins = ServicePlugins();
    PluginsEditorPanel panel;
    OpenPanel(panel, plugins);
    QCoreApplication::processEvents();
    if (!panel.instances()) {
        state.SkipWithError("the instances tab is not shown");
        return;
    }
    size_t next = 1;
    for (auto _ : state) {
        panel.DisplayPlugin(plugins[next]);
        panel.repaint();
        QCoreApplication::processEvents();
        next = (next + 1) % plugins.size();
    }
    state.SetLabel("goal: at most 16 ms");
}
} // namespace

BENCHMARK(PluginsPanelOpenWithListing)->Apply(BenchPeers::minMedianMax);
BENCHMARK(PluginsSwitchWithInstancesShown)->Unit(benchmark::kMillisecond)->Apply(BenchPeers::minMedianMax);
