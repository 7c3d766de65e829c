/*
 * Turns a view kind into a new view of the matching class, both for C++ callers and, with the kind
 * as a plain int, for the plug-in's entry point.
 */
#include "tools/web/ToolHTMLViews.h"

#include "tools/web/ConsolePageView.h"
#include "tools/web/FixturePreviewView.h"
#include "tools/web/FunctionHelpView.h"
#include "tools/web/MOTDPageView.h"
#include "tools/web/ReadmeView.h"

namespace ToolHTMLViews {

HTMLView *Make(HTMLView::Kind kind, QWidget *parent)
{
    switch (kind) {
    case HTMLView::Kind::MessageOfTheDay: return new MOTDPageView(parent);
    case HTMLView::Kind::ConsolePage: return new ConsolePageView(parent);
    case HTMLView::Kind::FunctionHelp: return new FunctionHelpView(parent);
    case HTMLView::Kind::Readme: return new ReadmeView(parent);
    case HTMLView::Kind::FixturePreview: return new FixturePreviewView(parent);
    }
    // A value without a case above, such as a stray int cast by ov_make_html_view, gives null.
    return nullptr;
}

} // namespace ToolHTMLViews

HTMLView *ov_make_html_view(int kind, QWidget *parent)
{
    return ToolHTMLViews::Make(HTMLView::Kind(kind), parent);
}
