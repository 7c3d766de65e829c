// Pictures of the MIDI and serial editors for a person to look at, light and
// dark: an event with its note, an event whose stored values no row carries,
// and the empty lists; every control named for assistive readers and the
// list's cells readable through them. OV_SCREENSHOT_DIR keeps the pictures;
// QT_SCALE_FACTOR=2 doubles them.
#include "../NumberedRecordListSupport.h"
#include "TestSupport.h"

#include "controls/SuperPopupMenu.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/lists/SuperListBox.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/inputs/MIDIEditorPanel.h"
#include "editors/inputs/SerialEditorPanel.h"
#include "pickers/MVScriptButton.h"
#include "show/records/MIDIResource.h"
#include "show/records/SerialResource.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Builds the bytes of one MIDI event file by filling a record and serialising it with its own
// StringValue(), so the test data follows the record's format. Fields not set here keep the
// record's defaults.
QByteArray MIDIFile(qint64 id, const char *name, quint8 command, quint8 channel, quint8 data1, const char *action,
                    bool disabled = false, const char *note = "")
{
    MIDIResource event;
    event.resID = id;
    event.name = name;
    event.command = command;
    event.channel = channel;
    event.data1 = data1;
    event.action = action;
    event.disabled = disabled;
    event.note = note;
    return event.StringValue();
}

// Serial counterpart of MIDIFile. The search text is a QString, so it can carry control characters
// such as a carriage return.
QByteArray SerialFile(qint64 id, const char *name, quint8 port, const QString &search, const char *action,
                      bool disabled = false, const char *note = "")
{
    SerialResource trigger(id);
    trigger.name = name;
    trigger.port = port;
    trigger.search = search;
    trigger.action = action;
    trigger.disabled = disabled;
    trigger.note = note;
    return trigger.StringValue();
}

// The controls a reader names, and that each has a name.
void ExpectEveryControlNamed(QWidget *panel)
{
    // Turned on by hand, since a test run may have no assistive client to activate accessibility.
    QAccessible::setActive(true);
    for (QWidget *control : panel->findChildren<QWidget *>()) {
        // isVisible() is true only when the ancestors are shown too, so the panel must be on
        // screen before this check; otherwise every control is skipped and nothing is tested.
        if (!control->isVisible())
            continue;
        // Only these kinds and their subclasses are checked; plain labels and containers are
        // passed over. A new kind of control has to be added here to be covered.
        if (!(qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control)
              || qobject_cast<SuperListBox *>(control) || qobject_cast<SuperSpriteButton *>(control)
              || qobject_cast<SuperTextArea *>(control) || qobject_cast<MVScriptButton *>(control)
              || qobject_cast<QComboBox *>(control)))
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(face, nullptr);
        // EXPECT rather than ASSERT, so one run reports each unnamed control. A name of spaces
        // alone counts as empty.
        EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty())
            << control->metaObject()->className() << " " << qPrintable(control->objectName());
    }
}

// The editor offline at 660 x 560, its files written by the test.
template<class Panel> class InputPictures : public NumberedRecordListSupport::PicturesTest<Panel>
{
protected:
    explicit InputPictures(const char *folder)
        : NumberedRecordListSupport::PicturesTest<Panel>(folder, QSize(660, 560))
        , mFolder(QLatin1String(folder))
    { }
    // files: name and bytes; the panel then shows them all.
    void open(const QList<QPair<const char *, QByteArray>> &files)
    {
        // The folder must exist before the files are written. With an empty list it is still made,
        // and the panel is shown with a count of 0.
        ASSERT_TRUE(this->f.show.mkpath(mFolder));
        for (const auto &file : files)
            ASSERT_TRUE(this->f.show.write(mFolder + u'/' + QLatin1String(file.first), file.second));
        // Runs after the writes, so the files are in place when the panel is shown. The count
        // passed on is the number of files.
        ASSERT_NO_FATAL_FAILURE(this->show(int(files.size())));
    }
    // The row selected and its fresh copy in.
    void selectHeld(int row)
    {
        // Rows count from 0, so row 1 is the second file. Selecting alone is not enough: the
        // properties stay held until the fresh copy arrives, and a picture taken earlier could
        // show stale values.
        this->select(row);
        ASSERT_TRUE(TestSupport::waitFor([&] { return !this->panel->propertiesHeld(); }));
    }

private:
    QString mFolder;
};

class MIDIPictures : public InputPictures<MIDIEditorPanel>
{
protected:
    MIDIPictures()
        : InputPictures("midi")
    { }
    // Hides the base open(), hence the qualified calls below. A fatal failure in the base only
    // returns from that function, so tests wrap this call in ASSERT_NO_FATAL_FAILURE to stop
    // there.
    void open(bool withEvents)
    {
        if (!withEvents) {
            InputPictures::open({});
            return;
        }
        // Row 1 is the disabled event with a note. Row 3 has command 7, channel 20 and no action,
        // for the picture of unknown values.
        InputPictures::open({
            { "1.midi", MIDIFile(1, "Pad 1", 9, 10, 36, "Playback 1; Cue 1 Go") },
            { "2.midi", MIDIFile(2, "Sustain pedal", 8, 0, 61, "Playback 1; Release", true, "Only in the second act") },
            { "3.midi", MIDIFile(3, "Scene change", 12, 16, 5, "Playback 2; Cue 5 Go") },
            { "4.midi", MIDIFile(4, "From another desk", 7, 20, 60, "") },
        });
    }
};

TEST_F(MIDIPictures, AnEventWithItsNoteAndOneOfUnknownValues)
{
    ASSERT_NO_FATAL_FAILURE(open(true));
    selectHeld(1);
    picture("event");
    selectHeld(3);
    picture("unknown-values");
    ExpectEveryControlNamed(panel);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(panel->ObjectList());
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->tableInterface(), nullptr);
    // Row 2, column 1 is the name of the third file, 3.midi. That row is not selected, so the text
    // must come from the list and not from the properties.
    QAccessibleInterface *name = list->tableInterface()->cellAt(2, 1);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(QAccessible::Name), "Scene change");
}

TEST_F(MIDIPictures, EmptyState)
{
    ASSERT_NO_FATAL_FAILURE(open(false));
    EXPECT_EQ(panel->ListCaption()->Text(), "No MIDI Events (Click \"+\" to add a new Event)");
    picture("empty");
}

class SerialPictures : public InputPictures<SerialEditorPanel>
{
protected:
    SerialPictures()
        : InputPictures("serial")
    { }
    // Works as in MIDIPictures: false opens the panel on an empty folder, true writes three
    // triggers first.
    void open(bool withTriggers)
    {
        if (!withTriggers) {
            InputPictures::open({});
            return;
        }
        // The search text of row 0 is three characters, G, O and a carriage return, which must
        // survive being written and read back to appear in the picture.
        InputPictures::open({
            { "1.serial", SerialFile(1, "Go button", 1, "GO\r", "Playback 1; Go") },
            { "2.serial", SerialFile(2, "Stop", 0, QStringLiteral("STOP"), "Playback 1; Release", true,
                                     "Sent by the stage manager's desk") },
            { "3.serial", SerialFile(3, "Old port", 9, QStringLiteral("X"), "") },
        });
    }
};

TEST_F(SerialPictures, ATriggerWithItsNoteAndControlCharacters)
{
    ASSERT_NO_FATAL_FAILURE(open(true));
    selectHeld(1);
    picture("trigger");
    // Row 0 is taken last, so the name check below runs on the controls visible for this trigger.
    selectHeld(0);
    picture("control-characters");
    ExpectEveryControlNamed(panel);
}

TEST_F(SerialPictures, EmptyState)
{
    ASSERT_NO_FATAL_FAILURE(open(false));
    EXPECT_EQ(panel->ListCaption()->Text(), "No Serial Triggers (Click \"+\" to add a new Event)");
    picture("empty");
}

} // namespace
