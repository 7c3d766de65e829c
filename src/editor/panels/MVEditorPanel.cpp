/*
 * Gives editor panels a common state and life cycle, with hooks and events that do nothing until a
 * subclass overrides them. Hosts call the public Notify methods, which check the closed, suspended
 * or opened state where it matters and then call the protected event. Device and window are held
 * through guarded QObject pointers, which turn null when their objects are destroyed. Closing is
 * final: the closed state is never reset.
 */
#include "editor/panels/MVEditorPanel.h"

#include "common/DebugExtensions.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"

// QWidget::setVisible is called directly because the override would return early: a new widget
// already reports itself hidden. The explicit hide keeps Qt from showing the panel along with its
// parent.
MVEditorPanel::MVEditorPanel(QWidget *parent)
    : QWidget(parent)
{
    // Created hidden: a host shows it once it has linked and placed it.
    QWidget::setVisible(false);
}

MVEditorPanel::~MVEditorPanel() = default;

Morvantis *MVEditorPanel::morvantis() const
{
    return qobject_cast<Morvantis *>(mMorvantis.data());
}

EditorHost *MVEditorPanel::editorWindow() const
{
    return EditorHostOf(mEditorWindow);
}

template<typename Give> void MVEditorPanel::PassToControls(QObject *object, Give give)
{
    for (QObject *child : object->children()) {
        // A nested panel is skipped with its whole subtree, while other children are searched to
        // any depth. Only children present now are reached; a controller added later is not told.
        if (qobject_cast<MVEditorPanel *>(child))
            continue;
        if (auto *controller = dynamic_cast<MVController *>(child))
            give(controller);
        PassToControls(child, give);
    }
}

void MVEditorPanel::setMorvantis(Morvantis *morvantis)
{
    mMorvantis = morvantis;
    PassToControls(this, [morvantis](MVController *controller) { controller->setMorvantis(morvantis); });
}

void MVEditorPanel::setEditorWindow(EditorHost *window)
{
    mEditorWindow = EditorHostObject(window);
    PassToControls(this, [window](MVController *controller) { controller->setEditorWindow(window); });
}

void MVEditorPanel::setTouched(bool touched)
{
    if (touched == mTouched)
        return;
    // Set before the signal, so a slot that reads touched() sees the new value.
    mTouched = touched;
    emit TouchedChanged(touched);
}

void MVEditorPanel::ActivatePanel(bool) { }
void MVEditorPanel::ApplyChanges() { }
void MVEditorPanel::ClearFields() { }
void MVEditorPanel::CopyFromFields(const QVariant &) { }
void MVEditorPanel::CopyToFields(const QVariant &, bool) { }
void MVEditorPanel::SelectSubpanel(const QString &) { }

void MVEditorPanel::NotifyPanelDidBecomeActive()
{
    PanelDidBecomeActive();
}

void MVEditorPanel::NotifyPanelDidResume()
{
    PanelDidResume();
}

void MVEditorPanel::NotifyPanelWillBecomeInactive()
{
    PanelWillBecomeInactive();
}

bool MVEditorPanel::NotifyPanelWillBeSuspended()
{
    return PanelWillBeSuspended();
}

void MVEditorPanel::NotifyPanelMayLeave(std::function<void(bool)> done)
{
    if (mClosed || suspended) {
        done(true);
        return;
    }
    PanelMayLeave(std::move(done));
}

void MVEditorPanel::PanelMayLeave(std::function<void(bool)> done)
{
    done(true);
}

void MVEditorPanel::NotifyPanelMayClose(std::function<void(bool)> done)
{
    // Unlike NotifyPanelMayLeave, this also asks a suspended panel, which may still hold edits.
    if (mClosed) {
        done(true);
        return;
    }
    PanelMayClose(std::move(done));
}

void MVEditorPanel::PanelMayClose(std::function<void(bool)> done)
{
    done(true);
}

void MVEditorPanel::NotifyEmbedded()
{
    if (mOpened)
        return;
    mOpened = true;
    if (!isHidden()) {
        DebugExtensions::Assert(QStringLiteral(
            "A subclass of MVEditorPanel was visible when instantiated.  You probably need to make it not "
            "visible in the EditorWindow so it can be properly activated only after the user clicks on the "
            "corresponding navigation item."));
        emit VisibilityChanged(true);
    }
    Opening();
}

void MVEditorPanel::Close()
{
    if (mClosed)
        return;
    // Set first, so a handler run by the steps below that calls Close again returns at once.
    mClosed = true;
    setVisible(false);
    NotifyPanelWillBecomeInactive();
    deleteLater();
}

void MVEditorPanel::Refresh(bool)
{
    update();
}

void MVEditorPanel::setVisible(bool visible)
{
    // isHidden rather than isVisible: under a hidden parent a shown panel is not visible, and a
    // repeated setVisible(true) would raise the signal again.
    if (visible == !isHidden())
        return;
    emit VisibilityChanged(visible);
    QWidget::setVisible(visible);
}

void MVEditorPanel::Opening() { }
void MVEditorPanel::PanelDidBecomeActive() { }
void MVEditorPanel::PanelDidResume() { }
void MVEditorPanel::PanelWillBecomeInactive() { }

bool MVEditorPanel::PanelWillBeSuspended()
{
    // With this default PanelHostCore::Leave closes the panel instead of keeping it.
    return false;
}
