// A screen reader listening, as its arrival on the desktop's bus makes it:
// the platform's accessibility is active, so the widgets raise their events,
// and each focus event that would reach the platform is recorded by name.
// Offscreen Qt is never active by itself, and then no event is raised at all.
// One at a time; the platform's state is put back when it ends, and the
// recorder, installed once, passes every event on as if it were not there.
// Every test program installs it before its first case, so that it stands
// beneath the handler the first web view puts before the platform, whichever
// case made that view.
#pragma once

#include <QAccessible>
#include <QStringList>

class ReaderListening
{
public:
    ReaderListening();
    ~ReaderListening();
    ReaderListening(const ReaderListening &) = delete;
    ReaderListening &operator=(const ReaderListening &) = delete;

    // Puts the recorder where the platform is told (once; before any view).
    static void StandWhereThePlatformDoes();

    // The name of each focus event's object, in order ("nothing" for an
    // event without one).
    static const QStringList &heard();
    static void clear();
    // The last name heard, "nothing heard" when none.
    static QString last();
    // The description of the last focus event's object ("nothing heard" when none).
    static QString lastDescription();

private:
    bool mWasActive = false;
};
