// The panel of the show's sound folder "audio/": the folder in a file browser
// list, Add (a file from the computer), Delete and Refresh. Every change is
// made by the list at once; nothing to apply. An added file that meets one of
// the same name replaces it only after the user agreed.
#pragma once

#include "editor/panels/MVEditorPanel.h"

class HelpRegionControl;
class ListControlFillerBar;
class MVFileBrowserListBox;
class QLabel;
class QMenu;
class SuperSpriteButton;

class SoundsEditorPanel : public MVEditorPanel
{
    Q_OBJECT

public:
    explicit SoundsEditorPanel(QWidget *parent = nullptr);

    QLabel *TitleLabel() const { return mTitleLabel; }
    QLabel *IconCanvas() const { return mIconCanvas; }
    HelpRegionControl *TitleHelpRegion() const { return mTitleHelpRegion; }
    MVFileBrowserListBox *ObjectList() const { return mObjectList; }
    ListControlFillerBar *ListCaption() const { return mListCaption; }
    SuperSpriteButton *NewButton() const { return mNewButton; }
    SuperSpriteButton *DeleteButton() const { return mDeleteButton; }
    SuperSpriteButton *SettingsButton() const { return mSettingsButton; }

    // "no selection" for the empty text; Delete follows the selection.
    void UpdateListCaption(const QString &text);
    QMenu *SettingsButton_BuildMenu();
    void SettingsButton_MenuAction(const QString &tag);

protected:
    void PanelDidBecomeActive() override;
    bool PanelWillBeSuspended() override;

private:
    QLabel *mIconCanvas;
    QLabel *mTitleLabel;
    HelpRegionControl *mTitleHelpRegion;
    MVFileBrowserListBox *mObjectList;
    SuperSpriteButton *mNewButton;
    SuperSpriteButton *mDeleteButton;
    SuperSpriteButton *mSettingsButton;
    ListControlFillerBar *mListCaption;
};
