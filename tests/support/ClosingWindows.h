// Windows that answer a close as a quit meets them: one that closes, one that
// refuses (edits it cannot apply), one that defers until its stores are done
// and then closes itself; and a recorder of the program's end.
#pragma once

#include "controls/actions/QuitWhenClosed.h"

#include <QCloseEvent>
#include <QTimer>
#include <QWidget>

namespace TestSupport {

class ClosingWindow : public QWidget
{
public:
    enum class Answer { Closes, Refuses, Defers };

    explicit ClosingWindow(Answer answer)
        : mAnswer(answer)
    {
        setWindowTitle(answer == Answer::Closes ? "closes" : answer == Answer::Refuses ? "refuses" : "defers");
    }

    int closes = 0;

    // The deferred close's stores are done: it closes itself, as it said.
    void FinishStores()
    {
        mBusy = false;
        QTimer::singleShot(0, this, [this] { close(); });
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closes;
        if (mAnswer == Answer::Refuses || (mAnswer == Answer::Defers && mBusy)) {
            event->ignore();
            if (mAnswer == Answer::Defers)
                QuitWhenClosed::Deferred(this);
            return;
        }
        QWidget::closeEvent(event);
    }

private:
    Answer mAnswer;
    bool mBusy = true;
};

// Counts the program's ends while it lives; the exit comes back after.
class RecordedEnding
{
public:
    RecordedEnding()
    {
        QuitWhenClosed::SetEnding([this] { ++ends; });
    }
    ~RecordedEnding() { QuitWhenClosed::SetEnding(nullptr); }
    RecordedEnding(const RecordedEnding &) = delete;
    RecordedEnding &operator=(const RecordedEnding &) = delete;

    int ends = 0;
};

} // namespace TestSupport
