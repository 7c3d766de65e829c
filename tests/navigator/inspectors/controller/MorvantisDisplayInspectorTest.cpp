// The Display pane of a show controller: its sections per model, and the live
// front panel as the device double sends it, down to what reaches the views
// and what the double receives back.
#include "ControllerPaneSupport.h"
#include "DeviceDouble.h"
#include "PaintCounter.h"
#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "common/values/Variant.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/deviceviews/FrontPanelLiveStatus.h"
#include "controls/deviceviews/FunctionButtonPanel.h"
#include "controls/deviceviews/LEDIndicator.h"
#include "controls/deviceviews/ModuleChooser.h"
#include "controls/deviceviews/TouchscreenView.h"
#include "controls/drawing/BlinkClock.h"
#include "device/controller/GeneralSubscriptionRequest.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "navigator/inspectors/controller/MorvantisDisplayInspector.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// In the case table below this model has eight function keys and eight module slots, while kBay
// has four slots and no key section. Going from one to the other therefore exercises a change of
// slot count.
constexpr qint64 kAtlas = 0x2010;
constexpr qint64 kBay = 0x20A0;

void Repaint()
{
    // Handling one event can post another, as an update request leads to a later paint, so a
    // single pass may return before the widgets have drawn.
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
}

// A frame buffer message: the header, eight bytes nobody reads, the picture.
QJsonObject FrameBuffer(const QByteArray &picture)
{
    // Eight zero bytes become sixteen hex digits in front of the picture. The length counts 16
    // bytes before the picture, eight more than extra_hex carries: a 10-byte picture gives 36 hex
    // digits and a length of 26, and an empty one still gives 16.
    return { { "extra_hex", QStringLiteral("00").repeated(8) + QString::fromLatin1(picture.toHex()) },
             { "length", 16 + int(picture.size()) } };
}

QJsonArray Bytes(std::initializer_list<int> values)
{
    QJsonArray array;
    for (int v : values)
        array.append(v);
    return array;
}

QByteArray Png(int width, int height)
{
    // A new QImage holds uninitialised pixels, so the fill is what makes the encoded bytes the
    // same on every run.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(20, 90, 160));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

// Holds a visible pane with no controller yet. Each test calls InitializeInspector itself, and may
// do so repeatedly on the same pane.
class DisplayPane : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock is one instance shared by the whole process. In manual mode the tests advance
        // it with Step(), so flash phases don't depend on timing, and TearDown must switch the
        // mode back for whatever runs next.
        BlinkClock::instance().setManual(true);
        pane.setInspectorHost(&host);
        pane.show();
    }
    void TearDown() override { BlinkClock::instance().setManual(false); }

    template<typename T = QWidget> T *control(const char *name) { return Find<T>(pane, name); }
    // isVisibleTo asks whether the control would show if the pane did, so a control inside a
    // hidden group counts as hidden too. The name must exist, since the result of the lookup is
    // dereferenced unchecked.
    bool shown(const char *name) { return control(name)->isVisibleTo(&pane); }

    // Members are built in this order and destroyed in reverse, so the hooks and the host exist
    // before the pane and outlive it.
    RecordingHooks hooks;
    RecordingInspectorHost host;
    MorvantisDisplayInspector pane;
};

} // namespace

TEST_F(DisplayPane, SectionsFollowTheModel)
{
    struct Case
    {
        qint64 model;
        int buttons; // -1: the section is collapsed
        int moduleSlots; // -1: collapsed
        bool ports, serial;
    };
    // One pane serves all the rows, so a row also proves that sections opened by the row before
    // are closed again: 0x2040 must hide the keys and modules that the first row showed.
    const Case cases[] = {
        { kAtlas, 8, 8, false, false }, { 0x2040, -1, -1, false, false }, { 0x2050, -1, -1, true, false },
        { 0x2070, 2, -1, true, true },  { kBay, -1, 4, false, false },    { 0x20B0, -1, 8, false, false },
        { 0x20E0, -1, -1, false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::number(c.model, 16).toStdString());
        // Lives for one iteration only, so the pane is handed the next controller after the
        // previous one has been destroyed.
        Morvantis controller;
        controller.model = c.model;
        pane.InitializeInspector(&controller);
        EXPECT_TRUE(shown("TouchscreenGroup"));
        EXPECT_FALSE(shown("Morvantis2Group"));
        EXPECT_EQ(shown("FunctionButtonGroup"), c.buttons > 0);
        if (c.buttons > 0) {
            EXPECT_EQ(control<FunctionButtonPanel>("FunctionButtons")->buttonCount(), c.buttons);
        }
        EXPECT_EQ(shown("ModuleGroup"), c.moduleSlots > 0);
        if (c.moduleSlots > 0) {
            EXPECT_EQ(pane.liveStatus()->moduleCount(), c.moduleSlots);
        }
        EXPECT_TRUE(shown("IndicatorPowerLED") && shown("IndicatorSDLED"));
        for (const char *name : { "IndicatorPortALED", "IndicatorPortALabel", "IndicatorPortBLED", "IndicatorPortBLabel" })
            EXPECT_EQ(shown(name), c.ports) << name;
        EXPECT_EQ(shown("IndicatorSerialLED"), c.serial);
        EXPECT_EQ(shown("IndicatorSerialLabel"), c.serial);
        EXPECT_EQ(control<TouchscreenView>("TouchscreenDisplay")->morvantis(), &controller);
    }

    // An older controller: only the notice, at the top of the pane.
    Morvantis older;
    // Decimal, unlike the hexadecimal ids in the table.
    older.model = 200;
    pane.InitializeInspector(&older);
    for (const char *name : { "TouchscreenGroup", "FunctionButtonGroup", "IndicatorGroup", "ModuleGroup" })
        EXPECT_FALSE(shown(name)) << name;
    EXPECT_TRUE(shown("Morvantis2Group"));
    EXPECT_EQ(control<QLabel>("Morvantis2Label")->text(), "Remote display only available for Morvantis 3 models.");
    // Positions are valid only after the layout has run. The placard then sits 12 pixels from the
    // top, which holds only if the hidden sections above it take up no room.
    Settle(pane);
    EXPECT_EQ(control("Morvantis2Placard")->mapTo(&pane, QPoint()).y(), 12);
}

// ---- Against the device double

class DisplayAtTheDouble : public DisplayPane
{
protected:
    // The order matters: the double must be running before its address is known, the address must
    // be set before the socket is opened, and the pane is given the controller only once the
    // socket is connected. A fatal failure on the way keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
        ASSERT_NO_FATAL_FAILURE(DisplayPane::SetUp());
        ASSERT_TRUE(device.start());
        controller.model = kAtlas;
        controller.serial = QStringLiteral("30001");
        controller.externalAddress->setValue(device.address());
        controller.WebSocketEstablish();
        ASSERT_TRUE(TestSupport::waitFor([&] { return controller.isWebSocketConnected(); }));
        pane.InitializeInspector(&controller);
    }

    // The bits of the newest subscription request the double received.
    quint32 lastSubscription() const
    {
        // The loop runs to the end without a break, so a later request overwrites an earlier one.
        // The result is 0 when no request has been received. The bits are read as a double because
        // toInt() would yield 0 for a value beyond the int range.
        quint32 bits = 0;
        for (const QJsonObject &entry : device.recordOf(QStringLiteral("ws")))
            if (entry.value("id").toString() == "GSUB")
                bits = quint32(entry.value("bits").toDouble());
        return bits;
    }

    // Sends a status and waits until the device has taken it (each carries its own status LED byte).
    void sendStatus(QJsonArray moduleMap)
    {
        // Counting up first gives each status a value the controller doesn't hold yet, 11 for the
        // first and 12 for the second. The wait below thus can't be satisfied by an earlier
        // status, even when the module map is identical.
        ++statusCount;
        ASSERT_TRUE(device.send(QStringLiteral("STAT"), { { "moduleMap", moduleMap }, { "statusLED", statusCount } }));
        ASSERT_TRUE(TestSupport::waitFor([&] { return Variant::ToInt64(controller.statusLED->value()) == statusCount; }));
    }

    void sendAndWait(const QString &name, const QJsonObject &fields, QSignalSpy &spy)
    {
        // The count is taken before sending so that a signal from this message can't be missed,
        // and so that one spy can serve several calls. The message must raise the watched signal,
        // or the wait fails.
        const qsizetype before = spy.size();
        ASSERT_TRUE(device.send(name, fields));
        ASSERT_TRUE(TestSupport::waitFor([&] { return spy.size() > before; }));
    }

    QStringList commands() const
    {
        // Each entry is the command and the user joined by a space, such as "B3PRESS -1", in the
        // order the double recorded them. Requests for other paths are left out.
        QStringList sent;
        for (const QJsonObject &entry : device.recordOf(QStringLiteral("http")))
            if (entry.value("path").toString() == "/exe.cgi")
                sent << entry.value("command").toString() + " " + entry.value("user").toString();
        return sent;
    }

    // The controller is destroyed first, then the double, then the network. The pane belongs to
    // the base class, so it outlives all three.
    PrivateNetwork network;
    DeviceDouble device;
    Morvantis controller;
    int statusCount = 10;
};

TEST_F(DisplayAtTheDouble, SubscribesAndShowsKeysAndIndicators)
{
    const quint32 wanted = GeneralSubscriptionRequest::SubscriptionBit(WebSocketMessages::FPIN)
        | GeneralSubscriptionRequest::SubscriptionBit(WebSocketMessages::FBUF);
    ASSERT_TRUE(TestSupport::waitFor([&] { return (lastSubscription() & wanted) == wanted; }));

    QSignalSpy keys(pane.liveStatus(), &FrontPanelLiveStatus::KeysChanged);
    QJsonArray on, off;
    for (int k = 0; k < 8; ++k) {
        // Four values per key, the fourth being the flash pattern and not an alpha. Key index 2
        // gets 0x20, 0x80, 0xFD and pattern 3, and its off colour below is 2, 4, 6, with three
        // values per key.
        on << 0x10 * k << 0x80 << 0xFF - k << (k == 2 ? 3 : 0);
        off << k << 2 * k << 3 * k;
    }
    // The first two indicator entries are read back below as power and SD, the fifth and sixth as
    // ports A and B. The 99s between them must not turn up in any of those LEDs.
    sendAndWait(QStringLiteral("FPIN"),
                { { "pcbIndicators", Bytes({ 6, 1, 99, 99, 4, 3, 0, 0, 0, 0, 0, 0 }) },
                  { "fnButtonRGBA", on },
                  { "fnButtonOffRGB", off } },
                keys);
    auto *panel = control<FunctionButtonPanel>("FunctionButtons");
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(panel->onColor(k), QColor(0x10 * k, 0x80, 0xFF - k)) << k;
        EXPECT_EQ(panel->offColor(k), QColor(k, 2 * k, 3 * k)) << k;
        EXPECT_EQ(panel->flash(k), k == 2 ? 3 : 0) << k;
    }
    // Key 3 flashes by its pattern on the shared clock.
    int lit = 0;
    // Walks through as many steps as the clock has phases. Index 2 is the key labelled 3, the only
    // one given a pattern.
    for (int step = 0; step < BlinkClock::kPhases; ++step) {
        BlinkClock::instance().Step();
        const bool on = FunctionButtonPanel::GetFunctionFlashState(3, BlinkClock::phase());
        lit += on;
        EXPECT_EQ(panel->shownColor(2), on ? QColor(0x20, 0x80, 0xFD) : QColor(2, 4, 6)) << step;
    }
    // Both bounds are needed: a pattern that was always on or always off would pass every colour
    // comparison above without flashing at all.
    EXPECT_GT(lit, 0);
    EXPECT_LT(lit, BlinkClock::kPhases);

    EXPECT_EQ(control<LEDIndicator>("IndicatorPowerLED")->indicatorValue(), 6);
    EXPECT_EQ(control<LEDIndicator>("IndicatorSDLED")->indicatorValue(), 1);
    EXPECT_EQ(control<LEDIndicator>("IndicatorPortALED")->indicatorValue(), 4); // set though hidden
    EXPECT_EQ(control<LEDIndicator>("IndicatorPortBLED")->indicatorValue(), 3);
    EXPECT_EQ(control<LEDIndicator>("IndicatorSerialLED")->indicatorValue(), 0); // follows no byte

    // A key pressed, released elsewhere: both reach exe.cgi for the key pressed.
    Settle(pane);
    // Needs the settled layout, as buttonRect depends on the panel's size. Index 2 maps to the
    // one-based command name B3.
    const QPoint third = panel->buttonRect(2).center().toPoint();
    Mouse(*panel, QEvent::MouseButtonPress, third);
    // The release lands near the top right corner, off the pressed key, yet the command must still
    // name B3.
    Mouse(*panel, QEvent::MouseButtonRelease, QPoint(panel->width() - 2, 2));
    ASSERT_TRUE(TestSupport::waitFor([&] { return commands().size() == 2; }));
    QStringList sent = commands(); // two pooled requests: they may arrive in either order
    sent.sort();
    EXPECT_EQ(sent, (QStringList { "B3PRESS -1", "B3RELEASE -1" }));

    // Touches on the picture reach the controller as front-panel events.
    auto *screen = control<TouchscreenView>("TouchscreenDisplay");
    Mouse(*screen, QEvent::MouseButtonPress, QPoint(10, 20));
    Mouse(*screen, QEvent::MouseMove, QPoint(30, 40));
    Mouse(*screen, QEvent::MouseButtonRelease, QPoint(31, 41));
    QList<QJsonObject> touches;
    ASSERT_TRUE(TestSupport::waitFor([&] {
        // The predicate is run repeatedly and reads the whole record each time, so the list must
        // start empty or touches would be counted twice.
        touches.clear();
        for (const QJsonObject &entry : device.recordOf(QStringLiteral("ws")))
            if (entry.value("id").toString() == "FPEV")
                touches << entry;
        return touches.size() == 3;
    }));
    // Columns are event, x and y: 1 for a press, 2 for a move, 0 for a release. The coordinates
    // are those of the mouse events, unscaled. Order can be checked here because all three travel
    // over one socket.
    const int expected[3][3] = { { 1, 10, 20 }, { 2, 30, 40 }, { 0, 31, 41 } };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(touches[i].value("event").toInt(), expected[i][0]);
        EXPECT_EQ(touches[i].value("x").toInt(), expected[i][1]);
        EXPECT_EQ(touches[i].value("y").toInt(), expected[i][2]);
    }
}

TEST_F(DisplayAtTheDouble, ModuleTilesAreRebuiltOnlyWhenTheMapChanges)
{
    auto *tiles = control<ModuleChooser>("ModuleList");
    PaintCounter counter(tiles);
    // Map values aren't tile types: the 8 in the first slot becomes type 14 and the 9 in the
    // second becomes 15.
    sendStatus(Bytes({ 8, 9, 255, 4, 1, 3, 5, 7 }));
    Repaint();
    ASSERT_EQ(tiles->moduleType.size(), 8);
    EXPECT_EQ(tiles->moduleType.at(0), 14);
    EXPECT_EQ(tiles->moduleType.at(1), 15);
    EXPECT_EQ(tiles->moduleCount, 8);
    // Baseline for the comparisons below. It must be greater than zero, or "no further paints"
    // would prove nothing.
    const int painted = counter.paints;
    EXPECT_GT(painted, 0);

    sendStatus(Bytes({ 8, 9, 255, 4, 1, 3, 5, 7 }));
    Repaint();
    EXPECT_EQ(counter.paints, painted); // the same map repaints nothing

    // A model with four slots after one with eight: the same map rebuilds four tiles.
    controller.model = kBay;
    pane.InitializeInspector(&controller);
    // Showing the controller again marks the stored map as stale, so the next status counts as a
    // change even though its bytes equal the last ones.
    EXPECT_EQ(pane.liveStatus()->moduleMap()[0], FrontPanelLiveStatus::kStaleModule);
    sendStatus(Bytes({ 8, 9, 255, 4, 1, 3, 5, 7 }));
    Repaint();
    EXPECT_EQ(tiles->moduleCount, 4);
    EXPECT_GT(counter.paints, painted);

    // Module LEDs from the front-panel info, stepped by the shared clock with dark grey between flashes.
    QSignalSpy keys(pane.liveStatus(), &FrontPanelLiveStatus::KeysChanged);
    sendAndWait(QStringLiteral("FPIN"), { { "pcbIndicators", Bytes({ 0, 0, 0, 0, 6, 4, 0, 0 }) } }, keys);
    // Fixing the phase first makes the single Step land on the same phase in every run. The step
    // is what passes the colours on to the tiles.
    BlinkClock::instance().setPhase(7);
    BlinkClock::instance().Step();
    // The colour list keeps eight entries even though this model shows four tiles.
    ASSERT_EQ(tiles->ledColors.size(), 8);
    // The colour is packed as red, green and blue from bit 16 down. Red is shifted without a mask,
    // so the comparison relies on nothing being set above bit 23.
    EXPECT_EQ(tiles->ledColors.at(0), QColor(pane.liveStatus()->moduleLEDColors()[0] >> 16,
                                             (pane.liveStatus()->moduleLEDColors()[0] >> 8) & 0xFF,
                                             pane.liveStatus()->moduleLEDColors()[0] & 0xFF));
    EXPECT_EQ(tiles->ledColors.at(2), QColor(0x18, 0x18, 0x18));
}

TEST_F(DisplayAtTheDouble, FrameBufferSetsAndClearsThePicture)
{
    auto *screen = control<TouchscreenView>("TouchscreenDisplay");
    QSignalSpy pictures(pane.liveStatus(), &FrontPanelLiveStatus::ScreenChanged);
    // Each of the three messages must raise ScreenChanged, including the empty and the undecodable
    // one, because sendAndWait waits for a new signal every time.
    sendAndWait(QStringLiteral("FBUF"), FrameBuffer(Png(480, 128)), pictures);
    EXPECT_EQ(screen->image().size(), QSize(480, 128));
    sendAndWait(QStringLiteral("FBUF"), FrameBuffer(QByteArray()), pictures);
    EXPECT_TRUE(screen->image().isNull());
    sendAndWait(QStringLiteral("FBUF"), FrameBuffer(QByteArray::fromHex("89504e470d0a1a0a00ff")), pictures);
    EXPECT_TRUE(screen->image().isNull());
}

TEST_F(DisplayAtTheDouble, ShowingTheSameControllerKeepsItsSubscriptionAnotherDropsIt)
{
    QSignalSpy pictures(pane.liveStatus(), &FrontPanelLiveStatus::ScreenChanged);
    sendAndWait(QStringLiteral("FBUF"), FrameBuffer(Png(8, 8)), pictures);
    // Marks how many socket messages had arrived, so that the wait at the end can require a newer
    // one and not be met by the record as it stood here.
    const qsizetype requests = device.recordOf(QStringLiteral("ws")).size();
    pane.InitializeInspector(&controller);
    EXPECT_FALSE(control<TouchscreenView>("TouchscreenDisplay")->image().isNull());
    EXPECT_EQ(pane.subscribedMorvantis(), &controller);

    Morvantis older;
    older.model = 200;
    pane.InitializeInspector(&older);
    // No events are processed after the call, so the old picture must be gone by the time
    // InitializeInspector returns.
    EXPECT_TRUE(control<TouchscreenView>("TouchscreenDisplay")->image().isNull());
    // The first controller is told it need not send the front panel any more.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        return device.recordOf(QStringLiteral("ws")).size() > requests
            && (lastSubscription() & GeneralSubscriptionRequest::SubscriptionBit(WebSocketMessages::FPIN)) == 0;
    }));
}

TEST_F(DisplayAtTheDouble, AnotherThirdGenerationControllerHandsOverItsCachedPanelDuringTheCall)
{
    sendStatus(Bytes({ 8, 9, 255, 4, 1, 3, 5, 7 }));
    DeviceDouble otherDevice;
    // The greeting is what this double sends by itself once the controller connects, so the caches
    // fill before the pane has ever seen that controller.
    DeviceDoubleOptions options;
    // FPIN first: once STAT's LED has arrived, both messages are in the caches.
    options.knobs = { { "ws",
                        QJsonObject { { "greeting",
                                        QJsonArray { QJsonObject { { "name", "FPIN" },
                                                                   { "pcbIndicators", Bytes({ 6, 1 }) } },
                                                     QJsonObject { { "name", "STAT" },
                                                                   { "moduleMap", Bytes({ 1, 1, 1, 1, 1, 1, 1, 1 }) } } } } } } };
    ASSERT_TRUE(otherDevice.start(options));
    Morvantis other;
    other.model = kAtlas;
    other.externalAddress->setValue(otherDevice.address());
    other.WebSocketEstablish();
    ASSERT_TRUE(TestSupport::waitFor([&] { return other.isWebSocketConnected(); }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return Variant::ToInt64(other.statusLED->value()) == 1; }));

    auto *tiles = control<ModuleChooser>("ModuleList");
    // Slot 0 still shows the first controller's type 14, which makes the change below visible.
    // value(0) gives a default instead of asserting if the list is empty.
    ASSERT_EQ(tiles->moduleType.value(0), 14);
    pane.InitializeInspector(&other);
    // Delivered from the new controller's caches before the call returns.
    EXPECT_NE(tiles->moduleType.value(0), 14);
    EXPECT_EQ(tiles->moduleType.value(0), pane.liveStatus()->moduleTypes()[0]);
    EXPECT_EQ(pane.liveStatus()->moduleMap()[0], 1);
    // The 6 comes from the first indicator entry of the greeting's FPIN, so the cached front-panel
    // info was handed over along with the module map.
    EXPECT_EQ(control<LEDIndicator>("IndicatorPowerLED")->indicatorValue(), 6);
    // The first controller no longer sends its front panel.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        return (lastSubscription() & GeneralSubscriptionRequest::SubscriptionBit(WebSocketMessages::FPIN)) == 0;
    }));
}
