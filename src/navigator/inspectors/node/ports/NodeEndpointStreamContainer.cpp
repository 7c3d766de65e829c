/*
 * Builds the panel that edits one streaming endpoint and reshapes it when the protocol changes.
 * Construction has three ordered steps: CreateControls makes the controls, LayOut places them, and
 * Bind links those whose value keeps the same control under every protocol.
 * HandleEndpointProtocolTypeChanged links the rest and decides which of them show. A protocol
 * picked by the user passes through ProtocolMenu_UserChanged, which first fits the universe to the
 * new protocol. The settings live in the endpoint; user handlers find it again through
 * ShownEndpoint, from the weakly held node and the two indexes.
 */
#include "navigator/inspectors/node/ports/NodeEndpointStreamContainer.h"

#include "common/values/Variant.h"
#include "controls/CaptionLabel.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperRadioButton.h"
#include "controls/SuperRadioGroup.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/display/RoundedPlacard.h"
#include "controls/drawing/Pictures.h"
#include "device/node/Node.h"
#include "device/node/NodeEndpoint.h"
#include "device/node/NodeModule.h"
#include "device/node/ValidateEndpointUniverse.h"
#include "device/values/ValueController.h"
#include "navigator/inspectors/node/ports/PortsControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStringList>
#include <QVBoxLayout>

using PortsControls::Caption;
using PortsControls::Column;

namespace {

// The bands' design heights.
constexpr int kRangeBand = 50;
constexpr int kBroadcastBand = 50;
// Twice the height of the other bands, because this one stacks a heading over three grid rows.
constexpr int kPatchBand = 100;

// Both ends are included, and labelOffset shifts the shown text but not the stored value: (0, 15,
// 1) runs from "0|1" to "15|16", 16 rows.
QString NumberList(int first, int last, int labelOffset)
{
    QStringList lines;
    lines.reserve(last - first + 1);
    for (int n = first; n <= last; ++n)
        lines.append(QStringLiteral("%1|%2").arg(n).arg(n + labelOffset));
    return PortsControls::Lines(lines);
}

// Built on the first call and then shared by all panels; the reference stays valid because the
// list is a function static.
const QString &PriorityList()
{
    static const QString list = NumberList(0, 200, 0);
    return list;
}

// Ports are stored from 0 but shown from 1, so the row labelled 1 stores 0.
const QString &PortList()
{
    static const QString list = NumberList(0, 15, 1);
    return list;
}

// The accessible name is a separate argument because the patch boxes have no text of their own.
SuperCheckbox *Checkbox(const QString &text, const QString &name, QWidget *parent)
{
    auto *box = new PortsControls::FixedSizeHints<SuperCheckbox>(text, parent);
    box->setAccessibleName(name);
    return box;
}

SuperRadioButton *Radio(const QString &text, qint64 value, int width, QWidget *parent)
{
    auto *button = new SuperRadioButton(text, parent);
    // The number the button stands for in its group: 0 for All and Multicast, 1 for Custom and
    // Unicast.
    button->selectedValue = value;
    button->setMinimumWidth(width);
    return button;
}

SuperSpriteButton *Sprite(const QString &picture, const QString &name, QSize size, QWidget *parent)
{
    auto *button = new SuperSpriteButton(parent);
    button->setAccessibleName(name);
    button->setFixedSize(size);
    // The registry hands the dark twin in the dark appearance; set again on a flip.
    Pictures::Bind(button, [button, picture] {
        // Both pictures are fetched on each run. The dark one is found by suffix:
        // Endpoint_Add_Sprite goes with Endpoint_Add_Sprite_Dark.
        button->setSprite(Pictures::Get(picture, button));
        button->setDarkSprite(Pictures::Get(picture + QStringLiteral("_Dark"), button));
    });
    return button;
}

// Returned without a parent. The caller hands the row to another layout through addLayout, which
// takes ownership of it.
QHBoxLayout *Row(int spacing)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

} // namespace

// node must not be null and both indexes must be in range, because Bind looks the endpoint up
// without ShownEndpoint's tests. The delegate is not used.
NodeEndpointStreamContainer::NodeEndpointStreamContainer(ValueDelegate *, Node *node, qint64 moduleIndex,
                                                         qint64 endpointIndex, const QColor &tint, QWidget *parent)
    : QWidget(parent)
    , node(node)
    , moduleIndex(moduleIndex)
    , endpointIndex(endpointIndex)
{
    setAccessibleName(QStringLiteral("Stream endpoint %1").arg(endpointIndex + 1));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The order matters: LayOut and the tint use pointers that CreateControls sets, and Bind links
    // controls that must already exist.
    CreateControls();
    LayOut();
    mMainPlacard->tint = tint;
    Bind();
}

NodeEndpointStreamContainer::~NodeEndpointStreamContainer() = default;

void NodeEndpointStreamContainer::CreateControls()
{
    mMainPlacard = new RoundedPlacard(this);
    QWidget *placard = mMainPlacard;
    // Created without rows, because the choices depend on the endpoint's direction;
    // HandleEndpointProtocolTypeChanged fills them in.
    mProtocolMenu = PortsControls::Menu(QStringLiteral("Protocol"), 120, QString(), placard);
    mProtocolLabel = Caption(QStringLiteral("Protocol"), placard);
    mUniverseLabel = Caption(QStringLiteral("Universe"), placard);
    mSourceLabel = PortsControls::Heading(QStringLiteral("Source"), placard);
    mSourceLabel->setMinimumWidth(87);
    mUniverseField = PortsControls::Field(QStringLiteral("Universe"), 64, placard);
    mPriorityLabel = Caption(QStringLiteral("sACN Priority"), placard);
    // The 201 priorities are built when an sACN destination first shows them.
    mPriorityMenu = PortsControls::Menu(QStringLiteral("sACN Priority"), 80, QString(), placard);
    mDeleteButton = Sprite(QStringLiteral("Endpoint_Trash_Sprite"), QStringLiteral("Delete endpoint"), QSize(10, 13),
                           placard);
    mAddButton = Sprite(QStringLiteral("Endpoint_Add_Sprite"), QStringLiteral("Add endpoint"), QSize(10, 10),
                        placard);
    mChainMenu = PortsControls::Menu(
        QStringLiteral("Chain mode"), 170,
        PortsControls::Lines({ QStringLiteral("0|Merge With Source X"), QStringLiteral("1|Use If Above Offline") }),
        placard);
    mChainMenu->hide();

    mRangeGroup = new CollapseGroup(placard);
    mRangeGroup->setAccessibleName(QStringLiteral("Channel range"));
    mRangeOffsetLabel = Caption(QStringLiteral("Start Channel"), mRangeGroup);
    mRangeCountLabel = Caption(QStringLiteral("Channel Count"), mRangeGroup);
    mRangeOffsetField = PortsControls::Field(QStringLiteral("Start Channel"), 90, mRangeGroup);
    mRangeCountField = PortsControls::Field(QStringLiteral("Channel Count"), 90, mRangeGroup);
    mRangeLabel = Caption(QStringLiteral("Transmit Channels"), mRangeGroup);
    mRangeLabel->setMinimumWidth(106);
    // The radio buttons are children of the band and fold away with it, while the group object
    // belongs to the panel.
    mRangeRadioGroup = new SuperRadioGroup(this);
    mRangeAllButton = Radio(QStringLiteral("All"), 0, 48, mRangeGroup);
    mRangeLimitedButton = Radio(QStringLiteral("Custom"), 1, 74, mRangeGroup);
    mRangeRadioGroup->addButton(mRangeAllButton);
    mRangeRadioGroup->addButton(mRangeLimitedButton);
    // Gives the group a selection to start with, until Bind links it to the endpoint's
    // customRange.
    mRangeLimitedButton->setSelected(true);
    mRangeDstOffsetLabel = Caption(QStringLiteral("Out Channel"), mRangeGroup);
    mRangeDstOffsetField = PortsControls::Field(QStringLiteral("Out Channel"), 90, mRangeGroup);

    mBroadcastGroup = new CollapseGroup(placard);
    mBroadcastGroup->setAccessibleName(QStringLiteral("Transmit method"));
    mAddressLabel = Caption(QStringLiteral("Unicast Address"), mBroadcastGroup);
    mAddressField = PortsControls::Field(QStringLiteral("Unicast Address"), 120, mBroadcastGroup);
    mAddressField->setText(QStringLiteral("10.0.1.234"));
    mBroadcastLabel = Caption(QStringLiteral("Transmit Method"), mBroadcastGroup);
    mBroadcastRadioGroup = new SuperRadioGroup(this);
    mBroadcastMulticastButton = Radio(QStringLiteral("Multicast"), 0, 84, mBroadcastGroup);
    mBroadcastUnicastButton = Radio(QStringLiteral("Unicast"), 1, 74, mBroadcastGroup);
    mBroadcastRadioGroup->addButton(mBroadcastMulticastButton);
    mBroadcastRadioGroup->addButton(mBroadcastUnicastButton);
    mBroadcastUnicastButton->setSelected(true);

    mLocalModuleLabel = Caption(QStringLiteral("Module"), placard);
    // Starting rows. When the protocol is Local, the menu is rebuilt with the other module as its
    // single row.
    mLocalModuleMenu = PortsControls::Menu(QStringLiteral("Source module"), 80,
                                           PortsControls::Lines({ QStringLiteral("A"), QStringLiteral("B") }), placard);
    mUniverseAnyCheckbox = Checkbox(QStringLiteral("Any"), QStringLiteral("Any universe"), placard);
    mUniverseAnyCheckbox->setFixedWidth(54);
    mPortLabel = Caption(QStringLiteral("Port"), placard);
    // Built with the KiNET bindings, the only ones that use it.
    mPortMenu = PortsControls::Menu(QStringLiteral("Port"), 80, QString(), placard);
    mChromasicCheckbox = Checkbox(QStringLiteral("Chromasic"), QStringLiteral("Chromasic"), placard);
    mChromasicCheckbox->setFixedWidth(94);
    mChromasicCheckbox->hide();

    mPatchGroup = new CollapseGroup(placard);
    mPatchGroup->setAccessibleName(QStringLiteral("Channel patch"));
    mPatchHeading = PortsControls::Heading(QStringLiteral("Channel Patch"), mPatchGroup);
    // One caption, field and check box per slot. The shown number counts from 1, so index 0 gives
    // "I/O 1", "I/O 1 patch" and "I/O 1 enabled".
    for (int i = 0; i < kPatchRows; ++i) {
        const QString name = QStringLiteral("I/O %1").arg(i + 1);
        mPatchLabel[std::size_t(i)] = Caption(name, mPatchGroup);
        mPatchLabel[std::size_t(i)]->setAlignment(Qt::AlignCenter);
        mPatchLabel[std::size_t(i)]->setFixedWidth(48);
        mPatchField[std::size_t(i)] = PortsControls::Field(name + QStringLiteral(" patch"), 48, mPatchGroup);
        mPatchField[std::size_t(i)]->setAlignment(Qt::AlignCenter);
        // With an empty text, the accessible name is what tells a screen reader which slot the box
        // belongs to.
        mPatchCheckbox[std::size_t(i)] = Checkbox(QString(), name + QStringLiteral(" enabled"), mPatchGroup);
        mPatchCheckbox[std::size_t(i)]->setFixedSize(20, 20);
    }

    // Tab order as the design numbers it: header, protocol row, range, method, patch.
    const QList<QWidget *> order = {
        mProtocolMenu,      mUniverseField,      mPriorityMenu,       mChainMenu,        mRangeAllButton,
        mRangeLimitedButton, mRangeOffsetField,  mRangeCountField,    mBroadcastMulticastButton,
        mBroadcastUnicastButton, mAddressField,  mLocalModuleMenu,    mUniverseAnyCheckbox, mPortMenu,
        mChromasicCheckbox,
    };
    // setTabOrder places its second widget directly after its first, so the chain has to be built
    // pair by pair from the front.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The chain goes on through all patch fields, then all patch boxes, with previous carrying the
    // last link from one loop to the next.
    QWidget *previous = order.last();
    for (SuperTextField *field : mPatchField)
        setTabOrder(previous, field), previous = field;
    for (SuperCheckbox *box : mPatchCheckbox)
        setTabOrder(previous, box), previous = box;
    // Comes last in the chain although the field sits in the range band.
    setTabOrder(previous, mRangeDstOffsetField);

    connect(mDeleteButton, &SuperSpriteButton::Action, this, &NodeEndpointStreamContainer::DeleteButton_Action);
    connect(mAddButton, &SuperSpriteButton::Action, this, &NodeEndpointStreamContainer::AddButton_Action);
    connect(mBroadcastGroup, &CollapseGroup::HeightChanged, this,
            &NodeEndpointStreamContainer::BroadcastGroup_HeightChanged);
    connect(mPatchGroup, &CollapseGroup::HeightChanged, this, &NodeEndpointStreamContainer::PatchGroup_HeightChanged);
    connect(mRangeGroup, &CollapseGroup::HeightChanged, this, &NodeEndpointStreamContainer::RangeGroup_HeightChanged);
    for (int i = 0; i < kPatchRows; ++i) {
        // The slot index is captured by copy, so each connection keeps its own; a reference to i
        // would dangle once the loop ends. Passing this as context drops the connection with the
        // panel.
        connect(mPatchCheckbox[std::size_t(i)], &SuperCheckbox::UserChanged, this,
                [this, i] { PatchCheckbox_UserChanged(i); });
        connect(mPatchField[std::size_t(i)], &SuperTextField::TextChanged, this,
                [this, i] { PatchField_TextChanged(i); });
    }
    connect(mProtocolMenu, &SuperPopupMenu::UserChanged, this,
            &NodeEndpointStreamContainer::ProtocolMenu_UserChanged);
}

void NodeEndpointStreamContainer::LayOut()
{
    // Header row.
    QHBoxLayout *header = Row(8);
    header->addWidget(mSourceLabel);
    header->addWidget(mChainMenu);
    // The stretch takes the spare width and pushes the two picture buttons to the right edge.
    header->addStretch(1);
    header->addWidget(mDeleteButton, 0, Qt::AlignVCenter);
    header->addSpacing(2);
    header->addWidget(mAddButton, 0, Qt::AlignVCenter);

    // Protocol row: controls that stand for each other share a place, so only
    // one of each pair shows.
    QHBoxLayout *protocol = Row(12);
    protocol->addLayout(Column(mProtocolLabel, mProtocolMenu));
    protocol->addLayout(Column(mUniverseLabel, mUniverseField, 3));
    protocol->addLayout(Column(mLocalModuleLabel, mLocalModuleMenu));
    // Check boxes carry their own text, so no caption is passed for them.
    protocol->addLayout(Column(nullptr, mUniverseAnyCheckbox, 18));
    protocol->addLayout(Column(mPriorityLabel, mPriorityMenu));
    protocol->addLayout(Column(mPortLabel, mPortMenu));
    protocol->addLayout(Column(nullptr, mChromasicCheckbox, 18));
    protocol->addStretch(1);

    // The channel range band.
    QHBoxLayout *choice = Row(12);
    choice->addWidget(mRangeAllButton);
    choice->addWidget(mRangeLimitedButton);
    auto *rangeChoice = new QVBoxLayout;
    rangeChoice->setContentsMargins(0, 0, 0, 0);
    rangeChoice->setSpacing(4);
    rangeChoice->addWidget(mRangeLabel);
    rangeChoice->addLayout(choice);
    QHBoxLayout *range = Row(12);
    range->setContentsMargins(0, 0, 0, 0);
    range->addLayout(rangeChoice);
    range->addLayout(Column(mRangeOffsetLabel, mRangeOffsetField));
    range->addLayout(Column(mRangeCountLabel, mRangeCountField));
    range->addLayout(Column(mRangeDstOffsetLabel, mRangeDstOffsetField));
    range->addStretch(1);
    auto *rangeBand = new QVBoxLayout(mRangeGroup);
    rangeBand->setContentsMargins(0, 0, 0, 0);
    rangeBand->addLayout(range);
    // The stretch below keeps the row at the top of its band; the other bands end in one for the
    // same reason.
    rangeBand->addStretch(1);
    // Sized first, so the band reads its height without a layout pass: an
    // unsized, hidden band would ask its layout, measuring every caption.
    mRangeGroup->setFixedHeight(kRangeBand);
    mRangeGroup->resize(mRangeGroup->width(), kRangeBand);
    mRangeGroup->SetHeight(kRangeBand);

    // The transmit method band.
    QHBoxLayout *method = Row(12);
    method->addWidget(mBroadcastMulticastButton);
    method->addWidget(mBroadcastUnicastButton);
    auto *methodChoice = new QVBoxLayout;
    methodChoice->setContentsMargins(0, 0, 0, 0);
    methodChoice->setSpacing(4);
    methodChoice->addWidget(mBroadcastLabel);
    methodChoice->addLayout(method);
    QHBoxLayout *broadcast = Row(12);
    broadcast->addLayout(methodChoice);
    broadcast->addLayout(Column(mAddressLabel, mAddressField));
    broadcast->addStretch(1);
    auto *broadcastBand = new QVBoxLayout(mBroadcastGroup);
    broadcastBand->setContentsMargins(0, 0, 0, 0);
    broadcastBand->addLayout(broadcast);
    broadcastBand->addStretch(1);
    // The same order as for the range band: fixed height, actual size, then SetHeight.
    mBroadcastGroup->setFixedHeight(kBroadcastBand);
    mBroadcastGroup->resize(mBroadcastGroup->width(), kBroadcastBand);
    mBroadcastGroup->SetHeight(kBroadcastBand);

    // The patch band: a column per I/O slot, label over check box over field.
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    for (int i = 0; i < kPatchRows; ++i) {
        grid->addWidget(mPatchLabel[std::size_t(i)], 0, i, Qt::AlignHCenter);
        grid->addWidget(mPatchCheckbox[std::size_t(i)], 1, i, Qt::AlignHCenter);
        grid->addWidget(mPatchField[std::size_t(i)], 2, i, Qt::AlignHCenter);
    }
    // An extra column, one past the last slot, takes the spare width, so the slots stay packed at
    // the left.
    grid->setColumnStretch(kPatchRows, 1);
    auto *patchBand = new QVBoxLayout(mPatchGroup);
    patchBand->setContentsMargins(0, 0, 0, 0);
    patchBand->setSpacing(4);
    patchBand->addWidget(mPatchHeading);
    patchBand->addLayout(grid);
    patchBand->addStretch(1);
    mPatchGroup->setFixedHeight(kPatchBand);
    mPatchGroup->resize(mPatchGroup->width(), kPatchBand);
    mPatchGroup->SetHeight(kPatchBand);

    auto *inner = new QVBoxLayout(mMainPlacard);
    // The bottom 36 points hold the arrow's band.
    inner->setContentsMargins(20, 12, 20, 36);
    inner->setSpacing(0);
    inner->addLayout(header);
    inner->addSpacing(12);
    // A widget of fixed height holds the protocol row, so the bands below do not move when the
    // row's captions and controls are shown or hidden.
    auto *protocolBand = new QWidget(mMainPlacard);
    protocolBand->setFixedHeight(50);
    protocolBand->setLayout(new QVBoxLayout);
    protocolBand->layout()->setContentsMargins(0, 0, 0, 0);
    // layout() returns a plain QLayout, which has neither addLayout nor addStretch. The cast holds
    // because a QVBoxLayout was set just above.
    static_cast<QVBoxLayout *>(protocolBand->layout())->addLayout(protocol);
    static_cast<QVBoxLayout *>(protocolBand->layout())->addStretch(1);
    inner->addWidget(protocolBand);
    inner->addWidget(mRangeGroup);
    inner->addWidget(mBroadcastGroup);
    inner->addSpacing(2);
    inner->addWidget(mPatchGroup);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 0, 12, 0);
    outer->setSpacing(0);
    outer->addWidget(mMainPlacard);
}

// Links the values whose control does not depend on the protocol. Universe, priority, port and the
// KiNET boxes are left to HandleEndpointProtocolTypeChanged, because their control or its use
// changes with the protocol.
void NodeEndpointStreamContainer::Bind()
{
    NodeModule &module = *node->modules.at(std::size_t(moduleIndex));
    const qint64 moduleType = Variant::ToInt64(module.type->userValue());
    NodeEndpoint &endpoint = *module.endpoint.at(std::size_t(endpointIndex));

    endpoint.protocolType->LinkToControl(mProtocolMenu, mProtocolLabel);
    endpoint.customRange->LinkToControl(mRangeRadioGroup, mRangeLabel);
    endpoint.count->LinkToControl(mRangeCountField, mRangeCountLabel);
    endpoint.startChannel->LinkToControl(mRangeOffsetField, mRangeOffsetLabel);
    endpoint.dstChannel->LinkToControl(mRangeDstOffsetField, mRangeDstOffsetLabel);
    endpoint.broadcastType->LinkToControl(mBroadcastRadioGroup, mBroadcastLabel);
    endpoint.address->LinkToControl(mAddressField, mAddressLabel);
    endpoint.address->setValidationType(ValueController::IPAddress);

    // Read once: the title and the range caption are fixed here and do not follow a later change
    // of direction.
    const qint64 direction = Variant::ToInt64(endpoint.direction->userValue());
    const bool output = direction == NodeEndpoint::DirectionOutput;
    // Count and position have to be taken for the same direction, or the number in the title would
    // not match its list.
    const qint64 count = output ? module.EndpointCountOutputs() : module.EndpointCountInputs();
    const qint64 position = module.EndpointIndexOf(endpointIndex, output ? 2 : 1);
    const QString title = output ? QStringLiteral("Destination") : QStringLiteral("Source");
    // A number appears only when there are several: a lone input is "Source", while position 2 of
    // 3 is "Source 2".
    mSourceLabel->setText(count == 1 ? title : title + QLatin1Char(' ') + QString::number(position));
    mRangeLabel->setText(output ? QStringLiteral("Transmit Channels") : QStringLiteral("Receive Channels"));

    // The chain menu has no caption of its own, so the panel's heading serves as its label.
    endpoint.chainMode->LinkToControl(mChainMenu, mSourceLabel);

    // Module type 20 links eight slots and type 21 links four. For other types the loop does not
    // run and the patch controls stay unlinked.
    const int rows = moduleType == 20 ? 8 : moduleType == 21 ? 4 : 0;
    for (int i = 0; i < rows; ++i) {
        endpoint.patchEnabled.at(std::size_t(i))->LinkToControl(mPatchCheckbox[std::size_t(i)], nullptr);
        endpoint.patch.at(std::size_t(i))->LinkToControl(mPatchField[std::size_t(i)], mPatchLabel[std::size_t(i)]);
        // Blank has to be a valid entry, because unchecking a slot clears its patch to an empty
        // text.
        endpoint.patch.at(std::size_t(i))->setValidationType(ValueController::Integer1to512orBlank);
    }
}

// ---- Handlers

void NodeEndpointStreamContainer::AddButton_Action()
{
    // The node may have been destroyed while the panel still stands; the weak pointer is then null
    // and the press is ignored.
    if (!node)
        return;
    // The delivered fn rebuilds every panel on a later turn, this one included.
    node->DoAddEndpointToModule(moduleIndex, endpointIndex);
    // Pushed after the change, so that the controls receive the state with the endpoint added.
    ValueController::UpdateAllValues(node.data(), false, 0);
}

void NodeEndpointStreamContainer::DeleteButton_Action()
{
    if (!node)
        return;
    // Nothing is sent before Apply, and Cancel brings the endpoint back: no question.
    node->DoDeleteEndpointFromModule(moduleIndex, endpointIndex);
    // Pushed once the endpoint is out of the model; the other way round the values would still
    // describe it.
    ValueController::UpdateAllValues(node.data(), false, 0);
}

// The bands sit in the panel's layout, so the panel's height follows them;
// the owner's layout hears of it through the panel's geometry.
void NodeEndpointStreamContainer::BroadcastGroup_HeightChanged(qint64)
{
    // Tells the parent layout to ask for the size hint again. With a fixed vertical size policy
    // the hint is the panel's height, so the amount of the change is not needed.
    updateGeometry();
}

void NodeEndpointStreamContainer::PatchGroup_HeightChanged(qint64)
{
    updateGeometry();
}

void NodeEndpointStreamContainer::RangeGroup_HeightChanged(qint64)
{
    updateGeometry();
}

// A patch and its enable flag follow each other on the user's entry only: the
// node reports them together.
void NodeEndpointStreamContainer::PatchCheckbox_UserChanged(int index)
{
    if (NodeEndpoint *endpoint = ShownEndpoint()) {
        ValueController &patch = *endpoint->patch.at(std::size_t(index));
        // Enabling a slot fills in a default only where the patch is blank: index 2 gets "3",
        // while a patch of "40" is kept. Disabling empties the patch.
        if (Variant::ToBool(endpoint->patchEnabled.at(std::size_t(index))->userValue())) {
            if (Variant::ToString(patch.userValue()).isEmpty())
                patch.setUserValue(true, QString::number(index + 1));
        } else {
            patch.setUserValue(true, QString());
        }
        // Needed in both cases, so that the patch field follows what was just written to its
        // value.
        patch.UpdateValue();
    }
    SuperCheckbox *box = PatchCheckbox(index);
    // Goes by the box and not by the endpoint, so the focus moves even when no endpoint was found.
    // The selected text lets the user type straight over the number.
    if (box->selected()) {
        SuperTextField *field = PatchField(index);
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    } else if (QWidget *focused = window()->focusWidget(); focused && isAncestorOf(focused)) {
        // No field of the panel keeps the focus.
        window()->setFocus(Qt::OtherFocusReason);
    }
}

void NodeEndpointStreamContainer::PatchField_TextChanged(int index)
{
    NodeEndpoint *endpoint = ShownEndpoint();
    if (!endpoint)
        return;
    // Emptiness alone decides: typing "5" enables the slot and clearing the field disables it. The
    // patch is only read here, so the user's text is left as typed.
    ValueController &enabled = *endpoint->patchEnabled.at(std::size_t(index));
    enabled.setUserValue(true,
                         !Variant::ToString(endpoint->patch.at(std::size_t(index))->userValue()).isEmpty());
    enabled.UpdateValue();
}

// Looks the endpoint up on each call and keeps no pointer to it. Null means that the node is gone
// or an index is out of range, so callers test the result, which remains owned by the module.
NodeEndpoint *NodeEndpointStreamContainer::ShownEndpoint() const
{
    // Negative indexes are ruled out before the casts to size_t, where -1 would turn into a huge
    // number. The size is cast to qint64 so that the comparison stays signed.
    if (!node || moduleIndex < 0 || moduleIndex >= qint64(node->modules.size()) || endpointIndex < 0
        || endpointIndex >= NodeModule::kEndpointCount)
        return nullptr;
    return node->modules.at(std::size_t(moduleIndex))->endpoint.at(std::size_t(endpointIndex)).get();
}

// ---- Protocol switching

void NodeEndpointStreamContainer::ProtocolMenu_UserChanged()
{
    NodeEndpoint *endpoint = ShownEndpoint();
    if (!endpoint)
        return;
    // The protocol is read from the endpoint's value and not from the menu, so this relies on the
    // link having stored the choice already.
    const qint64 p = Variant::ToInt64(endpoint->protocolType->userValue());
    // Module 0 gets universe 1 and other modules get 0, which match the rows "1|B" and "0|A" that
    // the module menu is given.
    if (p == NodeEndpoint::ProtocolLocal) {
        // The other module's data: its index is the universe.
        endpoint->universe->setUserValue(true, qint64(moduleIndex == 0 ? 1 : 0));
    } else {
        // The number is kept where the new protocol allows it and moved to the nearest limit
        // otherwise: under sACN 0 becomes 1 and 65000 becomes 63999, while the other protocols
        // accept both as they are.
        const qint64 held = Variant::ToInt64(endpoint->universe->userValue());
        const qint64 u = p == NodeEndpoint::ProtocolSACN ? qBound(qint64(1), held, qint64(63999))
                                                         : qBound(qint64(0), held, qint64(65535));
        // For KiNET a universe of 0 switches Any on. With another number the flag keeps its state,
        // so a switch of protocol does not clear it.
        if (p == NodeEndpoint::ProtocolKiNETv1 || p == NodeEndpoint::ProtocolKiNETv2)
            endpoint->universeAny->setUserValue(
                true, u == 0 || Variant::ToBool(endpoint->universeAny->userValue()));
        endpoint->universe->setUserValue(true, u);
    }
    // Emitted once the universe fits the protocol, so a listener finds the two in agreement.
    emit ProtocolChosen();
    // Tested again because a slot connected to the signal may have destroyed the node.
    if (node)
        ValueController::UpdateAllValues(node.data(), false, 0);
}

// Fits the panel to the protocol now stored in the endpoint: list of protocols, universe control,
// priority, then the KiNET controls. The endpoint index comes from the value's owner and not from
// this panel, so the caller must pass a value of the endpoint shown here, together with its
// module.
void NodeEndpointStreamContainer::HandleEndpointProtocolTypeChanged(ValueController *value, NodeModule *module)
{
    // A null value and a value whose parent is not an endpoint both end up as null and leave the
    // panel unchanged.
    auto *parent = value ? dynamic_cast<NodeEndpoint *>(value->parentObject()) : nullptr;
    if (!parent || !module)
        return;
    const qint64 i = parent->endpointIndex;
    NodeEndpoint &endpoint = *module->endpoint.at(std::size_t(i));

    const qint64 p = Variant::ToInt64(endpoint.protocolType->userValue());
    QStringList protocols { QStringLiteral("258|sACN"), QStringLiteral("259|Art-Net"), QStringLiteral("260|KiNET v1"),
                            QStringLiteral("261|KiNET v2") };
    const qint64 d = Variant::ToInt64(endpoint.direction->userValue());
    // Local is offered to sources only; a destination gets the four network protocols.
    if (d == NodeEndpoint::DirectionInput) {
        protocols << QStringLiteral("-") << QStringLiteral("257|Local");
    }
    // The push that follows selects the row; an unchanged list keeps its rows.
    const QString list = PortsControls::Lines(protocols);
    // Compared with the list built last, so a change of protocol within the same direction does
    // not rebuild the menu.
    if (list != mProtocolList) {
        mProtocolMenu->BuildMenu(list);
        mProtocolList = list;
    }

    // The universe value has two possible controls. For Local it is linked to the module menu,
    // otherwise to the number field, and the control not in use is hidden with its caption.
    if (p == NodeEndpoint::ProtocolLocal) {
        mUniverseLabel->setVisible(false);
        mUniverseField->setVisible(false);
        // A module can take local data from the other one alone, so the menu gets a single row:
        // "1|B" in module 0 and "0|A" otherwise.
        const bool moduleA = module->index == 0;
        const QString other = moduleA ? QStringLiteral("1|B") : QStringLiteral("0|A");
        mLocalModuleMenu->BuildMenu(other);
        endpoint.universe->LinkToControl(mLocalModuleMenu, mLocalModuleLabel);
        mLocalModuleLabel->setVisible(true);
        mLocalModuleMenu->setVisible(true);
    } else {
        mLocalModuleLabel->setVisible(false);
        mLocalModuleMenu->setVisible(false);
        endpoint.universe->LinkToControl(mUniverseField, mUniverseLabel);
        // Made anew on each pass for this module and endpoint index. The Local branch sets none,
        // since its menu offers just the one entry.
        endpoint.universe->setValidator(std::make_shared<ValidateEndpointUniverse>(module, i));
        mUniverseLabel->setVisible(true);
        mUniverseField->setVisible(true);
    }

    // Both conditions count: an sACN source has no priority menu, and neither has an Art-Net
    // destination.
    const bool priority = p == NodeEndpoint::ProtocolSACN && d == NodeEndpoint::DirectionOutput;
    if (priority) {
        // An empty menu means the list was not built yet. Later passes keep the rows and only link
        // and show the menu again.
        if (mPriorityMenu->count() == 0)
            mPriorityMenu->BuildMenu(PriorityList());
        endpoint.txPriority->LinkToControl(mPriorityMenu, mPriorityLabel);
    }
    mPriorityLabel->setVisible(priority);
    mPriorityMenu->setVisible(priority);

    // Both KiNET versions show the Any box. Port and Chromasic are linked for both but shown for
    // v2 only.
    if (p == NodeEndpoint::ProtocolKiNETv1 || p == NodeEndpoint::ProtocolKiNETv2) {
        const bool v2 = p == NodeEndpoint::ProtocolKiNETv2;
        endpoint.universeAny->LinkToControl(mUniverseAnyCheckbox, nullptr);
        mUniverseAnyCheckbox->setVisible(true);
        // KiNET offers no multicast; the transmit method itself stays.
        mBroadcastMulticastButton->setEnabled(false);
        if (mPortMenu->count() == 0)
            mPortMenu->BuildMenu(PortList());
        endpoint.port->LinkToControl(mPortMenu, mPortLabel);
        mPortLabel->setVisible(v2);
        mPortMenu->setVisible(v2);
        endpoint.chromasic->LinkToControl(mChromasicCheckbox, nullptr);
        mChromasicCheckbox->setVisible(v2);
    } else {
        mUniverseAnyCheckbox->setVisible(false);
        // Undoes the KiNET case, since the same panel is reused when the user moves to another
        // protocol.
        mBroadcastMulticastButton->setEnabled(true);
        mPortLabel->setVisible(false);
        mPortMenu->setVisible(false);
        mChromasicCheckbox->setVisible(false);
    }

    // Comes last, when the rows and links are in place, so that the values reach the controls
    // chosen above. It starts from the value's root object and so does not depend on the panel's
    // node pointer.
    ValueController::UpdateAllValues(value->rootObject(), false, 0);
}
