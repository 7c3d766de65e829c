// The JavaScript console's view of the controller's console page. While it
// has the focus the Edit menu's Clear, Copy, Cut, Paste and Select All act on
// the page.
#pragma once

#include "controls/actions/CommandTarget.h"
#include "controls/web/SuperHTMLViewer.h"

class ConsolePageView : public SuperHTMLViewer, public CommandTarget
{
    Q_OBJECT

public:
    explicit ConsolePageView(QWidget *parent = nullptr);

    bool HandlesCommand(const QString &name) const override;
    bool RunCommand(const QString &name, int index) override;
};
