#include "navigator/inspectors/unknown/UnknownOverviewInspector.h"

#include "common/SystemHooks.h"
#include "common/values/Variant.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/deviceviews/StatusWheel.h"
#include "controls/display/DarkModeCanvas.h"
#include "controls/display/RoundedPlacard.h"
#include "controls/drawing/Pictures.h"
#include "device/Device.h"
#include "device/values/ValueController.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kPaneWidth = 536;
constexpr int kPaneHeight = 360;
constexpr int kRowHeight = 20;

const char *const kPowerAdvice = "Check to make sure the device is powered on, and that there is a valid network "
                                 "route to reach the device.";
const char *const kFaultAdvice = "This device has encountered a fault that prevented it from determining what type "
                                 "of device it is. Contact Support for further assistance.";

RoundedPlacard *MakePlacard(const QString &name, int height, QWidget *parent)
{
    auto *placard = new RoundedPlacard(parent);
    placard->setAccessibleName(name);
    placard->setMinimumHeight(height);
    return placard;
}

QLabel *MakeLabel(const QString &text, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Its text is what a reader reads; the name describes it.
    label->setAccessibleDescription(name);
    label->setMinimumHeight(kRowHeight);
    return label;
}

QLabel *MakeCaption(const QString &text, const QString &name, QWidget *parent, bool italic)
{
    QLabel *label = MakeLabel(text, name, parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (italic) {
        QFont font = label->font();
        font.setItalic(true);
        label->setFont(font);
    }
    return label;
}

void Embolden(QLabel *label)
{
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
}

DarkModeCanvas *MakePicture(const QString &picture, const QString &name, QSize size, QWidget *parent)
{
    auto *canvas = new DarkModeCanvas(parent);
    canvas->setAccessibleName(name);
    canvas->setFixedSize(size);
    Pictures::Bind(canvas, [canvas, picture] {
        canvas->backdrop = Pictures::Get(picture, canvas);
        canvas->update();
    });
    return canvas;
}

} // namespace

UnknownOverviewInspector::UnknownOverviewInspector(QWidget *parent)
    : InspectorPane(parent)
{
    setAccessibleName(QStringLiteral("Unknown Device Overview"));
    setFocusPolicy(Qt::NoFocus);

    // ---- Kind and status
    mPlacard1 = MakePlacard(QStringLiteral("Device"), 88, this);
    mDeviceModelIcon = MakePicture(QStringLiteral("Unknown_48H"), QStringLiteral("Device picture"), QSize(96, 48),
                                   mPlacard1);
    mDeviceModelLabel = MakeLabel(QStringLiteral("Manually Added Device"), QStringLiteral("Kind"), mPlacard1);
    Embolden(mDeviceModelLabel);
    WrapToPane(mDeviceModelLabel);
    mDeviceStatusWheel = new StatusWheel(mPlacard1);
    mDeviceStatusCaption = MakeLabel(QStringLiteral("Searching"), QStringLiteral("Status"), mPlacard1);
    WrapToPane(mDeviceStatusCaption);
    {
        auto *status = new QHBoxLayout;
        status->setContentsMargins(0, 0, 0, 0);
        status->setSpacing(14);
        status->addWidget(mDeviceStatusWheel);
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

    // ---- Identity
    mInfoPlacard = MakePlacard(QStringLiteral("Information"), 116, this);
    mModelLabel = MakeLabel(QStringLiteral("Model Number:"), QStringLiteral("Model Number"), mInfoPlacard);
    mModelCaption = MakeCaption(QStringLiteral("Unknown"), QStringLiteral("Model number"), mInfoPlacard, true);
    mSerialLabel = MakeLabel(QStringLiteral("Serial:"), QStringLiteral("Serial"), mInfoPlacard);
    mSerialCaption = MakeCaption(QStringLiteral("Unknown"), QStringLiteral("Serial number"), mInfoPlacard, true);
    mAddressLabel = MakeLabel(QStringLiteral("Address:"), QStringLiteral("Address"), mInfoPlacard);
    mAddressLinkButton = new SuperSpriteButton(mInfoPlacard);
    mAddressLinkButton->setAccessibleName(QStringLiteral("Open web page"));
    mAddressLinkButton->setToolTip(QStringLiteral("Open web page"));
    mAddressLinkButton->setFixedSize(16, 16);
    Pictures::Bind(mAddressLinkButton, [button = mAddressLinkButton] {
        // One strip serves both appearances.
        const QPixmap strip = Pictures::Get(QStringLiteral("External_Link_Dark"), button);
        button->setSprite(strip);
        button->setDarkSprite(strip);
    });
    mAddressCaption = MakeCaption(QStringLiteral("address"), QStringLiteral("Device address"), mInfoPlacard, false);
    // A long host name is cut at the placard's edge rather than widening the pane.
    mAddressCaption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    {
        auto *address = new QHBoxLayout;
        address->setContentsMargins(0, 0, 0, 0);
        address->setSpacing(12);
        address->addWidget(mAddressLinkButton);
        address->addWidget(mAddressCaption, 1);
        auto *grid = new QGridLayout(mInfoPlacard);
        grid->setContentsMargins(20, 16, 20, 16);
        grid->setHorizontalSpacing(12);
        grid->setVerticalSpacing(12);
        grid->setColumnMinimumWidth(0, 120);
        grid->setColumnStretch(1, 1);
        grid->addWidget(mModelLabel, 0, 0);
        grid->addWidget(mModelCaption, 0, 1);
        grid->addWidget(mSerialLabel, 1, 0);
        grid->addWidget(mSerialCaption, 1, 1);
        grid->addWidget(mAddressLabel, 2, 0);
        grid->addLayout(address, 2, 1);
        mModelLabel->setBuddy(mModelCaption);
        mSerialLabel->setBuddy(mSerialCaption);
        mAddressLabel->setBuddy(mAddressCaption);
    }

    // ---- Advice
    mMainPlacard = MakePlacard(QStringLiteral("Warning"), 100, this);
    mWarningIcon = MakePicture(QStringLiteral("Bullet_Warning"), QStringLiteral("Warning"), QSize(16, 16),
                               mMainPlacard);
    mWarningTitle = MakeLabel(QStringLiteral("Address Not Responding"), QStringLiteral("Warning title"), mMainPlacard);
    Embolden(mWarningTitle);
    mWarningMessage = new QLabel(QString::fromUtf8(kPowerAdvice), mMainPlacard);
    mWarningMessage->setAccessibleDescription(QStringLiteral("Advice"));
    mWarningMessage->setWordWrap(true);
    mWarningMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    {
        auto *title = new QHBoxLayout;
        title->setContentsMargins(0, 0, 0, 0);
        title->setSpacing(8);
        title->addWidget(mWarningIcon);
        title->addWidget(mWarningTitle, 1);
        auto *column = new QVBoxLayout(mMainPlacard);
        column->setContentsMargins(20, 12, 20, 11);
        column->setSpacing(14);
        column->addLayout(title);
        column->addWidget(mWarningMessage, 1);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    layout->addWidget(mPlacard1);
    layout->addWidget(mInfoPlacard);
    layout->addWidget(mMainPlacard);
    layout->addStretch(1);
    resize(kPaneWidth, qMax(kPaneHeight, layout->sizeHint().height()));

    connect(mAddressLinkButton, &SuperSpriteButton::Action, this, &UnknownOverviewInspector::AddressLinkButton_Action);
}

UnknownOverviewInspector::~UnknownOverviewInspector() = default;

void UnknownOverviewInspector::InitializeInspector(Device *device)
{
    mDevice = device;
    if (!device)
        return;
    // A pending edit of the address decides the state; the device's own value is shown.
    const bool addedByAddress = !Variant::ToString(device->externalAddress->userValue()).isEmpty();
    if (addedByAddress) {
        mDeviceModelLabel->setText(QStringLiteral("Manually Added Device"));
        mDeviceStatusCaption->setText(QStringLiteral("Searching…"));
        mAddressCaption->setText(Variant::ToString(device->externalAddress->value()));
        mWarningTitle->setText(QStringLiteral("Address Not Responding"));
        mWarningMessage->setText(QString::fromUtf8(kPowerAdvice));
    } else {
        mDeviceModelLabel->setText(QStringLiteral("Unknown Device"));
        mDeviceStatusCaption->setText(QStringLiteral("Not able to connect"));
        mAddressCaption->setText(Variant::ToString(device->ipAddress->value()));
        mWarningTitle->setText(QStringLiteral("Device Identification Missing"));
        mWarningMessage->setText(QString::fromUtf8(kFaultAdvice));
    }
    mAddressLinkButton->setEnabled(!linkUrl().isEmpty());
}

Device *UnknownOverviewInspector::device() const
{
    return mDevice;
}

QUrl UnknownOverviewInspector::linkUrl() const
{
    return Device::WebPageUrl(mAddressCaption->text());
}

void UnknownOverviewInspector::AddressLinkButton_Action()
{
    const QUrl url = linkUrl();
    if (!url.isEmpty())
        SystemHooks::OpenUrl(url);
}
