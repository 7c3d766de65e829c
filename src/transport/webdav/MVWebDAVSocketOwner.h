// What a WebDAV socket needs of the device object that created it: the address
// it reaches the device at, the pool that it leaves when released, and the
// credentials of the device's file channel.
#pragma once

#include <QString>

class MVWebDAVKeptConnections;
class MVWebDAVSocket;

class MVWebDAVSocketOwner
{
public:
    virtual ~MVWebDAVSocketOwner() = default;

    // A host name or IP address, optionally followed by ":" and a port.
    virtual QString GetPreferredAddress() const = 0;
    // Takes the socket out of the pool. The socket deletes itself later: do not delete it here.
    virtual void ReleaseWebDAVSocket(MVWebDAVSocket *socket) = 0;

    // Base64 of the user name, ":" and the password; empty when none are known.
    virtual QString httpAuthCache() const = 0;
    virtual void setHttpAuthCache(const QString &credentials) = 0;
    // True while the device accepts the cached credentials.
    virtual bool httpUnlocked() const = 0;
    virtual void setHttpUnlocked(bool unlocked) = 0;
    // Authentication failures since the last successful request.
    virtual qint64 authFailCount() const = 0;
    virtual void setAuthFailCount(qint64 count) = 0;
    // Where reads leave their connection open for the next read; none: every request connects anew.
    virtual MVWebDAVKeptConnections *keptConnections() { return nullptr; }
};
