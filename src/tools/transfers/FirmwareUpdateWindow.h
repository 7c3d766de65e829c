// The one place where a device's firmware is replaced: a show controller or a
// touchscreen by the HTTP upload of Device::UpdateFirmware, a node by the TFTP
// write of TFTPWriter. StartFirmwareUpdate asks, checks the versions, starts
// the transfer and shows the window modally; the window then follows the
// transfer's reports in its status line, bar and log, and Close ends it.
#pragma once

#include "transport/http/MVHTTPListener.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class Device;
class QLabel;
class QProgressBar;
class QTextEdit;
class SuperPushButton;
class TFTPWriter;

class FirmwareUpdateWindow : public QDialog, public MVHTTPListener
{
    Q_OBJECT

public:
    // The firmware the program carries, per device kind (the application's
    // resources; an empty file: none found).
    struct ShippedFirmware
    {
        QString morvantis2File, morvantis2Version;
        QString morvantis3File, morvantis3Version;
        QString veyraFile, veyraVersion;
        QString nodeFile, nodeVersion;
    };

    explicit FirmwareUpdateWindow(QWidget *parent = nullptr);
    ~FirmwareUpdateWindow() override;

    // Offers the shipped firmware of the device's kind or a chosen file, asks,
    // checks and shows the window; returns once it has closed or ended early.
    static void StartFirmwareUpdate(Device *device, QWidget *parent, const ShippedFirmware &firmware);
    // The same for a given (dropped) file, without asking.
    static void StartFirmwareUpdate(Device *device, const QString &file, QWidget *parent);

    // The two steps of a start, for the window's tests: the checks, then the
    // transfer and the progress state (Open shows it modally after these).
    bool Prepare(Device *device, const QString &file, QWidget *parent);
    void Begin(const QString &file);

    QLabel *MainLabel() const { return mMainLabel; }
    QProgressBar *ProgressIndicator() const { return mProgressIndicator; }
    QTextEdit *ProgressField() const { return mProgressField; }
    SuperPushButton *DoneButton() const { return mDoneButton; }
    QLabel *LogLabel() const { return mLogLabel; }
    TFTPWriter *tftpWriter() const { return mTFTP; }
    bool errorEncountered() const { return mErrorEncountered; }

    void HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                              qint64 errorCode) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    enum class Kind { None, Controller, Touchscreen, Node };
    static Kind KindOf(Device *device);
    bool StartTFTPWrite(const QString &file);
    void NotStarted(const QString &reason);
    void AppendLog(const QString &text, const QColor &color = QColor(), bool scroll = true);
    void ShowError(const QString &line);
    void DoneButton_Pressed();
    void Event_Closing();

    QPointer<Device> mDevice;
    Kind mKind = Kind::None;
    bool mErrorEncountered = false;
    bool mClosed = false;
    QLabel *mMainLabel;
    QProgressBar *mProgressIndicator;
    QLabel *mLogLabel;
    QTextEdit *mProgressField;
    SuperPushButton *mDoneButton;
    TFTPWriter *mTFTP;
};
