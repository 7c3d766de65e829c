// The view of the message of the day: it shows the pages of its http or https
// address's site (OwnPages::Origin), with no scripts; a link out of it, or a
// new window, goes to the browser.
#pragma once

#include "controls/web/SuperHTMLViewer.h"

class MOTDPageView : public SuperHTMLViewer
{
    Q_OBJECT

public:
    explicit MOTDPageView(QWidget *parent = nullptr);
};
