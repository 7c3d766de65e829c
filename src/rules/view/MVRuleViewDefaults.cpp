// The parameters a newly chosen item starts with.
#include "common/SystemHooks.h"
#include "common/text/StringExtensions.h"
#include "common/time/TimeUtilities.h"
#include "rules/view/MVRuleView.h"

#include <QHash>

namespace {

// Clock values, written where a default names them.
enum Clock { Hour12 = -1, AmPm = -2, Minute = -3, Second = -4, Month = -5, Day = -6, Year = -7 };

// One default parameter, either a fixed text or a part of the current time. A clock of 0 selects
// the text; the Clock values are all negative, so they can't be mistaken for it.
struct Value
{
    const char *text;
    int clock = 0;
};

// Leaves text null, which is harmless because a nonzero clock means the text isn't read.
Value C(Clock clock)
{
    return { nullptr, clock };
}

// Maps an item's code to the parameters that follow it; the code itself isn't listed. The table is
// built once, on the first call, and codes absent from it get no defaults.
const QHash<int, QList<Value>> &Defaults()
{
    static const QHash<int, QList<Value>> table = {
        { 101, { { "1" } } },
        { 102, { { "1" } } },
        { 111, { { "1" } } },
        { 112, { { "1" } } },
        { 113, { { "0" } } },
        { 114, { { "0" } } },
        { 115, { { "0" } } },
        { 116, { { "1" } } },
        { 121, { { "1" }, { "1" } } },
        { 122, { { "1" }, { "1" } } },
        { 123, { { "1" }, { "1" } } },
        { 161, { { "1" }, { "1" } } },
        { 162, { { "1" }, { "1" } } },
        { 171, { { "1" } } },
        { 501, { { "0" }, C(Hour12), C(Minute), C(Second), C(AmPm) } },
        { 502, { { "1" } } },
        { 503, { { "0" }, C(Month), C(Day), C(Year) } },
        { 504, { { "0" }, C(Month) } },
        { 505, { { "0" }, C(Day) } },
        { 506, { { "0" }, C(Year) } },
        { 507, { { "0" }, C(Hour12), C(AmPm) } },
        { 508, { { "0" }, C(Minute) } },
        { 509, { { "0" }, C(Second) } },
        { 521, { { "1" }, { "1" } } },
        { 522, { { "1" }, { "1" } } },
        { 523, { { "1" }, { "1" } } },
        { 524, { { "1" }, { "1" } } },
        { 531, { { "0" } } },
        { 532, { { "0" } } },
        { 533, { { "0" } } },
        { 541, { { "x" }, { "0" }, { "y" } } },
        { 801, { { "1" } } },
        { 802, { { "1" } } },
        { 803, { { "1" } } },
        { 804, { { "1" } } },
        { 901, { { "" } } },
        { 902, { { "1" } } },
        { 910, { { "1" }, { "*" } } },
        { 911, { { "*" } } },
        { 912, { { "*" } } },
        { 913, { { "*" } } },
        { 914, { { "100" }, { "*" }, { "*" } } },
        { 915, { { "1" } } },
        { 916, { { "1" }, { "*" } } },
        { 920, { { "1" }, { "100" }, { "*" }, { "*" } } },
        { 921, { { "1" }, { "*" } } },
        { 922, { { "1" }, { "100" }, { "*" }, { "*" } } },
        { 923, { { "1" }, { "*" } } },
        { 930, { { "1" }, { "*" } } },
        { 931, { { "1" }, { "*" } } },
        { 932, { { "1" }, { "*" } } },
        { 933, { { "1" }, { "*" } } },
        { 940, { { "1" }, { "ON" }, { "*" } } },
        { 941, { { "1" }, { "ON" }, { "*" } } },
        { 942, { { "<string>" }, { "10.0.1.99" } } },
        { 943, { { "<variable>" }, { "<value>" } } },
    };
    return table;
}

// Takes the time as an argument so that every value of one item comes from the same reading, and
// the hour can't disagree with the minute. 17:05 gives hour 5, AmPm "1" and minute "5", without a
// leading zero.
QString ClockValue(int clock, const QDateTime &now)
{
    qint64 hour = now.time().hour();
    bool pm = false;
    TimeUtilities::Convert24Hto12H(hour, pm);
    switch (clock) {
    case Hour12:
        return QString::number(hour);
    case AmPm:
        return pm ? QStringLiteral("1") : QStringLiteral("0");
    case Minute:
        return QString::number(now.time().minute());
    case Second:
        return QString::number(now.time().second());
    case Month:
        return QString::number(now.date().month());
    case Day:
        return QString::number(now.date().day());
    default:
        return QString::number(now.date().year());
    }
}

// Keeps an integer text from low to high, else "1".
void KeepInRange(QString &value, qint64 low, qint64 high)
{
    // Text that isn't a number converts to 0, so the integer test is what rejects it when the
    // range would admit 0.
    const qint64 number = value.toLongLong();
    if (!StringExtensions::IsAnInteger(value) || number < low || number > high)
        value = QStringLiteral("1");
}

} // namespace

// Runs after a new code has been stored in param[0] and rewrites the rest of the list to suit it.
// Codes 1 to 11 and 51 to 53 adjust the existing parameters in place, and only when there are more
// than two; the table replaces the whole list.
void MVRuleView::SetDefaultParameters(QStringList &param) const
{
    if (param.isEmpty())
        return;
    const double code = MVRulePhrase::NumericValue(param[0]);
    const bool function = param.size() > 2;
    if (code >= 1 && code <= 11 && function) {
        // ChangeData remembers the last value written to parameter 1, so that choice survives a
        // change of function.
        if (!mLastParam1Value.isEmpty())
            param[1] = mLastParam1Value;
        KeepInRange(param[2], 1, 16384);
        return;
    }
    if (code == 51 && function) {
        // An integer left by the previous function is cleared, while other text stays.
        if (StringExtensions::IsAnInteger(param[2]))
            param[2].clear();
        return;
    }
    if ((code == 52 || code == 53) && function) {
        // With "1000" in place, code 52 keeps it and code 53 resets it to "1".
        KeepInRange(param[2], 1, code == 52 ? 99999 : 999);
        return;
    }
    const int whole = int(code);
    // A code with a fraction has no table entry; without this test 101.5 would be cut to 101 and
    // take its defaults.
    if (double(whole) != code)
        return;
    const auto found = Defaults().constFind(whole);
    if (found == Defaults().constEnd())
        return;
    const QDateTime now = SystemHooks::Now();
    // Starts again from the code alone, so no parameter of the previous item is carried over. Code
    // 541 always ends as 541, x, 0, y, however long the list was.
    QStringList filled { param[0] };
    for (const Value &value : found.value())
        filled << (value.clock ? ClockValue(value.clock, now) : QString::fromUtf8(value.text));
    param = filled;
}
