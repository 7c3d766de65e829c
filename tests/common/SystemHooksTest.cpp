#include "RecordingHooks.h"

#include <gtest/gtest.h>

TEST(SystemHooks, QuietDefaultsNeverBlock)
{
    SystemHooks::ResetAll();
    EXPECT_EQ(SystemHooks::ShowMessage({ SystemHooks::MessageIcon::Caution,
                                         QStringLiteral("Title"),
                                         {},
                                         { QStringLiteral("Yes"), QStringLiteral("No") },
                                         1 }),
              0);
    EXPECT_FALSE(SystemHooks::OpenUrl(QUrl(QStringLiteral("http://127.0.0.1/"))));
    SystemHooks::Beep();
    EXPECT_FALSE(SystemHooks::assertHandler());
    EXPECT_LE(qAbs(SystemHooks::Now().secsTo(QDateTime::currentDateTime())), 5);
}

TEST(SystemHooks, RecordingFakesRecordAndAnswer)
{
    RecordingHooks hooks;
    hooks.answerNextMessages({ 1 });
    EXPECT_EQ(SystemHooks::ShowMessage({ SystemHooks::MessageIcon::Stop, QStringLiteral("A"), {}, {}, -1 }),
              1);
    EXPECT_EQ(SystemHooks::ShowMessage({ SystemHooks::MessageIcon::Note, QStringLiteral("B"), {}, {}, -1 }),
              0);
    ASSERT_EQ(hooks.messages.size(), 2);
    EXPECT_EQ(hooks.messages.at(1).text, QStringLiteral("B"));

    const QDateTime start = SystemHooks::Now();
    hooks.advanceMs(1500);
    EXPECT_EQ(start.msecsTo(SystemHooks::Now()), 1500);

    SystemHooks::Beep();
    EXPECT_TRUE(SystemHooks::OpenUrl(QUrl(QStringLiteral("http://127.0.0.1/station/"))));
    EXPECT_EQ(hooks.beeps, 1);
    EXPECT_EQ(hooks.openedUrls.size(), 1);
}
