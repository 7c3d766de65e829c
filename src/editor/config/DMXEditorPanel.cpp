#include "editor/config/DMXEditorPanel.h"

#include "common/DebugExtensions.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/drawing/Pictures.h"
#include "controls/help/HelpRegionControl.h"
#include "controls/lists/SuperListBox.h"
#include "editor/config/DMXPlaybackEditorPanel.h"
#include "editor/config/DMXSettingsEditorPanel.h"
#include "editor/panels/ApplyRevertDelegate.h"
#include "editor/panels/EditorPanelScrollContainer.h"
#include "editor/panels/EditorPanelTable.h"
#include "editor/panels/ListPanelFrame.h"
#include "editor/panels/PanelLabels.h"
#include "show/config/ShowConfig.h"

#include <QLabel>
#include <QTimer>

DMXEditorPanel::DMXEditorPanel(QWidget *parent)
    : MVConfigEditorPanel(parent)
    , mIconCanvas(new QLabel(this))
    , mTitleHelpRegion(new HelpRegionControl(this))
    , mTitleLabel(PanelLabels::Bold(QStringLiteral("DMX Settings"), this))
    , mUniverseListBox(new SuperListBox(this))
    , mScrollView(new EditorPanelScrollContainer(this))
    , mRevertButton(new SuperPushButton(QStringLiteral("Revert"), this))
    , mApplyButton(new SuperPushButton(QStringLiteral("Apply"), this))
{
    path = QStringLiteral("/show.cfg");
    setObjectName(QStringLiteral("DMXEditorPanel"));
    resize(620, 403);

    mIconCanvas->setFixedSize(16, 16);
    Pictures::SetPixmap(mIconCanvas, QStringLiteral("Nav_Setting_DMX"));
    mTitleHelpRegion->setControl(mTitleLabel);
    mTitleHelpRegion->setUri(QStringLiteral("dmx-settings"));
    mTitleHelpRegion->setHelpIcon(true);

    mUniverseListBox->setObjectName(QStringLiteral("UniverseListBox"));
    mUniverseListBox->setAccessibleName(QStringLiteral("DMX settings pages"));
    ListPanelFrame::SectionShell(this, mIconCanvas, mTitleLabel, mUniverseListBox, mScrollView, mRevertButton,
                                 mApplyButton);

    connect(mApplyButton, &SuperPushButton::Pressed, this, &DMXEditorPanel::ApplyButton_Pressed);
    connect(mRevertButton, &SuperPushButton::Pressed, this, &DMXEditorPanel::RevertButton_Pressed);
    connect(mUniverseListBox, &SuperListBox::UserChanged, this, &DMXEditorPanel::UniverseListBox_UserChanged);
    connect(this, &MVEditorPanel::TouchedChanged, this, &DMXEditorPanel::Event_TouchedChanged);
}

void DMXEditorPanel::ConfigPanelDidBecomeActive()
{
    if (EditorHost *window = editorWindow())
        window->WarningsChangedObserverAdd(this);
    mScrollView->setMorvantis(morvantis());
    mScrollView->setEditorWindow(editorWindow());
    mScrollView->parentPanel = this;
    mScrollView->NotifyPanelDidBecomeActive();
}

void DMXEditorPanel::PanelWillBecomeInactive()
{
    if (touched())
        ApplyChanges();
    mScrollView->NotifyPanelWillBecomeInactive();
    if (EditorHost *window = editorWindow())
        window->WarningsChangedObserverRemove(this);
    mWarningsKnown = false;
}

void DMXEditorPanel::Event_TouchedChanged(bool value)
{
    mApplyButton->setEnabled(value);
    mRevertButton->setEnabled(value);
}

void DMXEditorPanel::resizeEvent(QResizeEvent *event)
{
    MVConfigEditorPanel::resizeEvent(event);
    AdjustLayout();
}

void DMXEditorPanel::ApplyButton_Pressed()
{
    ApplyChanges();
}

void DMXEditorPanel::RevertButton_Pressed()
{
    if (!config())
        return;
    if (auto *delegate = dynamic_cast<ApplyRevertDelegate *>(mPanel.data()))
        delegate->DoRevert();
    RevertConfig();
}

void DMXEditorPanel::UniverseListBox_UserChanged()
{
    int section = -1, item = -1;
    mUniverseListBox->GetSectionedSelection(section, item);
    if (EditorHost *window = editorWindow()) {
        window->pages().lastDMXSection = section;
        window->pages().lastDMXItem = item;
    }
    SelectItem(section, item);
}

void DMXEditorPanel::ApplyChanges()
{
    BuildSourceList();
    if (auto *delegate = dynamic_cast<ApplyRevertDelegate *>(mPanel.data()))
        delegate->DoApply();
    MVConfigEditorPanel::ApplyChanges();
}

void DMXEditorPanel::CopyFromFields(const QVariant &)
{
    DebugExtensions::Assert(config() != nullptr, QStringLiteral("Can't CopyFromFields with a nil config"));
    mScrollView->NotifyCopyFromFields(QVariant());
}

void DMXEditorPanel::CopyToFields(const QVariant &data, bool flag)
{
    mScrollView->NotifyCopyToFields(data, flag);
    BuildSourceList();
}

void DMXEditorPanel::WarningsChanged(quint32 flags)
{
    const bool warning = (flags & EditorHost::kChannelWarning) != 0;
    // Live, every status of the controller brings a notice: one that changes
    // no warning of this list leaves its rows, and what readers hold of them.
    if (mWarningsKnown && warning == mChannelWarning)
        return;
    mWarningsKnown = true;
    mChannelWarning = warning;
    BuildSourceList();
}

void DMXEditorPanel::BuildSourceList()
{
    ShowConfig *tree = config();
    if (!tree)
        return;
    int section = -1, item = -1;
    EditorHost *window = editorWindow();
    if (window && window->pages().lastDMXSection != -1) {
        section = int(window->pages().lastDMXSection);
        item = int(window->pages().lastDMXItem);
    } else {
        mUniverseListBox->GetSectionedSelection(section, item);
    }
    const int scroll = mUniverseListBox->scrollPosition();
    mUniverseListBox->DeleteAllRows();
    mUniverseListBox->AddSection(QStringLiteral("Setup"));
    mUniverseListBox->AddRow(QStringLiteral("  Resources"));
    mUniverseListBox->AddRow(QStringLiteral("  Universe Patch"));
    mUniverseListBox->AddRow(QStringLiteral("  Fixture Patch"));
    mUniverseListBox->AddSpacer();
    mUniverseListBox->AddSection(QStringLiteral("Playbacks"));
    // A hand-edited count cannot make the list endless.
    const qint64 count = qMin(tree->GetIntValue(QStringLiteral("dmx,playbackCount"), -1),
                              LibConfig::Config::kMaxListElements);
    for (qint64 n = 1; n <= count; ++n) {
        const QString name = tree->GetStringValue(QStringLiteral("dmx,playbacks,%1,name").arg(n - 1), QString());
        mUniverseListBox->AddRow(name.isEmpty() ? QStringLiteral("  %1").arg(n)
                                                : QStringLiteral("  %1 - %2").arg(n).arg(name));
    }
    if (mChannelWarning) {
        const int row = mUniverseListBox->FindRowByName(QStringLiteral("Universe Patch"), 0);
        if (row >= 0)
            mUniverseListBox->BadgeAdd(row, Pictures::Get(QStringLiteral("Bullet_Warning"), this), true);
    }
    mUniverseListBox->setScrollPosition(scroll);
    mUniverseListBox->SetSectionedSelection(section, item);
    if (!mScrollView->currentPanel() && section != -1) {
        mSelectLaterSection = section;
        mSelectLaterItem = item;
        // One pending call at most; it opens the latest position.
        if (!mSelectLaterPending) {
            mSelectLaterPending = true;
            QTimer::singleShot(1, this, &DMXEditorPanel::SelectLaterCallback);
        }
    }
}

void DMXEditorPanel::SelectLaterCallback()
{
    mSelectLaterPending = false;
    SelectItem(mSelectLaterSection, mSelectLaterItem);
}

void DMXEditorPanel::SelectItem(qint64 section, qint64 item)
{
    mResizePanel = false;
    MVEditorPanel *next = nullptr;
    QVariant data;
    if (section == 0 && item == 0) {
        next = new DMXSettingsEditorPanel;
    } else if (section == 0 && item == 1) {
        next = EditorPanelTable::Shared().Make(QStringLiteral("DMXUniversesEditorPanel"));
        mResizePanel = true;
    } else if (section == 0 && item == 2) {
        next = EditorPanelTable::Shared().Make(QStringLiteral("DMXFixtureEditorPanel"));
        if (next)
            next->setEditorWindow(editorWindow());
        mResizePanel = true;
    } else if (section == 1 && item >= 0) {
        next = new DMXPlaybackEditorPanel;
        data = item;
    }
    mScrollView->ShowPanel(next, data, 0, 0);
    if (next && !next->parent()) {
        // The old page's leave (its apply rebuilds the list) started another
        // show, which took the view: this page was never placed, and nothing
        // else would delete it.
        delete next;
    }
    mPanel = mScrollView->currentPanel();
    AdjustLayout();
}

void DMXEditorPanel::AdjustLayout()
{
    if (!mResizePanel || !mPanel)
        return;
    const int height = qMax(200, mScrollView->height() - 16);
    mPanel->resize(mPanel->width(), height);
    mScrollView->setContentHeight(height);
}
