// One CSV line of a device list, as read from a file that anyone may have edited.
#include "common/text/StringExtensions.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

QString trimmed(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    // The line as it stands: never an empty list, no more fields than commas
    // allow, every field trimmed and no longer in total than the line.
    const QStringList fields = StringExtensions::ParseCSV(input);
    check(!fields.isEmpty());
    check(fields.size() <= input.count(u',') + 1);
    qsizetype total = 0;
    for (const QString &field : fields) {
        check(field == trimmed(field));
        total += field.size();
    }
    check(total <= input.size());

    // The input cut at unit separators as the fields of a written line: each
    // comes back, trimmed, in its place.
    const QStringList written = input.split(QChar(0x1F));
    QStringList line;
    for (const QString &field : written)
        line << StringExtensions::MakeCSV(field);
    const QStringList read = StringExtensions::ParseCSV(line.join(u','));
    check(read.size() == written.size());
    for (qsizetype i = 0; i < read.size(); ++i)
        check(read[i] == trimmed(written[i]));
    return 0;
}
