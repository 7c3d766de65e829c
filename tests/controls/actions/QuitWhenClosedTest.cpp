// Quit ends the program as desktop programs do: a window that refuses its
// close cancels it, one that defers makes it wait, and the program ends once
// every window has closed.
#include "ClosingWindows.h"
#include "TestSupport.h"
#include "controls/actions/CommandChain.h"
#include "controls/actions/QuitWhenClosed.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using TestSupport::ClosingWindow;
using Answer = ClosingWindow::Answer;

namespace {

struct Order
{
    const char *name;
    bool answeringFirst; // the refusing or deferring window opens before the one that closes
};

void PrintTo(const Order &order, std::ostream *out)
{
    *out << order.name;
}

const Order kOrders[] = { { "AnsweringWindowFirst", true }, { "AnsweringWindowLast", false } };

class Quit : public ::testing::TestWithParam<Order>
{
protected:
    // An open window that closes, and one that answers as given.
    ClosingWindow *Open(Answer answer)
    {
        auto plain = std::make_unique<ClosingWindow>(Answer::Closes);
        auto answering = std::make_unique<ClosingWindow>(answer);
        if (GetParam().answeringFirst) {
            answering->show();
            plain->show();
        } else {
            plain->show();
            answering->show();
        }
        closing = std::move(plain);
        other = std::move(answering);
        return other.get();
    }

    TestSupport::RecordedEnding ending;
    std::unique_ptr<ClosingWindow> closing;
    std::unique_ptr<ClosingWindow> other;
};

std::string Name(const ::testing::TestParamInfo<Order> &info)
{
    return info.param.name;
}

} // namespace

TEST_P(Quit, ARefusedCloseCancelsIt)
{
    ClosingWindow *refusing = Open(Answer::Refuses);
    ASSERT_TRUE(CommandChain::Dispatch("FileQuit", 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(ending.ends, 0) << "the program ended over a window that refused";
    EXPECT_TRUE(refusing->isVisible());
    EXPECT_EQ(refusing->closes, 1);
    EXPECT_FALSE(QuitWhenClosed::Quitting());
    // The user mends what was refused and quits again: nothing of the first
    // quit is left to end the program early or twice.
    refusing->hide();
    ASSERT_TRUE(CommandChain::Dispatch("FileQuit", 0));
    EXPECT_EQ(ending.ends, 1);
}

TEST_P(Quit, ADeferredCloseMakesItWait)
{
    ClosingWindow *deferring = Open(Answer::Defers);
    ASSERT_TRUE(CommandChain::Dispatch("FileQuit", 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(ending.ends, 0) << "the program ended before the deferred window closed";
    EXPECT_TRUE(closing->isHidden()) << "the other window was not closed meanwhile";
    EXPECT_TRUE(deferring->isVisible());
    deferring->FinishStores();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ending.ends > 0; }, TestSupport::kProgramWaitMs)) << "the program never ended";
    EXPECT_TRUE(deferring->isHidden());
    EXPECT_EQ(ending.ends, 1);
}

TEST_P(Quit, ADeferredWindowDeletedUnclosedEndsTheWait)
{
    Open(Answer::Defers);
    ASSERT_TRUE(CommandChain::Dispatch("FileQuit", 0));
    other.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ending.ends > 0; }, TestSupport::kProgramWaitMs)) << "the program never ended";
}

INSTANTIATE_TEST_SUITE_P(Windows, Quit, ::testing::ValuesIn(kOrders), Name);

// A question or sheet open over a window is the user's to answer: the quit
// neither closes it nor its window, waits, and then closes them as usual;
// one over a window already gone goes as before.
TEST(QuitWithASheet, WaitsForTheSheetThenClosesItsWindow)
{
    TestSupport::RecordedEnding ending;
    ClosingWindow owner(Answer::Closes);
    ClosingWindow plain(Answer::Closes);
    owner.show();
    plain.show();
    auto *sheet = new QWidget(&owner, Qt::Dialog);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->show();
    ASSERT_TRUE(sheet->isVisible());

    QuitWhenClosed::Quit();
    QCoreApplication::processEvents();
    EXPECT_TRUE(sheet->isVisible()) << "the sheet waits for its answer";
    EXPECT_EQ(owner.closes, 0) << "and so does its window";
    EXPECT_TRUE(plain.isHidden()) << "other windows close";
    EXPECT_TRUE(QuitWhenClosed::Quitting());
    EXPECT_EQ(ending.ends, 0);

    sheet->hide();
    ASSERT_TRUE(TestSupport::waitFor([&] { return ending.ends > 0; })) << "answered, the quit goes on";
    EXPECT_EQ(owner.closes, 1);
    EXPECT_TRUE(owner.isHidden());
    delete sheet;
}
