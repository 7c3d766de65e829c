/*
 * Fits the shared controls into the general editor for numbered records, which supplies the list
 * and calls the overrides here. ControlsKind describes the record type to that base, and the
 * record methods create and name the entries. One properties panel, made by CreateProperties,
 * shows the selected record, passes edits on through RecordChanged and also sends the press and
 * release commands of the list's play button. The methods that use that panel do nothing until it
 * exists.
 */
#include "editors/sharedcontrols/ControlsEditorPanel.h"

#include "common/SystemHooks.h"
#include "controls/containers/ScrollContainer.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/definitions/TriggerPropertiesPanel.h"
#include "show/records/TriggerResource.h"

namespace {

// A free function, because its result goes to the base constructor before this object is built.
// The values are matched to the fields of Kind by position, so their order must follow that
// struct.
NumberedRecordEditorPanel::Kind ControlsKind()
{
    NumberedRecordEditorPanel::Kind kind { QStringLiteral("Control"),
                                           QStringLiteral("Controls"),
                                           QStringLiteral("Shared Controls"),
                                           QStringLiteral("Nav_Trigger_Control"),
                                           QStringLiteral("controls"),
                                           QStringLiteral("TriggerResource"),
                                           QStringLiteral("controls/"),
                                           QStringLiteral("control"),
                                           { QStringLiteral(" "), QStringLiteral("Number"), QStringLiteral("Name"),
                                             QStringLiteral("Details") },
                                           QStringLiteral("30,72,40%"),
                                           ControlsEditorPanel::kSplitterKey,
                                           QStringLiteral("LOAD STATIONS"),
                                           0 };
    kind.holdUntilRead = true;
    kind.splitterTop = 257;
    kind.recordType = TriggerPropertiesPanel::SharedControl;
    // The device's commands name a control 1 to 999.
    kind.highestNumber = 999;
    return kind;
}

} // namespace

ControlsEditorPanel::ControlsEditorPanel(QWidget *parent)
    : NumberedRecordEditorPanel(ControlsKind(), parent)
{
    setObjectName(QStringLiteral("ControlsEditorPanel"));
    ObjectList()->resourceHandlers.PasteResource = [this](ResourcePtr &res) { return ObjectList_PasteResource(res); };
    // The paste question names the record in full: "Shared Control 3 already exists."
    ObjectList()->resourceName = QStringLiteral("Shared Control");
    ObjectList()->pasteAsNewName = QStringLiteral("Shared Control");
    // The play button holds the control down while the mouse button is.
    connect(ObjectList(), &SuperListBox::HoverPressed, this, &ControlsEditorPanel::ObjectList_HoverPressed);
    // The release goes to the properties panel whatever row is reported, since PressCommand was
    // already given the matching release command. The pointer is tested at the time of the event,
    // because the panel is created after this connection.
    connect(ObjectList(), &SuperListBox::HoverReleased, this, [this](int) {
        if (mPropertiesPanel)
            mPropertiesPanel->ReleaseCommand();
    });
}

ControlsEditorPanel::~ControlsEditorPanel() = default;

// ---- The record

ResourcePtr ControlsEditorPanel::MakePlaceholder(qint64 id) const
{
    // A placeholder carries its number and type but is not marked valid here, unlike the records
    // from MakeNewRecord.
    auto control = std::make_shared<TriggerResource>(id);
    control->resType = TriggerPropertiesPanel::SharedControl;
    return control;
}

ResourcePtr ControlsEditorPanel::MakeNewRecord(qint64 number, bool example) const
{
    auto control = std::make_shared<TriggerResource>(-1);
    control->valid = true;
    control->resID = number;
    control->resType = TriggerPropertiesPanel::SharedControl;
    // An example comes with a working action, while an ordinary new control gets a name and leaves
    // the action at the record's defaults.
    if (example) {
        // Toggles channel 1.
        control->name = QStringLiteral("Example Control");
        control->fn = 3;
        control->target = 0;
        control->param1 = QStringLiteral("1");
        control->optionFlags = 4;
    } else {
        control->name = QStringLiteral("Untitled Control");
    }
    // Shared controls carry "-" as their zone. Pasted records are given the same value, and the
    // properties panel is created with it.
    control->zone = QStringLiteral("-");
    return control;
}

QString ControlsEditorPanel::RecordName(const ResourcePtr &res) const
{
    const auto control = std::dynamic_pointer_cast<TriggerResource>(res);
    return control ? QString(control->name) : QString();
}

QString ControlsEditorPanel::RecordCellText(const ResourcePtr &res, int column) const
{
    const auto control = std::dynamic_pointer_cast<TriggerResource>(res);
    // Name only: a shared control has no Details.
    return control && column == 2 ? QString(control->name) : QString();
}

bool ControlsEditorPanel::PaintRecordCell(QPainter *, int, int column, int, int)
{
    // Column 3 is Details, counting from 0. It reports true without drawing anything, in line with
    // RecordCellText, which has no text for that column.
    return column == 3;
}

// ---- The live column

void ControlsEditorPanel::ObjectList_HoverPressed(int row)
{
    const MVResourceListRowDataRef data = ObjectList()->rowData(row);
    // A press can arrive for a row without data, before the properties panel exists, or while the
    // live column is hidden. No command is sent then.
    if (!data || !mPropertiesPanel || !liveColumnVisible())
        return;
    const auto kind = TriggerPropertiesPanel::SharedControl;
    // Both commands are built now from the pressed row's number. Letting go later therefore
    // releases the same control, even if the list has changed in between.
    mPropertiesPanel->PressCommand(TriggerPropertiesPanel::TestCommand(kind, 0, 0, data->resID, true),
                                   TriggerPropertiesPanel::TestCommand(kind, 0, 0, data->resID, false));
}

// ---- Paste

bool ControlsEditorPanel::ObjectList_PasteResource(ResourcePtr &res)
{
    // Returning true ends the paste here, and false lets the list carry on with the record as
    // changed below. A control numbered 0 passes the test; one numbered -1 is refused.
    auto *control = dynamic_cast<TriggerResource *>(res.get());
    if (!control || control->resType != TriggerPropertiesPanel::SharedControl || control->resID < 0) {
        // A button, a contact, another record or no number: nothing of it is stored.
        SystemHooks::Beep();
        return true;
    }
    // The record is changed in place before the list stores it, so the zone and keycap text it was
    // copied with don't come along.
    control->zone = QStringLiteral("-");
    control->keycapStr = QString();
    return false;
}

// ---- The properties panel

void ControlsEditorPanel::CreateProperties()
{
    // Called again, this keeps the existing panel; a second one would double the connections.
    if (mPropertiesPanel)
        return;
    EditorHost *window = editorWindow();
    mPropertiesPanel = new TriggerPropertiesPanel(morvantis(), window ? EditorHostObject(window) : nullptr,
                                                  QStringLiteral("-"));
    mPropertiesPanel->allowButtonRenumber = true;
    connect(mPropertiesPanel, &TriggerPropertiesPanel::DataChanged, this,
            [this](const ResourcePtr &res, bool refresh) { RecordChanged(res, refresh); });
    ScrollContainer *view = ScrollView();
    connect(mPropertiesPanel, &TriggerPropertiesPanel::SizeChanged, this,
            [this, view] { view->setContentHeight(mPropertiesPanel->height()); });
    connect(mPropertiesPanel, &TriggerPropertiesPanel::RequestApply, this,
            &ControlsEditorPanel::RequestApplyCallback);
    // The device is asked for at each test instead of being captured, so a change of device is
    // noticed. With no device the test fails.
    mPropertiesPanel->handlers.TestScript = [this](const QString &script) {
        Morvantis *device = morvantis();
        return device && device->TestDravish(script);
    };
    view->EmbedPanel(mPropertiesPanel, 0, 0, true);
    // SizeChanged reports later changes of height, so the first height has to be set by hand.
    view->setContentHeight(mPropertiesPanel->height());
}

void ControlsEditorPanel::ClearProperties()
{
    if (mPropertiesPanel)
        mPropertiesPanel->ClearFields();
}

void ControlsEditorPanel::ShowProperties(const ResourcePtr &res, Showing showing)
{
    if (!mPropertiesPanel)
        return;
    // With no record the number falls back to 0 and the null record is still passed on, leaving
    // the panel to show that. Showing::Changed becomes the refresh flag, which separates an edit
    // of the shown record from a newly selected one.
    mPropertiesPanel->resID = res ? res->resID : 0;
    mPropertiesPanel->CopyToFields(QVariant::fromValue(res), showing == Showing::Changed);
}

void ControlsEditorPanel::CopyPropertiesInto(const ResourcePtr &res)
{
    if (!mPropertiesPanel)
        return;
    // The fields are copied into the record first and applied afterwards.
    mPropertiesPanel->CopyFromFields(QVariant::fromValue(res));
    // The colours previewed on the device are the ones now stored.
    mPropertiesPanel->DoApply();
}

void ControlsEditorPanel::FocusProperties()
{
    if (mPropertiesPanel)
        mPropertiesPanel->FocusPanel();
}

void ControlsEditorPanel::RevertProperties()
{
    // The device's previewed colours go back with the record.
    if (mPropertiesPanel)
        mPropertiesPanel->DoRevert();
}
