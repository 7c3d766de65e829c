// Configuration text as a show file may carry it: the tokenizer always moves
// on, the parser keeps what it read, and the written tree reads back.
#include "FuzzSupport.h"
#include "common/Exception.h"
#include "show/libconfig/Config.h"
#include "show/libconfig/LibConfig.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));

    QByteArray rest = text;
    for (;;) {
        const qsizetype before = rest.size();
        const QByteArray token = LibConfig::GetNextToken(rest);
        if (token.isEmpty())
            break;
        if (rest.size() >= before)
            std::abort(); // every token consumes text
    }

    LibConfig::Config tree;
    const bool complete = tree.AddDataToConfig(text);
    // A complete parse may still be marked (a list cut short); a failed one always is.
    if (!complete && !tree.isIncomplete())
        std::abort();
    if (tree.incompleteAt() > qint64(size))
        std::abort();

    const QByteArray written = tree.StringValue(0);
    LibConfig::Config again;
    again.AddDataToConfig(written);
    again.StringValue(0);

    LibConfig::Config list;
    list.AddListToConfig(text);
    list.StringValue(1);
    for (qint64 i = 0; i < list.listCount() && i < 64; ++i) {
        try {
            list.GetStringValue(QString::number(i), QString());
            list.GetIntValue(QString::number(i) + QStringLiteral(",a"), 0);
        } catch (const RuntimeException &) {
            std::abort(); // indexes here are never negative
        }
    }
    return 0;
}
