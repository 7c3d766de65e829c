// Pictures of the variables page for a person to look at, light and dark: the
// running show with current values (one differing from its default, bold),
// "(none)" in grey and a variable the controller did not report, and the same
// list offline; every control named for assistive readers. OV_SCREENSHOT_DIR
// keeps the pictures; QT_SCALE_FACTOR=2 doubles them.
#include "EditorFixture.h"
#include "TestFont.h"
#include "TestSupport.h"
#include "VariablesPage.h"

#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "device/controller/Morvantis.h"
#include "editors/variables/VariablesEditorPanel.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QJsonArray>
#include <QJsonObject>
#include <QTableView>

namespace {

// The entries already stand in the order and layout the page keeps, with item2 before item10, so
// loading them changes nothing; open() checks that. "spare" is the one the controller never
// reports.
const QByteArray kFile = "variables = (\n"
                         "    {\n        name = \"house_level\";\n        value = \"80\";\n    },\n"
                         "    {\n        name = \"item2\";\n        value = \"on\";\n    },\n"
                         "    {\n        name = \"item10\";\n        value = \"\";\n        non-volatile = true;\n    },\n"
                         "    {\n        name = \"scene\";\n        value = \"preshow\";\n"
                         "        non-volatile = true;\n    },\n"
                         "    {\n        name = \"spare\";\n        value = \"0\";\n    }\n"
                         ");\n";

using VariablesPage::Record;

// The parameter picks the mode: true runs against a live show, false offline.
class VariablesPictures : public ::testing::TestWithParam<bool>
{
protected:
    // A failed start here is fatal, so the test body does not run on a fixture that never came up.
    void SetUp() override
    {
        TestFont::Install();
        ASSERT_TRUE(f.start(GetParam()));
        f.form.resize(660, 420);
        f.view->setGeometry(QRect(0, 0, 660, 420));
    }
    // Waits for pending host work while the fixture still exists, since f is destroyed only after
    // this returns.
    void TearDown() override { EXPECT_TRUE(f.host().waitForIdle()); }
    // Leaves the page loaded, untouched and with "scene" selected, in either mode. Only the live
    // mode gets a report, so the live column is checked only there.
    VariablesEditorPanel *open()
    {
        VariablesEditorPanel *panel = VariablesPage::Open(f, kFile);
        if (f.show.live()) {
            // The report differs from the file on purpose: item2 is "off" instead of "on", scene
            // is "act 1" instead of "preshow", and "seen" is in no file entry. The four NULs are
            // an empty name, which ends the list.
            const QByteArray records = Record("house_level", "80") + Record("item2", "off") + Record("item10", "")
                + Record("scene", "act 1") + Record("seen", "1") + QByteArray(4, '\0');
            EXPECT_TRUE(f.show.device.send(
                QJsonArray { QJsonObject { { "name", "VARL" }, { "listText", QString::fromLatin1(records) } } }));
            // "seen" comes only from the report, so its row shows that the message has reached the
            // model. Without this wait the picture could be taken too early.
            EXPECT_TRUE(TestSupport::waitFor([&] { return panel->Model()->RowForVariable("seen") >= 0; }));
            EXPECT_TRUE(panel->liveColumnVisible());
        }
        EXPECT_FALSE(panel->touched()) << "a file in the list's order and layout, and reports, touch nothing";
        EXPECT_FALSE(panel->ApplyButton()->isEnabled());
        // Looked up by name, because the row can move when the report adds variables.
        panel->List()->selectRow(panel->Model()->RowForVariable("scene"));
        return panel;
    }
    EditorFixture f;
};

TEST_P(VariablesPictures, TheList)
{
    open();
    // Each mode has its own base name, so the second run does not overwrite the first one's
    // pictures.
    TestSupport::saveInEachAppearance(f.form, GetParam() ? QStringLiteral("variables-running")
                                                         : QStringLiteral("variables-offline"));
}

TEST_P(VariablesPictures, EveryControlIsNamed)
{
    VariablesEditorPanel *panel = open();
    QAccessible::setActive(true);
    for (QWidget *control : panel->findChildren<QWidget *>()) {
        // A control counts if any one of the three casts succeeds; labels, layout containers and
        // other helper widgets are passed over.
        if (!(qobject_cast<QAbstractButton *>(control) || qobject_cast<SuperSpriteButton *>(control)
              || qobject_cast<QTableView *>(control)))
            continue;
        // The table's corner button stays hidden with the row header.
        if (!control->isVisibleTo(panel))
            continue;
        // Fatal on null, because the next check calls through the pointer.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty())
            << control->metaObject()->className() << " " << qPrintable(control->objectName());
    }
}

// Bool() gives false and true, so each test above runs twice.
INSTANTIATE_TEST_SUITE_P(Modes, VariablesPictures, ::testing::Bool(), ModeName);

} // namespace
