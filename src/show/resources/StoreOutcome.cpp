/*
 * Collects the results of one store's queued file operations and settles the resource's stored
 * copy accordingly. The delegates and the final callback share one StoreOutcome through a
 * shared_ptr, which keeps it alive after the storing call has returned. Writes and deletions must
 * be queued before Finish is called, or its callback would run without their results.
 */
#include "show/resources/StoreOutcome.h"

#include "common/DebugExtensions.h"
#include "show/async/ShowFileHost.h"

namespace {

// Keeps the first failure only: results 0, 500, 403 leave status 500 with the path of the second
// file.
void Note(StoreOutcome &outcome, const QString &path, qint64 status)
{
    if (status == 0 || outcome.status != 0)
        return;
    outcome.status = status;
    outcome.failedPath = path;
}

} // namespace

AsyncItem::StoreFileDelegate StoreOutcome::NoteStore(const std::shared_ptr<StoreOutcome> &outcome)
{
    return [outcome](const QString &path, qint64 status, const QVariant &) {
        Note(*outcome, path, status);
    };
}

AsyncItem::DeleteFileDelegate StoreOutcome::NoteDelete(const std::shared_ptr<StoreOutcome> &outcome)
{
    return [outcome](const QString &path, qint64 status, const QVariant &) {
        Note(*outcome, path, status == 404 ? 0 : status);
    };
}

// The new copy is in place as soon as this returns, so later changes are compared with the content
// being written.
void StoreOutcome::Finish(ShowFileHost *window, const std::shared_ptr<StoreOutcome> &outcome,
                          const ResourcePtr &resource, StoreCompletion completion)
{
    const ResourcePtr previous = std::move(resource->mOriginal);
    resource->mOriginal = resource->Clone();
    const std::weak_ptr<Resource> stored = resource->mOriginal;
    const std::weak_ptr<Resource> weak = resource;
    window->AsyncAdd(AsyncItem::Callback(
                         [outcome, previous, stored, weak, completion](const QVariant &) {
                             const ResourcePtr target = weak.lock();
                             if (outcome->status != 0) {
                                 DebugExtensions::Log(QStringLiteral("Store of ") + outcome->failedPath
                                                      + QStringLiteral(" failed: ")
                                                      + QString::number(outcome->status));
                                 // The old copy returns only if the resource still lives and still
                                 // holds the copy made here. Completion runs in either case.
                                 const ResourcePtr copy = stored.lock();
                                 if (target && copy && target->mOriginal == copy)
                                     target->mOriginal = previous;
                             }
                             if (completion)
                                 completion(outcome->status);
                         },
                         QVariant()),
                     false);
}
