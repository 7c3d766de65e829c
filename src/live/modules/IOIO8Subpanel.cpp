/*
 * Shows an eight-channel module's status message as a VIN voltage and one list row per channel.
 * Raw readings become volts through two lookup tables, each worked out from its knots at the first
 * call of its curve function and kept from then on. Take sends every reading through a curve and
 * then VoltText, and fills the rows from the top, stopping with false at the first channel the
 * message does not hold.
 */
#include "live/modules/IOIO8Subpanel.h"

#include "common/text/LocaleFormat.h"
#include "controls/lists/SuperListBox.h"
#include "device/controller/messages/ModuleStatusMessage.h"
#include "live/modules/IOModuleLists.h"
#include "live/modules/IOModuleViewPanel.h"

#include <QGridLayout>
#include <QLabel>
#include <array>
#include <vector>

namespace {

// The knots of a curve: a raw reading and its millivolts.
struct Knot
{
    int reading;
    int millivolts;
};

// Table relies on the form of these lists: the first knot is at reading 0 and the readings
// strictly rise. An equal pair would divide by zero, and a later start would leave the first
// entries at 0 V. The last knot sets the table's size.
constexpr Knot kIOVoltageKnots[] = {
    { 0, 0 },       { 46, 4410 },   { 55, 5250 },   { 63, 6070 },   { 72, 6890 },   { 80, 7670 },
    { 89, 8620 },   { 96, 9320 },   { 104, 10200 }, { 111, 10960 }, { 117, 11750 }, { 123, 12650 },
    { 128, 13420 }, { 132, 14170 }, { 136, 14980 }, { 139, 15710 }, { 142, 16490 }, { 145, 17310 },
    { 148, 18210 }, { 150, 18870 }, { 152, 19500 }, { 154, 20320 }, { 156, 21150 }, { 158, 22210 },
    { 159, 22900 }, { 161, 24500 }, { 164, 26600 }, { 166, 27800 }, { 167, 28500 }, { 168, 29300 },
    { 169, 30000 },
};

constexpr Knot kVINKnots[] = {
    { 0, 0 },       { 46, 5710 },   { 55, 6740 },   { 63, 7780 },   { 72, 8780 },   { 80, 9820 },
    { 89, 10830 },  { 96, 11840 },  { 104, 12850 }, { 111, 13860 }, { 117, 14860 }, { 123, 15870 },
    { 128, 16870 }, { 132, 17880 }, { 136, 18880 }, { 139, 19880 }, { 142, 20900 }, { 145, 21890 },
    { 148, 22900 }, { 158, 27900 }, { 161, 30000 },
};

// One entry per reading, linear between the knots, rounded to the millivolt with halves up.
template<size_t N> std::vector<double> Table(const Knot (&knots)[N])
{
    // The last reading needs an entry too, hence the 1: knots up to 169 make 170 entries.
    std::vector<double> table(size_t(knots[N - 1].reading + 1));
    for (size_t k = 0; k + 1 < N; ++k) {
        const Knot a = knots[k];
        const Knot b = knots[k + 1];
        // Both ends are included, so an inner knot is written by the segments on either side of
        // it, with the same value.
        for (int i = a.reading; i <= b.reading; ++i) {
            // Twice the millivolts, so that a half rounds up in whole numbers.
            const qint64 twice = 2 * (qint64(a.millivolts) * (b.reading - i) + qint64(b.millivolts) * (i - a.reading));
            const qint64 span = b.reading - a.reading;
            // Adding 1 before halving does the rounding. VIN reading 129 lies a quarter of the way
            // from 16870 to 17880, at 17122.5 mV: twice is 136980, divided by the span of 4 it is
            // 34245, and (34245 + 1) / 2 gives 17123, stored as 17.123.
            table[size_t(i)] = double((twice / span + 1) / 2) / 1000.0;
        }
    }
    return table;
}

double Lookup(const std::vector<double> &table, qint64 reading)
{
    // A reading past the last knot takes the last entry, so 200 gives 30 V on either curve; a
    // negative one takes entry 0.
    return table[size_t(qBound<qint64>(0, reading, qint64(table.size()) - 1))];
}

} // namespace

double IOIO8Subpanel::IO_VOLTAGE_CURVE(qint64 reading)
{
    // A function static is built once, even when several threads make the first call together.
    static const std::vector<double> table = Table(kIOVoltageKnots);
    return Lookup(table, reading);
}

double IOIO8Subpanel::VIN_CURVE(qint64 reading)
{
    static const std::vector<double> table = Table(kVINKnots);
    return Lookup(table, reading);
}

QString IOIO8Subpanel::VoltText(double volts)
{
    return LocaleFormat::Pattern(volts, 1, 2, 2) + QLatin1Char('V');
}

IOIO8Subpanel::IOIO8Subpanel(QWidget *parent)
    : MVEditorPanel(parent)
    , mVoltageField(IOModuleLists::Value(this, QStringLiteral("VoltageField"), QStringLiteral("0.0V")))
    , mList(IOModuleLists::Make(this, QStringLiteral("List"),
                                { QStringLiteral("IO"), QStringLiteral("Direction"), QStringLiteral("Status"),
                                  QStringLiteral("Voltage"), QStringLiteral("Last Closed"),
                                  QStringLiteral("Last Opened") },
                                QStringLiteral("50,80,80,140,140,140"), { 0, 1 }))
{
    setObjectName(QStringLiteral("IOIO8Subpanel"));
    resize(564, 303);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(12);
    layout->addWidget(IOModuleLists::Caption(this, QStringLiteral("VoltageLabel"), QStringLiteral("VIN Voltage:")), 0, 0);
    layout->addWidget(mVoltageField, 0, 1);
    layout->addWidget(mList, 1, 0, 1, 3);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(1, 1);
}

bool IOIO8Subpanel::Take(const ModuleStatusMessage &message)
{
    // Without the port record neither the voltage nor the list is touched.
    if (!message.hasPortRecord)
        return false;
    mVoltageField->setText(VoltText(VIN_CURVE(message.io8Status.vinCode())));
    // The list gets its full number of rows before any is filled, however many channels the
    // message holds.
    IOModuleViewPanel::SetRowCount(mList, ModuleStatusMessage::IO8ChannelCount);
    for (int n = 0; n < ModuleStatusMessage::IO8ChannelCount; ++n) {
        // The voltage and the rows above are already updated when the message ends here.
        if (n >= message.io8Channels.size())
            return false;
        const IO8Status &channel = message.io8Channels[n];
        // Direction picks which half of the record counts: an input reads Closed or Open with the
        // input time stamps, an output On or Off with the output ones.
        const bool input = channel.direction() != 0;
        QString state;
        if (input)
            state = channel.inputState() != 0 ? QStringLiteral("Closed") : QStringLiteral("Open");
        else
            state = channel.outputState() != 0 ? QStringLiteral("On") : QStringLiteral("Off");
        // Stamp A goes under Last Closed and stamp B under Last Opened, for outputs as well.
        const quint32 closed = input ? channel.inputTimeStampA() : channel.outputTimeStampA();
        const quint32 opened = input ? channel.inputTimeStampB() : channel.outputTimeStampB();
        // The cells must keep the order of the headings given in the constructor. Channels are
        // numbered from 1 on screen, so index 0 is shown as IO 1.
        IOModuleViewPanel::SetRowText(mList, n,
                                      { QString::number(n + 1), input ? QStringLiteral("Input") : QStringLiteral("Output"),
                                        state, VoltText(IO_VOLTAGE_CURVE(channel.voltageCode())),
                                        IOModuleViewPanel::MakeDateString(closed),
                                        IOModuleViewPanel::MakeDateString(opened) });
    }
    return true;
}
