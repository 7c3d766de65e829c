// The processor view against the double: the reply's figures, a controller
// without cores or memory, the error page and every reply that is no whole
// record, the process LEDs from "STAT" and the Option key's process names.
#include "LiveFixture.h"
#include "LiveMessages.h"
#include "TestSupport.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/deviceviews/LEDIndicator.h"
#include "controls/deviceviews/StatusWheel.h"
#include "controls/graphs/BarGraph.h"
#include "live/views/CPUInfoViewPanel.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>

namespace {

// A web server's "404 Not Found" page, longer than a record.
const char *const kNotFoundPage
    = "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">\n<html><head>\n<title>404 Not Found</title>\n"
      "</head><body>\n<h1>Not Found</h1>\n<p>The requested URL was not found on this server. If you entered "
      "the URL manually</p>\n</body></html>\n";

class CPUInfoAtTheDouble : public ControllerAtTheDouble
{
protected:
    QString text(const char *name) const
    {
        QLabel *label = view->Control<QLabel>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<none>");
    }
    bool replied() const
    {
        return TestSupport::waitFor([&] { return !view->Control<StatusWheel>(QStringLiteral("LoadIndicator"))->isVisibleTo(view); });
    }
    QColor led(const char *key) const { return view->Control<LEDIndicator>(QStringLiteral("LED_") + QLatin1String(key))->onColor(); }

    CPUInfoViewPanel *view = nullptr;
};

TEST_F(CPUInfoAtTheDouble, ShowsTheCachedStatusAtOnceAndThenTheReply)
{
    view = Host(new CPUInfoViewPanel);
    // The greeting's status (every default process running) came during the
    // activation and shows when its frame ends.
    ASSERT_TRUE(LiveMessages::GatesIdle(*view));
    EXPECT_EQ(led("mv"), QColor(0x00FF44));
    EXPECT_EQ(text("VersionStudioValue"), QCoreApplication::applicationVersion());
    EXPECT_EQ(text("VersionSystemValue"), QStringLiteral("20.36.0d1"));
    ASSERT_TRUE(replied());
    EXPECT_EQ(text("UptimeLabel"), QStringLiteral("1 hour, 0 minutes"));
    EXPECT_EQ(text("LoadLabel1"), QStringLiteral("12.5%"));
    EXPECT_FLOAT_EQ(view->Control<BarGraph>(QStringLiteral("LoadBar3"))->value(), 0.03125f);
    EXPECT_EQ(text("MemoryLabel"), QStringLiteral("50.0%"));
    EXPECT_EQ(text("CPUTempValue"), QStringLiteral("45\u00B0C"));
    EXPECT_TRUE(view->Control<BarGraph>(QStringLiteral("CPUTempBar"))->isVisibleTo(view));
    EXPECT_EQ(text("CPUCoresValue"), QStringLiteral("Quad Core i.MX8M Mini"));
    EXPECT_EQ(text("CPUSpeedValue"), QStringLiteral("400~1600 MHz"));
    EXPECT_EQ(text("IOPSpeedValue"), QStringLiteral("120 MHz"));
    EXPECT_TRUE(text("ModelValue").endsWith(QStringLiteral(" (2010)"))) << text("ModelValue").toStdString();
    EXPECT_EQ(text("CoreVersionValue"), QStringLiteral("5.2.0 core"));

    // Deactivated, the view asks no more; a new activation asks at once.
    view->ActivatePanel(false);
    EXPECT_FALSE(view->timer()->isActive());
    const int asked = gets(QStringLiteral("cpu"));
    view->ActivatePanel(true);
    EXPECT_TRUE(TestSupport::waitFor([&] { return gets(QStringLiteral("cpu")) == asked + 1; }));

    // A firmware field no reply gave readably is no version.
    view->ActivatePanel(false);
    device->firmware->forgetValue();
    view->ActivatePanel(true);
    EXPECT_EQ(text("VersionSystemValue"), QStringLiteral("-"));
}

TEST_F(CPUInfoAtTheDouble, EveryTitleAndValueShowsWholeWhereThePageIsNarrow)
{
    view = Host(new CPUInfoViewPanel, QSize(900, 520));
    ASSERT_TRUE(replied());
    // The page lays the view over its own area, whatever the view's minimum.
    window->layout()->removeWidget(view);
    // Wide enough for two pairs a row; narrower, the facts go one pair a row.
    for (const int width : { 900, 620, 560, 540, 520, 480, 440 }) {
        view->setGeometry(0, 0, width, 520);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        ASSERT_EQ(view->width(), width);
        for (QLabel *label : view->findChildren<QLabel *>()) {
            if (!label->isVisible())
                continue;
            EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
                << width << " wide: " << qPrintable(label->objectName()) << " \"" << qPrintable(label->text()) << '"';
            EXPECT_LE(label->geometry().right(), view->width()) << width << ": " << qPrintable(label->objectName());
        }
    }
}

TEST_F(CPUInfoAtTheDouble, NoCoresOrMemoryShowADashAndTheErrorPageResets)
{
    ASSERT_TRUE(setReply(QStringLiteral("cpu"), QJsonObject { { "cpuCores", 0 }, { "totalRAM", 0 }, { "freeRAM", 0 },
                                                              { "cpuTemperature", 0 }, { "iopMHz", 0 },
                                                              { "iopFirmware", "" }, { "cpuMinMHz", 1600 } }));
    view = Host(new CPUInfoViewPanel);
    ASSERT_TRUE(replied());
    for (const char *name : { "LoadLabel1", "LoadLabel2", "LoadLabel3", "MemoryLabel", "IOPSpeedValue", "VersionIOPValue" })
        EXPECT_EQ(text(name), QStringLiteral("-")) << name;
    EXPECT_EQ(text("CPUCoresValue"), QStringLiteral("0 Core i.MX8M Mini"));
    EXPECT_EQ(text("CPUSpeedValue"), QStringLiteral("1600 MHz"));
    EXPECT_FALSE(view->Control<QLabel>(QStringLiteral("CPUTempValue"))->isVisibleTo(view));

    ASSERT_TRUE(device_double.resetKnobs());
    view->TimerAction();
    ASSERT_TRUE(replied());
    ASSERT_EQ(text("UptimeLabel"), QStringLiteral("1 hour, 0 minutes"));
    ASSERT_TRUE(device_double.setHttpBehaviour(QStringLiteral("/get.cgi?req=cpu"),
                                               { { "status", 500 }, { "body", "<h1>500 INTERNAL SERVER ERROR</h1>" } }));
    view->TimerAction();
    ASSERT_TRUE(TestSupport::waitFor([&] { return text("UptimeLabel") == QLatin1String("-"); }));
    EXPECT_EQ(text("LoadLabel1"), QStringLiteral("-"));
    EXPECT_FALSE(view->Control<BarGraph>(QStringLiteral("CPUTempBar"))->isVisibleTo(view));
    EXPECT_FALSE(view->Control<StatusWheel>(QStringLiteral("LoadIndicator"))->isVisibleTo(view));
    // What the page does not speak of stays.
    EXPECT_EQ(text("CPUCoresValue"), QStringLiteral("Quad Core i.MX8M Mini"));
}

// Every reply that is no whole reading shows no figures: the error page sent
// as a reply in any letter case, a cut record, an empty one (which the
// connection hands on to no view); a whole record with a garbled field shows
// "-" for that figure alone.
TEST_F(CPUInfoAtTheDouble, AReplyThatIsNoWholeRecordShowsNoFigures)
{
    view = Host(new CPUInfoViewPanel);
    ASSERT_TRUE(replied());
    const QString pad(200, QLatin1Char(' '));
    const struct
    {
        const char *name;
        QJsonObject http; // the reply's behaviour, or none
        QJsonObject fields; // the record's fields, or none
        const char *uptime, *load1, *memory;
        float bar1;
    } cases[] = {
        { "a whole record", {}, {}, "1 hour, 0 minutes", "12.5%", "50.0%", 0.125f },
        { "the error page in capitals", { { "body", "<h1>500 INTERNAL SERVER ERROR</h1>" } }, {}, "-", "-", "-", 0 },
        { "the error page in small letters", { { "body", "500 internal server error" } }, {}, "-", "-", "-", 0 },
        { "the error page longer than a record",
          { { "body", "<html><body>" + pad + "<h1>500 Internal Server Error</h1>" + pad + "</body></html>" } }, {},
          "-", "-", "-", 0 },
        { "a record cut after 60 bytes", { { "body_hex", "100e0000" + QString(112, QLatin1Char('0')) } }, {}, "-", "-",
          "-", 0 },
        // A text page long enough to pass for a record: the figures its
        // letters would make (21253 days up, a load of 211 %) are none.
        { "the 404 page", { { "body", kNotFoundPage } }, {}, "-", "-", "-", 0 },
        { "a text page without an error's words", { { "body", QString(160, QLatin1Char('a')) } }, {}, "-", "-",
          "-", 0 },
        // Figures no controller can have: a temperature past any processor's,
        // an uptime before its start.
        { "a temperature of 792487 degrees", {}, { { "cpuTemperature", 792487000 } }, "-", "-", "-", 0 },
        { "an uptime below 0", {}, { { "uptime", qint64(4294967291) } }, "-", "-", "-", 0 },
        { "the hottest a processor runs", {}, { { "cpuTemperature", 125000 } }, "1 hour, 0 minutes", "12.5%",
          "50.0%", 0.125f },
        { "more memory in use than there is", {}, { { "usedRAM", 300000 } }, "1 hour, 0 minutes", "12.5%", "-", 0.125f },
        { "more memory free than there is", {}, { { "freeRAM", 300000 } }, "1 hour, 0 minutes", "12.5%", "-", 0.125f },
        { "more memory free than there is, some in use", {}, { { "freeRAM", 300000 }, { "usedRAM", 12800 } },
          "1 hour, 0 minutes", "12.5%", "-", 0.125f },
        { "no cores", {}, { { "cpuCores", 0 } }, "1 hour, 0 minutes", "-", "50.0%", 0.02f },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A whole reading first, so that what the case shows is its own.
        ASSERT_TRUE(device_double.resetKnobs());
        view->TimerAction();
        ASSERT_TRUE(replied());
        ASSERT_EQ(text("UptimeLabel"), QStringLiteral("1 hour, 0 minutes"));
        if (!c.http.isEmpty()) {
            ASSERT_TRUE(device_double.setHttpBehaviour(QStringLiteral("/get.cgi?req=cpu"), c.http));
        }
        if (!c.fields.isEmpty()) {
            ASSERT_TRUE(setReply(QStringLiteral("cpu"), c.fields));
        }
        const int asked = gets(QStringLiteral("cpu"));
        view->TimerAction();
        ASSERT_TRUE(TestSupport::waitFor([&] { return gets(QStringLiteral("cpu")) == asked + 1; }));
        ASSERT_TRUE(replied());
        EXPECT_EQ(text("UptimeLabel"), QLatin1String(c.uptime));
        EXPECT_EQ(text("LoadLabel1"), QLatin1String(c.load1));
        EXPECT_EQ(text("MemoryLabel"), QLatin1String(c.memory));
        EXPECT_FLOAT_EQ(view->Control<BarGraph>(QStringLiteral("LoadBar1"))->value(), c.bar1);
        // The facts the figures' reset does not speak of keep what the last whole reading said.
        EXPECT_EQ(text("CoreVersionValue"), QStringLiteral("5.2.0 core"));
    }
    view->HTTP_ReceiveResponse(QByteArray(), 0, QVariant(), 0);
    EXPECT_EQ(text("UptimeLabel"), QStringLiteral("-"));
    EXPECT_EQ(text("MemoryLabel"), QStringLiteral("-"));
}

// Every way the connection ends an answer without a reading leaves no figure
// of the last one standing; an answer that never came keeps them.
TEST_F(CPUInfoAtTheDouble, AnAnswerEndedWithoutAReadingShowsNoFigures)
{
    view = Host(new CPUInfoViewPanel);
    ASSERT_TRUE(replied());
    const struct
    {
        const char *name;
        QJsonObject http;
        const char *uptime;
    } cases[] = {
        { "refused", { { "status", 503 } }, "-" },
        { "moved", { { "status", 302 } }, "-" },
        { "empty", { { "empty", true } }, "-" },
        { "cut", { { "drop_after", 60 } }, "-" },
        { "past the size bound", { { "pad_to", 4300000 } }, "-" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(device_double.resetKnobs());
        view->TimerAction();
        ASSERT_TRUE(TestSupport::waitFor([&] { return text("UptimeLabel") == QLatin1String("1 hour, 0 minutes"); }));
        ASSERT_TRUE(device_double.setHttpBehaviour(QStringLiteral("/get.cgi?req=cpu"), c.http));
        view->TimerAction();
        ASSERT_TRUE(TestSupport::waitFor([&] { return text("UptimeLabel") == QLatin1String(c.uptime); }))
            << text("UptimeLabel").toStdString();
        EXPECT_EQ(text("LoadLabel1"), QStringLiteral("-"));
        EXPECT_EQ(text("MemoryLabel"), QStringLiteral("-"));
        EXPECT_EQ(text("CoreVersionValue"), QStringLiteral("5.2.0 core"));
    }
}

TEST(CPUInfoViewPanel, ProcessLEDsAndCaptionsFollowEveryStatus)
{
    CPUInfoViewPanel view;
    auto led = [&](const char *key) { return view.Control<LEDIndicator>(QStringLiteral("LED_") + QLatin1String(key)); };
    auto label = [&](const char *key) { return view.Control<QLabel>(QStringLiteral("Label_") + QLatin1String(key)); };
    const struct
    {
        quint16 board;
        quint32 running, expected;
        QRgb mv, faded, fpuid;
        bool portdShown;
        const char *fpuidCaption;
    } cases[] = {
        { 0x1023, 0x0003, 0x0FFF, 0x00FF44, 0x00FF44, 0xFF0022, true, "Front-Panel UI" },
        { 0x1023, 0x0001, 0x0003, 0x00FF44, 0xFF0022, 0x7A7A7A, false, "Front-Panel UI" },
        // The third generation's front-panel process reports in bit 0x2000.
        { 0x2010, 0x2000, 0x2001, 0xFF0022, 0x7A7A7A, 0x00FF44, false, "GUI Application" },
        // A later status that expects the port driver shows its LED again.
        { 0x1023, 0x0040, 0x0040, 0x7A7A7A, 0x7A7A7A, 0x7A7A7A, true, "Front-Panel UI" },
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(LiveMessages::Deliver(view, WebSocketMessages::STAT, LiveMessages::Status(c.board, c.running, c.expected)));
        EXPECT_EQ(led("mv")->onColor(), QColor(c.mv)) << c.board << " " << c.expected;
        EXPECT_EQ(led("mvfaded")->onColor(), QColor(c.faded)) << c.board << " " << c.expected;
        EXPECT_EQ(led("mvfpuid")->onColor(), QColor(c.fpuid)) << c.board << " " << c.expected;
        EXPECT_EQ(led("mvportd")->isVisibleTo(&view), c.portdShown) << c.board << " " << c.expected;
        EXPECT_EQ(label("mvportd")->isVisibleTo(&view), c.portdShown) << c.board << " " << c.expected;
        EXPECT_EQ(label("mvfpuid")->text(), QLatin1String(c.fpuidCaption));
        // Read through the interface assistive tools use, which Qt keeps from the first reading on.
        const QString state = c.fpuid == 0x00FF44 ? QStringLiteral("Running")
            : c.fpuid == 0xFF0022                 ? QStringLiteral("Not running")
                                                  : QStringLiteral("Not expected");
        EXPECT_EQ(QAccessible::queryAccessibleInterface(led("mvfpuid"))->text(QAccessible::Description), state)
            << c.board << " " << c.expected;
    }
    EXPECT_EQ(led("mvfpuid")->accessibleName(), QStringLiteral("Front-Panel UI"));
}

TEST(CPUInfoViewPanel, TheProcessLEDsLookAsSeeThroughLEDsOnTheView)
{
    CPUInfoViewPanel view;
    view.resize(620, 511);
    view.show();
    ASSERT_TRUE(LiveMessages::Deliver(view, WebSocketMessages::STAT, LiveMessages::Status(0x1023, 0x0003, 0x0FFF)));
    const QList<LEDIndicator *> leds = view.findChildren<LEDIndicator *>(QRegularExpression(QStringLiteral("^LED_")));
    ASSERT_FALSE(leds.isEmpty());
    auto picture = [&](qreal ratio) {
        QImage image(view.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        view.render(&image);
        return image;
    };
    // The LEDs fill their own background: the view's colour, as the view
    // shows beneath a see-through one.
    auto seeThrough = [&](bool on) {
        for (LEDIndicator *led : leds)
            led->setAutoFillBackground(!on);
    };
    TestSupport::inEachAppearance([&](const QString &look) {
        for (const qreal ratio : { 1.0, 2.0 }) {
            ASSERT_TRUE(leds.first()->autoFillBackground());
            const QImage opaque = picture(ratio);
            seeThrough(true);
            const QImage beneath = picture(ratio);
            seeThrough(false);
            EXPECT_EQ(opaque, beneath) << look.toStdString() << " at " << ratio;
        }
    });
}

TEST(CPUInfoViewPanel, TheOptionKeyShowsTheProcessNamesUntilItComesUp)
{
    ModifierKeyDetector &keys = ModifierKeyDetector::instance();
    bool down = false;
    keys.setQuery([&] { return down; });
    CPUInfoViewPanel view;
    QLabel *fpuid = view.Control<QLabel>(QStringLiteral("Label_mvfpuid"));
    QLabel *i2cd = view.Control<QLabel>(QStringLiteral("Label_mvi2cd"));
    ASSERT_TRUE(LiveMessages::Deliver(view, WebSocketMessages::STAT, LiveMessages::Status(0x2010, 0x0FFF, 0x0FFF)));
    down = true;
    keys.Tick();
    EXPECT_EQ(fpuid->text(), QStringLiteral("(mvui)"));
    EXPECT_EQ(i2cd->text(), QStringLiteral("(mviod)"));
    EXPECT_EQ(view.Control<QLabel>(QStringLiteral("Label_mv"))->text(), QStringLiteral("(mv)"));
    // A status while the key is held writes the two board captions over their names.
    ASSERT_TRUE(LiveMessages::Deliver(view, WebSocketMessages::STAT, LiveMessages::Status(0x1023, 0x0FFF, 0x0FFF)));
    EXPECT_EQ(fpuid->text(), QStringLiteral("Front-Panel UI"));
    down = false;
    keys.Tick();
    // The captions saved at the press come back, tooltips empty.
    EXPECT_EQ(fpuid->text(), QStringLiteral("GUI Application"));
    EXPECT_EQ(view.Control<QLabel>(QStringLiteral("Label_mv"))->text(), QStringLiteral("Dravish Parser"));
    EXPECT_TRUE(fpuid->toolTip().isEmpty());
    keys.setQuery({});
}

} // namespace
