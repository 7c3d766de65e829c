// The device object of one Quelbox network node (QB-410): its module slots,
// each with four endpoints, the node's readings of its discovery reply, and the
// configuration tags with which the node and module configurations are asked
// for again only when the node reports that they changed. The node's settings,
// modules and endpoints are value controllers that the node panes edit; Apply
// writes the edits back as "M!" and "N!" messages.
//
// The device registry hands it every Lintra datagram of the node
// (HandleLintraMessage) and the network it sends on (setLintraNetwork).
#pragma once

#include "common/WeakRef.h"
#include "device/Device.h"
#include "transport/lintra/LintraTarget.h"

#include <QByteArray>
#include <QList>
#include <memory>
#include <optional>
#include <vector>

class LintraNetwork;
class NodeModule;
class NodeEndpoint;

namespace LintraDefinitions {
class LintraModuleConfV1;
}

class Node;

// The network a node is adopted into hears the node's updates through this
// when it implements it: the registry, which so makes no connection per node
// (a list of 10,000 read at start-up made one each).
class NodeUpdateListener
{
public:
    virtual void NodeUpdated(Node *node) = 0;

protected:
    ~NodeUpdateListener() = default;
};

class Node : public Device, public LintraTarget
{
    Q_OBJECT

public:
    // Message codes.
    static constexpr quint16 kCodeDiscoveryReply = 0x4152; // "AR"
    static constexpr quint16 kCodeNodeConfigRequest = 0x4E3F; // "N?"
    static constexpr quint16 kCodeNodeConfig = 0x4E43; // "NC"
    static constexpr quint16 kCodeNodeConfigWrite = 0x4E21; // "N!"
    static constexpr quint16 kCodeModuleConfigRequest = 0x4D3F; // "M?"
    static constexpr quint16 kCodeModuleConfig = 0x4D43; // "MC"
    static constexpr quint16 kCodeModuleConfigWrite = 0x4D21; // "M!"
    static constexpr quint16 kCodeReboot = 0x5242; // "RB"
    static constexpr quint16 kCodeFactoryReset = 0x4644; // "FD"
    // The discovery reply has tables of 16 module slots.
    static constexpr int kMaxModules = 16;
    // A configuration request still unanswered after this many discovery
    // replies is sent again.
    static constexpr int kRequestRetryReplies = 3;
    // The minimum firmware the program supports for nodes.
    static QString MinimumFirmware() { return QStringLiteral("2.0.0b1"); }

    Node();
    ~Node() override;

    // ---- Device hooks
    void DragItemDropped(const QMimeData *item) override;
    bool DragItemIsValid(const QMimeData *item) override;
    QString GetInspectorIcon() override;
    QString GetListIcon() override;
    void HandleBecameUnreachableLocally() override;
    void HandleLintraMessage(const LintraDefinitions::LintraPacketHeader &header,
                             const QByteArray &payload) override;
    void InspectorApply() override;
    bool MenuEnableIdentify() override;
    bool MenuEnableReboot() override;
    bool MenuEnableUpdateFirmware() override;
    void Reboot(bool flag, bool factoryReset) override;
    bool UpdateFromPingString(const QStringList &fields, const QString &macAddress, qint64 portIndex,
                              const QString &address) override;
    qint64 UpdateOnlineState() override;

    // ---- Endpoint list operations (NodeEndpointEditing.cpp)
    // Copies the endpoint to the slot after it, on the next universe.
    virtual void DoAddEndpointToModule(qint64 moduleIndex, qint64 endpointIndex);
    // Adds an endpoint of the direction (1 input, 2 output, -1 none given) with
    // the defaults of the module's function.
    virtual void DoCreateEndpointForModule(qint64 moduleIndex, qint64 direction);
    // Removes the endpoint; the later ones move down and the last slot is freed.
    virtual void DoDeleteEndpointFromModule(qint64 moduleIndex, qint64 endpointIndex);
    // Moves the endpoints from the insert index on one slot up.
    virtual void DoInsertEndpointForModule(qint64 moduleIndex, qint64 insertIndex);

    // ---- Configuration payloads
    // The 128-byte "N!" payload from the present user values.
    virtual QByteArray GenerateDeviceConfig();
    // The content of the node backup file (NodeBackup.cpp).
    virtual QByteArray GenerateFileData();
    // The "M!" payload of one of the node's modules from its user values.
    virtual QByteArray GenerateModuleConfig(NodeModule *module);
    // Reads a received module configuration into the module as device values
    // (NodeModuleConfig.cpp). config: the version-1 layout, a version-0 payload
    // already converted. name: the module name, none when the payload carried
    // no NUL-ended name (then not known). The caller refreshes the
    // controls afterwards.
    void ReadModuleConfig(NodeModule &module, const LintraDefinitions::LintraModuleConfV1 &config,
                          const std::optional<QString> &name);

    // ---- Sending
    // The network the node's messages leave through; not owned. Until the
    // device registry hands one over, every send fails.
    void setLintraNetwork(LintraNetwork *network);
    LintraNetwork *lintraNetwork() const;
    // Sends one message to the node, unicast or to the group as the unicast
    // counter decides. Throws RuntimeException when it could not be sent.
    void SendLintraMessage(quint16 code, const QByteArray &payload = QByteArray());

    // ---- LintraTarget
    QString lintraSerial() const override;
    qint64 lintraUnicastSuccessCounter() const override;
    QString lintraIPAddress() const override;

    // ---- Configuration tags
    // The tag of the node configuration last asked for; -1 for none.
    qint64 configETag() const { return mConfigETag; }
    // One per module: the tag of its configuration last asked for; -1 for none.
    const QList<qint64> &moduleETags() const { return mModuleETag; }
    // True once a node configuration ("NC") has been read.
    bool configLoaded() const { return mConfigLoaded; }
    // Every tag back to none, so that the next discovery reply asks again.
    void ResetConfigTags();

    // ---- Members, in the order the walks visit them
    std::vector<std::unique_ptr<NodeModule>> modules;
    ValueControllerSlot moduleCount;
    ValueControllerSlot moduleLED;
    ValueControllerSlot moduleMap;
    ValueControllerSlot powerType;
    ValueControllerSlot statusLED;
    ValueControllerSlot uptimeSeconds;

    // The node's identity, address or name changed, or its factory lockout
    // began: DeviceUpdated, and the network it was adopted into hears it when
    // that is a NodeUpdateListener.
    void NotifyUpdated();

protected:
    bool ForgetPingFields() override;

signals:
    // The device list refreshes its row (DeviceManager.NotifyDeviceUpdated).
    void DeviceUpdated(Node *node);

private:
    // The node gave nothing readable in a reply: logged, and every member
    // that reply carries is not known until read again. A discovery reply
    // forgets what a refused text reply does (ForgetPingReading); a module
    // configuration (module: its slot, -1 when not given) holds its module
    // from every Apply until read again.
    enum class Reading { Discovery, NodeConfig, ModuleConfig };
    void NoReading(const QString &why, Reading reading, int module = -1);
    // The main settings and the LAN A ones hold the same reading, copied
    // from the one a reply just read.
    bool MirrorSettings(bool fromLanA);
    void HandleDiscoveryReply(const LintraDefinitions::LintraPacketHeader &header, const QByteArray &payload);
    void HandleNodeConfig(const QByteArray &payload);
    void HandleModuleConfig(const QByteArray &payload);
    void RequestNodeConfig();
    void RequestModuleConfig(int index);

    qint64 mConfigETag = -1;
    QList<qint64> mModuleETag;
    bool mConfigLoaded = false;
    // Discovery replies since the unanswered request was sent; -1 when none waits.
    qint64 mConfigRequestAge = -1;
    QList<qint64> mModuleRequestAge;
    WeakRef<LintraNetwork> mNetwork;
};
