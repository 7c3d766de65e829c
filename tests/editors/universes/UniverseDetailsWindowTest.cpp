// The universe details window alone on a show.cfg tree: which rows each
// protocol shows and where, how stored values are clamped into them, and the
// Any boxes, the output mode and the priority range as the user changes them.
#include "FormInput.h"
#include "RecordingHooks.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "editors/universes/DMXUniverseDetailsWindow.h"
#include "editors/universes/UniverseEntries.h"
#include "show/config/ShowConfig.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Entry 1 of two; entry 0 has an output address.
struct Window
{
    // Wraps the given settings as the second entry of a complete dmx group, one setting to a line.
    // The text is split at every semicolon, so a quoted value must not contain one. EXPECT is used
    // because an ASSERT, which returns, does not compile in a constructor.
    explicit Window(QByteArray entry)
    {
        entry.replace(";", ";\n");
        EXPECT_TRUE(tree.AddDataToConfig(
            "dmx = {\nuniverseCount = 2;\nuniverses = (\n{\ntx_ip = \"10.0.0.5\";\n},\n{\n" + entry
            + "}\n);\n};\n"));
        // The lambda captures this, so the window keeps reading the tree of this very object. A
        // Window must therefore stay where it was built: moving it would leave the lambda pointing
        // at the old one.
        window = std::make_unique<DMXUniverseDetailsWindow>([this] { return &tree; },
                                                            UniverseEntries::EntryPath(1));
    }
    // Declared before the window so that it is destroyed after it; the window's lambda hands out a
    // pointer to this tree.
    ShowConfig tree;
    std::unique_ptr<DMXUniverseDetailsWindow> window;
};

} // namespace

TEST(UniverseDetails, EachProtocolShowsItsRowsOnTheGrid)
{
    Window w("channels = 100; rx_protocol = 3; tx_protocol = 3;");
    DMXUniverseDetailsWindow &d = *w.window;
    d.show();
    EXPECT_EQ(d.height(), DMXUniverseDetailsWindow::kHeight);
    // Listed from top to bottom, since the index gives the expected place: row 0 at y 97, row 3,
    // the address, at 97 + 75 = 172.
    const QList<QWidget *> kinet2 = { d.TxChannelsField1(), d.TxUniverseField(),     d.TxPortMenu(),
                                      d.TxAddressField(),   d.TxChromasicCheckbox(), d.TxSyncCheckbox() };
    for (int i = 0; i < kinet2.size(); ++i) {
        EXPECT_TRUE(kinet2[i]->isVisibleTo(&d)) << i;
        EXPECT_EQ(kinet2[i]->y(), 97 + 25 * i) << i;
    }
    EXPECT_EQ(d.RxUniverseField()->y(), 97) << "level with output row 1";
    EXPECT_TRUE(d.RxPortMenu()->isVisibleTo(&d));
    EXPECT_FALSE(d.TxPriorityMenu()->isVisibleTo(&d));
    EXPECT_EQ(d.TxChannelsField2()->text(), "100") << "no further than the channels shown";
    EXPECT_EQ(d.TxAddressField()->text(), "10.0.0.5") << "the address of the entry before";

    // The rows close up for each protocol instead of keeping fixed places: the address moves from
    // 172 to 147, the third row, and the mode menu takes the second at 122.
    FormInput::Choose(d.TxProtocolMenu(), UniverseEntries::ArtNet);
    EXPECT_FALSE(d.TxChannelsField1()->isVisibleTo(&d));
    EXPECT_EQ(d.TxModeMenu()->y(), 122);
    EXPECT_EQ(d.TxAddressField()->y(), 147);
    FormInput::Choose(d.TxProtocolMenu(), UniverseEntries::Off);
    for (QWidget *control : kinet2)
        EXPECT_FALSE(control->isVisibleTo(&d));
    EXPECT_EQ(d.height(), DMXUniverseDetailsWindow::kHeight);

    Window missing("tx_protocol = 7;");
    EXPECT_EQ(missing.window->RxProtocolMenu()->itemIndex(), 0x7FFFFFFF) << "no code: the separator row";
    EXPECT_EQ(missing.window->TxProtocolMenu()->itemIndex(), -1) << "code 7: no row";
}

// Each case builds a window on one entry and reads a single control as text. The window is not
// shown, so the values must be in place once it is constructed.
TEST(UniverseDetails, StoredValuesAreClampedIntoTheirRows)
{
    struct Case
    {
        QByteArray entry;
        std::function<QString(DMXUniverseDetailsWindow &)> read;
        QString shown;
    };
    // Takes a pointer to one of the window's accessors and returns a reader for it, so that a
    // table row only has to name the control.
    const auto text = [](SuperTextField *(DMXUniverseDetailsWindow::*field)() const) {
        return [field](DMXUniverseDetailsWindow &d) {
            return (d.*field)()->text();
        };
    };
    // Reads the menu's itemIndex, which is the value tied to the row and not its position: a
    // priority of 150 reads "150". No matching row reads "-1".
    const auto tag = [](SuperPopupMenu *(DMXUniverseDetailsWindow::*menu)() const) {
        return [menu](DMXUniverseDetailsWindow &d) {
            return QString::number((d.*menu)()->itemIndex());
        };
    };
    // Joins the three menus that share one universe number, in hexadecimal. 4660 is 0x1234 and
    // reads 12:3:4; 40000 lies above the largest, 0x7FFF, and so reads 7F:F:F.
    const auto artNet = [](DMXUniverseDetailsWindow &d) {
        return QStringLiteral("%1:%2:%3")
            .arg(d.TxArtNetMenu()->currentText(), d.TxArtSubMenu()->currentText(),
                 d.TxArtUnivMenu()->currentText());
    };
    const Case table[] = {
        { "rx_protocol = 1;", text(&DMXUniverseDetailsWindow::RxUniverseField), "1" },
        { "rx_protocol = 1; rx_universe = -5;", text(&DMXUniverseDetailsWindow::RxUniverseField), "1" },
        { "rx_protocol = 1; rx_universe = 70000;", text(&DMXUniverseDetailsWindow::RxUniverseField),
          "63999" },
        { "rx_protocol = 1; rx_priority_high = 250;", tag(&DMXUniverseDetailsWindow::RxPriorityMenu2), "-1" },
        { "rx_protocol = 2; rx_universe = -2;", text(&DMXUniverseDetailsWindow::RxUniverseField), "0" },
        { "tx_protocol = 2; tx_universe = 5000000000;", text(&DMXUniverseDetailsWindow::TxUniverseField),
          "2147483647" },
        { "rx_protocol = 3; rx_port = 20;", tag(&DMXUniverseDetailsWindow::RxPortMenu), "15" },
        { "rx_protocol = 3; rx_port = 0;", tag(&DMXUniverseDetailsWindow::RxPortMenu), "0" },
        { "tx_protocol = 1;", tag(&DMXUniverseDetailsWindow::TxPriorityMenu), "150" },
        { "tx_protocol = 1; tx_priority = 250;", tag(&DMXUniverseDetailsWindow::TxPriorityMenu), "200" },
        { "tx_protocol = 4; tx_universe = 40000;", artNet, "7F:F:F" },
        { "tx_protocol = 4; tx_universe = 4660;", artNet, "12:3:4" },
        { "tx_protocol = 4; tx_mode = 1; tx_ip = \"10.1.2.3\";",
          text(&DMXUniverseDetailsWindow::TxAddressField), "(local subnet).255" },
        { "tx_protocol = 4; tx_mode = 2; tx_ip = \"255.255.255.255\";",
          tag(&DMXUniverseDetailsWindow::TxModeMenu), "0" },
        { "tx_protocol = 2; tx_ip = \"10.0.3\";", text(&DMXUniverseDetailsWindow::TxAddressField),
          "10.0.3.0" },
        { "tx_protocol = 3; tx_offset = 600;", text(&DMXUniverseDetailsWindow::TxChannelsField1), "512" },
        { "channels = 100; tx_protocol = 3; tx_offset = 300;",
          text(&DMXUniverseDetailsWindow::TxChannelsField2), "100" },
        { "channels = 700;", text(&DMXUniverseDetailsWindow::ChannelsField), "512" },
    };
    for (const Case &c : table) {
        // The constructor takes the entry by value and edits its copy, so the message below still
        // prints the text as the table has it.
        Window w(c.entry);
        EXPECT_EQ(c.read(*w.window), c.shown) << c.entry.constData();
    }
}

TEST(UniverseDetails, TheUsersChangesUpdateTheRowsAtOnce)
{
    RecordingHooks hooks;
    // An rx_universe of -1 stands for Any, and the broadcast address selects its output mode
    // without a stored tx_mode. Both address and universe fields therefore start disabled.
    Window w("rx_protocol = 2; rx_universe = -1; tx_protocol = 4; tx_ip = \"255.255.255.255\";");
    DMXUniverseDetailsWindow &d = *w.window;
    d.show();
    EXPECT_TRUE(d.RxUniverseAnyCheckbox()->selected());
    EXPECT_FALSE(d.RxUniverseField()->isEnabled());
    // Clearing Any has no earlier number to return to, as -1 was stored, so the field starts at 1.
    // Ticking it again empties the field.
    QTest::mouseClick(d.RxUniverseAnyCheckbox(), Qt::LeftButton);
    EXPECT_EQ(d.RxUniverseField()->text(), "1");
    EXPECT_TRUE(d.RxUniverseField()->isEnabled());
    QTest::mouseClick(d.RxUniverseAnyCheckbox(), Qt::LeftButton);
    EXPECT_EQ(d.RxUniverseField()->text(), "");
    EXPECT_FALSE(d.RxUniverseField()->isEnabled());

    EXPECT_FALSE(d.TxAddressField()->isEnabled());
    // The entry's own address is the broadcast one, so unicast takes up the address of entry 0.
    FormInput::Choose(d.TxModeMenu(), UniverseEntries::Unicast);
    EXPECT_EQ(d.TxAddressField()->text(), "10.0.0.5");
    EXPECT_TRUE(d.TxAddressField()->isEnabled());
    FormInput::Choose(d.TxModeMenu(), UniverseEntries::LimitedBroadcast);
    EXPECT_EQ(d.TxAddressField()->text(), "255.255.255.255");
    EXPECT_FALSE(d.TxAddressField()->isEnabled());

    // The two menus hold the low and high end of a range, and the end just chosen wins. With 150
    // to 200, choosing 100 as the high end pulls the low one down to 100; choosing 120 as the low
    // end then pushes the high one up to 120.
    FormInput::Choose(d.RxProtocolMenu(), UniverseEntries::SACN);
    FormInput::Choose(d.RxPriorityMenu1(), 150);
    EXPECT_EQ(d.RxPriorityMenu2()->itemIndex(), 200);
    FormInput::Choose(d.RxPriorityMenu2(), 100);
    EXPECT_EQ(d.RxPriorityMenu1()->itemIndex(), 100);
    FormInput::Choose(d.RxPriorityMenu1(), 120);
    EXPECT_EQ(d.RxPriorityMenu2()->itemIndex(), 120);

    // Return means nothing here; Escape closes, and closing is announced once.
    QSignalSpy closing(&d, &DMXUniverseDetailsWindow::Closing);
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    // One Escape must give exactly one signal, so a second emission while hiding would fail here.
    EXPECT_EQ(closing.count(), 1);
    // The tree still holds the 2 it was built with, although the menu was changed above. The
    // fallback of -9 makes a vanished key fail as well.
    EXPECT_EQ(w.tree.GetIntValue("dmx,universes,1,rx_protocol", -9), 2)
        << "the window never applies by itself";
}
