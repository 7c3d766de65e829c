// The front panel mirror: the LCD or the touchscreen by model, the LCD codes
// and backlight, the port LEDs and labels, and the last of several frames.
#include "LiveFixture.h"
#include "LiveMessages.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/deviceviews/LCDView.h"
#include "controls/deviceviews/LEDIndicator.h"
#include "controls/deviceviews/TouchscreenView.h"
#include "live/views/StatusViewPanel.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>

namespace {

// An "FBUF" whose length field covers its picture.
QJsonObject Frame(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QByteArray extra = QByteArray(8, '\0') + bytes;
    return { { "name", "FBUF" }, { "extra_hex", QString::fromLatin1(extra.toHex()) }, { "length", 8 + int(extra.size()) } };
}

class FrontPanelAtTheDouble : public ControllerAtTheDouble
{
protected:
    int shownPorts() const
    {
        int shown = 0;
        for (int port = 0; port < StatusViewPanel::kPorts; ++port)
            shown += view->Indicator(4 + port)->isVisibleTo(view) && view->IndicatorLabel(4 + port)->isVisibleTo(view);
        return shown;
    }
    StatusViewPanel *view = nullptr;
};

TEST_F(FrontPanelAtTheDouble, ATouchscreenControllerShowsItsPictureAndDecodesTheLastFrame)
{
    view = Host(new StatusViewPanel);
    EXPECT_TRUE(view->hasTouchscreen());
    EXPECT_EQ(view->Control<QLabel>(QStringLiteral("LCDDisplayLabel"))->text(), QStringLiteral("Touchscreen:"));
    EXPECT_TRUE(view->LCDGroup()->isCollapsed());
    EXPECT_FALSE(view->TouchscreenGroup()->isCollapsed());
    EXPECT_EQ(view->TouchscreenDisplay()->morvantis(), device.get());
    // Of the frames within one frame time, those in between are never decoded.
    ASSERT_TRUE(sendAll({ Frame(10, 10), Frame(20, 20), Frame(30, 30), Frame(480, 128) }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return view->TouchscreenDisplay()->image().width() == 480; }));
    EXPECT_LE(view->framesDecoded(), 2);
    // The status's board relabels the ports; the panel info shows as many as it has.
    ASSERT_TRUE(sendAll({ QJsonObject { { "name", "STAT" }, { "boardID", 0x2020 } },
                          QJsonObject { { "name", "FPIN" }, { "portCount", 3 }, { "pcbIndicators", QJsonArray { 4, 1 } } } }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return shownPorts() == 3; }));
    EXPECT_EQ(view->IndicatorLabel(4)->text(), QStringLiteral("DMX Port A"));
    EXPECT_EQ(view->Indicator(0)->onColor(), QColor(0x00FF44));
    EXPECT_EQ(view->Indicator(1)->onColor(), QColor(0xFF0022));
}

class FrontPanelWithAnLCD : public FrontPanelAtTheDouble
{
protected:
    qint64 model() const override { return 0x0123; }
};

TEST_F(FrontPanelWithAnLCD, TheLCDTakesEveryCodeAndTheBacklight)
{
    view = Host(new StatusViewPanel);
    EXPECT_FALSE(view->hasTouchscreen());
    EXPECT_TRUE(view->TouchscreenGroup()->isCollapsed());
    ASSERT_TRUE(send(QStringLiteral("STAT"), { { "boardID", 0x0123 } }));
    QByteArray codes = QByteArray("Show 1 ") + char(228) + char(229) + char(230);
    codes = codes.leftJustified(80, ' ');
    ASSERT_TRUE(send(QStringLiteral("FPIN"), { { "lcdData_hex", QString::fromLatin1(codes.toHex()) },
                                               { "lcdBacklight", 9 },
                                               { "portCount", 3 } }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return view->LCDDisplay()->backlight() == 9; }));
    EXPECT_EQ(view->LCDDisplay()->text(), QString::fromLatin1(codes));
    EXPECT_EQ(view->LCDDisplay()->text().at(7).unicode(), 228);
    // The backlight is byte 128, the port count byte 129: neither is read as the other.
    EXPECT_EQ(shownPorts(), 3);
}

TEST(StatusViewPanel, PortLabelsFollowTheBoard)
{
    EXPECT_EQ(StatusViewPanel::PortLabels(0x20A0).first(), QStringLiteral("Module A"));
    const QStringList rail = StatusViewPanel::PortLabels(0x00E5);
    EXPECT_EQ(rail.mid(0, 4), (QStringList { "DMX Input 1", "DMX Output 1", "DMX Input 2", "DMX Output 2" }));
    EXPECT_EQ(rail.at(4), QStringLiteral("Module E"));
    EXPECT_EQ(StatusViewPanel::PortLabels(0x2010).last(), QStringLiteral("Module H"));
    EXPECT_EQ(StatusViewPanel::PortLabels(0x2020).last(), QStringLiteral("DMX Port H"));
}

TEST(StatusViewPanel, AStatusWithoutABoardKeepsTheDesignLabels)
{
    StatusViewPanel view;
    ASSERT_TRUE(LiveMessages::Deliver(view, WebSocketMessages::STAT, LiveMessages::Status(0, 0, 0)));
    EXPECT_EQ(view.IndicatorLabel(11)->text(), QStringLiteral("Port H"));
    // A short message leaves its missing bytes zero: no ports.
    ASSERT_TRUE(LiveMessages::Deliver(view, WebSocketMessages::FPIN, QByteArray("FPIN\0\0\0\x0a", 8)));
    EXPECT_FALSE(view.Indicator(4)->isVisibleTo(&view));
}

// The LCD stays inside the view at every width the view is given, as its
// host gives it (whatever the view's own minimum): the medium characters at
// the design's width, the small ones where the view is narrower, as in an
// editor window at its default 800 x 600.
TEST(StatusViewPanel, TheLCDFitsInsideTheViewAtEveryWidth)
{
    QWidget host;
    host.resize(700, 420);
    auto *view = new StatusViewPanel(&host);
    host.show();
    view->show();
    for (const int width : { 576, 700, 540, 420, 330 }) {
        view->setGeometry(0, 0, width, 401);
        QCoreApplication::processEvents();
        const QRect lcd(view->LCDDisplay()->mapTo(view, QPoint()), view->LCDDisplay()->rect().size());
        EXPECT_EQ(view->width(), width) << "the view takes the width its host gives";
        EXPECT_LE(lcd.right(), width - 12) << "a view " << width << " wide";
        EXPECT_EQ(view->LCDDisplay()->size(), width >= 576 ? 2 : 1) << "a view " << width << " wide";
        EXPECT_EQ(view->LCDDisplay()->width(), width >= 576 ? 502 : 263);
    }
}

} // namespace
