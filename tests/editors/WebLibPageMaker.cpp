// The editors under test get the recording page, which shows nothing and
// keeps what they launch and send.
#include "RecordingWebLibPage.h"

namespace {

const bool kMakerInstalled
    = (WebLibPage::SetMaker([](QWidget *parent) { return new RecordingWebLibPage(parent); }), true);

} // namespace
