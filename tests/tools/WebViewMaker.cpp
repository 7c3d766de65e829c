// The windows under test make their web views straight from the tools' maker,
// as the program does through its plug-in.
#include "tools/web/ToolHTMLViews.h"

namespace {

const bool kMakerInstalled = (HTMLView::SetMaker(&ToolHTMLViews::Make), true);

} // namespace
