// The program's side of a page of the devices' web interface: the one object
// on the page's QWebChannel ("bridge", see PageBridge). The page's request
// (method, parameters) is answered at once with a text (WebLibDispatch); later
// replies go out as the message signal with JSON values, which the page's
// WebLib.handleMessage receives. The handlers of the menus, dialogs, popovers,
// choosers, file operations and the fixture chooser act through it.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class EditorHost;
class WebLibFiles;
class WebLibPopovers;

class WebLibBridge : public QObject
{
    Q_OBJECT

public:
    // view: the widget the page shows in (menus, dialogs and popovers belong to it).
    explicit WebLibBridge(QWidget *view);
    ~WebLibBridge() override;

    // The page's request; the answer text goes back as the request's result.
    Q_INVOKABLE QString request(const QString &method, const QJsonArray &parameters);

    // A reply or message to the page, its arguments as values. While a page
    // loads it is held until the page listens, then sent in order.
    void Reply(const QString &type, const QJsonArray &arguments = {});
    // As Reply, with contents (bytes) as their Base64 text in argument at. A
    // text beyond one piece goes out in pieces the page takes one by one, so
    // no whole copy of it is made here; later replies wait behind it. Contents
    // that would make more than kMaxWaitingBytes wait (the page has stopped
    // taking its pieces) are dropped and the reply refused goes in its place.
    void ReplyWithContents(const QString &type, QJsonArray arguments, qsizetype at,
                           const QByteArray &contents, const QJsonArray &refused);
    // As above, with the contents of file (none: empty), read a piece at a
    // time as they go: only the pieces on their way are held. While the reply
    // waits the file is closed; a file that cannot be read again answers
    // refused in the reply's place.
    void ReplyWithContents(const QString &type, QJsonArray arguments, qsizetype at,
                           const std::shared_ptr<QFile> &file, const QJsonArray &refused);
    // False from a refused reply until nothing waits any more: a load asked
    // for meanwhile is refused before it starts.
    bool takesContents() const { return !mRefusing; }
    // As much as one load may bring: any file may wait behind a transfer.
    static constexpr qsizetype kMaxWaitingBytes = 64LL * 1024 * 1024;
    // The contents' bytes in one piece: whole 3-byte groups, so the pieces'
    // texts join into the whole's. Small, because the channel copies each
    // piece on its way several times over: the pieces ahead of the page stay
    // within 1 MiB of text.
    static constexpr qsizetype kPieceBytes = 192 * 1024;
    // A page starts loading: messages are held until its pageConnected().
    void HoldMessages();
    // The page failed to load: held and later messages go nowhere until the next load.
    void DropMessages();
    // The document at that address (without its fragment) is the one the
    // view loads: only its pageConnected sends what is held. None: any.
    void AwaitPage(const QUrl &document);
    // The page's script listens now (PageBridge), in the document of that address.
    Q_INVOKABLE void pageConnected(const QString &document);
    // The page holds the piece of transfer serial (PageBridge).
    Q_INVOKABLE void pieceTaken(int serial);

    QWidget *view() const { return mView; }
    // The show editor window that holds the view; none in a palette window.
    EditorHost *host() const;
    void setHostFinder(std::function<EditorHost *()> finder) { mHostFinder = std::move(finder); }
    // Zooms the page's text one step in (+1) or out (-1).
    void setZoom(std::function<void(int step)> zoom) { mZoom = std::move(zoom); }
    void Zoom(int step);
    // Selects what the destination names in the show editor window: "0" done,
    // "-1" when nothing of that name was selected, "-2" without a window.
    QString NavigateTo(const QString &destination);

    WebLibFiles &files() { return *mFiles; }
    WebLibPopovers &popovers() { return *mPopovers; }

signals:
    void message(const QString &type, const QJsonArray &arguments);
    // A large reply's pieces, then the reply with them joined as argument at.
    void piece(int serial, const QString &text);
    void messageWithPieces(int serial, const QString &type, const QJsonArray &arguments, int at);
    // A request the bridge does not answer itself, for the page's owner.
    void WebLibMessage(const QString &type, const QJsonObject &data);
    // Such a request whose one parameter is no JSON object.
    void UnreadableMessage(const QString &type);

private:
    struct Outgoing
    {
        QString type;
        QJsonArray arguments;
        qsizetype at = -1;
        // The contents: bytes, or a file's (read as they go).
        QByteArray contents;
        std::shared_ptr<QFile> file;
        qsizetype size = 0;
        // What goes in the reply's place when the file cannot be read.
        QJsonArray refused;
    };
    void Admit(Outgoing outgoing);
    void Send(Outgoing outgoing);
    void ClearWaiting();
    void Deliver(Outgoing outgoing);
    void SendWaiting();
    void SendPieces();
    // size bytes of the contents from offset on; none when the file could not give them.
    std::optional<QByteArrayView> Read(Outgoing &outgoing, qsizetype offset, qsizetype size);
    // The transfer's file failed: the refusal goes in its reply's place.
    void AbandonTransfer();

    QPointer<QWidget> mView;
    std::function<EditorHost *()> mHostFinder;
    std::function<void(int)> mZoom;
    std::unique_ptr<WebLibFiles> mFiles;
    std::unique_ptr<WebLibPopovers> mPopovers;
    enum class Delivery { Send, Hold, Drop } mDelivery = Delivery::Send;
    QUrl mAwaited;
    // Held while a page loads, or waiting behind a transfer.
    QList<Outgoing> mWaiting;
    // The contents' bytes in mWaiting.
    qsizetype mWaitingBytes = 0;
    bool mRefusing = false;
    // The transfer under way: its reply, the next piece's offset into the
    // contents, the pieces the page has not taken yet.
    std::optional<Outgoing> mTransfer;
    qsizetype mNextPiece = 0;
    // The piece read from a file, its room kept for the next.
    QByteArray mPiece;
    int mUntaken = 0;
    int mSerial = 0;
};
