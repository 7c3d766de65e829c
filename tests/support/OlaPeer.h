// OLA's olad as a test peer, with its E1.31 plugin only (OlaConfig): started
// inside the test's own namespace, waited for until its RPC port answers,
// stopped by its pid. Clients (ola_patch, ola_set_dmx) reach it on that port.
#pragma once

#include "OlaConfig.h"
#include "PeerProcess.h"

#include <QTemporaryDir>

class OlaPeer
{
public:
    OlaPeer();
    ~OlaPeer();

    bool start(const OlaOptions &options);
    void stop();
    // Runs an OLA client to its end; its exit code.
    int client(const QString &program, const QStringList &arguments);
    // Patches the E1.31 device's output port to a universe.
    bool patch(int port, int universe);
    // Sends one frame of levels to a universe.
    bool setDmx(int universe, const QByteArray &values);

private:
    QTemporaryDir mConfig;
    PeerProcess mOlad { QStringLiteral("olad") };
};
