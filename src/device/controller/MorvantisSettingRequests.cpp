#include "device/controller/MorvantisSettingRequests.h"

#include "common/DebugExtensions.h"
#include "device/controller/Morvantis.h"

MorvantisSettingRequests::MorvantisSettingRequests(Morvantis &controller)
    : QObject(&controller)
    , mController(controller)
{ }

bool MorvantisSettingRequests::Start(const QString &setting, const Request &request, MVHTTPListener *listener,
                                     const QVariant &userData)
{
    Recipient recipient { listener, userData, request.requestType };
    const auto found = mSettings.find(setting);
    if (found == mSettings.end())
        return Send(setting, request, { recipient });
    Setting &pending = found->second;
    // A change back to the value on its way goes once more: the first may not take.
    pending.waiting = request;
    pending.waitingFor << recipient;
    return true;
}

bool MorvantisSettingRequests::Send(const QString &setting, const Request &request,
                                    QList<Recipient> recipients)
{
    Setting &entry = mSettings[setting];
    entry.sentTo = std::move(recipients);
    // An unreachable device answers at once, through this object, to the recipients above.
    MVHTTPSocket *socket = mController.SendHTTPRequest(request.path, request.query, request.requestType, this,
                                                       setting, request.answer);
    const auto found = mSettings.find(setting);
    if (found == mSettings.end())
        return socket != nullptr;
    if (socket) {
        found->second.socket = socket;
        return true;
    }
    // Not started: a change made while its refusal was heard goes with it.
    if (found->second.waiting)
        DebugExtensions::Log(QStringLiteral("A setting's newer value was not sent: ") + request.path);
    mSettings.erase(found);
    return false;
}

void MorvantisSettingRequests::Ended(MVHTTPSocket *socket)
{
    if (!socket)
        return;
    for (auto it = mSettings.begin(); it != mSettings.end(); ++it) {
        if (it->second.socket != socket)
            continue;
        const QString setting = it->first;
        std::optional<Request> next = std::move(it->second.waiting);
        QList<Recipient> recipients = std::move(it->second.waitingFor);
        const QList<Recipient> unheard = it->second.heard ? QList<Recipient>() : it->second.sentTo;
        mSettings.erase(it);
        if (next && !Send(setting, *next, std::move(recipients)))
            DebugExtensions::Log(QStringLiteral("A setting's newest value was not sent: ") + next->path);
        // The device took the request and answered nothing.
        for (const Recipient &recipient : unheard)
            if (MVHTTPListener *listener = recipient.listener.get())
                listener->HTTP_ReceiveResponse(QByteArray(), recipient.requestType, recipient.userData, 0);
        return;
    }
}

void MorvantisSettingRequests::ForgetListener(const MVHTTPListener *listener)
{
    if (!listener)
        return;
    for (auto &[setting, entry] : mSettings) {
        entry.sentTo.removeIf([listener](const Recipient &r) { return r.listener.refersTo(listener); });
        entry.waitingFor.removeIf([listener](const Recipient &r) { return r.listener.refersTo(listener); });
    }
}

void MorvantisSettingRequests::DropWaiting()
{
    for (auto &[setting, entry] : mSettings) {
        entry.waiting.reset();
        entry.waitingFor.clear();
    }
}

void MorvantisSettingRequests::HTTP_ReceiveResponse(const QByteArray &reply, qint64, const QVariant &userData,
                                                    qint64 errorCode)
{
    const auto found = mSettings.find(userData.toString());
    if (found == mSettings.end())
        return;
    found->second.heard = true;
    // A listener may change the same setting again while it hears this.
    const QList<Recipient> recipients = found->second.sentTo;
    for (const Recipient &recipient : recipients)
        if (MVHTTPListener *listener = recipient.listener.get())
            listener->HTTP_ReceiveResponse(reply, recipient.requestType, recipient.userData, errorCode);
}
