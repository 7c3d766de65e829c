// The eight-channel I/O module's live data: its VIN voltage and, per channel,
// direction, state, voltage and the times of the last close and open. The
// module reports raw 8-bit readings; the two curves turn them into volts.
#pragma once

#include "editor/panels/MVEditorPanel.h"

class QLabel;
class SuperListBox;
struct ModuleStatusMessage;

class IOIO8Subpanel : public MVEditorPanel
{
    Q_OBJECT

public:
    explicit IOIO8Subpanel(QWidget *parent = nullptr);

    // The eight-channel step: false when the message ended before a record it reads.
    bool Take(const ModuleStatusMessage &message);

    // Volts of a raw reading, clamped into the table (entries exact to the millivolt).
    static double IO_VOLTAGE_CURVE(qint64 reading);
    static double VIN_CURVE(qint64 reading);
    // "0.00V".
    static QString VoltText(double volts);

    QLabel *VoltageField() const { return mVoltageField; }
    SuperListBox *List() const { return mList; }

private:
    QLabel *mVoltageField;
    SuperListBox *mList;
};
