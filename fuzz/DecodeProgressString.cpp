// An upload's reply read as progress lines, cut into random pieces: every line
// reaches the listener whole, and the final answer is the whole body.
#include "../tests/support/MVHTTPSocketTestAccess.h"
#include "FuzzSupport.h"
#include "transport/http/MVHTTPListener.h"

#include <cstdint>
#include <cstdlib>

namespace {

class CheckingListener : public MVHTTPListener
{
public:
    void HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                              qint64 errorCode) override
    {
        if (errorCode != 0)
            std::abort();
        if (requestType == MVHTTPListener::kProgressLine) {
            if (reply.contains('\n') || userData.typeId() != QMetaType::LongLong)
                std::abort();
        } else {
            finalBody = reply;
            ++finals;
        }
    }
    QByteArray finalBody;
    int finals = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    if (size < 1)
        return 0;
    // The first byte gives the length of every piece but the last.
    const qsizetype pieceLength = data[0] % 32 + 1;
    const QByteArray body(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    CheckingListener listener;
    MVHTTPSocket socket(nullptr);
    MVHTTPSocketTestAccess::decode(socket, QString::fromUtf8(body));
    MVHTTPSocketTestAccess::readProgressFor(socket, &listener);
    for (qsizetype at = 0; at < body.size(); at += pieceLength)
        MVHTTPSocketTestAccess::receive(socket, body.mid(at, pieceLength));
    MVHTTPSocketTestAccess::contentReceived(socket, 200, body);
    if (listener.finals != 1 || listener.finalBody != body)
        std::abort();
    return 0;
}
