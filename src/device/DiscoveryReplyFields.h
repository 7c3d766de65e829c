// Positions of a discovery reply's fields, counted from 0 once the "#PING"
// marker is removed. The registry reads which device and which port a reply
// names; each kind of device reads the rest. Positions 10 and above mean one
// thing for a show controller and another for a touchscreen or node.
#pragma once

namespace DiscoveryReply {

enum Field : int {
    // Every device
    kSerial = 0,
    kAddressA = 1,
    kFirmware = 2,
    kDeviceName = 3,
    kSubnetMaskA = 4,
    kGateway = 5,
    kDHCPA = 6,
    kModel = 7,
    // 8 is not read.
    kDateTime = 9,

    // A touchscreen or node
    kPanelMACAddress = 10,
    kTargetIP = 11,
    kStationID = 12,

    // A show controller
    kPassword = 10,
    kActiveShow = 11,
    kPhyCount = 12,
    kInterfaceCount = 13,
    kAddressB = 14,
    kSubnetMaskB = 15,
    kDHCPB = 16,
    kMACAddressA = 17,
    kMACAddressB = 18,
    kNetOptions = 19,
    kFormatFlags = 20,
};

// How many fields a reply has when it reaches the field: its position plus one.
constexpr int Reaching(Field field)
{
    return int(field) + 1;
}

} // namespace DiscoveryReply
