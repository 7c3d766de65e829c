/*
 * Edits a serial port's settings directly in the record held in mPort. CopyToFields adopts a
 * record, or on refresh keeps the one it has, and PopulateUIWithData then derives both the values
 * shown and which controls are enabled from the protocol. Each handler changes the record first
 * and then calls Changed, so the signal goes out with the record up to date. The handlers do not
 * enable or disable anything themselves: that happens when the form is next filled.
 */
#include "editors/definitions/PortPropertiesPanel.h"

#include "common/bytes/BinaryExtensions.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/help/HelpRegionControl.h"
#include "editor/panels/PanelLabels.h"
#include "editors/PropertyForm.h"
#include "editors/definitions/DefinitionRecords.h"
#include "show/records/PortResource.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

using namespace PropertyForm;

namespace {

QString Lines(const QStringList &lines)
{
    return lines.join(QChar(13));
}

} // namespace

QString PortPropertiesPanel::ProtocolItems()
{
    // The number before the bar is what rxProtocol stores, so rows can be moved or reworded but
    // must keep their tags. The code relies on 3 being the hub and on 1 and 2 being the protocols
    // that can reply.
    return Lines({ "0|None", "-", "1|Dravish in [Brackets]", "2|Dravish with CR/LF", "-", "3|Opalink Hub Protocol",
                   "-", "4|Use For Plugins" });
}

QString PortPropertiesPanel::BaudItems()
{
    // The labels read as written, whatever the user's locale.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The rate is its own tag: 38400 gives "38400|38,400 bps", so the menu's index can be stored
    // as the baud without a lookup. No rate is 0, which lets ClearFields use 0 for no selection.
    QStringList lines;
    for (qint64 rate : { 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 28800, 31250, 38400, 57600, 115200, 230400,
                         250000 })
        lines << QStringLiteral("%1|%2 bps").arg(rate).arg(english.toString(rate));
    return Lines(lines);
}

QString PortPropertiesPanel::FormatItems()
{
    // The tags are the values stored in the record's format; the separators take no number, so 5
    // is followed by 6 across the first one.
    return Lines({ "0|8-N-1 (Default)", "1|8-N-2", "2|8-E-1", "3|8-E-2", "4|8-O-1", "5|8-O-2", "-", "6|7-N-1",
                   "7|7-N-2", "8|7-E-1", "9|7-E-2", "10|7-O-1", "11|7-O-2", "-", "12|9-N-1" });
}

PortPropertiesPanel::PortPropertiesPanel(QWidget *parent)
    : QWidget(parent)
{
    resize(400, 272);
    setFocusPolicy(Qt::NoFocus);
    mTitleLabel = PanelLabels::Bold(QStringLiteral("Port"), this);

    mNameField = new SuperTextField(this);
    mProtocolMenu = new SuperPopupMenu(this);
    mBaudMenu = new SuperPopupMenu(this);
    mFormatMenu = new SuperPopupMenu(this);
    // The three lists are fixed, so they are built once here; filling the form later only selects
    // among their rows.
    for (auto [menu, items] : { std::pair { mProtocolMenu, ProtocolItems() }, std::pair { mBaudMenu, BaudItems() },
                                std::pair { mFormatMenu, FormatItems() } }) {
        menu->setItemList(items);
        menu->BuildMenu(items);
        menu->setFixedWidth(200);
    }
    mEchoCheckbox = new SuperCheckbox(QStringLiteral("Echo Received Characters"), this);
    mReplyCheckbox = new SuperCheckbox(QStringLiteral("Reply with Dravish result"), this);

    // One entry per captioned row. The loop below adds the help regions in this order, so mHelp
    // runs name, protocol, baud, format and then echo and reply.
    const struct
    {
        const char *caption;
        QWidget *control;
        const char *uri;
    } rows[] = {
        { "Name:", mNameField, "port-name" },
        { "Protocol:", mProtocolMenu, "port-protocol" },
        { "Baud Rate:", mBaudMenu, "port-baud" },
        { "Data Format:", mFormatMenu, "port-format" },
    };
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(12, 8, 12, 12);
    main->setSpacing(0);
    main->addWidget(mTitleLabel);
    main->addSpacing(12);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(kIndent, 0, 0, 0);
    grid->setHorizontalSpacing(kFieldGap);
    grid->setVerticalSpacing(10);
    int line = 0;
    for (const auto &row : rows) {
        QLabel *caption = Caption(QString::fromLatin1(row.caption), row.control, this);
        mHelp << HelpFor(caption, QString::fromLatin1(row.uri), this);
        grid->addWidget(caption, line, 0);
        // The name field gets no alignment and so fills its cell as the panel widens; the menus
        // are held to the left at their fixed width.
        grid->addWidget(row.control, line, 1, row.control == mNameField ? Qt::Alignment() : Qt::AlignLeft);
        ++line;
    }
    grid->addWidget(mEchoCheckbox, line++, 1);
    grid->addWidget(mReplyCheckbox, line++, 1);
    mHelp << HelpFor(mEchoCheckbox, QStringLiteral("port-echo"), this);
    mHelp << HelpFor(mReplyCheckbox, QStringLiteral("port-reply"), this);
    // The widest caption and its help icon.
    grid->setColumnMinimumWidth(0, 100);
    grid->setColumnStretch(1, 1);
    main->addLayout(grid);
    main->addStretch(1);
    // Each call links one pair, and the second control of one call is the first of the next, which
    // makes a single chain.
    setTabOrder(mNameField, mProtocolMenu);
    setTabOrder(mProtocolMenu, mBaudMenu);
    setTabOrder(mBaudMenu, mFormatMenu);
    setTabOrder(mFormatMenu, mEchoCheckbox);
    setTabOrder(mEchoCheckbox, mReplyCheckbox);

    connect(mNameField, &SuperTextField::TextChanged, this, &PortPropertiesPanel::NameField_TextChanged);
    connect(mBaudMenu, &SuperPopupMenu::UserChanged, this, &PortPropertiesPanel::BaudMenu_UserChanged);
    connect(mFormatMenu, &SuperPopupMenu::UserChanged, this, &PortPropertiesPanel::FormatMenu_UserChanged);
    connect(mEchoCheckbox, &SuperCheckbox::UserChanged, this, &PortPropertiesPanel::EchoCheckbox_UserChanged);
    connect(mReplyCheckbox, &SuperCheckbox::UserChanged, this, &PortPropertiesPanel::ReplyCheckbox_UserChanged);
    connect(mProtocolMenu, &SuperPopupMenu::UserChanged, this, &PortPropertiesPanel::ProtocolMenu_UserChanged);
}

PortPropertiesPanel::~PortPropertiesPanel() = default;

void PortPropertiesPanel::ClearFields()
{
    for (QWidget *control : QList<QWidget *> { mNameField, mBaudMenu, mFormatMenu, mProtocolMenu, mEchoCheckbox,
                                               mReplyCheckbox })
        control->setEnabled(false);
    mNameField->setMText(QString());
    mBaudMenu->setItemIndex(0); // no row: no rate selected
    // In this menu and the next, 0 is a real row: "8-N-1 (Default)" and "None".
    mFormatMenu->setItemIndex(0);
    mProtocolMenu->setItemIndex(0);
    mEchoCheckbox->setSelected(false);
    mReplyCheckbox->setSelected(false);
}

void PortPropertiesPanel::CopyFromFields(const QVariant &)
{
    // Edits are in the record already.
}

void PortPropertiesPanel::CopyToFields(const QVariant &data, bool refresh)
{
    // On a refresh the data is not read. That is how a protocol just picked reaches the enabled
    // states, as the held record is simply shown again.
    if (!refresh) {
        // Take can throw, so it has to run before mPort is assigned.
        auto port = DefinitionRecords::Take<PortResource>(data, "port");
        if (DefinitionRecords::SameRecord(mPort, port)) {
            mPort = port;
            return;
        }
        mPort = port;
    }
    PopulateUIWithData(mPort);
}

void PortPropertiesPanel::FocusPanel()
{
    mNameField->setFocus(Qt::OtherFocusReason);
}

void PortPropertiesPanel::PopulateUIWithData(const std::shared_ptr<PortResource> &port)
{
    if (!port)
        return;
    // One argument fills both places: number 2 gives "Port 2 (COM2)".
    mTitleLabel->setText(QStringLiteral("Port %1 (COM%1)").arg(port->resID));
    mNameField->setEnabled(true);
    mNameField->setMText(port->name);
    mProtocolMenu->setEnabled(true);
    mProtocolMenu->setItemIndex(port->rxProtocol);
    // For the hub the form shows 38400 and 8-N-1 whatever the record says, and nothing is written
    // back here. A record loaded with the hub protocol and baud 9600 still holds 9600 after being
    // shown.
    const bool hub = port->rxProtocol == kHubProtocol;
    mBaudMenu->setEnabled(!hub);
    mBaudMenu->setItemIndex(hub ? kHubBaud : port->baud);
    mFormatMenu->setEnabled(!hub);
    mFormatMenu->setItemIndex(hub ? 0 : port->format);
    mEchoCheckbox->setEnabled(!hub);
    // The box is shown clear for the hub even if the bit is set. The bit stays in flags, so the
    // tick comes back when another protocol is chosen.
    mEchoCheckbox->setSelected(!hub && (port->flags & kEchoBit));
    // Protocol 4 shows the difference between the two boxes: echo is enabled for it, reply is not.
    // As with echo, a hidden reply bit keeps its value.
    const bool replies = port->rxProtocol == 1 || port->rxProtocol == 2;
    mReplyCheckbox->setEnabled(replies);
    mReplyCheckbox->setSelected(replies && (port->flags & kReplyBit));
}

void PortPropertiesPanel::Changed()
{
    emit DataChanged(mPort, true);
}

void PortPropertiesPanel::NameField_TextChanged()
{
    if (!mPort)
        return;
    mPort->name = mNameField->text();
    Changed();
}

void PortPropertiesPanel::BaudMenu_UserChanged()
{
    if (!mPort)
        return;
    mPort->baud = mBaudMenu->itemIndex();
    Changed();
}

void PortPropertiesPanel::FormatMenu_UserChanged()
{
    if (!mPort)
        return;
    mPort->format = mFormatMenu->itemIndex();
    Changed();
}

void PortPropertiesPanel::EchoCheckbox_UserChanged()
{
    if (!mPort)
        return;
    // Both boxes share flags, echo as bit value 1 and reply as 2, so each handler passes only its
    // own mask.
    mPort->flags = BinaryExtensions::BitmaskSet(mPort->flags, kEchoBit, mEchoCheckbox->selected());
    Changed();
}

void PortPropertiesPanel::ReplyCheckbox_UserChanged()
{
    if (!mPort)
        return;
    mPort->flags = BinaryExtensions::BitmaskSet(mPort->flags, kReplyBit, mReplyCheckbox->selected());
    Changed();
}

void PortPropertiesPanel::ProtocolMenu_UserChanged()
{
    if (!mPort)
        return;
    mPort->rxProtocol = mProtocolMenu->itemIndex();
    // Picking the hub overwrites the stored rate and format: 9600 with format 2 becomes 38400 with
    // format 0. Picking another protocol afterwards does not bring the old values back. Flags are
    // left alone.
    if (mPort->rxProtocol == kHubProtocol) {
        mPort->baud = kHubBaud;
        mPort->format = 0;
    }
    Changed();
}
