#include "tools/webui/WebLibFiles.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "editor/EditorHost.h"
#include "show/async/AsyncItem.h"
#include "tools/webui/WebLibBridge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <atomic>

namespace {

// One row per word the page may send as the chooser's type; extensions are separated by single
// spaces, since Filter splits there.
struct Kind
{
    const char *type;
    const char *title;
    const char *filterName;
    const char *extensions;
    bool fonts;
};

// The extensions of each kind's file types, in their order.
const Kind kKinds[] = {
    { "image", "Select an Image", "Images", "bmp gif jpg jpeg svg tif tiff png", false },
    { "video", "Select a Video", "Videos", "mpg mpeg m4v mp4 mov qt", false },
    { "audio", "Select Audio", "Audio", "mp3 smf wav", false },
    { "font", "Select a Font", "Fonts", "ttf woff woff2", true },
};

// Already in the form FontList sends, one family per line and no line break at the end, because
// FontList adds "\n-" itself.
const char *const kBuiltInFonts = "Akrobat\nBlogger Sans\nDejaVu Sans\nDekar\nFlux\nHero\nNexa\nOpen Sans\n"
                                  "Roboto\nSatisfy\nSource Sans 3\nVision";

// Lists each extension in lower and upper case for file systems that tell them apart: "audio"
// gives "Audio (*.mp3 *.MP3 *.smf *.SMF *.wav *.WAV)".
QString Filter(const Kind &kind)
{
    QStringList patterns;
    for (const QString &extension : QString::fromLatin1(kind.extensions).split(QLatin1Char(' ')))
        patterns << QStringLiteral("*.") + extension << QStringLiteral("*.") + extension.toUpper();
    return QStringLiteral("%1 (%2)").arg(QLatin1String(kind.filterName), patterns.join(QLatin1Char(' ')));
}

QString Code(qint64 status)
{
    return QString::number(status);
}

// Gives one spelling per file, links and ".." resolved, so that a chosen file is found again when
// the page names it another way. Qt returns an empty canonical path for a file that does not
// exist; the absolute path stands in then.
QString Canonical(const QString &file)
{
    const QString canonical = QFileInfo(file).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(file).absoluteFilePath() : canonical;
}

// One bound for the whole process, not one per bridge.
std::atomic<qint64> gMaxBytes { WebLibFiles::kMaxBytes };

} // namespace

qint64 WebLibFiles::MaxBytes()
{
    return gMaxBytes.load();
}

void WebLibFiles::SetMaxBytes(qint64 bytes)
{
    // A negative bound restores kMaxBytes as 0 does, so the stored bound is always positive.
    gMaxBytes.store(bytes > 0 ? bytes : kMaxBytes);
}

WebLibFiles::WebLibFiles(WebLibBridge &bridge)
    : mBridge(bridge)
{ }

// ---- Choosers

void WebLibFiles::DoChooseFile(const QString &uuid, const QString &type)
{
    SystemHooks::FileChooser request;
    request.kind = SystemHooks::FileChooser::Kind::Open;
    // The types are distinct, so at most one row matches. An unknown type matches none and the
    // chooser still opens, with the request's own title and filter.
    for (const Kind &kind : kKinds) {
        if (type.compare(QLatin1String(kind.type), Qt::CaseInsensitive) != 0)
            continue;
        request.title = QString::fromLatin1(kind.title);
        request.filter = Filter(kind);
        if (kind.fonts)
            request.startFolder = QStandardPaths::writableLocation(QStandardPaths::FontsLocation);
    }
    const QString chosen = SystemHooks::ChooseFile(request);
    if (chosen.isEmpty()) {
        // Two parameters only: "NONE" stands where the file's name would be.
        mBridge.Reply(QStringLiteral("handleChooseFile"), { uuid, QStringLiteral("NONE") });
        return;
    }
    const QString name = QFileInfo(chosen).fileName();
    QFile file(chosen);
    // An unreadable file (or one beyond the bound) answers "-1" in place of
    // its contents: no Base64 text is "-1".
    if (QFileInfo(chosen).size() > MaxBytes() || !file.open(QIODevice::ReadOnly)) {
        DebugExtensions::Log(QStringLiteral("An error occurred in WebLibViewer.DoChooseFile"));
        mBridge.Reply(QStringLiteral("handleChooseFile"), { uuid, name, QStringLiteral("-1") });
        return;
    }
    const QByteArray contents = file.readAll();
    // readAll returns what it got before an error, so the error is checked before anything is
    // sent; a partly read file is neither sent nor recorded as chosen.
    if (file.error() != QFileDevice::NoError) {
        mBridge.Reply(QStringLiteral("handleChooseFile"), { uuid, name, QStringLiteral("-1") });
        return;
    }
    mChosenFiles.insert(Canonical(chosen));
    // The empty text at index 2 is the contents' place; the second list is the same reply with
    // "-1" there.
    mBridge.ReplyWithContents(QStringLiteral("handleChooseFile"), { uuid, name, QString() }, 2, contents,
                              { uuid, name, QStringLiteral("-1") });
}

QString WebLibFiles::FontList(QStringList installed)
{
    // Sorts the method's own copy, so the caller's list keeps its order.
    std::sort(installed.begin(), installed.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // The "-" line parts the built-in families from the installed ones. It is there even when none
    // are installed, and a family in both groups appears twice.
    QString list = QString::fromLatin1(kBuiltInFonts) + QStringLiteral("\n-");
    for (const QString &family : installed)
        list += QLatin1Char('\n') + family;
    return list;
}

void WebLibFiles::DoGetFontList(const QString &uuid)
{
    mBridge.Reply(QStringLiteral("handleGetFonts"), { uuid, FontList(QFontDatabase::families()) });
}

// ---- File operations

bool WebLibFiles::InsideShow(const QString &path)
{
    // Accepted before the next test, which refuses every other path with a leading slash.
    if (path == QLatin1String("/"))
        return true;
    if (path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\')) || path.contains(QChar(u'\0')))
        return false;
    const QStringList segments = path.split(QLatin1Char('/'));
    // ".." counts only as a whole segment: "a/../b" is refused, "a..b/c" passes. A first segment
    // ending in ":" is a drive or a scheme, as in "C:/x". An empty path passes here, so callers
    // test for it themselves.
    return !segments.contains(QStringLiteral("..")) && !(segments.size() > 0 && segments.first().endsWith(QLatin1Char(':')));
}

bool WebLibFiles::IsShowFolder(const QString &path)
{
    // Splitting an empty text gives one empty segment, which would count as the folder below.
    if (path.isEmpty())
        return false;
    const QStringList segments = path.split(QLatin1Char('/'));
    return std::all_of(segments.begin(), segments.end(), [](const QString &segment) {
        return segment.isEmpty() || segment == QLatin1String(".");
    });
}

// The window is checked first, so "-2" wins over a bad path. The operations use host() without a
// further check once this has returned empty.
QString WebLibFiles::Refusal(const QString &path, Target target) const
{
    if (!mBridge.host())
        return QStringLiteral("-2");
    if (path.isEmpty() || !InsideShow(path))
        return QStringLiteral("-4");
    // Deleting "/" would delete the whole show, storing "." would replace it.
    if (target == Target::Item && IsShowFolder(path))
        return QStringLiteral("-4");
    return QString();
}

QString WebLibFiles::CreateDirectory(const QString &path, const QJsonValue &uuid)
{
    const QString refused = Refusal(path);
    if (!refused.isEmpty())
        return refused;
    // The uuid is captured by value because the callback runs after this method has returned.
    auto done = WhileAlive(&mBridge, [uuid](WebLibBridge *bridge, const QString &, const QVariant &, qint64 status) {
        bridge->Reply(QStringLiteral("handleCreateDirectory"), { uuid, Code(status) });
    });
    mBridge.host()->AsyncAdd(AsyncItem::CreateDirectory(path, done, QVariant()), false);
    return QStringLiteral("0");
}

QString WebLibFiles::DeleteFileData(const QString &path, const QJsonValue &uuid)
{
    const QString refused = Refusal(path);
    if (!refused.isEmpty())
        return refused;
    // DeleteFile's callback takes the status before the QVariant, the other way round from
    // CreateDirectory's.
    auto done = WhileAlive(&mBridge, [uuid, path](WebLibBridge *bridge, const QString &, qint64 status, const QVariant &) {
        bridge->Reply(QStringLiteral("handleDeleteFileResult"), { uuid, path, Code(status) });
    });
    mBridge.host()->AsyncAdd(AsyncItem::DeleteFile(path, QVariant(), done), false);
    return QStringLiteral("0");
}

QString WebLibFiles::GetDirectory(const QString &path, const QJsonValue &uuid)
{
    const QString refused = Refusal(path, Target::Listing);
    if (!refused.isEmpty())
        return refused;
    // A zero status brings one entry, a negative one the end of the listing, a positive one an
    // error. Entries "a" and "b" reach the page as { uuid, "a" }, { uuid, "b" } and then { uuid,
    // "" }. An entry without a name is dropped, since the page would take it for the end.
    auto entry = WhileAlive(&mBridge, [uuid](WebLibBridge *bridge, const QString &name, const QDateTime &, qint64,
                                             bool, const QVariant &, qint64 status) {
        const QString reply = QStringLiteral("handleGetDirectoryItem");
        if (status < 0)
            bridge->Reply(reply, { uuid, QString() });
        else if (status > 0)
            // A failed listing ends as a listing does, with its error after the empty name.
            bridge->Reply(reply, { uuid, QString(), Code(status) });
        else if (!name.isEmpty())
            bridge->Reply(reply, { uuid, name });
    });
    mBridge.host()->AsyncAdd(AsyncItem::GetDirectory(path, entry, QVariant()), false);
    return QStringLiteral("0");
}

QString WebLibFiles::LoadFileData(const QString &path, const QJsonValue &uuid)
{
    if (!mBridge.host())
        return QStringLiteral("-2");
    if (path.isEmpty())
        return QStringLiteral("-4");
    const bool local = path.startsWith(QLatin1String("file:///"), Qt::CaseInsensitive);
    if (!local && (!InsideShow(path) || IsShowFolder(path)))
        return QStringLiteral("-4");
    // The page has stopped taking what it asked for: nothing more is read for it.
    if (!mBridge.takesContents())
        return QStringLiteral("-1");
    if (local)
        return LoadLocalFile(path, uuid);
    // The file goes through a temporary file of its own: the program never holds it whole.
    auto done = WhileAlive(&mBridge, [uuid, path](WebLibBridge *bridge, const QString &,
                                                  const std::shared_ptr<QFile> &file, const QVariant &,
                                                  qint64 status) {
        // The queue's own status for a file past the bound is turned into kTooLarge, so the page
        // reads "413" with empty contents.
        if (status == AsyncItem::kPastBound)
            bridge->Reply(QStringLiteral("handleLoadFile"), { uuid, path, QString(), Code(kTooLarge) });
        else
            bridge->ReplyWithContents(QStringLiteral("handleLoadFile"), { uuid, path, QString(), Code(status) }, 2,
                                      file, { uuid, path, QString(), QStringLiteral("-1") });
    });
    // The bound is read now, so a later SetMaxBytes does not change a load already queued.
    mBridge.host()->AsyncAdd(AsyncItem::FetchFile(path, MaxBytes(), done, QVariant()), false);
    return QStringLiteral("0");
}

QString WebLibFiles::LoadLocalFile(const QString &path, const QJsonValue &uuid)
{
    const QString local = QUrl(path).toLocalFile();
    const QFileInfo info(local);
    // All these cases share the answer "-1", so the page cannot tell a file that was never chosen
    // from one that is missing or too large.
    if (local.isEmpty() || !info.isFile() || !mChosenFiles.contains(Canonical(local)) || info.size() > MaxBytes()) {
        DebugExtensions::Log(QStringLiteral("An error occurred in WebLibViewer.LoadFileData"));
        return QStringLiteral("-1");
    }
    QFile file(local);
    if (!file.open(QIODevice::ReadOnly)) {
        DebugExtensions::Log(QStringLiteral("An error occurred in WebLibViewer.LoadFileData"));
        return QStringLiteral("-1");
    }
    const QByteArray contents = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        DebugExtensions::Log(QStringLiteral("An error occurred in WebLibViewer.LoadFileData"));
        return QStringLiteral("-1");
    }
    // The reply is handed to the bridge before "0" is returned, unlike that of a show file, which
    // comes from the queue's callback.
    mBridge.ReplyWithContents(QStringLiteral("handleLoadFile"), { uuid, path, QString(), Code(0) }, 2, contents,
                              { uuid, path, QString(), QStringLiteral("-1") });
    return QStringLiteral("0");
}

QString WebLibFiles::SaveFileData(const QString &path, const QString &data, const QJsonValue &uuid)
{
    const QString refused = Refusal(path);
    if (!refused.isEmpty())
        return refused;
    // A character outside Base64 fails the whole save; skipping it would store a damaged file.
    const QByteArray::FromBase64Result decoded
        = QByteArray::fromBase64Encoding(data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // The bound applies to the decoded bytes, not to the text, which is a third longer: 4
    // characters carry 3 bytes. Empty data decodes to no bytes and stores an empty file.
    if (!decoded || decoded.decoded.size() > MaxBytes()) {
        DebugExtensions::Log(QStringLiteral("An error occurred in WebLibViewer.SaveFileData"));
        return QStringLiteral("-1");
    }
    auto done = WhileAlive(&mBridge, [uuid, path](WebLibBridge *bridge, const QString &, qint64 status, const QVariant &) {
        bridge->Reply(QStringLiteral("handleSaveFileResult"), { uuid, path, Code(status) });
    });
    mBridge.host()->AsyncAdd(AsyncItem::StoreFile(path, decoded.decoded, QVariant(), done), false);
    return QStringLiteral("0");
}
