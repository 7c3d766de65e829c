/*
 * Writes olad's plugin files and builds the command line that runs it under another user number.
 * Write comes first, since olad is pointed at the folder by --config-dir. Both take the same
 * options: the address and port counts go into the files, the RPC port into the arguments.
 */
#include "OlaConfig.h"

#include <QDir>
#include <QFile>

namespace OlaConfig {

bool Write(const QString &folder, const OlaOptions &options)
{
    // Mode 0707: without the execute bit for others, a process of another user could not open the
    // files inside by name.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                      | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    const auto write = [&](const QString &name, const QByteArray &text) {
        QFile file(QDir(folder).filePath(name));
        // A short write counts as a failure, so olad is not started on half a file.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return false;
        file.close();
        return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther
                                   | QFileDevice::WriteOther);
    };
    bool written = write(QStringLiteral("ola-e131.conf"),
                         "enabled = true\nip = " + options.ip.toUtf8()
                             + "\ncid = 00112233-4455-6677-8899-aabbccddeeff\n"
                               "input_ports = "
                             + QByteArray::number(options.inputPorts)
                             + "\noutput_ports = " + QByteArray::number(options.outputPorts)
                             + "\nprepend_hostname = false\nrevision = 0.46\nignore_preview = true\n");
    // Only the E1.31 plugin: nothing else probes devices or other networks.
    for (const char *plugin :
         { "artnet",     "dmx4linux", "dummy",   "espnet",   "ftdidmx",  "gpio",
           "karate",     "kinet",     "milinst", "nanoleaf", "opendmx",  "openpixelcontrol",
           "osc",        "pathport",  "renard",  "sandnet",  "shownet",  "spi",
           "stageprofi", "uartdmx",   "usbdmx",  "usbpro",   "usbserial" })
        written = write(QStringLiteral("ola-%1.conf").arg(QLatin1String(plugin)), "enabled = false\n") && written;
    // False once one file failed. The loop calls write before it looks at written, so a failure
    // does not keep the remaining plugin files from being written.
    return written;
}

QString Program()
{
    return QStringLiteral("unshare");
}

QStringList Arguments(const QString &folder, const OlaOptions &options)
{
    // Everything after "--" belongs to olad, not to unshare. Without a fork option unshare becomes
    // olad, so the pid its caller started is olad's own.
    return { QStringLiteral("--user"), QStringLiteral("--map-user=65534"), QStringLiteral("--map-group=65534"),
             QStringLiteral("--"), QStringLiteral("olad"), QStringLiteral("--config-dir"), folder, QStringLiteral("--no-http"),
             QStringLiteral("--no-register-with-dns-sd"), QStringLiteral("--rpc-port"),
             QString::number(options.rpcPort), QStringLiteral("-l"), QStringLiteral("3") };
}

} // namespace OlaConfig
