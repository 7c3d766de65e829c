#include "controls/HTMLView.h"

#include <QUrlQuery>

namespace {

HTMLView::Maker &TheMaker()
{
    static HTMLView::Maker maker;
    return maker;
}

// A page's script asks by navigating here; the view refuses the navigation
// and reports the request. The host is reserved, so nothing is ever fetched.
const char kRequestBase[] = "https://page-request.invalid/";

} // namespace

void HTMLView::SetMaker(Maker maker)
{
    TheMaker() = std::move(maker);
}

HTMLView *HTMLView::Make(Kind kind, QWidget *parent)
{
    return TheMaker() ? TheMaker()(kind, parent) : nullptr;
}

QString HTMLView::PageRequestScript(const QString &name, const QString &argumentExpression)
{
    // The name is the program's own, a plain word; the argument goes through encodeURIComponent.
    return QStringLiteral("window.location.href = '") + QLatin1String(kRequestBase) + name
        + QStringLiteral("?a=' + encodeURIComponent(String(") + argumentExpression + QStringLiteral("));");
}

bool HTMLView::ReadPageRequest(const QUrl &url, QString *name, QStringList *arguments)
{
    const QUrl base(QString::fromLatin1(kRequestBase));
    if (url.scheme() != base.scheme() || url.host() != base.host())
        return false;
    QString path = url.path();
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    if (path.isEmpty())
        return false;
    if (name)
        *name = path;
    if (arguments)
        *arguments = QUrlQuery(url).allQueryItemValues(QStringLiteral("a"), QUrl::FullyDecoded);
    return true;
}
