/*
 * Loads one zone's record, lets the user edit its playback and channel text, and stores it back on
 * Apply or when the tab closes. Answers come back through the FILE_Receive methods, which tell
 * loads from stores by the user data given with the request. Edits change mZone in place, while
 * mOriginalZone holds the state last loaded or acknowledged; UpdateTouched compares the two and
 * signals the host. PanelDidOpen comes first, since it creates mZone and asks for the record.
 */
#include "editors/capture/CueZonePanel.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "common/text/StringConversions.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"
#include "show/async/AsyncItem.h"
#include "show/config/ShowConfig.h"
#include "show/records/ZoneResource.h"

#include <QGridLayout>
#include <QLabel>
#include <QStringList>

namespace {

const QString kLoad = QStringLiteral("load");
const QString kStore = QStringLiteral("store");

// Gives null for a null zone, and also when the clone is not a ZoneResource, so callers test the
// result. The panel relies on separate objects: if mZone and mOriginalZone were one record, an
// edit would change both and the tab would never count as touched.
std::shared_ptr<ZoneResource> CloneOf(const std::shared_ptr<ZoneResource> &zone)
{
    return zone ? std::dynamic_pointer_cast<ZoneResource>(zone->Clone()) : nullptr;
}

} // namespace

CueZonePanel::CueZonePanel(EditorHost *window, const QString &zoneName, QWidget *parent)
    : QWidget(parent)
    , stackName(zoneName)
    , mEditorWindow(EditorHostObject(window))
    , mNumberLabel1(new QLabel(QStringLiteral("The following settings affect all presets in this zone:"), this))
    , mNumberLabel(new QLabel(QStringLiteral("Playback for Presets:"), this))
    , mPlaybackMenu(new SuperPopupMenu(this))
    , mChannelsLabel(new QLabel(QStringLiteral("Channels in Zone:"), this))
    , mChannelsField(new SuperTextField(this))
{
    setObjectName(QStringLiteral("CueZonePanel"));
    mPlaybackMenu->setMinimumWidth(80);
    mNumberLabel->setBuddy(mPlaybackMenu);
    mChannelsField->selectAllOnFocus = true;
    mChannelsField->setMinimumWidth(200);
    mChannelsLabel->setBuddy(mChannelsField);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(12, 8, 20, 12);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(12);
    layout->addWidget(mNumberLabel1, 0, 0, 1, 3);
    layout->setColumnMinimumWidth(0, 12);
    layout->addWidget(mNumberLabel, 1, 1);
    layout->addWidget(mPlaybackMenu, 1, 2, Qt::AlignLeft);
    layout->addWidget(mChannelsLabel, 2, 1);
    layout->addWidget(mChannelsField, 2, 2);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(3, 1);

    connect(mChannelsField, &SuperTextField::TextChanged, this, &CueZonePanel::ChannelsField_TextChanged);
    connect(mPlaybackMenu, &SuperPopupMenu::UserChanged, this, &CueZonePanel::PlaybackMenu_UserChanged);
}

CueZonePanel::~CueZonePanel() = default;

// Hides QWidget::window(), so inside this class a plain window() is the editor host and the
// widget's top-level window needs the qualified name. The QPointer clears itself when the host is
// destroyed, so callers check for null.
EditorHost *CueZonePanel::window() const
{
    return EditorHostOf(mEditorWindow);
}

qint64 CueZonePanel::contentHeight() const
{
    return std::max(114, sizeHint().height());
}

void CueZonePanel::PanelDidOpen()
{
    // Both controls stay disabled until PopulateUIWithData has a valid record, so nothing can be
    // edited before the zone's values are known.
    mPlaybackMenu->setEnabled(false);
    mPlaybackMenu->setItemIndex(-1);
    mChannelsField->setEnabled(false);
    mChannelsField->setMText(QString());

    mZone = std::make_shared<ZoneResource>(-1);
    mZone->resID = 0;
    mZone->directory = QStringLiteral("presets/") + (stackName.isEmpty() ? QString() : stackName + QLatin1Char('/'));
    EditorHost *host = window();
    if (host)
        host->RequestLoadResource(mZone, this, kLoad);

    ShowConfig *config = host ? host->showConfig() : nullptr;
    // Without a host or configuration the count is -1, so the loop adds no row. A count of 300 is
    // cut to 255 rows, numbered 1 to 255.
    const qint64 playbacks = config ? config->GetIntValue(QStringLiteral("dmx,playbackCount"), -1) : -1;
    QStringList lines;
    for (qint64 i = 1; i <= std::min(playbacks, kMaxPlaybackRows); ++i)
        lines << QString::number(i);
    mPlaybackMenu->setItemList(lines.join(QChar(13)));
    mPlaybackMenu->BuildMenu(mPlaybackMenu->itemList());
    mPlaybackMenu->setItemIndex(-1);
    UpdateTouched();
}

void CueZonePanel::FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData)
{
    if (userData.toString() != kLoad)
        return;
    const auto zone = std::dynamic_pointer_cast<ZoneResource>(object.value<MVWebDAVRecordPtr>());
    if (!zone)
        return;
    mZone = zone;
    mOriginalZone = CloneOf(mZone);
    PopulateUIWithData(mZone);
}

void CueZonePanel::FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData)
{
    if (userData.toString() == kStore) {
        DebugExtensions::Log(QStringLiteral("Error ") + QString::number(code) + QStringLiteral(" occurred while storing ")
                             + path);
        // Dropping the sent copy leaves mOriginalZone as it was, so the edits still differ from it
        // and can be applied again.
        mStoring.reset();
        TellNotStored(code);
        UpdateTouched();
        return;
    }
    if (code == 404 && mZone) {
        // No record yet: the fresh one is shown, and Apply writes it.
        mOriginalZone = CloneOf(mZone);
        PopulateUIWithData(mOriginalZone);
        return;
    }
    DebugExtensions::Log(QStringLiteral("Error ") + QString::number(code) + QStringLiteral(" occurred while loading ")
                         + path);
}

void CueZonePanel::FILE_ReceiveACK(const QString &, qint64, const QVariant &userData)
{
    if (userData.toString() != kStore)
        return;
    // The sent copy, not mZone, becomes the saved state, because the user may have gone on
    // editing. If playback index 2 was sent and 3 is chosen before the answer, the saved copy
    // holds 2 and UpdateTouched still finds a difference.
    if (mStoring)
        mOriginalZone = mStoring;
    mStoring.reset();
    UpdateTouched();
    emit ZoneUpdated(mZone, true);
}

void CueZonePanel::PopulateUIWithData(const std::shared_ptr<ZoneResource> &zone)
{
    if (!zone || !zone->valid)
        return;
    mPlaybackMenu->setEnabled(true);
    // playbackIndex counts from 0 and serves directly as the menu row: index 4 selects the row
    // labelled 5.
    mPlaybackMenu->setItemIndex(zone->playbackIndex);
    mChannelsField->setEnabled(true);
    mChannelsField->setMText(StringConversions::GroupString(zone->mask, 1));
    UpdateTouched();
}

void CueZonePanel::ChannelsField_TextChanged()
{
    if (!mZone)
        return;
    mZone->mask = StringConversions::GroupFromString(mChannelsField->text());
    UpdateTouched();
}

void CueZonePanel::PlaybackMenu_UserChanged()
{
    if (!mZone || mPlaybackMenu->itemIndex() < 0)
        return;
    // The cast loses nothing, since at most 255 rows give indexes 0 to 254.
    mZone->playbackIndex = quint8(mPlaybackMenu->itemIndex());
    UpdateTouched();
}

// Compares the records' string values, so an edit taken back by hand clears the touched state
// again. Each call made while touched also marks the zone dirty at the host, and the signal goes
// out even when the state has not changed.
void CueZonePanel::UpdateTouched()
{
    mTouched = mZone && mOriginalZone && mZone->StringValue() != mOriginalZone->StringValue();
    if (mTouched)
        if (EditorHost *host = window())
            host->MarkZoneDirty(stackName);
    emit OverrideTouched(mTouched, false);
}

// Sends a clone, so edits made while the store is under way do not reach the record being sent.
// True means only that the request started; the outcome arrives in FILE_ReceiveACK or
// FILE_ReceiveError.
bool CueZonePanel::Store()
{
    EditorHost *host = window();
    mStoring = CloneOf(mZone);
    if (!host || !mStoring || !host->RequestStoreResource(mStoring, this, kStore)) {
        mStoring.reset();
        TellNotStored(AsyncItem::kNotStarted);
        return false;
    }
    return true;
}

void CueZonePanel::TellNotStored(qint64 code)
{
    SystemHooks::ShowWindowMessage(
        { SystemHooks::MessageIcon::Caution,
          QStringLiteral("The settings of zone \"") + stackName + QStringLiteral("\" were not stored."),
          code == AsyncItem::kNotStarted ? QStringLiteral("The device could not be reached.")
                                         : QStringLiteral("The device answered ") + QString::number(code)
                                               + QStringLiteral(". Your changes are kept."),
          {},
          -1 },
        QWidget::window(), [](int) { });
}

void CueZonePanel::DoApply()
{
    if (!mZone || !mTouched)
        return;
    // ZoneUpdated with false announces a store that has started but is not yet acknowledged; the
    // tab stays touched until then because mOriginalZone has not moved.
    if (Store())
        emit ZoneUpdated(mZone, false);
    UpdateTouched();
}

void CueZonePanel::DoRevert()
{
    if (!mOriginalZone)
        return;
    mZone = CloneOf(mOriginalZone);
    PopulateUIWithData(mZone);
    mTouched = false;
    emit OverrideTouched(false, false);
}

void CueZonePanel::PanelWillClose()
{
    if (mZone && mTouched) {
        // The tab goes at once: the queue stores the zone and has the device
        // reload its zones once the store is acknowledged.
        EditorHost *host = window();
        const std::shared_ptr<ZoneResource> sent = CloneOf(mZone);
        if (host && sent) {
            // The callback can run after the panel is gone, so it captures the device as a
            // QPointer and the name by value, and never touches this. Its message has no parent
            // window for the same reason.
            QPointer<Morvantis> device = host->morvantis();
            const QString name = stackName;
            host->AsyncAdd(AsyncItem::StoreResource(sent, QVariant(),
                                                    [device, name](const ResourcePtr &, qint64 status, const QVariant &) {
                                                        if (status != 0) {
                                                            SystemHooks::ShowWindowMessage(
                                                                { SystemHooks::MessageIcon::Caution,
                                                                  QStringLiteral("The settings of zone \"") + name
                                                                      + QStringLiteral("\" were not stored."),
                                                                  QStringLiteral("The device answered ")
                                                                      + QString::number(status) + QLatin1Char('.'),
                                                                  {},
                                                                  -1 },
                                                                nullptr, [](int) { });
                                                            return;
                                                        }
                                                        if (device)
                                                            device->SendDravish(QStringLiteral("LOAD ZONES"), nullptr,
                                                                                QVariant(), -1);
                                                    }),
                           false);
        }
        emit ZoneUpdated(mZone, false);
    }
    // Sent for an untouched tab too: the second argument tells the host to take back its own Apply
    // and Revert state.
    emit OverrideTouched(false, true);
}
