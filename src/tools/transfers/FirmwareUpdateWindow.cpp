#include "tools/transfers/FirmwareUpdateWindow.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "common/text/StringConversions.h"
#include "common/values/Variant.h"
#include "controls/buttons/SuperPushButton.h"
#include "device/DeviceExtensions.h"
#include "device/FirmwareExtensions.h"
#include "device/Touchscreen.h"
#include "device/controller/Morvantis.h"
#include "device/node/Node.h"
#include "tools/transfers/TFTPWriter.h"
#include "tools/transfers/TransferFiles.h"
#include "tools/transfers/TransferColors.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QTextEdit>

namespace {

const QString kNotStarted = QStringLiteral("The firmware update could not start.");

QString VersionOf(const QString &file)
{
    return FirmwareExtensions::GetVersionStrFromFileName(QFileInfo(file).fileName());
}

} // namespace

FirmwareUpdateWindow::FirmwareUpdateWindow(QWidget *parent)
    : QDialog(parent)
    , mTFTP(new TFTPWriter(this))
{
    setWindowTitle(QStringLiteral("Firmware Update"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(600, 290);

    mMainLabel = new QLabel(QStringLiteral("Firmware is being updated.  Please wait."), this);
    QFont bold = mMainLabel->font();
    bold.setBold(true);
    mMainLabel->setFont(bold);
    mProgressIndicator = new QProgressBar(this);
    mProgressIndicator->setRange(0, 100);
    mProgressIndicator->setValue(0);
    mProgressIndicator->setTextVisible(false);
    mProgressIndicator->setAccessibleName(QStringLiteral("Progress"));
    mLogLabel = new QLabel(QStringLiteral("Update Progress:"), this);
    mProgressField = new QTextEdit(this);
    mProgressField->setReadOnly(true);
    mProgressField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mProgressField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mProgressField->setTabChangesFocus(true);
    mLogLabel->setBuddy(mProgressField);
    mDoneButton = new SuperPushButton(QStringLiteral("Close"), this);
    mDoneButton->setFixedWidth(80);
    mDoneButton->setDefault(true);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->setVerticalSpacing(12);
    layout->addWidget(mMainLabel, 0, 0, 1, 2);
    layout->addWidget(mProgressIndicator, 1, 0, 1, 2);
    layout->addWidget(mLogLabel, 2, 0, 1, 2);
    layout->addWidget(mProgressField, 3, 0, 1, 2);
    layout->addWidget(mDoneButton, 4, 1);
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(0, 1);

    mProgressField->installEventFilter(this);
    connect(mDoneButton, &QPushButton::clicked, this, &FirmwareUpdateWindow::DoneButton_Pressed);
    connect(mTFTP, &TFTPWriter::Progress, this, [this](int percent) { mProgressIndicator->setValue(percent); });
    connect(mTFTP, &TFTPWriter::Completed, this, [this] {
        mDoneButton->setEnabled(true);
        mMainLabel->setText(QStringLiteral("Firmware Update finished. The node will reboot."));
        if (!mErrorEncountered)
            AppendLog(QStringLiteral("Success"), TransferColors::Success());
    });
    connect(mTFTP, &TFTPWriter::WrongAcknowledgement, this, [this](qint64 received, qint64 expected) {
        ShowError(QStringLiteral("Error: Recieved ACK of block %1 when expecting block %2").arg(received).arg(expected));
    });
    connect(mTFTP, &TFTPWriter::NodeError, this, [this](qint64 code, const QString &message) {
        ShowError(QStringLiteral("Error %1 received (%2)").arg(code).arg(message));
    });
    connect(mTFTP, &TFTPWriter::UnexpectedOpcode, this, [this](qint64 opcode) {
        AppendLog(QStringLiteral("Error: Unexpected opcode = %1").arg(opcode), QColor(), false);
    });
    connect(mTFTP, &TFTPWriter::SocketError, this, [this](qint64 number, const QString &message) {
        AppendLog(QStringLiteral("Received UDP socket error %1 (%2)").arg(number).arg(message), QColor(), false);
    });
    connect(mTFTP, &TFTPWriter::TimedOut, this, [this] {
        if (mClosed)
            return;
        mDoneButton->setEnabled(true);
        mMainLabel->setText(QStringLiteral("Firmware Update failed."));
        AppendLog(QStringLiteral("Failed Due to Timeout"), TransferColors::TimedOut());
    });
}

FirmwareUpdateWindow::~FirmwareUpdateWindow() = default;

FirmwareUpdateWindow::Kind FirmwareUpdateWindow::KindOf(Device *device)
{
    if (auto *controller = dynamic_cast<Morvantis *>(device)) {
        if (DeviceExtensions::IsMorvantis2or3(controller))
            return Kind::Controller;
        DebugExtensions::Log(QStringLiteral("Unknown Morvantis Type"));
        return Kind::None;
    }
    if (dynamic_cast<Node *>(device))
        return Kind::Node;
    if (dynamic_cast<Touchscreen *>(device))
        return Kind::Touchscreen;
    DebugExtensions::Log(QStringLiteral("Unknown Device Type"));
    return Kind::None;
}

void FirmwareUpdateWindow::StartFirmwareUpdate(Device *device, QWidget *parent, const ShippedFirmware &firmware)
{
    const Kind kind = KindOf(device);
    if (kind == Kind::None)
        return;
    const bool third = DeviceExtensions::IsMorvantis3(device);
    QString file, version, message, explanation, title, typeName, extension, firmwareName;
    switch (kind) {
    case Kind::Controller:
        file = third ? firmware.morvantis3File : firmware.morvantis2File;
        version = third ? firmware.morvantis3Version : firmware.morvantis2Version;
        message = QStringLiteral("Are you sure you want to update this Morvantis processor's firmware");
        explanation = QStringLiteral("This operation will interrupt any currently running show.");
        firmwareName = third ? QStringLiteral("Morvantis 3") : QStringLiteral("Morvantis 2");
        title = third ? QStringLiteral("Choose a Morvantis 3 Firmware File (.m3f)")
                      : QStringLiteral("Choose a Morvantis 2 Firmware File (.m2f)");
        typeName = QStringLiteral("x-application/morvantis");
        extension = third ? QStringLiteral("m3f") : QStringLiteral("m2f");
        break;
    case Kind::Touchscreen:
        file = firmware.veyraFile;
        version = firmware.veyraVersion;
        message = QStringLiteral("Are you sure you want to update this Veyra touchscreen's firmware");
        explanation = QStringLiteral("This operation will reboot the touchscreen.");
        firmwareName = QStringLiteral("Veyra");
        title = QStringLiteral("Choose an Veyra Firmware File (.v7f)");
        typeName = QStringLiteral("x-application/veyra");
        extension = QStringLiteral("v7f");
        break;
    case Kind::Node:
        file = firmware.nodeFile;
        version = firmware.nodeVersion;
        message = QStringLiteral("Are you sure you want to update this Quelbox device's firmware");
        explanation = QStringLiteral("This operation will reboot the Quelbox.");
        firmwareName = QStringLiteral("Quelbox");
        title = QStringLiteral("Choose a Node Firmware File (.q2f)");
        typeName = QStringLiteral("x-application/node");
        extension = QStringLiteral("q2f");
        break;
    case Kind::None:
        return;
    }
    // Without a shipped image there is nothing to update to: the question says
    // so and offers only another file or Cancel.
    const bool shipped = !file.isEmpty();
    if (!shipped)
        explanation
            = QStringLiteral(
                  "No %1 firmware is bundled with Ostrand Vavazi: choose a firmware file to update to. ")
                  .arg(firmwareName)
            + explanation;
    SystemHooks::Message confirm;
    confirm.icon = SystemHooks::MessageIcon::Caution;
    confirm.title = QStringLiteral("Confirm Firmware Update");
    confirm.text = message + (shipped ? QStringLiteral(" to version ") + version : QString()) + QLatin1Char('?');
    confirm.explanation = explanation;
    confirm.buttons = { QStringLiteral("Choose Other…"), QStringLiteral("Cancel") };
    if (shipped)
        confirm.buttons.prepend(QStringLiteral("Update to ") + version);
    confirm.cancelButton = int(confirm.buttons.size()) - 1;
    const int pressed = SystemHooks::ShowMessage(confirm);
    const int chooseOther = shipped ? 1 : 0;
    if (pressed == chooseOther) {
        file = SystemHooks::ChooseFile(SystemHooks::OpenFileRequest(
            title, QString(), QStringLiteral("Update"),
            QStringLiteral("%1 (*.%2 *.%3)").arg(typeName, extension, extension.toUpper())));
    } else if (!shipped || pressed != 0) {
        return;
    }
    if (file.isEmpty())
        return;
    FirmwareUpdateWindow window(parent);
    if (!window.Prepare(device, file, parent))
        return;
    window.Begin(file);
    window.exec();
}

void FirmwareUpdateWindow::StartFirmwareUpdate(Device *device, const QString &file, QWidget *parent)
{
    if (file.isEmpty())
        return;
    FirmwareUpdateWindow window(parent);
    if (!window.Prepare(device, file, parent))
        return;
    window.Begin(file);
    window.exec();
}

bool FirmwareUpdateWindow::Prepare(Device *device, const QString &file, QWidget *)
{
    mKind = KindOf(device);
    if (mKind == Kind::None)
        return false;
    mDevice = device;
    if (mKind != Kind::Controller)
        return true;
    const quint32 next = StringConversions::VersionStringToUInt32(VersionOf(file));
    const quint32 current = quint32(Variant::ToInt64(device->firmware->value()));
    const quint32 logCacheLimit = StringConversions::VersionStringToUInt32(QStringLiteral("1.4.1d0"));
    if (next < logCacheLimit && current >= logCacheLimit) {
        SystemHooks::Message downgrade;
        downgrade.icon = SystemHooks::MessageIcon::Caution;
        downgrade.title = QStringLiteral("Confirm Firmware Downgrade");
        downgrade.text = QStringLiteral("Downgrading below version 1.4.1 will cause problems with this Morvantis "
                                        "unless the \"Log Cache\" feature is turned off.");
        downgrade.explanation = QStringLiteral("Please check with Technical Support to make sure that this feature "
                                               "is disabled before performing the downgrade.");
        // Cancel is the default: a dialog nobody answers does nothing.
        downgrade.buttons = { QStringLiteral("Cancel"), QStringLiteral("I Understand The Risk") };
        downgrade.cancelButton = 0;
        if (SystemHooks::ShowMessage(downgrade) != 1)
            return false;
    }
    const qint64 model = device->model;
    const qint64 group = (model >> 4) & 0xF;
    if ((model & 0xF000) == 0x2000 && (group == 0xA || group == 0xB)
        && next < StringConversions::VersionStringToUInt32(QStringLiteral("5.1.0"))) {
        SystemHooks::Message refusal;
        refusal.icon = SystemHooks::MessageIcon::Caution;
        refusal.title = QStringLiteral("Firmware Downgrade Not Possible");
        refusal.text = QStringLiteral("Morvantis 3 Bay (MV-35xx) requires minimum firmware version 5.1.0.");
        refusal.explanation = QStringLiteral("You are attempting to update to version ") + VersionOf(file)
            + QLatin1Char('.');
        SystemHooks::ShowMessage(refusal);
        return false;
    }
    return true;
}

void FirmwareUpdateWindow::Begin(const QString &file)
{
    bool started = true;
    QString reason;
    if (mKind == Kind::Node)
        started = StartTFTPWrite(file);
    else if (mDevice)
        mDevice->UpdateFirmware(file, this);
    mMainLabel->setText(QStringLiteral("Firmware upload in progress.  Please wait."));
    mDoneButton->setEnabled(false);
    mProgressField->clear();
    mProgressIndicator->setValue(3);
    const QString name = mDevice ? Variant::ToString(mDevice->deviceName->value()) : QString();
    const QString address = mDevice ? Variant::ToString(mDevice->ipAddress->value()) : QString();
    AppendLog(QStringLiteral("Sending firmware version ") + VersionOf(file) + QStringLiteral(" to \"") + name
                  + QStringLiteral("\" @ ") + address,
              QColor(), false);
    if (!started)
        NotStarted(mTFTP->errorString());
}

bool FirmwareUpdateWindow::StartTFTPWrite(const QString &file)
{
    QByteArray data;
    QString reason;
    if (!TransferFiles::ReadWholeFile(file, &data, &reason)) {
        DebugExtensions::Log(QStringLiteral("StartTFTPWrite: cannot read the firmware file: ") + reason);
        return false;
    }
    const QHostAddress node(mDevice ? Variant::ToString(mDevice->ipAddress->value()) : QString());
    if (node.protocol() != QAbstractSocket::IPv4Protocol) {
        DebugExtensions::Log(QStringLiteral("StartTFTPWrite: the node has no IPv4 address"));
        return false;
    }
    if (!mTFTP->Start(data, node)) {
        DebugExtensions::Log(QStringLiteral("TFTPSocket is not connected: ") + mTFTP->errorString());
        return false;
    }
    return true;
}

void FirmwareUpdateWindow::NotStarted(const QString &reason)
{
    if (!reason.isEmpty())
        DebugExtensions::Log(QStringLiteral("Firmware update: ") + reason);
    mErrorEncountered = true;
    mDoneButton->setEnabled(true);
    mMainLabel->setText(QStringLiteral("Firmware Update encountered an error."));
    AppendLog(kNotStarted, TransferColors::Error());
}

void FirmwareUpdateWindow::AppendLog(const QString &text, const QColor &color, bool scroll)
{
    QTextCursor cursor(mProgressField->document());
    cursor.movePosition(QTextCursor::End);
    // A line in the default colour keeps no colour of its own: it follows the appearance.
    QTextCharFormat format;
    if (color.isValid())
        format.setForeground(color);
    cursor.insertText(text, format);
    cursor.insertText(QStringLiteral("\n"), QTextCharFormat());
    if (scroll)
        mProgressField->verticalScrollBar()->setValue(mProgressField->verticalScrollBar()->maximum());
}

void FirmwareUpdateWindow::ShowError(const QString &line)
{
    AppendLog(line, QColor(), false);
    mDoneButton->setEnabled(true);
    mErrorEncountered = true;
    mMainLabel->setText(QStringLiteral("Firmware Update encountered an error."));
}

void FirmwareUpdateWindow::HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                                                qint64 errorCode)
{
    if (mClosed)
        return;
    if (errorCode == Device::kFirmwareUploadNotStarted) {
        NotStarted(QString());
        return;
    }
    if (errorCode != 0) {
        AppendLog(QStringLiteral("Error %1 occurred while trying to update firmware.").arg(errorCode),
                  TransferColors::Error());
        mDoneButton->setEnabled(true);
        mErrorEncountered = true;
        mMainLabel->setText(QStringLiteral("Firmware Update encountered an error."));
        return;
    }
    if (requestType == kProgressLine) {
        const qint64 percent = userData.toLongLong();
        if (percent >= 0 && percent <= 100)
            mProgressIndicator->setValue(int(percent));
        const QString text = QString::fromUtf8(reply);
        if (text.trimmed().isEmpty())
            return;
        if (percent < 0) {
            AppendLog(text, TransferColors::Error());
            mErrorEncountered = true;
        } else {
            AppendLog(text);
        }
        return;
    }
    mDoneButton->setEnabled(true);
    // A device that reported an error line has not updated, whatever its reply's end says.
    if (mErrorEncountered) {
        mMainLabel->setText(QStringLiteral("Firmware Update failed."));
        return;
    }
    const qint64 model = mDevice ? mDevice->model : 0;
    if (DeviceExtensions::IsMorvantis2(model) || DeviceExtensions::IsMorvantis3(model))
        mMainLabel->setText(QStringLiteral("Firmware Update finished. The Morvantis processor will reboot."));
    else if (DeviceExtensions::IsVeyra(model))
        mMainLabel->setText(QStringLiteral("Firmware Update finished. The Veyra touchscreen will reboot."));
    else
        mMainLabel->setText(QStringLiteral("Firmware Update finished."));
    AppendLog(QStringLiteral("Success"), TransferColors::Success());
}

bool FirmwareUpdateWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mProgressField && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool closing = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
            || key->key() == Qt::Key_Escape;
        if (closing && (mDoneButton->isEnabled() || (key->modifiers() & Qt::AltModifier))) {
            DoneButton_Pressed();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FirmwareUpdateWindow::DoneButton_Pressed()
{
    Event_Closing();
    done(QDialog::Accepted);
}

void FirmwareUpdateWindow::Event_Closing()
{
    // The TFTP write stops with the window; an HTTP upload goes on in its socket, unheard.
    mClosed = true;
    mTFTP->Stop();
}

void FirmwareUpdateWindow::closeEvent(QCloseEvent *event)
{
    if (!mClosed)
        event->ignore();
}

void FirmwareUpdateWindow::reject()
{
    // Escape presses Close, the window's cancel button, only when it is enabled.
    if (mDoneButton->isEnabled())
        DoneButton_Pressed();
}
