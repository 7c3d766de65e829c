// The controller's status messages: an SD card that failed a write ends the
// editing; otherwise the module map, the Status badge and the warnings follow.
#include "editor/window/EditorWindow.h"

#include "common/SystemHooks.h"
#include "controls/drawing/Pictures.h"
#include "controls/sourcelist/SourceList.h"
#include "device/controller/messages/SystemStatus.h"

// Turns a status message from the controller into window state. The bytes are parsed into a local
// status, and the card's error bit is tested first because it ends the method. Only then are the
// module map, the Status item's badge and the warning observers updated, all from that one status.
// A closed window, an absent payload or one shorter than SystemStatus::Size changes nothing.
void EditorWindow::WebSocketMessage(quint32, const std::optional<QByteArray> &data)
{
    // Only a whole status can be read.
    if (mClosed || !data || data->size() < SystemStatus::Size)
        return;
    SystemStatus status;
    status.SetStringValue(false, *data);
    if ((status.sdCardStatus() & 2) != 0 && !mDisplayedSDCardMessage) {
        // Set before the message is shown, so a later status with the same bit does not ask again
        // and goes on to the updates below.
        mDisplayedSDCardMessage = true;
        SystemHooks::Message message;
        message.icon = SystemHooks::MessageIcon::Stop;
        message.text = QStringLiteral("A problem with the SD Card has been detected.");
        message.explanation = QStringLiteral(
            "The SD Card has reported an error while trying to write to the card. The Editor Window must close.");
        message.buttons = QStringList { QStringLiteral("Close"), QStringLiteral("More Information…") };
        // The result 1 is taken as the second button, counted from 0. Either answer ends in
        // CloseWindow.
        if (SystemHooks::ShowMessage(message) == 1) {
            SystemHooks::Message more;
            more.text = QStringList {
                QStringLiteral("Memory Card Issues"),
                QStringLiteral("The problem you are experiencing is relatively rare, and doesn't happen often "
                               "enough for us to fully understand why it happens."),
                QStringLiteral("If the problem is happening frequently, you can save a backup of your show(s) and "
                               "reformat the card."),
                QStringLiteral("You can help us track down this problem by sending us a copy of any messages that "
                               "appear in the system log after this problem occurs."),
            }.join(QStringLiteral("\n\n"));
            SystemHooks::ShowMessage(more);
        }
        CloseWindow();
        return;
    }
    // Looks at the top four bits of the 16: 0x1000 passes, 0x0FFF does not. Without them, or in an
    // inactive window, each slot gets 240.
    const bool modules = mIsActive && (status.boardID() & 0xF000) != 0;
    for (int i = 0; i < int(mModuleMap.size()); ++i)
        mModuleMap[size_t(i)] = modules ? status.moduleMap(i) : 240;
    if (mStatusItem) {
        // A mask of zero stands for the low twelve bits, not for "nothing to monitor". With mask
        // 0x00F and running 0x007, bit 0x008 is missing and the warning is on.
        const quint32 mask = status.processMonitorMask() == 0 ? 0xFFF : status.processMonitorMask();
        const bool warning = (status.processRunningMask() & mask) != mask || status.logAlertCount() != 0;
        const QPixmap badge = Pictures::Get(QStringLiteral("Bullet_Warning"), this);
        // The sidebar is repainted and refitted only when the badge call returns true.
        if (warning ? mStatusItem->BadgeAdd(badge, true) : mStatusItem->BadgeRemove(badge)) {
            mSourceList->viewport()->update();
            FitSidebar();
        }
    }
    WarningsChangedObserversNotify();
}
