// Reads the WebDAV multistatus bodies that a device answers: the entries of a
// listing, or the first member status that failed. Elements are matched by their names as
// written, prefix included, without regard to case (no namespace processing),
// so "D:href" and "d:href" match and "href" under a default namespace does not.
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace MultistatusReader {

// Nesting deeper than this makes a body unreadable. A listing nests six deep.
constexpr int kMaxDepth = 32;

// One D:response of a listing, as written: the href still encoded.
struct Entry
{
    QString href;
    // The text of the first lp1:getlastmodified of any propstat; a later one with a text wins.
    QString lastModified;
    qint64 size = 0;
    // A lp1:resourcetype with a child node.
    bool isFolder = false;
};

} // namespace MultistatusReader

// Its texts move as their pointers do: a listing's list grows without moving each entry.
Q_DECLARE_TYPEINFO(MultistatusReader::Entry, Q_RELOCATABLE_TYPE);

namespace MultistatusReader {

// The responses of a listing in answer order; nullopt when the body is not
// well-formed XML, nests deeper than kMaxDepth, or its root is not D:multistatus.
std::optional<QList<Entry>> ReadListing(QByteArrayView body);

// A listing read while its body arrives: each run of whole responses is read
// as it comes in, so that little is left to read once the last byte is there.
// finish answers what ReadListing answers for the whole body (a body that
// cannot be cut into such runs is read whole then).
class ListingReader
{
public:
    ListingReader();
    ~ListingReader();
    ListingReader(const ListingReader &) = delete;
    ListingReader &operator=(const ListingReader &) = delete;

    // The body received so far: what an earlier call had, and perhaps more.
    void feed(QByteArrayView received);
    std::optional<QList<Entry>> finish(QByteArrayView body);
    // The responses read so far.
    qsizetype readCount() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

// The code of the first D:status (in document order) outside 200-299; 0 when
// there is none or the body cannot be read.
qint64 FirstFailingStatus(QByteArrayView body);

} // namespace MultistatusReader
