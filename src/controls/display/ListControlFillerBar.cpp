#include "controls/display/ListControlFillerBar.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/Pictures.h"

#include <QPainter>
#include <QPainterPath>

ListControlFillerBar::ListControlFillerBar(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("List status"));
}

void ListControlFillerBar::setText(const QString &text)
{
    mText = text;
    update();
}

void ListControlFillerBar::setAltText(const QString &text)
{
    mAltText = text;
    update();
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
