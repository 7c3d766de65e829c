#include "tools/webui/WebLibBridge.h"

#include "common/DebugExtensions.h"
#include "controls/sourcelist/SourceListItem.h"
#include "editor/EditorHost.h"
#include "tools/webui/WebLibDispatch.h"
#include "tools/webui/WebLibFiles.h"
#include "tools/webui/WebLibPopovers.h"

#include <QMetaMethod>

namespace {

// The item a destination names: its only field, else its second ("//" is a
// slash inside a name); "Layouts" stands for "Stage Layouts".
QString NamedItem(const QString &destination)
{
    if (destination.compare(QLatin1String("Layouts"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Stage Layouts");
    const QChar kept(0xE000);
    QStringList fields = QString(destination).replace(QStringLiteral("//"), kept).split(QLatin1Char('/'));
    for (QString &field : fields)
        field.replace(kept, QLatin1Char('/'));
    return fields.size() == 1 ? fields.at(0) : fields.value(1);
}

} // namespace

WebLibBridge::WebLibBridge(QWidget *view)
    : QObject(view)
    , mView(view)
    , mFiles(std::make_unique<WebLibFiles>(*this))
    , mPopovers(std::make_unique<WebLibPopovers>(*this))
{ }

WebLibBridge::~WebLibBridge() = default;

QString WebLibBridge::request(const QString &method, const QJsonArray &parameters)
{
    QString answer;
    // Nothing the page sends may end the program.
    DebugExtensions::AtTop("WebLibViewer.request", [&] { answer = WebLibDispatch::Dispatch(*this, method, parameters); });
    return answer;
}

void WebLibBridge::Reply(const QString &type, const QJsonArray &arguments)
{
    // The page's channel connects to the signal once its script is up; until
    // then an emission reaches no one (the first message at the document's
    // completion often comes before).
    if (!isSignalConnected(QMetaMethod::fromSignal(&WebLibBridge::message)) || !mWaiting.isEmpty()) {
        mWaiting.append({ type, arguments });
        return;
    }
    emit message(type, arguments);
}

void WebLibBridge::connectNotify(const QMetaMethod &signal)
{
    if (signal != QMetaMethod::fromSignal(&WebLibBridge::message) || mWaiting.isEmpty())
        return;
    // Once the connection is made, in the order they were given.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const QList<std::pair<QString, QJsonArray>> waiting = std::exchange(mWaiting, {});
            for (const auto &[type, arguments] : waiting)
                emit message(type, arguments);
        },
        Qt::QueuedConnection);
}

EditorHost *WebLibBridge::host() const
{
    return mHostFinder ? mHostFinder() : nullptr;
}

void WebLibBridge::Zoom(int step)
{
    if (mZoom)
        mZoom(step);
}

QString WebLibBridge::NavigateTo(const QString &destination)
{
    EditorHost *window = host();
    if (!window)
        return QStringLiteral("-2");
    const QString item = NamedItem(destination);
    if (item.isEmpty())
        return QStringLiteral("-1");
    window->NavigateTo(destination);
    const SourceListItem *selected = window->SelectedSourceListItem();
    return selected && selected->Name.compare(item, Qt::CaseInsensitive) == 0 ? QStringLiteral("0")
                                                                                 : QStringLiteral("-1");
}
