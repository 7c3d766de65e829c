// The side bar's filters: the handlers, the filter values, the rebuild of the
// list and the counts beside the options.
#include "navigator/window/NavigatorWindow.h"

#include "common/SystemHooks.h"
#include "common/colors/ColorExtensions.h"
#include "common/files/PreferencesModule.h"
#include "common/values/Variant.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/actions/CommandChain.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/TagFilterButton.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/display/LabelTones.h"
#include "controls/lists/SuperListBox.h"
#include "device/Device.h"
#include "device/DeviceServices.h"
#include "device/registry/DeviceManager.h"
#include "device/values/ValueController.h"
#include "navigator/devicelist/MVDeviceListBox.h"
#include "navigator/inspectors/InspectorHostCore.h"

#include <QHash>
#include <QLabel>
#include <QSet>
#include <QTimer>
#include <utility>

using namespace DeviceFilter;

void NavigatorWindow::BindFilterHandlers()
{
    connect(MainSearchField(), &SuperTextField::TextChanged, this, &NavigatorWindow::UpdateDeviceList);
    for (const char *name : {"FilterTypeMorvantisCheckbox", "FilterTypeNodeCheckbox", "FilterTypeTouchscreenCheckbox",
                             "FilterTypeUnknownCheckbox"})
        connect(Checkbox(name), &SuperCheckbox::UserChanged, this, &NavigatorWindow::UpdateFilterType);
    for (const char *name : {"FilterConnectedCheckbox", "FilterNotConnectedCheckbox"})
        connect(Checkbox(name), &SuperCheckbox::UserChanged, this, &NavigatorWindow::UpdateFilterConnected);
    for (const char *name : {"FilterLocalCheckbox", "FilterRemoteCheckbox"})
        connect(Checkbox(name), &SuperCheckbox::UserChanged, this, &NavigatorWindow::UpdateFilterRemote);
    for (int i = 0; i < 7; ++i) {
        TagFilterButton *button = FilterTagButton(i);
        connect(button, &TagFilterButton::UserPressed, this, [this, button] {
            const bool on = !button->selected();
            // With Option held every button takes the pressed one's new state.
            if (DeviceServices::OptionKeyDown()) {
                for (int j = 0; j < 7; ++j)
                    FilterTagButton(j)->setSelected(on);
            } else {
                button->setSelected(on);
            }
            UpdateFilterTag();
        });
    }
    connect(LastSeenMenu(), &SuperPopupMenu::UserChanged, this, [this] {
        LastSeenMenu_SelectionChanged();
        mExcludeFromCounting = kCountAll;
        UpdateDeviceList();
        UpdateClearFilterButton();
    });
    connect(Button("FilterClearButton"), &SuperPushButton::Pressed, this, &NavigatorWindow::ClearFilters);
}

void NavigatorWindow::LastSeenMenu_SelectionChanged()
{
    if (!mLastSeenTimer)
        return;
    const int period = LastSeenTimerPeriod(LastSeenMenu()->itemIndex());
    if (period == 0) {
        mLastSeenTimer->stop();
    } else {
        mLastSeenTimer->setInterval(period);
        mLastSeenTimer->start();
    }
}

// ---- Filter values

void NavigatorWindow::setFilterType(qint64 value)
{
    if (value != mFilterType) {
        mFilterType = value;
        UpdateDeviceList();
    }
}

void NavigatorWindow::setFilterTag(qint64 value)
{
    if (value != mFilterTag) {
        mFilterTag = value;
        UpdateDeviceList();
    }
}

void NavigatorWindow::setFilterConnected(qint64 value)
{
    if (value != mFilterConnected) {
        mFilterConnected = value;
        UpdateDeviceList();
    }
}

void NavigatorWindow::setFilterRemote(qint64 value)
{
    if (value != mFilterRemote) {
        mFilterRemote = value;
        UpdateDeviceList();
    }
}

void NavigatorWindow::setFilterGroup(const QString &value)
{
    if (value.compare(mFilterGroup, Qt::CaseInsensitive) != 0) {
        mFilterGroup = value;
        UpdateDeviceList();
    }
}

void NavigatorWindow::UpdateFilterType()
{
    qint64 mask = 0;
    if (Checkbox("FilterTypeMorvantisCheckbox")->selected())
        mask |= kTypeMorvantis;
    if (Checkbox("FilterTypeNodeCheckbox")->selected())
        mask |= kTypeNode;
    if (Checkbox("FilterTypeTouchscreenCheckbox")->selected())
        mask |= kTypeTouchscreen;
    if (Checkbox("FilterTypeUnknownCheckbox")->selected())
        mask |= kTypeUnknown;
    mExcludeFromCounting = CountOptions(mask) > CountOptions(mFilterType) ? kCategoryType : kCountAll;
    setFilterType(mask);
    UpdateClearFilterButton();
}

void NavigatorWindow::UpdateFilterTag()
{
    qint64 mask = 0;
    for (int i = 0; i < 7; ++i) {
        if (FilterTagButton(i)->selected())
            mask |= qint64(1) << i;
    }
    mExcludeFromCounting = CountOptions(mask) > CountOptions(mFilterTag) ? kCategoryTag : kCountAll;
    setFilterTag(mask);
    UpdateClearFilterButton();
}

void NavigatorWindow::UpdateFilterConnected()
{
    qint64 mask = 0;
    if (Checkbox("FilterConnectedCheckbox")->selected())
        mask |= kConnected;
    if (Checkbox("FilterNotConnectedCheckbox")->selected())
        mask |= kNotConnected;
    mExcludeFromCounting = CountOptions(mask) > CountOptions(mFilterConnected) ? kCategoryConnection : kCountAll;
    setFilterConnected(mask);
    UpdateClearFilterButton();
}

void NavigatorWindow::UpdateFilterRemote()
{
    qint64 mask = 0;
    if (Checkbox("FilterLocalCheckbox")->selected())
        mask |= kLocal;
    if (Checkbox("FilterRemoteCheckbox")->selected())
        mask |= kRemote;
    setFilterRemote(mask);
    UpdateClearFilterButton();
}

void NavigatorWindow::UpdateFilterGroup()
{
    QStringList names;
    for (int row = 0; row < FilterGroupListbox()->RowCount(); ++row) {
        if (GroupRowChecked(row))
            names.append(FilterGroupListbox()->CellText(row, 1));
    }
    const QString joined = names.join(QLatin1Char(','));
    mExcludeFromCounting = CountNames(joined) > CountNames(mFilterGroup) ? kCategoryGroup : kCountAll;
    setFilterGroup(joined);
    UpdateClearFilterButton();
}

DeviceFilter::State NavigatorWindow::FilterState() const
{
    State state;
    state.type = mFilterType;
    state.tag = mFilterTag;
    state.connected = mFilterConnected;
    state.remote = mFilterRemote;
    state.group = mFilterGroup;
    state.search = MainSearchField()->mText();
    state.lastSeen = LastSeenMenu()->itemIndex();
    // The predicate reads the rows' check marks.
    for (int row = 0; row < FilterGroupListbox()->RowCount(); ++row) {
        if (GroupRowChecked(row))
            state.checkedGroups.append(FilterGroupListbox()->CellText(row, 1));
    }
    return state;
}

void NavigatorWindow::UpdateClearFilterButton()
{
    Button("FilterClearButton")->setEnabled(ClearEnabled(FilterState()));
}

void NavigatorWindow::ClearFilters()
{
    MainSearchField()->blockSignals(true);
    MainSearchField()->setMText(QString());
    MainSearchField()->blockSignals(false);
    for (const char *name : {"FilterTypeMorvantisCheckbox", "FilterTypeNodeCheckbox", "FilterTypeTouchscreenCheckbox",
                             "FilterTypeUnknownCheckbox", "FilterConnectedCheckbox", "FilterNotConnectedCheckbox",
                             "FilterLocalCheckbox", "FilterRemoteCheckbox"})
        Checkbox(name)->setSelected(false);
    for (int i = 0; i < 7; ++i)
        FilterTagButton(i)->setSelected(false);
    for (int row = 0; row < FilterGroupListbox()->RowCount(); ++row)
        SetGroupRowChecked(row, false);
    mFilterType = mFilterTag = mFilterConnected = mFilterRemote = 0;
    mFilterGroup.clear();
    LastSeenMenu()->setItemIndex(0);
    LastSeenMenu_SelectionChanged();
    mExcludeFromCounting = kCountAll;
    UpdateDeviceList();
    UpdateClearFilterButton();
}

// ---- The list

void NavigatorWindow::RequestDeviceListUpdate()
{
    if (mUpdateQueued)
        return;
    mUpdateQueued = true;
    QTimer::singleShot(0, this, [this] {
        if (mUpdateQueued)
            UpdateDeviceList();
    });
}

void NavigatorWindow::RebuildColumns()
{
    const qint64 mask
        = PreferencesModule::IntegerValue(QStringLiteral("BrowserColumnsEnabled"), DeviceColumns::kDefaultMask);
    const QList<DeviceColumns::Column> columns = DeviceColumns::ColumnsFor(mask);
    mColumnID.clear();
    QList<int> ids;
    int sortIndex = -1;
    for (const DeviceColumns::Column &column : columns) {
        mColumnID.append(column.id);
        ids.append(int(column.id));
        if (int(column.id) == mInitialSort.column)
            sortIndex = int(mColumnID.size()) - 1;
    }
    MVDeviceListBox *list = DeviceList();
    list->setColumnID(ids);
    if (list->ColumnCount() != columns.size())
        list->setColumnCount(int(columns.size()));
    list->setColumnWidths(DeviceColumns::Widths(columns));
    const QStringList headers = DeviceColumns::Headers(columns);
    const QString headerLine = headers.join(QLatin1Char('\t'));
    if (headerLine != mHeaderLine) {
        mHeaderLine = headerLine;
        list->setHeadings(headers);
    }
    if (sortIndex >= 0) {
        list->setSortedColumn(sortIndex);
        list->setSortOrder(mInitialSort.direction == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
        list->SortWithNoUpdates();
    }
    mInitialSort.column = -1;
    list->setMinimumWidth(list->NamesInViewWidth());
}

void NavigatorWindow::UpdateDeviceList()
{
    mUpdateQueued = false;
    ++mRebuildCount;
    // After a change of state every category is recounted once.
    const qint64 excluded = mExcludeFromCounting;
    if (mRecountAll)
        mExcludeFromCounting = DeviceFilter::kCountAll;
    RebuildColumns();
    MVDeviceListBox *list = DeviceList();

    mVisibleDevices.clear();
    const QList<std::shared_ptr<Device>> none;
    const QList<std::shared_ptr<Device>> &all = mManager ? mManager->devices : none;
    const State state = FilterState();
    // The clock discovery stamps "last seen" with.
    const QDateTime now = SystemHooks::Now();
    // Each device's facts are read once: the filter and the counts share them.
    QList<Facts> allFacts;
    allFacts.reserve(all.size());
    QList<qsizetype> shown;
    shown.reserve(all.size());
    if (mKeptListed && mKeptListed != inspectedDevice())
        mKeptListed = nullptr;
    for (const std::shared_ptr<Device> &device : all) {
        allFacts.append(FactsOf(*device));
        if (!IsHidden(allFacts.constLast(), state, mGroups.lines(), now)
            || device.get() == mKeptListed.data()) {
            mVisibleDevices.append(device.get());
            shown.append(allFacts.size() - 1);
        }
    }
    // With nothing hidden the visible facts are all of them, shared.
    QList<Facts> visibleFacts;
    if (shown.size() == allFacts.size()) {
        visibleFacts = allFacts;
    } else {
        visibleFacts.reserve(shown.size());
        for (const qsizetype at : std::as_const(shown))
            visibleFacts.append(allFacts[at]);
    }
    // Keep the rows of devices still shown (by device: adding rows re-sorts
    // the list), add the new ones in one go, drop the others.
    const QSet<Device *> visible(mVisibleDevices.cbegin(), mVisibleDevices.cend());
    QSet<Device *> listed;
    bool keep = false;
    for (int row = 0; row < list->RowCount(); ++row) {
        const MVDeviceListRowDataRef record = list->rowData(row);
        // A show row below a controller stays with it.
        if (!record->isShow) {
            keep = record->device && visible.contains(record->device) && !listed.contains(record->device);
            if (keep)
                listed.insert(record->device);
        }
        record->visited = keep;
    }
    QList<Device *> added;
    for (Device *device : std::as_const(mVisibleDevices))
        if (!listed.contains(device))
            added.append(device);
    for (const MVDeviceListRowDataRef &record : list->AddDevicesToList(added))
        record->visited = true;
    list->RemoveUnvisitedRows();
    if (std::exchange(mSelectKept, false) && mKeptListed) {
        if (const int row = list->RowForDevice(mKeptListed); row >= 0)
            list->setSelectedRow(row);
    }
    int deviceRows = 0;
    for (int row = 0; row < list->RowCount(); ++row) {
        if (list->rowData(row) && !list->rowData(row)->isShow)
            ++deviceRows;
    }

    QLabel *count = DeviceCountLabel();
    mCountFiltered = deviceRows != all.size();
    if (mCountFiltered)
        count->setText(QStringLiteral("%1 of %2 Devices").arg(deviceRows).arg(all.size()));
    else
        count->setText(QStringLiteral("%1 Devices").arg(all.size()));
    ColourCountLabel();
    UpdateFilterAvailability(visibleFacts, allFacts, state);
    if (mRecountAll) {
        mRecountAll = false;
        mExcludeFromCounting = excluded;
    }
    // The inspected device changed its state: the inspector follows the list.
    if (mInspectedChangedState && mOpened) {
        mInspectedChangedState = false;
        mInspectorCore->InspectedStateChanged();
    }
    else
        FollowSelection();
}

void NavigatorWindow::ColourCountLabel()
{
    LabelTones::Set(DeviceCountLabel(),
                    mCountFiltered ? std::optional(ColorExtensions::Tone::Warning) : std::nullopt);
}

void NavigatorWindow::UpdateFilterAvailability()
{
    QList<Facts> visible;
    visible.reserve(mVisibleDevices.size());
    for (Device *device : std::as_const(mVisibleDevices))
        visible.append(FactsOf(*device));
    QList<Facts> all;
    if (mManager) {
        all.reserve(mManager->devices.size());
        for (const std::shared_ptr<Device> &device : std::as_const(mManager->devices))
            all.append(FactsOf(*device));
    }
    UpdateFilterAvailability(visible, all, FilterState());
}

void NavigatorWindow::UpdateFilterAvailability(const QList<Facts> &visible, const QList<Facts> &all, const State &state)
{
    Counts counts = Count(visible, mGroups.lines().size(), mGroups.memberIndex());

    if (mExcludeFromCounting != kCategoryType) {
        const std::pair<const char *, qint64> types[] = {{"FilterTypeMorvantis", counts.morvantis},
                                                         {"FilterTypeNode", counts.node},
                                                         {"FilterTypeTouchscreen", counts.touchscreen},
                                                         {"FilterTypeUnknown", counts.unknown}};
        for (const auto &[name, count] : types) {
            const QByteArray base(name);
            Label((base + "Count").constData())->setText(CountText(count));
            Checkbox((base + "Checkbox").constData())->setEnabled(count > 0);
        }
        FilterTypeUnknownGroup()->setVisible(counts.unknown > 0);
    }
    if (mExcludeFromCounting != kCategoryTag) {
        for (int i = 0; i < 7; ++i)
            FilterTagButton(i)->setEnabled(counts.tags[size_t(i)] > 0);
    }
    if (CountsConnectionOverAll(state) && mManager)
        CountConnectionOverAll(counts, all, state.lastSeen, SystemHooks::Now());
    if (mExcludeFromCounting != kCategoryConnection) {
        Label("FilterConnectedCount")->setText(CountText(counts.connected));
        Label("FilterNotConnectedCount")->setText(CountText(counts.notConnected));
        Checkbox("FilterConnectedCheckbox")->setEnabled(counts.connected > 0);
        Checkbox("FilterNotConnectedCheckbox")->setEnabled(counts.notConnected > 0);
    }
    if (mExcludeFromCounting != kCategoryGroup) {
        SuperListBox *groups = FilterGroupListbox();
        for (int row = 0; row < groups->RowCount() && row < counts.groups.size(); ++row) {
            groups->setCellTag(row, 1, counts.groups[row]);
            groups->setCellText(row, 2, QString::number(counts.groups[row]));
        }
    }
    CommandChain::StateChanged();
}

Device *NavigatorWindow::DeviceForRow(int row) const
{
    return DeviceList()->FindParentDeviceForRow(row);
}

Device *NavigatorWindow::FirstSelectedDevice() const
{
    const int row = DeviceList()->selectedRow();
    return row < 0 ? nullptr : DeviceForRow(row);
}

// ---- Device notifications: one deferred rebuild for a burst

void NavigatorWindow::DeviceChangedState(Device *device)
{
    if (device && device == inspectedDevice())
        mInspectedChangedState = true;
    mRecountAll = true;
    RequestDeviceListUpdate();
}

void NavigatorWindow::DeviceListUpdated()
{
    RequestDeviceListUpdate();
}

void NavigatorWindow::DeviceTimedOut(Device *)
{
    RequestDeviceListUpdate();
}

void NavigatorWindow::DeviceUpdated(Device *device)
{
    // The list refreshes the device's row itself. A name the device reports
    // under a pending rename pushes no control: the heading follows it here.
    if (mInspectorCore)
        mInspectorCore->DeviceNameChanged(device);
}

void NavigatorWindow::ValueUpdated(ValueController *controller)
{
    auto *device = controller ? dynamic_cast<Device *>(controller->rootObject()) : nullptr;
    if (!device)
        return;
    static const QHash<QString, DeviceListColumn> columns {
        { QStringLiteral("haspassword"), DeviceListColumn::Password },
        { QStringLiteral("tag"), DeviceListColumn::Tag },
        { QStringLiteral("devicename"), DeviceListColumn::Name },
        { QStringLiteral("externaladdress"), DeviceListColumn::IPAddress },
        { QStringLiteral("ipaddress"), DeviceListColumn::IPAddress },
        { QStringLiteral("subnetmask"), DeviceListColumn::Subnet },
        { QStringLiteral("gateway"), DeviceListColumn::Gateway },
        { QStringLiteral("dhcp"), DeviceListColumn::DHCP },
        { QStringLiteral("firmware"), DeviceListColumn::Version },
        { QStringLiteral("time"), DeviceListColumn::DeviceTime },
        { QStringLiteral("lastseen"), DeviceListColumn::LastSeen },
    };
    const auto found = columns.constFind(controller->name().toLower());
    if (found != columns.cend() && found.value() == DeviceListColumn::Name && mInspectorCore)
        mInspectorCore->DeviceNameChanged(device);
    // Only a shown column's value repaints, and only the device's own row.
    if (found == columns.cend() || !mColumnID.contains(found.value()))
        return;
    if (const int row = DeviceList()->FindRowWithDevice(device); row >= 0)
        DeviceList()->RefreshRow(row);
}

void NavigatorWindow::RefreshDeviceList()
{
    DeviceList()->viewport()->update();
}
