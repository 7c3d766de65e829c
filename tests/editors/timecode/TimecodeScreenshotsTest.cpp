// Pictures of the timecode events editor and the Notes page for a person to
// look at, light and dark: an event with its note, a pending new timecode,
// the empty list and the Notes page; every control named for assistive
// readers and the list's cells readable through them. OV_SCREENSHOT_DIR keeps
// the pictures; QT_SCALE_FACTOR=2 doubles them.
#include "../NumberedRecordListSupport.h"
#include "TestSupport.h"

#include "controls/buttons/SuperSpriteButton.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/fields/TimecodeTextField.h"
#include "controls/lists/SuperListBox.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/description/DescriptionEditorPanel.h"
#include "editors/timecode/TimecodeEditorPanel.h"
#include "editors/timecode/TimecodePropertiesPanel.h"
#include "pickers/MVScriptButton.h"
#include "show/records/TimecodeResource.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>

namespace {

// Like a stored event file, with an optional note; without one the note is empty. The number must
// match the file name the caller writes to.
QByteArray EventFile(qint64 number, const QString &name, const QString &action, const QString &note = {})
{
    TimecodeResource event;
    event.resID = number;
    event.valid = true;
    event.name = name;
    event.action = action;
    event.note = note;
    return event.StringValue();
}

// Shows the panel at one fixed size, so pictures taken from different runs can be laid side by
// side.
class TimecodePictures : public NumberedRecordListSupport::PicturesTest<TimecodeEditorPanel>
{
protected:
    TimecodePictures()
        : PicturesTest("timecode", QSize(660, 560))
    { }
    void open(bool withEvents)
    {
        // The folder is made even when no event goes into it, so the empty picture shows an empty
        // folder and not a missing one.
        ASSERT_TRUE(f.show.mkpath("timecode"));
        if (withEvents) {
            ASSERT_TRUE(f.show.write("timecode/00000100.tcevent", EventFile(100, "House lights down", "Cue 1 Go")));
            ASSERT_TRUE(f.show.write("timecode/01000000.tcevent",
                                     EventFile(1000000, "Overture", "Playback 1; Cue 2 Go", "Starts with the drums")));
            ASSERT_TRUE(f.show.write("timecode/01021524.tcevent",
                                     EventFile(1021524, "Finale", "Playback 2; Cue 10 Go; Channel 1 > 24 @ FL")));
        }
        // The number passed matches the three files written above, or none for the empty state.
        ASSERT_NO_FATAL_FAILURE(show(withEvents ? 3 : 0));
    }
    void selectHeld(int row)
    {
        // Until the fresh copy is in, the properties are held and disabled; a picture taken
        // earlier would show them greyed.
        select(row);
        ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->propertiesHeld(); }));
    }
};

TEST_F(TimecodePictures, AnEventWithItsNoteAndAPendingTimecode)
{
    ASSERT_NO_FATAL_FAILURE(open(true));
    // Rows follow the numbers 100, 1000000 and 1021524, so row 1 is Overture, the one event with a
    // note.
    selectHeld(1);
    picture("event");
    // Pasted and not applied, so the second picture shows the row with its stored and its pending
    // timecode together.
    panel->propertiesPanel()->TimeField()->PasteText(QStringLiteral("01:00:30:00"));
    picture("pending-timecode");
}

TEST_F(TimecodePictures, EmptyState)
{
    ASSERT_NO_FATAL_FAILURE(open(false));
    EXPECT_EQ(panel->ListCaption()->Text(), "No Timecode Events (Click \"+\" to add a new Event)");
    picture("empty");
}

TEST_F(TimecodePictures, EveryControlIsNamedAndTheCellsAreReadable)
{
    ASSERT_NO_FATAL_FAILURE(open(true));
    selectHeld(1);
    // Switched on before the first query, so the controls are examined as they are while an
    // assistive reader runs.
    QAccessible::setActive(true);
    // findChildren goes through the whole tree below the panel, so a control added later is
    // checked too if it is of a type in the filter. Labels and plain containers are passed over.
    for (QWidget *control : panel->findChildren<QWidget *>()) {
        if (!(qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control)
              || qobject_cast<SuperListBox *>(control) || qobject_cast<SuperSpriteButton *>(control)
              || qobject_cast<SuperTextArea *>(control) || qobject_cast<MVScriptButton *>(control)))
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty())
            << control->metaObject()->className() << " " << qPrintable(control->objectName());
    }
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(panel->ObjectList());
    ASSERT_NE(list, nullptr);
    QAccessibleTableInterface *table = list->tableInterface();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 3);
    // Row 2, column 1 is the name of the event with the highest number, 1021524.
    QAccessibleInterface *name = table->cellAt(2, 1);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(QAccessible::Name), "Finale");
}

// The Notes page has no record list, so it uses the editor fixture directly, offline, and lets
// pending work finish before the fixture goes away.
class NotesPictures : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(f.start(false)); }
    void TearDown() override { EXPECT_TRUE(f.host().waitForIdle()); }
    EditorFixture f;
};

TEST_F(NotesPictures, TheNotesPage)
{
    f.form.resize(660, 560);
    f.view->setGeometry(QRect(QPoint(), QSize(660, 560)));
    // The doubled backslash puts the characters \x0A into the file as an escape, not a line break;
    // the page has to turn it into one when it reads the description.
    ASSERT_TRUE(f.show.write("show.cfg", "description = \"Load-in at 9.\\x0ASound check at 4.\";\n"));
    auto *panel = new DescriptionEditorPanel;
    f.view->ShowPanel(panel, {});
    // The description is loaded after the panel is shown, so a picture taken at once could lack
    // the text.
    ASSERT_TRUE(TestSupport::waitFor([panel] { return panel->loaded(); }));
    TestSupport::saveInEachAppearance(f.form, QStringLiteral("notes-page"));
    QAccessible::setActive(true);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(panel->DescriptionField());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), "Notes");
}

} // namespace
