// The request type numbers of a show controller's HTTP requests, handed back
// to the listener with each answer so that one listener can tell them apart.
#pragma once

#include <QtGlobal>

namespace MorvantisRequestTypes {

constexpr qint64 kRecordStreamInfoRequest = 8;
constexpr qint64 kTimeInfoRequest = 11;
constexpr qint64 kSystemLogRequest = 12;
constexpr qint64 kVariablesRequest = 13;
constexpr qint64 kCPUInfoRequest = 14;
constexpr qint64 kTimeStatusRequest = 17;
constexpr qint64 kCueStackInfoRequest = 19;
constexpr qint64 kSetStationColorRequest = 20;
constexpr qint64 kSetAudioVolumeRequest = 21;
constexpr qint64 kSetLCDBacklightRequest = 22;
constexpr qint64 kSetLCDFieldRequest = 23;
constexpr qint64 kSetTimeRequest = 25;
constexpr qint64 kSetNetRequest = 26;
constexpr qint64 kSetVariableScopeRequest = 27;
constexpr qint64 kSMPTEInfoRequest = 28;
constexpr qint64 kSetSDCardRequest = 29;
constexpr qint64 kSetPasswordRequest = 30;

} // namespace MorvantisRequestTypes
