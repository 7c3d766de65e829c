// The handshake answer as it arrives: random bytes in reads of a size the first
// byte picks, "%ACCEPT%" replaced by the right accept value, so that frames
// glued behind a good answer are reached. While the client waits for the
// answer it keeps no more than the handshake limit.
#include "../tests/support/WebSocketClientTestAccess.h"
#include "FuzzSupport.h"
#include "transport/websocket/WebSocketClientDelegate.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <cstdint>
#include <cstdlib>

using WebSockets::WebSocketClient;
using WebSockets::WebSocketClientTestAccess;

namespace {

class CountingDelegate : public QObject, public WebSockets::WebSocketClientDelegate
{
public:
    void Connected(WebSocketClient *) override { ++connected; }
    void Error(WebSocketClient *, const QString &) override { }
    void Failed(WebSocketClient *) override { }
    void MessageReceived(WebSocketClient *, const QByteArray &data) override { bytes += data.size(); }
    int connected = 0;
    qint64 bytes = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    if (size < 1)
        return 0;
    static const QString key = QStringLiteral("dGhlIHNhbXBsZSBub25jZQ==");
    static const QByteArray accept
        = QCryptographicHash::hash(key.toLatin1() + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11",
                                   QCryptographicHash::Sha1)
              .toBase64();
    const qsizetype piece = qsizetype(data[0]) * 64 + 1;
    QByteArray stream(reinterpret_cast<const char *>(data) + 1, qsizetype(size) - 1);
    stream.replace("%ACCEPT%", accept);

    {
        CountingDelegate delegate;
        WebSocketClient client(&delegate);
        client.requestProtocols = { QStringLiteral("mvws") };
        // Nothing listens on port 9 and no event loop runs: the socket stays connecting.
        client.Connect(QStringLiteral("ws://127.0.0.1:9/mvws/studio"));
        WebSocketClientTestAccess::setConnectKey(client, key);
        for (qsizetype at = 0; at < stream.size(); at += piece) {
            WebSocketClientTestAccess::receive(client, stream.mid(at, piece));
            if (client.state() == WebSocketClient::States::Connecting
                && WebSocketClientTestAccess::receiveRemainder(client).size() > WebSocketClient::kHandshakeLimit)
                std::abort();
        }
        if (delegate.connected > 1)
            std::abort();
    }
    // The socket's own parts go on the next turn of the loop, which never comes here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
