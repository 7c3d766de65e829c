/*
 * Asks a service for the newest version numbers and turns the reply into a message window. The
 * constructor sends the request; once it finishes, an HTTP reply goes to ContentReceivedHandler
 * and a failure without one to ErrorHandler, which only logs. ContentReceivedHandler parses the
 * reply, passes message-of-the-day values through the context's callbacks and lets Outcome choose
 * the text. The checker then schedules its own deletion, so it must be created with new.
 */
#include "tools/update/VersionChecker.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "common/files/PreferencesModule.h"
#include "common/text/StringConversions.h"
#include "tools/dialogs/MOTDHiddenURLs.h"
#include "tools/update/UpdateWindow.h"
#include "transport/http/ReplyFailure.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSysInfo>
#include <QUrl>

namespace {

// Outcome refers to these by position, so add new pieces at the end: inserting one shifts the
// later numbers. Entry 0 is a placeholder, because piece 0 marks a value. The two adjacent
// literals about the latest pre-release version join into the single entry 18.
const char *const kPieces[] = {
    "",
    "A new <i>pre-release</i> version <b>",
    "</b> of Ostrand Vavazi is available. You are using version <b>",
    "</b>.",
    "<br><br>",
    "Download the latest <i>pre-release</i> version from <a href=\"",
    "\">Morvantis 2 Pre-Releases</a>.",
    "Or, you can update to the most recent public version <b>",
    "</b> from <a href=\"",
    "\">Morvantis 2 Downloads</a>.",
    "A new version <b>",
    "Download the latest version from <a href=\"",
    "No new <i>pre-release</i> versions are available at this time.",
    "Or, you can revert to public version <b>",
    "You are using the most recent <i>pre-release</i> version.<br><br>The current <i>pre-release</i> version is <b>",
    "If you would like to revert to public version <b>",
    "</b>, it can be downloaded from <a href=\"",
    "Ostrand Vavazi is using the most recent public version.<br><br>The current version is <b>",
    "Your version of Ostrand Vavazi is <i>newer</i> than the latest <i>pre-release</i> version.<br><br>The "
    "<i>pre-release</i> version is <b>",
    "</b>, but you are using <b>",
    "If you would like to downgrade to the current <i>pre-release</i> version, it can be downloaded from <a href=\"",
    "You can download the latest version from <a href=\"",
    "Ostrand Vavazi is up to date.<br><br>The current version is <b>",
    "Your version of Ostrand Vavazi is <i>newer</i> than the public version.<br><br>The public version is <b>",
    "If you would like to downgrade to the current public version, it can be downloaded from <a href=\"",
};

// A message of pieces (numbers) and values (texts, escaped here).
struct Part
{
    int piece = 0;
    QString value;
    // Both constructors are implicit so that a braced list can mix piece numbers and texts.
    Part(int p)
        : piece(p)
    { }
    Part(const QString &v)
        : value(v.toHtmlEscaped())
    { }
};

QString Message(std::initializer_list<Part> parts)
{
    QString text;
    // For example { 22, r, 3 } with r "2.1" gives piece 22, then 2.1, then the closing "</b>.".
    for (const Part &part : parts)
        text += part.piece ? QString::fromUtf8(kPieces[part.piece]) : part.value;
    return text;
}

} // namespace

UpdateReply UpdateReply::Parse(const QByteArray &content)
{
    UpdateReply reply;
    // The table points into the local reply, so a matching line writes straight into its field.
    const struct
    {
        const char *key;
        QString *value;
    } plain[] = {
        { "availableVersion=", &reply.availableVersion },
        { "betaVersion=", &reply.betaVersion },
        { "releaseURL=", &reply.releaseURL },
        { "betaURL=", &reply.betaURL },
    };
    for (QString line : QString::fromUtf8(content).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        for (const auto &entry : plain) {
            const QLatin1String key(entry.key);
            // Keys match in any case and only at the start of a line. The value is all that
            // follows the key, so an address with its own "=" stays whole, and a repeated key
            // keeps its last value.
            if (line.startsWith(key, Qt::CaseInsensitive))
                *entry.value = line.mid(key.size());
        }
        // A bare "motdURL=" stores an empty text, which is still passed on to the context; with no
        // such line the context's value is left alone.
        if (line.startsWith(QLatin1String("motdURL="), Qt::CaseInsensitive))
            reply.motdURL = line.mid(8);
        if (line.startsWith(QLatin1String("motdTitle="), Qt::CaseInsensitive))
            reply.motdTitle = line.mid(10);
    }
    return reply;
}

bool UpdateReply::complete() const
{
    // All four are required whichever kind of update the user follows: a reply without betaURL is
    // incomplete even for a public version.
    return !availableVersion.isEmpty() && !betaVersion.isEmpty() && !releaseURL.isEmpty() && !betaURL.isEmpty();
}

QString UpdateContext::ServiceFromPreferences()
{
    const QString fallback = QStringLiteral("https://updates.ostrand-vavazi.example");
    return PreferencesModule::AddressValue(QStringLiteral("UpdateServiceURL"), fallback);
}

QString VersionChecker::Platform()
{
    return QSysInfo::kernelType() + QLatin1Char('-') + QSysInfo::buildCpuArchitecture();
}

VersionChecker::VersionChecker(bool verbose, const UpdateContext &context)
    : mVerbose(verbose)
    , mContext(context)
    , mNetwork(new QNetworkAccessManager(this))
{
    QUrl url(mContext.serviceURL + QStringLiteral("/_update/mvs2.version"));
    url.setQuery(QStringLiteral("version=") + mContext.versionText + QStringLiteral("&platform=") + Platform());
    QNetworkRequest request(url);
    // A stall aborts the transfer, which still ends in finished, so the checker is cleaned up then
    // too.
    request.setTransferTimeout(mContext.stallMs);
    QNetworkReply *reply = mNetwork->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        // The status is not examined: an error page is read like any reply.
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            DebugExtensions::AtTop("VersionChecker", [&] { ContentReceivedHandler(reply->readAll()); });
        else
            ErrorHandler(int(reply->error()),
                         ReplyFailure::Stalled(reply->error())
                             ? ReplyFailure::StallText(QStringLiteral("The update service"), mContext.stallMs)
                             : reply->errorString());
        // Emitted before deletion is scheduled, so directly connected receivers can still use the
        // checker.
        emit Finished();
        deleteLater();
    });
}

VersionChecker::~VersionChecker() = default;

void VersionChecker::ErrorHandler(int number, const QString &message)
{
    DebugExtensions::Log(QStringLiteral("Version Checker Error = %1 (%2)").arg(number).arg(message));
}

void VersionChecker::ContentReceivedHandler(const QByteArray &content)
{
    // A 0 drops the reply before anything in it is stored or shown; an unset preference counts as
    // 1.
    if (PreferencesModule::IntegerValue(QStringLiteral("UpdateAuto"), 1) == 0)
        return;
    const UpdateReply reply = UpdateReply::Parse(content);
    // Stored before the completeness test, so a reply lacking version lines can still change the
    // message of the day.
    if (reply.motdURL && mContext.setMOTDURL)
        mContext.setMOTDURL(*reply.motdURL);
    if (reply.motdTitle && mContext.setMOTDTitle)
        mContext.setMOTDTitle(*reply.motdTitle);
    if (!reply.complete()) {
        SystemHooks::Message message;
        message.icon = SystemHooks::MessageIcon::Caution;
        message.text = QStringLiteral("An error occurred while checking for available versions.");
        SystemHooks::ShowMessage(message);
        return;
    }
    // Read back from the context rather than the reply, so an address it already holds can open
    // without a motdURL line.
    const QString motd = mContext.motdURL ? mContext.motdURL() : QString();
    if (!motd.isEmpty()) {
        if (!MOTDHiddenURLs::IsHidden(motd) && mContext.openMOTD)
            mContext.openMOTD(motd, mContext.motdTitle ? mContext.motdTitle() : QString());
    }
    const qint64 updateType = PreferencesModule::IntegerValue(QStringLiteral("UpdateType"), 0);
    const UpdateOutcome outcome = Outcome(reply, mContext.versionText, updateType, mVerbose);
    if (outcome.message.isEmpty())
        return;
    // Has no parent and deletes itself on closing, so it outlives this checker.
    auto *window = new UpdateWindow;
    window->setWindowTitle(outcome.title);
    window->setHTML(outcome.message);
    window->show();
}

UpdateOutcome VersionChecker::Outcome(const UpdateReply &reply, const QString &runningVersion, qint64 updateType,
                                      bool verbose)
{
    // Comparisons use the numbers; the messages show the original texts.
    const quint32 av = StringConversions::VersionStringToUInt32(reply.availableVersion);
    const quint32 bv = StringConversions::VersionStringToUInt32(reply.betaVersion);
    const quint32 c = StringConversions::VersionStringToUInt32(runningVersion);
    const QString &a = reply.availableVersion;
    const QString &b = reply.betaVersion;
    const QString &r = runningVersion;
    const QString &rel = reply.releaseURL;
    const QString &beta = reply.betaURL;
    const QString quiet;
    // A running pre-release takes this branch whatever the preference says. The order of the tests
    // matters, as each one relies on those before it having failed.
    if (updateType == 1 || StringConversions::VersionIsPreRelease(c)) {
        const QString title = QStringLiteral("Pre-Release Software Update");
        // Both are newer and the pre-release is the newest: running 1, public 2, pre-release 3
        // offers both.
        if (c < av && av < bv)
            return { title, Message({ 1, b, 2, r, 3, 4, 5, beta, 6, 4, 7, a, 8, rel, 9 }) };
        // Here the pre-release is no newer than the public version: running 1, public 3,
        // pre-release 2 offers only the public one.
        if (c < av)
            return { title, Message({ 10, a, 2, r, 3, 4, 11, rel, 9, 4, 12 }) };
        // The running version is at least the public one: running 2, public 1, pre-release 3
        // offers the pre-release, or going back.
        if (c < bv)
            return { title, Message({ 1, b, 2, r, 3, 4, 5, beta, 6, 4, 13, a, 8, rel, 9 }) };
        if (!verbose)
            return { title, quiet };
        // From here on the running version is no older than either. If it equals both, this case
        // wins over the public one below.
        if (bv == c)
            return { title, Message({ 14, r, 3, 4, 15, a, 16, rel, 9 }) };
        if (av == c)
            return { title, Message({ 17, r, 3 }) };
        return { title, Message({ 18, b, 19, r, 3, 4, 20, beta, 6, 4, 13, a, 8, rel, 9 }) };
    }
    const QString title = QStringLiteral("Software Update");
    if (c < av)
        return { title, Message({ 10, a, 2, r, 3, 4, 21, rel, 9 }) };
    if (!verbose)
        return { title, quiet };
    if (av == c)
        return { title, Message({ 22, r, 3 }) };
    // Only a running version above the public one is left, such as running 3 with public 2.
    return { title, Message({ 23, a, 19, r, 3, 4, 24, rel, 9 }) };
}
