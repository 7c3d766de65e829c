// What an HTTP socket needs of the device whose pool holds it: the pool that it
// leaves when its request has ended.
#pragma once

class MVHTTPSocket;

class MVHTTPSocketOwner
{
public:
    virtual ~MVHTTPSocketOwner() = default;

    // Empties the pool slot that holds the socket. The socket may still be on the
    // call stack: delete it later (deleteLater), never here.
    virtual void ReleaseHTTPSocket(MVHTTPSocket *socket) = 0;
};
