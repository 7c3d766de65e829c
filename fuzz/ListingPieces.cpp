// A listing read while it arrives: any bytes as the body, handed over in
// pieces of the size the first byte names; what the pieces read must be what
// the whole body reads.
#include "FuzzSupport.h"
#include "transport/webdav/MultistatusReader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype step = qsizetype(data[0]) + 1;
    const QByteArray body(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    MultistatusReader::ListingReader reader;
    for (qsizetype end = step; end < body.size(); end += step)
        reader.feed(QByteArrayView(body).first(end));
    const std::optional<QList<MultistatusReader::Entry>> read = reader.finish(body);
    const std::optional<QList<MultistatusReader::Entry>> whole = MultistatusReader::ReadListing(body);
    FuzzSupport::Check(read.has_value() == whole.has_value());
    if (!whole)
        return 0;
    FuzzSupport::Check(read->size() == whole->size());
    for (qsizetype i = 0; i < whole->size(); ++i) {
        const MultistatusReader::Entry &a = read->at(i), &b = whole->at(i);
        FuzzSupport::Check(a.href == b.href && a.lastModified == b.lastModified && a.size == b.size
                           && a.isFolder == b.isFolder);
    }
    return 0;
}
