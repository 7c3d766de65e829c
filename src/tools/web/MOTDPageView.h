// The view of the message of the day: it loads its own http or https address
// and what the page embeds, with no scripts; a navigation away from it, or a
// new window, goes to the browser.
#pragma once

#include "controls/web/SuperHTMLViewer.h"

class MOTDPageView : public SuperHTMLViewer
{
    Q_OBJECT

public:
    explicit MOTDPageView(QWidget *parent = nullptr);
};
