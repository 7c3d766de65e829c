#include "device/controller/messages/FrontPanelInfo_MV2.h"

FrontPanelInfo_MV2::FrontPanelInfo_MV2()
    : MessageRecord(Size, {})
{ }
