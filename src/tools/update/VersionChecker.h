// One software-update check: a GET of the maker's update service, whose reply
// lines (key=value) name the newest release and pre-release and may name a
// message of the day. The outcome opens an update window; a check that is not
// verbose opens one only for a newer version. The checker owns itself: its
// creator drops it at once and it goes when its reply has been handled.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// The values of one reply; the motd lines only when the reply had them.
struct UpdateReply
{
    QString availableVersion;
    QString betaVersion;
    QString releaseURL;
    QString betaURL;
    std::optional<QString> motdURL;
    std::optional<QString> motdTitle;

    // Lines end at LF; a CR before it is not part of the value.
    static UpdateReply Parse(const QByteArray &content);
    bool complete() const;
};

struct UpdateOutcome
{
    QString title;
    QString message; // empty: nothing to show
};

// What the shell hands a check.
struct UpdateContext
{
    QString versionText;
    QString serviceURL; // the preference "UpdateServiceURL"
    std::function<QString()> motdURL;
    std::function<QString()> motdTitle;
    std::function<void(const QString &url)> setMOTDURL;
    std::function<void(const QString &title)> setMOTDTitle;
    std::function<void(const QString &url, const QString &title)> openMOTD;
    // Nothing received for this long ends the check (tests shorten it).
    int stallMs = 60000;

    // The update service's address from the preference, https by default.
    static QString ServiceFromPreferences();
};

class VersionChecker : public QObject
{
    Q_OBJECT

public:
    // The system this build runs on, sent as "platform".
    static QString Platform();

    VersionChecker(bool verbose, const UpdateContext &context);
    ~VersionChecker() override;

    // The message for a reply; values are written into the HTML escaped.
    static UpdateOutcome Outcome(const UpdateReply &reply, const QString &runningVersion, qint64 updateType,
                                 bool verbose);

signals:
    // The reply has been handled (tests wait for it).
    void Finished();

private:
    void ContentReceivedHandler(const QByteArray &content);
    void ErrorHandler(int number, const QString &message);

    bool mVerbose;
    UpdateContext mContext;
    QNetworkAccessManager *mNetwork;
};
