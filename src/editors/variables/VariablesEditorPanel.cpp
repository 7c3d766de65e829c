/*
 * Shows the show's variables in an editable list and keeps the config tree, and a running show's
 * controller, in step with it. An edit in the model arrives at RowEdited, which sends a command if
 * the show is live and then calls Update to write the list into the tree and recheck the touched
 * state. In the other direction, WebSocketMessage feeds controller reports into the model and
 * shows or hides the live column. Observing lasts from the panel becoming active until it becomes
 * inactive or is destroyed. Apply is held back while a variable still needs a default value.
 */
#include "editors/variables/VariablesEditorPanel.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/drawing/Pictures.h"
#include "controls/help/HelpRegionControl.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/VariablesListMesage.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "editor/EditorHost.h"
#include "editor/panels/ListPanelFrame.h"
#include "editor/panels/PanelLabels.h"
#include "editors/variables/VariablesCellDelegate.h"
#include "editors/variables/VariablesListView.h"
#include "show/config/ShowConfig.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Subscribe passes the same list when adding and removing the observer, so the two calls stay
// matched.
const QList<quint32> kMessages { WebSocketMessages::STAT, WebSocketMessages::VARL };

} // namespace

VariablesEditorPanel::VariablesEditorPanel(QWidget *parent)
    : MVConfigEditorPanel(parent)
    , mModel(new VariablesListModel(this))
    , mIconCanvas(new QLabel(this))
    , mTitleLabel(PanelLabels::Bold(QStringLiteral("Variables"), this))
    , mList(new VariablesListView(mModel, this))
    , mNewButton(ListPanelFrame::Button(QStringLiteral("List_Add_Sprite"), QStringLiteral("NewButton"), this,
                                        QStringLiteral("New Variable")))
    , mDeleteButton(ListPanelFrame::Button(QStringLiteral("List_Remove_Sprite"), QStringLiteral("DeleteButton"), this,
                                           QStringLiteral("Delete Variable")))
    , mLiveNote(new QLabel(this))
    , mRevertButton(new SuperPushButton(QStringLiteral("Revert"), this))
    , mApplyButton(new SuperPushButton(QStringLiteral("Apply"), this))
{
    path = QStringLiteral("/variables.cfg");
    setObjectName(QStringLiteral("VariablesEditorPanel"));
    resize(620, 500);
    mIconCanvas->setObjectName(QStringLiteral("IconCanvas"));
    mIconCanvas->setFixedSize(16, 16);
    Pictures::SetPixmap(mIconCanvas, QStringLiteral("Nav_Resource_Variable"));
    mTitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    // The page's help, which F1 opens from any of its controls.
    auto *titleHelp = new HelpRegionControl(this);
    titleHelp->setObjectName(QStringLiteral("TitleHelpRegion"));
    titleHelp->setControl(mTitleLabel);
    titleHelp->setUri(QStringLiteral("variables"));
    titleHelp->setHelpIcon(true);
    mList->setObjectName(QStringLiteral("List"));
    // A view does not own its delegate; the list as parent is what deletes it.
    mList->setItemDelegate(new VariablesCellDelegate(mList));
    // The title names the list.
    mList->setAccessibleName(QStringLiteral("Variables"));
    mList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    mList->setTabKeyNavigation(true);
    mList->verticalHeader()->hide();
    mList->verticalHeader()->setDefaultSectionSize(20);
    mList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView *header = mList->horizontalHeader();
    // The columns numbered below NonVolatileColumn share the free width. That one is Fixed, so the
    // size set by FitScopeColumn holds when the panel is resized.
    for (int column = 0; column < VariablesListModel::NonVolatileColumn; ++column)
        header->setSectionResizeMode(column, QHeaderView::Stretch);
    header->setSectionResizeMode(VariablesListModel::NonVolatileColumn, QHeaderView::Fixed);
    FitScopeColumn();
    // Delete, Revert and Apply start disabled; the selection enables the first and TouchedChanged
    // the other two.
    mDeleteButton->setEnabled(false);
    mLiveNote->setObjectName(QStringLiteral("LiveNote"));
    mLiveNote->setWordWrap(true);
    mLiveNote->setText(tr("The show is running: each edit reaches the controller at once, and Revert does not "
                          "take it back."));
    // Hidden until a status message finds the show live.
    mLiveNote->hide();
    mRevertButton->setObjectName(QStringLiteral("RevertButton"));
    mRevertButton->setEnabled(false);
    mApplyButton->setObjectName(QStringLiteral("ApplyButton"));
    mApplyButton->setEnabled(false);
    mRevertButton->setFixedWidth(80);
    mApplyButton->setFixedWidth(80);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 12);
    layout->setSpacing(8);
    layout->addLayout(ListPanelFrame::TitleRow(mIconCanvas, mTitleLabel));
    layout->addWidget(mList, 1);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(0);
    bar->addWidget(mNewButton);
    bar->addWidget(mDeleteButton);
    bar->addStretch(1);
    layout->addLayout(bar);
    layout->addWidget(mLiveNote);
    layout->addLayout(ListPanelFrame::ApplyRevertRow(mRevertButton, mApplyButton));

    connect(mModel, &VariablesListModel::RowEdited, this, &VariablesEditorPanel::RowEdited);
    // After the cell's editor has closed: a new row left without a name goes;
    // an existing variable keeps its old name.
    connect(
        mModel, &VariablesListModel::NameRefused, this,
        [this](int row) {
            // The call is queued, so the row may have been removed by the time it runs; the count
            // is checked before the row is read.
            if (row < mModel->rowCount() && mModel->rows().at(row).name.isEmpty()) {
                mModel->RemoveRow(row);
                Update();
            }
            SystemHooks::Beep();
        },
        Qt::QueuedConnection);
    connect(mList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { mDeleteButton->setEnabled(mList->selectionModel()->hasSelection()); });
    connect(mNewButton, &SuperSpriteButton::Action, this, &VariablesEditorPanel::DoNewVariable);
    connect(mDeleteButton, &SuperSpriteButton::Action, this, &VariablesEditorPanel::DeleteSelectedRows);
    connect(mApplyButton, &SuperPushButton::Pressed, this, &VariablesEditorPanel::ApplyChanges);
    connect(mRevertButton, &SuperPushButton::Pressed, this, &VariablesEditorPanel::RevertConfig);
    connect(this, &MVEditorPanel::TouchedChanged, this, &VariablesEditorPanel::Event_TouchedChanged);
}

VariablesEditorPanel::~VariablesEditorPanel()
{
    // Takes the panel off the device's observers if it is destroyed while still active. After
    // PanelWillBecomeInactive has unsubscribed, this does nothing.
    Subscribe(false);
}

void VariablesEditorPanel::FitScopeColumn()
{
    // 80 at the least and as wide as its heading ("Non-Volatile" is wider in
    // the program's font); fixed, so a report never measures the rows.
    QHeaderView *header = mList->horizontalHeader();
    header->resizeSection(VariablesListModel::NonVolatileColumn,
                          std::max(80, header->sectionSizeHint(VariablesListModel::NonVolatileColumn)));
}

// A new font or style changes the heading's size hint, so the fixed column is measured again.
void VariablesEditorPanel::changeEvent(QEvent *event)
{
    MVConfigEditorPanel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        FitScopeColumn();
}

bool VariablesEditorPanel::isEditing() const
{
    return mList->editing();
}

bool VariablesEditorPanel::liveColumnVisible() const
{
    return !mList->isColumnHidden(VariablesListModel::CurrentColumn);
}

// Fills the model from the tree, then writes the model's own form of the list straight back
// through Update. Without a config the rows stay as they are.
void VariablesEditorPanel::CopyToFields(const QVariant &, bool)
{
    if (ShowConfig *tree = config()) {
        mModel->ReadFile(VariablesFile::Read(*tree));
        Update();
    }
}

// Nothing is copied here, because Update has already put the rows into the tree after an edit.
void VariablesEditorPanel::CopyFromFields(const QVariant &)
{
    if (!config())
        DebugExtensions::Assert(QStringLiteral("Can't CopyFromFields with a nil config"));
}

void VariablesEditorPanel::Update()
{
    // The file's own tree with its list replaced: every other setting stays.
    if (ShowConfig *tree = config()) {
        // The list is written before CheckTouched, so the check sees the tree with the new rows in
        // it.
        VariablesFile::Write(*tree, mModel->Written());
        CheckTouched();
    }
}

// A variable waiting for a value counts as a change even where the base finds none. The panel then
// stays touched, and ApplyChanges gets to ReadyToApply, which explains what is missing.
bool VariablesEditorPanel::IsConfigTouched()
{
    return MVConfigEditorPanel::IsConfigTouched() || !mModel->NeedingValues().isEmpty();
}

// Answers true when no variable waits for a value; otherwise it names them in a message and
// answers false. With A and B waiting, the text reads "The variables A, B need default values."
bool VariablesEditorPanel::ReadyToApply()
{
    const QStringList waiting = mModel->NeedingValues();
    if (waiting.isEmpty())
        return true;
    SystemHooks::Message message;
    message.icon = SystemHooks::MessageIcon::Caution;
    message.text = waiting.size() == 1
        ? tr("The variable \u201C%1\u201D needs a default value.").arg(waiting.first())
        : tr("The variables %1 need default values.").arg(waiting.join(QStringLiteral(", ")));
    message.explanation = tr("The show keeps a variable once it has a default value or is non-volatile. Give it "
                             "a value, tick Non-Volatile or delete it; nothing was stored.");
    SystemHooks::ShowWindowMessage(message, EditorHostObject(editorWindow()), {});
    return false;
}

// Only a touched panel is checked. A refusal returns before the base is called, so nothing is
// applied in part.
void VariablesEditorPanel::ApplyChanges()
{
    if (touched() && !ReadyToApply())
        return;
    MVConfigEditorPanel::ApplyChanges();
}

// Sends just the scopes, since RowEdited has sent values as they were edited. Without a live show
// nothing is sent.
void VariablesEditorPanel::DoApply()
{
    if (!LiveShow())
        return;
    const VariablesTexts::Scopes scopes = VariablesTexts::ScopeLists(mModel->Scopes());
    morvantis()->RequestSetVariableScope(scopes.volatileNames, scopes.nonVolatileNames, nullptr, 0);
    // The request has already gone out for the other names; this only reports the ones left out of
    // it.
    if (!scopes.leftOut.isEmpty()) {
        SystemHooks::Message message;
        message.icon = SystemHooks::MessageIcon::Caution;
        message.text = tr("The scope of %1 was not sent to the controller.").arg(scopes.leftOut.join(QStringLiteral(", ")));
        message.explanation = tr("A name holding a comma cannot be told apart from two names.");
        SystemHooks::ShowWindowMessage(message, EditorHostObject(editorWindow()), {});
    }
}

// Sends nothing: edits that already reached the controller stay there, as the live note tells the
// user.
void VariablesEditorPanel::DoRevert() {}

// Needs a device, an editor window and that window being active, tested in this order so a null
// pointer is never followed. Callers rely on it before they use morvantis().
bool VariablesEditorPanel::LiveShow() const
{
    return morvantis() && editorWindow() && editorWindow()->isActive();
}

// Drops the text when it is empty or the show is not live, so callers need not test either.
void VariablesEditorPanel::Send(const QString &text)
{
    if (!text.isEmpty() && LiveShow())
        morvantis()->SendDravish(text, nullptr, QVariant(), -1);
}

// Turns one edited cell into at most one controller command. "before" is the row ahead of the
// edit, while the row as it now stands is read from the model.
void VariablesEditorPanel::RowEdited(int row, int column, const VariablesListModel::Row &before)
{
    const VariablesListModel::Row now = mModel->rows().value(row);
    switch (column) {
    case VariablesListModel::NameColumn:
        // Only a variable the controller has reported can be renamed there. With reported name "a"
        // and new name "b", the command carries both; a new row has no reported name and sends
        // nothing.
        if (!now.reportedName.isEmpty() && now.reportedName != now.name)
            Send(VariablesTexts::Rename(now.name, now.current.value_or(QString()), now.nonVolatile, now.reportedName));
        break;
    case VariablesListModel::DefaultColumn:
        // The default is sent as the value only if the variable had no current one. With none, a
        // default of 5 assigns 5; with a current value of 7, the new default goes to the tree
        // alone.
        if (!before.current)
            Send(VariablesTexts::Assignment(now.name, now.defaultValue.value_or(QString()), now.nonVolatile));
        break;
    case VariablesListModel::CurrentColumn:
        // A current value that is not set is sent as an empty string.
        Send(VariablesTexts::Assignment(now.name, now.current.value_or(QString()), now.nonVolatile));
        break;
    case VariablesListModel::NonVolatileColumn:
        // A variable with a value gets its scope at Apply.
        if (now.current.value_or(QString()).isEmpty())
            Send(now.nonVolatile ? VariablesTexts::MakeNonVolatile(now.name) : VariablesTexts::Delete(now.name));
        break;
    }
    // Runs for any column and also without a live show, so the tree follows the edit whether or
    // not a command was sent.
    Update();
}

bool VariablesEditorPanel::HandlesCommand(const QString &name) const
{
    return name.compare(QLatin1String("FileNew"), Qt::CaseInsensitive) == 0;
}

// False tells the caller that the command was not taken here.
bool VariablesEditorPanel::RunCommand(const QString &name, int)
{
    if (!HandlesCommand(name))
        return false;
    DoNewVariable();
    return true;
}

void VariablesEditorPanel::MenuBarSelected()
{
    // The action comes from the registry and may be absent, in which case the menu is left alone.
    if (QAction *action = ActionRegistry::Action(QStringLiteral("FileNew"))) {
        action->setEnabled(true);
        action->setText(QStringLiteral("New Variable\u2026"));
    }
}

// Adds a row and opens its name cell for typing. Update is not called here: it follows from
// RowEdited once a name is accepted, or from the NameRefused handler when the nameless row is
// removed.
void VariablesEditorPanel::DoNewVariable()
{
    const int row = mModel->AddRow();
    const QModelIndex cell = mModel->index(row, VariablesListModel::NameColumn);
    mList->ChooseCell(cell);
    mList->setFocus();
    mList->edit(cell);
}

// Deletes the first selected row only, even if several are selected.
void VariablesEditorPanel::DeleteSelectedRows()
{
    const QModelIndexList rows = mList->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const int row = rows.first().row();
    // Copied before the removal, because the reported name is still needed afterwards.
    const VariablesListModel::Row gone = mModel->rows().value(row);
    mModel->RemoveRow(row);
    // The controller is told by the name it reported. A row it never reported is just dropped from
    // the list.
    if (!gone.reportedName.isEmpty())
        Send(VariablesTexts::Delete(gone.reportedName));
    Update();
    // Nothing stays selected, so a second press deletes nothing more.
    mList->ChooseNone();
    mDeleteButton->setEnabled(false);
}

void VariablesEditorPanel::ConfigPanelDidBecomeActive()
{
    Subscribe(true);
}

// Unsubscribes before applying. If a variable still needs a default, ReadyToApply shows its
// message here too and nothing is applied.
void VariablesEditorPanel::PanelWillBecomeInactive()
{
    Subscribe(false);
    // Leaving applies, as every other page does.
    if (touched())
        ApplyChanges();
}

// Repeated calls are harmless, since a request matching mSubscribed returns early. Without a
// device the flag stays unchanged, so a later call can still do the work.
void VariablesEditorPanel::Subscribe(bool subscribe)
{
    Morvantis *device = morvantis();
    if (!device || subscribe == mSubscribed)
        return;
    if (subscribe)
        device->WebSocketObserverAdd(this, EditorHostObject(editorWindow()), kMessages);
    else
        device->WebSocketObserverRemove(this, kMessages);
    mSubscribed = subscribe;
}

void VariablesEditorPanel::WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data)
{
    if (closed())
        return;
    // Of the two subscribed kinds, this branch takes the status message. Its data is not read; it
    // only prompts a fresh look at LiveShow.
    if (identifier != WebSocketMessages::VARL) {
        const bool live = LiveShow();
        // Set ahead of the early return, because the column may already be right while the note is
        // not.
        mLiveNote->setVisible(live);
        // The column's visibility doubles as the last known live state, so the rest runs only on a
        // change. Going from live to not live hides the column and removes the device's rows.
        if (live == liveColumnVisible())
            return;
        mList->setColumnHidden(VariablesListModel::CurrentColumn, !live);
        if (!live)
            mModel->RemoveDeviceRows();
        return;
    }
    // An open cell editor keeps what is being typed; the report is dropped.
    if (!data || isEditing() || !LiveShow())
        return;
    VariablesListMesage message;
    message.SetStringValue(false, *data);
    // A report that cannot be decoded leaves the rows as they were. Update is not called here,
    // unlike after an edit.
    if (const std::optional<QList<VariablesTexts::Reported>> reported = VariablesTexts::DecodeMessage(message))
        mModel->ApplyReport(*reported);
}

// Revert and Apply follow the touched state, and Apply is the default button only while there is
// something to apply.
void VariablesEditorPanel::Event_TouchedChanged(bool isTouched)
{
    mApplyButton->setEnabled(isTouched);
    mRevertButton->setEnabled(isTouched);
    mApplyButton->setDefault(isTouched);
}
