// The panel behind SETTINGS > Plugins: the show's device plug-ins as a list
// (icon, name, brief, author and version), installation from a package or a
// folder (the add button, or files dropped on the list), removal, and Apply
// and Revert of the working plug-in. The plug-ins are the window's plug-in
// manager's; Apply stores through its queue and has the device reload the
// plug-in only once the writes succeeded; removal tells the device only once
// the deletions succeeded.
#pragma once

#include "editor/panels/MVEditorPanel.h"
#include "show/resources/ResourceManager.h"

#include <QPointer>
#include <memory>

class ListControlFillerBar;
class EditorPanelView;
class PluginInstancesPanel;
class PluginMetaEditor;
class PluginOverviewView;
class PluginReadmeView;
class PluginResource;
class QTabBar;
class QLabel;
class ResourceListBox;
class SuperPushButton;
class QMenu;
class SuperSpriteButton;

class PluginsEditorPanel : public MVEditorPanel
{
    Q_OBJECT

public:
    explicit PluginsEditorPanel(QWidget *parent = nullptr);
    ~PluginsEditorPanel() override;

    const std::shared_ptr<PluginResource> &shownPlugin() const { return mPlugin; }

    ResourceListBox *List() const { return mList; }
    ListControlFillerBar *PluginListCaption() const { return mListCaption; }
    QWidget *LoadingPlacard() const { return mLoadingPlacard; }
    SuperSpriteButton *PluginAddButton() const { return mAddButton; }
    SuperSpriteButton *PluginDeleteButton() const { return mDeleteButton; }
    SuperSpriteButton *PluginSettingsButton() const { return mSettingsButton; }
    SuperPushButton *ApplyButton() const { return mApplyButton; }
    SuperPushButton *RevertButton() const { return mRevertButton; }
    QTabBar *TabButtons() const { return mTabButtons; }
    EditorPanelView *PanelView() const { return mPanelView; }
    // The tab shown; none for the others.
    PluginOverviewView *overview() const;
    PluginInstancesPanel *instances() const;
    PluginReadmeView *readme() const;
    PluginMetaEditor *metaEditor() const;

    // Developer mode (the overview's edit button to the meta editor, the
    // readme's editor), off whenever the panel opens and not offered to the
    // user: its button stays disabled, and the Extras menu's "Developer Mode"
    // writes the preference only (never read). Tests set the flag here.
    void setDeveloperMode(bool on);
    bool developerMode() const { return mDeveloperMode; }
    // The settings button's menu: "Extras" holding "Developer Mode" (tag 0), checked while the mode is on.
    QMenu *SettingsButton_BuildMenu();
    void SettingsButton_MenuAction(int tag);
    // The meta editor or the readme's editor is shown: Apply and Revert read Save and Cancel.
    bool editMode() const;

    // 0 overview, 1 instances, 2 the readme, 100 the meta editor.
    void ShowTabPanel(int index);
    int shownTab() const { return mShownTab; }

    void ApplyChanges() override;
    void RevertChanges();
    void DisplayPlugin(const std::shared_ptr<PluginResource> &plugin);
    void DeletePlugin(const std::shared_ptr<PluginResource> &plugin);
    // The file chooser, then the installation of the chosen package.
    void PresentUploadDialog();
    // Each dropped local file or folder, in order.
    void InstallItems(const QStringList &items);
    // The list's selection changed by the user.
    void List_UserChanged();
    // The manager's notifications.
    void ListDelegate(qint64 code, const ResourceManager::ResourceList *resources);
    // A tab changed the working plug-in.
    void CheckTouched();

protected:
    void Opening() override;
    void PanelDidBecomeActive() override;
    // Leaving with pending changes stores them without asking.
    void PanelWillBecomeInactive() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void UpdateApplyButtons();
    void UpdateListCaption();
    bool PaintRow(QPainter *g, int row);
    ResourceManager *manager() const;

    std::shared_ptr<PluginResource> mPlugin;
    bool mSubscribed = false;

    QLabel *mIconCanvas;
    QLabel *mTitleLabel;
    SuperPushButton *mApplyButton;
    SuperPushButton *mRevertButton;
    ResourceListBox *mList;
    QWidget *mLoadingPlacard;
    SuperSpriteButton *mAddButton;
    SuperSpriteButton *mDeleteButton;
    SuperSpriteButton *mSettingsButton;
    ListControlFillerBar *mListCaption;
    QTabBar *mTabButtons;
    EditorPanelView *mPanelView;
    QPointer<PluginOverviewView> mOverview;
    QPointer<PluginInstancesPanel> mInstances;
    QPointer<PluginReadmeView> mReadme;
    QPointer<PluginMetaEditor> mMetaEditor;
    int mShownTab = -1;
    bool mDeveloperMode = false;
};
