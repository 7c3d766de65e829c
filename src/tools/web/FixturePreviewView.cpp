#include "tools/web/FixturePreviewView.h"

#include "tools/web/GivenPageGuard.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEnginePage>

namespace {

// setHtml hands the page over as one data: address, which the engine refuses
// past 2 MB; a grid of many thumbnails is written into a blank page instead.
constexpr qsizetype kLargestAddressedPage = 1 << 20;

class PreviewPage : public SuperHTMLPage
{
public:
    explicit PreviewPage(FixturePreviewView *view)
        : SuperHTMLPage(view)
        , mView(view)
    {
        GuardGivenPage(this);
        // The grid's click handler is the only script, and it is the program's own.
        settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
        settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        QString name;
        QStringList arguments;
        if (HTMLView::ReadPageRequest(url, &name, &arguments)) {
            if (isMainFrame)
                emit mView->PageRequested(name, arguments);
            return false;
        }
        return isMainFrame && url.scheme() == QLatin1String("data") && type != NavigationTypeLinkClicked
            && type != NavigationTypeRedirect && type != NavigationTypeFormSubmitted;
    }

private:
    FixturePreviewView *mView;
};

} // namespace

FixturePreviewView::FixturePreviewView(QWidget *parent)
    : SuperHTMLViewer(parent)
{
    setPage(new PreviewPage(this));
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QWebEngineView::loadFinished, this, [this](bool) {
        if (mPendingScript.isEmpty())
            return;
        page()->runJavaScript(mPendingScript);
        mPendingScript.clear();
    });
}

void FixturePreviewView::ShowHTML(const QString &html)
{
    if (html.size() < kLargestAddressedPage) {
        mPendingScript.clear();
        setHtml(html);
        return;
    }
    const QString text = QString::fromUtf8(QJsonDocument(QJsonArray { html }).toJson(QJsonDocument::Compact));
    // The page as a value of the script, never as script text.
    mPendingScript = QStringLiteral("document.open(); document.write(") + text.mid(1, text.size() - 2)
        + QStringLiteral("); document.close();");
    setHtml(QStringLiteral("<html><head></head><body></body></html>"));
}

void FixturePreviewView::OnPageRequest(PageRequest request)
{
    connect(this, &FixturePreviewView::PageRequested, this, std::move(request));
}
