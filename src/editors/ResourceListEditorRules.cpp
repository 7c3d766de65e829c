#include "editors/ResourceListEditorRules.h"

#include "common/SystemHooks.h"
#include "device/DeviceResource.h"
#include "show/async/AsyncItem.h"
#include "show/async/AsyncStoreResource.h"
#include "show/async/ShowFileHost.h"

#include <QPointer>
#include <optional>

ResourceListEditorRules::ResourceListEditorRules(List *list, QObject *parent)
    : QObject(parent)
    , mList(list)
{ }

ResourceListEditorRules::~ResourceListEditorRules() = default;

bool ResourceListEditorRules::SamePath(const QString &answered, const QString &relative)
{
    if (relative.isEmpty())
        return false;
    const QString tail = relative.startsWith(QLatin1Char('/')) ? relative.mid(1) : relative;
    if (answered.compare(tail, Qt::CaseInsensitive) == 0)
        return true;
    return answered.endsWith(QLatin1Char('/') + tail, Qt::CaseInsensitive);
}

QString ResourceListEditorRules::StoreFailureText(const QString &label)
{
    return label + QStringLiteral(" could not be stored.");
}

QString ResourceListEditorRules::OldFileFailureText(const QString &label, const QString &oldLabel)
{
    return label + QStringLiteral(" was stored, but the old file of ") + oldLabel
        + QStringLiteral(" could not be deleted.");
}

QString ResourceListEditorRules::StoreFailureExplanation(qint64 code, const QString &refusal, const QString &folder)
{
    const QString kept = QStringLiteral(" Your changes are kept; Apply tries again.");
    if (!folder.isEmpty())
        return QStringLiteral("The device could not make the folder \"%1\" (code %2).").arg(folder).arg(code)
            + kept;
    if (code == AsyncItem::kNotStarted)
        return QStringLiteral("The store could not be started (code %1).").arg(code) + kept;
    if (code == DeviceResource::kStoreRefused && !refusal.isEmpty())
        return refusal + QStringLiteral(" (code %1).").arg(code) + kept;
    return QStringLiteral("The device answered with code %1.").arg(code) + kept;
}

int ResourceListEditorRules::OtherRowWithID(qint64 id, const QString &category, qint64 resType,
                                            const MVResourceListRowData *own)
{
    const int row = mList->RowWithID(id, category, resType);
    if (row < 0 || mList->rowData(row).get() != own)
        return row;
    // The own row comes first: look past it.
    for (int other = 0; other < mList->RowCount(); ++other) {
        const MVResourceListRowDataRef data = mList->rowData(other);
        if (data && data.get() != own && !data->folder && data->res && data->resID == id
            && data->category == category && data->res->resType == resType)
            return other;
    }
    return -1;
}

void ResourceListEditorRules::Apply(ShowFileHost *host, int row, const ApplyRequest &request, ApplyDone done)
{
    const MVResourceListRowDataRef rd = mList->rowData(row);
    if (!rd || !rd->res || !host) {
        done(ApplyOutcome::Nothing);
        return;
    }
    const ResourcePtr res = rd->res;
    if (res->newResID == res->resID)
        res->newResID = -1;
    // The number the record is stored under: a new record's own one too (New
    // may have given it one past the highest).
    const qint64 taking = res->newResID >= 0 ? res->newResID : request.isNew ? res->resID : -1;
    if (taking >= 0 && !numbers.Holds(taking)) {
        SystemHooks::Message message;
        message.icon = SystemHooks::MessageIcon::Note;
        message.text = numbers.Refusal();
        SystemHooks::ShowMessage(message);
        done(ApplyOutcome::Declined);
        return;
    }
    if (res->newResID < 0) {
        Store(host, rd, request, std::move(done));
        return;
    }
    const QString oldLabel = recordLabel ? recordLabel(res->resID) : QString::number(res->resID);
    const QString newLabel = recordLabel ? recordLabel(res->newResID) : QString::number(res->newResID);
    // The question is window-modal: the row and the window are looked up again after it.
    QPointer<ResourceListEditorRules> self(this);
    QPointer<QObject> window(ShowFileHostObject(host));
    mList->VerifyResourceMove(res, oldLabel, newLabel, request.category,
                              [self, window, rd, res, request, done](bool ok) {
                                  if (!self || rd->res != res) {
                                      done(ApplyOutcome::Nothing);
                                      return;
                                  }
                                  if (!ok) {
                                      done(ApplyOutcome::Declined);
                                      return;
                                  }
                                  ShowFileHost *host = ShowFileHostOf(window);
                                  if (!host) {
                                      done(ApplyOutcome::Nothing);
                                      return;
                                  }
                                  self->Store(host, rd, request, done);
                              });
}

void ResourceListEditorRules::Store(ShowFileHost *host, const MVResourceListRowDataRef &start,
                                    const ApplyRequest &request, ApplyDone done)
{
    MVResourceListRowDataRef rd = start;
    const ResourcePtr res = rd->res;
    // A new record has no file under its first number: it takes the chosen one directly.
    if (request.isNew && res->newResID >= 0) {
        res->resID = res->newResID;
        res->newResID = -1;
    }
    const qint64 previousID = res->resID;
    const qint64 number = res->newResID >= 0 ? res->newResID : res->resID;
    const int target = OtherRowWithID(number, request.category, res->resType, rd.get());
    const ResourcePtr previous = rd->resCopy;

    ResourcePtr copy = res->Clone();
    // The copy is what the file holds once the store has run.
    copy->resID = number;
    auto finalRow = std::make_shared<std::weak_ptr<MVResourceListRowData>>();
    const MVResourceListRowData *startRow = rd.get();
    QPointer<ResourceListEditorRules> self(this);
    QPointer<QObject> window(ShowFileHostObject(host));
    const std::function<void()> reloadNow = reload;
    const QString label = recordLabel ? recordLabel(number) : QString::number(number);
    const QString oldLabel = recordLabel ? recordLabel(previousID) : QString::number(previousID);
    // A renumbering's refused deletion of the old file names that file: the
    // record is stored under its new number, its old file still fires.
    const QString oldPath = number != previousID ? res->Path() : QString();
    auto store = std::make_shared<std::weak_ptr<AsyncItem>>();
    const std::shared_ptr<Told> told = mTold;
    const bool byUser = request.byUser;
    const std::function<void(bool)> stored = request.stored;
    const std::function<void()> heard = request.answered;
    const auto answer = [=](qint64 status) {
        if (status == 0) {
            if (heard)
                heard();
            if (reloadNow)
                reloadNow();
            if (stored)
                stored(true);
            return;
        }
        const auto *answered = dynamic_cast<const AsyncStoreResource *>(store->lock().get());
        const bool oldFileStays = answered && SamePath(answered->answeredPath, oldPath);
        // The folder the record's file goes into, refused by the device.
        const QString folder = answered && answered->answeredPath.endsWith(QLatin1Char('/'))
            ? answered->answeredPath
            : QString();
        if (self)
            self->Restore(*finalRow, startRow, res, copy, previous, previousID, status);
        // Heard once the owner has the record back as it was (a new one new again).
        if (heard)
            heard();
        const bool toldAlready = told->res.lock() == res && told->code == status && told->folder == folder
            && told->contents && told->contents->IsEqualTo(copy.get());
        *told = { res, copy, status, folder };
        if (toldAlready && !byUser && !stored)
            return;
        SystemHooks::ShowWindowMessage(
            { SystemHooks::MessageIcon::Caution,
              oldFileStays ? OldFileFailureText(label, oldLabel) : StoreFailureText(label),
              StoreFailureExplanation(status, res->StoreRefusal(), folder),
              {},
              -1 },
            window, {});
        if (stored)
            stored(false);
    };
    // A store that cannot start answers inside AsyncAdd: its answer waits
    // until the row is stored and done(Queued) has run, as a later one does.
    struct Held
    {
        bool queueing = true;
        std::optional<qint64> status;
    };
    const auto held = std::make_shared<Held>();
    const std::shared_ptr<AsyncItem> item = AsyncItem::StoreResource(
        res, QVariant(), [held, answer](const ResourcePtr &, qint64 status, const QVariant &) {
            if (held->queueing)
                held->status = status;
            else
                answer(status);
        });
    *store = item;
    host->AsyncAdd(item, false);

    if (target >= 0) {
        // The row that showed the number takes the record over; the emptied row goes.
        const MVResourceListRowDataRef trd = mList->rowData(target);
        trd->res = rd->res;
        trd->resCopy = rd->resCopy;
        rd->res.reset();
        rd->resCopy.reset();
        // Else the view's selection would go on to the emptied row's neighbour.
        mList->MoveSelection(rd, trd);
        rd = trd;
    }
    *finalRow = rd;
    // Only a record that changed its number leaves its place in the order: a
    // sort of every row after each store made an edit in a long list slow.
    const bool moves = target >= 0 || rd->resID != number;
    // The row is found by its new number until the next listing confirms it.
    rd->resID = number;
    mList->setSelectIDAfterRefresh(number);
    mList->RemoveNilRows();
    mList->RefreshRowWithResource(res);
    if (moves)
        mList->SortRows();
    rd->resCopy = copy;
    held->queueing = false;
    done(ApplyOutcome::Queued);
    if (held->status)
        answer(*held->status);
}

void ResourceListEditorRules::Restore(const std::weak_ptr<MVResourceListRowData> &row,
                                      const MVResourceListRowData *start, const ResourcePtr &res,
                                      const ResourcePtr &copy, const ResourcePtr &previous, qint64 previousID,
                                      qint64 code)
{
    const MVResourceListRowDataRef rd = row.lock();
    // A later apply or load has replaced the saved copy: that one stands.
    if (rd && rd->res == res && rd->resCopy == copy) {
        rd->resCopy = previous;
        if (res->resID != previousID && res->newResID < 0) {
            // The file still has the old number: the next Apply renumbers again.
            res->newResID = res->resID;
            res->resID = previousID;
            mList->setSelectIDAfterRefresh(previousID);
        }
        if (rd.get() == start)
            rd->resID = previousID;
        mList->RefreshRowWithResource(res);
        mList->SortRows();
    }
    emit StoreFailed(res, code, !previous);
}

bool ResourceListEditorRules::ReadFailed(qint64 code, const QString &path, MVWebDAVListener *listener)
{
    for (int row = 0; row < mList->RowCount(); ++row) {
        const MVResourceListRowDataRef rd = mList->rowData(row);
        if (!rd || rd->folder || !rd->dirty || !rd->res || !SamePath(path, rd->res->Path()))
            continue;
        mList->RowLoadFailed(rd->res, code);
        mList->RequestNextDirtyRow(listener);
        return true;
    }
    return false;
}
