/*
 * Builds a small form, lays help regions over some of its controls and adds a button that opens a
 * popover. The form uses fixed positions and no layout, because a region copies the geometry its
 * control has at that moment. Controls are therefore placed first and covered afterwards.
 * Everything is a child of the page and goes with it. The region over the title is also handed
 * back, so that the caller can open help at it.
 */
#include "GalleryPages.h"

#include "controls/drawing/Popover.h"
#include "controls/help/HelpRegionControl.h"

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace GalleryPages {

namespace {

// Call this only after the control has its geometry. Both are children of the page, so the
// rectangle needs no conversion, and the region, made later, is stacked above the control it
// covers.
HelpRegionControl *Region(QWidget *page, QWidget *control, const char *topic, bool helpStyle)
{
    auto *region = new HelpRegionControl(page);
    region->setGeometry(control->geometry());
    region->setControl(control);
    region->setHelpIcon(helpStyle);
    region->setUri(QLatin1String(topic));
    return region;
}

} // namespace

QWidget *MakeHelpPage(HelpRegionControl **firstRegion)
{
    auto *page = new QWidget;
    auto *title = new QLabel(QStringLiteral("Timers"), page);
    QFont bold = title->font();
    bold.setBold(true);
    // Scales from the current font's size rather than a fixed one: 10 points become 12.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    title->setGeometry(20, 16, 200, 22);

    auto *nameLabel = new QLabel(QStringLiteral("Timer name:"), page);
    nameLabel->setGeometry(20, 56, 120, 22);
    auto *name = new QLineEdit(QStringLiteral("Sunset lights"), page);
    name->setAccessibleName(QStringLiteral("Timer name"));
    name->setGeometry(150, 56, 180, 22);
    auto *enabled = new QCheckBox(QStringLiteral("Enabled"), page);
    enabled->setChecked(true);
    enabled->setGeometry(150, 90, 180, 22);
    auto *numberLabel = new QLabel(QStringLiteral("Number && slot:"), page);
    numberLabel->setGeometry(20, 124, 120, 22);
    auto *number = new QLineEdit(QStringLiteral("12"), page);
    number->setAccessibleName(QStringLiteral("Timer number"));
    number->setGeometry(150, 124, 60, 22);
    numberLabel->setBuddy(number); // shows "&&" as "&"
    auto *missingLabel = new QLabel(QStringLiteral("Not documented:"), page);
    missingLabel->setGeometry(20, 158, 120, 22);

    // Only the title's region uses the help icon style; the others pass false. The last one names
    // a topic that is meant not to exist, to show how that case looks.
    HelpRegionControl *first = Region(page, title, "timers", true);
    Region(page, nameLabel, "timer-name", false);
    Region(page, enabled, "timer-enabled", false);
    Region(page, numberLabel, "timer-number", false);
    Region(page, missingLabel, "no-such-topic", false);
    // The caller may pass null when it has no use for the region.
    if (firstRegion)
        *firstRegion = first;

    auto *button = new QPushButton(QStringLiteral("Show popover"), page);
    button->setGeometry(20, 210, 140, 28);
    // The button is also the context object, so the connection ends with it and the captured
    // pointer cannot be used after its deletion. Each click makes a new popover, which gets its
    // content and size before it is shown.
    QObject::connect(button, &QPushButton::clicked, button, [button] {
        auto *popover = new Popover(button);
        auto *text = new QLabel(QStringLiteral("A popover with an arrow,\nclosed by Escape or a click outside."));
        text->setMargin(10);
        popover->setContent(text);
        popover->setContentSize(QSize(260, 60));
        popover->ShowAt(button, Popover::Bottom);
    });
    // Without a layout the page has no size to ask for, so the minimum is set by hand.
    page->setMinimumSize(700, 420);
    return page;
}

} // namespace GalleryPages
