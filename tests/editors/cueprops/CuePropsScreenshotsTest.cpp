// Pictures of the cue and macro panels and the two sheets, light and dark, for
// a person to look at, and every control in them named for assistive readers.
#include "RecordingHooks.h"
#include "RuleTexts.h"
#include "TestFont.h"
#include "TestSupport.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/help/HelpExtensions.h"
#include "editors/cueprops/CuePropertiesPanel.h"
#include "editors/cueprops/DeleteCueStackWindow.h"
#include "editors/cueprops/MacroPropertiesPanel.h"
#include "editors/cueprops/RenameCueStackWindow.h"
#include "rules/view/MVRuleView.h"
#include "show/records/CueResource.h"
#include "show/records/MacroResource.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Builds sample records and feeds them to panel and sheet factories that two tests share: one
// saves pictures of the widgets, the other walks their child controls through the accessibility
// interface. shots() pairs a name with a function that constructs a widget when called, so nothing
// is built until a test calls make, and the caller owns the result. SetUp installs the font and
// the help texts first, because the widgets are made in the test bodies that follow it. Cue wraps
// a filled-in record in a QVariant, the form the panels take.
QVariant Cue(qint64 type, qint64 id, const QStringList &rules, const QString &note = QString())
{
    auto cue = std::make_shared<CueResource>(id);
    cue->type = type;
    cue->valid = true;
    cue->name = type == CueResource::Preset ? QStringLiteral("Warm wash") : QStringLiteral("Opening look");
    cue->note = note;
    cue->followTime = type == CueResource::Preset ? 0 : 2.5f;
    cue->linkCue = type == CueResource::Preset ? -1 : 1200;
    cue->streamMode = 1;
    FadeTimes times;
    times.upTime = 3;
    times.upDelay = 1;
    times.downTime = 5;
    cue->setFadeTimes(times);
    // The QByteArray from toUtf8 lives until the end of the statement, so the pointer from
    // constData is still valid while RuleText reads it. Keeping that pointer for a later statement
    // would leave it dangling.
    for (const QString &rule : rules)
        cue->rules << RecordText(RuleText(rule.toUtf8().constData()));
    // A QVariant remembers the exact type it was given, so the pointer is converted to ResourcePtr
    // first, as in the macro shot below.
    return QVariant::fromValue(ResourcePtr(cue));
}

class CuePropsPictures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestFont::Install();
        HelpExtensions::HelpTextDatabaseInit();
    }

    struct Shot
    {
        // Becomes part of the picture's file name, so two shots with the same name would overwrite
        // each other.
        const char *name;
        std::function<QWidget *()> make;
    };
    QList<Shot> shots()
    {
        // Captures nothing and is copied into the lambdas below, which outlive this function's
        // locals; capturing it by reference would dangle.
        const auto cuePanel = [](bool cueIdiom, const QVariant &record) {
            auto *panel = new CuePropertiesPanel(cueIdiom, nullptr);
            panel->handlers.TestScript = [](const QString &) { return true; };
            panel->resize(580, panel->height());
            panel->CopyToFields(record, false);
            return panel;
        };
        return {
            { "cue",
              [cuePanel] {
                  return cuePanel(true, Cue(0, 250,
                                            { "W:113~0##T:901~GO 1", "W:113~0#A:501~0~1~2~3~0#T:901~x^T:902~1",
                                              "W:113~0##T:" },
                                            QStringLiteral("Check the haze before this cue.")));
              } },
            { "stream-cue", [cuePanel] { return cuePanel(true, Cue(1, 300, {})); } },
            { "preset", [cuePanel] { return cuePanel(false, Cue(2, 4, { "W:113~1##T:901~GO 2" })); } },
            { "empty",
              [cuePanel] {
                  CuePropertiesPanel *panel = cuePanel(true, QVariant());
                  return panel;
              } },
            { "macro",
              [] {
                  auto *panel = new MacroPropertiesPanel;
                  // Set before CopyToFields, because loading a macro probes this handler with an
                  // empty script and the answer decides whether the test button is on.
                  panel->handlers.TestScript = [](const QString &) { return true; };
                  auto macro = std::make_shared<MacroResource>(12);
                  macro->valid = true;
                  macro->enabled = true;
                  macro->showInMenu = 1;
                  macro->name = QStringLiteral("House to half");
                  macro->note = QStringLiteral("Used at the interval.");
                  macro->action = QStringLiteral("GO 1\nChannel 5 At 50\nRecord Fade 3");
                  panel->CopyToFields(QVariant::fromValue(ResourcePtr(macro)), false);
                  return panel;
              } },
            { "delete-sheet", [] { return new DeleteCueStackWindow(true, QStringLiteral("Main Stage")); } },
            { "rename-sheet",
              [] {
                  auto *window = new RenameCueStackWindow(false, QStringLiteral("Stage Left"));
                  // A slash makes a name the sheet refuses to rename to. The field is found by
                  // type, so the sheet's first line edit gets the text.
                  window->findChild<QLineEdit *>()->setText(QStringLiteral("a/b"));
                  return window;
              } },
        };
    }

    // Constructed with the fixture, so it exists before SetUp runs and lasts until after the test
    // body.
    RecordingHooks hooks;
};

} // namespace

TEST_F(CuePropsPictures, Screenshots)
{
    const QString folder = TestSupport::screenshotFolder();
    for (const Shot &shot : shots()) {
        // The widget is made inside the callback, so a new one is built for each look instead of
        // one being restyled.
        TestSupport::inEachAppearance([&](const QString &look) {
            std::unique_ptr<QWidget> widget(shot.make());
            widget->show();
            // Lets the pending show, layout and paint events run before the picture is taken.
            QCoreApplication::processEvents();
            TestSupport::saveScreenshot(
                *widget, folder + QStringLiteral("/cueprops-%1-%2.png").arg(QLatin1String(shot.name), look));
        });
    }
}

TEST_F(CuePropsPictures, EveryControlIsNamedForAssistiveReaders)
{
    QAccessible::setActive(true);
    for (const Shot &shot : shots()) {
        SCOPED_TRACE(shot.name);
        std::unique_ptr<QWidget> widget(shot.make());
        widget->show();
        int checked = 0;
        for (QWidget *control : widget->findChildren<QWidget *>()) {
            // A widget counts as a control if it is one of five input classes or accepts focus
            // itself. Focusable children of a scroll area, such as its viewport, don't count by
            // focus alone.
            const bool input = qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control)
                || qobject_cast<QComboBox *>(control) || qobject_cast<SuperSpriteButton *>(control)
                || qobject_cast<MVRuleView *>(control)
                || (control->focusPolicy() != Qt::NoFocus && !qobject_cast<QAbstractScrollArea *>(control->parentWidget()));
            // Leaves out Qt's own internal widgets and the inner parts of line edits and combo
            // boxes; the enclosing field is the one that needs the name.
            if (!input || control->objectName().startsWith(QLatin1String("qt_"))
                || qobject_cast<QLineEdit *>(control->parentWidget())
                || qobject_cast<QComboBox *>(control->parentWidget()))
                continue;
            ++checked;
            // Qt owns the returned interface, so it must not be deleted here.
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(face, nullptr);
            EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty())
                << control->metaObject()->className() << " " << control->accessibleName().toStdString();
        }
        // Without this, a filter that skipped everything would let the test pass with nothing
        // examined.
        EXPECT_GT(checked, 0);
    }
}
