// "CTXD" messages from the network, decoded into a command context that holds
// something already: never a read past the message, and every buffer and text
// stays inside its field.
#include "device/controller/messages/CmdContext.h"

#include "FuzzSupport.h"

#include <cstdint>

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray message(reinterpret_cast<const char *>(data), qsizetype(size));
    CmdContext context;
    context.setSelectBuf(QByteArray(4, '\x11'));
    context.setFilterStr(QStringLiteral("previous"));
    const bool decoded = context.DecodeContextData(message);
    Check(context.StringValue(true).size() == CmdContext::Size);
    Check(context.selectBuf().size() <= CmdContext::BufferLength);
    Check(context.fixtureBuf().size() <= CmdContext::BufferLength);
    Check(context.stationBuf().size() <= CmdContext::StationBufferLength);
    // At most one character per byte, however the bytes read as UTF-8.
    Check(context.filterStr().size() <= CmdContext::NameLength);
    if (message.size() < 68)
        Check(!decoded && context.filterStr() == QLatin1String("previous"));

    // The same message decodes the same way again.
    CmdContext again = context;
    Check(again.DecodeContextData(message) == decoded);
    Check(!decoded || again.StringValue(true) == context.StringValue(true));
    return 0;
}
