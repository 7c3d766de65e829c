/*
 * Centres on ShowPanelByName, which both a list choice and the page's activation call to find,
 * host and remember a view. Activation rebuilds the list, subscribes to the status messages and
 * then restores the remembered view; deactivation unsubscribes and stops the current view. Status
 * messages pass through the frame gate to StatusMessage, which touches the badges only when the
 * pair in mWarningsShown changes. That pair describes the present rows, so whoever rebuilds them
 * must reset it.
 */
#include "live/status/StatusEditorPanel.h"

#include "controls/display/DarkModeCanvas.h"
#include "controls/drawing/Pictures.h"
#include "controls/help/HelpRegionControl.h"
#include "controls/lists/SuperListBox.h"
#include "device/DeviceExtensions.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/SystemStatus.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "editor/EditorHost.h"
#include "editor/panels/EditorPanelView.h"
#include "editor/panels/PanelLabels.h"
#include "live/FrameGate.h"
#include "live/modules/IOModuleViewPanel.h"
#include "live/status/ClockViewPanel.h"
#include "live/views/CPUInfoViewPanel.h"
#include "live/views/LogViewPanel.h"
#include "live/views/StatusViewPanel.h"
#include "live/views/TimecodeViewPanel.h"
#include "live/views/VariableViewPanel.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// These texts are both row names and lookup keys; sharing them keeps the list, MakeView and the
// badges in step.
const QString kCPUInfo = QStringLiteral("CPU Info");
const QString kModules = QStringLiteral("I/O Modules");
const QString kSystemLog = QStringLiteral("System Log");

bool Same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// The gate's callback ignores the message identifier, as the panel subscribes to STAT alone.
StatusEditorPanel::StatusEditorPanel(QWidget *parent)
    : MVEditorPanel(parent)
    , mSourceList(new SuperListBox(this))
    , mHost(new EditorPanelView(this))
    , mGate(new FrameGate(this, [this](quint32, const QByteArray &data) { StatusMessage(data); }))
{
    setObjectName(QStringLiteral("StatusEditorPanel"));
    resize(620, 500);
    auto *help = new HelpRegionControl(this);
    help->setObjectName(QStringLiteral("TitleHelpRegion"));
    auto *icon = new DarkModeCanvas(this);
    icon->setObjectName(QStringLiteral("IconCanvas"));
    icon->setFixedSize(16, 16);
    icon->backdrop = Pictures::Get(QStringLiteral("Nav_Live_Status"), 2.0);
    icon->setAccessibleName(QStringLiteral("Status"));
    QLabel *title = PanelLabels::Bold(QStringLiteral("System Status"), this);
    title->setObjectName(QStringLiteral("TitleLabel"));
    help->setControl(title);
    help->setUri(QStringLiteral("status"));
    help->setHelpIcon(true);
    mSourceList->setObjectName(QStringLiteral("SourceListBox"));
    mSourceList->setAccessibleName(QStringLiteral("Live views"));
    mSourceList->setHeaderHidden(true);
    mSourceList->setDefaultRowHeight(20);
    mSourceList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mSourceList->setFixedWidth(160);
    mHost->setObjectName(QStringLiteral("EditorPanel"));
    mHost->setShowBorder(true);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(12, 8, 12, 14);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(8);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(8);
    heading->addWidget(icon);
    heading->addWidget(title);
    heading->addStretch(1);
    layout->addLayout(heading, 0, 0, 1, 2);
    layout->addWidget(mSourceList, 1, 0);
    layout->addWidget(mHost, 1, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);

    connect(mSourceList, &SuperListBox::UserChanged, this, &StatusEditorPanel::SourceListBox_UserChanged);
    connect(mSourceList, &SuperListBox::ButtonAction, this, &StatusEditorPanel::SourceListBox_ButtonAction);
}

QPixmap StatusEditorPanel::WarningBadge()
{
    // Loaded on the first call and not at program start, because a QPixmap needs the GUI
    // application to exist.
    static const QPixmap badge = Pictures::Get(QStringLiteral("Bullet_Warning"), 2.0);
    return badge;
}

void StatusEditorPanel::Opening()
{
    mHost->setMorvantis(morvantis());
    mHost->parentPanel = this;
}

void StatusEditorPanel::BuildSourceList()
{
    mSourceList->DeleteAllRows();
    // New rows carry no badges. If the old pair were kept, an unchanged status would look already
    // shown and the badges would stay missing.
    mWarningsShown.reset();
    auto item = [this](const QString &name, bool popOut) {
        const int row = mSourceList->AddRow(name);
        if (popOut)
            mSourceList->ButtonAdd(row, Pictures::Get(QStringLiteral("Chevron_Gray"), this),
                                   Pictures::Get(QStringLiteral("Chevron_Normal"), this),
                                   Pictures::Get(QStringLiteral("Chevron_Gray_Dark"), this),
                                   Pictures::Get(QStringLiteral("Chevron_Normal_Dark"), this));
    };
    mSourceList->AddSection(QStringLiteral("Status"));
    item(QStringLiteral("Front Panel"), true);
    item(QStringLiteral("System Clock"), true);
    item(QStringLiteral("Timecode"), true);
    item(QStringLiteral("Variables"), true);
    mSourceList->AddSpacer();
    mSourceList->AddSection(QStringLiteral("Diagnostics"));
    item(kCPUInfo, true);
    // The module monitor has no window of its own.
    if (morvantis() && DeviceExtensions::IsMorvantis3(morvantis()->model))
        item(kModules, false);
    item(kSystemLog, true);
    // A rebuild leaves no row selected; ShowPanelByName selects one once it knows the name.
    mSourceList->setSelectedRow(-1);
}

// Names match without regard to case. An empty or unknown name gives null, which ShowPanelByName
// hands to the host as it is.
MVEditorPanel *StatusEditorPanel::MakeView(const QString &name)
{
    if (Same(name, kCPUInfo))
        return new CPUInfoViewPanel;
    if (Same(name, kModules))
        return new IOModuleViewPanel;
    if (Same(name, QStringLiteral("Front Panel")))
        return new StatusViewPanel;
    if (Same(name, QStringLiteral("System Clock")))
        return new ClockViewPanel;
    if (Same(name, kSystemLog))
        return new LogViewPanel;
    if (Same(name, QStringLiteral("Timecode")))
        return new TimecodeViewPanel;
    if (Same(name, QStringLiteral("Variables")))
        return new VariableViewPanel;
    return nullptr;
}

void StatusEditorPanel::ShowPanelByName(const QString &name)
{
    MVEditorPanel *view = nullptr;
    // mModuleView is a QPointer, so a deleted module view reads as null. In that case, or when the
    // kept one is closed, a new view is made.
    const bool modules = Same(name, kModules);
    // At most one module view: the one kept (or shown) is shown again.
    if (modules && mModuleView && !mModuleView->closed()) {
        view = mModuleView;
    } else {
        view = MakeView(name);
        if (modules) {
            view->setEditorWindow(editorWindow());
            mModuleView = view;
        }
    }
    // An empty name, as on a first visit with nothing remembered, skips the search and leaves the
    // selection alone.
    const int row = name.isEmpty() ? -1 : mSourceList->FindRowByName(name, 0);
    if (row >= 0)
        mSourceList->setSelectedRow(row);
    EditorHost *host = editorWindow();
    // Stored even when no view matches, so the next activation asks for the same name again.
    if (host)
        host->pages().lastStatusPanelName = name;
    mCurrentPanel = view;
    mHost->ShowPanel(view, QVariant());
    if (view && host) {
        // The remembered subpanel is used for one showing and then cleared, so the next view
        // chosen does not inherit it. Without a view or an editor window it is left untouched.
        view->SelectSubpanel(host->pages().lastStatusSubpanelName);
        host->pages().lastStatusSubpanelName.clear();
    }
}

void StatusEditorPanel::SourceListBox_UserChanged()
{
    ShowPanelByName(mSourceList->GetSelectedItemName());
}

void StatusEditorPanel::SourceListBox_ButtonAction(int row)
{
    Morvantis *device = morvantis();
    if (!device)
        return;
    // The row is identified by its text, so each name in the table below must match the one
    // BuildSourceList gives its row. A name not in the table, such as "I/O Modules", opens
    // nothing.
    const QString name = mSourceList->CellText(row, 0).trimmed();
    static const struct
    {
        const char *name;
        void (Morvantis::*show)();
    } kWindows[] = {
        { "Front Panel", &Morvantis::ShowFrontPanelWindow }, { "System Clock", &Morvantis::ShowSystemClockWindow },
        { "Timecode", &Morvantis::ShowTimecodeWindow },      { "Variables", &Morvantis::ShowVariablesWindow },
        { "CPU Info", &Morvantis::ShowCPUInfoWindow },       { "System Log", &Morvantis::ShowSystemLogWindow },
    };
    for (const auto &window : kWindows)
        if (Same(name, QLatin1String(window.name)))
            (device->*window.show)();
}

void StatusEditorPanel::PanelDidBecomeActive()
{
    BuildSourceList();
    if (morvantis())
        morvantis()->WebSocketObserverAdd(this, window(), { WebSocketMessages::STAT });
    // Must follow BuildSourceList, which clears the selection; in the other order the restored
    // view would have no selected row.
    ShowPanelByName(editorWindow() ? editorWindow()->pages().lastStatusPanelName : QString());
}

void StatusEditorPanel::PanelWillBecomeInactive()
{
    if (morvantis())
        morvantis()->WebSocketObserverRemove(this, { WebSocketMessages::STAT });
    // The pointer is null if the view has been deleted meanwhile, or if the last name had no view.
    if (mCurrentPanel)
        mCurrentPanel->ActivatePanel(false);
}

void StatusEditorPanel::SetBadge(const QString &rowName, bool warning)
{
    const int row = mSourceList->FindRowByName(rowName, 0);
    // A row that is not in the list is passed over, so callers need not check for it.
    if (row < 0)
        return;
    if (warning)
        mSourceList->BadgeAdd(row, WarningBadge(), true);
    else
        mSourceList->BadgeRemove(row, WarningBadge());
}

void StatusEditorPanel::WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data)
{
    // Messages without data are dropped here, before they can take the place of a real status in
    // the gate.
    if (!closed() && data)
        mGate->Take(identifier, *data);
}

void StatusEditorPanel::StatusMessage(const QByteArray &data)
{
    // Asked again because the gate can deliver later than it took the message, and the panel may
    // have closed in between.
    if (closed())
        return;
    SystemStatus status;
    status.SetStringValue(false, data);
    // Only zero or not zero counts. A mask of 4 with no alerts gives true and false, so CPU Info
    // alone is badged; a following mask of 6 gives the same pair and changes nothing.
    const std::pair<bool, bool> warnings { status.MissingProcessMask() != 0, status.logAlertCount() != 0 };
    // Each status finds the rows by their names: only a change is worth it.
    if (mWarningsShown == warnings)
        return;
    mWarningsShown = warnings;
    SetBadge(kCPUInfo, warnings.first);
    SetBadge(kSystemLog, warnings.second);
}
