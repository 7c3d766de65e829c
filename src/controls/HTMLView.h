// A web page view as the windows that show one see it, without the web
// engine: the engine (and Qt Quick and QML behind it) is a plug-in that app/
// loads when the first view is made, so a start that shows no page never
// loads it. With no maker installed, or when the plug-in cannot be loaded,
// Make gives nullptr and the window says that it cannot show its page.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QWidget;

class HTMLView
{
public:
    enum class Kind {
        // A page from the network; it runs no script (the message of the day).
        MessageOfTheDay,
        // The controller's console page; it takes the Edit menu's commands.
        ConsolePage,
        // The function chooser's help: a given page only, loading nothing.
        FunctionHelp,
        // A plug-in's readme: a given page only, no script; http and https links
        // go to the system's browser.
        Readme,
        // The add-fixture preview: a given page only, loading nothing, whose
        // script may send page requests (OnPageRequest).
        FixturePreview,
    };

    virtual ~HTMLView() = default;

    virtual QWidget *widget() = 0;
    virtual void LoadURL(const QUrl &url) = 0;
    virtual void RunJavaScript(const QString &script) = 0;
    // Replaces the page with the given one (FunctionHelp: its links resolve against a base never loaded).
    virtual void ShowHTML(const QString &html) = 0;
    // Called once, when the view is first shown.
    virtual void OnOpening(std::function<void()> opening) = 0;
    // Called each time a page has finished loading (a failed load included).
    virtual void OnLoaded(std::function<void()> loaded) { (void)loaded; }
    // A followed "example<k>" link of a FunctionHelp view, k from 1.
    virtual void OnExampleChosen(std::function<void(int)> chosen) = 0;
    // A page request of a FixturePreview page: its name and arguments.
    using PageRequest = std::function<void(const QString &name, const QStringList &arguments)>;
    virtual void OnPageRequest(PageRequest request) { (void)request; }

    // The page script that sends request name with one argument, a script
    // expression, through the view's bridge.
    static QString PageRequestScript(const QString &name, const QString &argumentExpression);
    // The request that a navigation to url sends, when it is one.
    static bool ReadPageRequest(const QUrl &url, QString *name, QStringList *arguments);

    using Maker = std::function<HTMLView *(Kind kind, QWidget *parent)>;
    static void SetMaker(Maker maker);
    // The view is a child of parent, deleted with it.
    static HTMLView *Make(Kind kind, QWidget *parent);
};
