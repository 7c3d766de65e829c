/*
 * Runs queued steps one after the other. Add starts an idle queue, Next takes the front step and
 * executes it, and then the queue waits until Next is called again. mRunning stays set for that
 * whole wait, so steps added meanwhile just join the end of the queue.
 */
#include "editor/filequeue/FileQueue.h"

#include "common/DebugExtensions.h"
#include "common/Exception.h"
#include "controls/progress/FileQueueProgressWindow.h"
#include "editor/EditorHost.h"
#include "show/async/AsyncItem.h"
#include "transport/webdav/MVWebDAVListener.h"

#include <QLabel>
#include <QTimer>

FileQueue::FileQueue(QObject *parent)
    : QObject(parent)
{ }

FileQueue::~FileQueue()
{
    // The progress window is no child of the queue, so it does not go along with it by itself.
    if (mProgress)
        mProgress->deleteLater();
}

void FileQueue::setEditorWindow(EditorHost *window)
{
    mEditorWindow = EditorHostObject(window);
}

EditorHost *FileQueue::editorWindow() const
{
    return EditorHostOf(mEditorWindow);
}

void FileQueue::Add(const FileQueueItemPtr &item)
{
    if (!item)
        return;
    mSteps.push_back(item);
    if (!mRunning)
        Next();
}

void FileQueue::Next()
{
    // Stops at the first callback step, which has no listener, so that one still runs.
    while (!mSteps.empty() && mSteps.front()->listener && passOver && passOver())
        mSteps.pop_front();
    if (mSteps.empty()) {
        mRunning = false;
        CloseProgress();
        return;
    }
    mRunning = true;
    // Off the queue before it runs: an offline answer can come inside Execute.
    const FileQueueItemPtr step = mSteps.front();
    mSteps.pop_front();
    // With four steps waiting at OpenProgress, the next call leaves three and shows 1.
    if (mProgress)
        mProgress->SetProgressValue(mProgressSize - qsizetype(mSteps.size()));
    bool started = false;
    EditorHost *window = editorWindow();
    try {
        // A closed editor window or an unreadable local file counts as not started.
        started = window && step->Execute(window);
    } catch (const RuntimeException &error) {
        DebugExtensions::Log(QStringLiteral("FileQueue: ") + error.message());
    }
    if (started)
        return;
    DebugExtensions::Log(QStringLiteral("FileQueue: not started: ") + step->Description());
    // The QPointer tells on the next turn whether the listener still lives; the plain pointer is
    // used only then.
    QPointer<QObject> listener = dynamic_cast<QObject *>(step->listener);
    MVWebDAVListener *receiver = step->listener;
    const QString description = step->Description();
    QTimer::singleShot(0, this, [this, listener, receiver, description] {
        // Without a listener (a callback step, or one that is gone) nobody would move on.
        if (listener)
            receiver->FILE_ReceiveError(AsyncItem::kNotStarted, description, QVariant());
        else
            Next();
    });
}

void FileQueue::CloseProgress()
{
    if (FileQueueProgressWindow *progress = mProgress.data()) {
        // Cleared first, so a call back into CloseProgress during close finds nothing to do.
        mProgress = nullptr;
        progress->close();
        progress->deleteLater();
    }
}

void FileQueue::OpenProgress(const QString &title, QWidget *parent)
{
    if (!mProgress)
        mProgress = new FileQueueProgressWindow(parent);
    mProgressSize = qsizetype(mSteps.size());
    mProgress->TitleLabel()->setText(title);
    mProgress->SetProgressMaximum(mProgressSize);
    mProgress->SetProgressValue(0);
    // A quarter down its window, centred across it, also when opened again.
    if (parent)
        mProgress->PlaceOver(parent);
    mProgress->open();
}
