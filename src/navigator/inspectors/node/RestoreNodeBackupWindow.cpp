/*
 * Builds a dialog of three exclusive choices and turns the checked one into a number for its
 * signal. The constructor registers each radio button in a button group under an id from 1 to 3,
 * and SelectedScope reads the checked id back, so the group is where the choice is kept. The event
 * filter makes a press on an explanation act on the button above it. Confirming copies the file
 * and the scope, closes the dialog and emits the signal last.
 */
#include "navigator/inspectors/node/RestoreNodeBackupWindow.h"

#include "controls/SuperRadioButton.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/containers/WindowFit.h"
#include "navigator/inspectors/node/NodePaneParts.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

// CustomizeWindowHint turns off the default title bar hints, so the window asks for a title but no
// close button.
RestoreNodeBackupWindow::RestoreNodeBackupWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Restore Node Backup"));
    setAccessibleName(windowTitle());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 20, 20);
    layout->setSpacing(0);
    mTitleLabel = new QLabel(QStringLiteral("What would you like to restore from this Backup File:"), this);
    layout->addWidget(mTitleLabel);
    layout->addSpacing(12);

    mScopes = new QButtonGroup(this);
    // The last parameter is a reference to a member pointer: the lambda fills in the label there
    // and returns the button for the caller to store.
    const auto choice = [&](const QString &caption, const QString &explanation, int scope, QLabel *&label) {
        auto *button = new SuperRadioButton(caption, this);
        mScopes->addButton(button, scope);
        label = new QLabel(explanation, this);
        label->setFont(NodePaneParts::SmallFont());
        label->setContentsMargins(23, 0, 0, 0);
        // A QLabel has no clicked signal, so presses on it reach the dialog through eventFilter.
        label->installEventFilter(this);
        layout->addSpacing(8);
        layout->addWidget(button);
        layout->addWidget(label);
        return button;
    };
    mEverythingButton = choice(QStringLiteral("Everything"),
                               QStringLiteral("Includes Device Name, IP Settings, and all Module Configurations"), 1,
                               mEverythingLabel);
    mEverythingExceptIPButton = choice(QStringLiteral("Everything except for IP Settings"),
                                       QStringLiteral("Includes Device Name, and all Module Configurations"), 2,
                                       mEverythingExceptIPLabel);
    mModulesOnlyButton
        = choice(QStringLiteral("Modules Only"), QStringLiteral("Includes all Module Configurations"), 3, mModulesOnlyLabel);
    // An exclusive group does not let the user uncheck its checked button, so from here on some
    // choice stands and the scope starts as 1.
    mEverythingButton->setChecked(true);
    layout->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    mCancelButton = new SuperPushButton(QStringLiteral("Cancel"), this);
    mOKButton = new SuperPushButton(QStringLiteral("Restore"), this);
    for (QPushButton *button : { mCancelButton, mOKButton }) {
        button->setMinimumWidth(80);
        buttons->addWidget(button);
    }
    mOKButton->setDefault(true);
    layout->addLayout(buttons);
    connect(mCancelButton, &QPushButton::clicked, this, &RestoreNodeBackupWindow::CancelButton_Pressed);
    connect(mOKButton, &QPushButton::clicked, this, &RestoreNodeBackupWindow::OKButton_Pressed);

    // The designed size, or what the texts need on one line, no wider than
    // the screen; there (800 x 600 at twice the scale) the texts wrap and the
    // height follows them.
    const int width = std::min(std::max(442, layout->sizeHint().width()), WindowFit::RoomWidth(this));
    // Wrapping is turned on only after the width was measured, because a wrapping label no longer
    // asks for its one-line width. A hint of 500 with room for 460 gives 460; a hint of 300 gives
    // 442.
    for (QLabel *label : { mTitleLabel, mEverythingLabel, mEverythingExceptIPLabel, mModulesOnlyLabel })
        label->setWordWrap(true);
    // Drops the size hints cached while the labels stood on one line; the height below has to come
    // from the wrapped texts.
    layout->invalidate();
    // The largest of the three heights wins: with a hint of 210 and 260 needed at this width, the
    // window is 260 high, not 236.
    setFixedSize(width, std::max({ 236, layout->sizeHint().height(), layout->totalHeightForWidth(width) }));

    setTabOrder(mCancelButton, mOKButton);
    setTabOrder(mOKButton, mEverythingButton);
    setTabOrder(mEverythingButton, mEverythingExceptIPButton);
    setTabOrder(mEverythingExceptIPButton, mModulesOnlyButton);
}

RestoreNodeBackupWindow::~RestoreNodeBackupWindow() = default;

qint64 RestoreNodeBackupWindow::SelectedScope() const
{
    // The group answers -1 when nothing is checked. That becomes 0, an id no button has.
    const int id = mScopes->checkedId();
    return id < 0 ? 0 : id;
}

bool RestoreNodeBackupWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // A press on an explanation selects its choice.
        const std::pair<QObject *, QRadioButton *> labels[] = { { mEverythingLabel, mEverythingButton },
                                                                { mEverythingExceptIPLabel, mEverythingExceptIPButton },
                                                                { mModulesOnlyLabel, mModulesOnlyButton } };
        for (const auto &[label, button] : labels) {
            if (watched == label) {
                button->setChecked(true);
                // False lets the label still receive the press; the filter only adds the
                // selection.
                return false;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RestoreNodeBackupWindow::CancelButton_Pressed()
{
    reject();
}

void RestoreNodeBackupWindow::OKButton_Pressed()
{
    // Closed before the restore and its messages: none stands over a Cancel
    // of this window's (a reader's press on it ended the program).
    if (mRaised)
        return;
    // Set before accept and not reset in this class, so a second activation stops at the test
    // above and one window raises one restore at most.
    mRaised = true;
    // Both values are taken before the window closes, so what is emitted is what stood when the
    // button was pressed.
    const QString chosen = file;
    const qint64 scope = SelectedScope();
    accept();
    emit RestoreBackup(chosen, scope);
}
