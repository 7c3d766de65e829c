#include "tools/webui/WebLibBridge.h"

#include "common/DebugExtensions.h"
#include "controls/sourcelist/SourceListItem.h"
#include "editor/EditorHost.h"
#include "tools/webui/WebLibDispatch.h"
#include "tools/webui/WebLibFiles.h"
#include "tools/webui/WebLibPopovers.h"

#include <algorithm>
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
    Send({ type, arguments, -1, {}, nullptr, 0, {} });
}

void WebLibBridge::ReplyWithContents(const QString &type, QJsonArray arguments, qsizetype at,
                                     const QByteArray &contents, const QJsonArray &refused)
{
    Admit({ type, std::move(arguments), at, contents, nullptr, contents.size(), refused });
}

void WebLibBridge::ReplyWithContents(const QString &type, QJsonArray arguments, qsizetype at,
                                     const std::shared_ptr<QFile> &file, const QJsonArray &refused)
{
    Admit({ type, std::move(arguments), at, {}, file, file ? qsizetype(file->size()) : 0, refused });
}

void WebLibBridge::Admit(Outgoing outgoing)
{
    const bool waits = mDelivery == Delivery::Hold || mTransfer || !mWaiting.isEmpty();
    if (mDelivery != Delivery::Drop && waits && mWaitingBytes + outgoing.size > kMaxWaitingBytes) {
        DebugExtensions::Log(
            QStringLiteral("The page has not taken what waits for it: %1 was refused").arg(outgoing.type));
        mRefusing = true;
        Send({ outgoing.type, outgoing.refused, -1, {}, nullptr, 0, {} });
        return;
    }
    Send(std::move(outgoing));
}

void WebLibBridge::Send(Outgoing outgoing)
{
    // A signal before the page's channel listens is lost: the cue shown while
    // the page loads would never reach it. Replies keep their order behind a
    // transfer.
    if (mDelivery == Delivery::Drop)
        return;
    if (mDelivery == Delivery::Hold || mTransfer || !mWaiting.isEmpty()) {
        // Any number of files may wait: none holds a descriptor meanwhile.
        if (outgoing.file)
            outgoing.file->close();
        mWaitingBytes += outgoing.size;
        mWaiting.append(std::move(outgoing));
        return;
    }
    Deliver(std::move(outgoing));
}

void WebLibBridge::Deliver(Outgoing outgoing)
{
    if (outgoing.at < 0) {
        emit message(outgoing.type, outgoing.arguments);
        return;
    }
    if (outgoing.file && !outgoing.file->isOpen() && !outgoing.file->open(QIODevice::ReadOnly)) {
        DebugExtensions::Log(QStringLiteral("Could not read again what %1 sends: %2")
                                 .arg(outgoing.type, outgoing.file->errorString()));
        emit message(outgoing.type, outgoing.refused);
        return;
    }
    if (outgoing.size <= kPieceBytes) {
        const std::optional<QByteArrayView> bytes = Read(outgoing, 0, outgoing.size);
        if (!bytes) {
            emit message(outgoing.type, outgoing.refused);
            return;
        }
        // Held as ASCII by the JSON value: the text is not widened to UTF-16.
        const QByteArray encoded = QByteArray::fromRawData(bytes->data(), bytes->size()).toBase64();
        outgoing.arguments.replace(outgoing.at, QJsonValue(QLatin1StringView(encoded)));
        emit message(outgoing.type, outgoing.arguments);
        return;
    }
    // The channel copies each message several times over before the page has
    // it: the text goes out a piece at a time, a few pieces ahead of the page.
    mTransfer = std::move(outgoing);
    ++mSerial;
    mNextPiece = 0;
    mUntaken = 0;
    SendPieces();
}

void WebLibBridge::SendPieces()
{
    constexpr int kAhead = 4;
    // The page may take a piece before emit returns: the transfer is read anew each time.
    while (mTransfer && mUntaken < kAhead && mNextPiece < mTransfer->size) {
        const qsizetype size = std::min(kPieceBytes, mTransfer->size - mNextPiece);
        const std::optional<QByteArrayView> bytes = Read(*mTransfer, mNextPiece, size);
        if (!bytes) {
            AbandonTransfer();
            return;
        }
        const QString text = QString::fromLatin1(QByteArray::fromRawData(bytes->data(), size).toBase64());
        mNextPiece += size;
        ++mUntaken;
        emit piece(mSerial, text);
    }
}

std::optional<QByteArrayView> WebLibBridge::Read(Outgoing &outgoing, qsizetype offset, qsizetype size)
{
    if (!outgoing.file)
        return QByteArrayView(outgoing.contents).sliced(offset, size);
    mPiece.resize(size);
    if (outgoing.file->seek(offset) && outgoing.file->read(mPiece.data(), size) == size)
        return QByteArrayView(mPiece);
    DebugExtensions::Log(
        QStringLiteral("Could not read what %1 sends: %2").arg(outgoing.type, outgoing.file->errorString()));
    return std::nullopt;
}

void WebLibBridge::AbandonTransfer()
{
    // The page drops the pieces it gathered when a plain message comes.
    const Outgoing failed = *std::exchange(mTransfer, std::nullopt);
    emit message(failed.type, failed.refused);
    SendWaiting();
}

void WebLibBridge::SendWaiting()
{
    while (mDelivery == Delivery::Send && !mTransfer && !mWaiting.isEmpty()) {
        Outgoing next = mWaiting.takeFirst();
        mWaitingBytes -= next.size;
        Deliver(std::move(next));
    }
    if (mWaiting.isEmpty())
        mRefusing = false;
}

void WebLibBridge::ClearWaiting()
{
    mWaiting.clear();
    mWaitingBytes = 0;
    mRefusing = false;
}

void WebLibBridge::pieceTaken(int serial)
{
    // A page that answers more than it was sent gains nothing.
    if (!mTransfer || serial != mSerial || mUntaken == 0)
        return;
    --mUntaken;
    SendPieces();
    if (!mTransfer || serial != mSerial || mUntaken > 0 || mNextPiece < mTransfer->size)
        return;
    const Outgoing done = *std::exchange(mTransfer, std::nullopt);
    emit messageWithPieces(serial, done.type, done.arguments, int(done.at));
    SendWaiting();
}

void WebLibBridge::HoldMessages()
{
    // What was under way, or waiting behind it, belonged to the page that goes.
    if (mDelivery == Delivery::Send) {
        mTransfer.reset();
        ClearWaiting();
    }
    mDelivery = Delivery::Hold;
}

void WebLibBridge::DropMessages()
{
    mDelivery = Delivery::Drop;
    mTransfer.reset();
    ClearWaiting();
}

void WebLibBridge::AwaitPage(const QUrl &document)
{
    mAwaited = document.adjusted(QUrl::RemoveFragment);
}

void WebLibBridge::pageConnected(const QString &document)
{
    // A document that is not the one loaded (one whose next load began, or
    // none of the view's) takes nothing held for the one that comes.
    if (mDelivery != Delivery::Hold
        || (!mAwaited.isEmpty() && QUrl(document).adjusted(QUrl::RemoveFragment) != mAwaited))
        return;
    mDelivery = Delivery::Send;
    SendWaiting();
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
