// The settings of one serial port of a station, edited in the record the host
// hands over: name, receive protocol, bit rate, data format and the echo and
// reply bits. The hub protocol fixes rate and format and hides both boxes;
// only the replying protocols show the reply box. Handlers write one field
// and raise DataChanged with refresh true; the host's refill then enables and
// disables the controls. A stored value no row carries is shown as the menu's
// undefined entry and stays in the record until the user picks a row.
#pragma once

#include "editor/lists/ResourceViewDelegate.h"
#include "show/records/Resource.h"

#include <QWidget>
#include <memory>

class HelpRegionControl;
class PortResource;
class QLabel;
class SuperCheckbox;
class SuperPopupMenu;
class SuperTextField;

class PortPropertiesPanel : public QWidget, public ResourceViewDelegate
{
    Q_OBJECT

public:
    // The rate and format the hub protocol runs at.
    static constexpr qint64 kHubProtocol = 3;
    static constexpr qint64 kHubBaud = 38400;
    static constexpr qint64 kEchoBit = 1;
    static constexpr qint64 kReplyBit = 2;

    explicit PortPropertiesPanel(QWidget *parent = nullptr);
    ~PortPropertiesPanel() override;

    void ClearFields() override;
    void CopyFromFields(const QVariant &data) override;
    // data holds a ResourcePtr to a PortResource; another kind throws and
    // changes nothing.
    void CopyToFields(const QVariant &data, bool refresh) override;
    void FocusPanel() override;

    void PopulateUIWithData(const std::shared_ptr<PortResource> &port);

    // The menus' item lists ("tag|label" lines joined by CR).
    static QString ProtocolItems();
    static QString BaudItems();
    static QString FormatItems();

    std::shared_ptr<PortResource> port() const { return mPort; }
    QLabel *TitleLabel() const { return mTitleLabel; }
    SuperTextField *NameField() const { return mNameField; }
    SuperPopupMenu *ProtocolMenu() const { return mProtocolMenu; }
    SuperPopupMenu *BaudMenu() const { return mBaudMenu; }
    SuperPopupMenu *FormatMenu() const { return mFormatMenu; }
    SuperCheckbox *EchoCheckbox() const { return mEchoCheckbox; }
    SuperCheckbox *ReplyCheckbox() const { return mReplyCheckbox; }
    QList<HelpRegionControl *> HelpRegions() const { return mHelp; }

signals:
    void DataChanged(const ResourcePtr &record, bool refresh);

private:
    void NameField_TextChanged();
    void BaudMenu_UserChanged();
    void FormatMenu_UserChanged();
    void EchoCheckbox_UserChanged();
    void ReplyCheckbox_UserChanged();
    void ProtocolMenu_UserChanged();
    void Changed();

    std::shared_ptr<PortResource> mPort;
    QLabel *mTitleLabel = nullptr;
    SuperTextField *mNameField = nullptr;
    SuperPopupMenu *mProtocolMenu = nullptr;
    SuperPopupMenu *mBaudMenu = nullptr;
    SuperPopupMenu *mFormatMenu = nullptr;
    SuperCheckbox *mEchoCheckbox = nullptr;
    SuperCheckbox *mReplyCheckbox = nullptr;
    QList<HelpRegionControl *> mHelp;
};
