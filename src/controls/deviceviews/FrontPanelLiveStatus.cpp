/*
 * Incoming messages are routed by identifier to a decoder that updates the stored state and then
 * signals what was touched. Module ids and their port types are rebuilt only when the map differs,
 * whereas the keys, indicator bytes and picture are stored and signalled with each of their
 * messages. Module LEDs take two stages: a message stores colour and mode, and LEDTimer later
 * turns these into the colour shown at the current step.
 */
#include "controls/deviceviews/FrontPanelLiveStatus.h"

#include "controls/drawing/IndicatorCore.h"
#include "device/controller/MorvantisDeviceExtensions.h"
#include "device/controller/messages/FrontPanelInfo.h"
#include "device/controller/messages/SystemStatus.h"
#include "device/controller/messages/WebSocketMessages.h"

#include <QColor>

namespace {

constexpr int kScreenOffset = 16;

quint32 RGB(quint8 r, quint8 g, quint8 b)
{
    return (quint32(r) << 16) | (quint32(g) << 8) | b;
}

} // namespace

FrontPanelLiveStatus::FrontPanelLiveStatus(QObject *parent)
    : QObject(parent)
{
    mModuleMap.fill(0);
}

void FrontPanelLiveStatus::setModuleCount(qint64 count)
{
    if (count == mModuleCount)
        return;
    mModuleCount = qBound(qint64(0), count, qint64(kSlots));
    // Marking one slot is enough, because systemStatus converts the types of all slots in use as
    // soon as a single id differs.
    mModuleMap[0] = kStaleModule;
}

void FrontPanelLiveStatus::WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data)
{
    if (identifier == WebSocketMessages::STAT && data) {
        systemStatus(*data);
    } else if (identifier == WebSocketMessages::FPIN && data) {
        frontPanelInfo(*data);
    } else if (identifier == WebSocketMessages::FBUF) {
        // Bytes 8 to 15 are not interpreted; nothing after them clears the picture.
        mScreen = data && data->size() > kScreenOffset ? data->mid(kScreenOffset) : QByteArray();
        emit ScreenChanged();
    }
}

void FrontPanelLiveStatus::systemStatus(const QByteArray &message)
{
    if (!mThirdGeneration || mModuleCount == 0)
        return;
    SystemStatus status;
    status.SetStringValue(false, message);
    bool changed = false;
    for (int i = 0; i < mModuleCount; ++i) {
        const quint8 id = status.moduleMap(i);
        if (id != mModuleMap[size_t(i)]) {
            mModuleMap[size_t(i)] = id;
            changed = true;
        }
    }
    if (!changed)
        return;
    // Runs over unchanged slots too: after a new count only slot 0 is sure to differ, yet the
    // other slots need their types as well.
    for (int j = 0; j < mModuleCount; ++j)
        mModuleTypes[size_t(j)] = MorvantisDeviceExtensions::ConvertModuleIDToPortType(mModuleMap[size_t(j)]);
    emit TilesChanged();
}

void FrontPanelLiveStatus::frontPanelInfo(const QByteArray &message)
{
    FrontPanelInfo info;
    info.SetStringValue(false, message);
    for (int k = 0; k < kKeys; ++k) {
        Key &key = mKeys[size_t(k)];
        // Four bytes per key here and three for the off colour: key 2 takes its on colour from 8
        // to 10, its pattern from 11 and its off colour from 6 to 8.
        key.onColor = RGB(info.fnButtonRGBA(4 * k), info.fnButtonRGBA(4 * k + 1), info.fnButtonRGBA(4 * k + 2));
        key.flash = info.fnButtonRGBA(4 * k + 3);
        key.offColor = RGB(info.fnButtonOffRGB(3 * k), info.fnButtonOffRGB(3 * k + 1), info.fnButtonOffRGB(3 * k + 2));
    }
    // Sent before the LEDs and indicator bytes below are stored, so a directly connected slot
    // still reads the previous ones.
    emit KeysChanged();

    bool ledsChanged = false;
    for (int l = 0; l < mModuleCount; ++l) {
        QColor on;
        QColor alternate; // module LEDs go dark grey between flashes instead
        quint8 mode = 0;
        // Slot 0 starts at byte 4, so the first two slots share their bytes with the port A and
        // port B indicators.
        IndicatorCore::GetLEDInfoFromPCBValue(info.pcbIndicators(l + 4), on, alternate, mode);
        // rgb() carries an opaque alpha byte; masking turns 0xFFFF0000 into 0xFF0000, the form the
        // stored colours are compared in.
        const quint32 lit = on.rgb() & 0xFFFFFFu;
        if (lit != mLEDColors[size_t(l)] || mode != mLEDFlash[size_t(l)]) {
            mLEDColors[size_t(l)] = lit;
            mLEDFlash[size_t(l)] = mode;
            ledsChanged = true;
        }
    }
    if (ledsChanged)
        emit ModuleLEDsChanged();

    mPower = info.pcbIndicators(0);
    mSD = info.pcbIndicators(1);
    mPortA = info.pcbIndicators(4);
    mPortB = info.pcbIndicators(5);
    emit IndicatorsChanged();
}

void FrontPanelLiveStatus::LEDTimer()
{
    bool changed = false;
    for (size_t i = 0; i < kSlots; ++i) {
        const quint32 shown = IndicatorCore::GetLEDFlashState(mLEDFlash[i], mLEDFlashStep) ? mLEDColors[i] : kModuleLEDDark;
        if (shown != mLEDColorsLive[i]) {
            mLEDColorsLive[i] = shown;
            changed = true;
        }
    }
    if (changed)
        emit ModuleLEDsChanged();
    // Advanced after use, so flashStep() gives the step the next call will draw; 7 wraps to 0.
    mLEDFlashStep = (mLEDFlashStep + 1) % 8;
}
