// The panel of the show's "web/" folder, which the controller serves over
// HTTP: the folder in a file browser list, New, Delete and Refresh, and "Open
// in Browser" at the address the device serves the selected file under. Every
// change is made on the device at once by the list; nothing to apply.
#pragma once

#include "editor/panels/MVEditorPanel.h"

#include <QList>
#include <QUrl>

class HelpRegionControl;
class ListControlFillerBar;
class MVFileBrowserListBox;
class QLabel;
class QMenu;
class SuperSpriteButton;

class WebEditorPanel : public MVEditorPanel
{
    Q_OBJECT

public:
    static constexpr int kOpenInBrowser = 101;

    explicit WebEditorPanel(QWidget *parent = nullptr);

    QLabel *TitleLabel() const { return mTitleLabel; }
    MVFileBrowserListBox *ObjectList() const { return mObjectList; }
    ListControlFillerBar *ListCaption() const { return mListCaption; }
    SuperSpriteButton *NewButton() const { return mNewButton; }
    SuperSpriteButton *DeleteButton() const { return mDeleteButton; }
    SuperSpriteButton *SettingsButton() const { return mSettingsButton; }
    QLabel *IconCanvas() const { return mIconCanvas; }
    HelpRegionControl *TitleHelpRegion() const { return mTitleHelpRegion; }

    void UpdateListCaption(const QString &text);
    // The list's contextual menu: "Open in Browser", enabled with a selected row.
    void ObjectList_ConstructContextualMenu(QMenu *menu);
    bool ObjectList_ContextualMenuItemSelected(int tag);
    bool MenuEnableOpenInBrowser() const;
    QMenu *SettingsButton_BuildMenu();
    void SettingsButton_MenuAction(const QString &tag);
    // The address a row's file is served at: http://<IPv4 address>/<path below web/>;
    // empty without a dotted IPv4 address (an offline show).
    QUrl AddressOf(const QString &rowPath) const;

protected:
    void PanelDidBecomeActive() override;
    bool PanelWillBeSuspended() override;

private:
    void OpenSelectionInBrowser();
    void OpenNextAddress();

    QLabel *mIconCanvas;
    HelpRegionControl *mTitleHelpRegion;
    QLabel *mTitleLabel;
    MVFileBrowserListBox *mObjectList;
    SuperSpriteButton *mNewButton;
    SuperSpriteButton *mDeleteButton;
    SuperSpriteButton *mSettingsButton;
    ListControlFillerBar *mListCaption;
    QList<QUrl> mPendingAddresses;
};
