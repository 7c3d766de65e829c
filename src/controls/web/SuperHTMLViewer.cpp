#include "controls/web/SuperHTMLViewer.h"

#include "common/DebugExtensions.h"
#include "common/colors/Appearance.h"
#include "controls/web/HTMLViewerTexts.h"
#include "controls/web/WebFocusEvents.h"

#include <QCoreApplication>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>

SuperHTMLPage::SuperHTMLPage(QObject *parent)
    : QWebEnginePage(parent)
{
    LogFailedLoads();
}

SuperHTMLPage::SuperHTMLPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
    LogFailedLoads();
}

void SuperHTMLPage::LogFailedLoads()
{
    connect(this, &QWebEnginePage::loadingChanged, this, [](const QWebEngineLoadingInfo &info) {
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
            DebugExtensions::Log(QStringLiteral("The page %1 could not be loaded: %2 (%3)")
                                     .arg(info.url().toDisplayString(), info.errorString(),
                                          QString::number(info.errorCode())));
    });
}

void SuperHTMLPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                             const QString &source)
{
    if (level == ErrorMessageLevel)
        DebugExtensions::Log(
            QStringLiteral("Script error in the page %1:%2: %3").arg(source.left(200), QString::number(line), message));
}

namespace {

// The engine draws each page into a widget of Qt Quick, which, without Qt's
// shared contexts, rebuilds its scene when it comes into a window and loses
// which item of the page has the focus: the keys that enter the page would
// reach no control. The plug-in comes after the application, so Qt's note
// that the attribute should have come before it is no news.
void KeepPageFocusAcrossWindows()
{
    if (QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts))
        return;
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
        if (!text.contains(QLatin1String("AA_ShareOpenGLContexts")) && previous)
            previous(type, context, text);
    });
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qInstallMessageHandler(previous);
}

} // namespace

SuperHTMLViewer::SuperHTMLViewer(QWidget *parent)
    : QWebEngineView(parent)
{
    KeepPageFocusAcrossWindows();
    WebFocusEvents::Install();
    setPage(new SuperHTMLPage(this));
    setAccessibleName(QStringLiteral("Web page"));
    // Set before the first page loads, whoever opens it.
    QWebEngineProfile::defaultProfile()->setHttpUserAgent(HTMLViewerTexts::UserAgent());
    connect(this, &QWebEngineView::loadFinished, this, &SuperHTMLViewer::View_LoadFinished);
}

void SuperHTMLViewer::LoadURL(const QUrl &url)
{
    load(url);
}

void SuperHTMLViewer::RunJavaScript(const QString &script)
{
    page()->runJavaScript(script);
}

void SuperHTMLViewer::ShowHTML(const QString &html)
{
    setHtml(html);
}

void SuperHTMLViewer::OnOpening(std::function<void()> opening)
{
    connect(this, &SuperHTMLViewer::Opening, this, std::move(opening));
}

void SuperHTMLViewer::OnLoaded(std::function<void()> loaded)
{
    connect(this, &QWebEngineView::loadFinished, this, [loaded = std::move(loaded)](bool) { loaded(); });
}

void SuperHTMLViewer::showEvent(QShowEvent *event)
{
    QWebEngineView::showEvent(event);
    if (!mOpened) {
        mOpened = true;
        emit Opening();
    }
}

void SuperHTMLViewer::View_LoadFinished(bool)
{
    // Every page that completes, whatever its origin, reloads included.
    page()->runJavaScript(HTMLViewerTexts::ColorSchemeScript(Appearance::IsDark()));
    emit DocumentComplete(url().toString());
}

bool SuperHTMLViewer::IsEditCommand(const QString &name)
{
    return name == QLatin1String("EditClear") || name == QLatin1String("EditCopy")
        || name == QLatin1String("EditCut") || name == QLatin1String("EditPaste")
        || name == QLatin1String("EditSelectAll");
}

bool SuperHTMLViewer::RunEditCommand(const QString &name)
{
    if (name == QLatin1String("EditCopy"))
        triggerPageAction(QWebEnginePage::Copy);
    else if (name == QLatin1String("EditCut"))
        triggerPageAction(QWebEnginePage::Cut);
    else if (name == QLatin1String("EditPaste"))
        triggerPageAction(QWebEnginePage::Paste);
    else if (name == QLatin1String("EditSelectAll"))
        triggerPageAction(QWebEnginePage::SelectAll);
    else if (name == QLatin1String("EditClear"))
        page()->runJavaScript(QStringLiteral("document.execCommand('delete');"));
    else
        return false;
    return true;
}
