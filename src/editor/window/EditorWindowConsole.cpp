// The console area below the panels: shown or hidden as a whole, its toggle
// button and Edit menu actions, and the window's command channel.
#include "editor/window/EditorWindow.h"

#include "common/files/PreferencesModule.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/drawing/Pictures.h"
#include "controls/splitter/SmartSplitter.h"
#include "device/controller/Morvantis.h"
#include "editor/window/ConsoleView.h"

namespace {

const QString kConsoleVisibleKey = QStringLiteral("ConsoleVisible");

void StoreConsoleVisible(bool visible)
{
    PreferencesModule::SetBooleanValue(kConsoleVisibleKey, visible);
}

} // namespace

void EditorWindow::SetConsoleSprites(bool shown)
{
    const QString name = shown ? QStringLiteral("Console_Toggle_Sprite_Selected")
                               : QStringLiteral("Console_Toggle_Sprite_Normal");
    mConsoleToggleButton->setSprite(Pictures::Get(name, this));
    mConsoleToggleButton->setDarkSprite(Pictures::Get(name + QStringLiteral("_Dark"), this));
    mConsoleShownSprite = shown;
}

void EditorWindow::ShowConsole(bool visible)
{
    // Every call runs all its steps: showing twice focuses the console twice.
    SetConsoleSprites(visible);
    const qint64 split = ConsoleSplit();
    mConsolePane->setVisible(visible);
    mSplitter->setAttachedControlNormallyVisible(mConsolePane, visible);
    // The bar comes back where it was; hidden, the panel takes the whole height.
    PlaceSplit(split);
    if (visible)
        mConsole->FocusField(-1);
}

bool EditorWindow::IsConsoleVisible() const
{
    return mConsole && mConsole->isVisibleTo(const_cast<EditorWindow *>(this));
}

void EditorWindow::ConsoleToggleButton_Action()
{
    const bool show = !mConsoleShownSprite;
    ShowConsole(show);
    StoreConsoleVisible(show);
}

bool EditorWindow::EditConsole(int kind)
{
    // A disabled toggle (an inactive or offline show) keeps the console as it is.
    const bool show = kind != 0;
    if (mConsoleToggleButton->isEnabled() && !mConsoleToggleButton->isHidden()) {
        ShowConsole(show);
        StoreConsoleVisible(show);
    }
    if (show)
        mConsole->FocusField(kind);
    return true;
}

void EditorWindow::FocusConsole(int kind)
{
    mConsole->FocusField(kind);
}

void EditorWindow::DontStealFocusFromCommandLine(Qt::FocusReason reason)
{
    // A click on the sidebar just after leaving the command input gives the
    // focus back; Tab, Shift+Tab or a shortcut goes where it says.
    if (reason != Qt::MouseFocusReason)
        return;
    const qint64 lost = mConsole->commandLostFocusTicks();
    if (lost > 0 && ConsoleView::NowTicks() - lost <= 2 && IsConsoleVisible()) {
        mConsole->FocusField(-1);
        // The sidebar's own focus event comes after this hand-back: a reader
        // would name the sidebar while the input has the keys.
        mConsole->AnnounceFocus();
    }
}

qint64 EditorWindow::commandLostFocusTicks() const
{
    return mConsole ? mConsole->commandLostFocusTicks() : 0;
}

bool EditorWindow::SendDravish(const QString &text)
{
    return mMorvantis && mMorvantis->SendDravish(text, nullptr, QVariant(), -1);
}
