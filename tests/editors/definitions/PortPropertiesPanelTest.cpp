// The output and serial port panels offscreen, driven as the stations editor
// drives them: records shown, refilled and refused, the user's edits written
// into the record with one DataChanged each, the hub protocol's fixed rate and
// format, the option bits, and stored values no menu row carries.
#include "../FormInput.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/help/HelpRegionControl.h"
#include "editor/lists/ResourceListBox.h"
#include "editors/definitions/OutputPropertiesPanel.h"
#include "editors/definitions/PortPropertiesPanel.h"
#include "show/records/OutputResource.h"
#include "show/records/PortResource.h"

#include <QLabel>
#include <QTest>

namespace {

using namespace FormInput;

QVariant Data(const ResourcePtr &record)
{
    return ResourceListBox::RowResource(record);
}

std::shared_ptr<PortResource> MakePort(qint64 id, qint64 protocol, qint64 baud, qint64 format, qint64 flags)
{
    auto port = std::make_shared<PortResource>(id);
    port->valid = true;
    port->name = QStringLiteral("COM%1").arg(id);
    port->rxProtocol = protocol;
    port->baud = baud;
    port->format = format;
    port->flags = flags;
    return port;
}

template <class Panel>
class HostedPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        panel.show();
        // The host answers every DataChanged with refresh by showing the record again.
        QObject::connect(&panel, &Panel::DataChanged, &panel, [this](const ResourcePtr &record, bool refresh) {
            changes << refresh;
            records << record;
            if (refresh)
                panel.CopyToFields(QVariant(), true);
        });
    }
    void Show(const ResourcePtr &record)
    {
        panel.CopyToFields(Data(record), false);
        changes.clear();
        records.clear();
    }

    Panel panel;
    QList<bool> changes;
    QList<ResourcePtr> records;
};

using OutputPanel = HostedPanel<OutputPropertiesPanel>;
using PortPanel = HostedPanel<PortPropertiesPanel>;

TEST_F(OutputPanel, ShowsTheNameAndWritesEveryKeystroke)
{
    EXPECT_EQ(panel.TitleLabel()->text(), QStringLiteral("Output"));
    EXPECT_EQ(panel.NameHelpRegion()->uri(), QStringLiteral("output-name"));
    auto output = std::make_shared<OutputResource>(3);
    output->name = QStringLiteral("Fog");
    Show(output);
    EXPECT_EQ(panel.TitleLabel()->text(), QStringLiteral("Output 3"));
    EXPECT_EQ(panel.NameField()->text(), QStringLiteral("Fog"));
    EXPECT_TRUE(panel.NameField()->isEnabled());

    Type(panel.NameField(), QStringLiteral("Haze"));
    EXPECT_EQ(output->name.text(), QStringLiteral("Haze"));
    EXPECT_EQ(changes, QList<bool>({ true, true, true, true })) << "one DataChanged per keystroke";
    EXPECT_EQ(records.last(), output);
    Type(panel.NameField(), QString());
    EXPECT_EQ(output->name.text(), QString()) << "an empty name is kept";

    // No host attached: the record is still written.
    OutputPropertiesPanel alone;
    alone.show();
    auto second = std::make_shared<OutputResource>(4);
    alone.CopyToFields(Data(second), false);
    Type(alone.NameField(), QStringLiteral("X"));
    EXPECT_EQ(second->name.text(), QStringLiteral("X"));
}

TEST_F(OutputPanel, TheSameRecordKeepsTheCaretARefreshReadsTheHeldRecordAndAStrangerIsRefused)
{
    auto output = std::make_shared<OutputResource>(2);
    output->name = QStringLiteral("Strobe");
    Show(output);
    panel.NameField()->setCursorPosition(2);

    // An equal copy (same number and image) leaves the caret alone and is
    // the record held: what is typed next lands in it, as in the host's row
    // (a Revert hands over such a copy).
    auto copy = std::make_shared<OutputResource>(2);
    copy->name = QStringLiteral("Strobe");
    panel.CopyToFields(Data(copy), false);
    EXPECT_EQ(panel.output(), copy);
    EXPECT_EQ(panel.NameField()->cursorPosition(), 2);
    output = copy;

    // A refresh looks at the held record only.
    auto other = std::make_shared<OutputResource>(9);
    other->name = QStringLiteral("Other");
    output->name = QStringLiteral("Changed");
    panel.CopyToFields(Data(other), true);
    EXPECT_EQ(panel.NameField()->text(), QStringLiteral("Changed"));
    EXPECT_EQ(panel.TitleLabel()->text(), QStringLiteral("Output 2"));

    // Another kind of record is refused; nothing changes.
    EXPECT_ANY_THROW(panel.CopyToFields(Data(MakePort(1, 0, 9600, 0, 0)), false));
    EXPECT_EQ(panel.output(), output);
    EXPECT_EQ(panel.NameField()->text(), QStringLiteral("Changed"));

    // Cleared: the field is disabled and empty, the record and title stay.
    panel.ClearFields();
    EXPECT_FALSE(panel.NameField()->isEnabled());
    EXPECT_EQ(panel.NameField()->text(), QString());
    EXPECT_EQ(panel.TitleLabel()->text(), QStringLiteral("Output 2"));
    EXPECT_EQ(panel.output(), output);
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(PortPanel, FillsByProtocol)
{
    const struct
    {
        qint64 protocol;
        bool rateAndFormat;
        bool echoEnabled;
        bool replyEnabled;
    } cases[] = {
        { 0, true, true, false }, { 1, true, true, true }, { 2, true, true, true },
        { 3, false, false, false }, { 4, true, true, false }, { 9, true, true, false },
    };
    for (const auto &c : cases) {
        // Echo and reply bits set, with a bit no box owns.
        auto port = MakePort(2, c.protocol, 9600, 8, 1 | 2 | 8);
        Show(port);
        EXPECT_EQ(panel.TitleLabel()->text(), QStringLiteral("Port 2 (COM2)")) << c.protocol;
        EXPECT_EQ(panel.NameField()->text(), QStringLiteral("COM2"));
        EXPECT_EQ(panel.ProtocolMenu()->itemIndex(), c.protocol == 9 ? -1 : c.protocol) << c.protocol;
        EXPECT_EQ(panel.BaudMenu()->isEnabled(), c.rateAndFormat) << c.protocol;
        EXPECT_EQ(panel.FormatMenu()->isEnabled(), c.rateAndFormat) << c.protocol;
        EXPECT_EQ(panel.BaudMenu()->currentText(),
                  c.rateAndFormat ? QStringLiteral("9,600 bps") : QStringLiteral("38,400 bps"))
            << c.protocol;
        EXPECT_EQ(panel.FormatMenu()->currentText(),
                  c.rateAndFormat ? QStringLiteral("7-E-1") : QStringLiteral("8-N-1 (Default)"))
            << c.protocol;
        EXPECT_EQ(panel.EchoCheckbox()->isEnabled(), c.echoEnabled) << c.protocol;
        EXPECT_EQ(panel.EchoCheckbox()->selected(), c.echoEnabled) << c.protocol;
        EXPECT_EQ(panel.ReplyCheckbox()->isEnabled(), c.replyEnabled) << c.protocol;
        EXPECT_EQ(panel.ReplyCheckbox()->selected(), c.replyEnabled) << c.protocol;
        EXPECT_EQ(port->StringValue(), MakePort(2, c.protocol, 9600, 8, 11)->StringValue())
            << "filling writes nothing";
    }
    EXPECT_TRUE(changes.isEmpty()) << "showing a port raises no DataChanged";
}

TEST_F(PortPanel, TheMenusOfferTheirRowsInOrder)
{
    QStringList baud;
    for (int row = 0; row < panel.BaudMenu()->count(); ++row)
        baud << panel.BaudMenu()->itemText(row);
    EXPECT_EQ(baud, QStringList({ "300 bps", "600 bps", "1,200 bps", "2,400 bps", "4,800 bps", "9,600 bps",
                                  "14,400 bps", "19,200 bps", "28,800 bps", "31,250 bps", "38,400 bps", "57,600 bps",
                                  "115,200 bps", "230,400 bps", "250,000 bps" }));
    QStringList protocols;
    for (int row = 0; row < panel.ProtocolMenu()->count(); ++row)
        protocols << panel.ProtocolMenu()->itemText(row);
    EXPECT_EQ(protocols, QStringList({ "None", "-", "Dravish in [Brackets]", "Dravish with CR/LF", "-",
                                       "Opalink Hub Protocol", "-", "Use For Plugins" }));
    QList<qint64> formats;
    for (int row = 0; row < panel.FormatMenu()->count(); ++row)
        if (!panel.FormatMenu()->IsSeparatorRow(row))
            formats << panel.FormatMenu()->RowTag(row);
    EXPECT_EQ(formats, QList<qint64>({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 }));
    QStringList uris;
    for (HelpRegionControl *help : panel.HelpRegions())
        uris << help->uri();
    EXPECT_EQ(uris, QStringList({ "port-name", "port-protocol", "port-baud", "port-format", "port-echo",
                                  "port-reply" }));
}

TEST_F(PortPanel, TheHubProtocolFixesRateAndFormatAndNoneRestoresNothing)
{
    auto port = MakePort(1, 0, 9600, 8, 1);
    Show(port);
    Choose(panel.ProtocolMenu(), 3);
    EXPECT_EQ(port->rxProtocol, 3);
    EXPECT_EQ(port->baud, 38400);
    EXPECT_EQ(port->format, 0);
    EXPECT_EQ(port->flags, 1) << "the echo bit is kept";
    EXPECT_EQ(changes, QList<bool>({ true }));
    EXPECT_FALSE(panel.BaudMenu()->isEnabled());
    EXPECT_EQ(panel.BaudMenu()->currentText(), QStringLiteral("38,400 bps"));
    EXPECT_EQ(panel.FormatMenu()->currentText(), QStringLiteral("8-N-1 (Default)"));
    EXPECT_FALSE(panel.EchoCheckbox()->isEnabled());
    EXPECT_FALSE(panel.EchoCheckbox()->selected());
    EXPECT_FALSE(panel.ReplyCheckbox()->isEnabled());

    Choose(panel.ProtocolMenu(), 0);
    EXPECT_EQ(port->baud, 38400);
    EXPECT_EQ(port->format, 0);
    EXPECT_TRUE(panel.BaudMenu()->isEnabled());
    EXPECT_TRUE(panel.EchoCheckbox()->isEnabled());
    EXPECT_TRUE(panel.EchoCheckbox()->selected()) << "the kept bit shows again";
    EXPECT_FALSE(panel.ReplyCheckbox()->isEnabled());

    // A record read with the hub protocol shows the hub's rate, keeping its own.
    auto read = MakePort(4, 3, 9600, 0, 0);
    Show(read);
    EXPECT_EQ(panel.BaudMenu()->currentText(), QStringLiteral("38,400 bps"));
    EXPECT_EQ(read->baud, 9600);
}

TEST_F(PortPanel, EveryEditRoundTripsThroughTheRecordFile)
{
    auto port = MakePort(5, 1, 9600, 0, 8 | 16);
    Show(port);
    Type(panel.NameField(), QStringLiteral("Desk"));
    Choose(panel.BaudMenu(), 115200);
    Choose(panel.FormatMenu(), 12);
    panel.EchoCheckbox()->click();
    panel.ReplyCheckbox()->click();
    EXPECT_EQ(changes.size(), 8) << "one DataChanged per edit";
    EXPECT_EQ(port->flags, 8 | 16 | 1 | 2) << "other bits survive";
    Choose(panel.ProtocolMenu(), 2);
    panel.ReplyCheckbox()->click();
    EXPECT_EQ(port->flags, 8 | 16 | 1);

    PortResource read(5);
    read.setStringValue(port->StringValue());
    EXPECT_EQ(read.name.text(), QStringLiteral("Desk"));
    EXPECT_EQ(read.baud, 115200);
    EXPECT_EQ(read.format, 12);
    EXPECT_EQ(read.rxProtocol, 2);
    EXPECT_EQ(read.flags, 8 | 16 | 1);
}

TEST_F(PortPanel, ValuesNoRowCarriesShowAsUndefinedAndStay)
{
    auto port = MakePort(3, 0, 7200, 13, 0);
    Show(port);
    EXPECT_EQ(panel.BaudMenu()->itemIndex(), -1);
    EXPECT_EQ(panel.FormatMenu()->itemIndex(), -1);
    // The popup offers the stored value; taking it writes nothing.
    panel.BaudMenu()->showPopup();
    EXPECT_EQ(panel.BaudMenu()->itemText(0), QStringLiteral("* Undefined * (7200)"));
    panel.BaudMenu()->hidePopup();
    Type(panel.NameField(), QStringLiteral("A"));
    EXPECT_EQ(port->baud, 7200);
    EXPECT_EQ(port->format, 13);
    PortResource read(3);
    read.setStringValue(port->StringValue());
    EXPECT_EQ(read.baud, 7200);
    EXPECT_EQ(read.format, 13);

    // Cleared: no rate, the tag-0 format and protocol rows, all disabled.
    panel.ClearFields();
    EXPECT_EQ(panel.BaudMenu()->itemIndex(), -1);
    EXPECT_EQ(panel.FormatMenu()->currentText(), QStringLiteral("8-N-1 (Default)"));
    EXPECT_EQ(panel.ProtocolMenu()->currentText(), QStringLiteral("None"));
    for (QWidget *control : QList<QWidget *> { panel.NameField(), panel.ProtocolMenu(), panel.BaudMenu(),
                                               panel.FormatMenu(), panel.EchoCheckbox(), panel.ReplyCheckbox() })
        EXPECT_FALSE(control->isEnabled());
    EXPECT_EQ(port, panel.port()) << "the record stays held";
}

} // namespace
