#include "RecordingHooks.h"
#include "controls/buttons/SuperPushButton.h"
#include "device/UnknownDevice.h"
#include "device/values/ValueController.h"
#include "navigator/window/AddRemoteWindow.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

TEST(AddRemoteWindowRules, AddressesThatEnableAdd)
{
    struct Case
    {
        const char *text;
        bool accepted;
        const char *working;
    };
    const Case cases[] = {
        { "192.168.1.20", true, "192.168.1.20" },
        { "http://10.0.0.5/index.html", true, "10.0.0.5" },
        { "HTTPS://stage-controller.local/", true, "stage-controller.local" },
        { "ab.cd", true, "ab.cd" },
        { "rack.venue.ab", true, "rack.venue.ab" },
        { "10.0.0.256", false, "10.0.0.256" },
        { "localhost", false, "localhost" },
        { "a.b", false, "a.b" },
        { "192.168.1.20:8080", false, "192.168.1.20:8080" },
        { " 192.168.1.20", false, " 192.168.1.20" },
        { "010.0.0.5", false, "010.0.0.5" },
        { "", false, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AddRemoteWindow::IsAcceptableAddress(QString::fromUtf8(c.text)), c.accepted);
        EXPECT_EQ(AddRemoteWindow::WorkingAddress(QString::fromUtf8(c.text)), c.working);
    }
}

TEST(AddRemoteWindowRules, PortsJoinTheAddressUnlessZeroOrEighty)
{
    const std::pair<const char *, const char *> cases[] = {
        { "", "stage-controller.local" },          { "8080", "stage-controller.local:8080" },
        { "80", "stage-controller.local" },        { "0", "stage-controller.local" },
        { "abc", "stage-controller.local" },       { " 8080 ", "stage-controller.local:8080" },
        { "8080x", "stage-controller.local:8080" }, { "-5", "stage-controller.local" },
    };
    for (const auto &[port, address] : cases) {
        SCOPED_TRACE(port);
        EXPECT_EQ(AddRemoteWindow::NormalisedAddress(QStringLiteral("stage-controller.local"), QString::fromUtf8(port)),
                  address);
    }
    EXPECT_EQ(AddRemoteWindow::PortNumber(QStringLiteral("65535")), 65535);
    EXPECT_GT(AddRemoteWindow::PortNumber(QStringLiteral("65536")), 65535);
    EXPECT_GT(AddRemoteWindow::PortNumber(QStringLiteral("99999999999999999999999")), 65535);
}

TEST(AddRemoteWindowRules, FindsADeviceByItsExternalAddressIgnoringCase)
{
    auto placeholder = std::make_shared<UnknownDevice>();
    placeholder->externalAddress->setValue(QStringLiteral("Stage-Controller.local:8080"));
    const QList<std::shared_ptr<Device>> devices { std::make_shared<UnknownDevice>(), placeholder };
    EXPECT_EQ(AddRemoteWindow::FindDeviceAtAddress(devices, QStringLiteral("stage-controller.local:8080")),
              placeholder.get());
    EXPECT_EQ(AddRemoteWindow::FindDeviceAtAddress(devices, QStringLiteral("stage-controller.local")), nullptr);
}

namespace {

class AddRemoteSheet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.show();
        sheet = AddRemoteWindow::Instance(&window);
        sheet->setAddHandler([this](const QString &address) { added.append(address); });
        sheet->setExistingDeviceHandler([this](const QString &address) {
            asked.append(address);
            return existing.contains(address, Qt::CaseInsensitive);
        });
        sheet->open();
    }
    void TearDown() override { delete sheet.data(); }

    RecordingHooks hooks;
    QWidget window;
    QPointer<AddRemoteWindow> sheet;
    QStringList added, asked, existing;
};

} // namespace

TEST_F(AddRemoteSheet, AddCreatesTheNormalisedAddressAndCloses)
{
    EXPECT_FALSE(sheet->OKButton()->isEnabled());
    QTest::keyClicks(sheet->PortField(), "8080");
    EXPECT_FALSE(sheet->OKButton()->isEnabled()); // the port alone never enables Add
    QTest::keyClicks(sheet->IPField(), "https://stage-controller.local/x");
    EXPECT_TRUE(sheet->OKButton()->isEnabled());
    QTest::keyClick(sheet->IPField(), Qt::Key_Return);
    EXPECT_EQ(added, QStringList { "stage-controller.local:8080" });
    EXPECT_FALSE(sheet->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sheet.isNull());

    // A fresh sheet: empty fields, Add disabled.
    sheet = AddRemoteWindow::Instance(&window);
    EXPECT_TRUE(sheet->IPField()->text().isEmpty());
    EXPECT_FALSE(sheet->OKButton()->isEnabled());
}

TEST_F(AddRemoteSheet, ThePortAboveTheRangeDisablesAddAndClearingTheAddressToo)
{
    sheet->IPField()->setText(QStringLiteral("10.0.0.5"));
    EXPECT_TRUE(sheet->OKButton()->isEnabled());
    sheet->PortField()->setText(QStringLiteral("65536"));
    EXPECT_FALSE(sheet->OKButton()->isEnabled());
    QTest::mouseClick(sheet->OKButton(), Qt::LeftButton);
    EXPECT_TRUE(added.isEmpty());
    sheet->PortField()->setText(QStringLiteral("65535"));
    EXPECT_TRUE(sheet->OKButton()->isEnabled());
    sheet->IPField()->clear();
    EXPECT_FALSE(sheet->OKButton()->isEnabled());
}

TEST_F(AddRemoteSheet, TheSameAddressAgainSelectsTheExistingDevice)
{
    existing = QStringList { "10.0.0.5" };
    sheet->IPField()->setText(QStringLiteral("http://10.0.0.5/"));
    QTest::mouseClick(sheet->OKButton(), Qt::LeftButton);
    EXPECT_EQ(asked, QStringList { "10.0.0.5" });
    EXPECT_TRUE(added.isEmpty());
    EXPECT_FALSE(sheet->isVisible());
}

TEST_F(AddRemoteSheet, CancelCreatesNothing)
{
    sheet->IPField()->setText(QStringLiteral("192.168.1.20"));
    QTest::mouseClick(sheet->CancelButton(), Qt::LeftButton);
    EXPECT_TRUE(added.isEmpty());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(sheet->isVisible());
}
