/*
 * Mirrors a controller's front panel from pushed messages. ActivatePanel subscribes to three
 * kinds; WebSocketMessage passes each message that has data to the frame gate, and the gate calls
 * Handle, which routes it to the method for its kind. The board ID kept from "STAT" is shared: it
 * sets the port labels and decides in PanelInfo whether the "FPIN" bytes are also read as LCD
 * text. Opening shows either the LCD or the touchscreen group, by the device's model.
 */
#include "live/views/StatusViewPanel.h"

#include "controls/containers/CollapseGroup.h"
#include "controls/deviceviews/LCDView.h"
#include "controls/deviceviews/LEDIndicator.h"
#include "controls/deviceviews/TouchscreenView.h"
#include "device/DeviceExtensions.h"
#include "device/controller/Morvantis.h"
#include "device/controller/MorvantisDeviceExtensions.h"
#include "device/controller/messages/FrontPanelInfo.h"
#include "device/controller/messages/FrontPanelInfo_MV2.h"
#include "device/controller/messages/SystemStatus.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "live/FrameGate.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// pcbIndicators order: power, memory card, RS-232, RS-485, ports A to H.
const char *const kLEDNames[StatusViewPanel::kIndicators] = {
    "LEDPower", "LEDSDCard", "LEDRS232", "LEDRS485", "LEDPortA", "LEDPortB",
    "LEDPortC", "LEDPortD",  "LEDPortE", "LEDPortF", "LEDPortG", "LEDPortH",
};
// Same order as kLEDNames, since one index reads both. The port texts stand until a "STAT" brings
// a board ID other than the initial 0; StatusMessage then replaces them.
const char *const kLabelTexts[StatusViewPanel::kIndicators] = {
    "Power", "Memory Card", "RS-232 Port", "RS-485 Port", "Port A", "Port B",
    "Port C", "Port D",     "Port E",      "Port F",      "Port G", "Port H",
};
// Port p sits at index kFirstPort + p in both widget arrays, so the last port is 4 + 7 = 11, which
// is kIndicators - 1.
constexpr int kFirstPort = 4;
constexpr QRgb kUnlit = 0x666666;
// The image bytes of "FBUF" start here.
constexpr int kFrameDataOffset = 16;

} // namespace

StatusViewPanel::StatusViewPanel(QWidget *parent)
    : LiveViewPanel(parent)
    , mLCDGroup(new CollapseGroup(this))
    , mTouchscreenGroup(new CollapseGroup(this))
    , mGate(new FrameGate(this, [this](quint32 identifier, const QByteArray &data) { Handle(identifier, data); }))
{
    setObjectName(QStringLiteral("StatusViewPanel"));
    resize(576, 401);
    QLabel *indicators = HelpedHeading(QStringLiteral("IndicatorLabel"), QStringLiteral("Indicators:"),
                                       QStringLiteral("IndicatorHelpRegion"),
                                       QStringLiteral("status-panel-indicators"));
    mLCDDisplayLabel = HelpedHeading(QStringLiteral("LCDDisplayLabel"), QStringLiteral("LCD Display:"),
                                     QStringLiteral("LCDHelpRegion"), QStringLiteral("status-panel-lcd"));
    mLCDGroup->setObjectName(QStringLiteral("LCDGroup"));
    mTouchscreenGroup->setObjectName(QStringLiteral("TouchscreenGroup"));
    mLCDDisplay = new LCDView(mLCDGroup);
    mLCDDisplay->setObjectName(QStringLiteral("LCDDisplay"));
    mLCDDisplay->setBacklight(255);
    // Needs mLCDDisplay and the width set above: at 576 the display is fitted to 576 - 48 = 528.
    FitLCD();
    auto *lcdLayout = new QVBoxLayout(mLCDGroup);
    lcdLayout->setContentsMargins(24, 0, 0, 16);
    lcdLayout->addWidget(mLCDDisplay, 0, Qt::AlignLeft);
    mTouchscreenDisplay = new TouchscreenView(mTouchscreenGroup);
    mTouchscreenDisplay->setObjectName(QStringLiteral("TouchscreenDisplay"));
    mTouchscreenDisplay->setFixedSize(480, 128);
    auto *screenLayout = new QVBoxLayout(mTouchscreenGroup);
    screenLayout->setContentsMargins(24, 0, 0, 16);
    screenLayout->addWidget(mTouchscreenDisplay, 0, Qt::AlignLeft);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(24, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    for (int i = 0; i < kIndicators; ++i) {
        auto *led = new LEDIndicator(this);
        led->setObjectName(QLatin1String(kLEDNames[i]));
        led->setFixedSize(20, 20);
        led->setOnColor(QColor(kUnlit));
        led->setOffColor(QColor(Qt::black));
        led->setAccessibleName(QLatin1String(kLabelTexts[i]));
        auto *label = new QLabel(QLatin1String(kLabelTexts[i]), this);
        label->setObjectName(QLatin1String(kLEDNames[i]) + QStringLiteral("Label"));
        label->setMinimumWidth(88);
        // Fills downwards, four to a column, with two grid columns for each LED and its label:
        // index 5 gives column 1, so its LED goes to row 1, grid column 2, and its label to grid
        // column 3.
        const int column = i / 4;
        grid->addWidget(led, i % 4, 2 * column);
        grid->addWidget(label, i % 4, 2 * column + 1);
        // Ports stay hidden until the first "FPIN" tells how many the device has; the four
        // indicators before them are shown from the start.
        if (i >= kFirstPort) {
            led->hide();
            label->hide();
        }
        mLEDs[i] = led;
        mLabels[i] = label;
    }
    grid->setColumnMinimumWidth(1, 140);
    grid->setColumnMinimumWidth(3, 140);
    // Grid columns 0 to 5 hold the LEDs and labels; the empty column 6 takes the spare width and
    // keeps them to the left.
    grid->setColumnStretch(6, 1);

    auto *layout = new QVBoxLayout(this);
    // The host gives the view its width; the display fits itself to it
    // (FitLCD) instead of holding the view wider than its host shows.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(12, 8, 12, 20);
    layout->setSpacing(0);
    layout->addWidget(mLCDDisplayLabel);
    layout->addSpacing(9);
    layout->addWidget(mLCDGroup);
    layout->addWidget(mTouchscreenGroup);
    layout->addWidget(indicators);
    layout->addSpacing(3);
    layout->addLayout(grid);
    layout->addStretch(1);
}

// The display inside the view: its group stands 12 in from the left and
// right, the display 24 further in.
void StatusViewPanel::FitLCD()
{
    // These numbers repeat the left margins and the right margin of the layouts built in the
    // constructor and must change together with them.
    mLCDDisplay->FitTo(width() - 12 - 24 - 12);
}

void StatusViewPanel::resizeEvent(QResizeEvent *event)
{
    LiveViewPanel::resizeEvent(event);
    FitLCD();
}

// The choice rests on the model alone, so it is made before any message arrives. Without a device
// the LCD group is shown, under the heading the constructor gave it.
void StatusViewPanel::Opening()
{
    Morvantis *device = morvantis();
    mHasTouchscreen = device && DeviceExtensions::IsMorvantis3(device->model);
    if (mHasTouchscreen) {
        mLCDDisplayLabel->setText(QStringLiteral("Touchscreen:"));
        mTouchscreenGroup->setVisible(true);
        mLCDGroup->setVisible(false);
        mTouchscreenDisplay->setMorvantis(device);
    } else {
        mTouchscreenGroup->setVisible(false);
        mLCDGroup->setVisible(true);
    }
}

// Adding and removing must name the same three kinds, or a subscription would outlast the panel's
// active time. Without a device there is nothing to add to or remove from.
void StatusViewPanel::ActivatePanel(bool active)
{
    Morvantis *device = morvantis();
    if (!device)
        return;
    using namespace WebSocketMessages;
    if (active)
        device->WebSocketObserverAdd(this, HostWindow(), { STAT, FPIN, FBUF });
    else
        device->WebSocketObserverRemove(this, { STAT, FPIN, FBUF });
}

void StatusViewPanel::WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data)
{
    // A message that still arrives when the panel is gone ends the subscription, so later ones are
    // not sent here.
    if (Gone()) {
        ActivatePanel(false);
        return;
    }
    if (data)
        mGate->Take(identifier, *data);
}

void StatusViewPanel::Handle(quint32 identifier, const QByteArray &data)
{
    // Asked again because the gate may deliver a message later than WebSocketMessage took it, and
    // the panel can have gone in between.
    if (Gone())
        return;
    if (identifier == WebSocketMessages::STAT)
        StatusMessage(data);
    else if (identifier == WebSocketMessages::FPIN)
        PanelInfo(data);
    else if (identifier == WebSocketMessages::FBUF)
        DecodeFrame(data);
}

// Returns exactly kPorts labels in each branch, which StatusMessage relies on when it indexes
// them. The module test comes first; after it only the high half of the low byte counts, so 0xE3 &
// 0xF0 = 0xE0 selects the mixed set of four DMX and four module labels.
QStringList StatusViewPanel::PortLabels(qint64 boardID)
{
    QStringList labels;
    if (MorvantisDeviceExtensions::IsDeviceModuleBased(boardID)) {
        for (char port = 'A'; port <= 'H'; ++port)
            labels << QStringLiteral("Module ") + QLatin1Char(port);
    } else if ((boardID & 0xF0) == 0xE0) {
        labels << QStringLiteral("DMX Input 1") << QStringLiteral("DMX Output 1") << QStringLiteral("DMX Input 2")
               << QStringLiteral("DMX Output 2");
        for (char port = 'E'; port <= 'H'; ++port)
            labels << QStringLiteral("Module ") + QLatin1Char(port);
    } else {
        for (char port = 'A'; port <= 'H'; ++port)
            labels << QStringLiteral("DMX Port ") + QLatin1Char(port);
    }
    return labels;
}

void StatusViewPanel::StatusMessage(const QByteArray &data)
{
    SystemStatus status;
    status.SetStringValue(false, data);
    // The labels depend on nothing but the board ID, so a repeated status costs only its parsing.
    if (status.boardID() == mBoardID)
        return;
    mBoardID = status.boardID();
    const QStringList labels = PortLabels(mBoardID);
    for (int port = 0; port < kPorts; ++port) {
        mLabels[kFirstPort + port]->setText(labels.at(port));
        mLEDs[kFirstPort + port]->setAccessibleName(labels.at(port));
    }
}

// Reads the same bytes in up to two layouts: the common one for the port count and the LEDs, and
// the LCD one where the board uses it.
void StatusViewPanel::PanelInfo(const QByteArray &data)
{
    FrontPanelInfo info;
    info.SetStringValue(false, data);
    const int ports = info.portCount();
    for (int port = 0; port < kPorts; ++port) {
        // With 4 ports, indexes 4 to 7 are shown and 8 to 11 hidden; a count of 0 hides all eight,
        // and one above 8 shows no more than eight.
        mLEDs[kFirstPort + port]->setVisible(port < ports);
        mLabels[kFirstPort + port]->setVisible(port < ports);
    }
    // The layout follows the board ID from "STAT", so an "FPIN" that comes earlier is judged with
    // ID 0. Only the low 16 bits take part.
    if (FrontPanelInfo_MV2::UsesLayout(quint16(mBoardID))) {
        FrontPanelInfo_MV2 lcd;
        lcd.SetStringValue(false, data);
        mLCDDisplay->setText(lcd.lcdCodes());
        mLCDDisplay->setBacklight(lcd.lcdBacklight());
    }
    for (int i = 0; i < kIndicators; ++i)
        mLEDs[i]->SetFromPCBIndicatorValue(info.pcbIndicators(i), false);
}

int StatusViewPanel::framesDecoded() const
{
    return mTouchscreenDisplay->decodes();
}

void StatusViewPanel::DecodeFrame(const QByteArray &data)
{
    // Data of 16 bytes or fewer gives an empty array here, as mid() does not read past the end.
    mTouchscreenDisplay->SetPNGData(data.mid(kFrameDataOffset));
}
