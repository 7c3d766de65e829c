#include "show/gdtf/GDTFNumbers.h"

#include "show/libconfig/NumberText.h"

namespace GDTFNumbers {

namespace {

// Only ASCII can start a number; anything else reads as no number.
QByteArray Leading(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && (text.at(start) == QLatin1Char(' ') || text.at(start) == QLatin1Char('\t')))
        ++start;
    return QStringView(text).sliced(start).toLatin1();
}

} // namespace

double Number(const QString &text)
{
    return NumberText::LeadingNumber(Leading(text));
}

qint64 Integer(const QString &text)
{
    return NumberText::LeadingInteger(Leading(text));
}

} // namespace GDTFNumbers
