#include "controls/HTMLView.h"

namespace {

HTMLView::Maker &TheMaker()
{
    static HTMLView::Maker maker;
    return maker;
}

} // namespace

void HTMLView::SetMaker(Maker maker)
{
    TheMaker() = std::move(maker);
}

HTMLView *HTMLView::Make(Kind kind, QWidget *parent)
{
    return TheMaker() ? TheMaker()(kind, parent) : nullptr;
}
