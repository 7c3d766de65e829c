// The functions, event handlers and sounds panels in light and dark, and every
// control named for assistive readers.
#include "FunctionsFixture.h"

#include "common/colors/Appearance.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/lists/SuperListBox.h"
#include "editors/functions/SoundsEditorPanel.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>

namespace {

class FunctionsShots : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(f.start(false));
        ASSERT_TRUE(f.writeFunction("functions/Fade.code", "Fade", "Channel 1 At 50\nPlayback 1 Go"));
        ASSERT_TRUE(f.writeFunction("functions/CopyLevel.code", "CopyLevel", "var a = 1;", {}, "JavaScript"));
        ASSERT_TRUE(f.show.write("plugins/Dimmer/meta.json", R"({"class": "dimmer", "name": "Dimmer"})"));
        ASSERT_TRUE(f.writeFunction("handlers/dimmer.onStart.code", "onStart", "Playback 1 Go", "dimmer"));
        ASSERT_TRUE(f.writeFunction("handlers/Ghost.onTick.code", "onTick", "", "Ghost"));
        ASSERT_TRUE(f.show.write("audio/bell.wav", "b"));
    }
    void TearDown() override { EXPECT_TRUE(f.idle()); }

    // Opens and fills the panel of that name; the view closes the one before.
    MVEditorPanel *open(const QString &name)
    {
        if (name == u"functions") {
            FunctionsEditorPanel *functions = f.open(false, 2);
            EXPECT_TRUE(functions);
            f.select("Fade");
            return functions;
        }
        if (name == u"handlers") {
            FunctionsEditorPanel *handlers = f.open(true, 3);
            EXPECT_TRUE(handlers);
            EXPECT_TRUE(f.idle());
            f.select("onStart");
            return handlers;
        }
        auto *sounds = new SoundsEditorPanel;
        f.view->ShowPanel(sounds, {});
        EXPECT_TRUE(f.idle());
        return sounds;
    }
    const QStringList names { "functions", "handlers", "sounds" };

    FunctionsFixture f;
};

TEST_F(FunctionsShots, LightAndDark)
{
    const QPalette light = QApplication::palette();
    const QString folder = TestSupport::screenshotFolder();
    for (const QString &name : names) {
        open(name);
        QCoreApplication::processEvents();
        for (const bool dark : { false, true }) {
            QApplication::setPalette(dark ? Appearance::DarkPalette() : light);
            QCoreApplication::processEvents();
            TestSupport::saveScreenshot(f.form, folder + QStringLiteral("/%1-%2.png").arg(name, dark ? "dark" : "light"));
        }
        QApplication::setPalette(light);
    }
}

TEST_F(FunctionsShots, EveryControlIsNamedForAssistiveReaders)
{
    QAccessible::setActive(true);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        MVEditorPanel *panel = open(name);
        int checked = 0;
        for (QWidget *control : panel->findChildren<QWidget *>()) {
            if (control->objectName().startsWith(QLatin1String("qt_")) || !control->isVisibleTo(panel))
                continue;
            const bool input = qobject_cast<QAbstractButton *>(control) || qobject_cast<SuperListBox *>(control)
                || qobject_cast<SuperSpriteButton *>(control) || qobject_cast<QComboBox *>(control)
                || qobject_cast<QPlainTextEdit *>(control);
            if (!input)
                continue;
            ++checked;
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(face, nullptr);
            EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty())
                << control->metaObject()->className() << " " << qPrintable(control->objectName());
        }
        EXPECT_GE(checked, 4);
    }
}

} // namespace
