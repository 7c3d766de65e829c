// The preferences: one page, "Updates", with whether update checks are acted
// on ("UpdateAuto") and which track they follow ("UpdateType"), and a button
// that starts a check now. Changes go into the preferences at once; closing
// the window saves them.
#pragma once

#include "controls/actions/CommandTarget.h"

#include <QWidget>

class QAction;
class QLabel;
class QStackedWidget;
class QToolBar;
class SuperCheckbox;
class SuperPopupMenu;
class SuperPushButton;

class PreferencesWindow : public QWidget, public CommandTarget
{
    Q_OBJECT

public:
    static PreferencesWindow *instance();
    static bool isOpen();

    void ShowInFront();

    SuperCheckbox *updatesCheckbox() const { return mUpdatesCheckbox; }
    SuperPopupMenu *updatesTypeMenu() const { return mUpdatesTypeMenu; }
    SuperPushButton *checkNowButton() const { return mCheckNowButton; }
    QAction *updateItem() const { return mUpdateItem; }

    bool HandlesCommand(const QString &name) const override;
    bool RunCommand(const QString &name, int index) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    PreferencesWindow();
    void Opening();
    void ToolbarObject_Pressed(QAction *item);
    void UpdatesCheckbox_UserChanged();
    void UpdatesTypeMenu_UserChanged();
    void CheckNowButton_Pressed();

    QToolBar *mToolbar = nullptr;
    QAction *mUpdateItem = nullptr;
    QStackedWidget *mPanel = nullptr;
    SuperCheckbox *mUpdatesCheckbox = nullptr;
    SuperPopupMenu *mUpdatesTypeMenu = nullptr;
    SuperPushButton *mCheckNowButton = nullptr;
};
