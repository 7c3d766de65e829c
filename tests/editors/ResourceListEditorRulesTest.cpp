// The list editors' store, renumbering and read rules, over a recording list
// and a window whose queue answers each store as the case says.
#include "CaseNames.h"
#include "RecordingHooks.h"
#include "TestSupport.h"

#include "device/DeviceResource.h"
#include "editors/ResourceListEditorRules.h"
#include "show/async/AsyncItem.h"
#include "show/async/ShowFileHost.h"
#include "show/records/CueResource.h"
#include "transport/webdav/MVWebDAVListener.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <gtest/gtest.h>
#include <optional>

namespace {

// These two tell the listener which answer it is getting: the record's file stored, or, after a
// renumbering, the file under the old number deleted.
constexpr qint64 kStored = 4;
constexpr qint64 kDeleted = 2;
// The answer of a store the window cannot start.
constexpr qint64 kCannotStart = -1;

// The id counts hundredths, so 500 gives the path cues/Main/5.00.cue. The directory has to be set
// for that, since Path() is what the tests compare and what a failed read is matched by.
ResourcePtr Cue(qint64 id, const QString &name)
{
    auto cue = std::make_shared<CueResource>(id);
    cue->name = name;
    cue->valid = true;
    cue->directory = QStringLiteral("cues/Main/");
    return cue;
}

QString NameOf(const ResourcePtr &res)
{
    // A null record becomes "(none)", so a missing saved copy can be compared as text. The cast
    // holds because the resources in these tests come from Cue() or are clones of such a record.
    return res ? QString(static_cast<CueResource *>(res.get())->name) : QStringLiteral("(none)");
}

// Keeps real rows, because the rules change them and are judged by what is left, and notes the
// requests it receives in string lists and counters. It answers the overwrite question itself,
// with no dialog.
class RecordingList : public ResourceListEditorRules::List
{
public:
    void Add(qint64 id, const QString &name, bool stored = true)
    {
        auto rd = std::make_shared<MVResourceListRowData>();
        rd->resID = id;
        rd->res = Cue(id, name);
        // A row without resCopy stands for a record that was never stored. The copy is a clone, so
        // an edit to res does not reach it and the saved state can be told from the edited one.
        if (stored)
            rd->resCopy = rd->res->Clone();
        rows.push_back(rd);
    }

    int RowCount() const override { return int(rows.size()); }
    MVResourceListRowDataRef rowData(int row) override
    {
        // A row out of range gives an empty reference, which lets the tests pass rows such as -1
        // and 1 to a list that has neither.
        return row >= 0 && row < RowCount() ? rows.at(row) : MVResourceListRowDataRef();
    }
    int RowWithID(qint64 id, const QString &category, qint64 resType) override
    {
        for (int row = 0; row < RowCount(); ++row) {
            const MVResourceListRowDataRef &rd = rows.at(row);
            // A negative id finds nothing, as -1 means that no new number is pending. The number
            // compared is the one the row is listed under, rd->resID, and not the record's own,
            // which can differ while a renumbering is under way.
            if (id >= 0 && rd->res && rd->resID == id && rd->category == category && rd->res->resType == resType)
                return row;
        }
        return -1;
    }
    void VerifyResourceMove(const ResourcePtr &res, const QString &oldLabel, const QString &newLabel,
                            const QString &category, std::function<void(bool)> done) override
    {
        // No question is asked when the number stays or the new one is free. With rows 500 and
        // 700, a record going from 500 to 600 passes straight through, while 500 to 700 finds a
        // row and notes "Cue 5 to Cue 7".
        if (res->resID == res->newResID || RowWithID(res->newResID, category, 0) < 0) {
            done(true);
            return;
        }
        questions << oldLabel + QStringLiteral(" to ") + newLabel;
        // Answers before returning, which is why the tests can expect Apply's outcome as soon as
        // Apply is back.
        done(overwrite);
    }
    void RemoveNilRows() override
    {
        // Really drops the rows whose record is null; the overwrite cases expect a single row to
        // be left.
        std::erase_if(rows, [](const MVResourceListRowDataRef &rd) { return !rd->res; });
    }
    void RefreshRowWithResource(const ResourcePtr &res) override { refreshed << NameOf(res); }
    // By number, as the editors' lists are.
    void SortRows() override
    {
        // Counted for the test that limits how often rows are sorted. The sort below is stable, so
        // rows that share a number keep their order.
        ++sorts;
        std::stable_sort(rows.begin(), rows.end(),
                         [](const MVResourceListRowDataRef &a, const MVResourceListRowDataRef &b) {
                             return a->resID < b->resID;
                         });
    }
    void setSelectIDAfterRefresh(qint64 id) override { selectIDAfterRefresh = id; }
    void RowLoadFailed(const ResourcePtr &res, qint64 code) override
    {
        // Finds the row by the record object itself, not by its number, and leaves the marking to
        // MarkLoadFailed, so the tests see the flags the program's own code sets.
        for (const MVResourceListRowDataRef &rd : rows) {
            if (rd->res == res)
                ResourceListing::MarkLoadFailed(*rd, *res, code);
        }
        failedReads << res->Path();
    }
    bool RequestNextDirtyRow(MVWebDAVListener *) override
    {
        // Takes the first dirty row in list order and notes its path, but starts no read and
        // leaves the row dirty. "(none)" notes that the rules asked when nothing was left to read.
        for (const MVResourceListRowDataRef &rd : rows) {
            if (rd->dirty && rd->res) {
                readsAsked << rd->res->Path();
                return true;
            }
        }
        readsAsked << QStringLiteral("(none)");
        return false;
    }

    QStringList Numbers() const
    {
        // Pairs the number a row is listed under with the name of the record it holds, so
        // "600:Five edited" shows at once that the row was renumbered and still carries the edit.
        QStringList numbers;
        for (const MVResourceListRowDataRef &rd : rows)
            numbers << QString::number(rd->resID) + QLatin1Char(':') + NameOf(rd->res);
        return numbers;
    }

    std::vector<MVResourceListRowDataRef> rows;
    bool overwrite = true;
    QStringList questions;
    QStringList refreshed;
    QStringList failedReads;
    QStringList readsAsked;
    qint64 selectIDAfterRefresh = -1;
    int sorts = 0;
};

// A window whose device answers every store with storeAnswer; a renumbering
// is answered twice, as a live device does: the new file stored, the old deleted.
class AnsweringWindow : public QObject, public ShowFileHost
{
public:
    void AsyncAdd(const std::shared_ptr<AsyncItem> &item, bool atFront) override
    {
        // Set before the item is queued, because the AsyncContinue below may start it within this
        // same call.
        item->setEditorWindow(this);
        if (atFront)
            mQueue.push_front(item);
        else
            mQueue.push_back(item);
        AsyncContinue(false);
    }
    void AsyncContinue(bool finished) override
    {
        // A newly added item does not interrupt the one running, so stores go out one at a time.
        // After a finished item the next start waits for the event loop, and the finished one can
        // return from its own call first.
        if (mRunning && !finished)
            return;
        mRunning = false;
        // As the window does: an idle queue starts the item inside AsyncAdd.
        if (!finished)
            StartNext();
        else
            QTimer::singleShot(0, this, [this] { StartNext(); });
    }
    // Looks at the queue as well, since between the end of one item and the timer that starts the
    // next nothing is running though work still waits.
    bool idle() const { return !mRunning && mQueue.empty(); }

    // The requests other than the store of a record report that they could not start; the rules
    // under test here send nothing else through the window.
    bool GetDirectoryListingFromPath(const QString &, MVWebDAVListener *, const QVariant &) override { return false; }
    bool RequestCreateDirectory(const QString &, MVWebDAVListener *, const QVariant &) override { return false; }
    bool RequestDeletePath(const QString &, MVWebDAVListener *, const QVariant &) override { return false; }
    bool RequestLoadFile(const QString &, MVWebDAVListener *, const QVariant &) override { return false; }
    bool RequestFetchFileInto(const QString &, MVWebDAVSink *, MVWebDAVListener *, const QVariant &) override
    {
        return false;
    }
    bool RequestLoadResource(const ResourcePtr &, MVWebDAVListener *, const QVariant &) override { return false; }
    bool RequestMoveFile(const QString &, const QString &, MVWebDAVListener *, const QVariant &) override
    {
        return false;
    }
    bool RequestStoreFile(const QString &, const QByteArray &, MVWebDAVListener *, const QVariant &) override
    {
        return false;
    }
    bool RequestStoreLocalFile(const QString &, const QString &, MVWebDAVListener *, const QVariant &) override
    {
        return false;
    }
    bool RequestStoreResource(const ResourcePtr &res, MVWebDAVListener *listener, const QVariant &userData) override
    {
        // Returns before anything is noted, so the "notStarted" case expects an empty list of
        // stores and the listener hears nothing from this window.
        if (storeAnswer == kCannotStart)
            return false;
        // Must be taken before the number changes, because Path() is made from the number; it
        // later names the file that is reported deleted.
        const QString oldPath = res->Path();
        // The record takes its new number when the request is made, even if the answer will be an
        // error, and -1 means none is pending. So in "renumberFailed" the record is at 600 when
        // the error 500 arrives, and the rules have to bring it back to 500 with 600 pending. A
        // refused store leaves the number alone.
        if (storeAnswer != DeviceResource::kStoreRefused && res->newResID != -1) {
            res->resID = res->newResID;
            res->newResID = -1;
        }
        const QString path = QStringLiteral("/sdcard/shows/S/") + res->Path();
        // Noted at the request and not at the answer, so a store that fails later is in the list
        // too.
        stored << res->Path();
        const qint64 answer = storeAnswer;
        const bool renumbered = oldPath != res->Path();
        // The device's sockets hold their listener weakly, as this does.
        const QPointer<QObject> alive(dynamic_cast<QObject *>(listener));
        // The answer comes on a later turn of the loop, never inside the request. The answer and
        // paths are copied, so a later change to storeAnswer or to the record does not alter a
        // reply already on its way.
        QTimer::singleShot(0, this, [=] {
            if (answer != 0) {
                listener->FILE_ReceiveError(answer, path, userData);
                return;
            }
            listener->FILE_ReceiveACK(path, kStored, userData);
            // Checked after the first answer, because handling that one may already have destroyed
            // the listener. The second answer carries no user data.
            if (renumbered && alive)
                listener->FILE_ReceiveACK(QStringLiteral("/sdcard/shows/S/") + oldPath, kDeleted, QVariant());
        });
        return true;
    }

    qint64 storeAnswer = 0;
    QStringList stored;

private:
    void StartNext()
    {
        // The delayed start can find an item running already, when AsyncAdd came in before the
        // timer fired; it then does nothing and that item's end starts the next.
        if (mRunning || mQueue.empty())
            return;
        const std::shared_ptr<AsyncItem> item = mQueue.front();
        mQueue.pop_front();
        // Set before Start(), because an item that ends inside Start() calls AsyncContinue(true),
        // and setting the flag afterwards would leave the queue marked busy for good.
        mRunning = true;
        item->Start();
    }
    std::deque<std::shared_ptr<AsyncItem>> mQueue;
    bool mRunning = false;
};

using Outcome = ResourceListEditorRules::ApplyOutcome;

struct ApplyCase
{
    const char *name;
    // Row 0 is cue 5 "Five" (new: never stored); row 1 cue 7 "Seven".
    bool isNew;
    qint64 newNumber; // -1: the number is kept
    bool overwrite;   // the answer to the overwrite question
    // 0 acknowledges the store and kCannotStart keeps it from starting. Other values reach the
    // listener as an error, and kStoreRefused also leaves the record's number unchanged.
    qint64 storeAnswer;
    // What Apply reports before the device has answered, so a store that fails later is still
    // Queued here.
    Outcome outcome;
    QStringList questions;
    QStringList stored;
    int reloads;
    // The rows after the answer (listed number:name) and the edited row's saved copy.
    QStringList rows;
    const char *savedCopy;
    // 0 goes with a savedCopy of "(none)": there is no copy to compare, and the selection is then
    // expected on the record's own number.
    qint64 savedCopyNumber;
    // The record's number and pending number after the answer.
    qint64 resID;
    qint64 newResID;
    // A part of the explanation is enough, since it is searched for and not compared whole.
    const char *message; // empty: none
    bool storeFailed;
};

void PrintTo(const ApplyCase &c, std::ostream *out)
{
    *out << c.name;
}

// After an acknowledged store the saved copy has the edited name and number and the list is
// reloaded once. After a failed one the row, record and saved copy are back at the old number,
// nothing is reloaded, and the edit and any typed number stay for another try: "renumberFailed"
// ends at 500 with 600 pending.
const ApplyCase kApplyCases[] = {
    { "acknowledged", false, -1, true, 0, Outcome::Queued, {}, { "cues/Main/5.00.cue" }, 1,
      { "500:Five edited", "700:Seven" }, "Five edited", 500, 500, -1, "", false },
    { "error500", false, -1, true, 500, Outcome::Queued, {}, { "cues/Main/5.00.cue" }, 0,
      { "500:Five edited", "700:Seven" }, "Five", 500, 500, -1, "The device answered with code 500.", true },
    { "notStarted", false, -1, true, kCannotStart, Outcome::Queued, {}, {}, 0,
      { "500:Five edited", "700:Seven" }, "Five", 500, 500, -1, "The store could not be started (code 901).",
      true },
    { "refused", false, -1, true, DeviceResource::kStoreRefused, Outcome::Queued, {}, { "cues/Main/5.00.cue" },
      0, { "500:Five edited", "700:Seven" }, "Five", 500, 500, -1, "code 422", true },
    // Renumbered onto a free number: no question; both answers of the device
    // complete the one store once.
    { "renumberedFree", false, 600, true, 0, Outcome::Queued, {}, { "cues/Main/6.00.cue" }, 1,
      { "600:Five edited", "700:Seven" }, "Five edited", 600, 600, -1, "", false },
    // Past another row's number: the row goes to its place at once, and back
    // to its old place when the store fails.
    { "renumberedPastAnother", false, 800, true, 0, Outcome::Queued, {}, { "cues/Main/8.00.cue" }, 1,
      { "700:Seven", "800:Five edited" }, "Five edited", 800, 800, -1, "", false },
    { "renumberedPastAnotherFailed", false, 800, true, 500, Outcome::Queued, {}, { "cues/Main/8.00.cue" }, 0,
      { "500:Five edited", "700:Seven" }, "Five", 500, 500, 800, "The device answered with code 500.", true },
    { "renumberedOverwrite", false, 700, true, 0, Outcome::Queued, { "Cue 5 to Cue 7" }, { "cues/Main/7.00.cue" },
      1, { "700:Five edited" }, "Five edited", 700, 700, -1, "", false },
    // Cancel keeps the typed number pending with the other edits.
    { "renumberedDeclined", false, 700, false, 0, Outcome::Declined, { "Cue 5 to Cue 7" }, {}, 0,
      { "500:Five edited", "700:Seven" }, "Five", 500, 500, 700, "", false },
    { "renumberFailed", false, 600, true, 500, Outcome::Queued, {}, { "cues/Main/6.00.cue" }, 0,
      { "500:Five edited", "700:Seven" }, "Five", 500, 500, 600, "The device answered with code 500.", true },
    // A new record onto a taken number is asked about as a renumbering is.
    { "newOntoTakenOverwrite", true, 700, true, 0, Outcome::Queued, { "Cue 5 to Cue 7" }, { "cues/Main/7.00.cue" },
      1, { "700:Five edited" }, "Five edited", 700, 700, -1, "", false },
    { "newOntoTakenCancel", true, 700, false, 0, Outcome::Declined, { "Cue 5 to Cue 7" }, {}, 0,
      { "500:Five edited", "700:Seven" }, "(none)", 0, 500, 700, "", false },
    { "newStoreFailed", true, -1, true, 500, Outcome::Queued, {}, { "cues/Main/5.00.cue" }, 0,
      { "500:Five edited", "700:Seven" }, "(none)", 0, 500, -1, "The device answered with code 500.", true },
};

class ApplyRules : public ::testing::TestWithParam<ApplyCase>
{ };

TEST_P(ApplyRules, JudgeEachStoreByItsAnswer)
{
    const ApplyCase &c = GetParam();
    RecordingHooks hooks;
    RecordingList list;
    list.Add(500, QStringLiteral("Five"), !c.isNew);
    list.Add(700, QStringLiteral("Seven"));
    list.overwrite = c.overwrite;
    AnsweringWindow window;
    window.storeAnswer = c.storeAnswer;
    ResourceListEditorRules rules(&list);
    // Divides by 100 to give the number a user sees, so 500 and 700 make the question "Cue 5 to
    // Cue 7" that the table expects.
    rules.recordLabel = [](qint64 id) { return QStringLiteral("Cue ") + QString::number(id / 100); };
    int reloads = 0;
    rules.reload = [&reloads] { ++reloads; };
    QList<bool> failures;
    QObject::connect(&rules, &ResourceListEditorRules::StoreFailed, &rules,
                     [&failures](const ResourcePtr &, qint64, bool wasNew) { failures << wasNew; });

    // Held by pointer and not by row, because a sort or an overwrite may move the row while the
    // record stays the same object.
    const ResourcePtr edited = list.rows.at(0)->res;
    static_cast<CueResource *>(edited.get())->name = QStringLiteral("Five edited");
    edited->newResID = c.newNumber;
    std::optional<Outcome> outcome;
    rules.Apply(&window, 0, { c.isNew, QString() }, [&outcome](Outcome o) { outcome = o; });

    // Not waited for: the list answers its question at once, and queued or declined is settled
    // without the device.
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(*outcome, c.outcome);
    // An idle queue alone does not show that all is over, so an expected message and the failure
    // signal are waited for too. A case without them goes on as soon as the queue is idle.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        return window.idle() && (!*c.message || !hooks.messages.isEmpty()) && (c.storeFailed == !failures.isEmpty());
    })) << "queue " << window.idle() << " messages " << hooks.messages.size();
    // A second answer of the device, or a late one, changes nothing more.
    QCoreApplication::processEvents();

    EXPECT_EQ(list.questions, c.questions);
    EXPECT_EQ(window.stored, c.stored);
    EXPECT_EQ(reloads, c.reloads);
    EXPECT_EQ(list.Numbers(), c.rows);
    // After an overwrite one row is left, listed as 700. Otherwise the row is found by the
    // record's present number, such as 600 after a renumbering or 500 again after a failed one.
    const int row = list.RowWithID(c.rows.size() == 1 ? 700 : edited->resID, QString(), 0);
    ASSERT_GE(row, 0);
    const MVResourceListRowDataRef rd = list.rows.at(row);
    EXPECT_EQ(rd->res, edited);
    EXPECT_EQ(NameOf(rd->resCopy), QString::fromUtf8(c.savedCopy));
    if (rd->resCopy) {
        EXPECT_EQ(rd->resCopy->resID, c.savedCopyNumber);
    }
    EXPECT_EQ(edited->resID, c.resID);
    EXPECT_EQ(edited->newResID, c.newResID);
    if (*c.message) {
        ASSERT_EQ(hooks.messages.size(), 1);
        EXPECT_TRUE(hooks.messages.at(0).text.startsWith(QStringLiteral("Cue ")));
        EXPECT_TRUE(hooks.messages.at(0).text.endsWith(QStringLiteral(" could not be stored.")));
        EXPECT_TRUE(hooks.messages.at(0).explanation.contains(QString::fromUtf8(c.message)))
            << hooks.messages.at(0).explanation.toStdString();
    } else {
        EXPECT_TRUE(hooks.messages.isEmpty());
    }
    // Comparing whole lists checks the count as well: a failure is signalled once, with the flag
    // telling whether the record was new.
    EXPECT_EQ(failures, c.storeFailed ? QList<bool> { c.isNew } : QList<bool> {});
    if (c.outcome == Outcome::Queued) {
        // The selection follows the saved number: 600 after an acknowledged renumbering, 500 again
        // after a failed one. A declined Apply is left out, as it stores nothing.
        EXPECT_EQ(list.selectIDAfterRefresh, c.savedCopyNumber ? c.savedCopyNumber : c.resID);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, ApplyRules, ::testing::ValuesIn(kApplyCases),
                         TestSupport::NamedBy<&ApplyCase::name>());

// Only a store that changes the record's number sorts the rows: a sort of
// every row after each edit made an Apply in a list of thousands slow.
TEST(ApplyRules, AStoreSortsTheRowsOnlyWhenTheNumberChanges)
{
    const struct
    {
        const char *name;
        bool isNew;
        // -1 keeps the number. 500 is the record's own, so typing it counts as no change and must
        // not sort either.
        qint64 newNumber;
        int sorts;
    } cases[] = {
        { "the number kept", false, -1, 0 },     { "its own number typed", false, 500, 0 },
        { "a free number", false, 600, 1 },      { "past another", false, 800, 1 },
        { "onto another", false, 700, 1 },       { "new, its number kept", true, -1, 0 },
        { "new, another number", true, 900, 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHooks hooks;
        RecordingList list;
        list.Add(500, QStringLiteral("Five"), !c.isNew);
        list.Add(700, QStringLiteral("Seven"));
        AnsweringWindow window;
        ResourceListEditorRules rules(&list);
        const ResourcePtr edited = list.rows.at(0)->res;
        static_cast<CueResource *>(edited.get())->name = QStringLiteral("Five edited");
        edited->newResID = c.newNumber;
        std::optional<Outcome> outcome;
        rules.Apply(&window, 0, { c.isNew, QString() }, [&outcome](Outcome o) { outcome = o; });
        ASSERT_EQ(outcome, Outcome::Queued);
        // Counted before the wait, so the sort expected here is the one done within Apply, when
        // the row takes its new number and not when the answer arrives.
        EXPECT_EQ(list.sorts, c.sorts);
        ASSERT_TRUE(TestSupport::waitFor([&] { return window.idle(); }));
        EXPECT_TRUE(hooks.messages.isEmpty());
    }
}

TEST(ApplyRules, NothingWithoutARowOrAWindow)
{
    RecordingList list;
    list.Add(500, QStringLiteral("Five"));
    AnsweringWindow window;
    ResourceListEditorRules rules(&list);
    QList<Outcome> outcomes;
    // Rows -1 and 1 both lie outside a list of one row, and the last call has a row but no window.
    // The callback still runs in each case, so a caller waiting for it is not left hanging.
    rules.Apply(&window, -1, {}, [&](Outcome o) { outcomes << o; });
    rules.Apply(&window, 1, {}, [&](Outcome o) { outcomes << o; });
    rules.Apply(nullptr, 0, {}, [&](Outcome o) { outcomes << o; });
    EXPECT_EQ(outcomes, (QList<Outcome> { Outcome::Nothing, Outcome::Nothing, Outcome::Nothing }));
    EXPECT_TRUE(window.idle());
    EXPECT_EQ(list.rows.at(0)->resCopy->resID, 500);
}

// A record's number is judged by the number it is stored under: a new
// record's own number too, with no renumbering pending, and a renumbering's
// new one; inside the range each is stored.
TEST(ApplyRules, ANewRecordIsJudgedByTheNumberItIsStoredUnder)
{
    struct Case
    {
        const char *name;
        qint64 own;
        qint64 pending;
        bool isNew;
        bool refused;
    };
    // The range set below is 1 to 999, both ends included, so 999 is stored and 1000 refused. A
    // new record at 1000 with 7 typed passes, because 7 is what it is stored under; a saved one at
    // 1000 with nothing typed passes, because its number is not being changed.
    const Case cases[] = {
        { "new, its own number past the range", 1000, -1, true, true },
        { "new, typed past the range", 7, 1000, true, true },
        { "new, typed inside over its own past it", 1000, 7, true, false },
        { "saved, renumbered past the range", 7, 1000, false, true },
        { "new, its own number inside", 999, -1, true, false },
        { "saved past the range, no renumbering", 1000, -1, false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHooks hooks;
        RecordingList list;
        list.Add(c.own, QStringLiteral("Cue"), !c.isNew);
        list.rows.at(0)->res->newResID = c.pending;
        AnsweringWindow window;
        ResourceListEditorRules rules(&list);
        rules.numbers.lowest = 1;
        rules.numbers.highest = 999;
        rules.numbers.word = QStringLiteral("preset");
        ResourceListEditorRules::ApplyRequest request;
        request.isNew = c.isNew;
        std::optional<Outcome> outcome;
        rules.Apply(&window, 0, request, [&](Outcome o) { outcome = o; });
        ASSERT_TRUE(TestSupport::waitFor([&] { return outcome.has_value() && window.idle(); }));
        if (c.refused) {
            // A number out of range ends with the same outcome as a cancelled overwrite, but it
            // shows a message and nothing goes into the queue.
            EXPECT_EQ(*outcome, Outcome::Declined);
            ASSERT_EQ(hooks.messages.size(), 1);
            EXPECT_EQ(
                hooks.messages.at(0).text,
                QStringLiteral("That preset number is invalid. Please use a preset number from 1 to 999."));
            EXPECT_TRUE(window.stored.isEmpty()) << "nothing stored";
        } else {
            EXPECT_EQ(*outcome, Outcome::Queued);
            EXPECT_TRUE(hooks.messages.isEmpty());
            EXPECT_EQ(window.stored.size(), 1);
        }
    }
}

TEST(ApplyRules, ALaterApplyKeepsItsSavedCopyWhenAnEarlierStoreFails)
{
    RecordingHooks hooks;
    RecordingList list;
    list.Add(500, QStringLiteral("Five"));
    AnsweringWindow window;
    // This 500 is the device's error code and has nothing to do with the cue's number 500.
    window.storeAnswer = 500;
    ResourceListEditorRules rules(&list);
    const ResourcePtr edited = list.rows.at(0)->res;
    static_cast<CueResource *>(edited.get())->name = QStringLiteral("First");
    // The answer comes on a later turn of the loop, so the second Apply below is made while this
    // store is still under way. By then the saved copy is "First", and that is what the second
    // store must fall back to.
    rules.Apply(&window, 0, {}, [](Outcome) { });
    static_cast<CueResource *>(edited.get())->name = QStringLiteral("Second");
    rules.Apply(&window, 0, {}, [](Outcome) { });
    // Two messages are waited for, since both stores fail and each reports for itself.
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.idle() && hooks.messages.size() == 2; }));
    // The first failure put back "Five"; the second, the copy the first had made.
    EXPECT_EQ(NameOf(list.rows.at(0)->resCopy), QStringLiteral("First"));
}

TEST(ReadRules, AFailedReadMarksItsRowAndTheChainGoesOn)
{
    RecordingList list;
    for (qint64 id : { 100, 200, 300 })
        list.Add(id, QStringLiteral("Cue"));
    for (const MVResourceListRowDataRef &rd : list.rows)
        rd->dirty = true;
    // Row 0 stands for a record already read, so a failure that names its file later in the test
    // must not be taken for a failed read.
    list.rows.at(0)->dirty = false;
    ResourceListEditorRules rules(&list);

    // The answer names the file with the show's folder in front, in other letters.
    EXPECT_TRUE(rules.ReadFailed(404, QStringLiteral("/sdcard/shows/S/CUES/Main/2.00.cue"), nullptr));
    // The path noted is the record's own and not the spelling in the answer, which shows that the
    // row was found despite the folder in front and the capital letters.
    EXPECT_EQ(list.failedReads, QStringList { "cues/Main/2.00.cue" });
    EXPECT_FALSE(list.rows.at(1)->dirty);
    EXPECT_TRUE(list.rows.at(1)->loadFailed);
    // The failed row has to be marked before the next read is asked for. Were it still dirty, the
    // list would offer 2.00.cue again and the chain would not get past it to 3.00.cue.
    EXPECT_EQ(list.readsAsked, QStringList { "cues/Main/3.00.cue" });

    // A failed request for a row already read, or for no row, is no read.
    EXPECT_FALSE(rules.ReadFailed(500, QStringLiteral("cues/Main/1.00.cue"), nullptr));
    EXPECT_FALSE(rules.ReadFailed(500, QStringLiteral("cues/Main/12.00.cue"), nullptr));
    // Still the one failure from before, so neither of the two calls above marked a row.
    EXPECT_EQ(list.failedReads.size(), 1);
}

} // namespace
