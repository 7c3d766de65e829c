/*
 * Resolves the checkout folder on each call, with a compiled-in fallback.
 */
#include "BenchPeers.h"

namespace BenchPeers {

QString sourceDir()
{
    // A variable set but empty counts as unset.
    const QString fromEnv = qEnvironmentVariable("OV_SOURCE_DIR");
    return fromEnv.isEmpty() ? QStringLiteral(OV_SOURCE_DIR_DEFAULT) : fromEnv;
}

} // namespace BenchPeers
