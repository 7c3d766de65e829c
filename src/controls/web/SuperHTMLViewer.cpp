#include "controls/web/SuperHTMLViewer.h"

#include "common/colors/Appearance.h"
#include "controls/web/HTMLViewerTexts.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>

SuperHTMLViewer::SuperHTMLViewer(QWidget *parent)
    : QWebEngineView(parent)
{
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
