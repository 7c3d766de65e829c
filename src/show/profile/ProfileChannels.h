// The channels of one DMX mode: one entry per DMX channel with an Offset, each
// an array of its logical channels; functions and their channel sets inside.
// DMX values are read as the number before the slash, never scaled.
#pragma once

#include <QDomElement>
#include <QJsonArray>

namespace GDTFHelpers {

// channelCount is only raised: to the last Offset number of each entry made.
QJsonArray MakeChannelsJSON(const QDomElement &mode, qint64 &channelCount);
QJsonArray MakeChannelFunctionsJSON(const QDomElement &logicalChannel);
QJsonArray MakeChannelFunctionRangesJSON(const QDomElement &channelFunction);

} // namespace GDTFHelpers
