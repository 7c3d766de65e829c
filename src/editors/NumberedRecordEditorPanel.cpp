// The form, the splitter, the life cycle in the editor window, the list with
// its live column (when the kind has one) and selection, the touched state,
// and how a record travels between the panel and its properties.
#include "editors/NumberedRecordEditorPanel.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "common/colors/ColorExtensions.h"
#include "common/text/StringExtensions.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/ScrollContainer.h"
#include "controls/deviceviews/StatusWheel.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/help/HelpRegionControl.h"
#include "controls/splitter/SmartSplitter.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "editor/EditorHost.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/panels/ListPanelFrame.h"
#include "editor/panels/PanelLabels.h"
#include "editors/PropertyForm.h"
#include "editors/ResourceListBoxAdapter.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <memory>
#include <optional>
#include <utility>

namespace {

// The record of the row could not be read (its load failed, or its text is
// not a record), as opposed to not yet arrived.
bool Unread(const MVResourceListRowDataRef &data)
{
    return data && (data->loadFailed || (!data->loading && data->res && !data->res->valid));
}

} // namespace

NumberedRecordEditorPanel::NumberedRecordEditorPanel(const Kind &kind, QWidget *parent)
    : MVEditorPanel(parent)
    , mKind(kind)
    , mIconCanvas(new QLabel(this))
    , mTitleHelpRegion(new HelpRegionControl(this))
    , mTitleLabel(PanelLabels::Bold(kind.title, this))
    , mObjectList(new MVResourceListBox)
    , mNewButton(ListPanelFrame::Button(QStringLiteral("List_Add_Sprite"), QStringLiteral("NewButton"), nullptr,
                                        QStringLiteral("New %1").arg(kind.word)))
    , mDeleteButton(ListPanelFrame::Button(QStringLiteral("List_Remove_Sprite"), QStringLiteral("DeleteButton"),
                                           nullptr, QStringLiteral("Delete %1").arg(kind.word)))
    , mSettingsButton(ListPanelFrame::Button(QStringLiteral("List_Settings_Sprite"),
                                             QStringLiteral("SettingsButton"), nullptr, QStringLiteral("Extras")))
    , mListCaption(new ListControlFillerBar)
    , mScrollView(new ScrollContainer)
    , mApplyButton(new SuperPushButton(QStringLiteral("Apply"), this))
    , mRevertButton(new SuperPushButton(QStringLiteral("Revert"), this))
    , mLoadIndicator(new StatusWheel(this))
    , mSplitter(new SmartSplitter(Qt::Vertical, this))
{
    resize(620, 500);
    mTitleHelpRegion->setInternalLinkHandler(
        [this](const QString &link) { return TitleHelpRegion_InternalLink(link); });

    mObjectList->setObjectName(QStringLiteral("ObjectList"));
    mObjectList->setAccessibleName(kind.plural);
    mObjectList->className = kind.className;
    mObjectList->resourceType = kind.recordType;
    mObjectList->path = kind.folder;
    mObjectList->resourceName = kind.word;
    mObjectList->setColumnCount(int(kind.headings.size()));
    mObjectList->setHeadings(kind.headings);
    mObjectList->setColumnWidths(kind.columnWidths);
    mObjectList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mObjectList->setContextMenuPolicy(Qt::CustomContextMenu);
    mSettingsButton->BuildMenu = [this] {
        return SettingsButton_BuildMenu();
    };

    NumberedRecordActions::LayOut(this,
                                  { mIconCanvas, kind.picture, kind.helpUri, mTitleLabel, mTitleHelpRegion,
                                    mScrollView, mLoadIndicator, mObjectList, mNewButton, mDeleteButton,
                                    mSettingsButton, mListCaption, mSplitter, mScrollView, mRevertButton,
                                    mApplyButton, kind.splitterKey });
    connect(mSplitter, &SmartSplitter::UpdateLimits, this, [this] { UpdateSplitterLimits(); });
    connect(mNewButton, &SuperSpriteButton::Action, this, [this] { DoNewRecord(false); });
    connect(mDeleteButton, &SuperSpriteButton::Action, this, &NumberedRecordEditorPanel::DeleteSelectedRecord);
    connect(mSettingsButton, &SuperSpriteButton::MenuAction, this,
            [this](QAction *item) { SettingsButton_MenuAction(item ? item->data().toInt() : -1); });
    connect(mApplyButton, &SuperPushButton::Pressed, this,
            [this] { DoApply(mObjectList->selectedRow(), true); });
    connect(mRevertButton, &SuperPushButton::Pressed, this, &NumberedRecordEditorPanel::Revert);
    connect(this, &MVEditorPanel::TouchedChanged, this, &NumberedRecordEditorPanel::Event_TouchedChanged);
    ConnectList();
    // A pasted record's store is acknowledged here, so the reload follows it.
    mObjectList->pasteListener = this;
    mListAdapter = std::make_unique<ResourceListBoxAdapter>(mObjectList);
    mRules = new ResourceListEditorRules(mListAdapter.get(), this);
    mActions = new NumberedRecordActions(this, this, mObjectList, kind.word);
    // Records are named and typed by number as the list shows them; the
    // subclass's reading is there once it is built, when these are first used.
    const QPointer<NumberedRecordEditorPanel> self(this);
    mActions->numberText = [self](qint64 number) {
        return self ? self->NumberText(number) : QString::number(number);
    };
    mActions->numberOfText = [self](const QString &text) {
        return self ? self->NumberOfText(text) : std::nullopt;
    };
    mRules->recordLabel = mActions->Labeller();
    RecordNumberRange numbers;
    numbers.lowest = kind.lowestNumber;
    numbers.highest = kind.highestNumber;
    numbers.word = kind.word.toLower();
    mRules->numbers = numbers;
    mActions->numbers = numbers;
    connect(mRules, &ResourceListEditorRules::StoreFailed, this,
            [this](const ResourcePtr &res, qint64, bool wasNew) { StoreFailed(res, wasNew); });
    UpdateListCaption();
}

NumberedRecordEditorPanel::~NumberedRecordEditorPanel() = default;

// ---- Splitter and keys

void NumberedRecordEditorPanel::UpdateSplitterLimits()
{
    // The properties keep at least 100 pixels above their bottom edge.
    const QRect view(mScrollView->mapTo(this, QPoint(0, 0)), mScrollView->size());
    if (view.height() > 0 && isVisible())
        mSplitter->MaxLimit = qMax<qint64>(mSplitter->MinLimit, view.top() + view.height() - 100);
}

void NumberedRecordEditorPanel::resizeEvent(QResizeEvent *event)
{
    MVEditorPanel::resizeEvent(event);
    UpdateSplitterLimits();
    mSplitter->behave();
}

void NumberedRecordEditorPanel::keyPressEvent(QKeyEvent *event)
{
    // Keys the focused control leaves: Return presses the default button
    // (Apply while enabled), Escape the cancel button (Revert).
    if (NumberedRecordActions::PressFormKey(event, mApplyButton, mRevertButton))
        return;
    MVEditorPanel::keyPressEvent(event);
}

// ---- Life cycle

void NumberedRecordEditorPanel::PanelDidBecomeActive()
{
    mObjectList->DeleteAllRows();
    mObjectList->columnToSort = numberColumn();
    // Only the live column acts as a button.
    mObjectList->hoverColumn = mKind.liveColumn ? 0 : -1;
    CreateProperties();
    // A paste its Number: refuses is told with the range Apply judges by.
    PropertyForm::TellRefusedPastes(mScrollView, [this] { return mRules->numbers.Refusal(); });
    // Once, the bar's design place (nearer the top in a panel too short for
    // it): embedding the properties has pushed it up to the list's least height.
    if (!mBarPlaced) {
        layout()->activate();
        mSplitter->setPosition(mKind.splitterTop);
        mBarPlaced = true;
    }
    // Until the device's next status, whether this show runs.
    FollowRunningShow();
    mObjectList->RefreshListing(-1);
    ClearRecord();
    NumberedRecordActions::ApplySplitterPreference(mSplitter, mKind.splitterKey);
    AddObservers();
}

void NumberedRecordEditorPanel::PanelDidResume()
{
    AddObservers();
}

void NumberedRecordEditorPanel::PanelWillBecomeInactive()
{
    if (touched())
        DoApply(mObjectList->selectedRow());
    RemoveObservers();
}

bool NumberedRecordEditorPanel::PanelWillBeSuspended()
{
    PanelWillBecomeInactive();
    return true;
}

void NumberedRecordEditorPanel::PanelMayLeave(std::function<void(bool)> done)
{
    // Leaving applies, asking the overwrite question before the page goes:
    // the user's Cancel keeps the page on the edit.
    if (!touched()) {
        done(true);
        return;
    }
    ApplyThen(mObjectList->selectedRow(), [done](ResourceListEditorRules::ApplyOutcome outcome) {
        done(outcome != ResourceListEditorRules::ApplyOutcome::Declined);
    });
}

void NumberedRecordEditorPanel::PanelMayClose(std::function<void(bool)> done)
{
    // The close applies as leaving the page does, with the same question, and
    // waits for the store: a failure keeps the window on the edit.
    if (!touched()) {
        done(true);
        return;
    }
    const auto answer = std::make_shared<std::function<void(bool)>>(std::move(done));
    const auto give = [answer](bool go) {
        if (const std::function<void(bool)> once = std::exchange(*answer, nullptr))
            once(go);
    };
    ApplyThen(
        mObjectList->selectedRow(),
        [give](ResourceListEditorRules::ApplyOutcome outcome) {
            if (outcome != ResourceListEditorRules::ApplyOutcome::Queued)
                give(outcome != ResourceListEditorRules::ApplyOutcome::Declined);
        },
        false, give);
}

QList<quint32> NumberedRecordEditorPanel::Observed() const
{
    if (mKind.listChanged == 0)
        return { WebSocketMessages::STAT };
    return { WebSocketMessages::STAT, mKind.listChanged };
}

void NumberedRecordEditorPanel::AddObservers()
{
    if (Morvantis *device = morvantis())
        device->WebSocketObserverAdd(this, window(), Observed());
}

void NumberedRecordEditorPanel::RemoveObservers()
{
    if (Morvantis *device = morvantis())
        device->WebSocketObserverRemove(this, Observed());
}

// ---- List

void NumberedRecordEditorPanel::ConnectList()
{
    MVResourceListBox *list = mObjectList;
    list->resourceHandlers.ValidateFilePath = [extension = mKind.extension](const QString &path) {
        return StringExtensions::PathExtension(path).compare(extension, Qt::CaseInsensitive) == 0;
    };
    list->resourceHandlers.MakeNewResource = [this](qint64 id, qint64) {
        return MakePlaceholder(id);
    };
    // Every file of the folder is a record of the kind: a listing finds its
    // rows by that kind (a shared control's rows are of kind 2), else each
    // listing made every row anew and the selection went to another row.
    list->resourceHandlers.ResTypeFromPath = [type = mKind.recordType](const QString &) {
        return type;
    };
    list->resourceHandlers.GetCellText = [this](const ResourcePtr &res, int column) {
        return ObjectList_GetCellText(res, column);
    };
    // The number column's text key would put 100000000 before 20000000.
    list->resourceHandlers.GetSortKey = [this](const ResourcePtr &res, int column) -> QVariant {
        if (!res || column != numberColumn())
            return {};
        return res->resID;
    };
    // A new record has no file yet (nor while its first store is on its
    // way); the lazy loader also leaves the record being edited alone, since
    // its answer would replace the edits.
    list->resourceHandlers.IsResourceUnsaved = [this](const ResourcePtr &res) {
        const MVResourceListRowDataRef shown = selectedRowData();
        return res
            && (res->resID == mNewResource || mFirstStores.contains(res)
                || (touched() && shown && shown->res == res));
    };
    list->handlers.SelectionWillChange = [this](int current, int proposed) {
        return ObjectList_SelectionWillChange(current, proposed);
    };
    list->handlers.PaintCellBackground = [this](QPainter *g, int row, int column) {
        return mKind.liveColumn && mActions->PaintLiveBackground(g, row, column);
    };
    list->handlers.PaintCellText = [this](QPainter *g, int row, int column, int x, int y, bool) {
        return ObjectList_PaintCellText(g, row, column, x, y);
    };
    // Readers hear the number as painted, not the cell's sort key, and a
    // record without a name as the paste question names it ("Timer 3"), where
    // the focus stands.
    list->listModel()->SetAccessibleTextMaker([this, list](int row, int column) -> std::optional<QString> {
        if (column == numberColumn() + 1 && list->CellText(row, column).trimmed().isEmpty()) {
            const MVResourceListRowDataRef data = list->rowData(row);
            if (!data || !data->res)
                return std::nullopt;
            return list->resourceName + QLatin1Char(' ') + data->res->IDString();
        }
        if (column != numberColumn())
            return std::nullopt;
        return ShownNumber(list->CellText(row, column));
    });
    // The focus names the record, then its number, as the name is what sets
    // rows apart to the user; the live dot before them has no text.
    const int nameColumn = numberColumn() + 1;
    list->setRowNameColumn(nameColumn);
    list->listModel()->SetAccessibleDescriptionMaker([this, list, nameColumn](int row, int column) {
        if (column != nameColumn)
            return QString();
        const QString number = mKind.headings.value(numberColumn()) + QLatin1Char(' ')
            + ShownNumber(list->CellText(row, numberColumn()));
        // The warning badge and the number's colour, in words.
        return Unread(list->rowData(row)) ? number + QStringLiteral(", not loaded") : number;
    });
    connect(list, &SuperListBox::UserChanged, this, &NumberedRecordEditorPanel::ObjectList_UserChanged);
    connect(list, &MVResourceListBox::DirectoryUpdated, this,
            &NumberedRecordEditorPanel::ObjectList_DirectoryUpdated);
    connect(list, &MVResourceListBox::Loading, this, [this](bool loading) { mLoadIndicator->setVisible(loading); });
    connect(list, &SuperListBox::HoverAction, this, [this](int row) { DoRunRecordInRow(row); });
    connect(list, &MVResourceListBox::DeleteSelectedItems, this, &NumberedRecordEditorPanel::DeleteSelectedRecord);
    connect(list, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        ObjectList_ConstructContextualMenu(&menu);
        if (QAction *chosen = menu.exec(mObjectList->viewport()->mapToGlobal(at)))
            ObjectList_ContextualMenuItemSelected(chosen->data().toInt());
    });
}

QString NumberedRecordEditorPanel::ObjectList_GetCellText(const ResourcePtr &res, int column) const
{
    const int number = numberColumn();
    if (!res || (!res->valid && column != number))
        return QString();
    if (column == number)
        return QStringLiteral("%1/%2").arg(res->resID, 8, 10, QLatin1Char('0')).arg(res->newResID);
    if (column < number)
        return QString();
    return RecordCellText(res, column);
}

bool NumberedRecordEditorPanel::ObjectList_PaintCellText(QPainter *g, int row, int column, int x, int y)
{
    if (mKind.liveColumn && mActions->PaintLiveCell(g, row, column))
        return true;
    if (column != numberColumn())
        return PaintRecordCell(g, row, column, x, y);
    PaintRowText(g, row, x, y, ShownNumber(mObjectList->CellText(row, column)));
    return true;
}

QString NumberedRecordEditorPanel::ShownNumber(const QString &cell) const
{
    // "12", or "(14)" while a new number waits for its store; a Number:
    // that names none (emptied) leaves the stored number shown.
    const qint64 number = cell.section(QLatin1Char('/'), 0, 0).toLongLong();
    const qint64 pending = cell.section(QLatin1Char('/'), 1, 1).toLongLong();
    if (pending == -1 || pending == RecordNumberRange::kNoNumber)
        return NumberText(number);
    return QStringLiteral("(%1)").arg(NumberText(pending));
}

QString NumberedRecordEditorPanel::NumberText(qint64 number) const
{
    return QString::number(number);
}

std::optional<qint64> NumberedRecordEditorPanel::NumberOfText(const QString &) const
{
    return std::nullopt;
}

bool NumberedRecordEditorPanel::PaintRecordCell(QPainter *, int, int, int, int)
{
    return false;
}

void NumberedRecordEditorPanel::PaintRowText(QPainter *g, int row, int x, int y, const QString &text) const
{
    const MVResourceListRowDataRef data = mObjectList->rowData(row);
    QColor color, background;
    const bool chosen = mObjectList->RowSelected(row);
    mObjectList->GetRowColors(chosen, color, background);
    // A chosen row keeps its own text colour (white on the selection's blue).
    if (chosen && mObjectList->isActiveWindow()) {
        g->setPen(color);
        g->drawText(x, y, text);
        return;
    }
    // Each reads at 4.5:1 on the row's ground, the alternating one too: the
    // fixed orange and grey they were read 2.2:1 and 1.9:1 on the light list.
    if (Unread(data))
        color = ColorExtensions::LegibleOn(ColorExtensions::ToneColor(ColorExtensions::Tone::Warning),
                                           { background, ColorExtensions::UIColor(1) });
    else if (data && data->loading)
        color = ColorExtensions::LegibleOn(ColorExtensions::UIColor(28), { background, ColorExtensions::UIColor(1) });
    g->setPen(color);
    g->drawText(x, y, text);
}

bool NumberedRecordEditorPanel::liveColumnVisible() const
{
    return mKind.liveColumn && mActions->LiveColumnVisible();
}

void NumberedRecordEditorPanel::FollowRunningShow()
{
    EditorHost *window = editorWindow();
    mShowRuns = window && window->isActive();
    if (mKind.liveColumn)
        mActions->ShowLiveColumn(mShowRuns);
}

void NumberedRecordEditorPanel::WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &)
{
    if (identifier == WebSocketMessages::STAT) {
        FollowRunningShow();
    } else if (mKind.listChanged != 0 && identifier == mKind.listChanged) {
        if (mShowRuns)
            mObjectList->RefreshListing(-1);
    }
}

void NumberedRecordEditorPanel::DoRunRecordInRow(qint64 row)
{
    if (!mKind.liveColumn)
        return;
    const MVResourceListRowDataRef data =
        row >= 0 && row < mObjectList->RowCount() ? mObjectList->rowData(int(row)) : nullptr;
    if (!data || !data->res) {
        SystemHooks::Beep();
        return;
    }
    RunRecord(data);
}

void NumberedRecordEditorPanel::RunRecord(const MVResourceListRowDataRef &) { }

void NumberedRecordEditorPanel::RevertProperties() { }

bool NumberedRecordEditorPanel::ObjectList_SelectionWillChange(int current, int proposed)
{
    if (!touched())
        return false;
    // The row being left is applied. While its overwrite question is open the
    // selection stays; Overwrite then takes the row chosen, Cancel keeps the
    // user on the edit.
    struct Answer
    {
        bool asking = false;
        std::optional<ResourceListEditorRules::ApplyOutcome> outcome;
    };
    const auto answer = std::make_shared<Answer>();
    const MVResourceListRowDataRef chosen =
        proposed >= 0 && proposed < mObjectList->RowCount() ? mObjectList->rowData(proposed) : nullptr;
    QPointer<NumberedRecordEditorPanel> self(this);
    ApplyThen(current, [self, answer, chosen](ResourceListEditorRules::ApplyOutcome outcome) {
        if (!answer->asking) {
            answer->outcome = outcome;
            return;
        }
        if (self && outcome == ResourceListEditorRules::ApplyOutcome::Queued)
            self->mObjectList->ChooseRow(chosen);
    });
    if (!answer->outcome) {
        answer->asking = true;
        return true;
    }
    if (*answer->outcome == ResourceListEditorRules::ApplyOutcome::Declined)
        return true;
    // The apply sorted the rows (a renumbered record went to its place): the
    // row pressed may hold another record now, so the one clicked is chosen.
    if (chosen && mObjectList->RowOfData(chosen) != proposed) {
        mObjectList->ChooseRow(chosen);
        return true;
    }
    return false;
}

void NumberedRecordEditorPanel::ObjectList_UserChanged()
{
    const int row = mObjectList->selectedRow();
    if (row < 0) {
        mObjectList->selectIDAfterRefresh = -1;
        ClearRecord();
        return;
    }
    const MVResourceListRowDataRef data = mObjectList->rowData(row);
    mObjectList->selectIDAfterRefresh = data->resID;
    if (data->loading || !data->res)
        ClearRecord();
    else
        ShowRecord(data->res, Showing::Take);
    setTouched(false);
    // A fresh copy of the record on every selection (a new record has no file).
    const bool reading = data->res && data->res->resID != mNewResource && mActions->RequestFreshCopy(data);
    HoldProperties(reading && mKind.holdUntilRead ? data->res : nullptr);
    mDeleteButton->setEnabled(true);
}

void NumberedRecordEditorPanel::ObjectList_DirectoryUpdated()
{
    mObjectList->RequestNextDirtyRow(this);
    UpdateListCaption();
}

void NumberedRecordEditorPanel::UpdateListCaption()
{
    const int rows = mObjectList->RowCount();
    const QString one = mKind.countWord.isEmpty() ? mKind.word.toLower() : mKind.countWord;
    const QString many = mKind.countPlural.isEmpty() ? mKind.plural.toLower() : mKind.countPlural;
    if (rows == 0)
        mListCaption->setText(mKind.emptyCaption.isEmpty()
                                  ? QStringLiteral("No %1 (Click \"+\" to add a new %2)").arg(mKind.plural, mKind.word)
                                  : mKind.emptyCaption);
    else
        mListCaption->setText(QStringLiteral("%1 %2").arg(rows).arg(rows == 1 ? one : many));
}

// ---- Menus and commands

void NumberedRecordEditorPanel::ObjectList_ConstructContextualMenu(QMenu *menu)
{
    QAction *duplicate = menu->addAction(QStringLiteral("Duplicate %1\u2026").arg(mKind.word));
    duplicate->setData(0);
    duplicate->setEnabled(mObjectList->selectedRow() >= 0);
}

bool NumberedRecordEditorPanel::ObjectList_ContextualMenuItemSelected(int tag)
{
    if (tag == 0)
        DuplicateShowDialog();
    return false;
}

QMenu *NumberedRecordEditorPanel::SettingsButton_BuildMenu()
{
    auto *menu = new QMenu(QStringLiteral("Extras"), this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    ObjectList_ConstructContextualMenu(menu);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Refresh"))->setData(1);
    return menu;
}

void NumberedRecordEditorPanel::SettingsButton_MenuAction(int tag)
{
    if (tag == 0)
        DuplicateShowDialog();
    else if (tag == 1)
        mObjectList->RefreshListing(-1);
}

bool NumberedRecordEditorPanel::HandlesCommand(const QString &name) const
{
    return name.compare(QLatin1String("FileNew"), Qt::CaseInsensitive) == 0;
}

bool NumberedRecordEditorPanel::RunCommand(const QString &name, int)
{
    if (!HandlesCommand(name))
        return false;
    DoNewRecord(false);
    return true;
}

void NumberedRecordEditorPanel::MenuBarSelected()
{
    if (QAction *action = ActionRegistry::Action(QStringLiteral("FileNew"))) {
        action->setEnabled(true);
        action->setText(QStringLiteral("New %1\u2026").arg(mKind.word));
    }
}

bool NumberedRecordEditorPanel::TitleHelpRegion_InternalLink(const QString &link)
{
    if (link.right(10).compare(QLatin1String("//example/"), Qt::CaseInsensitive) != 0)
        return false;
    DoNewRecord(true);
    return true;
}

// ---- Touched state

void NumberedRecordEditorPanel::Event_TouchedChanged(bool isTouched)
{
    mActions->ShowFormButtons(mApplyButton, mRevertButton, isTouched, mNewResource >= 0);
}

void NumberedRecordEditorPanel::Revert()
{
    const int row = mObjectList->selectedRow();
    if (row < 0)
        return;
    RevertProperties();
    if (mNewResource >= 0) {
        DropNewRecord(row);
        return;
    }
    const MVResourceListRowDataRef data = mObjectList->rowData(row);
    if (ResourcePtr back = ResourceListing::RevertCopy(*data))
        data->res = back;
    if (data->res)
        ShowRecord(data->res, Showing::Take);
    setTouched(false);
    FocusWindow();
    mObjectList->RefreshRow(row, false);
}

void NumberedRecordEditorPanel::DropNewRecord(int row)
{
    // Never stored, it has no file to delete and nobody to ask.
    mNewResource = -1;
    mObjectList->RemoveShownRow(row);
    ClearRecord();
    UpdateListCaption();
    setTouched(false);
    FocusWindow();
}

void NumberedRecordEditorPanel::FocusWindow()
{
    // No field of the properties keeps the keyboard focus; the list takes it,
    // so that the keys and the panel's commands (File › New) still reach it.
    mObjectList->setFocus(Qt::OtherFocusReason);
}

// ---- Between the panel and the properties

MVResourceListRowDataRef NumberedRecordEditorPanel::selectedRowData() const
{
    const int row = mObjectList->selectedRow();
    return row >= 0 ? mObjectList->rowData(row) : nullptr;
}

void NumberedRecordEditorPanel::HoldProperties(const ResourcePtr &res)
{
    mHeldFor = res;
    mScrollView->setEnabled(!res);
}

void NumberedRecordEditorPanel::ClearRecord()
{
    HoldProperties(nullptr);
    mViewPath.clear();
    ClearProperties();
    mDeleteButton->setEnabled(false);
    mApplyButton->setEnabled(false);
    mRevertButton->setEnabled(false);
    setTouched(false);
}

void NumberedRecordEditorPanel::ShowRecord(const ResourcePtr &res, Showing showing)
{
    mViewPath = res ? res->Path() : QString();
    ShowProperties(res, showing);
    // The properties are embedded after the page was built (and may have
    // grown rows): Tab from their last field goes on to Revert and Apply.
    ListPanelFrame::ChainAfterForm(mScrollView, { mRevertButton, mApplyButton });
}

void NumberedRecordEditorPanel::RecordChanged(const ResourcePtr &res, bool refresh)
{
    const MVResourceListRowDataRef data = selectedRowData();
    if (!data)
        return;
    if (data->res != res) {
        DebugExtensions::Assert(QStringLiteral("Resource does not match displayed resource %1, %2, %3")
                                    .arg(data->resID)
                                    .arg(data->res ? data->res->resID : -1)
                                    .arg(res ? res->resID : -1));
        return;
    }
    setTouched(!res->IsEqualTo(data->resCopy.get()));
    if (refresh)
        ShowRecord(res, Showing::Changed);
    mObjectList->RefreshRowWithResource(res, false);
}

void NumberedRecordEditorPanel::RequestApplyCallback()
{
    if (touched())
        DoApply(mObjectList->selectedRow(), true);
}
