/*
 * Shows the zones under "presets/" and keeps the rows in step with the device. RefreshListing
 * clears each row's visited flag and asks for the folder; entries mark or add rows, and the end of
 * the listing removes the rows not seen. RefreshDirtyZones then works through the rows one request
 * at a time, first a zone's folder for its preset count, then its record for playback and
 * channels, and a finished answer calls it again. Answers are told apart by the user data of the
 * request. Creating or deleting a zone ends in a new RefreshListing.
 */
#include "editors/capture/ZoneListPanel.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "common/files/FileExtensions.h"
#include "common/text/StringConversions.h"
#include "common/text/StringExtensions.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/deviceviews/StatusWheel.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/drawing/Pictures.h"
#include "controls/help/HelpRegionControl.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"
#include "editor/dialogs/NewCueStackWindow.h"
#include "editor/lists/MVResourceListRowData.h"
#include "editor/panels/ListPanelFrame.h"
#include "editor/panels/PanelLabels.h"
#include "editors/capture/ZoneListBox.h"
#include "editors/capture/ZoneListModel.h"
#include "show/async/AsyncItem.h"
#include "show/records/ZoneResource.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kPresetsFolder = QStringLiteral("presets/");
const QString kLoadZones = QStringLiteral("LOAD ZONES");

// The path's part after "presets/", letter case ignored there; none outside it.
std::optional<QString> BelowPresets(const QString &path)
{
    // The prefix is 8 characters, so "Presets/Stage/" gives "Stage/" and "presets/" itself gives
    // an empty string, which is not the same as none.
    if (path.left(kPresetsFolder.size()).compare(kPresetsFolder, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return path.mid(kPresetsFolder.size());
}

// The user data of one zone folder's listing: its kind and the zone's name,
// so that a failed listing names its row.
QVariant ZoneListingData(const QString &name)
{
    return QVariantList { ZoneListPanel::kZoneListing, name };
}

// Anything that is not a list of two starting with the zone-listing kind belongs to another
// request, and gives none.
std::optional<QString> ZoneOfListing(const QVariant &userData)
{
    const QVariantList parts = userData.toList();
    if (userData.typeId() != QMetaType::QVariantList || parts.size() != 2
        || parts.at(0).toLongLong() != ZoneListPanel::kZoneListing)
        return std::nullopt;
    return parts.at(1).toString();
}

// The type is tested first because toLongLong also converts text: the record read of a zone named
// "2" carries that string and must not pass for a listing kind.
bool IsKind(const QVariant &userData, qint64 kind)
{
    return (userData.typeId() == QMetaType::LongLong || userData.typeId() == QMetaType::Int)
        && userData.toLongLong() == kind;
}

} // namespace

ZoneListPanel::ZoneListPanel(QWidget *parent)
    : MVEditorPanel(parent)
    , mIconCanvas(new QLabel(this))
    , mTitleLabel(PanelLabels::Bold(QStringLiteral("Zone List"), this))
    , mTitleHelpRegion(new HelpRegionControl(this))
    , mLoadIndicator(new StatusWheel(this))
    , mObjectList(new ZoneListBox(this))
    , mNewButton(ListPanelFrame::Button(QStringLiteral("List_Add_Sprite"), QStringLiteral("NewButton"), this))
    , mDeleteButton(ListPanelFrame::Button(QStringLiteral("List_Remove_Sprite"), QStringLiteral("DeleteButton"), this))
    , mSettingsButton(
          ListPanelFrame::Button(QStringLiteral("List_Settings_Sprite"), QStringLiteral("SettingsButton"), this))
    , mListCaption(new ListControlFillerBar(this))
{
    setObjectName(QStringLiteral("ZoneListPanel"));
    resize(620, 500);
    mIconCanvas->setFixedSize(16, 16);
    Pictures::SetPixmap(mIconCanvas, QStringLiteral("Nav_Resource_Zones"));
    mTitleHelpRegion->setControl(mTitleLabel);
    mTitleHelpRegion->setUri(QStringLiteral("zones"));
    mTitleHelpRegion->setHelpIcon(true);
    mLoadIndicator->setFixedSize(16, 16);
    mLoadIndicator->setAccessibleName(QStringLiteral("Loading zones"));
    mLoadIndicator->hide();

    mObjectList->setObjectName(QStringLiteral("ObjectList"));
    mObjectList->setAccessibleName(QStringLiteral("Zones"));
    mObjectList->setColumnWidths(QStringLiteral("20%,64,64,*"));
    mObjectList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mObjectList->setSortingEnabled(true);
    mObjectList->setSortedColumn(-1);
    mSettingsButton->setEnabled(false);

    mNewButton->setAccessibleName(QStringLiteral("New Zone"));
    mDeleteButton->setAccessibleName(QStringLiteral("Delete Zone"));
    mSettingsButton->setAccessibleName(QStringLiteral("Extras"));
    ListPanelFrame::Lay(this, mIconCanvas, mTitleLabel, mLoadIndicator, mObjectList,
                        { mNewButton, mDeleteButton, mSettingsButton }, mListCaption);

    connect(mNewButton, &SuperSpriteButton::Action, this, &ZoneListPanel::DoNewZone);
    connect(mDeleteButton, &SuperSpriteButton::Action, this, &ZoneListPanel::DeleteSelectedZone);
    connect(mObjectList, &SuperListBox::UserChanged, this, &ZoneListPanel::EnableControls);
    connect(mObjectList, &SuperListBox::SelectionChanged, this, &ZoneListPanel::EnableControls);
    connect(mObjectList, &SuperListBox::DoublePressed, this, &ZoneListPanel::ObjectList_DoublePressed);
    UpdateListCaption();
    EnableControls();
}

ZoneListPanel::~ZoneListPanel() = default;

ZoneListModel *ZoneListPanel::zones() const
{
    return mObjectList->zones();
}

// ---- Activation

void ZoneListPanel::PanelDidBecomeActive()
{
    RefreshListing();
    EnableControls();
}

void ZoneListPanel::PanelDidResume()
{
    RefreshListing();
}

void ZoneListPanel::EnableControls()
{
    mNewButton->setEnabled(true);
    mDeleteButton->setEnabled(mObjectList->selectedRow() >= 0);
}

void ZoneListPanel::UpdateListCaption()
{
    const int rows = zones()->RowCount();
    if (rows == 0)
        mListCaption->setText(QStringLiteral("No Zones (Click \"+\" to add a new Zone)"));
    else
        mListCaption->setText(QString::number(rows) + (rows == 1 ? QStringLiteral(" zone") : QStringLiteral(" zones")));
}

void ZoneListPanel::UpdateLoadIndicator()
{
    mLoadIndicator->setVisible(busy());
}

// The badge list is set on each call, so a row that has become readable loses its warning.
void ZoneListPanel::RedrawRow(int row)
{
    zones()->RefreshRow(row);
    const ZoneListRowDataRef zone = zones()->Zone(row);
    const QPixmap warning = Pictures::Get(QStringLiteral("Bullet_Warning"), this);
    mObjectList->setBadgeList(row, zone && zone->unreadable ? QList<QPixmap> { warning } : QList<QPixmap>());
}

// ---- Listing: mark and sweep

void ZoneListPanel::RefreshListing()
{
    EditorHost *window = editorWindow();
    if (!window)
        return;
    // Only the flag is cleared here. Rows go in the sweep at the listing's end, so a listing that
    // fails or does not start removes none, and known zones keep showing their values while they
    // are read again.
    for (int row = 0; row < zones()->RowCount(); ++row)
        if (const ZoneListRowDataRef zone = zones()->Zone(row))
            zone->visited = false;
    mListing = window->GetDirectoryListingFromPath(kPresetsFolder, this, kPresetsListing);
    UpdateLoadIndicator();
}

void ZoneListPanel::FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &, qint64, bool isFolder,
                                              const QVariant &userData)
{
    // Answers can still arrive after the panel has closed and are dropped.
    if (closed())
        return;
    if (IsKind(userData, kPresetsListing))
        ReceivePresetsDirectoryItem(ResourceListing::IsListingEnd(name, isFolder) ? QString() : name, isFolder);
    else if (const std::optional<QString> zone = ZoneOfListing(userData))
        ReceiveZoneDirectoryItem(*zone, ResourceListing::IsListingEnd(name, isFolder) ? QString() : name);
}

// Only an empty path with isFolder false ends the listing. The sweep comes before the chain
// starts, so no request is spent on a zone that is gone.
void ZoneListPanel::ReceivePresetsDirectoryItem(const QString &path, bool isFolder)
{
    if (path.isEmpty()) {
        if (!isFolder) {
            mListing = false;
            RemoveUnvisitedZones();
            RefreshDirtyZones();
            UpdateListCaption();
        }
        return;
    }
    const std::optional<QString> rest = BelowPresets(path);
    if (!rest || rest->isEmpty() || !isFolder)
        return;
    // "presets/Stage/" gives the zone Stage, while "presets/Stage/Old/" leaves "Stage/Old" and is
    // dropped.
    const QString zone = StringExtensions::PathStripTrailingSlash(*rest);
    // A folder below a zone's folder is no zone.
    if (zone.isEmpty() || zone.contains(QLatin1Char('/')))
        return;
    VisitZone(path, zone);
}

void ZoneListPanel::VisitZone(const QString &path, const QString &name)
{
    const ZoneListRowDataRef zone = zones()->ZoneNamed(name);
    if (!zone) {
        AddZone(path, name);
        return;
    }
    // The loading flag is left alone, so the old values stay on screen until the new ones arrive.
    zone->dirtyDirectory = zone->dirtyConfig = zone->visited = true;
}

void ZoneListPanel::AddZone(const QString &path, const QString &name)
{
    const int row = zones()->AddZone(path, name);
    RedrawRow(row);
    if (EditorHost *window = editorWindow())
        window->RefreshCueStacks();
}

void ZoneListPanel::RemoveUnvisitedZones()
{
    // Counting down keeps the rows still to be tested at their numbers when one is removed.
    for (int row = zones()->RowCount() - 1; row >= 0; --row) {
        const ZoneListRowDataRef zone = zones()->Zone(row);
        if (!zone || !zone->visited)
            mObjectList->RemoveRow(row);
    }
    UpdateListCaption();
    EnableControls();
}

int ZoneListPanel::GetRowForZoneName(const QString &name) const
{
    return zones()->RowForZoneName(name);
}

// Only marks the row and greys it; the request goes out when RefreshDirtyZones next runs.
// RowForZoneName finds only rows that have a record, so the record below is not null.
void ZoneListPanel::MarkZoneDirty(const QString &zoneName)
{
    const int row = GetRowForZoneName(zoneName);
    if (row < 0)
        return;
    const ZoneListRowDataRef zone = zones()->Zone(row);
    zone->dirtyConfig = zone->dirtyDirectory = zone->loading = true;
    RedrawRow(row);
}

// ---- The chain: one zone folder listing or zone record read at a time

void ZoneListPanel::RefreshDirtyZones()
{
    EditorHost *window = editorWindow();
    // A new turn number makes timers and request returns of earlier turns stale, as ChainRequested
    // compares against it.
    ++mChainTurn;
    mChainBusy = false;
    for (int row = 0; window && row < zones()->RowCount(); ++row) {
        const ZoneListRowDataRef zone = zones()->Zone(row);
        if (!zone)
            continue;
        const QString folder = kPresetsFolder + zone->name + QLatin1Char('/');
        // The folder comes before the record. A row's flags have to be cleared before the chain is
        // called again, or the loop stops at the same row and repeats its request.
        if (zone->dirtyDirectory) {
            const quint64 turn = ++mChainTurn;
            ChainRequested(turn, window->GetDirectoryListingFromPath(folder, this, ZoneListingData(zone->name)));
            break;
        }
        if (zone->dirtyConfig) {
            auto record = std::make_shared<ZoneResource>(-1);
            record->resID = 0;
            record->directory = folder;
            const quint64 turn = ++mChainTurn;
            ChainRequested(turn, window->RequestLoadResource(record, this, zone->name));
            break;
        }
    }
    UpdateLoadIndicator();
}

// The turn tells whether the chain has moved since the request was made. If request 6 is answered
// before the call returns, the answer's RefreshDirtyZones has raised mChainTurn past 6, and
// touching mChainBusy here would spoil the state of the newer request.
void ZoneListPanel::ChainRequested(quint64 turn, bool started)
{
    // An answer given inside the request has moved the chain on already.
    if (turn != mChainTurn)
        return;
    mChainBusy = true;
    if (started)
        return;
    // A request that did not start may still be answered on the next turn (an
    // offline file that is missing); without an answer by then the chain ends.
    QTimer::singleShot(0, this, [this, turn] {
        if (turn != mChainTurn)
            return;
        mChainBusy = false;
        UpdateLoadIndicator();
    });
}

void ZoneListPanel::ReceiveZoneDirectoryItem(const QString &zoneName, const QString &path)
{
    // The end of the folder's listing moves the chain on, usually to the record of the same zone.
    if (path.isEmpty()) {
        RefreshDirtyZones();
        return;
    }
    const std::optional<QString> rest = BelowPresets(path);
    if (!rest)
        return;
    // The folder part must be the zone itself: "Stage/" and "Stage/Intro.preset" both give
    // "Stage", but "Stage/Old/" gives "Stage/Old" and is passed over.
    const int slash = int(rest->lastIndexOf(QLatin1Char('/')));
    const QString folder = slash < 0 ? QString() : rest->left(slash);
    if (folder.compare(zoneName, Qt::CaseInsensitive) != 0)
        return;
    const ZoneListRowDataRef zone = zones()->ZoneNamed(folder);
    if (!zone)
        return;
    if (StringExtensions::PathIsDirectory(*rest)) {
        // The zone's own folder comes first: the count starts again.
        zone->presets = 0;
        // This is what lets RefreshDirtyZones go on to the record. The count is not drawn yet; the
        // row is redrawn when the answer for the record is in.
        zone->dirtyDirectory = false;
        return;
    }
    if (StringExtensions::PathExtension(StringExtensions::PathLeaf(*rest)).compare(QStringLiteral("preset"),
                                                                                  Qt::CaseInsensitive) == 0)
        ++zone->presets;
}

void ZoneListPanel::FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData)
{
    if (closed())
        return;
    const auto record = std::dynamic_pointer_cast<ZoneResource>(object.value<MVWebDAVRecordPtr>());
    if (!record || userData.typeId() != QMetaType::QString)
        return;
    // Found by name rather than by row number, because rows may have been added, removed or sorted
    // since the request.
    const int row = GetRowForZoneName(userData.toString());
    const ZoneListRowDataRef zone = zones()->Zone(row);
    if (!zone) {
        mChainBusy = false;
        UpdateLoadIndicator();
        return;
    }
    // The record counts playbacks from 0 and the list from 1, so index 0 shows as 1.
    zone->playback = qint64(record->playbackIndex) + 1;
    zone->channels = StringConversions::GroupString(record->mask, 1);
    zone->dirtyConfig = false;
    zone->loading = false;
    // A record that arrived but is not valid gets the same mark as one that could not be read, and
    // the chain still goes on.
    zone->unreadable = !record->valid;
    RedrawRow(row);
    RefreshDirtyZones();
}

// RecordRows presents the zones as the resource rows the list-editor rules work on; it keeps no
// rows of its own and reads the panel's.
int ZoneListPanel::RecordRows::RowCount() const
{
    return mPanel->zones()->RowCount();
}

MVResourceListRowDataRef ZoneListPanel::RecordRows::rowData(int row)
{
    const ZoneListRowDataRef zone = mPanel->zones()->Zone(row);
    if (!zone)
        return nullptr;
    // The resource row is made on first use and kept in the zone's record, so later calls hand out
    // the same res, and RowLoadFailed can find its zone by comparing that pointer.
    if (!zone->record) {
        zone->record = std::make_shared<MVResourceListRowData>();
        auto res = std::make_shared<ZoneResource>(-1);
        res->resID = 0;
        zone->record->res = res;
    }
    zone->record->res->directory = kPresetsFolder + zone->name + QLatin1Char('/');
    // The same condition under which RefreshDirtyZones asks for the record: a row still waiting
    // for its folder listing is not at that step yet.
    zone->record->dirty = zone->dirtyConfig && !zone->dirtyDirectory;
    return zone->record;
}

void ZoneListPanel::RecordRows::RowLoadFailed(const ResourcePtr &res, qint64 code)
{
    for (int row = 0; row < RowCount(); ++row)
        if (const ZoneListRowDataRef zone = mPanel->zones()->Zone(row); zone && zone->record && zone->record->res == res)
            mPanel->MarkUnreadable(zone->name, code, false);
}

// The listener passed in is not used, as the panel's chain makes the request with the panel
// itself. The result tells whether a request now counts as under way.
bool ZoneListPanel::RecordRows::RequestNextDirtyRow(MVWebDAVListener *)
{
    mPanel->RefreshDirtyZones();
    return mPanel->mChainBusy;
}

// Clears all three work flags so the chain passes this row instead of asking again; a later
// listing marks it dirty anew. continueChain is false for RowLoadFailed, since RecordRows has
// RequestNextDirtyRow to restart the chain.
void ZoneListPanel::MarkUnreadable(const QString &zoneName, qint64 code, bool continueChain)
{
    DebugExtensions::Log(QStringLiteral("Zone ") + zoneName + QStringLiteral(" could not be read (")
                         + QString::number(code) + QLatin1Char(')'));
    const int row = GetRowForZoneName(zoneName);
    if (const ZoneListRowDataRef zone = zones()->Zone(row)) {
        zone->dirtyDirectory = zone->dirtyConfig = zone->loading = false;
        zone->unreadable = true;
        RedrawRow(row);
    }
    if (continueChain)
        RefreshDirtyZones();
}

// ---- Acknowledgements and errors

void ZoneListPanel::FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &)
{
    if (closed())
        return;
    // Making a zone takes two acknowledged steps: the folder, which leads to CreateEmptyZone, then
    // its record, whose path ends in ".zone" and leads to a new listing and the device's reload.
    if (kind == FolderCreated) {
        CreateEmptyZone(path);
        return;
    }
    if (kind == Stored && path.right(5).compare(QStringLiteral(".zone"), Qt::CaseInsensitive) == 0) {
        RefreshListing();
        SendLoadZones();
    }
}

void ZoneListPanel::FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData)
{
    if (closed())
        return;
    // The shape of the user data names the request: a number for the "presets/" listing, a list
    // for one zone's folder, a string for a record read. Creating a zone passes an empty QVariant,
    // so its errors fall through to the message at the end.
    if (IsKind(userData, kPresetsListing)) {
        // A missing "presets/" is not made: a new zone's folder makes it.
        mListing = false;
        UpdateListCaption();
        UpdateLoadIndicator();
        return;
    }
    if (const std::optional<QString> zone = ZoneOfListing(userData)) {
        MarkUnreadable(*zone, code);
        return;
    }
    if (userData.typeId() == QMetaType::QString) {
        if (!mRules.ReadFailed(code, path, this))
            MarkUnreadable(userData.toString(), code);
        return;
    }
    // A new zone's folder or record that could not be made.
    SystemHooks::ShowWindowMessage({ SystemHooks::MessageIcon::Caution,
                                     QStringLiteral("The zone could not be created."),
                                     QStringLiteral("The device answered ") + QString::number(code)
                                         + QStringLiteral(" for ") + path + QLatin1Char('.'),
                                     {},
                                     -1 },
                                   window(), [](int) { });
}

void ZoneListPanel::HTTP_ReceiveResponse(const QByteArray &, qint64, const QVariant &, qint64) { }

void ZoneListPanel::SendLoadZones()
{
    if (Morvantis *device = morvantis())
        device->SendDravish(kLoadZones, nullptr, QVariant(), -1);
}

// ---- New zone

void ZoneListPanel::DoNewZone()
{
    auto *prompt = new NewCueStackWindow(false, window());
    prompt->setAttribute(Qt::WA_DeleteOnClose);
    // The open() call below returns at once, so the name comes later through this signal, and the
    // prompt deletes itself on closing.
    connect(prompt, &NewCueStackWindow::CreateNewCueStack, this,
            [this](NewCueStackWindow *, const QString &name) { CreateNewZoneHandler(name); });
    prompt->open();
}

void ZoneListPanel::CreateNewZoneHandler(const QString &name)
{
    // The name becomes one folder of the show and goes into the device's commands.
    if (!FileExtensions::IsAcceptableName(name))
        return;
    if (EditorHost *window = editorWindow())
        window->RequestCreateDirectory(kPresetsFolder + name + QLatin1Char('/'), this, QVariant());
}

void ZoneListPanel::CreateEmptyZone(const QString &path)
{
    EditorHost *window = editorWindow();
    if (!window)
        return;
    auto zone = std::make_shared<ZoneResource>(-1);
    zone->resID = 0;
    // The path comes from the acknowledgement and may lack the closing slash, which a record's
    // directory carries here as in RefreshDirtyZones.
    zone->directory = StringExtensions::PathIsDirectory(path) ? path : path + QLatin1Char('/');
    window->RequestStoreResource(zone, this, QVariant());
}

// ---- Delete zone

void ZoneListPanel::DeleteSelectedZone()
{
    const int row = mObjectList->selectedRow();
    const ZoneListRowDataRef zone = zones()->Zone(row);
    if (!zone)
        return;
    // The lambda holds the record itself, not the row number. Listings may change the rows while
    // the question is open, and the deletion still hits the zone that was asked about.
    auto remove = [this, zone] {
        EditorHost *window = editorWindow();
        if (!window)
            return;
        const QString name = zone->name;
        window->AsyncAdd(AsyncItem::DeleteFile(zone->path, QVariant(),
                                               WhileAlive(this, [name](ZoneListPanel *panel, const QString &,
                                                                       qint64 status, const QVariant &) {
                                                   if (status == 0)
                                                       return;
                                                   SystemHooks::ShowWindowMessage(
                                                       { SystemHooks::MessageIcon::Caution,
                                                         QStringLiteral("The zone \"") + name
                                                             + QStringLiteral("\" could not be deleted."),
                                                         QStringLiteral("The device answered ")
                                                             + QString::number(status) + QLatin1Char('.'),
                                                         {},
                                                         -1 },
                                                       panel->window(), [](int) { });
                                               })),
                         false);
        // Added after the deletion and not tied to its status: after a failure too, the listing is
        // read again and shows whether the folder is still there.
        window->AsyncAdd(AsyncItem::Callback(WhileAlive(this, [](ZoneListPanel *panel, const QVariant &) {
                                                 panel->ZoneDeletedCallback();
                                             }),
                                             QVariant()),
                         false);
    };
    // With the Option key held the zone is deleted without the question.
    if (ModifierKeyDetector::OptionKeyDown()) {
        remove();
        return;
    }
    SystemHooks::ShowWindowMessage({ SystemHooks::MessageIcon::Stop,
                                     QStringLiteral("Do you want to delete zone \"") + mObjectList->CellText(row, 0)
                                         + QStringLiteral("\"?"),
                                     QStringLiteral("This operation cannot be undone."),
                                     { QStringLiteral("Delete"), QStringLiteral("Cancel") },
                                     1 },
                                   window(), WhileAlive(this, [remove](ZoneListPanel *, int answer) {
                                       // Answer 0 is "Delete", the first of the two buttons.
                                       if (answer == 0)
                                           remove();
                                   }));
}

// No row is removed here. Once the folder is gone the new listing does not report it, so
// RemoveUnvisitedZones drops its row; if the folder is still there, the row stays.
void ZoneListPanel::ZoneDeletedCallback()
{
    SendLoadZones();
    RefreshListing();
    if (EditorHost *window = editorWindow())
        window->RefreshCueStacks();
}

// ---- Double-press and menus

void ZoneListPanel::ObjectList_DoublePressed()
{
    const ZoneListRowDataRef zone = zones()->Zone(mObjectList->selectedRow());
    EditorHost *window = editorWindow();
    if (!zone || !window)
        return;
    // Set before the selection, so that it is in place when the page for the zone opens.
    window->pages().selectZoneSettings = true;
    window->SelectItemByName(zone->name, QStringLiteral("Presets"));
}

bool ZoneListPanel::HandlesCommand(const QString &name) const
{
    return name == QLatin1String("FileNew");
}

// True tells the caller the command was taken; the names accepted here must match HandlesCommand.
bool ZoneListPanel::RunCommand(const QString &name, int)
{
    if (name != QLatin1String("FileNew"))
        return false;
    DoNewZone();
    return true;
}

void ZoneListPanel::MenuBarSelected()
{
    if (QAction *action = ActionRegistry::Action(QStringLiteral("FileNew"))) {
        action->setEnabled(true);
        action->setText(QStringLiteral("New Zone…"));
    }
}
