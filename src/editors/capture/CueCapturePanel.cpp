/*
 * Runs a capture panel: a Snapshot page that sends one command and shows its outcome, and for cues
 * a Stream page that starts and stops a recording and polls its progress. Replies arrive in
 * HTTP_ReceiveResponse, which tells them apart by request type and by the kCaptured mark.
 * UpdateStreamRecordingInfo moves mRecordState on; that state decides what the Record button does
 * and whether leaving the page, the record or the panel sends a stop. Without an editor window the
 * constructor ends early in the offline state, with no timers and no controller set.
 */
#include "editors/capture/CueCapturePanel.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "common/bytes/MemoryBlockExtensions.h"
#include "common/text/StringConversions.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/TabBarKeys.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/deviceviews/LCDView.h"
#include "controls/deviceviews/StatusWheel.h"
#include "controls/display/LabelTones.h"
#include "controls/drawing/Pictures.h"
#include "controls/graphs/BarGraph.h"
#include "device/DravishStrings.h"
#include "device/controller/Morvantis.h"
#include "device/controller/MorvantisRequestTypes.h"
#include "editor/EditorHost.h"
#include "editor/lists/ResourceListBox.h"
#include "editor/panels/PanelLabels.h"
#include "editors/capture/CaptureTexts.h"
#include "show/config/ShowConfig.h"
#include "show/records/CueResource.h"
#include "transport/http/MVHTTPSocket.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace CaptureTexts;

namespace {

// Travels as the user data of a snapshot command and comes back with its reply, which is how
// HTTP_ReceiveResponse knows a capture's answer. Record and stop commands send an empty value
// instead.
const QString kCaptured = QStringLiteral("CAPTURED");
// The LCD's backlight while no record is shown.
const QColor kNoCueBacklight(235, 235, 235);
// Opaque black: the LCD view draws its own default backlight.
const QColor kDefaultBacklight(Qt::black);

// Pale hues of equal strength: red while recording, yellow while waiting, orange after an error. A
// state not listed gets magenta, so it stands out on the LCD.
QColor StateBacklight(qint64 state)
{
    switch (state) {
    case RecordStreamInfo::Recording:
        return QColor::fromHsvF(0.0f, 0.4f, 1.0f);
    case RecordStreamInfo::WaitingForTrigger:
        return QColor::fromHsvF(0.166f, 0.4f, 1.0f);
    case RecordStreamInfo::StoppedByError:
        return QColor::fromHsvF(0.083f, 0.4f, 1.0f);
    default:
        return QColor::fromHsvF(0.833f, 0.4f, 1.0f);
    }
}

// The cast comes before the division, so a part of a second is kept whatever the type of the rate.
QString Timecode(qint64 frames)
{
    return StringConversions::TimecodeString(float(frames) / RecordStreamInfo::kFramesPerSecond, 0);
}

QLabel *SmallLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(PanelLabels::Sized(label->font(), 11));
    label->setWordWrap(true);
    // As wide as the menus it explains, wrapping where the page is narrow, so
    // that the menus and their arrows show whole in an 800 x 600 window.
    label->setMinimumWidth(208);
    return label;
}

// The LCD and the Record button: side by side where the page is wide
// enough for both, else the button under the LCD, so that the Stream page is
// never wider than the LCD and a narrow window need not scroll it sideways.
class RecorderRow : public QWidget
{
public:
    RecorderRow(QWidget *lcd, QWidget *button, QWidget *parent)
        : QWidget(parent)
        , mLCD(lcd)
        , mButton(button)
    {
        // Both widgets were made as children of the page. They move in here because Place sets
        // their positions in this row's own coordinates.
        lcd->setParent(this);
        button->setParent(this);
        // Not a fixed height: the layouts give it the height it needs at its width.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    QSize sizeHint() const override { return { BesideWidth(), RowHeight() }; }
    QSize minimumSizeHint() const override
    {
        return { std::max(mLCD->width(), ButtonSize().width()), RowHeight() };
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // With the LCD at 217 x 44 and the button at its smallest, 101 x 44, the two stand side by
        // side from 217 + 12 + 101 = 330 wide and need 44 of height; a narrower row stacks them
        // and needs 44 + 12 + 44 = 100.
        return width >= BesideWidth() ? RowHeight() : mLCD->height() + kGap + ButtonSize().height();
    }

protected:
    bool event(QEvent *event) override
    {
        // The button's caption changed its size.
        if (event->type() == QEvent::LayoutRequest) {
            // A new caption can shift the width at which the button drops below the LCD, so the
            // layouts above are told to ask again. Place runs at once as well, because a row that
            // keeps its size gets no resize event.
            updateGeometry();
            Place();
        }
        return QWidget::event(event);
    }
    void resizeEvent(QResizeEvent *) override { Place(); }

private:
    static constexpr int kGap = 12;
    // A size hint does not take the minimum set on the button into account, so the larger of the
    // two counts in each direction.
    QSize ButtonSize() const { return mButton->sizeHint().expandedTo(mButton->minimumSize()); }
    int BesideWidth() const { return mLCD->width() + kGap + ButtonSize().width(); }
    int RowHeight() const { return std::max(mLCD->height(), ButtonSize().height()); }
    void Place()
    {
        const QSize button = ButtonSize();
        mLCD->move(0, 0);
        // The same test as in heightForWidth: if the two differed, the button could land outside
        // the height the row was given.
        if (width() >= BesideWidth())
            mButton->setGeometry(mLCD->width() + kGap, 0, button.width(), button.height());
        else
            mButton->setGeometry(0, mLCD->height() + kGap, button.width(), button.height());
    }

    QWidget *mLCD;
    QWidget *mButton;
};

// Only the page shown counts for the tabs' size: the Stream page held the
// Snapshot page wider than its pane.
void SizeByShownPage(QTabWidget *tabs)
{
    // An Ignored policy takes a page's size hint out of the tabs' own. This has to run again after
    // each change of page, or the page now shown would still be the ignored one.
    for (int i = 0; i < tabs->count(); ++i) {
        const QSizePolicy::Policy policy = i == tabs->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        tabs->widget(i)->setSizePolicy(policy, policy);
    }
    tabs->updateGeometry();
}

// The page's form centred: its controls keep their distances from the middle.
void LayCentred(QWidget *page, QLayout *form)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addLayout(form);
    row->addStretch(1);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(12, 16, 12, 12);
    column->addLayout(row);
    column->addStretch(1);
}

} // namespace

// The whole interface is built before the window is looked for, so the widget pointers are set
// even in a panel that ends offline. Such a panel returns before its timers, controller and page
// handler are set up; the methods below test mOffline or those null pointers.
CueCapturePanel::CueCapturePanel(bool cueIdiom, Morvantis *morvantis, const QString &stackName, QWidget *parent)
    : QWidget(parent)
    , mCueIdiom(cueIdiom)
{
    setObjectName(QStringLiteral("CueCapturePanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 8);

    mOfflineLabel = new QLabel(QStringLiteral("Capture is only available to active shows."), this);
    mOfflineLabel->setAlignment(Qt::AlignCenter);
    mOfflineLabel->hide();
    layout->addWidget(mOfflineLabel);

    mPanel = new QTabWidget(this);
    mPanel->setObjectName(QStringLiteral("Panel"));
    // The pages have no parent yet: the tab widget takes them over when they are added below.
    auto *snapshot = new QWidget;
    auto *stream = new QWidget;
    BuildSnapshotPage(snapshot);
    BuildStreamPage(stream);
    mPanel->addTab(snapshot, QStringLiteral("Snapshot"));
    mPanel->addTab(stream, QStringLiteral("Stream"));
    // No text beside the bar names it: readers hear it as the cue's tab names the page.
    mPanel->tabBar()->setAccessibleName(QStringLiteral("Capture"));
    TabBarKeys::Install(mPanel);
    layout->addWidget(mPanel);
    // The first tab became current before the connection below existed, so the first sizing is
    // asked for by hand.
    SizeByShownPage(mPanel);
    connect(mPanel, &QTabWidget::currentChanged, this, [this] {
        SizeByShownPage(mPanel);
        FitHeight();
    });

    mSaveWarningLabel = PanelLabels::Bold(QStringLiteral("You must save changes before capturing."), this);
    mSaveWarningLabel->setAlignment(Qt::AlignCenter);
    // Wider than the page in the bold face: it wraps instead of being cut.
    mSaveWarningLabel->setWordWrap(true);
    LabelTones::Set(mSaveWarningLabel, ColorExtensions::Tone::Warning);
    mSaveWarningLabel->hide();
    layout->addWidget(mSaveWarningLabel);
    layout->addStretch(1);

    EditorHost *window = morvantis ? EditorHostOf(morvantis->activeEditorWindow) : nullptr;
    if (!window) {
        mOffline = true;
        mPanel->hide();
        mOfflineLabel->show();
        // A second stretch, above the line, balances the one already below and centres the offline
        // text.
        layout->insertStretch(0, 1);
        return;
    }

    mStreamInfoTimer = new QTimer(this);
    mStreamInfoTimer->setInterval(kStatusPollMs);
    connect(mStreamInfoTimer, &QTimer::timeout, this, &CueCapturePanel::StreamInfoTimerActionHandler);
    mStatusGuardTimer = new QTimer(this);
    mStatusGuardTimer->setSingleShot(true);
    // One poll longer than the socket's own reply limit, so a reply that comes in time clears the
    // flag first. The guard matters when no answer arrives: without it mStatusOutstanding would
    // stay set and polling would never ask again.
    mStatusGuardTimer->setInterval(MVHTTPSocket::kReplyTimeoutMs + kStatusPollMs);
    connect(mStatusGuardTimer, &QTimer::timeout, this, [this] { mStatusOutstanding = false; });

    mMorvantis = morvantis;
    mStackName = stackName;
    ShowConfig *config = window->showConfig();
    // -1 stands for a count the show does not give: TriggerChannel then allows channels up to
    // kMaxChannel, and the source list gets no playback rows.
    mChannels = config ? config->GetIntValue(QStringLiteral("dmx,channelCount"), -1) : -1;
    mPlaybacks = config ? config->GetIntValue(QStringLiteral("dmx,playbackCount"), -1) : -1;
    mSourcePopup->setItemList(SourceItemList(mPlaybacks));
    mSourcePopup->BuildMenu(mSourcePopup->itemList());
    // A negative index means no selection, so the popup names no source until a record is shown.
    mSourcePopup->setItemIndex(-9999);

    if (!mCueIdiom) {
        // A preset has no stream and takes the zone's channels: no capture choice.
        mPanel->removeTab(1);
        // Removing a tab does not delete its page, so the stream widgets remain valid for the
        // methods that use them.
        SizeByShownPage(mPanel);
        mChannelsLabel->hide();
        mChannelsPopup->hide();
    }
    // Connected last, so the page changes made while building do not reach the handler that stops
    // recordings and sets the polling.
    connect(mPanel, &QTabWidget::currentChanged, this, &CueCapturePanel::Panel_PanelChanged);
}

// A recording still running is ended here, since the panel that could stop it is going away.
// Requests made for this listener are dequeued first, and the stop itself names no listener, as
// this one is about to be gone.
CueCapturePanel::~CueCapturePanel()
{
    if (mOffline)
        return;
    if (mStreamInfoTimer)
        mStreamInfoTimer->stop();
    if (mMorvantis) {
        mMorvantis->DequeueRequestsForListener(this);
        if (mRecordState != RecordStreamInfo::Ready)
            SendRecordStop(nullptr);
    }
}

void CueCapturePanel::BuildSnapshotPage(QWidget *page)
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);

    mChannelsLabel = PanelLabels::Bold(QStringLiteral("Capture:"), page);
    mChannelsPopup = new SuperPopupMenu(page);
    mChannelsPopup->setObjectName(QStringLiteral("ChannelsPopup"));
    mChannelsPopup->setItemList(CaptureItemList());
    mChannelsPopup->BuildMenu(mChannelsPopup->itemList());
    mChannelsPopup->setItemIndex(-9999);
    mChannelsPopup->setMinimumWidth(208);
    mChannelsLabel->setBuddy(mChannelsPopup);
    mChannelsCaption = SmallLabel(QStringLiteral("Only the currently selected channels will be captured"), page);

    mSourceLabel = PanelLabels::Bold(QStringLiteral("Source:"), page);
    mSourcePopup = new SuperPopupMenu(page);
    mSourcePopup->setObjectName(QStringLiteral("SourcePopup"));
    // A provisional list: the constructor replaces it with one made from the show's playback count
    // once it has found a window.
    mSourcePopup->setItemList(QStringLiteral("0|DMX Input\r-\r1|Playback 1\r-\r254|Live\r255|DMX Output"));
    mSourcePopup->BuildMenu(mSourcePopup->itemList());
    mSourcePopup->setItemIndex(-9999);
    mSourcePopup->setMinimumWidth(208);
    mSourceLabel->setBuddy(mSourcePopup);
    mSourceCaption = SmallLabel(QStringLiteral("The Morvantis's output will be captured"), page);

    grid->addWidget(mChannelsLabel, 0, 0, Qt::AlignRight);
    grid->addWidget(mChannelsPopup, 0, 1);
    grid->addWidget(mChannelsCaption, 1, 1);
    grid->addWidget(mSourceLabel, 2, 0, Qt::AlignRight);
    grid->addWidget(mSourcePopup, 2, 1);
    grid->addWidget(mSourceCaption, 3, 1);

    mSnapshotButton = new SuperPushButton(QStringLiteral("Capture Snapshot"), page);
    mSnapshotButton->setMinimumSize(168, 44);
    SetButtonPicture(mSnapshotButton, QStringLiteral("Stream_Record"));
    mSnapshotProgress = new StatusWheel(page);
    mSnapshotProgress->setFixedSize(16, 16);
    mSnapshotProgress->setAccessibleName(QStringLiteral("Capturing"));
    mSnapshotProgress->hide();
    mSnapshotSuccessIcon = new QLabel(page);
    mSnapshotSuccessIcon->setFixedSize(24, 24);
    mSnapshotSuccessIcon->setScaledContents(true);
    Pictures::SetPixmap(mSnapshotSuccessIcon, QStringLiteral("Check_24"));
    mSnapshotSuccessIcon->setAccessibleName(QStringLiteral("Captured"));
    mSnapshotSuccessIcon->hide();
    mSnapshotSuccessLabel = new QLabel(QStringLiteral("Captured"), page);
    mSnapshotSuccessLabel->hide();
    // Below the button, wrapping: the device's reason is up to 60 characters,
    // which beside the button widened the page past a narrow window.
    mSnapshotFailureLabel = new QLabel(page);
    mSnapshotFailureLabel->setWordWrap(true);
    LabelTones::Set(mSnapshotFailureLabel, ColorExtensions::Tone::Warning);
    mSnapshotFailureLabel->hide();

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(8);
    buttonRow->addWidget(mSnapshotButton);
    buttonRow->addWidget(mSnapshotProgress);
    buttonRow->addWidget(mSnapshotSuccessIcon);
    buttonRow->addWidget(mSnapshotSuccessLabel);
    buttonRow->addStretch(1);
    grid->addLayout(buttonRow, 4, 1);
    grid->addWidget(mSnapshotFailureLabel, 5, 1);

    LayCentred(page, grid);

    connect(mSourcePopup, &SuperPopupMenu::SelectionChanged, this, &CueCapturePanel::UpdateCaptions);
    connect(mChannelsPopup, &SuperPopupMenu::SelectionChanged, this, &CueCapturePanel::UpdateCaptions);
    // The choice is stored on the controller object and not in the panel, so PopulateUIWithData
    // can offer it again for the next record.
    connect(mSourcePopup, &SuperPopupMenu::UserChanged, this, [this] {
        if (mMorvantis)
            mMorvantis->lastCaptureSource = mSourcePopup->itemIndex();
    });
    connect(mSnapshotButton, &SuperPushButton::Pressed, this, &CueCapturePanel::DoCaptureNormalCue);
}

void CueCapturePanel::BuildStreamPage(QWidget *page)
{
    mStatusLabel = PanelLabels::Bold(QStringLiteral("Status:"), page);
    mStatusCaption = new QLabel(QStringLiteral("Ready to Record"), page);
    // A field's complaint is longer than a narrow page is wide.
    mStatusCaption->setWordWrap(true);
    mStatusLabel->setBuddy(mStatusCaption);
    mRecordTimeGraph = new BarGraph(page);
    mRecordTimeGraph->setFixedHeight(16);
    mRecordTimeGraph->setBarColor(QColor(0xE5, 0x01, 0x1C));
    mRecordTimeGraph->border = 1;
    mRecordTimeGraph->levelGreen = mRecordTimeGraph->levelYellow = mRecordTimeGraph->levelRed = 2.0f;
    mRecordTimeGraph->setAccessibleName(QStringLiteral("Part of the record length recorded"));
    mRecordTimeGraph->hide();

    mLCDDisplay = new LCDView(page);
    mLCDDisplay->setSize(3);
    mLCDDisplay->setBacklight(255);
    mLCDDisplay->setBacklightColor(QColor(0xF2, 0xFA, 0xFF));
    mLCDDisplay->setFixedSize(217, 44);
    mLCDDisplay->setAccessibleName(QStringLiteral("Recorded time"));
    mRecordButton = new SuperPushButton(QStringLiteral("Record"), page);
    mRecordButton->setMinimumSize(101, 44);
    SetButtonPicture(mRecordButton, QStringLiteral("Stream_Record"));

    mAdvancedLabel = new QLabel(QStringLiteral("Advanced Options:"), page);
    mRecordLengthLabel = PanelLabels::Bold(QStringLiteral("Record Length:"), page);
    mRecordLengthField = new SuperTextField(page);
    mRecordLengthField->allowNumbersOnly = true;
    mRecordLengthField->allowDecimals = true;
    mRecordLengthField->setPlaceholderText(QStringLiteral("Unlimited"));
    mRecordLengthField->setFixedWidth(72);
    // The caption beside a field names it (the field's own generic name would hide it).
    mRecordLengthLabel->setBuddy(mRecordLengthField);
    mRecordLengthLabel2 = new QLabel(QStringLiteral("seconds"), page);
    mTriggerChannelLabel = PanelLabels::Bold(QStringLiteral("Trigger Channel:"), page);
    mTriggerChannelField = new SuperTextField(page);
    // Digits only: the channel goes into a controller command as a number.
    mTriggerChannelField->allowNumbersOnly = true;
    // The same limit of five characters that TriggerChannel checks.
    mTriggerChannelField->setMaxLength(5);
    mTriggerChannelField->setPlaceholderText(QStringLiteral("None"));
    mTriggerChannelField->setFixedWidth(72);
    mTriggerChannelLabel->setBuddy(mTriggerChannelField);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    auto *status = new QHBoxLayout;
    status->setSpacing(10);
    status->addWidget(mStatusCaption);
    status->addWidget(mRecordTimeGraph, 1);
    grid->addWidget(mStatusLabel, 0, 0);
    grid->addLayout(status, 0, 1, 1, 3);
    grid->addWidget(new RecorderRow(mLCDDisplay, mRecordButton, page), 1, 0, 1, 4);
    grid->addWidget(mAdvancedLabel, 2, 0, 1, 4);
    grid->addWidget(mRecordLengthLabel, 3, 0, Qt::AlignRight);
    grid->addWidget(mRecordLengthField, 3, 1);
    grid->addWidget(mRecordLengthLabel2, 3, 2);
    grid->addWidget(mTriggerChannelLabel, 4, 0, Qt::AlignRight);
    grid->addWidget(mTriggerChannelField, 4, 1);
    grid->setColumnStretch(3, 1);

    LayCentred(page, grid);

    // Each edit rebuilds the status line, so a complaint about a field shows while the user types
    // and not first on pressing Record.
    connect(mTriggerChannelField, &SuperTextField::TextChanged, this, &CueCapturePanel::UpdateStreamRecordingCaption);
    connect(mRecordLengthField, &SuperTextField::TextChanged, this, &CueCapturePanel::UpdateStreamRecordingCaption);
    connect(mRecordButton, &SuperPushButton::Pressed, this, &CueCapturePanel::DoRecordButton);
}

qint64 CueCapturePanel::contentHeight() const
{
    // At its width: where it is narrow, texts wrap and the Record button goes under the LCD.
    QLayout *form = layout();
    const int needed = form->hasHeightForWidth() ? form->totalHeightForWidth(width()) : sizeHint().height();
    // 279 is the least height reported: a need of 240 still gives 279, a need of 310 gives 310.
    return std::max<qint64>(279, needed);
}

void CueCapturePanel::FitHeight()
{
    const int wanted = int(contentHeight());
    // This ends the circle: a resize can bring another layout request, which comes back here
    // through event. An unchanged height must neither resize nor signal again.
    if (wanted == height())
        return;
    resize(width(), wanted);
    emit SizeChanged();
}

bool CueCapturePanel::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // A page's text or control changed what the panel needs (the panel's own
    // changes refit where they are made: a first show lays out at once).
    if (event->type() == QEvent::LayoutRequest)
        FitHeight();
    return handled;
}

void CueCapturePanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Wrapped texts make the needed height depend on the width. A change of height alone is
    // ignored, as it may be FitHeight's own resize.
    if (event->size().width() != event->oldSize().width())
        FitHeight();
}

// ---- Pages, suspension and polling

bool CueCapturePanel::StreamPageShown() const
{
    // Index 1 is the Stream page, which is kept for the cue idiom alone.
    return !mOffline && mCueIdiom && mPanel->currentIndex() == 1;
}

// Works the timer's state out afresh from the shown page and the suspension, so a caller changes
// one of these first and then calls this. The timer is null in an offline panel.
void CueCapturePanel::UpdatePolling()
{
    if (!mStreamInfoTimer)
        return;
    if (StreamPageShown() && !mSuspended)
        mStreamInfoTimer->start();
    else
        mStreamInfoTimer->stop();
}

// Going to Snapshot, page 0, takes the Record button out of sight, so a recording is stopped on
// the way. mRecordState is not reset here; it waits for the next report.
void CueCapturePanel::Panel_PanelChanged(int page)
{
    if (page == 0 && mRecordState != RecordStreamInfo::Ready)
        SendRecordStop(nullptr);
    UpdatePolling();
}

void CueCapturePanel::HandlePanelSuspended()
{
    if (mOffline)
        return;
    if (mRecordState != RecordStreamInfo::Ready)
        SendRecordStop(nullptr);
    // The flag is set before UpdatePolling, which reads it to stop the timer.
    mSuspended = true;
    UpdatePolling();
}

void CueCapturePanel::HandlePanelResumed()
{
    mSuspended = false;
    UpdatePolling();
}

// Callers that are leaving the recording pass no listener; the Record button passes the panel. The
// state is left alone: it changes when a later report says so, not because a stop was sent.
void CueCapturePanel::SendRecordStop(MVHTTPListener *listener)
{
    if (mMorvantis)
        mMorvantis->SendDravish(RecordStopCommand(), listener, QVariant(), -1);
}

void CueCapturePanel::StreamInfoTimerActionHandler()
{
    // One status request at a time: a slow controller must keep a socket free
    // for "Record Stop".
    if (!mMorvantis || mStatusOutstanding)
        return;
    // Set before the request goes out, because an answer may arrive inside the call. The flag is
    // then clear again on return, and the guard timer is not started for a request already
    // answered.
    mStatusOutstanding = true;
    const bool started = mMorvantis->RequestRecordStreamInfo(this);
    if (!started)
        mStatusOutstanding = false;
    else if (mStatusOutstanding)
        mStatusGuardTimer->start();
}

// ---- Resource view

void CueCapturePanel::CopyFromFields(const QVariant &) { }

void CueCapturePanel::FocusPanel() { }

// A refresh keeps the record already held and shows it again. Otherwise the value is cast, and one
// that holds no CueResource leaves mCue null, which PopulateUIWithData answers by clearing the
// fields.
void CueCapturePanel::CopyToFields(const QVariant &value, bool refreshOnly)
{
    if (mOffline)
        return;
    if (!refreshOnly)
        mCue = std::dynamic_pointer_cast<CueResource>(value.value<ResourcePtr>());
    // An empty value clears the panel even on a refresh, and ClearFields then lets go of the held
    // record.
    if (!value.isValid() || value.isNull()) {
        ClearFields();
        return;
    }
    // With the flag cleared, the Ready report made in PopulateUIWithData may write the record's
    // own duration to the LCD again.
    mWaitForCueUpdate = false;
    if (mRecordState != RecordStreamInfo::Ready && mRecordState != RecordStreamInfo::StoppedByError)
        SendRecordStop(nullptr);
    PopulateUIWithData(mCue);
}

void CueCapturePanel::PopulateUIWithData(const std::shared_ptr<CueResource> &cue)
{
    if (!cue || !cue->valid) {
        ClearFields();
        return;
    }
    mChannelsPopup->setEnabled(true);
    mSourcePopup->setEnabled(true);
    mSnapshotButton->setEnabled(true);
    SetButtonPicture(mSnapshotButton, QStringLiteral("Stream_Record"));
    if (mCueIdiom) {
        mRecordButton->setEnabled(true);
        mRecordLengthField->setEnabled(true);
        mTriggerChannelField->setEnabled(true);
    }
    // A made-up Ready report sends the Stream page down the same path as a controller's reply, and
    // so also sets mRecordState back to Ready.
    RecordStreamInfo ready = RecordStreamInfo::ReadyWithFrames(0);
    if (cue->type == CueResource::Cue || cue->type == CueResource::Preset) {
        mPanel->setCurrentIndex(0);
        // A mask with no channel or with the show's full count is offered as All Channels. In a
        // show of 512 channels, 0 or 512 set bits select All Channels, and 40 select Existing Cue
        // Channels.
        const qint64 n = MemoryBlockExtensions::BitCount(cue->mask);
        mChannelsPopup->setItemIndex(n == 0 || n == mChannels ? AllChannels : ExistingCueChannels);
        const qint64 s = mMorvantis ? mMorvantis->lastCaptureSource : kDMXOutput;
        // DMX Output stands unless the remembered source proves usable below.
        qint64 source = kDMXOutput;
        if (s == kDMXInput || s == kLive || s == kDMXOutput) {
            source = s;
        } else if (EditorHost *window = mMorvantis ? EditorHostOf(mMorvantis->activeEditorWindow) : nullptr) {
            ShowConfig *config = window->showConfig();
            // A remembered playback is checked against the show's present count: with 4 playbacks,
            // source 3 is offered again and source 5 falls back to DMX Output. A count of -1
            // admits no playback.
            const qint64 p = std::min(config ? config->GetIntValue(QStringLiteral("dmx,playbackCount"), -1) : -1,
                                      kMaxPlaybacks);
            if (s >= 1 && s <= p)
                source = s;
        }
        mSourcePopup->setItemIndex(source);
    } else if (cue->type == CueResource::StreamCue && mCueIdiom) {
        // A change of page here runs Panel_PanelChanged, which starts the polling.
        mPanel->setCurrentIndex(1);
        mChannelsPopup->setItemIndex(AllChannels);
        mSourcePopup->setItemIndex(kDMXOutput);
        // The count matters when the last state was not Ready: this report then looks like the end
        // of a recording, and the LCD takes its frames instead of the record's streamDuration.
        ready.setFrameCount(quint32(cue->streamDuration));
    }
    // Both popups have to be set by now, since the captions are worked out from their selections.
    UpdateCaptions();
    UpdateStreamRecordingInfo(ready);
}

void CueCapturePanel::ClearFields()
{
    if (mOffline)
        return;
    if (mRecordState != RecordStreamInfo::Ready)
        SendRecordStop(nullptr);
    // Once no record is held, a status reply that arrives late is dropped in HTTP_ReceiveResponse
    // and cannot write a time over the blank LCD set below.
    mCue.reset();
    mChannelsPopup->setEnabled(false);
    mChannelsPopup->setItemIndex(-9999);
    mSourcePopup->setEnabled(false);
    mSourcePopup->setItemIndex(-9999);
    UpdateCaptions();
    mSnapshotButton->setEnabled(false);
    SetButtonPicture(mSnapshotButton, QStringLiteral("Stream_Disabled"));
    if (!mCueIdiom)
        return;
    mStatusCaption->setText(QStringLiteral("No Cue"));
    mRecordButton->setText(QStringLiteral(" Record"));
    SetButtonPicture(mRecordButton, QStringLiteral("Stream_Disabled"));
    mRecordButton->setEnabled(false);
    mRecordLengthField->setEnabled(false);
    mRecordLengthField->setText(QString());
    mTriggerChannelField->setEnabled(false);
    mTriggerChannelField->setText(QString());
    mLCDDisplay->setText(QStringLiteral("--:--:--.--"));
    mLCDDisplay->setBacklightColor(kNoCueBacklight);
    mRecordTimeGraph->hide();
}

void CueCapturePanel::ChangeTouchedState(bool touched, bool isNew)
{
    if (mOffline) {
        mSaveWarningLabel->hide();
        return;
    }
    // Capturing needs a record that is held and has no unsaved edits; if either fails, the buttons
    // are disabled.
    const bool allowed = !touched && mCue;
    mSnapshotButton->setEnabled(allowed);
    SetButtonPicture(mSnapshotButton, allowed ? QStringLiteral("Stream_Record") : QStringLiteral("Stream_Disabled"));
    if (mCueIdiom) {
        mRecordButton->setEnabled(allowed);
        // In other states the picture stands for Stop or Reset, so the saved state may choose it
        // in Ready alone.
        if (mRecordState == RecordStreamInfo::Ready)
            SetButtonPicture(mRecordButton, allowed ? QStringLiteral("Stream_Record") : QStringLiteral("Stream_Disabled"));
    }
    // A new preset reads "You must save this new Preset before capturing", an edited cue "You must
    // apply changes to this Cue before capturing".
    mSaveWarningLabel->setText((isNew ? QStringLiteral("You must save this new ") : QStringLiteral("You must apply changes to this "))
                               + (mCueIdiom ? QStringLiteral("Cue") : QStringLiteral("Preset"))
                               + QStringLiteral(" before capturing"));
    mSaveWarningLabel->setVisible(touched);
    // The warning line adds to the height when it shows and gives it back when it hides.
    FitHeight();
}

// Remembers the picture name last set on each button, so the calls repeated with every status
// report do not load the same icon again. A button other than mRecordButton uses the snapshot
// button's entry; a third button would need an entry of its own.
void CueCapturePanel::SetButtonPicture(SuperPushButton *button, const QString &picture)
{
    QString &current = button == mRecordButton ? mRecordButtonPicture : mSnapshotButtonPicture;
    if (current == picture)
        return;
    current = picture;
    if (picture.isEmpty())
        button->setIcon(QIcon());
    else
        Pictures::SetIcon(button, picture);
    button->setIconSize(QSize(24, 24));
}

// ---- Snapshot

void CueCapturePanel::UpdateCaptions()
{
    const qint64 source = mSourcePopup->itemIndex();
    mSourceCaption->setText(CaptureTexts::SourceCaption(source));
    // The channel count of the mask comes from the held record, so the captions have to be
    // refreshed after mCue changes.
    mChannelsCaption->setText(CaptureTexts::ChannelsCaption(mChannelsPopup->itemIndex(), mCueIdiom, mChannels,
                                              mCue ? MemoryBlockExtensions::BitCount(mCue->mask) : 0, source));
    FitHeight();
}

// Puts away the last outcome, shows the wheel and sends the command. The answer comes through
// HTTP_ReceiveResponse to EndCapture, which hides the wheel again.
void CueCapturePanel::DoCaptureNormalCue()
{
    if (!mCue || !mMorvantis)
        return;
    const QString command
        = SnapshotCommand(mCueIdiom, mStackName, mChannelsPopup->itemIndex(), mSourcePopup->itemIndex(), mCue->resID);
    // A timer left from an earlier capture could otherwise run out and hide the next success mark
    // too soon.
    if (mSuccessTimer) {
        mSuccessTimer->stop();
        mSuccessTimer->deleteLater();
        mSuccessTimer = nullptr;
    }
    mSnapshotSuccessIcon->hide();
    mSnapshotSuccessLabel->hide();
    mSnapshotFailureLabel->hide();
    // The wheel has to show before the command is sent. An answer given inside the call hides it,
    // and the test after the call reads that as an outcome already reported.
    mSnapshotProgress->show();
    FitHeight();
    const bool started = mMorvantis->SendDravish(command, this, kCaptured, kSnapshotUserNumber);
    // An unreachable device has answered already; a request that never went out says so.
    if (!started && mSnapshotProgress->isVisibleTo(this))
        EndCapture(QStringLiteral("Capture failed (not sent)."));
}

// An empty text means success. The wheel goes in both cases; a failure text stays until the next
// capture starts.
void CueCapturePanel::EndCapture(const QString &failure)
{
    mSnapshotProgress->hide();
    if (failure.isEmpty()) {
        ShowSnapshotSuccess();
        return;
    }
    mSnapshotFailureLabel->setText(failure);
    mSnapshotFailureLabel->show();
    FitHeight();
}

void CueCapturePanel::ShowSnapshotSuccess()
{
    mSnapshotSuccessIcon->show();
    mSnapshotSuccessLabel->show();
    if (mSuccessTimer)
        mSuccessTimer->deleteLater();
    // A fresh timer gives the newest success its full kSuccessShowMs on screen.
    mSuccessTimer = new QTimer(this);
    mSuccessTimer->setSingleShot(true);
    mSuccessTimer->setInterval(kSuccessShowMs);
    connect(mSuccessTimer, &QTimer::timeout, this, &CueCapturePanel::SuccessTimerActionHandler);
    mSuccessTimer->start();
}

void CueCapturePanel::SuccessTimerActionHandler()
{
    if (mSuccessTimer) {
        mSuccessTimer->stop();
        // Deleted later and not at once, because this method runs from the timer's own signal.
        mSuccessTimer->deleteLater();
        mSuccessTimer = nullptr;
    }
    mSnapshotSuccessIcon->hide();
    mSnapshotSuccessLabel->hide();
}

void CueCapturePanel::HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                                           qint64 errorCode)
{
    if (mOffline)
        return;
    // The mark alone identifies a capture: a reply to Record or Record Stop leaves this false.
    const bool capture = userData.typeId() == QMetaType::QString
        && userData.toString().compare(kCaptured, Qt::CaseInsensitive) == 0;
    if (requestType == MorvantisRequestTypes::kRecordStreamInfoRequest) {
        // Freed before the error check, so that a failed status request does not hold up the next
        // poll until the guard runs out.
        mStatusOutstanding = false;
        mStatusGuardTimer->stop();
    }
    if (errorCode != 0) {
        DebugExtensions::Log(QStringLiteral("Received error ") + QString::number(errorCode)
                             + QStringLiteral(" in MVCaptureWindow HTTP_ReceiveResponse"));
        if (capture)
            EndCapture(QStringLiteral("Capture failed (error ") + QString::number(errorCode) + QStringLiteral(")."));
        // A failed status poll or stream command ends here with the log entry alone, and the
        // Stream page keeps what it last showed.
        return;
    }
    if (requestType == MorvantisRequestTypes::kRecordStreamInfoRequest) {
        if (mCue)
            UpdateStreamRecordingInfo(RecordStreamInfo::FromReply(reply));
        return;
    }
    if (!capture) {
        mSnapshotProgress->hide();
        return;
    }
    // A request that went through without a transport error can still carry the device's refusal
    // in its text.
    if (DravishStrings::IsErrorReply(reply)) {
        // The first line of the refusal is the one shown. A reason of 60 characters stays whole;
        // one of 75 is cut to 59 plus the ellipsis, again 60.
        QString why = QString::fromUtf8(reply).section(QLatin1Char('\n'), 0, 0).trimmed();
        if (why.size() > 60)
            why = why.left(59) + QChar(0x2026);
        EndCapture(QStringLiteral("Capture failed (") + why + QStringLiteral(")."));
        return;
    }
    EndCapture(QString());
}

// ---- Stream

void CueCapturePanel::DoRecordButton()
{
    if (!mCue || !mMorvantis || !mCueIdiom)
        return;
    // Outside Ready the button reads Stop or Reset, so a press sends a stop. The page follows when
    // a later status reply reports the new state.
    if (mRecordState != RecordStreamInfo::Ready) {
        SendRecordStop(this);
        return;
    }
    const QString trigger = mTriggerChannelField->text();
    const QString length = mRecordLengthField->text();
    // The texts are checked before they are converted, because RecordCommand would leave out an
    // unusable value as if the field were empty. The status line already gives the reason, so a
    // beep is enough here.
    if (!FieldProblem(trigger, length, mChannels).isEmpty()) {
        SystemHooks::Beep();
        return;
    }
    mMorvantis->SendDravish(
        RecordCommand(mStackName, TriggerChannel(trigger, mChannels), RecordLength(length), mCue->resID), this,
        QVariant(), -1);
}

// Sets the status line and the Record button's caption and picture from mRecordState. It runs for
// each valid report in the cue idiom and for each edit of the two fields, whose texts count in
// Ready alone.
void CueCapturePanel::UpdateStreamRecordingCaption()
{
    if (!mCueIdiom)
        return;
    switch (mRecordState) {
    case RecordStreamInfo::Ready: {
        const QString trigger = mTriggerChannelField->text();
        const QString length = mRecordLengthField->text();
        const QString problem = FieldProblem(trigger, length, mChannels);
        mStatusCaption->setText(problem.isEmpty() ? ReadyCaption(trigger, length) : problem);
        mRecordButton->setText(QStringLiteral(" Record"));
        // ChangeTouchedState may have disabled the button; a Ready report that follows must not
        // bring the active picture back.
        SetButtonPicture(mRecordButton, mRecordButton->isEnabled() ? QStringLiteral("Stream_Record")
                                                                    : QStringLiteral("Stream_Disabled"));
        break;
    }
    case RecordStreamInfo::Recording:
    case RecordStreamInfo::WaitingForTrigger:
        mStatusCaption->setText(mRecordState == RecordStreamInfo::Recording ? QStringLiteral("Recording")
                                                                           : QStringLiteral("Waiting for Trigger Channel"));
        mRecordButton->setText(QStringLiteral(" Stop"));
        SetButtonPicture(mRecordButton, QStringLiteral("Stream_Stop"));
        break;
    case RecordStreamInfo::StoppedByError:
        mStatusCaption->setText(QStringLiteral("Stopped Due To Error"));
        mRecordButton->setText(QStringLiteral(" Reset"));
        SetButtonPicture(mRecordButton, QStringLiteral("Bullet_Warning"));
        break;
    // A state this panel does not know shows its number, and the button loses its icon. A press
    // still sends a stop, since the state is not Ready.
    default:
        mStatusCaption->setText(QStringLiteral("Unknown Status (") + QString::number(mRecordState) + QLatin1Char(')'));
        mRecordButton->setText(QStringLiteral("?"));
        SetButtonPicture(mRecordButton, QString());
        break;
    }
    // The caption wraps where the page is narrow.
    FitHeight();
}

// Takes one status report, either a controller's reply or the one PopulateUIWithData makes up, and
// brings the state, the caption, the LCD and the graph in line with it.
void CueCapturePanel::UpdateStreamRecordingInfo(const RecordStreamInfo &info)
{
    // A reply that cannot be read leaves mRecordState as it was, so the button still offers to
    // stop a recording that may be running.
    if (!info.IsValid()) {
        mLCDDisplay->setText(QStringLiteral("Com Error"));
        mLCDDisplay->setBacklightColor(StateBacklight(RecordStreamInfo::StoppedByError));
        mRecordTimeGraph->hide();
        return;
    }
    if (!mCueIdiom)
        return;
    mLastRecordState = mRecordState;
    mRecordState = info.recordState();
    // Recording followed by Ready counts as an end, as does an error followed by Ready; Ready
    // after Ready does not.
    const bool justEnded = mLastRecordState != RecordStreamInfo::Ready && mRecordState == RecordStreamInfo::Ready;
    UpdateStreamRecordingCaption();
    const qint64 frames = info.frameCount();
    switch (mRecordState) {
    case RecordStreamInfo::Ready: {
        // At the end of a recording the length comes from the report, because mCue may still hold
        // the duration from before it.
        const qint64 duration = justEnded ? frames : mCue ? mCue->streamDuration : 0;
        // The flag stays set after a recording, so later Ready reports leave the length just
        // recorded on the LCD. CopyToFields clears it when the record is shown again.
        if (!mWaitForCueUpdate || justEnded) {
            mLCDDisplay->setText(Timecode(duration));
            mLCDDisplay->setBacklightColor(kDefaultBacklight);
        }
        mRecordTimeGraph->hide();
        break;
    }
    case RecordStreamInfo::Recording: {
        mLCDDisplay->setText(Timecode(frames));
        mLCDDisplay->setBacklightColor(StateBacklight(mRecordState));
        mWaitForCueUpdate = true;
        // The field is read at each report, so an edit during the recording rescales the graph but
        // not the length already sent. An empty or unusable text gives 0 or -1, and with no total
        // to measure against the graph is hidden.
        const double length = RecordLength(mRecordLengthField->text());
        if (length > 0) {
            const float total = float(length) * RecordStreamInfo::kFramesPerSecond;
            // The share recorded is 1 less the share remaining: with a quarter of the frames done,
            // 1 - 0.75 gives 0.25.
            mRecordTimeGraph->setValue(1.0f - (total - float(frames)) / total);
            mRecordTimeGraph->show();
        } else {
            mRecordTimeGraph->hide();
        }
        break;
    }
    case RecordStreamInfo::StoppedByError:
        mLCDDisplay->setText(QStringLiteral("Card Error"));
        mLCDDisplay->setBacklightColor(StateBacklight(mRecordState));
        mRecordTimeGraph->hide();
        break;
    // WaitingForTrigger comes here too, with its yellow backlight, as does a state the panel does
    // not know.
    default:
        mLCDDisplay->setText(Timecode(frames));
        mLCDDisplay->setBacklightColor(StateBacklight(mRecordState));
        mRecordTimeGraph->hide();
        break;
    }
    // The view repaints once per report, whatever changed.
    mLCDDisplay->update();
}
