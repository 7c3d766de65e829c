// The progress window of the stations editor's queue of file steps: resizable,
// with close, minimise and maximise buttons. Closing it early only hides it;
// its owner's queue goes on and closes it at the end.
#pragma once

#include "controls/progress/FileProgressWindow.h"

class FileQueueProgressWindow : public FileProgressWindow
{
public:
    explicit FileQueueProgressWindow(QWidget *parent = nullptr);
};
