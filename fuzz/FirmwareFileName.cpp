// Firmware file names (a dropped file's or the firmware folder's): a version
// is read only from a whole name of the form prefix, version, extension.
#include "common/text/StringConversions.h"
#include "device/FirmwareExtensions.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString name = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString version = FirmwareExtensions::GetVersionStrFromFileName(name);
    // An empty version is the refusal, and nothing more is asked of such a name.
    if (version.isEmpty())
        return 0;
    static const QString extensions[] = { QStringLiteral(".m2f"), QStringLiteral(".m3f"), QStringLiteral(".v7f"),
                                          QStringLiteral(".q2f") };
    const QString extension = name.right(4);
    bool known = false;
    for (const QString &e : extensions)
        known = known || extension.compare(e, Qt::CaseInsensitive) == 0;
    // "Abc1.20.m2f" has 11 characters: less 4 and the 4 of "1.20", the prefix is "Abc". Were the
    // version too long, the negative count would make left() return the whole name, and the mid()
    // comparison below would fail.
    const QString prefix = name.left(name.size() - 4 - version.size());
    if (!known || prefix.isEmpty() || name.mid(prefix.size(), version.size()) != version)
        std::abort();
    for (const QChar c : prefix)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            std::abort();
    // isDigit() also accepts digits of other scripts, hence the limit to ASCII.
    for (const QChar c : version)
        if (!(c.isDigit() && c.unicode() < 128) && !QStringLiteral(".dabDAB").contains(c))
            std::abort();
    // Run only to show that any version accepted above can be converted without a crash.
    StringConversions::VersionStringToUInt32(version);
    return 0;
}
