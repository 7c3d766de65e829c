#include "device/Device.h"
#include "RecordingHooks.h"
#include "common/values/Variant.h"
#include "device/DeviceServices.h"
#include "device/values/ValueController.h"
#include "device/values/ValueDelegate.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

class PlainDevice : public Device
{
};

// A value listener that records what it hears and may remove itself.
class RecordingListener : public ValueDelegate
{
public:
    RecordingListener(QStringList &log, const QString &name)
        : mLog(log)
        , mName(name)
    { }
    void ValueTouched(qint64 state) override
    {
        mLog.append(mName + QStringLiteral(" touched ") + QString::number(state));
    }
    void ValueUpdated(ValueController *controller) override
    {
        mLog.append(mName + QLatin1Char(' ') + controller->name());
        if (removeFrom)
            removeFrom->RemoveValueListener(this);
    }
    Device *removeFrom = nullptr;

private:
    QStringList &mLog;
    QString mName;
};

class DeviceWithListeners : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DeviceServices::SetNavigatorValueUpdated([this](ValueController *controller) {
            log.append(QStringLiteral("navigator ") + controller->name());
        });
    }
    void TearDown() override { DeviceServices::ResetAll(); }

    // A user edit of the name, pushed as an inspector would.
    void editName(const QString &entry)
    {
        device.deviceName->setUserValue(true, entry);
        device.deviceName->UpdateValue();
    }

    QStringList log;
    PlainDevice device;
    RecordingListener first { log, QStringLiteral("first") };
    RecordingListener second { log, QStringLiteral("second") };
    RecordingListener third { log, QStringLiteral("third") };
};

TEST_F(DeviceWithListeners, FanOutInOrderThenTheNavigator)
{
    device.AddValueListener(&first);
    device.AddValueListener(&second);
    device.AddValueListener(&first);
    editName(QStringLiteral("Stage"));
    EXPECT_EQ(log, QStringList({ "first deviceName", "second deviceName", "navigator deviceName" }));

    log.clear();
    device.RemoveValueListener(&first);
    device.RemoveValueListener(&third);
    editName(QStringLiteral("Stage 2"));
    EXPECT_EQ(log, QStringList({ "second deviceName", "navigator deviceName" }));

    log.clear();
    device.RemoveValueListener(&second);
    editName(QStringLiteral("Stage 3"));
    EXPECT_EQ(log, QStringList({ "navigator deviceName" }));
}

TEST_F(DeviceWithListeners, AListenerThatRemovesItselfPassesOverTheNext)
{
    device.AddValueListener(&first);
    device.AddValueListener(&second);
    device.AddValueListener(&third);
    first.removeFrom = &device;
    editName(QStringLiteral("Stage"));
    EXPECT_EQ(log, QStringList({ "first deviceName", "third deviceName", "navigator deviceName" }));
    log.clear();
    editName(QStringLiteral("Stage 2"));
    EXPECT_EQ(log, QStringList({ "second deviceName", "third deviceName", "navigator deviceName" }));
}

TEST_F(DeviceWithListeners, TheTouchedListenerHearsTheEditState)
{
    editName(QStringLiteral("Stage"));
    EXPECT_EQ(log, QStringList({ "navigator deviceName" }));
    device.setTouchedDelegate(&first);
    log.clear();
    editName(QStringLiteral("Stage 2"));
    EXPECT_EQ(log, QStringList({ "navigator deviceName", "first touched 1" }));
    log.clear();
    editName(QString(QChar(7)));
    EXPECT_EQ(log, QStringList({ "navigator deviceName", "first touched 2" }));
    log.clear();
    device.InspectorCancel();
    device.deviceName->UpdateValue();
    EXPECT_EQ(log, QStringList({ "navigator deviceName", "first touched 0" }));
}

// A window or inspector that listens and may close first.
class ListeningWindow : public QObject, public RecordingListener
{
public:
    using RecordingListener::RecordingListener;
};

TEST_F(DeviceWithListeners, AListenerThatWentHearsNothing)
{
    auto window = std::make_unique<ListeningWindow>(log, QStringLiteral("window"));
    device.AddValueListener(window.get());
    device.setTouchedDelegate(window.get());
    window.reset();
    editName(QStringLiteral("Stage"));
    EXPECT_EQ(log, QStringList({ "navigator deviceName" }));
}

TEST(DeviceOnlineState, FromTheRegistryCounters)
{
    struct Row
    {
        bool stateUnknown;
        bool pingDisabled;
        qint64 refreshTimeout;
        qint64 state;
    };
    for (const Row &row : { Row { true, true, 3, 7 }, Row { false, true, 3, 4 }, Row { false, false, 3, 1 },
                            Row { false, false, 0, 5 } }) {
        PlainDevice device;
        device.stateUnknown = row.stateUnknown;
        device.pingDisabled = row.pingDisabled;
        device.refreshTimeout = row.refreshTimeout;
        EXPECT_EQ(device.UpdateOnlineState(), row.state);
        EXPECT_EQ(device.onlineState, row.state);
    }
    PlainDevice device;
    for (qint64 state = 0; state <= 8; ++state) {
        device.onlineState = state;
        EXPECT_EQ(device.IsConnected(), state == 1 || state == 3 || state == 8) << state;
    }
}

TEST(DeviceTagIcon, ByTag)
{
    PlainDevice device;
    const QStringList names { "Tag_None", "Tag_Red",    "Tag_Orange", "Tag_Yellow", "Tag_Green",
                              "Tag_Blue", "Tag_Purple", "Tag_Gray",   "Tag_None" };
    for (qint64 tag = 0; tag <= 8; ++tag) {
        device.tag = tag;
        EXPECT_EQ(device.GetTagIcon(), names[tag]);
    }
    device.tag = -1;
    EXPECT_EQ(device.GetTagIcon(), "Tag_None");
}

TEST(DeviceLastSeen, AgainstThePinnedClock)
{
    RecordingHooks hooks;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    hooks.setNow(QDateTime(QDate(2026, 12, 19), QTime(10, 0, 0)));
    PlainDevice device;
    EXPECT_EQ(device.GetLastSeenString(), "Never");
    const QLocale locale;
    struct Row
    {
        QDateTime seen;
        QString prefix;
        bool withDate;
    };
    const Row rows[] = {
        { QDateTime(QDate(2026, 12, 19), QTime(0, 0, 1)), QStringLiteral("Last Seen at "), false },
        { QDateTime(QDate(2026, 12, 18), QTime(23, 59, 0)), QStringLiteral("Last Seen Yesterday at "),
          false },
        { QDateTime(QDate(2026, 12, 17), QTime(9, 0, 0)), QStringLiteral("Last Seen on "), true },
        { QDateTime(QDate(2026, 12, 20), QTime(9, 0, 0)), QStringLiteral("Last Seen on "), true },
    };
    for (const Row &row : rows) {
        device.lastSeen = row.seen;
        const QString time = locale.toString(row.seen.time(), QLocale::ShortFormat);
        const QString expected = row.withDate ? row.prefix
                + locale.toString(row.seen.date(), QLocale::ShortFormat) + QStringLiteral(" at ") + time
                                              : row.prefix + time;
        EXPECT_EQ(device.GetLastSeenString(), expected);
    }
    QLocale::setDefault(QLocale::system());
}

// ---- Addresses and the web page

class DeviceAddresses : public ::testing::Test
{
protected:
    RecordingHooks hooks;
    PlainDevice device;
};

TEST_F(DeviceAddresses, PreferredAddressUsesDeviceValues)
{
    device.externalAddress->setValue(QStringLiteral("10.1.2.3"));
    device.ipAddress->setValue(QStringLiteral("192.168.1.20"));
    EXPECT_EQ(device.GetPreferredAddress(), "10.1.2.3");
    device.externalAddress->setValue(QString());
    EXPECT_EQ(device.GetPreferredAddress(), "192.168.1.20");
    device.ipAddress->setUserValue(true, QStringLiteral("192.168.1.99"));
    EXPECT_EQ(device.GetPreferredAddress(), "192.168.1.20");
    device.OpenWebAddress();
    ASSERT_EQ(hooks.openedUrls.size(), 1);
    EXPECT_EQ(hooks.openedUrls[0].toEncoded(), "http://192.168.1.99");
}

TEST_F(DeviceAddresses, NothingOpenedWithoutAnAddress)
{
    EXPECT_EQ(device.GetPreferredAddress(), "");
    device.OpenWebAddress();
    EXPECT_TRUE(hooks.openedUrls.isEmpty());
}

TEST(DeviceWebPage, OnlyAHostAndAPort)
{
    struct Row
    {
        const char *address;
        const char *url; // "" opens nothing
    };
    const Row rows[] = {
        { "192.168.1.20", "http://192.168.1.20" },
        { "10.1.2.3:8080", "http://10.1.2.3:8080" },
        { "venue.example.com", "http://venue.example.com" },
        { "venue.example.com:65535", "http://venue.example.com:65535" },
        { "10.1.2.3:1", "http://10.1.2.3:1" },
        { "10.1.2.3:0", "" },
        { "10.1.2.3:65536", "" },
        { "10.1.2.3:", "" },
        { "10.1.2.3:80x", "" },
        { "10.1.2.3:+80", "" },
        { ":80", "" },
        { "", "" },
        { "256.1.2.3", "" },
        { "evil.example.com/phish?x=1", "" },
        { "user@evil.example.com", "" },
        { "venue", "" },
        { "10.1.2.3 ", "" },
        { "javascript:alert(1)", "" },
    };
    for (const Row &row : rows)
        EXPECT_EQ(Device::WebPageUrl(QString::fromUtf8(row.address)).toEncoded(), QByteArray(row.url))
            << row.address;
}

TEST(DeviceNames, ControlCharactersAreRefused)
{
    PlainDevice device;
    device.deviceName->setValue(QStringLiteral("Stage"));
    device.deviceName->setUserValue(true, QStringLiteral("Stage\nLeft"));
    EXPECT_FALSE(device.deviceName->changed());
    EXPECT_TRUE(device.deviceName->holdsInvalidValue());
    device.deviceName->setUserValue(true, QStringLiteral("Stage Left"));
    EXPECT_TRUE(device.deviceName->changed());
    EXPECT_EQ(device.deviceName->userValue().toString(), "Stage Left");
}

} // namespace
