/*
 * Lists the plug-ins at the left, and at the right shows the chosen one, held in mPlugin, in a
 * single tab panel. The resource manager feeds the list through ListDelegate; a selection goes
 * through List_UserChanged to DisplayPlugin and on to the tab panel that exists. ShowTabPanel
 * builds a new panel at each change of tab and forgets the one before, so edits live in the
 * plug-in and not in the panels. Applying stores the plug-in first and tells the device
 * afterwards; removing follows the same order.
 */
#include "tools/plugins/PluginsEditorPanel.h"

#include "common/SystemHooks.h"
#include "common/colors/ColorExtensions.h"
#include "common/files/FileExtensions.h"
#include "common/files/PreferencesModule.h"
#include "common/text/StringExtensions.h"
#include "controls/TabBarKeys.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/drawing/Pictures.h"
#include "controls/help/HelpRegionControl.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"
#include "editor/lists/ResourceListBox.h"
#include "editor/panels/EditorPanelView.h"
#include "editor/panels/ListPanelFrame.h"
#include "editor/panels/PanelLabels.h"
#include "show/resources/PluginResource.h"
#include "show/resources/PluginResourceManager.h"
#include "tools/plugins/PluginInstaller.h"
#include "tools/plugins/PluginInstancesPanel.h"
#include "tools/plugins/PluginMetaEditor.h"
#include "tools/plugins/PluginOverviewView.h"
#include "tools/plugins/PluginReadmeView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QTabBar>
#include <QVBoxLayout>
#include <QGridLayout>
#include <QMenu>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QUrl>

namespace {

// Gives null for an empty pointer as well as for a resource of another kind, so callers need only
// one check.
std::shared_ptr<PluginResource> AsPlugin(const ResourcePtr &res)
{
    return std::dynamic_pointer_cast<PluginResource>(res);
}

// Web addresses in the drag are left out, and missing data gives an empty list.
QStringList LocalItems(const QMimeData *data)
{
    QStringList items;
    if (!data)
        return items;
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            items << url.toLocalFile();
    return items;
}

} // namespace

PluginsEditorPanel::PluginsEditorPanel(QWidget *parent)
    : MVEditorPanel(parent)
    , mIconCanvas(new QLabel(this))
    , mTitleLabel(PanelLabels::Bold(QStringLiteral("Plugins"), this))
    , mApplyButton(new SuperPushButton(QStringLiteral("Apply"), this))
    , mRevertButton(new SuperPushButton(QStringLiteral("Revert"), this))
    , mList(new ResourceListBox(this))
    , mLoadingPlacard(new QWidget(this))
    , mAddButton(ListPanelFrame::Button(QStringLiteral("List_Add_Sprite"), QStringLiteral("PluginAddButton"), this,
                                        QStringLiteral("Add Plugin")))
    , mDeleteButton(ListPanelFrame::Button(QStringLiteral("List_Remove_Sprite"),
                                           QStringLiteral("PluginDeleteButton"), this,
                                           QStringLiteral("Remove Plugin")))
    , mSettingsButton(ListPanelFrame::Button(QStringLiteral("List_Settings_Sprite"),
                                             QStringLiteral("PluginSettingsButton"), this,
                                             QStringLiteral("Extras")))
    , mListCaption(new ListControlFillerBar(this))
    , mTabButtons(new QTabBar(this))
    , mPanelView(new EditorPanelView(this))
{
    setObjectName(QStringLiteral("PluginsEditorPanel"));
    resize(748, 430);
    mIconCanvas->setFixedSize(16, 16);
    // The page's help, which F1 opens from any of its controls.
    auto *titleHelp = new HelpRegionControl(this);
    titleHelp->setObjectName(QStringLiteral("TitleHelpRegion"));
    titleHelp->setControl(mTitleLabel);
    titleHelp->setUri(QStringLiteral("plugins"));
    titleHelp->setHelpIcon(true);
    mApplyButton->setObjectName(QStringLiteral("ApplyButton"));
    mRevertButton->setObjectName(QStringLiteral("RevertButton"));
    // Nothing is selected yet. DisplayPlugin enables removal once there is a plug-in, and
    // UpdateApplyButtons looks after the other two.
    mApplyButton->setEnabled(false);
    mRevertButton->setEnabled(false);
    mDeleteButton->setEnabled(false);
    // Developer mode stays off: nothing enables its button, whose Extras menu
    // would write the preference only.
    mSettingsButton->setEnabled(false);
    mSettingsButton->BuildMenu = [this] { return SettingsButton_BuildMenu(); };

    mList->setObjectName(QStringLiteral("List"));
    mList->setAccessibleName(QStringLiteral("Plugins"));
    mList->setColumnCount(1);
    mList->setHeaderHidden(true);
    mList->setDefaultRowHeight(60);
    mList->setFixedWidth(208);
    mList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row's text is the name, read by assistive tools; the painter draws the row.
    mList->GetCellTextHandler = [](const ResourcePtr &res, qint64) {
        const auto plugin = AsPlugin(res);
        return plugin ? plugin->name : QString();
    };
    mList->handlers.PaintCellText = [this](QPainter *g, int row, int, int, int, bool) { return PaintRow(g, row); };
    // Shades the rows with odd indexes. The cell's rectangle is moved to the origin before it is
    // filled, so a cell starting at y 60 is painted from y 0. The row check keeps the shading off
    // rows past the last plug-in.
    mList->handlers.PaintCellBackground = [this](QPainter *g, int row, int column) {
        if (row >= 0 && row < mList->RowCount() && row % 2 == 1)
            g->fillRect(mList->CellRect(row, column).translated(-mList->CellRect(row, column).topLeft()),
                        ColorExtensions::UIColor(1));
        return false;
    };
    // Backspace and Delete (character 127) remove the plug-in shown; other keys return false. With
    // nothing selected DeletePlugin returns at once.
    mList->handlers.KeyDown = [this](const QString &key) {
        if (key != QStringLiteral("\b") && key != QString(QChar(127)))
            return false;
        DeletePlugin(mPlugin);
        return true;
    };
    connect(mList, &SuperListBox::UserChanged, this, &PluginsEditorPanel::List_UserChanged);
    mList->setAcceptDrops(true);
    mList->viewport()->setAcceptDrops(true);
    // Drags over the list arrive at its viewport, so eventFilter watches that and not the list.
    mList->viewport()->installEventFilter(this);

    mLoadingPlacard->setObjectName(QStringLiteral("LoadingPlacard"));
    auto *placardLayout = new QHBoxLayout(mLoadingPlacard);
    placardLayout->addWidget(PanelLabels::Bold(QStringLiteral("Loading"), mLoadingPlacard));
    mLoadingPlacard->setAutoFillBackground(true);
    mLoadingPlacard->setBackgroundRole(QPalette::AlternateBase);
    // The placard is in no layout: ListDelegate places it over the list each time loading begins.
    mLoadingPlacard->hide();

    mListCaption->setFixedHeight(21);
    connect(mAddButton, &SuperSpriteButton::Action, this, &PluginsEditorPanel::PresentUploadDialog);
    // A missing menu item becomes -1, a tag that SettingsButton_MenuAction ignores.
    connect(mSettingsButton, &SuperSpriteButton::MenuAction, this,
            [this](QAction *item) { SettingsButton_MenuAction(item ? item->data().toInt() : -1); });
    // mPlugin is read when the button is pressed, so the removal concerns the plug-in shown at
    // that moment.
    connect(mDeleteButton, &SuperSpriteButton::Action, this, [this] { DeletePlugin(mPlugin); });
    connect(mApplyButton, &SuperPushButton::Pressed, this, &PluginsEditorPanel::ApplyChanges);
    connect(mRevertButton, &SuperPushButton::Pressed, this, &PluginsEditorPanel::RevertChanges);
    // A changed touched state refreshes the buttons from here, so code that calls setTouched need
    // not do it.
    connect(this, &MVEditorPanel::TouchedChanged, this, [this](bool) { UpdateApplyButtons(); });

    // The list at the left, the plug-in's view at its right, Revert and Apply below.
    QGridLayout *grid = ListPanelFrame::Lay(this, mIconCanvas, mTitleLabel, nullptr, mList,
                                            { mAddButton, mDeleteButton, mSettingsButton }, mListCaption);
    mTabButtons->setObjectName(QStringLiteral("TabButtons"));
    mTabButtons->setAccessibleName(QStringLiteral("Plugin"));
    // The positions 0, 1 and 2 are the indexes ShowTabPanel takes. Its index 100, the meta editor,
    // has no tab of its own, and "Overview" stays selected meanwhile. Changing the order here
    // means changing ShowTabPanel and DisplayPlugin as well.
    for (const char *caption : { "Overview", "Instances", "Information" })
        mTabButtons->addTab(QString::fromLatin1(caption));
    TabBarKeys::Install(mTabButtons, this);
    mTabButtons->setEnabled(false);
    mTabButtons->setExpanding(false);
    connect(mTabButtons, &QTabBar::currentChanged, this, [this](int index) { ShowTabPanel(index); });
    // From the meta editor, "Overview" (still selected) returns to the overview.
    connect(mTabButtons, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index == 0 && mShownTab == 100)
            ShowTabPanel(0);
    });
    mPanelView->setObjectName(QStringLiteral("PanelView"));
    mPanelView->setShowBorder(true);
    mPanelView->parentPanel = this;
    auto *right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(mTabButtons, 0, Qt::AlignHCenter);
    right->addWidget(mPanelView, 1);
    grid->addLayout(right, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->addLayout(ListPanelFrame::ApplyRevertRow(mRevertButton, mApplyButton), 2, 0, 1, 2);
}

PluginsEditorPanel::~PluginsEditorPanel()
{
    // The delegate is made from the same object and method as in PanelDidBecomeActive, so that it
    // names that subscription. It has to go before the panel does, or the manager could call a
    // destroyed object.
    if (ResourceManager *plugins = manager())
        plugins->Unsubscribe(ResourceManager::ResourceListDelegate::Of(this, &PluginsEditorPanel::ListDelegate));
}

PluginOverviewView *PluginsEditorPanel::overview() const
{
    return mOverview;
}

PluginInstancesPanel *PluginsEditorPanel::instances() const
{
    return mInstances;
}

PluginReadmeView *PluginsEditorPanel::readme() const
{
    return mReadme;
}

PluginMetaEditor *PluginsEditorPanel::metaEditor() const
{
    return mMetaEditor;
}

ResourceManager *PluginsEditorPanel::manager() const
{
    // Without an editor window there is no manager, so callers must check for null.
    EditorHost *host = editorWindow();
    return host ? host->plugins() : nullptr;
}

void PluginsEditorPanel::Opening()
{
    Pictures::SetPixmap(mIconCanvas, QStringLiteral("Nav_Setting_Plugins"));
    // The tab view gets the controller and the window before ShowTabPanel puts a panel into it.
    mPanelView->setMorvantis(morvantis());
    mPanelView->setEditorWindow(editorWindow());
    // Developer mode is off whenever the panel opens (the preference is written, never read).
    setDeveloperMode(false);
    ShowTabPanel(0);
    DisplayPlugin(nullptr);
    UpdateListCaption();
}

void PluginsEditorPanel::PanelDidBecomeActive()
{
    // Subscribes once, however often the panel becomes active. If there is no manager yet,
    // mSubscribed stays false and the next activation tries again.
    if (mSubscribed)
        return;
    if (ResourceManager *plugins = manager()) {
        mSubscribed = true;
        plugins->Subscribe(ResourceManager::ResourceListDelegate::Of(this, &PluginsEditorPanel::ListDelegate));
    }
}

void PluginsEditorPanel::PanelWillBecomeInactive()
{
    // Pending edits are stored without a question when the user goes to another panel.
    if (touched())
        ApplyChanges();
}

void PluginsEditorPanel::ListDelegate(qint64 code, const ResourceManager::ResourceList *resources)
{
    if (code == ResourceManager::kLoading) {
        // The placard, 120 by 60, is centred across the list with its middle a third of the way
        // down: for a list at y 40 and 390 high its top is 40 + 130 - 30 = 140.
        mLoadingPlacard->setGeometry(mList->geometry().center().x() - 60,
                                     mList->y() + mList->height() / 3 - 30, 120, 60);
        mLoadingPlacard->show();
        mLoadingPlacard->raise();
        return;
    }
    // Any code other than kLoading ends the loading state, even when no resources come with it.
    mLoadingPlacard->hide();
    if (resources && code == ResourceManager::kAdded) {
        for (const ResourcePtr &res : *resources) {
            // The row starts without text, because GetCellTextHandler takes the name from the
            // row's resource. The resource is therefore set first and the row refreshed after it.
            const int row = mList->AddRow(QString());
            mList->setRowData(row, ResourceListBox::RowResource(res));
            mList->RefreshRow(row);
        }
    } else if (resources && code == ResourceManager::kRemoved) {
        for (const ResourcePtr &res : *resources) {
            // Looked up anew for each resource, since every removed row shifts the ones below it.
            const int row = mList->RowWithResource(res);
            if (row < 0)
                continue;
            // The plug-in is dropped before its row. If removing the row changes the selection,
            // List_UserChanged then finds nothing touched and does not store a plug-in that is
            // gone.
            if (mList->selectedRow() == row || AsPlugin(res) == mPlugin)
                DisplayPlugin(nullptr);
            mList->RemoveRow(row);
        }
    } else if (resources && code == ResourceManager::kReloaded) {
        for (const ResourcePtr &res : *resources)
            mList->RefreshRowWithResource(res);
        // A reloaded plug-in without pending edits is shown as it now is.
        if (mPlugin && !touched() && resources->contains(std::static_pointer_cast<Resource>(mPlugin)))
            DisplayPlugin(mPlugin);
    }
    UpdateListCaption();
}

void PluginsEditorPanel::UpdateListCaption()
{
    const int n = mList->RowCount();
    mListCaption->setText(n == 0 ? QStringLiteral("No Plugins")
                                 : QString::number(n) + (n == 1 ? QStringLiteral(" plugin") : QStringLiteral(" plugins")));
}

bool PluginsEditorPanel::PaintRow(QPainter *g, int row)
{
    const auto plugin = AsPlugin(mList->ResourceAt(row));
    if (!plugin)
        return true;
    // Text starts at 62, so in the list's 208 pixels it may take 138 and ends at 200, 8 short of
    // the edge.
    const qint64 w = mList->width() - 70;
    // Sets size, weight and slant on each call, since the painter keeps the font of the line
    // before. The text is measured in that same font, or it would be cut at the wrong place.
    auto line = [&](const QString &text, int size, bool bold, bool italic, int baseline) {
        QFont font = g->font();
        font.setPixelSize(size);
        font.setBold(bold);
        font.setItalic(italic);
        g->setFont(font);
        const QFontMetricsF metrics(font);
        g->drawText(62, baseline,
                    StringExtensions::Truncate(text, [&](const QString &t) { return metrics.horizontalAdvance(t); }, w));
    };
    g->save();
    QColor text, ground;
    const bool selected = mList->RowSelected(row);
    mList->GetRowColors(selected, text, ground);
    // The same shade PaintCellBackground uses for these rows, so the grey below is chosen against
    // the colour really behind the text.
    if (!selected && row % 2 == 1)
        ground = ColorExtensions::UIColor(1);
    // On the selection the row's own selected text colour, as the list's rows have it.
    QPen pen = g->pen();
    if (selected) {
        pen.setColor(text);
        g->setPen(pen);
    }
    line(plugin->name, 13, true, false, 22);
    line(plugin->brief, 9, false, false, 34);
    QString third;
    // Author X with version 1.2 gives "by X (v1.2)", the author alone "by X", the version alone
    // "Version 1.2"; with neither the line stays empty.
    if (!plugin->author.isEmpty()) {
        third = QStringLiteral("by ") + plugin->author;
        if (!plugin->version.isEmpty())
            third += QStringLiteral(" (v") + plugin->version + QLatin1Char(')');
    } else if (!plugin->version.isEmpty()) {
        third = QStringLiteral("Version ") + plugin->version;
    }
    // The secondary label's grey, as dark (or light) as small text needs on the
    // row; on the selection the row's selected text colour: a grey there only
    // just reaches the contrast, and the thin italic strokes blend with the blue.
    pen.setColor(selected ? text : ColorExtensions::LegibleOn(ColorExtensions::UIColor(28), ground));
    g->setPen(pen);
    line(third, 9, false, true, 45);
    // 48 pixels with 6 above and below fill the row height of 60.
    const QRectF square(6, 6, 48, 48);
    if (!plugin->icon.isNull())
        g->drawImage(square, plugin->icon);
    else
        Pictures::Draw(g, square, QStringLiteral("Generic_Plugin"));
    g->restore();
    return true;
}

void PluginsEditorPanel::List_UserChanged()
{
    const auto selected = AsPlugin(mList->SelectedResource());
    // Choosing the shown plug-in again does nothing, so its pending edits are neither stored nor
    // redrawn.
    if (selected == mPlugin)
        return;
    // Must come before DisplayPlugin, because ApplyChanges stores whatever mPlugin holds: the
    // plug-in being left.
    if (touched())
        ApplyChanges();
    DisplayPlugin(selected);
}

void PluginsEditorPanel::DisplayPlugin(const std::shared_ptr<PluginResource> &plugin)
{
    // Set before anything else here, because ShowTabPanel, which the next lines can set off, hands
    // mPlugin to the panel it builds.
    mPlugin = plugin;
    // Only a service has instances. If this disables the tab that is selected, the tab bar moves
    // to another one, and its currentChanged runs ShowTabPanel. Of the four panel pointers below
    // at most one is set.
    mTabButtons->setTabEnabled(1, plugin && plugin->service);
    if (mOverview)
        mOverview->ShowPlugin(plugin);
    if (mInstances)
        mInstances->ShowPlugin(plugin);
    if (mReadme)
        mReadme->ShowPlugin(plugin);
    if (mMetaEditor)
        mMetaEditor->ShowPlugin(plugin);
    mDeleteButton->setEnabled(plugin != nullptr);
    mTabButtons->setEnabled(plugin != nullptr);
    if (!plugin) {
        // The tab bar is silenced and ShowTabPanel called directly. With the meta editor open the
        // bar is already at 0 and would signal no change, so the editor would stay.
        const QSignalBlocker quiet(mTabButtons);
        mTabButtons->setCurrentIndex(0);
        ShowTabPanel(0);
    }
    CheckTouched();
    // Called outright, since the edit mode, and with it the captions, may have changed while the
    // touched state did not.
    UpdateApplyButtons();
}

void PluginsEditorPanel::ShowTabPanel(int index)
{
    if (index == mShownTab)
        return;
    // From here to the end exactly one panel is built for the index; any index other than 1, 2 and
    // 100 gives the overview. Developer mode is passed to the new readme or overview here, because
    // setDeveloperMode reaches only panels that already exist.
    mShownTab = index;
    MVEditorPanel *panel = nullptr;
    if (index == 1) {
        mInstances = new PluginInstancesPanel;
        connect(mInstances, &PluginInstancesPanel::Touched, this, [this](bool value) { setTouched(value); });
        panel = mInstances;
    } else if (index == 2) {
        mReadme = new PluginReadmeView;
        connect(mReadme, &PluginReadmeView::Touched, this, [this](bool value) { setTouched(value); });
        connect(mReadme, &PluginReadmeView::UpdateApplyButtons, this, &PluginsEditorPanel::UpdateApplyButtons);
        mReadme->setDeveloperMode(mDeveloperMode);
        panel = mReadme;
    } else if (index == 100) {
        mMetaEditor = new PluginMetaEditor;
        connect(mMetaEditor, &PluginMetaEditor::Touched, this, [this](bool value) { setTouched(value); });
        panel = mMetaEditor;
    } else {
        mOverview = new PluginOverviewView;
        mOverview->setDeveloperMode(mDeveloperMode);
        // The meta editor replaces the overview without a change of tab, and only when there is a
        // plug-in to edit.
        connect(mOverview, &PluginOverviewView::BeginEdit, this, [this] {
            if (mPlugin)
                ShowTabPanel(100);
        });
        panel = mOverview;
    }
    panel->parentPanel = this;
    // The view closes the tab shown before; it is forgotten at once.
    if (index != 0)
        mOverview = nullptr;
    if (index != 1)
        mInstances = nullptr;
    if (index != 2)
        mReadme = nullptr;
    if (index != 100)
        mMetaEditor = nullptr;
    // The pointers to the other panels are already null here, so nothing called from now on can
    // reach the panel being closed.
    mPanelView->ShowPanel(panel, QVariant());
    if (index == 1)
        mInstances->ShowPlugin(mPlugin);
    else if (index == 2)
        mReadme->ShowPlugin(mPlugin);
    else if (index == 100)
        mMetaEditor->ShowPlugin(mPlugin);
    else
        mOverview->ShowPlugin(mPlugin);
    // Opening or leaving the meta editor changes editMode(), and so the captions of both buttons.
    UpdateApplyButtons();
}

void PluginsEditorPanel::CheckTouched()
{
    // Asks the plug-in and not the tab, so edits made in one tab still count as pending after a
    // change to another.
    setTouched(mPlugin && mPlugin->Touched());
}

void PluginsEditorPanel::setDeveloperMode(bool on)
{
    PreferencesModule::SetIntegerValue(QStringLiteral("PluginDeveloperMode"), on ? 1 : 0);
    mDeveloperMode = on;
    if (mReadme)
        mReadme->setDeveloperMode(on);
    if (mOverview)
        mOverview->setDeveloperMode(on);
}

QMenu *PluginsEditorPanel::SettingsButton_BuildMenu()
{
    auto *menu = new QMenu(QStringLiteral("Extras"), this);
    // A new menu is built at each call and deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *developer = menu->addAction(QStringLiteral("Developer Mode"));
    developer->setCheckable(true);
    developer->setChecked(mDeveloperMode);
    // The tag that SettingsButton_MenuAction acts on.
    developer->setData(0);
    return menu;
}

void PluginsEditorPanel::SettingsButton_MenuAction(int tag)
{
    // The opposite of the current mode goes to the preference (never read);
    // the mode itself stays off.
    if (tag == 0)
        PreferencesModule::SetIntegerValue(QStringLiteral("PluginDeveloperMode"), mDeveloperMode ? 0 : 1);
}

bool PluginsEditorPanel::editMode() const
{
    // The meta editor counts as editing for as long as it is shown, the readme tab only after its
    // editor was opened.
    return mMetaEditor || (mReadme && mReadme->editMode());
}

void PluginsEditorPanel::UpdateApplyButtons()
{
    const bool editing = editMode();
    mApplyButton->setText(editing ? QStringLiteral("Save") : QStringLiteral("Apply"));
    mRevertButton->setText(editing ? QStringLiteral("Cancel") : QStringLiteral("Revert"));
    if (editing) {
        mApplyButton->setEnabled(touched());
        mApplyButton->setDefault(touched());
        // Cancel is also the way out of an editor in which nothing was changed, so it stays
        // enabled, unlike Revert below.
        mRevertButton->setEnabled(true);
        return;
    }
    mApplyButton->setEnabled(touched());
    mApplyButton->setDefault(touched());
    mRevertButton->setEnabled(touched());
}

void PluginsEditorPanel::ApplyChanges()
{
    MVEditorPanel::ApplyChanges();
    // An own reference keeps this plug-in alive and the same until the writes end, whatever is
    // selected in the meantime.
    const std::shared_ptr<PluginResource> plugin = mPlugin;
    // The editors are closed before the check below, so edit mode ends even if there is nothing to
    // store.
    if (mReadme)
        mReadme->EditModeApply();
    if (mMetaEditor)
        ShowTabPanel(0);
    if (!plugin || !plugin->Touched())
        return;
    EditorHost *host = editorWindow();
    // The host is a plain pointer, so its object is watched and the host used in the callback only
    // while that object lives. The panel is watched separately: if it closes during the writes,
    // the device still gets its reload command, and only the refresh of buttons and row is
    // skipped.
    QPointer<QObject> device(host ? EditorHostObject(host) : nullptr);
    QPointer<PluginsEditorPanel> self(this);
    const QString name = plugin->name;
    // The edits count as stored, and the device hears of them, only once the writes succeeded.
    plugin->Store([self, device, host, plugin, name](qint64 status) {
        if (status != 0) {
            SystemHooks::Message message;
            message.icon = SystemHooks::MessageIcon::Stop;
            message.text = QStringLiteral("The plugin \"%1\" could not be stored.").arg(name);
            message.explanation = QStringLiteral("Writing its files failed with code %1; the changes are kept.")
                                      .arg(status);
            SystemHooks::ShowMessage(message);
        } else if (device) {
            if (Morvantis *controller = host->morvantis())
                controller->SendDravish(PluginInstaller::ReloadCommand(name), nullptr, QVariant(), -1);
        }
        if (self && self->mPlugin == plugin) {
            self->CheckTouched();
            self->mList->RefreshRowWithResource(plugin);
        }
    });
    // Name, brief or icon may have been edited, and the row shows them without waiting for the
    // callback.
    mList->RefreshRowWithResource(plugin);
}

void PluginsEditorPanel::RevertChanges()
{
    // Cancel in the meta editor restores the stored copy, then shows the overview.
    if (mMetaEditor && mPlugin) {
        mPlugin->Revert();
        mList->RefreshRowWithResource(mPlugin);
        ShowTabPanel(0);
        DisplayPlugin(mPlugin);
        return;
    }
    if (mReadme && mReadme->editMode()) {
        // Reverts the plug-in and reports back through Touched and UpdateApplyButtons, so nothing
        // more is done here.
        mReadme->EditModeCancel();
        return;
    }
    if (mPlugin) {
        mPlugin->Revert();
        mList->RefreshRowWithResource(mPlugin);
    }
    // Shown again after the revert, so that the open tab takes over the restored values and the
    // buttons are set anew.
    DisplayPlugin(mPlugin);
}

void PluginsEditorPanel::DeletePlugin(const std::shared_ptr<PluginResource> &plugin)
{
    if (!plugin)
        return;
    // Holding the Option key skips the question.
    if (!ModifierKeyDetector::OptionKeyDown()) {
        SystemHooks::Message message;
        message.icon = SystemHooks::MessageIcon::Stop;
        message.title = QStringLiteral("Confirm Remove");
        message.text = QStringLiteral("Are you sure you want to remove the plugin \"%1\"?").arg(plugin->name);
        message.explanation = QStringLiteral("This operation cannot be undone.");
        message.buttons = { QStringLiteral("Remove"), QStringLiteral("Cancel") };
        message.cancelButton = 1;
        // 0 is the position of "Remove" in the buttons; any other answer keeps the plug-in.
        if (SystemHooks::ShowMessage(message) != 0)
            return;
    }
    EditorHost *host = editorWindow();
    auto *plugins = host ? host->plugins() : nullptr;
    if (!plugins)
        return;
    // The callback uses the host only while its object lives. It holds nothing of the panel, which
    // may be closed by then. The list row is not removed here: ListDelegate does that on kRemoved.
    QPointer<QObject> window(EditorHostObject(host));
    const QString name = plugin->name;
    // The device drops the plug-in only once its files are gone.
    plugins->RemovePlugin(plugin, [window, host, name](qint64 status) {
        if (status != 0 || !window)
            return;
        if (Morvantis *controller = host->morvantis())
            controller->SendDravish(PluginInstaller::RemovedCommand(name), nullptr, QVariant(), -1);
    });
}

void PluginsEditorPanel::PresentUploadDialog()
{
    SystemHooks::FileChooser chooser;
    chooser.kind = SystemHooks::FileChooser::Kind::Open;
    chooser.title = QStringLiteral("Add Plugin");
    chooser.filter = QStringLiteral("Morvantis 2 Plugin File (*.m2p *.M2P)");
    // Starts in the "Plugins" folder beside the program, or in the documents folder when the first
    // gives no path. An empty answer from the dialog installs nothing.
    chooser.startFolder = FileExtensions::GetAppPeerFolderByName(QStringLiteral("Plugins"));
    if (chooser.startFolder.isEmpty())
        chooser.startFolder = FileExtensions::GetDocumentsFolder();
    const QString file = SystemHooks::ChooseFile(chooser);
    if (!file.isEmpty())
        InstallItems({ file });
}

void PluginsEditorPanel::InstallItems(const QStringList &items)
{
    for (const QString &item : items)
        PluginInstaller::Install(editorWindow(), item);
}

bool PluginsEditorPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != mList->viewport())
        return MVEditorPanel::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // One cast serves both events, since QDragEnterEvent derives from QDragMoveEvent.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        const QStringList items = LocalItems(drag->mimeData());
        if (!items.isEmpty() && FileExtensions::IsValidMorvantisPlugin(items.first()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        // True for refused drags too, which keeps the list's own drag handling from answering the
        // event again.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList items = LocalItems(drop->mimeData());
        if (items.isEmpty() || !FileExtensions::IsValidMorvantisPlugin(items.first())) {
            drop->ignore();
            return true;
        }
        // The paths are copied into the queued call, because the drop event and its data are gone
        // when it runs. The panel may be gone as well, hence the guarded pointer.
        drop->acceptProposedAction();
        // After the drop has finished: the installation asks modal questions.
        QMetaObject::invokeMethod(this, [self = QPointer<PluginsEditorPanel>(this), items] {
            if (self)
                self->InstallItems(items);
        }, Qt::QueuedConnection);
        return true;
    }
    default:
        return MVEditorPanel::eventFilter(watched, event);
    }
}
