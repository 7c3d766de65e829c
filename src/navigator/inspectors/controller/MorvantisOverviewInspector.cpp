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
#include "controls/deviceviews/LEDIndicator.h"
#include "controls/display/LabelTones.h"
#include "controls/display/RoundedPlacard.h"
#include "controls/drawing/Pictures.h"
#include "device/DeviceExtensions.h"
#include "device/controller/Morvantis.h"
#include "device/values/ValueController.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <chrono>

using ColorExtensions::Tone;

namespace {

constexpr int kRowPitch = 32;

quint32 sMorvantis2Version = 0;
quint32 sMorvantis3Version = 0;

qint64 SteadyMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Controls are laid out in the coordinates of the pane's design; a holder at
// (originX, originY) of the pane places its children relative to itself.
struct Holder
{
    QWidget *widget;
    int originX;
    int originY;

    template<typename Control> Control *add(Control *control, const char *name, int x, int y, int w, int h = 20) const
    {
        control->setParent(widget);
        control->setObjectName(QLatin1String(name));
        control->setGeometry(x - originX, y - originY, w, h);
        return control;
    }
};

// Its text is what a reader reads; what it shows describes it.
QLabel *Label(const QString &text, const QString &accessible, bool bold = false)
{
    auto *label = new QLabel(text);
    label->setAccessibleDescription(accessible);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

QLabel *ValueLabel(const QString &placeholder, const QString &accessible)
{
    QLabel *label = Label(placeholder, accessible);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLabel *Canvas(const QString &accessible)
{
    auto *canvas = new QLabel;
    canvas->setAccessibleName(accessible);
    canvas->setAlignment(Qt::AlignCenter);
    return canvas;
}

QPushButton *Button(const QString &text)
{
    auto *button = new SuperPushButton(text);
    button->setAutoDefault(false);
    return button;
}

SuperSpriteButton *LinkButton(const QString &accessible)
{
    auto *button = new SuperSpriteButton;
    button->setAccessibleName(accessible);
    const QPixmap strip = Pictures::Get(QStringLiteral("External_Link_Dark"));
    button->setSprite(strip);
    button->setDarkSprite(strip);
    return button;
}

} // namespace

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

MorvantisOverviewInspector::~MorvantisOverviewInspector()
{
    ModifierKeyDetector::instance().Unlisten(this);
}

void MorvantisOverviewInspector::SetShippedFirmware(quint32 morvantis2Version, quint32 morvantis3Version)
{
    sMorvantis2Version = morvantis2Version;
    sMorvantis3Version = morvantis3Version;
}

void MorvantisOverviewInspector::BuildControls()
{
    resize(536, 658);
    // Its controls stand at fixed places and end at x 504: with 8 beyond them
    // in the placard and the placard's margin of 12, a narrower inspector
    // scrolls across.
    setMinimumSize(524, 658);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 0);
    column->setSpacing(0);

    // ---- Status placard
    mPlacard1 = new RoundedPlacard;
    mPlacard1->setObjectName(QStringLiteral("Placard1"));
    mPlacard1->setFixedHeight(88);
    const Holder status { mPlacard1, 12, 12 };
    mDeviceModelIcon = status.add(Canvas(QStringLiteral("Product picture")), "DeviceModelIcon", 32, 32, 96, 48);
    mDeviceModelLabel
        = status.add(Label(QStringLiteral("Model Name"), QStringLiteral("Product name"), true), "DeviceModelLabel",
                     146, 34, 140);
    mDeviceStatusLED = status.add(new LEDIndicator, "DeviceStatusLED", 146, 58, 20, 20);
    mDeviceStatusLED->setAccessibleName(QStringLiteral("Status LED"));
    mDeviceStatusCaption = status.add(Label(QStringLiteral("Connected"), QStringLiteral("Connection state")),
                                      "DeviceStatusCaption", 176, 58, 328);
    mDisconnectedIcon = status.add(Canvas(QStringLiteral("Connection bullet")), "DisconnectedIcon", 148, 60, 16, 16);
    SetPicture(mDisconnectedIcon, QStringLiteral("Bullet_Off"));
    mOpenWebMV1Button = status.add(Button(QStringLiteral("Open Web Interface…")), "OpenWebMV1Button", 324, 46, 180);
    column->addWidget(mPlacard1);
    column->addSpacing(12);

    // ---- Current show: the band holds the placard and the gap below it
    mShowGroup = new CollapseGroup;
    mShowGroup->setObjectName(QStringLiteral("ShowGroup"));
    mShowGroup->setAccessibleName(QStringLiteral("Current show"));
    mShowGroup->SetHeight(78);
    auto *showBand = new QVBoxLayout(mShowGroup);
    showBand->setContentsMargins(0, 0, 0, 12);
    mShowPlacard = new RoundedPlacard;
    mShowPlacard->setObjectName(QStringLiteral("ShowPlacard"));
    mShowPlacard->setFixedHeight(66);
    showBand->addWidget(mShowPlacard);
    const Holder show { mShowPlacard, 12, 112 };
    mShowNameLabel = show.add(Label(QStringLiteral("Show Name"), QStringLiteral("Show name"), true), "ShowNameLabel",
                              67, 142, 253);
    QLabel *heading = show.add(Label(QStringLiteral("Current Show"), QStringLiteral("Current Show")), "ShowHeading",
                               32, 124, 200, 14);
    QFont small = heading->font();
    small.setPointSize(10);
    heading->setFont(small);
    mShowIcon = show.add(Canvas(QStringLiteral("Show")), "ShowIcon", 44, 144, 16, 16);
    SetPicture(mShowIcon, QStringLiteral("File_Show"));
    mShowEditButton = show.add(Button(QStringLiteral("Edit…")), "ShowEditButton", 424, 141, 80);
    mShowChangeButton = show.add(Button(QStringLiteral("Change…")), "ShowChangeButton", 332, 141, 80);
    column->addWidget(mShowGroup);

    // ---- Identity: one row a line; the external row is a band of its own
    mGeneralPlacard = new RoundedPlacard;
    mGeneralPlacard->setObjectName(QStringLiteral("GeneralPlacard"));
    mGeneralPlacard->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *rows = new QVBoxLayout(mGeneralPlacard);
    rows->setContentsMargins(0, 16, 0, 16);
    rows->setSpacing(0);
    int rowTop = 206;
    auto addRow = [&](QWidget *row, int height) {
        row->setFixedHeight(height);
        rows->addWidget(row);
        const Holder holder { row, 12, rowTop };
        rowTop += kRowPitch;
        return holder;
    };
    auto caption = [](const Holder &row, const QString &text, const char *name, int y) {
        row.add(Label(text, text), name, 32, y, 120);
    };

    Holder row = addRow(new QWidget, kRowPitch);
    caption(row, QStringLiteral("Model Number:"), "ModelLabel", 206);
    mModelCaption = row.add(ValueLabel(QStringLiteral("modelType"), QStringLiteral("Model number")), "ModelCaption",
                            164, 206, 340);
    row = addRow(new QWidget, kRowPitch);
    caption(row, QStringLiteral("Serial:"), "SerialLabel", 238);
    mSerialCaption = row.add(ValueLabel(QStringLiteral("serialNumber"), QStringLiteral("Serial")), "SerialCaption",
                             164, 238, 340);
    mExternalGroup = new CollapseGroup;
    mExternalGroup->setObjectName(QStringLiteral("ExternalGroup"));
    mExternalGroup->setAccessibleName(QStringLiteral("External address row"));
    mExternalGroup->SetHeight(kRowPitch);
    row = addRow(mExternalGroup, kRowPitch);
    caption(row, QStringLiteral("External Address:"), "ExternalLabel", 270);
    mExternalLinkButton = row.add(LinkButton(QStringLiteral("Open external address")), "ExternalLinkButton", 164, 272,
                                  16, 16);
    mExternalCaption = row.add(ValueLabel(QStringLiteral("externalAddress"), QStringLiteral("External address")),
                               "ExternalCaption", 192, 270, 312);
    row = addRow(new QWidget, kRowPitch);
    caption(row, QStringLiteral("IP Address:"), "AddressLabel", 302);
    mAddressLinkButton = row.add(LinkButton(QStringLiteral("Open IP address")), "AddressLinkButton", 164, 304, 16, 16);
    mAddressCaption = row.add(ValueLabel(QStringLiteral("ipAddress"), QStringLiteral("IP address")), "AddressCaption",
                              192, 302, 312);
    row = addRow(new QWidget, kRowPitch);
    caption(row, QStringLiteral("MAC Address:"), "MACLabel", 334);
    mMACCaption = row.add(ValueLabel(QStringLiteral("macAddress"), QStringLiteral("MAC address")), "MACCaption", 164,
                          334, 340);
    row = addRow(new QWidget, 20);
    caption(row, QStringLiteral("Firmware:"), "FirmwareLabel", 366);
    mFirmwareCaption = row.add(ValueLabel(QStringLiteral("firmwareVersion"), QStringLiteral("Firmware")),
                               "FirmwareCaption", 164, 366, 340);
    mFirmwareCaption->installEventFilter(this);
    column->addWidget(mGeneralPlacard);
    column->addSpacing(12);

    // ---- Manage
    mManageGroup = new CollapseGroup;
    mManageGroup->setObjectName(QStringLiteral("ManageGroup"));
    mManageGroup->setAccessibleName(QStringLiteral("Manage"));
    mManageGroup->SetHeight(156);
    auto *manageBand = new QVBoxLayout(mManageGroup);
    manageBand->setContentsMargins(0, 0, 0, 12);
    mManagePlacard = new RoundedPlacard;
    mManagePlacard->setObjectName(QStringLiteral("ManagePlacard"));
    mManagePlacard->setFixedHeight(144);
    manageBand->addWidget(mManagePlacard);
    const Holder manage { mManagePlacard, 12, 414 };
    manage.add(Label(QStringLiteral("Manage"), QStringLiteral("Manage"), true), "Label2", 32, 426, 200);
    mManageIdentifyButton = manage.add(Button(QStringLiteral("Identify…")), "ManageIdentifyButton", 32, 458, 80);
    mManageUpdateFirmwareButton
        = manage.add(Button(QStringLiteral("Update Firmware…")), "ManageUpdateFirmwareButton", 32, 490, 140);
    mManageRestartButton = manage.add(Button(QStringLiteral("Reboot…")), "ManageRestartButton", 32, 522, 80);
    mManagePasswordButton = manage.add(Button(QStringLiteral("Set Password…")), "ManagePasswordButton", 236, 458, 120);
    column->addWidget(mManageGroup);
    column->addStretch(1);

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
    auto *controller = qobject_cast<Morvantis *>(device);
    if (!controller)
        return;
    mMorvantis = controller;
    // An Apply's refusal may come while this page shows: Apply and Cancel
    // follow the controller's pending edits here too.
    controller->setTouchedDelegate(this);
    controller->ValueCheckTouched();
    mSerialCaption->setText(controller->serial);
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
    mShowNameLabel->setText(connected ? StringExtensions::PathLeaf(device->activeShowPath()) : QString());
    SetShowAndManageEnabled(connected, connected || state == Device::kStateFirmwareTooOld, connected);
    mShowGroup->setVisible(true);
    mManageGroup->setVisible(true);
}

void MorvantisOverviewInspector::SetShowAndManageEnabled(bool show, bool identify, bool password)
{
    mShowChangeButton->setEnabled(show);
    mShowEditButton->setEnabled(show);
    mManageIdentifyButton->setEnabled(identify);
    mManageUpdateFirmwareButton->setEnabled(identify);
    mManageRestartButton->setEnabled(identify);
    mManagePasswordButton->setEnabled(password);
}

void MorvantisOverviewInspector::ValueTouched(qint64 state)
{
    PassEditState(state);
}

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
            LabelTones::Set(mFirmwareCaption, std::nullopt);
            mFirmwareCaption->setText(SuperTextField::NotReadText());
            return;
        }
        const quint32 version = quint32(Variant::ToInt64(controller->value()));
        QString text = StringConversions::UInt32ToVersionString(version);
        quint32 shipped = 0;
        if (DeviceExtensions::IsMorvantis3(device))
            shipped = sMorvantis3Version;
        else if (DeviceExtensions::IsMorvantis2(device))
            shipped = sMorvantis2Version;
        if (version < shipped) {
            text += QStringLiteral("   (Version ") + StringConversions::UInt32ToVersionString(shipped)
                + QStringLiteral(" Available)");
        }
        // A newer firmware is a warning's note, and the note is a link.
        LabelTones::Set(mFirmwareCaption, version < shipped ? std::optional(Tone::Warning) : std::nullopt);
        mFirmwareCaption->setText(text);
    } else if (name.compare(QLatin1String("ipAddress"), Qt::CaseInsensitive) == 0) {
        const QString external = Variant::ToString(device->externalAddress->value());
        if (!external.isEmpty()) {
            mExternalCaption->setText(external);
            mExternalGroup->setVisible(true);
        } else {
            mExternalGroup->setVisible(false);
        }
        QString text = Variant::ToString(controller->value());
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
        mManagePasswordButton->resize(has ? 145 : 120, 20);
    }
}

// ---- Handlers

bool MorvantisOverviewInspector::FirmwareIsClickable() const
{
    return mMorvantis && mMorvantis->IsConnected() && LabelTones::Of(mFirmwareCaption) == Tone::Warning;
}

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

void MorvantisOverviewInspector::FirmwareCaption_MouseEnter()
{
    mFirmwareCaption->setCursor(FirmwareIsClickable() ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

bool MorvantisOverviewInspector::FirmwareCaption_MouseDown()
{
    if (!FirmwareIsClickable())
        return false;
    if (InspectorHost *host = inspectorHost())
        host->HandleUpdateFirmware(mMorvantis);
    return true;
}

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

void MorvantisOverviewInspector::ManageUpdateFirmwareButton_Pressed()
{
    if (InspectorHost *host = inspectorHost(); host && mMorvantis)
        host->HandleUpdateFirmware(mMorvantis);
}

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

void MorvantisOverviewInspector::KeyDetector_OptionDown()
{
    mManageRestartButton->setText(QStringLiteral("Reset to Factory Defaults…"));
    mManageRestartButton->resize(190, 20);
}

void MorvantisOverviewInspector::KeyDetector_OptionUp()
{
    mManageRestartButton->setText(QStringLiteral("Reboot…"));
    mManageRestartButton->resize(80, 20);
}

void MorvantisOverviewInspector::ShowNameLabel_MouseDown()
{
    const qint64 now = mClock();
    if (now - mLastMouseTime < kDoublePressMicroseconds && mMorvantis)
        mMorvantis->OpenEditorWindow();
    mLastMouseTime = now;
}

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

void MorvantisOverviewInspector::ShowChangeButton_Pressed()
{
    if (InspectorHost *host = inspectorHost())
        host->ShowInspectorTab(2);
}

Morvantis *MorvantisOverviewInspector::morvantis() const
{
    return mMorvantis;
}
