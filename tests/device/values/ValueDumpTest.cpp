/*
 * Checks the text that PrintAllValues writes to the debug log for a tree of controllers. The
 * fixture turns the log category on and routes Qt's messages into a list, which dump() empties
 * before a walk and returns after it.
 */
#include "values/ValueTestGraph.h"
#include "common/DebugExtensions.h"

#include <QLoggingCategory>
#include <gtest/gtest.h>

namespace {

// Qt's message handler is a plain function without a context argument, so the running test's list
// is reached through this global.
QStringList *gLines = nullptr;

void Capture(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (gLines && context.category && QLatin1String(context.category) == QLatin1String("ov.debug"))
        gLines->append(message);
}

// The debug log switched on and caught, for one test.
class CapturedDebugLog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gLines = &lines;
        QLoggingCategory::setFilterRules(QStringLiteral("ov.debug.debug=true"));
        previous = qInstallMessageHandler(Capture);
    }
    void TearDown() override
    {
        // The handler goes back first, so that Capture is out of use before its list is gone.
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        gLines = nullptr;
    }
    QStringList dump(ValueWalkable *object, bool onlyPending)
    {
        lines.clear();
        ValueController::PrintAllValues(object, onlyPending);
        return lines;
    }

    QStringList lines;
    QtMessageHandler previous = nullptr;
};

} // namespace

TEST_F(CapturedDebugLog, OneLinePerControllerDepthFirst)
{
    TestDevice device(1);
    device.deviceName->setValue(QStringLiteral("Stage"));
    device.deviceName->setNeedsUpdate(false);
    const QStringList all = dump(&device, false);
    ASSERT_EQ(all.size(), 2 + 3 + 1 + 2 * 9);
    EXPECT_EQ(all[0], QStringLiteral("deviceName(.0) = Stage"));
    EXPECT_EQ(all[1], QStringLiteral("ipAddress(.0) = (nil)"));
    EXPECT_EQ(all[2], QStringLiteral("presets(.0) = (nil)"));
    EXPECT_EQ(all[5], QStringLiteral("moduleName(.0) = (nil)"));
    EXPECT_EQ(all[6], QStringLiteral("universe(0.0) = (nil)"));
    EXPECT_EQ(all[16 + 6], QStringLiteral("patch(1.6) = (nil)"));

    EXPECT_TRUE(dump(&device, true).isEmpty());
    EXPECT_TRUE(dump(nullptr, false).isEmpty());
}

TEST_F(CapturedDebugLog, PendingSettingsAndTheirFlags)
{
    TestDevice device(1);
    FakeControl field(ValueControl::Kind::TextField);
    ValueController &name = *device.deviceName;
    name.setValue(QStringLiteral("Stage"));
    name.setUserValue(true, QStringLiteral("Foyer"));
    name.LinkToControl(&field, nullptr);
    // Clears needsUpdate, so the first dump shows the link flag alone.
    name.UpdateValue();
    EXPECT_EQ(dump(&device, true), QStringList { "deviceName(.0) = Stage -> Foyer [L]" });

    name.setValidationType(ValueController::CString15NZ);
    // The refused empty text adds [U] and [I], while the arrow still shows the accepted edit. The
    // patch has no edit and is listed for its needed update.
    name.setUserValue(true, QString());
    device.modules[0]->endpoint[1]->patch[5]->setValue(7);
    EXPECT_EQ(dump(&device, true),
              (QStringList { "deviceName(.0) = Stage -> Foyer [L] [U] [I]", "patch(1.5) = 7 [U]" }));
}
