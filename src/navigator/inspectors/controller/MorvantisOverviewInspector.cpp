/*
 * Builds the overview page of a show controller once and then fills it from whichever device it is
 * bound to. InitializeInspector writes the fixed texts, lets SetStatus arrange what depends on the
 * connection, and starts a walk over the device's values, whose reports arrive in ValueUpdated.
 * The firmware, address and password texts are written there. Some widgets also hold state that
 * later clicks read back: the tone of the firmware text, the caption of the reboot button and the
 * text of the address. The handlers act on the bound device, which is held weakly and may be null,
 * or pass the request to the host.
 */
#include "navigator/inspectors/controller/MorvantisOverviewInspector.h"

#include "common/SystemHooks.h"
#include "common/text/StringConversions.h"
#include "common/text/StringExtensions.h"
#include "common/values/Variant.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/containers/FittingRow.h"
#include "controls/deviceviews/LEDIndicator.h"
#include "controls/display/LabelTones.h"
#include "controls/display/RoundedPlacard.h"
#include "controls/drawing/Pictures.h"
#include "device/DeviceExtensions.h"
#include "device/controller/Morvantis.h"
#include "device/values/ValueController.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <chrono>

using ColorExtensions::Tone;

namespace {

// Shared by the text buttons as their fixed height and by the text rows as their minimum, so a
// one-line text and the button beside it line up.
constexpr int kRowHeight = 20;
// Used as the bottom margin of the identity bands and as the spacing inside the manage placard.
constexpr int kRowGap = 12;

// Shared by all panes of this class: SetShippedFirmware writes both, and ValueUpdated reads them
// when a firmware value is reported. Zero turns the update note off without a special case,
// because no unsigned version is less than 0.
quint32 sMorvantis2Version = 0;
quint32 sMorvantis3Version = 0;

// The default for mClock. A steady clock does not jump when the system time is set, so the
// difference of two readings can be used as an interval; a single reading means nothing as a time
// of day.
qint64 SteadyMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Returns the same pointer with its own type, so a control can be created, named and stored in a
// member in one expression.
template<typename Control> Control *Named(Control *control, const char *name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

// Its text is what a reader reads; what it shows describes it.
QLabel *Label(const QString &text, const QString &accessible, bool bold = false)
{
    // Created without a parent; ownership passes to a widget once a layout installed on that
    // widget takes the label in.
    auto *label = new QLabel(text);
    label->setAccessibleDescription(accessible);
    if (bold) {
        // font() gives a copy, so the change has no effect until it is set back on the label.
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// The text can be selected with the mouse for copying. The placeholder stands until binding or a
// value report writes over it.
QLabel *ValueLabel(const QString &placeholder, const QString &accessible)
{
    QLabel *label = Label(placeholder, accessible);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A picture has no text to be read out, hence the accessible name. The pixmap itself comes later,
// through SetPicture.
QLabel *Canvas(const QString &accessible)
{
    auto *canvas = new QLabel;
    canvas->setAccessibleName(accessible);
    canvas->setAlignment(Qt::AlignCenter);
    return canvas;
}

// With auto-default off, a button does not become the default button of a surrounding dialog just
// by taking the focus, so Return is not caught by whichever button was used last.
QPushButton *Button(const QString &text)
{
    auto *button = new SuperPushButton(text);
    button->setAutoDefault(false);
    return button;
}

// A text of a row that wraps at its words where the pane is too narrow;
// one line stands centred in the row's height as the design has it.
void WrapInRow(QLabel *text)
{
    InspectorPane::WrapToPane(text);
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A minimum and not a fixed height, so the row grows when the text wraps to a second line.
    text->setMinimumHeight(kRowHeight);
}

SuperSpriteButton *LinkButton(const QString &accessible)
{
    auto *button = new SuperSpriteButton;
    button->setAccessibleName(accessible);
    // One strip serves both appearances, so the link looks the same in light and dark.
    const QPixmap strip = Pictures::Get(QStringLiteral("External_Link_Dark"));
    button->setSprite(strip);
    button->setDarkSprite(strip);
    return button;
}

} // namespace

// BuildControls has to come before the key signals are connected, because both Option handlers
// write to the reboot button. The Listen call is paired with Unlisten in the destructor.
MorvantisOverviewInspector::MorvantisOverviewInspector(QWidget *parent)
    : InspectorPane(parent)
    , mClock(SteadyMicroseconds)
{
    setPaneClass(QStringLiteral("MorvantisOverviewInspector"));
    setAccessibleName(QStringLiteral("Overview"));
    BuildControls();

    ModifierKeyDetector &keys = ModifierKeyDetector::instance();
    connect(&keys, &ModifierKeyDetector::OptionDown, this, &MorvantisOverviewInspector::KeyDetector_OptionDown);
    connect(&keys, &ModifierKeyDetector::OptionUp, this, &MorvantisOverviewInspector::KeyDetector_OptionUp);
    keys.Listen(this);
}

// The detector is a shared instance that the pane does not own, so the pane signs off here. The
// signal connections need no such step, as Qt drops them together with the receiver.
MorvantisOverviewInspector::~MorvantisOverviewInspector()
{
    ModifierKeyDetector::instance().Unlisten(this);
}

// A pane that already shows a firmware version keeps its text until the next firmware report
// reaches ValueUpdated, so the versions must be set before the first binding to count there.
void MorvantisOverviewInspector::SetShippedFirmware(quint32 morvantis2Version, quint32 morvantis3Version)
{
    sMorvantis2Version = morvantis2Version;
    sMorvantis3Version = morvantis3Version;
}

// Adds the bands from top to bottom: status, current show, identity, manage. It runs once, from
// the constructor. The widgets become descendants of the pane through its layouts, so the pane
// deletes them and the raw member pointers stay valid for its lifetime.
void MorvantisOverviewInspector::BuildControls()
{
    resize(536, 658);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 0);
    column->setSpacing(0);

    // ---- Status placard: the picture and its texts, the first generation's
    // web button beside them where the pane has room, else below.
    mPlacard1 = Named(new RoundedPlacard, "Placard1");
    mPlacard1->setMinimumHeight(88);
    auto *statusRows = new QVBoxLayout(mPlacard1);
    statusRows->setContentsMargins(20, 20, 20, 20);
    FittingRow *statusRow = StackingRow(mPlacard1, 18, 12);
    statusRows->addWidget(statusRow);
    auto *head = new QHBoxLayout;
    head->setSpacing(18);
    mDeviceModelIcon = Named(Canvas(QStringLiteral("Product picture")), "DeviceModelIcon");
    mDeviceModelIcon->setFixedSize(96, 48);
    head->addWidget(mDeviceModelIcon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 2, 0, 0);
    texts->setSpacing(4);
    mDeviceModelLabel = Named(Label(QStringLiteral("Model Name"), QStringLiteral("Product name"), true),
                              "DeviceModelLabel");
    WrapInRow(mDeviceModelLabel);
    texts->addWidget(mDeviceModelLabel);
    auto *state = new QHBoxLayout;
    state->setSpacing(10);
    // The LED and the bullet share one place; one of them shows.
    auto *mark = new QWidget;
    // This widget has no layout; its two children are placed by hand. The 16 pixel bullet is inset
    // by 2 so that it sits centred in the 20 pixel square of the LED (2 + 16 + 2 = 20).
    mark->setFixedSize(20, 20);
    mDeviceStatusLED = Named(new LEDIndicator, "DeviceStatusLED");
    mDeviceStatusLED->setParent(mark);
    mDeviceStatusLED->setGeometry(0, 0, 20, 20);
    mDeviceStatusLED->setAccessibleName(QStringLiteral("Status LED"));
    mDisconnectedIcon = Named(Canvas(QStringLiteral("Connection bullet")), "DisconnectedIcon");
    mDisconnectedIcon->setParent(mark);
    mDisconnectedIcon->setGeometry(2, 2, 16, 16);
    SetPicture(mDisconnectedIcon, QStringLiteral("Bullet_Off"));
    state->addWidget(mark, 0, Qt::AlignTop);
    mDeviceStatusCaption = Named(Label(QStringLiteral("Connected"), QStringLiteral("Connection state")),
                                 "DeviceStatusCaption");
    WrapInRow(mDeviceStatusCaption);
    state->addWidget(mDeviceStatusCaption, 1);
    texts->addLayout(state);
    texts->addStretch(1);
    head->addLayout(texts, 1);
    statusRow->row()->addLayout(head, 1);
    mOpenWebMV1Button = Named(Button(QStringLiteral("Open Web Interface…")), "OpenWebMV1Button");
    mOpenWebMV1Button->setFixedSize(180, kRowHeight);
    statusRow->row()->addWidget(mOpenWebMV1Button, 0, Qt::AlignLeft | Qt::AlignVCenter);
    column->addWidget(mPlacard1);
    column->addSpacing(12);

    // ---- Current show: the band holds the placard and the gap below it; the
    // buttons go below the name where the pane is too narrow for the row.
    mShowGroup = Named(new CollapseGroup, "ShowGroup");
    mShowGroup->setAccessibleName(QStringLiteral("Current show"));
    auto *showBand = new QVBoxLayout(mShowGroup);
    showBand->setContentsMargins(0, 0, 0, 12);
    mShowPlacard = Named(new RoundedPlacard, "ShowPlacard");
    mShowPlacard->setMinimumHeight(66);
    showBand->addWidget(mShowPlacard);
    auto *showRows = new QVBoxLayout(mShowPlacard);
    showRows->setContentsMargins(20, 12, 20, 16);
    showRows->setSpacing(3);
    QLabel *heading
        = Named(Label(QStringLiteral("Current Show"), QStringLiteral("Current Show")), "ShowHeading");
    QFont small = heading->font();
    small.setPointSize(10);
    heading->setFont(small);
    heading->setFixedHeight(14);
    showRows->addWidget(heading);
    FittingRow *showRow = StackingRow(mShowPlacard, 12, 8);
    showRows->addWidget(showRow);
    auto *name = new QHBoxLayout;
    name->setContentsMargins(12, 1, 0, 0);
    name->setSpacing(7);
    mShowIcon = Named(Canvas(QStringLiteral("Show")), "ShowIcon");
    mShowIcon->setFixedSize(16, 16);
    // Not connected, it hides and the name keeps its place.
    QSizePolicy keepPlace = mShowIcon->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    mShowIcon->setSizePolicy(keepPlace);
    SetPicture(mShowIcon, QStringLiteral("File_Show"));
    name->addWidget(mShowIcon, 0, Qt::AlignVCenter);
    mShowNameLabel
        = Named(Label(QStringLiteral("Show Name"), QStringLiteral("Show name"), true), "ShowNameLabel");
    WrapInRow(mShowNameLabel);
    name->addWidget(mShowNameLabel, 1);
    showRow->row()->addLayout(name, 1);
    // Parented in the design's order, which the keys follow: Edit first.
    mShowEditButton = Named(Button(QStringLiteral("Edit…")), "ShowEditButton");
    mShowEditButton->setParent(showRow);
    mShowEditButton->setFixedSize(80, kRowHeight);
    mShowChangeButton = Named(Button(QStringLiteral("Change…")), "ShowChangeButton");
    mShowChangeButton->setParent(showRow);
    mShowChangeButton->setFixedSize(80, kRowHeight);
    // The two stay side by side, below the name where the row stacks.
    auto *showButtons = new QHBoxLayout;
    showButtons->setSpacing(12);
    // Change is laid out first and stands to the left, although Edit was parented first and is
    // reached first by the Tab key.
    showButtons->addWidget(mShowChangeButton, 0, Qt::AlignTop);
    showButtons->addWidget(mShowEditButton, 0, Qt::AlignTop);
    showButtons->addStretch(1);
    showRow->row()->addLayout(showButtons);
    column->addWidget(mShowGroup);

    // ---- Identity: one row a line, its value beside its caption where it
    // fits, else below it; the external row is a band of its own. Values of
    // words wrap; an address or a serial is never broken, its row stacks.
    mGeneralPlacard = Named(new RoundedPlacard, "GeneralPlacard");
    // Fixed in height, so the placard is as tall as the rows it shows and spare height goes to the
    // stretch at the end of the column.
    mGeneralPlacard->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *rows = new QVBoxLayout(mGeneralPlacard);
    rows->setContentsMargins(20, 16, 20, 16);
    rows->setSpacing(0);
    // A row's band holds its gap below it, so hiding the band closes both.
    auto addRow = [&](QWidget *band, const QString &text, const char *captionName, SuperSpriteButton *link,
                      QLabel *value, const char *valueName, bool words, bool last = false) {
        // The band must arrive without a layout, because it gets one here. It is a plain widget
        // for the rows that stay and a CollapseGroup for the external address. The value label is
        // returned so that the caller can keep it in its member.
        auto *bandRows = new QVBoxLayout(band);
        // The last row leaves out the gap, since the placard's own bottom margin of 16 follows it.
        bandRows->setContentsMargins(0, 0, 0, last ? 0 : kRowGap);
        FittingRow *row = StackingRow(band, 12, 2);
        bandRows->addWidget(row);
        QLabel *caption = Named(Label(text, text), captionName);
        // The same width in each row, so that what stands beside the captions starts at one common
        // edge.
        caption->setFixedWidth(120);
        caption->setMinimumHeight(kRowHeight);
        row->row()->addWidget(caption, 0, Qt::AlignTop);
        auto *shown = new QHBoxLayout;
        shown->setSpacing(12);
        if (link) {
            auto *place = new QVBoxLayout;
            // The top margin of 2 centres the 16 pixel button on a 20 pixel line, and the stretch
            // below holds it at the first line when the row grows taller.
            place->setContentsMargins(0, 2, 0, 0);
            link->setFixedSize(16, 16);
            place->addWidget(link);
            place->addStretch(1);
            shown->addLayout(place);
        }
        Named(value, valueName)->setMinimumHeight(kRowHeight);
        if (words)
            WrapInRow(value);
        shown->addWidget(value, 1);
        row->row()->addLayout(shown, 1);
        rows->addWidget(band);
        return value;
    };
    // In these rows the object name ending in Label belongs to the fixed text on the left, and the
    // one ending in Caption to the value. The member that is kept is the value.
    mModelCaption = addRow(new QWidget, QStringLiteral("Model Number:"), "ModelLabel", nullptr,
                           ValueLabel(QStringLiteral("modelType"), QStringLiteral("Model number")),
                           "ModelCaption", true);
    mSerialCaption = addRow(new QWidget, QStringLiteral("Serial:"), "SerialLabel", nullptr,
                            ValueLabel(QStringLiteral("serialNumber"), QStringLiteral("Serial")),
                            "SerialCaption", false);
    // ValueUpdated shows or hides this band as a whole, so the link button, the caption and the
    // gap come and go with the address.
    mExternalGroup = Named(new CollapseGroup, "ExternalGroup");
    mExternalGroup->setAccessibleName(QStringLiteral("External address row"));
    mExternalLinkButton = Named(LinkButton(QStringLiteral("Open external address")), "ExternalLinkButton");
    mExternalCaption
        = addRow(mExternalGroup, QStringLiteral("External Address:"), "ExternalLabel", mExternalLinkButton,
                 ValueLabel(QStringLiteral("externalAddress"), QStringLiteral("External address")),
                 "ExternalCaption", false);
    mAddressLinkButton = Named(LinkButton(QStringLiteral("Open IP address")), "AddressLinkButton");
    mAddressCaption = addRow(new QWidget, QStringLiteral("IP Address:"), "AddressLabel", mAddressLinkButton,
                             ValueLabel(QStringLiteral("ipAddress"), QStringLiteral("IP address")),
                             "AddressCaption", false);
    mMACCaption = addRow(new QWidget, QStringLiteral("MAC Address:"), "MACLabel", nullptr,
                         ValueLabel(QStringLiteral("macAddress"), QStringLiteral("MAC address")),
                         "MACCaption", false);
    mFirmwareCaption = addRow(new QWidget, QStringLiteral("Firmware:"), "FirmwareLabel", nullptr,
                              ValueLabel(QStringLiteral("firmwareVersion"), QStringLiteral("Firmware")),
                              "FirmwareCaption", true, true);
    // A QLabel has no clicked signal, so entering and pressing the firmware text are caught in
    // eventFilter. The show name and icon are watched further down for the same reason.
    mFirmwareCaption->installEventFilter(this);
    column->addWidget(mGeneralPlacard);
    column->addSpacing(12);

    // ---- Manage: the password button beside the column of the others where
    // the pane has room, else below them.
    mManageGroup = Named(new CollapseGroup, "ManageGroup");
    mManageGroup->setAccessibleName(QStringLiteral("Manage"));
    auto *manageBand = new QVBoxLayout(mManageGroup);
    manageBand->setContentsMargins(0, 0, 0, 12);
    mManagePlacard = Named(new RoundedPlacard, "ManagePlacard");
    mManagePlacard->setMinimumHeight(144);
    manageBand->addWidget(mManagePlacard);
    auto *manageRows = new QVBoxLayout(mManagePlacard);
    manageRows->setContentsMargins(20, 12, 20, 16);
    manageRows->setSpacing(kRowGap);
    QLabel *manageHeading = Named(Label(QStringLiteral("Manage"), QStringLiteral("Manage"), true), "Label2");
    manageHeading->setMinimumHeight(kRowHeight);
    manageRows->addWidget(manageHeading);
    FittingRow *manageRow = StackingRow(mManagePlacard, 0, kRowGap);
    manageRows->addWidget(manageRow);
    auto *commands = new QWidget;
    // The password button stands at the design's 204 from the column.
    commands->setFixedWidth(204);
    auto *commandColumn = new QVBoxLayout(commands);
    commandColumn->setContentsMargins(0, 0, 0, 0);
    commandColumn->setSpacing(kRowGap);
    const auto command = [&](const QString &text, const char *objectName, int width) {
        QPushButton *button = Named(Button(text), objectName);
        button->setFixedSize(width, kRowHeight);
        commandColumn->addWidget(button, 0, Qt::AlignLeft);
        return button;
    };
    mManageIdentifyButton = command(QStringLiteral("Identify…"), "ManageIdentifyButton", 80);
    mManageUpdateFirmwareButton
        = command(QStringLiteral("Update Firmware…"), "ManageUpdateFirmwareButton", 140);
    mManageRestartButton = command(QStringLiteral("Reboot…"), "ManageRestartButton", 80);
    manageRow->row()->addWidget(commands, 0, Qt::AlignTop);
    mManagePasswordButton = Named(Button(QStringLiteral("Set Password…")), "ManagePasswordButton");
    mManagePasswordButton->setFixedSize(120, kRowHeight);
    manageRow->row()->addWidget(mManagePasswordButton, 0, Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(mManageGroup);
    // Takes up the height that is left over, so the remaining bands stay together at the top when
    // others are hidden.
    column->addStretch(1);
    FollowLayoutHeight(658);

    mShowNameLabel->installEventFilter(this);
    mShowIcon->installEventFilter(this);

    connect(mAddressLinkButton, &SuperSpriteButton::Action, this, &MorvantisOverviewInspector::AddressLinkButton_Action);
    connect(mExternalLinkButton, &SuperSpriteButton::Action, this,
            &MorvantisOverviewInspector::ExternalLinkButton_Action);
    connect(mOpenWebMV1Button, &QPushButton::clicked, this, &MorvantisOverviewInspector::OpenWebMV1Button_Pressed);
    connect(mManageIdentifyButton, &QPushButton::clicked, this,
            &MorvantisOverviewInspector::ManageIdentifyButton_Pressed);
    connect(mManageUpdateFirmwareButton, &QPushButton::clicked, this,
            &MorvantisOverviewInspector::ManageUpdateFirmwareButton_Pressed);
    connect(mManageRestartButton, &QPushButton::clicked, this,
            &MorvantisOverviewInspector::ManageRestartButton_Pressed);
    connect(mManagePasswordButton, &QPushButton::clicked, this,
            &MorvantisOverviewInspector::ManagePasswordButton_Pressed);
    connect(mShowEditButton, &QPushButton::clicked, this, &MorvantisOverviewInspector::ShowEditButton_Pressed);
    connect(mShowChangeButton, &QPushButton::clicked, this, &MorvantisOverviewInspector::ShowChangeButton_Pressed);
}

void MorvantisOverviewInspector::SetPicture(QLabel *canvas, const QString &name)
{
    // Kept for whoever reads the canvas back (tests, accessibility tools).
    canvas->setProperty("pictureName", name);
    Pictures::SetPixmap(canvas, name);
}

// ---- Binding

void MorvantisOverviewInspector::InitializeInspector(Device *device)
{
    // The cast also gives null for a null device. In both cases the pane keeps its earlier binding
    // and texts.
    auto *controller = qobject_cast<Morvantis *>(device);
    if (!controller)
        return;
    mMorvantis = controller;
    // An Apply's refusal may come while this page shows: Apply and Cancel
    // follow the controller's pending edits here too.
    controller->setTouchedDelegate(this);
    // Asked for after the delegate is set, so that a state reported by this call can reach
    // ValueTouched of this pane.
    controller->ValueCheckTouched();
    mSerialCaption->setText(controller->serial);
    // The empty text is written on purpose: a pane that is bound again must not go on showing the
    // address of the device before.
    mMACCaption->setText(DeviceExtensions::IsMorvantis1(controller) ? QString() : controller->macAddress);
    mDeviceModelLabel->setText(DeviceExtensions::GetNameFromID(controller->model));
    mModelCaption->setText(DeviceExtensions::GetModelFromID(controller->model) + QStringLiteral(" (Rev. ")
                           + DeviceExtensions::GetRevisionFromID(controller->model) + QStringLiteral(")"));
    SetPicture(mDeviceModelIcon, controller->GetInspectorIcon());
    // Reported by the walk below even when they did not change.
    controller->ipAddress->setNeedsUpdate(true);
    controller->firmware->setNeedsUpdate(true);
    controller->hasPassword->setNeedsUpdate(true);
    SetStatus(controller);
    ValueController::UpdateAllValues(controller, false, 0);
}

// Arranges the page for one of two kinds of device. The first generation has the bullet, the web
// button and no show or manage band; the later ones have those bands and an LED while connected.
// Both paths set the visibility of the pieces they share, in either direction, because the same
// pane may have shown the other kind before.
void MorvantisOverviewInspector::SetStatus(Morvantis *device)
{
    if (DeviceExtensions::IsMorvantis1(device)) {
        const bool online = device->IsConnected();
        mDeviceStatusCaption->setText(online ? QStringLiteral("Online") : QStringLiteral("Not Connected"));
        SetPicture(mDisconnectedIcon, online ? QStringLiteral("Bullet_Green") : QStringLiteral("Bullet_Off"));
        mDeviceStatusLED->hide();
        mDisconnectedIcon->show();
        mOpenWebMV1Button->show();
        mShowIcon->hide();
        mShowNameLabel->clear();
        mShowGroup->setVisible(false);
        mManageGroup->setVisible(false);
        return;
    }

    // Later generations are judged by onlineState and not by IsConnected, because the caption, the
    // bullet and the buttons need to tell a closed live connection and outdated firmware from a
    // device that is simply away.
    const qint64 state = device->onlineState;
    const bool connected = state == Device::kStateOnline;
    if (connected)
        mDeviceStatusCaption->setText(QStringLiteral("Connected"));
    else if (state == Device::kStateLiveConnectionClosed)
        mDeviceStatusCaption->setText(QStringLiteral("Establishing Connection"));
    else if (state == Device::kStateFirmwareTooOld)
        mDeviceStatusCaption->setText(QStringLiteral("Firmware Requires Update"));
    else
        mDeviceStatusCaption->setText(QStringLiteral("Not Connected (") + device->GetLastSeenString()
                                      + QStringLiteral(")"));
    if (connected) {
        // The LED is tied to the device's statusLED value just in the connected case. In the
        // others it is hidden and the bullet takes its place.
        device->statusLED->LinkToControl(mDeviceStatusLED, nullptr);
        mDeviceStatusLED->show();
        mDisconnectedIcon->hide();
    } else {
        mDeviceStatusLED->hide();
        SetPicture(mDisconnectedIcon, state == Device::kStateFirmwareTooOld ? QStringLiteral("Bullet_Warning")
                                                                            : QStringLiteral("Bullet_Off"));
        mDisconnectedIcon->show();
    }
    mOpenWebMV1Button->hide();
    mShowIcon->setVisible(connected);
    // Cleared while not connected, so that no show name from an earlier state or device is left
    // standing.
    mShowNameLabel->setText(connected ? StringExtensions::PathLeaf(device->activeShowPath()) : QString());
    // With firmware that is too old the arguments are false, true, false: the show and password
    // buttons are off, but identify, update and reboot stay usable, so the update that leads out
    // of this state can be started from here. When connected all three are true, and in the
    // remaining states all are false.
    SetShowAndManageEnabled(connected, connected || state == Device::kStateFirmwareTooOld, connected);
    mShowGroup->setVisible(true);
    mManageGroup->setVisible(true);
}

// The identify flag covers the firmware update and the reboot as well as the Identify button, and
// the show flag covers both Change and Edit.
void MorvantisOverviewInspector::SetShowAndManageEnabled(bool show, bool identify, bool password)
{
    mShowChangeButton->setEnabled(show);
    mShowEditButton->setEnabled(show);
    mManageIdentifyButton->setEnabled(identify);
    mManageUpdateFirmwareButton->setEnabled(identify);
    mManageRestartButton->setEnabled(identify);
    mManagePasswordButton->setEnabled(password);
}

// Reached because InitializeInspector makes this pane the controller's touched delegate; the state
// is handed on unchanged.
void MorvantisOverviewInspector::ValueTouched(qint64 state)
{
    PassEditState(state);
}

// The root object of the reported value tells which device it belongs to, and the name, compared
// without regard to case, picks the text to write. Other names are ignored, as are a null
// controller and a value whose root is not a Morvantis.
void MorvantisOverviewInspector::ValueUpdated(ValueController *controller)
{
    if (!controller || !mFirmwareCaption)
        return;
    auto *device = dynamic_cast<Morvantis *>(controller->rootObject());
    if (!device)
        return;
    const QString &name = controller->name();
    if (name.compare(QLatin1String("firmware"), Qt::CaseInsensitive) == 0) {
        if (!controller->valueKnown()) {
            // Clearing the tone also takes the link away, since FirmwareIsClickable goes by the
            // tone.
            LabelTones::Set(mFirmwareCaption, std::nullopt);
            mFirmwareCaption->setText(SuperTextField::NotReadText());
            return;
        }
        // The 64-bit value is cut to 32 bits. The same number gives the text and the comparison
        // below, so versions are ordered by their plain unsigned size.
        const quint32 version = quint32(Variant::ToInt64(controller->value()));
        QString text = StringConversions::UInt32ToVersionString(version);
        // Stays 0 for a device of neither generation, which then gets no note.
        quint32 shipped = 0;
        if (DeviceExtensions::IsMorvantis3(device))
            shipped = sMorvantis3Version;
        else if (DeviceExtensions::IsMorvantis2(device))
            shipped = sMorvantis2Version;
        // Strictly less: a reported 7 gets the note when 8 is shipped, but not when 7 or 6 is. An
        // equal or newer version is shown without it.
        if (version < shipped) {
            text += QStringLiteral("   (Version ") + StringConversions::UInt32ToVersionString(shipped)
                + QStringLiteral(" Available)");
        }
        // A newer firmware is a warning's note, and the note is a link.
        LabelTones::Set(mFirmwareCaption, version < shipped ? std::optional(Tone::Warning) : std::nullopt);
        mFirmwareCaption->setText(text);
    } else if (name.compare(QLatin1String("ipAddress"), Qt::CaseInsensitive) == 0) {
        // Read from the device, not from the reported value, which is the IP address. An empty
        // text hides the whole band.
        const QString external = Variant::ToString(device->externalAddress->value());
        if (!external.isEmpty()) {
            mExternalCaption->setText(external);
            mExternalGroup->setVisible(true);
        } else {
            mExternalGroup->setVisible(false);
        }
        QString text = Variant::ToString(controller->value());
        // Addresses that begin with 169.254 are IPv4 link-local, the kind a host gives itself when
        // no server assigns one. The suffix is for display only; OpenWebMV1Button_Pressed cuts it
        // off again.
        if (text.startsWith(QLatin1String("169.254"))) {
            text += QStringLiteral(" (Link-Local)");
            LabelTones::Set(mAddressCaption, Tone::Warning);
        } else {
            LabelTones::Set(mAddressCaption, std::nullopt);
        }
        mAddressCaption->setText(text);
    } else if (name.compare(QLatin1String("hasPassword"), Qt::CaseInsensitive) == 0) {
        const bool has = Variant::ToBool(controller->value());
        mManagePasswordButton->setText(has ? QStringLiteral("Change Password…") : QStringLiteral("Set Password…"));
        // The width goes with the caption: 145 for the longer Change Password, and for Set
        // Password the 120 that BuildControls starts with.
        mManagePasswordButton->setFixedWidth(has ? 145 : 120);
    }
}

// ---- Handlers

bool MorvantisOverviewInspector::FirmwareIsClickable() const
{
    // The tone set in ValueUpdated doubles as the record that newer firmware is available, so
    // giving the caption the warning tone for another reason would also make it a link. The first
    // test covers both an unbound pane and a device that has been deleted.
    return mMorvantis && mMorvantis->IsConnected() && LabelTones::Of(mFirmwareCaption) == Tone::Warning;
}

// Swallows an event only when the firmware link has used the press. Presses on the show name and
// icon are acted on and then still go to the base class, as does a press on firmware text that is
// not a link.
bool MorvantisOverviewInspector::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mFirmwareCaption) {
        if (event->type() == QEvent::Enter)
            FirmwareCaption_MouseEnter();
        else if (event->type() == QEvent::MouseButtonPress)
            return FirmwareCaption_MouseDown();
    } else if (watched == mShowNameLabel && event->type() == QEvent::MouseButtonPress) {
        ShowNameLabel_MouseDown();
    } else if (watched == mShowIcon && event->type() == QEvent::MouseButtonDblClick) {
        ShowIcon_DoublePressed();
    }
    return InspectorPane::eventFilter(watched, event);
}

// Decided anew on each entry, because connection and tone may have changed since the last one. The
// I-beam stands for text that can be selected.
void MorvantisOverviewInspector::FirmwareCaption_MouseEnter()
{
    mFirmwareCaption->setCursor(FirmwareIsClickable() ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

// True means that the press is used up, even when there is no host to take the request, so the
// label does not start a text selection on a link. False lets the event go on as usual.
bool MorvantisOverviewInspector::FirmwareCaption_MouseDown()
{
    if (!FirmwareIsClickable())
        return false;
    if (InspectorHost *host = inspectorHost())
        host->HandleUpdateFirmware(mMorvantis);
    return true;
}

// Uses the device's value and not the caption, because the caption may carry the link-local
// suffix.
void MorvantisOverviewInspector::AddressLinkButton_Action()
{
    if (mMorvantis)
        SystemHooks::OpenUrl(QUrl(QStringLiteral("http://") + Variant::ToString(mMorvantis->ipAddress->value())));
}

void MorvantisOverviewInspector::ExternalLinkButton_Action()
{
    if (mMorvantis)
        SystemHooks::OpenUrl(
            QUrl(QStringLiteral("http://") + Variant::ToString(mMorvantis->externalAddress->value())));
}

// Takes the caption up to its first space, which drops the suffix ValueUpdated may have added.
// Whatever else is put in that caption must therefore come after the address and a space.
void MorvantisOverviewInspector::OpenWebMV1Button_Pressed()
{
    if (mMorvantis)
        SystemHooks::OpenUrl(QUrl(QStringLiteral("http://") + mAddressCaption->text().section(QLatin1Char(' '), 0, 0)));
}

void MorvantisOverviewInspector::ManageIdentifyButton_Pressed()
{
    // Without a device the host identifies the selected row's.
    if (InspectorHost *host = inspectorHost())
        host->HandleIdentify(mMorvantis);
}

// The same host call as a press on the firmware note, but without asking for a newer version: it
// works whenever SetShowAndManageEnabled has enabled the button, also with up-to-date firmware.
void MorvantisOverviewInspector::ManageUpdateFirmwareButton_Pressed()
{
    if (InspectorHost *host = inspectorHost(); host && mMorvantis)
        host->HandleUpdateFirmware(mMorvantis);
}

// The caption decides what is sent. While it contains the word Factory the second argument is
// true; with the plain Reboot caption it is false. Rewording or translating the caption therefore
// changes what the button does unless this test is changed with it.
void MorvantisOverviewInspector::ManageRestartButton_Pressed()
{
    if (mMorvantis)
        mMorvantis->Reboot(false, mManageRestartButton->text().contains(QLatin1String("Factory"), Qt::CaseInsensitive));
}

void MorvantisOverviewInspector::ManagePasswordButton_Pressed()
{
    if (InspectorHost *host = inspectorHost(); host && mMorvantis)
        host->HandleSetPassword(mMorvantis);
}

// Changes more than the look of the button, since ManageRestartButton_Pressed reads this text. The
// width of 190 makes room for the longer caption.
void MorvantisOverviewInspector::KeyDetector_OptionDown()
{
    mManageRestartButton->setText(QStringLiteral("Reset to Factory Defaults…"));
    mManageRestartButton->setFixedWidth(190);
}

// Puts back the caption and width from BuildControls. Until this runs, a press still counts as the
// factory reset.
void MorvantisOverviewInspector::KeyDetector_OptionUp()
{
    mManageRestartButton->setText(QStringLiteral("Reboot…"));
    mManageRestartButton->setFixedWidth(80);
}

void MorvantisOverviewInspector::ShowNameLabel_MouseDown()
{
    const qint64 now = mClock();
    // Compares the time of this call with the previous one: a gap of 499999 microseconds passes,
    // one of 500000 does not.
    if (now - mLastMouseTime < kDoublePressMicroseconds && mMorvantis)
        mMorvantis->OpenEditorWindow();
    mLastMouseTime = now;
}

// Comes from Qt's own double-click event, so the interval is the system's and not
// kDoublePressMicroseconds.
void MorvantisOverviewInspector::ShowIcon_DoublePressed()
{
    if (mMorvantis)
        mMorvantis->OpenEditorWindow();
}

void MorvantisOverviewInspector::ShowEditButton_Pressed()
{
    if (mMorvantis)
        mMorvantis->OpenEditorWindow();
}

// The tab is named by its position, so this number has to change if the host's tabs are put in
// another order. No bound device is needed.
void MorvantisOverviewInspector::ShowChangeButton_Pressed()
{
    if (InspectorHost *host = inspectorHost())
        host->ShowInspectorTab(2);
}

// Null before the first binding and again after the device is deleted, because the member is a
// QPointer.
Morvantis *MorvantisOverviewInspector::morvantis() const
{
    return mMorvantis;
}
