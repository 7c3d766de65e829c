// A live show controller's system log: pushed ("RLOG" asked at every change
// of the log counter in "STAT", answered by "LOGR") where the device supports
// it, else polled with "/get.cgi?req=log" every 5 s. Its buttons copy the log,
// add a mark or a typed line, clear the message indicator, choose the debug
// categories and clear the log after a question.
#pragma once

#include "live/LiveViewPanel.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <utility>


class StatusWheel;
class SuperPushButton;
class SuperTextArea;

class LogViewPanel : public LiveViewPanel
{
    Q_OBJECT

public:
    static constexpr int kPollMs = 5000;
    // Pushed mode keeps the newest lines only, so hours of logging stay usable.
    static constexpr int kMaximumLines = 100000;
    // Lines past the visible end beyond which a new text leaves the scroll alone.
    static constexpr int kFollowSlack = 5;

    explicit LogViewPanel(QWidget *parent = nullptr);

    void ActivatePanel(bool active) override;
    void HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                              qint64 errorCode) override;
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override;
    void TimerAction();
    void AddLogHandler(const QString &text);

    void CopyButton_Pressed();
    void MarkButton_Pressed();
    void TextButton_Pressed();
    void ClearButton_Pressed();
    void DebugButton_Pressed();
    void ResetButton_Pressed();

    // "Enable Debug Mode", or "Debugging Mode (n)" for n categories on.
    static QString DebugCaption(quint16 flags);

    QByteArray logCursor() const { return mLogCursor; }
    bool logRequested() const { return mLogRequested; }
    // Polled logs asked for and not answered yet.
    int pollsInFlight() const { return mPollsInFlight; }
    qint64 logSession() const { return mLogSession; }
    quint16 debugFlags() const { return mDebugFlags; }
    SuperTextArea *LogField() const { return mLogField; }
    QTimer *timer() const { return mTimer; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The buttons' own widths where the view has room for them all; in a
    // narrower view each takes what its text needs.
    void FitButtons();
    void RequestLog();
    void StatusMessage(const QByteArray &data);
    void LogReply(const QByteArray &data);
    // Whether the end of the text lies no more than kFollowSlack lines below the view.
    bool FollowsEnd() const;
    void ScrollToEnd();
    void Send(const QString &command);

    QByteArray mLogCursor;
    bool mLogRequested = false;
    int mPollsInFlight = 0;
    qint64 mLogSession = -1;
    quint16 mDebugFlags = 0;
    // The buttons' row widths as designed, one a column.
    QList<std::pair<QWidget *, int>> mButtonWidths;
    QList<QWidget *> mSecondRow;
    qint64 mLastLogMessages = -1;
    QPointer<QTimer> mTimer;
    // What the field holds, kept so a poll compares without reading the field.
    QString mShownText;
    StatusWheel *mLoadIndicator;
    SuperPushButton *mClearButton;
    SuperPushButton *mDebugButton;
    SuperTextArea *mLogField;
};
