// The window's queue of file operations (one at a time; the next starts on a
// deferred call), its progress window and the folder upload: a tree copied
// under a temporary name and moved to its own name only when every step went
// well.
#include "editor/window/EditorWindow.h"

#include "controls/progress/AsyncProgressWindow.h"
#include "editor/FolderUpload.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

void EditorWindow::AsyncAdd(const std::shared_ptr<AsyncItem> &item, bool atFront)
{
    if (!item)
        return;
    item->setEditorWindow(this);
    if (atFront)
        mAsyncQueue.push_front(item);
    else
        mAsyncQueue.push_back(item);
    AsyncContinue(false);
}

void EditorWindow::AsyncContinue(bool finished)
{
    if (mAsyncRunning && !finished)
        return;
    auto startNext = [this] {
        if (mAsyncQueue.empty()) {
            mAsyncRunning = false;
            if (mAsyncWindow) {
                mAsyncWindow->close();
                mAsyncWindow->deleteLater();
                mAsyncWindow = nullptr;
            }
            emit AsyncIdle();
            return;
        }
        const std::shared_ptr<AsyncItem> item = mAsyncQueue.front();
        mAsyncQueue.pop_front();
        if (mAsyncWindow)
            mAsyncWindow->SetProgressValue(mAsyncQueueSize - qint64(mAsyncQueue.size()));
        mAsyncRunning = true;
        item->Start();
    };
    if (!finished) {
        startNext();
        return;
    }
    if (mAsyncStartPending)
        return;
    mAsyncStartPending = true;
    QTimer::singleShot(0, this, [this, startNext] {
        mAsyncStartPending = false;
        startNext();
    });
}

void EditorWindow::AsyncOpenProgressModal(const QString &title, QWidget *parent)
{
    // An idle queue has nothing to show, and nothing would close the window.
    if (asyncIdle() && !mAsyncWindow)
        return;
    const bool created = !mAsyncWindow;
    if (created) {
        mAsyncWindow = new AsyncProgressWindow(this);
        mAsyncWindow->setWindowModality(Qt::WindowModal);
    }
    mAsyncWindow->TitleLabel()->setText(title);
    mAsyncQueueSize = qint64(mAsyncQueue.size()) - 1;
    if (!parent)
        parent = QApplication::activeWindow() ? QApplication::activeWindow() : this;
    mAsyncWindow->PlaceOver(parent);
    mAsyncWindow->SetProgressValue(0);
    mAsyncWindow->SetProgressMaximum(mAsyncQueueSize);
    if (created)
        mAsyncWindow->show();
}

// ---- Folder upload

void EditorWindow::AsyncUpload(const QString &localPath, const QString &remotePath, AsyncItem::CallbackDelegate done)
{
    FolderUpload::Queue(this, localPath, remotePath, std::move(done));
}
