// --walk FOLDER: the program opens its pages one after another as a person
// would (an offline show's every sidebar item, tab and sub-page, the windows
// with a web page; with a device address, its running show from the Shows
// pane and the live pages, the consoles and the monitors), or only the groups
// of pages asked for, saves a picture of the screen for each into the folder
// and checks each: no page that failed to load, no window outside the screen.
// Every page is a line "walk: page NAME" on stdout, every fault "walk: FAIL
// NAME: WHY"; the program then ends, 0 when nothing failed. The smoke test
// (tests/smoke) runs it on a real X server.
#pragma once

#include <QString>
#include <QStringList>

class App;
class QWidget;
class SuperListBox;

namespace PageWalk {

// From "--walk FOLDER", "--walk-show FILE", "--walk-device ADDRESS" and
// "--walk-part NAME,..." (CommandLine); an empty folder when there is no walk.
struct Options
{
    QString folder; // the pictures
    QString show; // an offline show archive (.mv2); none: no offline part
    QString device; // "127.0.0.1:port" of a controller; none: no live part
    // The groups walked, in any case: the sidebar's sections by name and
    // WINDOWS (the live windows, consoles and monitors); none: all of them.
    QStringList parts = {};
};

void Start(App *app, const Options &options);
// The list of sections a page shows beside its own form (the settings rows,
// the DMX universes, the Status views); none for other pages.
SuperListBox *SectionList(QWidget *panel);

} // namespace PageWalk
