#include "device/FrontPanelInfo.h"

FrontPanelInfo::FrontPanelInfo()
    : MessageRecord(Size, {})
{ }
