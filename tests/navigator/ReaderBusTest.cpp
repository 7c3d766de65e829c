// What a screen reader finds on the real accessibility bus, from another
// process: the program's windows on xcb with the AT-SPI bus of the case's
// own (ReaderBus), read and pressed by tests/support/bus_reader.py. The
// in-process tests read QAccessible; these read what reaches the reader.
#include "PrivateNetwork.h"
#include "ReaderBus.h"

#include <gtest/gtest.h>

namespace {

const QString kApplication = QStringLiteral("ov-reader-window");
const QString kGearWindow = QStringLiteral("Reader Window");
const QString kBrowser = QStringLiteral("Device Browser");
// Down from the browser to its Device menu, closed.
const QStringList kDeviceMenu = { QStringLiteral("menu bar=Menu bar"), QStringLiteral("menu item=Device"),
                                  QStringLiteral("popup menu=") };

class ReaderOnTheBus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
        ASSERT_TRUE(bus.error().isEmpty()) << qPrintable(bus.error());
        reader = std::make_unique<BusReader>(bus, kApplication);
        ASSERT_TRUE(reader->error().isEmpty()) << qPrintable(reader->error());
        program = std::make_unique<LineTalk>(QStringLiteral(OV_READER_WINDOW), QStringList(), bus.environment());
        ASSERT_EQ(program->next(), QStringLiteral("ready")) << qPrintable(program->errors());
    }
    void TearDown() override
    {
        if (program) {
            EXPECT_EQ(program->finish(), 0) << qPrintable(program->errors());
        }
        program.reset();
        reader.reset();
    }

    // The reader's answer, its fields a line each.
    QString Ask(const QString &command, const QString &window, const QStringList &steps)
    {
        return reader->ask(QStringList { command, window } + steps).join(u'\n');
    }

    PrivateNetwork network;
    ReaderBus bus;
    std::unique_ptr<BusReader> reader;
    std::unique_ptr<LineTalk> program;
};

} // namespace

// The gear's menu, opened by the reader's press on the gear, stands under
// the window with its items, and a press on an item runs it.
TEST_F(ReaderOnTheBus, TheGearsMenuStandsUnderItsWindowWithItsItems)
{
    ASSERT_EQ(Ask("press", kGearWindow, { QStringLiteral("filler="), QStringLiteral("push button=Options") }),
              "pressed");
    // Right under the window, not under the button or the page.
    const QStringList menu = { QStringLiteral("popup menu=Extras") };
    const QStringList items = Ask("children", kGearWindow, menu).split(u'\n');
    ASSERT_EQ(items.value(0), QStringLiteral("children")) << qPrintable(items.join(u'\n'));
    EXPECT_TRUE(items.contains(QStringLiteral("menu item=Duplicate\u2026"))) << qPrintable(items.join(u'|'));
    EXPECT_TRUE(items.contains(QStringLiteral("menu item=Refresh"))) << qPrintable(items.join(u'|'));
    ASSERT_EQ(Ask("press", kGearWindow, menu + QStringList { QStringLiteral("menu item=Refresh") }), "pressed");
    EXPECT_EQ(program->next(), QStringLiteral("triggered Refresh"));
}

// Device › Remove names each device chosen as the reader reads it with no
// menu open, and its press removes that one.
TEST_F(ReaderOnTheBus, DeviceRemoveNamesEachChoiceAndRemovesIt)
{
    for (const QString &name : { QStringLiteral("Stage"), QStringLiteral("Lobby Panel") }) {
        program->say(QStringLiteral("choose ") + name);
        ASSERT_EQ(program->next(), QStringLiteral("chosen ") + name);
        const QStringList remove = kDeviceMenu + QStringList { QStringLiteral("menu item=Remove \"%1\"\u2026").arg(name) };
        EXPECT_EQ(Ask("wait", kBrowser, remove), "found") << qPrintable(name);
    }
    ASSERT_EQ(Ask("press", kBrowser, kDeviceMenu + QStringList { QStringLiteral("menu item=Remove \"Lobby Panel\"\u2026") }),
              "pressed");
    program->say(QStringLiteral("devices"));
    EXPECT_EQ(program->next(), QStringLiteral("devices Stage"));
}
