// One timer of a show: when it acts (a clock time or an offset from sunrise or
// sunset, an off time, a repetition or an hourly schedule), on which days, and
// the two actions it performs. Its record lies in "timers/".
#pragma once

#include "show/records/RecordText.h"
#include "show/records/Resource.h"

#include <QList>
#include <array>

class TimerResource : public Resource
{
public:
    // A new timer: the first action does nothing and the timer is enabled.
    TimerResource();
    // The root's identifier constructor: every field 0 or empty.
    explicit TimerResource(qint64 id);

    QString FileExtension() const override;
    ResourcePtr NewInstance() const override;
    QString StoreRefusal() const override;
    QByteArray StringValue() const override;
    void setStringValue(const QByteArray &bytes) override;

    // Schedule texts for the timers list (English, fixed).
    QString Date1Str() const;
    QString Date2Str() const;
    QString DaysStr() const;
    QString DOTWStr() const;
    QString Time1Str() const;
    QString Time2Str() const;

    // What the rule view offers for action i (0 or 1).
    bool UsesFadeTime(qint64 i) const;
    bool UsesParam1(qint64 i) const;
    bool UsesPlaybackIndex(qint64 i) const;
    bool UsesTarget(qint64 i) const;
    bool UsesValue(qint64 i) const;

    qint64 timerType = 0;
    qint64 time = 0;
    qint64 offType = 0;
    qint64 offTime = 0;
    qint16 repeatSeconds = 0;
    QList<qint16> hourlySchedule;
    quint8 enabled = 0;
    qint64 dayType = 0;
    quint32 day1_days = 0;
    quint32 day2_days = 0;
    quint8 day1_dotw = 0;
    quint8 day2_dotw = 0;
    quint16 day1_months = 0;
    quint16 day2_months = 0;
    qint8 day1_weeks = 0;
    qint8 day2_weeks = 0;
    quint32 day1_year = 0;
    quint32 day2_year = 0;
    RecordText name;
    RecordText note;

    std::array<quint8, 2> fn {};
    std::array<quint8, 2> target {};
    std::array<RecordText, 2> param1;
    std::array<quint8, 2> playbackIndex {};
    std::array<qint64, 2> value {};
    std::array<float, 2> fadeUpTime {};
    std::array<float, 2> fadeDownTime {};
    std::array<quint8, 2> optionFlags {};

private:
    bool HasIndex(qint64 i) const { return i == 0 || i == 1; }
};
