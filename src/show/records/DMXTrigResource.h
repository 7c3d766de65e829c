// One DMX trigger ("dmxtriggers/", ".dmxtrig"): a watched input channel and what
// its level does: rules on entering or leaving a range (mode 0), a submaster
// (mode 1) or an action after a change (mode 2).
#pragma once

#include "show/records/RecordText.h"
#include "show/records/Resource.h"

#include <QList>

class DMXTrigResource : public Resource
{
public:
    enum Mode : qint64 { EnterExitRange = 0, SubmasterControl = 1, ActOnChange = 2 };

    DMXTrigResource();

    QString FileExtension() const override;
    ResourcePtr NewInstance() const override;
    QString StoreRefusal() const override;
    QByteArray StringValue() const override;
    void setStringValue(const QByteArray &bytes) override;

    RecordText action;
    qint64 channel = 0;
    qint64 delay = 0;
    bool invert = false;
    qint64 mode = EnterExitRange;
    RecordText name;
    RecordText note;
    qint64 playback = 0;
    qint64 rangeHigh = 255;
    qint64 rangeLow = 128;
    QList<RecordText> rules;
};
