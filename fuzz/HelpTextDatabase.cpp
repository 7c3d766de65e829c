// A damaged help file must not stop start-up: any bytes give a database, and
// every stored record is its text, a blank and a well-formed link list.
#include "controls/help/HelpExtensions.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Dictionary database = HelpExtensions::ParseHelpText(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    for (const Dictionary::Entry &entry : database) {
        const QString stored = entry.value.toString();
        if (!stored.endsWith(QLatin1Char(' ')) && !stored.endsWith(QLatin1String("</a></li></ul>")))
            std::abort();
        for (QChar c : stored)
            if (c.unicode() > 127) // written as character references
                std::abort();
    }
    return 0;
}
