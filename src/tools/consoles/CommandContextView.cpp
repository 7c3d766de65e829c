/*
 * Draws a one-line summary of the device's command context. The view registers as an observer of
 * one message, and each arrival merely requests a repaint. Painting then reads the context afresh
 * from the link, turns it into seven labelled items and prints them from left to right.
 * Registration ends on close or destruction, whichever comes first.
 */
#include "tools/consoles/CommandContextView.h"

#include "common/bytes/MemoryBlockExtensions.h"
#include "common/bytes/ResourceExtensions.h"
#include "common/text/StringConversions.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "device/controller/Morvantis.h"
#include "device/controller/MorvantisLink.h"
#include "device/controller/messages/CmdContext.h"

#include <QPainter>

namespace {

const quint32 kContextMessage = 0x43545844; // "CTXD"
const QColor kBackground(34, 34, 34);
const QColor kLabel(136, 136, 136);
const QColor kSubstitute(102, 102, 102);
const QColor kWhite(255, 255, 255);

// Gives three target kinds the numbers under which the UI helpers are asked for name, base index
// and colour. Kind 17 becomes 997, for example, and TargetText then reads the fixture buffer
// instead of the selection.
qint64 DisplayKind(quint8 target)
{
    switch (target) {
    case 7:
        return 999;
    case 16:
        return 998;
    case 17:
        return 997;
    default:
        return target;
    }
}

} // namespace

CommandContextView::CommandContextView(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Tells Qt not to clear the background first, so paintEvent must cover the whole rectangle
    // itself, even when there is no context to show.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Command context"));
}

CommandContextView::~CommandContextView()
{
    // A view destroyed without being closed gets no closeEvent. After a close this does nothing,
    // because mRegistered is already false.
    Unregister();
}

void CommandContextView::setMorvantis(Morvantis *device)
{
    mMorvantis = device;
    if (device) {
        // window() is the top-level widget at the time of this call; moving the view to another
        // window later does not change what was registered.
        device->WebSocketObserverAdd(this, window(), { kContextMessage });
        mRegistered = true;
    }
}

void CommandContextView::Unregister()
{
    if (mRegistered && mMorvantis)
        mMorvantis->WebSocketObserverRemove(this, { kContextMessage });
    mRegistered = false;
}

void CommandContextView::closeEvent(QCloseEvent *event)
{
    Unregister();
    QWidget::closeEvent(event);
}

// The message's content is ignored. Qt may merge several update() calls into one paint, so
// mRepaintRequests counts messages, not paints.
void CommandContextView::WebSocketMessage(quint32, const std::optional<QByteArray> &)
{
    ++mRepaintRequests;
    update();
}

// livePlayback is the zero-based bit of the live playback in selection. Kind 5 and display kind
// 997 list fixtures; the other kinds list the selection.
QString CommandContextView::TargetText(quint8 kind, quint8 livePlayback, const QByteArray &selection,
                                       const QByteArray &fixtures, const QString &filter)
{
    using namespace MorvantisUIHelpers;
    const qint64 k = DisplayKind(kind);
    QString text;
    if (k == 5 || k == 997) {
        text = GetTargetName(k) + QLatin1Char(' ') + StringConversions::GroupString(fixtures, GetTargetBaseIndex(k));
    } else if (k == 8) {
        // Only the live playback is selected, so the target name is left out.
        if (MemoryBlockExtensions::BitCount(selection) == 1 && MemoryBlockExtensions::BitTest(selection, livePlayback)) {
            text = QStringLiteral("Live");
        } else {
            text = GetTargetName(k) + QLatin1Char(' ') + StringConversions::GroupString(selection, GetTargetBaseIndex(k));
            // With livePlayback 4 the search is for " 5": "3 5" ends in " Live", while " 50" stays
            // because a digit follows. The leading space keeps the 5 of "15" from matching.
            const QString live = QLatin1Char(' ') + QString::number(int(livePlayback) + 1);
            const qsizetype at = text.indexOf(live);
            // A live playback that ends a range ("4-5") stays a number.
            if (at >= 0 && (at + live.size() == text.size() || !text.at(at + live.size()).isDigit()))
                text.replace(at, live.size(), QStringLiteral(" Live"));
        }
    } else {
        text = GetTargetName(k) + QLatin1Char(' ') + StringConversions::GroupString(selection, GetTargetBaseIndex(k));
    }
    if (!filter.isEmpty())
        text += QStringLiteral(" (") + filter + QLatin1Char(')');
    // The result has at most 65 characters, the ellipsis included.
    if (text.size() > 64)
        text = text.left(64) + QChar(0x2026);
    return text;
}

// Empty without a device or a context, in which case only the background is painted.
QList<CommandContextView::Item> CommandContextView::Items() const
{
    if (!mMorvantis || !mMorvantis->link().context)
        return {};
    const CmdContext &c = *mMorvantis->link().context;
    using namespace MorvantisUIHelpers;

    const QString fade = StringConversions::FadeTimeString(c.fadeTimes());
    const quint8 live = c.playbackCount();
    // One-based, and an index of 255 wraps to 0. With a count of 10, index 9 gives playback 10,
    // while index 10 gives 11, which exceeds the count and shows as Live.
    const quint8 p = quint8(c.playbackIndex() + 1);
    const bool isLive = p > live;
    const qint64 kind = DisplayKind(c.targetKind());
    // The count doubles as the live playback's bit: ten playbacks use bits 0 to 9, and live is bit
    // 10.
    const QString target = TargetText(c.targetKind(), live, c.selectBuf(), c.fixtureBuf(), c.filterStr());
    QString station = StringConversions::GroupString(c.stationBuf(), 0);
    // The suffix also keeps a station text of "0" from being replaced by "Default" below.
    if (c.stationAt() >= 0)
        station += QStringLiteral(" @ ") + QString::number(c.stationAt());
    const QColor playbackColor = isLive ? kWhite : GetSourceColor(p);
    const QColor kindColor = TargetUsesPlaybackColor(kind) && p > 0 ? playbackColor : kWhite;
    const auto item = [](const QString &value, bool substitute, const QString &replacement, const QColor &color) {
        Item result;
        result.substitute = substitute;
        result.value = substitute ? replacement : value;
        result.color = substitute ? kSubstitute : color;
        return result;
    };
    // The order must match both label arrays, and positions 5 and 6 are the ones that get a fixed
    // width. A target text that starts with a space has an empty target name, so it shows as None.
    QList<Item> items {
        item(isLive ? QStringLiteral("Live") : QString::number(p), false, {}, p > 0 ? playbackColor : kWhite),
        item(fade, fade == QLatin1String("0"), QStringLiteral("None"), playbackColor),
        item(target, target.startsWith(QLatin1Char(' ')), QStringLiteral("None"), kindColor),
        item(c.stackName(), c.stackName().isEmpty(), QStringLiteral("Default"), kindColor),
        item(c.zoneName(), c.zoneName().isEmpty(), QStringLiteral("None"), playbackColor),
        item(station, station == QLatin1String("0"), QStringLiteral("Default"), playbackColor),
        item(QString::number(c.page()), c.page() < 0, QStringLiteral("None"), playbackColor),
    };

    // Short labels when the values leave too little room for the long ones.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetricsF metrics(bold);
    qint64 total = 400;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // The conversion drops the fraction of a pixel; the extra 1 makes up for it in the last
        // two fields, whose width is fixed.
        const int width = int(metrics.horizontalAdvance(items[i].value)) + (i >= 5 ? 1 : 0);
        if (i >= 5)
            items[i].fieldWidth = width;
        total += width;
    }
    static const char *const longLabels[] = { "Playback: ", "Time: ", "Target: ", "Stack: ", "Zone: ", "Station: ", "Page: " };
    static const char *const shortLabels[] = { "Pb: ", "Tm: ", "Tg: ", "Sk: ", "Zn: ", "St: ", "Pg: " };
    // The sum starts at 400: values 300 pixels wide give 700, so a view 650 wide takes the short
    // labels and one 700 wide keeps the long ones.
    const bool useShort = total > width();
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i].label = QString::fromLatin1(useShort ? shortLabels[i] : longLabels[i]);
    return items;
}

void CommandContextView::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), kBackground);
    const QList<Item> items = Items();
    if (items.isEmpty())
        return;
    // The print calls below take no position, so their order decides where each field lands.
    GraphicsExtensions::PrintOrigin(g, 0, 10, 99999);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Item &item = items.at(i);
        g.setPen(kLabel);
        GraphicsExtensions::Print(g, item.label);
        g.setPen(item.color);
        if (item.substitute)
            GraphicsExtensions::PrintItalic(g, item.value, item.fieldWidth);
        else
            GraphicsExtensions::PrintBold(g, item.value, item.fieldWidth);
        if (i < items.size() - 1)
            GraphicsExtensions::PrintSpace(g, 14);
    }
    g.setPen(kLabel);
    g.drawLine(0, 20, width() - 6, 20);
}
