/*
 * Builds the shared dialog's two rows and maps 64-bit counts onto an int progress bar.
 * SetProgressValue clamps to the range that SetProgressMaximum last set, so the maximum has to
 * come first.
 */
#include "controls/progress/FileProgressWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <limits>

namespace {

constexpr int kMargin = 20;
constexpr int kRowHeight = 20;
constexpr int kRowGap = 12;

} // namespace

FileProgressWindow::FileProgressWindow(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("File Progress"));
    setModal(true);
    resize(500, 92);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);

    mTitleLabel = new QLabel(QStringLiteral("Please wait..."), this);
    mTitleLabel->setFixedHeight(kRowHeight);
    mTitleLabel->setTextInteractionFlags(Qt::NoTextInteraction);

    mProgress = new QProgressBar(this);
    mProgress->setAccessibleName(QStringLiteral("Progress"));
    mProgress->setFixedHeight(kRowHeight);
    mProgress->setRange(0, 100);
    mProgress->setValue(0);
    mProgress->setTextVisible(false);

    // Anchored to the left and top: resizing leaves both where they are.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, 0);
    layout->setSpacing(kRowGap);
    layout->addWidget(mTitleLabel);
    layout->addWidget(mProgress);
    layout->addStretch(1);
    setTabOrder(mTitleLabel, mProgress);
}

void FileProgressWindow::SetProgressMaximum(qint64 maximum)
{
    if (maximum <= 0) {
        // Until a new maximum is set, a value of 1 or more fills this bar.
        mProgress->setRange(0, 1);
        mProgress->setValue(0);
        return;
    }
    // A larger maximum is cut to the int limit, not scaled.
    mProgress->setRange(0, int(qMin<qint64>(maximum, std::numeric_limits<int>::max())));
}

void FileProgressWindow::SetProgressValue(qint64 value)
{
    mProgress->setValue(int(qBound(qint64(mProgress->minimum()), value, qint64(mProgress->maximum()))));
}

void FileProgressWindow::PlaceOver(const QWidget *parent)
{
    const QRect inside = parent->window()->geometry();
    const int top = int(inside.top() + inside.height() / 4.0);
    // A parent inside at left 100, 1000 wide, puts a 500-wide window at 100 + 500 - 250 = 350.
    const int left = int(inside.left() + inside.width() / 2.0 - width() / 2.0);
    // move() would place the frame's corner there.
    setGeometry(left, top, width(), height());
}
