/*
 * Keeps an olad process together with the temporary folder it is configured from, and runs OLA's
 * command line clients as short-lived processes, whose exit code 0 means success.
 */
#include "OlaPeer.h"

OlaPeer::OlaPeer() = default;

// Stopped before the members go, so olad has ended when mConfig removes its folder.
OlaPeer::~OlaPeer()
{
    stop();
}

bool OlaPeer::start(const OlaOptions &options)
{
    if (!mConfig.isValid() || !OlaConfig::Write(mConfig.path(), options))
        return false;
    mOlad.setProgram(OlaConfig::Program(), OlaConfig::Arguments(mConfig.path(), options));
    return mOlad.start(options.rpcPort);
}

void OlaPeer::stop()
{
    mOlad.stop();
}

int OlaPeer::client(const QString &program, const QStringList &arguments)
{
    PeerProcess client(program);
    client.setProgram(program, arguments);
    // Gives -1 when the client could not start, ran out of time or crashed.
    return client.run();
}

bool OlaPeer::patch(int port, int universe)
{
    return client(QStringLiteral("ola_patch"), { QStringLiteral("--device"), QStringLiteral("1"), QStringLiteral("--port"),
                                                 QString::number(port), QStringLiteral("--universe"),
                                                 QString::number(universe) })
           == 0;
}

bool OlaPeer::setDmx(int universe, const QByteArray &values)
{
    QStringList list;
    // Without the cast a signed char would print 0xFF as -1; bytes 00 80 ff become "0,128,255".
    for (const char value : values)
        list << QString::number(quint8(value));
    return client(QStringLiteral("ola_set_dmx"), { QStringLiteral("--universe"), QString::number(universe),
                                                   QStringLiteral("--dmx"), list.join(QLatin1Char(',')) })
           == 0;
}
