// Makes the tools' web views: the maker HTMLView::Make calls, linked into the
// web-view plug-in (and straight into the tests).
#pragma once

#include "controls/HTMLView.h"

namespace ToolHTMLViews {

HTMLView *Make(HTMLView::Kind kind, QWidget *parent);

} // namespace ToolHTMLViews

// The plug-in's one entry point, found by name once it is loaded.
extern "C" HTMLView *ov_make_html_view(int kind, QWidget *parent);
