// Help regions over a label, a check box and a field, driven through the
// window as a user's pointer would, and the popovers they open.
#include "RecordingHooks.h"
#include "TestFont.h"
#include "common/colors/Appearance.h"
#include "controls/help/HelpExtensions.h"
#include "controls/help/HelpPopover.h"
#include "controls/help/HelpRegionControl.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

// A form with three controls, each under a help region of its own. SetUp leaves every region
// placed and the pointer over an empty corner, so a test can start with a click or a hover at
// once.
class HelpForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The icons stand beside measured text, so the test font has to be in place before the
        // first widget measures any.
        TestFont::Install();
        ASSERT_TRUE(folder.isValid());
        QFile file(folder.path() + "/Help Text.tsv");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The third text is long on purpose: each of the 60 "x" bytes becomes a 29-character
        // sentence, 1740 characters in all. The "x" inside "text" does no harm, since replace does
        // not search what it has just put in.
        file.write("Topic\tText\n"
                   "timer-name\tThe <code>name</code> of the timer.\tex.org/timers:Timers\n"
                   "timer-enabled\tWhether the timer runs.\n"
                   "timer-number\t" + QByteArray(60, 'x').replace("x", "A long help text that wraps. ") + "\n");
        file.close();
        // Loaded before the regions are made, so their topics exist when setUri names them.
        HelpExtensions::HelpTextDatabaseInitFromFile(file.fileName());

        form.setGeometry(300, 150, 400, 200);
        label = new QLabel("Timer &&name", &form);
        label->setGeometry(10, 10, 150, 20);
        check = new QCheckBox("Enabled", &form);
        check->setGeometry(10, 40, 150, 20);
        field = new QLineEdit(&form);
        field->setGeometry(200, 80, 100, 22);
        label->setBuddy(field); // so it shows "&&" as "&"

        // These two regions have exactly the rectangle of the control they explain.
        labelHelp = region(QRect(10, 10, 150, 20), "timer-name");
        checkHelp = region(QRect(10, 40, 150, 20), "timer-enabled");
        // The region spans x 160 to 260 with its centre at 210, while the field spans 200 to 300
        // with its centre at 250. That puts this icon and its popover on the left.
        fieldHelp = region(QRect(160, 80, 100, 22), "timer-number"); // centre left of the field's
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, TestSupport::kProgramWaitMs));
        // Regions find their place some time after they are shown. A test that used iconRect()
        // before isPlaced() would aim at the wrong point.
        ASSERT_TRUE(QTest::qWaitFor([&] { return labelHelp->isPlaced() && checkHelp->isPlaced() && fieldHelp->isPlaced(); }, TestSupport::kProgramWaitMs));
        // The pointer starts over an empty part of the form: the first move
        // only tells the window where it is, later ones enter and leave.
        QTest::mouseMove(window(), QPoint(390, 190));
    }
    // Leaves nothing for the next test: the popover is closed, objects waiting for deletion are
    // destroyed now because no event loop runs here to do it, and a path without a file empties
    // the shared database.
    void TearDown() override
    {
        if (HelpPopover::current())
            HelpPopover::current()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        HelpExtensions::HelpTextDatabaseInitFromFile(QString());
    }

    // The form owns the region, so callers keep a plain pointer. A region made once the form is
    // visible stays hidden until it is shown, as for any child widget.
    HelpRegionControl *region(const QRect &design, const char *topic)
    {
        auto *help = new HelpRegionControl(&form);
        help->setGeometry(design);
        help->setUri(QLatin1String(topic));
        return help;
    }
    // There is no native window before the form is shown, so this is of use only after
    // form.show().
    QWindow *window() { return form.windowHandle(); }
    QPoint inForm(const QWidget *widget, const QPoint &point) { return widget->mapTo(&form, point); }
    QPoint icon(const HelpRegionControl *help) { return inForm(help, help->iconRect().center()); }
    // The events go to the window and not to the region, so Qt itself picks the widget under the
    // pointer, as it does for a real mouse. The move comes first to put the region into its
    // hovered state.
    void click(const HelpRegionControl *help)
    {
        QTest::mouseMove(window(), icon(help));
        QTest::mousePress(window(), Qt::LeftButton, {}, icon(help));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, icon(help));
    }
    // The icon's pixels as the window shows them.
    QImage iconPixels(const HelpRegionControl *help)
    {
        // Grabs the form and not the region, so the picture holds what the controls below paint as
        // well: 16 by 16 pixels around the icon's centre.
        return form.grab(QRect(icon(help) - QPoint(8, 8), QSize(16, 16))).toImage();
    }

    QTemporaryDir folder;
    RecordingHooks hooks;
    // Declared after the folder and the hooks and so destroyed before them, together with the
    // controls and regions it owns.
    QWidget form;
    QLabel *label = nullptr;
    QCheckBox *check = nullptr;
    QLineEdit *field = nullptr;
    HelpRegionControl *labelHelp = nullptr;
    HelpRegionControl *checkHelp = nullptr;
    HelpRegionControl *fieldHelp = nullptr;
};

} // namespace

TEST_F(HelpForm, IconsFollowTheTextAndNothingIsResized)
{
    EXPECT_EQ(label->geometry(), QRect(10, 10, 150, 20));
    EXPECT_EQ(check->geometry(), QRect(10, 40, 150, 20));
    // "&&" is shown, and measured, as one "&".
    const int text = label->fontMetrics().horizontalAdvance("Timer &name");
    // The label starts at x 10 and the icon stands 4 px after the end of its text.
    EXPECT_EQ(labelHelp->mapTo(&form, labelHelp->iconRect().topLeft()).x(), 10 + text + 4);
    // A check box draws its box before the text, by an amount the style decides, so the test asks
    // just for a place beyond the text's own width.
    EXPECT_GT(checkHelp->mapTo(&form, checkHelp->iconRect().topLeft()).x(),
              10 + check->fontMetrics().horizontalAdvance("Enabled"));
    // The left edge plus the width gives the icon's right end, 4 px before the field at x 200.
    EXPECT_EQ(fieldHelp->mapTo(&form, fieldHelp->iconRect().topLeft()).x() + fieldHelp->iconRect().width(), 200 - 4);
    EXPECT_FALSE(labelHelp->leftJustify());
    EXPECT_TRUE(fieldHelp->leftJustify());
}

TEST_F(HelpForm, ClickOnTheIconOpensOnePopoverOnTheCentresSide)
{
    click(labelHelp);
    HelpPopover *popover = HelpPopover::current();
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->side(), Popover::Right);
    EXPECT_EQ(popover->parentControl(), labelHelp);
    EXPECT_TRUE(labelHelp->popoverOpen());
    EXPECT_EQ(labelHelp->shownPictureName(), "Info_Pressed");
    // The content is 2 px wider than the page; the height has the same 2 px on top of
    // MeasureHeight().
    EXPECT_EQ(popover->contentSize().width(), HelpPopover::kWidth + 2);

    // A click outside an open popover closes it, and says so to its region;
    // the next one reaches the other region.
    click(fieldHelp);
    // The closed popover may or may not have been destroyed by now, so both states are accepted.
    EXPECT_FALSE(HelpPopover::current() && HelpPopover::current()->isVisible());
    EXPECT_FALSE(labelHelp->popoverOpen());
    click(fieldHelp);
    ASSERT_TRUE(HelpPopover::current());
    EXPECT_NE(HelpPopover::current(), popover);
    // The field's region has its centre left of the field's centre, so its popover opens to the
    // left.
    EXPECT_EQ(HelpPopover::current()->side(), Popover::Left);
    // A long text gives a taller popover.
    EXPECT_GT(HelpPopover::current()->contentSize().height(), 60);

    QTest::keyClick(HelpPopover::current(), Qt::Key_Escape);
    EXPECT_FALSE(fieldHelp->popoverOpen());
}

TEST_F(HelpForm, DragOffOrPressBesideOpensNothing)
{
    // This point is over the label's text: still inside the region, but not on the icon.
    const QPoint off = inForm(label, QPoint(5, 10));
    QTest::mouseMove(window(), icon(labelHelp));
    QTest::mousePress(window(), Qt::LeftButton, {}, icon(labelHelp));
    QTest::mouseMove(window(), off);
    // The pointer has left the icon but not the region, so the picture falls back from pressed to
    // hovered and does not vanish.
    EXPECT_EQ(labelHelp->shownPictureName(), "Info_Hover");
    QTest::mouseRelease(window(), Qt::LeftButton, {}, off);
    EXPECT_FALSE(HelpPopover::current());

    // The other way round: a release on the icon does not count unless the press was there too.
    QTest::mousePress(window(), Qt::LeftButton, {}, off);
    QTest::mouseMove(window(), icon(labelHelp));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, icon(labelHelp));
    EXPECT_FALSE(HelpPopover::current());
    EXPECT_FALSE(labelHelp->popoverOpen());
}

TEST_F(HelpForm, InfoIconShowsOnlyWhileHovered)
{
    QTest::mouseMove(window(), QPoint(390, 190));
    const QImage hidden = iconPixels(checkHelp);
    // One corner pixel stands for the background. When all 256 pixels equal it, no part of the
    // icon was painted.
    const QColor background = hidden.pixelColor(0, 0);
    for (int y = 0; y < hidden.height(); ++y)
        for (int x = 0; x < hidden.width(); ++x)
            ASSERT_EQ(hidden.pixelColor(x, y), background) << x << "," << y;
    EXPECT_EQ(checkHelp->shownPictureName(), "");

    // Hovering the check box itself counts.
    QTest::mouseMove(window(), inForm(check, QPoint(8, 10)));
    EXPECT_EQ(checkHelp->shownPictureName(), "Info_Normal");
    EXPECT_NE(iconPixels(checkHelp), hidden);
    QTest::mouseMove(window(), icon(checkHelp));
    EXPECT_EQ(checkHelp->shownPictureName(), "Info_Hover");
    QTest::mouseMove(window(), QPoint(390, 190));
    EXPECT_EQ(checkHelp->shownPictureName(), "");
    EXPECT_EQ(iconPixels(checkHelp), hidden);
}

TEST_F(HelpForm, ClicksStillReachTheCoveredCheckBox)
{
    ASSERT_FALSE(check->isChecked());
    // The point is 8 px into the check box, on its box and away from the icon, and the region lies
    // over it with the same rectangle.
    const QPoint box = inForm(check, QPoint(8, check->height() / 2));
    QTest::mouseMove(window(), box);
    QTest::mouseClick(window(), Qt::LeftButton, {}, box);
    EXPECT_TRUE(check->isChecked());
    EXPECT_FALSE(HelpPopover::current());
}

TEST_F(HelpForm, LinksGoToTheRegionFirst)
{
    QStringList asked;
    // The handler returns true for a link it has dealt with, which keeps the link from being
    // opened outside. Returning false passes it on.
    labelHelp->setInternalLinkHandler([&asked](const QString &url) {
        asked << url;
        return url.contains("timers");
    });
    click(labelHelp);
    ASSERT_TRUE(HelpPopover::current());
    // The page's signal is raised directly, so the test does not depend on where the link is laid
    // out.
    emit HelpPopover::current()->view()->anchorClicked(QUrl("https://ex.org/timers"));
    EXPECT_EQ(asked, QStringList { "https://ex.org/timers" });
    EXPECT_TRUE(hooks.openedUrls.isEmpty());
    EXPECT_FALSE(labelHelp->popoverOpen());

    click(labelHelp);
    ASSERT_TRUE(HelpPopover::current());
    emit HelpPopover::current()->view()->anchorClicked(QUrl("https://ex.org/other"));
    EXPECT_EQ(hooks.openedUrls, QList<QUrl> { QUrl("https://ex.org/other") });
    EXPECT_FALSE(labelHelp->popoverOpen());

    // Anything but http, https and mailto is never handed to the system.
    click(labelHelp);
    // The handler answers false for this address too, so it is the step after the handler that
    // holds it back.
    emit HelpPopover::current()->view()->anchorClicked(QUrl("file:///etc/passwd"));
    EXPECT_EQ(hooks.openedUrls.size(), 1);
}

TEST_F(HelpForm, MissingTopicShowsItsMarkUntilTheTopicExists)
{
    // The pointer still rests in the empty corner, so the mark is shown without any hovering,
    // unlike the info icon.
    checkHelp->setUri("no-such-topic");
    ASSERT_TRUE(QTest::qWaitFor([&] { return checkHelp->isPlaced(); }, TestSupport::kProgramWaitMs));
    EXPECT_EQ(checkHelp->shownPictureName(), "Bullet_Exclamation");
    click(checkHelp);
    ASSERT_TRUE(HelpPopover::current());
    EXPECT_TRUE(HelpPopover::current()->content().contains("No help topic found for no-such-topic"));
    HelpPopover::current()->close();

    checkHelp->setUri("timer-enabled");
    // A new topic takes the placement away at once and the region is placed again later, so the
    // wait below is needed before the icon can be used.
    EXPECT_FALSE(checkHelp->isPlaced());
    ASSERT_TRUE(QTest::qWaitFor([&] { return checkHelp->isPlaced(); }, TestSupport::kProgramWaitMs));
    EXPECT_FALSE(checkHelp->uriNotFound());
}

TEST_F(HelpForm, HelpStyleAlwaysShowsAndRegionWithoutControl)
{
    labelHelp->setHelpIcon(true);
    QTest::mouseMove(window(), QPoint(390, 190));
    EXPECT_EQ(labelHelp->shownPictureName(), "Help_Normal");
    auto *lonely = new HelpRegionControl(&form);
    // No control lies under this rectangle. The icon then goes to the region's right end: in a
    // width of 60 the last pixel column is 59.
    lonely->setGeometry(320, 150, 60, 20);
    lonely->setUri("timer-name");
    lonely->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lonely->isPlaced(); }, TestSupport::kProgramWaitMs));
    EXPECT_EQ(lonely->control(), nullptr);
    EXPECT_EQ(lonely->iconRect().right(), 59);
}

TEST_F(HelpForm, PopoverPageFollowsTheAppearance)
{
    Appearance::instance().setOverride(Appearance::Mode::Light);
    click(labelHelp);
    ASSERT_TRUE(HelpPopover::current());
    EXPECT_TRUE(HelpPopover::current()->content().contains("background-color:#E5E7E8"));
    const int height = HelpPopover::current()->contentSize().height();
    EXPECT_EQ(height, HelpPopover::MeasureHeight(HelpPopover::current()->content()) + 2);
    Appearance::instance().setOverride(Appearance::Mode::Dark);
    // The popover was opened in Light and stays open: its page is made again when the appearance
    // changes.
    EXPECT_TRUE(HelpPopover::current()->content().contains("background-color:#2B2C2E"));
    Appearance::instance().setOverride(Appearance::Mode::FollowPalette);
}

// The keys reach every help: F1 in a field or check box opens its own, a
// field without one opens the help of the title around it, and Escape closes
// the popover with the keys back where they were.
TEST_F(HelpForm, TheKeysOpenEachHelpAndEscapeGivesThemBack)
{
    auto *title = new QLabel("Timers", &form);
    title->setGeometry(10, 120, 100, 20);
    auto *titleHelp = region(QRect(10, 120, 100, 20), "timer-number");
    // The region is tied to the title by hand here, while those of the form find their control by
    // where they lie.
    titleHelp->setControl(title);
    auto *other = new QLineEdit(&form);
    other->setGeometry(200, 150, 100, 22);
    // The form is already visible, so children added now have to be shown explicitly.
    title->show();
    other->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return titleHelp->isPlaced(); }, TestSupport::kProgramWaitMs));
    form.activateWindow();
    // Keyboard focus needs an active window; without this wait the focus checks below could not
    // hold.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, TestSupport::kProgramWaitMs));

    const struct
    {
        // The "keys" widget has the focus when the key is pressed, and "opens" is the region whose
        // popover must appear. They belong to different controls in the last case.
        const char *name;
        QWidget *keys;
        HelpRegionControl *opens;
        Qt::Key key;
    } cases[] = {
        { "a field's own help", field, fieldHelp, Qt::Key_F1 },
        { "a check box's", check, checkHelp, Qt::Key_F1 },
        { "the Help key", check, checkHelp, Qt::Key_Help },
        { "a field without help of its own: the title's", other, titleHelp, Qt::Key_F1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.keys->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.keys->hasFocus(); }, TestSupport::kProgramWaitMs));
        QTest::keyClick(c.keys, c.key);
        HelpPopover *popover = HelpPopover::current();
        ASSERT_TRUE(popover && popover->isVisible());
        EXPECT_EQ(popover->parentControl(), c.opens);
        EXPECT_TRUE(c.opens->popoverOpen());
        // The focus moves into the popover's page, so Escape has to be sent to the widget that
        // holds it now and not to the control the test started from.
        ASSERT_TRUE(QTest::qWaitFor([&] { return popover->isAncestorOf(QApplication::focusWidget()); }, TestSupport::kProgramWaitMs))
            << "the page has the keys, so a reader reads it";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(popover->isVisible());
        EXPECT_FALSE(c.opens->popoverOpen());
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.keys->hasFocus(); }, TestSupport::kProgramWaitMs)) << "the keys are back";
        // Destroys the closed popover before the next case, so that current() cannot still refer
        // to it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Each help is named for what it helps with.
    EXPECT_EQ(labelHelp->accessibleName(), "Help: Timer &name");
    EXPECT_EQ(checkHelp->accessibleName(), "Help: Enabled");
    EXPECT_EQ(titleHelp->accessibleName(), "Help: Timers");
}
