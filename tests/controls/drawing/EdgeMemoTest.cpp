// A kept edge is the edge the button would find at that paint: after each
// change that moves it (the faces, the button's palette, the appearance, a
// ground named behind it, another parent) the kept one is found again.
#include "CaseNames.h"
#include "TestSupport.h"
#include "common/colors/Appearance.h"
#include "controls/drawing/EdgeMemo.h"
#include "controls/drawing/OutlineStyle.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The button lives on the heap because a parent widget deletes its children: the page owns it
// until the Parent case hands it to the other widget. The page is declared first because the
// button's initialiser already uses it.
struct Scene
{
    QWidget page, other;
    QWidget *button = new QWidget(&page);
    QList<QColor> faces { QColor(0xf0, 0xf0, 0xf0) };
};

struct ChangeCase
{
    const char *name;
    void (*change)(Scene &scene);
};

// Captureless lambdas convert to the plain function pointers that the struct holds. Each case runs
// against a scene of its own, so no change builds on an earlier one.
const ChangeCase kChanges[] = {
    { "Faces", [](Scene &s) { s.faces = { QColor(0x20, 0x20, 0x20) }; } },
    { "ButtonsPalette",
      [](Scene &s) {
          QPalette palette = s.button->palette();
          palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
          s.button->setPalette(palette);
      } },
    { "Appearance",
      [](Scene &) {
          // The opposite mode is chosen so that the override is a real change. The test pins Light
          // first, so here it goes to Dark.
          const bool dark = Appearance::IsDark();
          Appearance::instance().setOverride(dark ? Appearance::Mode::Light : Appearance::Mode::Dark);
      } },
    { "GroundNamedBehind", [](Scene &s) { OutlineStyle::SetGround(&s.page, QColor(0x80, 0x80, 0x80)); } },
    { "Parent",
      [](Scene &s) {
          // Both parents name a ground, white for the page and 0x80 grey here, so the move itself
          // changes what lies behind the button.
          OutlineStyle::SetGround(&s.other, QColor(0x80, 0x80, 0x80));
          s.button->setParent(&s.other);
      } },
};

void PrintTo(const ChangeCase &c, std::ostream *out)
{
    *out << c.name;
}

class KeptEdge : public ::testing::TestWithParam<ChangeCase>
{
protected:
    // The appearance is one shared instance. Its override is saved here and put back in TearDown,
    // which also runs after a failed ASSERT.
    void SetUp() override { mPin = Appearance::instance().override(); }
    void TearDown() override { Appearance::instance().setOverride(mPin); }

private:
    Appearance::Mode mPin = Appearance::Mode::FollowPalette;
};

} // namespace

TEST_P(KeptEdge, IsFoundAgainAfterTheChange)
{
    Appearance::instance().setOverride(Appearance::Mode::Light);
    Scene scene;
    OutlineStyle::SetGround(&scene.page, Qt::white);
    EdgeMemo memo;
    const QColor before = memo.Of(scene.button, scene.faces);
    EXPECT_EQ(before, OutlineStyle::EdgeOf(scene.button, scene.faces));
    EXPECT_EQ(memo.Of(scene.button, scene.faces), before) << "asked again with nothing changed";
    GetParam().change(scene);
    // Events that the change has posted are delivered before the edge is asked for again.
    QCoreApplication::processEvents();
    // This edge is worked out without the memo, so it can serve as the reference for the memo's
    // answer below.
    const QColor now = OutlineStyle::EdgeOf(scene.button, scene.faces);
    ASSERT_NE(now, before) << "the change must move the edge for the case to tell";
    EXPECT_EQ(memo.Of(scene.button, scene.faces).name(), now.name());
}

INSTANTIATE_TEST_SUITE_P(Table, KeptEdge, ::testing::ValuesIn(kChanges), TestSupport::NamedBy<&ChangeCase::name>());
