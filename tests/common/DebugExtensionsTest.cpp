#include "common/DebugExtensions.h"
#include "RecordingHooks.h"
#include "common/Exception.h"

#include <gtest/gtest.h>

TEST(DebugExtensions, TrueConditionShowsNothing)
{
    RecordingHooks hooks;
    DebugExtensions::Assert(true, QStringLiteral("never shown"));
    DebugExtensions::Log(QStringLiteral("anything"));
    EXPECT_TRUE(hooks.messages.isEmpty());
}

TEST(DebugExtensions, FailedAssertionAsksAndYesGoesOn)
{
    RecordingHooks hooks;
    hooks.answerNextMessages({ 0 });
    EXPECT_NO_THROW(DebugExtensions::Assert(false, QStringLiteral("index out of range")));
    ASSERT_EQ(hooks.messages.size(), 1);
    const SystemHooks::Message &shown = hooks.messages.first();
    EXPECT_EQ(shown.icon, SystemHooks::MessageIcon::Caution);
    EXPECT_EQ(shown.text, QStringLiteral("Assertion Failed"));
    EXPECT_EQ(shown.explanation, QStringLiteral("index out of range"));
    EXPECT_EQ(shown.buttons, (QStringList { QStringLiteral("Yes"), QStringLiteral("No") }));
    EXPECT_EQ(shown.cancelButton, 1);
}

TEST(DebugExtensions, NoThrowsWithErrorNumberMinusOne)
{
    RecordingHooks hooks;
    for (const QString &message : { QStringLiteral("missing device"), QString() }) {
        hooks.answerNextMessages({ 1 });
        try {
            DebugExtensions::Assert(message);
            FAIL() << "expected a RuntimeException";
        } catch (const RuntimeException &e) {
            EXPECT_EQ(e.errorNumber(), -1);
            EXPECT_EQ(e.message(), message);
        }
    }
    EXPECT_EQ(hooks.messages.size(), 2);
    EXPECT_TRUE(hooks.messages.last().explanation.isEmpty());
}

TEST(DebugExtensions, InstalledHandlerReplacesTheDialog)
{
    RecordingHooks hooks;
    hooks.recordAssertions();
    DebugExtensions::Assert(false, QStringLiteral("recorded"));
    EXPECT_EQ(hooks.assertions, QStringList { QStringLiteral("recorded") });
    EXPECT_TRUE(hooks.messages.isEmpty());
}
