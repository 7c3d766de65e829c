// The check shared by every view that shows its scroll bar only as needed:
// whether the content really fits (or the case proves nothing), the bar shown
// exactly when it does not, and the panel as wide as the view less the bar
// only while the bar shows (so nothing is cut off or left empty beside it).
#pragma once

#include "controls/containers/ScrollContainer.h"

#include <QScrollBar>
#include <gtest/gtest.h>

namespace TestSupport {

inline void ExpectScrollBarOnlyWhenNeeded(ScrollContainer *view, QWidget *panel, bool fits, const char *name)
{
    ASSERT_EQ(view->contentHeight() <= view->ScrollCanvas()->height(), fits)
        << name << ": content " << view->contentHeight() << ", view " << view->ScrollCanvas()->height();
    EXPECT_EQ(view->ScrollBarV()->isVisible(), !fits) << name;
    EXPECT_EQ(panel->width(), view->width() - 2 - (fits ? 0 : view->ScrollBarV()->width())) << name;
}

} // namespace TestSupport
