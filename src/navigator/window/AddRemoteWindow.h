// The sheet that adds a device by host name or IPv4 address and optional port.
// It checks the address while it is typed and hands the normalised text to its
// opener: ExistingDeviceHandler first (true: a device at that address exists
// and its row was selected), else AddHandler (the device manager's
// CreateNewUnknownDevice).
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class Device;
class QLabel;
class QLineEdit;
class SuperPushButton;

class AddRemoteWindow : public QDialog
{
    Q_OBJECT

public:
    using ExistingDeviceHandler = std::function<bool(const QString &address)>;
    using AddHandler = std::function<void(const QString &address)>;

    // The open sheet, or a new one with empty fields over parent.
    static AddRemoteWindow *Instance(QWidget *parent);

    void setExistingDeviceHandler(ExistingDeviceHandler handler) { mExisting = std::move(handler); }
    void setAddHandler(AddHandler handler) { mAdd = std::move(handler); }

    QLineEdit *IPField() const { return mIPField; }
    QLineEdit *PortField() const { return mPortField; }
    SuperPushButton *OKButton() const { return mOK; }
    SuperPushButton *CancelButton() const { return mCancel; }

    // ---- The rules, without the sheet
    // The text after an optional "http://" or "https://", up to the first "/".
    static QString WorkingAddress(const QString &text);
    // A host name with a dot, or a dotted IPv4 address, after WorkingAddress.
    static bool IsAcceptableAddress(const QString &text);
    // The leading decimal digits of the trimmed text; 0 when there are none.
    static qint64 PortNumber(const QString &text);
    // The address with ":port" unless the port is 0 or 80.
    static QString NormalisedAddress(const QString &address, const QString &port);
    // The device whose external address is this text, ignoring case.
    static Device *FindDeviceAtAddress(const QList<std::shared_ptr<Device>> &devices, const QString &address);

private:
    explicit AddRemoteWindow(QWidget *parent);
    void UpdateControls();
    void OKButton_Pressed();

    QLineEdit *mIPField = nullptr;
    QLineEdit *mPortField = nullptr;
    SuperPushButton *mCancel = nullptr;
    SuperPushButton *mOK = nullptr;
    ExistingDeviceHandler mExisting;
    AddHandler mAdd;
};
