#include "navigator/window/NavigatorWindow.h"

#include "common/files/PreferencesModule.h"
#include "controls/MenuLabel.h"
#include "controls/PopupKeys.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/TabBarKeys.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/actions/CommandChain.h"
#include "controls/actions/QuitWhenClosed.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/TagFilterButton.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/containers/FittingRow.h"
#include "controls/containers/FocusScrollArea.h"
#include "controls/containers/ScrollContainer.h"
#include "controls/display/RoundedPlacard.h"
#include "controls/drawing/BandedScrollBars.h"
#include "controls/help/HelpRegionControl.h"
#include "controls/lists/SuperListBox.h"
#include "device/DeviceServices.h"
#include "device/registry/DeviceManager.h"
#include "navigator/NavigatorHooks.h"
#include "navigator/devicelist/DeviceListCells.h"
#include "navigator/devicelist/MVDeviceListBox.h"
#include "navigator/devicelist/NavigatorColumnChooserWindow.h"
#include "navigator/inspectors/InspectorHostCore.h"
#include "navigator/inspectors/InspectorPaneTable.h"
#include "navigator/window/NavigatorPanes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDrag>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>
#include <mutex>
#include <optional>

namespace {

QPointer<NavigatorWindow> gInstance;

// The columns' scroll: it asks for their least size, so that the window
// keeps it as before, and only a window capped below it scrolls.
class ColumnsScroll : public FocusScrollArea
{
public:
    using FocusScrollArea::FocusScrollArea;
    QSize minimumSizeHint() const override { return widget() ? widget()->minimumSizeHint() : QScrollArea::minimumSizeHint(); }
    QSize sizeHint() const override { return widget() ? widget()->sizeHint() : QScrollArea::sizeHint(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The columns' least size changed (the tabs, the name column): the window hears it.
        if (watched == widget() && event->type() == QEvent::LayoutRequest) {
            updateGeometry();
            FitBars();
        }
        return FocusScrollArea::eventFilter(watched, event);
    }

    void resizeEvent(QResizeEvent *event) override
    {
        FitBars();
        FocusScrollArea::resizeEvent(event);
    }

private:
    // Bars only in a window smaller than the columns: Qt's bars as needed lay
    // every column out again on each pass of the window's first layout, a
    // tenth of a warm start.
    void FitBars()
    {
        if (!widget())
            return;
        const QSize least = widget()->minimumSizeHint();
        const QSize room = contentsRect().size();
        const Qt::ScrollBarPolicy policy = room.width() < least.width() || room.height() < least.height()
            ? Qt::ScrollBarAsNeeded
            : Qt::ScrollBarAlwaysOff;
        if (horizontalScrollBarPolicy() != policy)
            setHorizontalScrollBarPolicy(policy);
        if (verticalScrollBarPolicy() != policy)
            setVerticalScrollBarPolicy(policy);
    }
};

constexpr int kSideBarWidth = 172;
constexpr int kInspectorWidth = 553;

PreferencesModule::Prefs *Prefs()
{
    return PreferencesModule::Preferences();
}

// Its text, the count, is what a reader reads; the option it counts describes it.
QLabel *CountLabel(const char *name, const QString &caption)
{
    auto *label = new QLabel(DeviceFilter::CountText(0));
    label->setObjectName(QLatin1String(name));
    label->setAccessibleDescription(caption + QStringLiteral(" devices"));
    return label;
}

// A check box and its "(n)" beside it.
QHBoxLayout *CountedBox(QWidget *parent, const char *boxName, const QString &caption, const char *countName)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto *box = new SuperCheckbox(caption, parent);
    box->setObjectName(QLatin1String(boxName));
    row->addWidget(box);
    if (countName)
        row->addWidget(CountLabel(countName, caption));
    row->addStretch();
    return row;
}

QLabel *Heading(const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QStringLiteral("FilterHeading"));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

NavigatorWindow::NavigatorWindow(DeviceManager *manager, const QString &groupFolder, QWidget *parent)
    : QMainWindow(parent)
    , mManager(manager)
    , mGroups(groupFolder)
{
    setObjectName(QStringLiteral("NavigatorWindow"));
    setWindowTitle(QStringLiteral("Device Browser"));
    setAccessibleName(windowTitle());
    gInstance = this;
    QuitWhenClosed::ClosesLast(this);
    // The pane rooms' classes go into the table before the host first reads it.
    static std::once_flag panesRegistered;
    std::call_once(panesRegistered, [] { RegisterNavigatorPanes(InspectorPaneTable::Shared()); });
    BuildControls();
    BindFilterHandlers();
    setMenuBar(ActionRegistry::BuildMainMenuBar(this));
    for (QMenu *menu : menuBar()->findChildren<QMenu *>())
        connect(menu, &QMenu::aboutToShow, this, [] { CommandChain::UpdateEnabling(); });
    BindInspector();
}

NavigatorWindow::~NavigatorWindow()
{
    // The controls going with it move the keys while it is no window any more.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // The core lets its pane stop listening while the device list still stands.
    delete mInspectorCore;
    mInspectorCore = nullptr;
    if (mOpened && mManager)
        mManager->RemoveDeviceManagerDelegate(this);
    if (mOpened) {
        DeviceServices::SetNavigatorValueUpdated(nullptr);
        DeviceServices::SetNavigatorRefreshDeviceList(nullptr);
    }
}

NavigatorWindow *NavigatorWindow::Instance()
{
    return gInstance.data();
}

void NavigatorWindow::BuildControls()
{
    auto *central = new QWidget;
    auto *columns = new QHBoxLayout(central);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    columns->addWidget(BuildSideBar());
    columns->addWidget(BuildListArea(), 1);
    columns->addWidget(BuildInspectorArea());
    // A window capped below the columns' least widths (an 800 x 600 screen at
    // twice the scale) scrolls them across, each whole, where they were
    // drawn over one another; with room there is no bar.
    auto *across = new ColumnsScroll(this);
    across->setObjectName(QStringLiteral("NavigatorColumns"));
    across->setFrameShape(QFrame::NoFrame);
    across->setFocusPolicy(Qt::NoFocus);
    across->setWidgetResizable(true);
    across->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    across->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    BandedScrollBars::Apply(across);
    across->setWidget(central);
    setCentralWidget(across);
    resize(kOpeningSize);
    AddHelp();
}

void NavigatorWindow::AddHelp()
{
    // F1 opens the help of the area that has the keys: a title's help covers
    // the controls around it, the Search field has its own.
    const auto help = [](QWidget *control, const char *topic, bool title) {
        auto *region = new HelpRegionControl(control->parentWidget());
        region->setObjectName(control->objectName() + QStringLiteral("Help"));
        region->setHelpIcon(title);
        region->setControl(control);
        region->setUri(QLatin1String(topic));
    };
    for (QLabel *heading : findChildren<QLabel *>(QStringLiteral("FilterHeading")))
        help(heading, "navigator-filters", true);
    help(MainSearchField(), "navigator-filters", false);
    help(DeviceCountLabel(), "navigator-devices", true);
    help(DetailsLabel(), "navigator-inspector", true);
}

void NavigatorWindow::PlaceHelpAgain(QLabel *label)
{
    // The icon stands after the label's text, which a new text moves. Found
    // as the window's other controls are: a search of every child on each
    // switch of devices was a quarter of the switch. A region not placed yet
    // is placed shortly anyway, after the text as it is then.
    const QByteArray name = label->objectName().toLatin1() + "Help";
    if (auto *region = Named<HelpRegionControl>(name.constData()); region && region->isPlaced())
        region->Reset();
}

QWidget *NavigatorWindow::BuildSideBar()
{
    auto *scroll = new FocusScrollArea(this);
    scroll->setObjectName(QStringLiteral("FilterScrollContainer"));
    scroll->setAccessibleName(QStringLiteral("Filters"));
    scroll->setFixedWidth(kSideBarWidth);
    // A click on a control that takes no focus hands it to the nearest parent
    // that does: the side bar must not be one.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    BandedScrollBars::Apply(scroll);
    auto *content = new QWidget;
    auto *stack = new QVBoxLayout(content);
    stack->setContentsMargins(4, 6, 4, 6);
    stack->setSpacing(6);
    // Set before it is filled: the scroll area sizes a widget it takes to its
    // size hint, which the counts set at the opening would make stale at once.
    scroll->setWidget(content);

    auto *search = new SuperTextField(content);
    search->setObjectName(QStringLiteral("MainSearchField"));
    search->setAccessibleName(QStringLiteral("Search"));
    search->setPlaceholderText(QStringLiteral("Search"));
    search->ShowClearButton();
    stack->addWidget(search);

    // Device type
    auto *typePlacard = new RoundedPlacard(content);
    auto *typeLayout = new QVBoxLayout(typePlacard);
    typeLayout->addWidget(Heading(QStringLiteral("Device Type")));
    typeLayout->addLayout(CountedBox(typePlacard, "FilterTypeMorvantisCheckbox", QStringLiteral("Morvantis"),
                                     "FilterTypeMorvantisCount"));
    typeLayout->addLayout(CountedBox(typePlacard, "FilterTypeNodeCheckbox", QStringLiteral("Quelbox"),
                                     "FilterTypeNodeCount"));
    typeLayout->addLayout(CountedBox(typePlacard, "FilterTypeTouchscreenCheckbox", QStringLiteral("Veyra"),
                                     "FilterTypeTouchscreenCount"));
    auto *unknown = new CollapseGroup(typePlacard);
    unknown->setObjectName(QStringLiteral("FilterTypeUnknownGroup"));
    auto *unknownLayout = new QVBoxLayout(unknown);
    unknownLayout->setContentsMargins(0, 0, 0, 0);
    unknownLayout->addLayout(CountedBox(unknown, "FilterTypeUnknownCheckbox", QStringLiteral("Unknown"),
                                        "FilterTypeUnknownCount"));
    typeLayout->addWidget(unknown);
    unknown->setVisible(false);
    stack->addWidget(typePlacard);

    // Tags
    auto *tagPlacard = new RoundedPlacard(content);
    auto *tagLayout = new QVBoxLayout(tagPlacard);
    tagLayout->addWidget(Heading(QStringLiteral("Tag")));
    auto *tagRow = new QHBoxLayout;
    tagRow->setSpacing(0);
    for (int i = 0; i < 7; ++i) {
        auto *button = new TagFilterButton(tagPlacard);
        button->setObjectName(QStringLiteral("FilterTagButton%1").arg(i));
        button->setAccessibleName(DeviceListCells::TagName(i + 1));
        button->tag = i + 1;
        button->setFixedSize(20, 20);
        tagRow->addWidget(button);
    }
    tagRow->addStretch();
    tagLayout->addLayout(tagRow);
    stack->addWidget(tagPlacard);

    // Status
    auto *statusPlacard = new RoundedPlacard(content);
    auto *statusLayout = new QVBoxLayout(statusPlacard);
    statusLayout->addWidget(Heading(QStringLiteral("Status")));
    statusLayout->addLayout(CountedBox(statusPlacard, "FilterConnectedCheckbox", QStringLiteral("Connected"),
                                       "FilterConnectedCount"));
    statusLayout->addLayout(CountedBox(statusPlacard, "FilterNotConnectedCheckbox",
                                       QStringLiteral("Not Connected"), "FilterNotConnectedCount"));
    auto *lastSeenRow = new QHBoxLayout;
    auto *lastSeenCaption = new QLabel(QStringLiteral("Last Seen:"), statusPlacard);
    lastSeenRow->addWidget(lastSeenCaption);
    auto *lastSeen = new SuperPopupMenu(statusPlacard);
    lastSeen->setObjectName(QStringLiteral("LastSeenMenu"));
    MenuLabel::ByCaption(lastSeenCaption, lastSeen);
    for (const QString &line : DeviceFilter::LastSeenMenuLines()) {
        if (line == QLatin1String("-"))
            lastSeen->AddRow(line);
        else
            lastSeen->AddRow(line.section(QLatin1Char('|'), 1), line.section(QLatin1Char('|'), 0, 0).toLongLong());
    }
    lastSeen->setItemIndex(0);
    lastSeen->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lastSeen->setMinimumContentsLength(6);
    lastSeenRow->addWidget(lastSeen, 1);
    statusLayout->addLayout(lastSeenRow);
    stack->addWidget(statusPlacard);

    // Connection: the placard is built for the preferences but stays hidden.
    auto *connectionPlacard = new RoundedPlacard(content);
    connectionPlacard->setObjectName(QStringLiteral("FilterConnectionPlacard"));
    auto *connectionLayout = new QVBoxLayout(connectionPlacard);
    connectionLayout->addLayout(CountedBox(connectionPlacard, "FilterLocalCheckbox", QStringLiteral("Local"), nullptr));
    connectionLayout->addLayout(
        CountedBox(connectionPlacard, "FilterRemoteCheckbox", QStringLiteral("Remote"), nullptr));
    connectionPlacard->hide();
    stack->addWidget(connectionPlacard);

    // Groups
    auto *groupPlacard = new RoundedPlacard(content);
    auto *groupLayout = new QVBoxLayout(groupPlacard);
    groupLayout->addWidget(Heading(QStringLiteral("Groups")));
    auto *groupList = new SuperListBox(groupPlacard);
    groupList->setObjectName(QStringLiteral("FilterGroupListbox"));
    groupList->setAccessibleName(QStringLiteral("Groups"));
    groupList->setColumnCount(3);
    groupList->setColumnWidths(QStringLiteral("18,*,26"));
    // The focus names the group; its mark is the row's tick, which Space sets.
    groupList->setRowNameColumn(1);
    groupList->setCheckColumn(0);
    groupList->setHeaderHidden(true);
    groupList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    groupList->setMinimumHeight(110);
    BandedScrollBars::Apply(groupList);
    groupLayout->addWidget(groupList);
    auto *groupButtons = new QHBoxLayout;
    for (const auto &[name, caption] : {std::pair {"FilterGroupNewButton", "New…"}, {"FilterGroupEditButton", "Edit…"}}) {
        auto *button = new SuperPushButton(QString::fromUtf8(caption), groupPlacard);
        button->setObjectName(QLatin1String(name));
        // Tab reaches it, a click takes no focus: the group list keeps the
        // selection Edit… acts on either way.
        button->setFocusPolicy(Qt::TabFocus);
        groupButtons->addWidget(button);
    }
    groupLayout->addLayout(groupButtons);
    stack->addWidget(groupPlacard);

    auto *clear = new SuperPushButton(QStringLiteral("Clear Filters"), content);
    clear->setObjectName(QStringLiteral("FilterClearButton"));
    clear->setEnabled(false);
    stack->addWidget(clear);
    stack->addStretch();
    // Every placard keeps to the bar's width, a vertical scroll bar included.
    for (auto *placard : content->findChildren<RoundedPlacard *>())
        placard->layout()->setContentsMargins(8, 6, 8, 6);
    content->setMaximumWidth(kSideBarWidth - scroll->verticalScrollBar()->sizeHint().width() - 2);
    return scroll;
}

QWidget *NavigatorWindow::BuildListArea()
{
    auto *area = new QWidget(this);
    // On a small screen the list keeps its least width (the device names and
    // the controls under it whole) and the inspector gives way; past its
    // design width the window's room goes to the list.
    area->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *list = new MVDeviceListBox(mManager, area);
    list->setObjectName(QStringLiteral("DeviceList"));
    list->setAccessibleName(QStringLiteral("Devices"));
    list->setMultipleSelection(true);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, &NavigatorWindow::ShowDeviceContextMenu);
    connect(list, &MVDeviceListBox::UpdateDeviceList, this, &NavigatorWindow::RequestDeviceListUpdate);
    connect(list, &SuperListBox::DoublePressed, this, &NavigatorWindow::DoOpenSelectedDevices);
    // A show row drags its controller's serial and its path, for drops inside the program.
    list->setDragEnabled(true);
    list->handlers.DragRow = [this](QDrag *drag, int row) { return DragShowRow(drag, row); };
    // Return and Enter open the selection and go no further.
    list->handlers.KeyDown = [this](const QString &key) {
        if (key != QChar(13) && key != QChar(3))
            return false;
        DoOpenSelectedDevices();
        return true;
    };
    // The list's prompts and the discovery pause around them come from the application.
    list->services.adjustTimerSemaphore = [](int delta) { NavigatorHooks::AdjustTimerSemaphore(delta); };
    list->services.passwordPrompt = [](Morvantis *controller, const QString &title) {
        return NavigatorHooks::AskPassword(controller, title);
    };
    layout->addWidget(list, 1);

    // Too narrow for its three controls side by side (an 800 x 600 screen at
    // twice the scale), the footer stacks them, each whole.
    auto *footer = new FittingRow(area);
    footer->setObjectName(QStringLiteral("DeviceListFooter"));
    QBoxLayout *bottom = footer->row();
    bottom->setContentsMargins(6, 4, 6, 4);
    auto *add = new SuperPushButton(QStringLiteral("Add Device…"), footer);
    add->setObjectName(QStringLiteral("AddDeviceButton"));
    connect(add, &SuperPushButton::Pressed, this, &NavigatorWindow::DoAddRemoteDevice);
    bottom->addWidget(add);
    bottom->addStretch();
    auto *count = new QLabel(footer);
    count->setObjectName(QStringLiteral("DeviceCountLabel"));
    count->setAccessibleDescription(QStringLiteral("Device count"));
    count->installEventFilter(this);
    bottom->addWidget(count);
    bottom->addStretch();
    auto *columnsButton = new SuperPushButton(QStringLiteral("Columns…"), footer);
    columnsButton->setObjectName(QStringLiteral("ColumnsButton"));
    connect(columnsButton, &SuperPushButton::Pressed, this, &NavigatorWindow::OpenColumnChooserWindow);
    bottom->addWidget(columnsButton);
    layout->addWidget(footer);
    return area;
}

QWidget *NavigatorWindow::BuildInspectorArea()
{
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("InspectorArea"));
    area->setAccessibleName(QStringLiteral("Inspector"));
    area->setMaximumWidth(kInspectorWidth);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(6, 8, 6, 6);
    auto *details = new QLabel(QStringLiteral("Nothing Selected"), area);
    details->setObjectName(QStringLiteral("DetailsLabel"));
    details->setAccessibleDescription(QStringLiteral("Inspected device"));
    details->setAlignment(Qt::AlignCenter);
    QFont bold = details->font();
    bold.setBold(true);
    details->setFont(bold);
    layout->addWidget(details);
    auto *tabs = new QTabBar(area);
    tabs->setObjectName(QStringLiteral("InspectorSelectorButton"));
    tabs->setAccessibleName(QStringLiteral("Inspector tabs"));
    tabs->setExpanding(false);
    tabs->setDrawBase(false);
    // Its least width holds every tab: a narrow window scrolls across
    // rather than hiding all but the first behind arrows.
    tabs->setUsesScrollButtons(false);
    tabs->addTab(QStringLiteral("Overview"));
    TabBarKeys::Install(tabs, area);
    layout->addWidget(tabs, 0, Qt::AlignHCenter);
    auto *inspector = new ScrollContainer(area);
    inspector->setObjectName(QStringLiteral("Inspector"));
    inspector->setAccessibleName(QStringLiteral("Inspector pane"));
    inspector->setScrollBarVisible(false);
    // No empty bar beside a pane that fits.
    inspector->setScrollBarAsNeeded(true);
    BandedScrollBars::Apply(inspector->ScrollBarV());
    BandedScrollBars::Apply(inspector->ScrollBarH());
    layout->addWidget(inspector, 1);
    auto *buttons = new QHBoxLayout;
    // The stretch before Cancel and Apply asks for the design width, which
    // the area's maximum keeps it to; on a small screen it gives it up.
    buttons->addSpacerItem(new QSpacerItem(kInspectorWidth, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    for (const char *name : {"InspectorCancelButton", "InspectorApplyButton"}) {
        auto *button = new SuperPushButton(
            QLatin1String(name) == QLatin1String("InspectorApplyButton") ? QStringLiteral("Apply") : QStringLiteral("Cancel"),
            area);
        button->setObjectName(QLatin1String(name));
        button->setEnabled(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // Inside the inspector, Return and Enter press Apply while it is enabled,
    // Escape presses Cancel. An open menu list counts as the area's child, so
    // while one is open the keys stay its own (PopupKeys): Escape closed the
    // list and dropped the edit, Return chose a row and sent it.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Escape)}) {
        auto *shortcut = new QShortcut(key, area);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        const char *target = key == QKeySequence(Qt::Key_Escape) ? "InspectorCancelButton" : "InspectorApplyButton";
        connect(shortcut, &QShortcut::activated, this, [this, target] {
            SuperPushButton *button = Button(target);
            if (button && button->isEnabled())
                button->click();
        });
    }
    PopupKeys::Install(area);
    return area;
}

void NavigatorWindow::Open()
{
    const qint64 width = PreferencesModule::IntegerValue(QStringLiteral("BrowserPreferredWidth"), 1300);
    const qint64 height = PreferencesModule::IntegerValue(QStringLiteral("BrowserPreferredHeight"), 550);
    move(10, 78);
    if (width != -1 && height != -1)
        resize(int(width), int(height));
    std::optional<qint64> direction;
    if (Prefs() && Prefs()->mPreferences.contains(QStringLiteral("BrowserSortDirection")))
        direction = PreferencesModule::IntegerValue(QStringLiteral("BrowserSortDirection"), 1);
    mInitialSort = DeviceColumns::DecodeSort(
        PreferencesModule::IntegerValue(QStringLiteral("BrowserSortColumnID"), DeviceColumns::kDefaultSortColumn),
        direction);

    mLastSeenTimer = new QTimer(this);
    connect(mLastSeenTimer, &QTimer::timeout, this, &NavigatorWindow::UpdateDeviceList);
    mGroups.Read();
    UpdateGroupList();

    // Restoring sets the controls quietly: no user handler runs.
    mFilterType = PreferencesModule::IntegerValue(QStringLiteral("NavigationFilterType"), 0);
    mFilterTag = PreferencesModule::IntegerValue(QStringLiteral("NavigatorFilterTag"), 0);
    mFilterConnected = PreferencesModule::IntegerValue(QStringLiteral("NavigationFilterConnected"), 0);
    mFilterRemote = PreferencesModule::IntegerValue(QStringLiteral("NavigationFilterRemote"), 0);
    Checkbox("FilterTypeMorvantisCheckbox")->setSelected(mFilterType & DeviceFilter::kTypeMorvantis);
    Checkbox("FilterTypeNodeCheckbox")->setSelected(mFilterType & DeviceFilter::kTypeNode);
    Checkbox("FilterTypeTouchscreenCheckbox")->setSelected(mFilterType & DeviceFilter::kTypeTouchscreen);
    Checkbox("FilterTypeUnknownCheckbox")->setSelected(mFilterType & DeviceFilter::kTypeUnknown);
    for (int i = 0; i < 7; ++i)
        FilterTagButton(i)->setSelected(mFilterTag & (qint64(1) << i));
    Checkbox("FilterConnectedCheckbox")->setSelected(mFilterConnected & DeviceFilter::kConnected);
    Checkbox("FilterNotConnectedCheckbox")->setSelected(mFilterConnected & DeviceFilter::kNotConnected);
    Checkbox("FilterLocalCheckbox")->setSelected(mFilterRemote & DeviceFilter::kLocal);
    Checkbox("FilterRemoteCheckbox")->setSelected(mFilterRemote & DeviceFilter::kRemote);
    LastSeenMenu()->setItemIndex(PreferencesModule::IntegerValue(QStringLiteral("NavigationFilterLastSeen"), 0));
    LastSeenMenu_SelectionChanged();

    const QStringList saved = PreferencesModule::StringValue(QStringLiteral("NavigatorFilterGroups"), QString())
                                  .split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList checked;
    for (int row = 0; row < FilterGroupListbox()->RowCount(); ++row) {
        const QString name = FilterGroupListbox()->CellText(row, 1);
        const bool on = std::any_of(saved.begin(), saved.end(), [&](const QString &s) {
            return s.compare(name, Qt::CaseInsensitive) == 0;
        });
        SetGroupRowChecked(row, on);
        if (on)
            checked.append(name);
    }
    mFilterGroup = checked.join(QLatin1Char(','));
    UpdateClearFilterButton();

    if (mManager)
        mManager->AddDeviceManagerDelegate(this);
    DeviceServices::SetNavigatorValueUpdated([this](ValueController *controller) { ValueUpdated(controller); });
    DeviceServices::SetNavigatorRefreshDeviceList([this] { RefreshDeviceList(); });
    mOpened = true;
    UpdateDeviceList();
    ShowInspectorForSelectedItem();
}

void NavigatorWindow::StoreState()
{
    if (mLastSeenTimer) {
        mLastSeenTimer->stop();
        delete mLastSeenTimer;
        mLastSeenTimer = nullptr;
    }
    PreferencesModule::Prefs *prefs = Prefs();
    if (prefs) {
        if (width() >= minimumWidth() && height() >= minimumHeight()) {
            prefs->SetIntegerValue(QStringLiteral("BrowserPreferredWidth"), width());
            prefs->SetIntegerValue(QStringLiteral("BrowserPreferredHeight"), height());
        }
        const int column = DeviceList()->sortedColumn();
        if (column >= 0 && column < mColumnID.size()) {
            const int direction = DeviceList()->sortOrder() == Qt::AscendingOrder ? 1 : -1;
            prefs->SetIntegerValue(QStringLiteral("BrowserSortColumnID"),
                                   DeviceColumns::EncodeSortColumnID(int(mColumnID[column]), direction));
            prefs->SetIntegerValue(QStringLiteral("BrowserSortDirection"), direction);
        }
        prefs->SetIntegerValue(QStringLiteral("NavigationFilterType"), mFilterType);
        prefs->SetIntegerValue(QStringLiteral("NavigatorFilterTag"), mFilterTag);
        prefs->SetIntegerValue(QStringLiteral("NavigationFilterConnected"), mFilterConnected);
        prefs->SetIntegerValue(QStringLiteral("NavigationFilterRemote"), mFilterRemote);
        prefs->SetIntegerValue(QStringLiteral("NavigationFilterLastSeen"), LastSeenMenu()->itemIndex());
        QStringList checked;
        for (int row = 0; row < FilterGroupListbox()->RowCount(); ++row) {
            if (GroupRowChecked(row))
                checked.append(FilterGroupListbox()->CellText(row, 1));
        }
        prefs->SetStringValue(QStringLiteral("NavigatorFilterGroups"), checked.join(QLatin1Char(',')));
    }
    mGroups.Write();
}

bool NavigatorWindow::DragShowRow(QDrag *drag, int row)
{
    const MVDeviceListRowDataRef record = DeviceList()->rowData(row);
    Device *controller = record && record->isShow ? DeviceForRow(row) : nullptr;
    if (!controller || !drag)
        return false;
    auto *data = new QMimeData;
    data->setData(QStringLiteral("mv2.show"),
                  (controller->serial + QChar(30) + record->showPath).toUtf8());
    drag->setMimeData(data);
    return true;
}

void NavigatorWindow::changeEvent(QEvent *event)
{
    // The count line's and the inspected name's colours follow the appearance.
    if (event->type() == QEvent::PaletteChange && DeviceCountLabel()) {
        ColourCountLabel();
        if (DetailsLabel())
            ColourDetailsLabel();
    }
    QMainWindow::changeEvent(event);
}

void NavigatorWindow::closeEvent(QCloseEvent *event)
{
    // The window managers keep a close button; closing the navigator ends the
    // program, as a quit does: the other windows close first as their user
    // closes them (a show editor stores and packs what its panel holds), and
    // the navigator last, so it stays when one of them refuses.
    if (!QCoreApplication::closingDown() && !QuitWhenClosed::Quitting()) {
        event->ignore();
        QMetaObject::invokeMethod(qApp, [] { QuitWhenClosed::Quit(); }, Qt::QueuedConnection);
        return;
    }
    // Last, once the editors have stored what may go to the same devices: the
    // inspector's unapplied edits are asked about as leaving the device asks.
    if (!QCoreApplication::closingDown() && !InspectorLetsClose()) {
        event->ignore();
        return;
    }
    StoreState();
    if (mManager)
        mManager->RemoveDeviceManagerDelegate(this);
    DeviceServices::SetNavigatorValueUpdated(nullptr);
    DeviceServices::SetNavigatorRefreshDeviceList(nullptr);
    mOpened = false;
    event->accept();
}

bool NavigatorWindow::InspectorLetsClose()
{
    if (mInspectorAsking) {
        QuitWhenClosed::Deferred(this);
        return false;
    }
    struct Answer
    {
        bool asking = false;
        std::optional<bool> go;
    };
    const auto answer = std::make_shared<Answer>();
    const QPointer<NavigatorWindow> self(this);
    mInspectorCore->InspectorMayClose([self, answer](bool go) {
        if (!answer->asking) {
            answer->go = go;
            return;
        }
        if (!self)
            return;
        self->mInspectorAsking = false;
        if (!go) {
            // Cancel, or edits the device did not take: the program stays on them.
            QuitWhenClosed::Refused(self);
            return;
        }
        // Answered: the close runs again and finds nothing to ask.
        QTimer::singleShot(0, self, [self] { self->close(); });
    });
    if (answer->go)
        return *answer->go;
    answer->asking = true;
    mInspectorAsking = true;
    QuitWhenClosed::Deferred(this);
    return false;
}

bool NavigatorWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DeviceCountLabel() && event->type() == QEvent::MouseButtonPress) {
        ClearFilters();
        return true;
    }
    // Leaving the group list and its New… and Edit… lets go of its selection;
    // the focus passing among them (Tab) keeps it, and a click on the buttons
    // takes no focus.
    const auto ofTheGroups = [this](const QObject *object) {
        return object == FilterGroupListbox() || object == Button("FilterGroupNewButton")
            || object == Button("FilterGroupEditButton");
    };
    if (event->type() == QEvent::FocusOut && ofTheGroups(watched) && !ofTheGroups(QApplication::focusWidget()))
        FilterGroupListbox()->setSelectedRow(-1);
    return QMainWindow::eventFilter(watched, event);
}

// ---- Controls

SuperTextField *NavigatorWindow::MainSearchField() const
{
    return Named<SuperTextField>("MainSearchField");
}

SuperCheckbox *NavigatorWindow::Checkbox(const char *name) const
{
    return Named<SuperCheckbox>(name);
}

QLabel *NavigatorWindow::Label(const char *name) const
{
    return Named<QLabel>(name);
}

TagFilterButton *NavigatorWindow::FilterTagButton(int index) const
{
    static const char *const kNames[] = { "FilterTagButton0", "FilterTagButton1", "FilterTagButton2", "FilterTagButton3",
                                          "FilterTagButton4", "FilterTagButton5", "FilterTagButton6" };
    return index >= 0 && index < 7 ? Named<TagFilterButton>(kNames[index]) : nullptr;
}

SuperPopupMenu *NavigatorWindow::LastSeenMenu() const
{
    return Named<SuperPopupMenu>("LastSeenMenu");
}

SuperListBox *NavigatorWindow::FilterGroupListbox() const
{
    return Named<SuperListBox>("FilterGroupListbox");
}

MVDeviceListBox *NavigatorWindow::DeviceList() const
{
    return Named<MVDeviceListBox>("DeviceList");
}

void NavigatorWindow::OpenColumnChooserWindow()
{
    auto *chooser = new NavigatorColumnChooserWindow(this);
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser->setWindowModality(Qt::WindowModal);
    connect(chooser, &NavigatorColumnChooserWindow::ColumnsChanged, this, &NavigatorWindow::UpdateDeviceList);
    chooser->open();
}

SuperPushButton *NavigatorWindow::Button(const char *name) const
{
    return Named<SuperPushButton>(name);
}

CollapseGroup *NavigatorWindow::FilterTypeUnknownGroup() const
{
    return Named<CollapseGroup>("FilterTypeUnknownGroup");
}

QLabel *NavigatorWindow::DeviceCountLabel() const
{
    return Label("DeviceCountLabel");
}
