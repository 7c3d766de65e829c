/*
 * Turns a module status message into the texts and channel grid of a DMX port, and scrolls that
 * grid. Take reads the port record first and the packet second; it returns false at the first part
 * that is absent or too long, and what it wrote up to there stays. A wheel turn goes through the
 * scroll bar: steps gather in mDeltaYAccumulator, whole rows change the bar's value, and the bar's
 * valueChanged sets the grid's starting row.
 */
#include "live/modules/IODMXSubpanel.h"

#include "common/text/LocaleFormat.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/deviceviews/ChannelGrid.h"
#include "device/controller/messages/ModuleStatusMessage.h"
#include "live/modules/IOModuleLists.h"
#include "live/modules/IOModuleViewPanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>
#include <QWheelEvent>
#include <limits>

namespace {

// A wheel notch (15 degrees) is one row: four steps.
constexpr int kStepsPerRow = 4;
// Qt counts wheel motion in eighths of a degree, 120 for a notch of 15 degrees, so a step is 120 /
// 4 = 30.
constexpr int kEighthsOfADegreePerStep = 120 / kStepsPerRow;

} // namespace

IODMXSubpanel::IODMXSubpanel(QWidget *parent)
    : MVEditorPanel(parent)
    , mProtocolField(IOModuleLists::Value(this, QStringLiteral("ProtocolField")))
    , mPacketCountLabel(IOModuleLists::Caption(this, QStringLiteral("PacketCountLabel"),
                                               QStringLiteral("Packets Received:")))
    , mPacketCountField(IOModuleLists::Value(this, QStringLiteral("PacketCountField"), QStringLiteral("-"),
                                             LocaleFormat::Grouped(std::numeric_limits<quint32>::max())))
    , mChannelsField(IOModuleLists::Value(this, QStringLiteral("ChannelsField"), QStringLiteral("-"),
                                          QString::number(std::numeric_limits<quint16>::max())))
    , mRateLabel(IOModuleLists::Caption(this, QStringLiteral("RateLabel"), QStringLiteral("Output Rate:")))
    , mRateField(IOModuleLists::Value(this, QStringLiteral("RateField"), QStringLiteral("-"), QStringLiteral("40Hz")))
    , mResetButton(IOModuleLists::Button(this, QStringLiteral("ResetButton"), QStringLiteral("Reset Statistics")))
    , mChannelView(new ChannelGrid(this))
    , mChannelScrollBar(new QScrollBar(Qt::Vertical, this))
{
    setObjectName(QStringLiteral("IODMXSubpanel"));
    resize(564, 303);
    mChannelView->setObjectName(QStringLiteral("ChannelView"));
    mChannelView->setFocusPolicy(Qt::NoFocus);
    // The filter gets the grid's wheel events before the grid does.
    mChannelView->installEventFilter(this);
    mChannelScrollBar->setObjectName(QStringLiteral("ChannelScrollBar"));
    // With both ends at 0 the bar's value stays 0, so the wheel moves nothing until a range is
    // set.
    mChannelScrollBar->setRange(0, 0);
    mChannelScrollBar->setSingleStep(1);
    mChannelScrollBar->setPageStep(1);
    // With tracking on, valueChanged also comes during a drag, so the grid follows the slider
    // before it is released.
    mChannelScrollBar->setTracking(true);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(4);
    layout->addWidget(IOModuleLists::Caption(this, QStringLiteral("ProtocolLabel"), QStringLiteral("Protocol:")), 0, 0);
    layout->addWidget(mProtocolField, 0, 1);
    layout->addWidget(mPacketCountLabel, 1, 0);
    layout->addWidget(mPacketCountField, 1, 1);
    layout->addWidget(IOModuleLists::Caption(this, QStringLiteral("ChannelsLabel"), QStringLiteral("Channels:")), 2, 0);
    layout->addWidget(mChannelsField, 2, 1);
    layout->addWidget(mRateLabel, 3, 0);
    layout->addWidget(mRateField, 3, 1);
    layout->addWidget(mResetButton, 3, 3, Qt::AlignRight);
    auto *grid = new QHBoxLayout;
    grid->setSpacing(0);
    grid->addWidget(mChannelView, 1);
    grid->addWidget(mChannelScrollBar);
    layout->addLayout(grid, 4, 0, 1, 4);
    layout->setRowMinimumHeight(4, 120);
    layout->setRowStretch(4, 1);
    layout->setColumnStretch(2, 1);
    layout->setColumnMinimumWidth(0, 104);

    connect(mChannelScrollBar, &QScrollBar::valueChanged, this,
            [this](int value) { mChannelView->setStartingRow(value); });
    connect(mResetButton, &SuperPushButton::Pressed, this, &IODMXSubpanel::ResetButton_Pressed);
}

void IODMXSubpanel::Opening()
{
    mChannelView->setScrollControl(mChannelScrollBar);
}

bool IODMXSubpanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mChannelView && event->type() == QEvent::Wheel) {
        // Qt's wheel turns away from the user as positive; the grid's rows go down with positive steps.
        const auto *wheel = static_cast<QWheelEvent *>(event);
        // A notch away from the user is +120 and gives -4 steps, one towards the user gives +4.
        ChannelView_MouseWheel(-wheel->angleDelta().y() / kEighthsOfADegreePerStep);
        // True ends the event here, so the grid does not get the same turn as well.
        return true;
    }
    return MVEditorPanel::eventFilter(watched, event);
}

bool IODMXSubpanel::ChannelView_MouseWheel(qint64 deltaY)
{
    mDeltaYAccumulator += deltaY;
    if (qAbs(mDeltaYAccumulator) > kStepsPerRow) {
        const qint64 rows = mDeltaYAccumulator / kStepsPerRow;
        // setValue clamps to the bar's range and signals only a real change, so no check of the
        // ends is needed.
        mChannelScrollBar->setValue(int(mChannelScrollBar->value() + rows));
        // Whole rows are taken off even where the bar stopped at its end, so turning back has
        // nothing to work off first. The rest waits for the next event: 6 steps move one row and
        // leave 2, and -6 move one row up and leave -2.
        mDeltaYAccumulator -= kStepsPerRow * rows;
    }
    return false;
}

void IODMXSubpanel::ResetButton_Pressed()
{
    // The cast gives null when the parent panel is absent or of another class; the press then does
    // nothing.
    if (auto *host = qobject_cast<IOModuleViewPanel *>(parentPanel.data()))
        host->DoResetStatistics();
}

bool IODMXSubpanel::Take(const ModuleStatusMessage &message)
{
    // Nothing has been touched yet, so the panel keeps the texts of the message before.
    if (!message.hasPortRecord)
        return false;
    const bool output = message.dmxStatus.direction() == 0;
    mProtocolField->setText(output ? QStringLiteral("DMX-512 Output") : QStringLiteral("DMX-512 Input"));
    mPacketCountLabel->setText(output ? QStringLiteral("Packets Sent:") : QStringLiteral("Packets Received:"));
    mRateLabel->setVisible(output);
    mRateField->setVisible(output);
    mPacketCountField->setText(LocaleFormat::Grouped(message.dmxStatus.packetCount()));
    mRateField->setText(PortDMXStatus::OutputRateText(message.dmxStatus.outputRate()));
    // The port's texts are already new at this point, while the channel count and the grid stay as
    // they were.
    if (!message.hasDMXPacket)
        return false;
    const int count = message.dmxPacket.slotCount();
    // Zero is handled apart, as the subtraction below would show -1 channels.
    if (count == 0) {
        mChannelsField->setText(QStringLiteral("-"));
        // The grid says "No DMX Input Detected".
        mChannelView->setValues(QByteArray());
        return true;
    }
    // Slot 0 carries the DMX start code and is no channel: 513 slots are 512 channels.
    mChannelsField->setText(QString::number(count - 1));
    // More slots than the packet holds: the grid keeps what it shows.
    if (count > DMXPacket::SlotsLength)
        return false;
    // The record drops trailing zero levels; the packet's own count says how many there are.
    QByteArray levels = message.dmxPacket.dmxSlots();
    // Padding to the full length lets the cut below find every counted channel. With a count of 25
    // and 10 bytes left in the record, the cut skips slot 0 and gives 24 levels, the last 15 of
    // them zero.
    levels.resize(DMXPacket::SlotsLength, '\0');
    mChannelView->setValues(levels.mid(1, count - 1));
    return true;
}
