/*
 * Shows a node's status, modules, readings and management buttons, and keeps them current as the
 * node's values change. InitializeInspector takes the node, links the plain readings straight to
 * their captions, marks a few values as changed and walks them all, which leads to ValueUpdated;
 * from there the firmware line, module buttons, LED colours and names are filled. LED bytes are
 * turned into colours when they arrive, and LEDTimer paints them on the ticks of the shared blink
 * clock. Identify, firmware and module clicks are passed to the inspector host, while a reboot
 * goes straight to the node.
 */
#include "navigator/inspectors/node/NodeOverviewInspector.h"

#include "common/colors/ColorExtensions.h"
#include "common/text/LocaleFormat.h"
#include "common/text/StringConversions.h"
#include "common/values/Variant.h"
#include "controls/CaptionLabel.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/deviceviews/LEDIndicator.h"
#include "controls/display/LabelTones.h"
#include "controls/display/RoundedPlacard.h"
#include "controls/drawing/BlinkClock.h"
#include "controls/drawing/IndicatorCore.h"
#include "controls/drawing/Pictures.h"
#include "device/FirmwareExtensions.h"
#include "device/controller/MorvantisDeviceExtensions.h"
#include "device/node/Node.h"
#include "device/node/NodeModule.h"
#include "device/values/ValueController.h"
#include "navigator/inspectors/node/NodePaneParts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kPaneWidth = 536;
constexpr int kPaneHeight = 775;
constexpr int kButtonWidth = 119;
constexpr int kButtonHeight = 109;
// Made up of an 18 high label and the module group's spacing of 2.
constexpr int kMoreCaptionHeight = 20;
constexpr int kRebootWidth = 80;
constexpr int kFactoryWidth = 190;
constexpr qint64 kLabelColor = 22;

QString RebootCaption()
{
    return QStringLiteral("Reboot…");
}

// The word "Factory" carries meaning: ManageRestartButton_Pressed looks for it in the button's
// text to choose between a reboot and a factory reset. Rewording or translating this caption
// without it would turn the reset into a plain reboot, and RebootCaption must not contain it.
QString FactoryCaption()
{
    return QStringLiteral("Reset to Factory Defaults…");
}

// A notice in the warning's tone, which a flip of the appearance recolours;
// otherwise the palette's own text.
std::optional<ColorExtensions::Tone> CaptionTone(bool notice)
{
    return notice ? std::optional(ColorExtensions::Tone::Warning) : std::nullopt;
}

bool IsName(ValueController *controller, QLatin1String name)
{
    return controller->name().compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

// ---- Module buttons

NodeOverviewInspector::ModuleButton::ModuleButton(int index, QWidget *parent)
    : ModulePushbutton(parent)
    , mControlIndex(index)
{
    setFixedSize(kButtonWidth, kButtonHeight);
    setFocusPolicy(Qt::NoFocus);
    // A hidden button keeps its place, so two modules sit on the middle buttons.
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    ResetToDesign();
}

// Puts the button back to an empty one. Its module index and letter follow its own position here,
// button 0 being "Module A". ShowModules overwrites both when a module sits there, since with two
// modules the button at position 1 stands for module 0.
void NodeOverviewInspector::ModuleButton::ResetToDesign()
{
    moduleIndex = mControlIndex;
    fn = 0;
    fnArrow = false;
    selectorMode = false;
    setLabel(QString());
    setSummary(QString());
    setModuleType(0);
    setLEDColor(QColor(Qt::black));
    setAccessibleName(QStringLiteral("Module ") + QChar(u'A' + mControlIndex));
}

// ---- The pane

NodeOverviewInspector::NodeOverviewInspector(QWidget *parent)
    : InspectorPane(parent)
{
    setAccessibleName(QStringLiteral("Node Overview"));
    resize(kPaneWidth, kPaneHeight);
    auto *pane = new QVBoxLayout(this);
    pane->setContentsMargins(12, 12, 12, 12);
    pane->setSpacing(12);

    // Product and status.
    mPlacard1 = NodePaneParts::Placard(QStringLiteral("Device"), this);
    mPlacard1->setFixedHeight(88);
    auto *head = new QHBoxLayout(mPlacard1);
    head->setContentsMargins(20, 20, 20, 8);
    head->setSpacing(18);
    mDeviceModelIcon = new QLabel(mPlacard1);
    mDeviceModelIcon->setFixedSize(96, 48);
    mDeviceModelIcon->setAccessibleName(QStringLiteral("Quelbox"));
    Pictures::SetPixmap(mDeviceModelIcon, QStringLiteral("QB_410_48H"));
    head->addWidget(mDeviceModelIcon, 0, Qt::AlignTop);
    auto *identity = new QVBoxLayout;
    identity->setSpacing(4);
    mDeviceModelLabel = NodePaneParts::BoldLabel(QStringLiteral("2-Port Quelbox"), mPlacard1);
    identity->addWidget(mDeviceModelLabel);
    auto *status = new QHBoxLayout;
    status->setSpacing(10);
    // The LED and the picture share one place in the row; ShowStatus shows one and hides the
    // other.
    mDeviceStatusLED = new LEDIndicator(mPlacard1);
    mDeviceStatusLED->setFixedSize(20, 20);
    mDeviceStatusLED->setAccessibleName(QStringLiteral("Status LED"));
    mDisconnectedIcon = new QLabel(mPlacard1);
    mDisconnectedIcon->setFixedSize(20, 20);
    mDisconnectedIcon->setAlignment(Qt::AlignCenter);
    mDisconnectedIcon->setAccessibleName(QStringLiteral("Status"));
    mDeviceStatusCaption = new QLabel(QStringLiteral("Connected"), mPlacard1);
    mDeviceStatusCaption->setAccessibleDescription(QStringLiteral("Connection"));
    status->addWidget(mDeviceStatusLED);
    status->addWidget(mDisconnectedIcon);
    status->addWidget(mDeviceStatusCaption, 1);
    identity->addLayout(status);
    identity->addStretch(1);
    head->addLayout(identity, 1);
    pane->addWidget(mPlacard1);

    // One button per module.
    mModuleGroup = new CollapseGroup(this);
    mModuleGroup->setAccessibleName(QStringLiteral("Modules"));
    auto *group = new QVBoxLayout(mModuleGroup);
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(2);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    for (int i = 0; i < kModuleButtons; ++i) {
        auto *button = new ModuleButton(i, mModuleGroup);
        connect(button, &ModulePushbutton::Pressed, this, &NodeOverviewInspector::ModuleButton_Pressed);
        mModuleButtons.at(std::size_t(i)) = button;
        row->addWidget(button);
    }
    row->addStretch(1);
    group->addLayout(row);
    mMoreModulesCaption = new QLabel(mModuleGroup);
    mMoreModulesCaption->setFont(NodePaneParts::SmallFont());
    mMoreModulesCaption->setAccessibleDescription(QStringLiteral("More modules"));
    mMoreModulesCaption->setFixedHeight(kMoreCaptionHeight - 2);
    mMoreModulesCaption->hide();
    group->addWidget(mMoreModulesCaption);
    mModuleGroup->SetHeight(kButtonHeight);
    pane->addWidget(mModuleGroup);

    // Identity and readings.
    mPlacard3 = NodePaneParts::Placard(QStringLiteral("Details"), this);
    mPlacard3->setFixedHeight(276);
    auto *details = new QGridLayout(mPlacard3);
    details->setContentsMargins(20, 16, 20, 16);
    details->setHorizontalSpacing(12);
    details->setVerticalSpacing(12);
    details->setColumnMinimumWidth(0, 120);
    const auto line = [&](const QString &caption, int lineIndex) {
        auto *label = new QLabel(caption, mPlacard3);
        auto *value = new CaptionLabel(QString(), mPlacard3);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setAccessibleDescription(QString(caption).remove(QLatin1Char(':')));
        label->setBuddy(value);
        details->addWidget(label, lineIndex, 0);
        details->addWidget(value, lineIndex, 1);
        return value;
    };
    mModelCaption = line(QStringLiteral("Model Number:"), 0);
    mSerialCaption = line(QStringLiteral("Serial:"), 1);
    mAddressCaption = line(QStringLiteral("IP Address:"), 2);
    mMACCaption = line(QStringLiteral("MAC Address:"), 3);
    mFirmwareCaption = line(QStringLiteral("Firmware:"), 4);
    mUptimeCaption = line(QStringLiteral("Uptime:"), 5);
    mPowerCaption = line(QStringLiteral("Power Input:"), 6);
    mLastEditedCaption = line(QStringLiteral("Last Edited:"), 7);
    details->setColumnStretch(1, 1);
    // Presses and the pointer's entry on this caption are handled in eventFilter, which makes it
    // act as a link while an update is offered.
    mFirmwareCaption->installEventFilter(this);
    pane->addWidget(mPlacard3);

    // Actions.
    mManagePlacard = NodePaneParts::Placard(QStringLiteral("Manage"), this);
    mManagePlacard->setFixedHeight(144);
    auto *manage = new QVBoxLayout(mManagePlacard);
    manage->setContentsMargins(20, 12, 20, 12);
    manage->setSpacing(12);
    manage->addWidget(NodePaneParts::BoldLabel(QStringLiteral("Manage"), mManagePlacard));
    const auto action = [&](const QString &caption, int width) {
        auto *button = new SuperPushButton(caption, mManagePlacard);
        button->setMinimumWidth(width);
        manage->addWidget(button, 0, Qt::AlignLeft);
        return button;
    };
    mManageIdentifyButton = action(QStringLiteral("Identify…"), 80);
    mManageUpdateFirmwareButton = action(QStringLiteral("Update Firmware…"), 140);
    mManageRestartButton = action(RebootCaption(), kRebootWidth);
    manage->addStretch(1);
    connect(mManageIdentifyButton, &QPushButton::clicked, this, &NodeOverviewInspector::ManageIdentifyButton_Pressed);
    connect(mManageUpdateFirmwareButton, &QPushButton::clicked, this,
            &NodeOverviewInspector::ManageUpdateFirmwareButton_Pressed);
    connect(mManageRestartButton, &QPushButton::clicked, this, &NodeOverviewInspector::ManageRestartButton_Pressed);
    pane->addWidget(mManagePlacard);
    pane->addStretch(1);

    // The Option key changes the reboot button's caption and with it what a press does.
    ModifierKeyDetector &keys = ModifierKeyDetector::instance();
    keys.Listen(this);
    connect(&keys, &ModifierKeyDetector::OptionDown, this, &NodeOverviewInspector::KeyDetector_OptionDown);
    connect(&keys, &ModifierKeyDetector::OptionUp, this, &NodeOverviewInspector::KeyDetector_OptionUp);
}

// The blink clock holds a callback with this pane's pointer, so it has to be taken off before the
// pane is gone. The node may have been deleted earlier, in which case mNode is null and there is
// no listener to remove.
NodeOverviewInspector::~NodeOverviewInspector()
{
    BlinkClock::instance().Unlisten(this);
    ModifierKeyDetector::instance().Unlisten(this);
    if (mNode)
        mNode->RemoveValueListener(this);
}

// Gives 0 when the folder, the file or its version is missing. No unsigned version is less than 0,
// so ShowFirmware then offers nothing.
quint32 NodeOverviewInspector::ShippedNodeFirmware()
{
    const QString folder = FirmwareExtensions::GetFirmwareFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return 0;
    const QString file = FirmwareExtensions::GetFirmwareFile(QStringLiteral("node"), QStringLiteral(".q2f"));
    if (file.isEmpty())
        return 0;
    const QString version = FirmwareExtensions::GetVersionStrFromFileName(QFileInfo(file).fileName());
    return version.isEmpty() ? 0 : StringConversions::VersionStringToUInt32(version);
}

// The order matters: the node and the shipped version must be in place before UpdateAllValues,
// since ValueUpdated checks against the one and ShowFirmware compares with the other during that
// walk.
void NodeOverviewInspector::InitializeInspector(Device *device)
{
    mNode = qobject_cast<Node *>(device);
    if (!mNode)
        return;
    mShippedFirmware = ShippedNodeFirmware();
    mSerialCaption->setText(mNode->serial);
    mMACCaption->setText(mNode->macAddress);
    const qint64 model = mNode->model;
    // Bits 4 to 7 must be clear for the known model, and bits 8 to 11 give the revision letter:
    // 0x0200 reads "Rev. C" and 0x0210 reads "Unknown".
    if ((model & 0xF0) == 0)
        mModelCaption->setText(QStringLiteral("QB-410 (Rev. ") + QChar(char16_t(u'A' + ((model >> 8) & 0x0F)))
                               + QLatin1Char(')'));
    else
        mModelCaption->setText(QStringLiteral("Unknown"));

    mNode->ipAddress->LinkToControl(mAddressCaption, nullptr);
    mNode->uptimeSeconds->LinkToControl(mUptimeCaption, nullptr);
    mNode->powerType->LinkToControl(mPowerCaption, nullptr);
    // Announced even when unchanged, so the walk below fills the firmware line and the buttons.
    for (ValueController *value : { mNode->firmware.get(), mNode->moduleMap.get(), mNode->moduleLED.get(),
                                    mNode->moduleCount.get() })
        value->setNeedsUpdate(true);
    mNode->setTouchedDelegate(this);
    ShowStatus();
    mManageUpdateFirmwareButton->setEnabled(mNode->MenuEnableUpdateFirmware());
    ShowLastEdited();
    ValueController::UpdateAllValues(mNode, false, 0);
    // One registration per pane: a second initialisation replaces the first.
    BlinkClock::instance().Listen(this, [this](int phase) { LEDTimer(phase); });
}

// Needs mNode to be set. An online node shows the LED linked to its own status value; too old
// firmware and the remaining states show a picture instead. Update Firmware is not touched here,
// because InitializeInspector enables it by the node's own answer and not by the connection.
void NodeOverviewInspector::ShowStatus()
{
    const qint64 state = mNode->onlineState;
    const bool connected = state == Device::kStateOnline;
    if (connected) {
        mDeviceStatusCaption->setText(QStringLiteral("Connected"));
        mNode->statusLED->LinkToControl(mDeviceStatusLED, nullptr);
        mDisconnectedPicture.clear();
    } else if (state == Device::kStateFirmwareTooOld) {
        mDeviceStatusCaption->setText(QStringLiteral("Firmware Requires Update"));
        mDisconnectedPicture = QStringLiteral("Bullet_Warning");
    } else {
        mDeviceStatusCaption->setText(QStringLiteral("Not Connected (") + mNode->GetLastSeenString()
                                      + QLatin1Char(')'));
        mDisconnectedPicture = QStringLiteral("Bullet_Off");
    }
    mDeviceStatusLED->setVisible(connected);
    mDisconnectedIcon->setVisible(!connected);
    if (!connected)
        Pictures::SetPixmap(mDisconnectedIcon, mDisconnectedPicture);
    mModuleGroup->setVisible(connected);
    mManageIdentifyButton->setEnabled(connected);
    mManageRestartButton->setEnabled(connected);
}

// Zero seconds is shown as "-" and not as a date in 1970. Tone and tool tip are cleared with it,
// since the caption may still hold a warning from an earlier call.
void NodeOverviewInspector::ShowLastEdited()
{
    const quint32 seconds = quint32(Variant::ToInt64(mNode->editorSeconds->userValue()));
    const quint32 version = quint32(Variant::ToInt64(mNode->editorVersion->userValue()));
    if (seconds == 0) {
        LabelTones::Set(mLastEditedCaption, CaptionTone(false));
        mLastEditedCaption->setText(QStringLiteral("-"));
        mLastEditedCaption->setToolTip(QString());
        return;
    }
    const QString versionText = StringConversions::UInt32ToVersionString(version);
    const QDateTime when = QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC).toLocalTime();
    const QLocale locale = LocaleFormat::Current();
    mLastEditedCaption->setText(locale.toString(when.date(), QLocale::ShortFormat) + QStringLiteral(" @ ")
                                + locale.toString(when.time(), QLocale::ShortFormat)
                                + QStringLiteral(" (using Vavazi v") + versionText + QLatin1Char(')'));
    // Strictly less, so an edit by this same version gives no warning. The versions are compared
    // as numbers, because as texts "1.10" would come before "1.9".
    const bool newer = StringConversions::VersionStringToUInt32(QCoreApplication::applicationVersion()) < version;
    LabelTones::Set(mLastEditedCaption, CaptionTone(newer));
    mLastEditedCaption->setToolTip(newer ? QStringLiteral("This device was edited by a newer version of Vavazi. "
                                                          "Update to Vavazi v")
                                               + versionText + QStringLiteral(" or later for best results.")
                                         : QString());
}

void NodeOverviewInspector::SelectModule(qint64 moduleIndex)
{
    if (InspectorHost *host = inspectorHost())
        host->ShowInspectorForNodePort(moduleIndex);
}

void NodeOverviewInspector::ValueTouched(qint64 state)
{
    PassEditState(state);
}

// Values are told apart by name. The test of the root object drops reports that belong to another
// node, and the test of the parent keeps a module's name apart from other values called "name".
// moduleMap has no branch: ShowModules reads it when moduleCount is announced.
void NodeOverviewInspector::ValueUpdated(ValueController *controller)
{
    if (!controller || !mNode || controller->rootObject() != mNode.data())
        return;
    if (IsName(controller, QLatin1String("firmware")))
        ShowFirmware(controller);
    else if (IsName(controller, QLatin1String("moduleCount")))
        ShowModules();
    else if (IsName(controller, QLatin1String("moduleLED")))
        ShowModuleLEDs();
    else if (IsName(controller, QLatin1String("name")) && dynamic_cast<NodeModule *>(controller->parentObject()))
        ShowModuleName(controller);
}

// The offer is kept in mFirmwareOffer, since the click and the cursor on the caption depend on it
// as well. An equal or newer version on the node gives no offer.
void NodeOverviewInspector::ShowFirmware(ValueController *controller)
{
    const quint32 version = quint32(Variant::ToInt64(controller->value()));
    QString text = StringConversions::UInt32ToVersionString(version);
    mFirmwareOffer = version < mShippedFirmware;
    if (mFirmwareOffer)
        text += QStringLiteral("   (Version ") + StringConversions::UInt32ToVersionString(mShippedFirmware)
            + QStringLiteral(" Available)");
    LabelTones::Set(mFirmwareCaption, CaptionTone(mFirmwareOffer));
    mFirmwareCaption->setText(text);
}

// Lays the node's modules onto the buttons: module i sits on button i + mButtonOffset. Modules
// past the last button are named in the caption below. A node that is not connected or reports no
// modules hides the whole group.
void NodeOverviewInspector::ShowModules()
{
    mModuleCount = Variant::ToInt64(mNode->moduleCount->value());
    if (mModuleCount <= 0 || !mNode->IsConnected()) {
        mModuleGroup->setVisible(false);
        return;
    }
    mModuleGroup->setVisible(true);
    // Two modules sit on the middle buttons.
    mButtonOffset = mModuleCount == 2 ? 1 : 0;
    for (int b = 0; b < kModuleButtons; ++b) {
        ModuleButton *button = moduleButton(b);
        // With two modules the offset is 1: buttons 1 and 2 get modules 0 and 1, while button 0
        // works out to -1 and is just hidden. With one module the buttons all stay visible, and
        // those from 1 on are reset to blank.
        const qint64 module = b - mButtonOffset;
        button->setVisible(mModuleCount != 2 || (b == 1 || b == 2));
        if (module >= mModuleCount)
            button->ResetToDesign();
    }
    const int count = int(qMin<qint64>(mModuleCount, Node::kMaxModules));
    mModuleOnColor.resize(count);
    mModuleOffColor.resize(count);
    mModuleFlashType.resize(count);
    const QList<qint64> map = Variant::IntegerElements(mNode->moduleMap->value());
    for (int i = 0; i < count && i < int(mNode->modules.size()); ++i) {
        NodeModule &module = *mNode->modules.at(std::size_t(i));
        // Marked so that this walk announces the name again and finds its button.
        module.name->setIndex(i);
        module.name->setNeedsUpdate(true);
        // Modules past the buttons still got their index above, which lets ShowModuleName send
        // their names to the caption.
        if (i + mButtonOffset >= kModuleButtons)
            continue;
        ModuleButton *button = moduleButton(i + mButtonOffset);
        button->moduleIndex = i;
        button->setLabel(Variant::ToString(module.name->userValue()));
        // An unknown module (-1) becomes 255.
        button->setModuleType(quint8(MorvantisDeviceExtensions::ConvertModuleIDToPortType(quint8(map.value(i, 255)))));
        // The button takes the low byte of the function. The arrow is left out in just one case, a
        // DMX input without endpoints.
        const qint64 function = Variant::ToInt64(module.fn->userValue());
        button->fn = quint8(function & 0xFF);
        button->fnArrow = !(function == NodeModule::FunctionDMXInput && module.EndpointCount() == 0);
        button->setSummary(module.GetEndpointSummary());
        button->setAccessibleName(QStringLiteral("Module ") + QChar(char16_t(u'A' + i)));
    }
    ShowMoreModules();
}

// Two modules past the last button give "+2" with their letters and names, the letters counting on
// from the buttons'. The offset plays no part here, as it is set only for exactly two modules.
void NodeOverviewInspector::ShowMoreModules()
{
    const int hidden = int(mModuleCount) - kModuleButtons;
    const bool shown = hidden > 0 && mNode;
    if (shown) {
        QStringList names;
        for (int i = kModuleButtons; i < mModuleCount && i < int(mNode->modules.size()); ++i)
            names.append(QString(QChar(char16_t(u'A' + i))) + QStringLiteral(": ")
                         + Variant::ToString(mNode->modules.at(std::size_t(i))->name->value()));
        const QString text = QStringLiteral("+") + QString::number(hidden)
            + (names.isEmpty() ? QString() : QStringLiteral("  ") + names.join(QStringLiteral(", ")));
        mMoreModulesCaption->setText(text);
        mMoreModulesCaption->setToolTip(names.join(QLatin1Char('\n')));
    }
    // isVisibleTo ignores whether the group itself is hidden, so the height is set only when the
    // caption really appears or goes.
    if (shown != mMoreModulesCaption->isVisibleTo(mModuleGroup)) {
        mMoreModulesCaption->setVisible(shown);
        mModuleGroup->SetHeight(kButtonHeight + (shown ? kMoreCaptionHeight : 0));
    }
}

// Stores the colours and leaves the painting to LEDTimer. A nil value keeps the earlier ones. Byte
// j belongs to module j, and the loop ends at the module count or the last byte, whichever comes
// first.
void NodeOverviewInspector::ShowModuleLEDs()
{
    const QVariant leds = mNode->moduleLED->value();
    if (Variant::IsNil(leds))
        return;
    const QList<qint64> bytes = Variant::IntegerElements(leds);
    for (int j = 0; j < mModuleCount && j < bytes.size(); ++j) {
        QColor on;
        QColor off;
        quint8 flash = 0;
        IndicatorCore::GetLEDInfoFromPCBValue(quint8(bytes.at(j)), on, off, flash);
        if (j < mModuleOnColor.size()) {
            mModuleOnColor[j] = on;
            mModuleOffColor[j] = off;
            mModuleFlashType[j] = flash;
        }
    }
}

// The controller's index is the module number that ShowModules set. With two modules, index 0 goes
// to button 1. An index past the buttons rewrites the whole caption instead.
void NodeOverviewInspector::ShowModuleName(ValueController *controller)
{
    const qint64 b = controller->index() + mButtonOffset;
    if (b >= 0 && b < kModuleButtons)
        moduleButton(int(b))->setLabel(Variant::ToString(controller->value()));
    else
        ShowMoreModules();
}

// The flash type and the clock's phase decide between the stored on and off colour, and
// mButtonOffset finds the button as in ShowModules. The loop stops at the last button, since the
// lists may hold more modules than there are buttons.
void NodeOverviewInspector::LEDTimer(int phase)
{
    const qsizetype count = qMin<qsizetype>(mModuleCount, mModuleOnColor.size());
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype b = i + mButtonOffset;
        if (b >= kModuleButtons)
            break;
        const bool lit = IndicatorCore::GetLEDFlashState(mModuleFlashType.at(i), phase);
        const QColor &target = lit ? mModuleOnColor.at(i) : mModuleOffColor.at(i);
        ModuleButton *button = moduleButton(int(b));
        // Steady LEDs cause no repaint.
        if (button->ledColor() != target)
            button->setLEDColor(target);
    }
}

// Worked out at each use instead of stored, since the node may go offline or be deleted after
// ShowFirmware set the flag.
bool NodeOverviewInspector::firmwareUpdateOffered() const
{
    return mNode && mNode->IsConnected() && mFirmwareOffer;
}

// Returning true takes the press away from the caption, so a click on an offer does not begin a
// text selection; without an offer the press goes on and the text can be selected. Entering is not
// taken, only used to set the cursor.
bool NodeOverviewInspector::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mFirmwareCaption) {
        if (event->type() == QEvent::MouseButtonPress)
            return FirmwareCaption_MouseDown();
        if (event->type() == QEvent::Enter)
            FirmwareCaption_MouseEnter();
    }
    return InspectorPane::eventFilter(watched, event);
}

bool NodeOverviewInspector::FirmwareCaption_MouseDown()
{
    if (!firmwareUpdateOffered())
        return false;
    if (InspectorHost *host = inspectorHost())
        host->HandleUpdateFirmware(mNode);
    return true;
}

// The cursor is chosen on entry, so a change in the offer shows the next time the pointer comes
// in.
void NodeOverviewInspector::FirmwareCaption_MouseEnter()
{
    mFirmwareCaption->setCursor(firmwareUpdateOffered() ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

void NodeOverviewInspector::ManageIdentifyButton_Pressed()
{
    if (InspectorHost *host = inspectorHost())
        host->HandleIdentify(mNode);
}

void NodeOverviewInspector::ManageUpdateFirmwareButton_Pressed()
{
    if (InspectorHost *host = inspectorHost())
        host->HandleUpdateFirmware(mNode);
}

// The caption at the time of the press decides what happens, not the state of the key, so the user
// gets what the button says.
void NodeOverviewInspector::ManageRestartButton_Pressed()
{
    if (!mNode)
        return;
    const bool factory = mManageRestartButton->text().contains(QLatin1String("Factory"), Qt::CaseInsensitive);
    mNode->Reboot(true, factory);
}

// Holding Option turns the button into the factory reset, with room for the longer caption.
void NodeOverviewInspector::KeyDetector_OptionDown()
{
    mManageRestartButton->setText(FactoryCaption());
    mManageRestartButton->setMinimumWidth(kFactoryWidth);
}

// Puts both back, so letting the key go before the press gives a plain reboot again.
void NodeOverviewInspector::KeyDetector_OptionUp()
{
    mManageRestartButton->setText(RebootCaption());
    mManageRestartButton->setMinimumWidth(kRebootWidth);
}

void NodeOverviewInspector::ModuleButton_Pressed(qint64 moduleIndex)
{
    SelectModule(moduleIndex);
}
