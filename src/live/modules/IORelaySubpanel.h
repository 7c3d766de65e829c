// The quad relay module's live data: each relay open or closed, and when it
// last opened and closed. It only shows; it sends nothing.
#pragma once

#include "editor/panels/MVEditorPanel.h"

class SuperListBox;
struct ModuleStatusMessage;

class IORelaySubpanel : public MVEditorPanel
{
    Q_OBJECT

public:
    explicit IORelaySubpanel(QWidget *parent = nullptr);

    // The relay step: false when the message ended before a record it reads.
    bool Take(const ModuleStatusMessage &message);

    SuperListBox *List() const { return mList; }

private:
    SuperListBox *mList;
};
