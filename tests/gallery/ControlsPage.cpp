// The control library's painted controls on three pages: the sectioned list,
// the bars, buttons and placards, and the fields with a shield over a form.
#include "GalleryPages.h"

#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperRadioButton.h"
#include "controls/SuperRadioGroup.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/RibbonButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/buttons/TagFilterButton.h"
#include "controls/containers/WindowShield.h"
#include "controls/display/BorderBox.h"
#include "controls/display/DarkPlacard.h"
#include "controls/display/HeadingLabel.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/display/RoundedPlacard.h"
#include "controls/display/StatusBubbleControl.h"
#include "controls/display/SuperSeparator.h"
#include "controls/display/WarningIconCanvas.h"
#include "controls/display/WarningListCanvas.h"
#include "controls/drawing/Pictures.h"
#include "controls/fields/SuperUpDownArrows.h"
#include "controls/fields/TimecodeTextField.h"
#include "controls/graphs/BarGraph.h"
#include "controls/lists/SuperListBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The ellipse is inset by half a pixel so that its one-pixel outline stays inside the pixmap: at
// width 12 it runs from 0.5 to 11.5, and the pen covers 0 to 12.
QPixmap Swatch(const QColor &color, int w = 12, int h = 12)
{
    QPixmap pixmap(w, h);
    // A new pixmap has undefined contents, so it is cleared before painting; otherwise the corners
    // around the dot could show garbage.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(color);
    painter.setPen(color.darker(140));
    painter.drawEllipse(QRectF(0.5, 0.5, w - 1, h - 1));
    return pixmap;
}

// Draws an open line from (6, 3) through the tip at (11, 8) to (6, 13), so the arrow points right
// and sits centred in the height of 16.
QPixmap Chevron(const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 2));
    painter.drawPolyline(QPolygonF({ QPointF(6, 3), QPointF(11, 8), QPointF(6, 13) }));
    return pixmap;
}

// A four-frame strip: normal, pressed, disabled, at rest.
QPixmap Sprite()
{
    // Four frames of 24 by 24 stacked downwards. The size has to match the 24 by 24 button that
    // uses the strip in MakeControlsPage.
    QPixmap strip(24, 96);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colors[] = { QColor(0, 122, 255), QColor(0, 80, 180), QColor(160, 160, 160), QColor(120, 120, 120) };
    // Each frame is offset by its number times 24. Frame 2 starts at y 48, so its square runs from
    // 50 to 70 and the cross is centred on y 60.
    for (int frame = 0; frame < 4; ++frame) {
        painter.setBrush(colors[frame]);
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(2, frame * 24 + 2, 20, 20), 5, 5);
        painter.setPen(QPen(Qt::white, 2));
        painter.drawLine(7, frame * 24 + 12, 17, frame * 24 + 12);
        painter.drawLine(12, frame * 24 + 7, 12, frame * 24 + 17);
    }
    return strip;
}

} // namespace

namespace GalleryPages {

// The page is returned without a parent, so the caller has to own it; everything made here is a
// child of the page and goes with it. The other two pages work the same way.
QWidget *MakeListPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *list = new SuperListBox(page);
    list->setColumnCount(3);
    list->setHeadings({ QStringLiteral("Name"), QStringLiteral("Number"), QStringLiteral("Zone") });
    // One entry for each of the three columns, in order, so it has to change together with the
    // column count and the headings.
    list->setColumnWidths(QStringLiteral("50%,90,*"));
    list->AddSection(QStringLiteral("Status"));
    list->AddRow({ QStringLiteral("Front Panel"), QStringLiteral("1"), QStringLiteral("Stage") });
    list->AddRow({ QStringLiteral("Timecode"), QStringLiteral("12"), QStringLiteral("Stage") });
    list->AddSpacer();
    list->AddSection(QStringLiteral("Diagnostics"));
    list->AddRow({ QStringLiteral("CPU Info"), QStringLiteral("3"), QStringLiteral("Foyer") });
    list->AddRow({ QStringLiteral("System Log"), QStringLiteral("100"), QStringLiteral("Foyer") });
    // The returned row number is kept to expand the folder below, once its handler is connected.
    const int folder = list->AddFolder({ QStringLiteral("Cue Stacks"), QStringLiteral("2"), QString() });
    // The folder's rows are added only when it expands, so this must be connected before
    // setRowExpanded or the folder would open with nothing in it. The row argument is ignored
    // because the list has just one folder.
    QObject::connect(list, &SuperListBox::RowExpanding, list, [list](int) {
        list->AddRow({ QStringLiteral("Intro"), QStringLiteral("1"), QStringLiteral("Stage") });
        list->AddRow({ QStringLiteral("Finale"), QStringLiteral("2"), QStringLiteral("Stage") });
    });
    list->setRowExpanded(folder, true);
    // The row numbers here and in the badge and selection calls are fixed. Adding or moving a row
    // above means checking them again.
    list->ButtonAdd(1, Chevron(QColor(130, 130, 130)), Chevron(QColor(0, 122, 255)));
    list->ButtonAdd(2, Chevron(QColor(130, 130, 130)), Chevron(QColor(0, 122, 255)));
    // Row 2 gets two badges as well as a button, to show how they share one row.
    list->BadgeAdd(2, Swatch(QColor(255, 59, 48)), false);
    list->BadgeAdd(2, Swatch(QColor(255, 204, 0)), false);
    list->BadgeAdd(5, Swatch(QColor(52, 199, 89)), false);
    list->Indent = true;
    list->setSelectedRow(5);
    // The list takes all the spare height, while the bar under it stays at 22.
    layout->addWidget(list, 1);
    auto *filler = new ListControlFillerBar(page);
    filler->setFixedHeight(22);
    // Fixed text, not counted from the list.
    filler->setText(QStringLiteral("8 items"));
    filler->setAltText(QStringLiteral("Drag to reorder"));
    layout->addWidget(filler);
    return page;
}

// Lays the controls on a grid of two columns. Wide ones span both, and row numbers are written
// out, so a new control needs a free row above the stretch row at the end.
QWidget *MakeControlsPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    auto *heading = new HeadingLabel(page);
    // The doubled backslash passes a backslash and the letter n, not a line break, so the label
    // itself has to deal with the mark.
    heading->setLabel(QStringLiteral("Start\\nChannel"));
    heading->setFixedSize(80, 34);
    grid->addWidget(heading, 0, 0);

    auto *levels = new QWidget(page);
    auto *levelsLayout = new QVBoxLayout(levels);
    for (float value : { 0.3f, 0.7f, 0.95f }) {
        auto *bar = new BarGraph(levels);
        bar->setValue(value);
        bar->setFixedSize(200, 14);
        levelsLayout->addWidget(bar);
    }
    grid->addWidget(levels, 0, 1);

    auto *count = new BarGraphControl(page);
    count->segments = 32;
    count->setFixedSize(396, 48);
    // Both numbers lie within the 32 segments, and the value of 7 stays under the limit at 20.
    count->setLimitIndex(20);
    count->setValue(7);
    grid->addWidget(count, 1, 0, 1, 2);

    auto *meter = new SegmentedBarGraph(page);
    meter->border = true;
    meter->setFixedSize(133, 14);
    // The range goes in before the value, so that -4 is judged against -15 to 0: it lies 11 of 15
    // steps up.
    meter->setMinimum(-15);
    meter->setMaximum(0);
    meter->setValue(-4);
    grid->addWidget(meter, 2, 0);

    auto *separator = new SuperSeparator(page);
    separator->setFixedSize(396, 2);
    grid->addWidget(separator, 2, 1);

    auto *console = new DarkPlacard(page);
    console->setFixedSize(396, 40);
    auto *clear = new RibbonButton(console);
    clear->setCaption(QStringLiteral("Clear"));
    // The buttons on this placard are placed by hand, since it has no layout. The first ends at x
    // 68 and the second starts at 76, leaving a gap of 8; a height of 20 at y 10 centres them in
    // the 40.
    clear->setGeometry(8, 10, 60, 20);
    auto *settings = new RibbonButton(console);
    settings->setCaption(QStringLiteral("Settings"));
    settings->setGeometry(76, 10, 76, 20);
    // Builds a new menu on each call and gives it no parent, so nothing here keeps or deletes it.
    settings->MenuBuild = [] {
        auto *menu = new QMenu;
        menu->addAction(QStringLiteral("Show Timestamps"));
        menu->addAction(QStringLiteral("Wrap Lines"));
        return menu;
    };
    grid->addWidget(console, 3, 0, 1, 2);

    auto *buttons = new QWidget(page);
    auto *row = new QHBoxLayout(buttons);
    auto *sprite = new SuperSpriteButton(buttons);
    sprite->setFixedSize(24, 24);
    sprite->setSprite(Sprite());
    row->addWidget(sprite);
    for (int tag = 1; tag <= 7; ++tag) {
        auto *button = new TagFilterButton(buttons);
        button->tag = tag;
        button->setFixedSize(26, 26);
        // Selects tags 1, 4 and 7 of the seven, so both states show side by side.
        button->setSelected(tag % 3 == 1);
        // The button is also the connection's context, so the connection ends with it and the
        // captured pointer is not used after its deletion.
        QObject::connect(button, &TagFilterButton::UserPressed, button, [button] { button->setSelected(!button->selected()); });
        row->addWidget(button);
    }
    row->addStretch(1);
    grid->addWidget(buttons, 4, 0, 1, 2);

    auto *placards = new QWidget(page);
    auto *placardRow = new QHBoxLayout(placards);
    auto *plain = new RoundedPlacard(placards);
    plain->setFixedSize(120, 70);
    auto *tinted = new RoundedPlacard(placards);
    tinted->tint = QColor(0, 122, 255);
    tinted->hasArrow = true;
    tinted->setFixedSize(120, 90);
    auto *box = new BorderBox(placards);
    box->setFixedSize(80, 60);
    placardRow->addWidget(plain);
    placardRow->addWidget(tinted);
    placardRow->addWidget(box);
    auto *bubbles = new QWidget(placards);
    auto *bubbleColumn = new QVBoxLayout(bubbles);
    // One bubble for each status; the last caption is the fallback for anything but 0 and 1, so a
    // further status would need its own branch.
    for (int status : { 0, 1, 2 }) {
        auto *bubble = new StatusBubbleControl(bubbles);
        bubble->status = status;
        bubble->align = 1;
        bubble->setCaption(status == 0 ? QStringLiteral("Model matches") : status == 1 ? QStringLiteral("Different model") : QStringLiteral("Unknown model"));
        bubble->setFixedSize(180, 20);
        bubbleColumn->addWidget(bubble);
    }
    placardRow->addWidget(bubbles);
    grid->addWidget(placards, 5, 0, 1, 2);

    auto *warnings = new WarningListCanvas(page);
    warnings->setFixedSize(396, 34);
    warnings->AddWarning(QStringLiteral("The local address is in use by another station"));
    warnings->AddWarning(QStringLiteral("No host controller"));
    grid->addWidget(warnings, 6, 0, 1, 2);
    // Row 7 holds nothing and takes the spare height, which keeps the controls together at the
    // top.
    grid->setRowStretch(7, 1);
    return page;
}

QWidget *MakeFieldsPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    int row = 0;
    // Puts the caption and the field on the same row and then moves on. The counter is captured by
    // reference, so the order of the calls is the order on the page: the channel gets row 0, the
    // checkbox row 4.
    auto addRow = [&](const QString &caption, QWidget *field) {
        grid->addWidget(new QLabel(caption, page), row, 0);
        grid->addWidget(field, row++, 1);
    };
    auto *channel = new SuperTextField(page);
    // The limits are set before the text, which then sits at the upper one.
    channel->allowNumbersOnly = true;
    channel->pinDuringEntry = true;
    channel->pinMin = 1;
    channel->pinMax = 512;
    channel->setMText(QStringLiteral("512"));
    auto *arrows = new SuperUpDownArrows(page);
    arrows->setTextField(channel);
    // The arrows carry their own range, which repeats the field's 1 to 512; change both together
    // or stepping and typing will allow different values.
    arrows->minimum = 1;
    arrows->maximum = 512;
    auto *channelRow = new QWidget(page);
    auto *channelLayout = new QHBoxLayout(channelRow);
    channelLayout->setContentsMargins(0, 0, 0, 0);
    channelLayout->addWidget(channel);
    channelLayout->addWidget(arrows);
    addRow(QStringLiteral("Channel:"), channelRow);

    auto *timecode = new TimecodeTextField(page);
    timecode->setTimecode(0x0C22384E);
    addRow(QStringLiteral("Time:"), timecode);

    auto *menu = new SuperPopupMenu(page);
    // Entries are separated by \r, and each has its value before the bar and its label after it.
    // The lone "-" has neither and stands between "Any" and the durations.
    menu->setItemList(QStringLiteral("0|Any\r-\r1|1 Hour\r2|1 Day"));
    menu->BuildMenu(menu->itemList());
    // Chosen only after the menu has been built from the list.
    menu->setItemIndex(1);
    addRow(QStringLiteral("Repeat:"), menu);

    auto *address = new QWidget(page);
    auto *addressLayout = new QHBoxLayout(address);
    addressLayout->setContentsMargins(0, 0, 0, 0);
    // The group ties the two buttons together but takes no place in the layout, so they are added
    // to both.
    auto *group = new SuperRadioGroup(address);
    auto *dhcp = new SuperRadioButton(QStringLiteral("DHCP"), address);
    dhcp->selectedValue = 1;
    auto *fixed = new SuperRadioButton(QStringLiteral("Static"), address);
    group->addButton(dhcp);
    group->addButton(fixed);
    // Matches the selectedValue given to the DHCP button, so that one is chosen. It comes after
    // both buttons have joined the group.
    group->setValue(1);
    addressLayout->addWidget(dhcp);
    addressLayout->addWidget(fixed);
    auto *warning = new WarningIconCanvas(address);
    warning->setToolTip(QStringLiteral("The address is in use"));
    warning->setFixedSize(14, 12);
    addressLayout->addWidget(warning);
    addressLayout->addStretch(1);
    addRow(QStringLiteral("Address:"), address);

    auto *enabled = new SuperCheckbox(QStringLiteral("Enabled"), page);
    enabled->setSelected(true);
    // The empty caption keeps the checkbox in line with the fields above.
    addRow(QString(), enabled);

    // A form blocked by a shield, as an editor window waiting for its device.
    auto *form = new QWidget(page);
    form->setMinimumHeight(170);
    auto *formLayout = new QVBoxLayout(form);
    formLayout->addWidget(new QLabel(QStringLiteral("Stage controller"), form));
    formLayout->addWidget(new SuperTextField(form));
    formLayout->addStretch(1);
    // Created after the form's contents and left out of its layout, because it has to lie over
    // them and not take a place among them.
    auto *shield = new WindowShield(form);
    grid->addWidget(form, row++, 0, 1, 2);
    shield->Show(QStringLiteral("Waiting for the device"), form);
    // The counter has already moved past the form, so this is the first empty row, 6, and it takes
    // the spare height.
    grid->setRowStretch(row, 1);
    return page;
}

} // namespace GalleryPages
