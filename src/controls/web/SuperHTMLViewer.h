// The base of the HTML views of the devices' web interface: it announces the
// application in the user agent of the one web profile and tells every page
// that finishes loading whether the interface is light or dark.
#pragma once

#include "controls/HTMLView.h"

#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineView>

class PageStoppedNotice;

// The page of every view: its script errors and its failed loads go to the
// debug log, where whoever runs the program (its smoke test included) sees them.
class SuperHTMLPage : public QWebEnginePage
{
    Q_OBJECT

public:
    explicit SuperHTMLPage(QObject *parent = nullptr);
    SuperHTMLPage(QWebEngineProfile *profile, QObject *parent);

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                  const QString &source) override;

private:
    void LogFailedLoads();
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

signals:
    void DocumentComplete(const QString &url);
    void Opening();
    // The page's process ended unexpectedly (never at a normal end).
    void PageStopped();
    // LoadAgain asked for the page: the engine may tell no new load's start
    // (a load that the page's process took with it can still be under way).
    void LoadingAgain();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void View_LoadFinished(bool ok);
    void View_RenderProcessTerminated(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode);
    void ShowStoppedNotice();
    void HideStoppedNotice();
    void PlaceStoppedNotice();
    void KeepKeysWhereTheyAre();
    void StopKeepingKeys();

    bool mOpened = false;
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
