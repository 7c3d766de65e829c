// The live side of the cue list: polling the device's cue-stack or
// preset-zone info into the live column, and playing a row from it.
#include "editors/cues/CuesEditorPanel.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "controls/drawing/Polygons.h"
#include "device/controller/Morvantis.h"
#include "device/controller/MorvantisLink.h"
#include "device/controller/messages/CmdContext.h"
#include "editor/EditorHost.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/cues/CueCommands.h"

#include <QMenu>
#include <QSet>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

// Puts the texts of running cues or presets into column 0 and sends the commands that play single
// rows. StartPolling arms mTimer, whose timeout asks the device for the info; HTTP_ReceiveResponse
// parses the reply into mCSI, and RefreshCueStackInfo copies it into the cells before the next
// shot is armed. A row is played directly by the hover action or through a menu of playbacks or
// levels, and both ways end in DoPlayCueInRow or DoPlayPresetInRow. mCueIdiom decides between cues
// and presets throughout.
void CuesEditorPanel::StartPolling()
{
    mTimer->start(1);
}

// Stopping the timer prevents new requests only; those already queued for this panel have to be
// taken back from the device as well, or a reply could still come in after polling has ended.
void CuesEditorPanel::StopPolling()
{
    mTimer->stop();
    if (Morvantis *device = morvantis())
        device->DequeueRequestsForListener(this);
}

void CuesEditorPanel::HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &,
                                           qint64 errorCode)
{
    // This return and the two below leave mTimer alone, so after a dropped or failed reply the
    // next request waits the kPollMs set at the timeout. A reply of the right type that cannot be
    // parsed does reach the shorter interval at the end.
    if (mClosing || closed() || !liveColumnVisible())
        return;
    if (errorCode != 0) {
        DebugExtensions::Log(QStringLiteral("Received error ") + QString::number(errorCode)
                             + QStringLiteral(" in CuesEditorPanel HTTP_ReceiveResponse"));
        return;
    }
    if (requestType != kCueInfoRequest) {
        DebugExtensions::Log(QStringLiteral("Unexpected HTTP result type in CuesEditorPanel"));
        return;
    }
    if (const std::optional<CueStackInfo> info = CueStackInfo::FromReply(reply)) {
        mCSI = *info;
        RefreshCueStackInfo();
    } else {
        DebugExtensions::Log(QStringLiteral("CSI Response Bad"));
    }
    // The reply shortens the pending shot; a stopped timer stays stopped.
    if (mTimer->isActive())
        mTimer->start(kReplyPollMs);
    else
        mTimer->setInterval(kReplyPollMs);
}

// Merges one reply into the live column. If the last reply named 100 and 200 and this one names
// 200 and 300, all three rows are looked at: 100 has no text now, so its cell is emptied, and
// mLiveNumbers ends as 200 and 300.
void CuesEditorPanel::RefreshCueStackInfo()
{
    const quint8 wanted = mCueIdiom ? CueStackInfo::kCueStack : CueStackInfo::kPresetZone;
    // Numbers of the other kind would be matched against the wrong rows, so on a mismatch the
    // cells and mLiveNumbers stay as they were.
    if (mCSI.recordType() != wanted) {
        DebugExtensions::Log(mCueIdiom ? QStringLiteral("Received wrong record type when expecting CSI")
                                       : QStringLiteral("Received wrong record type when expecting PZI"));
        return;
    }
    const QHash<qint64, QString> texts = mCSI.LiveTexts(mCueIdiom);
    // Only the rows this reply or the last one reported can change: at most
    // 64 rows are looked at, however long the list.
    QSet<qint64> numbers = mLiveNumbers;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        numbers.insert(it.key());
    mLiveNumbers.clear();
    for (const qint64 number : std::as_const(numbers)) {
        const int row = mObjectList->RowWithID(number, QString(), 0);
        const MVResourceListRowDataRef rd = mObjectList->rowData(row);
        // A number with no record row in this list is passed over and not remembered; a later
        // reply that names it looks for the row again.
        if (!rd || rd->folder || !rd->res)
            continue;
        const QString text = texts.value(number);
        if (!text.isEmpty())
            mLiveNumbers.insert(number);
        // Unchanged cells are left alone: one repaint a reply at most, of what changed.
        if (mObjectList->CellText(row, 0) != text)
            mObjectList->setCellText(row, 0, text);
    }
}

void CuesEditorPanel::ObjectList_HoverAction(int row)
{
    if (mCueIdiom) {
        Morvantis *device = morvantis();
        // playbackIndex() counts from 0 and the playback numbers here from 1, so index 2 plays on
        // playback 3. Without a device or a context, playback 1 is taken.
        const qint64 playback = device && device->link().context ? device->link().context->playbackIndex() + 1 : 1;
        DoPlayCueInRow(row, playback);
    } else {
        DoPlayPresetInRow(row, 100);
    }
}

void CuesEditorPanel::ObjectList_HoverContextualAction(int row, int x, int y)
{
    EditorHost *window = editorWindow();
    if (!window || !window->showConfig()) {
        SystemHooks::Beep();
        return;
    }
    QMenu menu(this);
    if (mCueIdiom) {
        for (qint64 i = 1; i <= ShowPlaybackCount(); ++i) {
            QPixmap icon(16, 16);
            icon.fill(Qt::transparent);
            QPainter g(&icon);
            g.setRenderHint(QPainter::Antialiasing);
            g.fillPath(Polygons::PlaybackTriangleBorder(6, 8), QColor(0x33, 0x33, 0x33));
            g.fillPath(Polygons::PlaybackTriangle(6, 8), MorvantisUIHelpers::GetSourceColor(quint8(i)));
            // The painter has to finish before the pixmap is copied into the icon.
            g.end();
            menu.addAction(QIcon(icon), QStringLiteral("Playback ") + QString::number(i))->setData(i);
        }
    } else {
        // Gives eleven entries: On for 100, then 90% down to 10%, and Off for 0. The level travels
        // as the action's data, so the caption is never parsed.
        for (int level = 100; level >= 0; level -= 10) {
            const QString caption = level == 100 ? QStringLiteral("On")
                : level == 0                     ? QStringLiteral("Off")
                                                 : QString::number(level) + QLatin1Char('%');
            menu.addAction(caption)->setData(level);
        }
    }
    QAction *chosen = RunPopUpMenu(&menu, mObjectList->viewport()->mapToGlobal(QPoint(x, y)));
    if (!chosen)
        return;
    // The action belongs to the menu on the stack, so its data is read before this method returns.
    // The playback count is asked for again after the menu has closed, and a number above it is
    // not played.
    const qint64 tag = chosen->data().toLongLong();
    if (!mCueIdiom)
        DoPlayPresetInRow(row, tag);
    else if (tag > 0 && tag <= ShowPlaybackCount())
        DoPlayCueInRow(row, tag);
}

// popUpMenuRunner, when set, takes the place of the blocking exec and gets no position. From
// either, null means that nothing was chosen.
QAction *CuesEditorPanel::RunPopUpMenu(QMenu *menu, const QPoint &globalPosition)
{
    return popUpMenuRunner ? popUpMenuRunner(menu) : menu->exec(globalPosition);
}

// True just for the left end of the header: x 34 still counts and 35 does not, and y equal to
// mHeaderHeight already lies below it.
bool CuesEditorPanel::ObjectList_MouseDown(int x, int y)
{
    return y < mHeaderHeight && x <= 34;
}

void CuesEditorPanel::DoPlayCueInRow(int row, qint64 playback)
{
    const MVResourceListRowDataRef rd = mObjectList->rowData(row);
    EditorHost *window = editorWindow();
    // Without a show configuration there is no playback to play on: a beep, as the menu gives.
    if (!rd || !rd->res || !window || !window->showConfig()) {
        SystemHooks::Beep();
        return;
    }
    if (Morvantis *device = morvantis())
        device->SendDravish(CueCommands::PlayCueText(rd->res->resID, mStackName, playback, ShowPlaybackCount()),
                            nullptr, QVariant(), -1);
}

// Level is a percentage, 100 from the hover action and 0 to 100 from the menu. A row without a
// record beeps; a missing device sends nothing and stays silent.
void CuesEditorPanel::DoPlayPresetInRow(int row, qint64 level)
{
    const MVResourceListRowDataRef rd = mObjectList->rowData(row);
    if (!rd || !rd->res) {
        SystemHooks::Beep();
        return;
    }
    if (Morvantis *device = morvantis())
        device->SendDravish(CueCommands::PlayPresetText(rd->res->resID, mStackName, level), nullptr, QVariant(), -1);
}

bool CuesEditorPanel::TestScriptHandler(const QString &script)
{
    Morvantis *device = morvantis();
    return device && device->TestDravish(script);
}
