// Lintra datagrams from the network: the header and every payload record are
// filled from arbitrary bytes, read back field by field and swapped both ways.
#include "common/Exception.h"
#include "transport/lintra/LintraARPReplyMessage.h"
#include "transport/lintra/LintraDeviceConfigV0.h"
#include "transport/lintra/LintraDeviceConfigV1.h"
#include "transport/lintra/LintraEndpointConfStationStruct.h"
#include "transport/lintra/LintraEndpointConfStreamStruct.h"
#include "transport/lintra/LintraModuleConfRequest.h"
#include "transport/lintra/LintraModuleConfV0.h"
#include "transport/lintra/LintraModuleConfV1.h"
#include "transport/lintra/LintraPacketHeader.h"
#include "transport/lintra/LintraPortConfigDMXStruct.h"
#include "transport/lintra/LintraPortConfigStationStruct.h"
#include "transport/lintra/LintraPortEndpointStruct.h"

#include "FuzzSupport.h"

#include <cstdint>

using namespace LintraDefinitions;

using FuzzSupport::Check;

namespace {

// What the setter promises: the first bytes as given, zero bytes after them,
// and swapping twice gives them back.
void RoundTrip(BinaryRecord &record, const QByteArray &data)
{
    record.SetStringValue(true, data);
    const QByteArray image = record.StringValue(true);
    Check(image.size() == record.size());
    // left() cuts input longer than the record and qMin keeps the zero count from going negative:
    // for a 20-byte record, 5 input bytes are followed by 15 zeros, while 30 are cut to 20 with
    // none added.
    Check(image
          == data.left(record.size())
              + QByteArray(record.size() - qMin(record.size(), int(data.size())), '\0'));
    // A field swapped in only one direction would show up here. The record ends up holding its
    // first image again, so callers can go on reading fields from it.
    record.SetStringValue(false, record.StringValue(false));
    Check(record.StringValue(true) == image);
}

// An index outside the range throws; inside it never does.
template<typename Accessor> void Index(int index, int count, Accessor accessor)
{
    try {
        // Accessors that read and write back run the getter first, since its result is the
        // setter's argument.
        accessor(index);
        Check(index >= 0 && index < count);
    } catch (const RuntimeException &) {
        Check(index < 0 || index >= count);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // Read as signed, the first byte reaches both sides of every range below: 0xFF gives -1, 0x05
    // gives 5, 0x7F gives 127. Empty input has no byte to read and uses index 0.
    const int index = size > 0 ? int(int8_t(data[0])) : 0;

    LintraPacketHeader header;
    RoundTrip(header, bytes);
    // Input no longer than the header leaves this empty, so the records below are then all zeros.
    // Each one reads the payload from its start, whatever message code the header carries.
    const QByteArray payload = bytes.mid(LintraPacketHeader::Size);

    LintraARPReplyMessage reply;
    RoundTrip(reply, payload);
    Index(index, 6, [&](int i) { reply.setMacAddress(i, reply.macAddress(i)); });
    Index(index, 16, [&](int i) { reply.setModuleMap(i, reply.moduleMap(i)); });
    Index(index, 16, [&](int i) { reply.setModuleLED(i, reply.moduleLED(i)); });
    Index(index, 16, [&](int i) { reply.setModuleETag(i, reply.moduleETag(i)); });

    LintraDeviceConfigV0 v0;
    RoundTrip(v0, payload);
    LintraDeviceConfigV1 v1;
    RoundTrip(v1, payload);
    // Arbitrary bytes need not survive the trip through text, so only the record's fixed size is
    // checked afterwards.
    const QString name = v1.deviceName();
    v1.setDeviceName(name);
    Check(v1.StringValue(true).size() == LintraDeviceConfigV1::Size);

    LintraModuleConfRequest request;
    RoundTrip(request, payload);
    LintraModuleConfV0 moduleV0;
    RoundTrip(moduleV0, payload);
    LintraModuleConfV1 moduleV1;
    RoundTrip(moduleV1, payload);
    // The endpoint count must be 4 even for an empty payload.
    const LintraModuleConfV1 module = LintraModuleConfV1::FromPayload(payload);
    Check(module.endpoints().size() == 4);
    Index(index, 4, [&](int i) { moduleV1.setEndpoints(i, module.endpoints(i)); });
    Index(index, 4, [&](int i) { moduleV0.setEndpoints(i, moduleV0.endpoints(i)); });

    LintraPortConfigDMXStruct dmx;
    RoundTrip(dmx, payload);
    LintraPortConfigStationStruct station;
    RoundTrip(station, payload);
    LintraPortEndpointStruct endpoint;
    RoundTrip(endpoint, payload);
    LintraEndpointConfStreamStruct stream;
    // Needs the endpoint filled just above, as its configuration bytes are the input here. The
    // station record further down reads the same bytes, so both layouts are tried on every input.
    RoundTrip(stream, endpoint.endpointConfig());
    Index(index, 8, [&](int i) { stream.setPatch(i, stream.patch(i)); });
    LintraEndpointConfStationStruct stationEndpoint;
    RoundTrip(stationEndpoint, endpoint.endpointConfig());
    return 0;
}
