// The timers list prints the schedule of any timer a device or a file holds:
// every schedule text is made from any field values without an index past a
// name table, and dates always give a text.
#include "FuzzSupport.h"
#include "show/records/TimerResource.h"

#include <QLocale>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    TimerResource timer;
    // The record reader lays the bytes out as fields, the way a device's file would.
    QByteArray record = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    record = QByteArray("T2") + record;
    timer.setStringValue(record);
    QLocale::setDefault(size > 0 && (data[0] & 1) ? QLocale(QStringLiteral("en_US"))
                                                  : QLocale(QStringLiteral("en_GB")));
    const QString texts[] = { timer.Time1Str(), timer.Time2Str(), timer.Date1Str(),
                              timer.Date2Str(), timer.DOTWStr(),  timer.DaysStr() };
    if (texts[2].isEmpty() || texts[3].isEmpty())
        std::abort();
    if (texts[5].startsWith(QLatin1String(", ")) || texts[5].endsWith(QLatin1String(", ")))
        std::abort();
    const QString dotw = texts[4];
    if (!dotw.isEmpty() && dotw.size() != 7 && !dotw.endsWith(QLatin1Char('s')))
        std::abort();
    QLocale::setDefault(QLocale::c());
    return 0;
}
