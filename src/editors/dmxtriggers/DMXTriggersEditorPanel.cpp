/*
 * Fits the shared numbered-record editor to DMX triggers: it supplies the page's texts and
 * settings, makes records, fills and paints the list cells and hosts the properties panel. The
 * base class is set up once from the Kind built here. An edit goes from the properties panel into
 * the shared trigger first, then through DataChanged to RecordChanged. The forwarding methods do
 * nothing until CreateProperties has run.
 */
#include "editors/dmxtriggers/DMXTriggersEditorPanel.h"

#include "controls/containers/ScrollContainer.h"
#include "device/controller/Morvantis.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/dmxtriggers/DMXTrigDetails.h"
#include "editors/dmxtriggers/DMXTriggersPropertiesPanel.h"
#include "show/records/DMXTrigResource.h"

#include <QPainter>

namespace {

// No live column: the number is column 0.
enum Column { Name = 1, Details = 2 };

// ExampleRule("0", "Playback 1; Clear") gives "W:114", character 31, "0", two characters 29,
// "T:901", character 31 and the script. The properties panel's kNewRule has the same build with
// nothing after the first character 31 and a bare "T:", so the two should change together.
QString ExampleRule(const char *leaving, const char *script)
{
    return QStringLiteral("W:114") + QChar(31) + QLatin1String(leaving) + QChar(29) + QChar(29)
        + QStringLiteral("T:901") + QChar(31) + QLatin1String(script);
}

// The braces fill Kind by position, so the order of the values matters; the settings after them
// are assigned by name.
NumberedRecordEditorPanel::Kind DMXTriggersKind()
{
    NumberedRecordEditorPanel::Kind kind { QStringLiteral("DMX Trigger"),
                                           QStringLiteral("DMX Triggers"),
                                           QStringLiteral("DMX Triggers"),
                                           QStringLiteral("Nav_Trigger_DMX"),
                                           QStringLiteral("dmx-trigger"),
                                           QStringLiteral("DMXTrigResource"),
                                           QStringLiteral("dmxtriggers/"),
                                           QStringLiteral("dmxtrig"),
                                           { QStringLiteral("Number"), QStringLiteral("Name"),
                                             QStringLiteral("Details") },
                                           QStringLiteral("74,40%"),
                                           DMXTriggersEditorPanel::kSplitterKey,
                                           QStringLiteral("LOAD DMXTRIG"),
                                           0 };
    // Name and Details count from a number in column 0, so this flag, the column titles above and
    // the Column enum have to agree.
    kind.liveColumn = false;
    kind.holdUntilRead = true;
    kind.splitterTop = 257;
    kind.countWord = QStringLiteral("DMX trigger");
    kind.countPlural = QStringLiteral("DMX triggers");
    kind.emptyCaption = QStringLiteral("No DMX triggers (Click \"+\" to add a new Rule)");
    return kind;
}

} // namespace

DMXTriggersEditorPanel::DMXTriggersEditorPanel(QWidget *parent)
    : NumberedRecordEditorPanel(DMXTriggersKind(), parent)
{
    setObjectName(QStringLiteral("DMXTriggersEditorPanel"));
}

DMXTriggersEditorPanel::~DMXTriggersEditorPanel() = default;

// ---- The record

ResourcePtr DMXTriggersEditorPanel::MakePlaceholder(qint64 id) const
{
    auto trigger = std::make_shared<DMXTrigResource>();
    trigger->resID = id;
    // The properties panel shows a trigger that is not valid as blank, disabled fields, so a
    // placeholder can't be edited.
    trigger->valid = false;
    return trigger;
}

ResourcePtr DMXTriggersEditorPanel::MakeNewRecord(qint64 number, bool example) const
{
    auto trigger = std::make_shared<DMXTrigResource>();
    // Without this the properties panel would treat the new trigger like a placeholder and keep
    // its fields disabled.
    trigger->valid = true;
    trigger->resID = number;
    if (example) {
        trigger->name = QStringLiteral("Example DMX Trigger");
        trigger->mode = DMXTrigResource::EnterExitRange;
        // Held from 0: the list and the Channel field show 510.
        trigger->channel = 509;
        trigger->rangeLow = 128;
        trigger->rangeHigh = 255;
        trigger->rules = { ExampleRule("0", "Playback 1; Cue 1 Go"), ExampleRule("1", "Playback 1; Clear") };
    } else {
        // The fields not set here keep the record's own defaults.
        trigger->name = QStringLiteral("Untitled DMX Trigger");
    }
    return trigger;
}

QString DMXTriggersEditorPanel::RecordName(const ResourcePtr &res) const
{
    // A null record or one of another type gives a null pointer here, and so an empty name.
    const auto trigger = std::dynamic_pointer_cast<DMXTrigResource>(res);
    return trigger ? QString(trigger->name) : QString();
}

// ---- The list's cells

QString DMXTriggersEditorPanel::RecordCellText(const ResourcePtr &res, int column) const
{
    const auto trigger = std::dynamic_pointer_cast<DMXTrigResource>(res);
    if (!trigger)
        return QString();
    if (column == Name)
        return QString(trigger->name);
    // The key for sorting, not the text seen: PaintRecordCell draws the summary in this column.
    if (column == Details)
        return DMXTrigDetails::SortText(*trigger);
    return QString();
}

// Draws only the Details column and returns true for it even where nothing is drawn, as for a row
// without data or one still loading.
bool DMXTriggersEditorPanel::PaintRecordCell(QPainter *g, int row, int column, int x, int y)
{
    if (column != Details)
        return false;
    MVResourceListBox *list = ObjectList();
    const MVResourceListRowDataRef data = list->rowData(row);
    const auto trigger = data ? std::dynamic_pointer_cast<DMXTrigResource>(data->res) : nullptr;
    // Described from the fields it holds, read or not, once it has arrived.
    if (!trigger || data->loading)
        return true;
    // The pen follows the row's selection, so the summary stays in step with the colors of the
    // list.
    QColor color, background;
    list->GetRowColors(list->RowSelected(row), color, background);
    g->setPen(color);
    Summary::Print(*g, x, y, DMXTrigDetails::Runs(*trigger));
    return true;
}

// ---- The properties panel

void DMXTriggersEditorPanel::CreateProperties()
{
    // A second call would otherwise embed another panel and connect it again.
    if (mPropertiesPanel)
        return;
    mPropertiesPanel = new DMXTriggersPropertiesPanel;
    connect(mPropertiesPanel, &DMXTriggersPropertiesPanel::DataChanged, this,
            [this](const std::shared_ptr<DMXTrigResource> &trigger, bool refresh) { RecordChanged(trigger, refresh); });
    ScrollContainer *view = ScrollView();
    // The scroll view is told each new height, since the panel resizes itself when rule rows come
    // and go.
    connect(mPropertiesPanel, &DMXTriggersPropertiesPanel::SizeChanged, this,
            [this, view] { view->setContentHeight(mPropertiesPanel->height()); });
    connect(mPropertiesPanel, &DMXTriggersPropertiesPanel::RequestApply, this,
            &DMXTriggersEditorPanel::RequestApplyCallback);
    // The device is looked up at each call, so one that appears or goes later is respected;
    // without one the answer is false.
    mPropertiesPanel->testScript = [this](const QString &script) {
        Morvantis *device = morvantis();
        return device && device->TestDravish(script);
    };
    view->EmbedPanel(mPropertiesPanel, 0, 0, true);
    // The first height is read directly: SizeChanged comes only once a range trigger is shown.
    view->setContentHeight(mPropertiesPanel->height());
}

void DMXTriggersEditorPanel::ClearProperties()
{
    if (mPropertiesPanel)
        mPropertiesPanel->ClearFields();
}

// Showing::Changed becomes refresh, and the panel then shows the trigger it already holds and
// ignores res. For other values it takes res as its new trigger.
void DMXTriggersEditorPanel::ShowProperties(const ResourcePtr &res, Showing showing)
{
    if (mPropertiesPanel)
        mPropertiesPanel->CopyToFields(QVariant::fromValue(res), showing == Showing::Changed);
}

// Leaves res as it is: the panel's CopyFromFields is empty, because each edit has already been
// written into the trigger it holds.
void DMXTriggersEditorPanel::CopyPropertiesInto(const ResourcePtr &res)
{
    if (mPropertiesPanel)
        mPropertiesPanel->CopyFromFields(QVariant::fromValue(res));
}

void DMXTriggersEditorPanel::FocusProperties()
{
    if (mPropertiesPanel)
        mPropertiesPanel->FocusPanel();
}
