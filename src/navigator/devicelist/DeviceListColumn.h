// The fifteen column identifiers of the device list. Cell texts, painting and
// the stored sort column address columns only through them; the window's
// column list maps a list column index to one of these.
#pragma once

namespace DeviceListColumn {

enum Id : int {
    Status = 0,
    Icon = 1,
    Name = 2,
    IPAddress = 3,
    Subnet = 4,
    Gateway = 5,
    DHCP = 6,
    Serial = 7,
    Model = 8,
    Version = 9,
    MACAddress = 10,
    LastSeen = 11,
    Password = 12,
    DeviceTime = 13,
    Tag = 14,
    Count = 15,
};

} // namespace DeviceListColumn
