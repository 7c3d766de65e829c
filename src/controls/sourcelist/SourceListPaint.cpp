// The list's own row painting: backgrounds, section headers, item rows with
// triangles, count badges, badge pictures, eject and custom buttons.
#include "controls/sourcelist/SourceList.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/drawing/GraphicsExtensions.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

using ColorExtensions::Tone;
using ColorExtensions::ToneColor;
using ColorExtensions::UIColor;

namespace {

// Points right: 8 pixels high from y 6 to 14, with its tip at x + 11 halfway down.
QPainterPath CollapsedDisclosedTriangle(int x)
{
    QPainterPath path;
    path.moveTo(x + 3, 6);
    path.lineTo(x + 3, 14);
    path.lineTo(x + 11, 10);
    path.closeSubpath();
    return path;
}

QPainterPath ExpandedDisclosedTriangle(int x)
{
    QPainterPath path;
    path.moveTo(x + 3, 6);
    path.lineTo(x + 11, 6);
    path.lineTo(x + 7, 14);
    path.closeSubpath();
    return path;
}

void FillTriangle(QPainter &painter, bool expanded, int x, const QColor &color)
{
    // Pen, brush and antialiasing hint are put back afterwards, so callers can go on drawing text
    // with the pen they had.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(expanded ? ExpandedDisclosedTriangle(x) : CollapsedDisclosedTriangle(x));
    painter.restore();
}

// Where an item's name starts, right of its indent.
constexpr int kNameLeft = 35;

QFont SizedFont(QFont font, int pixels, bool bold)
{
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

bool SourceList::LooksFocused() const
{
    // HasFocus is the list's own member, not Qt's hasFocus(), which the outlines below ask for.
    return isActiveWindow() && isEnabled() && HasFocus;
}

QColor SourceList::RowBackground() const
{
    const bool dark = Appearance::IsDark();
    const bool muted = !isActiveWindow() || !isEnabled();
    return UIColor(muted ? (dark ? 43 : 29) : (dark ? 29 : 36));
}

void SourceList::paintEvent(QPaintEvent *event)
{
    {
        // The inner block ends this painter before QListView::paintEvent opens its own; two
        // painters can't be active on one device at a time.
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), RowBackground());
        // The edge each row draws runs on below the last row.
        painter.setPen(UIColor(20));
        const int edge = viewport()->width() - 1;
        painter.drawLine(edge, 0, edge, viewport()->height() - 1);
    }
    QListView::paintEvent(event);
    // With the keys and no current row to outline, the list outlines itself
    // (over its rows and the edge they draw).
    if ((hasFocus() || viewport()->hasFocus()) && !RowNode(currentIndex().row())) {
        QPainter painter(viewport());
        GraphicsExtensions::DrawFocusOutline(painter, viewport()->rect(), { RowBackground(), UIColor(20) });
    }
}

void SourceList::PaintRow(QPainter &painter, int row, int width, int height, bool selected)
{
    const Ptr node = RowNode(row);
    // A section keeps the plain ground even when it is selected, as does a row without a node.
    const QColor ground = selected && node && !node->Section ? UIColor(47) : RowBackground();
    painter.fillRect(0, 0, width, height, ground);
    painter.setPen(UIColor(20));
    painter.drawLine(width - 1, 0, width - 1, height - 1);
    // Emitted between the ground and the content, so whatever a handler paints here lies beneath
    // the text and the buttons.
    emit CellBackgroundPaint(&painter, row, 0);

    // A row whose node is gone keeps its ground and edge, reports the failure and emits no
    // CellTextPaint.
    if (!node) {
        Fail(2, QStringLiteral("CellTextPaint: item = nil."));
        return;
    }
    if (node->Section)
        DrawSection(painter, node, width, height);
    else
        DrawItem(painter, node, width, height, selected);
    // Comes after the row's own content, so a handler paints over it.
    emit CellTextPaint(&painter, row, 0, 0, 0);
    // The row the keys act on is outlined as every list outlines it.
    if ((hasFocus() || viewport()->hasFocus()) && currentIndex().row() == row)
        GraphicsExtensions::DrawFocusOutline(painter, QRect(0, 0, width, height), { ground });
}

void SourceList::DrawSection(QPainter &painter, const Ptr &section, int width, int)
{
    const QFont font = SizedFont(this->font(), 11, true);
    painter.setFont(font);
    const int textHeight = QFontMetrics(font).height();
    switch (Style) {
    case 0: {
        painter.setPen(ToneColor(Tone::SectionHeading));
        painter.drawText(1, textHeight + 2, section->Name);
        // A negative coordinate counts as no pointer. Otherwise the row under the pointer must
        // resolve to this very section.
        const bool hovered = mMouseX >= 0 && mMouseY >= 0 && RowNode(indexAt(QPoint(mMouseX, mMouseY)).row()) == section;
        if (section->Collapsible && hovered) {
            const QFont small = SizedFont(this->font(), 10, true);
            const QFontMetrics metrics(small);
            const QString word = section->Expanded() ? QStringLiteral("Hide") : QStringLiteral("Show");
            painter.setFont(small);
            painter.setPen(ToneColor(Tone::SectionAction));
            // Right-aligned: the word ends 5 pixels before the row's right edge, whichever of the
            // two words is shown.
            painter.drawText(width - metrics.horizontalAdvance(word) - 5, metrics.height() + 2, word);
        }
        break;
    }
    case 1:
        if (section->Collapsible)
            FillTriangle(painter, section->Expanded(), 0, QColor(0x81, 0x8F, 0x9D));
        painter.setPen(ToneColor(Tone::SectionHeading));
        // The triangle reaches x = 11, so the name starts at 15; without a triangle it moves left
        // to 1. The next style shifts its triangle by 3 and its name to 18.
        painter.drawText(section->Collapsible ? 15 : 1, textHeight + 1, section->Name);
        break;
    case 2:
        if (section->Collapsible)
            FillTriangle(painter, section->Expanded(), 3, UIColor(42));
        painter.setPen(UIColor(42));
        painter.drawText(section->Collapsible ? 18 : 7, textHeight + 1, section->Name);
        break;
    default:
        break;
    }
}

// Paints the parts at the right first, then icon and name. The eject button takes the place of the
// count badge, so the two aren't drawn together.
void SourceList::DrawItem(QPainter &painter, const Ptr &item, int width, int height, bool selected)
{
    const int indent = Indent(Style, item->Level);
    if (!item->Children.empty())
        FillTriangle(painter, item->Expanded(), indent, selected ? QColor(0xE5, 0xEE, 0xF7) : QColor(0x81, 0x8F, 0x9D));
    if (!item->BadgeList.isEmpty())
        DrawBadgeList(painter, item, width, height);
    if (item->EjectButton())
        DrawEjectButton(painter, item, width, selected);
    // The total merely opens the way: an expanded item with 0 of its own and 4 below passes here,
    // and DrawBadge then returns without drawing.
    if (item->TotalBadgeCount() > 0 && item->ShowBadge && !item->EjectButton())
        DrawBadge(painter, item, width, height, selected);
    if (item->Button)
        DrawCustomButton(painter, item, width);

    painter.save();
    // Set after the badges and buttons are drawn, so an inactive window fades just the icon and
    // the name. The restore below ends the fading.
    painter.setOpacity(isActiveWindow() ? 1.0 : 0.5);
    if (!item->Icon.isNull())
        painter.drawPixmap(indent + 14, 2, item->Icon);
    const QFont font = SizedFont(this->font(), 11, selected);
    painter.setFont(font);
    painter.setPen(UIColor(22));
    const QString name
        = QFontMetrics(font).elidedText(item->Name, Qt::ElideRight, qMax(0, NameRoom(item, width)));
    painter.drawText(indent + kNameLeft, 14, name);
    painter.restore();
}

// Gives the pixels left for the name after the indent, the badge, the button and a fixed allowance
// for the combination present. With width 200, indent 20, a badge of 28 and no button, that is 200
// - 20 - 28 - 47 = 105. The result can be negative in a narrow row, so DrawItem raises it to 0
// before eliding.
int SourceList::NameRoom(const Ptr &item, int width) const
{
    const int indent = Indent(Style, item->Level);
    // -1 stands for "no button", so the tests below can ask for >= 0.
    const int buttonWidth = item->Button && !item->ButtonImage.isNull() ? item->ButtonImage.width() : -1;
    const int badgeWidth = int(item->BadgeWidth());
    if (item->EjectButton() && buttonWidth >= 0)
        return width - indent - buttonWidth - 65;
    if (item->EjectButton())
        return width - indent - 65;
    if (item->ShowBadge && buttonWidth >= 0)
        return width - indent - badgeWidth - buttonWidth - 55;
    if (item->ShowBadge)
        return width - indent - badgeWidth - 47;
    if (buttonWidth >= 0)
        return width - indent - buttonWidth - 45;
    return width - indent;
}

// Finds the narrowest list width at which no name is cut. NameRoom falls by one for each pixel of
// width lost, so NameRoom(item, 0) is minus the space taken by everything but the name. With the
// 95 pixels of NameRoom's example and a name of 100, the row needs 100 + 95 = 195. The second
// bound keeps the name clear of the badge pictures, which NameRoom leaves out. An empty list gives
// 0.
int SourceList::WidthShowingNames() const
{
    // Selected rows are bold: the names are measured bold, so a selection never cuts one.
    const QFontMetrics metrics(SizedFont(font(), 11, true));
    int widest = 0;
    for (const std::weak_ptr<SourceListItem> &weak : mRowNodes) {
        // The rows hold weak references, so a node may have gone since the rows were built; it is
        // skipped.
        const Ptr item = weak.lock();
        if (!item || item->Section)
            continue;
        const int text = metrics.horizontalAdvance(item->Name);
        int pictures = 0;
        for (const QPixmap &picture : item->BadgeList)
            if (!picture.isNull())
                pictures += int(picture.deviceIndependentSize().width()) + 2;
        // Not cut, and ending inside the row, clear of the badge pictures at its right.
        const int uncut = text - NameRoom(item, 0);
        const int inside = Indent(Style, item->Level) + kNameLeft + text + pictures + 4;
        widest = std::max({ widest, uncut, inside });
    }
    return widest;
}

void SourceList::DrawBadge(QPainter &painter, const Ptr &item, int width, int height, bool selected)
{
    // Has to choose the count as BadgeWidth does, or the pill would be sized for another number.
    const qint64 count = item->Expanded() ? item->BadgeCount : item->TotalBadgeCount();
    if (count == 0)
        return;
    QFont font = SizedFont(this->font(), 11, true);
    font.setFamily(QStringLiteral("Arial"));
    const QFontMetrics metrics(font);
    // The width comes from the default font, while the digits are drawn in bold Arial. They are
    // centred below, so a difference is shared by both sides.
    const int pw = int(item->BadgeWidth());
    const int ph = metrics.height() + 1;
    if (pw <= 0)
        return;
    QImage picture(pw, ph, QImage::Format_ARGB32_Premultiplied);
    // The corners outside the rounded pill stay transparent and let the row's ground through.
    picture.fill(Qt::transparent);
    {
        // This painter lives in its own block, so it has finished with the picture before the row
        // draws it.
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath pill;
        pill.addRoundedRect(QRectF(0, 0, pw, ph), 6.5, 6.5);
        p.fillPath(pill, selected ? QColor(Qt::white) : item->BadgeColor());
        QColor text = Qt::white;
        if (selected) {
            const bool focused = LooksFocused();
            if (Style == 2)
                text = focused ? QColor(0x82, 0x96, 0xB6) : QColor(0x9C, 0x9C, 0x9C);
            else if (Style == 1)
                text = focused ? QColor(0x1C, 0x58, 0xAE) : QColor(0x9B, 0x9B, 0x9B);
            else
                text = focused ? QColor(0x1C, 0x58, 0xAE) : QColor(0x84, 0x98, 0xB6);
        }
        p.setFont(font);
        p.setPen(text);
        const QString digits = QString::number(count);
        // Centres the digits: a pill of 28 with digits 13 wide gives 14 - 6.5 = 7.5, cut to 7.
        const int x = int(pw / 2.0 - metrics.horizontalAdvance(digits) / 2.0);
        const int y = int(11 / 2.0 + ph / 2.0 - 1);
        p.drawText(x, y, digits);
    }
    painter.drawImage(width - pw - 5, int(height / 2.0 - ph / 2.0), picture);
}

void SourceList::DrawBadgeList(QPainter &painter, const Ptr &item, int width, int height)
{
    // Works leftwards from the right edge, so the first picture of the list ends up rightmost. In
    // a row of 200, two pictures 16 wide land at 182 and 164.
    int x = width;
    for (const QPixmap &picture : item->BadgeList) {
        if (picture.isNull())
            continue;
        // The size in logical pixels, so a high-resolution picture takes no more room than its
        // plain counterpart.
        const QSize size = picture.deviceIndependentSize().toSize();
        x = x - size.width() - 2;
        painter.drawPixmap(x, (height - size.height()) / 2, picture);
    }
}

void SourceList::DrawEjectButton(QPainter &painter, const Ptr &item, int width, bool selected)
{
    if (Style < 0 || Style > 2)
        return;
    QFont font = this->font();
    font.setFamily(QStringLiteral("Lucida Grande"));
    font.setPixelSize(Style == 0 ? 12 : 14);
    font.setBold(false);
    const int textHeight = QFontMetrics(font).height();
    // The column alone isn't enough: the pointer must also be over this item's row, or the buttons
    // of all rows would light up together.
    const bool hover = mMouseX > width - 20 && mMouseX < width - 7 && mMouseY >= 0
                       && RowNode(indexAt(QPoint(mMouseX, mMouseY)).row()) == item;
    QColor oval, glyph;
    bool drawOval = true;
    if (Style == 0) {
        oval = selected ? (hover ? QColor(0x1C, 0x58, 0xAE) : QColor(Qt::white))
                        : (hover ? QColor(0x64, 0x82, 0xA0) : QColor(0x99, 0xAA, 0xC5));
        glyph = selected && !hover ? QColor(0x1C, 0x58, 0xAE) : QColor(Qt::white);
    } else {
        // Outside style 0 the disc appears under the pointer only; otherwise the bare glyph is
        // drawn.
        drawOval = hover;
        oval = selected ? QColor(0x36, 0x5A, 0x7C) : QColor(0x7F, 0x82, 0x85);
        glyph = hover ? QColor(Qt::white) : (selected ? QColor(0xD3, 0xE3, 0xF2) : QColor(0x4D, 0x4F, 0x51));
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (drawOval) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(oval);
        if (Style == 0)
            painter.drawEllipse(width - 21, 3, 14, 14);
        else
            painter.drawEllipse(width - 22, 1, 18, 18);
    }
    painter.setFont(font);
    painter.setPen(glyph);
    painter.drawText(width - 19, textHeight - (Style == 0 ? 1 : 2), EjectIcon());
    painter.restore();
}

void SourceList::DrawCustomButton(QPainter &painter, const Ptr &item, int width)
{
    if (item->ButtonImage.isNull())
        return;
    const bool dark = Appearance::IsDark();
    const int w = item->ButtonImage.width();
    const int badgeWidth = int(item->BadgeWidth());
    // Both bounds are the button's left and right edge for the hover test. In a row of 200 with a
    // picture 16 wide they are 179 and 195; an eject button or a badge at the right pushes them
    // left.
    int from = width - w - 5, to = width - 5;
    if (item->EjectButton()) {
        from = width - w - 26;
        to = width - 26;
    } else if (item->BadgeCount >= 1 && item->ShowBadge) {
        from = width - w - badgeWidth - 10;
        to = width - badgeWidth - 10;
    }
    const bool hovered = !item->ButtonHoverImage.isNull() && mMouseX > from && mMouseX < to && mMouseY >= 0
                         && RowNode(indexAt(QPoint(mMouseX, mMouseY)).row()) == item;
    // The hover test above used the width of ButtonImage, so changing to a hover picture of
    // another size doesn't move the sensitive area.
    const QPixmap &light = hovered ? item->ButtonHoverImage : item->ButtonImage;
    const QPixmap &darkTwin = hovered ? item->DarkButtonHoverImage : item->DarkButtonImage;
    // A missing dark picture falls back to the light one of the same hover state.
    const QPixmap &shown = dark && !darkTwin.isNull() ? darkTwin : light;
    const int lw = light.width();
    // Placed again by the width of the picture chosen, so the right edge stays put when the hover
    // picture is wider or narrower.
    int x = width - lw - 5;
    if (item->EjectButton())
        x = width - lw - 26;
    else if (item->BadgeCount >= 1 && item->ShowBadge)
        x = width - lw - badgeWidth - 10;
    painter.drawPixmap(x, 2, shown);
}
