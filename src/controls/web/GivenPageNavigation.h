// The navigation rules of a view that shows only the page it was given (as a
// data: address in the main frame) or only its own document: every other
// navigation is refused, and a clicked http or https link goes to the
// system's browser instead.
#pragma once

#include "common/SystemHooks.h"

#include <QUrl>
#include <QWebEnginePage>

// A clicked http or https link goes to the system's browser; true when it was a click.
inline bool OpenClickedLinkOutside(const QUrl &url, QWebEnginePage::NavigationType type)
{
    if (type != QWebEnginePage::NavigationTypeLinkClicked)
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        SystemHooks::OpenUrl(url);
    return true;
}

inline bool AcceptGivenPageNavigation(const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame)
{
    if (OpenClickedLinkOutside(url, type))
        return false;
    return isMainFrame && url.scheme() == QLatin1String("data") && type != QWebEnginePage::NavigationTypeRedirect
        && type != QWebEnginePage::NavigationTypeFormSubmitted;
}

// The same for a view that shows only its own document (page, whatever its
// fragment): the document itself in the main frame, loaded again or moved to
// another route inside it; nothing else, in no frame.
inline bool AcceptOwnPageNavigation(const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame,
                                    const QUrl &page)
{
    if (isMainFrame && url.adjusted(QUrl::RemoveFragment) == page.adjusted(QUrl::RemoveFragment)
        && type != QWebEnginePage::NavigationTypeFormSubmitted)
        return true;
    OpenClickedLinkOutside(url, type);
    return false;
}
