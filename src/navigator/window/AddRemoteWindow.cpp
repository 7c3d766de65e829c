#include "navigator/window/AddRemoteWindow.h"

#include "common/values/Variant.h"
#include "controls/buttons/SuperPushButton.h"
#include "device/Device.h"
#include "device/values/ValueController.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

constexpr qint64 kHighestPort = 65535;

QPointer<AddRemoteWindow> sOpen;

const QRegularExpression &PrefixStripper()
{
    static const QRegularExpression pattern(QStringLiteral("^(?:https?://)?([^/]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression &HostName()
{
    static const QRegularExpression pattern(
        QStringLiteral("^(([a-zA-Z]{1})|([a-zA-Z]{1}[a-zA-Z]{1})|([a-zA-Z]{1}[0-9]{1})|([0-9]{1}[a-zA-Z]{1})|"
                       "([a-zA-Z0-9][-_\\.a-zA-Z0-9]{1,61}[a-zA-Z0-9]))\\.([a-zA-Z]{2,13}|"
                       "[a-zA-Z0-9-]{2,30}\\.[a-zA-Z]{2,3})$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

QLabel *MakeLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    return label;
}

} // namespace

AddRemoteWindow *AddRemoteWindow::Instance(QWidget *parent)
{
    if (!sOpen)
        sOpen = new AddRemoteWindow(parent);
    return sOpen;
}

AddRemoteWindow::AddRemoteWindow(QWidget *parent)
    : QDialog(parent, Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , mIPField(new QLineEdit(this))
    , mPortField(new QLineEdit(this))
    , mCancel(new SuperPushButton(QStringLiteral("Cancel"), this))
    , mOK(new SuperPushButton(QStringLiteral("Add"), this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Add Remote Morvantis"));
    setAccessibleName(windowTitle());
    setFixedSize(450, 219);

    QLabel *title = MakeLabel(QStringLiteral("Add External Device"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    QLabel *explanation = MakeLabel(
        QStringLiteral("Use this function to add a device that is not discoverable on the local network (typically "
                       "because the address is external, or there is no multicast path to the device)."),
        this);
    explanation->setWordWrap(true);
    mIPField->setPlaceholderText(QStringLiteral("IP Address or Host"));
    mIPField->setAccessibleName(QStringLiteral("Address"));
    mPortField->setPlaceholderText(QStringLiteral("Optional"));
    mPortField->setAccessibleName(QStringLiteral("Port"));
    mPortField->setMaximumWidth(90);
    mOK->setDefault(true);
    mOK->setAutoDefault(true);
    mCancel->setAutoDefault(false);

    auto *fields = new QGridLayout;
    fields->addWidget(MakeLabel(QStringLiteral("Address:"), this), 0, 0);
    fields->addWidget(mIPField, 0, 1);
    fields->addWidget(MakeLabel(QStringLiteral("Port:"), this), 1, 0);
    fields->addWidget(mPortField, 1, 1, Qt::AlignLeft);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(mCancel);
    buttons->addWidget(mOK);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(explanation);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(mIPField, &QLineEdit::textChanged, this, &AddRemoteWindow::UpdateControls);
    // A port no device can listen on disables Add as well.
    connect(mPortField, &QLineEdit::textChanged, this, &AddRemoteWindow::UpdateControls);
    connect(mCancel, &SuperPushButton::Pressed, this, &QDialog::reject);
    connect(mOK, &SuperPushButton::Pressed, this, &AddRemoteWindow::OKButton_Pressed);
    UpdateControls();
}

QString AddRemoteWindow::WorkingAddress(const QString &text)
{
    const QRegularExpressionMatch match = PrefixStripper().match(text);
    return match.hasMatch() ? match.captured(1) : text;
}

bool AddRemoteWindow::IsAcceptableAddress(const QString &text)
{
    const QString address = WorkingAddress(text);
    return HostName().match(address).hasMatch() || ValueController::ValidateIPAddress(address);
}

qint64 AddRemoteWindow::PortNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    qint64 port = 0;
    for (const QChar c : trimmed) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        port = port * 10 + (c.unicode() - '0');
        if (port > kHighestPort)
            return kHighestPort + 1; // too large either way; no overflow on a long text
    }
    return port;
}

QString AddRemoteWindow::NormalisedAddress(const QString &address, const QString &port)
{
    QString working = WorkingAddress(address);
    const qint64 number = PortNumber(port);
    if (number != 0 && number != 80)
        working += QLatin1Char(':') + QString::number(number);
    return working;
}

Device *AddRemoteWindow::FindDeviceAtAddress(const QList<std::shared_ptr<Device>> &devices, const QString &address)
{
    for (const std::shared_ptr<Device> &device : devices) {
        if (device && Variant::ToString(device->externalAddress->value()).compare(address, Qt::CaseInsensitive) == 0)
            return device.get();
    }
    return nullptr;
}

void AddRemoteWindow::UpdateControls()
{
    mOK->setEnabled(IsAcceptableAddress(mIPField->text()) && PortNumber(mPortField->text()) <= kHighestPort);
}

void AddRemoteWindow::OKButton_Pressed()
{
    if (!mOK->isEnabled() || WorkingAddress(mIPField->text()).isEmpty())
        return;
    const QString address = NormalisedAddress(mIPField->text(), mPortField->text());
    // The same address twice selects the device already listed.
    if (!(mExisting && mExisting(address)) && mAdd)
        mAdd(address);
    accept();
}
