// The properties sub-panels and the layout editor on the right: which one a
// record shows, their events, and the layout editor's page.
#include "editors/stations/StationsEditorPanel.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "common/values/Variant.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/containers/ScrollContainer.h"
#include "controls/web/WebLibPage.h"
#include "device/Device.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"
#include "editor/filequeue/FileQueue.h"
#include "editor/lists/MVPageMenu.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/lists/MVStationMenu.h"
#include "editor/panels/ListPanelFrame.h"
#include "editors/PropertyForm.h"
#include "editors/definitions/OutputPropertiesPanel.h"
#include "editors/definitions/PortPropertiesPanel.h"
#include "editors/definitions/TriggerPropertiesPanel.h"
#include "editors/stations/LayoutEditorPanel.h"
#include "editors/stations/PagePropertiesPanel.h"
#include "editors/stations/StationFolder.h"
#include "editors/stations/StationPropertiesPanel.h"
#include "show/records/OutputResource.h"
#include "show/records/PageResource.h"
#include "show/records/PortResource.h"
#include "show/records/StationResource.h"
#include "show/records/TriggerResource.h"

namespace {

template<class Panel> void ClosePanel(QPointer<Panel> &panel)
{
    if (!panel)
        return;
    panel->hide();
    panel->setParent(nullptr);
    panel->deleteLater();
    panel.clear();
}

} // namespace

void StationsEditorPanel::ClosePanelsExcept(const QString &kind)
{
    if (kind != QLatin1String("station"))
        ClosePanel(mStationPanel);
    if (kind != QLatin1String("page"))
        ClosePanel(mPagePanel);
    if (kind.compare(QLatin1String("Layout"), Qt::CaseInsensitive) != 0 && mLayoutEditor->isVisible()) {
        mLayoutEditor->setVisible(false);
        mScrollView->show();
    }
    if (kind != QLatin1String("trigger"))
        ClosePanel(mTriggerPanel);
    if (kind != QLatin1String("output"))
        ClosePanel(mOutputPanel);
    if (kind != QLatin1String("port"))
        ClosePanel(mPortPanel);
}

void StationsEditorPanel::HoldFields(const ResourcePtr &res, quint64 turn)
{
    mHeldFor = res;
    mHeldTurn = res ? turn : 0;
    mScrollView->setEnabled(!res);
}

void StationsEditorPanel::ClearFields()
{
    HoldFields(nullptr, 0);
    ClosePanelsExcept(QString());
    mApplyButton->setEnabled(false);
    mRevertButton->setEnabled(false);
    setTouched(false);
    EnableResourceButtons();
}

void StationsEditorPanel::CopyToFields(const QVariant &data, bool refill)
{
    // Another record shown: the form no longer waits.
    if (mHeldFor && data.value<ResourcePtr>() != mHeldFor)
        HoldFields(nullptr, 0);
    if (data.typeId() == QMetaType::QString) {
        if (data.toString().compare(QLatin1String("Layout"), Qt::CaseInsensitive) != 0)
            return;
        ClosePanelsExcept(QStringLiteral("Layout"));
        if (mLayoutEditor->isVisible())
            return;
        mLayoutEditor->setNextButtonID(mHighestButtonID + 1);
        if (!mLayoutEditorInitialized) {
            Morvantis *device = morvantis();
            EditorHost *window = editorWindow();
            const QString address = device && window && window->isActive() && device->ipAddress
                ? Variant::ToString(device->ipAddress->value())
                : QString();
            mLayoutEditor->StationView()->Launch(address, QStringLiteral("station"));
            mLayoutEditorInitialized = true;
        }
        mScrollView->hide();
        mLayoutEditor->setVisible(true);
        mLayoutEditor->ShowPage(currentStationID(), currentPageID());
        return;
    }
    const ResourcePtr res = data.value<ResourcePtr>();
    if (!res)
        return;
    mScrollView->setScrollBarVisible(true);
    Morvantis *device = morvantis();
    QObject *window = editorWindow() ? EditorHostObject(editorWindow()) : nullptr;
    QWidget *shown = nullptr;
    // A sub-panel made now holds no record: a refill fills it from the one given.
    bool created = false;
    // A definition's row is the list's selected one.
    auto definitionChanged = [this](const ResourcePtr &record, bool refresh) {
        const int row = mNavigationList->selectedRow();
        DataChanged(record, refresh, row >= 0 ? mNavigationList->rowData(row) : nullptr);
    };
    if (auto station = std::dynamic_pointer_cast<StationResource>(res)) {
        ClosePanelsExcept(QStringLiteral("station"));
        created = !mStationPanel;
        if (!mStationPanel) {
            mStationPanel = new StationPropertiesPanel(device, window);
            connect(mStationPanel, &StationPropertiesPanel::DataChanged, this,
                    [this](const ResourcePtr &record, bool refresh) {
                        DataChanged(record, refresh, mStationMenu->SelectedRowData());
                    });
            connect(mStationPanel, &StationPropertiesPanel::AddPagesAction, this,
                    &StationsEditorPanel::AddPages);
            connect(mStationPanel, &StationPropertiesPanel::SetDefaultStationParams, this,
                    [this](const std::shared_ptr<StationResource> &record, bool onlyNew) {
                        if (record && !(onlyNew && mNewResource == -1))
                            StationFolder::ApplyStyleDefaults(*record);
                    });
            PropertyForm::TellRefusedPastes(mStationPanel,
                                            [] { return StationFolder::StationNumbers().Refusal(); });
            mScrollView->setBorderVisible(true);
            mScrollView->EmbedPanel(mStationPanel, 0, 0, true);
        }
        mStationPanel->stationID = station->resID;
        mStationPanel->newResource = mNewResource >= 0;
        mStationPanel->CopyToFields(data, refill && !created);
        shown = mStationPanel;
    } else if (std::dynamic_pointer_cast<PageResource>(res)) {
        ClosePanelsExcept(QStringLiteral("page"));
        created = !mPagePanel;
        if (!mPagePanel) {
            const auto station = currentStation();
            mPagePanel
                = new PagePropertiesPanel(device, window, mPageMenu, station ? station->zone() : QString());
            connect(mPagePanel, &PagePropertiesPanel::DataChanged, this,
                    [this](const ResourcePtr &record, bool refresh) {
                        DataChanged(record, refresh, mPageMenu->SelectedRowData());
                    });
            connect(mPagePanel, &PagePropertiesPanel::SizeChanged, this,
                    [this] { mScrollView->setContentHeight(mPagePanel->height()); });
            mPagePanel->handlers.TestScript = [this](const QString &script) {
                Morvantis *morvantis = this->morvantis();
                return morvantis && morvantis->TestDravish(script);
            };
            PropertyForm::TellRefusedPastes(mPagePanel,
                                            [] { return StationFolder::PageNumbers().Refusal(); });
            mScrollView->setBorderVisible(true);
            mScrollView->EmbedPanel(mPagePanel, 0, 0, true);
        }
        mPagePanel->CopyToFields(data, refill && !created);
        shown = mPagePanel;
    } else if (std::dynamic_pointer_cast<TriggerResource>(res)) {
        ClosePanelsExcept(QStringLiteral("trigger"));
        created = !mTriggerPanel;
        if (!mTriggerPanel) {
            const auto station = currentStation();
            const auto page = currentPage();
            QString zone = station ? station->zone() : QString();
            if (currentPageID() >= 0 && page && !QString(page->zone).isEmpty())
                zone = page->zone;
            mTriggerPanel = new TriggerPropertiesPanel(device, window, zone);
            // Only a button's Number: is shown.
            PropertyForm::TellRefusedPastes(mTriggerPanel, [] {
                return StationFolder::DefinitionNumberRefusal(QStringLiteral("button"));
            });
            connect(mTriggerPanel, &TriggerPropertiesPanel::DataChanged, this, definitionChanged);
            connect(mTriggerPanel, &TriggerPropertiesPanel::RequestApply, this, [this] {
                if (touched())
                    DoApply(currentRowData(), false);
            });
            connect(mTriggerPanel, &TriggerPropertiesPanel::SizeChanged, this,
                    [this] { mScrollView->setContentHeight(mTriggerPanel->height()); });
            mTriggerPanel->handlers.TestScript = [this](const QString &script) {
                Morvantis *morvantis = this->morvantis();
                return morvantis && morvantis->TestDravish(script);
            };
            mScrollView->setBorderVisible(true);
            mScrollView->EmbedPanel(mTriggerPanel, 0, 0, true);
        }
        mTriggerPanel->resID = res->resID;
        mTriggerPanel->stationID = currentStationID();
        mTriggerPanel->pageID = currentPageID();
        const auto station = currentStation();
        mTriggerPanel->allowButtonRenumber = station && station->buttons() == -1;
        mTriggerPanel->CopyToFields(data, refill && !created);
        shown = mTriggerPanel;
    } else if (std::dynamic_pointer_cast<OutputResource>(res)) {
        ClosePanelsExcept(QStringLiteral("output"));
        created = !mOutputPanel;
        if (!mOutputPanel) {
            mOutputPanel = new OutputPropertiesPanel;
            connect(mOutputPanel, &OutputPropertiesPanel::DataChanged, this, definitionChanged);
            mScrollView->setBorderVisible(true);
            mScrollView->EmbedPanel(mOutputPanel, 0, 0, true);
        }
        mOutputPanel->CopyToFields(data, refill && !created);
        shown = mOutputPanel;
    } else if (std::dynamic_pointer_cast<PortResource>(res)) {
        ClosePanelsExcept(QStringLiteral("port"));
        created = !mPortPanel;
        if (!mPortPanel) {
            mPortPanel = new PortPropertiesPanel;
            connect(mPortPanel, &PortPropertiesPanel::DataChanged, this, definitionChanged);
            mScrollView->setBorderVisible(true);
            mScrollView->EmbedPanel(mPortPanel, 0, 0, true);
        }
        mPortPanel->CopyToFields(data, refill && !created);
        shown = mPortPanel;
    }
    if (shown) {
        shown->show();
        mScrollView->setContentHeight(shown->height());
        // Embedded after the page was built, the sub-panel ends the window's
        // chain: Tab from its last control goes on to Revert and Apply (a
        // disabled one passed over), not to the window's sidebar.
        ListPanelFrame::ChainAfterForm(shown, { mRevertButton, mApplyButton });
    }
}

void StationsEditorPanel::CopyToFieldsCallback(const QVariant &value)
{
    if (mStationPanel)
        CopyToFields(value, false);
    BuildNavigationList(currentStation(), false);
    mFileQueue->Next();
}

void StationsEditorPanel::DataChanged(const ResourcePtr &record, bool refresh,
                                      const MVResourceListRowDataRef &row)
{
    if (!row)
        return;
    if (row->res != record) {
        DebugExtensions::Log(QStringLiteral("Resource does not match displayed resource %1, %2, %3")
                                 .arg(row->resID)
                                 .arg(row->res ? row->res->resID : -1)
                                 .arg(record ? record->resID : -1));
        return;
    }
    setTouched(!row->resCopy || !record->IsEqualTo(row->resCopy.get()));
    if (refresh)
        CopyToFields(QVariant::fromValue(record), true);
    if (std::dynamic_pointer_cast<StationResource>(record))
        mStationMenu->RefreshRowWithResource(record, false);
    else if (std::dynamic_pointer_cast<PageResource>(record))
        mPageMenu->RefreshRowWithResource(record, false);
    else
        mNavigationList->RefreshRowWithResource(record, false);
}

void StationsEditorPanel::ConnectLayoutEditor()
{
    connect(mLayoutEditor, &LayoutEditorPanel::AddButtonResource, this,
            &StationsEditorPanel::AddButtonResourceHandler);
    connect(mLayoutEditor, &LayoutEditorPanel::DeleteButtonResource, this,
            &StationsEditorPanel::DeleteButtonResourceHandler);
    connect(mLayoutEditor, &LayoutEditorPanel::LayoutSaved, this, [this] {
        if (!mReselectRowAfterLayoutSave)
            return;
        mReselectRowAfterLayoutSave = false;
        const int row = mNavigationList->selectedRow();
        if (row < 0)
            return;
        // Touched was cleared by the page's report; the new row is shown now.
        setTouched(false);
        NavigationList_UserChanged();
    });
    connect(mLayoutEditor, &LayoutEditorPanel::LinkToButton, this, &StationsEditorPanel::SelectButtonWithID);
    connect(mLayoutEditor, &LayoutEditorPanel::Touched, this, [this](bool value) { setTouched(value); });
    connect(mLayoutEditor, &LayoutEditorPanel::RequestLoadLayoutFile, this,
            &StationsEditorPanel::RequestLoadLayoutFile);
    connect(mLayoutEditor, &LayoutEditorPanel::ShowStationRequested, this, [this](qint64 number) {
        mStationMenu->SelectRowWithID(number);
        if (mStationMenu->itemIndex() == number)
            ShowStation(number);
    });
    connect(mLayoutEditor, &LayoutEditorPanel::ShowPageRequested, this, [this](qint64 number) {
        mPageMenu->SelectRowWithID(number);
        if (mPageMenu->itemIndex() == number)
            ChangeNavigationToPage(number);
    });
    connect(mLayoutEditor, &LayoutEditorPanel::ReloadFailed, this, [this](qint64 station, qint64 page) {
        SystemHooks::Message message;
        message.icon = SystemHooks::MessageIcon::Caution;
        // A station without pages is page -1 here, which names no page to the user.
        const QString saved = page < 0
            ? QStringLiteral("Station %1").arg(station)
            : QStringLiteral("Page %1 of Station %2").arg(page).arg(station);
        message.text = saved + QStringLiteral(" was saved, but the device could not be told to reload it.");
        message.explanation
            = QStringLiteral("The device shows the page as it was until its stations are loaded again.");
        // Over the window and without waiting: a close of the window while it
        // is shown takes the box with it.
        EditorHost *host = editorWindow();
        SystemHooks::ShowWindowMessage(message, host ? EditorHostObject(host) : window(), {});
    });
}
