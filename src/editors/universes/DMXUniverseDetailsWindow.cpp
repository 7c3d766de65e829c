/*
 * Builds a small form for one entry of the show configuration, with the input protocol's settings
 * on the left and the output protocol's on the right. The constructor creates the controls for all
 * protocols at once, and the two Display methods then hide them, load the chosen protocol's values
 * and place just the rows it uses. Values go from the configuration into the controls on opening
 * and on a protocol change, and back as one Details record in DoApply. Shown takes a snapshot of
 * the controls when the form is filled; DoApply compares against it, so the snapshot has to be
 * taken after the last default is filled in. mAddress holds the last valid output address beside
 * the text field, which may show a broadcast marker instead.
 */
#include "editors/universes/DMXUniverseDetailsWindow.h"

#include "common/SystemHooks.h"
#include "common/text/StringConversions.h"
#include "controls/MenuLabel.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/display/SuperSeparator.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "controls/drawing/Popover.h"
#include "editor/panels/PanelLabels.h"
#include "editors/universes/UniverseEntries.h"
#include "show/config/ShowConfig.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

using namespace UniverseEntries;

// Row 0 is the protocol row. Row n sits at 72 + 25 * n, so row 2 is at y 122; the constructor's
// coordinates for the rows below the headings follow the same grid.
constexpr int kRow0 = 72;
constexpr int kRowStep = 25;
// The 32-bit limits are what the universe fields start with. The Display methods narrow them for
// the protocols that show a universe number.
constexpr qint64 kIntMin = -2147483648LL;
constexpr qint64 kIntMax = 2147483647LL;

// Menu item lists are separated by carriage returns, as in the literal lists below, so a newline
// here would not match them.
QString Lines(const QStringList &lines)
{
    return lines.join(QLatin1Char('\r'));
}

// Both ends are included and letters are upper case: 0 to 15 in base 16 gives "0" to "F". Lists
// starting at 0 have an item index equal to the number, while the port lists start at 1, so their
// index is one less than the port.
QString NumberLines(int first, int last, int base)
{
    QStringList lines;
    for (int n = first; n <= last; ++n)
        lines << QString::number(n, base).toUpper();
    return Lines(lines);
}

// The number before the bar, not the position in the list, matches the item index the code works
// with: Art-Net is listed second but carries 4. Reordering the lines is harmless as long as each
// keeps its number.
const QString kProtocols = QStringLiteral("0|Off\r-\r1|sACN\r4|Art-Net\r2|KiNET v1\r3|KiNET v2");
const QString kModes = QStringLiteral("0|Limited Broadcast\r1|Directed Broadcast\r2|Unicast");

} // namespace

// The order at the end matters: filling the form touches nearly every control, so they must all
// exist by then, and the snapshot must follow the filling. The tree is taken as a callback and not
// as a pointer, so each access asks for the current one.
DMXUniverseDetailsWindow::DMXUniverseDetailsWindow(TreeSource tree, const QString &path, QWidget *parent)
    : QWidget(parent)
    , mTree(std::move(tree))
    , mPath(path)
{
    setObjectName(QStringLiteral("DMXUniverseDetailsWindow"));
    resize(kWidth, 333);
    // The small system font: the fixed grid is drawn for it.
    setFont(PanelLabels::Sized(font(), 11));

    // The y positions from here on matter for the fixed top part and the protocol row. Place moves
    // the lower rows vertically for each protocol, but their x and width stay as given here.
    QLabel *nameLabel = Label(QStringLiteral("Name:"), 12, 12, 60);
    mNameField = Field(76, 12, 130, 0, 0, false);
    QLabel *channelsLabel = Label(QStringLiteral("Channels:"), 219, 12, 60);
    mChannelsField = Field(284, 12, 42, 1, 512, true);
    nameLabel->setBuddy(mNameField);
    channelsLabel->setBuddy(mChannelsField);
    mSeparator = new SuperSeparator(this);
    mSeparator->setGeometry(12, 46, 404, 2);
    mRxLabel = PanelLabels::Bold(QStringLiteral("Input"), this);
    mRxLabel->setGeometry(76, 52, 80, 20);
    mTxLabel = PanelLabels::Bold(QStringLiteral("Output"), this);
    mTxLabel->setGeometry(291, 52, 80, 20);

    mRxProtocolLabel = Label(QStringLiteral("Protocol:"), 12, 72, 60);
    mRxProtocolMenu = Menu(kProtocols, 76, 72, 130);
    mRxUniverseLabel = Label(QStringLiteral("Universe:"), 12, 97, 60);
    mRxUniverseField = Field(76, 97, 64, kIntMin, kIntMax, true);
    mRxUniverseAnyCheckbox = new SuperCheckbox(QStringLiteral("Any"), this);
    mRxUniverseAnyCheckbox->setGeometry(150, 97, 48, 20);
    mRxArtAddrLabel = Label(QStringLiteral("Port-Addr:"), 12, 122, 60);
    mRxArtNetMenu = Menu(NumberLines(0, 127, 16), 76, 122, 48);
    mRxArtSubMenu = Menu(NumberLines(0, 15, 16), 126, 122, 39);
    mRxArtUnivMenu = Menu(NumberLines(0, 15, 16), 167, 122, 39);
    mRxPortLabel = Label(QStringLiteral("Port:"), 12, 147, 60);
    mRxPortMenu = Menu(NumberLines(1, 16, 10), 76, 147, 64);
    mRxPriorityLabel1 = Label(QStringLiteral("Priority:"), 12, 172, 60);
    mRxPriorityMenu1 = Menu(NumberLines(0, 200, 10), 76, 172, 52);
    mRxPriorityLabel2 = Label(QStringLiteral("to"), 130, 172, 19);
    mRxPriorityMenu2 = Menu(NumberLines(0, 200, 10), 152, 172, 52);

    mTxProtocolLabel = Label(QStringLiteral("Protocol:"), 219, 72, 60);
    mTxProtocolMenu = Menu(kProtocols, 284, 72, 130);
    mTxUniverseLabel = Label(QStringLiteral("Universe:"), 219, 97, 60);
    mTxUniverseField = Field(284, 97, 64, kIntMin, kIntMax, true);
    mTxUniverseAnyCheckbox = new SuperCheckbox(QStringLiteral("Any"), this);
    mTxUniverseAnyCheckbox->setGeometry(358, 97, 48, 20);
    mTxArtAddrLabel = Label(QStringLiteral("Port-Addr:"), 219, 122, 60);
    mTxArtNetMenu = Menu(NumberLines(0, 127, 16), 284, 122, 48);
    mTxArtSubMenu = Menu(NumberLines(0, 15, 16), 334, 122, 39);
    mTxArtUnivMenu = Menu(NumberLines(0, 15, 16), 375, 122, 39);
    mTxPortLabel = Label(QStringLiteral("Port:"), 219, 147, 60);
    mTxPortMenu = Menu(NumberLines(1, 16, 10), 284, 147, 64);
    mTxPriorityLabel = Label(QStringLiteral("Priority:"), 219, 172, 60);
    mTxPriorityMenu = Menu(NumberLines(0, 200, 10), 283, 172, 64);
    mTxChannelsLabel1 = Label(QStringLiteral("Channels:"), 219, 197, 60);
    mTxChannelsField1 = Field(284, 197, 52, 1, 512, true);
    mTxChannelsLabel2 = Label(QStringLiteral("to"), 340, 197, 19);
    mTxChannelsField2 = Field(361, 197, 52, 1, 512, true);
    mTxModeLabel = Label(QStringLiteral("Mode:"), 219, 222, 60);
    mTxModeMenu = Menu(kModes, 284, 222, 130);
    mTxAddressLabel = Label(QStringLiteral("Address:"), 219, 247, 60);
    mTxAddressField = Field(284, 247, 108, 0, 0, false);
    mTxChromasicCheckbox = new SuperCheckbox(QStringLiteral("Chromasic"), this);
    mTxChromasicCheckbox->setGeometry(281, 272, 108, 20);
    mTxSyncCheckbox = new SuperCheckbox(QStringLiteral("Sync Packets"), this);
    mTxSyncCheckbox->setGeometry(281, 297, 108, 20);

    // Captions name the first control of their row; the rest say what they hold.
    mRxProtocolLabel->setBuddy(mRxProtocolMenu);
    mRxUniverseLabel->setBuddy(mRxUniverseField);
    mRxArtAddrLabel->setBuddy(mRxArtNetMenu);
    mRxPortLabel->setBuddy(mRxPortMenu);
    mRxPriorityLabel1->setBuddy(mRxPriorityMenu1);
    mRxPriorityLabel2->setBuddy(mRxPriorityMenu2);
    mTxProtocolLabel->setBuddy(mTxProtocolMenu);
    mTxUniverseLabel->setBuddy(mTxUniverseField);
    mTxArtAddrLabel->setBuddy(mTxArtNetMenu);
    mTxPortLabel->setBuddy(mTxPortMenu);
    mTxPriorityLabel->setBuddy(mTxPriorityMenu);
    mTxChannelsLabel1->setBuddy(mTxChannelsField1);
    mTxChannelsLabel2->setBuddy(mTxChannelsField2);
    mTxModeLabel->setBuddy(mTxModeMenu);
    mTxAddressLabel->setBuddy(mTxAddressField);
    for (SuperPopupMenu *menu : { mRxArtSubMenu, mTxArtSubMenu })
        MenuLabel::Name(menu, QStringLiteral("Sub-Net"));
    for (SuperPopupMenu *menu : { mRxArtUnivMenu, mTxArtUnivMenu })
        MenuLabel::Name(menu, QStringLiteral("Universe"));

    // The chain holds the controls of every protocol. Hidden ones are skipped by Qt when the focus
    // moves, so one order serves all layouts. The input priorities and the output channel range
    // come last, whatever row they are shown in.
    const QList<QWidget *> order = {
        mNameField,       mChannelsField,         mRxProtocolMenu,  mRxUniverseField,  mRxUniverseAnyCheckbox,
        mRxArtNetMenu,    mRxArtSubMenu,          mRxArtUnivMenu,   mRxPortMenu,       mTxProtocolMenu,
        mTxUniverseField, mTxUniverseAnyCheckbox, mTxArtNetMenu,    mTxArtSubMenu,     mTxArtUnivMenu,
        mTxPortMenu,      mTxPriorityMenu,        mTxModeMenu,      mTxAddressField,   mTxChromasicCheckbox,
        mTxSyncCheckbox,  mRxPriorityMenu1,       mRxPriorityMenu2, mTxChannelsField1, mTxChannelsField2
    };
    // Each call links one neighbouring pair, so the loop starts at 1 and has to run in list order
    // for the pairs to join into one chain.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    connect(mRxProtocolMenu, &SuperPopupMenu::UserChanged, this,
            &DMXUniverseDetailsWindow::RxProtocolMenu_UserChanged);
    connect(mTxProtocolMenu, &SuperPopupMenu::UserChanged, this,
            &DMXUniverseDetailsWindow::TxProtocolMenu_UserChanged);
    connect(mTxModeMenu, &SuperPopupMenu::UserChanged, this,
            &DMXUniverseDetailsWindow::TxModeMenu_UserChanged);
    connect(mTxUniverseAnyCheckbox, &SuperCheckbox::UserChanged, this,
            [this] { UniverseAny_UserChanged(mTxUniverseAnyCheckbox, mTxUniverseField); });
    connect(mRxUniverseAnyCheckbox, &SuperCheckbox::UserChanged, this,
            [this] { UniverseAny_UserChanged(mRxUniverseAnyCheckbox, mRxUniverseField); });
    connect(mRxPriorityMenu1, &SuperPopupMenu::UserChanged, this,
            &DMXUniverseDetailsWindow::RxPriorityMenu1_UserChanged);
    connect(mRxPriorityMenu2, &SuperPopupMenu::UserChanged, this,
            &DMXUniverseDetailsWindow::RxPriorityMenu2_UserChanged);
    // editingFinished comes on Return or when the field loses the focus. DoApply calls
    // CommitAddress itself as well, since the focus may still be in the field at that moment.
    connect(mTxAddressField, &QLineEdit::editingFinished, this, &DMXUniverseDetailsWindow::CommitAddress);

    PopulateUIFromConfig();
    AdjustWindowHeight();
    // Taken after the defaults and pinned values are in place, so these count as the starting
    // state and not as a change by the user.
    mOpenedWith = Shown();
}

// Falls back to one shared empty configuration when there is no callback or it returns null, so
// that reads simply yield their default values. Use it for reading only: a write could land in the
// fallback and be lost, which is why DoApply fetches the tree itself.
ShowConfig &DMXUniverseDetailsWindow::Tree() const
{
    static ShowConfig none;
    ShowConfig *tree = mTree ? mTree() : nullptr;
    return tree ? *tree : none;
}

QLabel *DMXUniverseDetailsWindow::Label(const QString &text, int x, int y, int width)
{
    auto *label = new QLabel(text, this);
    label->setGeometry(x, y, width, 20);
    return label;
}

// For number fields the limits are applied while typing. The text fields pass digits as false,
// which turns both checks off, and 0 and 0 as limits. The limits can change later, because the
// Display methods set pinMin and pinMax for each protocol.
SuperTextField *DMXUniverseDetailsWindow::Field(int x, int y, int width, qint64 pinMin, qint64 pinMax,
                                                bool digits)
{
    auto *field = new SuperTextField(this);
    field->setGeometry(x, y, width, 20);
    field->allowNumbersOnly = digits;
    field->pinDuringEntry = digits;
    field->pinMin = pinMin;
    field->pinMax = pinMax;
    return field;
}

SuperPopupMenu *DMXUniverseDetailsWindow::Menu(const QString &itemList, int x, int y, int width)
{
    auto *menu = new SuperPopupMenu(this);
    menu->setGeometry(x, y, width, 20);
    menu->setItemList(itemList);
    menu->BuildMenu(itemList);
    return menu;
}

// The popover's signal and hideEvent can both report the same closing; both lead to RaiseClosing,
// which lets the first one through.
void DMXUniverseDetailsWindow::Attach(Popover *popover)
{
    connect(popover, &Popover::closing, this, &DMXUniverseDetailsWindow::RaiseClosing);
}

// std::exchange sets the flag and returns its former value, so Closing goes out on the first call
// and later calls do nothing. The flag is set before the signal is sent, so a handler that hides
// this widget does not cause a second one.
void DMXUniverseDetailsWindow::RaiseClosing()
{
    if (!std::exchange(mClosingRaised, true))
        emit Closing();
}

// Covers closings that do not come through an attached popover, such as the Escape key closing the
// window.
void DMXUniverseDetailsWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    RaiseClosing();
}

// Closes the top-level window, since this widget may sit inside another one. The resulting hide
// event then raises Closing in the usual way.
void DMXUniverseDetailsWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        window()->close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The size does not depend on the protocol, so a change of rows leaves the window as tall as
// before. This also replaces the height the constructor set first.
void DMXUniverseDetailsWindow::AdjustWindowHeight()
{
    resize(kWidth, kHeight);
}

// Shows the controls as well as moving them, so callers hide everything first and then place what
// they need. The output address, for example, goes to row 2 (y 122) for KiNET v1 and to row 4 (y
// 172) for KiNET v2.
void DMXUniverseDetailsWindow::Place(const QList<QWidget *> &controls, int row)
{
    for (QWidget *control : controls) {
        control->move(control->x(), kRow0 + kRowStep * row);
        control->setVisible(true);
    }
}

// ---- Reading the entry

void DMXUniverseDetailsWindow::PopulateUIFromConfig()
{
    // Keys are appended directly to mPath, so the path must already end with its separator. A
    // missing, negative or too large count becomes 512, but 0 is kept because it marks an extra
    // output of another universe.
    qint64 channels = Tree().GetIntValue(mPath + QLatin1String("channels"), -1);
    if (channels < 0 || channels > 512)
        channels = 512;
    if (channels > 0) {
        mNameField->setMText(Tree().GetStringValue(mPath + QLatin1String("name"), QString()));
        mChannelsField->setMText(QString::number(channels));
        // Each number shown is its field's restore point: a refused key goes back to it.
        mChannelsField->StoreTextChanges();
        // The stored number is passed on as it is. A missing key gives -1, which has no case in
        // the switch and so shows no settings rows.
        DisplayRxProtocol(Tree().GetIntValue(mPath + QLatin1String("rx_protocol"), -1));
    } else {
        // An extra output shows its universe's name and channels, locked, and no input.
        const QString parent = FindParentPath(Tree(), mPath);
        mNameField->setMText(Tree().GetStringValue(parent + QLatin1String("name"), QString()));
        mNameField->setEnabled(false);
        const qint64 parentChannels = Tree().GetIntValue(parent + QLatin1String("channels"), -1);
        mChannelsField->setMText(
            QString::number(parentChannels < 0 || parentChannels > 512 ? 512 : parentChannels));
        mChannelsField->StoreTextChanges();
        mChannelsField->setEnabled(false);
        // Hides the input rows through the usual route; the heading and the protocol row are not
        // handled there and are hidden one by one below.
        DisplayRxProtocol(Off);
        mRxLabel->setVisible(false);
        mRxProtocolLabel->setVisible(false);
        mRxProtocolMenu->setVisible(false);
    }
    // Must come after the channels field is filled, in both branches: the KiNET v2 output limits
    // its last channel to the number shown there.
    DisplayTxProtocol(Tree().GetIntValue(mPath + QLatin1String("tx_protocol"), -1));
}

// A stored -1 means any universe: the field is emptied and locked and the box ticked. Other values
// are pinned to 0 or more. The field is never enabled here, so the caller has to do that first, or
// it would stay locked after an earlier "Any".
void DMXUniverseDetailsWindow::KiNETUniverse(SuperTextField *field, SuperCheckbox *any, qint64 universe)
{
    field->pinMin = 0;
    field->pinMax = kIntMax;
    if (universe == -1) {
        field->setMText(QString());
        field->setEnabled(false);
        any->setSelected(true);
    } else {
        field->setMText(QString::number(MorvantisUIHelpers::Pin(universe, 0, kIntMax)));
        field->StoreTextChanges();
        any->setSelected(false);
    }
}

// Splits a 15-bit port address into 7 bits of net, 4 of sub-net and 4 of universe. 0x1234 (4660)
// gives net 0x12, sub-net 3 and universe 4, and the menus' indexes equal these numbers. A missing
// universe (-1) is pinned to 0, so all three show 0.
void DMXUniverseDetailsWindow::ArtNetSplit(qint64 universe, SuperPopupMenu *net, SuperPopupMenu *sub,
                                           SuperPopupMenu *univ)
{
    const qint64 u = MorvantisUIHelpers::Pin(universe, 0, 32767);
    net->setItemIndex((u >> 8) & 0x7F);
    sub->setItemIndex((u >> 4) & 0xF);
    univ->setItemIndex(u & 0xF);
}

// Also runs when the user picks another protocol, and then reloads the stored values, so unsaved
// edits in that protocol's controls are replaced. All rows are hidden first because Place only
// ever shows controls.
void DMXUniverseDetailsWindow::DisplayRxProtocol(qint64 protocol)
{
    mRxProtocolMenu->setItemIndex(protocol);
    // Undoes the lock that "Any" may have put on the field under another protocol; sACN has no
    // such box to unlock it with.
    mRxUniverseField->setEnabled(true);
    for (QWidget *control :
         QList<QWidget *> { mRxUniverseLabel, mRxUniverseField, mRxUniverseAnyCheckbox, mRxArtAddrLabel,
                            mRxArtNetMenu, mRxArtSubMenu, mRxArtUnivMenu, mRxPortLabel, mRxPortMenu,
                            mRxPriorityLabel1, mRxPriorityMenu1, mRxPriorityLabel2, mRxPriorityMenu2 })
        control->setVisible(false);
    const qint64 port = Tree().GetIntValue(mPath + QLatin1String("rx_port"), -1);
    const qint64 universe = Tree().GetIntValue(mPath + QLatin1String("rx_universe"), -1);
    switch (protocol) {
    case SACN:
        mRxUniverseField->pinMin = 1;
        mRxUniverseField->pinMax = 63999;
        // sACN has no "Any" here, so a stored -1 or a missing key is shown as universe 1.
        mRxUniverseField->setMText(QString::number(MorvantisUIHelpers::Pin(universe, 1, 63999)));
        mRxUniverseField->StoreTextChanges();
        // Missing keys give the full range, 0 to 200.
        mRxPriorityMenu1->setItemIndex(Tree().GetIntValue(mPath + QLatin1String("rx_priority_low"), 0));
        mRxPriorityMenu2->setItemIndex(Tree().GetIntValue(mPath + QLatin1String("rx_priority_high"), 200));
        Place({ mRxUniverseLabel, mRxUniverseField }, 1);
        Place({ mRxPriorityLabel1, mRxPriorityMenu1, mRxPriorityLabel2, mRxPriorityMenu2 }, 2);
        break;
    case KiNETv1:
        KiNETUniverse(mRxUniverseField, mRxUniverseAnyCheckbox, universe);
        Place({ mRxUniverseLabel, mRxUniverseField, mRxUniverseAnyCheckbox }, 1);
        break;
    case KiNETv2:
        KiNETUniverse(mRxUniverseField, mRxUniverseAnyCheckbox, universe);
        // Ports are stored from 1 and menu items count from 0: port 9 selects item 8. A missing
        // port (-1) is pinned to 1 first and selects item 0. DoApply adds the 1 back.
        mRxPortMenu->setItemIndex(MorvantisUIHelpers::Pin(port, 1, 16) - 1);
        Place({ mRxUniverseLabel, mRxUniverseField, mRxUniverseAnyCheckbox }, 1);
        Place({ mRxPortLabel, mRxPortMenu }, 2);
        break;
    case ArtNet:
        ArtNetSplit(universe, mRxArtNetMenu, mRxArtSubMenu, mRxArtUnivMenu);
        Place({ mRxArtAddrLabel, mRxArtNetMenu, mRxArtSubMenu, mRxArtUnivMenu }, 1);
        break;
    // Values without a case, Off among them, leave the rows hidden, so the protocol menu stands
    // alone.
    default:
        break;
    }
}

// Changes the number and the text together, so CommitAddress has a matching address to put back
// after a mistyped one.
void DMXUniverseDetailsWindow::ShowAddress(quint32 address, bool enabled)
{
    mAddress = address;
    mTxAddressField->setMText(StringConversions::IPToString(address));
    mTxAddressField->setEnabled(enabled);
}

// Works like DisplayRxProtocol, with the same reload of stored values, but the layout also depends
// on the channels field and, for Art-Net, on the send mode.
void DMXUniverseDetailsWindow::DisplayTxProtocol(qint64 protocol)
{
    mTxProtocolMenu->setItemIndex(protocol);
    // Both fields can be locked by an earlier choice, the universe by "Any" and the address by a
    // broadcast mode, so they are unlocked before the new protocol decides.
    mTxUniverseField->setEnabled(true);
    mTxAddressField->setEnabled(true);
    for (QWidget *control :
         QList<QWidget *> { mTxUniverseLabel,  mTxUniverseField,     mTxUniverseAnyCheckbox,
                            mTxArtAddrLabel,   mTxArtNetMenu,        mTxArtSubMenu,
                            mTxArtUnivMenu,    mTxPriorityLabel,     mTxPriorityMenu,
                            mTxChannelsLabel1, mTxChannelsField1,    mTxChannelsLabel2,
                            mTxChannelsField2, mTxPortLabel,         mTxPortMenu,
                            mTxModeLabel,      mTxModeMenu,          mTxAddressLabel,
                            mTxAddressField,   mTxChromasicCheckbox, mTxSyncCheckbox })
        control->setVisible(false);
    const auto read = [this](const char *key, qint64 fallback) {
        return Tree().GetIntValue(mPath + QLatin1String(key), fallback);
    };
    const qint64 flags = read("tx_flags", 0);
    const QString ip = Tree().GetStringValue(mPath + QLatin1String("tx_ip"), QString());
    const qint64 mode = read("tx_mode", -1);
    const qint64 port = read("tx_port", -1);
    const qint64 priority = read("tx_priority", -1);
    const qint64 universe = read("tx_universe", -1);
    // The offset is stored from 0 and shown from 1. An offset of 100 with a count of 50 is shown
    // as channels 101 to 150.
    const qint64 offset = MorvantisUIHelpers::Pin(read("tx_offset", -1), 0, 511);
    const qint64 count = MorvantisUIHelpers::Pin(read("tx_count", 512), 1, 512);
    // An address that reads as 0, as with a missing one, is replaced by the one FindPreviousIP
    // finds. It is a lambda so that this search runs just for the protocols that show an address.
    const auto address = [&] {
        const quint32 a = StringConversions::StringToIP(ip);
        return a != 0 ? a : FindPreviousIP(Tree(), mPath);
    };
    switch (protocol) {
    case SACN:
        mTxUniverseField->pinMin = 1;
        mTxUniverseField->pinMax = 63999;
        mTxUniverseField->setMText(QString::number(MorvantisUIHelpers::Pin(universe, 1, 63999)));
        mTxUniverseField->StoreTextChanges();
        // A missing priority is shown as 150. The test for a negative value comes before the
        // pinning, which would otherwise turn -1 into 0.
        mTxPriorityMenu->setItemIndex(MorvantisUIHelpers::Pin(priority < 0 ? 150 : priority, 0, 200));
        Place({ mTxUniverseLabel, mTxUniverseField }, 1);
        Place({ mTxPriorityLabel, mTxPriorityMenu }, 2);
        break;
    case KiNETv1:
        KiNETUniverse(mTxUniverseField, mTxUniverseAnyCheckbox, universe);
        ShowAddress(address(), true);
        Place({ mTxUniverseLabel, mTxUniverseField, mTxUniverseAnyCheckbox }, 1);
        Place({ mTxAddressLabel, mTxAddressField }, 2);
        break;
    case KiNETv2: {
        mTxChannelsField1->setMText(QString::number(offset + 1));
        mTxChannelsField1->StoreTextChanges();
        // Uses the count now in the window, not the stored one. With offset 0 and count 512 in a
        // universe of 256 channels, the range reads 1 to 256.
        const qint64 shown = qint64(mChannelsField->text().toDouble());
        mTxChannelsField2->setMText(QString::number(qMin(offset + count, shown)));
        mTxChannelsField2->StoreTextChanges();
        KiNETUniverse(mTxUniverseField, mTxUniverseAnyCheckbox, universe);
        ShowAddress(address(), true);
        mTxPortMenu->setItemIndex(MorvantisUIHelpers::Pin(port, 1, 16) - 1);
        // Bit 0 is Chromasic and bit 1 is Sync Packets, so a value of 3 ticks both. DoApply puts
        // the flags together with the same two values.
        mTxChromasicCheckbox->setSelected((flags & 1) != 0);
        mTxSyncCheckbox->setSelected((flags & 2) != 0);
        Place({ mTxChannelsLabel1, mTxChannelsField1, mTxChannelsLabel2, mTxChannelsField2 }, 1);
        Place({ mTxUniverseLabel, mTxUniverseField, mTxUniverseAnyCheckbox }, 2);
        Place({ mTxPortLabel, mTxPortMenu }, 3);
        Place({ mTxAddressLabel, mTxAddressField }, 4);
        Place({ mTxChromasicCheckbox }, 5);
        Place({ mTxSyncCheckbox }, 6);
        break;
    }
    case ArtNet: {
        ArtNetSplit(universe, mTxArtNetMenu, mTxArtSubMenu, mTxArtUnivMenu);
        // A stored broadcast mode overrides the stored address. With any other mode the address
        // itself decides, so one equal to a broadcast constant is still shown as that broadcast
        // and not as Unicast.
        quint32 a = address();
        if (mode == LimitedBroadcast)
            a = kLimitedBroadcast;
        else if (mode == DirectedBroadcast)
            a = kDirectedBroadcast;
        if (a == kLimitedBroadcast) {
            mTxModeMenu->setItemIndex(LimitedBroadcast);
            mTxAddressField->setMText(QStringLiteral("255.255.255.255"));
            mTxAddressField->setEnabled(false);
        } else if (a == kDirectedBroadcast) {
            // The text is a marker and no address, so the field is locked and mAddress is left
            // alone. CommitAddress skips locked fields and never tries to parse it.
            mTxModeMenu->setItemIndex(DirectedBroadcast);
            mTxAddressField->setMText(QStringLiteral("(local subnet).255"));
            mTxAddressField->setEnabled(false);
        } else {
            mTxModeMenu->setItemIndex(Unicast);
            ShowAddress(a, true);
        }
        Place({ mTxArtAddrLabel, mTxArtNetMenu, mTxArtSubMenu, mTxArtUnivMenu }, 1);
        Place({ mTxModeLabel, mTxModeMenu }, 2);
        Place({ mTxAddressLabel, mTxAddressField }, 3);
        break;
    }
    default:
        break;
    }
}

// ---- The user's changes

void DMXUniverseDetailsWindow::RxProtocolMenu_UserChanged()
{
    DisplayRxProtocol(mRxProtocolMenu->itemIndex());
    AdjustWindowHeight();
}

void DMXUniverseDetailsWindow::TxProtocolMenu_UserChanged()
{
    DisplayTxProtocol(mTxProtocolMenu->itemIndex());
    AdjustWindowHeight();
}

// Choosing Unicast starts from the address FindPreviousIP finds and sets mAddress along with the
// text. The broadcast modes change just the text and the lock, and DoApply passes the mode
// separately.
void DMXUniverseDetailsWindow::TxModeMenu_UserChanged()
{
    switch (mTxModeMenu->itemIndex()) {
    case LimitedBroadcast:
        mTxAddressField->setText(QStringLiteral("255.255.255.255"));
        mTxAddressField->setEnabled(false);
        break;
    case DirectedBroadcast:
        mTxAddressField->setText(QStringLiteral("(local subnet).255"));
        mTxAddressField->setEnabled(false);
        break;
    case Unicast:
        mAddress = FindPreviousIP(Tree(), mPath);
        mTxAddressField->setText(StringConversions::IPToString(mAddress));
        mTxAddressField->setEnabled(true);
        break;
    default:
        break;
    }
}

// Unticking starts again at universe 1, which becomes the restore point, since the emptied field
// has no number to return to. Serves both the input and the output side.
void DMXUniverseDetailsWindow::UniverseAny_UserChanged(SuperCheckbox *box, SuperTextField *field)
{
    if (box->selected()) {
        field->setMText(QString());
        field->setEnabled(false);
    } else {
        field->setMText(QStringLiteral("1"));
        field->StoreTextChanges();
        field->setEnabled(true);
    }
}

// Keeps low at or below high by moving the other end: with 50 to 100, choosing 120 as the low end
// gives 120 to 120.
void DMXUniverseDetailsWindow::RxPriorityMenu1_UserChanged()
{
    const qint64 high = mRxPriorityMenu2->itemIndex();
    const qint64 low = mRxPriorityMenu1->itemIndex();
    if (high < low)
        mRxPriorityMenu2->setItemIndex(low);
}

// The reverse case: with 50 to 100, choosing 30 as the high end pulls the low end down to 30.
void DMXUniverseDetailsWindow::RxPriorityMenu2_UserChanged()
{
    const qint64 high = mRxPriorityMenu2->itemIndex();
    const qint64 low = mRxPriorityMenu1->itemIndex();
    if (high < low)
        mRxPriorityMenu1->setItemIndex(high);
}

// isVisibleTo(this) asks whether the field would show if this widget did. Plain isVisible would be
// false once the window is hidden, and an address typed just before would then be dropped by
// DoApply.
void DMXUniverseDetailsWindow::CommitAddress()
{
    // Only a shown, editable address is read (broadcast modes show a marker).
    if (!mTxAddressField->isEnabled() || !mTxAddressField->isVisibleTo(this))
        return;
    const QString text = mTxAddressField->text();
    if (const std::optional<quint32> typed = ParseDottedIPv4(text)) {
        mAddress = *typed;
        return;
    }
    // A mistyped address would become some other target: the last good one stays.
    SystemHooks::Beep();
    mTxAddressField->setMText(StringConversions::IPToString(mAddress));
}

// ---- Applying

QStringList DMXUniverseDetailsWindow::Shown() const
{
    QStringList shown;
    for (const QObject *child : children()) {
        if (const auto *field = qobject_cast<const SuperTextField *>(child))
            shown << field->text() + QLatin1Char('|') + QString::number(field->isEnabled());
        else if (const auto *menu = qobject_cast<const SuperPopupMenu *>(child))
            shown << QString::number(menu->itemIndex());
        else if (const auto *box = qobject_cast<const SuperCheckbox *>(child))
            shown << QString::number(box->selected());
    }
    return shown;
}

// Does nothing when no control differs from the snapshot. Otherwise it collects the values for all
// protocols, hidden rows too, and leaves it to ApplyDetails to write them.
void DMXUniverseDetailsWindow::DoApply()
{
    // Comes before the comparison, so that a mistyped address is already put back and does not
    // count as a change, and mAddress is current when it is copied below.
    CommitAddress();
    // Opening and closing without a change writes nothing, not even the
    // defaults the window shows for missing keys.
    if (Shown() == mOpenedWith)
        return;
    Details d;
    // The enabled flags go along with the values because an extra output shows its parent's name
    // and channels in locked fields, and those are not the entry's own.
    d.nameEnabled = mNameField->isEnabled();
    d.name = mNameField->text();
    d.channelsEnabled = mChannelsField->isEnabled();
    d.channels = mChannelsField->numericValue();
    d.rxProtocol = mRxProtocolMenu->itemIndex();
    // The "Any" box is hidden for sACN but may still be ticked from a KiNET choice, so it is
    // ignored there and the number in the field is used. Art-Net's address comes from the three
    // menus and is passed separately.
    d.rxUniverse
        = d.rxProtocol != SACN && mRxUniverseAnyCheckbox->selected() ? -1 : mRxUniverseField->numericValue();
    d.rxPort = mRxPortMenu->itemIndex() + 1;
    d.rxPriorityLow = mRxPriorityMenu1->itemIndex();
    d.rxPriorityHigh = mRxPriorityMenu2->itemIndex();
    d.rxArtNet
        = ArtNetAddress(mRxArtNetMenu->itemIndex(), mRxArtSubMenu->itemIndex(), mRxArtUnivMenu->itemIndex());
    d.txProtocol = mTxProtocolMenu->itemIndex();
    d.txUniverse
        = d.txProtocol != SACN && mTxUniverseAnyCheckbox->selected() ? -1 : mTxUniverseField->numericValue();
    d.txPriority = mTxPriorityMenu->itemIndex();
    d.txAddress = mAddress;
    d.txPort = mTxPortMenu->itemIndex() + 1;
    d.txFirst = mTxChannelsField1->numericValue();
    d.txLast = mTxChannelsField2->numericValue();
    d.txFlags = (mTxChromasicCheckbox->selected() ? 1 : 0) + (mTxSyncCheckbox->selected() ? 2 : 0);
    d.txMode = mTxModeMenu->itemIndex();
    d.txArtNet
        = ArtNetAddress(mTxArtNetMenu->itemIndex(), mTxArtSubMenu->itemIndex(), mTxArtUnivMenu->itemIndex());
    // Fetched directly and not through Tree(), so a missing configuration ends the apply instead
    // of writing into the shared empty one.
    ShowConfig *tree = mTree ? mTree() : nullptr;
    if (!tree)
        return;
    // After a failure the old snapshot stays, so the edits still count as changes and a later call
    // tries again.
    if (!ApplyDetails(*tree, mPath, d)) {
        emit ApplyFailed();
        return;
    }
    // The applied state becomes the new starting point, so calling this again without further
    // edits writes nothing. It is set before Changed goes out, so a handler already sees the form
    // as unchanged.
    mOpenedWith = Shown();
    emit Changed();
}
