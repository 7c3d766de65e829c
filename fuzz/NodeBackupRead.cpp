// Node backup files from the user's disk: checked whole, then rebuilt from what
// was read, which must read back the same.
#include "device/node/NodeBackup.h"

#include "FuzzSupport.h"

#include <cstdint>

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const auto contents = NodeBackup::Read(file, &error);
    if (!contents) {
        Check(!error.isEmpty());
        return 0;
    }
    Check(contents->deviceConfig.size() == NodeBackup::kDeviceConfigSize);
    for (const QByteArray &module : contents->modules) {
        Check(module.size() >= NodeBackup::kMinModuleConfigSize);
        Check(module.size() % 4 == 0);
        Check(16 + module.size() <= NodeBackup::kMaxDatagramSize);
    }
    const auto again = NodeBackup::Read(NodeBackup::Build(contents->deviceConfig, contents->modules));
    Check(again && again->deviceConfig == contents->deviceConfig && again->modules == contents->modules);
    return 0;
}
