/*
 * Shows a list of settings sections beside a scrolling area that holds one page at a time, with
 * shared Apply and Revert buttons. ShowRow turns a list row into a page and ShowPage puts it on
 * display. Applying goes through the page first, if it implements ApplyRevertDelegate, and then
 * through the base class. A page may refuse; mApplyRefused carries that to ApplyBeforeLeaving,
 * which then keeps the user on the page.
 */
#include "settings/SettingsSectionPanel.h"

#include "common/DebugExtensions.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/drawing/Pictures.h"
#include "controls/help/HelpRegionControl.h"
#include "controls/lists/SuperListBox.h"
#include "editor/panels/ApplyRevertDelegate.h"
#include "editor/panels/EditorPanelScrollContainer.h"
#include "editor/panels/ListPanelFrame.h"
#include "editor/panels/PanelLabels.h"

#include <QLabel>

SettingsSectionPanel::SettingsSectionPanel(const QString &title, const QString &picture, const QString &helpTopic,
                                           SuperListModel *model, QWidget *parent)
    : MVConfigEditorPanel(parent)
    , mTitleHelpRegion(new HelpRegionControl(this))
    , mIconCanvas(new QLabel(this))
    , mTitleLabel(PanelLabels::Bold(title, this))
    , mSettingListBox(new SuperListBox(model, this))
    , mScrollView(new EditorPanelScrollContainer(this))
    , mRevertButton(new SuperPushButton(QStringLiteral("Revert"), this))
    , mApplyButton(new SuperPushButton(QStringLiteral("Apply"), this))
{
    path = QStringLiteral("/show.cfg");
    resize(620, 500);
    mIconCanvas->setFixedSize(16, 16);
    Pictures::SetPixmap(mIconCanvas, picture);
    mTitleHelpRegion->setControl(mTitleLabel);
    mTitleHelpRegion->setUri(helpTopic);
    mTitleHelpRegion->setHelpIcon(true);
    mSettingListBox->setObjectName(QStringLiteral("SettingListBox"));
    mSettingListBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mSettingListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListPanelFrame::SectionShell(this, mIconCanvas, mTitleLabel, mSettingListBox, mScrollView, mRevertButton,
                                 mApplyButton);
    mScrollView->setContentHeight(0);

    connect(mApplyButton, &SuperPushButton::Pressed, this, &SettingsSectionPanel::ApplyChanges);
    connect(mRevertButton, &SuperPushButton::Pressed, this, &SettingsSectionPanel::DoRevert);
    // The buttons follow the touched state through this signal alone; edits do not enable them
    // directly.
    connect(this, &MVEditorPanel::TouchedChanged, this, &SettingsSectionPanel::Event_TouchedChanged);
}

void SettingsSectionPanel::ConfigPanelDidBecomeActive()
{
    // The scroll view gets its context before it is told that it is active, so that the
    // notification finds it in place.
    mScrollView->setMorvantis(morvantis());
    mScrollView->setEditorWindow(editorWindow());
    mScrollView->parentPanel = this;
    mScrollView->NotifyPanelDidBecomeActive();
}

void SettingsSectionPanel::PanelWillBecomeInactive()
{
    // Pending edits are applied while the page is still active. A refusal does not stop the panel
    // from becoming inactive.
    if (touched())
        ApplyChanges();
    mScrollView->NotifyPanelWillBecomeInactive();
}

void SettingsSectionPanel::Event_TouchedChanged(bool value)
{
    mApplyButton->setEnabled(value);
    mRevertButton->setEnabled(value);
}

void SettingsSectionPanel::ApplyChanges()
{
    // Cleared on each attempt, so the flag speaks only for the latest one and an old refusal
    // cannot block leaving.
    mApplyRefused = false;
    // The cast gives null both without a page and for a page that is no delegate; either way only
    // the base class applies.
    if (auto *delegate = dynamic_cast<ApplyRevertDelegate *>(mPanel.data())) {
        // Readiness is asked only when something was touched. On refusal neither the page's
        // DoApply nor the base class runs.
        if (touched() && !delegate->ReadyToApply()) {
            mApplyRefused = true;
            return;
        }
        delegate->DoApply();
    }
    MVConfigEditorPanel::ApplyChanges();
}

void SettingsSectionPanel::DoRevert()
{
    // Without a configuration there is nothing to go back to, so the page is left alone too.
    if (!config())
        return;
    if (auto *delegate = dynamic_cast<ApplyRevertDelegate *>(mPanel.data()))
        delegate->DoRevert();
    RevertConfig();
}

void SettingsSectionPanel::CopyFromFields(const QVariant &)
{
    DebugExtensions::Assert(config() != nullptr, QStringLiteral("Can't CopyFromFields with a nil config"));
    mScrollView->NotifyCopyFromFields(QVariant());
}

void SettingsSectionPanel::CopyToFields(const QVariant &data, bool flag)
{
    mScrollView->NotifyCopyToFields(data, flag);
    // The list is rebuilt after each load, since its entries may depend on the data just copied.
    BuildSourceList();
}

// Accepts null, which ShowRow passes when no row is selected. mPanel is set first, so apply and
// revert already address the new page when PageShown runs.
void SettingsSectionPanel::ShowPage(MVEditorPanel *next)
{
    mPanel = next;
    mScrollView->ShowPanel(next, data, 0, 0);
    PageShown();
}

// Returns whether the current page may be left. It must be called before ShowRow, which overwrites
// the mLastRow needed to put the selection back.
bool SettingsSectionPanel::ApplyBeforeLeaving()
{
    if (!touched())
        return true;
    ApplyChanges();
    if (!mApplyRefused)
        return true;
    // The page keeps its edits; the list goes back to it.
    mSettingListBox->setSelectedRow(int(mLastRow));
    return false;
}

void SettingsSectionPanel::ShowRow(int row)
{
    mLastRow = row;
    // The pointer may be null, in which case no page name is kept. Otherwise it holds the name and
    // not the row number, and a negative row clears it.
    QString *remembered = RememberedPage();
    MVEditorPanel *next = nullptr;
    if (row < 0) {
        if (remembered)
            remembered->clear();
    } else {
        const QString name = mSettingListBox->CellText(row, 0);
        if (remembered)
            *remembered = name;
        next = MakePage(name);
    }
    ShowPage(next);
}
