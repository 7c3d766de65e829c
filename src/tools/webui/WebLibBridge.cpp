#include "tools/webui/WebLibBridge.h"

#include "common/DebugExtensions.h"
#include "controls/sourcelist/SourceListItem.h"
#include "editor/EditorHost.h"
#include "tools/webui/WebLibDispatch.h"
#include "tools/webui/WebLibFiles.h"
#include "tools/webui/WebLibPopovers.h"

#include <utility>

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
    // A signal before the page's channel listens is lost: the cue shown while
    // the page loads would never reach it.
    if (mDelivery == Delivery::Hold)
        mHeld.append({ type, arguments });
    else if (mDelivery == Delivery::Send)
        emit message(type, arguments);
}

void WebLibBridge::HoldMessages()
{
    mDelivery = Delivery::Hold;
}

void WebLibBridge::DropMessages()
{
    mDelivery = Delivery::Drop;
    mHeld.clear();
}

void WebLibBridge::pageConnected()
{
    if (mDelivery != Delivery::Hold)
        return;
    mDelivery = Delivery::Send;
    const QList<QPair<QString, QJsonArray>> held = std::exchange(mHeld, {});
    for (const auto &[type, arguments] : held)
        emit message(type, arguments);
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
