// One definition of a station button (resType 0), contact input (1) or shared
// control (2): its function, indicator colours and mode, keycap, rules, zone
// and note.
#pragma once

#include "show/records/RecordText.h"
#include "show/records/Resource.h"

#include <QColor>
#include <QList>
#include <array>

class TriggerResource : public Resource
{
public:
    static constexpr quint32 kUnsetColor = 0xFF000000;

    explicit TriggerResource(qint64 id = -1);

    QString FileExtension() const override;
    bool IsEmpty() const override;
    ResourcePtr NewInstance() const override;
    QString StoreRefusal() const override;
    QByteArray StringValue() const override;
    void setStringValue(const QByteArray &bytes) override;

    QString TargetName() const;
    bool UsesFadeTime() const;
    bool UsesParam1() const;
    bool UsesPlaybackIndex() const;
    bool UsesPushHoldAdjust() const;
    bool UsesPushHoldRecord() const;
    bool UsesTarget() const;
    bool UsesValue() const;

    // Per indicator state: user1 to user4, on, off, mixed, locked, recorded.
    std::array<QColor, 9> colors;
    float fadeDownTime = 0;
    float fadeUpTime = 0;
    quint8 fn = 255;
    quint8 indicatorMode = 0;
    RecordText keycapStr;
    RecordText name;
    RecordText note;
    qint64 optionFlags = 0;
    RecordText param1 = "0";
    quint8 playbackIndex = 0;
    quint8 recordHoldTime = 0;
    QList<RecordText> rules;
    quint8 target = 0;
    qint64 value = 0;
    RecordText zone;
};
