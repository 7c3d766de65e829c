/*
 * Checks a show name as it is typed and emits it with the controller and the starting name. Each
 * text change runs NameField_TextChanged, which sets the OK button and opens or collapses a
 * warning band; the band's HeightChanged signal in turn resizes the fixed-size dialog. Create and
 * rename share this path and differ only in title and button text, so the receiver has to tell
 * them apart by other means, such as the starting name.
 */
#include "navigator/devicelist/NewOrRenameShowWindow.h"

#include "common/files/FileExtensions.h"
#include "device/controller/Morvantis.h"
#include "common/SystemHooks.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/drawing/Pictures.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The height with the warning band open. Collapsing the band takes off its 22, leaving 102.
constexpr int kDesignedHeight = 124;

} // namespace

NewOrRenameShowWindow::NewOrRenameShowWindow(Morvantis *controller, const QString &name, bool renameMode,
                                             QWidget *parent)
    : QDialog(parent)
    , mMorvantis(controller)
    , mOriginalName(name)
    , mRenameMode(renameMode)
{
    // Lets the pointer type in CreateOrRenameShow be carried by a queued connection.
    qRegisterMetaType<Morvantis *>();
    setWindowTitle(QStringLiteral("Create New Show"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(436, kDesignedHeight);

    mNameLabel = new QLabel(QStringLiteral("Show Name:"), this);
    mNameField = new QLineEdit(this);
    mNameLabel->setBuddy(mNameField);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(mNameLabel);
    nameRow->addSpacing(12);
    nameRow->addWidget(mNameField, 1);

    mWarningGroup = new CollapseGroup(this);
    mWarningIcon = new QLabel(mWarningGroup);
    mWarningIcon->setFixedSize(16, 16);
    Pictures::SetPixmap(mWarningIcon, QStringLiteral("Bullet_Exclamation"));
    mWarningIcon->setAccessibleName(QStringLiteral("Warning"));
    mWarningLabel = new QLabel(QStringLiteral("The characters \"+?`:;/\\\" are not allowed."), mWarningGroup);
    QFont small = mWarningLabel->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    mWarningLabel->setFont(small);
    mWarningLabel->setStyleSheet(QStringLiteral("color: rgb(233, 51, 51)"));
    auto *band = new QHBoxLayout(mWarningGroup);
    band->setContentsMargins(88, 2, 0, 4);
    band->setSpacing(4);
    band->addWidget(mWarningIcon);
    band->addWidget(mWarningLabel, 1);
    mWarningGroup->setFixedHeight(22);
    mWarningGroup->SetHeight(22);
    // A plain QLabel has no clicked signal, so clicks on the icon and the text are caught in
    // eventFilter.
    mWarningIcon->installEventFilter(this);
    mWarningLabel->installEventFilter(this);

    mCancelButton = new SuperPushButton(QStringLiteral("Cancel"), this);
    mOKButton = new SuperPushButton(QStringLiteral("Create"), this);
    mCancelButton->setFixedWidth(80);
    mOKButton->setFixedWidth(80);
    mOKButton->setDefault(true);
    mOKButton->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(mCancelButton);
    buttons->addSpacing(12);
    buttons->addWidget(mOKButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(8);
    layout->addLayout(nameRow);
    layout->addWidget(mWarningGroup);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // Connected before the first Collapse below, so that this collapse already shrinks the dialog.
    connect(mWarningGroup, &CollapseGroup::HeightChanged, this,
            [this](qint64) { setFixedHeight(kDesignedHeight - (mWarningGroup->isCollapsed() ? 22 : 0)); });
    connect(mNameField, &QLineEdit::textChanged, this, &NewOrRenameShowWindow::NameField_TextChanged);
    connect(mOKButton, &QPushButton::clicked, this, &NewOrRenameShowWindow::OKButton_Pressed);
    connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // The band starts collapsed: 102 high.
    mWarningGroup->Collapse(true);
    mNameField->setText(name);
    // Setting an empty text on an empty field emits no textChanged, so the check is run by hand.
    if (name.isEmpty())
        NameField_TextChanged();
    if (renameMode) {
        setWindowTitle(QStringLiteral("Rename Show '%1'").arg(name));
        mOKButton->setText(QStringLiteral("Rename"));
    }
}

void NewOrRenameShowWindow::NameField_TextChanged()
{
    const QString text = mNameField->text();
    if (FileExtensions::HasForbiddenCharacter(text)) {
        // Beeps only when the band is about to open, not on each further key while it is open. If
        // the user has clicked the band away, the next edit that leaves a forbidden character
        // beeps and opens it again.
        if (mWarningGroup->isCollapsed())
            SystemHooks::Beep();
        mWarningGroup->Collapse(false);
    } else {
        mWarningGroup->Collapse(true);
    }
    // Decided apart from the band, so clicking the warning away does not enable the button.
    mOKButton->setEnabled(FileExtensions::IsAcceptableName(text));
}

void NewOrRenameShowWindow::OKButton_Pressed()
{
    // The controller is held in a QPointer, so the receiver gets null if it was destroyed while
    // the dialog was open. Directly connected slots run before the dialog closes.
    emit CreateOrRenameShow(this, mMorvantis, mOriginalName, mNameField->text());
    accept();
}

bool NewOrRenameShowWindow::event(QEvent *event)
{
    // Runs at each activation, not just the first: coming back from another window selects the
    // whole name again, and typing then replaces it.
    if (event->type() == QEvent::WindowActivate) {
        mNameField->selectAll();
        mNameField->setFocus();
    }
    return QDialog::event(event);
}

bool NewOrRenameShowWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && (watched == mWarningIcon || watched == mWarningLabel))
        mWarningGroup->Collapse(true);
    // The click is passed on rather than swallowed; collapsing the band is only a side effect.
    return QDialog::eventFilter(watched, event);
}
