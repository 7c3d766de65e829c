/*
 * Fits the shared page of numbered records to macros. CreateProperties builds the properties
 * panel, and until then the methods that use it do nothing. Edits travel up from it through
 * DataChanged to RecordChanged, while ShowProperties and CopyPropertiesInto carry records down and
 * back. Cell texts come from MacroTexts, and scripts are run by the device, which can be absent.
 * The panel's height follows the scroll view through resizeEvent and eventFilter.
 */
#include "editors/functions/MacrosEditorPanel.h"

#include "common/SystemHooks.h"
#include "controls/containers/ScrollContainer.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/Pictures.h"
#include "controls/splitter/SmartSplitter.h"
#include "device/controller/Morvantis.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/panels/PanelLabels.h"
#include "editors/cueprops/MacroPropertiesPanel.h"
#include "editors/functions/MacroTexts.h"
#include "show/records/MacroResource.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>

namespace {

// The values are taken by position, so their order must stay that of Kind's fields. The four
// headings follow MacroTexts::Column, Live to Script, because the cell code picks columns by those
// numbers.
NumberedRecordEditorPanel::Kind MacrosKind()
{
    return { QStringLiteral("Macro"),
             QStringLiteral("Macros"),
             QStringLiteral("Macros"),
             QStringLiteral("Nav_Resource_Macro"),
             QStringLiteral("macros"),
             QStringLiteral("MacroResource"),
             QStringLiteral("macros/"),
             QStringLiteral("macro"),
             { QStringLiteral(" "), QStringLiteral("Number"), QStringLiteral("Name"), QStringLiteral("Script") },
             QStringLiteral("30,72,25%"),
             MacrosEditorPanel::kSplitterKey,
             QStringLiteral("LOAD MACROS"),
             0 };
}

} // namespace

MacrosEditorPanel::MacrosEditorPanel(QWidget *parent)
    : NumberedRecordEditorPanel(MacrosKind(), parent)
{
    setObjectName(QStringLiteral("MacrosEditorPanel"));
}

MacrosEditorPanel::~MacrosEditorPanel() = default;

// ---- The record

ResourcePtr MacrosEditorPanel::MakePlaceholder(qint64 id) const
{
    return std::make_shared<MacroResource>(id);
}

ResourcePtr MacrosEditorPanel::MakeNewRecord(qint64 number, bool example) const
{
    return MacroTexts::NewMacro(number, example);
}

QString MacrosEditorPanel::RecordName(const ResourcePtr &res) const
{
    const auto macro = std::dynamic_pointer_cast<MacroResource>(res);
    return macro ? QString(macro->name) : QString();
}

// Row number 12 becomes the script M12: the device is given a number, not the text of the working
// copy.
void MacrosEditorPanel::RunRecord(const MVResourceListRowDataRef &data)
{
    // The row's number is the stored one: a renumbering gives the row its new
    // number as soon as the store is queued.
    // It beeps while the device has no active editor window.
    if (Morvantis *device = morvantis())
        device->TestDravish(QStringLiteral("M%1").arg(data->resID));
    else
        SystemHooks::Beep();
}

// ---- The list's cells

QString MacrosEditorPanel::RecordCellText(const ResourcePtr &res, int column) const
{
    const auto macro = std::dynamic_pointer_cast<MacroResource>(res);
    return macro ? MacroTexts::CellText(*macro, column) : QString();
}

bool MacrosEditorPanel::PaintRecordCell(QPainter *g, int row, int column, int x, int y)
{
    // False hands the other columns back to the caller; only the script cell, with its bullet, is
    // drawn here.
    if (column != MacroTexts::Script)
        return false;
    MVResourceListBox *list = ObjectList();
    const MVResourceListRowDataRef data = list->rowData(row);
    // A row without data leaves macro null, and the test of macro further down then keeps data
    // from being dereferenced.
    const auto macro = data ? std::dynamic_pointer_cast<MacroResource>(data->res) : nullptr;
    g->setFont(PanelLabels::Sized(g->font(), 10));
    QColor color, background;
    list->GetRowColors(list->RowSelected(row), color, background);
    g->setPen(color);
    GraphicsExtensions::PrintOrigin(*g, x, y - 1, 99999);
    // A row still loading or an invalid record gets no bullet, even if enabled is false.
    if (macro && !data->loading && macro->valid && !macro->enabled) {
        // The painter stands at the cell's corner.
        g->drawPixmap(QPointF(-2, 0), Pictures::Get(QStringLiteral("Bullet_Red"), list));
        GraphicsExtensions::PrintSpace(*g, 16);
    }
    GraphicsExtensions::Print(*g, list->CellText(row, column));
    return true;
}

// ---- The properties

void MacrosEditorPanel::CreateProperties()
{
    // A second call keeps the first panel, so its signals are not connected twice.
    if (mPropertiesPanel)
        return;
    mPropertiesPanel = new MacroPropertiesPanel;
    connect(mPropertiesPanel, &MacroPropertiesPanel::DataChanged, this,
            [this](const ResourcePtr &macro) { RecordChanged(macro, true); });
    connect(mPropertiesPanel, &MacroPropertiesPanel::RequestApply, this, &MacrosEditorPanel::RequestApplyCallback);
    mPropertiesPanel->handlers.TestScript = [this](const QString &script) {
        Morvantis *device = morvantis();
        return device && device->TestDravish(script);
    };
    ScrollView()->EmbedPanel(mPropertiesPanel, 0, 0, true);
    // Held to the view's top and bottom: a move of the splitter resizes it too.
    ScrollView()->installEventFilter(this);
    // The first size is set here, since no resize event need follow the embedding.
    AdjustLayout();
}

void MacrosEditorPanel::ClearProperties()
{
    if (mPropertiesPanel)
        mPropertiesPanel->ClearFields();
}

void MacrosEditorPanel::ShowProperties(const ResourcePtr &res, Showing showing)
{
    // Showing::Changed alone sets the refresh flag; other values present the record as newly
    // shown.
    if (mPropertiesPanel)
        mPropertiesPanel->CopyToFields(QVariant::fromValue(res), showing == Showing::Changed);
}

void MacrosEditorPanel::CopyPropertiesInto(const ResourcePtr &res)
{
    if (mPropertiesPanel)
        mPropertiesPanel->CopyFromFields(QVariant::fromValue(res));
}

void MacrosEditorPanel::FocusProperties()
{
    if (mPropertiesPanel)
        mPropertiesPanel->FocusPanel();
}

void MacrosEditorPanel::resizeEvent(QResizeEvent *event)
{
    NumberedRecordEditorPanel::resizeEvent(event);
    AdjustLayout();
}

bool MacrosEditorPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed: it still goes to the base class, whose result is returned.
    if (watched == ScrollView() && event->type() == QEvent::Resize)
        AdjustLayout();
    return NumberedRecordEditorPanel::eventFilter(watched, event);
}

// A view 500 high gives a panel of 484. One 150 high would give 134, so the panel takes 200 and
// the content is taller than the view.
void MacrosEditorPanel::AdjustLayout()
{
    if (!mPropertiesPanel)
        return;
    // The scroll view gives the width.
    const int height = qMax(ScrollView()->height() - 16, 200);
    mPropertiesPanel->resize(mPropertiesPanel->width(), height);
    ScrollView()->setContentHeight(height);
}
