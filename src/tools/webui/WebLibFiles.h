// The page's file work: the choosers of local files and fonts ("chooseFile",
// "getFonts"), and the operations on the show's files through the window's
// queue ("createDirectory", "saveFile", "loadFile", "deleteFile",
// "getDirectory"), each answering at once with a code and later with its
// reply, failures included:
//
//   "0" queued (or a local file answered at once), "-1" not started (logged;
//   also a local file beyond MaxBytes(); a show file beyond it replies
//   kTooLarge), "-2" no show editor window, "-4" an empty
//   path, one that leaves the show folder, or the show folder itself ("/",
//   ".", "./." ...) for anything but "getDirectory".
//
// "loadFile" of a "file:///" address reads only a file the user chose through
// this page's "chooseFile".
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonValue>
#include <QSet>
#include <QString>
#include <QVariant>

class WebLibBridge;

class WebLibFiles
{
public:
    static constexpr qint64 kMaxBytes = 64LL * 1024 * 1024;
    // The bound in force: kMaxBytes unless a test lowered it to prove the
    // bound on small files (0 restores kMaxBytes).
    static qint64 MaxBytes();
    static void SetMaxBytes(qint64 bytes);
    // The code of a show file loaded past MaxBytes(), told apart from a missing one.
    static constexpr qint64 kTooLarge = 413;

    explicit WebLibFiles(WebLibBridge &bridge);

    void DoChooseFile(const QString &uuid, const QString &type);
    void DoGetFontList(const QString &uuid);
    // The font list text: the built-in families, "-", the installed ones
    // (sorted without regard to case), one per line.
    static QString FontList(QStringList installed);

    QString CreateDirectory(const QString &path, const QJsonValue &uuid);
    QString DeleteFileData(const QString &path, const QJsonValue &uuid);
    QString GetDirectory(const QString &path, const QJsonValue &uuid);
    QString LoadFileData(const QString &path, const QJsonValue &uuid);
    QString SaveFileData(const QString &path, const QString &data, const QJsonValue &uuid);

    // A path the page may hand the file layer: relative, inside the show
    // folder ("/" alone is the folder itself).
    static bool InsideShow(const QString &path);
    // Whether a path names the show folder itself: "/" or only "." and empty
    // segments.
    static bool IsShowFolder(const QString &path);

private:
    // What an operation does with its path: the show folder itself may only be listed.
    enum class Target { Item, Listing };
    // The checks every operation shares; empty when it may go on.
    QString Refusal(const QString &path, Target target = Target::Item) const;
    QString LoadLocalFile(const QString &path, const QJsonValue &uuid);

    WebLibBridge &mBridge;
    // The files chosen through chooseFile, for the bridge's life.
    QSet<QString> mChosenFiles;
};
