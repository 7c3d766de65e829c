// A plug-in's meta.json, instance file and icon as a show may carry them, in one
// input split at its first two NUL bytes, read in the order a load reads them.
// The plug-in must come out loaded, with its lists in place, its defaults kept
// when meta.json is not an object, and a meta text that reads back the same.
#include "FuzzSupport.h"
#include "show/resources/PluginResource.h"

#include <QJsonDocument>
#include <cstdint>

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QByteArray> parts = input.split('\0');
    const QByteArray meta = parts.value(0);
    const QByteArray instances = parts.value(1);
    const QByteArray icon
        = parts.size() > 2 ? input.mid(parts[0].size() + parts[1].size() + 2) : QByteArray();

    PluginResource plugin;
    plugin.RequestLoadConfigCallback(QString(), instances, QVariant(), 0);
    plugin.RequestLoadMetaCallback(QString(), meta, QVariant(), 0);
    plugin.RequestLoadJavaScriptCallback(QString(), meta, QVariant(), 0);
    plugin.RequestLoadInfoCallback(QString(), instances, QVariant(), 0);
    plugin.RequestLoadIconCallback(QString(), icon, QVariant(), 0);

    Check(plugin.valid && plugin.mOriginal);
    Check(plugin.exports && plugin.handlers && plugin.instanceExports && plugin.instanceHandlers
          && plugin.settings);
    Check(!plugin.Touched());
    if (!QJsonDocument::fromJson(meta).isObject())
        Check(plugin.author.isEmpty() && !plugin.service && plugin.exports->isEmpty()
              && plugin.settings->isEmpty());

    // What it would write reads back to the same text.
    PluginResource again;
    again.RequestLoadMetaCallback(QString(), plugin.MetaText(), QVariant(), 0);
    again.RequestLoadConfigCallback(QString(), plugin.InstancesText(), QVariant(), 0);
    Check(again.MetaText() == plugin.MetaText());
    Check(again.instances == plugin.instances);
    return 0;
}
