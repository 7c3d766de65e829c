// The window's tests make their panels from the shared table as the program
// does; here every class name gives a NamedTestPanel, as the program's own
// start-up gives the real ones.
#include "NamedTestPanel.h"

namespace {

const bool kFilled = [] {
    FillWithNamedTestPanels(EditorPanelTable::Shared());
    return true;
}();

} // namespace
