#include "navigator/inspectors/touchscreen/VeyraOverviewInspector.h"

#include "common/SystemHooks.h"
#include "common/text/StringConversions.h"
#include "common/values/Variant.h"
#include "controls/CaptionLabel.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/display/DarkModeCanvas.h"
#include "controls/display/RoundedPlacard.h"
#include "controls/drawing/Pictures.h"
#include "device/DeviceExtensions.h"
#include "device/Touchscreen.h"
#include "device/values/ValueController.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kPaneWidth = 536;
constexpr int kPaneHeight = 583;
constexpr int kRowHeight = 20;

RoundedPlacard *MakePlacard(const QString &name, int height, QWidget *parent)
{
    auto *placard = new RoundedPlacard(parent);
    placard->setAccessibleName(name);
    placard->setMinimumHeight(height);
    return placard;
}

QLabel *MakeLabel(const QString &text, const QString &name, QWidget *parent, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    // Its text is what a reader reads; the name describes it.
    label->setAccessibleDescription(name);
    label->setMinimumHeight(kRowHeight);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

void MakeSelectable(QLabel *label)
{
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

DarkModeCanvas *MakePicture(const QString &name, QSize size, QWidget *parent)
{
    auto *canvas = new DarkModeCanvas(parent);
    canvas->setAccessibleName(name);
    canvas->setFixedSize(size);
    return canvas;
}

// A picture that follows the appearance.
void ShowPicture(DarkModeCanvas *canvas, const QString &picture)
{
    Pictures::Bind(canvas, [canvas, picture] {
        canvas->backdrop = Pictures::Get(picture, canvas);
        canvas->update();
    });
}

} // namespace

VeyraOverviewInspector::VeyraOverviewInspector(QWidget *parent)
    : InspectorPane(parent)
{
    setAccessibleName(QStringLiteral("Touchscreen Overview"));

    // ---- Product and connection
    mPlacard1 = MakePlacard(QStringLiteral("Touchscreen"), 88, this);
    mDeviceModelIcon = MakePicture(QStringLiteral("Product picture"), QSize(96, 48), mPlacard1);
    ShowPicture(mDeviceModelIcon, QStringLiteral("VY_TPA7_48H"));
    mDeviceModelLabel = MakeLabel(QStringLiteral("Model Name"), QStringLiteral("Product name"), mPlacard1, true);
    WrapToPane(mDeviceModelLabel);
    mDisconnectedIcon = MakePicture(QStringLiteral("Connection"), QSize(16, 16), mPlacard1);
    SetConnectionPicture(QStringLiteral("Bullet_Off"));
    mDeviceStatusCaption = MakeLabel(QStringLiteral("Connected"), QStringLiteral("Connection status"), mPlacard1);
    // A long last-seen text is cut at the placard's edge rather than widening the pane.
    mDeviceStatusCaption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    {
        auto *status = new QHBoxLayout;
        status->setContentsMargins(2, 0, 0, 0);
        status->setSpacing(12);
        status->addWidget(mDisconnectedIcon);
        status->addWidget(mDeviceStatusCaption, 1);
        auto *texts = new QVBoxLayout;
        texts->setContentsMargins(0, 2, 0, 0);
        texts->setSpacing(4);
        texts->addWidget(mDeviceModelLabel);
        texts->addLayout(status);
        texts->addStretch(1);
        auto *row = new QHBoxLayout(mPlacard1);
        row->setContentsMargins(20, 20, 20, 20);
        row->setSpacing(18);
        row->addWidget(mDeviceModelIcon, 0, Qt::AlignTop);
        row->addLayout(texts, 1);
    }

    // ---- Station: a band that collapses with its gap while not connected
    mStationGroup = new CollapseGroup(this);
    mStationGroup->setAccessibleName(QStringLiteral("Station"));
    mLinkPlacard = MakePlacard(QStringLiteral("Station link"), 52, mStationGroup);
    mLinkCaption = MakeLabel(QStringLiteral("Station 999 @ 255.255.255.255"), QStringLiteral("Station"), mLinkPlacard);
    mLinkCaption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    WrapToPane(mLinkCaption);
    mViewButton = new SuperPushButton(QStringLiteral("View…"), mLinkPlacard);
    mViewButton->setAccessibleName(QStringLiteral("View station page"));
    mViewButton->setMinimumWidth(80);
    {
        auto *row = new QHBoxLayout(mLinkPlacard);
        row->setContentsMargins(20, 10, 20, 10);
        row->setSpacing(12);
        row->addWidget(mLinkCaption, 1);
        row->addWidget(mViewButton);
        auto *band = new QVBoxLayout(mStationGroup);
        band->setContentsMargins(0, 0, 0, 12);
        band->setSpacing(0);
        band->addWidget(mLinkPlacard);
    }

    // ---- Identity
    mInfoPlacard = MakePlacard(QStringLiteral("Information"), 180, this);
    mModelLabel = MakeLabel(QStringLiteral("Model Number:"), QStringLiteral("Model Number"), mInfoPlacard);
    mModelCaption = MakeLabel(QStringLiteral("modelType"), QStringLiteral("Model number"), mInfoPlacard);
    mSerialLabel = MakeLabel(QStringLiteral("Serial:"), QStringLiteral("Serial"), mInfoPlacard);
    mSerialCaption = MakeLabel(QStringLiteral("serialNumber"), QStringLiteral("Serial number"), mInfoPlacard);
    mAddressLabel = MakeLabel(QStringLiteral("IP Address:"), QStringLiteral("IP Address"), mInfoPlacard);
    mAddressCaption = new CaptionLabel(QStringLiteral("ipAddress"), mInfoPlacard);
    mAddressCaption->setAccessibleDescription(QStringLiteral("IP address"));
    mAddressCaption->setMinimumHeight(kRowHeight);
    mMACLabel = MakeLabel(QStringLiteral("MAC Address:"), QStringLiteral("MAC Address"), mInfoPlacard);
    mMACCaption = MakeLabel(QStringLiteral("macAddress"), QStringLiteral("MAC address"), mInfoPlacard);
    mFirmwareLabel = MakeLabel(QStringLiteral("Firmware:"), QStringLiteral("Firmware"), mInfoPlacard);
    mFirmwareCaption = MakeLabel(QStringLiteral("firmwareVersion"), QStringLiteral("Firmware version"), mInfoPlacard);
    {
        auto *grid = new QGridLayout(mInfoPlacard);
        grid->setContentsMargins(20, 16, 20, 16);
        grid->setHorizontalSpacing(12);
        grid->setVerticalSpacing(12);
        grid->setColumnMinimumWidth(0, 120);
        grid->setColumnStretch(1, 1);
        const QList<QPair<QLabel *, QLabel *>> rows = {
            { mModelLabel, mModelCaption },     { mSerialLabel, mSerialCaption },
            { mAddressLabel, mAddressCaption }, { mMACLabel, mMACCaption },
            { mFirmwareLabel, mFirmwareCaption },
        };
        for (int i = 0; i < rows.size(); ++i) {
            MakeSelectable(rows[i].second);
            rows[i].first->setBuddy(rows[i].second);
            grid->addWidget(rows[i].first, i, 0);
            grid->addWidget(rows[i].second, i, 1);
        }
    }

    // ---- Commands
    mManagePlacard = MakePlacard(QStringLiteral("Manage"), 117, this);
    mManageHeading = MakeLabel(QStringLiteral("Manage"), QStringLiteral("Manage"), mManagePlacard, true);
    mManageIdentifyButton = new SuperPushButton(QStringLiteral("Identify…"), mManagePlacard);
    mManageIdentifyButton->setMinimumWidth(80);
    mManageUpdateFirmwareButton = new SuperPushButton(QStringLiteral("Update Firmware…"), mManagePlacard);
    mManageUpdateFirmwareButton->setMinimumWidth(140);
    {
        auto *column = new QVBoxLayout(mManagePlacard);
        column->setContentsMargins(20, 12, 20, 16);
        column->setSpacing(10);
        column->addWidget(mManageHeading, 0, Qt::AlignLeft);
        column->addWidget(mManageIdentifyButton, 0, Qt::AlignLeft);
        column->addWidget(mManageUpdateFirmwareButton, 0, Qt::AlignLeft);
        column->addStretch(1);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(0);
    layout->addWidget(mPlacard1);
    layout->addSpacing(12);
    layout->addWidget(mStationGroup);
    layout->addWidget(mInfoPlacard);
    layout->addSpacing(12);
    layout->addWidget(mManagePlacard);
    layout->addStretch(1);
    resize(kPaneWidth, qMax(kPaneHeight, layout->sizeHint().height()));

    connect(mManageUpdateFirmwareButton, &SuperPushButton::Pressed, this,
            &VeyraOverviewInspector::ManageUpdateFirmwareButton_Pressed);
    connect(mManageIdentifyButton, &SuperPushButton::Pressed, this,
            &VeyraOverviewInspector::ManageIdentifyButton_Pressed);
    connect(mViewButton, &SuperPushButton::Pressed, this, &VeyraOverviewInspector::ViewButton_Pressed);
}

VeyraOverviewInspector::~VeyraOverviewInspector() = default;

void VeyraOverviewInspector::SetConnectionPicture(const QString &name)
{
    mConnectionPicture = name;
    ShowPicture(mDisconnectedIcon, name);
}

void VeyraOverviewInspector::ShowStation()
{
    if (!mTouchscreen)
        return;
    // A setting the touchscreen did not give says so, not an empty place.
    const auto shown = [](const ValueControllerSlot &setting) {
        return setting->valueKnown() ? Variant::ToString(setting->value()) : QStringLiteral("(not read)");
    };
    mLinkCaption->setText(QStringLiteral("Station ") + shown(mTouchscreen->stationID) + QStringLiteral(" @ ")
                          + shown(mTouchscreen->targetIP));
    // Only a page that the address can name is offered.
    mViewButton->setEnabled(!mTouchscreen->StationPageUrl().isEmpty());
}

void VeyraOverviewInspector::InitializeInspector(Device *device)
{
    mTouchscreen = qobject_cast<Touchscreen *>(device);
    Touchscreen *screen = mTouchscreen;
    if (!screen)
        return;
    mSerialCaption->setText(screen->serial);
    mMACCaption->setText(screen->macAddress);
    mDeviceModelLabel->setText(DeviceExtensions::GetNameFromID(screen->model));
    mModelCaption->setText(DeviceExtensions::GetModelFromID(screen->model));
    ShowStation();

    screen->ipAddress->LinkToControl(mAddressCaption, nullptr);
    screen->firmware->setNeedsUpdate(true);
    ValueController::UpdateAllValues(screen, false, 0);
    if (!mTouchscreen)
        return;

    const bool connected = screen->onlineState == Device::kStateOnline;
    SetConnectionPicture(connected ? QStringLiteral("Bullet_Green") : QStringLiteral("Bullet_Off"));
    mDeviceStatusCaption->setText(connected ? QStringLiteral("Connected")
                                            : QStringLiteral("Not Connected (") + screen->GetLastSeenString()
                                                  + QStringLiteral(")"));
    mManageIdentifyButton->setEnabled(connected);
    mManageUpdateFirmwareButton->setEnabled(connected);
    mStationGroup->setVisible(connected);
}

void VeyraOverviewInspector::ValueTouched(qint64 state)
{
    PassEditState(state);
}

void VeyraOverviewInspector::ValueUpdated(ValueController *controller)
{
    if (!controller)
        return;
    auto *screen = dynamic_cast<Touchscreen *>(controller->rootObject());
    if (!screen)
        return;
    const QString &name = controller->name();
    if (name.compare(QLatin1String("firmware"), Qt::CaseInsensitive) == 0) {
        mFirmwareCaption->setText(screen->firmware->valueKnown() ? StringConversions::UInt32ToVersionString(
                                      quint32(Variant::ToInt64(screen->firmware->value())))
                                                                 : SuperTextField::NotReadText());
        return;
    }
    // The station line and View never disagree about the page they name.
    if (screen == mTouchscreen
        && (name.compare(QLatin1String("stationID"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("targetIP"), Qt::CaseInsensitive) == 0))
        ShowStation();
}

void VeyraOverviewInspector::ManageUpdateFirmwareButton_Pressed()
{
    if (!mTouchscreen)
        return;
    if (InspectorHost *host = inspectorHost())
        host->HandleUpdateFirmware(mTouchscreen);
}

void VeyraOverviewInspector::ManageIdentifyButton_Pressed()
{
    // Without a touchscreen the host identifies the selected row's device.
    if (InspectorHost *host = inspectorHost())
        host->HandleIdentify(mTouchscreen);
}

void VeyraOverviewInspector::ViewButton_Pressed()
{
    if (!mTouchscreen)
        return;
    const QUrl url = mTouchscreen->StationPageUrl();
    if (!url.isEmpty())
        SystemHooks::OpenUrl(url);
}
