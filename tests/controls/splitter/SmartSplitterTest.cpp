/*
 * Drives a SmartSplitter and its debug overlay inside real Qt windows and checks positions,
 * limits, signals, grip pixels and warning texts. The fixture builds its scene in two steps:
 * make() creates the bar and two panes, then open() shows the window and runs the event loop, so
 * limits and Opening handlers that must count at the opening are set between the two calls. After
 * that a test moves the bar by code or through synthetic mouse events and reads the outcome from
 * the bar and the panes. Warning texts are read back from a RecordingHooks object.
 */
#include "RecordingHooks.h"
#include "TestFont.h"
#include "controls/splitter/SmartSplitter.h"
#include "controls/splitter/SmartSplitterDebugger.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window with a splitter over its whole area and two panes, each with its
// own layout and one widget.
class SplitterWindow : public ::testing::Test
{
protected:
    // Leaves the window hidden, so the caller can still prepare the bar before open(). A default
    // splitterRect is null and means the whole window; tests pass their own rectangle to shift the
    // bar's coordinates away from the window's.
    void make(Qt::Orientation orientation, QSize windowSize, QRect splitterRect = {})
    {
        TestFont::Install();
        window.resize(windowSize);
        bar = new SmartSplitter(orientation, &window);
        bar->setObjectName(QStringLiteral("Splitter"));
        // The reference to the pointer makes each new pane land in the panes member, not in a loop
        // copy.
        for (QWidget *&pane : panes) {
            pane = new QWidget;
            auto *layout = new QVBoxLayout(pane);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(new QLabel(QStringLiteral("content")));
            bar->addWidget(pane);
        }
        bar->setGeometry(splitterRect.isNull() ? QRect(QPoint(0, 0), windowSize) : splitterRect);
    }

    void open()
    {
        window.show();
        QCoreApplication::processEvents();
    }

    // The bar sits in no layout, so resizing the window alone would leave it at its old size; its
    // geometry has to be set by hand. Any rectangle given to make() is replaced by the full window
    // area.
    void resizeWindow(QSize size)
    {
        window.resize(size);
        bar->setGeometry(QRect(QPoint(0, 0), size));
        QCoreApplication::processEvents();
    }

    // The point is in handle coordinates and is mapped to the screen at the time of the call, so
    // the same point means another screen position once the handle has moved. A move carries no
    // button of its own, only the held ones; for a release, held is the state afterwards, hence
    // NoButton.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        // In a QSplitter handle 0 lies before the first widget and is always hidden; handle 1 is
        // the one between the two panes.
        QWidget *handle = bar->handle(1);
        QMouseEvent event(type, QPointF(at), handle->mapToGlobal(QPointF(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, {});
        QApplication::sendEvent(handle, &event);
    }

    // Returns the first widget of the pane's layout, which is the label from make() even when a
    // test adds more widgets later.
    QWidget *content(int pane) { return panes[pane]->layout()->itemAt(0)->widget(); }

    // Owns the whole scene: bar is its child and the panes become children of bar, so the raw
    // pointers below need no delete when the fixture ends.
    QWidget window;
    SmartSplitter *bar = nullptr;
    QWidget *panes[2] = {};
};

TEST_F(SplitterWindow, MoveDistanceSnapZonesStopsAndHardLimits)
{
    make(Qt::Vertical, { 400, 700 });
    open();
    struct Case
    {
        qint64 min, max, minOffset, maxOffset;
        bool stopAtMin;
        qint64 target, expected;
        bool atMin, atMax;
    };
    // With minimum 100 and offset 25 the snap zone is 100 to 125 and its middle is 112.5, so 112
    // falls back to 100 and 113 goes on to 125. With stopAtMin set, 105 goes to 125 although 100
    // is nearer. A target of exactly 500 leaves atMax false, while 520 is clamped to 500 and sets
    // it: the flag tells of a clamp, not of equality. When the minimum lies above the maximum, the
    // maximum wins and both flags are set.
    const Case cases[] = {
        { 100, 500, 25, 0, false, 112, 100, true, false },
        { 100, 500, 25, 0, false, 113, 125, false, false },
        { 100, 500, 25, 0, false, 130, 130, false, false },
        { 100, 500, 25, 0, true, 105, 125, false, false },
        { 100, 500, 25, 0, false, 500, 500, false, false },
        { 100, 500, 25, 0, false, 520, 500, false, true },
        { 400, 300, 0, 0, false, 350, 300, true, true },
        { 400, 300, 0, 0, false, 50, 300, true, true },
    };
    for (const Case &c : cases) {
        // Each case starts from 300 under wide limits without snap zones, so neither the limits
        // nor the stop flag of the previous case can affect it.
        bar->StopAtMinOffset = false;
        bar->setLimits(0, 600, 0, 0);
        bar->setPosition(300);
        ASSERT_EQ(bar->position(), 300);
        bar->setLimits(c.min, c.max, c.minOffset, c.maxOffset);
        bar->StopAtMinOffset = c.stopAtMin;
        bar->setPosition(c.target);
        EXPECT_EQ(bar->position(), c.expected) << "to " << c.target;
        EXPECT_EQ(bar->atMinLimit(), c.atMin) << "to " << c.target;
        EXPECT_EQ(bar->atMaxLimit(), c.atMax) << "to " << c.target;
        EXPECT_EQ(panes[0]->height(), c.expected) << "the panes follow the bar";
    }
    // The target 520 first puts the bar on its maximum; behave() then runs with StayProportional
    // on and must not pull it off again.
    bar->setLimits(100, 500, 25, 0);
    bar->setPosition(520);
    bar->StayProportional = true;
    bar->behave();
    EXPECT_EQ(bar->position(), 500) << "a bar snapped onto its maximum stays there";
    EXPECT_GE(bar->proportion(), 0.0);
    EXPECT_LE(bar->proportion(), 1.0);
}

TEST_F(SplitterWindow, ProportionalPlacementTruncatesTheDistance)
{
    // Panes from y 10 to 400: the proportion runs from 0 to 400.
    make(Qt::Vertical, { 400, 600 }, QRect(0, 10, 400, 390));
    open();
    EXPECT_EQ(bar->proportionMin(), 0);
    EXPECT_EQ(bar->proportionMax(), 400);
    // 0.375 of the span 0 to 400 is 150. Placing by proportion does not switch StayProportional
    // on.
    bar->setProportion(0.375);
    EXPECT_EQ(bar->position(), 150);
    EXPECT_FALSE(bar->StayProportional);
    // The wanted place is 150.9, but the distance is cut toward zero, so the result depends on the
    // start. From 100 the distance 50.9 becomes 50 and gives 150; from 200 the distance -49.1
    // becomes -49 and gives 151. Rounding the target itself would give one answer for both.
    for (const auto &[from, expected] : { std::pair { 100, 150 }, { 200, 151 } }) {
        bar->setPosition(from);
        ASSERT_EQ(bar->position(), from);
        bar->setProportion(150.9 / 400);
        EXPECT_EQ(bar->position(), expected) << "from " << from;
    }
    bar->setLimits(0, 300, 0, 0);
    bar->setProportion(2);
    EXPECT_EQ(bar->position(), 300) << "with warnings off an integer 2 passes and is clamped";
}

TEST_F(SplitterWindow, DerivedAndFixedLimits)
{
    make(Qt::Vertical, { 400, 500 });
    // Only the pane before the bar is attached here, which leaves the maximum to come from the
    // window: 500 less the bar's 10 is 490.
    QObject::connect(bar, &SmartSplitter::Opening, bar, [this] { bar->attach(panes[0]); });
    bar->MinLimitOffset = -5;
    open();
    EXPECT_FALSE(bar->isVertical);
    EXPECT_EQ(bar->MaxLimit, 490) << "no limit pane after the bar: the window's far edge";
    EXPECT_EQ(bar->MinLimitOffset, 0);
    // A changed window size makes behave() derive the maximum anew: 600 - 10 = 590. Below, the
    // size stays the same and the value set by hand survives.
    resizeWindow({ 400, 600 });
    bar->behave();
    EXPECT_EQ(bar->MaxLimit, 590);
    bar->setMaxLimit(500);
    bar->behave();
    EXPECT_EQ(bar->MaxLimit, 500) << "an unchanged window keeps a set maximum";
    // The single setter turns a negative offset into 0, as the opening did, while setLimits stores
    // it as given.
    bar->setMinLimitOffset(-5);
    EXPECT_EQ(bar->MinLimitOffset, 0);
    bar->setLimits(0, 500, -5, 0);
    EXPECT_EQ(bar->MinLimitOffset, -5);
}

TEST_F(SplitterWindow, WithoutALimitPaneBeforeTheMinimumIsZero)
{
    make(Qt::Vertical, { 400, 500 });
    // The mirror case: only the pane after the bar is attached. Its far edge, 500, is taken as it
    // is, without subtracting the bar's thickness.
    QObject::connect(bar, &SmartSplitter::Opening, bar, [this] { bar->attach(panes[1]); });
    open();
    EXPECT_EQ(bar->MinLimit, 0);
    EXPECT_EQ(bar->proportionMin(), 0);
    EXPECT_EQ(bar->MaxLimit, 500) << "the after pane's far edge";
}

TEST_F(SplitterWindow, AnEmptyProportionSpanGivesProportionZero)
{
    // The after pane ends at 0 and nothing is before the bar: both ends are 0.
    make(Qt::Vertical, { 400, 500 }, QRect(0, -300, 400, 300));
    // With both ends of the span at 0, a proportion worked out by division would divide by zero;
    // 0.0 is the agreed answer, also after moves to either side.
    QObject::connect(bar, &SmartSplitter::Opening, bar, [this] { bar->attach(panes[1]); });
    open();
    ASSERT_EQ(bar->proportionMin(), 0);
    ASSERT_EQ(bar->proportionMax(), 0);
    EXPECT_EQ(bar->proportion(), 0.0) << "at the opening";
    // The wide limits let both 50 and -100 through, so the bar really gets a position off the
    // empty span.
    bar->setLimits(-300, 100, 0, 0);
    for (const qint64 to : { 50, -100 }) {
        bar->setPosition(to);
        EXPECT_EQ(bar->proportion(), 0.0) << "moved to " << to;
    }
}

TEST_F(SplitterWindow, EditorWindowScenario)
{
    // The editor's console below its work area: limits 400 and height - 140.
    TestFont::Install();
    make(Qt::Vertical, { 800, 700 });
    auto *console = new QTextEdit;
    panes[1]->layout()->addWidget(console);
    // Limits set before the opening are kept by it, as the checks after open() show.
    bar->MinLimit = 400;
    bar->MaxLimit = 700 - 140;
    open();
    EXPECT_EQ(bar->MinLimit, 400);
    EXPECT_EQ(bar->MaxLimit, 560);
    EXPECT_EQ(bar->MinLimitOffset, 30);
    EXPECT_EQ(bar->MaxLimitOffset, 30) << "the label comes first in the console pane";
    // The snap zones are 400 to 430 and 530 to 560. 300 is clamped to 400; 420 is past the middle
    // 415 and goes to 430; 550 is past 545 and goes to 560; 535 is before it and goes back to 530.
    // 480 lies in neither zone and stays.
    const std::pair<qint64, qint64> moves[] = { { 300, 400 }, { 420, 430 }, { 550, 560 }, { 535, 530 }, { 480, 480 } };
    for (const auto &[target, expected] : moves) {
        bar->setPosition(target);
        EXPECT_EQ(bar->position(), expected) << "to " << target;
    }
    resizeWindow({ 800, 800 });
    // The maximum depends on the window height but is fixed, so the caller has to set it again
    // after a resize: 800 - 140 = 660.
    bar->setMaxLimit(800 - 140);
    bar->behave();
    EXPECT_EQ(bar->MinLimit, 400) << "fixed limits are never derived";
    EXPECT_EQ(bar->MaxLimit, 660);
    bar->setPosition(480);
    EXPECT_EQ(bar->position(), 480) << "the restored position";
}

TEST_F(SplitterWindow, UserMovedOnlyDuringADrag)
{
    make(Qt::Vertical, { 400, 600 });
    open();
    bar->setLimits(0, 590, 0, 0);
    bar->setPosition(200);
    // Moved reports moves by code as well as by the user, UserMoved only the latter; the two
    // counts are compared from here on.
    QSignalSpy moved(bar, &SmartSplitter::Moved);
    QSignalSpy user(bar, &SmartSplitter::UserMoved);
    bar->setPosition(250);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(user.count(), 0);

    // The pointer travels from 5 to 45 within the handle, so the bar goes from 250 to 290. The
    // handle has then moved along by 40, which makes the release at 5 the same screen point as the
    // move to 45.
    mouse(QEvent::MouseButtonPress, { 5, 5 }, Qt::LeftButton);
    mouse(QEvent::MouseMove, { 5, 45 }, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, { 5, 5 }, Qt::NoButton);
    EXPECT_EQ(bar->position(), 290);
    EXPECT_EQ(user.count(), 1);
    EXPECT_EQ(user.last().at(0).toLongLong(), 40);
    mouse(QEvent::MouseButtonPress, { 5, 5 }, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, { 5, 5 }, Qt::NoButton);
    EXPECT_EQ(moved.count(), 2) << "a live press without movement moves nothing";

    // Without live dragging the panes wait for the release. The second move gives 290 + (35 - 5) =
    // 320: distances count from the press and are not added up. The release then sends a single
    // Moved with the whole 30.
    bar->DisableLiveDrag = true;
    mouse(QEvent::MouseButtonPress, { 5, 5 }, Qt::LeftButton);
    mouse(QEvent::MouseMove, { 5, 25 }, Qt::LeftButton);
    mouse(QEvent::MouseMove, { 5, 35 }, Qt::LeftButton);
    EXPECT_EQ(moved.count(), 2) << "only the bar moves during the drag";
    EXPECT_EQ(bar->position(), 320);
    EXPECT_EQ(panes[0]->height(), 290);
    mouse(QEvent::MouseButtonRelease, { 5, 35 }, Qt::NoButton);
    EXPECT_EQ(moved.count(), 3);
    EXPECT_EQ(moved.last().at(0).toLongLong(), 30);
    EXPECT_EQ(user.last().at(0).toLongLong(), 30);
    EXPECT_EQ(panes[0]->height(), 320);
    // Unlike in a live drag, a press and release without movement does send both signals here,
    // with a distance of 0.
    mouse(QEvent::MouseButtonPress, { 5, 5 }, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, { 5, 5 }, Qt::NoButton);
    EXPECT_EQ(moved.count(), 4);
    EXPECT_EQ(user.count(), 3);
    EXPECT_EQ(user.last().at(0).toLongLong(), 0);

    bar->setConceal(true);
    mouse(QEvent::MouseButtonPress, { 5, 5 }, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, { 5, 5 }, Qt::NoButton);
    EXPECT_EQ(moved.count(), 4) << "a concealed bar ignores presses";
    EXPECT_EQ(bar->handle(1)->cursor().shape(), Qt::ArrowCursor);
}

// Uses a bare window instead of the fixture, because make() always adds panes. The calls are
// ignored silently first, and setPosition reports once the warnings are on.
TEST(SmartSplitterTest, SetPositionWithoutPanesDoesNothing)
{
    TestFont::Install();
    RecordingHooks hooks;
    QWidget window;
    window.resize(300, 300);
    auto *bar = new SmartSplitter(Qt::Vertical, &window);
    bar->setGeometry(0, 0, 300, 300);
    window.show();
    QSignalSpy moved(bar, &SmartSplitter::Moved);
    bar->setPosition(100);
    bar->setProportion(0.5);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(bar->attachedCount(), 0);
    EXPECT_TRUE(hooks.messages.isEmpty());
    bar->showWarningsDialogs = true;
    bar->setPosition(100);
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].text, QStringLiteral("Calling setPosition before control is attached"));
}

TEST_F(SplitterWindow, ResetPositionKeepsTheDistanceFromALockedEdge)
{
    // The second pass needs a fresh bar; deleting the old one takes its panes along, and on the
    // first pass the pointer is null, which delete accepts.
    for (bool locked : { true, false }) {
        SCOPED_TRACE(locked);
        delete bar;
        make(Qt::Vertical, { 400, 600 });
        bar->setLockedToFarEdge(locked);
        open();
        bar->setPosition(419);
        // Comes before the resize, while 419 still belongs to a height of 600. The locked bar
        // keeps its 600 - 419 = 181 from the far edge and lands on 700 - 181 = 519; the unlocked
        // one keeps 419.
        bar->reInitializeSmartSplitter();
        resizeWindow({ 400, 700 });
        bar->setMaxLimit(690);
        bar->resetPosition();
        EXPECT_EQ(bar->position(), locked ? 519 : 419);
        if (locked) {
            EXPECT_EQ(panes[1]->height(), 171) << "the after pane kept its extent";
        }
    }
}

TEST_F(SplitterWindow, MinimumVisibleSizeAndNormalVisibility)
{
    make(Qt::Vertical, { 400, 600 });
    open();
    // A maximum beyond the window keeps 541 from being clamped. The pane gets what is left after
    // the bar: 600 - 541 - 10 = 49, one short of the 50 asked for, while 540 leaves exactly 50 and
    // is enough.
    bar->setLimits(0, 1000, 0, 0);
    bar->setAttachedControlMinSizeVisible(panes[1], 50);
    bar->setPosition(541);
    EXPECT_EQ(panes[1]->height(), 49);
    // The content is hidden and not the pane, since a QSplitter gives no room to a hidden child.
    EXPECT_FALSE(content(1)->isVisible());
    EXPECT_TRUE(panes[1]->isVisible()) << "the pane keeps its slot";
    bar->setPosition(540);
    EXPECT_TRUE(content(1)->isVisible());
    bar->setAttachedControlNormallyVisible(panes[1], false);
    // Goes below the minimum and back to ample room, the step that would show the content again if
    // it were normally visible.
    bar->setPosition(541);
    bar->setPosition(400);
    EXPECT_FALSE(content(1)->isVisible()) << "the bar never shows what its owner keeps hidden";
}

TEST_F(SplitterWindow, GripPixels)
{
    make(Qt::Horizontal, { 600, 300 });
    open();
    // isVertical describes the bar, not the splitter: a horizontal splitter sets its panes side by
    // side, with an upright bar between them.
    ASSERT_TRUE(bar->isVertical);
    const QColor background(255, 0, 0);
    // Calls drawHandle on a plain image of a chosen size, so the pixels do not depend on the
    // handle widget on screen.
    const auto draw = [&](int w, int h) {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(background);
        QPainter painter(&image);
        bar->drawHandle(painter, w, h, 0);
        return image;
    };
    // Lists the x positions in one row whose colour differs from the background, whatever the
    // grip's own colour is.
    const auto columns = [&](const QImage &image, int y) {
        QList<int> ink;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background)
                ink << x;
        return ink;
    };
    bar->setHandleType(1);
    QImage small = draw(10, 300);
    // Three single-pixel lines, centred on row 150: rows 145 and 155 still carry ink, row 144 does
    // not.
    EXPECT_EQ(columns(small, 150), (QList<int> { 3, 5, 7 }));
    EXPECT_EQ(columns(small, 145), (QList<int> { 3, 5, 7 }));
    EXPECT_EQ(columns(small, 155), (QList<int> { 3, 5, 7 }));
    EXPECT_TRUE(columns(small, 144).isEmpty());
    EXPECT_EQ(small.pixelColor(3, 150).rgb(), bar->colorDark.rgb());

    bar->setHandleType(2);
    QImage large = draw(14, 300);
    // Two lines of two pixels each, a medium column beside a light one. At the end row 141 the
    // light column shows the medium colour instead.
    EXPECT_EQ(columns(large, 150), (QList<int> { 5, 6, 8, 9 }));
    EXPECT_EQ(large.pixelColor(5, 150).rgb(), bar->colorMedium.rgb());
    EXPECT_EQ(large.pixelColor(6, 150).rgb(), bar->colorLight.rgb());
    EXPECT_EQ(large.pixelColor(6, 141).rgb(), bar->colorMedium.rgb()) << "end pixels overdrawn";

    bar->setHandleType(4);
    QImage dimple = draw(10, 300);
    int drawn = 0;
    for (int y = 0; y < 300; ++y)
        drawn += columns(dimple, y).size();
    EXPECT_EQ(drawn, 21);

    bar->setHandleType(5);
    EXPECT_EQ(bar->handleCount, 0);
    bar->setConceal(true);
    bar->setHandleType(1);
    EXPECT_TRUE(columns(draw(10, 300), 150).isEmpty());
    bar->setConceal(false);

    // Type 0 picks the grip by the bar's width: 10 gives three small lines, 14 two large ones and
    // 8 two small ones.
    for (const auto &[width, large, count] : { std::tuple { 10, false, 3 }, { 14, true, 2 }, { 8, false, 2 } }) {
        bar->setHandleWidth(width);
        QCoreApplication::processEvents();
        bar->setHandleType(0);
        EXPECT_EQ(bar->handleLarge, large) << width;
        EXPECT_EQ(bar->handleCount, count) << width;
    }
}

TEST_F(SplitterWindow, WarningsReachTheDialogHookOnlyWhileOn)
{
    RecordingHooks hooks;
    make(Qt::Vertical, { 400, 600 });
    open();
    // The same kinds of misuse as below, with the warnings still off: nothing may be recorded.
    bar->setAttachedControlShouldMove(nullptr, true);
    bar->attach(panes[0]);
    bar->setProportion(3);
    bar->unAttach(&window);
    EXPECT_TRUE(hooks.messages.isEmpty());

    bar->showWarningsDialogs = true;
    bar->setAttachedControlShouldMove(nullptr, true);
    // The name is set because the unAttach warning quotes it.
    window.setObjectName(QStringLiteral("Window"));
    bar->unAttach(&window);
    // The second argument keeps the call quiet: this repeat of the failed unAttach adds no entry
    // to the expected list.
    bar->unAttach(&window, true);
    panes[0]->setObjectName(QStringLiteral("Work"));
    bar->attach(panes[0]);
    auto *stranger = new QWidget(&window);
    new QVBoxLayout(stranger);
    bar->setAttachedControlShouldResize(stranger, true);
    const qint64 before = bar->position();
    // With warnings on an integer is rejected and the bar stays put, whereas with them off it is
    // accepted and clamped.
    bar->setProportion(3);
    EXPECT_EQ(bar->position(), before);
    bar->setDebug(true);
    // The lists are compared as a whole, so the order of the calls above counts as well as the
    // texts.
    const QStringList expected {
        QStringLiteral("The object passed to the SmartSplitter 'Splitter' method 'setAttachedControlShouldMove' is NIL"),
        QStringLiteral("The control 'Window' passed to the SmartSplitter 'Splitter' method 'unAttach' has not been attached"),
        QStringLiteral("The control is already attached to smartSplitter 'Splitter'. This attach request will be ignored."),
        QStringLiteral("The object passed to the SmartSplitter 'Splitter' method 'setAttachedControlShouldResize' has not been attached"),
        QStringLiteral("The value type passed to the SmartSplitter 'Splitter' method 'setProportion' is not a single or double.\n\n"
                       "Proportion must be referenced as a single or double - double is preferred as that is how it is referenced internally."),
        QStringLiteral("SmartSplitter 'Splitter' enableDebugCanvasCode is set to False so it cannot connect to CanvasSmartSplitterDebugger."),
    };
    QStringList texts;
    for (const auto &message : hooks.messages)
        texts << message.text;
    EXPECT_EQ(texts, expected);
    EXPECT_FALSE(bar->Debug);
}

TEST_F(SplitterWindow, DebugOverlayMarksTheBarAndItsLimits)
{
    make(Qt::Horizontal, { 600, 300 });
    open();
    auto *overlay = new SmartSplitterDebugger(&window);
    overlay->debug = true;
    overlay->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(overlay->geometry(), QRect(0, 0, 600, 300));
    EXPECT_EQ(overlay->boxHeight, 11);
    // Grabbing forces a paint, and the buffer exists only after one. The drawn region starts
    // inside out, with left and top at the window's size and right and bottom at 0, so the first
    // mark can both lower and raise its edges.
    overlay->grab();
    ASSERT_TRUE(overlay->hasBuffer()) << "the first paint creates and clears the buffer";
    EXPECT_EQ(overlay->drawnRegion(), QRect(QPoint(600, 300), QPoint(0, 0)));

    overlay->markSplitter(bar, 100, 400, true);
    const QRect region = overlay->drawnRegion();
    EXPECT_LE(region.left(), 100);
    EXPECT_GE(region.right(), 400);
    const QImage shot = overlay->grab().toImage();
    // Counts the matching pixels in one row; to is exclusive.
    const auto count = [&](const QImage &image, int y, int from, int to, auto test) {
        int n = 0;
        for (int x = from; x < to; ++x)
            n += test(image.pixelColor(x, y)) ? 1 : 0;
        return n;
    };
    // The colour tests ask for one channel to lead the others by more than 40 rather than for
    // exact values, so blended pixels still count.
    const auto blue = [](const QColor &c) { return c.blue() > c.red() + 40 && c.blue() > c.green() + 40; };
    const auto green = [](const QColor &c) { return c.green() > c.red() + 40 && c.green() > c.blue() + 40; };
    const auto red = [](const QColor &c) { return c.red() > c.green() + 40 && c.red() > c.blue() + 40; };
    EXPECT_GT(count(shot, 150 - 11 + 1, 102, 200, blue), 0) << "the boxed minLOffset label";
    EXPECT_GT(count(shot, 200, 98, 103, green), 0) << "the range starts at x 100";
    // The range from 100 to 400 is as wide as the window is high, so its diagonal crosses the
    // middle row near x 250.
    EXPECT_GT(count(shot, 150, 244, 257, green), 0) << "the range's diagonal";
    EXPECT_EQ(count(shot, 200, 20, 90, green) + count(shot, 200, 20, 90, blue), 0);

    panes[1]->hide();
    overlay->markControl(panes[1]);
    const QImage crossed = overlay->grab().toImage();
    // Pane geometry is relative to the bar, so it is shifted by the bar's position to match the
    // overlay's coordinates; a hidden widget keeps its last geometry.
    const QRect pane = panes[1]->geometry().translated(bar->pos());
    const QPoint middle(pane.left() + (pane.width() - 2) / 2, pane.top() + (pane.height() - 2) / 2);
    EXPECT_GT(count(crossed, middle.y(), middle.x() - 2, middle.x() + 3, red), 0) << "a hidden control is crossed in red";
}

} // namespace
