// The property tabs and the bridge to the web cue editor page of the Contents tab.
#include "controls/web/WebLibPage.h"
#include "editors/cues/CuesEditorPanel.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "common/values/Variant.h"
#include "controls/containers/ScrollContainer.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/panels/ListPanelFrame.h"
#include "editors/PropertyForm.h"
#include "editors/ResourceListEditorRules.h"
#include "editors/capture/CueCapturePanel.h"
#include "editors/capture/CueZonePanel.h"
#include "editors/cueprops/CuePropertiesPanel.h"
#include "editors/cues/CueCommands.h"
#include "show/records/CueResource.h"
#include "show/records/ZoneResource.h"

#include <QJsonDocument>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <utility>

namespace {

QString Base64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

std::optional<QByteArray> FromBase64(const QJsonValue &value)
{
    const QByteArray::FromBase64Result decoded
        = QByteArray::fromBase64Encoding(value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!value.isString() || !decoded)
        return std::nullopt;
    return *decoded;
}

} // namespace

CueCapturePanel *CuesEditorPanel::capturePanel() const
{
    return mCapturePanel;
}

CuePropertiesPanel *CuesEditorPanel::propertiesPanel() const
{
    return mPropertiesPanel;
}

CueZonePanel *CuesEditorPanel::zonePanel() const
{
    return mZonePanel;
}

namespace {

// A sub-panel leaves with its tab: hidden now, deleted on a later turn.
template<class Panel> void CloseSubpanel(QPointer<Panel> &panel)
{
    if (!panel)
        return;
    panel->hide();
    panel->deleteLater();
    panel = nullptr;
}

} // namespace

void CuesEditorPanel::ShowTabPanel(int index)
{
    if (index < 0 || index >= mTabButtons->count())
        return;
    // Another tab's page opens at its top left, not where the last one was scrolled to.
    if (index != mShownTab) {
        mScrollView->ScrollBarH()->setValue(0);
        mScrollView->setCurrentScrollPosition(0);
    }
    // Shown first: the bar's change of tab then asks for nothing more.
    mShownTab = index;
    mTabButtons->setCurrentIndex(index);
    if (CueResource *cue = shownCue())
        cue->newResource = mNewResource >= 0;
    const bool contents = index == kContentsTab;
    // An edited zone is stored before its tab goes.
    if (index != kZoneSettingsTab && mZonePanel)
        mZonePanel->PanelWillClose();
    if (index != kGeneralTab)
        CloseSubpanel(mPropertiesPanel);
    if (index == kGeneralTab) {
        if (!mPropertiesPanel) {
            EditorHost *window = editorWindow();
            mPropertiesPanel = new CuePropertiesPanel(mCueIdiom, window ? EditorHostObject(window) : nullptr);
            mPropertiesPanel->setObjectName(QStringLiteral("PropertiesPanel"));
            mPropertiesPanel->morvantis = morvantis();
            mPropertiesPanel->stackName = mStackName;
            connect(mPropertiesPanel, &CuePropertiesPanel::DataChanged, this, &CuesEditorPanel::DataChangedHandler);
            PropertyForm::TellRefusedPastes(mPropertiesPanel, [this] { return mRules->numbers.Refusal(); });
            mPropertiesPanel->handlers.TestScript = [this](const QString &script) { return TestScriptHandler(script); };
            connect(mPropertiesPanel, &CuePropertiesPanel::RequestApply, this, &CuesEditorPanel::RequestApplyCallback);
            connect(mPropertiesPanel, &CuePropertiesPanel::SizeChanged, this, [this] {
                if (mPropertiesPanel)
                    mScrollView->setContentHeight(mPropertiesPanel->contentHeight());
            });
            mScrollView->EmbedPanel(mPropertiesPanel, 0, 0, true);
        }
        mPropertiesPanel->CopyToFields(QVariant::fromValue(mCue), false);
    }
    if (index != kCaptureTab)
        CloseSubpanel(mCapturePanel);
    if (index == kCaptureTab) {
        if (!mCapturePanel) {
            mCapturePanel = new CueCapturePanel(mCueIdiom, morvantis(), mStackName);
            mCapturePanel->setObjectName(QStringLiteral("CapturePanel"));
            connect(mCapturePanel, &CueCapturePanel::SizeChanged, this, [this] {
                if (mCapturePanel)
                    mScrollView->setContentHeight(mCapturePanel->contentHeight());
            });
            // Embedding keeps the panel's height: it gets the one it needs first.
            mCapturePanel->resize(mScrollView->width(), int(mCapturePanel->contentHeight()));
            mScrollView->EmbedPanel(mCapturePanel, 0, 0, true);
            mScrollView->setContentHeight(mCapturePanel->contentHeight());
        }
        mCapturePanel->CopyToFields(QVariant::fromValue(mCue), false);
        mCapturePanel->ChangeTouchedState(touched(), mNewResource >= 0);
    }
    if (index != kZoneSettingsTab)
        CloseSubpanel(mZonePanel);
    if (index == kZoneSettingsTab) {
        if (!mZonePanel) {
            mZonePanel = new CueZonePanel(editorWindow(), mStackName);
            mZonePanel->setObjectName(QStringLiteral("ZonePanel"));
            connect(mZonePanel, &CueZonePanel::OverrideTouched, this, &CuesEditorPanel::OverrideTouchedHandler);
            connect(mZonePanel, &CueZonePanel::ZoneUpdated, this, &CuesEditorPanel::ZoneUpdatedHandler);
            mZonePanel->PanelDidOpen();
            mZonePanel->resize(mScrollView->width(), int(mZonePanel->contentHeight()));
            mScrollView->EmbedPanel(mZonePanel, 0, 0, true);
            mScrollView->setContentHeight(mZonePanel->contentHeight());
        }
        mZonePanel->CopyToFields(QVariant::fromValue(mCue), false);
    }
    mScrollView->setVisible(!contents);
    mWebLibView->setVisible(contents);
    // The tab's page is embedded after the panel was built: Tab from its last
    // field goes on to Revert and Apply, not to the window's sidebar.
    ListPanelFrame::ChainAfterForm(mScrollView, { mRevertButton, mApplyButton });
}

void CuesEditorPanel::LaunchPage()
{
    if (mPageLaunched)
        return;
    mPageLaunched = true;
    Morvantis *device = morvantis();
    QString address = device ? Variant::ToString(device->externalAddress->value()) : QString();
    if (address.isEmpty() && device)
        address = Variant::ToString(device->ipAddress->value());
    mWebLibView->Launch(address, QStringLiteral("cue-editor"));
}

void CuesEditorPanel::SendCueDataToWebLib(CueResource *cue)
{
    QJsonObject object;
    if (cue) {
        if (cue->type == CueResource::Cue || cue->type == CueResource::Preset) {
            object.insert(QStringLiteral("levels"), Base64(cue->levels));
            object.insert(QStringLiteral("mask"), Base64(cue->mask));
            object.insert(QStringLiteral("type"), QString::number(cue->type));
            if (cue->type == CueResource::Preset)
                object.insert(QStringLiteral("zoneMask"), Base64(mZone ? mZone->mask : QByteArray(2048, '\0')));
            if (!QString(cue->effectStr).isEmpty())
                object.insert(QStringLiteral("effects"), QString(cue->effectStr));
        } else if (cue->type == CueResource::StreamCue) {
            object.insert(QStringLiteral("streamDuration"), double(cue->streamDuration));
        } else {
            return;
        }
    }
    const QString text = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    if (text == mLastCueData)
        return;
    mWebLibView->SendMessage(QStringLiteral("editCueData"), object);
    mLastCueData = text;
}

void CuesEditorPanel::HandleMessageFromWebLib(const QString &type, const QJsonObject &data)
{
    if (type.compare(QStringLiteral("currentCueData"), Qt::CaseInsensitive) == 0) {
        ReceiveDataFromContentEditor(data);
    } else if (type.compare(QStringLiteral("touchedChanged"), Qt::CaseInsensitive) == 0) {
        const QJsonValue value = data.value(QStringLiteral("value"));
        mContentsTouched = value.isBool() ? value.toBool()
                                          : value.toString().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
        CheckTouched();
    }
}

void CuesEditorPanel::ReceiveDataFromContentEditor(const QJsonObject &data)
{
    // The answer belongs to the record the request was made for; without one it is no answer.
    const ResourcePtr record = mInFlightRecord;
    auto *cue = dynamic_cast<CueResource *>(record.get());
    if (!cue) {
        DebugExtensions::Log(QStringLiteral("No cue is available for updating"));
        return;
    }
    mInFlightRecord.reset();
    mAnswerTimer->stop();
    auto refuse = [this, &record](const QString &reason) { RefusePageAnswer(record, reason); };
    const std::optional<QByteArray> mask = FromBase64(data.value(QStringLiteral("mask")));
    const std::optional<QByteArray> levels = FromBase64(data.value(QStringLiteral("levels")));
    if (!data.contains(QStringLiteral("mask")) || !data.contains(QStringLiteral("levels"))) {
        refuse(QStringLiteral("Required JSON properties not present"));
    } else if (!mask || !levels) {
        refuse(QStringLiteral("Bad Base64 text"));
    } else if (levels->size() / 8 != mask->size()) {
        // The mask holds the whole bytes of the channel count, as the record
        // does: a cue of 65535 channels has 8191 mask bytes.
        refuse(QStringLiteral("Sizes don't make sense"));
    } else {
        cue->mask = *mask;
        cue->levels = *levels;
        cue->channels = levels->size();
        cue->effectStr = data.value(QStringLiteral("effects")).toString();
        const int row = mObjectList->RowWithResource(record);
        if (row >= 0)
            ApplyRow(row, false, mInFlightByUser);
        else
            AnswerClose(true);
    }
    if (!mCueIdiom) {
        if (Morvantis *device = morvantis())
            device->SendDravish(CueCommands::ReloadText(false, mStackName), nullptr, QVariant(), -1);
    }
}

void CuesEditorPanel::RefusePageAnswer(const ResourcePtr &record, const QString &reason)
{
    DebugExtensions::Log(reason);
    // The edits are kept: a close that waited stays on them.
    AnswerClose(false);
    // The page still holds its edits: the panel says so rather than look clean.
    if (record == mCue) {
        mContentsTouched = true;
        CheckTouched();
    }
    EditorHost *window = editorWindow();
    SystemHooks::ShowWindowMessage({ SystemHooks::MessageIcon::Caution,
                                     RecordLabel(record->resID) + QStringLiteral(" was not stored."),
                                     QStringLiteral("The cue editor's contents could not be read (%1). Your "
                                                    "changes are kept; Apply tries again.")
                                         .arg(reason),
                                     {}, -1 },
                                   window ? EditorHostObject(window) : this->window(), {});
}

void CuesEditorPanel::PageAnswerUnreadable(const QString &type)
{
    if (type.compare(QStringLiteral("currentCueData"), Qt::CaseInsensitive) != 0 || !mInFlightRecord)
        return;
    mAnswerTimer->stop();
    RefusePageAnswer(std::exchange(mInFlightRecord, nullptr), QStringLiteral("the answer is not a JSON object"));
}

void CuesEditorPanel::ContentsPageStopped()
{
    // A page loaded again knows no cue: the next one sent goes out, whichever it is.
    mLastCueData.clear();
    const bool edited = std::exchange(mContentsTouched, false);
    CheckTouched();
    EditorHost *window = editorWindow();
    // An Apply that awaited the page's contents gets no answer now: said at
    // once, without the timeout's promise that the page's edits are kept.
    if (mInFlightRecord) {
        mAnswerTimer->stop();
        AnswerClose(false);
        const ResourcePtr record = std::exchange(mInFlightRecord, nullptr);
        SystemHooks::ShowWindowMessage(
            { SystemHooks::MessageIcon::Caution, RecordLabel(record->resID) + QStringLiteral(" was not stored."),
              QStringLiteral("The cue editor's page stopped before it gave the cue's contents, so the changes "
                             "made on the page are lost; Apply stores the cue's other changes."),
              {}, -1 },
            window ? EditorHostObject(window) : this->window(), {});
    } else if (edited) {
        // Edits not yet applied went with the page's process.
        mWebLibView->TellEditsLost(window ? EditorHostObject(window) : this->window());
    }
}

void CuesEditorPanel::PageAnswerTimeout()
{
    // An answer that comes later has no request left and is ignored.
    if (mInFlightRecord)
        RefusePageAnswer(std::exchange(mInFlightRecord, nullptr), QStringLiteral("the page did not answer"));
}
