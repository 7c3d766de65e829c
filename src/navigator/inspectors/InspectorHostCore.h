// The inspector host's logic, owned by the navigator window: which pane for the
// selected device and tab, pane reuse, moving the value-listener registration,
// Apply and Cancel per edit state, and the unsaved-edits question. The window
// hands it its scroll container and a way to read the selection, mirrors the
// tabs, label and buttons it reports, and forwards InspectorHost calls to it.
#pragma once

#include "navigator/inspectors/InspectorPaneTable.h"
#include "navigator/inspectors/InspectorTabs.h"

#include <QObject>
#include <QPointer>
#include <functional>

class Device;
class InspectorHost;
class InspectorPane;
class ScrollContainer;
class QWidget;
namespace SystemHooks {
struct Message;
}

class InspectorHostCore : public QObject
{
    Q_OBJECT

public:
    // The device of the first selected row (a show row gives its controller), or none.
    using SelectionSource = std::function<Device *()>;

    // host: what the panes are given; window: where the question is shown.
    InspectorHostCore(InspectorHost *host, ScrollContainer *inspector, QWidget *window,
                      QObject *parent = nullptr);
    ~InspectorHostCore() override;

    void setSelectionSource(SelectionSource source) { mSelection = std::move(source); }
    // Puts the selection back on the device when the user stays on its page.
    using SelectionRestorer = std::function<void(Device *)>;
    void setSelectionRestorer(SelectionRestorer restore) { mRestoreSelection = std::move(restore); }
    // Every device a close asks about (the inspected one first); unless set,
    // the inspected device alone.
    using DeviceSource = std::function<QList<Device *>()>;
    void setDeviceSource(DeviceSource devices) { mDevices = std::move(devices); }
    // Not owned; the shared table unless set.
    void setPaneTable(const InspectorPaneTable *table) { mTable = table; }

    // ---- The host's operations
    void ShowInspectorForSelectedItem();
    // The inspected device changed its state: its page is rebuilt for it
    // unasked, the typed values kept pending whatever the state; another
    // selection as ShowInspectorForSelectedItem.
    void InspectedStateChanged();
    void ShowInspectorTab(int tab);
    void ShowInspectorForNodePort(qint64 moduleIndex);
    void SetLastModuleIndex(qint64 moduleIndex) { mLastModuleIndex = moduleIndex; }
    void ShowInspectorButtons(qint64 state);
    void SetInspectorContentHeight(qint64 height);
    // The Apply and Cancel buttons: the pane's own edits first, then the device's.
    void InspectorApply();
    void InspectorCancel();
    // Asked before the window's close (or a quit) takes the inspector away: what
    // leaving the device asks, with Cancel to stay. done(true) lets the close go
    // on, the edits discarded, or applied and answered by the device; done(false)
    // keeps the window: Cancel, an Apply the device did not take (it said why), or
    // the leaving question still open. done may come at once. A close that
    // comes while the leaving question is open waits for its answer, then
    // asks what it would ask; so does one that comes while an earlier Apply's
    // answers are on their way. Every device holding an edit is asked about,
    // one after the other, the question titled with its name.
    void InspectorMayClose(std::function<void(bool)> done);
    // The device's name as it holds it has changed (a refused Apply puts the
    // old one back): the heading follows when it is the inspected device.
    void DeviceNameChanged(Device *device);

    // ---- State the window shows
    Device *inspectedDevice() const;
    InspectorPane *currentPane() const;
    const InspectorTabs &tabs() const { return mTabs; }
    qint64 lastModuleIndex() const { return mLastModuleIndex; }
    bool applyEnabled() const { return mApplyEnabled; }
    bool cancelEnabled() const { return mCancelEnabled; }
    QString detailsText() const { return mDetailsText; }
    // True with nothing selected: the label takes the disabled text colour.
    bool detailsDimmed() const { return mDetailsDimmed; }
    // The unsaved-edits question is open; rebuilds wait for its answer.
    bool questionOpen() const { return mQuestionOpen; }

    static InspectorKind KindOf(Device *device);
    static bool IsOnline(Device *device);
    static bool IsLocked(Device *device);

signals:
    void ButtonsChanged(bool applyEnabled, bool cancelEnabled);
    void DetailsChanged(const QString &text, bool dimmed);
    // Tabs, their selection or the View menu changed.
    void TabsChanged();
    void InspectorRebuilt();

private:
    // What a question's buttons mean, whichever question it was.
    enum class Answer { Apply, Discard, Stay };

    // The inspected device holds an edit, valid or not, in any state: its
    // Apply would send what is valid, so leaving it asks.
    Device *deviceToAskAbout() const;
    // At a close: the inspected device as above, else the first other one
    // whose edits are pending (an Apply it refused after it was left).
    Device *deviceToAskAboutAtClose() const;
    // A device's Apply answers are still on their way: the close waits for
    // them (done is kept), then runs again.
    bool AwaitAnswers(std::function<void(bool)> &done);
    // What leaving the device (or, atClose, a close) asks about its edits:
    // Apply, Discard or Cancel to stay for valid ones, else
    // NotApplicableQuestion; titled with the device's name.
    static SystemHooks::Message QuestionAbout(Device *device, bool atClose);
    static SystemHooks::Message ApplyQuestion(bool atClose);
    // Names the fields whose entries cannot be applied; Cancel first (the
    // default), then Discard.
    static SystemHooks::Message NotApplicableQuestion(Device *device);
    static Answer AnswerOf(const SystemHooks::Message &question, int answer);
    // The user stays on the page: the tab, port and selection go back to it.
    void StayOnPage();
    void LeavingAnswered(QPointer<Device> asked, Answer answer);
    void Rebuild();
    void SwitchToInspector(Device *device, InspectorPane *pane, bool scrollable);
    void SetDetails(const QString &text, bool dimmed);

    InspectorHost *mHost = nullptr;
    QPointer<ScrollContainer> mInspector;
    QPointer<QWidget> mWindow;
    SelectionSource mSelection;
    SelectionRestorer mRestoreSelection;
    DeviceSource mDevices;
    const InspectorPaneTable *mTable = nullptr;
    InspectorTabs mTabs;
    QPointer<Device> mInspected;
    qint64 mLastModuleIndex = -1;
    bool mApplyEnabled = false;
    bool mCancelEnabled = false;
    QString mDetailsText = QStringLiteral("Nothing Selected");
    bool mDetailsDimmed = true;
    bool mQuestionOpen = false;
    // The open question is the one leaving the page asks.
    bool mLeavingQuestion = false;
    // A rebuild came while the question was open.
    bool mRebuildWaiting = false;
    // The tab and port the shown page was built for.
    int mShownTab = 0;
    qint64 mShownModuleIndex = -1;
    // A close that came while the leaving question was open, or while the
    // Apply it chose during a quit waits for the device's answer.
    std::function<void(bool)> mCloseWaiting;
    bool mApplying = false;
    // That Apply was not taken before the close came: the close stays.
    bool mApplyRefused = false;
};
