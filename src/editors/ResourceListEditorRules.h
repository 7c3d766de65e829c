// The rules every list editor keeps when it stores, renumbers and reads the
// records of its list, whatever their class:
// - Apply settles the record's number first: a number another row shows is
//   written over only after the list's overwrite question (a new record too);
//   Cancel stores nothing and leaves the edits pending, the typed number too. Then the store is
//   queued on the window's file queue, and the row's saved copy is the record.
// - The store's answer judges it: acknowledged, the reload goes out; an error,
//   kNotStarted or kStoreRefused puts the previous saved copy (and number)
//   back, raises StoreFailed (the owner is touched again) and tells the user
//   once, naming the record and the code; no reload then. The same answer to
//   the same edit again is told only to the user's Apply: the store sent again
//   as the page is left or the window closes says nothing more.
// - A failed read marks its row unreadable and the lazy chain goes on.
// - On a live device a renumbering is answered twice (the new file stored, the
//   old one deleted): the store's queue item hears both and completes once, so
//   the owner never takes the second answer for a deletion of its own.
// - A renumbering onto another row's number moves the selection with the
//   record to that row before the emptied row goes, so the list's selection
//   and the owner's fields show one record.
// - A stored record's row goes to its place in the list's order at once, and
//   back to its old place when the store fails (a free number, a rename).
// The owner's list is reached through List (ResourceListBoxAdapter wraps an
// MVResourceListBox); messages go through SystemHooks.
#pragma once

#include "editor/lists/MVResourceListRowData.h"
#include "editors/RecordNumberRange.h"

#include <QObject>
#include <functional>
#include <limits>

class MVWebDAVListener;
class ShowFileHost;

class ResourceListEditorRules : public QObject
{
    Q_OBJECT

public:
    // What the rules ask of the owner's list.
    class List
    {
    public:
        virtual ~List() = default;
        virtual int RowCount() const = 0;
        // None outside the rows.
        virtual MVResourceListRowDataRef rowData(int row) = 0;
        virtual int RowWithID(qint64 id, const QString &category, qint64 resType) = 0;
        // done hears true when the record may take its newResID: no other row
        // shows it, or the user chose "Overwrite".
        virtual void VerifyResourceMove(const ResourcePtr &res, const QString &oldLabel, const QString &newLabel,
                                        const QString &category, std::function<void(bool)> done)
            = 0;
        virtual void RemoveNilRows() = 0;
        // The record of row `from` went over to row `to`: a selection of
        // `from` goes with it, told to nobody (the owner shows that record).
        virtual void MoveSelection(const MVResourceListRowDataRef &from, const MVResourceListRowDataRef &to)
        {
            (void)from;
            (void)to;
        }
        virtual void RefreshRowWithResource(const ResourcePtr &res) = 0;
        // The rows in the list's order again, the selection kept, told to nobody.
        virtual void SortRows() = 0;
        virtual void setSelectIDAfterRefresh(qint64 id) = 0;
        virtual void RowLoadFailed(const ResourcePtr &res, qint64 code) = 0;
        virtual bool RequestNextDirtyRow(MVWebDAVListener *listener) = 0;
    };

    enum class ApplyOutcome {
        // The store is queued; the row's saved copy is the record, the owner is clean.
        Queued,
        // The user kept the other row's record: nothing stored, every edit
        // still pending, the typed number (newResID) too.
        Declined,
        // No row (or the row was emptied while the question was open), or no window.
        Nothing,
    };
    using ApplyDone = std::function<void(ApplyOutcome)>;

    struct ApplyRequest
    {
        // The record was made in the list and has never been stored.
        bool isNew = false;
        QString category;
        // The user's Apply (its button, Return, a field's Enter): its failure is
        // told even when the same one was told for this edit.
        bool byUser = false;
        // The window's close waits for the store: stored hears whether it
        // stored, and a failure is told even when told for this edit.
        std::function<void(bool stored)> stored = {};
        // The store's answer came, whatever it was (told as ever); after a
        // failure, once the saved copy is back and the owner heard it.
        std::function<void()> answered = {};
    };

    explicit ResourceListEditorRules(List *list, QObject *parent = nullptr);
    ~ResourceListEditorRules() override;

    // The record's name in questions and messages, by number ("Cue 5.5").
    std::function<QString(qint64 id)> recordLabel;
    // The numbers a record takes (an emptied Number: reads as 0): a pending
    // number outside them, a new record's own number too, is refused at
    // Apply with the range's refusal, every edit kept, the typed number too.
    RecordNumberRange numbers;
    // The reload command after an acknowledged store; it is taken at each
    // Apply, so it runs even when the owner has gone meanwhile.
    std::function<void()> reload;

    // Applies the record of row through host's queue; done hears the outcome,
    // at once or after the overwrite question.
    void Apply(ShowFileHost *host, int row, const ApplyRequest &request, ApplyDone done);

    // A failed request of the owner's: when path is the file of a row being
    // read, that row is marked unreadable and the next dirty row is asked for
    // (listener). True when it was such a read.
    bool ReadFailed(qint64 code, const QString &path, MVWebDAVListener *listener);

    // The path a file request answers with (absolute or relative) names the
    // show-relative path, without regard to case.
    static bool SamePath(const QString &answered, const QString &relative);
    // The message of a failed store of the record named label.
    static QString StoreFailureText(const QString &label);
    // A renumbering stored under label whose old file (of oldLabel) stays.
    static QString OldFileFailureText(const QString &label, const QString &oldLabel);
    // folder: the folder of the record's file, which the device refused to make.
    static QString StoreFailureExplanation(qint64 code, const QString &refusal, const QString &folder = {});

signals:
    // A queued store failed: the previous saved copy is back in its row.
    // wasNew: the record had never been stored.
    void StoreFailed(const ResourcePtr &res, qint64 code, bool wasNew);

private:
    void Store(ShowFileHost *host, const MVResourceListRowDataRef &rd, const ApplyRequest &request, ApplyDone done);
    void Restore(const std::weak_ptr<MVResourceListRowData> &row, const MVResourceListRowData *start,
                 const ResourcePtr &res, const ResourcePtr &copy,
                 const ResourcePtr &previous, qint64 previousID, qint64 code);
    int OtherRowWithID(qint64 id, const QString &category, qint64 resType, const MVResourceListRowData *own);

    // The last failure told: the same answer to the same edit of the same
    // record (its store sent again as the page is left) is not told again,
    // unless the user's Apply sent it.
    struct Told
    {
        std::weak_ptr<Resource> res;
        ResourcePtr contents;
        qint64 code = 0;
        QString folder;
    };

    List *mList;
    // Shared with the stores under way, whose answers may come after the page went.
    std::shared_ptr<Told> mTold = std::make_shared<Told>();
};
