// The configuration of an olad peer: the E1.31 plugin alone, bound to one
// address, with its input and output ports; olad runs as nobody, so the folder
// and its files are open to it. Shared by the tests' OlaPeer and the benchmarks.
#pragma once

#include <QString>
#include <QStringList>

struct OlaOptions
{
    QString ip; // the address the E1.31 plugin binds (a veth end)
    int inputPorts = 1;
    int outputPorts = 1;
    quint16 rpcPort = 9010;
};

namespace OlaConfig {

// Writes the plugin files into folder; false when one cannot be written.
bool Write(const QString &folder, const OlaOptions &options);
// olad refuses root: it runs as nobody in a user namespace of its own, which a
// normal user's test run can make too (its namespace maps no nobody to switch to).
QString Program();
QStringList Arguments(const QString &folder, const OlaOptions &options);

} // namespace OlaConfig
