// The gallery's pages; each is made fresh and owned by the tab that shows it.
#pragma once

class HelpRegionControl;
class QWidget;

namespace GalleryPages {

// Help regions of both styles over a small form, a missing topic, and a popover button.
QWidget *MakeHelpPage(HelpRegionControl **firstRegion);
// LEDs of several status bytes, steady and flashing, and printed list cells.
QWidget *MakeDrawingPage();
// The sectioned list with sections, a folder, row buttons and badges.
QWidget *MakeListPage();
// Bars, ribbon, sprite and tag buttons, placards, labels and the warning list.
QWidget *MakeControlsPage();
// Filtered and timecode fields, menu, radio group, check box and a shield.
QWidget *MakeFieldsPage();
// The sidebar source list in styles 0, 1 and 2.
QWidget *MakeSidebarPage();
// Splitter grips of every handle type, both orientations.
QWidget *MakeGripsPage();
// The device views: LCD, LEDs, keys, touchscreen, module strip and buttons, DMX levels.
QWidget *MakeDeviceViewsPage();

} // namespace GalleryPages
