// The Dravish and JavaScript topics over the test window: what an empty group
// shows, values that read back otherwise, the legacy UDP key, case-only
// edits, the typed-address check, the keys each mode writes, and the command
// line moved to a new default playback while the show runs.
#include "CaseNames.h"
#include "GeneralFixture.h"
#include "common/colors/ColorExtensions.h"
#include "controls/containers/CollapseGroup.h"
#include "device/controller/MorvantisLink.h"
#include "device/controller/messages/CmdContext.h"
#include "settings/general/ConsoleSettingsPanel.h"

#include <QLabel>

namespace {

// Without this group a show has one playback, as the first test sees in its menu. The tests that
// need 2 to 4 as valid defaults, or 9 as one beyond the end, put it in front of their text.
const QByteArray kPlaybacks = "dmx = {\n  playbackCount = 4;\n};\n";

class ConsolePage : public GeneralFixture
{
protected:
    // Keeps the page in the member the tests read, and returns it so that they can stop at once
    // when the item did not open on the expected kind of page.
    ConsoleSettingsPanel *openConsole(const QByteArray &text, const QString &topic = QStringLiteral("Dravish"))
    {
        page = openOn<ConsoleSettingsPanel>(text, topic);
        return page;
    }
    // Dividers count as rows and come back as "-", so a comparison also fixes where they stand.
    QStringList rows(SuperPopupMenu *popup) const
    {
        QStringList texts;
        for (int row = 0; row < popup->count(); ++row)
            texts << popup->itemText(row);
        return texts;
    }
    // A refused entry keeps its text, so the text colour is the only sign of the refusal that can
    // be read from the field.
    bool rejected(SuperTextField *field) const
    {
        return field->palette().color(QPalette::Text) == ColorExtensions::UIColor(40);
    }
    // Apply, then the stored file once the reload came.
    bool applied(libconfig::Config &cfg, int loads)
    {
        // The order matters: stored waits for the queue, so the file is read after the write. The
        // second argument is the total of reloads since the test began, not those of this call, so
        // callers raise their counter with each Apply that stores. Offline there is nothing to
        // count and that part holds at once.
        apply();
        return stored(cfg) && reloaded(loads);
    }
    ConsoleSettingsPanel *page = nullptr;
};

using ConsoleLive = ConsolePage;

} // namespace

TEST_P(ConsolePage, AnEmptyGroupShowsTheDefaultsOfItsMode)
{
    ASSERT_TRUE(openConsole("", QStringLiteral("Dravish")));
    EXPECT_EQ(page->ServerModePopup()->currentText(), "Disabled");
    for (QWidget *off : std::initializer_list<QWidget *> { page->ServerFirewallPopup(), page->ServerIPField(),
                                                           page->ServerPortField(), page->ServerBannerField(),
                                                           page->ServerPasswordField(), page->ServerPromptField(),
                                                           page->UDPFirewallPopup(), page->UDPIPField() })
        EXPECT_FALSE(off->isEnabled()) << qPrintable(off->objectName());
    EXPECT_EQ(page->ServerFirewallPopup()->currentText(), "Allow from All");
    EXPECT_TRUE(page->ServerIPGroup()->isCollapsed());
    EXPECT_EQ(page->ServerPortField()->text(), "23");
    EXPECT_EQ(page->ServerBannerField()->text(), "Welcome to Morvantis ${device.serial} | Dravish Console");
    EXPECT_EQ(page->ServerPromptField()->text(), "mv-${device.name}:#");
    EXPECT_EQ(page->ServerPasswordField()->text(), "");
    EXPECT_EQ(page->ServerPasswordField()->placeholderText(), "None");
    EXPECT_EQ(page->ServerPasswordField()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(page->UDPModePopup()->currentText(), "Disabled");
    EXPECT_TRUE(page->UDPIPGroup()->isCollapsed());
    EXPECT_EQ(rows(page->DefaultPlaybackPopup()), QStringList({ "Playback 1", "-", "Live" }));
    EXPECT_EQ(page->DefaultPlaybackPopup()->currentText(), "Live");
    EXPECT_EQ(page->UDPPortValue()->text(), "52737");
    // Defaults shown for absent keys are no edit, so merely opening the item must not offer to
    // write them.
    EXPECT_FALSE(canApply());

    click(2);
    // The click changes the topic, so the page has to be fetched anew; the old pointer belongs to
    // the page just left.
    page = pageOf<ConsoleSettingsPanel>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->ServerHeading()->text(), "JavaScript Console Server:");
    EXPECT_TRUE(page->BehaviorGroup()->isCollapsed());
    EXPECT_TRUE(page->UDPGroup()->isCollapsed());
    EXPECT_EQ(page->ServerBannerField()->text(), "Welcome to Morvantis ${device.serial} | JavaScript Console");
    EXPECT_EQ(page->ServerPromptField()->text(), "mv-${device.name}:>");
    EXPECT_FALSE(canApply());
}

TEST_P(ConsolePage, AValueTheControlsCannotShowIsAnEditAndApplyWritesItsReading)
{
    const struct
    {
        const char *stored;
        const char *key;
        // What Apply writes without anything being typed. Port 99999 shows as 65535, which differs
        // from the file, so Apply is already on. Playback 9 of 4 falls back to -1, while 4 is in
        // range and is no edit. "ANY" and "Local" are recognised in spite of their case and are
        // left alone.
        const char *written; // as libconfig++ reads it back; empty: not touched
    } table[] = {
        { "ip = \"foo\"; protocol = 1;", "ip", "0.0.0.0" },
        { "port = 99999;", "port", "65535" },
        { "protocol = 7;", "protocol", "-1" },
        { "udp = 7;", "udp", "-1" },
        { "defaultPlayback = 0;", "defaultPlayback", "-1" },
        { "defaultPlayback = 9;", "defaultPlayback", "-1" },
        { "ip = \"ANY\";\n udpip = \"Local\";", "ip", "" },
        { "defaultPlayback = 4;", "defaultPlayback", "" },
    };
    // One device record serves the whole table, so the count runs on from row to row and rises
    // only for the rows that are applied.
    int loads = 0;
    for (const auto &row : table) {
        const QByteArray text = kPlaybacks + "dravish = { " + row.stored + " };\n";
        ASSERT_TRUE(openConsole(text)) << row.stored;
        const bool edit = *row.written != 0;
        EXPECT_EQ(canApply(), edit) << row.stored;
        if (edit) {
            libconfig::Config cfg;
            ASSERT_TRUE(applied(cfg, ++loads));
            const libconfig::Setting &value = cfg.lookup(std::string("dravish.") + row.key);
            // The table holds text, but the keys are partly strings and partly integers;
            // libconfig++ throws when a string setting is converted to int, so the type is asked
            // first.
            const std::string shown = value.getType() == libconfig::Setting::TypeString
                ? std::string(value.c_str())
                : std::to_string(int(value));
            EXPECT_EQ(shown, row.written) << row.stored;
            EXPECT_FALSE(canApply());
        }
        close();
    }
}

TEST_P(ConsolePage, TheEarlierUDPKeyGivesTheDefaultsAndStaysInTheFile)
{
    ASSERT_TRUE(openConsole("dravish = { udpReceive = \"10.1.2.3\"; protocol = 2; };\n"));
    EXPECT_EQ(page->UDPModePopup()->currentText(), "Enabled");
    EXPECT_EQ(page->UDPFirewallPopup()->currentText(), "Allow from IP Address");
    EXPECT_FALSE(page->UDPIPGroup()->isCollapsed());
    EXPECT_EQ(page->UDPIPField()->text(), "10.1.2.3");
    // Values derived from the old key count as the stored ones, so opening such a file is no edit.
    EXPECT_FALSE(canApply());
    type(page->ServerPortField(), QStringLiteral("2323"));
    libconfig::Config cfg;
    ASSERT_TRUE(applied(cfg, 1));
    // Only the port was typed, yet Apply also writes the derived mode and address under their own
    // keys. The old key stays beside them with its value.
    EXPECT_EQ(int(cfg.lookup("dravish.udp")), 1);
    EXPECT_STREQ(cfg.lookup("dravish.udpip"), "10.1.2.3");
    EXPECT_STREQ(cfg.lookup("dravish.udpReceive"), "10.1.2.3");
    EXPECT_EQ(int(cfg.lookup("dravish.port")), 2323);
}

TEST_P(ConsolePage, ACaseOnlyEditOfAFreeTextIsAnEditAndRevertPutsItBack)
{
    const QByteArray text =
        "dravish = {\n  protocol = 1;\n  banner = \"Hello\";\n  password = \"Secret\";\n  prompt = \"mv>\";\n};\n";
    ASSERT_TRUE(openConsole(text));
    const struct
    {
        SuperTextField *(ConsoleSettingsPanel::*field)() const;
        const char *typed;
        const char *stored;
    } table[] = {
        { &ConsoleSettingsPanel::ServerBannerField, "HELLO", "Hello" },
        { &ConsoleSettingsPanel::ServerPasswordField, "secret", "Secret" },
        { &ConsoleSettingsPanel::ServerPromptField, "MV>", "mv>" },
    };
    for (const auto &row : table) {
        // The getter is called through a member pointer, so one loop covers the three fields.
        SuperTextField *field = (page->*row.field)();
        type(field, QString::fromLatin1(row.typed));
        EXPECT_TRUE(canApply()) << row.typed;
        revert();
        EXPECT_EQ(field->text(), row.stored);
        EXPECT_FALSE(canApply());
        // Typing the stored text back is no edit.
        type(field, QString::fromLatin1(row.typed));
        type(field, QString::fromLatin1(row.stored));
        EXPECT_FALSE(canApply()) << row.stored;
    }
    EXPECT_EQ(f.show.read("show.cfg"), text);
}

TEST_P(ConsolePage, ATypedAddressMustBeFourNumbersOrApplyRefusesIt)
{
    f.hooks.recordAssertions();
    const QByteArray text = "dravish = { protocol = 1; ip = \"any\"; };\n";
    ASSERT_TRUE(openConsole(text));
    const int closed = page->height();
    choose(page->ServerFirewallPopup(), 2);
    EXPECT_FALSE(page->ServerIPGroup()->isCollapsed());
    EXPECT_GT(page->height(), closed) << "the open address row fits";
    EXPECT_EQ(panel->ScrollView()->contentHeight(), page->height()) << "and the view scrolls to the page's end";
    EXPECT_EQ(page->ServerIPField()->text(), "0.0.0.0") << "an empty field gives the empty address";
    const struct
    {
        const char *typed;
        bool accepted;
        const char *left; // the field's text once it lost the focus
    } table[] = {
        { "10.1", false, "10.1" },
        { "10.1.2.3.4", false, "10.1.2.3.4" },
        { "", false, "" },
        { "256.1.1.1", false, "256.1.1.1" },
        { "ten.0.0.1", false, "ten.0.0.1" },
        { "010.1.2.3", true, "10.1.2.3" },
        { "192.168.1.20", true, "192.168.1.20" },
    };
    int loads = 0;
    for (const auto &row : table) {
        type(page->ServerIPField(), QString::fromLatin1(row.typed));
        EXPECT_EQ(rejected(page->ServerIPField()), !row.accepted) << row.typed;
        leave(page->ServerIPField());
        EXPECT_EQ(page->ServerIPField()->text(), row.left) << row.typed;
        EXPECT_EQ(rejected(page->ServerIPField()), !row.accepted) << row.typed;
        // Taken before Apply, so that exactly one new message can be asked for in each refused
        // row. Apply must be enabled even for a refused address, since the refusal comes on the
        // press.
        const qsizetype messages = f.hooks.messages.size();
        apply();
        if (row.accepted) {
            libconfig::Config cfg;
            ASSERT_TRUE(stored(cfg) && reloaded(++loads));
            EXPECT_STREQ(cfg.lookup("dravish.ip"), row.left) << row.typed;
            // The next row starts from the stored address.
            continue;
        }
        ASSERT_EQ(f.hooks.messages.size(), messages + 1) << row.typed;
        EXPECT_TRUE(f.hooks.messages.last().text.contains(QString::fromLatin1(row.typed)));
        EXPECT_TRUE(f.hooks.messages.last().explanation.contains("IP Address"));
        EXPECT_TRUE(canApply()) << "the edit stays";
        // A write still waiting in the queue would otherwise go unseen by the comparison below.
        EXPECT_TRUE(f.host().waitForIdle());
        EXPECT_EQ(f.show.read("show.cfg"), text) << row.typed << ": nothing stored";
    }
    // A stored value that is no address is still read as before: 0.0.0.0, without a word.
    close();
    ASSERT_TRUE(openConsole("dravish = { protocol = 1; ip = \"10.1\"; };\n"));
    EXPECT_FALSE(rejected(page->ServerIPField()));
    EXPECT_EQ(page->currentIP(), "10.1.0.0");
}

TEST_P(ConsolePage, TheJavaScriptConsoleWritesItsSixKeysOnly)
{
    ASSERT_TRUE(openConsole(kPlaybacks + "javaScript = { defaultPlayback = 2; udp = 1; };\n",
                            QStringLiteral("JavaScript")));
    choose(page->ServerModePopup(), 2);
    libconfig::Config cfg;
    ASSERT_TRUE(applied(cfg, 1));
    const libconfig::Setting &group = cfg.lookup("javaScript");
    QStringList names;
    for (int i = 0; i < group.getLength(); ++i)
        names << QString::fromUtf8(group[i].getName());
    // The two keys already in the file keep their place at the front; the six that Apply writes
    // follow, the empty password among them.
    EXPECT_EQ(names, QStringList({ "defaultPlayback", "udp", "protocol", "ip", "port", "banner", "password", "prompt" }));
    EXPECT_EQ(int(cfg.lookup("javaScript.protocol")), 2);
    EXPECT_STREQ(cfg.lookup("javaScript.password"), "");
    EXPECT_FALSE(cfg.exists("dravish"));
    ASSERT_TRUE(f.show.answered());
    EXPECT_FALSE(f.commands().join(' ').contains("PSET"));
}

// Runs only with the device, since the commands it sends are the result. A command goes out only
// if the show runs, the default changes and the command line still stands on the old default;
// otherwise the line stays where it is.
TEST_P(ConsoleLive, ANewDefaultPlaybackMovesACommandLineStillOnTheOldOne)
{
    const struct
    {
        int stored;   // the applied default, -1 Live
        int contextPlayback; // where the command line stands, from 1
        bool running;
        // Tags count from 0 and the command from 1, so tag 2 sends "PSET3". 0 would be playback 1,
        // the default already stored in that row, and serves below as the mark for leaving the
        // menu alone.
        qint64 chosen; // the tag picked: n - 1 for playback n, 5 for Live
        const char *sent;
    } table[] = {
        { 1, 1, true, 2, "PSET3" },
        { 1, 1, true, 5, "PSETL" },
        { 1, 2, true, 2, "" },
        { 1, 1, false, 2, "" },
        { -1, 6, true, 1, "PSET2" }, // beyond the show's four playbacks: Live
        { 1, 1, true, 0, "" },        // no change of the default
    };
    f.host().UpdateShowConfig(kPlaybacks);
    int loads = 0;
    for (const auto &row : table) {
        const QByteArray text = kPlaybacks + "dravish = { defaultPlayback = " + QByteArray::number(row.stored)
            + ";\n  protocol = 1;\n};\n";
        ASSERT_TRUE(openConsole(text));
        f.host().active = row.running;
        // The context counts from 0: playback 1 is index 0. The 6 of the Live row becomes index 5,
        // past the four playbacks of the show.
        f.show.controller.link().context->setPlaybackIndex(quint8(row.contextPlayback - 1));
        // Apply needs some edit to be enabled, so the row without a new default changes the port
        // instead.
        if (row.chosen == 0)
            type(page->ServerPortField(), QStringLiteral("24"));
        else
            choose(page->DefaultPlaybackPopup(), row.chosen);
        // Counted after opening and choosing, so only what Apply causes is looked at.
        const qsizetype before = f.commands().size();
        libconfig::Config cfg;
        ASSERT_TRUE(applied(cfg, ++loads));
        // The command and the reload travel on connections of their own: either may come first.
        if (*row.sent) {
            EXPECT_TRUE(TestSupport::waitFor([&] { return f.commands().mid(before).contains(QLatin1String(row.sent)); }));
        }
        QStringList sent = f.commands().mid(before);
        // The reload belongs to each Apply, so it is taken out; what is left must be the one
        // expected command, or nothing.
        sent.removeAll(QStringLiteral("LOAD CONFIG"));
        EXPECT_EQ(sent.join(' '), row.sent) << row.stored << " " << row.chosen;
        close();
    }
}

INSTANTIATE_TEST_SUITE_P(LiveAndOffline, ConsolePage, ::testing::Bool(), TestSupport::liveOrOffline);
// The suite is the same class under a second name, which lets it run with true alone while the
// tests above run both ways.
INSTANTIATE_TEST_SUITE_P(Live, ConsoleLive, ::testing::Values(true), TestSupport::liveOrOffline);
