// A DMX port's live data: direction, packets sent or received, the channels of
// the last packet, the output rate, and every channel's level in a grid that
// the wheel and its scroll bar move by whole rows.
#pragma once

#include "editor/panels/MVEditorPanel.h"

class ChannelGrid;
class QLabel;
class QScrollBar;
class SuperPushButton;
struct ModuleStatusMessage;

class IODMXSubpanel : public MVEditorPanel
{
    Q_OBJECT

public:
    explicit IODMXSubpanel(QWidget *parent = nullptr);

    // The DMX step: false when the message ended before a record it reads.
    bool Take(const ModuleStatusMessage &message);
    // Wheel motion in steps of a quarter row; beyond the ends it is dropped.
    bool ChannelView_MouseWheel(qint64 deltaY);
    qint64 deltaYAccumulator() const { return mDeltaYAccumulator; }

    QLabel *ProtocolField() const { return mProtocolField; }
    QLabel *PacketCountLabel() const { return mPacketCountLabel; }
    QLabel *PacketCountField() const { return mPacketCountField; }
    QLabel *ChannelsField() const { return mChannelsField; }
    QLabel *RateLabel() const { return mRateLabel; }
    QLabel *RateField() const { return mRateField; }
    SuperPushButton *ResetButton() const { return mResetButton; }
    ChannelGrid *ChannelView() const { return mChannelView; }
    QScrollBar *ChannelScrollBar() const { return mChannelScrollBar; }

protected:
    void Opening() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ResetButton_Pressed();

    qint64 mDeltaYAccumulator = 0;
    QLabel *mProtocolField;
    QLabel *mPacketCountLabel;
    QLabel *mPacketCountField;
    QLabel *mChannelsField;
    QLabel *mRateLabel;
    QLabel *mRateField;
    SuperPushButton *mResetButton;
    ChannelGrid *mChannelView;
    QScrollBar *mChannelScrollBar;
};
