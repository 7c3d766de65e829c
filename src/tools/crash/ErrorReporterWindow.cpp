/*
 * Shows an error as text and sends it as JSON through a chain of asynchronous requests.
 * SubmitReport starts the chain, and each reply's finished handler starts the next step:
 * ProbeFinished, then LookUpAddress and LookupFinished in turn for up to three services, then Send
 * and MessageSentHandler. mStage records the step and blocks a second submission; a failed probe
 * or post goes through ShowIdle, which makes another try possible. A failed address lookup does
 * not stop the report. setError has to be called first for the log and the JSON to describe an
 * error.
 */
#include "tools/crash/ErrorReporterWindow.h"

#include "common/SystemHooks.h"
#include "common/files/FileExtensions.h"
#include "common/files/PreferencesModule.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "controls/drawing/DesktopUIExtensions.h"
#include "controls/drawing/Pictures.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/progress/BusyIndicator.h"
#include "transport/http/ReplyFailure.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString Preference(const QString &key, const QString &fallback)
{
    return PreferencesModule::AddressValue(key, fallback);
}

} // namespace

// The web site comes from the caller; the other addresses are read from the preferences, with the
// literals here as fallbacks. The order of the three echo services matters, because LookUpAddress
// goes by their index.
CrashAddresses CrashAddresses::FromPreferences(const QString &webSite)
{
    CrashAddresses addresses;
    addresses.webSite = webSite;
    addresses.formService = Preference(QStringLiteral("CrashFormURL"), QStringLiteral("https://forms.ostrand-vavazi.example"));
    addresses.ipEchoServices = {
        Preference(QStringLiteral("IPEchoURL1"), QStringLiteral("https://ip1.ostrand-vavazi.example")),
        Preference(QStringLiteral("IPEchoURL2"), QStringLiteral("https://ip2.ostrand-vavazi.example")),
        Preference(QStringLiteral("IPEchoURL3"), QStringLiteral("https://ip3.ostrand-vavazi.example")),
    };
    addresses.supportEmail
        = PreferencesModule::StringValue(QStringLiteral("SupportEmail"), QStringLiteral("support@ostrand-vavazi.example"));
    return addresses;
}

ErrorReporterWindow::ErrorReporterWindow(const CrashReport &report, const CrashAddresses &addresses, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , mReport(report)
    , mAddresses(addresses)
    , mNetwork(new QNetworkAccessManager(this))
{
    // Closing destroys the window, so it must be created with new and a caller must not keep a
    // plain pointer to it. The network manager is a child, so closing during a submission also
    // ends the request that is running.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Ostrand Vavazi Error"));
    setMinimumSize(64, 64);
    resize(627, 487);

    mUserMessage = new SuperTextArea(this);
    mUserMessage->setPlaceholderText(QStringLiteral("Describe what actions caused the error to occur (optional)"));
    mUserMessage->setAccessibleName(QStringLiteral("Description"));
    // Tab moves on to the next control instead of being typed into the description.
    mUserMessage->setTabChangesFocus(true);
    mEmailAddress = new QLineEdit(this);
    mEmailAddress->setPlaceholderText(QStringLiteral("Email Address (optional)"));
    mEmailAddress->setAccessibleName(QStringLiteral("Email Address"));
    mSubmitButton = new SuperPushButton(QStringLiteral("Submit Report"), this);
    mSubmitButton->setDefault(true);
    mIgnoreButton = new SuperPushButton(QStringLiteral("Ignore"), this);
    auto *heading = DesktopUIExtensions::BoldLabel(QStringLiteral("Ostrand Vavazi has encountered a program error."), this);
    heading->setWordWrap(true);
    auto *logCaption = DesktopUIExtensions::BoldLabel(QStringLiteral("Error Log:"), this);
    mErrorLogField = new QPlainTextEdit(this);
    mErrorLogField->setReadOnly(true);
    mErrorLogField->setTabChangesFocus(true);
    // This follows setReadOnly, which sets interaction flags of its own. Adding the keyboard lets
    // the log be selected and copied without a mouse.
    mErrorLogField->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    mErrorLogField->setFont(QFont(MorvantisUIHelpers::CODE_FONT()));
    logCaption->setBuddy(mErrorLogField);
    auto *submitCaption = DesktopUIExtensions::BoldLabel(QStringLiteral("Submit Report:"), this);
    mNameField = new QLineEdit(this);
    mNameField->setPlaceholderText(QStringLiteral("Your Name (optional)"));
    mNameField->setAccessibleName(QStringLiteral("Your Name"));
    mNameField->setMinimumWidth(200);
    mEmailAddress->setMinimumWidth(200);
    auto *explanation = new QLabel(
        QStringLiteral("Please include the following optional information to help us diagnose the problem."), this);
    explanation->setWordWrap(true);
    mSaveButton = new SuperPushButton(QStringLiteral("Save Log File"), this);
    mProgressIndicator = new BusyIndicator(this);
    mProgressIndicator->setFixedSize(20, 20);
    mProgressIndicator->setAccessibleName(QStringLiteral("Submitting the report"));
    // The indicator and the check mark share the row with the Submit button and start hidden; the
    // stage changes decide which of the three is seen.
    mProgressIndicator->hide();
    mSuccessIcon = new QLabel(this);
    mSuccessIcon->setFocusPolicy(Qt::NoFocus);
    mSuccessIcon->setFixedSize(24, 24);
    mSuccessIcon->setAccessibleName(QStringLiteral("Report delivered"));
    Pictures::SetPixmap(mSuccessIcon, QStringLiteral("Check_24"));
    mSuccessIcon->hide();
    auto *intro = new QLabel(QStringLiteral("The error log appears below.  Choose 'Submit Report' to send this report "
                                            "directly to us or you can copy this text and email it to us manually."),
                             this);
    intro->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(heading);
    layout->addWidget(intro);
    layout->addWidget(logCaption);
    layout->addWidget(mErrorLogField, 1);
    layout->addSpacing(8);
    layout->addWidget(submitCaption);
    layout->addWidget(explanation);
    auto *fields = new QHBoxLayout;
    fields->addWidget(mNameField);
    fields->addWidget(mEmailAddress);
    fields->addStretch(1);
    layout->addLayout(fields);
    layout->addWidget(mUserMessage);
    mUserMessage->setFixedHeight(75);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(mSaveButton);
    buttons->addStretch(1);
    buttons->addWidget(mIgnoreButton);
    buttons->addWidget(mSubmitButton);
    buttons->addWidget(mProgressIndicator);
    buttons->addWidget(mSuccessIcon);
    layout->addLayout(buttons);

    // Without these calls Tab would follow the order of creation, which starts with the
    // description. Save comes last here although it stands first in its row.
    setTabOrder(mErrorLogField, mNameField);
    setTabOrder(mNameField, mEmailAddress);
    setTabOrder(mEmailAddress, mUserMessage);
    setTabOrder(mUserMessage, mIgnoreButton);
    setTabOrder(mIgnoreButton, mSubmitButton);
    setTabOrder(mSubmitButton, mSaveButton);

    // The two multi-line fields are filtered so that eventFilter sees the Enter key before they
    // do.
    mUserMessage->installEventFilter(this);
    mErrorLogField->installEventFilter(this);
    connect(mSubmitButton, &QPushButton::clicked, this, &ErrorReporterWindow::SubmitReport);
    connect(mIgnoreButton, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes at every stage, just as Ignore does, even while a report is being sent.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    connect(mSaveButton, &QPushButton::clicked, this, [this] {
        SystemHooks::FileChooser chooser;
        chooser.kind = SystemHooks::FileChooser::Kind::Save;
        chooser.title = QStringLiteral("Save Log File");
        chooser.suggestedName = QStringLiteral("Ostrand Vavazi Error.txt");
        const QString path = SystemHooks::ChooseFile(chooser);
        QString failure;
        // An empty path ends the action without a message. What is saved is the log as displayed,
        // in UTF-8; the name, e-mail address and description are not part of it.
        if (!path.isEmpty() && !FileExtensions::WriteFileAtomically(path, mErrorLogField->toPlainText().toUtf8(), &failure))
            Fail(QStringLiteral("The log file could not be saved."), failure);
    });
}

ErrorReporterWindow::~ErrorReporterWindow() = default;

void ErrorReporterWindow::setError(const ReportedError &error)
{
    mError = error;
    GenerateErrorText();
}

void ErrorReporterWindow::GenerateErrorText()
{
    // The time in the log is the moment the error was set, not the moment of submission.
    mErrorLogField->setPlainText(mReport.Text(mError, SystemHooks::Now()));
}

QJsonObject ErrorReporterWindow::GetFormattedError(const QString &ipAddress) const
{
    // The clock is read again here, so the time submitted can be later than the one in the log.
    // The three optional fields are read at this point too, so edits made while the probe and the
    // lookup run are still included.
    return mReport.Json(mError, SystemHooks::Now(),
                        { mNameField->text(), mEmailAddress->text(), mUserMessage->toPlainText() }, ipAddress);
}

bool ErrorReporterWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Qt::Key_Enter is the keypad's key. Qt::Key_Return is a different code and goes on to the
    // field, so it does not submit.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter) {
        // The Enter key submits; while a submission runs it does nothing.
        SubmitReport();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QNetworkReply *ErrorReporterWindow::Get(const QUrl &url, int timeoutMs)
{
    QNetworkRequest request(url);
    // The timeout aborts a transfer that makes no progress, and finished is emitted then as well.
    // The chain relies on this: every step continues from finished, and a silent server would
    // otherwise leave the window busy.
    request.setTransferTimeout(timeoutMs);
    return mNetwork->get(request);
}

void ErrorReporterWindow::SubmitReport()
{
    // The button is hidden during a submission, but the Enter key can still arrive here. Delivered
    // also counts as busy, so nothing is sent twice in the second before the window closes.
    if (mStage != Stage::Idle)
        return;
    mStage = Stage::Probing;
    mSubmitButton->hide();
    mProgressIndicator->show();
    QNetworkReply *reply = Get(QUrl(mAddresses.webSite + QStringLiteral("/robots.txt")), kProbeTimeoutMs);
    // Passing this as the context drops the connection when the window is destroyed, so the
    // handler cannot run on a deleted window.
    connect(reply, &QNetworkReply::finished, this, [this, reply] { ProbeFinished(reply); });
}

void ErrorReporterWindow::ShowIdle()
{
    mStage = Stage::Idle;
    mProgressIndicator->hide();
    mSuccessIcon->hide();
    mSubmitButton->show();
}

void ErrorReporterWindow::Fail(const QString &text, const QString &explanation)
{
    SystemHooks::Message message;
    message.icon = SystemHooks::MessageIcon::Caution;
    message.text = text;
    message.explanation = explanation;
    SystemHooks::ShowMessage(message);
}

void ErrorReporterWindow::ProbeFinished(QNetworkReply *reply)
{
    // The reply is still emitting finished, so it must not be deleted directly; it stays readable
    // until control returns to the event loop.
    reply->deleteLater();
    // The body decides, not the status: an error page with some text passes the probe, while a
    // timeout or an empty answer fails it.
    if (reply->readAll().isEmpty()) {
        ShowIdle();
        Fail(QStringLiteral("The report could not be submitted.\n\nCheck your Internet connection, try again later, or "
                            "email us your report manually to '")
             + mAddresses.supportEmail + QStringLiteral("'."));
        return;
    }
    mStage = Stage::LookingUp;
    // Set anew for each attempt, so an address from an earlier try is not carried over. This word
    // is submitted if no service answers.
    mIPAddress = QStringLiteral("Unknown");
    LookUpAddress(0);
}

void ErrorReporterWindow::LookUpAddress(int service)
{
    // Both limits are needed: a shorter list, even an empty one, goes straight on to Send, and
    // entries after the third are not asked.
    if (service >= mAddresses.ipEchoServices.size() || service > 2) {
        Send();
        return;
    }
    QString address = mAddresses.ipEchoServices[service];
    if (service == 2)
        address += QStringLiteral("/text");
    QNetworkReply *reply = Get(QUrl(address), kLookupTimeoutMs);
    connect(reply, &QNetworkReply::finished, this, [this, reply, service] { LookupFinished(reply, service); });
}

void ErrorReporterWindow::LookupFinished(QNetworkReply *reply, int service)
{
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An answer of any status replaces the address; no answer leaves it.
    if (status.isValid())
        mIPAddress = QString::fromUtf8(reply->readAll());
    // Only status 200 ends the search. A request without an answer has an invalid status, which
    // converts to 0, so it moves on to the next service like an error status does.
    if (status.toInt() == 200) {
        Send();
        return;
    }
    LookUpAddress(service + 1);
}

void ErrorReporterWindow::Send()
{
    mStage = Stage::Sending;
    QNetworkRequest request(QUrl(mAddresses.formService + QStringLiteral("/submit-form/crash_report")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // The member is used here rather than the constant, so setPostTimeout takes effect on the next
    // post.
    request.setTransferTimeout(mPostTimeoutMs);
    QNetworkReply *reply
        = mNetwork->post(request, QJsonDocument(GetFormattedError(mIPAddress)).toJson(QJsonDocument::Compact));
    connect(reply, &QNetworkReply::finished, this, [this, reply] { MessageSentHandler(reply); });
}

void ErrorReporterWindow::MessageSentHandler(QNetworkReply *reply)
{
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Integer division keeps the hundreds: 204 gives 2 and counts as delivered, 302 gives 3 and
    // does not.
    if (status.isValid() && status.toInt() / 100 == 2) {
        mStage = Stage::Delivered;
        mProgressIndicator->hide();
        mSuccessIcon->show();
        delete mCloseTimer;
        mCloseTimer = new QTimer(this);
        mCloseTimer->setSingleShot(true);
        connect(mCloseTimer, &QTimer::timeout, this, [this] {
            // The pointer is cleared before close, which leads to the deletion of the window and
            // of the timer it owns.
            mCloseTimer = nullptr;
            close();
        });
        mCloseTimer->start(kCloseDelayMs);
        return;
    }
    // The stage and the button are restored before the failure is shown, so the report can be
    // submitted again. What was typed stays in the fields.
    ShowIdle();
    if (!status.isValid() && ReplyFailure::Stalled(reply->error())) {
        Fail(QStringLiteral("The report could not be submitted. ")
             + ReplyFailure::StallText(QStringLiteral("The report service"), mPostTimeoutMs));
        return;
    }
    // The number shown is the HTTP status if there was one, such as 500, and otherwise Qt's own
    // network error code.
    const qint64 number = status.isValid() ? status.toInt() : qint64(reply->error());
    Fail(QStringLiteral("An error ") + QString::number(number) + QStringLiteral(" occurred while submitting the report."));
}
