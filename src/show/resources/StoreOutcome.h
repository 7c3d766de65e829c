// What the writes of one Store of a file-backed resource came to. Store keeps
// its timing (the stored copy is replaced at once), and a callback queued behind
// its writes puts the previous stored copy back when one of them failed, unless
// a later Store or Load has replaced the copy since, so the resource counts as
// touched again. The code goes to the log and to Store's optional completion.
#pragma once

#include "show/async/AsyncItem.h"
#include "show/records/Resource.h"

#include <QString>
#include <functional>
#include <memory>

class ShowFileHost;

// status 0: every write and deletion succeeded; otherwise the first failure's code.
using StoreCompletion = std::function<void(qint64 status)>;

class StoreOutcome
{
public:
    // The delegates of the writes and deletions of one Store. A deletion that
    // finds nothing (404) counts as done.
    static AsyncItem::StoreFileDelegate NoteStore(const std::shared_ptr<StoreOutcome> &outcome);
    static AsyncItem::DeleteFileDelegate NoteDelete(const std::shared_ptr<StoreOutcome> &outcome);

    // Replaces the resource's stored copy with a clone, and queues the callback
    // that judges the writes queued before it.
    static void Finish(ShowFileHost *window, const std::shared_ptr<StoreOutcome> &outcome,
                       const ResourcePtr &resource, StoreCompletion completion);

    qint64 status = 0;
    QString failedPath;
};
