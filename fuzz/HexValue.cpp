// The leading hexadecimal digits of any text, accumulated modulo 2^64, or -1 when it
// begins with none. The target checks the helper once the text helpers are in the tree.
#if __has_include("common/StringExtensions.h")
#include "common/text/StringExtensions.h"
#define OV_HAVE_STRING_EXTENSIONS 1
#endif

#include <QString>
#include <cstdint>
#include <cstdlib>

namespace {

qint64 Expected(const QString &text)
{
    quint64 value = 0;
    qsizetype digits = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        int digit;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else
            break;
        value = value * 16 + quint64(digit);
        ++digits;
    }
    return digits ? qint64(value) : -1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const qint64 expected = Expected(text);
#ifdef OV_HAVE_STRING_EXTENSIONS
    if (qint64(StringExtensions::HexValue(text)) != expected)
        std::abort();
#else
    (void)expected;
#endif
    return 0;
}
