// File queue steps and their runner over the show "Gala", live and offline:
// each step's description and the user data its answer brings back, a step
// that cannot start, and a chain run in order by a listener that moves it on.
#include "RecordingHooks.h"
#include "TestEditorHost.h"
#include "async/ShowFixture.h"
#include "RecordingWebDAVListener.h"
#include "editor/filequeue/FileQueue.h"
#include "editor/filequeue/FileQueueSteps.h"
#include "show/async/AsyncItem.h"
#include "show/records/TimerResource.h"

#include <QAccessible>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

namespace {

using EditorShow = ShowFixtureOf<TestEditorHost>;

// Moves the queue on after every answer, as the stations editor does.
class QueueListener : public RecordingWebDAVListener
{
public:
    // The Sizes view logs loaded data by its length, so reading back the six bytes of "second" is
    // recorded as "DATA 6".
    explicit QueueListener(FileQueue *queue)
        : RecordingWebDAVListener(View::Sizes)
        , queue(queue)
    { }
    // The answer is recorded before Next(), so the next step starts with this one already in
    // calls. Both happen in one handler, which is why runAll() can ask for an idle queue as soon
    // as the last answer has been counted.
    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override
    {
        RecordingWebDAVListener::FILE_ReceiveACK(path, kind, userData);
        queue->Next();
    }
    // An error has to move the queue on as well, or the steps behind a failed one would wait for
    // ever.
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override
    {
        RecordingWebDAVListener::FILE_ReceiveError(code, path, userData);
        queue->Next();
    }
    // A load step is answered with its data and not with an ACK, so this handler needs its own
    // Next().
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData) override
    {
        RecordingWebDAVListener::FILE_ReceiveObjectData(object, userData);
        queue->Next();
    }
    // Not owned. The fixture declares its queue before its listener, so the queue is destroyed
    // after it.
    FileQueue *queue;
};

class FileQueueTest : public ::testing::TestWithParam<bool>
{
protected:
    // The queue runs its steps against this window, so it is set before a test adds the first
    // step.
    void SetUp() override
    {
        ASSERT_TRUE(show.start(GetParam()));
        ASSERT_TRUE(show.mkpath("stations") && show.mkpath("timers"));
        queue.setEditorWindow(show.host.get());
    }
    // Waits for open requests to end while the queue and the listener they may answer to still
    // exist.
    void TearDown() override { EXPECT_TRUE(show.host->waitForIdle()); }
    // The count covers all answers since the test began, not those since the last call. Callback
    // steps add nothing to it, because they do not answer through the listener.
    bool runAll(qsizetype answers) { return listener.waitForCalls(answers) && queue.idle(); }

    EditorShow show;
    FileQueue queue;
    QueueListener listener { &queue };
};

// The steps build on each other and must stay in this order: the move needs old.txt, the load
// reads what the store wrote, and the delete removes the file under the name the move gave it.
TEST_P(FileQueueTest, EachStepDescribesItselfAndHandsBackItsUserData)
{
    ASSERT_TRUE(show.write("stations/3/old.txt", "x"));
    QTemporaryDir local;
    const QString localFile = local.filePath("empty.bin");
    // Opening for writing creates the file and the temporary QFile closes it at once, leaving a
    // local file of zero bytes to copy.
    ASSERT_TRUE(QFile(localFile).open(QIODevice::WriteOnly));
    auto timer = std::make_shared<TimerResource>(12);
    // The directory ends in a slash and is put straight before the file name: "timers/" and number
    // 12 give "timers/12.timer".
    timer->directory = "timers/";
    // The step shares this block and does not copy it, so the test can still change the bytes
    // after the step is queued.
    auto bytes = std::make_shared<QByteArray>("first");

    // An answer reads as kind, path, then the user data in brackets. A move lists both paths,
    // joined by a comma in the path and by a bar in the user data; storing a resource brings back
    // no user data.
    const struct
    {
        FileQueueItemPtr step;
        QString description;
        QString answer;
    } cases[] = {
        { FileQueueItem::CreateDirectory("stations/3/p2/", &listener), "Create directoty stations/3/p2/",
          "ACK 1 stations/3/p2/ [stations/3/p2/]" },
        { FileQueueItem::MoveItem("stations/3/old.txt", "stations/3/new.txt", &listener),
          "Move stations/3/old.txt to stations/3/new.txt",
          "ACK 3 stations/3/old.txt,stations/3/new.txt [stations/3/old.txt|stations/3/new.txt]" },
        { FileQueueItem::StoreFile("stations/3/a.txt", bytes, &listener), "Store stations/3/a.txt",
          "ACK 4 stations/3/a.txt [stations/3/a.txt]" },
        { FileQueueItem::CopyLocalFile(localFile, "stations/3/empty.bin", &listener),
          "Copy empty.bin to stations/3/empty.bin", "ACK 4 stations/3/empty.bin [stations/3/empty.bin]" },
        { FileQueueItem::LoadFile("stations/3/a.txt", &listener), "Load stations/3/a.txt",
          "DATA 6 [stations/3/a.txt]" },
        { FileQueueItem::StoreResource(timer, &listener), "Store resource 12.timer", "ACK 4 timers/12.timer []" },
        { FileQueueItem::DeleteItem("stations/3/new.txt", &listener), "Delete stations/3/new.txt",
          "ACK 2 stations/3/new.txt [stations/3/new.txt]" },
    };
    QStringList expected;
    for (const auto &c : cases) {
        EXPECT_EQ(c.step->Description(), c.description);
        queue.Add(c.step);
        expected << c.answer;
    }
    *bytes = "second";
    // The store is the third step and has to wait for two answers, which arrive only while this
    // call runs the event loop. The bytes changed just above are therefore the ones it writes.
    ASSERT_TRUE(runAll(expected.size()));
    EXPECT_EQ(listener.calls.join('\n').toStdString(), expected.join('\n').toStdString());
    EXPECT_EQ(show.read("stations/3/a.txt"), "second") << "the block is written as it is when the step runs";
    EXPECT_EQ(show.read("stations/3/empty.bin"), QByteArray());
    EXPECT_FALSE(show.exists("stations/3/new.txt"));
}

TEST_P(FileQueueTest, ACallbackStepRunsItsDelegateAndTheBaseDoesNothing)
{
    QList<QVariant> heard;
    // Run directly, without a queue, the delegate is called inside Execute(), so heard can be
    // checked on the next line.
    const FileQueueItemPtr step = FileQueueItem::Callback([&](const QVariant &data) { heard << data; }, QVariant());
    EXPECT_EQ(step->Description(), "Callback");
    EXPECT_TRUE(step->Execute(show.host.get()));
    ASSERT_EQ(heard.size(), 1);
    EXPECT_FALSE(heard.first().isValid());
    FileQueueItem base;
    EXPECT_EQ(base.Description(), QString());
    // False from Execute() means that the step did not start; the base class has nothing to start.
    EXPECT_FALSE(base.Execute(show.host.get()));
}

TEST_P(FileQueueTest, AStepThatCannotStartFailsOnTheNextTurnAndTheChainGoesOn)
{
    show.host->disconnected = true;
    // The error carries the step's description where an ACK has the path, and its user data is
    // empty. Because it comes on a later turn, a listener that calls Next() from it does not
    // re-enter Add().
    queue.Add(FileQueueItem::DeleteItem("stations/9/", &listener));
    EXPECT_TRUE(listener.calls.isEmpty()) << "not inside Add";
    ASSERT_TRUE(listener.waitForCalls(1));
    EXPECT_EQ(listener.calls.first(), QStringLiteral("ERROR %1 Delete stations/9/ []").arg(AsyncItem::kNotStarted));
    show.host->disconnected = false;
    queue.Add(FileQueueItem::CreateDirectory("stations/9/", &listener));
    // Two answers in all: the error from the first step and the ACK for the new folder.
    ASSERT_TRUE(runAll(2));
    EXPECT_TRUE(QFileInfo(show.file("stations/9")).isDir());
}

TEST_P(FileQueueTest, TwoChangesRunInOrderOneAfterTheOther)
{
    queue.Add(FileQueueItem::CreateDirectory("stations/4/", &listener));
    queue.Add(FileQueueItem::StoreFile("stations/4/a.txt", std::make_shared<QByteArray>("a"), &listener));
    // The first step leaves the waiting line as soon as it is added to an idle queue, so of two
    // steps one is still waiting.
    EXPECT_EQ(queue.waiting(), 1) << "the second waits for the first's answer";
    bool between = false;
    // A callback step gets no answer from the host, so it must call Next() itself or the delete
    // after it would never run. It captures locals by reference, which holds because runAll()
    // finishes the chain inside this test.
    queue.Add(FileQueueItem::Callback(
        [&](const QVariant &) {
            between = show.exists("stations/4/a.txt");
            queue.Next();
        },
        QVariant()));
    queue.Add(FileQueueItem::DeleteItem("stations/4/a.txt", &listener));
    // Four steps but three answers, as the callback is not recorded.
    ASSERT_TRUE(runAll(3));
    EXPECT_TRUE(between) << "the callback ran after the store's answer";
    EXPECT_EQ(listener.calls,
              (QStringList { "ACK 1 stations/4/ [stations/4/]", "ACK 4 stations/4/a.txt [stations/4/a.txt]",
                             "ACK 2 stations/4/a.txt [stations/4/a.txt]" }));
    EXPECT_FALSE(show.exists("stations/4/a.txt"));
}

// While the owner's passOver holds, file steps are dropped unstarted and
// unanswered; callback steps still run, and the steps after them run once it
// no longer holds.
TEST_P(FileQueueTest, FileStepsThePassOverDeclinesAreDroppedCallbacksStillRun)
{
    bool failed = false;
    // Reads the flag by reference, so a change made by a callback counts for the steps that come
    // up after it.
    queue.passOver = [&] { return failed; };
    queue.Add(FileQueueItem::Callback(
        [&](const QVariant &) {
            failed = true;
            queue.Next();
        },
        QVariant()));
    queue.Add(FileQueueItem::CreateDirectory("stations/4/", &listener));
    queue.Add(FileQueueItem::StoreFile("stations/4/a.txt", std::make_shared<QByteArray>("a"), &listener));
    bool ended = false;
    queue.Add(FileQueueItem::Callback(
        [&](const QVariant &) {
            ended = true;
            // The flag must be cleared before Next(), since that call decides whether the
            // following step is passed over.
            failed = false;
            queue.Next();
        },
        QVariant()));
    queue.Add(FileQueueItem::CreateDirectory("stations/5/", &listener));
    // Only the folder stations/5/ answers; the two steps for stations/4/ leave no line, not even
    // an error.
    ASSERT_TRUE(runAll(1));
    EXPECT_TRUE(ended);
    EXPECT_EQ(listener.calls, (QStringList { "ACK 1 stations/5/ [stations/5/]" }));
    EXPECT_FALSE(show.exists("stations/4"));
    EXPECT_TRUE(QFileInfo(show.file("stations/5")).isDir());
}

TEST_P(FileQueueTest, TheProgressWindowCountsTheStepsAndClosesWithTheQueue)
{
    QWidget window;
    // With the window at 140, 90 and 800 by 600 inside, the centre lies at x = 540 and a quarter
    // of the height at y = 240.
    window.setGeometry(140, 90, 800, 600);
    auto *panel = new QWidget(&window);
    window.show();
    show.host->disconnected = true;
    queue.Add(FileQueueItem::CreateDirectory("stations/5/", &listener));
    queue.Add(FileQueueItem::CreateDirectory("stations/5/p1/", &listener));
    queue.Add(FileQueueItem::CreateDirectory("stations/5/p2/", &listener));
    queue.OpenProgress("Applying Station", panel);
    // A guarded pointer, because the window may be deleted when it closes; the last check accepts
    // either a null pointer or a hidden window.
    QPointer<FileQueueProgressWindow> progress = queue.progressWindow();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->TitleLabel()->text(), "Applying Station");
    // The line names the work to a reader as it does on screen: no placeholder.
    QAccessibleInterface *line = QAccessible::queryAccessibleInterface(progress->TitleLabel());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(QAccessible::Name).toStdString(), "Applying Station");
    // Three steps were added and the first has left the waiting line, so the bar runs to 2.
    EXPECT_EQ(progress->Progress()->maximum(), 2);
    // A quarter down the inside of the panel's window, centred across it.
    EXPECT_EQ(progress->geometry().topLeft(), QPoint(140 + 400 - progress->width() / 2, 90 + 150));
    show.host->disconnected = false;
    // Errors and ACKs both count and both move the queue on, so three answers arrive whichever way
    // the first step ends.
    ASSERT_TRUE(runAll(3));
    EXPECT_TRUE(TestSupport::waitFor([&] { return !progress || !progress->isVisible(); }))
        << "the last step's answer closes it";
}

INSTANTIATE_TEST_SUITE_P(Modes, FileQueueTest, ::testing::Bool(), ModeName);

} // namespace
