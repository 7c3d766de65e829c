// The progress window of an editor window's queue of file operations: no
// close, minimise or maximise button, and not resizable.
#pragma once

#include "controls/progress/FileProgressWindow.h"

class AsyncProgressWindow : public FileProgressWindow
{
public:
    explicit AsyncProgressWindow(QWidget *parent = nullptr);
};
