#include "common/Exception.h"
#include "transport/lintra/LintraARPReplyMessage.h"
#include "transport/lintra/LintraDefinitions.h"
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

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace LintraDefinitions;

namespace {

std::string Hex(const QByteArray &bytes)
{
    return bytes.toHex(' ').toStdString();
}

QByteArray Counting(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i + 1);
    return bytes;
}

} // namespace

TEST(LintraMessageCode, SpellsTwoCharactersFirstInTheHighByte)
{
    const struct
    {
        char first, second;
        quint16 value;
    } codes[] = { { 'A', '?', 0x413F }, { 'A', 'R', 0x4152 }, { 'N', '?', 0x4E3F }, { 'N', 'C', 0x4E43 },
                  { 'N', '!', 0x4E21 }, { 'M', '?', 0x4D3F }, { 'M', 'C', 0x4D43 }, { 'M', '!', 0x4D21 },
                  { 'I', '+', 0x492B }, { 'I', '-', 0x492D }, { 'R', 'B', 0x5242 }, { 'F', 'D', 0x4644 } };
    for (const auto &code : codes)
        EXPECT_EQ(MessageCode(code.first, code.second), code.value) << code.first << code.second;
}

TEST(LintraPacketHeader, IsLittleEndianOnTheWire)
{
    LintraPacketHeader header;
    header.setMagic(LintraMagic);
    header.setSenderID(LintraNoID);
    header.setTargetID(0x12345678);
    header.setMessageCode(MessageCode('N', '!'));
    header.setPayloadLength(128);
    EXPECT_EQ(Hex(header.StringValue(true)), Hex(QByteArray::fromHex("544c0000ffffff7f78563412214e8000")));
    EXPECT_EQ(Hex(header.StringValue(false)), Hex(QByteArray::fromHex("4c5400007fffffff123456784e210080")));

    LintraPacketHeader read;
    read.SetStringValue(false, header.StringValue(false));
    EXPECT_EQ(read.magic(), LintraMagic);
    EXPECT_EQ(read.senderID(), LintraNoID);
    EXPECT_EQ(read.targetID(), 0x12345678u);
    EXPECT_EQ(read.messageCode(), 0x4E21);
    EXPECT_EQ(read.payloadLength(), 128);
    EXPECT_EQ(read.StringValue(true), header.StringValue(true));
}

// The wire layouts: each record's size and exactly the fields EndianSwap
// reverses. A record of bytes 1, 2, 3, ... shows every swapped field.
TEST(LintraRecords, EndianSwapReversesExactlyTheMultiByteFields)
{
    struct Case
    {
        const char *name;
        std::function<std::unique_ptr<BinaryRecord>()> make;
        int size;
        QList<QPair<int, int>> fields;
    };
    auto stream = QList<QPair<int, int>> { { 2, 2 }, { 4, 2 }, { 6, 2 }, { 8, 4 }, { 12, 2 } };
    for (int i = 0; i < 8; ++i)
        stream.append({ 16 + 2 * i, 2 });
    const Case cases[] = {
        { "header",
          [] { return std::make_unique<LintraPacketHeader>(); },
          16,
          { { 0, 2 }, { 2, 2 }, { 4, 4 }, { 8, 4 }, { 12, 2 }, { 14, 2 } } },
        { "ARP reply",
          [] { return std::make_unique<LintraARPReplyMessage>(); },
          84,
          { { 0, 2 }, { 4, 4 }, { 8, 4 }, { 12, 4 }, { 16, 4 }, { 76, 4 } } },
        { "device V0",
          [] { return std::make_unique<LintraDeviceConfigV0>(); },
          84,
          { { 0, 4 }, { 4, 4 }, { 8, 4 } } },
        { "device V1",
          [] { return std::make_unique<LintraDeviceConfigV1>(); },
          128,
          { { 0, 4 }, { 4, 4 }, { 8, 4 }, { 56, 4 }, { 60, 4 } } },
        { "module request", [] { return std::make_unique<LintraModuleConfRequest>(); }, 4, {} },
        { "module V0", [] { return std::make_unique<LintraModuleConfV0>(); }, 156, {} },
        { "module V1", [] { return std::make_unique<LintraModuleConfV1>(); }, 192, {} },
        { "DMX port", [] { return std::make_unique<LintraPortConfigDMXStruct>(); }, 8, {} },
        { "station port", [] { return std::make_unique<LintraPortConfigStationStruct>(); }, 8, { { 0, 2 } } },
        { "endpoint", [] { return std::make_unique<LintraPortEndpointStruct>(); }, 36, {} },
        { "stream endpoint", [] { return std::make_unique<LintraEndpointConfStreamStruct>(); }, 32, stream },
        { "station endpoint", [] { return std::make_unique<LintraEndpointConfStationStruct>(); }, 32, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<BinaryRecord> record = c.make();
        ASSERT_EQ(record->size(), c.size);
        const QByteArray original = Counting(c.size);
        QByteArray expected = original;
        for (const auto &[offset, width] : c.fields)
            std::reverse(expected.begin() + offset, expected.begin() + offset + width);

        record->SetStringValue(true, original);
        EXPECT_EQ(Hex(record->StringValue(false)), Hex(expected));
        EXPECT_EQ(record->StringValue(true), original);
        record->SetStringValue(false, original);
        EXPECT_EQ(Hex(record->StringValue(true)), Hex(expected));
        record->EndianSwap();
        EXPECT_EQ(record->StringValue(true), original);
    }
}

TEST(LintraRecords, ShortDataLeavesZeroBytesAndLongDataIsCut)
{
    LintraARPReplyMessage reply;
    reply.SetStringValue(true, QByteArray(84, '\xEE'));
    reply.SetStringValue(true, QByteArray::fromHex("3412"));
    EXPECT_EQ(reply.modelID(), 0x1234);
    EXPECT_EQ(reply.StringValue(true).mid(2), QByteArray(82, '\0'));

    reply.SetStringValue(true, Counting(100));
    EXPECT_EQ(reply.StringValue(true), Counting(84));
    reply.SetStringValue(true, QByteArray());
    EXPECT_EQ(reply.StringValue(true), QByteArray(84, '\0'));
}

TEST(LintraARPReplyMessage, ReadsANodesReply)
{
    QByteArray bytes(84, '\0');
    auto put = [&](int offset, const char *hex) {
        bytes.replace(offset, int(qstrlen(hex)) / 2, QByteArray::fromHex(hex));
    };
    put(0, "0130"); // model 0x3001
    put(2, "0409"); // 4 slots, tag 9
    put(4, "04030220"); // firmware 0x20020304
    put(8, "0a01a8c0"); // 192.168.1.10
    put(12, "00ffffff"); // 255.255.255.0
    put(16, "0101a8c0"); // 192.168.1.1
    put(20, "0012345678ab"); // MAC, first byte first
    put(26, "0203"); // LED 2, PoE and DHCP
    put(28, "11223344"); // modules of slots 0-3
    put(44, "01");
    put(60, "00000000000000000000000000000007");
    put(76, "10270000"); // 10000 s
    LintraARPReplyMessage reply;
    reply.SetStringValue(true, bytes);
    EXPECT_EQ(reply.modelID(), 0x3001);
    EXPECT_EQ(reply.moduleCount(), 4);
    EXPECT_EQ(reply.configETag(), 9);
    EXPECT_EQ(reply.firmware(), 0x20020304u);
    EXPECT_EQ(reply.ipAddress(), 0xC0A8010Au);
    EXPECT_EQ(reply.subnetMask(), 0xFFFFFF00u);
    EXPECT_EQ(reply.gateway(), 0xC0A80101u);
    EXPECT_EQ(reply.macAddress(0), 0x00);
    EXPECT_EQ(reply.macAddress(5), 0xAB);
    EXPECT_EQ(reply.statusLED(), 2);
    EXPECT_EQ(reply.flags(), 3);
    EXPECT_EQ(reply.moduleMap(3), 0x44);
    EXPECT_EQ(Hex(reply.moduleMap()), Hex(QByteArray::fromHex("11223344000000000000000000000000")));
    EXPECT_EQ(reply.moduleLED(0), 1);
    EXPECT_EQ(reply.moduleETag(15), 7);
    EXPECT_EQ(reply.uptimeSeconds(), 10000u);
}

TEST(LintraDeviceConfigV1, IsTheBytesOfAStoredNodeConfiguration)
{
    LintraDeviceConfigV1 config;
    config.setIpAddress(0xC0A8010A);
    config.setSubnetMask(0xFFFFFF00);
    config.setGateway(0xC0A80101);
    config.setDhcp(1);
    config.setLayoutVersion(1);
    config.setEditorType(1);
    config.setEditorVersion(0x06000002);
    config.setEditorSeconds(0x65A0B1C2);
    config.setDeviceName(QStringLiteral("Bühne 1"));

    QByteArray expected = QByteArray::fromHex("0a01a8c0"
                                              "00ffffff"
                                              "0101a8c0"
                                              "0101");
    expected += QByteArray(41, '\0');
    expected += QByteArray::fromHex("01"
                                    "02000006"
                                    "c2b1a065");
    expected += QByteArray("B\xC3\xBChne 1");
    expected += QByteArray(64 - 8, '\0');
    ASSERT_EQ(expected.size(), 128);
    EXPECT_EQ(Hex(config.StringValue(true)), Hex(expected));
    EXPECT_EQ(config.deviceName(), QStringLiteral("Bühne 1"));

    // A name longer than the field is cut to 64 bytes, with no terminator.
    config.setDeviceName(QString(70, QLatin1Char('x')));
    EXPECT_EQ(config.StringValue(true).mid(64), QByteArray(64, 'x'));
    EXPECT_EQ(config.deviceName(), QString(64, QLatin1Char('x')));
    config.setDeviceName(QStringLiteral("ab"));
    EXPECT_EQ(config.StringValue(true).mid(64), QByteArray("ab") + QByteArray(62, '\0'));
}

TEST(LintraDeviceConfigV0, OnlyByteThirteenTellsTheVersion)
{
    QByteArray payload(84, '\x11');
    payload[13] = '\0';
    LintraDeviceConfigV0 config;
    config.SetStringValue(true, payload);
    EXPECT_EQ(config.layoutVersion(), 0);
    payload[13] = '\1';
    config.SetStringValue(true, payload);
    EXPECT_EQ(config.layoutVersion(), 1);
}

TEST(LintraModuleConf, ReadsEitherVersionFromAnMCPayload)
{
    LintraPortEndpointStruct endpoint;
    endpoint.setProtocol(LintraPortEndpointStruct::SACN);
    endpoint.setDirection(1);
    endpoint.setChainIndex(2);
    LintraEndpointConfStreamStruct stream;
    stream.setUniverse(7);
    stream.setPatch(7, 0xBEEF);
    endpoint.setEndpointConfig(stream.StringValue(true));

    const QByteArray portConfig = QByteArray::fromHex("0500000000000000");
    const QByteArray name = QByteArray("Slot\0", 5);
    const struct
    {
        const char *version;
        char layoutByte;
        int size, portOffset, endpointsOffset;
    } versions[] = { { "V0", '\0', 156, 4, 12 }, { "V1", '\1', 192, 8, 48 } };
    for (const auto &v : versions) {
        SCOPED_TRACE(v.version);
        QByteArray payload(v.size, '\0');
        payload[0] = 3;
        payload[1] = 0x21;
        payload[2] = 2;
        payload[3] = v.layoutByte;
        payload.replace(v.portOffset, 8, portConfig);
        payload.replace(v.endpointsOffset + 2 * 36, 36, endpoint.StringValue(true));
        const LintraModuleConfV1 config = LintraModuleConfV1::FromPayload(payload + name);
        EXPECT_EQ(config.moduleIndex(), 3);
        EXPECT_EQ(config.moduleType(), 0x21);
        EXPECT_EQ(config.portFunction(), 2);
        EXPECT_EQ(config.layoutVersion(), quint8(v.layoutByte));
        EXPECT_EQ(Hex(config.portConfigData()), Hex(portConfig));
        const LintraPortEndpointStruct read = config.endpoints(2);
        EXPECT_EQ(read.protocol(), 258);
        EXPECT_EQ(LintraPortEndpointStruct::ProtocolName(read.protocol()), QStringLiteral("sACN"));
        EXPECT_EQ(read.chainIndex(), 2);
        LintraEndpointConfStreamStruct readStream;
        readStream.SetStringValue(true, read.endpointConfig());
        EXPECT_EQ(readStream.universe(), 7);
        EXPECT_EQ(readStream.patch(7), 0xBEEF);
        EXPECT_EQ(config.endpoints(0).protocol(), 0);
        EXPECT_EQ(config.endpoints().size(), 4);
        EXPECT_EQ(config.StringValue(true).mid(48 + 72, 36), endpoint.StringValue(true));
    }
}

TEST(LintraEndpointConfStreamStruct, IsLittleEndianOnTheWire)
{
    LintraEndpointConfStreamStruct stream;
    stream.setOptions(0x85);
    stream.setUniverse(0x0102);
    stream.setStartChannel(511);
    stream.setCount(512);
    stream.setAddress(0xC0A8010A);
    stream.setDstChannel(3);
    for (int i = 0; i < 8; ++i)
        stream.setPatch(i, quint16(0x1000 + i));
    EXPECT_EQ(Hex(stream.StringValue(true)),
              Hex(QByteArray::fromHex("0085"
                                      "0201"
                                      "ff01"
                                      "0002"
                                      "0a01a8c0"
                                      "0300"
                                      "0000"
                                      "0010011002100310041005100610"
                                      "0710")));
}

TEST(LintraRecords, AccessorsOutsideTheirRangeThrowAndTouchNothing)
{
    LintraARPReplyMessage reply;
    LintraModuleConfV0 v0;
    LintraModuleConfV1 v1;
    LintraEndpointConfStreamStruct stream;
    const struct
    {
        const char *accessor;
        std::function<void()> call;
    } calls[] = {
        { "moduleETag(16)",
          [&] {
              reply.moduleETag(16);
          } },
        { "setModuleETag(16)",
          [&] {
              reply.setModuleETag(16, 1);
          } },
        { "moduleMap(-1)",
          [&] {
              reply.moduleMap(-1);
          } },
        { "setModuleLED(16)",
          [&] {
              reply.setModuleLED(16, 1);
          } },
        { "macAddress(6)",
          [&] {
              reply.macAddress(6);
          } },
        { "setMacAddress(6)",
          [&] {
              reply.setMacAddress(6, 1);
          } },
        { "endpoints(4) V1",
          [&] {
              v1.endpoints(4);
          } },
        { "setEndpoints(4) V1",
          [&] {
              v1.setEndpoints(4, LintraPortEndpointStruct());
          } },
        { "endpoints(-1) V0",
          [&] {
              v0.endpoints(-1);
          } },
        { "setEndpoints(4) V0",
          [&] {
              v0.setEndpoints(4, LintraPortEndpointStruct());
          } },
        { "patch(8)",
          [&] {
              stream.patch(8);
          } },
        { "setPatch(8)",
          [&] {
              stream.setPatch(8, 1);
          } },
    };
    for (const auto &c : calls)
        EXPECT_THROW(c.call(), RuntimeException) << c.accessor;
    EXPECT_EQ(reply.StringValue(true), QByteArray(84, '\0'));
    EXPECT_EQ(v0.StringValue(true), QByteArray(156, '\0'));
    EXPECT_EQ(v1.StringValue(true), QByteArray(192, '\0'));
    EXPECT_EQ(stream.StringValue(true), QByteArray(32, '\0'));
    EXPECT_NO_THROW(reply.moduleETag(15));
    EXPECT_NO_THROW(v1.endpoints(3));
    EXPECT_NO_THROW(stream.patch(7));
}

TEST(LintraPortEndpointStruct, NamesItsProtocols)
{
    const struct
    {
        quint16 protocol;
        const char *name;
    } names[] = { { 0, "" },           { 257, "Local" },    { 258, "sACN" },    { 259, "Art-Net" },
                  { 260, "KiNET v1" }, { 261, "KiNET v2" }, { 770, "Opalink" }, { 262, "" } };
    for (const auto &n : names)
        EXPECT_EQ(LintraPortEndpointStruct::ProtocolName(n.protocol), QLatin1String(n.name)) << n.protocol;
}
