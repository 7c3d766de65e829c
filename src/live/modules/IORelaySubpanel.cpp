/*
 * Writes a relay module's status message into a four-column list, one row per relay, through the
 * monitor's static row helpers. Take's result tells the caller whether every row could be filled.
 */
#include "live/modules/IORelaySubpanel.h"

#include "controls/lists/SuperListBox.h"
#include "device/controller/messages/ModuleStatusMessage.h"
#include "live/modules/IOModuleLists.h"
#include "live/modules/IOModuleViewPanel.h"

#include <QVBoxLayout>

IORelaySubpanel::IORelaySubpanel(QWidget *parent)
    : MVEditorPanel(parent)
    , mList(IOModuleLists::Make(this, QStringLiteral("List"),
                                { QStringLiteral("Relay"), QStringLiteral("Current Status"),
                                  QStringLiteral("Last Opened"), QStringLiteral("Last Closed") },
                                QStringLiteral("50,120,140,140"), { 0, 1 }))
{
    setObjectName(QStringLiteral("IORelaySubpanel"));
    resize(564, 303);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mList);
}

bool IORelaySubpanel::Take(const ModuleStatusMessage &message)
{
    // Without the port record the list keeps what it showed before.
    if (!message.hasPortRecord)
        return false;
    IOModuleViewPanel::SetRowCount(mList, ModuleStatusMessage::RelayCount);
    for (int i = 0; i < ModuleStatusMessage::RelayCount; ++i) {
        // A message with fewer records than RelayCount stops here: with two, the first two rows
        // are already written and the result is false, while the later rows stay as SetRowCount
        // left them.
        if (i >= message.relays.size())
            return false;
        const RelayStatus &relay = message.relays[i];
        IOModuleViewPanel::SetRowText(mList, i,
                                      { QString::number(i + 1),
                                        relay.relayState() != 0 ? QStringLiteral("Closed") : QStringLiteral("Open"),
                                        IOModuleViewPanel::MakeDateString(relay.timeStampA()),
                                        IOModuleViewPanel::MakeDateString(relay.timeStampB()) });
    }
    return true;
}
