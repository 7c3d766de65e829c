// The archive benchmark's own side as a program of its own, as tar is one:
// "pack FOLDER ARCHIVE", "unpack ARCHIVE FOLDER", or "idle" (start and leave,
// for the cost of starting). Nothing else is made first: no application
// object, no other benchmark's set-up.
#include "show/archive/MorvantisProjectArchiver.h"

#include <QString>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "idle") == 0)
        return 0;
    if (argc != 4)
        return 2;
    const QString a = QString::fromLocal8Bit(argv[2]);
    const QString b = QString::fromLocal8Bit(argv[3]);
    if (std::strcmp(argv[1], "pack") == 0)
        return MorvantisProjectArchiver::PackProject(a, b) ? 0 : 1;
    if (std::strcmp(argv[1], "unpack") == 0)
        return MorvantisProjectArchiver::UnpackProject(a, b) ? 0 : 1;
    return 2;
}
