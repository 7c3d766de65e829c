#include "device/node/NodeBackup.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "common/files/FileExtensions.h"
#include "common/text/CaptionText.h"
#include "common/text/StringConversions.h"
#include "common/text/StringExtensions.h"
#include "common/values/Variant.h"
#include "device/node/Node.h"
#include "device/node/NodeModule.h"
#include "device/values/ValueController.h"
#include "transport/lintra/LintraDefinitions.h"
#include "transport/lintra/LintraDeviceConfigV1.h"
#include "transport/lintra/LintraPacketHeader.h"

#include <QFile>

namespace NodeBackup {

namespace {

const QByteArray kDeviceConfigTag = QByteArrayLiteral("DCFG");
const QByteArray kModuleTag = QByteArrayLiteral("MODU");
constexpr int kTagSize = 4;
constexpr int kLengthSize = 4;
constexpr int kChunkHeadSize = kTagSize + kLengthSize;

QString HeaderNotRecognized()
{
    return QStringLiteral("Backup file header was not recognized.");
}
QString NoDeviceConfig()
{
    return QStringLiteral("Could not find Defice Config.");
}
QString NoModuleConfig()
{
    return QStringLiteral("Could not find Module Config.");
}

QString RestoreExplanation()
{
    return QStringLiteral("The node does not acknowledge a restore. The inspector shows the node's "
                          "configuration once the node reports it.");
}

void Tell(SystemHooks::MessageIcon icon, const QString &text)
{
    SystemHooks::Message message;
    message.icon = icon;
    message.text = text;
    SystemHooks::ShowMessage(message);
}

void AppendChunk(QByteArray &file, const QByteArray &tag, const QByteArray &data)
{
    file += tag;
    file += StringConversions::Hex16(quint16(data.size())).toLatin1();
    file += StringExtensions::PadTo4ByteAlignment(data);
}

// Four hexadecimal digits, either letter case; nothing else.
std::optional<int> ReadLength(const QByteArray &digits)
{
    if (digits.size() != kLengthSize)
        return std::nullopt;
    int length = 0;
    for (const char c : digits) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        length = length * 16 + digit;
    }
    return length;
}

// One chunk at position: its data with the padding, when the tag matches, the
// length is at least minimum and the data lies within the file.
std::optional<QByteArray> ReadChunk(const QByteArray &file, qsizetype &position, const QByteArray &tag,
                                    int minimum)
{
    if (file.size() - position < kChunkHeadSize)
        return std::nullopt;
    if (file.mid(position, kTagSize).compare(tag, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const std::optional<int> length = ReadLength(file.mid(position + kTagSize, kLengthSize));
    if (!length || *length < minimum)
        return std::nullopt;
    const qsizetype padded = (qsizetype(*length) + 3) & ~qsizetype(3);
    if (file.size() - position - kChunkHeadSize < padded)
        return std::nullopt;
    const QByteArray data = file.mid(position + kChunkHeadSize, padded);
    position += kChunkHeadSize + padded;
    return data;
}

// Of the IP settings scope 2 keeps, those the node never gave readably.
QStringList UnreadIPSettings(const Node &node)
{
    QStringList names;
    for (const auto &[setting, name] : { std::pair(node.ipAddress.get(), QStringLiteral("IP Address")),
                                         std::pair(node.subnetMask.get(), QStringLiteral("Subnet Mask")),
                                         std::pair(node.gateway.get(), QStringLiteral("Gateway")),
                                         std::pair(node.dhcp.get(), QStringLiteral("Configuration")) })
        if (!setting->valueKnown())
            names.append(name);
    return names;
}

// Scope 2: the node keeps the IP settings it has now.
QByteArray WithPresentIPSettings(const QByteArray &deviceConfig, Node &node)
{
    LintraDefinitions::LintraDeviceConfigV1 config;
    config.SetStringValue(true, deviceConfig);
    config.setIpAddress(StringConversions::StringToIP(Variant::ToString(node.ipAddress->value())));
    config.setSubnetMask(StringConversions::StringToIP(Variant::ToString(node.subnetMask->value())));
    config.setGateway(StringConversions::StringToIP(Variant::ToString(node.gateway->value())));
    config.setDhcp(Variant::ToInt64(node.dhcp->value()) != 0 ? 1 : 0);
    return config.StringValue(true);
}

} // namespace

QByteArray Build(const QByteArray &deviceConfig, const QList<QByteArray> &moduleConfigs)
{
    QByteArray file(kMagic);
    AppendChunk(file, kDeviceConfigTag, deviceConfig);
    for (const QByteArray &module : moduleConfigs)
        AppendChunk(file, kModuleTag, module);
    return file;
}

std::optional<Contents> Read(const QByteArray &file, QString *error)
{
    const auto fail = [error](const QString &text) -> std::optional<Contents> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    const QByteArray magic(kMagic);
    if (file.left(magic.size()).compare(magic, Qt::CaseInsensitive) != 0)
        return fail(HeaderNotRecognized());
    qsizetype position = magic.size();
    const std::optional<QByteArray> deviceConfig
        = ReadChunk(file, position, kDeviceConfigTag, kDeviceConfigSize);
    if (!deviceConfig)
        return fail(NoDeviceConfig());
    Contents contents;
    contents.deviceConfig = deviceConfig->left(kDeviceConfigSize);
    while (position < file.size()) {
        const std::optional<QByteArray> module = ReadChunk(file, position, kModuleTag, kMinModuleConfigSize);
        if (!module || LintraDefinitions::LintraPacketHeader::Size + module->size() > kMaxDatagramSize)
            return fail(NoModuleConfig());
        contents.modules.append(*module);
    }
    return contents;
}

QString SuggestedFileName(const QString &deviceName, const QDateTime &now)
{
    QString name = deviceName + QStringLiteral(" Backup ")
        + now.toLocalTime().toString(u"yyyy-MM-dd_HH-mm-ss") + QStringLiteral(".qelbx");
    // The name becomes a file name: no folder separators either.
    for (const QChar c : { u':', u'/', u'\\' })
        name.replace(c, u'-');
    return name;
}

bool WriteBackup(Node &node, const QString &file)
{
    const QByteArray content = node.GenerateFileData();
    // A full disk must leave the old backup, not a cut one reported as saved.
    QString reason;
    if (!FileExtensions::WriteFileAtomically(file, content, &reason)) {
        DebugExtensions::Log(QStringLiteral("Backup not written to ") + file + QStringLiteral(": ") + reason);
        Tell(SystemHooks::MessageIcon::Stop,
             QStringLiteral("An error occurred while writing the backup file."));
        return false;
    }
    return true;
}

bool Restore(Node &node, const QString &file, qint64 scope, const Sender &send)
{
    if (file.isEmpty() || scope < Everything || scope > ModulesOnly)
        return false;
    QFile in(file);
    if (!FileExtensions::OpenForReading(in)) {
        Tell(SystemHooks::MessageIcon::Stop, QStringLiteral("Backup file could not be loaded."));
        return false;
    }
    const QByteArray bytes = in.readAll();
    const bool readFailed = in.error() != QFileDevice::NoError;
    in.close();
    if (readFailed) {
        Tell(SystemHooks::MessageIcon::Stop, QStringLiteral("Backup file could not be loaded."));
        return false;
    }
    QString error;
    const std::optional<Contents> contents = Read(bytes, &error);
    if (!contents) {
        Tell(SystemHooks::MessageIcon::Stop, QStringLiteral("Restore Failed.\n\n") + error);
        return false;
    }
    // Kept as the node has them, the IP settings go out as the node last
    // reported them: one never read (or unreadable) is no guess, and nothing
    // of the restore is sent.
    if (scope == EverythingExceptIPSettings) {
        const QStringList unknown = UnreadIPSettings(node);
        if (!unknown.isEmpty()) {
            Tell(SystemHooks::MessageIcon::Stop,
                 QStringLiteral(
                     "Restore Failed.\n\n%1 could not be read from the node, and a restore that keeps "
                     "the node's IP settings sends them. Nothing was sent.")
                     .arg(CaptionText::Listed(unknown)));
            return false;
        }
    }
    // The modules go first: a node configuration with a new address may be
    // taken at once, and every message after it would go to the old one.
    for (const QByteArray &module : contents->modules)
        send(LintraDefinitions::MessageCode('M', '!'), module);
    if (scope == Everything)
        send(LintraDefinitions::MessageCode('N', '!'), contents->deviceConfig);
    else if (scope == EverythingExceptIPSettings)
        send(LintraDefinitions::MessageCode('N', '!'), WithPresentIPSettings(contents->deviceConfig, node));
    SystemHooks::Message message;
    message.text = QStringLiteral("Restore successful.");
    message.explanation = RestoreExplanation();
    SystemHooks::ShowMessage(message);
    return true;
}

bool Restore(Node &node, const QString &file, qint64 scope)
{
    return Restore(node, file, scope, [&node](quint16 code, const QByteArray &payload) {
        node.SendLintraMessage(code, payload);
    });
}

} // namespace NodeBackup

QByteArray Node::GenerateFileData()
{
    QList<QByteArray> moduleConfigs;
    // A node that reported another module count after it was first seen has
    // only the module objects of its first reply.
    const qint64 count = qMin(Variant::ToInt64(moduleCount->value()), qint64(modules.size()));
    for (qint64 i = 0; i < count; ++i)
        moduleConfigs.append(GenerateModuleConfig(modules.at(std::size_t(i)).get()));
    return NodeBackup::Build(GenerateDeviceConfig(), moduleConfigs);
}
