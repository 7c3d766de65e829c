// Pictures of the section's panels, light and dark, for a person to look at,
// and every control of them named for assistive readers.
#include "EditorFixture.h"
#include "TestFont.h"
#include "TestSupport.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/graphs/BarGraph.h"
#include "controls/help/HelpExtensions.h"
#include "controls/lists/SuperListBox.h"
#include "editor/config/DMXEditorPanel.h"
#include "editor/config/ModelEditorPanel.h"
#include "editor/panels/EditorPanelScrollContainer.h"
#include "editor/panels/EditorPanelTable.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

namespace {

// Shows editor pages one after another in a panel view, waits until each is ready, and then either
// saves it in each appearance or checks the accessible names of its controls. Both tests walk the
// same list of shots, which pairs the making of a panel with a test for readiness. The text below
// is written as show.cfg before a shot is made; its playbacks list has four entries, the last two
// empty, matching playbackCount.
const QByteArray kShow = "dmx = {\n  channelCount = 2048;\n  playbackCount = 4;\n  universeCount = 1;\n"
                         "  universes = ( { channels = 4096; } );\n"
                         "  playbacks = ( { name = \"Main Stage\";\n mode = 1;\n stack = \"Intro\";\n },\n"
                         " { name = \"Side\";\n }, { }, { } );\n};\npreferredModel = 8256;\n";

class Container : public MVConfigEditorPanel
{
public:
    Container()
        : host(new EditorPanelScrollContainer(this))
    {
        path = QStringLiteral("/show.cfg");
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(host);
    }
    // Waits for a loaded config and then acts a single time: once the host has a panel, a further
    // call returns at once, so no second ModelEditorPanel is made.
    void CopyToFields(const QVariant &, bool) override
    {
        if (!config() || host->currentPanel())
            return;
        // The container hands its links to the panel before embedding it, so they must be set
        // before ShowPanel.
        host->setMorvantis(morvantis());
        host->setEditorWindow(editorWindow());
        host->parentPanel = this;
        host->ShowPanel(new ModelEditorPanel, {}, 0, 0);
    }
    EditorPanelScrollContainer *host;
};

class PanelPictures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestFont::Install();
        HelpExtensions::HelpTextDatabaseInit();
        ASSERT_TRUE(f.start(true));
        f.show.controller.model = 0x2042;
        f.host().stacks = { QStringLiteral("Intro"), QStringLiteral("Finale") };
        f.host().warningFlags = EditorHost::kChannelWarning;
        ASSERT_TRUE(f.show.write("show.cfg", kShow));
        f.form.resize(640, 420);
        f.view->setGeometry(0, 0, 640, 420);
    }
    void TearDown() override { EXPECT_TRUE(f.host().waitForIdle()); }

    // Each picture: what to show in the window's panel view, and when it is ready.
    struct Shot
    {
        const char *name;
        // Called only when the shot is shown, so the section and item it sets apply to its own
        // panel; run while the list is built, section 1 of the second shot would overwrite the 0
        // of the first.
        std::function<MVEditorPanel *()> make;
        std::function<bool(MVEditorPanel *)> ready;
    };
    QList<Shot> shots()
    {
        // The static_cast is right only for shots whose make returns a DMXEditorPanel. Until the
        // shell shows a page, currentPanel is null and the answer is false, which keeps the wait
        // going.
        const auto page = [](MVEditorPanel *panel, const char *className) {
            auto *shell = static_cast<DMXEditorPanel *>(panel);
            MVEditorPanel *shown = shell->ScrollView()->currentPanel();
            return shown && QByteArray(shown->metaObject()->className()) == className;
        };
        return {
            { "dmx-resources",
              [this] {
                  f.host().pages().lastDMXSection = 0;
                  f.host().pages().lastDMXItem = 0;
                  return new DMXEditorPanel;
              },
              [page](MVEditorPanel *panel) { return page(panel, "DMXSettingsEditorPanel"); } },
            { "dmx-playback",
              [this] {
                  f.host().pages().lastDMXSection = 1;
                  f.host().pages().lastDMXItem = 0;
                  return new DMXEditorPanel;
              },
              [page](MVEditorPanel *panel) { return page(panel, "DMXPlaybackEditorPanel"); } },
            { "model", [] { return new Container; },
              [](MVEditorPanel *panel) {
                  // Container has no Q_OBJECT macro, so qobject_cast cannot be used to reach it.
                  auto *container = static_cast<Container *>(panel);
                  auto *model = qobject_cast<MVConfigEditorPanel *>(container->host->currentPanel());
                  return model && model->loaded();
              } },
            { "empty", []() -> MVEditorPanel * { return nullptr; }, [](MVEditorPanel *) { return true; } },
        };
    }
    void showShot(const Shot &shot)
    {
        // Empties the view first, so the previous panel has left before make changes the page
        // settings.
        f.view->ShowPanel(nullptr, {});
        panel = shot.make();
        f.view->ShowPanel(panel, {});
        ASSERT_TRUE(TestSupport::waitFor([&] { return shot.ready(panel); })) << shot.name;
        QCoreApplication::processEvents();
    }

    EditorFixture f;
    MVEditorPanel *panel = nullptr;
};

} // namespace

TEST_F(PanelPictures, Screenshots)
{
    for (const Shot &shot : shots()) {
        showShot(shot);
        TestSupport::saveInEachAppearance(f.form, QStringLiteral("editor-") + QLatin1String(shot.name));
    }
}

TEST_F(PanelPictures, EveryControlIsNamedForAssistiveReaders)
{
    QAccessible::setActive(true);
    for (const Shot &shot : shots()) {
        showShot(shot);
        if (!panel)
            continue;
        SCOPED_TRACE(shot.name);
        // Counts the controls that were examined, since a filter that matched nothing would
        // otherwise pass unnoticed.
        int checked = 0;
        for (QWidget *control : panel->findChildren<QWidget *>()) {
            // Known input types count, and so does a widget that takes focus. Scroll areas and
            // their direct children, such as the viewport, are left out of the focus rule.
            const bool input = qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control)
                || qobject_cast<QComboBox *>(control) || qobject_cast<QAbstractSpinBox *>(control)
                || qobject_cast<SuperListBox *>(control) || qobject_cast<BarGraphControl *>(control)
                || qobject_cast<SuperSpriteButton *>(control)
                || (control->focusPolicy() != Qt::NoFocus && !qobject_cast<QAbstractScrollArea *>(control)
                    && !qobject_cast<QAbstractScrollArea *>(control->parentWidget()));
            // Inner parts of a control are skipped, such as the line edit of an editable combo
            // box: the outer control is the one that needs the name.
            if (!input || control->objectName().startsWith(QLatin1String("qt_"))
                || qobject_cast<QLineEdit *>(control->parentWidget())
                || qobject_cast<QComboBox *>(control->parentWidget()))
                continue;
            ++checked;
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(face, nullptr);
            EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty())
                << control->metaObject()->className() << " " << qPrintable(control->objectName());
        }
        if (QByteArray(shot.name) != "stand-in") {
            EXPECT_GT(checked, 0);
        }
    }
}
