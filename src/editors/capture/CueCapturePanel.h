// The "Capture" tab of the cues editor: takes a snapshot of DMX levels from one
// source into the selected cue or preset ("Snapshot" page), or records a DMX
// stream into a stream cue ("Stream" page, cue mode only), by sending Dravish
// commands to the show controller and polling its recorder's status. It never
// changes a record in the program: the controller updates the cue itself.
//
// Built while the device has no editor window of its running show, the panel
// is offline for its whole life and shows only a notice. The host hands it
// records (CopyToFields, ClearFields) and its touched state, which blocks
// capturing while edits are pending.
#pragma once

#include "editor/lists/ResourceViewDelegate.h"
#include "editors/capture/RecordStreamInfo.h"
#include "transport/http/MVHTTPListener.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <memory>

class BarGraph;
class CueResource;
class LCDView;
class Morvantis;
class QLabel;
class QTabWidget;
class QTimer;
class StatusWheel;
class SuperPopupMenu;
class SuperPushButton;
class SuperTextField;

class CueCapturePanel : public QWidget, public MVHTTPListener, public ResourceViewDelegate
{
    Q_OBJECT

public:
    // Dravish user number of the snapshot command; every other command sends -1.
    static constexpr qint64 kSnapshotUserNumber = 0;
    static constexpr int kStatusPollMs = 250;
    static constexpr int kSuccessShowMs = 3000;

    CueCapturePanel(bool cueIdiom, Morvantis *morvantis, const QString &stackName, QWidget *parent = nullptr);
    ~CueCapturePanel() override;

    // The height the panel needs at its width, which its scroll area gives
    // it; SizeChanged tells when that changed (the panel took it already).
    qint64 contentHeight() const;
    bool offline() const { return mOffline; }
    bool cueIdiom() const { return mCueIdiom; }

    // ---- The host's side (value: a ResourcePtr of a CueResource, or nothing)
    void ClearFields() override;
    void CopyFromFields(const QVariant &value) override;
    void CopyToFields(const QVariant &value, bool refreshOnly) override;
    void FocusPanel() override;
    void ChangeTouchedState(bool touched, bool isNew);
    // The cues editor is about to be hidden: a recording stops, and so does the poll.
    void HandlePanelSuspended();
    // The cues editor shows again: the poll runs again while the Stream page shows.
    void HandlePanelResumed();

    void HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                              qint64 errorCode) override;

    // ---- State
    qint64 recordState() const { return mRecordState; }
    qint64 channelCount() const { return mChannels; }
    bool statusRequestOutstanding() const { return mStatusOutstanding; }
    QTimer *streamInfoTimer() const { return mStreamInfoTimer; }
    QTimer *successTimer() const { return mSuccessTimer; }
    // The poll timer's tick, and the end of the success display.
    void StreamInfoTimerActionHandler();
    void SuccessTimerActionHandler();

    // ---- Controls
    QLabel *OfflineLabel() const { return mOfflineLabel; }
    QTabWidget *Panel() const { return mPanel; }
    SuperPopupMenu *SourcePopup() const { return mSourcePopup; }
    SuperPopupMenu *ChannelsPopup() const { return mChannelsPopup; }
    QLabel *ChannelsLabel() const { return mChannelsLabel; }
    QLabel *SourceLabel() const { return mSourceLabel; }
    QLabel *ChannelsCaption() const { return mChannelsCaption; }
    QLabel *SourceCaption() const { return mSourceCaption; }
    SuperPushButton *SnapshotButton() const { return mSnapshotButton; }
    StatusWheel *SnapshotProgress() const { return mSnapshotProgress; }
    QLabel *SnapshotSuccessIcon() const { return mSnapshotSuccessIcon; }
    QLabel *SnapshotSuccessLabel() const { return mSnapshotSuccessLabel; }
    // The failure line shown in place of the success mark.
    QLabel *SnapshotFailureLabel() const { return mSnapshotFailureLabel; }
    SuperTextField *TriggerChannelField() const { return mTriggerChannelField; }
    SuperTextField *RecordLengthField() const { return mRecordLengthField; }
    QLabel *RecordLengthLabel() const { return mRecordLengthLabel; }
    QLabel *RecordLengthLabel2() const { return mRecordLengthLabel2; }
    QLabel *TriggerChannelLabel() const { return mTriggerChannelLabel; }
    QLabel *AdvancedLabel() const { return mAdvancedLabel; }
    QLabel *StatusLabel() const { return mStatusLabel; }
    QLabel *StatusCaption() const { return mStatusCaption; }
    LCDView *LCDDisplay() const { return mLCDDisplay; }
    BarGraph *RecordTimeGraph() const { return mRecordTimeGraph; }
    SuperPushButton *RecordButton() const { return mRecordButton; }
    QLabel *SaveWarningLabel() const { return mSaveWarningLabel; }

signals:
    void SizeChanged();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FitHeight();
    void BuildSnapshotPage(QWidget *page);
    void BuildStreamPage(QWidget *page);
    void Panel_PanelChanged(int page);
    void UpdateCaptions();
    void DoCaptureNormalCue();
    void EndCapture(const QString &failure);
    void ShowSnapshotSuccess();
    void DoRecordButton();
    void UpdateStreamRecordingCaption();
    void UpdateStreamRecordingInfo(const RecordStreamInfo &info);
    void PopulateUIWithData(const std::shared_ptr<CueResource> &cue);
    void SetButtonPicture(SuperPushButton *button, const QString &picture);
    void SendRecordStop(MVHTTPListener *listener);
    bool StreamPageShown() const;
    void UpdatePolling();

    bool mCueIdiom;
    bool mOffline = false;
    QPointer<Morvantis> mMorvantis;
    QString mStackName;
    qint64 mChannels = 0;
    qint64 mPlaybacks = -1;
    std::shared_ptr<CueResource> mCue;
    qint64 mRecordState = 0;
    qint64 mLastRecordState = 0;
    bool mWaitForCueUpdate = false;
    bool mSuspended = false;
    bool mStatusOutstanding = false;
    QTimer *mStreamInfoTimer = nullptr;
    // Ends an outstanding status request the device never answered with a body.
    QTimer *mStatusGuardTimer = nullptr;
    QTimer *mSuccessTimer = nullptr;
    QString mRecordButtonPicture;
    QString mSnapshotButtonPicture;

    QLabel *mOfflineLabel = nullptr;
    QTabWidget *mPanel = nullptr;
    SuperPopupMenu *mSourcePopup = nullptr;
    SuperPopupMenu *mChannelsPopup = nullptr;
    QLabel *mChannelsLabel = nullptr;
    QLabel *mSourceLabel = nullptr;
    QLabel *mChannelsCaption = nullptr;
    QLabel *mSourceCaption = nullptr;
    SuperPushButton *mSnapshotButton = nullptr;
    StatusWheel *mSnapshotProgress = nullptr;
    QLabel *mSnapshotSuccessIcon = nullptr;
    QLabel *mSnapshotSuccessLabel = nullptr;
    QLabel *mSnapshotFailureLabel = nullptr;
    SuperTextField *mTriggerChannelField = nullptr;
    SuperTextField *mRecordLengthField = nullptr;
    QLabel *mRecordLengthLabel = nullptr;
    QLabel *mRecordLengthLabel2 = nullptr;
    QLabel *mTriggerChannelLabel = nullptr;
    QLabel *mAdvancedLabel = nullptr;
    QLabel *mStatusLabel = nullptr;
    QLabel *mStatusCaption = nullptr;
    LCDView *mLCDDisplay = nullptr;
    BarGraph *mRecordTimeGraph = nullptr;
    SuperPushButton *mRecordButton = nullptr;
    QLabel *mSaveWarningLabel = nullptr;
};
