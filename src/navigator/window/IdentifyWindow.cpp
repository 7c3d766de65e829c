#include "navigator/window/IdentifyWindow.h"

#include "common/DebugExtensions.h"
#include "common/Exception.h"
#include "common/SystemHooks.h"
#include "common/values/Variant.h"
#include "controls/buttons/SuperPushButton.h"
#include "device/Touchscreen.h"
#include "device/controller/Morvantis.h"
#include "device/node/Node.h"
#include "transport/multicast/DravishDatagram.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr quint16 kLintraIdentifyOn = 0x492B; // "I+"
constexpr quint16 kLintraIdentifyOff = 0x492D; // "I-"

QPointer<IdentifyWindow> sOpen;

// "#IDEN|serial|1" or "|0"; empty when the serial holds "|" or NUL.
QString IdentifyText(Device *device, bool on)
{
    return DravishDatagram::ComposeDravishDatagram(QStringLiteral("IDEN"),
                                                   { device->serial, on ? QStringLiteral("1") : QStringLiteral("0") });
}

} // namespace

IdentifyWindow *IdentifyWindow::Instance(QWidget *parent)
{
    if (!sOpen)
        sOpen = new IdentifyWindow(parent);
    return sOpen;
}

IdentifyWindow::IdentifyWindow(QWidget *parent)
    : QDialog(parent, Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , mCaption(new QLabel(this))
    , mStop(new SuperPushButton(QStringLiteral("Stop"), this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Identify Morvantis"));
    setAccessibleName(windowTitle());
    setFixedSize(424, 81);
    mCaption->setText(QStringLiteral("The selected Morvantiss are in Identify Mode, which makes their LCD Displays "
                                     "and/or Power LEDs flash."));
    mCaption->setWordWrap(true);
    mCaption->setTextInteractionFlags(Qt::NoTextInteraction);
    mCaption->setAccessibleDescription(QStringLiteral("Identify caption"));
    mStop->setDefault(true);
    mStop->setAutoDefault(true);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(mCaption, 1);
    layout->addWidget(mStop, 0, Qt::AlignVCenter);
    connect(mStop, &SuperPushButton::Pressed, this, &QDialog::accept);
}

IdentifyWindow::~IdentifyWindow()
{
    // Closed without done() (the application quits): still stop the device.
    RaiseStopOnce();
}

Device *IdentifyWindow::device() const
{
    return mDevice.data();
}

void IdentifyWindow::setDevice(Device *device)
{
    mDevice = device;
}

void IdentifyWindow::done(int result)
{
    RaiseStopOnce();
    QDialog::done(result);
}

void IdentifyWindow::RaiseStopOnce()
{
    if (mStopRaised)
        return;
    mStopRaised = true;
    emit IdentifyStop(mDevice.data());
}

QString IdentifyWindow::CaptionFor(Device *device)
{
    if (dynamic_cast<Morvantis *>(device))
        return QStringLiteral("The selected Morvantis is in Identify Mode, which makes its LCD Display flash and/or "
                              "its Power LED flash Red/Blue.");
    if (dynamic_cast<Touchscreen *>(device))
        return QStringLiteral("The selected Veyra is in Identify Mode, which makes its LCD Display flash and its "
                              "Power LED flash Red/Blue.");
    if (dynamic_cast<Node *>(device))
        return QStringLiteral("The selected Quelbox is in Identify Mode, which makes its Power LED flash Red/Blue.");
    return QString();
}

bool IdentifyWindow::SendIdentifyMessage(Device *device, bool on)
{
    if (auto *node = dynamic_cast<Node *>(device)) {
        try {
            node->SendLintraMessage(on ? kLintraIdentifyOn : kLintraIdentifyOff);
            return true;
        } catch (const RuntimeException &error) {
            DebugExtensions::Log(QStringLiteral("Identify: ") + error.message());
            return false;
        }
    }
    if (!dynamic_cast<Morvantis *>(device) && !dynamic_cast<Touchscreen *>(device))
        return false;
    const QString text = IdentifyText(device, on);
    if (text.isEmpty()) {
        SystemHooks::Message message;
        message.icon = SystemHooks::MessageIcon::Caution;
        message.text = QStringLiteral("The Identify message could not be sent to \"%1\".")
                           .arg(Variant::ToString(device->deviceName->value()));
        message.explanation = QStringLiteral("Its serial number \"%1\" holds a character that the message cannot "
                                             "carry.")
                                  .arg(device->serial);
        SystemHooks::ShowWindowMessage(message, nullptr, {});
        return false;
    }
    return DravishDatagram::SendDravishUDPMulticast(text);
}

IdentifyWindow *IdentifyWindow::IdentifyDevice(QWidget *window, Device *device)
{
    const QString caption = CaptionFor(device);
    if (caption.isEmpty())
        return nullptr;
    // A start that could not be formed has nothing to stop; a send that no
    // interface took still opens the sheet, as an unreachable device would.
    if (!dynamic_cast<Node *>(device) && IdentifyText(device, true).isEmpty()) {
        SendIdentifyMessage(device, true); // reports the refusal
        return nullptr;
    }
    SendIdentifyMessage(device, true);
    IdentifyWindow *sheet = Instance(window);
    sheet->mCaption->setText(caption);
    sheet->setDevice(device);
    connect(sheet, &IdentifyWindow::IdentifyStop, sheet, [](Device *stopped) {
        if (stopped)
            SendIdentifyMessage(stopped, false);
    });
    sheet->setWindowModality(Qt::WindowModal);
    sheet->open();
    return sheet;
}
