// The frame gate: the first message at once, the newest of each kind at the
// end of the frame, in the order the kinds first came.
#include "TestSupport.h"
#include "live/FrameGate.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(FrameGate, TheFirstGoesAtOnceAndTheNewestOfEachKindEndsTheFrame)
{
    QObject owner;
    QStringList handed;
    FrameGate gate(&owner, [&](quint32 identifier, const QByteArray &data) {
        handed << QString::number(identifier) + QLatin1Char(':') + QString::fromLatin1(data);
    });
    gate.Take(1, "a");
    EXPECT_EQ(handed, QStringList { "1:a" });
    gate.Take(2, "x");
    gate.Take(1, "b");
    gate.Take(2, "y");
    gate.Take(1, "c");
    EXPECT_EQ(gate.held(), 2);
    ASSERT_TRUE(TestSupport::waitFor([&] { return handed.size() == 3; }));
    EXPECT_EQ(handed, (QStringList { "1:a", "2:y", "1:c" }));
    // A quiet frame later the next goes at once again.
    ASSERT_TRUE(TestSupport::waitFor([&] { return gate.idle(); }));
    gate.Take(3, "z");
    EXPECT_EQ(handed.last(), QStringLiteral("3:z"));
}

} // namespace
