// Pictures of the three show controller panes for a person to look at, light
// and dark, saved where TestSupport::screenshotFolder says; each must be made.
#include "ControllerPaneSupport.h"
#include "RecordingHooks.h"
#include "TestFont.h"
#include "TestSupport.h"
#include "common/text/StringConversions.h"
#include "controls/deviceviews/FrontPanelLiveStatus.h"
#include "controls/drawing/BlinkClock.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "navigator/inspectors/controller/MorvantisDisplayInspector.h"
#include "navigator/inspectors/controller/MorvantisOverviewInspector.h"
#include "navigator/inspectors/controller/MorvantisPasswordInspector.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Builds a zero-filled message of size bytes: four id letters, then the size itself. The array of
// five admits a four-letter literal with its terminator, which is not copied. Size must be at
// least 8 to hold both.
QByteArray Message(const char (&id)[5], int size)
{
    QByteArray m(size, '\0');
    memcpy(m.data(), id, 4);
    // High byte first, each cast keeping the low eight bits: 140 is written as 0, 0, 0, 140.
    m[4] = char(size >> 24);
    m[5] = char(size >> 16);
    m[6] = char(size >> 8);
    m[7] = char(size);
    return m;
}

QByteArray Screen()
{
    QImage image(480, 128, QImage::Format_RGB32);
    // A new QImage's pixels are uninitialised, so the fill comes before the text.
    image.fill(QColor(18, 24, 38));
    QPainter g(&image);
    g.setPen(Qt::white);
    g.drawText(QRect(0, 0, 480, 128), Qt::AlignCenter, QStringLiteral("Cue 12  Finale"));
    g.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The size field says 16, the header's length alone; the PNG follows from byte 16.
    return Message("FBUF", 16) + png;
}

void Save(QWidget &pane, const QString &file)
{
    // Handling events can post further ones, such as layout and paint requests, so one round may
    // not settle the pane.
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
    TestSupport::saveScreenshot(pane, file);
}

} // namespace

TEST(ControllerPanes, Screenshots)
{
    const QString folder = TestSupport::screenshotFolder();
    TestFont::Install();
    RecordingHooks hooks;
    // The clock is one shared instance, so the manual mode set here is taken back at the end of
    // the test.
    BlinkClock::instance().setManual(true);

    // Declared before the panes given it, so it is destroyed after them.
    Morvantis controller;
    controller.serial = QStringLiteral("30017");
    controller.macAddress = QStringLiteral("00:1A:2B:3C:4D:5E");
    controller.model = 0x2010;
    controller.onlineState = Device::kStateOnline;
    controller.ipAddress->setValue(QStringLiteral("169.254.20.7"));
    controller.externalAddress->setValue(QStringLiteral("203.0.113.7:8080"));
    controller.firmware->setValue(
        QVariant::fromValue(qint64(StringConversions::VersionStringToUInt32("5.2.0"))));
    controller.hasPassword->setValue(true);
    controller.statusLED->setValue(QVariant::fromValue(quint32(6)));
    controller.setActiveShowPath(QStringLiteral("shows/Opening Night"));
    // Newer than the 5.2.0 the controller reports, and set before the overview is initialised.
    MorvantisOverviewInspector::SetShippedFirmware(0, StringConversions::VersionStringToUInt32("6.0.0"));

    MorvantisOverviewInspector overview;
    controller.AddValueListener(&overview);
    overview.show();
    overview.InitializeInspector(&controller);

    MorvantisDisplayInspector display;
    display.show();
    display.InitializeInspector(&controller);
    QByteArray status = Message("STAT", 52);
    const quint8 modules[8] = { 8, 9, 4, 1, 3, 5, 7, 255 };
    // Fills bytes 32 to 39; the rest of the 52 after the header stays zero.
    for (int i = 0; i < 8; ++i)
        status[32 + i] = char(modules[i]);
    QByteArray panel = Message("FPIN", 140);
    const quint8 indicators[12] = { 6, 1, 0, 0, 6, 4, 3, 6, 1, 6, 0, 4 };
    for (int i = 0; i < 12; ++i)
        panel[8 + i] = char(indicators[i]);
    // Eight groups of four bytes from 24, the fourth left zero, then eight of three from 56,
    // ending at byte 79. The values stay within a byte: at k = 7 the first two are 215 and 60.
    for (int k = 0; k < 8; ++k) {
        panel[24 + 4 * k] = char(40 + 25 * k);
        panel[25 + 4 * k] = char(200 - 20 * k);
        panel[26 + 4 * k] = char(90);
        panel[56 + 3 * k] = char(30);
        panel[57 + 3 * k] = char(30);
        panel[58 + 3 * k] = char(30);
    }
    display.liveStatus()->WebSocketMessage(WebSocketMessages::STAT, status);
    display.liveStatus()->WebSocketMessage(WebSocketMessages::FPIN, panel);
    display.liveStatus()->WebSocketMessage(WebSocketMessages::FBUF, Screen());
    // Stepped by hand once the three messages are in.
    BlinkClock::instance().Step();

    MorvantisPasswordInspector password;
    password.show();
    password.InitializeInspector(&controller);
    // The text is typed before the 401 reply, HTTP's unauthorized status, is handed to the pane.
    Find<QLineEdit>(password, "PasswordField")->insert(QStringLiteral("guess"));
    password.FILE_ReceiveError(401, QStringLiteral("shows/"),
                               QVariant::fromValue(QPointer<Morvantis>(&controller)));

    Morvantis older;
    older.model = 200;
    older.onlineState = Device::kStateOffline;
    // This pane gets an offline controller of another model and no live messages.
    MorvantisDisplayInspector notice;
    notice.show();
    notice.InitializeInspector(&older);

    TestSupport::inEachAppearance([&](const QString &look) {
        // Only the overview is initialised again for each appearance; the other three panes keep
        // the state staged above.
        overview.InitializeInspector(&controller);
        Save(overview, folder + "/overview-" + look + ".png");
        Save(display, folder + "/display-" + look + ".png");
        Save(password, folder + "/password-" + look + ".png");
        Save(notice, folder + "/display-notice-" + look + ".png");
    });
    BlinkClock::instance().setManual(false);
}
