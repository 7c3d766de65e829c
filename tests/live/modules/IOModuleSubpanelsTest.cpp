// What each kind's sub-panel shows of its records: tables of records and the
// texts they give, the cut messages that keep what came before, the colours
// of the painted cells and the voltage curves.
#include "MonitorFixture.h"
#include "PaintCounter.h"
#include "PinnedLocale.h"
#include "common/SystemHooks.h"
#include "common/colors/ColorExtensions.h"
#include "common/text/LocaleFormat.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/deviceviews/ChannelGrid.h"
#include "controls/lists/SuperListBox.h"
#include "live/modules/IODMXSubpanel.h"
#include "live/modules/IOIO8Subpanel.h"
#include "live/modules/IOMIDISubpanel.h"
#include "live/modules/IORelaySubpanel.h"
#include "live/modules/IOSerialSubpanel.h"
#include "live/modules/IOStationSubpanel.h"
#include "TestSupport.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <array>
#include <functional>

namespace {

using namespace ModuleMessages;

// Opens the monitor before each test. The tests then work in two steps: Pick chooses a slot and
// its module number, and Deliver hands over a device message. They read a sub-panel after the
// first Deliver, since the kind of message decides which one is shown.
class SubpanelsAtTheDouble : public MonitorAtTheDouble
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base's SetUp returns from that function alone. The macro passes
        // it on, so that Open does not run on a half-built fixture.
        ASSERT_NO_FATAL_FAILURE(MonitorAtTheDouble::SetUp());
        Open();
    }
    // Gathers the texts over the list's whole column count, so comparing the result with a literal
    // list also checks how many columns there are.
    static QStringList Row(SuperListBox *list, int row)
    {
        QStringList cells;
        for (int column = 0; column < list->ColumnCount(); ++column)
            cells << list->CellText(row, column);
        return cells;
    }

    // The expected texts hold grouped numbers such as 10,000, which depend on the locale. As a
    // member this is constructed before SetUp runs, so it is in place when the monitor opens.
    PinnedLocale locale { QStringLiteral("en_US") };
};

TEST_F(SubpanelsAtTheDouble, DMXPortTexts)
{
    Pick(0, 8);
    // The first argument is the direction: 0 is output, and both 1 and 255 read as input. The
    // second picks the rate: 0 gives 40Hz, 4 gives 20Hz, and 9 falls back to 40Hz. A packet count
    // of 0xFFFFFFFF has to show as 4,294,967,295, so it must stay unsigned all the way to the
    // text.
    const struct
    {
        QByteArray message;
        const char *protocol, *counter, *packets, *channels, *rate;
        // The rate text is filled in for both directions, but its label shows for an output only.
        // That is why the input cases expect a rate and a hidden label together.
        bool rateShown;
        // The first byte of the packet is not a channel level, so both the count and the grid
        // leave it out. Slot count 4 with bytes 00 ff 80 00 gives 3 channels and levels ff 80 00.
        // Count 1 gives "0" channels, while count 0 gives "-".
        QByteArray levels;
    } cases[] = {
        { DMX(0, 0, 10000, 4, QByteArray::fromHex("00ff8000")), "DMX-512 Output", "Packets Sent:", "10,000", "3",
          "40Hz", true, QByteArray::fromHex("ff8000") },
        { DMX(1, 4, 0xFFFFFFFF, 513, QByteArray(513, '\x07'), 1), "DMX-512 Input", "Packets Received:",
          "4,294,967,295", "512", "20Hz", false, QByteArray(512, '\x07') },
        { DMX(255, 9, 0, 1, QByteArray(1, '\0')), "DMX-512 Input", "Packets Received:", "0", "0", "40Hz", false, {} },
        { DMX(0, 4, 5, 0, {}), "DMX-512 Output", "Packets Sent:", "5", "-", "20Hz", true, {} },
    };
    for (const auto &c : cases) {
        Deliver(c.message);
        IODMXSubpanel *dmx = monitor->dmxSubpanel();
        ASSERT_TRUE(dmx);
        EXPECT_EQ(dmx->ProtocolField()->text(), QLatin1String(c.protocol));
        EXPECT_EQ(dmx->PacketCountLabel()->text(), QLatin1String(c.counter));
        EXPECT_EQ(dmx->PacketCountField()->text(), QLatin1String(c.packets));
        EXPECT_EQ(dmx->ChannelsField()->text(), QLatin1String(c.channels));
        EXPECT_EQ(dmx->RateField()->text(), QLatin1String(c.rate));
        EXPECT_EQ(dmx->RateLabel()->isVisible(), c.rateShown);
        EXPECT_EQ(dmx->ChannelView()->values(), c.levels);
    }
    // Cut at 543 bytes: the head's texts change, the channels and grid stay.
    Deliver(DMX(0, 0, 7, 4, QByteArray::fromHex("00010203")));
    // The full message would show 8 channels of level 5. Keeping 3 channels and levels 01 02 03
    // from the message before proves that the cut part was not used, while the direction and
    // packet count did come from the head.
    Deliver(DMX(1, 2, 8, 9, QByteArray(9, '\x05')).left(543));
    IODMXSubpanel *dmx = monitor->dmxSubpanel();
    EXPECT_EQ(dmx->ProtocolField()->text(), QStringLiteral("DMX-512 Input"));
    EXPECT_EQ(dmx->PacketCountField()->text(), QStringLiteral("8"));
    EXPECT_EQ(dmx->ChannelsField()->text(), QStringLiteral("3"));
    EXPECT_EQ(dmx->ChannelView()->values(), QByteArray::fromHex("010203"));
    // Shorter than its port record: nothing changes.
    Deliver(DMX(0, 0, 9, 4, {}).left(23));
    // The cut message carried packet count 9, so an 8 here means that not even the head was read.
    EXPECT_EQ(dmx->PacketCountField()->text(), QStringLiteral("8"));
    // More slots than the packet holds: the count shows, the grid stays.
    Deliver(DMX(0, 0, 9, 600, QByteArray(516, '\x01')));
    // The channel count is worked out from the number in the record, 600 - 1 = 599, without regard
    // to the 516 bytes that came with it. The grid has its own bounds check and refuses the same
    // message.
    EXPECT_EQ(dmx->ChannelsField()->text(), QStringLiteral("599"));
    EXPECT_EQ(dmx->ChannelView()->values(), QByteArray::fromHex("010203"));
}

TEST_F(SubpanelsAtTheDouble, TheWheelScrollsTheChannelsByWholeRows)
{
    Pick(0, 8);
    Deliver(DMX(0, 0, 1, 513, QByteArray(513, '\x10')));
    IODMXSubpanel *dmx = monitor->dmxSubpanel();
    // The scroll range is there only once the grid has been laid out, so the test waits for it.
    // The steps below reach row 3 and need more rows beyond that.
    ASSERT_TRUE(TestSupport::waitFor([&] { return dmx->ChannelScrollBar()->maximum() > 4; }));
    QScrollBar *bar = dmx->ChannelScrollBar();
    // Wheel deltas add up until the sum passes 4, and then the bar moves by sum / 4 and the
    // remainder is kept. A sum of 4 does not move yet. The second 4 makes 8, which is 2 rows with
    // 0 left.
    EXPECT_FALSE(dmx->ChannelView_MouseWheel(4));
    EXPECT_EQ(bar->value(), 0);
    dmx->ChannelView_MouseWheel(4);
    EXPECT_EQ(bar->value(), 2);
    EXPECT_EQ(dmx->deltaYAccumulator(), 0);
    dmx->ChannelView_MouseWheel(5);
    EXPECT_EQ(bar->value(), 3);
    EXPECT_EQ(dmx->deltaYAccumulator(), 1);
    // The remainder of 1 and this -6 make -5, which is one row back with -1 left. The division
    // rounds towards zero, so the remainder has the sign of the movement.
    dmx->ChannelView_MouseWheel(-6);
    EXPECT_EQ(bar->value(), 2);
    EXPECT_EQ(dmx->deltaYAccumulator(), -1);
    // The grid's first row follows the bar, so the two must agree after each wheel step.
    EXPECT_EQ(dmx->ChannelView()->startingRow(), 2);
    // Beyond the end nothing builds up: the first step back moves at once.
    bar->setValue(bar->maximum());
    // This 1 cancels the -1 left from above. The 400 is then 100 whole steps, with no remainder,
    // against a bar that is already at its end. The -5 passes the threshold by itself and moves
    // one row back; had the unused steps been stored, it could not.
    dmx->ChannelView_MouseWheel(1);
    dmx->ChannelView_MouseWheel(400);
    dmx->ChannelView_MouseWheel(-5);
    EXPECT_EQ(bar->value(), bar->maximum() - 1);
    // Another DMX message keeps the place.
    Deliver(DMX(1, 0, 2, 513, QByteArray(513, '\x11')));
    // The direction changed from output to input, yet the sub-panel is the same object. That is
    // what lets the scroll position survive: a new one would start at row 0.
    EXPECT_EQ(monitor->dmxSubpanel(), dmx);
    EXPECT_EQ(bar->value(), bar->maximum() - 1);
}

TEST_F(SubpanelsAtTheDouble, EightChannelTextsAndCurves)
{
    // Both curves start at 0 for readings of 0 and below and stop at 30 volts: the input voltage
    // from reading 161 on, the channel voltage from 169 on. In between they give thousandths of a
    // volt. Reading 1 is a quarter of reading 4, and 0.383 / 4 = 0.09575 comes out as 0.096.
    const struct
    {
        qint64 reading;
        double io, vin;
    } curve[] = { { 0, 0, 0 },         { 1, 0.096, 0.124 },    { 4, 0.383, 0.497 },  { 46, 4.41, 5.71 },
                  { 47, 4.503, 5.824 }, { 56, 5.353, 6.87 },    { 58, 5.558, 7.13 },   { 98, 9.54, 12.093 },
                  { 102, 9.98, 12.598 }, { 113, 11.223, 14.193 }, { 150, 18.87, 23.9 }, { 160, 23.7, 29.3 },
                  { 161, 24.5, 30.0 },   { 165, 27.2, 30.0 },    { 169, 30.0, 30.0 },  { 200, 30.0, 30.0 },
                  { -3, 0, 0 } };
    // EXPECT_DOUBLE_EQ allows a difference of only a few units in the last place, so the curves
    // have to round to the very decimals of the table, not merely come near them.
    for (const auto &c : curve) {
        EXPECT_DOUBLE_EQ(IOIO8Subpanel::IO_VOLTAGE_CURVE(c.reading), c.io) << c.reading;
        EXPECT_DOUBLE_EQ(IOIO8Subpanel::VIN_CURVE(c.reading), c.vin) << c.reading;
    }

    Pick(2, 4);
    // With no channels given the list still has its eight rows. Zeroes read as an output that is
    // off, at 0.00V, with no time recorded.
    Deliver(IO8(0, {}));
    IOIO8Subpanel *io = monitor->io8Subpanel();
    ASSERT_TRUE(io);
    EXPECT_EQ(io->VoltageField()->text(), QStringLiteral("0.00V"));
    ASSERT_EQ(io->List()->RowCount(), 8);
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(Row(io->List(), n), QStringList({ QString::number(n + 1), "Output", "Off", "0.00V", "Never", "Never" }));

    // A record carries two pairs of times, and the direction selects which pair is shown. Channel
    // 1 is an input and shows 1 and 0 from the last pair, not 11 and 12. Channel 2 is an output
    // and shows 1 and 0 from the first pair, not 5 and 6. Direction 2 and state 3 test that any
    // non-zero value counts, not just 1.
    QList<Channel> channels(8);
    channels[0] = { 2, 1, 0, 46, 11, 12, 1, 0 }; // an input, open: its own times
    channels[1] = { 0, 1, 1, 169, 1, 0, 5, 6 };  // an output, on
    channels[2] = { 1, 0, 3, 200, 0, 0, 0, 0 };
    Deliver(IO8(161, channels));
    // Reading 161 tells the two curves apart: the input voltage curve gives 30.00 where the
    // channel curve would give 24.50.
    EXPECT_EQ(io->VoltageField()->text(), QStringLiteral("30.00V"));
    // Time 1 is one second after the epoch, the smallest that counts as a time. Time 0 means that
    // nothing has happened and reads "Never".
    const QString second = IOModuleViewPanel::MakeDateString(quint32(1));
    EXPECT_EQ(Row(io->List(), 0), QStringList({ "1", "Input", "Open", "4.41V", second, "Never" }));
    EXPECT_EQ(Row(io->List(), 1), QStringList({ "2", "Output", "On", "30.00V", second, "Never" }));
    EXPECT_EQ(Row(io->List(), 2).mid(0, 4), QStringList({ "3", "Input", "Closed", "30.00V" }));
    // Cut inside the sixth channel: rows 1 to 5 new, 6 to 8 as they were.
    QList<Channel> inputs(8, Channel { 1, 0, 1, 0, 0, 0, 0, 0 });
    // The head takes 24 bytes and a channel 20, so the cut at 134 bytes falls 10 bytes into the
    // sixth channel. A half-received record is left out whole. The input voltage comes from the
    // head and is still taken: reading 46 gives 5.71V.
    Deliver(IO8(46, inputs).left(24 + 20 * 5 + 10));
    EXPECT_EQ(io->VoltageField()->text(), QStringLiteral("5.71V"));
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(io->List()->CellText(n, 1), n < 5 ? QStringLiteral("Input") : QStringLiteral("Output")) << n;
}

TEST_F(SubpanelsAtTheDouble, MIDIEventsAndCounters)
{
    Pick(1, 0);
    // The channel is the low half of the status byte plus one, so 90 is channel 1 and 9F is
    // channel 16; system messages and unknown bytes show "-". Note On with velocity 0 reads as
    // Note Off without a velocity. Pitch bend joins two 7-bit values, low one first: 00 40 is 64 *
    // 128 = 8192, and 7F 7F is 127 * 128 + 127 = 16383.
    const struct
    {
        const char *hex;
        const char *channel, *event, *data;
    } rows[] = {
        { "903C64", "1", "Note On 60 @ 100", "90 3C 64 " },   { "9F3C00", "16", "Note Off 60", "9F 3C 00 " },
        { "83407F", "4", "Note Off 64 @ 127", "83 40 7F " },  { "E00040", "1", "Pitch Bend 8192", "E0 00 40 " },
        { "E07F7F", "1", "Pitch Bend 16383", "E0 7F 7F " },   { "C50A", "6", "Program 10", "C5 0A " },
        { "F8", "-", "Clock", "F8 " },                        { "FD", "-", "Unknown Real-Time", "FD " },
        { "F043 10F7", "-", "Unknown", "F0 43 10 F7 " },      { "3C64", "-", "Unknown", "3C 64 " },
        { "A11020", "2", "Pressure 16 @ 32", "A1 10 20 " },   { "B2077F", "3", "Control 7 @ 127", "B2 07 7F " },
        { "D340", "4", "Channel Pressure 64", "D3 40 " },     { "FA", "-", "Start", "FA " },
        { "FB", "-", "Continue", "FB " },                     { "FC", "-", "Stop", "FC " },
        { "FE", "-", "Active Sensing", "FE " },               { "FF", "-", "System Reset", "FF " },
    };
    QList<LogEntry> entries;
    int position = 0;
    // position is the entry's place in the ring. It goes on counting after the loop, so the
    // receive error lands behind the 18 rows of the table, in row 18.
    for (const auto &r : rows)
        entries << LogEntry { position++, 0, 1, QByteArray::fromHex(QByteArray(r.hex).replace(' ', "")) };
    entries << LogEntry { position, 1, 0, {}, 0 }; // a receive error
    Deliver(Log(24, 4294967295u, 12, 3, 0, quint16(entries.size()), entries));
    IOMIDISubpanel *midi = monitor->midiSubpanel();
    ASSERT_TRUE(midi);
    // The MIDI counters show plain digits, while the DMX and serial counters group them in
    // thousands under the same locale. The largest 32-bit value also checks that the count stays
    // unsigned.
    EXPECT_EQ(midi->ReceivedText()->text(), QStringLiteral("4294967295"));
    EXPECT_EQ(midi->SentText()->text(), QStringLiteral("12"));
    EXPECT_EQ(midi->ErrorsText()->text(), QStringLiteral("3"));
    EXPECT_EQ(midi->MostRecentLabel()->text(), QStringLiteral("Most Recent 19 Messages (latest on top):"));
    // mid(1) leaves out the time column, as these entries have time 0. The loop stops at the
    // table's size because the row after it is the receive error, checked by itself below.
    for (int i = 0; i < int(std::size(rows)); ++i)
        EXPECT_EQ(Row(midi->List(), i).mid(1),
                  QStringList({ "Input", rows[i].channel, rows[i].event, rows[i].data })) << rows[i].hex;
    EXPECT_EQ(Row(midi->List(), 18), QStringList({ IOModuleViewPanel::MakeDateString(quint32(1)), "Output", "-",
                                                   "Receive Error", "" }));

    // A ring read from 63 on, around; logCount 0 empties it.
    Deliver(Log(24, 0, 0, 0, 63, 3, { { 63, 0, 0, QByteArray::fromHex("F8") }, { 0, 0, 0, QByteArray::fromHex("FA") },
                                      { 1, 0, 0, QByteArray::fromHex("FC") } }));
    // The ring has 64 places and row i shows place (63 + i) % 64. Rows 0, 1 and 2 therefore come
    // from places 63, 0 and 1, which reads Clock, Start, Stop.
    ASSERT_EQ(midi->List()->RowCount(), 3);
    EXPECT_EQ(midi->List()->CellText(0, 3), QStringLiteral("Clock"));
    EXPECT_EQ(midi->List()->CellText(1, 3), QStringLiteral("Start"));
    EXPECT_EQ(midi->List()->CellText(2, 3), QStringLiteral("Stop"));
    Deliver(Log(24, 0, 0, 0, 0, 0, {}));
    EXPECT_EQ(midi->List()->RowCount(), 0);
    EXPECT_EQ(midi->MostRecentLabel()->text(), QStringLiteral("Most Recent 0 Messages (latest on top):"));
    // A length past the field shows its 64 bytes.
    Deliver(Log(24, 0, 0, 0, 0, 1, { { 0, 0, 0, QByteArray(64, '\x01'), 300 } }));
    // The record claims 300 bytes but its field holds 64, so the length has to be limited before
    // the bytes are read. Otherwise the text would run on into whatever follows the record.
    EXPECT_EQ(midi->List()->CellText(0, 4), QString(QStringLiteral("01 ")).repeated(64));
    // Cut in the ring: the counters and the rows before the cut are new.
    Deliver(Log(24, 0, 0, 0, 0, 2, { { 0, 0, 0, QByteArray::fromHex("F8") }, { 1, 0, 0, QByteArray::fromHex("FA") } }));
    Deliver(Log(24, 7, 0, 0, 0, 2, { { 0, 0, 0, QByteArray::fromHex("FC") }, { 1, 0, 0, QByteArray::fromHex("FE") } })
                .left(32 + 72 + 40));
    // The head takes 32 bytes and an entry 72, so the cut at 144 bytes falls 40 bytes into the
    // second entry. Row 0 changes from Clock to Stop, and row 1 keeps Start from the message
    // before.
    EXPECT_EQ(midi->ReceivedText()->text(), QStringLiteral("7"));
    EXPECT_EQ(midi->List()->CellText(0, 3), QStringLiteral("Stop"));
    EXPECT_EQ(midi->List()->CellText(1, 3), QStringLiteral("Start"));
}

// Counters change with every message: their labels keep the size of the
// widest count, so a new count lays out nothing and every count shows whole.
TEST_F(SubpanelsAtTheDouble, ChangingCountersLayOutNothingAndRepaintOnlyTheirLabels)
{
    // Counts the layout requests sent to the widget it watches. Returning false lets each event go
    // on to the widget, so watching does not change what the layout does.
    struct LayoutRequests : QObject
    {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            count += event->type() == QEvent::LayoutRequest ? 1 : 0;
            return false;
        }
    };
    const struct
    {
        const char *kind;
        qint64 slot;
        quint8 module;
        // These are functions so that a sub-panel and its labels are looked up when their case
        // runs, after its message was delivered, and not while the table is built. The DMX message
        // sends 1 + n % 513 slots, which keeps the count between 1 and 513 and the shown channels
        // between 0 and 512 for any n.
        std::function<QByteArray(quint32 count)> message;
        std::function<MVEditorPanel *()> subpanel;
        std::function<QList<QLabel *>()> labels;
    } cases[] = {
        { "DMX", 0, 8, [](quint32 n) { return DMX(1, 0, n, quint16(1 + n % 513), QByteArray(513, '\x01')); },
          [&] { return monitor->dmxSubpanel(); },
          [&] { return QList<QLabel *> { monitor->dmxSubpanel()->PacketCountField(),
                                         monitor->dmxSubpanel()->ChannelsField() }; } },
        { "MIDI", 1, 0, [](quint32 n) { return Log(24, n, n / 3, n / 7, 0, 0, {}); },
          [&] { return monitor->midiSubpanel(); },
          [&] { return QList<QLabel *> { monitor->midiSubpanel()->ReceivedText(), monitor->midiSubpanel()->SentText(),
                                         monitor->midiSubpanel()->ErrorsText() }; } },
        { "serial", 3, 0, [](quint32 n) { return Log(23, n, n / 3, n / 7, 0, 0, {}); },
          [&] { return monitor->serialSubpanel(); },
          [&] { return QList<QLabel *> { monitor->serialSubpanel()->ReceivedText(),
                                         monitor->serialSubpanel()->SentText(),
                                         monitor->serialSubpanel()->ErrorsText() }; } },
    };
    for (const auto &c : cases) {
        Pick(c.slot, c.module);
        // This message brings up the sub-panel, and processing events lets its first layout and
        // paint finish. The counters go on afterwards, so they see nothing but the effect of the
        // counts that follow.
        Deliver(c.message(7));
        ASSERT_TRUE(c.subpanel()) << c.kind;
        QCoreApplication::processEvents();
        LayoutRequests requests;
        c.subpanel()->installEventFilter(&requests);
        // A new count repaints its label, and nothing of the form beneath it.
        PaintCounter beneath(c.subpanel());
        // One counter serves the labels of the case together, so paints is their sum. The other
        // counter, beneath, watches the form itself.
        PaintCounter counts;
        for (QLabel *label : c.labels())
            label->installEventFilter(&counts);
        // The counts run from one digit to ten and back to 0, so both a growing and a shrinking
        // text are tried. Events are processed after each one so that a layout request caused by
        // it would be delivered and counted.
        for (const quint32 n : { 8u, 99u, 12345u, 987654321u, 4294967295u, 0u }) {
            Deliver(c.message(n));
            QCoreApplication::processEvents();
            for (QLabel *label : c.labels())
                EXPECT_GE(label->width(), label->sizeHint().width()) << c.kind << " " << n << " " << label->text().toStdString();
        }
        // No layout request may reach the form, but that would also hold if nothing had been
        // updated. The check that the labels were painted at all rules this out.
        EXPECT_EQ(requests.count, 0) << c.kind;
        EXPECT_GT(counts.paints, 0) << c.kind;
        // Qt paints the parent under a child that does not fill its own background. Paint on the
        // form within a label's rectangle would mean that the label had stopped doing so.
        for (QLabel *label : c.labels())
            EXPECT_FALSE(beneath.painted.intersects(label->geometry()))
                << c.kind << " " << label->objectName().toStdString();
        // The counters are locals of this pass of the loop, so they come off the widgets before
        // they go out of scope.
        c.subpanel()->removeEventFilter(&requests);
        c.subpanel()->removeEventFilter(&beneath);
        for (QLabel *label : c.labels())
            label->removeEventFilter(&counts);
    }
}

TEST_F(SubpanelsAtTheDouble, SerialTrafficAndCounters)
{
    // The text is the bytes in hex, then the same bytes as characters in brackets. 20 to 7E are
    // printable and stay as they are; 0D, 0A, 7F, 1F and 00 become dots.
    EXPECT_EQ(IOSerialSubpanel::DataText(QByteArray::fromHex("48656C6C6F0D0A")), QStringLiteral("48 65 6C 6C 6F 0D 0A (Hello..)"));
    EXPECT_EQ(IOSerialSubpanel::DataText(QByteArray::fromHex("207E7F1F00")), QStringLiteral("20 7E 7F 1F 00 ( ~...)"));
    Pick(3, 0);
    // Three entries from place 62 on are read from 62, 63 and 0. The second has direction 255,
    // which counts as input, and length 0, which shows as a receive error.
    Deliver(Log(23, 1234567, 0, 12, 62, 3,
                { { 62, 0, 0, QByteArray::fromHex("48690D") }, { 63, 0, 255, {}, 0 },
                  { 0, 0, 1, QByteArray::fromHex("41") } }));
    IOSerialSubpanel *serial = monitor->serialSubpanel();
    ASSERT_TRUE(serial);
    EXPECT_EQ(serial->ReceivedText()->text(), QStringLiteral("1,234,567"));
    EXPECT_EQ(serial->SentText()->text(), QStringLiteral("0"));
    EXPECT_EQ(serial->MostRecentLabel()->text(), QStringLiteral("Most Recent 3 Messages (latest on top):"));
    const QString never = QStringLiteral("Never");
    EXPECT_EQ(Row(serial->List(), 0), QStringList({ never, "Output", "48 69 0D (Hi.)" }));
    EXPECT_EQ(Row(serial->List(), 1), QStringList({ never, "Input", "Receive Error" }));
    EXPECT_EQ(Row(serial->List(), 2), QStringList({ never, "Input", "41 (A)" }));
    // RS-232 after RS-485: the same sub-panel; a count past the ring wraps.
    Deliver(Log(22, 0, 0, 0, 0, 66, { { 0, 0, 0, QByteArray("a") }, { 1, 0, 0, QByteArray("b") } }));
    EXPECT_EQ(monitor->serialSubpanel(), serial);
    // A count of 66 is more than the 64 places, and the list does make 66 rows. Row 64 reads place
    // 0 again and row 65 place 1, so the first two entries come up a second time. Reading must
    // wrap for each row, or it would run past the ring.
    ASSERT_EQ(serial->List()->RowCount(), 66);
    EXPECT_EQ(serial->List()->CellText(64, 2), QStringLiteral("61 (a)"));
    EXPECT_EQ(serial->List()->CellText(65, 2), QStringLiteral("62 (b)"));
}

TEST_F(SubpanelsAtTheDouble, ReceiveErrorsAreRedInEveryLetterCase)
{
    // The painted colour: drawn into an image and looked up.
    Pick(3, 0);
    Deliver(Log(22, 0, 0, 0, 0, 1, { { 0, 0, 0, {}, 0 } }));
    SuperListBox *list = monitor->serialSubpanel()->List();
    // The cell painter is called directly below, so it has to be set first.
    ASSERT_TRUE(list->handlers.PaintCellText);
    for (const QString &text : { QStringLiteral("Receive Error"), QStringLiteral("receive error") }) {
        // Writing the text straight into the cell shows that the painter judges by the cell's text
        // and not by the log record, which stays the same throughout.
        list->setCellText(0, 2, text);
        // The image is declared before the painter on it, so the painter is destroyed first. A
        // QPainter must not outlive the device it draws on.
        QImage image(300, 20, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter g(&image);
        ASSERT_TRUE(list->handlers.PaintCellText(&g, 0, 2, 2, 14, false));
        // The painter's pen is read after the call, so the handler has to leave its colour set. It
        // returns true for an error and false for ordinary data, which the last check below
        // covers.
        EXPECT_EQ(g.pen().color(), ColorExtensions::UIColor(40)) << text.toStdString();
    }
    list->setCellText(0, 2, QStringLiteral("41 (A)"));
    QImage image(300, 20, QImage::Format_ARGB32);
    QPainter g(&image);
    EXPECT_FALSE(list->handlers.PaintCellText(&g, 0, 2, 2, 14, false));
}

TEST_F(SubpanelsAtTheDouble, RelayStates)
{
    Pick(5, 0);
    // A record holds the state, the time it last opened and the time it last closed. Any non-zero
    // state is closed, hence the 255. Three records are sent and the list still shows four rows,
    // the last one open with no times.
    Deliver(Relays({ { 0, 1, 0 }, { 1, 0, 2 }, { 255, 0, 0 } }));
    IORelaySubpanel *relays = monitor->relaySubpanel();
    ASSERT_TRUE(relays);
    ASSERT_EQ(relays->List()->RowCount(), 4);
    const QString one = IOModuleViewPanel::MakeDateString(quint32(1));
    EXPECT_EQ(Row(relays->List(), 0), QStringList({ "1", "Open", one, "Never" }));
    EXPECT_EQ(Row(relays->List(), 1), QStringList({ "2", "Closed", "Never", IOModuleViewPanel::MakeDateString(quint32(2)) }));
    EXPECT_EQ(Row(relays->List(), 2), QStringList({ "3", "Closed", "Never", "Never" }));
    EXPECT_EQ(Row(relays->List(), 3), QStringList({ "4", "Open", "Never", "Never" }));
    relays->List()->setSelectedRow(2);
    // The cut falls inside the second relay's record. Relay 1 is read and closes. Relay 2 would
    // have become open in the whole message, so its "Closed" shows that the old row was kept. The
    // selection made above must also survive the update.
    Deliver(Relays({ { 1 } }).left(16 + 8 + 12 + 6));
    EXPECT_EQ(relays->List()->CellText(0, 1), QStringLiteral("Closed"));
    EXPECT_EQ(relays->List()->CellText(1, 1), QStringLiteral("Closed"));
    EXPECT_EQ(monitor->relaySubpanel(), relays);
    EXPECT_EQ(relays->List()->selectedRow(), 2);
}

TEST_F(SubpanelsAtTheDouble, StationRowsBoundsAndColours)
{
    // The threshold belongs to the third port in the list, which is slot 2, the one picked next.
    // The other ports give none, which the five-wire part below relies on for the default of 1800.
    host->UpdateShowConfig("dmx = { ports = ( { }, { }, { threshold = 1500; } ); };\n");
    Pick(2, 7);
    const quint32 seen = quint32(QDateTime(QDate(2026, 1, 15), QTime(8, 0), Qt::UTC).toSecsSinceEpoch());
    // The flags decide whether a station is listed and how: 0x03 is active, 0x02 is listed but
    // offline, and 0x01 without the other bit is left out, so four records give three rows.
    // Station 64 has a time of 99 but neither a pressed button nor an error, so those cells stay
    // "-".
    Deliver(Stations({ { 2, 0x03, 0, 0, 10051, 0, 0, 0, seen, 2400, 1200 },
                       { 5, 0x02, 8, 3, 10199, 4, seen, seen, seen, 2300, 1350 },
                       { 64, 0x03, 6, 0, 10124, 0, 99, 0, 0, 0, 0 },
                       { 9, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0 } }));
    IOStationSubpanel *stations = monitor->stationSubpanel();
    ASSERT_TRUE(stations);
    EXPECT_EQ(stations->ProtocolField()->text(), QStringLiteral("2-Wire Station Bus"));
    EXPECT_EQ(stations->ThresholdField()->text(), QStringLiteral("1500"));
    EXPECT_TRUE(stations->CalibrateButton()->isVisible());
    EXPECT_TRUE(stations->ThresholdLabel()->isVisible());
    EXPECT_EQ(stations->shownColumns(), 7);
    // The bounds are those common to the calibrated stations: the highest low, max(1200, 1350),
    // and the lowest high, min(2400, 2300). Station 64 has zeroes for both and must be passed
    // over, or the upper bound would drop to 0. With no calibrated station at all, as on the
    // five-wire bus below, they are 0 and 4096.
    EXPECT_EQ(stations->trimLow, 1350);
    EXPECT_EQ(stations->trimHigh, 2300);
    ASSERT_EQ(stations->List()->RowCount(), 3);
    const QString at8 = IOModuleViewPanel::MakeDateString(seen);
    EXPECT_EQ(Row(stations->List(), 0), QStringList({ "2", "Active", "Brevond", at8, "-", "-", "1200|2400" }));
    EXPECT_EQ(Row(stations->List(), 1), QStringList({ "5", "Offline", "8 Button Quarn", at8, "#3 @ " + at8,
                                                      "4 @ " + at8, "1350|2300" }));
    EXPECT_EQ(Row(stations->List(), 2), QStringList({ "64", "Active", "6 Button KPX-204", "Never", "-", "-", "-" }));
    EXPECT_EQ(IOStationSubpanel::ModelText(10150), QStringLiteral("Brevond"));
    EXPECT_EQ(IOStationSubpanel::ModelText(10099), QStringLiteral("Quarn"));
    EXPECT_EQ(IOStationSubpanel::ModelText(12345), QStringLiteral("Unknown"));

    // Colours.
    const QColor red = ColorExtensions::UIColor(40);
    EXPECT_EQ(stations->CellColor(1, 1, "Offline"), red);
    EXPECT_EQ(stations->CellColor(1, 3, at8), red);
    // Row 0 has the same text as row 1 but no colour. The red of Last Seen comes from the row's
    // station being offline and not from the text, so CellColor needs the right row. An invalid
    // colour means that none is set for the cell.
    EXPECT_FALSE(stations->CellColor(0, 3, at8).isValid());
    EXPECT_EQ(stations->CellColor(1, 5, "4 @ x"), red);
    EXPECT_FALSE(stations->CellColor(0, 5, "-").isValid());
    // In the calibration column the state texts have colours of their own, whatever row they are
    // asked for.
    EXPECT_EQ(stations->CellColor(0, 6, "error"), red);
    EXPECT_EQ(stations->CellColor(0, 6, "Calibrating"), ColorExtensions::UIColor(41));
    EXPECT_EQ(stations->CellColor(0, 6, "Starting"), ColorExtensions::UIColor(41));
    EXPECT_EQ(stations->CellColor(0, 6, "Waiting"), ColorExtensions::UIColor(37));
    // The width is the distance between the two bounds, here 2300 - 1350 = 950. The steps lie just
    // above 500 and just above 100: 501 is still colour 38, 500 and 101 are 41, and 100 and below
    // is 40, the red of an error.
    const struct
    {
        qint64 width;
        int color;
    } windows[] = { { 950, 38 }, { 501, 38 }, { 500, 41 }, { 101, 41 }, { 100, 40 }, { 0, 40 } };
    for (const auto &w : windows)
        EXPECT_EQ(IOStationSubpanel::WindowColor(w.width), ColorExtensions::UIColor(w.color)) << w.width;

    // A five-wire bus: no threshold row, no calibrate button, six columns; the default threshold.
    Pick(0, 1);
    Deliver(Stations({ { 3, 0x03 } }));
    EXPECT_EQ(monitor->stationSubpanel(), stations);
    EXPECT_EQ(stations->ProtocolField()->text(), QStringLiteral("5-Wire Station Bus"));
    EXPECT_FALSE(stations->CalibrateButton()->isVisible());
    EXPECT_FALSE(stations->ThresholdField()->isVisible());
    EXPECT_EQ(stations->shownColumns(), 6);
    // The threshold text is set even while its field is hidden, so it can be checked here.
    EXPECT_EQ(stations->ThresholdField()->text(), QStringLiteral("1800"));
    EXPECT_EQ(stations->trimLow, 0);
    EXPECT_EQ(stations->trimHigh, 4096);
    // A station message cut short changes nothing.
    Deliver(Stations({ { 3, 0x03 }, { 4, 0x03 } }).left(2071));
    // The cut message listed two stations. Unlike the channel, relay and log messages, which give
    // up the rows before the cut, a station message is taken whole or not at all.
    EXPECT_EQ(stations->List()->RowCount(), 1);
}

// The device repeats its records in every message: a cell is made again only
// when its part of a station's record (or the day its times are shown for)
// changed, and then shows what a new list would show.
TEST_F(SubpanelsAtTheDouble, AStationCellIsMadeAgainOnlyWhenItsPartOfTheRecordChanged)
{
    QDateTime now(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);
    // The clock reads now by reference, so a step that changes now moves the day for the monitor
    // as well. The hook is taken off at the end, before now goes out of scope.
    SystemHooks::SetClock([&] { return now; });
    Pick(2, 7);
    const quint32 seen = quint32(QDateTime(QDate(2026, 1, 15), QTime(8, 0), Qt::UTC).toSecsSinceEpoch());
    QList<Station> records = { { 2, 0x03, 0, 0, 10199, 0, 0, 0, seen, 2400, 1200 },
                               { 5, 0x03, 0, 0, 10051, 0, 0, 0, seen, 2300, 1350 } };
    Deliver(Stations(records));
    IOStationSubpanel *stations = monitor->stationSubpanel();
    ASSERT_TRUE(stations);
    auto at = [](quint32 time) { return IOModuleViewPanel::MakeDateString(time); };
    // The steps build on one another: each changes the records left by the step before and expects
    // the whole of row 0. Buttons and model share one cell, as do the last press and its button,
    // and the errors and their time, so a change to either or both costs one text. Going offline
    // also costs one, since Last Seen changes its colour but not its text.
    const struct
    {
        const char *change;
        std::function<void()> apply;
        qint64 made;
        // The expected row is a function because MakeDateString depends on the day the clock
        // shows. It is called after the step was applied, so its times are written for the same
        // day as the cells.
        std::function<QStringList()> row0;
    } steps[] = {
        { "the same records", [] {}, 0, [&] { return QStringList({ "2", "Active", "Quarn", at(seen), "-", "-", "1200|2400" }); } },
        { "Last Seen", [&] { records[0].lastSeen = seen + 61; }, 1,
          [&] { return QStringList({ "2", "Active", "Quarn", at(seen + 61), "-", "-", "1200|2400" }); } },
        { "status", [&] { records[0].flags = 0x02; }, 1,
          [&] { return QStringList({ "2", "Offline", "Quarn", at(seen + 61), "-", "-", "1200|2400" }); } },
        { "buttons", [&] { records[0].buttons = 8; }, 1,
          [&] { return QStringList({ "2", "Offline", "8 Button Quarn", at(seen + 61), "-", "-", "1200|2400" }); } },
        { "model", [&] { records[0].model = 10124; }, 1,
          [&] { return QStringList({ "2", "Offline", "8 Button KPX-204", at(seen + 61), "-", "-", "1200|2400" }); } },
        { "last press", [&] { records[0].lastPress = seen; records[0].lastButton = 3; }, 1,
          [&] { return QStringList({ "2", "Offline", "8 Button KPX-204", at(seen + 61), "#3 @ " + at(seen), "-", "1200|2400" }); } },
        { "pressed button", [&] { records[0].lastButton = 4; }, 1,
          [&] { return QStringList({ "2", "Offline", "8 Button KPX-204", at(seen + 61), "#4 @ " + at(seen), "-", "1200|2400" }); } },
        { "errors", [&] { records[0].errors = 4; records[0].lastError = seen + 1; }, 1,
          [&] { return QStringList({ "2", "Offline", "8 Button KPX-204", at(seen + 61), "#4 @ " + at(seen), "4 @ " + at(seen + 1), "1200|2400" }); } },
        { "calibration", [&] { records[0].low = 1300; }, 1,
          [&] { return QStringList({ "2", "Offline", "8 Button KPX-204", at(seen + 61), "#4 @ " + at(seen), "4 @ " + at(seen + 1), "1300|2400" }); } },
        // Station 2 goes: station 5 takes its row, whose every cell differs.
        { "another station in the row", [&] { records.removeFirst(); }, 7,
          [&] { return QStringList({ "5", "Active", "Brevond", at(seen), "-", "-", "1350|2300" }); } },
        // The next day shows the date with each time: every cell is made again.
        { "the day", [&] { now = now.addDays(1); }, 7,
          [&] { return QStringList({ "5", "Active", "Brevond", at(seen), "-", "-", "1350|2300" }); } },
    };
    for (const auto &step : steps) {
        step.apply();
        // cellTextsMade only ever counts up, so the cost of a message is the difference across its
        // delivery. In the last two steps one station is left, and a whole row is 7 texts.
        const qint64 before = stations->cellTextsMade();
        Deliver(Stations(records));
        EXPECT_EQ(stations->cellTextsMade() - before, step.made) << step.change;
        EXPECT_EQ(Row(stations->List(), 0), step.row0()) << step.change;
    }
    // Shows that the step for the day meant something: the same time reads differently on the next
    // day than on the 15th. If the two texts were equal, cells left over from the day before would
    // have passed.
    EXPECT_NE(at(seen), IOModuleViewPanel::MakeDateString(seen, QDate(2026, 1, 15)));
    // An empty function puts the clock back, so that later tests do not read the local now.
    SystemHooks::SetClock({});
}

// A quiet port repeats its log: a row is made again only when its record (or
// the day) changed.
TEST_F(SubpanelsAtTheDouble, ALogRowIsMadeAgainOnlyWhenItsRecordChanged)
{
    QDateTime now(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);
    SystemHooks::SetClock([&] { return now; });
    Pick(1, 0);
    const quint32 time = quint32(QDateTime(QDate(2026, 1, 15), QTime(8, 0), Qt::UTC).toSecsSinceEpoch());
    QList<LogEntry> entries = { { 0, time, 1, QByteArray::fromHex("903C64") },
                                { 1, time, 0, QByteArray::fromHex("B2077F") },
                                { 2, time + 1, 1, QByteArray::fromHex("F8") } };
    // Takes entries by reference, so each call sends them as the last step left them. The counters
    // and ring position stay the same, which leaves the entries and the day as the only things
    // that can cause a row to be made.
    auto deliver = [&] { Deliver(Log(24, 3, 0, 0, 0, 3, entries)); };
    deliver();
    IOMIDISubpanel *midi = monitor->midiSubpanel();
    ASSERT_TRUE(midi);
    auto at = [](quint32 t) { return IOModuleViewPanel::MakeDateString(t); };
    const struct
    {
        const char *change;
        std::function<void()> apply;
        // Counted in rows, not in cells as for the stations. A change to any part of a record
        // makes its row once, and a new day makes all three.
        qint64 made;
        std::function<QStringList()> row1;
    } steps[] = {
        { "the same log", [] {}, 0, [&] { return QStringList({ at(time), "Output", "3", "Control 7 @ 127", "B2 07 7F " }); } },
        { "an entry's bytes", [&] { entries[1].message = QByteArray::fromHex("B2087F"); }, 1,
          [&] { return QStringList({ at(time), "Output", "3", "Control 8 @ 127", "B2 08 7F " }); } },
        { "an entry's length", [&] { entries[1].length = 2; }, 1,
          [&] { return QStringList({ at(time), "Output", "3", "Control 8 @ 127", "B2 08 " }); } },
        { "an entry's direction", [&] { entries[1].isInput = 1; }, 1,
          [&] { return QStringList({ at(time), "Input", "3", "Control 8 @ 127", "B2 08 " }); } },
        { "an entry's time", [&] { entries[1].time = time + 2; }, 1,
          [&] { return QStringList({ at(time + 2), "Input", "3", "Control 8 @ 127", "B2 08 " }); } },
        { "the day", [&] { now = now.addDays(1); }, 3,
          [&] { return QStringList({ at(time + 2), "Input", "3", "Control 8 @ 127", "B2 08 " }); } },
    };
    for (const auto &step : steps) {
        step.apply();
        const qint64 before = midi->rowsMade();
        deliver();
        EXPECT_EQ(midi->rowsMade() - before, step.made) << step.change;
        EXPECT_EQ(Row(midi->List(), 1), step.row1()) << step.change;
    }
    // As for the stations, the new day must give another text for the same time, or the last step
    // would prove nothing.
    EXPECT_NE(at(time), IOModuleViewPanel::MakeDateString(time, QDate(2026, 1, 15)));
    SystemHooks::SetClock({});
}

// A busy port changes every row of its log at each message: the list hears
// of each column run once for all the rows it changed in, and of no cell that
// kept its text.
TEST_F(SubpanelsAtTheDouble, ALogTellsItsListOfEachChangedColumnRunOnce)
{
    Pick(1, 0);
    const quint32 time = 1767000000u;
    // The four notes differ only in their channels, 1 to 4. A step can then change one column in
    // several rows while the columns between keep their text.
    const QList<LogEntry> first = { { 0, time, 1, QByteArray::fromHex("903C64") },
                                    { 1, time, 1, QByteArray::fromHex("913C64") },
                                    { 2, time, 1, QByteArray::fromHex("923C64") },
                                    { 3, time, 1, QByteArray::fromHex("933C64") } };
    // Each notice as rows and columns: first row, last row, first column, last column.
    using Notice = std::array<int, 4>;
    const struct
    {
        const char *change;
        std::function<void(QList<LogEntry> &)> apply;
        // Neighbouring columns that change in the same rows come as one notice, and so do
        // neighbouring rows with the same columns. The time is column 0, and a note changes the
        // event and the hex data, columns 3 and 4. Changing both in four rows gives two notices,
        // because columns 1 and 2 lie between unchanged.
        QList<Notice> notices;
    } steps[] = {
        { "the same log", [](QList<LogEntry> &) {}, {} },
        { "every time and note",
          [&](QList<LogEntry> &entries) {
              for (LogEntry &e : entries) {
                  e.time = time + 1;
                  e.message[1] = char(0x3D);
              }
          },
          { { 0, 3, 0, 0 }, { 0, 3, 3, 4 } } },
        { "the notes of the middle rows",
          [](QList<LogEntry> &entries) {
              entries[1].message[1] = char(0x3E);
              entries[2].message[1] = char(0x3E);
          },
          { { 1, 2, 3, 4 } } },
        { "a time, then a note, a row apart",
          [&](QList<LogEntry> &entries) {
              // Row 1 keeps its texts between these two changes, so nothing can be joined across
              // it.
              entries[0].time = time + 2;
              entries[2].message[1] = char(0x3F);
          },
          { { 0, 0, 0, 0 }, { 2, 2, 3, 4 } } },
        { "each row something else",
          [&](QList<LogEntry> &entries) {
              entries[0].isInput = 0;
              entries[1].time = time + 3;
              // From 92 to 83 the channel goes from 3 to 4 and the event from Note On to Note Off,
              // and the hex data follows. Columns 2 to 4 change as one run. In the row below only
              // the velocity changes, from 100 to 101, which leaves the channel out.
              entries[2].message[0] = char(0x83);
              entries[3].message[2] = char(0x65);
          },
          { { 0, 0, 1, 1 }, { 1, 1, 0, 0 }, { 2, 2, 2, 4 }, { 3, 3, 3, 4 } } },
    };
    Deliver(Log(24, 4, 0, 0, 0, 4, first));
    IOMIDISubpanel *midi = monitor->midiSubpanel();
    ASSERT_TRUE(midi);
    SuperListBox *list = midi->List();
    ASSERT_EQ(list->RowCount(), 4);
    QList<LogEntry> entries = first;
    for (const auto &step : steps) {
        SCOPED_TRACE(step.change);
        step.apply(entries);
        // A new spy for each step, made just before the delivery, holds the notices of that one
        // message. The first two arguments of dataChanged are the top left and bottom right cells.
        QSignalSpy spy(list->listModel(), &QAbstractItemModel::dataChanged);
        Deliver(Log(24, 4, 0, 0, 0, 4, entries));
        QList<Notice> notices;
        for (const QList<QVariant> &notice : spy) {
            const auto from = notice.at(0).value<QModelIndex>(), to = notice.at(1).value<QModelIndex>();
            notices.append({ from.row(), to.row(), from.column(), to.column() });
        }
        // The comparison includes the order: by first row, then by first column.
        EXPECT_EQ(notices, step.notices);
        // The notices say where the list changed, not what it shows. Reading the rows back catches
        // a cell that changed without a correct text, and one that should have changed and was
        // passed over.
        for (int row = 0; row < 4; ++row) {
            const LogEntry &e = entries[row];
            EXPECT_EQ(Row(list, row).value(0), IOModuleViewPanel::MakeDateString(e.time)) << row;
            EXPECT_EQ(Row(list, row).value(1), e.isInput ? "Input" : "Output") << row;
            EXPECT_EQ(Row(list, row).mid(2), IOMIDISubpanel::EventTexts(e.message, int(e.message.size()))) << row;
        }
    }
}

// On a station bus Last Seen moves on in every row at once: the list hears
// of each changed column run once for all its rows.
TEST_F(SubpanelsAtTheDouble, AStationMessageTellsItsListOfEachChangedColumnRunOnce)
{
    Pick(2, 7);
    const quint32 seen = 1767000000u;
    // The stations share one Last Seen, as on a bus where they all answer, so a change to it is
    // the same column in neighbouring rows.
    QList<Station> records = { { 2, 0x03, 0, 0, 10051, 0, 0, 0, seen, 2400, 1200 },
                               { 5, 0x03, 0, 0, 10199, 0, 0, 0, seen, 2300, 1350 },
                               { 9, 0x03, 0, 0, 10199, 0, 0, 0, seen, 2200, 1300 },
                               { 12, 0x03, 0, 0, 10199, 0, 0, 0, seen, 2250, 1250 } };
    Deliver(Stations(records));
    ASSERT_TRUE(monitor->stationSubpanel());
    SuperListBox *list = monitor->stationSubpanel()->List();
    ASSERT_EQ(list->RowCount(), 4);
    using Notice = std::array<int, 4>;
    const struct
    {
        const char *change;
        std::function<void()> apply;
        QList<Notice> notices;
    } steps[] = {
        { "the same records", [] {}, {} },
        { "every Last Seen",
          [&] {
              for (Station &station : records)
                  station.lastSeen = seen + 1;
          },
          { { 0, 3, 3, 3 } } },
        { "two Last Seen and a status",
          [&] {
              // Rows 1 and 2 change in column 3 and are joined. Row 3 changes its status in column
              // 1, so it has a notice of its own. Its Last Seen takes another colour but keeps its
              // text, and no notice is sent for that.
              records[1].lastSeen = seen + 2;
              records[2].lastSeen = seen + 2;
              records[3].flags = 0x02;
          },
          { { 1, 2, 3, 3 }, { 3, 3, 1, 1 } } },
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        QSignalSpy spy(list->listModel(), &QAbstractItemModel::dataChanged);
        Deliver(Stations(records));
        QList<Notice> notices;
        for (const QList<QVariant> &notice : spy) {
            const auto from = notice.at(0).value<QModelIndex>(), to = notice.at(1).value<QModelIndex>();
            notices.append({ from.row(), to.row(), from.column(), to.column() });
        }
        EXPECT_EQ(notices, step.notices);
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(list->CellText(row, 3), IOModuleViewPanel::MakeDateString(records[row].lastSeen)) << row;
        EXPECT_EQ(list->CellText(3, 1), records[3].flags == 0x03 ? "Active" : "Offline");
    }
}

// The monitor's lists paint their plain rows without the tree view's style
// calls: the MIDI and station lists, filled (red, centred, the calibration
// painter, a selected row), look as the tree view paints them.
TEST_F(SubpanelsAtTheDouble, TheValueLabelsLookAsALabelPaintsThem)
{
    // Each value label beside a plain label of its parent, font, size and text.
    auto same = [](QLabel *label) {
        // As a child of the same parent, the plain label inherits the same palette. It is never
        // shown, which grab does not need, and being a local it leaves the parent again when the
        // comparison is done.
        QLabel plain(label->text(), label->parentWidget());
        plain.setFont(label->font());
        plain.setAutoFillBackground(true);
        plain.resize(label->size());
        return label->grab().toImage() == plain.grab().toImage();
    };
    auto check = [&](const char *kind, const QList<QLabel *> &labels) {
        TestSupport::inEachAppearance([&](const QString &look) {
            for (QLabel *label : labels) {
                EXPECT_TRUE(same(label)) << kind << " " << look.toStdString() << " " << label->text().toStdString();
                // A text the label draws itself (rich text) still shows as the label's.
                const QString kept = label->text();
                label->setText(QStringLiteral("<i>12</i>"));
                EXPECT_TRUE(same(label)) << kind << " " << look.toStdString() << " rich";
                label->setText(kept);
            }
        });
    };
    Pick(0, 8);
    Deliver(DMX(1, 0, 1234567, 513, QByteArray(513, '\x01')));
    ASSERT_TRUE(monitor->dmxSubpanel());
    IODMXSubpanel *dmx = monitor->dmxSubpanel();
    check("DMX", { dmx->PacketCountField(), dmx->ChannelsField() });
    Pick(1, 0);
    Deliver(Log(24, 4294967295u, 88, 2, 0, 0, {}));
    ASSERT_TRUE(monitor->midiSubpanel());
    IOMIDISubpanel *midi = monitor->midiSubpanel();
    check("MIDI", { midi->ReceivedText(), midi->SentText(), midi->ErrorsText() });
}

TEST_F(SubpanelsAtTheDouble, TheListsLookAsTheTreeViewPaintsThem)
{
    // The image has ratio times as many pixels each way. Setting its device pixel ratio before
    // rendering makes the list fill it; otherwise the list would be drawn at normal size in one
    // corner.
    auto picture = [](SuperListBox *list, qreal ratio) {
        QImage image(list->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        list->render(&image);
        return image;
    };
    // The rows painted straight as the tree view paints them, and a text
    // repeated in its column copied from its picture as drawing it looks
    // (in each appearance, also at twice the pixels).
    auto same = [&](SuperListBox *list) {
        // Makes two comparisons and leaves both switches on, as the next call expects. The result
        // is also returned, so that the caller's own check shows which list and selection
        // differed.
        bool alike = true;
        list->paintPlainRowsDirectly = true;
        const QImage direct = list->grab().toImage();
        list->paintPlainRowsDirectly = false;
        const QImage tree = list->grab().toImage();
        list->paintPlainRowsDirectly = true;
        EXPECT_TRUE(direct == tree) << "straight and as the tree view";
        alike = direct == tree;
        TestSupport::inEachAppearance([&](const QString &look) {
            for (const qreal ratio : { 1.0, 2.0 }) {
                list->keepRepeatedTextPictures = false;
                const QImage drawn = picture(list, ratio);
                list->keepRepeatedTextPictures = true;
                const QImage copied = picture(list, ratio);
                EXPECT_TRUE(drawn == copied) << look.toStdString() << " at " << ratio;
                alike = alike && drawn == copied;
            }
        });
        return alike;
    };
    Pick(1, 0);
    // The rows cover what the list paints in different ways: an ordinary event, a receive error in
    // red, an event with two data bytes fewer columns wide, and an entry with no time.
    Deliver(Log(24, 9, 0, 1, 0, 4,
                { { 0, 1767000000u, 1, QByteArray::fromHex("903C64") }, { 1, 1767000001u, 0, {}, 0 },
                  { 2, 1767000002u, 1, QByteArray::fromHex("C50A") }, { 3, 0, 0, QByteArray::fromHex("F8") } }));
    ASSERT_TRUE(monitor->midiSubpanel());
    SuperListBox *midi = monitor->midiSubpanel()->List();
    ASSERT_EQ(midi->RowCount(), 4);
    EXPECT_TRUE(same(midi));
    // The selected row has other colours, so it is compared again with a selection in place.
    midi->setSelectedRow(2);
    EXPECT_TRUE(same(midi));

    Pick(2, 7);
    const quint32 seen = 1767000000u;
    Deliver(Stations({ { 2, 0x03, 0, 0, 10051, 0, 0, 0, seen, 2400, 1200 },
                       { 5, 0x02, 8, 3, 10199, 4, seen, seen, seen, 2300, 1350 },
                       { 7, 0x03, 0, 0, 10051, 0, 0, 0, seen, 0, 0 },
                       { 8, 0x03, 0, 0, 10051, 0, 0, 0, seen, 0, 0 },
                       { 9, 0x03, 6, 0, 10124, 0, 0, 0, 0, 0, 0 } }));
    ASSERT_TRUE(monitor->stationSubpanel());
    SuperListBox *stations = monitor->stationSubpanel()->List();
    ASSERT_EQ(stations->RowCount(), 5);
    // The records repeat their model and their Last Seen so that there are texts to copy. The
    // count has to rise during the comparison; without that check it would also pass if no picture
    // was ever copied.
    const qint64 copiesBefore = stations->textPictureCopies();
    EXPECT_TRUE(same(stations));
    EXPECT_GT(stations->textPictureCopies(), copiesBefore);
    stations->setSelectedRow(1);
    EXPECT_TRUE(same(stations));
}

// The areas the list's rows are repainted in.
class PaintedAreas : public QObject
{
public:
    // The filter goes on the viewport, because that is the widget a scrolling view paints its rows
    // on.
    explicit PaintedAreas(QWidget *viewport)
    {
        viewport->installEventFilter(this);
    }
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Areas are added up until the caller clears them, so a repaint split over several paint
        // events still counts as one. The type is checked before the cast, which holds for paint
        // events alone.
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

TEST_F(SubpanelsAtTheDouble, AStationMessageRepaintsTheCellsThatChanged)
{
    Pick(2, 7);
    const quint32 seen = quint32(QDateTime(QDate(2026, 1, 15), QTime(8, 0), Qt::UTC).toSecsSinceEpoch());
    QList<Station> records = { { 2, 0x03, 0, 0, 10051, 0, 0, 0, seen, 2400, 1200 },
                               { 5, 0x02, 0, 0, 10199, 0, 0, 0, seen, 2300, 1350 },
                               { 9, 0x03, 0, 0, 10199, 0, 0, 0, seen, 2200, 1300 } };
    Deliver(Stations(records));
    SuperListBox *list = monitor->stationSubpanel()->List();
    ASSERT_EQ(list->RowCount(), 3);
    // The window's first exposure repaints it whole; a loaded machine may bring it late.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window(), TestSupport::kProgramWaitMs));
    QCoreApplication::processEvents();
    PaintedAreas areas(list->viewport());
    // A repaint of the whole list from outside the message (a late exposure
    // on a loaded machine) says nothing of what the message repainted: the
    // change is then made again from the records before it.
    QList<Station> shown = records;
    // Delivers the change, waits for a paint and returns the area painted. Up to three attempts
    // are made while the whole list was painted, each going back to the shown records first. The
    // third result is returned whatever it covers, so a list that really repaints whole for each
    // message still fails the checks.
    auto paintedAfter = [&](const QList<Station> &changed, bool partOfTheList = true) {
        for (int attempt = 0;; ++attempt) {
            areas.painted = QRegion();
            Deliver(Stations(changed));
            EXPECT_TRUE(QTest::qWaitFor([&] { return !areas.painted.isEmpty(); }, TestSupport::kProgramWaitMs));
            if (!partOfTheList || attempt == 2 || !areas.painted.contains(list->viewport()->rect()))
                break;
            // The area is cleared before going back, so that the wait below ends on the repaint of
            // the old records and not on the paint already seen.
            areas.painted = QRegion();
            Deliver(Stations(shown));
            static_cast<void>(
                QTest::qWaitFor([&] { return !areas.painted.isEmpty(); }, TestSupport::kProgramWaitMs));
        }
        // The records just delivered become the ones a later call goes back to.
        shown = changed;
        return areas.painted;
    };

    // A later Last Seen: that cell alone.
    records[0].lastSeen = seen + 1;
    QRegion painted = paintedAfter(records);
    EXPECT_TRUE(painted.intersects(list->CellRect(0, 3)));
    EXPECT_FALSE(painted.intersects(list->CellRect(0, 6)));
    EXPECT_FALSE(painted.intersects(list->CellRect(1, 3)));
    EXPECT_FALSE(painted.intersects(list->CellRect(2, 3)));

    // Back online: the status and the Last Seen cell it colours.
    records[1].flags = 0x03;
    painted = paintedAfter(records);
    EXPECT_TRUE(painted.intersects(list->CellRect(1, 1)));
    EXPECT_TRUE(painted.intersects(list->CellRect(1, 3)));
    EXPECT_FALSE(painted.intersects(list->CellRect(0, 3)));

    // Other bounds: every calibration cell, though the other rows' texts stay.
    records[0].low = 1400;
    painted = paintedAfter(records, false);
    EXPECT_EQ(monitor->stationSubpanel()->trimLow, 1400);
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(painted.intersects(list->CellRect(row, 6))) << row;
}

TEST_F(SubpanelsAtTheDouble, ChangedRunsCloseTogetherRepaintAsOneRectangle)
{
    Pick(1, 0);
    const quint32 seen = quint32(QDateTime(QDate(2026, 1, 15), QTime(8, 0), Qt::UTC).toSecsSinceEpoch());
    // Every entry at a step, one entry's time and another's event a step further.
    auto log = [&](quint32 step, int laterTime = -1, int laterEvent = -1) {
        QList<LogEntry> entries;
        for (int i = 0; i < 8; ++i)
            entries << LogEntry { i, seen + quint32(i) + step + (i == laterTime ? 100 : 0), 1,
                                  QByteArray::fromHex("903C") + char(1 + step + (i == laterEvent ? 1 : 0)) };
        return Log(24, 100, 0, 0, 0, 8, entries);
    };
    Deliver(log(0));
    ASSERT_TRUE(monitor->midiSubpanel());
    SuperListBox *list = monitor->midiSubpanel()->List();
    ASSERT_EQ(list->RowCount(), 8);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window(), TestSupport::kProgramWaitMs));
    QCoreApplication::processEvents();
    PaintedAreas areas(list->viewport());
    auto paintedAfter = [&](const QByteArray &message) {
        areas.painted = QRegion();
        Deliver(message);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !areas.painted.isEmpty(); }, TestSupport::kProgramWaitMs));
        return areas.painted;
    };

    // Every entry's time and event: the Time and the Event and Hex Data runs, one rectangle over all rows.
    QRegion painted = paintedAfter(log(1));
    // Columns 0 and 3 to 4 changed in all eight rows. The two runs are close enough that one
    // rectangle is painted over both, taking in the unchanged columns between.
    EXPECT_EQ(painted.rectCount(), 1);
    for (int row = 0; row < 8; ++row)
        for (const int column : { 0, 3, 4 })
            EXPECT_TRUE(painted.contains(list->CellRect(row, column))) << row << " " << column;

    // One entry's time and another's event, rows apart: each cell alone.
    painted = paintedAfter(log(1, 0, 7));
    // The row is found by its text: row 0 has time seen + 0 + 1 + 100, which is seen + 101.
    const int timeRow = list->FindRowByName(IOModuleViewPanel::MakeDateString(seen + 101), 0);
    ASSERT_GE(timeRow, 0);
    EXPECT_TRUE(painted.intersects(list->CellRect(timeRow, 0)));
    // Column 1 lies between the changed time and the changed event. A single rectangle around
    // those two distant cells would cross it, so an untouched column 1 shows that they were
    // painted apart.
    for (int row = 0; row < 8; ++row)
        EXPECT_FALSE(painted.intersects(list->CellRect(row, 1))) << row;
}

} // namespace
