#include "tools/web/FixturePreviewView.h"

#include "tools/web/GivenPageGuard.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEnginePage>

namespace {

// setHtml hands the page over as one data: address, which the engine refuses
// past 2 MB; a grid of many thumbnails is written into a blank page instead.
constexpr qsizetype kLargestAddressedPage = 1 << 20;
// The blank page's own request, which the view answers and never reports.
constexpr char kBlankPageLoaded[] = "blankPageLoaded";

class PreviewPage : public SuperHTMLPage
{
public:
    explicit PreviewPage(FixturePreviewView *view)
        : SuperHTMLPage(OwnPages::Given, view)
        , mView(view)
    {
        GuardGivenPage(this);
        // The grid's click handler is the only script, and it is the program's own.
        settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
        settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    }

protected:
    // A page request is the view's to read, never a link out.
    bool TakeNavigation(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        QString name;
        QStringList arguments;
        if (!HTMLView::ReadPageRequest(url, &name, &arguments))
            return false;
        if (isMainFrame && name == QLatin1String(kBlankPageLoaded))
            mView->WritePendingPage(arguments.value(0));
        else if (isMainFrame)
            emit mView->PageRequested(name, arguments);
        return true;
    }

private:
    FixturePreviewView *mView;
};

} // namespace

FixturePreviewView::FixturePreviewView(QWidget *parent)
    : SuperHTMLViewer(parent)
{
    setPage(new PreviewPage(this));
    setPageName(QStringLiteral("The fixture preview"));
    setContextMenuPolicy(Qt::NoContextMenu);
}

void FixturePreviewView::WritePendingPage(const QString &number)
{
    // Only the blank page of the latest large page: a refused page request's
    // load ends late, so the view's own load signals cannot tell which page is shown.
    if (mPendingScript.isEmpty() || number != QString::number(mPendingNumber))
        return;
    // Kept: a page that loads again after its process ended loads the blank page.
    page()->runJavaScript(mPendingScript);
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
    // The blank page says when it has loaded, and which one it is.
    ++mPendingNumber;
    setHtml(QStringLiteral("<html><head></head><body onload=\"%1\"></body></html>")
                .arg(HTMLView::PageRequestScript(QLatin1String(kBlankPageLoaded), QString::number(mPendingNumber))));
}

void FixturePreviewView::OnPageRequest(PageRequest request)
{
    connect(this, &FixturePreviewView::PageRequested, this, std::move(request));
}
