/*
 * Runs one panel that edits either functions or event handlers, as mEventMode says: the list
 * above, the chosen entry's code below. mFunction is the entry shown, the same object the list and
 * the manager hold; cell edits, the code field and the language menu write straight into it, and
 * its Touched() state decides whether Apply and Revert are enabled. Storing and deleting finish
 * later through callbacks, and the device gets its notice only after status 0. Those callbacks
 * hold a QPointer to the panel and do nothing once it is gone.
 */
#include "editors/functions/FunctionsEditorPanel.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "common/files/PreferencesModule.h"
#include "common/text/StringExtensions.h"
#include "controls/MenuLabel.h"
#include "controls/SuperPopupMenu.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/drawing/Pictures.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/help/HelpRegionControl.h"
#include "controls/splitter/SmartSplitter.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"
#include "editor/dialogs/DuplicateWindow.h"
#include "editor/lists/ResourceListBox.h"
#include "editor/panels/ListPanelFrame.h"
#include "editor/panels/PanelLabels.h"
#include "editors/functions/FunctionChooserHook.h"
#include "editors/functions/FunctionListModel.h"
#include "editors/functions/FunctionTexts.h"
#include "pickers/DravishDisplay.h"
#include "show/async/AsyncItem.h"
#include "show/resources/FunctionResource.h"
#include "show/resources/FunctionResourceManager.h"
#include "show/resources/PluginResource.h"
#include "show/resources/PluginResourceManager.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kSplitterKey = QStringLiteral("SplitterPositionFunction");

// Gives null for a plug-in's group row, which is how callers tell a group from a function.
std::shared_ptr<FunctionResource> AsFunction(const ResourcePtr &res)
{
    return std::dynamic_pointer_cast<FunctionResource>(res);
}

} // namespace

// Members are initialised in the order the class declares them, not in the order written here.
// mListModel is built from mList, so mList has to stay declared ahead of it.
FunctionsEditorPanel::FunctionsEditorPanel(bool eventMode, QWidget *parent)
    : MVEditorPanel(parent)
    , mEventMode(eventMode)
    , mIconCanvas(new QLabel(this))
    , mTitleLabel(PanelLabels::Bold(QStringLiteral("Functions"), this))
    , mTitleHelpRegion(new HelpRegionControl(this))
    , mApplyButton(new SuperPushButton(QStringLiteral("Apply"), this))
    , mRevertButton(new SuperPushButton(QStringLiteral("Revert"), this))
    , mNewButton(ListPanelFrame::Button(QStringLiteral("List_Add_Sprite"), QStringLiteral("NewButton"), this,
                                        eventMode ? QStringLiteral("New Event Handler")
                                                  : QStringLiteral("New Function")))
    , mDeleteButton(ListPanelFrame::Button(QStringLiteral("List_Remove_Sprite"),
                                           QStringLiteral("DeleteButton"), this, QStringLiteral("Delete")))
    , mSettingsButton(ListPanelFrame::Button(QStringLiteral("List_Settings_Sprite"),
                                             QStringLiteral("SettingsButton"), this,
                                             QStringLiteral("Extras")))
    , mListCaption(new ListControlFillerBar(this))
    , mList(new ResourceListBox(this))
    , mSplitter(new SmartSplitter(Qt::Vertical, this))
    , mCodeHeaderLabel(PanelLabels::Bold(QStringLiteral("{"), this))
    , mCodeFooterLabel(PanelLabels::Bold(QStringLiteral("}"), this))
    , mCodeField(new SuperTextArea(this))
    , mLanguageMenu(new SuperPopupMenu(this))
    , mScriptDisplay(new DravishDisplay(this))
    , mInsertFunctionButton(new SuperPushButton(QStringLiteral("Insert Function Call"), this))
    , mLoadingPlacard(new QWidget(this))
    , mListModel(new FunctionListModel(mList, eventMode, this))
{
    setObjectName(eventMode ? QStringLiteral("EventHandlersEditorPanel")
                            : QStringLiteral("FunctionsEditorPanel"));
    resize(620, 500);
    mIconCanvas->setFixedSize(16, 16);
    mTitleHelpRegion->setControl(mTitleLabel);
    mTitleHelpRegion->setUri(QStringLiteral("functions"));
    mTitleHelpRegion->setHelpIcon(true);
    mTitleHelpRegion->setInternalLinkHandler(
        [this](const QString &link) { return TitleHelpRegion_InternalLink(link); });

    mApplyButton->setObjectName(QStringLiteral("ApplyButton"));
    mRevertButton->setObjectName(QStringLiteral("RevertButton"));
    mApplyButton->setEnabled(false);
    mRevertButton->setEnabled(false);

    mList->setObjectName(QStringLiteral("List"));
    mList->setAccessibleName(eventMode ? QStringLiteral("Event Handlers") : QStringLiteral("Functions"));
    mList->setColumnCount(3);
    mList->setHeadings({ QStringLiteral("Name"), QStringLiteral("Parameters"), QStringLiteral("Returns") });
    mList->setColumnWidths(QStringLiteral("40%,40%,20%"));
    mList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Serves function rows only. A group row's resource is no FunctionResource and gives an empty
    // text here; its class name is set by the list model when it adds the folder.
    mList->GetCellTextHandler = [](const ResourcePtr &res, qint64 column) -> QString {
        const auto f = AsFunction(res);
        if (!f)
            return QString();
        return column == 0 ? f->name : column == 1 ? f->parameters : column == 2 ? f->returns : QString();
    };
    mList->handlers.PaintCellText = [this](QPainter *g, int row, int column, int x, int y, bool) {
        const ResourcePtr res = mList->ResourceAt(row);
        int start = x;
        if (auto plugin = std::dynamic_pointer_cast<PluginResource>(res)) {
            if (column == 0) {
                if (plugin == mListModel->missingPlugin())
                    g->drawPixmap(QRect(x, 2, 16, 16),
                                  Pictures::Get(QStringLiteral("Bullet_Exclamation"), mList));
                else if (!plugin->icon.isNull())
                    g->drawImage(QRect(x, 2, 16, 16), plugin->icon);
                // Set before the metrics below are made, so a group's name is measured and cut in
                // the bold font it is drawn with. The inset of 22 is the 16 pixel icon and a gap
                // of 6.
                QFont bold = g->font();
                bold.setBold(true);
                g->setFont(bold);
                // An icon-less plug-in keeps the inset, so the group names line up.
                start = x + 22;
            }
        } else if (mEventMode && column == 0) {
            g->drawPixmap(x, 2, Pictures::Get(QStringLiteral("Bullet_Handler"), mList));
            start = x + 22;
        }
        const QFontMetricsF metrics(g->font());
        const qint64 width = mList->columnWidth(column) - start - 4;
        g->drawText(start, y,
                    StringExtensions::Truncate(
                        mList->CellText(row, column),
                        [&](const QString &t) { return metrics.horizontalAdvance(t); }, width));
        return true;
    };
    mList->handlers.ValidateCell = [this](int row, int column, const QString &text) {
        return List_ValidateCell(row, column, text);
    };
    mList->handlers.CellKeyDown = [this](int row, int column, const QString &key) {
        return List_CellKeyDown(row, column, key);
    };
    mList->handlers.KeyDown = [this](const QString &key) {
        return List_KeyDown(key);
    };
    connect(mList, &SuperListBox::CellAction, this, &FunctionsEditorPanel::List_CellAction);
    connect(mList, &SuperListBox::UserChanged, this, &FunctionsEditorPanel::List_UserChanged);
    connect(mList, &SuperListBox::DoublePressed, this, &FunctionsEditorPanel::List_DoublePressed);

    mListModel->resources = [this] {
        return resourceManager();
    };
    mListModel->plugins = [this] {
        return pluginManager();
    };
    // Clears mFunction and the touched flag while the row still exists, so a selection change
    // during the removal finds nothing to store.
    mListModel->selectedRowRemoving = [this] {
        DisplayFunction(nullptr);
    };
    connect(mListModel, &FunctionListModel::CaptionChanged, mListCaption, &ListControlFillerBar::setText);
    connect(mListModel, &FunctionListModel::LoadingChanged, this, &FunctionsEditorPanel::SetPlacardVisible);
    // CaptionChanged comes only with a manager's report, so the first caption is fetched by hand.
    mListCaption->setText(mListModel->CaptionText());
    mListCaption->setFixedHeight(21);

    mLoadingPlacard->setObjectName(QStringLiteral("LoadingPlacard"));
    auto *placardLayout = new QHBoxLayout(mLoadingPlacard);
    placardLayout->addWidget(new QLabel(QStringLiteral("Loading"), mLoadingPlacard));
    mLoadingPlacard->setAutoFillBackground(true);
    mLoadingPlacard->setBackgroundRole(QPalette::AlternateBase);
    mLoadingPlacard->hide();

    mCodeField->setObjectName(QStringLiteral("CodeField"));
    mCodeField->setAccessibleName(QStringLiteral("Code"));
    mCodeField->setTabChangesFocus(true);
    mCodeField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mCodeField->KeyDown = [this](QChar key) {
        // Code 3 is Enter, as in the key list of IsAcceptedCellKey. Return is 13 and stays with
        // the text field, so it can still start a new line.
        if (key.unicode() != 3)
            return false;
        ApplyChanges();
        return true;
    };
    connect(mCodeField, &SuperTextArea::TextChanged, this, &FunctionsEditorPanel::CodeField_TextChanged);
    connect(mCodeField, &SuperTextArea::SelectionChanged, this,
            &FunctionsEditorPanel::CodeField_SelectionChanged);
    // The signal covers the whole application, so only changes into or out of the code field
    // count. The script display is given the field while it has the focus and null afterwards, and
    // is left alone for language 1, where it is hidden.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (now == mCodeField) {
            mInsertFunctionButton->setEnabled(true);
            if (mFunction && mFunction->language != 1)
                UpdateScriptDisplay(mCodeField, *mScriptDisplay);
        } else if (old == mCodeField) {
            mInsertFunctionButton->setEnabled(false);
            if (mFunction && mFunction->language != 1)
                UpdateScriptDisplay(nullptr, *mScriptDisplay);
        }
    });

    mLanguageMenu->setObjectName(QStringLiteral("LanguageMenu"));
    MenuLabel::Name(mLanguageMenu, QStringLiteral("Language"));
    mLanguageMenu->AddRow(QStringLiteral("Dravish"), 0);
    mLanguageMenu->AddRow(QStringLiteral("JavaScript"), 1);
    connect(mLanguageMenu, &SuperPopupMenu::UserChanged, this,
            &FunctionsEditorPanel::LanguageMenu_UserChanged);
    mScriptDisplay->setObjectName(QStringLiteral("ScriptDisplay"));
    mScriptDisplay->setFocusPolicy(Qt::NoFocus);
    mScriptDisplay->setFixedHeight(22);
    mInsertFunctionButton->setObjectName(QStringLiteral("InsertFunctionButton"));
    // Without a focus of its own the button leaves the code field focused when clicked. Taking the
    // focus would run the handler above, which disables the button as soon as the field loses it.
    mInsertFunctionButton->setFocusPolicy(Qt::NoFocus);
    mInsertFunctionButton->setEnabled(false);

    mSettingsButton->BuildMenu = [this] {
        return SettingsButton_BuildMenu();
    };
    connect(mSettingsButton, &SuperSpriteButton::MenuAction, this,
            [this](QAction *item) { SettingsButton_MenuAction(item ? item->data().toInt() : -1); });
    connect(mNewButton, &SuperSpriteButton::Action, this, [this] {
        if (mEventMode)
            CreateNewEvent();
        else
            CreateNewFunction(0);
    });
    connect(mDeleteButton, &SuperSpriteButton::Action, this, [this] { DeleteFunction(mFunction); });
    connect(mApplyButton, &SuperPushButton::Pressed, this, &FunctionsEditorPanel::ApplyChanges);
    connect(mRevertButton, &SuperPushButton::Pressed, this, &FunctionsEditorPanel::RevertChanges);
    connect(this, &MVEditorPanel::TouchedChanged, this, &FunctionsEditorPanel::Event_TouchedChanged);

    // Layout: title row; the list with its button bar above the splitter bar,
    // the code with its header, footer and decoder line below it.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 12);
    layout->setSpacing(8);
    layout->addLayout(ListPanelFrame::TitleRow(mIconCanvas, mTitleLabel, { mRevertButton, mApplyButton }));

    auto *upper = new QWidget(mSplitter);
    auto *upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->setSpacing(0);
    upperLayout->addWidget(mList, 1);
    auto *bar = new QHBoxLayout;
    // Neighbouring buttons overlap by one pixel, so that adjoining borders fall on each other.
    bar->setSpacing(-1);
    bar->addWidget(mNewButton);
    bar->addWidget(mDeleteButton);
    bar->addWidget(mSettingsButton);
    bar->addWidget(mListCaption, 1);
    upperLayout->addLayout(bar);

    auto *lower = new QWidget(mSplitter);
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->setSpacing(4);
    auto *header = new QHBoxLayout;
    header->addWidget(mCodeHeaderLabel, 1);
    header->addWidget(mInsertFunctionButton);
    header->addWidget(mLanguageMenu);
    lowerLayout->addLayout(header);
    auto *codeAndDisplay = new QVBoxLayout;
    codeAndDisplay->setSpacing(0);
    codeAndDisplay->addWidget(mCodeField, 1);
    codeAndDisplay->addWidget(mScriptDisplay);
    lowerLayout->addLayout(codeAndDisplay, 1);
    lowerLayout->addWidget(mCodeFooterLabel);

    mSplitter->setObjectName(QStringLiteral("Splitter"));
    mSplitter->setHandleWidth(10);
    mSplitter->addWidget(upper);
    mSplitter->addWidget(lower);
    mSplitter->setStretchFactor(1, 1);
    mSplitter->setLimits(100, 300, 0, 0);
    mSplitter->setSizes({ 200, 250 });
    layout->addWidget(mSplitter, 1);
    // Keeps the user's position under the key that PanelDidBecomeActive reads when the panel is
    // shown.
    connect(mSplitter, &SmartSplitter::UserMoved, this, [this](qint64) {
        PreferencesModule::SetIntegerValue(kSplitterKey, mSplitter->position());
    });
    // Tab runs from the list through its bar's buttons (made before it).
    ListPanelFrame::ChainAfter(mList, { mNewButton, mDeleteButton, mSettingsButton });
}

FunctionsEditorPanel::~FunctionsEditorPanel()
{
    // The code field going with the panel moves the focus after this body.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // mListModel is a child object and is deleted only after this body, so it is still valid for
    // building the same delegates that were subscribed. A manager that outlives the panel would
    // otherwise report to a deleted model.
    if (ResourceManager *manager = resourceManager())
        manager->Unsubscribe(
            ResourceManager::ResourceListDelegate::Of(mListModel, &FunctionListModel::ListDelegate));
    if (ResourceManager *plugins = pluginManager())
        plugins->Unsubscribe(
            ResourceManager::ResourceListDelegate::Of(mListModel, &FunctionListModel::PluginsDelegate));
}

QString FunctionsEditorPanel::rootPath() const
{
    return mEventMode ? QStringLiteral("handlers/") : QStringLiteral("functions/");
}

ResourceManager *FunctionsEditorPanel::resourceManager() const
{
    EditorHost *host = editorWindow();
    if (!host)
        return nullptr;
    // The cast settles both branches of the conditional on the base class pointer.
    return mEventMode ? static_cast<ResourceManager *>(host->handlers()) : host->functions();
}

ResourceManager *FunctionsEditorPanel::pluginManager() const
{
    EditorHost *host = editorWindow();
    return host ? host->plugins() : nullptr;
}

void FunctionsEditorPanel::Opening()
{
    QFont code = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The named family is tried first, and the system's fixed-width font stands in where it is not
    // installed.
    code.setFamilies({ QStringLiteral("Bitstream Vera Sans Mono"), code.family() });
    code.setPointSize(12);
    mCodeField->setFont(code);
    QFont bold = code;
    bold.setBold(true);
    mCodeHeaderLabel->setFont(bold);
    mCodeFooterLabel->setFont(bold);
    mCodeField->setAllowAutomaticTextSubstitution(false);
    if (mEventMode) {
        Pictures::SetPixmap(mIconCanvas, QStringLiteral("Nav_Trigger_Event"));
        mTitleLabel->setText(QStringLiteral("Event Handlers"));
        mTitleHelpRegion->setUri(QStringLiteral("handlers"));
    } else {
        Pictures::SetPixmap(mIconCanvas, QStringLiteral("Nav_Resource_Function"));
        mTitleLabel->setText(QStringLiteral("Functions"));
    }
    // Starts in the empty state: code field, language menu, Delete, Apply and Revert stay disabled
    // until an entry is chosen.
    DisplayFunction(nullptr);
}

void FunctionsEditorPanel::PanelDidBecomeActive()
{
    // Made first for the title row, Revert and Apply led the Tab order; Tab
    // from the code's last control reaches them. Chained once the page is in
    // its window: in the page's own chain before, Apply, first, already
    // "follows" Revert, last, and Qt leaves the order as it is.
    ListPanelFrame::ChainAfter(mLanguageMenu, { mRevertButton, mApplyButton });
    // The default of -1 means no position was saved. Only values from 1 up are applied; otherwise
    // the sizes set in the constructor stay.
    const qint64 position = PreferencesModule::IntegerValue(kSplitterKey, -1);
    if (position >= 1)
        mSplitter->setPosition(position);
    // The plug-ins are listed first (their listing is queued ahead), and every
    // later report of theirs groups the handlers again.
    if (ResourceManager *plugins = pluginManager())
        plugins->Subscribe(
            ResourceManager::ResourceListDelegate::Of(mListModel, &FunctionListModel::PluginsDelegate));
    if (ResourceManager *manager = resourceManager())
        manager->Subscribe(
            ResourceManager::ResourceListDelegate::Of(mListModel, &FunctionListModel::ListDelegate));
}

void FunctionsEditorPanel::PanelWillBecomeInactive()
{
    // Leaving (the window's close too) stores every function the list shows
    // unsaved, not only the one shown: a new one, or a cell edited in another row.
    if (touched())
        ApplyChanges();
    // The panel's flag follows mFunction alone, so the other entries are asked one by one.
    // mFunction is left out because ApplyChanges has just dealt with it.
    if (ResourceManager *manager = resourceManager())
        for (const ResourcePtr &res : manager->List())
            if (const auto function = AsFunction(res);
                function && function != mFunction && function->Touched())
                StoreFunction(function);
}

void FunctionsEditorPanel::Event_TouchedChanged(bool touched)
{
    mApplyButton->setDefault(touched);
    mApplyButton->setEnabled(touched);
    mRevertButton->setEnabled(touched);
}

void FunctionsEditorPanel::SetPlacardVisible(bool visible)
{
    if (visible) {
        // The size has to be settled first, since it is used to centre the placard. With the
        // list's centre at (300, 100) in panel coordinates and a placard of 80 by 20, the top left
        // corner goes to (260, 90). Raising it keeps it above the list, which is a sibling widget.
        mLoadingPlacard->adjustSize();
        const QPoint centre = mList->mapTo(this, mList->rect().center());
        mLoadingPlacard->move(centre - QPoint(mLoadingPlacard->width() / 2, mLoadingPlacard->height() / 2));
        mLoadingPlacard->raise();
    }
    mLoadingPlacard->setVisible(visible);
}

// ---- Menus and links

QString FunctionsEditorPanel::fileNewText() const
{
    return QStringLiteral("New Function\u2026");
}

void FunctionsEditorPanel::_FileNew_Action()
{
    CreateNewFunction(0);
}

// Built anew for each opening, so Duplicate is enabled according to the current selection. The
// menu deletes itself on closing, so keep no pointer to it beyond that. Each action carries its
// tag as data, which SettingsButton_MenuAction receives.
QMenu *FunctionsEditorPanel::SettingsButton_BuildMenu()
{
    auto *menu = new QMenu(QStringLiteral("Extras"), this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *duplicate = menu->addAction(QStringLiteral("Duplicate Function\u2026"));
    duplicate->setData(int(kDuplicate));
    duplicate->setEnabled(mList->selectedRow() >= 0);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Refresh"))->setData(int(kRefresh));
    return menu;
}

void FunctionsEditorPanel::SettingsButton_MenuAction(int tag)
{
    if (tag == kDuplicate)
        DuplicateShowDialog();
    else if (tag == kRefresh)
        if (ResourceManager *manager = resourceManager())
            manager->Refresh();
}

bool FunctionsEditorPanel::TitleHelpRegion_InternalLink(const QString &link)
{
    // Both endings are 11 characters long. Only the end of the link is compared, so whatever comes
    // before it does not matter, and false reports the link as not handled here.
    const QString ending = link.right(11);
    if (link.size() >= 11 && ending.compare(QStringLiteral("//example1/"), Qt::CaseInsensitive) == 0) {
        CreateNewFunction(1);
        return true;
    }
    if (link.size() >= 11 && ending.compare(QStringLiteral("//example2/"), Qt::CaseInsensitive) == 0) {
        CreateNewFunction(2);
        return true;
    }
    return false;
}

// ---- The list

void FunctionsEditorPanel::List_UserChanged()
{
    // A group row gives null, so choosing a group empties the code view.
    const auto selected = AsFunction(mList->SelectedResource());
    if (selected == mFunction)
        return;
    // Has to come before DisplayFunction, because ApplyChanges stores mFunction and that is still
    // the entry being left.
    if (touched())
        ApplyChanges();
    DisplayFunction(selected);
}

void FunctionsEditorPanel::List_DoublePressed()
{
    const int row = mList->lastRow;
    if (row < 0 || row >= mList->RowCount())
        return;
    // A double press on a group opens or closes it. Handler cells are not edited in place, so in
    // event mode nothing else happens.
    if (std::dynamic_pointer_cast<PluginResource>(mList->ResourceAt(row))) {
        mList->setRowExpanded(row, !mList->RowExpanded(row));
        return;
    }
    if (mEventMode || mList->lastColumn < 0 || mList->lastColumn > 2)
        return;
    // Kept for List_CellAction, which puts this name back when the typed one is refused.
    if (mList->lastColumn == 0)
        mOriginalFunctionName = mList->CellText(row, 0);
    mList->EditCellBegin(row, mList->lastColumn);
}

// Here true means the text is refused, the opposite of the FunctionTexts checks. The Returns
// column takes any text.
bool FunctionsEditorPanel::List_ValidateCell(int, int column, const QString &text)
{
    if (column == 0)
        return !FunctionTexts::IsAcceptedTypedName(text);
    if (column == 1)
        return !FunctionTexts::IsAcceptedParameters(text);
    return false;
}

// Returning true swallows the key, false leaves it to the list. Refused characters are swallowed
// with a beep.
bool FunctionsEditorPanel::List_CellKeyDown(int row, int column, const QString &key)
{
    if (key == QStringLiteral("\t")) {
        // Tab walks Name, Parameters and Returns, Shift-Tab back; past either
        // end the list's own Tab handling applies.
        const bool back = mList->keyModifiers.testFlag(Qt::ShiftModifier);
        const int next = back ? column - 1 : column + 1;
        // Tab from column 2 gives 3 and Shift-Tab from column 0 gives -1. Both drop through to
        // IsAcceptedCellKey, which accepts Tab, so the key is left to the list.
        if (column >= 0 && column <= 2 && next >= 0 && next <= 2) {
            if (next == 0)
                mOriginalFunctionName = mList->CellText(row, 0);
            mList->EditCellBegin(row, next);
            return true;
        }
    }
    // Shortcuts (paste, undo, ...) are no typed characters; the finished text is checked.
    if (mList->keyModifiers & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    if (FunctionTexts::IsAcceptedCellKey(column, key))
        return false;
    SystemHooks::Beep();
    return true;
}

// Takes a finished cell edit over into the row's function. A name is refused if another row has
// it, ignoring case, or if it breaks the typed-name rule; the edited row is exempt, so confirming
// an unchanged name works. A refusal writes mOriginalFunctionName back, so every place that opens
// a name cell has to set that field first.
void FunctionsEditorPanel::List_CellAction(int row, int column)
{
    const QString text = mList->CellText(row, column);
    if (column == 0) {
        // A finished name meets the rule too: it becomes the file's name and the quoted notice.
        if (DoesFunctionNameExist(text, row) || !FunctionTexts::IsAcceptedTypedName(text)) {
            SystemHooks::Beep();
            mList->setCellText(row, 0, mOriginalFunctionName);
            return;
        }
    }
    // The cell's own function: an edit still open when another row was
    // chosen (New chooses the new row) ends after the code shows that row.
    const auto function = AsFunction(mList->ResourceAt(row));
    // A group row has no function to write to.
    if (!function)
        return;
    if (column == 0) {
        // Both change together, because DuplicateShowDialog takes the source name from resName
        // while the header, the store and the notices use name.
        function->name = text;
        function->resName = text;
    } else if (column == 1) {
        function->parameters = text;
    } else if (column == 2) {
        function->returns = text;
    }
    // The labels describe mFunction, so an edit that ends in another row leaves them alone.
    // CheckTouched also judges mFunction only; a change in another row is stored when the panel
    // becomes inactive.
    if (function == mFunction)
        UpdateFunctionHeader(mFunction.get());
    CheckTouched();
}

bool FunctionsEditorPanel::List_KeyDown(const QString &key)
{
    // Backspace or Delete removes the entry shown in the code view. With none shown,
    // DeleteFunction ignores the null, but the key still counts as handled.
    if (key == QStringLiteral("\b") || key == QString(QChar(127))) {
        DeleteFunction(mFunction);
        return true;
    }
    return false;
}

// The row being edited is passed as exceptRow, so that it does not clash with itself. Row numbers
// start at 0, so -1 exempts none.
bool FunctionsEditorPanel::DoesFunctionNameExist(const QString &name, int exceptRow) const
{
    for (int row = 0; row < mList->RowCount(); ++row)
        if (row != exceptRow && mList->CellText(row, 0).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// ---- The code view

void FunctionsEditorPanel::UpdateFunctionHeader(const FunctionResource *function)
{
    // A null function gives plain braces and hides the script display, which is also hidden for
    // language 1.
    mCodeHeaderLabel->setText(FunctionTexts::HeaderText(function));
    mCodeFooterLabel->setText(FunctionTexts::FooterText(function));
    mScriptDisplay->setVisible(function && function->language != 1);
}

void FunctionsEditorPanel::DisplayFunction(const std::shared_ptr<FunctionResource> &function)
{
    // Set before the field's text changes. CodeField_TextChanged writes the field into mFunction,
    // so if setMText signals a change while the old function is still in place, that function
    // would receive the new one's code.
    mFunction = function;
    if (!function) {
        mCodeField->setMText(QString());
        mCodeField->setEnabled(false);
        UpdateFunctionHeader(nullptr);
        mInsertFunctionButton->setEnabled(false);
        mLanguageMenu->setItemIndex(0);
        mLanguageMenu->setEnabled(false);
        mDeleteButton->setEnabled(false);
        mApplyButton->setEnabled(false);
        mRevertButton->setEnabled(false);
        // Only the empty case settles the touched flag here. For a real function the caller has to
        // judge it, as CreateNewFunction, AddEventHandler and LanguageMenu_UserChanged do with
        // CheckTouched right after this call.
        setTouched(false);
        return;
    }
    UpdateFunctionHeader(function.get());
    mCodeField->setMText(function->code, quintptr(function.get()));
    mCodeField->setEnabled(true);
    mLanguageMenu->setItemIndex(function->language == 1 ? 1 : 0);
    mLanguageMenu->setEnabled(true);
    // Same rule as in the focus handler: the display follows the field only while the field has
    // the focus.
    UpdateScriptDisplay(QApplication::focusWidget() == mCodeField ? mCodeField : nullptr, *mScriptDisplay);
    mDeleteButton->setEnabled(true);
}

void FunctionsEditorPanel::CodeField_TextChanged()
{
    if (!mFunction)
        return;
    // Each edit goes into the function at once, so storing needs no step to collect the text. The
    // way back is the function's own Revert, not the field.
    mFunction->code = mCodeField->mText();
    CheckTouched();
}

void FunctionsEditorPanel::CodeField_SelectionChanged()
{
    if (mFunction && mFunction->language != 1)
        UpdateScriptDisplay(QApplication::focusWidget() == mCodeField ? mCodeField : nullptr,
                            *mScriptDisplay);
}

void FunctionsEditorPanel::LanguageMenu_UserChanged()
{
    if (!mFunction)
        return;
    // The row tags are the language values themselves, 0 for Dravish and 1 for JavaScript.
    mFunction->language = mLanguageMenu->RowTag(int(mLanguageMenu->itemIndex()));
    // Shown again because the header, the footer and the script display depend on the language.
    // The code text is carried over unchanged.
    DisplayFunction(mFunction);
    CheckTouched();
}

// ---- Apply, revert, delete and the device's notices

void FunctionsEditorPanel::CheckTouched()
{
    // With no function shown the flag is false, which disables both Apply and Revert.
    setTouched(mFunction && mFunction->Touched());
}

bool FunctionsEditorPanel::MayNotify(const QString &className, const QString &name) const
{
    if (FunctionTexts::IsAcceptedListedName(className, name))
        return true;
    // A refused name holds back only the notice. The store or deletion has already succeeded by
    // the time this is asked, and the log line tells why the device heard nothing.
    DebugExtensions::Log(QStringLiteral("Functions: no notice for the malformed name \"%1\"")
                             .arg(FunctionTexts::QualifiedName(className, name)));
    return false;
}

void FunctionsEditorPanel::NotifyFunctionAdded(const QString &className, const QString &name)
{
    // Without a device the notice is dropped silently. The order of the tests also avoids logging
    // a malformed name when there is nobody to notify.
    if (Morvantis *device = morvantis(); device && MayNotify(className, name))
        device->SendDravish(FunctionTexts::ReloadNotice(mEventMode, className, name), nullptr, QVariant(),
                            -1);
}

void FunctionsEditorPanel::NotifyFunctionRemoved(const QString &className, const QString &name)
{
    if (Morvantis *device = morvantis(); device && MayNotify(className, name))
        device->SendDravish(FunctionTexts::RemovedNotice(mEventMode, className, name), nullptr, QVariant(),
                            -1);
}

void FunctionsEditorPanel::ShowFailure(const QString &name, qint64 status, const QString &what)
{
    // what completes the sentence, as in "stored" or "deleted". Both values go into one arg call,
    // which fills the places in a single pass, so a name that contains "%2" is not expanded in
    // turn.
    SystemHooks::ShowWindowMessage({ SystemHooks::MessageIcon::Caution,
                                     QStringLiteral("The function \"%1\" could not be %2.").arg(name, what),
                                     QStringLiteral("The device answered with code %1.").arg(status),
                                     {},
                                     -1 },
                                   window(), {});
}

void FunctionsEditorPanel::ApplyChanges()
{
    // A name still being typed into its cell is its function's before it is
    // stored (New Function… again stored the new one as "Untitled").
    mList->EndCellEdit();
    // Tested after the cell edit has ended, because the finished edit may have changed the
    // function through List_CellAction.
    if (!mFunction || !mFunction->Touched()) {
        setTouched(false);
        return;
    }
    StoreFunction(mFunction);
    // Cleared at once, although the store may still be running. If it fails, its callback calls
    // CheckTouched, and Apply can be used again.
    setTouched(false);
}

// Queues the store of one function, shown or not, and sends the notices from its callback. The
// lambda shares ownership of the function, which therefore lives until the answer comes even if it
// has left the list.
void FunctionsEditorPanel::StoreFunction(const std::shared_ptr<FunctionResource> &function)
{
    // Names are copied now, since the function may be renamed again before the callback runs and
    // the notices must name what this call stored.
    const QString old = function->oldName();
    const QString className = function->className;
    const QString name = function->name;
    // A first store has no old name and is no rename, nor is a change of case such as "fade" to
    // "Fade". From "Fade" to "Glow" the device is told that Fade is gone and then to load Glow.
    const bool renamed = !old.isEmpty() && old.compare(name, Qt::CaseInsensitive) != 0;
    QPointer<FunctionsEditorPanel> self(this);
    // Once queued, a deletion follows the store in the queue.
    SetNeverStored(function, false);
    // The notices wait for the file work and go out only when it succeeded.
    function->Store([self, function, old, className, name, renamed](qint64 status) {
        if (!self)
            return;
        if (status != 0) {
            // Without a stored copy the failed store has left it as new as before, so it is marked
            // again and a deletion goes without question or file work.
            if (!function->mOriginalResource())
                self->SetNeverStored(function, true);
            // The flag belongs to the function on display, which may be a different one by now.
            if (self->mFunction == function)
                self->CheckTouched();
            self->mList->RefreshRowWithResource(function);
            self->ShowFailure(name, status, QStringLiteral("stored"));
            return;
        }
        if (renamed)
            self->NotifyFunctionRemoved(className, old);
        self->NotifyFunctionAdded(className, name);
    });
    // Refreshes the row right away, without waiting for the store to answer.
    mList->RefreshRowWithResource(function);
}

void FunctionsEditorPanel::RevertChanges()
{
    if (!mFunction)
        return;
    // Undoes the edits in the function itself. The row and the code view hold their own copies of
    // the texts, so both are filled again below.
    mFunction->Revert();
    CheckTouched();
    mList->RefreshRowWithResource(mFunction);
    DisplayFunction(mFunction);
}

// function must not be null: an expired entry locks to null and would compare equal to it.
// DeleteFunction tests for null before asking.
bool FunctionsEditorPanel::NeverStored(const std::shared_ptr<FunctionResource> &function) const
{
    return std::any_of(
        mNeverStored.begin(), mNeverStored.end(),
        [&function](const std::weak_ptr<FunctionResource> &one) { return one.lock() == function; });
}

void FunctionsEditorPanel::SetNeverStored(const std::shared_ptr<FunctionResource> &function, bool never)
{
    // Removing first keeps each function to one entry when it is marked twice, and clears out
    // expired entries on the way. With never false this removal is the whole job.
    std::erase_if(mNeverStored, [&function](const std::weak_ptr<FunctionResource> &one) {
        return one.expired() || one.lock() == function;
    });
    if (never)
        mNeverStored.push_back(function);
}

void FunctionsEditorPanel::DeleteFunction(const std::shared_ptr<FunctionResource> &function)
{
    if (!function)
        return;
    // Never stored, it has no file to delete, nothing for the device to
    // forget and nobody to ask.
    if (NeverStored(function)) {
        SetNeverStored(function, false);
        if (ResourceManager *manager = resourceManager())
            manager->Unlist(function);
        return;
    }
    // The stored copy names what is on the device; an unapplied rename is not.
    const auto stored = function->mOriginalResource();
    const QString name = stored ? stored->name : function->name;
    const QString className = stored ? stored->className : function->className;
    QPointer<FunctionsEditorPanel> self(this);
    // Shared by the direct path and the confirmed one. It holds its own reference to the function,
    // because unlisting may drop those of the manager, the list and mFunction before Delete has
    // answered. The row goes at once and returns only if the deletion fails.
    const auto remove = [self, function, name, className] {
        if (!self)
            return;
        // One deletion, whose answer is heard.
        if (ResourceManager *manager = self->resourceManager())
            manager->Unlist(function);
        function->Delete([self, function, name, className](qint64 status) {
            if (!self)
                return;
            if (status != 0) {
                // Still on the device: listed again, and the user told.
                if (ResourceManager *again = self->resourceManager())
                    again->AddResource(function, false);
                self->ShowFailure(name, status, QStringLiteral("deleted"));
                return;
            }
            self->NotifyFunctionRemoved(className, name);
        });
    };
    // Holding the Option key skips the question.
    if (ModifierKeyDetector::OptionKeyDown()) {
        remove();
        return;
    }
    SystemHooks::ShowWindowMessage(
        { SystemHooks::MessageIcon::Stop,
          QStringLiteral("Are you sure you want to remove the function \"%1\"?").arg(name),
          QStringLiteral("This operation cannot be undone."),
          { QStringLiteral("Delete"), QStringLiteral("Cancel") },
          1,
          QStringLiteral("Confirm Delete") },
        window(), [remove](int button) {
            // Button 0 is Delete in the list above; any other answer leaves the function as it is.
            // The panel may have closed meanwhile, which remove checks for itself.
            if (button == 0)
                remove();
        });
}

// ---- New functions, handlers and duplicates

void FunctionsEditorPanel::CreateNewFunction(int kind)
{
    // The function on display is stored first, since the new one takes its place in mFunction.
    if (touched())
        ApplyChanges();
    ResourceManager *manager = resourceManager();
    if (!manager)
        return;
    const FunctionTexts::NewFunctionKind made = FunctionTexts::NewFunctionOfKind(kind);
    // With Untitled and Untitled2 in the list, the new function becomes Untitled3. The search goes
    // by the names the list shows, including ones not yet stored.
    const QString name = FunctionTexts::FirstFreeName(
        made.baseName, [this](const QString &candidate) { return mList->RowWithValue(candidate, 0) >= 0; });
    const auto function
        = AsFunction(manager->CreateResource(name + QStringLiteral(".code"), QDateTime(), 0, false));
    if (!function)
        return;
    function->name = name;
    function->language = made.language;
    function->code = made.code;
    function->parameters = made.parameters;
    // Marked before it is listed, so from its first appearance it can be deleted without a
    // question.
    SetNeverStored(function, true);
    manager->AddResource(function, false);
    // The row is made by the list model when the manager reports the addition, so it can be looked
    // up only after AddResource. Without a row the function stays listed in the manager, but it is
    // not shown here.
    const int row = mList->RowWithResource(function);
    if (row < 0)
        return;
    // Choosing the row ends a cell edit still open in the row left, which
    // judges the page by that row's function: the new one is judged after.
    mList->setSelectedRow(row);
    DisplayFunction(function);
    // Set before the name cell opens, so a refused name falls back to the proposed one.
    mOriginalFunctionName = name;
    mList->EditCellBegin(row, 0);
    CheckTouched();
}

// The chooser may call back several times while it stays open. A handler choice creates a new
// entry, a text choice goes into the code of the entry shown, and a function choice is ignored
// here.
void FunctionsEditorPanel::CreateNewEvent()
{
    QPointer<FunctionsEditorPanel> self(this);
    FunctionChooserHook::Open(this, editorWindow(), true, [self](const FunctionChooserHook::Choice &choice) {
        if (!self)
            return;
        if (choice.kind == FunctionChooserHook::Choice::Kind::Handler)
            self->AddEventHandler(choice.description, choice.module);
        else if (choice.kind == FunctionChooserHook::Choice::Kind::Text)
            self->AddText(choice.text);
    });
}

void FunctionsEditorPanel::AddEventHandler(const QJsonObject &description, const QString &module)
{
    if (touched())
        ApplyChanges();
    ResourceManager *manager = resourceManager();
    if (!manager)
        return;
    const FunctionTexts::NewHandler made = FunctionTexts::HandlerFromDescription(description, module);
    // Class and name are not set separately as CreateNewFunction does with the name; they are left
    // to what the manager makes of a file name such as "Lamp1.onStart.code".
    const auto handler
        = AsFunction(manager->CreateResource(made.baseName + QStringLiteral(".code"), QDateTime(), 0, false));
    if (!handler)
        return;
    handler->parameters = made.parameters;
    handler->returns = made.returns;
    handler->code = made.code;
    handler->language = made.language;
    SetNeverStored(handler, true);
    manager->AddResource(handler, false);
    const int row = mList->RowWithResource(handler);
    // A handler added to a closed group has no row. It is then listed and marked as not yet
    // stored, but the code view keeps what it showed.
    if (row < 0)
        return;
    mList->setSelectedRow(row);
    DisplayFunction(handler);
    // A new handler gets its name from the chooser, so work starts in the code, where a new
    // function starts in its name cell.
    mCodeField->setFocus();
    CheckTouched();
}

void FunctionsEditorPanel::DuplicateShowDialog()
{
    // Ends an open cell edit and stores pending changes first, so the proposal starts from the
    // final name and the copy from the current code.
    ApplyChanges();
    if (!mFunction)
        return;
    const QString source = mFunction->resName;
    DuplicateWindow *dialog = DuplicateWindow::Instance(this);
    dialog->objectName = QStringLiteral("Function");
    dialog->oldName = source;
    dialog->newName = FunctionTexts::DuplicateProposal(
        source, [this](const QString &candidate) { return DoesFunctionNameExist(candidate, -1); });
    // Drops all earlier receivers of this signal. If Instance returns the same window again, each
    // opening would otherwise add a connection and one confirmation would duplicate several times.
    disconnect(dialog, &DuplicateWindow::DuplicateByName, nullptr, nullptr);
    connect(dialog, &DuplicateWindow::DuplicateByName, this,
            [this](DuplicateWindow *, const QString &oldName, const QString &newName) {
                DuplicateFunctionHandler(oldName, newName);
            });
    dialog->open();
}

void FunctionsEditorPanel::DuplicateFunctionHandler(const QString &, const QString &newName)
{
    // The name becomes the file's name and goes quoted into the notice.
    if (!mFunction || DoesFunctionNameExist(newName, -1)
        || !FunctionTexts::IsAcceptedDuplicateName(newName, mEventMode)) {
        // Refused when nothing is shown any more, when the name is in the list, or when a part
        // breaks the typed-name rule. The dialog's proposal is editable, so its answer is checked
        // again here.
        SystemHooks::Beep();
        return;
    }
    const auto copy = AsFunction(mFunction->Clone());
    if (!copy)
        return;
    // Drops the stored version taken over from the source, so the copy stands as a function of its
    // own and not as a renamed source.
    copy->mOriginal.reset();
    copy->resName = newName;
    // A handler's name is the part after its class, as for new and listed handlers.
    const int dot = newName.indexOf(QLatin1Char('.'));
    // "Lamp1.onStart" has its dot at index 5, giving the class "Lamp1" and the name "onStart".
    // Without a dot the whole text is the name, and a handler keeps the class it was cloned with.
    copy->name = mEventMode && dot >= 0 ? newName.mid(dot + 1) : newName;
    if (mEventMode && dot >= 0)
        copy->className = newName.left(dot);
    // Listed by the manager like any other, so the copy shows in its group too.
    if (ResourceManager *manager = resourceManager())
        manager->AddResource(copy, false);
    QPointer<FunctionsEditorPanel> self(this);
    const QString className = copy->className, name = copy->name;
    // The copy is stored at once, without waiting for Apply. Nothing is replaced, so success sends
    // only the reload notice; after a failure the copy stays in the list.
    copy->Store([self, copy, className, name](qint64 status) {
        if (!self)
            return;
        if (status != 0) {
            self->ShowFailure(name, status, QStringLiteral("stored"));
            return;
        }
        self->NotifyFunctionAdded(className, name);
    });
}

// ---- Insert function call

void FunctionsEditorPanel::OpenInsertFunctionDialog()
{
    // Counterpart of CreateNewEvent in function mode: function and text choices are inserted into
    // the code, handler choices are ignored. Each choice goes to the function shown at that
    // moment, which may have changed since the chooser opened.
    QPointer<FunctionsEditorPanel> self(this);
    FunctionChooserHook::Open(this, editorWindow(), false, [self](const FunctionChooserHook::Choice &choice) {
        if (!self)
            return;
        if (choice.kind == FunctionChooserHook::Choice::Kind::Function)
            self->AddFunction(choice.description, choice.module);
        else if (choice.kind == FunctionChooserHook::Choice::Kind::Text)
            self->AddText(choice.text);
    });
}

void FunctionsEditorPanel::AddFunction(const QJsonObject &description, const QString &module)
{
    // The receiving function's language decides the form of the call, so the same choice gets
    // square brackets in Dravish and none in JavaScript.
    if (mFunction)
        InsertAtSelection(FunctionTexts::CallText(mFunction->language, description, module));
}

void FunctionsEditorPanel::AddText(const QString &text)
{
    if (mFunction)
        InsertAtSelection(text);
}

void FunctionsEditorPanel::InsertAtSelection(const QString &text)
{
    QTextCursor cursor = mCodeField->textCursor();
    // The anchor lies behind the position when text was selected backwards, so the two are put in
    // order. Without a selection both are equal and the text is purely inserted. They are used as
    // indexes into mText(), which requires a line end to count as one character there.
    const int start = qMin(cursor.anchor(), cursor.position());
    const int end = qMax(cursor.anchor(), cursor.position());
    const QString old = mCodeField->mText();
    // Replaces the whole text, which resets the caret, so a new cursor is fetched afterwards. In
    // "abcdef" with "cd" selected, start is 2 and end is 4; inserting "XYZ" gives "abXYZef" with
    // the caret at 5.
    mCodeField->setPlainText(old.left(start) + text + old.mid(end));
    // The caret stands at the end of what went in.
    cursor = mCodeField->textCursor();
    cursor.setPosition(start + int(text.size()));
    mCodeField->setTextCursor(cursor);
}
