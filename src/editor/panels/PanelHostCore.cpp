/*
 * Swaps the one panel a host shows, and copes with handlers that ask for another panel in the
 * middle of a swap. Show leaves the old panel, places the new one, then resumes or activates it,
 * and these steps can run panel code that calls Show again. The generation number tells an outer
 * call that a later one has taken over, and mArriving holds the panel being announced until it
 * becomes current.
 */
#include "editor/panels/PanelHostCore.h"

#include "common/DebugExtensions.h"
#include "common/values/Variant.h"
#include "editor/panels/MVEditorPanel.h"

bool PanelHostCore::SameData(const QVariant &a, const QVariant &b)
{
    const bool aText = a.metaType().id() == QMetaType::QString;
    const bool bText = b.metaType().id() == QMetaType::QString;
    // Strings match without regard to case: showing the current panel for "main" when its data is
    // "Main" changes nothing.
    if (aText && bText)
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
    return Variant::Equals(a, b);
}

void PanelHostCore::Link(MVEditorPanel *panel, const Links &links)
{
    if (!panel->morvantis())
        panel->setMorvantis(links.morvantis);
    if (!panel->editorWindow())
        panel->setEditorWindow(links.editorWindow);
    if (!panel->parentPanel)
        panel->parentPanel = links.parentPanel;
}

void PanelHostCore::Leave(MVEditorPanel *panel)
{
    if (!panel || panel->closed() || panel->suspended)
        return;
    if (panel->NotifyPanelWillBeSuspended()) {
        panel->setVisible(false);
        panel->suspended = true;
    } else {
        panel->Close();
    }
}

MVEditorPanel *PanelHostCore::current() const
{
    return mCurrent.data();
}

void PanelHostCore::Show(MVEditorPanel *panel, const QVariant &data, const Place &place)
{
    if (!mArriving && panel == mCurrent.data() && (!panel || SameData(data, panel->data)))
        return;
    const quint64 generation = ++mGeneration;
    // A show that starts while another is announcing its panel leaves that one.
    Leave(mArriving ? mArriving.data() : mCurrent.data());
    // Leaving may have started another Show, which has already set the state; going on would
    // overwrite its result.
    if (generation != mGeneration)
        return;
    mArriving = nullptr;
    if (!panel) {
        mCurrent = nullptr;
        return;
    }
    // Leave may just have closed this very panel, if it was asked for again with other data and
    // did not agree to be suspended.
    if (panel->closed()) {
        DebugExtensions::Log(QStringLiteral("ShowPanel: a closed panel (%1) is not shown again")
                                 .arg(QString::fromLatin1(panel->metaObject()->className())));
        mCurrent = nullptr;
        return;
    }
    mArriving = panel;
    panel->setVisible(false);
    place(panel);
    panel->setVisible(true);
    if (panel->suspended) {
        // Cleared before the call because Leave passes over suspended panels, and a Show started
        // by the resume handler must be able to leave this one.
        panel->suspended = false;
        panel->NotifyPanelDidResume();
    } else {
        panel->data = data;
        panel->NotifyPanelDidBecomeActive();
        if (generation == mGeneration && mArriving == panel)
            panel->CopyToFields(data, false);
    }
    if (generation != mGeneration)
        return;
    mArriving = nullptr;
    // Until here current() and the forwards still go by the previous value.
    mCurrent = panel;
}

void PanelHostCore::ForwardCopyFromFields(const QVariant &data) const
{
    if (mCurrent)
        mCurrent->CopyFromFields(data);
}

void PanelHostCore::ForwardCopyToFields(const QVariant &data, bool flag) const
{
    if (mCurrent)
        mCurrent->CopyToFields(data, flag);
}

void PanelHostCore::ForwardDidBecomeActive() const
{
    if (mCurrent)
        mCurrent->NotifyPanelDidBecomeActive();
}

void PanelHostCore::ForwardWillBecomeInactive() const
{
    if (mCurrent)
        mCurrent->NotifyPanelWillBecomeInactive();
}
