// The crash-report window, one for every exception that nothing else caught:
// the text report in a read-only log, optional name, e-mail address and
// description, and Submit: a probe of the maker's web site, the public-address
// lookup, then the JSON report posted to the crash-report form service. A
// report counts as delivered only on a 2xx answer; the window then shows a
// check mark and closes a second later. The program keeps running either way.
#pragma once

#include "tools/crash/CrashReport.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QNetworkReply;
class QPlainTextEdit;
class QProgressBar;
class QTimer;
class SuperPushButton;
class SuperTextArea;

// The maker's addresses the window talks to; each is a preference.
struct CrashAddresses
{
    QString webSite; // probed at "/robots.txt"
    QString formService; // "/submit-form/crash_report"
    QStringList ipEchoServices; // the third is asked for "/text"
    QString supportEmail;

    // The preferences "CrashFormURL", "IPEchoURL1" to "IPEchoURL3" and
    // "SupportEmail", with the web site the shell hands over.
    static CrashAddresses FromPreferences(const QString &webSite);
};

class ErrorReporterWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kProbeTimeoutMs = 8000;
    static constexpr int kLookupTimeoutMs = 3000;
    static constexpr int kPostTimeoutMs = 10000;
    static constexpr int kCloseDelayMs = 1000;

    ErrorReporterWindow(const CrashReport &report, const CrashAddresses &addresses, QWidget *parent = nullptr);
    ~ErrorReporterWindow() override;

    // Replaces the log with the report of this error.
    void setError(const ReportedError &error);
    const ReportedError &error() const { return mError; }
    void SubmitReport();
    bool submitting() const { return mStage != Stage::Idle; }
    // Nothing received for this long ends the report's submission (tests shorten it).
    void setPostTimeout(int ms) { mPostTimeoutMs = ms; }

    // The JSON object as it is submitted, with the public address found.
    QJsonObject GetFormattedError(const QString &ipAddress) const;

    // ---- Controls (tests)
    QPlainTextEdit *errorLogField() const { return mErrorLogField; }
    QLineEdit *nameField() const { return mNameField; }
    QLineEdit *emailField() const { return mEmailAddress; }
    SuperTextArea *userMessage() const { return mUserMessage; }
    SuperPushButton *submitButton() const { return mSubmitButton; }
    SuperPushButton *ignoreButton() const { return mIgnoreButton; }
    QProgressBar *progressIndicator() const { return mProgressIndicator; }
    QLabel *successIcon() const { return mSuccessIcon; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Stage { Idle, Probing, LookingUp, Sending, Delivered };

    void GenerateErrorText();
    void ShowIdle();
    void ProbeFinished(QNetworkReply *reply);
    void LookUpAddress(int service);
    void LookupFinished(QNetworkReply *reply, int service);
    void Send();
    void MessageSentHandler(QNetworkReply *reply);
    void Fail(const QString &text, const QString &explanation = QString());
    QNetworkReply *Get(const QUrl &url, int timeoutMs);

    CrashReport mReport;
    CrashAddresses mAddresses;
    ReportedError mError;
    Stage mStage = Stage::Idle;
    int mPostTimeoutMs = kPostTimeoutMs;
    QString mIPAddress;
    QNetworkAccessManager *mNetwork = nullptr;
    QTimer *mCloseTimer = nullptr;

    // The program's text area: text the bus writes into it while a question
    // is open over the window (the Save chooser, a failure's message) is put back.
    SuperTextArea *mUserMessage = nullptr;
    QLineEdit *mEmailAddress = nullptr;
    SuperPushButton *mSubmitButton = nullptr;
    SuperPushButton *mIgnoreButton = nullptr;
    QPlainTextEdit *mErrorLogField = nullptr;
    QLineEdit *mNameField = nullptr;
    SuperPushButton *mSaveButton = nullptr;
    QProgressBar *mProgressIndicator = nullptr;
    QLabel *mSuccessIcon = nullptr;
};
