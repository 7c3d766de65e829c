// The page's file operations through the window's queue, against the device
// double's WebDAV and an offline show folder: codes, replies, failures that
// answer, paths that would leave the show folder, local files only when
// chosen, and texts that reach the page as they were.
#include "WebLibTestSupport.h"

#include "tools/webui/WebLibFiles.h"

#include <QScopeGuard>
#include <QTemporaryDir>

using namespace WebLibTest;

namespace {

// A file of the contents that tells the most it was asked for at once, and
// fails every read from failFrom on.
class WatchedFile : public QFile
{
public:
    WatchedFile(const QString &name, const QByteArray &contents)
        : QFile(name)
    {
        open(QIODevice::WriteOnly);
        write(contents);
        close();
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    ~WatchedFile() override { remove(); }

    qint64 mostRead = 0;
    qint64 failFrom = -1;

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        mostRead = std::max(mostRead, maxSize);
        if (failFrom >= 0 && pos() + maxSize > failFrom) {
            setErrorString(QStringLiteral("the disk went"));
            return -1;
        }
        return QFile::readData(data, maxSize);
    }
};

QByteArray Numbered(qsizetype size)
{
    QByteArray contents(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        contents[i] = char(i % 251);
    return contents;
}

} // namespace

namespace {

class Files : public ::testing::TestWithParam<bool>, public BridgeFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(show.start(GetParam()));
        host = show.host.get();
    }
    void TearDown() override { EXPECT_TRUE(show.host->waitForIdle()); }

    bool Idle() { return show.host->waitForIdle(); }

    ShowFixtureOf<WebHost> show;
};

} // namespace

TEST_P(Files, SaveLoadListAndDeleteReplyWithThePathsThePageSentAndTheirCodes)
{
    // A name and contents that would break a script built as text.
    const QString name = QStringLiteral("pages/it's <script> {x}.txt");
    const QByteArray contents("{\"a\": '\\n' </script>}");
    EXPECT_EQ(Ask("createDirectory", { { "path", "pages" }, { "uuid", 7 } }), "0");
    EXPECT_EQ(Ask("saveFile", { { "path", name }, { "uuid", "s" }, { "data", QString::fromLatin1(contents.toBase64()) } }),
              "0");
    EXPECT_EQ(Ask("saveFile", { { "path", "pages/empty" }, { "uuid", "e" }, { "data", "" } }), "0");
    ASSERT_TRUE(Idle());
    EXPECT_EQ(show.read(QStringLiteral("pages/it's <script> {x}.txt")), contents);
    EXPECT_EQ(show.read(QStringLiteral("pages/empty")), QByteArray());
    EXPECT_EQ(Ask("loadFile", { { "path", name }, { "uuid", QJsonObject { { "n", 1 } } } }), "0");
    EXPECT_EQ(Ask("loadFile", { { "path", "pages/missing" }, { "uuid", "m" } }), "0");
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Ask("getDirectory", { { "path", "pages/" }, { "uuid", "g" } }), "0");
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Ask("deleteFile", { { "path", "pages/empty" }, { "uuid", "d" } }), "0");
    ASSERT_TRUE(Idle());
    EXPECT_FALSE(show.exists(QStringLiteral("pages/empty")));

    QString encodedName = QString::fromUtf8(QJsonDocument(QJsonArray { name }).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    QStringList listing = replies.filter(QStringLiteral("handleGetDirectoryItem"));
    const QStringList expected {
        QStringLiteral("handleCreateDirectory [7,\"0\"]"),
        QStringLiteral("handleSaveFileResult [\"s\",%1,\"0\"]").arg(encodedName),
        QStringLiteral("handleSaveFileResult [\"e\",\"pages/empty\",\"0\"]"),
        QStringLiteral("handleLoadFile [{\"n\":1},%1,\"%2\",\"0\"]").arg(encodedName, QString::fromLatin1(contents.toBase64())),
        QStringLiteral("handleLoadFile [\"m\",\"pages/missing\",\"\",\"404\"]"),
    };
    EXPECT_EQ(replies.mid(0, 5), expected) << replies.join(QLatin1Char('\n')).toStdString();
    // Every entry once, in any order, then the end of the listing.
    ASSERT_EQ(listing.size(), 3) << listing.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(listing.last(), "handleGetDirectoryItem [\"g\",\"\"]");
    listing.removeLast();
    listing.sort();
    EXPECT_EQ(listing, (QStringList { QStringLiteral("handleGetDirectoryItem [\"g\",\"empty\"]"),
                                      QStringLiteral("handleGetDirectoryItem [\"g\",%1]").arg(QString(encodedName).replace(QStringLiteral("pages/"), QString())) }));
    EXPECT_EQ(replies.last(), "handleDeleteFileResult [\"d\",\"pages/empty\",\"0\"]");
}

TEST_P(Files, AFailedListingEndsWithItsErrorAndAnOperationThatCannotStartAnswersToo)
{
    EXPECT_EQ(Ask("getDirectory", { { "path", "nowhere/" }, { "uuid", "g" } }), "0");
    ASSERT_TRUE(Idle());
    ASSERT_EQ(replies.size(), 1);
    // Offline a missing folder lists nothing; live it fails with its status.
    EXPECT_EQ(replies.at(0), GetParam() ? QStringLiteral("handleGetDirectoryItem [\"g\",\"\",\"404\"]")
                                        : QStringLiteral("handleGetDirectoryItem [\"g\",\"\"]"));
    show.host->disconnected = true;
    EXPECT_EQ(Ask("getDirectory", { { "path", "cues/" }, { "uuid", "h" } }), "0");
    EXPECT_EQ(Ask("saveFile", { { "path", "a.txt" }, { "uuid", "s" }, { "data", "" } }), "0");
    ASSERT_TRUE(Idle());
    EXPECT_EQ(replies.mid(1), (QStringList { QStringLiteral("handleGetDirectoryItem [\"h\",\"\",\"901\"]"),
                                             QStringLiteral("handleSaveFileResult [\"s\",\"a.txt\",\"901\"]") }));
}

TEST_P(Files, PathsThatLeaveTheShowFolderAreRefusedBeforeAnythingIsQueued)
{
    ASSERT_TRUE(show.write(QStringLiteral("../outside.txt"), "secret"));
    for (const char *path : { "../outside.txt", "cues/../../outside.txt", "/etc/passwd", "a\\..\\b", "", "c:/x" }) {
        for (const char *method : { "createDirectory", "loadFile", "deleteFile", "getDirectory" })
            EXPECT_EQ(Ask(method, { { "path", path }, { "uuid", 1 } }), "-4") << method << " " << path;
        EXPECT_EQ(Ask("saveFile", { { "path", path }, { "uuid", 1 }, { "data", "eA==" } }), "-4") << path;
    }
    EXPECT_EQ(Ask("deleteFile", { { "path", QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b") } }), "-4");
    // Not Base64: nothing is stored.
    EXPECT_EQ(Ask("saveFile", { { "path", "x.txt" }, { "data", "@@@" } }), "-1");
    EXPECT_EQ(show.host->waiting(), 0);
    EXPECT_TRUE(show.host->started.isEmpty()) << show.host->started.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(replies.isEmpty());
    EXPECT_EQ(show.read(QStringLiteral("../outside.txt")), "secret");
    // Without an editor window, "-2" comes first.
    host = nullptr;
    EXPECT_EQ(Ask("createDirectory", { { "path", "cues" } }), "-2");
    EXPECT_EQ(Ask("loadFile", { { "path", "file:///etc/hostname" } }), "-2");
}

// "0" at the end of a folder's creation means it is there; otherwise the
// failure code comes (offline every parent is made, live a missing parent fails).
TEST_P(Files, ANestedFolderIsMadeOrItsFailureAnswers)
{
    ASSERT_TRUE(show.write(QStringLiteral("blocker"), "file"));
    const char *paths[] = { "media/new", "stacks/one/two/", "blocker/x" };
    for (const char *path : paths)
        EXPECT_EQ(Ask("createDirectory", { { "path", path }, { "uuid", path } }), "0") << path;
    ASSERT_TRUE(Idle());
    ASSERT_EQ(replyArguments.size(), 3) << replies.join(QLatin1Char('\n')).toStdString();
    QStringList answered;
    for (const QJsonArray &arguments : replyArguments) {
        const QString path = arguments.at(0).toString();
        answered << path;
        const bool made = QFileInfo(show.file(path)).isDir();
        EXPECT_EQ(arguments.at(1).toString() == QLatin1String("0"), made) << qPrintable(path);
    }
    answered.sort();
    EXPECT_EQ(answered, (QStringList { "blocker/x", "media/new", "stacks/one/two/" }));
    EXPECT_FALSE(QFileInfo(show.file(QStringLiteral("blocker"))).isDir());
    if (!GetParam()) {
        EXPECT_TRUE(QFileInfo(show.file(QStringLiteral("media/new"))).isDir());
        EXPECT_TRUE(QFileInfo(show.file(QStringLiteral("stacks/one/two"))).isDir());
    }
}

// A hostile page aims at the show folder itself: every spelling of it is
// refused before anything is queued, and only a listing may name it.
TEST_P(Files, TheShowFolderItselfIsOnlyListed)
{
    ASSERT_TRUE(show.write(QStringLiteral("show.cfg"), "a = 1;"));
    ASSERT_TRUE(show.write(QStringLiteral("cues/1.cue"), "cue"));
    const char *spellings[] = { "/", ".", "./", "./.", ".//", "././", "./././" };
    for (const char *path : spellings) {
        for (const char *method : { "createDirectory", "loadFile", "deleteFile" })
            EXPECT_EQ(Ask(method, { { "path", path }, { "uuid", 1 } }), "-4") << method << " " << path;
        EXPECT_EQ(Ask("saveFile", { { "path", path }, { "uuid", 1 }, { "data", "eA==" } }), "-4") << path;
    }
    EXPECT_EQ(show.host->waiting(), 0);
    EXPECT_TRUE(show.host->started.isEmpty()) << show.host->started.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(replies.isEmpty()) << replies.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(show.read(QStringLiteral("show.cfg")), "a = 1;");
    EXPECT_EQ(show.read(QStringLiteral("cues/1.cue")), "cue");
    // A folder inside keeps working, and the show folder is still listed.
    EXPECT_EQ(Ask("deleteFile", { { "path", "./cues/1.cue" }, { "uuid", "d" } }), "0");
    EXPECT_EQ(Ask("getDirectory", { { "path", "/" }, { "uuid", "g" } }), "0");
    ASSERT_TRUE(Idle());
    EXPECT_FALSE(show.exists(QStringLiteral("cues/1.cue")));
    EXPECT_TRUE(show.exists(QStringLiteral("show.cfg")));
    EXPECT_EQ(replies.last(), "handleGetDirectoryItem [\"g\",\"\"]") << replies.join(QLatin1Char('\n')).toStdString();
    for (const char *path : spellings)
        EXPECT_TRUE(WebLibFiles::IsShowFolder(QString::fromLatin1(path))) << path;
    for (const char *path : { "", "a", "./a", "a/.", "..", ".a", "..." })
        EXPECT_FALSE(WebLibFiles::IsShowFolder(QString::fromLatin1(path))) << path;
}

// The three bounds of what crosses the bridge: a save, a show file loaded, a
// chosen local file. One byte past the bound fails; a load at the bound passes.
// The bound is lowered to 4 MiB so the case stays small; the real bound is the
// constant checked here.
TEST_P(Files, NothingPastSixtyFourMebibytesCrossesTheBridge)
{
    static_assert(WebLibFiles::kMaxBytes == 64LL * 1024 * 1024);
    EXPECT_EQ(WebLibFiles::MaxBytes(), WebLibFiles::kMaxBytes);
    const qint64 bound = 4LL * 1024 * 1024;
    WebLibFiles::SetMaxBytes(bound);
    const auto restore = qScopeGuard([] { WebLibFiles::SetMaxBytes(0); });
    EXPECT_EQ(Ask("saveFile",
                  { { "path", "past.bin" },
                    { "uuid", "p" },
                    { "data", QString::fromLatin1(QByteArray(bound + 1, 'b').toBase64()) } }),
              "-1");
    EXPECT_EQ(show.host->waiting(), 0);
    EXPECT_TRUE(show.host->started.isEmpty());
    EXPECT_EQ(log.lines, QStringList { "An error occurred in WebLibViewer.SaveFileData" });
    ASSERT_TRUE(Idle());
    EXPECT_FALSE(show.exists(QStringLiteral("past.bin")));
    replies.clear();
    replyArguments.clear();

    ASSERT_TRUE(show.write(QStringLiteral("large.bin"), QByteArray(bound + 1, 'b')));
    ASSERT_TRUE(show.write(QStringLiteral("at.bin"), QByteArray(bound, 'a')));
    EXPECT_EQ(Ask("loadFile", { { "path", "large.bin" }, { "uuid", "l" } }), "0");
    EXPECT_EQ(Ask("loadFile", { { "path", "at.bin" }, { "uuid", "m" } }), "0");
    ASSERT_TRUE(Idle());
    // The contents at the bound come in pieces the page takes in turn.
    TestSupport::waitFor([&] { return replies.size() == 2; }, 60000);
    ASSERT_EQ(replies.size(), 2);
    EXPECT_EQ(replies.at(0), "handleLoadFile [\"l\",\"large.bin\",\"\",\"413\"]");
    ASSERT_EQ(replyArguments.at(1).size(), 4);
    EXPECT_EQ(replyArguments.at(1).at(2).toString().size(), (bound + 2) / 3 * 4);
    EXPECT_EQ(replyArguments.at(1).at(3).toString(), "0");

    // A local file past the bound: refused when chosen, and when it grew after.
    QTemporaryDir folder;
    const QString chosen = folder.filePath(QStringLiteral("clip.mp4"));
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(bound + 1));
    replies.clear();
    hooks.answerNextFiles({ chosen });
    EXPECT_EQ(Ask("chooseFile", { { "uuid", "c" }, { "type", "video" } }), "");
    ASSERT_TRUE(file.resize(3));
    hooks.answerNextFiles({ chosen });
    EXPECT_EQ(Ask("chooseFile", { { "uuid", "d" }, { "type", "video" } }), "");
    ASSERT_TRUE(file.resize(bound + 1));
    file.close();
    EXPECT_EQ(Ask("loadFile", { { "path", QUrl::fromLocalFile(chosen).toString() }, { "uuid", 2 } }), "-1");
    EXPECT_EQ(replies,
              (QStringList { "handleChooseFile [\"c\",\"clip.mp4\",\"-1\"]",
                             "handleChooseFile [\"d\",\"clip.mp4\",\"AAAA\"]" }));
}

TEST_P(Files, ContentsBeyondOnePieceReachThePageInPiecesItTakesInTurnAndLaterRepliesWaitBehindThem)
{
    // A piece is 192 KiB of the file (256 KiB of its Base64 text).
    const struct
    {
        qsizetype bytes;
        qsizetype pieces;
    } cases[] = { { 10, 0 }, { 196608, 0 }, { 196609, 2 }, { 5 * 1048576 + 5, 27 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        QByteArray contents(c.bytes, Qt::Uninitialized);
        for (qsizetype i = 0; i < contents.size(); ++i)
            contents[i] = char(i % 251);
        ASSERT_TRUE(show.write(QStringLiteral("big.bin"), contents));
        replies.clear();
        replyArguments.clear();
        pieces.clear();
        joined = 0;
        mostAhead = 0;
        mostTextAhead = 0;
        EXPECT_EQ(Ask("loadFile", { { "path", "big.bin" }, { "uuid", "b" } }), "0");
        EXPECT_EQ(Ask("loadFile", { { "path", "pages/missing" }, { "uuid", "m" } }), "0");
        ASSERT_TRUE(Idle());
        ASSERT_TRUE(TestSupport::waitFor([&] { return replies.size() == 2; })) << replies.size();
        ASSERT_EQ(replyArguments.at(0).size(), 4);
        EXPECT_EQ(replyArguments.at(0).at(0).toString(), "b");
        EXPECT_TRUE(replyArguments.at(0).at(2).toString() == QString::fromLatin1(contents.toBase64()));
        EXPECT_EQ(replyArguments.at(0).at(3).toString(), "0");
        EXPECT_EQ(replies.at(1), "handleLoadFile [\"m\",\"pages/missing\",\"\",\"404\"]");
        EXPECT_EQ(pieces.size(), c.pieces);
        for (const QString &text : std::as_const(pieces))
            EXPECT_LE(text.size(), 262144);
        // Only a few pieces are ever on their way at once: the channel copies
        // each several times over, so all of them hold at most 1 MiB of text.
        EXPECT_LE(mostAhead, 4);
        EXPECT_LE(mostTextAhead, 1048576);
    }
}

// A page that stops taking its pieces: what waits behind the transfer is
// bounded; past it a load's reply is refused with "-1" and later loads are
// refused before they start, until the page has caught up.
TEST_P(Files, APageThatTakesNoPiecesGetsRefusalsOnceTheBoundWaits)
{
    const qint64 bound = WebLibBridge::kMaxWaitingBytes;
    ASSERT_TRUE(show.write(QStringLiteral("first.bin"), QByteArray(WebLibBridge::kPieceBytes + 1, 'f')));
    ASSERT_TRUE(show.write(QStringLiteral("bound.bin"), QByteArray(bound, 'b')));
    ASSERT_TRUE(show.write(QStringLiteral("small.txt"), QByteArray("abc")));
    takesPieces = false;
    // One at a time, so that each reply comes in the order asked.
    const auto load = [&](const char *path, const char *uuid) {
        const QString answer = Ask("loadFile", { { "path", path }, { "uuid", uuid } });
        EXPECT_TRUE(Idle()) << path;
        return answer;
    };
    EXPECT_EQ(load("first.bin", "1"), "0");
    EXPECT_EQ(load("bound.bin", "2"), "0");
    EXPECT_EQ(load("small.txt", "3"), "0");
    EXPECT_EQ(load("small.txt", "4"), "-1");
    EXPECT_EQ(show.host->started.size(), 3) << show.host->started.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(pieces.size(), 2) << "only the first transfer's two pieces went";
    EXPECT_TRUE(replies.isEmpty());

    TakeHeldPieces();
    ASSERT_TRUE(TestSupport::waitFor([&] { return replies.size() == 3; }, 60000)) << replies.size();
    EXPECT_EQ(replyArguments.at(0).at(2).toString().size(), (WebLibBridge::kPieceBytes + 3) / 3 * 4);
    EXPECT_EQ(replyArguments.at(1).at(2).toString().size(), (bound + 2) / 3 * 4);
    EXPECT_EQ(replyArguments.at(1).at(3).toString(), "0");
    EXPECT_EQ(replies.at(2), "handleLoadFile [\"3\",\"small.txt\",\"\",\"-1\"]");
    EXPECT_TRUE(log.lines.contains("The page has not taken what waits for it: handleLoadFile was refused"))
        << log.lines.join('|').toStdString();
    // Caught up: loads go as before.
    EXPECT_EQ(load("small.txt", "5"), "0");
    ASSERT_TRUE(TestSupport::waitFor([&] { return replies.size() == 4; }));
    EXPECT_EQ(replies.at(3), "handleLoadFile [\"5\",\"small.txt\",\"YWJj\",\"0\"]");
}

TEST_P(Files, ALocalFileIsReadOnlyWhenThePageHadItChosen)
{
    QTemporaryDir folder;
    const QString chosen = folder.filePath(QStringLiteral("logo.png"));
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("PNG'\\") == 5);
    file.close();
    const QString url = QUrl::fromLocalFile(chosen).toString();
    EXPECT_EQ(Ask("loadFile", { { "path", url }, { "uuid", 1 } }), "-1");
    EXPECT_EQ(Ask("loadFile", { { "path", "file:///etc/passwd" }, { "uuid", 1 } }), "-1");
    hooks.answerNextFiles({ chosen });
    EXPECT_EQ(Ask("chooseFile", { { "uuid", "c" }, { "type", "IMAGE" } }), "");
    ASSERT_EQ(hooks.fileChoosers.size(), 1);
    EXPECT_EQ(hooks.fileChoosers.at(0).title, "Select an Image");
    EXPECT_TRUE(hooks.fileChoosers.at(0).filter.contains(QStringLiteral("*.png"))) << hooks.fileChoosers.at(0).filter.toStdString();
    const QString upper = QStringLiteral("FILE:///") + url.mid(8);
    EXPECT_EQ(Ask("loadFile", { { "path", upper }, { "uuid", 2 } }), "0");
    EXPECT_EQ(replies, (QStringList { QStringLiteral("handleChooseFile [\"c\",\"logo.png\",\"UE5HJ1w=\"]"),
                                      QStringLiteral("handleLoadFile [2,\"%1\",\"UE5HJ1w=\",\"0\"]").arg(upper) }));
}

// A file the page loads reaches it as it was when loaded, even when it is
// saved over while its reply waits behind a transfer the page has not taken.
TEST_P(Files, AFileSavedOverWhileItsReplyWaitsReachesThePageAsItWasLoaded)
{
    const QByteArray before = Numbered(2 * WebLibBridge::kPieceBytes + 3);
    ASSERT_TRUE(show.write(QStringLiteral("first.bin"), QByteArray(WebLibBridge::kPieceBytes + 1, 'f')));
    ASSERT_TRUE(show.write(QStringLiteral("kept.bin"), before));
    takesPieces = false;
    EXPECT_EQ(Ask("loadFile", { { "path", "first.bin" }, { "uuid", 1 } }), "0");
    EXPECT_EQ(Ask("loadFile", { { "path", "kept.bin" }, { "uuid", 2 } }), "0");
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Ask("saveFile", { { "path", "kept.bin" }, { "uuid", 3 }, { "data", "YWZ0ZXI=" } }), "0");
    ASSERT_TRUE(Idle());
    EXPECT_EQ(show.read(QStringLiteral("kept.bin")), "after");
    EXPECT_TRUE(replies.isEmpty());
    TakeHeldPieces();
    ASSERT_TRUE(TestSupport::waitFor([&] { return replies.size() == 3; })) << replies.size();
    EXPECT_EQ(replyArguments.at(0).at(0).toInt(), 1);
    EXPECT_EQ(replyArguments.at(1).at(0).toInt(), 2);
    EXPECT_TRUE(replyArguments.at(1).at(2).toString() == QString::fromLatin1(before.toBase64()));
    EXPECT_EQ(replies.at(2), "handleSaveFileResult [3,\"kept.bin\",\"0\"]");
}

INSTANTIATE_TEST_SUITE_P(WebLib, Files, ::testing::Values(true, false), ModeName);

TEST(WebLibChoosers, CancelUnreadableFilesAndTheFontList)
{
    BridgeFixture f;
    EXPECT_EQ(f.Ask("chooseFile", { { "uuid", "a" }, { "type", "" } }), "");
    QTemporaryDir folder;
    f.hooks.answerNextFiles({ folder.filePath(QStringLiteral("gone.ttf")) });
    EXPECT_EQ(f.Ask("chooseFile", { { "uuid", "b" }, { "type", "font" } }), "");
    ASSERT_EQ(f.hooks.fileChoosers.size(), 2);
    EXPECT_EQ(f.hooks.fileChoosers.at(0).title, "");
    EXPECT_EQ(f.hooks.fileChoosers.at(0).filter, "");
    EXPECT_EQ(f.hooks.fileChoosers.at(1).title, "Select a Font");
    EXPECT_FALSE(f.hooks.fileChoosers.at(1).startFolder.isEmpty());
    EXPECT_EQ(f.Ask("getFonts", { { "uuid", 9 } }), "");
    ASSERT_EQ(f.replies.size(), 3);
    EXPECT_EQ(f.replies.at(0), "handleChooseFile [\"a\",\"NONE\"]");
    EXPECT_EQ(f.replies.at(1), "handleChooseFile [\"b\",\"gone.ttf\",\"-1\"]");
    EXPECT_EQ(f.replyArguments.at(2).at(0).toString(), "9");
    EXPECT_TRUE(f.replyArguments.at(2).at(1).toString().startsWith(QStringLiteral("Akrobat\nBlogger Sans\n")));
    EXPECT_EQ(WebLibFiles::FontList({}), QStringLiteral("Akrobat\nBlogger Sans\nDejaVu Sans\nDekar\nFlux\nHero\nNexa\n"
                                                        "Open Sans\nRoboto\nSatisfy\nSource Sans 3\nVision\n-"));
    EXPECT_TRUE(WebLibFiles::FontList({ "b", "A", "Roboto" }).endsWith(QStringLiteral("Vision\n-\nA\nb\nRoboto")));
}

TEST(WebLibTransfers, ALoadThatStartsDropsTheTransferUnderWayAndWhatWaitedBehindIt)
{
    BridgeFixture f;
    f.bridge.ReplyWithContents("handleLoadFile", { 1, "big.bin", QString(), "0" }, 2, QByteArray(3 << 20, 'x'), {});
    f.bridge.Reply("behind");
    // The page goes before it took a piece: its answers come too late.
    f.bridge.HoldMessages();
    f.bridge.Reply("held");
    f.bridge.pageConnected(QString());
    f.bridge.Reply("sent");
    ASSERT_TRUE(TestSupport::waitFor([&] { return f.ahead == 0; }));
    EXPECT_EQ(f.replies, (QStringList { "held", "sent" }));
    EXPECT_EQ(f.pieces.size(), 4);
}

// The contents of a file reach the page in the very pieces and reply the same
// bytes held in memory would, and the file is read a piece at a time.
TEST(WebLibTransfers, AFilesContentsGoOutAsTheSameBytesWouldAPieceAtATime)
{
    QTemporaryDir folder;
    const qsizetype piece = WebLibBridge::kPieceBytes;
    for (const qsizetype size : { qsizetype(0), qsizetype(10), piece, piece + 1, qsizetype(5 * 1048576 + 5) }) {
        SCOPED_TRACE(size);
        const QByteArray contents = Numbered(size);
        BridgeFixture bytes;
        bytes.bridge.ReplyWithContents("handleLoadFile", { 1, "a.bin", QString(), "0" }, 2, contents, {});
        bytes.bridge.Reply("behind");
        BridgeFixture file;
        auto watched = std::make_shared<WatchedFile>(folder.filePath(QStringLiteral("a.bin")), contents);
        file.bridge.ReplyWithContents("handleLoadFile", { 1, "a.bin", QString(), "0" }, 2,
                                      std::shared_ptr<QFile>(watched), {});
        file.bridge.Reply("behind");
        ASSERT_TRUE(TestSupport::waitFor([&] { return bytes.replies.size() == 2 && file.replies.size() == 2; }));
        EXPECT_TRUE(file.replies == bytes.replies);
        EXPECT_TRUE(file.pieces == bytes.pieces);
        EXPECT_EQ(file.replyArguments.at(0).at(2).toString().size(), (size + 2) / 3 * 4);
        EXPECT_LE(watched->mostRead, piece);
        EXPECT_LE(file.mostTextAhead, 1048576);
    }
}

// What a file's reply counted while it waited is taken off once it went: three
// of over a third of the bound each, one after another, never add up to a refusal.
TEST(WebLibTransfers, AFilesWaitIsUncountedOnceItsReplyWent)
{
    QTemporaryDir folder;
    BridgeFixture f;
    const QJsonArray refused { 2, "b.bin", QString(), "-1" };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const qsizetype before = f.replies.size();
        // Behind a transfer, so that the file's reply waits.
        f.bridge.ReplyWithContents("handleLoadFile", { 9, "t.bin", QString(), "0" }, 2,
                                   QByteArray(WebLibBridge::kPieceBytes + 1, 't'), {});
        auto file = std::make_shared<QFile>(folder.filePath(QStringLiteral("b.bin")));
        ASSERT_TRUE(file->open(QIODevice::WriteOnly) && file->resize(WebLibBridge::kMaxWaitingBytes / 3 + 1));
        file->close();
        f.bridge.ReplyWithContents("handleLoadFile", { 2, "b.bin", QString(), "0" }, 2, file, refused);
        EXPECT_TRUE(f.bridge.takesContents());
        // Gone before its turn: refused then, and nothing of it is read.
        ASSERT_TRUE(file->remove());
        ASSERT_TRUE(TestSupport::waitFor([&] { return f.replies.size() == before + 2; })) << f.replies.size();
        EXPECT_EQ(f.replyArguments.at(before).at(0).toInt(), 9);
        EXPECT_EQ(f.replyArguments.at(before + 1), refused);
    }
}

// A file that fails to give its contents, before its reply or amid its
// pieces: the refusal goes in the reply's place, and what waited behind goes on.
TEST(WebLibTransfers, AFileThatCannotBeReadIsRefusedInItsRepliesPlaceAndWhatWaitsGoesOn)
{
    QTemporaryDir folder;
    const QByteArray contents = Numbered(3 * WebLibBridge::kPieceBytes);
    const QJsonArray refused { 2, "b.bin", QString(), "-1" };
    const struct
    {
        const char *name;
        qint64 failFrom;
        bool removed;
        qsizetype pieces;
    } cases[] = {
        { "removed while it waited", -1, true, 0 },
        { "failing at its first piece", 0, false, 0 },
        { "failing at its third piece", 2 * WebLibBridge::kPieceBytes, false, 2 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BridgeFixture f;
        f.bridge.ReplyWithContents("handleLoadFile", { 1, "a.bin", QString(), "0" }, 2, QByteArray(10, 'a'), {});
        // Behind a transfer, so that the file waits closed.
        f.bridge.ReplyWithContents("handleLoadFile", { 9, "t.bin", QString(), "0" }, 2,
                                   QByteArray(WebLibBridge::kPieceBytes + 1, 't'), {});
        auto watched = std::make_shared<WatchedFile>(folder.filePath(QStringLiteral("b.bin")), contents);
        watched->failFrom = c.failFrom;
        f.bridge.ReplyWithContents("handleLoadFile", { 2, "b.bin", QString(), "0" }, 2,
                                   std::shared_ptr<QFile>(watched), refused);
        EXPECT_FALSE(watched->isOpen());
        if (c.removed) {
            ASSERT_TRUE(watched->remove());
        }
        f.bridge.Reply("behind");
        ASSERT_TRUE(TestSupport::waitFor([&] { return f.replies.size() == 4; })) << f.replies.size();
        EXPECT_EQ(f.replies.at(0), "handleLoadFile [1,\"a.bin\",\"YWFhYWFhYWFhYQ==\",\"0\"]");
        EXPECT_EQ(f.replyArguments.at(1).at(0).toInt(), 9);
        EXPECT_EQ(f.replies.mid(2), (QStringList { "handleLoadFile [2,\"b.bin\",\"\",\"-1\"]", "behind" }));
        EXPECT_EQ(f.pieces.size(), 2 + c.pieces);
        EXPECT_EQ(f.log.lines.size(), 1) << f.log.lines.join('|').toStdString();
    }
}
