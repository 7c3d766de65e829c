/*
 * Paints a framed strip with one caption at each end. The right caption is drawn whole, and
 * drawnText fits the left one into what remains, while shownText gives both in full. Either setter
 * repaints and notifies the accessibility side, but only when its text really changes.
 */
#include "controls/display/ListControlFillerBar.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/Pictures.h"
#include "controls/PaintedTextAccessible.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

ListControlFillerBar::ListControlFillerBar(QWidget *parent)
    : QWidget(parent)
{
    PaintedTextAccessible::InstallFor<ListControlFillerBar>("ListControlFillerBar");
}

QString ListControlFillerBar::shownText() const
{
    // With one caption empty the sum is just the other, without a stray comma.
    if (mText.isEmpty() || mAltText.isEmpty())
        return mText + mAltText;
    return mText + QStringLiteral(", ") + mAltText;
}

void ListControlFillerBar::setText(const QString &text)
{
    if (text == mText)
        return;
    mText = text;
    update();
    PaintedTextAccessible::Changed(this);
}

void ListControlFillerBar::setAltText(const QString &text)
{
    if (text == mAltText)
        return;
    mAltText = text;
    update();
    PaintedTextAccessible::Changed(this);
}

namespace {

// Shared by drawnText and paintEvent, so that the width measured is the width painted.
QFont CaptionFont(QFont font)
{
    font.setPointSize(10);
    return font;
}

} // namespace

QString ListControlFillerBar::drawnText() const
{
    const QFontMetrics metrics(CaptionFont(font()));
    // A margin of 12 pixels at each end, and below another 12 between the captions: a 300-pixel
    // bar with a 60-pixel right caption leaves 300 - 24 - 72 = 204.
    int room = width() - 24;
    if (!mAltText.isEmpty())
        room -= metrics.horizontalAdvance(mAltText) + 12;
    if (metrics.horizontalAdvance(mText) <= room)
        return mText;
    QString shown = mText;
    // A caption that begins with the bracket is kept, as cutting at 0 would leave nothing.
    if (const qsizetype hint = shown.indexOf(QStringLiteral(" (")); hint > 0)
        shown.truncate(hint);
    // The text without its hint may still be too long. On a narrow bar room can be negative, hence
    // the floor of 0.
    return metrics.elidedText(shown, Qt::ElideRight, std::max(room, 0));
}

void ListControlFillerBar::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    const bool dark = Appearance::IsDark();
    const int w = width(), h = height();
    const QColor face = ColorExtensions::CorrectSRGB(dark ? QColor(0x1D, 0x1D, 0x1D) : QColor(0xFF, 0xFF, 0xFF));
    g.fillRect(0, 0, w, h, face);
    // Its edge lies over the list's and beside the bar's buttons: as theirs,
    // at 3:1 on the page and the face (its own grey read 1.2-1.5:1).
    g.setPen(mEdge.Of(this, { face }));
    g.drawRect(0, 0, w - 1, h - 1);
    const QFont font = CaptionFont(g.font());
    g.setFont(font);
    const QFontMetrics metrics(font);
    // Centres the line's box and goes down to its baseline: with h = 24, height 16 and ascent 13,
    // y is 13 + 4 = 17.
    const int y = int(metrics.ascent() + (h - metrics.height()) / 2.0);
    g.setPen(ColorExtensions::UIColor(18));
    if (const QString shown = drawnText(); !shown.isEmpty())
        g.drawText(12, y, shown);
    if (!mAltText.isEmpty())
        g.drawText(w - int(metrics.horizontalAdvance(mAltText)) - 12, y, mAltText);
}
