// The application's side of the fixture library: publishing a built library
// and looking modes up in it, and the natural order of fixture names.
#include "app/App.h"

#include "show/gdtf/AvailableFixtureDefinition.h"
#include "show/gdtf/FixtureLibrary.h"

#include <QRegularExpression>

void App::PublishFixtureLibrary(std::shared_ptr<const FixtureLibrary> library)
{
    mFixtureLibrary = std::move(library);
}

void App::LoadAvailableFixtures()
{
    PublishFixtureLibrary(FixtureLibrary::Build());
}

const DMXMode *App::AvailableFixtureModeWithUUID(quint32 uuid) const
{
    return mFixtureLibrary ? mFixtureLibrary->ModeWithUUID(uuid) : nullptr;
}

qint64 App::NaturalSort(const QString &a, const QString &b)
{
    static const QRegularExpression runs(QStringLiteral("[A-Za-z]+|\\d+"));
    auto split = [](QString text) {
        text.remove(QLatin1Char(' '));
        QStringList parts;
        for (auto it = runs.globalMatch(text); it.hasNext();)
            parts.append(it.next().captured());
        return parts;
    };
    const QStringList left = split(a);
    const QStringList right = split(b);
    for (qsizetype i = 0; i < std::min(left.size(), right.size()); ++i) {
        const bool numeric = left[i][0].isDigit() && right[i][0].isDigit();
        if (numeric) {
            // Runs beyond 64 bits compare by their first 19 digits' worth, then by length.
            bool okLeft = false;
            bool okRight = false;
            const qint64 x = left[i].toLongLong(&okLeft);
            const qint64 y = right[i].toLongLong(&okRight);
            if (okLeft && okRight) {
                if (x != y)
                    return x < y ? -1 : 1;
                continue;
            }
            QString l = left[i];
            QString r = right[i];
            while (l.size() > 1 && l.startsWith(QLatin1Char('0')))
                l.remove(0, 1);
            while (r.size() > 1 && r.startsWith(QLatin1Char('0')))
                r.remove(0, 1);
            if (l.size() != r.size())
                return l.size() < r.size() ? -1 : 1;
            const int c = l.compare(r);
            if (c != 0)
                return c < 0 ? -1 : 1;
            continue;
        }
        const int c = left[i].compare(right[i], Qt::CaseInsensitive);
        if (c != 0)
            return c > 0 ? 1 : -1;
    }
    if (left.size() == right.size())
        return 0;
    return left.size() < right.size() ? -1 : 1;
}
