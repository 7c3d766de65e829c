#include "controls/display/ListControlFillerBar.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/Pictures.h"
#include "controls/PaintedTextAccessible.h"

#include <QPainter>
#include <QPainterPath>

ListControlFillerBar::ListControlFillerBar(QWidget *parent)
    : QWidget(parent)
{
    PaintedTextAccessible::InstallFor<ListControlFillerBar>("ListControlFillerBar");
}

QString ListControlFillerBar::shownText() const
{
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

void ListControlFillerBar::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    const bool dark = Appearance::IsDark();
    const int w = width(), h = height();
    g.fillRect(0, 0, w, h, ColorExtensions::CorrectSRGB(dark ? QColor(0x1D, 0x1D, 0x1D) : QColor(0xFF, 0xFF, 0xFF)));
    g.setPen(ColorExtensions::CorrectSRGB(dark ? QColor(0x3C, 0x3C, 0x3C) : QColor(0xCE, 0xCE, 0xCE)));
    g.drawRect(0, 0, w - 1, h - 1);
    QFont font = g.font();
    font.setPointSize(10);
    g.setFont(font);
    const QFontMetrics metrics(font);
    const int y = int(metrics.ascent() + (h - metrics.height()) / 2.0);
    g.setPen(ColorExtensions::UIColor(18));
    if (!mText.isEmpty())
        g.drawText(12, y, mText);
    if (!mAltText.isEmpty())
        g.drawText(w - int(metrics.horizontalAdvance(mAltText)) - 12, y, mAltText);
}
