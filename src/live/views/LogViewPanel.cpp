/*
 * Shows the controller's log by one of two routes, chosen by whether the device supports LOGR. If
 * it does, a status with a changed message count leads to RequestLog, and LogReply appends the
 * answer or replaces the text, depending on the session. If not, a timer polls as well, and
 * HTTP_ReceiveResponse compares the complete text with the one last shown. Status messages also
 * keep the two indicator buttons current on either route. The buttons that act on the log send LOG
 * commands through Send.
 */
#include "live/views/LogViewPanel.h"

#include "common/SystemHooks.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/deviceviews/StatusWheel.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "controls/fields/SuperTextArea.h"
#include "device/DravishStrings.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/LogReplyMessage.h"
#include "device/controller/messages/SystemStatus.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "live/LiveHooks.h"
#include "live/views/LogTextWindow.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <bit>

LogViewPanel::LogViewPanel(QWidget *parent)
    : LiveViewPanel(parent)
    , mLoadIndicator(new StatusWheel(this))
    , mClearButton(new SuperPushButton(QStringLiteral("Clear Message Indicator"), this))
    , mDebugButton(new SuperPushButton(QStringLiteral("Enable Debug Mode"), this))
    , mLogField(new SuperTextArea(this))
{
    setObjectName(QStringLiteral("LogViewPanel"));
    resize(620, 430);
    auto *copy = new SuperPushButton(QStringLiteral("Copy to Clipboard"), this);
    auto *mark = new SuperPushButton(QStringLiteral("Add Mark"), this);
    auto *text = new SuperPushButton(QStringLiteral("Add Text"), this);
    auto *reset = new SuperPushButton(QStringLiteral("Clear Log"), this);
    copy->setObjectName(QStringLiteral("CopyButton"));
    mark->setObjectName(QStringLiteral("MarkButton"));
    text->setObjectName(QStringLiteral("TextButton"));
    reset->setObjectName(QStringLiteral("ResetButton"));
    mClearButton->setObjectName(QStringLiteral("ClearButton"));
    mDebugButton->setObjectName(QStringLiteral("DebugButton"));
    mLoadIndicator->setObjectName(QStringLiteral("LoadIndicator"));
    mLoadIndicator->setFixedSize(16, 16);
    mLoadIndicator->hide();
    mLogField->setObjectName(QStringLiteral("LogField"));
    mLogField->setReadOnly(true);
    mLogField->setAllowAutomaticTextSubstitution(false);
    mLogField->setTabChangesFocus(true);
    mLogField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mLogField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mLogField->setAccessibleName(QStringLiteral("System log"));
    QFont font(MorvantisUIHelpers::CODE_FONT());
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(12);
    mLogField->setFont(font);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(8);
    layout->addWidget(copy, 0, 0);
    layout->addWidget(mark, 0, 1);
    layout->addWidget(text, 0, 2);
    layout->addWidget(mLoadIndicator, 0, 4, Qt::AlignRight | Qt::AlignTop);
    layout->addWidget(mClearButton, 1, 0);
    layout->addWidget(mDebugButton, 1, 1);
    layout->addWidget(reset, 1, 2);
    layout->addWidget(mLogField, 2, 0, 1, 5);
    layout->setColumnStretch(3, 1);
    layout->setRowStretch(2, 1);
    // The preferred widths of the first row, used by FitButtons while the view has room; the
    // second row gets no more than its texts need.
    mButtonWidths = { { copy, 184 }, { mark, 160 }, { text, 94 } };
    mSecondRow = { mClearButton, mDebugButton, reset };
    FitButtons();

    connect(copy, &SuperPushButton::Pressed, this, &LogViewPanel::CopyButton_Pressed);
    connect(mark, &SuperPushButton::Pressed, this, &LogViewPanel::MarkButton_Pressed);
    connect(text, &SuperPushButton::Pressed, this, &LogViewPanel::TextButton_Pressed);
    connect(mClearButton, &SuperPushButton::Pressed, this, &LogViewPanel::ClearButton_Pressed);
    connect(mDebugButton, &SuperPushButton::Pressed, this, &LogViewPanel::DebugButton_Pressed);
    connect(reset, &SuperPushButton::Pressed, this, &LogViewPanel::ResetButton_Pressed);
}

void LogViewPanel::resizeEvent(QResizeEvent *event)
{
    LiveViewPanel::resizeEvent(event);
    FitButtons();
}

// Compares the view with the sum of the preferred widths: 184 + 160 + 94, two gaps of 12 and 24 of
// margins make 486. Below that, the first row shrinks to its texts as well. It runs after a resize
// and after a status, whose debug caption may have a new length.
void LogViewPanel::FitButtons()
{
    const auto *grid = static_cast<QGridLayout *>(layout());
    const QMargins margins = grid->contentsMargins();
    int designed = margins.left() + margins.right() + int(mButtonWidths.size() - 1) * grid->horizontalSpacing();
    for (const auto &[button, width] : std::as_const(mButtonWidths))
        designed += width;
    const bool room = width() >= designed;
    for (const auto &[button, width] : std::as_const(mButtonWidths))
        button->setMinimumWidth(room ? width : button->sizeHint().width());
    // The second row shares the columns: its buttons keep their text's width too.
    for (QWidget *button : std::as_const(mSecondRow))
        button->setMinimumWidth(button->sizeHint().width());
}

// Counts the set bits, not the value: flags of 0x0005 give "Debugging Mode (2)".
QString LogViewPanel::DebugCaption(quint16 flags)
{
    if (flags == 0)
        return QStringLiteral("Enable Debug Mode");
    return QStringLiteral("Debugging Mode (%1)").arg(std::popcount(flags));
}

void LogViewPanel::ActivatePanel(bool active)
{
    Morvantis *device = morvantis();
    if (!device)
        return;
    if (!active) {
        device->WebSocketObserverRemove(this, { WebSocketMessages::STAT, WebSocketMessages::LOGR });
        return;
    }
    // Decides the route for this activation. The polled route sets the line limit to 0, which
    // means no limit to the text document.
    const bool pushed = device->Supports(WebSocketMessages::LOGR);
    // Every log line ends in a line feed, so the document holds one empty block after the last.
    mLogField->setMaximumBlockCount(pushed ? kMaximumLines + 1 : 0);
    device->WebSocketObserverAdd(this, HostWindow(), { WebSocketMessages::STAT, WebSocketMessages::LOGR });
    // No request is made here on the pushed route: the next status whose message count differs
    // from the last one seen makes it.
    if (pushed)
        return;
    RestartTimer(mTimer, kPollMs, &LogViewPanel::TimerAction);
    TimerAction();
}

void LogViewPanel::TimerAction()
{
    if (!Gone())
        RequestLog();
}

void LogViewPanel::RequestLog()
{
    Morvantis *device = morvantis();
    if (!device)
        return;
    // Set before the request goes out, because LogReply discards what arrives while the flag is
    // down; a request that could not be made takes it back.
    mLogRequested = true;
    mLoadIndicator->show();
    // Polls are counted only on the route that is answered through HTTP_ReceiveResponse, which
    // counts them down again.
    const bool pushed = device->Supports(WebSocketMessages::LOGR);
    if (!device->RequestSystemLog(this, QVariant(), QString::fromUtf8(mLogCursor)))
        mLogRequested = false;
    else if (!pushed)
        ++mPollsInFlight;
}

void LogViewPanel::WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data)
{
    if (Gone() || !data)
        return;
    if (identifier == WebSocketMessages::STAT)
        StatusMessage(*data);
    else if (identifier == WebSocketMessages::LOGR)
        LogReply(*data);
}

void LogViewPanel::StatusMessage(const QByteArray &data)
{
    SystemStatus status;
    status.SetStringValue(false, data);
    // Any difference counts, not just a rise, so a count that falls after the log was cleared
    // fetches it anew.
    if (status.logMessageCount() != mLastLogMessages) {
        mLastLogMessages = status.logMessageCount();
        RequestLog();
    }
    mClearButton->setEnabled(status.logAlertCount() != 0);
    mDebugFlags = status.debugFlags();
    mDebugButton->setText(DebugCaption(mDebugFlags));
    FitButtons();
}

// Tells whether the view is at, or nearly at, the end. The scroll bar's value is taken as the top
// line: with 100 blocks, 20 visible lines and a top of 80, 99 - 80 + 1 - 20 = 0 lines lie below.
// The line height is kept at 1 or more, as it is a divisor.
bool LogViewPanel::FollowsEnd() const
{
    const int lastLine = mLogField->document()->blockCount() - 1;
    const int lineHeight = qMax(1, mLogField->fontMetrics().lineSpacing());
    const int visible = int(double(mLogField->viewport()->height()) / lineHeight);
    const int top = mLogField->verticalScrollBar()->value();
    return lastLine - top + 1 - visible <= kFollowSlack;
}

void LogViewPanel::ScrollToEnd()
{
    QScrollBar *bar = mLogField->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void LogViewPanel::LogReply(const QByteArray &data)
{
    if (!mLogRequested)
        return;
    // A reply that can't be decoded leaves the flag up, so a later one can still answer the
    // request.
    const std::optional<LogReplyMessage> reply = LogReplyMessage::Decode(data);
    if (!reply)
        return;
    // Sent back with the next request, so it must be the cursor of the reply just taken.
    mLogCursor = reply->cursor;
    // Has to be asked before the text changes; afterwards the added lines would make a view at the
    // end look scrolled up.
    const bool follow = FollowsEnd();
    if (qint64(reply->session) == mLogSession) {
        if (!reply->text.isEmpty()) {
            // A separate cursor inserts at the end, without going through the field's own cursor.
            QTextCursor end(mLogField->document());
            end.movePosition(QTextCursor::End);
            end.insertText(reply->text);
        }
    } else {
        // Another session means the shown lines don't belong to this log, so the reply replaces
        // them.
        mLogField->setPlainText(reply->text);
        mLogSession = reply->session;
    }
    if (follow)
        ScrollToEnd();
    mLogRequested = false;
    mLoadIndicator->hide();
}

void LogViewPanel::HTTP_ReceiveResponse(const QByteArray &reply, qint64, const QVariant &, qint64 errorCode)
{
    // Counted down before the other tests, since a failed poll or one answered too late is over as
    // well.
    mPollsInFlight = qMax(0, mPollsInFlight - 1);
    if (Gone())
        return;
    if (errorCode != 0) {
        LogReplyError("LogViewPanel", errorCode);
        return;
    }
    const QString text = QString::fromUtf8(reply);
    // An unchanged log touches nothing: its selection and scroll stay.
    if (text != mShownText && text.compare(mShownText, Qt::CaseInsensitive) != 0) {
        // A poll brings the whole log, so one that merely grew gets its new tail: "a\nb\n"
        // followed by "a\nb\nc\n" inserts "c\n". The empty text is excluded because every string
        // starts with it.
        if (!mShownText.isEmpty() && text.startsWith(mShownText)) {
            QTextCursor end(mLogField->document());
            end.movePosition(QTextCursor::End);
            end.insertText(text.mid(mShownText.size()));
        } else {
            mLogField->setPlainText(text);
        }
        mShownText = text;
        // This route goes to the end at each change, wherever the user had scrolled to; LogReply
        // does so only for a view already there.
        ScrollToEnd();
    }
    mLoadIndicator->hide();
}

// Without a device the command is dropped silently.
void LogViewPanel::Send(const QString &command)
{
    if (morvantis())
        morvantis()->SendDravish(command, nullptr, QVariant(), -1);
}

void LogViewPanel::CopyButton_Pressed()
{
    QGuiApplication::clipboard()->setText(mLogField->toPlainText());
}

void LogViewPanel::MarkButton_Pressed()
{
    Send(QStringLiteral("LOG \"") + QString(48, QLatin1Char('-')) + QLatin1Char('"'));
}

void LogViewPanel::TextButton_Pressed()
{
    // Needs no delete: the dialog destroys itself on closing. open() returns at once, and the text
    // comes later through AddLogHandler.
    auto *dialog = new LogTextWindow(window());
    dialog->setWindowModality(Qt::WindowModal);
    connect(dialog, &LogTextWindow::AddLog, this, &LogViewPanel::AddLogHandler);
    dialog->open();
}

void LogViewPanel::AddLogHandler(const QString &text)
{
    // The typed text stands between double quotes in the command, so it goes through Escape first;
    // a quote in it could otherwise end the string early.
    Send(QStringLiteral("LOG \"") + DravishStrings::Escape(text) + QLatin1Char('"'));
}

void LogViewPanel::ClearButton_Pressed()
{
    // Not to be confused with LOG RESET below, the command that empties the log after a
    // confirmation.
    Send(QStringLiteral("LOG CLEAR"));
}

void LogViewPanel::DebugButton_Pressed()
{
    // Passes the flags of the latest status, so the window starts from what the button's caption
    // shows.
    LiveHooks::OpenLogDebugWindow(window(), morvantis(), mDebugFlags);
}

void LogViewPanel::ResetButton_Pressed()
{
    SystemHooks::Message question;
    question.icon = SystemHooks::MessageIcon::Stop;
    question.title = QStringLiteral("Confirm Log Reset");
    question.text = QStringLiteral("Are you sure you want to clear the system log?");
    question.explanation = QStringLiteral("This operation cannot be undone.");
    // Cancel first: it is the default.
    question.buttons = { QStringLiteral("Cancel"), QStringLiteral("Clear System Log") };
    // An index into the buttons above, as is the value handed to the callback, where 1 is "Clear
    // System Log". A new order must change both numbers.
    question.cancelButton = 0;
    // The answer can come after the panel was destroyed, so the callback holds a guarded pointer
    // instead of this.
    const QPointer<LogViewPanel> self(this);
    SystemHooks::ShowWindowMessage(question, window(), [self](int chosen) {
        if (self && !self->Gone() && chosen == 1)
            self->Send(QStringLiteral("LOG RESET"));
    });
}
