// The painted device views: LCD, LEDs, function keys, touchscreen picture and
// menu rings, the module strip and buttons, the channel grid and universe strip.
#include "GalleryPages.h"

#include "controls/deviceviews/ChannelGrid.h"
#include "controls/deviceviews/FunctionButtonPanel.h"
#include "controls/deviceviews/LCDView.h"
#include "controls/deviceviews/LEDIndicator.h"
#include "controls/deviceviews/MVMenuButtonThumbnail.h"
#include "controls/deviceviews/ModuleChooser.h"
#include "controls/deviceviews/ModulePushbutton.h"
#include "controls/deviceviews/TouchscreenView.h"
#include "controls/deviceviews/UniverseVisualizer.h"

#include <QBuffer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace GalleryPages {

namespace {

// Draws a picture and returns it as PNG bytes, so the touchscreen view gets the encoded form it
// takes without a file on disk. The size, 480 by 128, matches the fixed size the page gives that
// view; change both together.
QByteArray SampleScreen()
{
    QImage screen(480, 128, QImage::Format_RGB32);
    screen.fill(QColor(20, 24, 32));
    QPainter g(&screen);
    const QColor colours[] = { QColor(0xFF0000), QColor(0x00FF44), QColor(0x0088FF), QColor(0xEE00FF), QColor(0xFFDD00) };
    // The boxes start at 12, 105, 198, 291 and 384, leaving 11 pixels between neighbours. The last
    // one ends at 466, inside the 480 pixel width. A sixth box would run off the picture and past
    // the colour table.
    for (int i = 0; i < 5; ++i) {
        g.setPen(QPen(colours[i], 3));
        g.drawRoundedRect(QRect(12 + i * 93, 70, 82, 46), 8, 8);
    }
    g.setPen(Qt::white);
    g.drawText(QRect(0, 10, 480, 40), Qt::AlignCenter, QStringLiteral("Main Stage: Act 1"));
    // The painter must let go of the image before it is encoded below.
    g.end();
    QByteArray png;
    // The buffer writes straight into the byte array it points at, so the array is declared first
    // and outlives it.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    screen.save(&buffer, "PNG");
    return png;
}

} // namespace

// Fills one tall inner widget row by row and returns it inside a scroll area. Widgets are made
// without a parent and get one when their layout is part of the inner widget, so the caller owns
// only the returned scroll area and everything else goes with it.
QWidget *MakeDeviceViewsPage()
{
    auto *inner = new QWidget;
    auto *layout = new QVBoxLayout(inner);

    // Two forms of the display: the first sets the four corner texts one by one, the second a
    // single text with the backlight at 40.
    auto *lcd = new LCDView;
    lcd->setSize(2);
    lcd->setFixedSize(502, 57);
    lcd->setTextTL(QStringLiteral("Main Stage"));
    lcd->setTextTR(QStringLiteral("Cue 12"));
    lcd->setTextBL(QStringLiteral("GO: Act 1 ~ Scene 3"));
    lcd->setTextBR(QStringLiteral("01:02:03.04"));
    auto *dim = new LCDView;
    dim->setSize(3);
    dim->setFixedSize(217, 44);
    dim->setBacklight(40);
    dim->setText(QStringLiteral("10:24:05"));
    auto *lcds = new QHBoxLayout;
    lcds->addWidget(lcd);
    lcds->addWidget(dim);
    lcds->addStretch();
    layout->addLayout(lcds);

    auto *row = new QHBoxLayout;
    // A shorter choice of the status bytes that the drawing page shows with captions, from a
    // single colour (1, 4) to all three at once (21, 42).
    for (int byte : { 1, 2, 4, 6, 21, 42 }) {
        auto *led = new LEDIndicator;
        led->setFixedSize(16, 16);
        led->SetFromPCBIndicatorValue(quint8(byte), false);
        row->addWidget(led);
    }
    // These values carry no alpha, but QColor made from a QRgb ignores it and is opaque. They are
    // the five colours of the boxes in the sample picture, so rings and picture can be compared.
    for (QRgb c : { 0xFF0000u, 0x00FF44u, 0x0088FFu, 0xEE00FFu, 0xFFDD00u }) {
        auto *ring = new MVMenuButtonThumbnail;
        ring->setFixedSize(16, 16);
        ring->setBorderColor(QColor(c));
        row->addWidget(ring);
    }
    row->addStretch();
    layout->addLayout(row);

    auto *keys = new FunctionButtonPanel;
    keys->setFixedSize(472, 56);
    const QColor on[] = { QColor(0xFF2020), QColor(0x20FF40), QColor(0x2080FF), QColor(0xFFDD00),
                          QColor(0xEE00FF), QColor(0xFFFFFF), QColor(0xFF8000), QColor(0x00FFFF) };
    // Both the colour table and this loop cover eight keys and must change together. Keys 0 to 3
    // get flash value 0; keys 4 to 7 get 3, 5, 7 and 9. Without the test the formula would go
    // negative for the first keys: key 0 gives -5, which wraps to 251 in a quint8.
    for (int i = 0; i < 8; ++i) {
        keys->setOnColor(i, on[i]);
        keys->setOffColor(i, QColor(0x181818));
        keys->setFlash(i, quint8(i < 4 ? 0 : i * 2 - 5));
    }
    layout->addWidget(keys);

    auto *screen = new TouchscreenView;
    screen->setFixedSize(480, 128);
    screen->SetPNGData(SampleScreen());
    layout->addWidget(screen);

    auto *strip = new ModuleChooser;
    strip->setFixedSize(552, 104);
    // The count is 8, while the types and colours have seven entries and the labels four, so the
    // last slots have no entry of their own. The third label is a null string, in line with type 0
    // and black in the same place.
    strip->moduleCount = 8;
    strip->moduleType = { 1, 2, 0, 20, 30, 40, 3 };
    strip->ledColors = { Qt::green, Qt::red, Qt::black, Qt::yellow, Qt::green, QColor(0x181818), Qt::blue };
    strip->label = { QStringLiteral("Stage"), QStringLiteral("Pit"), QString(), QStringLiteral("Relays") };
    strip->setSelectedIndex(1);
    layout->addWidget(strip);
    // Repeats the first four types and colours with display mode on, and with no labels or
    // selection set, so the two modes can be compared one above the other.
    auto *mirror = new ModuleChooser;
    mirror->setFixedSize(472, 104);
    mirror->moduleCount = 4;
    mirror->displayMode = true;
    mirror->moduleType = { 1, 2, 0, 20 };
    mirror->ledColors = { Qt::green, Qt::red, Qt::black, Qt::yellow };
    layout->addWidget(mirror);

    auto *buttons = new QHBoxLayout;
    // The rows cover short texts, texts too long to fit comfortably, and a last module with type 0
    // and no text at all.
    const struct
    {
        const char *label;
        const char *summary;
        quint8 type;
        quint8 fn;
        QColor led;
    } modules[] = { { "Front of House", "Universe 1", 1, 1, Qt::green },
                  { "Pit", "Universe 2", 2, 2, Qt::red },
                  { "A very long module name indeed", "Universe 300, merged with 301", 1, 2, Qt::yellow },
                  { "", "", 0, 0, QColor(0x181818) } };
    for (int i = 0; i < 4; ++i) {
        auto *b = new ModulePushbutton;
        b->setFixedSize(119, 109);
        b->moduleIndex = i;
        b->fn = modules[i].fn;
        b->fnArrow = true;
        b->setLabel(QString::fromUtf8(modules[i].label));
        b->setSummary(QString::fromUtf8(modules[i].summary));
        b->setModuleType(modules[i].type);
        b->setLEDColor(modules[i].led);
        // Selected and pressed go to different buttons, so each state is seen by itself beside the
        // plain first button.
        b->setSelected(i == 1);
        b->setPressed(i == 2);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);

    auto *gridRow = new QHBoxLayout;
    auto *grid = new ChannelGrid;
    grid->setFixedSize(6 + 16 * 26 + 7, 152);
    auto *bar = new QScrollBar(Qt::Vertical);
    grid->setScrollControl(bar);
    QByteArray levels(512, 0);
    // Level of channel i is i * 37 modulo 256: channel 1 gets 37, channel 6 gets 222 and channel 7
    // wraps from 259 to 3. As 37 is odd, the first 256 channels take every level from 0 to 255
    // once, and the second half repeats them.
    for (int i = 0; i < 512; ++i)
        levels[i] = char((i * 37) & 0xFF);
    grid->setValues(levels);
    // The grid knows the bar from the call above; this joins the other direction, so that the
    // bar's new value becomes the grid's first row.
    QObject::connect(bar, &QScrollBar::valueChanged, grid, &ChannelGrid::setStartingRow);
    gridRow->addWidget(grid);
    gridRow->addWidget(bar);
    // Gets neither values nor a scroll bar, to show the grid as it looks before data arrives.
    auto *empty = new ChannelGrid;
    empty->setFixedSize(300, 152);
    gridRow->addWidget(empty);
    gridRow->addStretch();
    layout->addLayout(gridRow);

    // The same levels go to each strip, so what differs between them comes from the mode alone.
    for (qint64 mode : { 0, 1, 4 }) {
        auto *universe = new UniverseVisualizer;
        universe->setFixedSize(516, 40);
        universe->setData(levels);
        universe->setMode(mode);
        layout->addWidget(universe);
    }
    layout->addStretch();

    auto *scroll = new QScrollArea;
    // Handed over only once its layout is full: a scroll area does not resize its widget by
    // default and takes the size from the widget's hint. It also takes ownership.
    scroll->setWidget(inner);
    return scroll;
}

} // namespace GalleryPages
