// The framework's application object: an error that no code handled reaches
// App::UnhandledException (a crash window) and the program runs on; files
// the desktop hands over become documents.
#pragma once

#include <QApplication>

class OvApplication : public QApplication
{
    Q_OBJECT

public:
    OvApplication(int &argc, char **argv);
    // The desktop entry the windows belong to ("ostrand-vavazi", which Wayland
    // matches them by) and their icon: the installed picture of the package
    // (hicolor's scalable picture in the data folders), else the same picture
    // beside the program, else the resources' own.
    static void SetIdentity();
    bool notify(QObject *receiver, QEvent *event) override;

protected:
    bool event(QEvent *event) override;
};
