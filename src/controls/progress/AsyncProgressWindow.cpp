/*
 * Replaces the base window's flags and size limits once it is built.
 */
#include "controls/progress/AsyncProgressWindow.h"

AsyncProgressWindow::AsyncProgressWindow(QWidget *parent)
    : FileProgressWindow(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(500, 92);
}
