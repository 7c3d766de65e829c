#include "device/controller/messages/FrontPanelInfo.h"

FrontPanelInfo::FrontPanelInfo()
    : MessageRecord(Size, {})
{ }
