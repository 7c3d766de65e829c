// The navigation rule of a view that shows only the page it was given (as a
// data: address in the main frame): every other navigation is refused, and a
// clicked http or https link goes to the system's browser instead.
#pragma once

#include "common/SystemHooks.h"

#include <QUrl>
#include <QWebEnginePage>

inline bool AcceptGivenPageNavigation(const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame)
{
    if (type == QWebEnginePage::NavigationTypeLinkClicked) {
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
            SystemHooks::OpenUrl(url);
        return false;
    }
    return isMainFrame && url.scheme() == QLatin1String("data") && type != QWebEnginePage::NavigationTypeRedirect
        && type != QWebEnginePage::NavigationTypeFormSubmitted;
}
