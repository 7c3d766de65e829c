/*
 * Asks for a controller's password and tests it by reading a folder on the device with it. OK
 * gives the typed password to the device as its HTTP credentials and requests a listing; the
 * answer comes back through the FILE_ callbacks, together with the device reference sent along as
 * user data. The end of the listing opens the lock picture and, after a delay, has the host show
 * the selected item again. An error shows one of two messages instead. Answers for a device that
 * is no longer bound are dropped.
 */
#include "navigator/inspectors/controller/MorvantisPasswordInspector.h"

#include "common/SystemHooks.h"
#include "common/colors/ColorExtensions.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/display/RoundedPlacard.h"
#include "controls/drawing/Pictures.h"
#include "device/controller/Morvantis.h"
#include "transport/webdav/MVWebDAVSocket.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QTimer>

namespace {

constexpr int kSystemRed = 40;
const QLatin1String kShowsFolder("shows/");

// The device a test read was sent for travels as its user data.
using DeviceRef = QPointer<Morvantis>;

QLabel *CentredLabel(const QString &text, const QString &accessible)
{
    auto *label = new QLabel(text);
    label->setAccessibleDescription(accessible);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}

} // namespace

MorvantisPasswordInspector::MorvantisPasswordInspector(QWidget *parent)
    : InspectorPane(parent)
    , mDeferredCall([this](int delayMs, std::function<void()> action) {
        // The pane is the timer's context object, so Qt drops a pending action if the pane is
        // destroyed first.
        QTimer::singleShot(delayMs, this, std::move(action));
    })
{
    setPaneClass(QStringLiteral("MorvantisPasswordInspector"));
    setAccessibleName(QStringLiteral("Password"));
    BuildControls();
}

MorvantisPasswordInspector::~MorvantisPasswordInspector() = default;

void MorvantisPasswordInspector::BuildControls()
{
    // The design's 536 x 368 where the pane has room; a narrower pane wraps
    // the texts, and the page grows down rather than wider than the pane.
    resize(536, 368);
    auto *pane = new QVBoxLayout(this);
    pane->setContentsMargins(12, 12, 12, 20);
    auto *placard = new RoundedPlacard(this);
    placard->setObjectName(QStringLiteral("MainPlacard"));
    pane->addWidget(placard);
    auto *column = new QVBoxLayout(placard);
    column->setContentsMargins(20, 31, 20, 20);
    column->setSpacing(0);
    // Makes the placard the parent at once. The two message labels do not use this, as they belong
    // to a container of their own.
    auto named = [placard](QWidget *control, const char *name) {
        control->setParent(placard);
        control->setObjectName(QLatin1String(name));
    };

    mLockIcon = new QLabel;
    mLockIcon->setAccessibleName(QStringLiteral("Lock"));
    mLockIcon->setAlignment(Qt::AlignCenter);
    named(mLockIcon, "LockIcon");
    mLockIcon->setFixedSize(96, 128);
    column->addWidget(mLockIcon, 0, Qt::AlignHCenter);
    column->addSpacing(30);

    mPasswordLabel = CentredLabel(QStringLiteral("Password Required"), QStringLiteral("Password Required"));
    QFont bold = mPasswordLabel->font();
    bold.setBold(true);
    mPasswordLabel->setFont(bold);
    named(mPasswordLabel, "PasswordLabel");
    column->addWidget(mPasswordLabel);
    column->addSpacing(12);

    mPasswordField = new QLineEdit;
    mPasswordField->setEchoMode(QLineEdit::Password);
    mPasswordField->setAccessibleName(QStringLiteral("Password"));
    mPasswordLabel->setBuddy(mPasswordField);
    named(mPasswordField, "PasswordField");
    mPasswordField->setFixedSize(160, 22);
    column->addWidget(mPasswordField, 0, Qt::AlignHCenter);
    column->addSpacing(12);

    // One of the two messages at a time, in the same place.
    auto *messages = new QWidget(placard);
    // Keeps room for one line while both messages are hidden, so the buttons do not move when a
    // short message appears.
    messages->setMinimumHeight(20);
    auto *messageColumn = new QVBoxLayout(messages);
    messageColumn->setContentsMargins(0, 0, 0, 0);
    mIncorrectLabel = CentredLabel(QStringLiteral("Password incorrect.  Please try again."),
                                   QStringLiteral("Password incorrect"));
    mIncorrectLabel->setParent(messages);
    mIncorrectLabel->setObjectName(QStringLiteral("IncorrectLabel"));
    mIncorrectLabel->setWordWrap(true);
    mIncorrectLabel->hide();
    messageColumn->addWidget(mIncorrectLabel);
    // Any other failure of the test read: the password may well be right.
    mCheckFailedLabel = CentredLabel(QString(), QStringLiteral("Password not checked"));
    mCheckFailedLabel->setParent(messages);
    mCheckFailedLabel->setObjectName(QStringLiteral("CheckFailedLabel"));
    mCheckFailedLabel->setWordWrap(true);
    mCheckFailedLabel->hide();
    messageColumn->addWidget(mCheckFailedLabel);
    column->addWidget(messages);
    column->addSpacing(21);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    mCancelButton = new SuperPushButton(QStringLiteral("Cancel"));
    mCancelButton->setAutoDefault(false);
    named(mCancelButton, "CancelButton");
    mCancelButton->setFixedSize(80, 20);
    buttons->addWidget(mCancelButton);
    mOKButton = new SuperPushButton(QStringLiteral("OK"));
    mOKButton->setDefault(true);
    // Matches the empty field. From here on PasswordField_TextChanged alone keeps the two in step.
    mOKButton->setEnabled(false);
    named(mOKButton, "OKButton");
    mOKButton->setFixedSize(80, 20);
    buttons->addWidget(mOKButton);
    column->addLayout(buttons);
    column->addStretch(1);
    FollowLayoutHeight(368);

    // The Tab key goes from the field to OK and then to Cancel, although Cancel stands to the left
    // and was parented first.
    setTabOrder(mPasswordField, mOKButton);
    setTabOrder(mOKButton, mCancelButton);

    connect(mPasswordField, &QLineEdit::textChanged, this, &MorvantisPasswordInspector::PasswordField_TextChanged);
    // Return presses OK only while it is enabled.
    connect(mPasswordField, &QLineEdit::returnPressed, this, [this] {
        if (mOKButton->isEnabled())
            OKButton_Pressed();
    });
    mPasswordField->installEventFilter(this);
    connect(mOKButton, &QPushButton::clicked, this, &MorvantisPasswordInspector::OKButton_Pressed);
    connect(mCancelButton, &QPushButton::clicked, this, &MorvantisPasswordInspector::CancelButton_Pressed);
    ShowLock(false);
}

bool MorvantisPasswordInspector::eventFilter(QObject *watched, QEvent *event)
{
    // Return and Escape belong to the field before the inspector area's Apply
    // and Cancel shortcuts, which have nothing to do for this pane.
    if (watched == mPasswordField
        && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool ours = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
        // Accepting a ShortcutOverride tells Qt that the focused widget wants the key. It then
        // arrives as an ordinary KeyPress and does not trigger a shortcut.
        if (ours && event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        // Only Escape is acted on here. The KeyPress of Return goes on to the line edit, whose
        // returnPressed signal leads to OK.
        if (key == Qt::Key_Escape && event->type() == QEvent::KeyPress) {
            CancelButton_Pressed();
            return true;
        }
    }
    return InspectorPane::eventFilter(watched, event);
}

void MorvantisPasswordInspector::ShowLock(bool unlocked)
{
    // The picture registry takes the dark twin in the dark appearance.
    const QString name = unlocked ? QStringLiteral("Password_Unlock") : QStringLiteral("Password_Lock");
    mLockIcon->setProperty("pictureName", name);
    Pictures::SetPixmap(mLockIcon, name);
}

// A null device, or one of another type, leaves the pane unbound: TryPassword then sends nothing,
// and no answer is accepted.
void MorvantisPasswordInspector::InitializeInspector(Device *device)
{
    // A kept pane keeps its field, its OK state and its failure line.
    mMorvantis = qobject_cast<Morvantis *>(device);
    mPasswordField->setFocus();
    QPalette palette = mIncorrectLabel->palette();
    // Looked up again at each binding, and the one palette serves both messages.
    palette.setColor(QPalette::WindowText, ColorExtensions::UIColor(kSystemRed));
    mIncorrectLabel->setPalette(palette);
    mCheckFailedLabel->setPalette(palette);
    // A kept pane may still show the open lock of an earlier success.
    ShowLock(false);
}

void MorvantisPasswordInspector::PasswordField_TextChanged()
{
    mOKButton->setEnabled(!mPasswordField->text().isEmpty());
}

void MorvantisPasswordInspector::OKButton_Pressed()
{
    TryPassword();
}

// Also reached by Escape in the field.
void MorvantisPasswordInspector::CancelButton_Pressed()
{
    if (InspectorHost *host = inspectorHost())
        host->ShowInspectorTab(0);
}

void MorvantisPasswordInspector::TryPassword()
{
    // Selected before the answer comes, so that after a refusal the next keystroke replaces the
    // whole password.
    mPasswordField->selectAll();
    if (!mMorvantis)
        return;
    // Replaced before the answer is known: later requests carry them either way.
    mMorvantis->setHttpAuthCache(MVWebDAVSocket::Credentials(mPasswordField->text()));
    mMorvantis->GetDirectoryListingFromPath(QString(), kShowsFolder, this,
                                            QVariant::fromValue(DeviceRef(mMorvantis)));
}

// The type is checked first because value() would turn foreign user data into a null reference
// without any sign. The reference itself is tested too, since two null pointers compare equal: if
// the device was deleted while the request ran, both sides would be null and the late answer would
// be accepted.
bool MorvantisPasswordInspector::AnswersBoundDevice(const QVariant &userData) const
{
    if (userData.metaType() != QMetaType::fromType<DeviceRef>())
        return false;
    const DeviceRef sentFor = userData.value<DeviceRef>();
    return sentFor && sentFor == mMorvantis;
}

// Nothing is decided here: success is read from the end of the listing and failure from
// FILE_ReceiveError.
void MorvantisPasswordInspector::FILE_ReceiveACK(const QString &, qint64, const QVariant &)
{ }

// Entries with a path are ignored, since the contents of the folder do not matter. An empty path
// marks the end and is the one call that counts.
void MorvantisPasswordInspector::FILE_ReceiveDirectoryItem(const QString &path, const QDateTime &, qint64, bool,
                                                           const QVariant &userData)
{
    // The end of the listing: the controller took the credentials.
    if (!path.isEmpty() || !AnswersBoundDevice(userData))
        return;
    ShowLock(true);
    // Makes the action do nothing if the pane is gone by then, however mDeferredCall carries it
    // out.
    QPointer<MorvantisPasswordInspector> self(this);
    mDeferredCall(kUnlockedDelayMs, [self] {
        if (self)
            self->UnlockedTimer();
    });
}

void MorvantisPasswordInspector::FILE_ReceiveObjectData(const QVariant &, const QVariant &)
{ }

void MorvantisPasswordInspector::FILE_ReceiveError(qint64 code, const QString &, const QVariant &userData)
{
    if (AnswersBoundDevice(userData))
        ShowFailure(code);
}

// Only kRefused says that the password is wrong, and only then does it beep. Any other code is
// shown with its number, so 500 reads "The password could not be checked (error 500)." Each branch
// hides the other label, so the two messages never stand together.
void MorvantisPasswordInspector::ShowFailure(qint64 code)
{
    if (code == kRefused) {
        mCheckFailedLabel->hide();
        mIncorrectLabel->show();
        SystemHooks::Beep();
        return;
    }
    mIncorrectLabel->hide();
    mCheckFailedLabel->setText(QStringLiteral("The password could not be checked (error %1).").arg(code));
    mCheckFailedLabel->show();
}

// Leaves the choice of page to the host, which looks at the selected item again now that the
// device has accepted the credentials.
void MorvantisPasswordInspector::UnlockedTimer()
{
    if (InspectorHost *host = inspectorHost())
        host->ShowInspectorForSelectedItem();
}

// Null while unbound and after the device has been deleted.
Morvantis *MorvantisPasswordInspector::morvantis() const
{
    return mMorvantis;
}
