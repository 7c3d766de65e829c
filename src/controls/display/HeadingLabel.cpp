/*
 * Paints the label's lines from the bottom edge upwards. Lines splits the text and places each
 * baseline, and both painting and TextWidth go through it with the font from Font, so measured and
 * painted text agree. A changed label repaints and notifies the accessibility side; alignment is a
 * plain field and does neither.
 */
#include "controls/display/HeadingLabel.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/Pictures.h"
#include "controls/PaintedTextAccessible.h"

#include <QPainter>
#include <QPainterPath>

HeadingLabel::HeadingLabel(QWidget *parent)
    : QWidget(parent)
{
    PaintedTextAccessible::InstallFor<HeadingLabel>("HeadingLabel");
}

QString HeadingLabel::shownText() const
{
    // The same test as in paintEvent: where nothing is painted, nothing is read out.
    if (alignment != 0 && alignment != 1)
        return {};
    return mLabel.split(QStringLiteral("\\n")).join(QLatin1Char(' '));
}

int HeadingLabel::TextWidth() const
{
    const QFontMetrics metrics(Font(font()));
    int widest = 0;
    for (const auto &line : Lines(metrics))
        widest = qMax(widest, metrics.horizontalAdvance(line.first));
    return widest;
}

void HeadingLabel::setLabel(const QString &label)
{
    if (label == mLabel)
        return;
    mLabel = label;
    update();
    PaintedTextAccessible::Changed(this);
}

QFont HeadingLabel::Font(const QFont &base)
{
    QFont font = base;
    font.setPointSize(10);
    font.setUnderline(true);
    return font;
}

QList<QPair<QString, QPoint>> HeadingLabel::Lines(const QFontMetrics &metrics) const
{
    QList<QPair<QString, QPoint>> result;
    const QStringList lines = mLabel.split(QStringLiteral("\\n"));
    // The last baseline lies 3 pixels above the bottom edge and each earlier line is the font
    // height less 2 higher: at height 40 with 16-pixel metrics, 37 and then 23.
    int y = int(height() - 3);
    // Last line first: paintEvent relies on this order to underline the bottom line alone.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        result.append({ lines[i], QPoint(alignment == 0 ? int(width() / 2) : 0, y) });
        y = int(y - (metrics.height() - 2));
    }
    return result;
}

void HeadingLabel::paintEvent(QPaintEvent *)
{
    if (alignment != 0 && alignment != 1)
        return;
    QPainter g(this);
    g.setPen(ColorExtensions::UIColor(22));
    QFont font = Font(g.font());
    g.setFont(font);
    for (const auto &[line, at] : Lines(QFontMetrics(font))) {
        if (alignment == 0)
            GraphicsExtensions::DrawCenteredString(g, line, at.x(), at.y());
        else
            g.drawText(at, line);
        // Only the bottom line is underlined.
        font.setUnderline(false);
        // The painter keeps its own copy of the font, so the change must be set again.
        g.setFont(font);
    }
}
