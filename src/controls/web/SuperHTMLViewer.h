// The base of the HTML views of the devices' web interface: it announces the
// application in the user agent of the one web profile and tells every page
// that finishes loading whether the interface is light or dark.
#pragma once

#include "controls/HTMLView.h"

#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineView>

class PageStoppedNotice;

// Which pages a view's page holds as its own. One rule (SuperHTMLPage) judges
// every navigation of every page of the program; a view names only this.
enum class OwnPages {
    // The pages the program gives as text (data: addresses, and the base a
    // given page is shown under, never loaded), in the main frame only.
    Given,
    // The one document the program loaded, at any fragment (every route of
    // it), in the main frame only; a redirect of that load within its origin
    // moves it.
    Document,
    // Every page of the origin of the address the program loaded, in the
    // main frame and in frames.
    Origin,
};

// The page of every view: its script errors and its failed loads go to the
// debug log, where whoever runs the program (its smoke test included) sees them.
//
// It stays on its own pages: a script's move, a link, a form, a frame, a
// redirect or a history step to any other page is refused and logged; a link
// out to an http or https address opens in the system's browser when the
// user's click or key in the view asked for it (the engine tells a script's
// move as a link too: unasked, it is refused and logged). Forms go only to
// the pages of an origin. A new window (window.open, a link to another
// target) never opens in the program: its http or https address goes to the
// system's browser, on the user's click or key alike. The
// program's own load (Typed) names the address of the Document and Origin
// kinds; its redirect out of them is refused, and the view says so in its
// notice, with Load Again. So no bridge, no channel and no script the program
// runs ever reaches another site's document.
class SuperHTMLPage : public QWebEnginePage
{
    Q_OBJECT

public:
    explicit SuperHTMLPage(OwnPages own, QObject *parent = nullptr);
    SuperHTMLPage(OwnPages own, QWebEngineProfile *profile, QObject *parent);

    OwnPages ownPages() const { return mOwnPages; }
    // The address the program loaded last (where a redirect within its own
    // pages took it, for Document); empty for Given.
    QUrl ownAddress() const { return mOwn; }
    // Given: the base the given page is shown under, one of its own addresses.
    void setGivenBase(const QUrl &base) { mGivenBase = base; }
    // Whether url, in the main frame or a frame, is one of the page's own.
    bool IsOwn(const QUrl &url, bool isMainFrame) const;
    // The main frame's navigation to url was refused last: the engine still
    // tells its start and end (loadingChanged), though nothing loads.
    bool Refused(const QUrl &url) const { return !mRefused.isEmpty() && url == mRefused; }
    // The main frame's latest navigation was refused.
    bool lastNavigationRefused() const { return !mRefused.isEmpty(); }

signals:
    // The program's load went on by a redirect within the page's own pages:
    // the document that comes is url's (Document: now the page's own).
    void Redirected(const QUrl &url);

protected:
    // A navigation the view reads itself (a page request, an example link),
    // before the rule: true when it took it; the page then stays.
    virtual bool TakeNavigation(const QUrl &url, NavigationType type, bool isMainFrame);
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) final;
    QWebEnginePage *createWindow(WebWindowType type) final;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                  const QString &source) override;

private:
    void FollowLoads();
    bool Accepts(const QUrl &url, NavigationType type, bool isMainFrame);

    OwnPages mOwnPages;
    QUrl mGivenBase;
    // The address the program loaded last (or where its redirect went).
    QUrl mOwn;
    // The program's load is under way and its document has not come.
    bool mArriving = false;
    // Where a redirect of the program's load went that was refused, told at the load's end.
    QUrl mSentAwayTo;
    QUrl mRefused;
};

class SuperHTMLViewer : public QWebEngineView, public HTMLView
{
    Q_OBJECT

public:
    explicit SuperHTMLViewer(QWidget *parent = nullptr);
    ~SuperHTMLViewer() override;

    QWidget *widget() override { return this; }
    void LoadURL(const QUrl &url) override;
    void RunJavaScript(const QString &script) override;
    void ShowHTML(const QString &html) override;
    void OnOpening(std::function<void()> opening) override;
    void OnLoaded(std::function<void()> loaded) override;
    // Only the function help view has example links.
    void OnExampleChosen(std::function<void(int)>) override { }

    // The Edit menu's Clear, Copy, Cut, Paste and Select All on the page, for
    // views that take them (a CommandTarget of their own).
    static bool IsEditCommand(const QString &name);
    bool RunEditCommand(const QString &name);

    // Which page the view shows, for the notice after its process stopped
    // ("The page" when none is given): e.g. `The device page "cue-editor"`.
    void setPageName(const QString &name);
    // The page's process ended unexpectedly and no load has started since:
    // the notice covers the view.
    bool pageStopped() const;
    // The same notice, with text in place of "... stopped unexpectedly.", for a
    // load that failed (an owner that shows no engine error page); Load Again
    // tries it again. A page whose process ended keeps the notice it has.
    void ShowFailure(const QString &text);
    // ShowFailure's notice covers the view, and no load has started since.
    bool pageFailed() const;
    PageStoppedNotice *stoppedNotice() const;
    // The notice's Load Again: the page shown loads again in a process of its own.
    void LoadAgain();
    // The name the view's notices and log lines give its page.
    QString shownPageName() const;
    // The page asks to send url to the system's browser: it goes only on a
    // click or key of the user's in the view since the last address sent
    // (one address each) and since the page's last load; else it is refused
    // and logged. True when it went.
    bool OpenOutside(const QUrl &url);

signals:
    void DocumentComplete(const QString &url);
    void Opening();
    // The page's process ended unexpectedly (never at a normal end).
    void PageStopped();
    // LoadAgain asked for the page: the engine may tell no new load's start
    // (a load that the page's process took with it can still be under way).
    void LoadingAgain();
    // The program's load was sent by a redirect out of the page's own pages:
    // it is refused, and the notice says reason, with Load Again.
    void SentAway(const QString &reason);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class SuperHTMLPage;
    void PageSentAway(const QUrl &to);
    void View_LoadFinished(bool ok);
    void View_RenderProcessTerminated(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode);
    void ShowStoppedNotice();
    void HideStoppedNotice();
    void PlaceStoppedNotice();
    void KeepKeysWhereTheyAre();
    void StopKeepingKeys();
    void KeepWindowKeysAcrossNewSurface();

    bool mOpened = false;
    // A click or key of the user's in the page no address has gone out on yet.
    bool mUserAsked = false;
    bool mStopped = false;
    bool mFailed = false;
    QString mPageName;
    QPointer<PageStoppedNotice> mStoppedNotice;
    // The engine's widget for the page, the view's focus proxy while the page runs.
    QPointer<QWidget> mPageWidget;
    Qt::FocusPolicy mPageWidgetPolicy = Qt::NoFocus;
    // Where the user had the keys while a page that stopped comes back.
    QPointer<QWidget> mKeysElsewhere;
};
