// The program's one hidden window with an HTML view, in which the device web
// interface shows its HTML popovers: a page given as text (wrapped with
// HelpExtensions::HelpTextTemplate by its user), shown inside a Popover at a
// point of an anchor. Shared() gives the open one or makes a new one; once
// closed it is gone, and the next Shared() makes another.
//
// The view shows only the page it was given: no navigation happens, and a
// clicked http or https link goes to SystemHooks::OpenUrl. The page's requests
// (WebLibHost.request, see PageBridge) arrive as JavaScriptRequest and are
// answered with the empty text; SendToPage and Resolve reach the page as
// values, never as script text.
#pragma once

#include "controls/drawing/Popover.h"
#include "controls/web/SuperHTMLViewer.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QPointer>
#include <QWidget>
#include <functional>

// The object the helper's page talks to.
class HelpPopoverChannel : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    Q_INVOKABLE QString request(const QString &method, const QJsonArray &parameters);

signals:
    void JavaScriptRequest(const QString &method, const QJsonArray &parameters);
    // To the page's WebLib.handleMessage(type, ...arguments).
    void message(const QString &type, const QJsonArray &arguments);
    // To the page's window.resolve(value).
    void resolved(const QJsonValue &value);
};

class HelpPopoverHelper : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 800;

    // The open helper, or a new hidden one.
    static HelpPopoverHelper *Shared();
    // The open helper, or none.
    static HelpPopoverHelper *Current();

    ~HelpPopoverHelper() override;

    SuperHTMLViewer *HTMLView() const { return mView.data(); }
    HelpPopoverChannel *channel() const { return mChannel; }
    // Loads html as the view's page, without a base location.
    void ShowPage(const QString &html);
    // The same with the page made by makePage, made again when the appearance
    // flips: a page that carries the interface colours follows them.
    void ShowPage(std::function<QString()> makePage);
    void SendToPage(const QString &type, const QJsonArray &arguments);
    void Resolve(const QJsonValue &value);
    // The height of the page's wrapper element, measured once it has loaded.
    void MeasureContentHeight(const std::function<void(int height)> &measured);

    // Shows the view in a popover beside the point at (anchor's coordinates,
    // kept inside the anchor), its content size; a shown one moves there.
    void ShowAsPopover(QWidget *anchor, QPoint at, Popover::Side side, QSize size);
    Popover *popover() const { return mPopover; }

    // A free slot for the helper's user.
    QString userData;

signals:
    void JavaScriptRequest(const QString &method, const QJsonArray &parameters);
    // Once, however the helper closes.
    void DidClose();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    HelpPopoverHelper();

    // Moves into the popover, and goes with it.
    QPointer<SuperHTMLViewer> mView;
    HelpPopoverChannel *mChannel = nullptr;
    QPointer<Popover> mPopover;
    std::function<QString()> mMakePage;
    bool mClosed = false;
};
