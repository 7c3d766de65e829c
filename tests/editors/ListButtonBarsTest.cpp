// The button rows under the lists that are not on the numbered-record base,
// over one table: each button is a Tab stop that a click does not focus, the
// Tab order after the list runs through them in the row's order, and an
// assistive reader hears each one's name, which its picture cannot give.
#include "CaseNames.h"
#include "EditorFixture.h"
#include "TestSupport.h"

#include "controls/buttons/SuperSpriteButton.h"
#include "editor/panels/MVEditorPanel.h"
#include "editors/cues/CuesEditorPanel.h"
#include "editors/functions/FunctionsEditorPanel.h"
#include "editors/functions/SoundsEditorPanel.h"
#include "editors/stations/StationsEditorPanel.h"
#include "editors/universes/DMXUniversesEditorPanel.h"
#include "editors/variables/VariablesEditorPanel.h"

#include <QAccessible>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct ButtonBar
{
    const char *name;
    std::function<MVEditorPanel *()> make;
    QVariant data;
    // The list the row stands under.
    const char *list;
    // The buttons in Tab order from the list (round the window back to it),
    // each with the name a reader hears.
    QList<std::pair<const char *, const char *>> buttons;
};

void PrintTo(const ButtonBar &bar, std::ostream *out)
{
    *out << bar.name;
}

const ButtonBar kBars[] = {
    { "cues", [] { return new CuesEditorPanel(true); }, QStringLiteral("Main"), "ObjectList",
      { { "NewButton", "New cue" }, { "DeleteButton", "Delete" }, { "OrientationButton", "Switch the layout" },
        { "SettingsButton", "Extras" } } },
    { "stations", [] { return new StationsEditorPanel; }, QVariant(), "NavigationList",
      { { "ResourceAddButton", "New Button" }, { "ResourceDeleteButton", "Delete Button" },
        { "StationAddButton", "New Station" }, { "StationDeleteButton", "Delete Station" },
        { "PageAddButton", "New Page" }, { "PageDeleteButton", "Delete Page" } } },
    { "variables", [] { return new VariablesEditorPanel; }, QVariant(), "List",
      { { "NewButton", "New Variable" }, { "DeleteButton", "Delete Variable" } } },
    { "universes", [] { return new DMXUniversesEditorPanel; }, QVariant(), "UniverseList",
      { { "NewButton", "New Universe" }, { "DeleteButton", "Delete Universe" },
        { "SettingsButton", "Universe Commands" } } },
    { "functions", [] { return new FunctionsEditorPanel(false); }, QVariant(), "List",
      { { "NewButton", "New Function" }, { "DeleteButton", "Delete" }, { "SettingsButton", "Extras" } } },
    { "sounds", [] { return new SoundsEditorPanel; }, QVariant(), "ObjectList",
      { { "NewButton", "Add a sound file" }, { "DeleteButton", "Delete" }, { "SettingsButton", "Extras" } } },
};

class ListButtonBars : public ::testing::TestWithParam<ButtonBar>
{
protected:
    void TearDown() override
    {
        if (started) {
            EXPECT_TRUE(f.host().waitForIdle());
        }
    }

    EditorFixture f;
    bool started = false;
};

TEST_P(ListButtonBars, EachButtonIsANamedTabStopAfterItsList)
{
    ASSERT_TRUE(f.start(false));
    started = true;
    MVEditorPanel *panel = GetParam().make();
    f.view->ShowPanel(panel, GetParam().data);
    auto *list = panel->findChild<QWidget *>(QLatin1String(GetParam().list));
    ASSERT_NE(list, nullptr) << GetParam().list;
    ASSERT_TRUE(f.host().waitForIdle());

    // The sprite buttons Tab reaches, in the order it reaches them from the list.
    QStringList reached;
    for (QWidget *w = list->nextInFocusChain(); w && w != list; w = w->nextInFocusChain())
        if (qobject_cast<SuperSpriteButton *>(w) && panel->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            reached << w->objectName();
    QStringList expected;
    for (const auto &[objectName, spoken] : GetParam().buttons)
        expected << QLatin1String(objectName);
    EXPECT_EQ(reached, expected);

    for (const auto &[objectName, spoken] : GetParam().buttons) {
        auto *button = panel->findChild<SuperSpriteButton *>(QLatin1String(objectName));
        ASSERT_NE(button, nullptr) << objectName;
        EXPECT_FALSE(button->focusPolicy() & Qt::ClickFocus) << objectName << ": a click keeps the focus where it is";
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(face, nullptr) << objectName;
        EXPECT_EQ(face->text(QAccessible::Name).toStdString(), spoken) << objectName;
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, ListButtonBars, ::testing::ValuesIn(kBars), TestSupport::NamedBy<&ButtonBar::name>());

} // namespace
