// Random edits through the number filter and pinning of the text field: no
// crash, and the text the field ends with is one the filter accepts.
#include "controls/TextFieldFilter.h"

#include <QByteArrayList>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 5)
        return 0;
    TextFieldFilter::Options options;
    const uint8_t flags = data[0];
    options.numbersOnly = true;
    options.decimals = flags & 1;
    options.hexadecimal = flags & 2;
    options.negatives = flags & 4;
    options.pinDuringEntry = flags & 8;
    qint16 bounds[2];
    std::memcpy(bounds, data + 1, sizeof bounds);
    options.pinMin = qMin(bounds[0], bounds[1]);
    options.pinMax = qMax(bounds[0], bounds[1]);
    // The rest: edits separated by NUL, each the whole text after one change.
    const QByteArray rest(reinterpret_cast<const char *>(data + 5), qsizetype(size - 5));
    QString shown;
    for (const QByteArray &edit : rest.split('\0')) {
        const TextFieldFilter::Outcome outcome =
            TextFieldFilter::Apply(options, QString::fromUtf8(edit), shown);
        shown = outcome.text;
        if (!TextFieldFilter::Matches(options, shown))
            std::abort();
        if (outcome.accepted && TextFieldFilter::IsOutsideBounds(options, shown))
            std::abort();
        (void)TextFieldFilter::Clamp(options, TextFieldFilter::ReadValue(shown, options.hexadecimal));
    }
    return 0;
}
