// The function chooser in both modes over an offline show and the built-in modules.
#include "ChooserFixture.h"
#include "controls/deviceviews/StatusWheel.h"
#include "controls/lists/SuperListBox.h"
#include "controls/splitter/SmartSplitter.h"
#include "tools/web/FunctionHelpView.h"

#include "common/colors/Appearance.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// Drives the chooser as a user would and checks its lists, captions, help page, stored preferences
// and the event it raises. Selecting a row on the left refills the right list; selecting one there
// builds the help page and, unless the handler is in use, enables Add. Adding passes the
// description and its target to one of the fixture's callbacks and closes the window, so many
// tests check raised and isVisible together. Open(false) lists functions with the Built-In group,
// Open(true) event handlers without it. Child rows can be found only once their parent is
// expanded, which fixes the order of many steps.
TEST_F(ChooserFixture, FunctionModeListsModulesPluginsAndAddsTheChosenCall)
{
    auto &chooser = Open(false);
    EXPECT_EQ(chooser.windowTitle(), "Insert Function Call");
    EXPECT_EQ(chooser.HandlerLabel()->text(), "Functions:");
    EXPECT_FALSE(chooser.Spinner()->isVisible());
    EXPECT_EQ(TreeRows(), (QStringList { "Built-In", "Hue", "Timer" }));

    // The group opens with the modules; a module opens with its categories.
    chooser.PluginList()->setRowExpanded(0, true);
    EXPECT_EQ(Expanded(), "|Built-In|");
    const int strings = chooser.PluginList()->FindRowByName("Strings", 0);
    ASSERT_GT(strings, 0);
    chooser.PluginList()->setRowExpanded(strings, true);
    EXPECT_EQ(Expanded(), "|Built-In|Strings|");
    Choose(chooser.PluginList(), "Text");
    EXPECT_EQ(chooser.HandlerLabel()->text(), "Functions in 'Strings/Text':");
    EXPECT_EQ(HandlerRows(), (QStringList { QString::fromUtf8("trim(text) \u2192 String"),
                                            QString::fromUtf8("upper(text) \u2192 String") }));

    // A plug-in row: its exports, sorted; the help page follows the selection.
    Choose(chooser.PluginList(), "Hue");
    EXPECT_EQ(chooser.plugin()->name, "Hue");
    EXPECT_EQ(chooser.HandlerLabel()->text(), "Functions in 'Hue':");
    EXPECT_EQ(HandlerRows(), (QStringList { "alpha()", QString::fromUtf8("fade(channel, level) \u2192 Boolean"),
                                            "zoom(level)" }));
    EXPECT_FALSE(chooser.AddButton()->isEnabled());
    chooser.AddButton()->click(); // nothing chosen: nothing happens
    EXPECT_TRUE(chooser.isVisible());
    Choose(chooser.HandlerList(), QString::fromUtf8("fade(channel, level) \u2192 Boolean"));
    EXPECT_TRUE(chooser.AddButton()->isEnabled());
    EXPECT_TRUE(chooser.helpPage().contains("<b>fade</b>"));
    EXPECT_EQ(chooser.examples(), (QStringList { "Hue.fade(1, 50);" }));
    chooser.AddButton()->click();
    ASSERT_EQ(raised.size(), 1);
    EXPECT_EQ(raised[0].event, "AddFunction");
    EXPECT_EQ(raised[0].description.value("name").toString(), "fade");
    EXPECT_EQ(raised[0].text, "Hue");
    EXPECT_FALSE(chooser.isVisible());
}

// Each list is named on the bus by the caption over it, as it reads at the
// time: the handlers' caption follows the module chosen.
TEST_F(ChooserFixture, EachListIsNamedByTheCaptionOverItAsItChanges)
{
    // The accessible names come without the caption's final colon: "Functions:" is read as
    // "Functions".
    auto &chooser = Open(false);
    const auto named = [](QWidget *list) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(list);
        return face ? face->text(QAccessible::Name) : QStringLiteral("no interface");
    };
    EXPECT_EQ(named(chooser.PluginList()), "Modules");
    EXPECT_EQ(named(chooser.HandlerList()), "Functions");
    Choose(chooser.PluginList(), "Hue");
    ASSERT_EQ(chooser.HandlerLabel()->text(), "Functions in 'Hue':");
    EXPECT_EQ(named(chooser.HandlerList()), "Functions in 'Hue'");
}

TEST_F(ChooserFixture, InstancesAndServicesNameTheirTargetAndLabel)
{
    auto &chooser = Open(false);
    const int hue = chooser.PluginList()->FindRowByName("Hue", 0);
    // lamp1 has a row of its own only after this; before it, the search in Choose would not find
    // it.
    chooser.PluginList()->setRowExpanded(hue, true);
    EXPECT_EQ(TreeRows(), (QStringList { "Built-In", "Hue", "  lamp1", "Timer" }));
    Choose(chooser.PluginList(), "lamp1");
    EXPECT_EQ(chooser.instance(), "lamp1");
    EXPECT_EQ(chooser.HandlerLabel()->text(), "Functions in 'lamp1' instance of 'Hue':");
    Choose(chooser.PluginList(), "Timer");
    // Timer's meta.json sets "service", and that turns the caption into "Global Functions".
    EXPECT_EQ(chooser.HandlerLabel()->text(), "Global Functions in 'Timer':");
    // Choosing Timer replaced the right list, so lamp1 has to be chosen again before setLevel can
    // be found.
    Choose(chooser.PluginList(), "lamp1");
    Choose(chooser.HandlerList(), "setLevel(value)");
    // A double click adds like the button. It goes to the viewport because visualRect gives
    // viewport coordinates, and row 0 is setLevel, the only instance export.
    QTest::mouseDClick(chooser.HandlerList()->viewport(), Qt::LeftButton, {},
                       chooser.HandlerList()->visualRect(chooser.HandlerList()->model()->index(0, 0)).center());
    ASSERT_EQ(raised.size(), 1);
    // For an instance the target is the instance's name, not that of its plug-in Hue.
    EXPECT_EQ(raised[0].text, "lamp1");
}

TEST_F(ChooserFixture, EventModeMarksHandlersInUseAndHasNoBuiltInRow)
{
    auto &chooser = Open(true);
    EXPECT_EQ(chooser.windowTitle(), "Add Event Handler");
    EXPECT_EQ(TreeRows(), (QStringList { "Hue", "Timer" }));
    Choose(chooser.PluginList(), "Hue");
    EXPECT_EQ(chooser.HandlerLabel()->text(), "Event Handlers for 'Hue':");
    // A case-sensitive sort would put ONSTART first, since capitals come before small letters.
    EXPECT_EQ(HandlerRows(), (QStringList { "onLevel(level)", "ONSTART()" }));

    // The show has Hue.onLevel (in other letter case): grey, warned, not added.
    Choose(chooser.HandlerList(), "onLevel(level)");
    EXPECT_TRUE(chooser.InUseWarningLabel()->isVisible());
    EXPECT_FALSE(chooser.AddButton()->isEnabled());
    // Called directly, past the disabled button: DoAdd itself has to refuse a handler in use.
    chooser.DoAdd();
    EXPECT_TRUE(raised.isEmpty());
    EXPECT_TRUE(chooser.isVisible());

    Choose(chooser.HandlerList(), "ONSTART()");
    EXPECT_FALSE(chooser.InUseWarningLabel()->isVisible());
    chooser.AddButton()->click();
    ASSERT_EQ(raised.size(), 1);
    EXPECT_EQ(raised[0].event, "AddEventHandler");
    // The whole description is handed over, so the default code from meta.json reaches the
    // receiver.
    EXPECT_EQ(raised[0].description.value("default").toString(), "// go");
    EXPECT_EQ(raised[0].text, "Hue");
}

TEST_F(ChooserFixture, CancelRaisesNothingAndEndsTheSubscription)
{
    auto &chooser = Open(false, false);
    // The folder was never listed: the wheel turns until the list arrives.
    EXPECT_TRUE(chooser.Spinner()->isVisible());
    // The fixture subscribed to nothing here, so the list can arrive only through the window's own
    // subscription.
    EXPECT_TRUE(TestSupport::waitFor([&] { return !chooser.Spinner()->isVisible(); }));
    EXPECT_EQ(TreeRows(), (QStringList { "Built-In", "Hue", "Timer" }));
    QTest::keyClick(&chooser, Qt::Key_Escape);
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_TRUE(raised.isEmpty());
    // A later listing reaches no closed window.
    chooser.PluginList()->DeleteAllRows();
    // The rows were cleared first so that a window still listening would give itself away by
    // filling the list again. The closed window still exists, as the fixture owns it, so it can be
    // asked for its row count.
    plugins->Refresh();
    EXPECT_TRUE(show.host->waitForIdle());
    EXPECT_EQ(chooser.PluginList()->RowCount(), 0);
}

TEST_F(ChooserFixture, RemembersSizeSplitterPositionsAndOpenRows)
{
    auto *prefs = PreferencesModule::Preferences();
    // Only the width is stored, so the window must fall back to its default size for both.
    prefs->SetIntegerValue("FunctionWindowPreferredWidth", 700);
    {
        auto &chooser = Open(false);
        EXPECT_EQ(chooser.size(), QSize(600, 434)); // a width without a height is not taken
        // A resize stores both measures at once and moves the bars' limits with them: 720 / 2 + 82
        // is 442 for the vertical one, 500 - 120 is 380 for the horizontal one.
        chooser.resize(720, 500);
        EXPECT_EQ(prefs->IntegerValue("FunctionWindowPreferredWidth", -1), 720);
        EXPECT_EQ(prefs->IntegerValue("FunctionWindowPreferredHeight", -1), 500);
        EXPECT_EQ(chooser.SplitterVertical()->MaxLimit, 720 / 2 + 82);
        EXPECT_EQ(chooser.SplitterHorizontal()->MaxLimit, 500 - 120);
        const int hue = chooser.PluginList()->FindRowByName("Hue", 0);
        chooser.PluginList()->setRowExpanded(hue, true);
        chooser.PluginList()->setRowExpanded(0, true);
        // Names are stored in the order of opening, not of the rows; closing a row takes out only
        // its own name.
        EXPECT_EQ(Expanded(), "|Hue|Built-In|");
        chooser.PluginList()->setRowExpanded(0, false);
        EXPECT_EQ(Expanded(), "|Hue|");
        chooser.reject();
    }
    // The names are matched without regard to case, so "hue" opens Hue, and dmxmerge, which has no
    // row here, does no harm. Strings opens too, although it appears only once Built-In is open.
    prefs->SetStringValue("ExpandedFunctionsList", "|hue|Built-In|Strings|dmxmerge|");
    auto &chooser = Open(false);
    EXPECT_EQ(chooser.size(), QSize(720, 500));
    EXPECT_EQ(TreeRows(), (QStringList { "Built-In", "  BadIcon", "  Broken", "  EmptyIcon", "  NoMeta", "  Strings",
                                         "    Numbers", "    Text", "Hue", "  lamp1", "Timer" }));
    // Only a whole name between bars counts: "dmx" is merely the start of the stored dmxmerge.
    EXPECT_FALSE(chooser.ShouldBeRowExpandedAt("dmx"));
}

TEST_F(ChooserFixture, ExampleLinksHandTheirTextOver)
{
    auto &chooser = Open(false);
    Choose(chooser.PluginList(), "Hue");
    Choose(chooser.HandlerList(), QString::fromUtf8("fade(channel, level) \u2192 Boolean"));
    // Link numbers start at 1 and fade has a single example, so 2 is already out of range; the
    // window stays open and 1 still works after it.
    chooser.AddExample(2); // past the list: nothing
    EXPECT_TRUE(raised.isEmpty());
    chooser.AddExample(1);
    ASSERT_EQ(raised.size(), 1);
    EXPECT_EQ(raised[0].event, "AddText");
    EXPECT_EQ(raised[0].text, "Hue.fade(1, 50);");
    EXPECT_FALSE(chooser.isVisible());
}

TEST_F(ChooserFixture, EveryControlIsNamedForReaders)
{
    auto &chooser = Open(false);
    // The casts give the list a single element type, which the loop over a braced list needs.
    for (QWidget *control : { static_cast<QWidget *>(chooser.PluginList()), static_cast<QWidget *>(chooser.HandlerList()),
                              static_cast<QWidget *>(chooser.AddButton()), static_cast<QWidget *>(chooser.CancelButton()),
                              static_cast<QWidget *>(chooser.HelpView()) }) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        ASSERT_TRUE(face);
        // The object name in the message tells which of the controls failed.
        EXPECT_FALSE(face->text(QAccessible::Name).isEmpty()) << control->objectName().toStdString();
    }
}

TEST_F(ChooserFixture, ScreenshotsLightAndDark)
{
    TestSupport::inEachAppearance([&](const QString &look) {
        auto &chooser = Open(false);
        chooser.PluginList()->setRowExpanded(0, true);
        chooser.PluginList()->setRowExpanded(chooser.PluginList()->FindRowByName("Hue", 0), true);
        Choose(chooser.PluginList(), "Hue");
        // The spy is made before the function is chosen, so the load which that choice starts
        // cannot finish unnoticed.
        QSignalSpy loaded(qobject_cast<QWebEngineView *>(chooser.HelpView()), &QWebEngineView::loadFinished);
        Choose(chooser.HandlerList(), QString::fromUtf8("fade(channel, level) \u2192 Boolean"));
        ASSERT_TRUE(TestSupport::waitForSignal(loaded, 1));
        TestSupport::saveScreenshot(chooser, TestSupport::screenshotFolder() + "/chooser-" + look + ".png");
        // Destroyed within the pass, so that the next appearance begins with a window of its own.
        window.reset();
    });
}

TEST_F(ChooserFixture, ACategoryCallHasNoTargetAndTheAppearanceRebuildsThePage)
{
    auto &chooser = Open(false);
    chooser.PluginList()->setRowExpanded(0, true);
    chooser.PluginList()->setRowExpanded(chooser.PluginList()->FindRowByName("Strings", 0), true);
    Choose(chooser.PluginList(), "Text");
    Choose(chooser.HandlerList(), QString::fromUtf8("trim(text) \u2192 String"));
    Appearance::instance().setOverride(Appearance::Mode::Light);
    // Read straight after the switch without waiting, so the page has to be rebuilt within
    // setOverride.
    const QString light = chooser.helpPage();
    Appearance::instance().setOverride(Appearance::Mode::Dark);
    const QString dark = chooser.helpPage();
    Appearance::instance().setOverride(Appearance::Mode::FollowPalette);
    EXPECT_NE(light, dark);
    EXPECT_TRUE(dark.contains("background-color:#1E1E1E"));
    // Still one entry after the rebuilds: each build starts the list afresh instead of adding to
    // it.
    EXPECT_EQ(chooser.examples(), (QStringList { "trim(\" a \")" }));
    chooser.AddButton()->click();
    ASSERT_EQ(raised.size(), 1);
    EXPECT_EQ(raised[0].description.value("name").toString(), "trim");
    // A category's function is called without anything in front, as its example trim(" a ") shows,
    // so the target is empty.
    EXPECT_TRUE(raised[0].text.isEmpty());
}

TEST_F(ChooserFixture, StoredBarPositionsAreTakenAtOpening)
{
    // Stored before Open because the positions are read while the window opens.
    PreferencesModule::Preferences()->SetIntegerValue("SplitterPositionFunctionHoriz", 180);
    PreferencesModule::Preferences()->SetIntegerValue("SplitterPositionFunctionVert", 0); // 0: not stored
    auto &chooser = Open(false);
    EXPECT_EQ(chooser.SplitterHorizontal()->position(), 180);
    EXPECT_EQ(chooser.SplitterHorizontal()->MinLimit, 116);
    // The default size of 600 by 434 gives limits of 314 and 382, so the stored 180 lies between
    // 116 and 314 and is taken unchanged.
    EXPECT_EQ(chooser.SplitterHorizontal()->MaxLimit, 434 - 120);
    EXPECT_EQ(chooser.SplitterVertical()->MaxLimit, 600 / 2 + 82);
}
