// A serial port's live data (RS-232 and RS-485 alike): its counters in digit
// groups and its recent messages as hexadecimal bytes with their printable
// characters.
#pragma once

#include "live/modules/IOLogSubpanel.h"

struct ModuleStatusMessage;

class IOSerialSubpanel : public IOLogSubpanel
{
    Q_OBJECT

public:
    explicit IOSerialSubpanel(QWidget *parent = nullptr);

    // The serial step: false when the message ended before a record it reads.
    bool Take(const ModuleStatusMessage &message);
    // "48 69 0D (Hi.)".
    static QString DataText(const QByteArray &bytes);

protected:
    QString CountText(quint32 count) const override;
    QStringList EntryTexts(const PortLogEntry &entry) const override;
};
