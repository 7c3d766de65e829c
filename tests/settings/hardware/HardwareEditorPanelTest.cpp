// The hardware settings container over the test window, live at the device
// double and offline: its rows and remembered page, which Display page a
// model gets, apply on leaving, the page heights, the model tile's marker and
// the module map; and the Audio page it hosts.
#include "CaseNames.h"
#include "HardwareFixture.h"
#include "MVHTTPSocketTestAccess.h"
#include "controls/SuperSlider.h"
#include "controls/SuperTextField.h"
#include "device/controller/messages/SystemStatus.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "editor/config/ModelEditorPanel.h"
#include "settings/hardware/AudioEditorPanel.h"
#include "settings/hardware/LCDDisplayEditorPanel.h"
#include "settings/hardware/TouchscreenEditorPanel.h"

#include <QPointer>

namespace {

// The baseline show: 8256 is 0x2040, the preferred model that connected devices are compared with,
// and 40 is the stored volume that several Audio tests start from.
const QByteArray kShow = "preferredModel = 8256;\naudio = {\n  volume = 40;\n};\n";

// The name comes from the meta-object, so it is that of the page's actual class although the
// pointer is to the base. This is how the tables tell the two Display pages apart.
QString PageClass(MVEditorPanel *page)
{
    if (!page)
        return QStringLiteral("none");
    return QString::fromLatin1(page->metaObject()->className());
}

QByteArray Status(quint16 boardID, const QList<quint8> &modules)
{
    SystemStatus status;
    status.setMessageID(WebSocketMessages::STAT);
    status.setLength(SystemStatus::Size);
    status.setBoardID(boardID);
    QByteArray bytes = status.StringValue(false);
    // Module bytes start at offset 32, one per slot, and are written over the serialised message:
    // { 20, 21 } sets bytes 32 and 33 and leaves the other slots as they were. The message must
    // reach past the last slot given.
    for (int slot = 0; slot < modules.size(); ++slot)
        bytes[32 + slot] = char(modules[slot]);
    return bytes;
}

using HardwarePanel = HardwareFixture;
// The device's own answers matter: live only.
using LiveHardwarePanel = HardwareFixture;

} // namespace

TEST_P(HardwarePanel, ListsTheRowsAndReopensTheRememberedPage)
{
    // Names are matched without regard to case, so "audio" finds row 7. The rows of the model tile
    // hold a single space as text, and the name " " selects the first of them, row 1.
    const struct
    {
        const char *remembered;
        int selected;
        const char *page;
    } table[] = {
        { "", -1, "none" },
        { " ", 1, "ModelEditorPanel" },
        { "audio", 7, "AudioEditorPanel" },
        { "Ports", 9, "PortSettingsPanel" },
        { "Nowhere", -1, "none" },
    };
    for (const auto &row : table) {
        f.host().pages().lastHardwareSubpanelName = QStringLiteral("3");
        open(kShow, QString::fromLatin1(row.remembered));
        QStringList texts;
        for (int r = 0; r < panel->SettingListBox()->RowCount(); ++r)
            texts << panel->SettingListBox()->CellText(r, 0);
        EXPECT_EQ(texts, QStringList({ "-Model", " ", " ", " ", " ", " ", "-Settings", "Audio", "Display", "Ports" }));
        EXPECT_EQ(panel->SettingListBox()->selectedRow(), row.selected) << row.remembered;
        EXPECT_EQ(PageClass(panel->ScrollView()->currentPanel()), row.page) << row.remembered;
        const bool shown = row.page != QLatin1String("none");
        // With a page shown or a name remembered the detail must be gone; just the empty name in
        // the first entry leaves the 3 in place. *row.remembered is the first character, which is
        // zero for that entry alone.
        EXPECT_EQ(f.host().pages().lastHardwareSubpanelName.isEmpty(), shown || *row.remembered)
            << row.remembered << ": a page takes the detail once, a name without a page drops it";
        if (shown) {
            EXPECT_EQ(panel->page()->parentPanel, panel);
        }
        // Takes the panel down, so that the next entry builds a new one from its own remembered
        // name.
        f.view->ShowPanel(nullptr, {});
    }
}

TEST_P(HardwarePanel, TheDisplayPageFollowsTheWindowsPreferredModel)
{
    // A missing model and 0 both get the touchscreen page, as 8256 does; 208, which is 0x00D0,
    // gets the LCD page.
    const struct
    {
        QByteArray config;
        const char *page;
    } table[] = {
        { "audio = { volume = 40; };\n", "TouchscreenEditorPanel" },
        { "preferredModel = 0;\n", "TouchscreenEditorPanel" },
        { "preferredModel = 208;\n", "LCDDisplayEditorPanel" },
        { "preferredModel = 8256;\n", "TouchscreenEditorPanel" },
    };
    for (const auto &row : table) {
        open(row.config, QStringLiteral("Display"));
        EXPECT_EQ(PageClass(panel->ScrollView()->currentPanel()), row.page) << row.config.constData();
        EXPECT_TRUE(panel->allowPanelScrolling());
        f.view->ShowPanel(nullptr, {});
    }
}

TEST_P(HardwarePanel, LeavingATouchedPageAppliesItAndTheNextPageReadsTheApplied)
{
    open(kShow, QStringLiteral("Audio"));
    auto *audio = waitForPage<AudioEditorPanel>();
    ASSERT_TRUE(audio);
    // The pointer turns null by itself when the page is deleted, so the check further down accepts
    // a page already destroyed as well as one that is closed but still exists.
    QPointer<AudioEditorPanel> first = audio;
    click(7);
    EXPECT_EQ(panel->page(), audio) << "the row already shown makes no new page";
    audio->VolumeSlider()->setFocus();
    // One page step is 20, so the stored 40 becomes 60.
    QTest::keyClick(audio->VolumeSlider(), Qt::Key_PageUp);
    EXPECT_EQ(audio->VolumeField()->text(), "60");
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());
    // There is no apply() here: choosing the Model row has to store the 60 by itself, and the
    // checks that follow read it back from the file.
    click(1);
    ASSERT_TRUE(waitForPage<ModelEditorPanel>());
    EXPECT_TRUE(first.isNull() || first->closed());
    EXPECT_EQ(f.host().pages().lastHardwarePanelName, " ");
    libconfig::Config cfg;
    ASSERT_TRUE(stored(cfg));
    EXPECT_EQ(int(cfg.lookup("audio.volume")), 60);
    EXPECT_EQ(int(cfg.lookup("preferredModel")), 8256);
    EXPECT_TRUE(reloaded(1));
    EXPECT_FALSE(panel->ApplyButton()->isEnabled());
    click(3);
    EXPECT_EQ(f.host().started.size(), 2) << "another row of the tile is the same page";
    click(7);
    auto *again = waitForPage<AudioEditorPanel>();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->VolumeField()->text(), "60");
}

TEST_P(HardwarePanel, ModelAndPortsFillTheViewAndAudioKeepsItsHeight)
{
    f.view->setGeometry(0, 0, 800, 260);
    open(kShow);
    EditorPanelScrollContainer *view = panel->ScrollView();
    // The view has to be shorter than 200 first. A page height of 200 then proves a minimum
    // height, whereas in a taller view it could not be told from a page that merely fills the
    // view.
    ASSERT_TRUE(TestSupport::waitFor([&] { return view->height() < 200; }));
    for (int row : { 1, 9 }) {
        click(row);
        ASSERT_TRUE(TestSupport::waitFor([&] { return panel->page() && view->currentPanel() == panel->page(); }));
        EXPECT_EQ(panel->page()->height(), 200) << row;
        EXPECT_EQ(view->contentHeight(), 200) << row;
    }
    click(7);
    auto *audio = waitForPage<AudioEditorPanel>();
    ASSERT_TRUE(audio);
    EXPECT_EQ(view->contentHeight(), audio->height());
}

TEST_P(HardwarePanel, TheModelTileWarnsOnlyForALiveDeviceOfAnotherModel)
{
    // The preferred model is 0x2040. A connected 0x2042 differs in the last hex digit and still
    // matches, while 0x2052 differs in the digit before it and counts as another model. Offline no
    // warning is expected, whatever the model field holds.
    const struct
    {
        qint64 connected;
        bool mismatch;
    } table[] = { { 0x2042, false }, { 0x2040, false }, { 0x2052, true }, { 0x00D0, true } };
    open(kShow);
    for (const auto &row : table) {
        f.show.controller.model = quint16(row.connected);
        EXPECT_EQ(panel->ModelMismatch(), live() && row.mismatch) << row.connected;
        EXPECT_EQ(panel->ModelMarkerName(), live() && row.mismatch ? "Bullet_Warning" : "Chevron_Normal");
    }
}

TEST_P(HardwarePanel, TheModuleMapFollowsTheStatusOfTheRunningShow)
{
    open(kShow);
    // 240 in all eight slots is the map before a status has been accepted. The next two statuses
    // must leave it so, although they carry 20 and 21.
    const std::array<quint8, 8> unknown { 240, 240, 240, 240, 240, 240, 240, 240 };
    panel->WebSocketMessage(WebSocketMessages::STAT, Status(0x00D0, { 20, 21 }));
    EXPECT_EQ(panel->moduleMap(), unknown) << "a second-generation status has no modules";
    f.host().active = false;
    panel->WebSocketMessage(WebSocketMessages::STAT, Status(0x2042, { 20, 21 }));
    EXPECT_EQ(panel->moduleMap(), unknown) << "another show runs";
    f.host().active = true;
    const std::array<quint8, 8> two { 20, 21, 0, 0, 0, 0, 0, 0 };
    panel->WebSocketMessage(WebSocketMessages::STAT, Status(0x2042, { 20, 21 }));
    EXPECT_EQ(panel->moduleMap(), two);
    // The Ports row warns of a DMX port over an empty slot once the map says so.
    f.view->ShowPanel(nullptr, {});
    open("dmx = {\n  ports = (\n    { type = 10; }\n  );\n};\n");
    // The statuses above were handed straight to the earlier panel, so this new one begins without
    // a map. The same port warns as soon as its slot is known to be 255.
    EXPECT_FALSE(panel->PortsWarning()) << "nothing is known of the slot yet";
    panel->WebSocketMessage(WebSocketMessages::STAT, Status(0x2042, { 255 }));
    EXPECT_TRUE(panel->PortsWarning());
    EXPECT_EQ(panel->PortsRowLabel(), "Ports/Modules");
    if (!live())
        return;
    // From the device itself, once the link is up; registering replays the last status.
    f.show.controller.model = 0x2042;
    f.show.controller.WebSocketEstablish();
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.controller.isWebSocketConnected(); }));
    // The board ID has to be one with modules, since a status from 0x00D0 leaves the map unknown.
    ASSERT_TRUE(f.show.device.send(QJsonArray { QJsonObject {
        { "name", "STAT" }, { "boardID", 0x2042 }, { "moduleMap", QJsonArray { 24, 255, 10, 11, 0, 0, 0, 0 } } } }));
    const std::array<quint8, 8> pushed { 24, 255, 10, 11, 0, 0, 0, 0 };
    EXPECT_TRUE(TestSupport::waitFor([&] { return panel->moduleMap() == pushed; }));
    f.view->ShowPanel(nullptr, {});
    open(kShow);
    EXPECT_EQ(panel->moduleMap(), pushed) << "a new panel hears the last status at once";
}

// ---- The Audio page

TEST_P(HardwarePanel, AudioShowsAStoredVolumePinnedAndKeepsItAsRead)
{
    // Slider and field show the volume pinned to 0 to 100, while volume() keeps the number as
    // read: 150 shows as 100 and stays 150. Without a stored volume both are 90.
    const struct
    {
        QByteArray config;
        int shown;
        qint64 kept;
    } table[] = {
        { "preferredModel = 8256;\n", 90, 90 },
        { kShow, 40, 40 },
        { "audio = { volume = 150; };\n", 100, 150 },
        { "audio = { volume = -5; };\n", 0, -5 },
    };
    for (const auto &row : table) {
        open(row.config, QStringLiteral("Audio"));
        auto *audio = waitForPage<AudioEditorPanel>();
        ASSERT_TRUE(audio);
        EXPECT_EQ(audio->VolumeSlider()->value(), row.shown) << row.config.constData();
        EXPECT_EQ(audio->VolumeField()->text(), QString::number(row.shown));
        EXPECT_FALSE(panel->touched()) << "filling touches nothing";
        EXPECT_EQ(audio->volume(), row.kept);
        f.view->ShowPanel(nullptr, {});
    }
    ASSERT_TRUE(f.show.answered());
    EXPECT_TRUE(settings().isEmpty()) << "filling sends nothing";
}

TEST_P(HardwarePanel, AudioSendsTheUsersVolumesAndRevertSendsTheStoredOne)
{
    open("audio = { volume = 150; };\n", QStringLiteral("Audio"));
    auto *audio = waitForPage<AudioEditorPanel>();
    ASSERT_TRUE(audio);
    audio->VolumeSlider()->setFocus();
    QTest::keyClick(audio->VolumeSlider(), Qt::Key_Left);
    expectSent("dst=audio&volume=99");
    EXPECT_TRUE(panel->touched());
    QTest::keyClick(audio->VolumeSlider(), Qt::Key_Right);
    expectSent("dst=audio&volume=100");
    EXPECT_FALSE(panel->touched()) << "back at the shown value is the stored 150";
    // Back at the shown 100 the page again holds the 150 it read, so the round trip by keys does
    // not turn the stored value into 100.
    EXPECT_EQ(audio->volume(), 150);
    audio->VolumeField()->setFocus();
    audio->VolumeField()->selectAll();
    // The first key replaces the selected text, and each key sends at once: 7, then 70.
    QTest::keyClick(audio->VolumeField(), Qt::Key_7);
    expectSent("dst=audio&volume=7");
    QTest::keyClick(audio->VolumeField(), Qt::Key_0);
    expectSent("dst=audio&volume=70");
    EXPECT_EQ(audio->VolumeSlider()->value(), 70);
    revert();
    // Revert sends the pinned 100 that is shown, not the 150 in the file.
    expectSent("dst=audio&volume=100");
    EXPECT_EQ(audio->VolumeField()->text(), "100");
    EXPECT_FALSE(panel->touched());
    audio->VolumeSlider()->setFocus();
    QTest::keyClick(audio->VolumeSlider(), Qt::Key_PageDown);
    expectSent("dst=audio&volume=80");
    apply();
    libconfig::Config cfg;
    ASSERT_TRUE(stored(cfg));
    EXPECT_EQ(int(cfg.lookup("audio.volume")), 80);
    EXPECT_TRUE(reloaded(1));
    ASSERT_TRUE(f.show.answered());
    // The six are 99, 100, 7, 70, 100 and 80; the apply adds none either.
    EXPECT_EQ(settings().size(), live() ? 6 : 0) << "the refill after the revert sends nothing";
}

// Load 40, apply 70, back to 40: the device hears 40, so the file must too.
TEST_P(HardwarePanel, AVolumeMovedBackAfterAnApplyIsStoredAgain)
{
    open(kShow, QStringLiteral("Audio"));
    auto *audio = waitForPage<AudioEditorPanel>();
    ASSERT_TRUE(audio);
    audio->SetVolume(70);
    apply();
    libconfig::Config cfg;
    ASSERT_TRUE(stored(cfg));
    EXPECT_EQ(int(cfg.lookup("audio.volume")), 70);
    audio->SetVolume(40);
    // Touched is judged against the last stored value. If the page still compared with the 40 it
    // loaded, it would look unchanged and the file would keep 70.
    EXPECT_TRUE(panel->touched()) << "40 differs from the stored 70";
    apply();
    ASSERT_TRUE(reloaded(2));
    libconfig::Config again;
    ASSERT_TRUE(stored(again));
    EXPECT_EQ(int(again.lookup("audio.volume")), 40);
}

// Keys typed faster than the device answers: "6", then "5" while the answer to
// "6" is held. A device that served both at once could end on 6.
TEST_P(LiveHardwarePanel, AVolumeTypedBeforeTheAnswerReachesTheDeviceAfterIt)
{
    DeviceDouble &device = f.show.device;
    ASSERT_TRUE(device.setHttpBehaviour(
        QStringLiteral("/set.cgi?dst=audio&volume=6"),
        QJsonObject { { QStringLiteral("hold"), QStringLiteral("six") }, { QStringLiteral("times"), 1 } }));
    open(kShow, QStringLiteral("Audio"));
    auto *audio = waitForPage<AudioEditorPanel>();
    ASSERT_TRUE(audio);
    audio->VolumeField()->setFocus();
    audio->VolumeField()->selectAll();
    QTest::keyClick(audio->VolumeField(), Qt::Key_6);
    EXPECT_EQ(nextSetting(), "dst=audio&volume=6");
    QTest::keyClick(audio->VolumeField(), Qt::Key_5);
    EXPECT_EQ(audio->VolumeField()->text(), "65");
    EXPECT_EQ(audio->VolumeSlider()->value(), 65);
    EXPECT_EQ(MVHTTPSocketTestAccess::underWay(f.show.controller, QStringLiteral("volume=")).size(), 1)
        << "65 waits for the answer to 6";

    ASSERT_TRUE(device.release(QStringLiteral("six")));
    EXPECT_EQ(nextSetting(), "dst=audio&volume=65");
    // Finds the sequence number of the first recorded entry of a kind whose target ends with the
    // given text, or -1 if there is none. toInteger() returns qint64 and the lambda's returns must
    // agree in type, hence the explicit qint64(-1).
    auto place = [&](const QString &kind, const QString &target) {
        for (const QJsonObject &entry : device.record())
            if (entry.value("kind").toString() == kind && entry.value("target").toString().endsWith(target))
                return entry.value("seq").toInteger();
        return qint64(-1);
    };
    EXPECT_GT(place(QStringLiteral("http"), QStringLiteral("volume=65")),
              place(QStringLiteral("released"), {}))
        << "65 left only once 6 was answered";
    // The exact list shows that 6 and 65 each went out once, so the release does not make the page
    // send anything again.
    EXPECT_EQ(settings(),
              QStringList({ QStringLiteral("dst=audio&volume=6"), QStringLiteral("dst=audio&volume=65") }));
    EXPECT_EQ(audio->VolumeField()->text(), "65");
    EXPECT_TRUE(panel->touched());
}

INSTANTIATE_TEST_SUITE_P(LiveAndOffline, HardwarePanel, ::testing::Bool(), TestSupport::liveOrOffline);
// Takes true alone, because the held answer exists just where the device double runs.
INSTANTIATE_TEST_SUITE_P(Live, LiveHardwarePanel, ::testing::Values(true), TestSupport::liveOrOffline);
