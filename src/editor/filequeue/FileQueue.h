// The runner of a chain of file queue steps, held by its owner (the stations
// editor). Add runs a step at once only when the queue is idle; after each
// answer the owner's listener calls Next, which starts the following step.
// A step that cannot be started counts as failed: its listener hears
// FILE_ReceiveError(AsyncItem::kNotStarted) on the next turn of the event loop.
// A callback step gets no answer: its delegate calls Next itself. A file step
// the owner's passOver declines is dropped unstarted and unanswered.
#pragma once

#include "controls/progress/FileQueueProgressWindow.h"
#include "editor/filequeue/FileQueueItem.h"

#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>

class QWidget;

class FileQueue : public QObject
{
    Q_OBJECT

public:
    explicit FileQueue(QObject *parent = nullptr);
    ~FileQueue() override;

    void setEditorWindow(EditorHost *window);
    EditorHost *editorWindow() const;

    void Add(const FileQueueItemPtr &item);
    // Starts the next step; with none left, closes the progress window.
    void Next();
    // The work shown is over (a failure is about to be told): the progress window goes.
    void CloseProgress();
    // A progress window over parent, its bar from 0 to the steps waiting now.
    void OpenProgress(const QString &title, QWidget *parent);

    bool idle() const { return !mRunning; }

    // Asked before each file step (not a callback step): true passes it over
    // unstarted, as the owner does with the rest of a change whose earlier step failed.
    std::function<bool()> passOver;
    qsizetype waiting() const { return qsizetype(mSteps.size()); }
    FileQueueProgressWindow *progressWindow() const { return mProgress; }

private:
    std::deque<FileQueueItemPtr> mSteps;
    QPointer<QObject> mEditorWindow;
    QPointer<FileQueueProgressWindow> mProgress;
    qsizetype mProgressSize = 0;
    bool mRunning = false;
};
