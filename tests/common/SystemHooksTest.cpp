/*
 * Checks the program's replaceable system calls (messages, links, beep, clock) in three states:
 * reset to defaults, replaced by recording fakes, and with a handler that runs its own event loop.
 * The hooks are shared by the whole process, so each test puts them in a known state first, by a
 * reset or by a RecordingHooks on its stack.
 */
#include "NoTypeInformation.h"
#include "RecordingHooks.h"
#include "TestSupport.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

TEST(SystemHooks, QuietDefaultsNeverBlock)
{
    SystemHooks::ResetAll();
    // The default answer is 0 even with two buttons offered and 1 in the last field.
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
    // One answer is queued for two messages: the first takes the 1, the second finds none left and
    // gets 0.
    hooks.answerNextMessages({ 1 });
    EXPECT_EQ(SystemHooks::ShowMessage({ SystemHooks::MessageIcon::Stop, QStringLiteral("A"), {}, {}, -1 }),
              1);
    EXPECT_EQ(SystemHooks::ShowMessage({ SystemHooks::MessageIcon::Note, QStringLiteral("B"), {}, {}, -1 }),
              0);
    ASSERT_EQ(hooks.messages.size(), 2);
    EXPECT_EQ(hooks.messages.at(1).text, QStringLiteral("B"));

    // Read before the advance, as the difference is the result; exactly 1500 ms means no real time
    // slips in between the reads.
    const QDateTime start = SystemHooks::Now();
    hooks.advanceMs(1500);
    EXPECT_EQ(start.msecsTo(SystemHooks::Now()), 1500);

    SystemHooks::Beep();
    EXPECT_TRUE(SystemHooks::OpenUrl(QUrl(QStringLiteral("http://127.0.0.1/station/"))));
    EXPECT_EQ(hooks.beeps, 1);
    EXPECT_EQ(hooks.openedUrls.size(), 1);
}

// Once a question has answered inside its call, the registry watches every
// deferred deletion for a widget's; the web engine's own objects (built without
// type information) are freed that way too, inside a question's loop and
// after it, and each goes at once as any object that is no widget.
TEST(SystemHooks, AnObjectWithoutTypeInformationIsFreedInsideAndAfterAQuestion)
{
    RecordingHooks hooks;
    QPointer<QObject> inside = MakeObjectWithoutTypeInformation();
    bool goneInTheLoop = false;
    // Set after RecordingHooks is built, so that this handler answers the question instead of the
    // fake.
    SystemHooks::SetMessageHandler([&](const SystemHooks::Message &) {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            FreeLaterWithoutTypeInformation(inside);
            // Quitting from a second zero timer, not at once, gives the loop a turn to carry out
            // the deletion first.
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
        });
        loop.exec();
        goneInTheLoop = !inside;
        return 0;
    });
    SystemHooks::ShowMessage({ SystemHooks::MessageIcon::Note, QStringLiteral("Asked"), {}, {}, -1 });
    EXPECT_TRUE(goneInTheLoop) << "an object that is no widget is not held";

    QPointer<QObject> after = MakeObjectWithoutTypeInformation();
    FreeLaterWithoutTypeInformation(after);
    EXPECT_TRUE(TestSupport::waitFor([&] {
        // No event loop runs here, so deferred deletions must be sent by name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !after;
    })) << "freed with no question open";
}
