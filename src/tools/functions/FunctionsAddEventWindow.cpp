/*
 * Runs the dialog in which the user picks an event handler or, in the other mode, a function,
 * reads its help and adds it. A plug-in list arriving at ListDelegate rebuilds the tree; selecting
 * a tree row fills the handler list, and selecting a handler fills the help page and decides
 * whether Add is enabled. DoAdd and AddExample hand the choice to the caller's callbacks and then
 * accept the dialog. Subscribing waits for the first show and is undone once by Closing, while
 * sizes, bar positions and open rows are kept in the preferences.
 */
#include "tools/functions/FunctionsAddEventWindow.h"

#include "common/colors/Appearance.h"
#include "common/files/PreferencesModule.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/deviceviews/StatusWheel.h"
#include "controls/drawing/Pictures.h"
#include "controls/lists/SuperListBox.h"
#include "controls/splitter/SmartSplitter.h"
#include "tools/functions/EventHandlerListModel.h"
#include "tools/functions/FunctionHelpPage.h"
#include "controls/HTMLView.h"
#include "tools/functions/FunctionModules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Preference keys: changing one of these texts drops what users have stored under it.
const QString kWidthKey = QStringLiteral("FunctionWindowPreferredWidth");
const QString kHeightKey = QStringLiteral("FunctionWindowPreferredHeight");
const QString kHorizontalKey = QStringLiteral("SplitterPositionFunctionHoriz");
const QString kVerticalKey = QStringLiteral("SplitterPositionFunctionVert");
const QString kExpandedKey = QStringLiteral("ExpandedFunctionsList");

// Adding a widget to the layout also makes it a child of the pane, whatever parent it was created
// with. The caption may be null, as for the help pane; the control takes all the spare height.
QWidget *Pane(QWidget *parent, QWidget *caption, QWidget *control)
{
    auto *pane = new QWidget(parent);
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    if (caption)
        layout->addWidget(caption);
    layout->addWidget(control, 1);
    return pane;
}

} // namespace

FunctionsAddEventWindow::FunctionsAddEventWindow(QWidget *parent, const Sources &sources, bool eventMode)
    : QDialog(parent)
    , mSources(sources)
    , mEventMode(eventMode)
{
    // Title, labels and warning text start in their event handler form; Opening sets them for the
    // actual mode.
    setWindowTitle(QStringLiteral("Add Event Handler"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(600, 400);
    setMaximumSize(32000, 32000);
    CreateControls();
    const qint64 width = PreferencesModule::IntegerValue(kWidthKey, -1), height = PreferencesModule::IntegerValue(kHeightKey, -1);
    // The stored size counts only as a pair: a width of 900 with no stored height gives 600 by
    // 434.
    if (width > 0 && height > 0)
        resize(int(width), int(height));
    else
        resize(600, 434);
}

FunctionsAddEventWindow::~FunctionsAddEventWindow()
{
    // Covers a window destroyed without passing through done, so that the plug-in source keeps no
    // delegate to a dead object. After done this call does nothing.
    Closing();
}

void FunctionsAddEventWindow::CreateControls()
{
    mModuleLabel = new QLabel(QStringLiteral("Modules:"), this);
    mTree = new FunctionTreeModel(this);
    mPluginList = new SuperListBox(mTree, this);
    mPluginList->setObjectName(QStringLiteral("PluginList"));
    mPluginList->setDefaultRowHeight(20);
    mPluginList->setHeaderHidden(true);
    mPluginList->setNameLabel(mModuleLabel);
    // The wheel and the "No handlers available." label are children of the lists and have fixed
    // positions, so they lie over the rows and take no part in any layout.
    mSpinner = new StatusWheel(mPluginList);
    mSpinner->setObjectName(QStringLiteral("Spinner"));
    mSpinner->setAccessibleName(QStringLiteral("Loading plug-ins"));
    mSpinner->setGeometry(72, 79, 16, 16);
    mSpinner->hide();

    mHandlerLabel = new QLabel(EventHandlerListModel::ModeLabel(true), this);
    mHandlers = new EventHandlerListModel(this);
    mHandlerList = new SuperListBox(mHandlers, this);
    mHandlerList->setObjectName(QStringLiteral("HandlerList"));
    mHandlerList->setDefaultRowHeight(20);
    mHandlerList->setHeaderHidden(true);
    mHandlerList->setNameLabel(mHandlerLabel);
    mHandlerWarningLabel = new QLabel(QStringLiteral("No handlers available."), mHandlerList);
    mHandlerWarningLabel->setObjectName(QStringLiteral("HandlerWarningLabel"));
    mHandlerWarningLabel->setStyleSheet(QStringLiteral("color:#808080; font-style:italic"));
    mHandlerWarningLabel->setGeometry(19, 12, 349, 20);
    mHandlerWarningLabel->hide();

    mHelpView = HTMLView::Make(HTMLView::Kind::FunctionHelp, this);
    // Without a web view the pane stays blank.
    mHelpWidget = mHelpView ? mHelpView->widget() : new QWidget(this);
    mHelpWidget->setObjectName(QStringLiteral("HelpView"));
    mHelpWidget->setAccessibleName(QStringLiteral("Help"));

    // The name refers to the bar: Qt::Horizontal puts the panes side by side, which makes the bar
    // between them vertical. The splitter has no parent until mSplitterHorizontal takes it in as
    // its upper pane.
    mSplitterVertical = new SmartSplitter(Qt::Horizontal);
    mSplitterVertical->setObjectName(QStringLiteral("SplitterVertical"));
    mSplitterVertical->isVertical = true;
    mSplitterVertical->setHandleWidth(10);
    mSplitterVertical->addWidget(Pane(mSplitterVertical, mModuleLabel, mPluginList));
    mSplitterVertical->addWidget(Pane(mSplitterVertical, mHandlerLabel, mHandlerList));
    mSplitterVertical->setStretchFactor(1, 1);

    mSplitterHorizontal = new SmartSplitter(Qt::Vertical, this);
    mSplitterHorizontal->setObjectName(QStringLiteral("SplitterHorizontal"));
    mSplitterHorizontal->setHandleWidth(10);
    mSplitterHorizontal->addWidget(mSplitterVertical);
    mSplitterHorizontal->addWidget(Pane(mSplitterHorizontal, nullptr, mHelpWidget));
    mSplitterHorizontal->setStretchFactor(1, 1);
    // Starting sizes, which stay in force when Opening finds no stored bar position.
    mSplitterVertical->setSizes({ 154, 388 });
    mSplitterHorizontal->setSizes({ 198, 150 });

    mInUseWarningLabel = new QLabel(QStringLiteral("This handler is already in use."), this);
    mInUseWarningLabel->setObjectName(QStringLiteral("InUseWarningLabel"));
    mInUseWarningLabel->setStyleSheet(QStringLiteral("color:#D60005"));
    mInUseWarningLabel->hide();
    mCancelButton = new SuperPushButton(QStringLiteral("Cancel"), this);
    mCancelButton->setObjectName(QStringLiteral("CancelButton"));
    mAddButton = new SuperPushButton(QStringLiteral("Add"), this);
    mAddButton->setObjectName(QStringLiteral("AddButton"));
    mAddButton->setDefault(true);
    mAddButton->setEnabled(false);
    mCancelButton->setMinimumWidth(80);
    mAddButton->setMinimumWidth(80);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(mInUseWarningLabel);
    buttons->addStretch(1);
    buttons->addWidget(mCancelButton);
    buttons->addSpacing(12);
    buttons->addWidget(mAddButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(mSplitterHorizontal, 1);
    layout->addLayout(buttons);

    setTabOrder(mPluginList, mAddButton);
    setTabOrder(mAddButton, mCancelButton);
    setTabOrder(mCancelButton, mHandlerList);
    setTabOrder(mHandlerList, mHelpWidget);

    connect(mAddButton, &QPushButton::clicked, this, &FunctionsAddEventWindow::DoAdd);
    connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(mPluginList, &SuperListBox::RowExpanding, this, &FunctionsAddEventWindow::PluginList_RowExpanding);
    connect(mPluginList, &SuperListBox::RowCollapsing, this, &FunctionsAddEventWindow::PluginList_RowCollapsing);
    connect(mPluginList, &SuperListBox::UserChanged, this, &FunctionsAddEventWindow::PluginList_UserChanged);
    connect(mPluginList, &SuperListBox::DoublePressed, this, &FunctionsAddEventWindow::PluginList_DoublePressed);
    // The paint callbacks return true when the cell is finished and false to leave the text to the
    // list.
    mPluginList->handlers.PaintCellText = [this](QPainter *g, int row, int, int x, int y, bool) {
        return PluginList_PaintCellText(g, row, x, y);
    };
    connect(mHandlerList, &SuperListBox::UserChanged, this, &FunctionsAddEventWindow::HandlerList_UserChanged);
    // A double press reaches DoAdd directly, even while the Add button is disabled, so DoAdd has
    // to check the row itself.
    connect(mHandlerList, &SuperListBox::DoublePressed, this, &FunctionsAddEventWindow::DoAdd);
    mHandlerList->handlers.PaintCellText = [this](QPainter *g, int row, int, int x, int y, bool) {
        return HandlerList_PaintCellText(g, row, x, y);
    };
    if (mHelpView)
        mHelpView->OnExampleChosen([this](int number) { AddExample(number); });
    // The limits follow the window's size whenever a bar works them out again.
    connect(mSplitterVertical, &SmartSplitter::UpdateLimits, this,
            [this] { mSplitterVertical->MaxLimit = width() / 2 + 82; });
    // With a height of 434 the bar may move between 116 and 434 - 120 = 314.
    connect(mSplitterHorizontal, &SmartSplitter::UpdateLimits, this, [this] {
        mSplitterHorizontal->MinLimit = 116;
        mSplitterHorizontal->MaxLimit = height() - 120;
    });
    connect(mSplitterHorizontal, &SmartSplitter::UserMoved, this,
            [this](qint64) { PreferencesModule::SetIntegerValue(kHorizontalKey, mSplitterHorizontal->position()); });
    connect(mSplitterVertical, &SmartSplitter::UserMoved, this,
            [this](qint64) { PreferencesModule::SetIntegerValue(kVerticalKey, mSplitterVertical->position()); });
}

// Centres the window over the top-level window of the given widget, as a child's own geometry
// would be relative to its parent. A frame at 100 that is 1000 wide puts a 600 wide window at 100
// + 500 - 300 = 300. The window must be created with new, because it deletes itself on closing.
// The call returns at once; the outcome arrives through the Add callbacks.
void FunctionsAddEventWindow::OpenOver(QWidget *over)
{
    if (over) {
        const QRect frame = over->window()->geometry();
        move(int(frame.left() + frame.width() / 2.0 - width() / 2.0),
             int(frame.top() + frame.height() / 2.0 - height() / 2.0));
    }
    setAttribute(Qt::WA_DeleteOnClose);
    open();
}

void FunctionsAddEventWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once, for instance after being hidden, but subscribing and
    // restoring must happen a single time.
    if (!mOpened) {
        mOpened = true;
        Opening();
    }
}

void FunctionsAddEventWindow::Opening()
{
    // An absent value reads as -1 and leaves the bar where CreateControls put it.
    const qint64 horizontal = PreferencesModule::IntegerValue(kHorizontalKey, -1);
    if (horizontal >= 1)
        mSplitterHorizontal->setPosition(horizontal);
    const qint64 vertical = PreferencesModule::IntegerValue(kVerticalKey, -1);
    if (vertical >= 1)
        mSplitterVertical->setPosition(vertical);
    if (mEventMode && mSources.handlers)
        mSources.handlers->Subscribe(ResourceManager::ResourceListDelegate());
    setWindowTitle(mEventMode ? QStringLiteral("Add Event Handler") : QStringLiteral("Insert Function Call"));
    mHandlerLabel->setText(EventHandlerListModel::ModeLabel(mEventMode));
    mHandlerList->setNameLabel(mHandlerLabel);
    mHandlerWarningLabel->setText(mEventMode ? QStringLiteral("No handlers available.")
                                             : QStringLiteral("No functions available."));
    // Without a plug-in source the delegate is called by hand with an empty list, so that the tree
    // is still built and function mode can offer its built-in modules.
    if (mSources.plugins)
        mSources.plugins->Subscribe(ResourceManager::ResourceListDelegate::Of(this, &FunctionsAddEventWindow::ListDelegate));
    else
        ListDelegate(ResourceManager::kUnchanged, nullptr);
    // Shows the empty page in the current colours even if no plug-in list has arrived yet.
    DisplayHelp(std::nullopt);
    UpdateSplitterLimits();
    // The page has its colours written into it, so a change of appearance needs a new page for the
    // same description.
    connect(&Appearance::instance(), &Appearance::changed, this, [this] { DisplayHelp(mCurrentHandler); });
}

// Called from both done and the destructor; mClosed makes the second call harmless. The delegate
// is built from the same object and method as in Opening, so that it names the same subscription.
void FunctionsAddEventWindow::Closing()
{
    if (mClosed)
        return;
    mClosed = true;
    if (mSources.plugins)
        mSources.plugins->Unsubscribe(ResourceManager::ResourceListDelegate::Of(this, &FunctionsAddEventWindow::ListDelegate));
    disconnect(&Appearance::instance(), nullptr, this, nullptr);
}

// Accepting and rejecting both end here, so updates stop before the dialog is hidden.
void FunctionsAddEventWindow::done(int result)
{
    Closing();
    QDialog::done(result);
}

void FunctionsAddEventWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Sizes set before the first show are not stored, which keeps the fallback of 600 by 434 from
    // being saved as the user's choice.
    if (!mOpened)
        return;
    PreferencesModule::SetIntegerValue(kWidthKey, width());
    PreferencesModule::SetIntegerValue(kHeightKey, height());
    UpdateSplitterLimits();
}

void FunctionsAddEventWindow::UpdateSplitterLimits()
{
    mSplitterVertical->behave();
    mSplitterHorizontal->behave();
}

// Takes the news from the plug-in source. While loading, the old tree stays and only the wheel
// appears. An added or unchanged list replaces mPlugins as a whole, and a null list empties it;
// other kinds are ignored. Resources that are not plug-ins are dropped by the cast.
void FunctionsAddEventWindow::ListDelegate(qint64 kind, const ResourceManager::ResourceList *resources)
{
    if (kind == ResourceManager::kLoading) {
        mSpinner->show();
        return;
    }
    if (kind != ResourceManager::kAdded && kind != ResourceManager::kUnchanged)
        return;
    mSpinner->hide();
    mPlugins.clear();
    if (resources) {
        for (const ResourcePtr &resource : *resources)
            if (auto plugin = std::dynamic_pointer_cast<PluginResource>(resource))
                mPlugins.append(plugin);
    }
    BuildPluginList();
}

QList<PluginPtr> FunctionsAddEventWindow::LoadRootFunctions() const
{
    return mSources.resourcesFolder.isEmpty()
        ? FunctionModules::LoadRootFunctions(mSources.host)
        : FunctionModules::LoadRootFunctions(mSources.resourcesFolder, mSources.host);
}

// --- the tree

void FunctionsAddEventWindow::BuildPluginList()
{
    mPluginList->DeleteAllRows();
    // The group appears only in function mode and only if there is a module to put in it. The
    // modules loaded for this test are discarded; PluginList_RowExpanding loads them again when
    // the group opens.
    if (!mEventMode && !LoadRootFunctions().isEmpty()) {
        const int group = mPluginList->AddFolder(QStringList { FunctionTreeModel::kGroupName });
        if (ShouldBeRowExpandedAt(FunctionTreeModel::kGroupName))
            mPluginList->setRowExpanded(group, true);
    }
    for (const PluginPtr &plugin : std::as_const(mPlugins)) {
        const int row = mTree->InsertRow(-1, FunctionTreeModel::PluginRow(plugin, 0));
        if (mTree->Expandable(row) && ShouldBeRowExpandedAt(plugin->name))
            mPluginList->setRowExpanded(row, true);
    }
    // Called by hand so that mPlugin, mInstance, the handler list and the help page match the
    // rebuilt tree and do not describe a row that is gone.
    PluginList_UserChanged();
}

// Inserts the children just below the row being opened, one level deeper, and records the row as
// open. Restoring a remembered row also comes through here, but its key is already stored, so
// nothing is written then.
void FunctionsAddEventWindow::PluginList_RowExpanding(int row)
{
    const FunctionTreeModel::Kind kind = mTree->KindOf(row);
    const int depth = mTree->Depth(row) + 1;
    if (kind == FunctionTreeModel::Kind::Group) {
        RememberRowExpandedAt(FunctionTreeModel::kGroupName, true);
        std::vector<SuperListModel::Row> rows;
        for (const PluginPtr &module : LoadRootFunctions())
            rows.push_back(FunctionTreeModel::PluginRow(module, depth));
        const int count = int(rows.size());
        mTree->InsertRows(row + 1, std::move(rows));
        // Last to first, so that opening one leaves the rows above it in place.
        for (int at = row + count; at > row; --at)
            if (mTree->Expandable(at) && ShouldBeRowExpandedAt(mTree->PluginOf(at)->name))
                mPluginList->setRowExpanded(at, true);
    } else if (kind == FunctionTreeModel::Kind::Plugin) {
        const PluginPtr plugin = mTree->PluginOf(row);
        RememberRowExpandedAt(plugin->name, true);
        mTree->InsertRows(row + 1, FunctionTreeModel::ChildRows(plugin, depth));
    }
}

// Forgets only the row being closed. The keys of modules inside a closing group are not removed
// here, so they can open again with it.
void FunctionsAddEventWindow::PluginList_RowCollapsing(int row)
{
    const FunctionTreeModel::Kind kind = mTree->KindOf(row);
    if (kind == FunctionTreeModel::Kind::Group)
        RememberRowExpandedAt(FunctionTreeModel::kGroupName, false);
    else if (kind == FunctionTreeModel::Kind::Plugin)
        RememberRowExpandedAt(mTree->PluginOf(row)->name, false);
}

void FunctionsAddEventWindow::PluginList_UserChanged()
{
    const int row = mPluginList->selectedRow();
    // Cleared first, so that a group row or no selection leaves no plug-in or instance behind for
    // DoAdd to use as its target.
    mPlugin.reset();
    mInstance.clear();
    if (row < 0) {
        BuildHandlerList(nullptr, {}, {});
        return;
    }
    QString name;
    QJsonArray functions;
    switch (mTree->KindOf(row)) {
    case FunctionTreeModel::Kind::Plugin:
        mPlugin = mTree->PluginOf(row);
        break;
    case FunctionTreeModel::Kind::Instance:
        // Remembered for DoAdd, which prefers the instance's name to the plug-in's class name.
        mInstance = name = mTree->InstanceOf(row);
        mPlugin = mTree->PluginOf(row);
        break;
    case FunctionTreeModel::Kind::Category: {
        const QJsonObject category = mTree->CategoryOf(row);
        mPlugin = mTree->PluginOf(row);
        // Entries that are not objects cannot describe a function and are skipped; a "list" that
        // is no array counts as empty.
        for (const QJsonValue &value : category.value(QStringLiteral("list")).toArray())
            if (value.isObject())
                functions.append(value);
        name = FunctionHelpPage::Text(category, QStringLiteral("name"));
        break;
    }
    default:
        break;
    }
    BuildHandlerList(mTree->PluginOf(row).get(), name, functions);
}

void FunctionsAddEventWindow::PluginList_DoublePressed()
{
    // May be a row that no longer exists: KindOf answers None for it, so nothing is toggled.
    const int row = mPluginList->lastRow;
    if (mTree->KindOf(row) == FunctionTreeModel::Kind::Plugin)
        mPluginList->setRowExpanded(row, !mTree->Expanded(row));
}

namespace {

// A selected row's text in the list's selected text colour, focused or not.
void UseRowTextColor(const SuperListBox *list, QPainter *g, int row)
{
    if (!list->RowSelected(row))
        return;
    QColor text, background;
    list->GetRowColors(true, text, background);
    g->setPen(text);
}

} // namespace

bool FunctionsAddEventWindow::PluginList_PaintCellText(QPainter *g, int row, int x, int y)
{
    const QString text = mTree->CellText(row, 0);
    UseRowTextColor(mPluginList, g, row);
    switch (mTree->KindOf(row)) {
    case FunctionTreeModel::Kind::Plugin: {
        const PluginPtr plugin = mTree->PluginOf(row);
        // Nothing is drawn, and true keeps the list from drawing the name itself.
        if (!plugin->valid)
            return true;
        // A 16 pixel picture placed 2 pixels down is centred in the 20 pixel row; text starting at
        // x + 22 leaves a gap of 6 beside it.
        const QRect square(x, 2, 16, 16);
        if (plugin->icon.isNull())
            g->drawPixmap(square, Pictures::Get(QStringLiteral("Generic_Plugin"), mPluginList));
        else
            g->drawImage(square, plugin->icon);
        QFont bold = g->font();
        bold.setBold(true);
        g->setFont(bold);
        g->drawText(x + 22, y, text);
        return true;
    }
    case FunctionTreeModel::Kind::Instance: {
        const bool selected = mPluginList->RowSelected(row);
        g->drawPixmap(x, 2,
                      Pictures::Get(selected ? QStringLiteral("Bullet_Instance_Selected") : QStringLiteral("Bullet_Instance"),
                                    mPluginList));
        g->drawText(x + 22, y, text);
        return true;
    }
    case FunctionTreeModel::Kind::Category:
        g->drawText(x, y, text);
        return true;
    // Only the font is changed here; the list then draws the text with it.
    case FunctionTreeModel::Kind::Group: {
        QFont bold = g->font();
        bold.setBold(true);
        g->setFont(bold);
        return false;
    }
    default:
        return false;
    }
}

// --- the handler list

void FunctionsAddEventWindow::BuildHandlerList(const PluginResource *plugin, const QString &name,
                                               const QJsonArray &functions)
{
    // The old selection no longer applies, so Add, the warning and the help are reset before the
    // new rows are built. HandlerList_UserChanged sets them again once a row is chosen.
    mAddButton->setEnabled(false);
    mInUseWarningLabel->hide();
    DisplayHelp(std::nullopt);
    static const ResourceManager::ResourceList none;
    // Handlers already in use matter only in event mode; for functions the model gets an empty
    // list.
    const auto outcome = mHandlers->Build(plugin, name, functions, mEventMode,
                                          mEventMode && mSources.handlers ? mSources.handlers->List() : none);
    mHandlerLabel->setText(outcome.label);
    mHandlerList->setNameLabel(mHandlerLabel);
    mHandlerWarningLabel->setVisible(outcome.empty);
}

void FunctionsAddEventWindow::HandlerList_UserChanged()
{
    const int row = mHandlerList->selectedRow();
    const auto description = mHandlers->DescriptionOf(row);
    DisplayHelp(description);
    // A row without a description can be neither in use nor added, so it shows no warning and
    // leaves Add disabled.
    const bool inUse = description && mHandlers->InUse(row);
    mInUseWarningLabel->setVisible(inUse);
    mAddButton->setEnabled(description && !inUse);
}

bool FunctionsAddEventWindow::HandlerList_PaintCellText(QPainter *g, int row, int x, int y)
{
    const auto description = mHandlers->DescriptionOf(row);
    if (!description)
        return false;
    // The pen is set up to three times and the last one wins: the selected text colour, then grey
    // for a handler in use, then the description's own "color".
    UseRowTextColor(mHandlerList, g, row);
    if (mHandlers->InUse(row))
        g->setPen(QColor(0xCC, 0xCC, 0xCC));
    const bool selected = mHandlerList->RowSelected(row);
    const QString bullet = mEventMode ? QStringLiteral("Bullet_Handler") : QStringLiteral("Bullet_Function");
    g->drawPixmap(x, 2, Pictures::Get(selected ? bullet + QStringLiteral("_Selected") : bullet, mHandlerList));
    if (description->contains(QStringLiteral("color"))) {
        // Six hexadecimal digits RRGGBB; anything else keeps the list's colour.
        const QString hex = FunctionHelpPage::Text(*description, QStringLiteral("color"));
        bool ok = false;
        // "FF8000" is read as red 255, green 128, blue 0. "FFF" also converts, but its length
        // rules it out and the pen chosen above stays.
        const uint rgb = hex.toUInt(&ok, 16);
        if (ok && hex.size() == 6)
            g->setPen(QColor(QRgb(0xFF000000u | rgb)));
    }
    g->drawText(x + 22, y, mHandlers->CellText(row, 0));
    return true;
}

// --- help and adding

void FunctionsAddEventWindow::DisplayHelp(const std::optional<QJsonObject> &description)
{
    mCurrentHandler = description;
    mHelpPage = FunctionHelpPage::Build(description, FunctionHelpPage::CurrentColors(), mExamples);
    if (mHelpView)
        mHelpView->ShowHTML(mHelpPage);
}

void FunctionsAddEventWindow::DoAdd()
{
    const int row = mHandlerList->selectedRow();
    const auto description = mHandlers->DescriptionOf(row);
    if (row < 0 || !description || mHandlers->InUse(row))
        return;
    // The target is the selected instance's name, else the class name of the selected plug-in,
    // else empty.
    const QString target = !mInstance.isEmpty() ? mInstance : mPlugin ? mPlugin->className : QString();
    const auto &handler = mEventMode ? AddEventHandler : AddFunction;
    // The callback is optional; without one the dialog still closes as accepted.
    if (handler)
        handler(this, *description, target);
    accept();
}

void FunctionsAddEventWindow::AddExample(int number)
{
    // Links count from 1, so "example2" stands for mExamples.at(1). Zero, which ExampleNumber
    // gives for any other address, is refused along with numbers past the end, and the dialog
    // stays open.
    if (number < 1 || number > mExamples.size())
        return;
    if (AddText)
        AddText(this, mExamples.at(number - 1));
    accept();
}

// --- remembered open rows: "|key1|key2|", letter case ignored

bool FunctionsAddEventWindow::ShouldBeRowExpandedAt(const QString &key) const
{
    const QString stored = PreferencesModule::StringValue(kExpandedKey, QString());
    // The bars on both sides make only whole keys match: "Math" is not found in "|Mathematics|".
    return stored.contains(QLatin1Char('|') + key + QLatin1Char('|'), Qt::CaseInsensitive);
}

void FunctionsAddEventWindow::RememberRowExpandedAt(const QString &key, bool expanded)
{
    auto *prefs = PreferencesModule::Preferences();
    if (!prefs)
        return;
    QString stored = prefs->StringValue(kExpandedKey, QString());
    const QString marked = QLatin1Char('|') + key + QLatin1Char('|');
    const qsizetype at = stored.indexOf(marked, 0, Qt::CaseInsensitive);
    // Neighbouring keys share a bar. Adding "B" to "|A|" gives "|A|B|", and removing "A" from that
    // puts one bar in place of "|A|", leaving "|B|". Removing the last key leaves "|", to which
    // the next key can be appended in the same way.
    if (expanded && at < 0)
        stored = stored.isEmpty() ? marked : stored + key + QLatin1Char('|');
    else if (!expanded && at >= 0)
        stored.replace(at, marked.size(), QStringLiteral("|"));
    else
        return;
    prefs->SetStringValue(kExpandedKey, stored);
}
