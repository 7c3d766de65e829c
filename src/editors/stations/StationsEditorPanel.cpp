// The form, the life cycle in the editor window, the touched state and what
// the panel shows (its current station, page and row).
#include "editors/stations/StationsEditorPanel.h"

#include "common/text/StringExtensions.h"
#include "controls/MenuLabel.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/ScrollContainer.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/drawing/Pictures.h"
#include "controls/help/HelpRegionControl.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "editor/EditorHost.h"
#include "editor/filequeue/FileQueue.h"
#include "editor/lists/MVPageMenu.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/lists/MVStationMenu.h"
#include "editor/panels/ListPanelFrame.h"
#include "editor/panels/PanelLabels.h"
#include "editors/NumberedRecordActions.h"
#include "editors/definitions/OutputPropertiesPanel.h"
#include "editors/definitions/PortPropertiesPanel.h"
#include "editors/definitions/TriggerPropertiesPanel.h"
#include "editors/stations/LayoutEditorPanel.h"
#include "editors/stations/PagePropertiesPanel.h"
#include "editors/stations/StationPropertiesPanel.h"
#include "show/records/PageResource.h"
#include "show/records/StationResource.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

SuperSpriteButton *SmallButton(const QString &picture, const QString &name, const QString &spokenName)
{
    auto *button = ListPanelFrame::Button(picture, name, nullptr, spokenName);
    button->setFixedSize(16, 16);
    // A round picture with an edge of its own.
    button->setFramed(false);
    return button;
}

} // namespace

StationsEditorPanel::StationsEditorPanel(QWidget *parent)
    : MVEditorPanel(parent)
{
    setObjectName(QStringLiteral("StationsEditorPanel"));
    mFileQueue = new FileQueue(this);
    // A change stops at its first failed step: what follows builds on it (a
    // page stored in the folder a refused move was to make).
    mFileQueue->passOver = [this] { return mChangeFailed; };
    BuildForm();
    connect(this, &MVEditorPanel::TouchedChanged, this, &StationsEditorPanel::TouchedChanged_Handler);
}

StationsEditorPanel::~StationsEditorPanel()
{
    Subscribe(false);
}

void StationsEditorPanel::BuildForm()
{
    resize(620, 500);
    mIconCanvas = new QLabel(this);
    mIconCanvas->setObjectName(QStringLiteral("IconCanvas"));
    mIconCanvas->setFixedSize(16, 16);
    Pictures::SetPixmap(mIconCanvas, QStringLiteral("Nav_Trigger_Stations"));
    mTitleLabel = PanelLabels::Bold(QStringLiteral("Stations"), this);
    mTitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    mTitleHelpRegion = new HelpRegionControl(this);
    mTitleHelpRegion->setObjectName(QStringLiteral("TitleHelpRegion"));
    mTitleHelpRegion->setControl(mTitleLabel);
    mTitleHelpRegion->setUri(QStringLiteral("stations"));
    mTitleHelpRegion->setHelpIcon(true);

    mStationMenu = new MVStationMenu;
    mStationMenu->setObjectName(QStringLiteral("StationMenu"));
    MenuLabel::Name(mStationMenu, QStringLiteral("Station"));
    mStationMenu->path = StationFolder::StationsFolder();
    mStationAddButton = SmallButton(QStringLiteral("Add_Sprite"), QStringLiteral("StationAddButton"),
                                    QStringLiteral("New Station"));
    mStationDeleteButton = SmallButton(QStringLiteral("Delete_Sprite"), QStringLiteral("StationDeleteButton"),
                                       QStringLiteral("Delete Station"));
    // Until a station is shown there is none to delete.
    mStationDeleteButton->setEnabled(false);
    mPageLabel = new QLabel(QStringLiteral("Page:"));
    mPageLabel->setObjectName(QStringLiteral("PageLabel"));
    mPageMenu = new MVPageMenu;
    mPageMenu->setObjectName(QStringLiteral("PageMenu"));
    mPageLabel->setBuddy(mPageMenu);
    mPageAddButton = SmallButton(QStringLiteral("Add_Sprite"), QStringLiteral("PageAddButton"),
                                 QStringLiteral("New Page"));
    mPageDeleteButton = SmallButton(QStringLiteral("Delete_Sprite"), QStringLiteral("PageDeleteButton"),
                                    QStringLiteral("Delete Page"));

    mNavigationList = new MVResourceListBox;
    mNavigationList->setObjectName(QStringLiteral("NavigationList"));
    mNavigationList->setAccessibleName(QStringLiteral("Station contents"));
    mNavigationList->path = StationFolder::StationsFolder();
    // The Edit menu pastes button and contact definitions.
    mNavigationList->className = QStringLiteral("TriggerResource");
    mNavigationList->setColumnCount(1);
    mNavigationList->setHeadings({ QString() });
    mNavigationList->setHeaderHidden(true);
    mNavigationList->setDefaultRowHeight(20);
    mNavigationList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mNavigationList->setMinimumWidth(208);
    mNavigationList->setMaximumWidth(208);
    mResourceAddButton
        = ListPanelFrame::Button(QStringLiteral("List_Add_Sprite"), QStringLiteral("ResourceAddButton"),
                                 nullptr, QStringLiteral("New Button"));
    mResourceDeleteButton
        = ListPanelFrame::Button(QStringLiteral("List_Remove_Sprite"), QStringLiteral("ResourceDeleteButton"),
                                 nullptr, QStringLiteral("Delete Button"));
    mResourceListCaption = new ListControlFillerBar;
    mResourceListCaption->setObjectName(QStringLiteral("ResourceListCaption"));
    mResourceListCaption->setFixedHeight(21);

    mScrollView = new ScrollContainer;
    mScrollView->setObjectName(QStringLiteral("ScrollView"));
    mScrollView->setBorderVisible(false);
    mScrollView->setScrollBarVisible(false);
    mScrollView->setScrollBarAsNeeded(true);
    mLayoutEditor = new LayoutEditorPanel;
    mLayoutEditor->setVisible(false);

    mRevertButton = new SuperPushButton(QStringLiteral("Revert"), this);
    mRevertButton->setObjectName(QStringLiteral("RevertButton"));
    mApplyButton = new SuperPushButton(QStringLiteral("Apply"), this);
    mApplyButton->setObjectName(QStringLiteral("ApplyButton"));
    for (SuperPushButton *button : { mApplyButton, mRevertButton }) {
        button->setMinimumWidth(80);
        button->setEnabled(false);
        button->setAutoDefault(false);
    }

    // Left: the menus over the list and its bar; right: the sub-panel or the layout editor.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(12, 8, 12, 12);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    auto *title = new QWidget;
    auto *titleRow = ListPanelFrame::TitleRow(mIconCanvas, mTitleLabel);
    titleRow->setContentsMargins(0, 0, 0, 0);
    title->setLayout(titleRow);
    grid->addWidget(title, 0, 0, 1, 2);

    auto *left = new QVBoxLayout;
    left->setSpacing(8);
    auto *stationRow = new QHBoxLayout;
    stationRow->setSpacing(4);
    stationRow->addWidget(mStationMenu, 1);
    stationRow->addWidget(mStationAddButton);
    stationRow->addWidget(mStationDeleteButton);
    left->addLayout(stationRow);
    auto *pageRow = new QHBoxLayout;
    pageRow->setSpacing(4);
    pageRow->addWidget(mPageLabel);
    pageRow->addWidget(mPageMenu, 1);
    pageRow->addWidget(mPageAddButton);
    pageRow->addWidget(mPageDeleteButton);
    left->addLayout(pageRow);
    auto *listColumn = new QVBoxLayout;
    listColumn->setSpacing(0);
    listColumn->addWidget(mNavigationList, 1);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(-1);
    bar->addWidget(mResourceAddButton);
    bar->addWidget(mResourceDeleteButton);
    bar->addWidget(mResourceListCaption, 1);
    listColumn->addLayout(bar);
    left->addLayout(listColumn, 1);
    grid->addLayout(left, 1, 0);
    grid->addWidget(mScrollView, 1, 1);
    // The layout editor lies over the scroll view.
    grid->addWidget(mLayoutEditor, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    grid->addLayout(ListPanelFrame::ApplyRevertRow(mRevertButton, mApplyButton), 2, 0, 1, 2);
    mTitleHelpRegion->raise();
    mTitleLabel->raise();

    DisplayPagesUI(false);

    connect(mApplyButton, &SuperPushButton::Pressed, this, [this] { DoApply(currentRowData(), false); });
    connect(mRevertButton, &SuperPushButton::Pressed, this, &StationsEditorPanel::DoRevert);
    connect(mStationAddButton, &SuperSpriteButton::Action, this, &StationsEditorPanel::DoNewStation);
    connect(mStationDeleteButton, &SuperSpriteButton::Action, this,
            &StationsEditorPanel::DeleteSelectedStation);
    connect(mPageAddButton, &SuperSpriteButton::Action, this, &StationsEditorPanel::DoNewPage);
    connect(mPageDeleteButton, &SuperSpriteButton::Action, this, &StationsEditorPanel::DeleteSelectedPage);
    connect(mResourceAddButton, &SuperSpriteButton::Action, this, &StationsEditorPanel::DoResourceAdd);
    connect(mResourceDeleteButton, &SuperSpriteButton::Action, this, &StationsEditorPanel::DoResourceDelete);

    mStationMenu->menuHandlers.GetRowText = [](const ResourcePtr &res) {
        const auto *station = dynamic_cast<const StationResource *>(res.get());
        return QString::number(res ? res->resID : 0)
            + (station ? QStringLiteral(": ") + station->name() : QStringLiteral(": ?"));
    };
    mStationMenu->menuHandlers.IsResourceUnsaved = [this](const ResourcePtr &res) {
        return mNewResource >= 0 && res && res->resID == mNewResource;
    };
    mPageMenu->menuHandlers.GetRowText = [](const ResourcePtr &res) {
        const auto *page = dynamic_cast<const PageResource *>(res.get());
        return QString::number(res ? res->resID : 0)
            + (page ? QStringLiteral(": ") + QString(page->name) : QStringLiteral(": ?"));
    };
    connect(mStationMenu, &MVResourceMenu::DirectoryUpdated, this, [this] {
        if (!currentStation())
            mStationDeleteButton->setEnabled(false);
        if (!mCheckingRows)
            CheckForDirtyRows();
    });
    connect(mPageMenu, &MVResourceMenu::DirectoryUpdated, this, [this] {
        if (mPageMenu->PageCount() < 1)
            return;
        DisplayPagesUI(true);
        if (!mCheckingRows)
            CheckForDirtyRows();
    });
    connect(mStationMenu, &SuperPopupMenu::UserChanged, this, [this] {
        const qint64 number = mStationMenu->itemIndex();
        if (number != -1)
            ChooseStation(number);
    });
    connect(mPageMenu, &SuperPopupMenu::UserChanged, this, [this] {
        const qint64 number = mPageMenu->itemIndex();
        if (number != -1)
            ChoosePage(number);
    });

    mNavigationList->resourceHandlers.GetCellText = [](const ResourcePtr &res, int) {
        return CellText(res);
    };
    mNavigationList->resourceHandlers.EnableMenuItems = [this] {
        return NavigationList_EnableMenuItems();
    };
    mNavigationList->resourceHandlers.PasteResource = [this](ResourcePtr &res) {
        return NavigationList_PasteResource(res);
    };
    mNavigationList->pasteListener = this;
    mNavigationList->handlers.CellIconPaint = [this](QPainter *g, int row, int column, int &x, int y) {
        NavigationList_CellIconPaint(g, row, column, x, y);
    };
    mNavigationList->handlers.PaintCellText = [this](QPainter *g, int row, int column, int x, int y, bool) {
        return NavigationList_PaintCellText(g, row, column, x, y);
    };
    // Readers hear a row as it is painted, not its stored text.
    mNavigationList->listModel()->SetAccessibleTextMaker([this](int row, int) -> std::optional<QString> {
        const std::optional<ShownRow> shown = ShownRowText(row);
        return shown ? std::optional(shown->lead + shown->marker) : std::nullopt;
    });
    connect(mNavigationList, &SuperListBox::UserChanged, this,
            &StationsEditorPanel::NavigationList_UserChanged);
    ConnectLayoutEditor();
}

void StationsEditorPanel::keyPressEvent(QKeyEvent *event)
{
    // Escape leaves the layout editor's page alone.
    if (mLayoutEditor->isVisible() && event->key() == Qt::Key_Escape) {
        MVEditorPanel::keyPressEvent(event);
        return;
    }
    if (NumberedRecordActions::PressFormKey(event, mApplyButton, mRevertButton))
        return;
    MVEditorPanel::keyPressEvent(event);
}

// ---- Life cycle

void StationsEditorPanel::PanelDidBecomeActive()
{
    Morvantis *device = morvantis();
    EditorHost *window = editorWindow();
    mFileQueue->setEditorWindow(window);
    for (MVController *control :
         std::initializer_list<MVController *> { mStationMenu, mPageMenu, mNavigationList }) {
        control->setMorvantis(device);
        control->setEditorWindow(window);
    }
    mStationMenu->RemoveAllRows();
    if (device)
        mStationMenu->RefreshListing(-1);
    ClearFields();
    Subscribe(true);
    mLayoutEditor->setMorvantis(device);
    mLayoutEditor->setEditorWindow(window);
    mLayoutEditor->parentPanel = this;
    mLayoutEditor->showPath
        = window ? StringExtensions::PathForceTrailingSlash(window->showPath()) : QString();
}

void StationsEditorPanel::PanelDidResume()
{
    Subscribe(true);
}

void StationsEditorPanel::PanelWillBecomeInactive()
{
    Subscribe(false);
}

bool StationsEditorPanel::PanelWillBeSuspended()
{
    // Another item chosen keeps every pending edit, an unapplied new station
    // too (the station menu shows it); the window's close stores them.
    EditorHost *window = editorWindow();
    if (window && window->isClosing())
        ApplyBeforeClose();
    Subscribe(false);
    return true;
}

void StationsEditorPanel::PanelMayClose(std::function<void(bool)> done)
{
    // Asked before the window goes, shown or kept: the close applies as Apply
    // does and asks what it asks; a Cancel or a refusal keeps the window on
    // the edit as typed.
    if (!touched() || mAppliedForClose) {
        done(true);
        return;
    }
    AnswerClose(true);
    mCloseAnswer = std::move(done);
    ApplyBeforeClose();
    // An apply that neither stored nor refused (nothing to store) lets the close go.
    AnswerClose(true);
}

void StationsEditorPanel::AnswerClose(bool go)
{
    if (const std::function<void(bool)> answer = std::exchange(mCloseAnswer, nullptr)) {
        mAppliedForClose = go;
        answer(go);
    }
}

void StationsEditorPanel::AnswerCloseOnceStored()
{
    // The window packs the show (or lets the device go) once it has its
    // answer: the change's steps, on the panel's own queue, land first.
    if (!mCloseAnswer)
        return;
    mAppliedForClose = true;
    mStoredAnswer = std::exchange(mCloseAnswer, nullptr);
}

void StationsEditorPanel::ApplyBeforeClose()
{
    if (!touched() || mAppliedForClose)
        return;
    if (mLayoutEditor->isVisible()) {
        mLayoutEditor->DoApply();
        return;
    }
    DoApply(currentRowData(), false);
}

void StationsEditorPanel::Subscribe(bool on)
{
    Morvantis *device = morvantis();
    if (!device)
        return;
    if (on)
        device->WebSocketObserverAdd(this, window(), { WebSocketMessages::TRGC });
    else
        device->WebSocketObserverRemove(this, { WebSocketMessages::TRGC });
    mSubscribed = on;
}

void StationsEditorPanel::WebSocketMessage(quint32, const std::optional<QByteArray> &)
{
    DirtyAllTriggers();
}

// ---- File > New

bool StationsEditorPanel::HandlesCommand(const QString &name) const
{
    return name.compare(QLatin1String("FileNew"), Qt::CaseInsensitive) == 0;
}

bool StationsEditorPanel::RunCommand(const QString &name, int)
{
    if (!HandlesCommand(name))
        return false;
    DoNewStation();
    return true;
}

void StationsEditorPanel::MenuBarSelected()
{
    if (QAction *action = ActionRegistry::Action(QStringLiteral("FileNew"))) {
        action->setEnabled(true);
        action->setText(QStringLiteral("New Station\u2026"));
    }
}

// ---- Touched

void StationsEditorPanel::FocusList()
{
    mNavigationList->setFocus(Qt::OtherFocusReason);
}

void StationsEditorPanel::TouchedChanged_Handler(bool isTouched)
{
    // A new edit, or the last one settled: the next close asks again.
    mAppliedForClose = false;
    const MVResourceListRowDataRef selected = mStationMenu->SelectedRowData();
    const bool saved = selected && selected->resCopy;
    const bool isNew = mNewResource >= 0;
    mApplyButton->setText(isNew ? QStringLiteral("Save") : QStringLiteral("Apply"));
    mRevertButton->setText(isNew ? QStringLiteral("Cancel") : QStringLiteral("Revert"));
    mApplyButton->setDefault(isTouched);
    mApplyButton->setEnabled(isTouched);
    mRevertButton->setEnabled(isTouched && (isNew || saved));
}

// ---- What is shown

StationPropertiesPanel *StationsEditorPanel::stationPanel() const
{
    return mStationPanel;
}

PagePropertiesPanel *StationsEditorPanel::pagePanel() const
{
    return mPagePanel;
}

TriggerPropertiesPanel *StationsEditorPanel::triggerPanel() const
{
    return mTriggerPanel;
}

OutputPropertiesPanel *StationsEditorPanel::outputPanel() const
{
    return mOutputPanel;
}

PortPropertiesPanel *StationsEditorPanel::portPanel() const
{
    return mPortPanel;
}

qint64 StationsEditorPanel::currentStationID() const
{
    return mStationMenu->itemIndex();
}

std::shared_ptr<StationResource> StationsEditorPanel::currentStation() const
{
    const qint64 number = currentStationID();
    if (number < 0 && mStationMenu->currentIndex() < 0)
        return nullptr;
    return std::dynamic_pointer_cast<StationResource>(mStationMenu->GetResourceByID(number));
}

qint64 StationsEditorPanel::currentPageID() const
{
    if (!mPagesShown)
        return -1;
    return mPageMenu->itemIndex();
}

std::shared_ptr<PageResource> StationsEditorPanel::currentPage() const
{
    const qint64 page = currentPageID();
    if (page < 0)
        return nullptr;
    return std::dynamic_pointer_cast<PageResource>(mPageMenu->GetResourceByID(page));
}

MVResourceListRowDataRef StationsEditorPanel::currentRowData() const
{
    if (mStationPanel)
        return mStationMenu->SelectedRowData();
    if (mPagePanel)
        return mPageMenu->SelectedRowData();
    if (mTriggerPanel || mOutputPanel || mPortPanel) {
        const int row = mNavigationList->selectedRow();
        return row >= 0 ? mNavigationList->rowData(row) : nullptr;
    }
    return nullptr;
}

MVResourceListRowDataRef StationsEditorPanel::editedRowData() const
{
    return touched() ? currentRowData() : nullptr;
}

bool StationsEditorPanel::rowKeepsItsRecord(const MVResourceListRowDataRef &row) const
{
    return row && (row == editedRowData() || mStoringRows.contains(row));
}

bool StationsEditorPanel::isVariableButtonStation() const
{
    const auto station = currentStation();
    return station && station->buttons() == -1;
}

QString StationsEditorPanel::stationPath() const
{
    if (mStationMenu->currentIndex() < 0)
        return {};
    return mStationMenu->path + QString::number(currentStationID()) + QLatin1Char('/');
}

QString StationsEditorPanel::pagePath() const
{
    const qint64 page = currentPageID();
    if (page < 0)
        return stationPath();
    return stationPath() + QLatin1Char('p') + QString::number(page) + QLatin1Char('/');
}
