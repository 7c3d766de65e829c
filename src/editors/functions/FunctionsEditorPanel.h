// The panel of the show's functions ("functions/") or, in event-handler mode,
// its event handlers ("handlers/", grouped under their plug-ins): the folder
// as a list above, the selected function's code below. Edits go straight into
// the shown FunctionResource; Apply stores it through the window's queue and,
// once the file work succeeded, has the device reload it. A failed write or
// deletion says so, names the function and the code, and keeps the edits.
#pragma once

#include "editor/panels/MVEditorPanel.h"
#include "show/resources/ResourceManager.h"

#include <QJsonObject>
#include <memory>
#include <vector>

class DravishDisplay;
class FunctionListModel;
class FunctionResource;
class HelpRegionControl;
class ListControlFillerBar;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;
class ResourceListBox;
class SmartSplitter;
class SuperPopupMenu;
class SuperPushButton;
class SuperSpriteButton;
class SuperTextArea;

class FunctionsEditorPanel : public MVEditorPanel
{
    Q_OBJECT

public:
    enum SettingsTag { kDuplicate = 0, kRefresh = 1 };

    explicit FunctionsEditorPanel(bool eventMode, QWidget *parent = nullptr);
    ~FunctionsEditorPanel() override;

    bool eventMode() const { return mEventMode; }
    const std::shared_ptr<FunctionResource> &shownFunction() const { return mFunction; }
    FunctionListModel *listModel() const { return mListModel; }
    QString rootPath() const;
    ResourceManager *resourceManager() const;
    ResourceManager *pluginManager() const;

    // --- controls
    QLabel *TitleLabel() const { return mTitleLabel; }
    QLabel *IconCanvas() const { return mIconCanvas; }
    HelpRegionControl *TitleHelpRegion() const { return mTitleHelpRegion; }
    SuperPushButton *ApplyButton() const { return mApplyButton; }
    SuperPushButton *RevertButton() const { return mRevertButton; }
    SuperSpriteButton *NewButton() const { return mNewButton; }
    SuperSpriteButton *DeleteButton() const { return mDeleteButton; }
    SuperSpriteButton *SettingsButton() const { return mSettingsButton; }
    ListControlFillerBar *ListCaption() const { return mListCaption; }
    ResourceListBox *List() const { return mList; }
    SmartSplitter *Splitter() const { return mSplitter; }
    QLabel *CodeHeaderLabel() const { return mCodeHeaderLabel; }
    QLabel *CodeFooterLabel() const { return mCodeFooterLabel; }
    SuperTextArea *CodeField() const { return mCodeField; }
    SuperPopupMenu *LanguageMenu() const { return mLanguageMenu; }
    DravishDisplay *ScriptDisplay() const { return mScriptDisplay; }
    QPushButton *InsertFunctionButton() const { return mInsertFunctionButton; }
    QWidget *LoadingPlacard() const { return mLoadingPlacard; }

    // --- what the user does
    void DisplayFunction(const std::shared_ptr<FunctionResource> &function);
    void UpdateFunctionHeader(const FunctionResource *function);
    void ApplyChanges() override;
    void CheckTouched();
    void RevertChanges();
    void DeleteFunction(const std::shared_ptr<FunctionResource> &function);
    void CreateNewFunction(int kind);
    void CreateNewEvent();
    void DuplicateShowDialog();
    void DuplicateFunctionHandler(const QString &oldName, const QString &newName);
    void OpenInsertFunctionDialog();
    void AddFunction(const QJsonObject &description, const QString &module);
    void AddText(const QString &text);
    void AddEventHandler(const QJsonObject &description, const QString &module);
    bool DoesFunctionNameExist(const QString &name, int exceptRow) const;
    void NotifyFunctionAdded(const QString &className, const QString &name);
    void NotifyFunctionRemoved(const QString &className, const QString &name);

    QMenu *SettingsButton_BuildMenu();
    void SettingsButton_MenuAction(int tag);
    bool TitleHelpRegion_InternalLink(const QString &link);
    bool List_ValidateCell(int row, int column, const QString &text);
    bool List_CellKeyDown(int row, int column, const QString &key);
    void List_CellAction(int row, int column);
    bool List_KeyDown(const QString &key);
    void List_DoublePressed();
    void List_UserChanged();
    // The File menu's New item.
    QString fileNewText() const;
    void _FileNew_Action();

protected:
    void Opening() override;
    void PanelDidBecomeActive() override;
    void PanelWillBecomeInactive() override;

private:
    void Event_TouchedChanged(bool touched);
    void CodeField_TextChanged();
    void CodeField_SelectionChanged();
    void LanguageMenu_UserChanged();
    void InsertAtSelection(const QString &text);
    void ShowFailure(const QString &name, qint64 status, const QString &what);
    // Queues the function's store; its notices follow a store that succeeded.
    void StoreFunction(const std::shared_ptr<FunctionResource> &function);
    void SetPlacardVisible(bool visible);
    // The notice may go out only for names that cannot break out of the quoted call.
    bool MayNotify(const QString &className, const QString &name) const;
    // Made here and never stored (nor queued to be): its deletion only unlists it.
    bool NeverStored(const std::shared_ptr<FunctionResource> &function) const;
    void SetNeverStored(const std::shared_ptr<FunctionResource> &function, bool never);

    bool mEventMode;
    std::shared_ptr<FunctionResource> mFunction;
    std::vector<std::weak_ptr<FunctionResource>> mNeverStored;
    QString mOriginalFunctionName;
    bool mCodeFocused = false;

    QLabel *mIconCanvas;
    QLabel *mTitleLabel;
    HelpRegionControl *mTitleHelpRegion;
    SuperPushButton *mApplyButton;
    SuperPushButton *mRevertButton;
    SuperSpriteButton *mNewButton;
    SuperSpriteButton *mDeleteButton;
    SuperSpriteButton *mSettingsButton;
    ListControlFillerBar *mListCaption;
    ResourceListBox *mList;
    SmartSplitter *mSplitter;
    QLabel *mCodeHeaderLabel;
    QLabel *mCodeFooterLabel;
    SuperTextArea *mCodeField;
    SuperPopupMenu *mLanguageMenu;
    DravishDisplay *mScriptDisplay;
    QPushButton *mInsertFunctionButton;
    QWidget *mLoadingPlacard;
    FunctionListModel *mListModel;
};
