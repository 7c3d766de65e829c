/*
 * Plugs rule records into the shared numbered-record editor, which takes its words, paths and
 * columns from RulesKind and reaches rule-specific work through the overrides here. Records arrive
 * as ResourcePtr and are cast back to RuleResource; a failed cast gives empty text or an unpainted
 * cell. The Details text and its painted form both come from CachedRuns, so they agree.
 * CreateProperties builds the properties panel once, and the overrides that pass records to and
 * from it do nothing before that.
 */
#include "editors/globalrules/RulesEditorPanel.h"

#include "controls/containers/ScrollContainer.h"
#include "device/controller/Morvantis.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/globalrules/RulePropertiesPanel.h"
#include "show/records/RuleResource.h"

#include <QPainter>

namespace {

// These are positions in the column titles that RulesKind lists, counted from 0: the blank title
// is 0, Number 1, Name 2 and Details 3. Inserting or moving a title means changing them too.
enum Column { Name = 2, Details = 3 };

// Record separators of the rule text.
const QChar kPhrase(29);
const QChar kField(31);

NumberedRecordEditorPanel::Kind RulesKind()
{
    NumberedRecordEditorPanel::Kind kind { QStringLiteral("Rule"),
                                           QStringLiteral("Rules"),
                                           QStringLiteral("Global Rules"),
                                           QStringLiteral("Nav_Trigger_Rules"),
                                           QStringLiteral("rules"),
                                           QStringLiteral("RuleResource"),
                                           QStringLiteral("rules/"),
                                           QStringLiteral("rule"),
                                           { QStringLiteral(" "), QStringLiteral("Number"), QStringLiteral("Name"),
                                             QStringLiteral("Details") },
                                           QStringLiteral("30,72,40%"),
                                           RulesEditorPanel::kSplitterKey,
                                           QStringLiteral("LOAD STATIONS"),
                                           0 };
    kind.holdUntilRead = true;
    kind.splitterTop = 257;
    kind.countWord = QStringLiteral("global rule");
    kind.countPlural = QStringLiteral("global rules");
    return kind;
}

} // namespace

RulesEditorPanel::RulesEditorPanel(QWidget *parent)
    : NumberedRecordEditorPanel(RulesKind(), parent)
{
    setObjectName(QStringLiteral("RulesEditorPanel"));
}

RulesEditorPanel::~RulesEditorPanel() = default;

// ---- The record

ResourcePtr RulesEditorPanel::MakePlaceholder(qint64 id) const
{
    // The number only: no default rule text until it is read.
    return std::make_shared<RuleResource>(id);
}

ResourcePtr RulesEditorPanel::MakeNewRecord(qint64 number, bool example) const
{
    auto rule = std::make_shared<RuleResource>();
    // The record is complete as built here, so it is marked valid at once; MakePlaceholder leaves
    // the flag alone.
    rule->valid = true;
    rule->resID = number;
    if (example) {
        rule->name = QStringLiteral("Example Rule");
        // Whenever the show starts, perform "Channel 512 @ FL".
        rule->ruleStr = QStringLiteral("W:102") + kField + QStringLiteral("1") + kPhrase + kPhrase
            + QStringLiteral("T:901") + kField + QStringLiteral("Channel 512 @ FL");
    } else {
        rule->name = QStringLiteral("Untitled Rule");
    }
    return rule;
}

QString RulesEditorPanel::RecordName(const ResourcePtr &res) const
{
    const auto rule = std::dynamic_pointer_cast<RuleResource>(res);
    return rule ? QString(rule->name) : QString();
}

// ---- The list's cells

const SummaryRuns &RulesEditorPanel::CachedRuns(const RuleResource &rule) const
{
    // Records are replaced as they are read again; forget the old ones now and then.
    if (mSummaries.size() > 2 * ObjectList()->RowCount() + 64)
        mSummaries.clear();
    // operator[] inserts an empty entry for a record not seen yet, and its empty runs force the
    // computation below. The limit above grows with the list: with 100 rows the cache is emptied
    // once it holds more than 264 entries.
    CachedSummary &cached = mSummaries[&rule];
    // The key is an address, which says nothing about content: a rule edited in place keeps it,
    // and a new record may reuse that of a freed one. Comparing the stored text catches both. A
    // rule whose summary is empty is computed on each call.
    if (cached.runs.isEmpty() || cached.ruleText != rule.ruleStr.bytes()) {
        cached.ruleText = rule.ruleStr.bytes();
        cached.runs = RuleSummary::Runs(rule.ruleStr);
    }
    // This refers to storage inside the hash, so use it before the next call, which may clear or
    // rehash the table.
    return cached.runs;
}

QString RulesEditorPanel::RecordCellText(const ResourcePtr &res, int column) const
{
    const auto rule = std::dynamic_pointer_cast<RuleResource>(res);
    if (!rule)
        return QString();
    if (column == Name)
        return QString(rule->name);
    if (column == Details)
        // Painted from the record; the text is for readers and searches.
        return Summary::Text(CachedRuns(*rule));
    return QString();
}

bool RulesEditorPanel::PaintRecordCell(QPainter *g, int row, int column, int x, int y)
{
    if (column != Details)
        return false;
    MVResourceListBox *list = ObjectList();
    const MVResourceListRowDataRef data = list->rowData(row);
    const auto rule = data ? std::dynamic_pointer_cast<RuleResource>(data->res) : nullptr;
    // A row without data has a null rule, so data->loading is not read through a null pointer. The
    // answer is true although nothing is drawn.
    if (!rule || data->loading)
        return true;
    QColor color, background;
    list->GetRowColors(list->RowSelected(row), color, background);
    g->setPen(color);
    Summary::Print(*g, x, y, CachedRuns(*rule));
    return true;
}

// ---- The properties panel

void RulesEditorPanel::CreateProperties()
{
    // A second call must not build another panel and connect its signals again.
    if (mPropertiesPanel)
        return;
    mPropertiesPanel = new RulePropertiesPanel;
    connect(mPropertiesPanel, &RulePropertiesPanel::DataChanged, this,
            [this](const std::shared_ptr<RuleResource> &rule, bool refresh) { RecordChanged(rule, refresh); });
    ScrollContainer *view = ScrollView();
    connect(mPropertiesPanel, &RulePropertiesPanel::SizeChanged, this,
            [this, view] { view->setContentHeight(mPropertiesPanel->height()); });
    connect(mPropertiesPanel, &RulePropertiesPanel::RequestApply, this, &RulesEditorPanel::RequestApplyCallback);
    // The device is looked up at each test instead of being captured, so a change of device is
    // followed; without one the test reports false.
    mPropertiesPanel->testScript = [this](const QString &script) {
        Morvantis *device = morvantis();
        return device && device->TestDravish(script);
    };
    view->EmbedPanel(mPropertiesPanel, 0, 0, true);
    // SizeChanged covers later changes of height; the starting height is set by hand.
    view->setContentHeight(mPropertiesPanel->height());
}

void RulesEditorPanel::ClearProperties()
{
    if (mPropertiesPanel)
        mPropertiesPanel->ClearFields();
}

void RulesEditorPanel::ShowProperties(const ResourcePtr &res, Showing showing)
{
    if (mPropertiesPanel)
        mPropertiesPanel->CopyToFields(QVariant::fromValue(res), showing == Showing::Changed);
}

void RulesEditorPanel::CopyPropertiesInto(const ResourcePtr &res)
{
    if (mPropertiesPanel)
        mPropertiesPanel->CopyFromFields(QVariant::fromValue(res));
}

void RulesEditorPanel::FocusProperties()
{
    if (mPropertiesPanel)
        mPropertiesPanel->FocusPanel();
}
