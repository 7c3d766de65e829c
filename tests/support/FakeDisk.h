// The file system of every unpack's destination as a test gives it, 4 KiB
// blocks, for the fake's lifetime. The test program links ov_show.
#pragma once

#include "show/archive/ArchiveExtraction.h"

class FakeDisk
{
public:
    FakeDisk(qint64 total, qint64 available)
    {
        ArchiveExtraction::SetDiskSpaceQuery([=](const QString &) {
            return ArchiveExtraction::DiskSpace { total, available, 4096 };
        });
    }
    ~FakeDisk() { ArchiveExtraction::SetDiskSpaceQuery({}); }
    FakeDisk(const FakeDisk &) = delete;
    FakeDisk &operator=(const FakeDisk &) = delete;
};
