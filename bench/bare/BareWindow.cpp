// The yardstick of the start-up benchmark: a bare Qt Widgets main window,
// built like the program, that reports when its first paint is done and quits,
// as the program's probe does for the navigator.
#include "../../src/app/FirstPaintProbe.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.resize(900, 600);
    window.installEventFilter(new FirstPaintProbe(&window));
    window.show();
    return QApplication::exec();
}
