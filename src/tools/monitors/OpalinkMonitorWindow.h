// The Opalink monitor: the button stations' events as they arrive, newest at
// the bottom, with kind and value filters, Start/Stop, Add Mark, Clear and
// Show All. A double-click turns a row into filters. One window at a time.
#pragma once

#include "controls/actions/CommandTarget.h"
#include "controls/lists/SuperListModel.h"
#include "tools/monitors/OpalinkCapture.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class SuperListBox;
class SuperPushButton;

class OpalinkMonitorWindow : public QWidget, public CommandTarget
{
    Q_OBJECT

public:
    explicit OpalinkMonitorWindow(DeviceListSource devices, QWidget *parent = nullptr);
    ~OpalinkMonitorWindow() override;

    // The open monitor, made and opened when there is none.
    static OpalinkMonitorWindow *Open(const DeviceListSource &devices);

    OpalinkCapture *capture() const { return mCapture; }
    OpalinkFilters Filters() const;
    // Rebuilds the list from the store.
    void RefreshLines();
    void EventList_DoublePressed();
    static QColor GetColorFromValue(qint64 value);
    // "Showing 3 of 12 Events" and the like.
    static QString EventCaption(qint64 captured, qint64 shown);

    bool HandlesCommand(const QString &name) const override;
    bool RunCommand(const QString &name, int index) override;

    // ---- Controls (tests)
    SuperListBox *eventList() const { return mEventList; }
    QLabel *eventLabel() const { return mEventLabel; }
    QLabel *limitLabel() const { return mLimitLabel; }
    SuperPushButton *startButton() const { return mStartButton; }
    SuperPushButton *markButton() const { return mMarkButton; }
    SuperPushButton *clearButton() const { return mClearButton; }
    SuperPushButton *showAllButton() const { return mShowAllButton; }
    QProgressBar *progressIndicator() const { return mProgressIndicator; }
    QCheckBox *kindBox(int kind) const { return mKinds[kind]; } // press, hold, release, indicator
    QCheckBox *valueBox(int value) const { return mValueBoxes[value]; } // source, hub, station, button
    QLineEdit *valueField(int value) const { return mValueFields[value]; }

private:
    void AddRow(const OpalinkEvent &event, int index);
    void UpdateEventCaption();
    void HandleReachedLimit();
    void StartButton_Pressed();
    bool PaintEventCell(QPainter *g, int row, int column, int x, int y);
    bool PaintMarkRule(QPainter *g, int row, int column);
    const OpalinkEvent *EventOfRow(int row) const;

    OpalinkCapture *mCapture;
    // The list row of every stored event, in store order.
    std::vector<SuperListModel::Row> mRows;
    qint64 mEventsShown = 0;
    bool mBlockRefreshing = false;
    bool mScrollPending = false;
    SuperListBox *mEventList;
    QLabel *mEventLabel;
    QLabel *mLimitLabel;
    SuperPushButton *mStartButton;
    SuperPushButton *mMarkButton;
    SuperPushButton *mClearButton;
    SuperPushButton *mShowAllButton;
    QProgressBar *mProgressIndicator;
    QCheckBox *mKinds[4];
    QCheckBox *mValueBoxes[4];
    QLineEdit *mValueFields[4];
};
