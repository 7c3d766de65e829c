/*
 * Builds a page with a row of LED indicators over a block of hand-painted list cells. Each LED is
 * set from one status byte and has a caption with the byte and its meaning beneath it. The cells
 * are a single widget that paints its rows anew on every paint event, calling the drawing helpers
 * from back to front: panel, triangle, then text. The text helpers take no position, so the print
 * origin has to be set before them in each row. The layout gives the page ownership of its
 * widgets, and the caller owns the page.
 */
#include "GalleryPages.h"

#include "common/colors/ColorExtensions.h"
#include "controls/deviceviews/LEDIndicator.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "controls/drawing/Polygons.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace GalleryPages {

namespace {

// List cells as the resource editors print them: a bold label, then a description cut at the cell's edge.
class PrintedCells : public QWidget
{
public:
    PrintedCells()
    {
        // Four rows advance by 22 pixels and the two-line row by 38, so from 2 the rows end at
        // 128, within the 136 asked for here. Raise this when adding a row.
        setMinimumSize(420, 6 * 22 + 4);
        setAccessibleName(QStringLiteral("Printed cells"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The third text holds a backslash followed by an n, not a newline character; the printer
        // has to make the line break of it.
        const char *const descriptions[] = {
            "Fades the stage wash to 40 % over three seconds",
            "A description far too long for the width of this cell, so the printer cuts it with an ellipsis where it would pass the edge of the cell and go on beyond it",
            "Two lines:\\nthe second starts at the left",
            "Short",
            "Italic follows",
        };
        int top = 2;
        for (int row = 0; row < 5; ++row) {
            const int height = row == 2 ? 36 : 20; // the two-line cell
            // Row 1 is the only one with the flag on, and its triangle and pen use colour 0 in
            // place of 22. Row 3 alone passes 0.6 where the others pass -1.
            MorvantisUIHelpers::DrawPanelBackground(p, 2, top, width() - 4, height, row == 1, row == 3 ? 0.6 : -1);
            p.setPen(ColorExtensions::UIColor(row == 1 ? 0 : 22));
            p.setBrush(ColorExtensions::UIColor(row == 1 ? 0 : 22));
            p.drawPath(Polygons::PlaybackTriangle(14, top + 10));
            // Sets where the bold, plain and italic runs of this row start. The width of 40 less
            // than the widget puts the right limit 14 pixels from its edge.
            GraphicsExtensions::PrintOrigin(p, 26, top + 14, width() - 40);
            GraphicsExtensions::PrintBold(p, QStringLiteral("Cue %1  ").arg(row + 1));
            GraphicsExtensions::Print(p, QLatin1String(descriptions[row]), row == 4 ? 90 : -1);
            if (row == 4)
                GraphicsExtensions::PrintItalic(p, QStringLiteral(" and the rest of the line"));
            top += height + 2;
        }
    }
};

} // namespace

QWidget *MakeDrawingPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *leds = new QGridLayout;
    // By these names the byte holds two bits per colour, red lowest, then green, then blue, with 1
    // for steady, 2 for fast and 3 for slow. So 21 is 1 + 4 + 16, all steady, which gives white,
    // and 42 is 2 + 8 + 32, all fast. 64 lies above the six bits.
    const struct
    {
        int byte;
        const char *name;
    } bytes[] = { { 0, "off" },         { 1, "red" },      { 2, "red fast" }, { 3, "red slow" },
                  { 4, "green" },       { 5, "yellow" },   { 6, "red fast over green" },
                  { 16, "blue" },       { 21, "white" },   { 42, "all fast" }, { 63, "all slow" },
                  { 64, "undefined" } };
    int column = 0;
    for (const auto &b : bytes) {
        auto *led = new LEDIndicator;
        led->setFixedSize(18, 18);
        led->SetFromPCBIndicatorValue(quint8(b.byte), false);
        auto *caption = new QLabel(QStringLiteral("%1\n%2").arg(b.byte).arg(QLatin1String(b.name)));
        caption->setAlignment(Qt::AlignHCenter);
        leds->addWidget(led, 0, column, Qt::AlignHCenter);
        leds->addWidget(caption, 1, column);
        ++column;
    }
    layout->addLayout(leds);
    layout->addWidget(new PrintedCells);
    layout->addStretch();
    return page;
}

} // namespace GalleryPages
