// ov-gallery [--dark|--light] [--page N] [--screenshot FILE]
// Shows the painted controls; with --screenshot it opens a help popover, saves
// the whole screen to FILE and quits. Run it in a private network namespace,
// as the program itself.
#include "GalleryPages.h"

#include "common/colors/Appearance.h"
#include "controls/help/HelpExtensions.h"
#include "controls/help/HelpPopover.h"
#include "controls/help/HelpRegionControl.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTimer>

int main(int argc, char *argv[])
{
    // Done before anything can look for resources. A value already set by the caller wins; an
    // empty one counts as unset.
    if (qEnvironmentVariableIsEmpty("OV_RESOURCES"))
        qputenv("OV_RESOURCES", OV_SOURCE_RESOURCES);
    QApplication app(argc, argv);
    // Set before the palette is chosen, as without the dark option the palette is the standard one
    // of this style.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({ QStringLiteral("dark"), QStringLiteral("Dark palette.") });
    parser.addOption({ QStringLiteral("light"), QStringLiteral("Light palette.") });
    parser.addOption({ QStringLiteral("page"), QStringLiteral("Page to show."), QStringLiteral("n"), QStringLiteral("0") });
    parser.addOption({ QStringLiteral("screenshot"), QStringLiteral("Save the screen and quit."), QStringLiteral("file") });
    // Ends the program by itself for the help option or an unknown option, so the code below sees
    // only valid ones.
    parser.process(app);

    // The appearance follows the palette, as it does in the program.
    QApplication::setPalette(parser.isSet(QStringLiteral("dark")) ? Appearance::DarkPalette() : QApplication::style()->standardPalette());
    // Comes before the pages, whose help regions are given their topics as they are made.
    HelpExtensions::HelpTextDatabaseInit();

    // On the stack and declared after the application, so it is destroyed first, along with the
    // pages it owns as tabs.
    QTabWidget window;
    window.setWindowTitle(QStringLiteral("Ostrand Vavazi gallery"));
    HelpRegionControl *firstRegion = nullptr;
    // The order of the tabs is the numbering of the page option, from 0 for Help to 7 for Device
    // Views. The screenshot code below also counts on Help being 0.
    window.addTab(GalleryPages::MakeHelpPage(&firstRegion), QStringLiteral("Help"));
    window.addTab(GalleryPages::MakeDrawingPage(), QStringLiteral("Drawing"));
    window.addTab(GalleryPages::MakeListPage(), QStringLiteral("List"));
    window.addTab(GalleryPages::MakeControlsPage(), QStringLiteral("Controls"));
    window.addTab(GalleryPages::MakeFieldsPage(), QStringLiteral("Fields"));
    window.addTab(GalleryPages::MakeSidebarPage(), QStringLiteral("Sidebar"));
    window.addTab(GalleryPages::MakeGripsPage(), QStringLiteral("Grips"));
    window.addTab(GalleryPages::MakeDeviceViewsPage(), QStringLiteral("Device Views"));
    // Text that is not a number becomes 0, and an index out of range leaves the first tab showing.
    window.setCurrentIndex(parser.value(QStringLiteral("page")).toInt());
    window.move(40, 40);
    window.resize(760, 480);
    // Finds the tall page by its tab title, so the title here and the one given to addTab must
    // stay the same.
    if (window.tabText(window.currentIndex()) == QStringLiteral("Device Views"))
        window.resize(760, 1000);
    window.show();

    const QString shot = parser.value(QStringLiteral("screenshot"));
    if (!shot.isEmpty()) {
        // Waits for the event loop to lay out and paint the window first. The captures by
        // reference hold because these locals live until exec returns.
        QTimer::singleShot(600, &window, [&] {
            if (window.currentIndex() == 0 && firstRegion)
                HelpPopover::ShowHelpPopover(firstRegion->uri(), firstRegion, Popover::Right);
        });
        // Fires 800 ms after the popover was asked for, to give it time to appear. Window 0 means
        // the whole screen, so what reaches beyond the main window is in the picture too. The
        // suffix of the file name picks the image format.
        QTimer::singleShot(1400, &window, [&] {
            window.screen()->grabWindow(0).save(shot);
            QApplication::quit();
        });
    }
    return app.exec();
}
