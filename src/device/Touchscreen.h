// The Veyra touchscreen: a touch panel with one network port that serves as a
// station of a show controller (its host) and shows that station's page. It
// writes its network and station settings with one "#SET|" datagram, takes a
// dropped firmware file, and opens its station page in place of an editor.
#pragma once

#include "device/Device.h"
#include "device/values/ValueController.h"

class Touchscreen : public Device
{
    Q_OBJECT

public:
    Touchscreen();

    void DragItemDropped(const QMimeData *item) override;
    bool DragItemIsValid(const QMimeData *item) override;
    QString GetInspectorIcon() override;
    QString GetListIcon() override;
    void InspectorApply() override;
    bool MenuEnableIdentify() override;
    bool MenuEnableOpenWeb() override;
    bool MenuEnableUpdateFirmware() override;
    void OpenEditorWindow() override;
    bool UpdateFromPingString(const QStringList &fields, const QString &macAddress, qint64 portIndex,
                              const QString &address) override;

    // The "#SET|" text of the user values, or the empty text when a field would
    // hold "|" or NUL.
    QString SettingsDatagram();
    // http://targetIP/station/stationID for an IPv4 targetIP; empty otherwise.
    QUrl StationPageUrl();

    // ---- Settings
    ValueControllerSlot stationID;
    ValueControllerSlot targetIP;

protected:
    bool ForgetPingFields() override;

private:
    ValueController::ItemList SettingsList() const;
};
