#include "navigator/inspectors/controller/MorvantisPasswordInspector.h"

#include "common/SystemHooks.h"
#include "common/colors/ColorExtensions.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/display/RoundedPlacard.h"
#include "controls/drawing/Pictures.h"
#include "device/controller/Morvantis.h"
#include "transport/webdav/MVWebDAVSocket.h"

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
    setFixedSize(536, 368);
    auto *placard = new RoundedPlacard(this);
    placard->setObjectName(QStringLiteral("MainPlacard"));
    placard->setGeometry(12, 12, 512, 336);
    auto place = [placard](QWidget *control, const char *name, int x, int y, int w, int h) {
        control->setParent(placard);
        control->setObjectName(QLatin1String(name));
        control->setGeometry(x - 12, y - 12, w, h);
    };

    mLockIcon = new QLabel;
    mLockIcon->setAccessibleName(QStringLiteral("Lock"));
    mLockIcon->setAlignment(Qt::AlignCenter);
    place(mLockIcon, "LockIcon", 220, 43, 96, 128);

    mPasswordLabel = CentredLabel(QStringLiteral("Password Required"), QStringLiteral("Password Required"));
    QFont bold = mPasswordLabel->font();
    bold.setBold(true);
    mPasswordLabel->setFont(bold);
    place(mPasswordLabel, "PasswordLabel", 32, 201, 472, 20);

    mPasswordField = new QLineEdit;
    mPasswordField->setEchoMode(QLineEdit::Password);
    mPasswordField->setAccessibleName(QStringLiteral("Password"));
    mPasswordLabel->setBuddy(mPasswordField);
    place(mPasswordField, "PasswordField", 191, 233, 160, 22);

    mIncorrectLabel = CentredLabel(QStringLiteral("Password incorrect.  Please try again."),
                                   QStringLiteral("Password incorrect"));
    place(mIncorrectLabel, "IncorrectLabel", 32, 267, 472, 20);
    mIncorrectLabel->hide();
    // Any other failure of the test read: the password may well be right.
    mCheckFailedLabel = CentredLabel(QString(), QStringLiteral("Password not checked"));
    place(mCheckFailedLabel, "CheckFailedLabel", 32, 267, 472, 20);
    mCheckFailedLabel->hide();

    mCancelButton = new SuperPushButton(QStringLiteral("Cancel"));
    mCancelButton->setAutoDefault(false);
    place(mCancelButton, "CancelButton", 332, 308, 80, 20);
    mOKButton = new SuperPushButton(QStringLiteral("OK"));
    mOKButton->setDefault(true);
    mOKButton->setEnabled(false);
    place(mOKButton, "OKButton", 424, 308, 80, 20);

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
        if (ours && event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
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

void MorvantisPasswordInspector::InitializeInspector(Device *device)
{
    // A kept pane keeps its field, its OK state and its failure line.
    mMorvantis = qobject_cast<Morvantis *>(device);
    mPasswordField->setFocus();
    QPalette palette = mIncorrectLabel->palette();
    palette.setColor(QPalette::WindowText, ColorExtensions::UIColor(kSystemRed));
    mIncorrectLabel->setPalette(palette);
    mCheckFailedLabel->setPalette(palette);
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

void MorvantisPasswordInspector::CancelButton_Pressed()
{
    if (InspectorHost *host = inspectorHost())
        host->ShowInspectorTab(0);
}

void MorvantisPasswordInspector::TryPassword()
{
    mPasswordField->selectAll();
    if (!mMorvantis)
        return;
    // Replaced before the answer is known: later requests carry them either way.
    mMorvantis->setHttpAuthCache(MVWebDAVSocket::Credentials(mPasswordField->text()));
    mMorvantis->GetDirectoryListingFromPath(QString(), kShowsFolder, this,
                                            QVariant::fromValue(DeviceRef(mMorvantis)));
}

bool MorvantisPasswordInspector::AnswersBoundDevice(const QVariant &userData) const
{
    if (userData.metaType() != QMetaType::fromType<DeviceRef>())
        return false;
    const DeviceRef sentFor = userData.value<DeviceRef>();
    return sentFor && sentFor == mMorvantis;
}

void MorvantisPasswordInspector::FILE_ReceiveACK(const QString &, qint64, const QVariant &)
{ }

void MorvantisPasswordInspector::FILE_ReceiveDirectoryItem(const QString &path, const QDateTime &, qint64, bool,
                                                           const QVariant &userData)
{
    // The end of the listing: the controller took the credentials.
    if (!path.isEmpty() || !AnswersBoundDevice(userData))
        return;
    ShowLock(true);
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

void MorvantisPasswordInspector::UnlockedTimer()
{
    if (InspectorHost *host = inspectorHost())
        host->ShowInspectorForSelectedItem();
}

Morvantis *MorvantisPasswordInspector::morvantis() const
{
    return mMorvantis;
}
