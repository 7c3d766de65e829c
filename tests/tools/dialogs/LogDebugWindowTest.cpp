// The log debug flags window: masks into boxes and back, the Option-click
// rule, and the one command OK sends, as the device double records it.
#include "TransfersTestSupport.h"

#include "MVHTTPSocketTestAccess.h"
#include "RecordingHooks.h"

#include "controls/SuperCheckbox.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/buttons/SuperPushButton.h"
#include "tools/dialogs/LogDebugWindow.h"

#include <QTest>

using namespace TransfersTest;

namespace {

// Option (Alt) is up unless a test holds it.
class OptionKey
{
public:
    OptionKey() { ModifierKeyDetector::instance().setQuery([this] { return down; }); }
    ~OptionKey() { ModifierKeyDetector::instance().setQuery(nullptr); }
    bool down = false;
};

// On the box's mark: a box stretched across the window takes clicks only on its mark and caption.
void ClickBox(SuperCheckbox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

void CloseShared()
{
    if (LogDebugWindow *open = LogDebugWindow::Shared()) {
        open->close();
        delete open;
    }
}

} // namespace

TEST(LogDebugFlags, MasksBecomeBoxesAndBoxesMasks)
{
    const struct
    {
        qint64 given;
        qint64 read;
    } cases[] = {
        { 0, 0 }, { 1, 1 }, { 5, 5 }, { 512, 512 }, { 1023, 1023 }, { 0xFFFF, 1023 }, { 1024, 0 }, { 0x5A5, 0x1A5 },
    };
    LogDebugWindow *window = LogDebugWindow::Shared();
    for (const auto &row : cases) {
        window->setDebugFlags(row.given);
        EXPECT_EQ(window->debugFlags(), row.read) << row.given;
        for (int bit = 0; bit < LogDebugWindow::kCategories; ++bit)
            EXPECT_EQ(window->Checkbox(bit)->isChecked(), (row.read >> bit & 1) != 0) << row.given << " bit " << bit;
        EXPECT_EQ(LogDebugWindow::CommandFor(window->debugFlags()),
                  QStringLiteral("\"debug.all\"=") + QString::number(row.read));
    }
    CloseShared();
}

TEST(LogDebugFlags, OneSharedInstanceAndAFreshOneAfterClosing)
{
    LogDebugWindow *first = LogDebugWindow::Shared();
    EXPECT_EQ(LogDebugWindow::Shared(), first);
    first->setDebugFlags(3);
    const QPointer<LogDebugWindow> gone(first);
    first->show();
    QTest::mouseClick(first->CancelButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !gone; }));
    LogDebugWindow *second = LogDebugWindow::Shared();
    EXPECT_EQ(second->debugFlags(), 0);
    CloseShared();
}

TEST(LogDebugFlags, OptionClickSetsEveryBoxToTheClickedState)
{
    OptionKey option;
    LogDebugWindow *window = LogDebugWindow::Shared();
    window->show();
    window->setDebugFlags(0b1000000001);
    // Without Option only the clicked box changes.
    ClickBox(window->Checkbox(2));
    EXPECT_EQ(window->debugFlags(), 0b1000000101);
    // With Option every box takes the new state, also when it is clear.
    option.down = true;
    ClickBox(window->Checkbox(4));
    EXPECT_EQ(window->debugFlags(), 1023);
    ClickBox(window->Checkbox(0));
    EXPECT_EQ(window->debugFlags(), 0);
    CloseShared();
}

TEST(LogDebugFlags, ReadersHearEveryControlByItsCaption)
{
    LogDebugWindow *window = LogDebugWindow::Shared();
    window->show();
    QList<QWidget *> controls { window->OKButton(), window->CancelButton() };
    for (int bit = 0; bit < LogDebugWindow::kCategories; ++bit)
        controls << window->Checkbox(bit);
    ExpectReadable(controls);
    EXPECT_EQ(window->Checkbox(2)->text(), QStringLiteral("Button Events"));
    EXPECT_EQ(window->Checkbox(0)->text(), QStringLiteral("UDP Messages"));
    EXPECT_TRUE(window->OKButton()->isDefault());
    CloseShared();
}

class LogFlagsAtTheDevice : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(device.start());
        controller.ipAddress->setValue(device.address());
    }
    QStringList Commands() const
    {
        QStringList commands;
        for (const QJsonObject &entry : device.recordOf(QStringLiteral("http")))
            if (entry.value(QLatin1String("path")).toString() == QLatin1String("/exe.cgi"))
                commands << entry.value(QLatin1String("user")).toVariant().toString() + QLatin1Char(' ')
                        + entry.value(QLatin1String("command")).toString();
        return commands;
    }

    RecordingHooks hooks;
    DeviceDouble device;
    QuietController controller;
};

TEST_F(LogFlagsAtTheDevice, OKSendsTheCheckedMaskAsUserMinusOne)
{
    const struct
    {
        qint64 mask;
        const char *sent;
    } cases[] = { { 0, "-1 \"debug.all\"=0" }, { 5, "-1 \"debug.all\"=5" }, { 0xFFFF, "-1 \"debug.all\"=1023" } };
    for (const auto &row : cases) {
        LogDebugWindow *window = LogDebugWindow::Shared();
        window->setMorvantis(&controller);
        window->setDebugFlags(row.mask);
        const QPointer<LogDebugWindow> open(window);
        window->show();
        QTest::keyClick(window, Qt::Key_Return);
        ASSERT_TRUE(TestSupport::waitFor([&] { return !open; })) << row.mask;
        ASSERT_TRUE(TestSupport::waitFor([&] { return Commands().contains(QString::fromUtf8(row.sent)); }))
            << row.mask << " " << Commands().join(u'|').toStdString();
    }
    ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(controller));
    EXPECT_EQ(Commands().size(), 3);
}

TEST_F(LogFlagsAtTheDevice, CancelAndEscapeSendNothingAndOKWithoutADeviceOnlyCloses)
{
    for (const int key : { int(Qt::Key_Escape), -1, -2 }) {
        LogDebugWindow *window = LogDebugWindow::Shared();
        window->setMorvantis(key == -2 ? nullptr : &controller);
        window->setDebugFlags(7);
        const QPointer<LogDebugWindow> open(window);
        window->show();
        if (key == -1)
            QTest::mouseClick(window->CancelButton(), Qt::LeftButton);
        else if (key == -2)
            QTest::mouseClick(window->OKButton(), Qt::LeftButton);
        else
            QTest::keyClick(window, Qt::Key(key));
        ASSERT_TRUE(TestSupport::waitFor([&] { return !open; })) << key;
    }
    // A command sent after them, and every request answered: a request has a
    // connection of its own, so one sent earlier may come after the marker.
    controller.SendDravish(QStringLiteral("marker"), nullptr, QVariant(), -1);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !Commands().isEmpty(); }));
    ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(controller));
    EXPECT_EQ(Commands(), QStringList { QStringLiteral("-1 marker") });
}

TEST_F(LogFlagsAtTheDevice, ACommandThatCannotStartIsToldAndTheWindowStays)
{
    QuietController unreachable; // no address: the request cannot start
    LogDebugWindow *window = LogDebugWindow::Shared();
    window->setMorvantis(&unreachable);
    window->setDebugFlags(9);
    window->show();
    QTest::mouseClick(window->OKButton(), Qt::LeftButton);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->FailureLabel()->isVisible());
    EXPECT_EQ(window->FailureLabel()->text(),
              QStringLiteral("The debug settings could not be sent to \"Stage Left\": it is out of reach or busy. "
                             "Try again in a moment."));
    EXPECT_EQ(window->debugFlags(), 9);
    SaveLightAndDark(*window, QStringLiteral("log-debug-refused"));
    CloseShared();
}
