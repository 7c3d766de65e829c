/*
 * Adapts the numbered-record editor to MIDI events: it supplies the page's texts, creates the
 * records, and passes cell and form requests on. Cell texts and painting go to the
 * InputEventPanels templates with MIDIResource as the record type. An edit in the form comes back
 * through the callback given to Embed and reaches RecordChanged. The form exists from
 * CreateProperties on; before that, the other property methods do nothing.
 */
#include "editors/inputs/MIDIEditorPanel.h"

#include "editors/inputs/InputEventPanels.h"
#include "editors/inputs/MIDIPropertiesPanel.h"
#include "show/records/MIDIResource.h"

namespace {

// The leading values are filled by position, so their order must follow the members of Kind.
// Nearly all are strings, and two swapped ones would still compile.
NumberedRecordEditorPanel::Kind MIDIKind()
{
    NumberedRecordEditorPanel::Kind kind { QStringLiteral("MIDI Event"),
                                           QStringLiteral("MIDI Events"),
                                           QStringLiteral("MIDI Events"),
                                           QStringLiteral("Nav_Trigger_MIDI"),
                                           QStringLiteral("midi"),
                                           QStringLiteral("MIDIResource"),
                                           QStringLiteral("midi/"),
                                           QStringLiteral("midi"),
                                           { QStringLiteral("Number"), QStringLiteral("Name"),
                                             QStringLiteral("Details") },
                                           QStringLiteral("74,30%"),
                                           MIDIEditorPanel::kSplitterKey,
                                           QStringLiteral("LOAD MIDI"),
                                           0 };
    kind.liveColumn = false;
    kind.holdUntilRead = true;
    kind.splitterTop = 257;
    // The count uses the same words as the record itself, copied once the positional values are in
    // place.
    kind.countWord = kind.word;
    kind.countPlural = kind.plural;
    kind.emptyCaption = QStringLiteral("No MIDI Events (Click \"+\" to add a new Event)");
    return kind;
}

} // namespace

// MIDIKind is a free function because its result is needed before the base class exists.
MIDIEditorPanel::MIDIEditorPanel(QWidget *parent)
    : NumberedRecordEditorPanel(MIDIKind(), parent)
{
    setObjectName(QStringLiteral("MIDIEditorPanel"));
}

MIDIEditorPanel::~MIDIEditorPanel() = default;

// ---- The record

ResourcePtr MIDIEditorPanel::MakePlaceholder(qint64 id) const
{
    // Every field empty: a record that never arrives describes no note.
    auto event = std::make_shared<MIDIResource>();
    event->resID = id;
    // Makes the form show this record empty and disabled until a valid one replaces it.
    event->valid = false;
    // 0 is neither 8 nor 9, the two commands that count as notes.
    event->command = 0;
    event->data1 = 0;
    return event;
}

// Creates a valid event, ready to edit. Only the example gets an action; otherwise that field
// stays as MIDIResource constructs it.
ResourcePtr MIDIEditorPanel::MakeNewRecord(qint64 number, bool example) const
{
    auto event = std::make_shared<MIDIResource>();
    event->valid = true;
    event->resID = number;
    // These defaults all have rows in the form's menus: command 9 is Note On, 60 is a row of the
    // note menu, and channel 0 is "Any".
    event->command = 9;
    event->data1 = 60;
    event->channel = 0;
    if (example) {
        event->name = QStringLiteral("Example MIDI Event");
        event->action = QStringLiteral("Playback 1; Channel 1 Toggle On");
    } else {
        event->name = QStringLiteral("Untitled MIDI Event");
    }
    return event;
}

// Gives an empty string for null or for a record of another type. The namespace is spelled out
// because the bare name would find this method.
QString MIDIEditorPanel::RecordName(const ResourcePtr &res) const
{
    return InputEventPanels::RecordName<MIDIResource>(res);
}

// ---- The list's cells

QString MIDIEditorPanel::RecordCellText(const ResourcePtr &res, int column) const
{
    return InputEventPanels::CellText<MIDIResource>(res, column);
}

// For Details the result is true even while the row is loading and nothing is drawn, so the cell
// stays blank and the list does not draw the stored action in its place.
bool MIDIEditorPanel::PaintRecordCell(QPainter *g, int row, int column, int x, int y)
{
    return InputEventPanels::PaintCell<MIDIResource>(g, ObjectList(), row, column, x, y);
}

// ---- The properties panel

void MIDIEditorPanel::CreateProperties()
{
    // A repeated call keeps the existing form, so its connections are not made twice.
    if (mPropertiesPanel)
        return;
    mPropertiesPanel = new MIDIPropertiesPanel;
    InputEventPanels::Embed(
        this, mPropertiesPanel, [this](const ResourcePtr &event, bool refresh) { RecordChanged(event, refresh); },
        [this] { RequestApplyCallback(); });
}

void MIDIEditorPanel::ClearProperties()
{
    if (mPropertiesPanel)
        mPropertiesPanel->ClearFields();
}

// With Showing::Changed the form ignores res and fills itself from the event it already holds.
void MIDIEditorPanel::ShowProperties(const ResourcePtr &res, Showing showing)
{
    // A change shows the event held again; any other showing takes the one
    // handed over (after a Revert, the saved copy put back).
    if (mPropertiesPanel)
        mPropertiesPanel->CopyToFields(QVariant::fromValue(res), showing == Showing::Changed);
}

// The form's CopyFromFields is empty because edits are already in the event, so this call changes
// nothing in res.
void MIDIEditorPanel::CopyPropertiesInto(const ResourcePtr &res)
{
    if (mPropertiesPanel)
        mPropertiesPanel->CopyFromFields(QVariant::fromValue(res));
}

void MIDIEditorPanel::FocusProperties()
{
    if (mPropertiesPanel)
        mPropertiesPanel->FocusPanel();
}
