// Offers four ways of clearing the device manager's list, with the number of
// devices each would remove; hands the chosen code to its opener.
#pragma once

#include <QDateTime>
#include <QDialog>

class Device;
class DeviceManager;
class QLabel;
class SuperPushButton;
class SuperRadioButton;

class NavigatorClearDeviceCacheWindow : public QDialog
{
    Q_OBJECT

public:
    enum Code : int { RemoveAll = 0, RemoveOffline = 1, RemoveMonth = 2, RemoveYear = 3 };

    explicit NavigatorClearDeviceCacheWindow(DeviceManager *manager, QWidget *parent = nullptr);

    // The one rule of the counts and of the removal: whether the code takes the device.
    static bool Selects(Device *device, int code, const QDateTime &now);

    QLabel *TitleLabel() const { return mTitleLabel; }
    SuperRadioButton *RemoveYearButton() const { return mYear; }
    SuperRadioButton *RemoveMonthButton() const { return mMonth; }
    SuperRadioButton *RemoveOfflineButton() const { return mOffline; }
    SuperRadioButton *RemoveAllButton() const { return mAll; }
    SuperPushButton *OKButton() const { return mOKButton; }
    SuperPushButton *CancelButton() const { return mCancelButton; }

signals:
    void ClearCache(NavigatorClearDeviceCacheWindow *dialog, int code);

private:
    void OKButton_Pressed();

    QLabel *mTitleLabel;
    SuperRadioButton *mYear, *mMonth, *mOffline, *mAll;
    SuperPushButton *mCancelButton, *mOKButton;
};
