// One WebSocket message from a show controller, cut and dispatched by the
// device object into its caches, command context and observers, while the
// observers add and remove registrations from inside their notifications;
// one of them hears only the newest message of each kind.
#include "device/controller/Morvantis.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "device/controller/WebSocketObserver.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <memory>

using FuzzSupport::Check;

namespace {

const QList<quint32> kIdentifiers = {
    WebSocketMessages::STAT, WebSocketMessages::FPIN, WebSocketMessages::SHOW, WebSocketMessages::SRDA,
    WebSocketMessages::VARL, WebSocketMessages::CTXD, WebSocketMessages::LOGR, WebSocketMessages::CULC,
    0x03000000 + 1,          0x04000000 + 2,
};

class ChurningObserver : public QObject, public WebSocketObserver
{
public:
    ChurningObserver(Morvantis *controller, bool newestOnly)
        : mController(controller)
        , mNewestOnly(newestOnly)
    { }
    bool HearsNewestOnly() const override { return mNewestOnly; }
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override
    {
        Check(identifier != WebSocketMessages::PSUS);
        if (identifier == WebSocketMessages::CTXD)
            Check(!data);
        if (data)
            Check(data->size() > 4);
        // Leave the identifier heard, join the next one.
        const quint32 next = kIdentifiers[(kIdentifiers.indexOf(identifier) + 1) % kIdentifiers.size()];
        mController->WebSocketObserverRemove(this, { identifier });
        mController->WebSocketObserverAdd(this, nullptr, { next });
    }

private:
    Morvantis *mController;
    bool mNewestOnly;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Morvantis *controller = [] {
        auto *c = new Morvantis;
        c->setWebSocketDeferredCall([](int, std::function<void()> action) { action(); });
        return c;
    }();
    static std::unique_ptr<ChurningObserver> observers[3];
    for (auto &observer : observers) {
        if (!observer) {
            observer = std::make_unique<ChurningObserver>(controller, &observer == &observers[2]);
            controller->WebSocketObserverAdd(observer.get(), nullptr, kIdentifiers);
        }
    }
    // Now and then an observer goes while registered.
    if (size > 0 && data[0] % 5 == 0)
        observers[data[0] % 3].reset();

    controller->WebSocketReceiveMessages(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    Check(!controller->isWebSocketConnected());
    return 0;
}
