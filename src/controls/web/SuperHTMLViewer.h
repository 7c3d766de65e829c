// The base of the HTML views of the devices' web interface: it announces the
// application in the user agent of the one web profile and tells every page
// that finishes loading whether the interface is light or dark.
#pragma once

#include "controls/HTMLView.h"

#include <QWebEnginePage>
#include <QWebEngineView>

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

signals:
    void DocumentComplete(const QString &url);
    void Opening();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void View_LoadFinished(bool ok);

    bool mOpened = false;
};
