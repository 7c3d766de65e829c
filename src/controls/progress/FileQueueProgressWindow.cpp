/*
 * Replaces the window flags of the base dialog but keeps its size limits, 64 to 32000 pixels.
 */
#include "controls/progress/FileQueueProgressWindow.h"

FileQueueProgressWindow::FileQueueProgressWindow(QWidget *parent)
    : FileProgressWindow(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
}
