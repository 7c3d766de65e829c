// Pins the user's locale for one test and puts the previous one back at its end.
#pragma once

#include <QLocale>

class PinnedLocale
{
public:
    explicit PinnedLocale(const QString &name)
        : mPrevious(QLocale())
    {
        QLocale::setDefault(QLocale(name));
    }
    ~PinnedLocale() { QLocale::setDefault(mPrevious); }
    PinnedLocale(const PinnedLocale &) = delete;
    PinnedLocale &operator=(const PinnedLocale &) = delete;

private:
    QLocale mPrevious;
};
