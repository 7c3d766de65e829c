/*
 * Adapts the numbered-record editor to serial triggers: it supplies the page's texts, creates the
 * records, and forwards cell and form requests. Cells are handled by the InputEventPanels
 * templates with SerialResource as the record type. Edits in the form arrive at RecordChanged
 * through the callback passed to Embed, and ShowProperties sends records the other way. Property
 * calls made before CreateProperties have no effect. Selecting the page also rewords the New
 * command in the menu.
 */
#include "editors/inputs/SerialEditorPanel.h"

#include "controls/actions/ActionRegistry.h"
#include "editors/inputs/InputEventPanels.h"
#include "editors/inputs/SerialPropertiesPanel.h"
#include "show/records/SerialResource.h"

#include <QAction>

namespace {

// The values in braces are matched to the members of Kind by position, so they must keep that
// order; the settings below are assigned by name.
NumberedRecordEditorPanel::Kind SerialKind()
{
    NumberedRecordEditorPanel::Kind kind { QStringLiteral("Serial Event"),
                                           QStringLiteral("Serial Events"),
                                           QStringLiteral("Serial Triggers"),
                                           QStringLiteral("Nav_Trigger_Serial"),
                                           QStringLiteral("serial"),
                                           QStringLiteral("SerialResource"),
                                           QStringLiteral("serial/"),
                                           QStringLiteral("serial"),
                                           { QStringLiteral("Number"), QStringLiteral("Name"),
                                             QStringLiteral("Details") },
                                           QStringLiteral("74,30%"),
                                           SerialEditorPanel::kSplitterKey,
                                           QStringLiteral("LOAD SERIAL"),
                                           0 };
    kind.liveColumn = false;
    kind.holdUntilRead = true;
    kind.splitterTop = 257;
    // Set apart from word and plural because the two differ: a single record is a "Serial Event",
    // while the count speaks of "Serial Triggers".
    kind.countWord = QStringLiteral("Serial Trigger");
    kind.countPlural = QStringLiteral("Serial Triggers");
    kind.emptyCaption = QStringLiteral("No Serial Triggers (Click \"+\" to add a new Event)");
    return kind;
}

} // namespace

// SerialKind runs before the base class is constructed, so it cannot be an ordinary member
// function using this panel's state.
SerialEditorPanel::SerialEditorPanel(QWidget *parent)
    : NumberedRecordEditorPanel(SerialKind(), parent)
{
    setObjectName(QStringLiteral("SerialEditorPanel"));
}

SerialEditorPanel::~SerialEditorPanel() = default;

// ---- The record

ResourcePtr SerialEditorPanel::MakePlaceholder(qint64 id) const
{
    // The record takes its number through the constructor. With valid false, the form shows it
    // empty and disabled.
    auto trigger = std::make_shared<SerialResource>(id);
    trigger->valid = false;
    return trigger;
}

// Creates a valid trigger under the given number. Without example only the name is set, and search
// and action stay as SerialResource constructs them.
ResourcePtr SerialEditorPanel::MakeNewRecord(qint64 number, bool example) const
{
    auto trigger = std::make_shared<SerialResource>(number);
    trigger->valid = true;
    if (example) {
        trigger->name = QStringLiteral("Example Serial Event");
        // The example's action quotes this same text in its log message, so the two should change
        // together.
        trigger->search = QStringLiteral("TRIGGER");
        trigger->action = QStringLiteral("Log \"Received the string 'TRIGGER' on a Serial Input Port\"");
    } else {
        trigger->name = QStringLiteral("Untitled Serial Event");
    }
    return trigger;
}

// A null record or one of another type gives an empty name.
QString SerialEditorPanel::RecordName(const ResourcePtr &res) const
{
    return InputEventPanels::RecordName<SerialResource>(res);
}

// ---- The list's cells

QString SerialEditorPanel::RecordCellText(const ResourcePtr &res, int column) const
{
    // Details returns the action text here, although PaintRecordCell draws a different line in
    // that column.
    return InputEventPanels::CellText<SerialResource>(res, column);
}

// Returns false for columns other than Details, which leaves them to the list. Details returns
// true even if the record has not arrived, and the cell is then blank.
bool SerialEditorPanel::PaintRecordCell(QPainter *g, int row, int column, int x, int y)
{
    return InputEventPanels::PaintCell<SerialResource>(g, ObjectList(), row, column, x, y);
}

// ---- The properties panel

void SerialEditorPanel::CreateProperties()
{
    // The form is created once; a later call would otherwise embed and connect a second one.
    if (mPropertiesPanel)
        return;
    mPropertiesPanel = new SerialPropertiesPanel;
    InputEventPanels::Embed(
        this, mPropertiesPanel, [this](const ResourcePtr &event, bool refresh) { RecordChanged(event, refresh); },
        [this] { RequestApplyCallback(); });
}

void SerialEditorPanel::ClearProperties()
{
    if (mPropertiesPanel)
        mPropertiesPanel->ClearFields();
}

// The form reads res for every showing except Changed, where it fills itself again from the event
// it holds.
void SerialEditorPanel::ShowProperties(const ResourcePtr &res, Showing showing)
{
    // A change shows the event held again; any other showing takes the one
    // handed over (after a Revert, the saved copy put back).
    if (mPropertiesPanel)
        mPropertiesPanel->CopyToFields(QVariant::fromValue(res), showing == Showing::Changed);
}

void SerialEditorPanel::MenuBarSelected()
{
    // The base runs first, so the text set below is the one that remains.
    NumberedRecordEditorPanel::MenuBarSelected();
    // The lookup may yield null, in which case the menu text is left alone.
    if (QAction *action = ActionRegistry::Action(QStringLiteral("FileNew")))
        action->setText(QStringLiteral("New Serial Trigger\u2026"));
}

// Leaves res unchanged, because the form writes edits as they happen and its CopyFromFields does
// nothing.
void SerialEditorPanel::CopyPropertiesInto(const ResourcePtr &res)
{
    if (mPropertiesPanel)
        mPropertiesPanel->CopyFromFields(QVariant::fromValue(res));
}

// Focus goes to the number field, the first stop in the form's tab order.
void SerialEditorPanel::FocusProperties()
{
    if (mPropertiesPanel)
        mPropertiesPanel->FocusPanel();
}
