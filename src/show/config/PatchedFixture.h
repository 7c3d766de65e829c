// One patched fixture of a show's fixture patch.
#pragma once

#include <QString>

struct PatchedFixture
{
    qint64 fixtureNumber = 0;
    qint64 index = 0; // the entry's index in the patch file; never written to it
    QString name;
    qint64 startChannel = 0; // from 1, across the show's universes in order
    quint32 uuid = 0; // the fixture profile (DMX mode)
};
