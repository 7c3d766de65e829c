// The window's active state and everything that follows it, the title and
// status line, the activate pop-up, the offline shield and identify mode.
#include "editor/window/EditorWindow.h"

#include "common/files/PreferencesModule.h"
#include "common/text/StringExtensions.h"
#include "common/values/Variant.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/WindowShield.h"
#include "controls/display/DarkModeCanvas.h"
#include "controls/drawing/Pictures.h"
#include "controls/sourcelist/SourceList.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHooks.h"
#include "editor/panels/EditorPanelView.h"
#include "editor/panels/MVEditorPanel.h"
#include "editor/window/ConsoleView.h"

#include <QLabel>
#include <QMenu>

// Switches the window between active and inactive and brings all dependent parts along. A repeated
// value returns early, so neither the rebuild nor the notification happens twice.
void EditorWindow::setIsActive(bool active)
{
    if (mIsActive == active)
        return;
    mIsActive = active;
    if (active) {
        ShowConsole(PreferencesModule::BooleanValue(QStringLiteral("ConsoleVisible"), false));
        mMorvantis->activeEditorWindow = this;
    } else {
        // A live page has nothing to show without the running show.
        if (mIsLiveViewShowing)
            mEditorPanel->ShowPanel(nullptr, QVariant());
        ShowConsole(false);
        // Another window may have registered itself in the meantime; its entry must survive this
        // one's deactivation.
        if (mMorvantis->activeEditorWindow == this)
            mMorvantis->activeEditorWindow = nullptr;
    }
    // Comes after ShowConsole, because the toggle's sprites are chosen by whether the console is
    // visible.
    UpdateWindowStatus();
    BuildSourceList();
    // The selection belongs to the rows before the rebuild, so it is dropped rather than carried
    // over.
    mSelectedSourceListItem = nullptr;
    mSourceList->Rebuild();
    WarningsChangedObserversNotify();
    // Requested after BuildSourceList, so that the listings fill the list just built.
    RefreshCueStacks();
    DelegatesNotify(QVariant::fromValue<QObject *>(this), QStringLiteral("ISACTIVE_CHANGED"), active);
}

void EditorWindow::UpdateWindowStatus()
{
    if (!mMorvantis->isRealDevice) {
        // The bundle path wins over the show path. Qt replaces "[*]" with its modified mark, or
        // with nothing when the window is unmodified.
        setWindowTitle((mBundlePath.isEmpty() ? StringExtensions::PathStripTrailingSlash(mShowPath) : mBundlePath)
                       + QStringLiteral("[*]"));
        SetStatus(QStringLiteral("Document16"), QStringLiteral("Editing Offline"));
        mConsoleToggleButton->hide();
        LayoutControls();
        return;
    }
    setWindowTitle(Variant::ToString(mMorvantis->deviceName->value()) + QStringLiteral(" → ")
                   + StringExtensions::PathLeaf(mShowPath) + QStringLiteral("[*]"));
    SetStatus(mIsActive ? QStringLiteral("Bullet_Green") : QStringLiteral("Bullet_Gray"),
              mIsActive ? QStringLiteral("Active") : QStringLiteral("Not Active"));
    mConsoleToggleButton->setEnabled(mIsActive);
    // isVisibleTo tells whether the console would show along with the window, so the sprites are
    // right even before the window itself is visible.
    SetConsoleSprites(mConsole->isVisibleTo(this));
    mConsoleToggleButton->show();
    LayoutControls();
}

void EditorWindow::SetStatus(const QString &picture, const QString &text)
{
    mStatusIcon->backdrop = Pictures::Get(picture, mStatusIcon);
    mStatusIcon->darkModeBackgrop = Pictures::Get(picture + QStringLiteral("_Dark"), mStatusIcon);
    // A picture without a "_Dark" twin is used in both appearances.
    if (mStatusIcon->darkModeBackgrop.isNull())
        mStatusIcon->darkModeBackgrop = mStatusIcon->backdrop;
    mStatusIcon->update();
    mStatusLabel->setText(text);
}

void EditorWindow::HandleOnlineStatus(bool online)
{
    mOfflineWindowShield->setVisible(!online);
    if (!online) {
        // Raised above its siblings and given the focus, the shield also keeps key presses from
        // going to the control that had the focus.
        mOfflineWindowShield->raise();
        mOfflineWindowShield->setFocus();
    }
}

void EditorWindow::AskToActivateShow(const QPoint &globalPosition)
{
    // Activation is offered only on a real device and only while this show is not the active one.
    if (!mMorvantis || !mMorvantis->isRealDevice || mIsActive)
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("ActivateMenu"));
    QAction *activate = menu.addAction(QStringLiteral("Activate This Show"));
    // popUpMenuRunner, when set, stands in for the modal menu. A menu dismissed without a choice
    // returns null from exec, which matches no action.
    QAction *chosen = popUpMenuRunner ? popUpMenuRunner(&menu) : menu.exec(globalPosition);
    // Only asks for the activation; mIsActive and the display change when setIsActive is called.
    if (chosen == activate)
        EditorHooks::ActivateShow(mMorvantis.get(), StringExtensions::PathLeaf(mShowPath));
}

void EditorWindow::HandleIdentify()
{
    if (mMorvantis && mMorvantis->isRealDevice)
        EditorHooks::Identify(this, mMorvantis.get());
}
