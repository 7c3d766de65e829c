/*
 * Shows a node's modules as a row of buttons and edits the selected module's label, type and
 * function, with its endpoint panels listed below. A host opens a node through
 * InitializeInspectorForModule; SelectModule then moves the control links from one module to
 * another. The selected module is looked up afresh from mNode and mSelectedModuleIndex whenever a
 * handler needs it. A user's choice of type, function or protocol refits the endpoints where
 * needed and then runs UpdateAllValues on the node. The blink clock drives the button LEDs, and
 * layout requests drive the pane's height.
 */
#include "navigator/inspectors/node/ports/NodePortsInspector.h"

#include "common/values/Variant.h"
#include "controls/CaptionLabel.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/deviceviews/ModulePushbutton.h"
#include "controls/display/RoundedPlacard.h"
#include "controls/display/WarningIconCanvas.h"
#include "controls/drawing/BlinkClock.h"
#include "controls/drawing/IndicatorCore.h"
#include "device/node/Node.h"
#include "device/node/NodeModule.h"
#include "device/values/ValueController.h"
#include "navigator/inspectors/node/ports/EndpointPanelList.h"
#include "navigator/inspectors/node/ports/NodeEndpointPortContainer.h"
#include "navigator/inspectors/node/ports/NodePortUnsupportedSourceContainer.h"
#include "navigator/inspectors/node/ports/PortsControls.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

using PortsControls::Caption;
using PortsControls::Column;

// The warning beside the type menu; a press sets the installed module's type.
class ModuleTypeWarningIcon : public WarningIconCanvas
{
public:
    explicit ModuleTypeWarningIcon(QWidget *parent)
        : WarningIconCanvas(parent)
    { }
    std::function<void()> pressed;

protected:
    // Accepting the press keeps it from passing on to the placard behind the icon. The callback is
    // assigned after construction, and calling an empty std::function would throw, hence the test.
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        if (pressed)
            pressed();
    }
};

NodePortsInspector::NodePortsInspector(QWidget *parent)
    : InspectorPane(parent)
{
    setAccessibleName(QStringLiteral("Modules"));
    // White in the light appearance, as the placards are drawn for.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    CreateControls();
    resize(kWidth, sizeHint().height());
}

NodePortsInspector::~NodePortsInspector()
{
    // mNode clears itself when the node is destroyed, so a pane that outlives its node skips this.
    // The touched delegate is reset only while it is still this pane, so one set by someone else
    // stays in place.
    if (mNode) {
        mNode->RemoveValueListener(this);
        if (mNode->touchedDelegate() == this)
            mNode->setTouchedDelegate(nullptr);
    }
}

// A row is a number, a bar and a caption; a lone dash stands between groups. The number identifies
// the type, not the row's position: 31 stands before 30 here.
QStringList NodePortsInspector::TypeLines()
{
    return { QStringLiteral("0|Empty"),
             QStringLiteral("-"),
             QStringLiteral("10|DMX 5-pin XLR Female"),
             QStringLiteral("11|DMX 5-pin XLR Male"),
             QStringLiteral("12|DMX 3-pin XLR Female"),
             QStringLiteral("13|DMX 3-pin XLR Male"),
             QStringLiteral("14|DMX Terminal Block"),
             QStringLiteral("15|DMX Ethercon RJ45"),
             QStringLiteral("-"),
             QStringLiteral("20|8 Channel I/O Module"),
             QStringLiteral("21|Quad Relay Module"),
             QStringLiteral("22|RS-232 Module"),
             QStringLiteral("23|RS-485 Module"),
             QStringLiteral("24|MIDI Module"),
             QStringLiteral("-"),
             QStringLiteral("31|2-Wire Station Bus Module"),
             QStringLiteral("30|5-Wire Station Bus Module") };
}

// Numbers 20 to 24 are the same as in TypeLines. The rest differ: six DMX connector types stand
// against one input and one output row, and two station bus types against the single row 30.
QStringList NodePortsInspector::FunctionLines()
{
    return { QStringLiteral("0|Off"),         QStringLiteral("-"),         QStringLiteral("1|DMX Input"),
             QStringLiteral("2|DMX Output"),  QStringLiteral("-"),         QStringLiteral("20|8 Channel I/O"),
             QStringLiteral("21|Quad Relay"), QStringLiteral("22|RS-232"), QStringLiteral("23|RS-485"),
             QStringLiteral("24|MIDI"),       QStringLiteral("-"),         QStringLiteral("30|Station Bus") };
}

// The number is a code for the rate, not the rate itself: 3 is 30Hz.
QStringList NodePortsInspector::RateLines()
{
    return { QStringLiteral("0|40Hz"), QStringLiteral("1|38Hz"), QStringLiteral("2|35Hz"),
             QStringLiteral("3|30Hz"), QStringLiteral("4|20Hz") };
}

// Brings a menu's rows in line with the value held. The joined rows last built are kept in the
// menu's own builtRows property, so each menu is compared with itself and one helper can serve
// them all.
void NodePortsInspector::ShowHeld(SuperPopupMenu *menu, const QStringList &lines, const QVariant &held,
                                  const QStringList &names, const QString &fallback)
{
    const QString list = PortsControls::Lines(PortsControls::WithHeld(lines, held, names, fallback));
    // Built again only when its rows change: a build clears the selection.
    if (menu->property("builtRows").toString() == list)
        return;
    // Both are read before BuildMenu, which clears the selection. The item is put back only if a
    // row was current, so a menu without a choice stays without one.
    const qint64 selected = menu->itemIndex();
    const bool any = menu->currentIndex() >= 0;
    menu->BuildMenu(list);
    menu->setProperty("builtRows", list);
    if (any)
        menu->setItemIndex(selected);
}

void NodePortsInspector::UpdateTypeMenu()
{
    if (NodeModule *module = SelectedModule())
        ShowHeld(mTypeMenu, TypeLines(), module->type->value(), {}, QStringLiteral("Type %1"));
}

void NodePortsInspector::UpdateRateMenu()
{
    if (NodeModule *module = SelectedModule())
        ShowHeld(mDMXRateMenu, RateLines(), module->portRate->value(), {}, QStringLiteral("Rate %1"));
}

void NodePortsInspector::CreateControls()
{
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 12, 12, 0);
    buttons->setSpacing(12);
    for (int b = 0; b < kButtonCount; ++b) {
        auto *button = new ModulePushbutton(this);
        button->selectorMode = true;
        // Starts as the button's position. UpdateModuleButton replaces it with the module shown
        // there: with an offset of 1, button 1 stands for module 0.
        button->moduleIndex = b;
        button->setFixedSize(119, 109);
        // A hidden button keeps its place, so two modules sit on the middle buttons.
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
        button->setAccessibleName(QStringLiteral("Module button %1").arg(b + 1));
        connect(button, &ModulePushbutton::SelectionChanged, this,
                &NodePortsInspector::ModuleButton_SelectionChanged);
        mModuleButton[std::size_t(b)] = button;
        buttons->addWidget(button);
    }
    buttons->addStretch(1);

    mModuleSettingsLabel = PortsControls::Heading(QStringLiteral("Module Settings"), this);
    mModuleInfoGroup = new CollapseGroup(this);
    mModuleInfoGroup->setAccessibleName(QStringLiteral("Module settings"));
    mModuleInfoPlacard = new RoundedPlacard(mModuleInfoGroup);
    QWidget *placard = mModuleInfoPlacard;
    mNameLabel = Caption(QStringLiteral("Label"), placard);
    mNameField = PortsControls::Field(QStringLiteral("Label"), 472, placard);
    // With the limits opened like this the layout can stretch the field with the placard, down to
    // 120 and up to whatever width there is.
    mNameField->setMinimumWidth(120);
    mNameField->setMaximumWidth(QWIDGETSIZE_MAX);
    mTypeLabel = Caption(QStringLiteral("Module Type"), placard);
    mTypeMenu
        = PortsControls::Menu(QStringLiteral("Module Type"), 200, PortsControls::Lines(TypeLines()), placard);
    mTypeWarningIcon = new ModuleTypeWarningIcon(placard);
    mTypeWarningIcon->setAccessibleName(QStringLiteral("Module type warning"));
    mTypeWarningIcon->setFixedSize(16, 16);
    mTypeWarningIcon->hide();
    mTypeWarningIcon->pressed = [this] { TypeWarningIcon_MouseDown(); };
    mFunctionLabel = Caption(QStringLiteral("Function"), placard);
    mFunctionMenu = PortsControls::Menu(QStringLiteral("Function"), 200,
                                        PortsControls::Lines(FunctionLines()), placard);
    mDMXRateLabel = Caption(QStringLiteral("Output Rate"), placard);
    mDMXRateMenu
        = PortsControls::Menu(QStringLiteral("Output Rate"), 80, PortsControls::Lines(RateLines()), placard);
    mStationThresholdLabel = Caption(QStringLiteral("Threshold"), placard);
    mStationThresholdField = PortsControls::Field(QStringLiteral("Threshold"), 80, placard);
    mDataFlowLabel = PortsControls::Heading(QStringLiteral("Data Flow Settings"), this);
    mWaitingLabel = new QLabel(QStringLiteral("Waiting for node configuration"), this);
    mWaitingLabel->setAlignment(Qt::AlignCenter);
    mWaitingLabel->setMinimumHeight(60);
    mWaitingLabel->hide();
    // Each call places the second widget directly after the first, so the calls run from the start
    // of the chain to its end.
    setTabOrder(mNameField, mTypeMenu);
    setTabOrder(mTypeMenu, mFunctionMenu);
    setTabOrder(mFunctionMenu, mDMXRateMenu);
    setTabOrder(mDMXRateMenu, mStationThresholdField);

    QHBoxLayout *type = new QHBoxLayout;
    type->setContentsMargins(0, 0, 0, 0);
    type->setSpacing(12);
    type->addWidget(mTypeMenu);
    type->addWidget(mTypeWarningIcon);
    type->addStretch(1);
    auto *typeColumn = new QVBoxLayout;
    typeColumn->setContentsMargins(0, 0, 0, 0);
    typeColumn->setSpacing(4);
    typeColumn->addWidget(mTypeLabel);
    typeColumn->addLayout(type);
    QHBoxLayout *function = new QHBoxLayout;
    function->setContentsMargins(0, 0, 0, 0);
    function->setSpacing(12);
    function->addLayout(Column(mFunctionLabel, mFunctionMenu));
    // The rate and the threshold share a place; at most one shows.
    function->addLayout(Column(mDMXRateLabel, mDMXRateMenu));
    function->addLayout(Column(mStationThresholdLabel, mStationThresholdField, 3));
    function->addStretch(1);
    auto *settings = new QVBoxLayout(mModuleInfoPlacard);
    settings->setContentsMargins(20, 12, 20, 14);
    settings->setSpacing(0);
    settings->addWidget(mNameLabel);
    settings->addSpacing(4);
    settings->addWidget(mNameField);
    settings->addSpacing(12);
    settings->addLayout(typeColumn);
    settings->addSpacing(12);
    settings->addLayout(function);
    auto *group = new QVBoxLayout(mModuleInfoGroup);
    group->setContentsMargins(12, 0, 12, 0);
    group->addWidget(mModuleInfoPlacard);

    // Created without a parent; addLayout below hands it to the pane's layout, which then owns it.
    // It is added last, so the endpoint panels extend the pane downwards and leave the blocks
    // above in place.
    mPanelList = new EndpointPanelList;
    auto *pane = new QVBoxLayout(this);
    pane->setContentsMargins(0, 0, 0, 0);
    pane->setSpacing(0);
    pane->addLayout(buttons);
    pane->addSpacing(12);
    auto *headingMargins = new QHBoxLayout;
    headingMargins->setContentsMargins(12, 0, 12, 0);
    headingMargins->addWidget(mModuleSettingsLabel);
    pane->addLayout(headingMargins);
    pane->addSpacing(7);
    pane->addWidget(mModuleInfoGroup);
    pane->addSpacing(12);
    auto *flowMargins = new QHBoxLayout;
    flowMargins->setContentsMargins(12, 0, 12, 0);
    flowMargins->addWidget(mDataFlowLabel);
    pane->addLayout(flowMargins);
    pane->addSpacing(12);
    pane->addWidget(mWaitingLabel);
    pane->addLayout(mPanelList);

    connect(mTypeMenu, &SuperPopupMenu::UserChanged, this, &NodePortsInspector::TypeMenu_UserChanged);
    connect(mFunctionMenu, &SuperPopupMenu::UserChanged, this, &NodePortsInspector::FunctionMenu_UserChanged);
    connect(mDMXRateMenu, &SuperPopupMenu::UserChanged, this, &NodePortsInspector::DMXRateMenu_UserChanged);
}

WarningIconCanvas *NodePortsInspector::TypeWarningIcon() const
{
    return mTypeWarningIcon;
}

QWidget *NodePortsInspector::EndpointContainer(int slot) const
{
    return slot >= 0 && slot < int(mEndpointContainer.size()) ? mEndpointContainer[std::size_t(slot)].data() : nullptr;
}

NodeEndpointPortContainer *NodePortsInspector::PortContainer() const
{
    return mPortContainer.data();
}

NodePortUnsupportedSourceContainer *NodePortsInspector::NoticeContainer() const
{
    return mNoticeContainer.data();
}

// Null without a node, before a selection (index -1), and when the node holds too few modules for
// the index, so callers test the result. The node keeps ownership; use the pointer at once and do
// not store it.
NodeModule *NodePortsInspector::SelectedModule() const
{
    if (!mNode || mSelectedModuleIndex < 0 || mSelectedModuleIndex >= qint64(mNode->modules.size()))
        return nullptr;
    return mNode->modules.at(std::size_t(mSelectedModuleIndex)).get();
}

// The smaller of mModuleCount and the modules held, cut to the buttons from the offset onwards. If
// there were four buttons and an offset of 1, five modules would give 3. The offset must not
// exceed kButtonCount, or qBound gets its limits reversed.
qint64 NodePortsInspector::ShownModuleCount() const
{
    if (!mNode)
        return 0;
    const qint64 present = qMin<qint64>(mModuleCount, qint64(mNode->modules.size()));
    return qBound(qint64(0), present, qint64(kButtonCount) - mButtonOffset);
}

// ---- Entry from the host

void NodePortsInspector::InitializeInspector(Device *device)
{
    InitializeInspectorForModule(device, 0);
}

// Attaches the pane to a node and requests its values. A null device, or one that is not a Node,
// leaves the display as it was. For the node already shown nothing is torn down here; the requests
// are simply made again.
void NodePortsInspector::InitializeInspectorForModule(Device *device, qint64 moduleIndex)
{
    auto *node = dynamic_cast<Node *>(device);
    if (!node)
        return;
    if (node != mNode.data()) {
        if (mNode)
            mNode->RemoveValueListener(this);
        mNode = node;
        // SelectModule ignores the index already selected. Without this reset, going from module 0
        // of one node to module 0 of the next would leave the controls unlinked from the new node.
        mSelectedModuleIndex = -1;
        // Nothing of the previous node stays on show.
        TearDownPanels();
    }
    node->AddValueListener(this);
    node->moduleMap->setNeedsUpdate(true);
    node->moduleLED->setNeedsUpdate(true);
    node->moduleCount->setNeedsUpdate(true);
    node->setTouchedDelegate(this);
    // Stored before UpdateAllValues, so a value delivered during that call already finds the
    // requested module. A negative index becomes 0; the upper end is checked in SelectModule.
    mModuleIndexToAutoSelect = qMax<qint64>(0, moduleIndex);
    ValueController::UpdateAllValues(node, false, 0);
    // The one blink clock drives the LEDs; a second registration replaces the first.
    BlinkClock::instance().Listen(this, [this](int) { LEDTimer(); });
}

// Moves the settings controls to another module. The module already selected, or an index the node
// does not have, returns before anything changes.
void NodePortsInspector::SelectModule(qint64 moduleIndex)
{
    if (moduleIndex == mSelectedModuleIndex || !mNode)
        return;
    if (moduleIndex < 0 || moduleIndex >= qint64(mNode->modules.size()))
        return;
    // Must come before the links below: run after them, it would undo the new module's links as
    // well.
    ValueController::UnlinkAllValues(mNode.data(), nullptr, 0);
    // Set before the buttons are touched, so a SelectionChanged that comes back for this same
    // module ends at the first test above.
    mSelectedModuleIndex = moduleIndex;
    mModuleIndexToAutoSelect = moduleIndex;
    if (InspectorHost *host = inspectorHost())
        host->SetLastModuleIndex(moduleIndex);
    // Writes all the shown buttons, not just the new one, which also clears the previous
    // selection.
    for (qint64 k = 0; k < ShownModuleCount(); ++k)
        ModuleButton(int(k + mButtonOffset))->setSelected(k == moduleIndex);
    NodeModule &module = *mNode->modules.at(std::size_t(moduleIndex));
    module.name->LinkToControl(mNameField, mNameLabel);
    module.type->LinkToControl(mTypeMenu, mTypeLabel);
    module.fn->LinkToControl(mFunctionMenu, mFunctionLabel);
    // The old panels still stand for one turn; their values are unlinked already.
    QueueRebuild();
    ValueController::UpdateAllValues(mNode.data(), false, 0);
    ShowDataFlowState();
}

// Refreshes one module's button from the user values. Index -1, which InspectorApply passes when
// nothing is selected, and a module beyond the button row return without effect.
void NodePortsInspector::UpdateModuleButton(qint64 moduleIndex)
{
    if (!mNode || moduleIndex < 0 || moduleIndex >= qint64(mNode->modules.size()))
        return;
    const qint64 b = moduleIndex + mButtonOffset;
    if (b < 0 || b >= kButtonCount)
        return;
    NodeModule &module = *mNode->modules.at(std::size_t(moduleIndex));
    ModulePushbutton *button = ModuleButton(int(b));
    button->moduleIndex = moduleIndex;
    // The letter counts from A: index 2 gives Module C.
    button->setAccessibleName(QStringLiteral("Module %1").arg(QChar(char16_t(u'A' + moduleIndex))));
    button->setLabel(Variant::ToString(module.name->userValue()));
    const qint64 fn = Variant::ToInt64(module.fn->userValue());
    button->fn = quint8(fn);
    // The arrow is dropped in one case only: a DMX input that has no endpoint for its data to flow
    // to.
    button->fnArrow = !(fn == NodeModule::FunctionDMXInput && module.EndpointCount() == 0);
    button->setSummary(module.GetEndpointSummary());
    module.name->setIndex(moduleIndex);
    module.name->setNeedsUpdate(true);
}

void NodePortsInspector::LEDTimer()
{
    if (!mNode)
        return;
    // The flash types may cover fewer modules than are shown, so the shorter count bounds the
    // loop. The two colour lists are read at the same index and must be at least as long as
    // mModuleFlashType.
    const qint64 shown = qMin<qint64>(ShownModuleCount(), mModuleFlashType.size());
    for (qint64 k = 0; k < shown; ++k) {
        const bool lit = IndicatorCore::GetLEDFlashState(mModuleFlashType.at(k), mLEDFlashStep);
        const QColor wanted = lit ? mModuleOnColor.at(k) : mModuleOffColor.at(k);
        ModulePushbutton *button = ModuleButton(int(k + mButtonOffset));
        // Each write repaints the button.
        if (button->ledColor() != wanted)
            button->setLEDColor(wanted);
    }
    // The LEDs share this step, so modules with the same flash type blink together. It wraps to 0
    // after kPhases - 1.
    mLEDFlashStep = (mLEDFlashStep + 1) % BlinkClock::kPhases;
}

// ---- Handlers

void NodePortsInspector::TypeMenu_UserChanged()
{
    TypeChosen();
}

void NodePortsInspector::FunctionMenu_UserChanged()
{
    FunctionChosen();
}

// The user's choices and what follows from them: the only writers of a
// function or an endpoint that the user did not touch themselves.
void NodePortsInspector::TypeChosen()
{
    NodeModule *module = SelectedModule();
    if (!mNode || !module)
        return;
    // Read before FitFunctionToType, which may change it. The endpoints are refitted only on a
    // real change: a new type that leaves the function at 1 keeps them as they are, while one that
    // moves it from 1 to 20 refits them.
    const qint64 fn = Variant::ToInt64(module->fn->userValue());
    FitFunctionToType();
    if (Variant::ToInt64(module->fn->userValue()) != fn)
        UpdateEndpointsForFunction();
    ValueController::UpdateAllValues(mNode.data(), false, 0);
}

// Refits without comparing the old and new function, since a protocol choice comes through here
// too and does not itself change the function.
void NodePortsInspector::FunctionChosen()
{
    if (!mNode)
        return;
    UpdateEndpointsForFunction();
    ValueController::UpdateAllValues(mNode.data(), false, 0);
}

void NodePortsInspector::ProtocolChosen()
{
    FunctionChosen();
}

void NodePortsInspector::DMXRateMenu_UserChanged()
{
    if (mNode)
        ValueController::UpdateAllValues(mNode.data(), false, 0);
}

void NodePortsInspector::ModuleButton_SelectionChanged(qint64 moduleIndex)
{
    SelectModule(moduleIndex);
}

void NodePortsInspector::InspectorApply()
{
    UpdateModuleButton(mSelectedModuleIndex);
}

void NodePortsInspector::InspectorCancel()
{
    // Reported again after the revert even without an edit of its own, so the
    // panels are built again for the node's function.
    if (NodeModule *module = SelectedModule())
        module->fn->setNeedsUpdate(true);
}

void NodePortsInspector::ValueTouched(qint64 state)
{
    PassEditState(state);
    ShowDataFlowState();
}

// An endpoint added, deleted or moved has no caption of its own: the heading
// of the data flow is the caption of the module's endpoints together.
void NodePortsInspector::ShowDataFlowState()
{
    // The highest state among the endpoints wins: 0, 2 and 1 give 2. Without a module or endpoints
    // it is 0, so a heading marked for the previous module goes back to the plain state.
    qint64 state = 0;
    if (NodeModule *module = SelectedModule())
        for (const auto &endpoint : module->endpoint)
            state = qMax(state, ValueController::CheckStateAll(endpoint.get(), 0));
    if (state == mDataFlowState)
        return;
    mDataFlowState = state;
    mDataFlowLabel->setValueAppearance(state);
}

// ---- Height

bool NodePortsInspector::event(QEvent *event)
{
    // The base class goes first and its answer is returned unchanged; fitting the height is an
    // addition. Qt posts LayoutRequest when a layout is invalidated, for instance by a widget
    // shown, hidden or added, which is when the size hint can have changed.
    const bool handled = InspectorPane::event(event);
    if (event->type() == QEvent::LayoutRequest)
        FitHeight();
    return handled;
}

void NodePortsInspector::FitHeight()
{
    FitContentHeight(sizeHint().height());
}

// Swaps the settings blocks for the waiting text, or back. The module buttons and the panels in
// mPanelList are not touched, so a caller that wants those gone has to see to it separately.
void NodePortsInspector::ShowWaiting(bool waiting)
{
    mWaitingLabel->setVisible(waiting);
    mModuleSettingsLabel->setVisible(!waiting);
    // The group's own visibility is its collapsing; the settings block is
    // left out while nothing can be edited.
    mModuleInfoPlacard->setVisible(!waiting);
    mModuleInfoGroup->setVisible(!waiting);
    mDataFlowLabel->setVisible(!waiting);
}
