// A MIDI port's live data: its counters in plain decimal and its recent
// events decoded into channel, event and the raw bytes in hexadecimal.
#pragma once

#include "live/modules/IOLogSubpanel.h"

#include <QByteArrayView>

struct ModuleStatusMessage;

class IOMIDISubpanel : public IOLogSubpanel
{
    Q_OBJECT

public:
    explicit IOMIDISubpanel(QWidget *parent = nullptr);

    // The MIDI step: false when the message ended before a record it reads.
    bool Take(const ModuleStatusMessage &message);
    // The Channel, Event and Hex Data cells of a message's bytes.
    static QStringList EventTexts(const QByteArray &message, int messageLength);
    static QStringList EventTexts(QByteArrayView message, int messageLength);

protected:
    QString CountText(quint32 count) const override;
    QStringList EntryTexts(const PortLogEntry &entry) const override;
};
