// The live state of a third-generation show controller's front panel, decoded
// from its "STAT", "FPIN" and "FBUF" messages: the module tiles and their LEDs,
// the function keys, the indicator bytes and the touchscreen picture. Plain
// state and signals (Qt Core); the display pane renders it into the device
// views and drives LEDTimer from the blink clock.
#pragma once

#include "device/controller/WebSocketObserver.h"

#include <QByteArray>
#include <QObject>
#include <array>

class FrontPanelLiveStatus : public QObject, public WebSocketObserver
{
    Q_OBJECT

public:
    static constexpr int kSlots = 8;
    static constexpr int kKeys = 8;
    // A module LED between flashes, and one that is off.
    static constexpr quint32 kModuleLEDDark = 0x181818;
    // Slot 0 of the module map after a change of slot count: the next status rebuilds the tiles.
    static constexpr quint8 kStaleModule = 254;

    // Colours are 0xRRGGBB.
    struct Key
    {
        quint32 onColor = 0;
        quint32 offColor = 0;
        quint8 flash = 0;
    };

    explicit FrontPanelLiveStatus(QObject *parent = nullptr);

    // The bound controller: only a third-generation one has its module map read.
    void setThirdGeneration(bool thirdGeneration) { mThirdGeneration = thirdGeneration; }
    // The model's module slots (0, 4 or 8); a new count marks the map stale.
    void setModuleCount(qint64 count);
    qint64 moduleCount() const { return mModuleCount; }

    const std::array<quint8, kSlots> &moduleMap() const { return mModuleMap; }
    // The tiles' port types; entries from the slot count on keep what they had.
    const std::array<qint64, kSlots> &moduleTypes() const { return mModuleTypes; }
    const std::array<quint32, kSlots> &moduleLEDColors() const { return mLEDColors; }
    const std::array<quint8, kSlots> &moduleLEDFlash() const { return mLEDFlash; }
    // What each module LED shows now.
    const std::array<quint32, kSlots> &moduleLEDColorsLive() const { return mLEDColorsLive; }
    int flashStep() const { return mLEDFlashStep; }

    const std::array<Key, kKeys> &keys() const { return mKeys; }
    // Indicator status bytes for LEDIndicator::SetFromPCBIndicatorValue. The
    // Serial indicator follows no byte: bytes 2 and 3 are not read.
    quint8 powerIndicator() const { return mPower; }
    quint8 sdIndicator() const { return mSD; }
    quint8 portAIndicator() const { return mPortA; }
    quint8 portBIndicator() const { return mPortB; }
    // The touchscreen picture as sent (PNG data); empty for none.
    const QByteArray &screenPNG() const { return mScreen; }

    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override;
    // One 120 ms step of the module LEDs; allocates nothing.
    void LEDTimer();

signals:
    // The tiles' kinds were rebuilt from a new module map.
    void TilesChanged();
    // A module LED's colour or mode changed, or what one shows now.
    void ModuleLEDsChanged();
    // Every front-panel message: the keys and indicator bytes were set.
    void KeysChanged();
    void IndicatorsChanged();
    void ScreenChanged();

private:
    void systemStatus(const QByteArray &message);
    void frontPanelInfo(const QByteArray &message);

    bool mThirdGeneration = false;
    qint64 mModuleCount = 0;
    std::array<quint8, kSlots> mModuleMap {};
    std::array<qint64, kSlots> mModuleTypes {};
    std::array<quint32, kSlots> mLEDColors {};
    std::array<quint8, kSlots> mLEDFlash {};
    std::array<quint32, kSlots> mLEDColorsLive {};
    int mLEDFlashStep = 0;
    std::array<Key, kKeys> mKeys {};
    quint8 mPower = 0;
    quint8 mSD = 0;
    quint8 mPortA = 0;
    quint8 mPortB = 0;
    QByteArray mScreen;
};
