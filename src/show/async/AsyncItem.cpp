#include "show/async/AsyncItem.h"

#include "common/DebugExtensions.h"
#include "show/async/ShowFileHost.h"

#include <QTimer>
#include <exception>

AsyncItem::~AsyncItem() = default;

QString AsyncItem::Description() const
{
    return QString();
}

bool AsyncItem::Execute()
{
    return false;
}

void AsyncItem::Start()
{
    if (mState != State::Waiting)
        return; // an item runs once
    mSelf = shared_from_this();
    Attempt();
}

void AsyncItem::Attempt()
{
    const std::shared_ptr<AsyncItem> keep = shared_from_this();
    mState = State::Running;
    ++mAttempts;
    bool started = false;
    bool failed = false;
    try {
        started = Execute();
    } catch (const std::exception &error) {
        DebugExtensions::Log(Description() + QStringLiteral(": ") + QString::fromUtf8(error.what()));
        failed = true;
    }
    if (mState == State::Finished || (started && !failed))
        return;
    if (!failed && mAttempts < kStartAttempts) {
        // Whatever that attempt still answers is dropped until the next one starts.
        mState = State::Retrying;
        QTimer::singleShot(kStartRetryMs, this, [this] { Attempt(); });
        return;
    }
    DebugExtensions::Log(QStringLiteral("Could not start ") + Description());
    mState = State::Running;
    FILE_ReceiveError(kNotStarted, RequestPath(), QVariant());
    if (mState != State::Finished)
        Complete({}); // a kind that reports no errors still ends
}

void AsyncItem::Complete(const std::function<void()> &callDelegate)
{
    if (mState == State::Finished)
        return;
    mState = State::Finished;
    // This may be the last reference: the item goes when this call returns.
    const std::shared_ptr<AsyncItem> keep = std::move(mSelf);
    if (callDelegate)
        callDelegate();
    if (ShowFileHost *window = editorWindow())
        window->AsyncContinue(true);
}

ShowFileHost *AsyncItem::editorWindow() const
{
    return ShowFileHostOf(mEditorWindow);
}

void AsyncItem::setEditorWindow(ShowFileHost *window)
{
    mEditorWindow = ShowFileHostObject(window);
}

void AsyncItem::FILE_ReceiveACK(const QString &, qint64, const QVariant &) { }

void AsyncItem::FILE_ReceiveDirectoryItem(const QString &, const QDateTime &, qint64, bool, const QVariant &)
{ }

void AsyncItem::FILE_ReceiveError(qint64, const QString &, const QVariant &) { }

void AsyncItem::FILE_ReceiveObjectData(const QVariant &, const QVariant &) { }
