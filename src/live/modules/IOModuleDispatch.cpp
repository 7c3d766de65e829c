// The module data message of the picked slot: its head's port function code
// chooses the kind, whose sub-panel is made on the kind's first message and
// kept while messages of that kind follow; each kind's step writes what the
// message holds and ends at the first record cut by the message's end.
#include "live/modules/IOModuleViewPanel.h"

#include "device/controller/messages/ModuleStatusMessage.h"
#include "editor/panels/EditorPanelView.h"
#include "live/FrameGate.h"
#include "live/modules/IODMXSubpanel.h"
#include "live/modules/IOIO8Subpanel.h"
#include "live/modules/IOMIDISubpanel.h"
#include "live/modules/IORelaySubpanel.h"
#include "live/modules/IOSerialSubpanel.h"
#include "live/modules/IOStationSubpanel.h"

#include <QLabel>

namespace {

// The module map value of a slot without a module. StatusMessage stores 240 while the editor host
// is not active, and such a slot passes this test, so its messages are still read.
constexpr quint8 kNoModule = 255;

} // namespace

// A calibration run reads the message here, ahead of the gate that leads to
// HandlePortStatusMessage; the gate gets the message whatever the run made of it.
void IOModuleViewPanel::TakePortStatusMessage(const QByteArray &data)
{
    ++mMessagesHandled;
    // A run moves on with every station message, shown or not.
    const bool running = mCalibrateStation != 0 || mCalibrateOnNextUpdate || !mCalibrateStations.isEmpty();
    // The index is tested before the map is read and the size before byte 12, so an unpicked slot
    // or a short head ends the test early.
    if (running && mSelectedModuleIndex >= 0 && mSelectedModuleIndex < kSlots && data.size() >= 16
        && mModuleMap[size_t(mSelectedModuleIndex)] != kNoModule
        && ModuleStatusMessage::KindOfFunctionCode(quint8(data.at(12))) == ModuleStatusMessage::StationBus) {
        const std::optional<ModuleStatusMessage> message
            = ModuleStatusMessage::Decode(data, ModuleStatusMessage::StationBus);
        // The run takes its bounds from the stations in a message, so one not marked complete must
        // not reach it.
        if (message && message->complete)
            TrackCalibration(*message);
    }
    mGate->Take(0x04000000u, data);
}

// A notice closes the sub-panels, while a short or undecodable message leaves what is shown as it
// was.
void IOModuleViewPanel::HandlePortStatusMessage(const QByteArray &data)
{
    if (Gone())
        return;
    // Nothing picked, or a head cut short: nothing to read.
    if (mSelectedModuleIndex < 0 || mSelectedModuleIndex >= kSlots || data.size() < 16)
        return;
    if (mModuleMap[size_t(mSelectedModuleIndex)] == kNoModule) {
        ShowNotice(QStringLiteral("There is no module installed in this slot."));
        return;
    }
    const quint8 code = quint8(data.at(12));
    if (code == 0) {
        ShowNotice(QStringLiteral("This module is off."));
        return;
    }
    const quint8 kind = ModuleStatusMessage::KindOfFunctionCode(code);
    if (kind == 0) {
        ShowNotice(QStringLiteral("There is no information to show about this module."));
        return;
    }
    const std::optional<ModuleStatusMessage> message = ModuleStatusMessage::Decode(data, kind);
    if (!message)
        return;
    switch (kind) {
    case ModuleStatusMessage::DMX:
        Place(mDMXSubpanel)->Take(*message);
        break;
    case ModuleStatusMessage::IO8:
        Place(mIO8Subpanel)->Take(*message);
        break;
    case ModuleStatusMessage::MIDI:
        Place(mMIDISubpanel)->Take(*message);
        break;
    case ModuleStatusMessage::Relay:
        Place(mRelaySubpanel)->Take(*message);
        break;
    case ModuleStatusMessage::Serial:
        Place(mSerialSubpanel)->Take(*message);
        break;
    case ModuleStatusMessage::StationBus:
        Place(mStationSubpanel)->Take(*this, *message);
        break;
    default:
        break;
    }
}

// Returns the kind's sub-panel, making it when its pointer is null. Closing comes before the
// assignment because CloseAllSubpanels clears this same pointer; the other way round it would
// close the new panel. At most one kind's pointer is therefore set.
template<class Subpanel> Subpanel *IOModuleViewPanel::Place(QPointer<Subpanel> &slot)
{
    if (!slot) {
        CloseAllSubpanels();
        slot = new Subpanel;
        mScrollView->ShowPanel(slot, QVariant());
    }
    mNoModuleLabel->setVisible(false);
    mScrollView->setVisible(true);
    return slot;
}

// With the sub-panels closed, the next message that can be shown makes a new one through Place,
// which also hides this label.
void IOModuleViewPanel::ShowNotice(const QString &text)
{
    CloseAllSubpanels();
    mScrollView->setVisible(false);
    mNoModuleLabel->setVisible(true);
    mNoModuleLabel->setText(text);
}

void IOModuleViewPanel::CloseAllSubpanels()
{
    const QList<MVEditorPanel *> subpanels = { mDMXSubpanel,    mIO8Subpanel,    mMIDISubpanel,
                                               mRelaySubpanel,  mSerialSubpanel, mStationSubpanel };
    for (MVEditorPanel *subpanel : subpanels)
        if (subpanel)
            subpanel->Close();
    // Cleared by hand, as a QPointer turns null only when its object is destroyed: Place would
    // otherwise reuse a closed panel that still exists.
    mDMXSubpanel = nullptr;
    mIO8Subpanel = nullptr;
    mMIDISubpanel = nullptr;
    mRelaySubpanel = nullptr;
    mSerialSubpanel = nullptr;
    mStationSubpanel = nullptr;
    if (mScrollView->currentPanel())
        mScrollView->ShowPanel(nullptr, QVariant());
}
