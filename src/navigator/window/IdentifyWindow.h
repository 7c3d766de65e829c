// The identify sheet: says which device is flashing and stops it. The sheet
// knows no messages: whoever opens it connects IdentifyStop, which it raises
// exactly once whenever it ends (Stop, Return, Escape, or destroyed at quit),
// so a device is never left flashing. IdentifyDevice is the navigator's whole
// identify command: start message, sheet, stop message.
#pragma once

#include <QDialog>
#include <QPointer>

class Device;
class QLabel;
class SuperPushButton;

class IdentifyWindow : public QDialog
{
    Q_OBJECT

public:
    // The open sheet, or a new one over parent; a closed sheet is gone.
    static IdentifyWindow *Instance(QWidget *parent);
    ~IdentifyWindow() override;

    Device *device() const;
    void setDevice(Device *device);
    QLabel *CaptionField() const { return mCaption; }
    SuperPushButton *StopButton() const { return mStop; }

    // Starts identify mode for the device and opens the sheet window-modal over
    // window; the sheet's end sends the stop message. None when the device is
    // none, or its start message could not be formed (reported).
    static IdentifyWindow *IdentifyDevice(QWidget *window, Device *device);
    // The caption for the device's kind; empty for a kind that cannot identify.
    static QString CaptionFor(Device *device);
    // Sends the start (on) or stop message of the device's kind; false when it
    // could not be formed or sent.
    static bool SendIdentifyMessage(Device *device, bool on);

    void done(int result) override;

signals:
    void IdentifyStop(Device *device);

private:
    explicit IdentifyWindow(QWidget *parent);
    void RaiseStopOnce();

    QLabel *mCaption = nullptr;
    SuperPushButton *mStop = nullptr;
    QPointer<Device> mDevice;
    bool mStopRaised = false;
};
