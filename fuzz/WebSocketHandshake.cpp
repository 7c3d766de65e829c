// Handshake answers: random text, with "%ACCEPT%" replaced by the right accept
// value so that the later checks are reached.
#include "../tests/support/WebSocketClientTestAccess.h"

#include <QCryptographicHash>
#include <cstdint>
#include <cstdlib>

using WebSockets::WebSocketClient;
using WebSockets::WebSocketClientTestAccess;

// Feeds each input as one complete handshake answer to a client without a delegate, and aborts
// when the client accepts it with a subprotocol that was not requested. A rejected answer is a
// normal result.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The accept value is derived from this key, so the same key must go into the client below, or
    // no substituted answer could match.
    static const QString key = QStringLiteral("dGhlIHNhbXBsZSBub25jZQ==");
    static const QByteArray accept
        = QCryptographicHash::hash(key.toLatin1() + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11",
                                   QCryptographicHash::Sha1)
              .toBase64();
    QByteArray answer(reinterpret_cast<const char *>(data), qsizetype(size));
    answer.replace("%ACCEPT%", accept);

    WebSocketClient client(nullptr);
    client.requestProtocols = { QStringLiteral("mvws"), QStringLiteral("other") };
    WebSocketClientTestAccess::setConnectKey(client, key);
    const bool accepted = WebSocketClientTestAccess::validateHandshake(client, answer);
    if (accepted && !client.acceptedProtocol.isEmpty()
        && !client.requestProtocols.contains(client.acceptedProtocol, Qt::CaseInsensitive))
        std::abort();
    return 0;
}
