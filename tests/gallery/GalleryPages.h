// The gallery's pages; each is made fresh and owned by the tab that shows it.
#pragma once

class HelpRegionControl;
class QWidget;

namespace GalleryPages {

// Help regions of both styles over a small form, a missing topic, and a popover button.
QWidget *MakeHelpPage(HelpRegionControl **firstRegion);
// LEDs of several status bytes, steady and flashing, and printed list cells.
QWidget *MakeDrawingPage();

} // namespace GalleryPages
