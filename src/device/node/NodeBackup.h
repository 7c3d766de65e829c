// The node backup file (".qelbx", "Quelbox Backup File"): the magic
// "QELB0000", one "DCFG" chunk with the node configuration as "N!" carries it,
// then one "MODU" chunk per module with its configuration as "M!" carries it.
// A chunk is its tag, its data length as four hexadecimal digits, the data and
// zero bytes up to a multiple of 4.
//
// A restore sends the saved configurations to the node; it changes no value
// of the node object. It checks the whole file before it sends anything.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class Node;

namespace NodeBackup {

// The restore scopes of the restore dialog.
enum Scope : qint64 {
    Everything = 1,
    EverythingExceptIPSettings = 2,
    ModulesOnly = 3,
};

inline constexpr char kMagic[] = "QELB0000";
inline constexpr int kDeviceConfigSize = 128;
// A module configuration and at least the zero byte that ends its name.
inline constexpr int kMinModuleConfigSize = 193;
// The largest UDP payload over IPv4; a datagram is the 16-byte header and the payload.
inline constexpr int kMaxDatagramSize = 65507;

// What a checked file holds: the 128-byte node configuration and the data of
// each module chunk, padding included, in file order.
struct Contents
{
    QByteArray deviceConfig;
    QList<QByteArray> modules;
};

// The file content for a node configuration and module configurations.
QByteArray Build(const QByteArray &deviceConfig, const QList<QByteArray> &moduleConfigs);

// Checks the whole file. On failure: nothing, and error set to the specific
// text ("Backup file header was not recognized.", "Could not find Defice
// Config." or "Could not find Module Config.").
std::optional<Contents> Read(const QByteArray &file, QString *error = nullptr);

// "<name> Backup 2025-03-04_05-06-07.qelbx" for the local time now.
QString SuggestedFileName(const QString &deviceName, const QDateTime &now);

// Writes the node's backup (Node::GenerateFileData) to the file, replacing it
// atomically. False, after telling the user, when the file cannot be written;
// a failure to build the content passes to the caller.
bool WriteBackup(Node &node, const QString &file);

// Sends one Lintra message to the node.
using Sender = std::function<void(quint16 messageCode, const QByteArray &payload)>;

// Reads the file and sends its configurations for the scope: one "M!" per
// module chunk, then "N!" (scopes 1 and 2; scope 2 keeps the node's present IP
// settings) last, since the node may take a new address at once; scope 2
// sends nothing while one of those settings was never read readably. Tells
// the user how it ended. Nothing for no file or a scope outside 1 to 3. True when
// everything was sent.
bool Restore(Node &node, const QString &file, qint64 scope, const Sender &send);
// The same through the node's own Lintra sender.
bool Restore(Node &node, const QString &file, qint64 scope);

} // namespace NodeBackup
