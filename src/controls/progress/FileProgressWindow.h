// The look both file-progress windows share: one line naming the work and one
// determinate progress bar, in a 500 by 92 modal dialog titled "File Progress".
// The owner of a queue opens it (window-modal, open()), sets the bar as it
// starts each queued operation, and closes it when the queue is empty.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

class FileProgressWindow : public QDialog
{
public:
    QLabel *TitleLabel() const { return mTitleLabel; }
    QProgressBar *Progress() const { return mProgress; }

    // A maximum of 0 or below (one or no operation waiting) shows an empty bar,
    // not the busy indicator Qt shows for an empty range.
    void SetProgressMaximum(qint64 maximum);
    void SetProgressValue(qint64 value);
    // Top at a quarter of the parent window's height, centred across its
    // width: the window's inside (without the frame that the window system
    // adds) placed from its parent's inside.
    void PlaceOver(const QWidget *parent);

protected:
    explicit FileProgressWindow(QWidget *parent);

private:
    QLabel *mTitleLabel = nullptr;
    QProgressBar *mProgress = nullptr;
};
