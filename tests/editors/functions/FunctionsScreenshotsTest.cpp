// The functions, event handlers and sounds panels in light and dark, what the
// lists and the sounds panel show the user on the way (a group's tooltip, a
// name being typed, the replace question), and every control named for
// assistive readers.
#include "FunctionsFixture.h"

#include "controls/buttons/SuperSpriteButton.h"
#include "controls/lists/SuperListBox.h"
#include "editor/lists/MVFileBrowserListBox.h"
#include "editors/functions/SoundsEditorPanel.h"
#include "platform/DesktopHooks.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

namespace {

// Each test gets its own instance, so the offline show and the files written in SetUp start afresh
// and no test sees another's edits.
class FunctionsShots : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(f.start(false));
        ASSERT_TRUE(f.writeFunction("functions/Fade.code", "Fade", "Channel 1 At 50\nPlayback 1 Go"));
        ASSERT_TRUE(f.writeFunction("functions/CopyLevel.code", "CopyLevel", "var a = 1;", {}, "JavaScript"));
        ASSERT_TRUE(f.show.write("plugins/Dimmer/meta.json", R"({"class": "dimmer", "name": "Dimmer"})"));
        // The class "dimmer" matches the plug-in's meta.json above, while the next file's "Ghost"
        // matches no plug-in written here. Both kinds of group therefore stand in the handlers
        // list.
        ASSERT_TRUE(f.writeFunction("handlers/dimmer.onStart.code", "onStart", "Playback 1 Go", "dimmer"));
        ASSERT_TRUE(f.writeFunction("handlers/Ghost.onTick.code", "onTick", "", "Ghost"));
        // The content "b" is a marker: the replace test offers an empty file of the same name, so
        // reading "b" back proves that nothing was overwritten.
        ASSERT_TRUE(f.show.write("audio/bell.wav", "b"));
    }
    void TearDown() override { EXPECT_TRUE(f.idle()); }

    // Opens and fills the panel of that name; the view closes the one before.
    MVEditorPanel *open(const QString &name)
    {
        if (name == u"functions") {
            // Two is the number of function files SetUp wrote, so the wait lasts until "Fade" can
            // be found. The checks here are EXPECT because ASSERT cannot be used in a method that
            // returns a value.
            FunctionsEditorPanel *functions = f.open(false, 2);
            EXPECT_TRUE(functions);
            f.select("Fade");
            return functions;
        }
        if (name == u"handlers") {
            // Three rows for two handler files: classes have rows of their own, which is how
            // "Ghost", a class and not a handler name, can be looked up by rowOf.
            FunctionsEditorPanel *handlers = f.open(true, 3);
            EXPECT_TRUE(handlers);
            EXPECT_TRUE(f.idle());
            f.select("onStart");
            return handlers;
        }
        // Any name but the two above ends here. f.panel is not set on this path, so callers must
        // use the returned pointer, and the wait is for the host's queue, not for a row count.
        auto *sounds = new SoundsEditorPanel;
        f.view->ShowPanel(sounds, {});
        EXPECT_TRUE(f.idle());
        return sounds;
    }
    // Each name serves both as the key for open() and as the name given to the saved pictures.
    const QStringList names { "functions", "handlers", "sounds" };

    FunctionsFixture f;
};

TEST_F(FunctionsShots, LightAndDark)
{
    for (const QString &name : names) {
        open(name);
        QCoreApplication::processEvents();
        TestSupport::saveInEachAppearance(f.form, name);
    }
}

// The form with the tooltip window drawn over it where it stands.
QImage FormWithToolTip(QWidget &form)
{
    // grab() renders the form and its children only. A tooltip is a top-level window of its own,
    // so it has to be painted in afterwards.
    QImage picture = form.grab().toImage();
    for (QWidget *top : QApplication::topLevelWidgets()) {
        // The tooltip's class is private to Qt, so it can only be recognised by its class name.
        if (!top->inherits("QTipLabel") || !top->isVisible())
            continue;
        QPainter painter(&picture);
        // A top-level window's pos() is in screen coordinates: with the form at (100, 100) and the
        // tooltip at (150, 320), it is drawn at (50, 220). Whatever reaches beyond the form is cut
        // off.
        painter.drawImage(form.mapFromGlobal(top->pos()), top->grab().toImage());
    }
    return picture;
}

TEST_F(FunctionsShots, WhatTheUserMeetsOnTheWay)
{
    const QString folder = TestSupport::screenshotFolder();
    // An ASSERT that fails in here leaves only this lambda, not the whole test.
    TestSupport::inEachAppearance([&](const QString &look) {
        open("handlers");
        ResourceListBox *list = f.panel->List();
        const QPoint at = list->CellRect(f.rowOf("Ghost"), 0).center();
        // The event takes the point twice, relative to the viewport and on the screen. Sending it
        // directly spares the test the hover delay.
        QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &help);
        QCoreApplication::processEvents();
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_TRUE(FormWithToolTip(f.form).save(folder + QStringLiteral("/handlers-tooltip-%1.png").arg(look)));
        QToolTip::hideText();

        open("functions");
        // The handler is called without a real mouse press, so the pressed cell is set by hand
        // first.
        f.panel->List()->lastRow = f.rowOf("Fade");
        f.panel->List()->lastColumn = 0;
        f.panel->List_DoublePressed();
        auto *editor = qobject_cast<QLineEdit *>(f.panel->List()->indexWidget(
            f.panel->List()->listModel()->index(f.rowOf("Fade"), 0)));
        ASSERT_TRUE(editor);
        QTest::keyClicks(editor, QStringLiteral("In-2"));
        QCoreApplication::processEvents();
        TestSupport::saveScreenshot(f.form, folder + QStringLiteral("/functions-typing-%1.png").arg(look));
        // The typed name must not be kept: the next look searches for "Fade" again.
        QTest::keyClick(editor, Qt::Key_Escape);

        // The question as the desktop shows it, over the sounds panel.
        auto *sounds = static_cast<SoundsEditorPanel *>(open("sounds"));
        QTemporaryDir computer;
        // It has the same file name as the show's audio/bell.wav, which is what brings up the
        // question.
        QFile chosen(computer.filePath("bell.wav"));
        ASSERT_TRUE(chosen.open(QIODevice::WriteOnly));
        chosen.close();
        DesktopHooks::Install();
        RecordingHooks chooser; // all but the question recorded again
        chooser.answerNextFiles({ chosen.fileName() });
        QMessageBox *box = nullptr;
        // The click has to return while the question is still open, since the box is looked for
        // and answered further down in this same lambda.
        QTest::mouseClick(sounds->NewButton(), Qt::LeftButton);
        ASSERT_TRUE(TestSupport::waitFor([&] {
            // Only a visible box counts, so one left hidden from the previous look is not taken
            // for the new question.
            for (QMessageBox *shown : f.form.findChildren<QMessageBox *>())
                if (shown->isVisible())
                    box = shown;
            return box != nullptr;
        }));
        EXPECT_TRUE(box->text().contains("\"bell.wav\""));
        TestSupport::saveScreenshot(*box, folder + QStringLiteral("/sounds-replace-%1.png").arg(look));
        for (QAbstractButton *button : box->buttons())
            if (button->text() == u"Cancel")
                button->click();
        ASSERT_TRUE(f.idle());
        EXPECT_EQ(f.show.read("audio/bell.wav"), "b");
    });
}

TEST_F(FunctionsShots, EveryControlIsNamedForAssistiveReaders)
{
    QAccessible::setActive(true);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        MVEditorPanel *panel = open(name);
        int checked = 0;
        for (QWidget *control : panel->findChildren<QWidget *>()) {
            // Widgets whose names start with "qt_" are Qt's own inner parts, such as a scroll
            // area's viewport. isVisibleTo() asks about visibility within the panel, whatever the
            // state of the windows around it.
            if (control->objectName().startsWith(QLatin1String("qt_")) || !control->isVisibleTo(panel))
                continue;
            // Only controls the user operates need a name here; labels and plain containers are
            // passed over.
            const bool input = qobject_cast<QAbstractButton *>(control) || qobject_cast<SuperListBox *>(control)
                || qobject_cast<SuperSpriteButton *>(control) || qobject_cast<QComboBox *>(control)
                || qobject_cast<QPlainTextEdit *>(control);
            if (!input)
                continue;
            ++checked;
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(face, nullptr);
            // A name made of blanks counts as missing. EXPECT lets the loop go on, so one run
            // reports every unnamed control with its class and object name.
            EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty())
                << control->metaObject()->className() << " " << qPrintable(control->objectName());
        }
        // Guards against an empty pass: if the filters let nothing through, the loop would succeed
        // without having checked a single control.
        EXPECT_GE(checked, 4);
    }
}

} // namespace
